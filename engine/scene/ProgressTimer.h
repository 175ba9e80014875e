// A progress timer: shows part of a sprite's picture by a percentage. Bar type: the part that a
// rectangle growing from the midpoint uncovers, along the axes the bar change rate names
// (midpoint (0, 0), rate (1, 0): the left p percent; rate (0, 1): the bottom p percent; a rate
// component between 0 and 1 uncovers that axis partly from the start). Radial type: the sector
// swept clockwise from twelve o'clock around the midpoint. The sprite is retained and drawn by the
// timer only (it is not a child); its texture, rectangle, flips, blend and program are used, with
// the timer's displayed colour and opacity.
// Relies on scene/Sprite, render/Renderer. Threads: GL thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    // Autoreleased; null for a null sprite (logged). Bar type, midpoint (0.5, 0.5), rate (1, 1),
    // percentage 0, anchor (0.5, 0.5), content size the sprite's.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    // Null is refused (logged).
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Both clamped to 0..1 per axis.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }

    // The triangles drawn, in node space (empty at 0 percent or without a picture).
    void geometry(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    // The vertex at (s, t) of the sprite's quad, s rightwards, t upwards, both 0..1.
    Vertex pointOf(const Quad& quad, float s, float t) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Bar;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
};

}  // namespace engine
