// Solid and gradient colour layers: one quad of the layer's content size drawn with the
// position-colour program (no texture). The gradient layer derives from the colour layer, so code
// that needs to tell them apart tests for the gradient first.
// Relies on scene/Scene (Layer), render/ (Renderer, ProgramState, the standard programs).
// Threads: GL thread only.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

class ProgramState;

// Colour and opacity are the node's (setColor, setOpacity); the quad carries the displayed
// values with straight alpha and blends (770, 771) by default. Like every layer it is the window
// size until given one, anchor (0.5, 0.5), anchor ignored for positioning.
class LayerColor : public Layer {
public:
    // Autoreleased; transparent black at the window size.
    static LayerColor* create();
    // At the window size.
    static LayerColor* create(const Color4B& color);
    // Negative sizes are taken as zero.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // The quad in node space with its vertex colours: top-left, bottom-left, top-right,
    // bottom-right.
    virtual Quad quad() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<ProgramState> m_state;
};

// A linear gradient from the start colour to the end colour along `vector` (default (0, -1): the
// start colour at the top). The corners furthest back and furthest forward along the vector get
// the start and the end colour exactly; the others lie in between. Each end has its own opacity,
// multiplied by the node's displayed opacity.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    // A zero vector falls back to (0, -1).
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { m_startColor = color; }
    const Color3B& getStartColor() const { return m_startColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(uint8_t opacity) { m_startOpacity = opacity; }
    uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(uint8_t opacity) { m_endOpacity = opacity; }
    uint8_t getEndOpacity() const { return m_endOpacity; }
    // A zero vector is refused (logged) and the old one kept.
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return m_vector; }

    Quad quad() const override;

private:
    Color3B m_startColor, m_endColor;
    uint8_t m_startOpacity = 255, m_endOpacity = 255;
    Vec2 m_vector{0, -1};
};

}  // namespace engine
