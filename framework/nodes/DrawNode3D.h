// DrawNode3D: a node that collects 3D lines (the debug box of a 3D sprite) and draws them with
// depth test on, through the position-colour program and premultiplied-alpha blending. The
// vertices live in a GPU buffer refreshed when they changed and rebuilt when the host returns
// to the foreground. Relies on engine/scene (Node), engine/render (Renderer, programs, GL state)
// and engine/events (the foreground event). GL thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerCustom;
}

class DrawNode3D : public engine::Node {
public:
    // Room for this many vertices at first.
    static constexpr size_t kInitialCapacity = 512;

    // Autoreleased.
    static DrawNode3D* create();
    DrawNode3D();
    ~DrawNode3D() override;
    bool init() override;

    // One line in node space.
    void drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& color);
    // The twelve edges of the box with corners c0..c7 (c0-c3 one face, c4-c7 the other, c0
    // facing c7, c1 facing c6, c2 facing c5, c3 facing c4).
    void drawCube(const engine::Vec3 corners[8], const engine::Color4F& color);
    void clear();

    const engine::BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const engine::BlendFunc& blend) { m_blend = blend; }

    size_t vertexCount() const { return m_vertices.size(); }
    // Grows to twice itself when the request fits in that, else by the request.
    size_t capacity() const { return m_capacity; }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    struct Vertex {
        float x, y, z;
        uint8_t r, g, b, a;
    };
    static_assert(sizeof(Vertex) == 16, "16 bytes a vertex");

    void ensureCapacity(size_t more);
    void drawNow(const engine::Mat4& transform);
    void dropGpuObjects();

    std::vector<Vertex> m_vertices;
    size_t m_capacity = 0;
    uint32_t m_buffer = 0;
    uint64_t m_bufferEpoch = 0;
    bool m_dirty = true;
    engine::BlendFunc m_blend = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    engine::RefPtr<engine::EventListenerCustom> m_foregroundListener;
};
