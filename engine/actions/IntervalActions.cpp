/*
 * Turns progress t into positions, scales, rotations and opacities of the target node. Settings
 * are stored by init, startWithTarget then reads the node's state or clears the memory of the last
 * step, and update applies the result for t, so a start has to come before the first update. The
 * absolute kinds compute from the stored start and overwrite other changes to the same property,
 * while the relative kinds add only what is new since their last step. Clones carry the settings
 * but no start state.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---- Delay ----

Delay* Delay::create(float duration) { return createAutoreleased<Delay>(duration); }
// The base keeps the duration in its own type, so it is narrowed to the float that create takes.
Delay* Delay::clone() const { return create(static_cast<float>(m_duration)); }
void Delay::update(float) {}

// ---- MoveTo / MoveBy ----

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }
bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}
MoveTo* MoveTo::clone() const { return create(static_cast<float>(m_duration), m_end); }
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The start is read here and not in create, because the node may move between creation and
    // start. Running the action again therefore begins from wherever the node is then.
    if (target) m_start = target->getPosition();
}
void MoveTo::update(float t) {
    // From x = 10 to x = 30, t = 0.25 gives 10 + 20 * 0.25 = 15. A t above 1 goes past the end
    // point.
    if (m_target) m_target->setPosition(m_start + (m_end - m_start) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }
bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}
MoveBy* MoveBy::clone() const { return create(static_cast<float>(m_duration), m_delta); }
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Without this reset a second run would begin with the old value, usually 1, and its first
    // step would subtract nearly the whole delta.
    m_previousT = 0;
}
void MoveBy::update(float t) {
    if (!m_target) return;
    // Only the share since the last step is added: with a delta of 100, going from t = 0.25 to 0.4
    // adds 15. When an ease makes t fall, the difference is negative and the node moves back.
    m_target->setPosition(m_target->getPosition() + m_delta * (t - m_previousT));
    m_previousT = t;
}

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // A negative count becomes 0, which offsetAt treats as a straight move without hops.
    m_jumps = std::max(0, jumps);
    return initWithDuration(duration);
}
JumpBy* JumpBy::clone() const { return create(static_cast<float>(m_duration), m_delta, m_height, m_jumps); }
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The offset at t = 0 is zero, so each run has to begin from a zero previous offset or its
    // first step would take back the last run's movement.
    m_previousOffset = Vec2();
}
Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is the parabola 4h f (1 - f) over its share of the time.
    float hop = 0;
    // Outside 0..1 no hop is added, so the path ends exactly on the delta and an overshooting ease
    // follows the straight line there.
    if (m_jumps > 0 && t > 0 && t < 1) {
        // The fraction f is the progress within the current hop. With 2 jumps, t = 0.25 gives f =
        // 0.5 and a hop of 4h * 0.25 = h, the top of the first arc; t = 0.5 gives f = 0, back on
        // the line.
        const float f = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
        hop = 4 * m_height * f * (1 - f);
    }
    return Vec2(m_delta.x * t, m_delta.y * t + hop);
}
void JumpBy::update(float t) {
    if (!m_target) return;
    const Vec2 offset = offsetAt(t);
    // Adding the difference of two offsets keeps movement that others gave the node between steps.
    m_target->setPosition(m_target->getPosition() + (offset - m_previousOffset));
    m_previousOffset = offset;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_end = position;
    // The delta stays zero until startWithTarget, since it depends on where the node is then.
    return JumpBy::init(duration, Vec2(), height, jumps);
}
JumpTo* JumpTo::clone() const { return create(static_cast<float>(m_duration), m_end, m_height, m_jumps); }
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (target) {
        m_start = target->getPosition();
        // offsetAt reads m_delta, so it must be set before the first update. It is worked out anew
        // at each start, which lets one action reach the same end from different places.
        m_delta = m_end - m_start;
    }
}
void JumpTo::update(float t) {
    // Sets an absolute position, unlike JumpBy::update, so movement from elsewhere is overwritten
    // at the next step.
    if (m_target) m_target->setPosition(m_start + offsetAt(t));
}

// ---- Bezier ----

Vec2 BezierBy::pointAt(const BezierConfig& c, float t) {
    // The usual fourth weight, u * u * u, belongs to the start point and is left out because that
    // point is (0, 0). At t = 0.5 the weights are 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    const float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return c.controlPoint1 * b1 + c.controlPoint2 * b2 + c.endPosition * b3;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}
bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}
BezierBy* BezierBy::clone() const { return create(static_cast<float>(m_duration), m_config); }
void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The curve starts at (0, 0), so the previous offset has to as well, also when the action is
    // run again.
    m_previousOffset = Vec2();
}
void BezierBy::update(float t) {
    if (!m_target) return;
    const Vec2 offset = pointAt(m_config, t);
    // The curve gives the whole offset from the start, so the part already applied is taken off
    // first.
    m_target->setPosition(m_target->getPosition() + (offset - m_previousOffset));
    m_previousOffset = offset;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}
bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}
BezierTo* BezierTo::clone() const { return create(static_cast<float>(m_duration), m_config); }
void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) m_start = target->getPosition();
}
void BezierTo::update(float t) {
    if (!m_target) return;
    const float u = 1 - t;
    // Here the start point is a real position and needs its weight b0. The four weights sum to 1,
    // at t = 0.5 as 0.125 + 0.375 + 0.375 + 0.125, which keeps the result in absolute coordinates.
    const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    m_target->setPosition(m_start * b0 + m_config.controlPoint1 * b1 + m_config.controlPoint2 * b2 +
                          m_config.endPosition * b3);
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}
ScaleTo* ScaleTo::clone() const { return create(static_cast<float>(m_duration), m_endX, m_endY); }
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) {
        // Each axis keeps its own start, so a node with unequal scales reaches both end values at
        // t = 1.
        m_startX = target->getScaleX();
        m_startY = target->getScaleY();
    }
}
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}
bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    m_factorX = scaleX;
    m_factorY = scaleY;
    return initWithDuration(duration);
}
ScaleBy* ScaleBy::clone() const { return create(static_cast<float>(m_duration), m_factorX, m_factorY); }
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_previousT = 0;
    if (target) {
        // The total change is fixed from the scale at start, so steps add up evenly and do not
        // compound. A scale of 2 with factor 3 gives a delta of 4 and ends at 6; a factor of 1
        // changes nothing.
        m_deltaX = target->getScaleX() * (m_factorX - 1);
        m_deltaY = target->getScaleY() * (m_factorY - 1);
    }
}
void ScaleBy::update(float t) {
    if (!m_target) return;
    // Both axes use the same dt, so m_previousT may only be updated after it has been taken.
    const float dt = t - m_previousT;
    m_target->setScaleX(m_target->getScaleX() + m_deltaX * dt);
    m_target->setScaleY(m_target->getScaleY() + m_deltaY * dt);
    m_previousT = t;
}

// ---- RotateTo / RotateBy ----

float RotateTo::shortestTurn(float from, float to) {
    // fmod keeps the sign of its first argument and leaves a value between -360 and 360, so one
    // correction is enough. From 10 to 350 the difference 340 becomes -20; from 350 to 10, -340
    // becomes 20. Exactly 180 or -180 stays as it is.
    float diff = std::fmod(to - from, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}

RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleased<RotateTo>(duration, angle, angle, false);
}
RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return createAutoreleased<RotateTo>(duration, angleX, angleY, true);
}
bool RotateTo::init(float duration, float angleX, float angleY, bool separate) {
    m_endX = angleX;
    m_endY = angleY;
    m_separate = separate;
    return initWithDuration(duration);
}
RotateTo* RotateTo::clone() const {
    // Bypasses create, whose overloads each fix the separate flag, so that one call copies either
    // mode.
    return createAutoreleased<RotateTo>(static_cast<float>(m_duration), m_endX, m_endY, m_separate);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (!target) return;
    m_startX = target->getRotationSkewX();
    // With a single angle both axes start from the x skew, and update then uses only the x
    // difference.
    m_startY = m_separate ? target->getRotationSkewY() : m_startX;
    m_diffX = shortestTurn(m_startX, m_endX);
    m_diffY = shortestTurn(m_startY, m_endY);
}
void RotateTo::update(float t) {
    if (!m_target) return;
    if (m_separate) {
        m_target->setRotationSkewX(m_startX + m_diffX * t);
        m_target->setRotationSkewY(m_startY + m_diffY * t);
    } else {
        // The last value is the start plus the turn, which may differ from the requested angle by
        // whole turns: from 350 to 10 it ends at 370.
        m_target->setRotation(m_startX + m_diffX * t);
    }
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createAutoreleased<RotateBy>(duration, angle, angle, false);
}
RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
    return createAutoreleased<RotateBy>(duration, angleX, angleY, true);
}
bool RotateBy::init(float duration, float angleX, float angleY, bool separate) {
    m_angleX = angleX;
    m_angleY = angleY;
    m_separate = separate;
    return initWithDuration(duration);
}
RotateBy* RotateBy::clone() const {
    return createAutoreleased<RotateBy>(static_cast<float>(m_duration), m_angleX, m_angleY, m_separate);
}
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_previousT = 0;
}
void RotateBy::update(float t) {
    if (!m_target) return;
    // Take the difference before storing t, otherwise every step would add zero. No shortening is
    // applied, so an angle of 720 adds two full turns over the run.
    const float dt = t - m_previousT;
    m_previousT = t;
    if (m_separate) {
        m_target->setRotationSkewX(m_target->getRotationSkewX() + m_angleX * dt);
        m_target->setRotationSkewY(m_target->getRotationSkewY() + m_angleY * dt);
    } else {
        m_target->setRotation(m_target->getRotation() + m_angleX * dt);
    }
}

// ---- Fades ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}
FadeTo* FadeTo::clone() const { return create(static_cast<float>(m_duration), m_to); }
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) m_from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!m_target) return;
    const float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    // Converting a float outside the range of uint8_t is undefined, so the clamp has to come
    // before the cast. Fading from 255 to 0, t = 0.5 gives 127.5, stored as 127.
    m_target->setOpacity(static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value))));
}

// Only the end value is preset, by init. The fade begins at the node's current opacity, so a node
// already at 255 shows no change.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(static_cast<float>(m_duration)); }
FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(static_cast<float>(m_duration)); }

}  // namespace engine
