// The interval actions that change a node over a duration: wait, move, jump, Bezier path, scale,
// rotate, fade. To-actions set interpolated absolute values from where the node was when the action
// started; By-actions add their change since their previous step, so they combine with other
// movements of the same node.
// Relies on actions/Action.h and the Node interface. GL thread only.
// Each create answers an autoreleased action that has not been started.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Does nothing for its duration. Derived delays may choose a new duration in startWithTarget
// before calling this one.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    Delay* clone() const override;
    void update(float t) override;
};
using DelayTime = Delay;

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_end, m_start;
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    float m_previousT = 0;
};

// Parabolic hops: `jumps` arcs of `height` while moving.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The offset from the start at progress t.
    Vec2 offsetAt(float t) const;
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
    Vec2 m_previousOffset;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_end, m_start;
};

// A cubic Bezier path: the end point and two control points.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Points are offsets from where the node is when it starts.
class BezierBy : public IntervalAction {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    static Vec2 pointAt(const BezierConfig& c, float t);  // from (0, 0)
    BezierConfig m_config;
    Vec2 m_previousOffset;
};

// Points are absolute positions in the parent.
class BezierTo : public IntervalAction {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_endX = 1, m_endY = 1, m_startX = 1, m_startY = 1;
};

// Multiplies the scale the node has at start by the factors; the change is added step by step.
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_factorX = 1, m_factorY = 1;
    float m_deltaX = 0, m_deltaY = 0;  // total change, fixed at start
    float m_previousT = 0;
};

// Turns the shorter way: the difference to the end angle is brought into [-180, 180], so turning
// to 360 from 10 turns back by 10. One angle sets the rotation (both rotation skews); two angles
// turn the x and y rotation skews separately.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    bool init(float duration, float angleX, float angleY, bool separate);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The turn from `from` to `to`, brought into [-180, 180].
    static float shortestTurn(float from, float to);

protected:
    float m_endX = 0, m_endY = 0;
    float m_startX = 0, m_startY = 0, m_diffX = 0, m_diffY = 0;
    bool m_separate = false;
};

// Adds the angle in full (360 is a whole turn).
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, float angleX, float angleY);
    bool init(float duration, float angleX, float angleY, bool separate);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_angleX = 0, m_angleY = 0;
    bool m_separate = false;
    float m_previousT = 0;
};

// Opacity from the node's at start to the end value (0..255; values in between are truncated, and
// eases that overshoot are held inside 0..255).
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_to = 255, m_from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
};

}  // namespace engine
