// TipParticles: a hidden framework sprite carrying a tap-hint particle system centred on itself,
// shown at a world point on request.
// Relies on framework/XFSprite and the engine's quad particle system. GL thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "framework/nodes/XFSprite.h"

class TipParticles : public XFSprite {
public:
    static constexpr const char* kDefaultParticle = "particles/taphint.plist";
    static constexpr const char* kImage = "base/none.png";

    // Hidden; the particle file is kDefaultParticle when `file` is null. Autoreleased; null when
    // the image or the particle file cannot be read.
    static TipParticles* create(const char* file);
    bool initTip(const char* file);

    // Stops its actions, moves to the world point and shows itself.
    void playTipRapeat(const engine::Vec2& world);
    // Stops its actions, then after `delay` seconds the same.
    void playTipDelay(const engine::Vec2& world, float delay);
    // Hides itself and stops its actions.
    void stopTipAni();

    // Only the engine node's enter handling.
    void onEnter() override;
};
