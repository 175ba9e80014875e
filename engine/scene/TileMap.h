// Tile maps from TMX files, orthogonal only: tilesets with one image each (inline or external
// TSX), tile layers stored as CSV or base64 (plain, zlib or gzip), global tile ids with their
// flip bits, layer opacity, visibility and offsets. Each layer is a child node drawing its tiles
// as one batched command. Object groups, image layers and group layers are skipped; property
// lists are ignored.
// Relies on tinyxml2, io/ (Files, Decode), render/ (TextureCache, Renderer) and scene/Node.
// Threads: GL thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgramState;
class Texture;

// Largest map accepted, in cells (width x height).
constexpr int64_t kTileMapMaxCells = int64_t(1) << 22;

// One tile layer: its cells' global ids as stored (flip bits included), 0 for empty cells.
class TileMapLayer : public Node {
public:
    const std::string& getLayerName() const { return m_layerName; }
    // Width x height in tiles.
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // The id at column c, row r (row 0 at the top), flip bits included; 0 outside the layer.
    uint32_t getTileGIDAt(int column, int row) const;
    Texture* getTexture() const { return m_texture.get(); }
    float getLayerOpacity() const { return m_layerOpacity; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    friend class TileMap;
    std::string m_layerName;
    int m_columns = 0, m_rows = 0;
    std::vector<uint32_t> m_gids;
    RefPtr<Texture> m_texture;
    float m_layerOpacity = 1;
    std::vector<Quad> m_quads;  // node space, white; the colour is set at drawing
    std::vector<Quad> m_drawn;
    mutable RefPtr<ProgramState> m_state;
};

class TileMap : public Node {
public:
    // Autoreleased; null, after one log line, for anything outside the subset above: another
    // orientation, an infinite map, zstd or per-tile XML data, a data length other than width x
    // height, a tile id no tileset holds, a layer using two tilesets, a tileset without an image
    // (or whose image does not load), a missing required attribute, or more than
    // kTileMapMaxCells cells.
    static TileMap* create(const std::string& tmx);
    bool initWithFile(const std::string& tmx);

    // Map size in tiles and the grid cell size in pixels. The content size is their product.
    Size getMapSize() const { return m_mapSize; }
    Size getTileSize() const { return m_tileSize; }
    // Layers in drawing order (also the map's children); by name (first match) or null.
    size_t getLayerCount() const { return m_layers.size(); }
    TileMapLayer* getLayerAt(size_t index) const { return index < m_layers.size() ? m_layers[index].get() : nullptr; }
    TileMapLayer* getLayer(const std::string& name) const;

private:
    Size m_mapSize, m_tileSize;
    std::vector<RefPtr<TileMapLayer>> m_layers;
};

}  // namespace engine
