// SpareShowcase: the developer's view of the spare components on one 1363 x 768 screen: the
// characters with their bubbles, a thought bubble, the four gauges running, the joystick, the
// clipping node, a physics ring with a box and a ball, a hue stroke on a canvas (touch it to draw
// more) and a button that opens the intro video scene. Nothing in the game reaches it; the
// desktop program opens it with --showcase. Relies on every spare component, XFCanvas, XFSprite
// and the engine's scene and labels. GL thread only.
#pragma once

#include <memory>

#include "framework/nodes/XFLayer.h"

namespace engine {
class Scene;
}
class SimpleBox2d;

class SpareShowcase : public XFLayer {
public:
    // A scene holding the showcase (empty when it cannot be made). Autoreleased.
    static engine::Scene* createScene();
    static SpareShowcase* create();
    SpareShowcase();
    ~SpareShowcase() override;
    bool init() override;

private:
    void addCharacters();
    void addGauges();
    void addJoystick();
    void addClipping();
    void addPhysics();
    void addHueStroke();
    void addMovieButton();
    void caption(const char* text, float x, float y);

    std::unique_ptr<SimpleBox2d> m_physics;
};
