// TipArrowSprite: the guidance arrow shown next to a tool or a target. It rests hidden and
// transparent at its saved scale, position and rotation (its XFBase saved properties) and plays
// one of five looping hint animations (TQAniTypeArrow) on request.
// Relies on framework/XFSprite, engine/actions and scene/UnionData (the default variant's
// optional arguments). GL thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "framework/nodes/XFSprite.h"

class UnionData;

enum TQAniTypeArrow {
    kTQAniArrowNudge = 0,
    kTQAniArrowPulse = 1,
    kTQAniArrowSlide = 2,
    kTQAniArrowTurn = 3,
    kTQAniArrowJump = 4,
};

class TipArrowSprite : public XFSprite {
public:
    static constexpr const char* kDefaultImage = "game/general/arrowSmall.png";

    // An arrow of the image (kDefaultImage when `file` is null), premultiplied, hidden at opacity
    // 0, placed, rotated and scaled as given, with every property saved as its rest state.
    // Autoreleased; null when the image cannot be loaded.
    static TipArrowSprite* create(const char* file, const engine::Vec2& position, float rotation, float scale);
    // An arrow made from an existing framework sprite: its image file, framework properties and
    // local z, hidden at opacity 0, properties saved. The sprite is removed from its parent (the
    // caller adds the arrow in its place). Null for a null sprite or an image that cannot load.
    static TipArrowSprite* create(XFSprite* sprite);

    // Each sets the value and saves it as the rest value.
    void updateRotation(float degrees);
    void updatePosition(const engine::Vec2& position);
    void updateScale(float scale);

    // Stops any hint, then plays the cycle of `kind` (0..4; another kind shows nothing) once, or
    // with `forever` for ever with `pause` seconds after each cycle, starting after `firstDelay`
    // seconds when that is not 0. `turnTime` is the turn's duration of kind 3.
    void playTipAni(int kind, bool forever, float firstDelay, float pause, float turnTime);
    void playTipAniNotRapeat(int kind) { playTipAni(kind, false, 0, 3, 1); }
    void playTipAniDelay(int kind, float delay) { playTipAni(kind, true, delay, 3, 1); }
    // Optional arguments (null or empty: the default): forever true, first delay 0, pause 3.
    void playTipAniDefault(int kind, const UnionData* forever, const UnionData* firstDelay, const UnionData* pause);
    // Stops every action of the arrow and puts it back at rest at once, hidden and transparent.
    void stopTipAni();

    // The move distance becomes -|distance|.
    void resetMoveDistance(float distance);
    void correctArrowRotation(float degrees) { m_rotationCorrection = degrees; }
    float getRotationCorrection() const { return m_rotationCorrection; }
    virtual float getmoveDistance() const { return m_moveDistance; }
    virtual void setmoveDistance(float distance) { m_moveDistance = distance; }

    // The framework sprite's enter handling, then every property saved again as the rest state.
    void onEnter() override;

private:
    bool initArrow(const std::string& file);

    float m_rotationCorrection = 0;
    float m_moveDistance = -50;
};
