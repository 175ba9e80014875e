/*
 * Grows and transforms boxes, tests rays against them, and maps window points back into world
 * space. Camera::init fixes the viewport and projection, which unproject later inverts together
 * with the view matrix. Points unprojected at two depths can define a Ray to test against a box.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/director/Director.h"

namespace engine {

void AABB::merge(const Vec3& p) {
    if (isEmpty()) {
        min = max = p;
        return;
    }
    min = Vec3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vec3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

void AABB::merge(const AABB& box) {
    // An empty box stores inverted corners, by default (1, 1, 1) and (-1, -1, -1); merged as
    // points they would add a region nobody asked for.
    if (box.isEmpty()) return;
    merge(box.min);
    merge(box.max);
}

AABB AABB::transformed(const Mat4& m) const {
    AABB out;
    if (isEmpty()) return out;
    // Bits 0, 1 and 2 of i pick x, y and z: i = 5 is (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        out.merge(m.transformPoint(Vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z)));
    return out;
}

bool Ray::intersects(const AABB& box, float* distance) const {
    if (box.isEmpty() || (direction.x == 0 && direction.y == 0 && direction.z == 0)) return false;
    // Slabs: on each axis the ray is inside the box between two values of t.
    float tNear = 0, tFar = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0) {
            // Parallel to this slab: inside it or never.
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // From x = 0 with direction (2, 0, 0), a box spanning x 4 to 10 gives t from 2 to 5, so
        // the distance counts direction lengths. tNear starts at 0, which rejects boxes behind the
        // origin.
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (distance) *distance = tNear;
    return true;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    return createAutoreleased<Camera>(width, height, nearPlane, farPlane);
}

Camera* Camera::getDefaultCamera() {
    const Size win = Director::getInstance()->getWinSize();
    return createOrthographic(win.width, win.height, -1024, 1024);
}

bool Camera::init(float width, float height, float nearPlane, float farPlane) {
    if (!(width > 0 && height > 0) || nearPlane == farPlane) return false;
    m_viewport = Size(width, height);
    m_projection = Mat4::ortho(0, width, 0, height, nearPlane, farPlane);
    return true;
}

Vec3 Camera::unproject(const Vec2& point, float depth) const {
    Mat4 inverse;
    if (!(m_projection * m_view).inverse(inverse)) return Vec3();
    // In an 800x600 viewport, point (200, 600) at depth 0 becomes (-0.5, 1, -1). The inverse is
    // read column by column, and the result is divided by its w.
    const float ndc[4] = {2 * point.x / m_viewport.width - 1, 2 * point.y / m_viewport.height - 1, 2 * depth - 1, 1};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out[row] += inverse.m[col * 4 + row] * ndc[col];
    if (out[3] == 0) return Vec3();
    return Vec3(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
}

}  // namespace engine
