// Joystick: an on-screen thumb stick: a full-window touch layer with a base sprite and a thumb
// sprite around a centre point. Dragging moves the thumb target within a radius (the thumb glides
// half of the way there every frame); the owner reads a direction and a speed every frame.
// With follow-touch on, a touch anywhere moves the centre to the touch point.
// Relies on XFLayer, XFSprite and the director (window size, visible origin). GL thread only.
//
// Points are in the joystick layer's own space. The sprites are the owner's (they are added as
// children); the class only ever hides them.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "framework/nodes/XFLayer.h"

class XFSprite;
class XFTouchEvent;

class Joystick : public XFLayer {
public:
    using TouchAbleFunc = std::function<bool(XFTouchEvent*)>;
    using TouchFunc = std::function<void(XFTouchEvent*)>;

    // A bare joystick layer (all fields zero or empty). Autoreleased.
    static Joystick* create();
    // The window-sized stick, active. Null for a missing sprite. Autoreleased.
    static Joystick* create(const engine::Vec2& centre, float radius, XFSprite* thumb, XFSprite* base,
                            bool followTouch);
    bool initWithCenter(const engine::Vec2& centre, float radius, XFSprite* thumb, XFSprite* base, bool followTouch);

    virtual TouchAbleFunc getJoyTouchAbleFunc() const { return m_onTouchAble; }
    virtual void setJoyTouchAbleFunc(TouchAbleFunc f) { m_onTouchAble = std::move(f); }
    virtual TouchFunc getJoyMoveFunc() const { return m_onMove; }
    virtual void setJoyMoveFunc(TouchFunc f) { m_onMove = std::move(f); }
    virtual TouchFunc getJoyTouchEndFunc() const { return m_onTouchEnd; }
    virtual void setJoyTouchEndFunc(TouchFunc f) { m_onTouchEnd = std::move(f); }

    void Active();
    void Inactive();
    bool isActive() const { return m_active; }
    // The thumb sprite moves half of the way to the thumb target, whatever dt is.
    void updatePos(float dt);
    // The unit vector from the thumb target towards the centre; (0, 0) at rest.
    engine::Vec2 getDirection() const;
    // The distance between the centre and the thumb target, 0 to the radius.
    float getVelocity() const;

    const engine::Vec2& getCenter() const { return m_centre; }
    const engine::Vec2& getThumbTarget() const { return m_thumbTarget; }
    bool isTouching() const { return m_touching; }
    XFSprite* getThumb() const { return m_thumb; }
    XFSprite* getBase() const { return m_base; }

    bool onJoyStickTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onJoyStickWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onJoyStickTouchEnd(engine::Node* node, XFTouchEvent* event);

private:
    void hideSprites();
    void placeSprites(const engine::Vec2& at);

    TouchAbleFunc m_onTouchAble;
    TouchFunc m_onMove;
    TouchFunc m_onTouchEnd;
    engine::Vec2 m_homeCentre;
    engine::Vec2 m_centre;
    engine::Vec2 m_thumbTarget;
    bool m_active = false;
    float m_radius = 0;
    XFSprite* m_thumb = nullptr;  // child
    XFSprite* m_base = nullptr;   // child
    bool m_followTouch = false;
    bool m_touching = false;
};
