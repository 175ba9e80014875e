/*
 * Cuts a sprite's quad down to the part a percentage uncovers and queues that part as triangles.
 * Nothing is cached: geometry() works the shape out at each draw from the stored settings and the
 * sprite's current quad. Shapes are laid out in the picture's unit square, and pointOf turns each
 * point into a full vertex. draw() colours the sprite before it asks for the geometry, because the
 * quad carries the colour.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Vertices.h"

namespace engine {

namespace {
const char* kTag = "ProgressTimer";

// The constant is the first argument of std::max, so a NaN fails the comparison and comes out as
// 0.
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest value: 10 to 20 at t 0.25 is 12.5 and gives 13. t must lie in 0..1 for the
// result to fit a byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(lerp(float(a), float(b), t)));
}

Vertex lerpVertex(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.x = lerp(a.x, b.x, t);
    v.y = lerp(a.y, b.y, t);
    v.z = lerp(a.z, b.z, t);
    v.u = lerp(a.u, b.u, t);
    v.v = lerp(a.v, b.v, t);
    v.color.r = lerpByte(a.color.r, b.color.r, t);
    v.color.g = lerpByte(a.color.g, b.color.g, t);
    v.color.b = lerpByte(a.color.b, b.color.b, t);
    v.color.a = lerpByte(a.color.a, b.color.a, t);
    return v;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->init(sprite)) {
        delete timer;
        return nullptr;
    }
    // Reached only after init succeeded; a timer that failed was deleted directly and must not be
    // in the autorelease pool as well.
    timer->autorelease();
    return timer;
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) {
        log(kLogError, kTag, "no sprite");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        log(kLogError, kTag, "refused a null sprite");
        return;
    }
    m_sprite = sprite;
    // Taken once here: a later change of the sprite's size reaches the timer only through another
    // setSprite.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::min(100.f, std::max(0.f, percentage)); }
void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }
void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

// Blends along the bottom and top edges by s, then between them by t. Texture coordinates are
// blended with the positions, so the sprite's flips and rotated frames need no handling here.
Vertex ProgressTimer::pointOf(const Quad& q, float s, float t) const {
    return lerpVertex(lerpVertex(q.bl, q.br, s), lerpVertex(q.tl, q.tr, s), t);
}

void ProgressTimer::geometry(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const {
    vertices.clear();
    indices.clear();
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0) return;
    const float alpha = m_percentage / 100.f;
    const Quad& q = m_sprite->getQuad();

    if (m_type == Type::Bar) {
        // Per axis: the uncovered fraction, placed so that it grows out of the midpoint.
        const float fx = 1 - m_barChangeRate.x * (1 - alpha);
        const float fy = 1 - m_barChangeRate.y * (1 - alpha);
        // At 25 percent with rate (1, 0) and midpoint (0.5, 0.5), fx is 0.25 and fy is 1, so s
        // runs from 0.375 to 0.625 over the full height. With midpoint x 0 it runs from 0 to 0.25.
        const float s0 = m_midpoint.x * (1 - fx), s1 = s0 + fx;
        const float t0 = m_midpoint.y * (1 - fy), t1 = t0 + fy;
        vertices = {pointOf(q, s0, t1), pointOf(q, s0, t0), pointOf(q, s1, t1), pointOf(q, s1, t0)};
        indices = {0, 1, 2, 3, 2, 1};
        return;
    }

    // Radial: a fan around the midpoint through the picture's boundary, from twelve o'clock
    // clockwise to the angle of the percentage.
    const Vec2 m = m_midpoint;
    // Angles are measured in the unit square, not in pixels: from a centred midpoint, 12.5 percent
    // ends exactly at the top-right corner whatever the picture's proportions.
    const float end = alpha * 2 * kPi;
    // The boundary point the ray from m at `angle` (0 up, clockwise) reaches.
    auto boundary = [&](float angle) {
        const Vec2 d(std::sin(angle), std::cos(angle));
        // The smallest k belongs to the side the ray meets first. Sides nearly parallel to the ray
        // are skipped to avoid dividing by almost 0; sine and cosine are never both that small, so
        // some side always lowers k.
        float k = 1e9f;
        if (d.x > 1e-6f) k = std::min(k, (1 - m.x) / d.x);
        if (d.x < -1e-6f) k = std::min(k, -m.x / d.x);
        if (d.y > 1e-6f) k = std::min(k, (1 - m.y) / d.y);
        if (d.y < -1e-6f) k = std::min(k, -m.y / d.y);
        return Vec2(clamp01(m.x + d.x * k), clamp01(m.y + d.y * k));
    };
    // The corners in clockwise order from the top-right, with their angles seen from m.
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    auto angleOf = [&](const Vec2& p) {
        float a = std::atan2(p.x - m.x, p.y - m.y);
        if (a < 0) a += 2 * kPi;
        return a;
    };
    std::vector<Vec2> rim{boundary(0)};
    float corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = angleOf(corners[i]);
    // Corners strictly inside the swept angle, in angle order (the top-left may wrap to 2 pi).
    std::vector<std::pair<float, Vec2>> inside;
    for (int i = 0; i < 4; ++i) {
        float a = corner[i];
        // A corner straight above the midpoint is already on the rim as boundary(0). Moved to 2 pi
        // it fails the strict test below even at 100 percent, so it is not added twice.
        if (a <= 0) a += 2 * kPi;
        if (a < end) inside.emplace_back(a, corners[i]);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : inside) rim.push_back(c.second);
    rim.push_back(boundary(end));

    // Vertex 0 is the hub. With a centred midpoint at 50 percent the rim is (0.5, 1), (1, 1), (1,
    // 0), (0.5, 0), which makes 5 vertices and 3 triangles.
    vertices.push_back(pointOf(q, m.x, m.y));
    for (const Vec2& p : rim) vertices.push_back(pointOf(q, p.x, p.y));
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || !m_sprite) return;
    // This overwrites the sprite's own colour and opacity at each draw.
    m_sprite->setColor(getDisplayedColor());
    m_sprite->setOpacity(getDisplayedOpacity());
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    geometry(vertices, indices);
    if (indices.empty()) return;
    ProgramState* state = m_sprite->getProgramState();
    if (!state) return;
    transformVertices(transform, vertices.data(), vertices.size());
    renderer->addTriangles(m_globalZOrder, m_sprite->getTexture(), state, m_sprite->getBlendFunc(), vertices.data(),
                           vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
