// Small helpers the drawing node kinds share: moving vertices from node space into world space
// (the renderer takes vertices already transformed) and the vertex colour of a node's displayed
// colour and opacity. Plain functions on data; any thread.
#pragma once

#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

inline void transformVertices(const Mat4& transform, Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Vec3 p = transform.transformPoint(Vec3(vertices[i].x, vertices[i].y, vertices[i].z));
        vertices[i].x = p.x;
        vertices[i].y = p.y;
        vertices[i].z = p.z;
    }
}

// The colour with the opacity as alpha; RGB scaled by the opacity when `premultiply` is set
// (premultiplied textures).
inline Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiply) {
    Color4B c(color, opacity);
    if (premultiply) {
        const unsigned a = opacity;
        c.r = static_cast<uint8_t>(c.r * a / 255);
        c.g = static_cast<uint8_t>(c.g * a / 255);
        c.b = static_cast<uint8_t>(c.b * a / 255);
    }
    return c;
}

}  // namespace engine
