// GlitterSpray: glitter sprayed over the chosen hairstyle (a paint step on the style's glitter
// sprite). The painted picture lies two z above the sprite and stays hidden until the spray's
// working point first passes over the sprite; only moves over it paint. While the spray is held
// "Tool:spray" loops and the spray's particle child "Particle" runs at the working point.
// Relies on MaskStep, scene/utils (GameUtils) and the sound controller. GL thread only.
#pragma once

#include "grooming/kit/MaskStep.h"

namespace engine {
class Node;
}
class XFSprite;

class GlitterSpray {
public:
    bool setUp(XFSprite* target);
    void press(engine::Node* spray);
    void move(engine::Node* spray);
    void release(engine::Node* spray);
    MaskStep& paint() { return m_paint; }

private:
    MaskStep m_paint;
};
