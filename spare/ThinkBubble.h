// ThinkBubble: a tappable thought bubble shown above a character: a bubble skeleton that pops in
// ("aniApp"), idles ("aniIdle"), grows while pressed and plays "aniTap" when tapped, with an icon
// bound to the skeleton's bone "guadian" telling what the character wants (a seat, a face or a
// food). Relies on XFLayer, XFSkeletonAnimation, XFSprite, Interaction (the fade-out preset) and
// the sound controller. GL thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "framework/nodes/XFLayer.h"

class XFSkeletonAnimation;
class XFTouchEvent;
namespace engine {
class Node;
}

class ThinkBubble : public XFLayer {
public:
    // Kinds: -1 an empty bubble, -2 a seat, -3 and -4 a face, n >= 0 food n.
    static constexpr int kKindEmpty = -1;
    static constexpr int kKindSeat = -2;
    static constexpr int kKindFace = -3;
    static constexpr int kKindFaceOther = -4;
    // Marks the skeleton's press and release scaling, so that a new one stops the old.
    static constexpr int kPressActionTag = 6111114;

    using ClickCallback = std::function<void(engine::Node*, XFTouchEvent*)>;

    // Autoreleased; null when the bubble skeleton (or the kind's icon) cannot be loaded. A factor
    // of -1 mirrors the bubble while its icon still reads normally.
    static ThinkBubble* create(int kind, float factor);
    bool init(int kind, float factor);

    virtual bool getCanBubbleCall() const { return m_canBubbleCall; }
    virtual void setCanBubbleCall(bool on) { m_canBubbleCall = on; }

    // Visible and enabled; "aniApp" once, then "aniIdle" looping with the bubble clickable.
    void showBubble();
    // Disabled and faded out in 0.5 s; it stays in its parent, hidden.
    void hideBubble();
    // A new skeleton (and icon) for another kind; nothing for the current kind.
    void changeBubble(int kind);
    // The tap: skeleton disabled, "Common:000", icon hidden, back to scale 1, "aniTap".
    void doThinkBubbleClickAction();

    int getType() const { return m_kind; }
    void setCanClick(bool on) { m_canClick = on; }
    bool getCanClick() const { return m_canClick; }
    void setOnThinkBubbleClickCallBack(ClickCallback callback) { m_onClick = std::move(callback); }
    XFSkeletonAnimation* getSkeleton() const { return m_skeleton; }
    // Null for an empty bubble.
    engine::Node* getIcon() const { return m_icon; }

    // The touch handlers installed on the bubble's framework part.
    bool onThinkBubbleBegin(engine::Node* node, XFTouchEvent* event);
    bool onThinkBubbleMove(engine::Node* node, XFTouchEvent* event);
    void onThinkBubbleEnd(engine::Node* node, XFTouchEvent* event);

private:
    // The skeleton from `base` + ".json"/".atlas", tagged with the kind and added; null on failure.
    XFSkeletonAnimation* makeSkeleton(const char* json);
    // Poses the skeleton, then adds the icon to it bound to "guadian".
    void bindIcon(engine::Node* icon);
    void scaleSkeletonTo(float scale);

    bool m_canBubbleCall = false;
    XFSkeletonAnimation* m_skeleton = nullptr;  // child
    ClickCallback m_onClick;
    engine::Node* m_icon = nullptr;  // child of the skeleton
    int m_kind = kKindEmpty;
    bool m_canClick = false;
    engine::Vec2 m_touchDownPoint;
};
