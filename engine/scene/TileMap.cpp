/*
 * Turns a TMX file into a TileMap with one child node per tile layer, and draws those layers.
 * TileMap::initWithFile reads the map's attributes, then its tilesets, then its layers, because
 * tile ids can be turned into quads only once the tilesets are known and sorted. The helpers
 * return false with a reason in `why`, and initWithFile logs that reason once and gives up.
 * Results are gathered in locals and reach the map's members and children after the last check has
 * passed. Texture coordinates and positions are computed once, at load; drawing transforms a copy
 * of the finished quads.
 */
#include "engine/scene/TileMap.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/Decode.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

const char* kTag = "TileMap";
// A stored id carries its flags in the top four bits and the tile id in the low 28: 0x80000005 is
// tile 5 flipped horizontally. Code that looks up a tile must mask kFlagBits off first.
constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kRotateHex = 0x10000000u;
constexpr uint32_t kFlagBits = kFlipH | kFlipV | kFlipD | kRotateHex;
// Bounds tile sizes, spacing, margin and tile offsets, so that sums of them stay far inside an
// int.
constexpr int kMaxTilePixels = 4096;

// Keeps the trailing slash, so a relative source can simply be appended: "maps/a.tmx" gives
// "maps/", and a path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An integer attribute in [lo, hi]; `fallback` when absent, false when malformed or out of range.
bool intAttr(const tinyxml2::XMLElement* e, const char* name, int64_t lo, int64_t hi, int64_t fallback, int64_t& out,
             bool required, std::string& why) {
    // `out` is written on success alone. The fallback is not compared with lo and hi, so callers
    // pass one that suits them.
    const char* text = e->Attribute(name);
    if (!text) {
        if (required) {
            why = std::string("<") + e->Name() + "> has no " + name;
            return false;
        }
        out = fallback;
        return true;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // In order: no digits at all, text after the number ("32px", "1.5"), a value beyond 64 bits, a
    // value outside the caller's range.
    if (end == text || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
        why = std::string("<") + e->Name() + "> " + name + "=\"" + text + "\" is not valid";
        return false;
    }
    out = v;
    return true;
}

// Tiles are numbered from 0 inside a tileset, and id n is known to the map as firstGid + n. With
// firstGid 101 and tileCount 50 it owns ids 101 to 150.
struct Tileset {
    uint32_t firstGid = 1;
    int tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0, columns = 0, tileCount = 0;
    Vec2 offset;  // pixels, y up
    RefPtr<Texture> texture;
};

// Reads a tileset element (inline, or the root of a TSX file whose folder is `folder`).
bool readTileset(const tinyxml2::XMLElement* e, const std::string& folder, Tileset& ts, std::string& why) {
    // firstGid is not read here: it belongs to the map's own element, even for an external
    // tileset, so the caller sets it. The sizes come before the image because the grid computation
    // below divides by them; their minimum of 1 keeps the divisor above zero.
    int64_t v = 0;
    if (!intAttr(e, "tilewidth", 1, kMaxTilePixels, 0, v, true, why)) return false;
    ts.tileWidth = int(v);
    if (!intAttr(e, "tileheight", 1, kMaxTilePixels, 0, v, true, why)) return false;
    ts.tileHeight = int(v);
    if (!intAttr(e, "spacing", 0, kMaxTilePixels, 0, v, false, why)) return false;
    ts.spacing = int(v);
    if (!intAttr(e, "margin", 0, kMaxTilePixels, 0, v, false, why)) return false;
    ts.margin = int(v);
    if (const tinyxml2::XMLElement* off = e->FirstChildElement("tileoffset")) {
        int64_t x = 0, y = 0;
        if (!intAttr(off, "x", -kMaxTilePixels, kMaxTilePixels, 0, x, false, why) ||
            !intAttr(off, "y", -kMaxTilePixels, kMaxTilePixels, 0, y, false, why))
            return false;
        // The file's y grows downward and node space's upward, hence the sign change: y="8" is
        // stored as -8 and lowers the tiles.
        ts.offset = Vec2(float(x), float(-y));
    }
    const tinyxml2::XMLElement* image = e->FirstChildElement("image");
    const char* source = image ? image->Attribute("source") : nullptr;
    if (!source || !*source) {
        why = "a tileset has no image";
        return false;
    }
    // A relative source is resolved against the file that holds the element, so an image named in
    // a TSX file is sought beside that file, not beside the map.
    const std::string path = Files::isAbsolutePath(source) ? std::string(source) : folder + source;
    if (!Files::getInstance().exists(path)) {
        why = std::string("tileset image ") + source + " not found";
        return false;
    }
    ts.texture = TextureCache::getInstance().load(path);
    if (!ts.texture) {
        why = std::string("tileset image ") + source + " does not load";
        return false;
    }
    // Columns and count from the image when the file leaves them out (older maps), and never
    // more than the image holds.
    const int imageW = ts.texture->pixelsWide(), imageH = ts.texture->pixelsHigh();
    // The last column has no gap after it, so one spacing is added before dividing. A 256 pixel
    // image with margin 1, spacing 2 and 32 pixel tiles gives (256 - 2 + 2) / 34 = 7 columns. An
    // image smaller than its margins gives 0 rather than a negative count.
    const int fitColumns = std::max(0, (imageW - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
    const int fitRows = std::max(0, (imageH - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing));
    if (!intAttr(e, "columns", 0, fitColumns, fitColumns, v, false, why)) {
        why = "tileset columns exceed its image";
        return false;
    }
    // A stated columns="0" is treated like a missing attribute. The result is still 0 when not
    // even one column fits, which the check further down refuses.
    ts.columns = int(v) > 0 ? int(v) : fitColumns;
    // Counted from the columns in use, not from those that would fit, so a file that states fewer
    // columns also gets a lower limit for its tilecount.
    const int64_t fitCount = int64_t(ts.columns) * fitRows;
    if (!intAttr(e, "tilecount", 0, fitCount, fitCount, v, false, why)) {
        why = "tileset tilecount exceeds its image";
        return false;
    }
    ts.tileCount = int(v);
    if (ts.columns <= 0 || ts.tileCount <= 0) {
        why = "tileset image holds no tile";
        return false;
    }
    return true;
}

// The layer's ids from its <data>: exactly `cells` numbers.
bool readData(const tinyxml2::XMLElement* data, size_t cells, std::vector<uint32_t>& gids, std::string& why) {
    // On failure `gids` may hold part of the layer, so the caller must drop it. Ids are returned
    // with their flag bits in place.
    const char* encoding = data->Attribute("encoding");
    const char* compression = data->Attribute("compression");
    const char* textRaw = data->GetText();
    // GetText gives null for an element without text. The empty string used instead makes an empty
    // CSV layer fail the count check, as a map has at least one cell.
    const std::string text = textRaw ? textRaw : "";
    gids.clear();
    if (!encoding) {
        why = "per-tile XML layer data is not supported";
        return false;
    }
    const std::string enc = encoding;
    if (enc == "csv") {
        if (compression) {
            why = "compressed CSV data";
            return false;
        }
        gids.reserve(cells);
        const char* p = text.c_str();
        while (*p) {
            while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
            if (!*p) break;
            char* end = nullptr;
            errno = 0;
            const unsigned long long v = std::strtoull(p, &end, 10);
            // strtoull accepts a minus sign and wraps the value, so the sign is tested separately.
            // The full 32-bit range is allowed because flipped tiles use the top bits.
            if (end == p || *p == '-' || errno == ERANGE || v > 0xFFFFFFFFull) {
                why = "CSV data holds something other than tile ids";
                return false;
            }
            // Tested before the id is stored, so overlong text stops here and the vector stays
            // within its reserved size.
            if (gids.size() == cells) {
                why = "CSV data holds more ids than the layer has cells";
                return false;
            }
            gids.push_back(uint32_t(v));
            p = end;
            while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
            // The comma is optional: blanks alone also separate ids, and one comma after the last
            // id is accepted. Two commas in a row fail at the next number.
            if (*p == ',') ++p;
        }
        if (gids.size() != cells) {
            why = "CSV data holds " + std::to_string(gids.size()) + " ids for " + std::to_string(cells) + " cells";
            return false;
        }
        return true;
    }
    if (enc != "base64") {
        why = "unknown data encoding " + enc;
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!base64Decode(text, bytes)) {
        why = "layer data is not base64";
        return false;
    }
    const std::string comp = compression ? compression : "";
    if (comp == "zlib" || comp == "gzip") {
        std::vector<uint8_t> inflated;
        std::string reason;
        // One byte more than needed tells a longer stream from an exact one.
        if (!inflateBytes(bytes.data(), bytes.size(), comp == "zlib" ? Compression::Zlib : Compression::Gzip,
                          cells * 4 + 1, inflated, &reason)) {
            why = "layer data: " + reason;
            return false;
        }
        bytes.swap(inflated);
    } else if (!comp.empty()) {
        why = "layer compression " + comp + " is not supported";
        return false;
    }
    // Covers plain and inflated data alike. A 10 x 10 layer needs exactly 400 bytes, and this
    // check is what keeps the indexing below in range.
    if (bytes.size() != cells * 4) {
        why = "layer data holds " + std::to_string(bytes.size()) + " bytes for " + std::to_string(cells) + " cells";
        return false;
    }
    gids.resize(cells);
    // Ids are stored low byte first. Building them by shifts gives the same result on any machine:
    // bytes 05 00 00 80 become 0x80000005.
    for (size_t i = 0; i < cells; ++i)
        gids[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 | uint32_t(bytes[i * 4 + 2]) << 16 |
                  uint32_t(bytes[i * 4 + 3]) << 24;
    return true;
}

}  // namespace

// ---- TileMapLayer ----

uint32_t TileMapLayer::getTileGIDAt(int column, int row) const {
    // Cells are stored row by row: column 2, row 1 of a layer 10 wide is index 12. Negative values
    // must be refused before the casts, which would turn them into huge indices.
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return 0;
    return m_gids[size_t(row) * size_t(m_columns) + size_t(column)];
}

void TileMapLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    // A layer whose cells are all empty has neither quads nor a texture and ends here.
    if (!renderer || !m_texture || m_quads.empty()) return;
    // Fetched at the first draw and then kept; if it comes back null, the next draw tries again.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    if (!m_state) return;
    // Layer opacity times the node's; premultiplied textures take it in every channel.
    const float alpha = m_layerOpacity * getDisplayedOpacity() / 255.f;
    // With a layer opacity of 0.5 and a node opacity of 128, alpha is about 0.251 and `a` is 64.
    // For a premultiplied texture a colour channel of 200 becomes 50; otherwise it stays 200 and
    // alpha alone carries the fade.
    const auto a = static_cast<uint8_t>(std::lround(alpha * 255));
    const Color3B& c = getDisplayedColor();
    const bool pre = m_texture->hasPremultipliedAlpha();
    auto channel = [&](uint8_t v) { return pre ? static_cast<uint8_t>(std::lround(v * alpha)) : v; };
    const Color4B color(channel(c.r), channel(c.g), channel(c.b), a);
    // Works on a copy, because transforming m_quads in place would apply the transform again at
    // every draw. Keeping the copy as a member lets its storage be reused from draw to draw.
    m_drawn = m_quads;
    for (Quad& q : m_drawn) {
        for (Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            const Vec3 p = transform.transformPoint(Vec3(v->x, v->y, 0));
            v->x = p.x;
            v->y = p.y;
            v->z = p.z;
            v->color = color;
        }
    }
    const BlendFunc blend = pre ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Commands hold at most 16384 quads (16-bit indices).
    constexpr size_t kChunk = 16384;
    // 40000 quads go out as 16384, 16384 and 7232. A full chunk has 65536 vertices, as many as a
    // 16-bit index can address.
    for (size_t first = 0; first < m_drawn.size(); first += kChunk)
        renderer->addQuads(m_globalZOrder, m_texture.get(), m_state.get(), blend, m_drawn.data() + first,
                           std::min(kChunk, m_drawn.size() - first));
}

// ---- TileMap ----

TileMap* TileMap::create(const std::string& tmx) {
    auto* map = new TileMap();
    // A map that fails to load has been given to nobody yet, so it is deleted directly. On success
    // autorelease gives up the creation reference, and the caller must retain the map or add it to
    // a parent to keep it.
    if (!map->initWithFile(tmx)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

TileMapLayer* TileMap::getLayer(const std::string& name) const {
    for (const auto& layer : m_layers)
        if (layer->getLayerName() == name) return layer.get();
    return nullptr;
}

bool TileMap::initWithFile(const std::string& tmx) {
    auto fail = [&](const std::string& why) {
        logf(kLogError, kTag, "%s: %s", tmx.c_str(), why.c_str());
        return false;
    };
    const std::string full = Files::getInstance().fullPath(tmx);
    if (full.empty()) return fail("no such file");
    const std::string text = Files::getInstance().readText(full);
    tinyxml2::XMLDocument doc;
    if (text.empty() || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return fail("not an XML file");
    const tinyxml2::XMLElement* map = doc.RootElement();
    if (!map || std::string(map->Name()) != "map") return fail("the root element is not <map>");

    std::string why;
    const char* orientation = map->Attribute("orientation");
    if (!orientation) return fail("<map> has no orientation");
    if (std::string(orientation) != "orthogonal")
        return fail(std::string("orientation ") + orientation + " is not supported");
    if (map->IntAttribute("infinite", 0) != 0) return fail("infinite maps are not supported");
    int64_t width = 0, height = 0, tileW = 0, tileH = 0;
    // Both sides are limited before they are multiplied, so the product fits easily in 64 bits.
    // The cell limit itself is inclusive: 2048 x 2048 is exactly 4194304 cells and passes.
    if (!intAttr(map, "width", 1, kTileMapMaxCells, 0, width, true, why) ||
        !intAttr(map, "height", 1, kTileMapMaxCells, 0, height, true, why) ||
        !intAttr(map, "tilewidth", 1, kMaxTilePixels, 0, tileW, true, why) ||
        !intAttr(map, "tileheight", 1, kMaxTilePixels, 0, tileH, true, why))
        return fail(why);
    if (width * height > kTileMapMaxCells)
        return fail("the map has more than " + std::to_string(kTileMapMaxCells) + " cells");
    const size_t cells = size_t(width * height);
    const float mapHeight = float(height * tileH);

    // Tilesets, in order of first id.
    std::vector<Tileset> tilesets;
    // Taken from the resolved path, not from `tmx`, since sources in the file are relative to
    // where the map really lies.
    const std::string folder = folderOf(full);
    for (const tinyxml2::XMLElement* e = map->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
        Tileset ts;
        int64_t first = 0;
        if (!intAttr(e, "firstgid", 1, kFlagBits - 1, 0, first, true, why)) return fail(why);
        ts.firstGid = uint32_t(first);
        if (const char* source = e->Attribute("source")) {
            const std::string path = Files::isAbsolutePath(source) ? std::string(source) : folder + source;
            const std::string tsxText = Files::getInstance().readText(path);
            tinyxml2::XMLDocument tsx;
            if (tsxText.empty() || tsx.Parse(tsxText.data(), tsxText.size()) != tinyxml2::XML_SUCCESS ||
                !tsx.RootElement() || std::string(tsx.RootElement()->Name()) != "tileset")
                return fail(std::string("external tileset ") + source + " cannot be read");
            if (!readTileset(tsx.RootElement(), folderOf(Files::getInstance().fullPath(path)), ts, why))
                return fail(why);
        } else if (!readTileset(e, folder, ts, why)) {
            return fail(why);
        }
        tilesets.push_back(std::move(ts));
    }
    // The tile lookup below relies on this order. The vector must not change afterwards, because
    // `used` points into it.
    std::sort(tilesets.begin(), tilesets.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });

    std::vector<RefPtr<TileMapLayer>> layers;
    for (const tinyxml2::XMLElement* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) != "layer") continue;  // objects, images, groups, properties
        int64_t lw = 0, lh = 0, offX = 0, offY = 0;
        // With the map's size as lower limit, upper limit and fallback, a layer may omit its size
        // or repeat the map's, nothing else.
        if (!intAttr(e, "width", width, width, width, lw, false, why) ||
            !intAttr(e, "height", height, height, height, lh, false, why))
            return fail("a layer's size differs from the map's");
        if (!intAttr(e, "offsetx", -(int64_t(1) << 30), int64_t(1) << 30, 0, offX, false, why) ||
            !intAttr(e, "offsety", -(int64_t(1) << 30), int64_t(1) << 30, 0, offY, false, why))
            return fail(why);
        const tinyxml2::XMLElement* data = e->FirstChildElement("data");
        if (!data) return fail("a layer has no <data>");
        std::vector<uint32_t> gids;
        if (!readData(data, cells, gids, why)) return fail(why);

        RefPtr<TileMapLayer> layer(new TileMapLayer());
        layer->release();  // the RefPtr holds the only reference
        const char* name = e->Attribute("name");
        layer->m_layerName = name ? name : "";
        layer->setName(layer->m_layerName);
        layer->m_columns = int(width);
        layer->m_rows = int(height);
        const float opacity = e->FloatAttribute("opacity", 1.f);
        // Out of range values are clamped: 1.5 becomes 1 and -0.2 becomes 0. NaN fails all the
        // comparisons and also ends as 0.
        layer->m_layerOpacity = opacity >= 0 && opacity <= 1 ? opacity : (opacity > 1 ? 1.f : 0.f);
        layer->setVisible(e->IntAttribute("visible", 1) != 0);
        layer->setContentSize(Size(float(width * tileW), mapHeight));

        // The one tileset this layer may use: draw passes a single texture for all of the layer's
        // quads.
        const Tileset* used = nullptr;
        for (size_t i = 0; i < cells; ++i) {
            // A cell with flag bits but tile id 0 counts as empty too.
            const uint32_t gid = gids[i] & ~kFlagBits;
            if (gid == 0) continue;
            const Tileset* ts = nullptr;
            // There is no break on purpose: the list ascends, so the last match is the tileset
            // with the highest firstGid not above the id. With first ids 1 and 101, id 150 picks
            // the second.
            for (const Tileset& t : tilesets)
                if (t.firstGid <= gid) ts = &t;
            // The subtraction cannot wrap, as firstGid is at most gid here. Ids in a gap between
            // two tilesets are caught as well: if the first holds 50 tiles and the second starts
            // at 101, id 60 fails.
            if (!ts || gid - ts->firstGid >= uint32_t(ts->tileCount))
                return fail("tile id " + std::to_string(gid) + " is in no tileset");
            if (used && used != ts) return fail("a layer uses more than one tileset");
            used = ts;

            const int id = int(gid - ts->firstGid);
            const float w = float(ts->texture->pixelsWide()), h = float(ts->texture->pixelsHigh());
            // Pixel position of the tile in the image, from its top left. Id 49 with 10 columns is
            // column 9, row 4; with margin 1, spacing 2 and 32 pixel tiles that gives sx = 1 + 9 *
            // 34 = 307 and sy = 137.
            const float sx = float(ts->margin + (id % ts->columns) * (ts->tileWidth + ts->spacing));
            const float sy = float(ts->margin + (id / ts->columns) * (ts->tileHeight + ts->spacing));
            const float u0 = sx / w, u1 = (sx + ts->tileWidth) / w, v0 = sy / h, v1 = (sy + ts->tileHeight) / h;
            const int column = int(i % size_t(width)), row = int(i / size_t(width));
            const float x0 = float(column * tileW) + ts->offset.x + float(offX);
            // Row 0 is at the top while y grows upward: with 10 rows of 32 pixels, row 0 starts at
            // y 288 and row 9 at 0. The tileset offset was already turned to y up, but the layer's
            // offset still points down and is subtracted.
            const float y0 = mapHeight - float((row + 1) * tileH) + ts->offset.y - float(offY);
            // The map's grid sets the position, the tileset the size, so a tile larger than its
            // cell extends up and to the right from the cell's bottom left corner.
            const float x1 = x0 + float(ts->tileWidth), y1 = y0 + float(ts->tileHeight);
            const bool fh = gids[i] & kFlipH, fv = gids[i] & kFlipV, fd = gids[i] & kFlipD;
            // Corner (s, t) of the drawn tile (s right, t down) shows this point of the source:
            // the diagonal flip (a transpose) applies first, then the horizontal and vertical.
            auto corner = [&](float x, float y, float s, float t) {
                // This goes from drawn corner back to source, so the flips are undone in reverse
                // order and the swap comes last. With horizontal and diagonal set, the top left
                // (0, 0) becomes (1, 0) and then (0, 1): the source's bottom left shows there, a
                // quarter turn clockwise.
                if (fh) s = 1 - s;
                if (fv) t = 1 - t;
                if (fd) std::swap(s, t);
                Vertex v;
                v.x = x;
                v.y = y;
                v.u = u0 + s * (u1 - u0);
                v.v = v0 + t * (v1 - v0);
                return v;
            };
            Quad q;
            q.tl = corner(x0, y1, 0, 0);
            q.bl = corner(x0, y0, 0, 1);
            q.tr = corner(x1, y1, 1, 0);
            q.br = corner(x1, y0, 1, 1);
            // Empty cells add nothing, so a quad's index is not its cell's index.
            layer->m_quads.push_back(q);
        }
        if (used) layer->m_texture = used->texture;
        // Moved after the loop, which still reads the flip bits from it.
        layer->m_gids = std::move(gids);
        layers.push_back(layer);
    }

    // Nothing below can refuse the file.
    m_mapSize = Size(float(width), float(height));
    m_tileSize = Size(float(tileW), float(tileH));
    setContentSize(Size(float(width * tileW), mapHeight));
    int z = 0;
    // Rising z values keep the file's layer order, later layers in front. The loop needs the local
    // list, so the move into m_layers comes after it.
    for (const auto& layer : layers) addChild(layer.get(), z++);
    m_layers = std::move(layers);
    return true;
}

}  // namespace engine
