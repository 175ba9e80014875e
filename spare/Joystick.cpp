/*
 * Turns touches on a window-sized layer into a direction and a speed. An accepted touch sets the
 * thumb target, its moves shift that target inside the radius, and its end puts both centre and
 * target back on the home centre. getDirection and getVelocity read the target, not the thumb
 * sprite, so the glide of the sprite does not delay them. The scheduled update only moves the
 * sprite, and Active and Inactive start and stop it.
 */
#include "spare/Joystick.h"

#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"

using engine::Vec2;

namespace {
const char* const kUpdateKey = "Joystick::updatePos";

// A zero vector stays zero.
Vec2 unit(const Vec2& v) {
    const float length = v.length();
    // The length test avoids a division by zero; (3, 4) has length 5 and gives (0.6, 0.8).
    return length > 0 ? v / length : Vec2();
}
}  // namespace

Joystick* Joystick::create() { return engine::createAutoreleased<Joystick>(); }

Joystick* Joystick::create(const Vec2& centre, float radius, XFSprite* thumb, XFSprite* base, bool followTouch) {
    Joystick* stick = create();
    if (!stick) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    stick->setContentSize(window);
    stick->setCustomizeTouchRect(engine::Rect(0, 0, window.width, window.height), true);
    stick->setPosition(director->getVisibleOrigin());
    if (!stick->initWithCenter(centre, radius, thumb, base, followTouch)) return nullptr;
    // Follow-touch overwrites m_centre on each accepted touch, so the starting point is kept apart
    // for the touch end to return to.
    stick->m_homeCentre = centre;
    return stick;
}

bool Joystick::initWithCenter(const Vec2& centre, float radius, XFSprite* thumb, XFSprite* base, bool followTouch) {
    if (!thumb || !base) return false;
    // Must be cleared before the call to Active() below, which returns at once when the flag is
    // already set.
    m_active = false;
    m_followTouch = followTouch;
    m_radius = radius;
    m_centre = m_thumbTarget = centre;
    m_thumb = thumb;
    m_base = base;
    thumb->setPosition(centre);
    base->setPosition(centre);
    addChild(base, 1);
    addChild(thumb, 2);
    setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onJoyStickTouchAble(n, e); });
    setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onJoyStickWillMoveTo(n, e); });
    setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onJoyStickTouchEnd(n, e); });
    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    Active();
    return true;
}

void Joystick::hideSprites() {
    if (m_thumb) m_thumb->setVisible(false);
    if (m_base) m_base->setVisible(false);
}

void Joystick::placeSprites(const Vec2& at) {
    if (m_thumb) m_thumb->setPosition(at);
    if (m_base) m_base->setPosition(at);
}

void Joystick::Active() {
    if (m_active) return;
    m_active = true;
    schedule([this](float dt) { updatePos(dt); }, kUpdateKey);
    setEnabled(true, true);
    hideSprites();
}

void Joystick::Inactive() {
    if (!m_active) return;
    m_active = false;
    unschedule(kUpdateKey);
    setEnabled(false, true);
    cancelThisTouch(nullptr);
    m_touching = false;
    m_thumbTarget = m_centre;
    if (m_followTouch) hideSprites();
}

void Joystick::updatePos(float) {
    if (!m_thumb) return;
    const Vec2 at = m_thumb->getPosition();
    // With the thumb at 60 and the target at 100, successive calls give 80, 90 and 95.
    m_thumb->setPosition(at + (m_thumbTarget - at) * 0.5f);
}

Vec2 Joystick::getDirection() const { return unit(m_centre - m_thumbTarget); }

float Joystick::getVelocity() const { return m_centre.distance(m_thumbTarget); }

bool Joystick::onJoyStickTouchAble(engine::Node*, XFTouchEvent* event) {
    if (!m_active) return false;
    hideSprites();
    const Vec2 point = convertToNodeSpace(event->touch->getLocation());
    // A fixed stick refuses touches that start outside its radius; with follow-touch the point
    // itself becomes the centre, so the speed starts at 0.
    if (!m_followTouch && point.distance(m_centre) > m_radius) return false;
    m_thumbTarget = point;
    if (m_followTouch) {
        m_centre = point;
        placeSprites(point);
    }
    if (m_onTouchAble) m_onTouchAble(event);
    m_touching = true;
    return true;
}

bool Joystick::onJoyStickWillMoveTo(engine::Node*, XFTouchEvent* event) {
    const Vec2 candidate = m_thumbTarget + event->lastDelta;
    if (candidate.distance(m_centre) > m_radius) {
        // The overshoot is cut back along its own direction: with centre (0, 0) and radius 50, a
        // candidate of (60, 80) becomes (30, 40).
        m_thumbTarget = m_centre + unit(candidate - m_centre) * m_radius;
    } else {
        m_thumbTarget = candidate;
    }
    if (m_onMove) m_onMove(event);
    return false;
}

void Joystick::onJoyStickTouchEnd(engine::Node*, XFTouchEvent* event) {
    m_touching = false;
    // Reset before the callback runs, so the owner already reads speed 0 and direction (0, 0)
    // inside it.
    m_thumbTarget = m_centre = m_homeCentre;
    if (m_followTouch) placeSprites(m_homeCentre);
    if (m_onTouchEnd) m_onTouchEnd(event);
}
