// NoviceFinger: a tutorial layer (1363 x 768, centred on its position) that moves a finger image
// between two world points. Every finger animation carries the action tag kActionTag and moves
// at kSpeed points a second. The layer's user tag is kShownTag while the finger shows, else
// kHiddenTag.
// Relies on framework/XFLayer and framework/XFSprite, engine/actions. GL thread only.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "framework/nodes/XFLayer.h"

class XFSprite;

class NoviceFinger : public XFLayer {
public:
    static constexpr const char* kImage = "game/common/finger.png";
    static constexpr int kActionTag = 9988;
    static constexpr float kSpeed = 500;
    static constexpr int kShownTag = 4996;
    static constexpr int kHiddenTag = 4997;

    // Autoreleased; null when the finger image cannot be loaded.
    static NoviceFinger* create();
    bool init() override;

    // One pass: at `from`, shown, moves to `to`, fades out in 0.1 s, waits `pause`. `times`
    // above 0 repeats it that many times, 0 for ever, below 0 runs nothing.
    void startMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause);
    void startMoveFingerTipsForever(const engine::Vec2& from, const engine::Vec2& to, float pause) {
        startMoveFingerTips(from, to, 0, pause);
    }
    // Two passes without pauses, then after `pause` seconds the same again.
    void startPlayFingerAndDelayForever(const engine::Vec2& from, const engine::Vec2& to, float pause);
    // Stops, then after `delay` seconds startMoveFingerTips.
    void delayStartMoveFingerTips(const engine::Vec2& from, const engine::Vec2& to, int times, float pause,
                                  float delay);
    // Stops, then after `delay` seconds firstDelayMoveFingerForever(from, to, 2, pause, delay).
    void delayStartMoveFingerTipsForever(const engine::Vec2& from, const engine::Vec2& to, float pause, float delay);
    // startMoveFingerTips(from, to, times, pause), restarted for ever every delay + 2 pass lengths.
    void firstDelayMoveFingerForever(const engine::Vec2& from, const engine::Vec2& to, int times, float pause,
                                     float delay);
    // Shows the finger at the point (anchor middle-top), then for ever: 4 blinks in 2 s, hidden,
    // a wait of `pause`.
    void delayStartBlinkFingerTipsForever(const engine::Vec2& world, float pause);
    // Stops the layer's and the finger's actions; the finger back to anchor middle, transparent,
    // unrotated, the hidden tag; both remembered points (0, 0).
    void stopMoveFingerTips();

    const engine::Vec2& getFromPoint() const { return m_from; }
    const engine::Vec2& getToPoint() const { return m_to; }
    uint8_t getStoredOpacity() const { return m_storedOpacity; }
    void setStoredOpacity(uint8_t opacity) { m_storedOpacity = opacity; }
    XFSprite* getFinger() const { return m_finger; }

private:
    float passSeconds() const { return m_from.distance(m_to) / kSpeed; }

    XFSprite* m_finger = nullptr;  // a child of the layer
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    uint8_t m_storedOpacity = 0;
};
