// The small amount of 3D the engine offers for model sprites: axis-aligned boxes, rays and a
// camera that turns a window point at a depth back into world space (for touch tests on models).
// Relies on base/Geometry and the director (window size). Threads: GL thread only for the
// default camera; the value types anywhere.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An axis-aligned box; empty (min above max) until something is merged into it.
struct AABB {
    Vec3 min{1, 1, 1}, max{-1, -1, -1};
    AABB() = default;
    AABB(const Vec3& lo, const Vec3& hi) : min(lo), max(hi) {}
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void merge(const Vec3& p);
    void merge(const AABB& box);
    // The box around the eight transformed corners (empty stays empty).
    AABB transformed(const Mat4& m) const;
};

struct Ray {
    Vec3 origin, direction;
    Ray() = default;
    Ray(const Vec3& from, const Vec3& dir) : origin(from), direction(dir) {}
    // True when the ray (t >= 0) meets the box; `distance` gets the t of the first contact
    // along `direction` (0 when the origin is inside). False for an empty box or a zero direction.
    bool intersects(const AABB& box, float* distance = nullptr) const;
};

class Camera : public Ref {
public:
    // Orthographic over (0, 0)-(width, height) of the window, depth from nearPlane to farPlane
    // (eye space looks down -z, so depth 0 is z = -nearPlane). Null for an empty size or equal
    // planes. Autoreleased.
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
    // Orthographic over the director's window, depth -1024 to 1024 (a new camera each call).
    static Camera* getDefaultCamera();

    bool init(float width, float height, float nearPlane, float farPlane);

    const Mat4& getProjectionMatrix() const { return m_projection; }
    const Mat4& getViewMatrix() const { return m_view; }
    void setViewMatrix(const Mat4& view) { m_view = view; }

    // The world point under the window point (design units, origin bottom-left) at `depth`
    // (0 near plane, 1 far plane). The origin when the matrices cannot be inverted.
    Vec3 unproject(const Vec2& point, float depth) const;

private:
    Size m_viewport;
    Mat4 m_projection;
    Mat4 m_view;
};

}  // namespace engine
