// Model sprites from Wavefront OBJ files: triangles with positions and texture coordinates, one
// mesh per object ("o"), each with its box and a visibility flag; one texture for the model.
// ModelAnimation is the timed action that plays a model's animation; models carry no
// animation data here, so it only takes its time.
// Relies on io/Files, render/ (TextureCache, Renderer), scene/Node and scene/Camera (AABB), and
// actions/Action. Threads: GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgramState;
class Texture;

class Mesh : public Ref {
public:
    const std::string& getName() const { return m_name; }
    // Box of its vertices in model space.
    const AABB& getAABB() const { return m_box; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Three vertices per triangle (position, texture coordinates; colour white).
    const std::vector<Vertex>& getVertices() const { return m_vertices; }

private:
    friend class Sprite3D;
    std::string m_name;
    AABB m_box;
    bool m_visible = true;
    std::vector<Vertex> m_vertices;
};

class Sprite3D : public Node {
public:
    // Autoreleased; null, after one log line, when the file is missing or is not an OBJ of
    // triangles whose indices all refer to existing positions and texture coordinates. A texture
    // that does not load is logged; the model then draws nothing.
    static Sprite3D* create(const std::string& modelFile);
    static Sprite3D* create(const std::string& modelFile, const std::string& textureFile);
    bool initWithFile(const std::string& modelFile, const std::string& textureFile);

    size_t getMeshCount() const { return m_meshes.size(); }
    Mesh* getMeshByIndex(size_t index) const { return index < m_meshes.size() ? m_meshes[index].get() : nullptr; }
    // First mesh of that name, or null.
    Mesh* getMeshByName(const std::string& name) const;
    // Union of the visible meshes' boxes, in model space.
    AABB getAABB() const;

    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }

    // Visible meshes as triangles through the node's transform (no depth test).
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::vector<RefPtr<Mesh>> m_meshes;
    RefPtr<Texture> m_texture;
    mutable RefPtr<ProgramState> m_state;
};

// Plays a model animation from `from` seconds for `duration` seconds. Without animation data it
// changes nothing on its target; it is done when the duration is over.
class ModelAnimation : public IntervalAction {
public:
    static ModelAnimation* create(float from, float duration);
    bool init(float from, float duration);
    ModelAnimation* clone() const override;
    void update(float t) override;
    float getFrom() const { return m_from; }

private:
    float m_from = 0;
};

}  // namespace engine
