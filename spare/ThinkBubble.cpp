/*
 * Builds a tappable bubble from a skeleton with an icon bound to one of its bones, and takes it
 * through pop-in, idle, press and tap. The skeleton is made before the icon, which hangs on it,
 * and showBubble then starts the pop-in. The end of the pop-in sets m_canClick, and until that is
 * set the begin handler refuses touches. A release on the skeleton disables the bubble before the
 * click callback runs, and showBubble enables it again. changeBubble swaps skeleton and icon, so
 * code that runs later reads m_skeleton afresh.
 */
#include "spare/ThinkBubble.h"

#include <cstdio>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "spare/SpareSupport.h"

using engine::Vec2;

namespace {
const char* const kCreateSkeleton = "game/skeleton/UI/hint_wants/hint_wants.json";
const char* const kDialogSkeleton = "game/skeleton/general/hint_dialog.json";
const char* const kWantsSkeleton = "game/skeleton/general/hint_wants.json";
const char* const kBone = "guadian";
constexpr float kFoodIconScale = 0.7f;
constexpr float kPressedScale = 1.05f;
constexpr float kPressSeconds = 0.2f;
// In the units of the touch location; a finger that has moved this far or farther no longer counts
// as a tap.
constexpr float kTapSlop = 20;

// The icon a new bubble of `kind` shows; null for the empty kind.
XFSprite* creationIcon(int kind) {
    if (kind == ThinkBubble::kKindSeat) return XFSprite::create("game/common/think/seat.png");
    if (kind == ThinkBubble::kKindFace || kind == ThinkBubble::kKindFaceOther)
        return XFSprite::create("game/common/think/face.png");
    // A negative kind that has no icon of its own gives null, which init treats as a failure.
    if (kind < 0) return nullptr;
    char path[64];
    // The files count from 1 and the kinds from 0, so kind 0 loads p001.png and kind 11 loads
    // p012.png.
    std::snprintf(path, sizeof path, "game/p051_scene/food/p%03d.png", kind + 1);
    XFSprite* icon = XFSprite::create(path);
    if (icon) {
        icon->setScale(kFoodIconScale);
        icon->setTag(kind);
    }
    return icon;
}

// The icon after a change of kind (the guests' icon set).
XFSprite* changedIcon(int kind) {
    if (kind == ThinkBubble::kKindSeat) return XFSprite::create("game/k01_ui/guestIcon/tip.png");
    char path[64];
    // Unlike creationIcon, the kind goes into the name unshifted: kind 7 loads foodicon_07.png.
    std::snprintf(path, sizeof path, "game/k01_ui/guestIcon/foodicon_%02d.png", kind);
    return XFSprite::create(path);
}
}  // namespace

ThinkBubble* ThinkBubble::create(int kind, float factor) {
    return engine::createAutoreleased<ThinkBubble>(kind, factor);
}

bool ThinkBubble::init(int kind, float factor) {
    if (!engine::Node::init()) return false;
    m_kind = kind;
    if (!makeSkeleton(kCreateSkeleton)) return false;
    if (kind != kKindEmpty) {
        XFSprite* icon = creationIcon(kind);
        if (!icon) {
            spare::logFailure("ThinkBubble::init", "icon missing for kind " + std::to_string(kind));
            return false;
        }
        bindIcon(icon);
    }
    setVisible(false);
    setTouchSwallowsTouches(false);
    setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onThinkBubbleBegin(n, e); });
    setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onThinkBubbleMove(n, e); });
    setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onThinkBubbleEnd(n, e); });
    showBubble();
    // Applied after showBubble, on top of the scales already set. With a factor of -1 a food icon
    // goes from 0.7 to -0.7, and the mirrored parent turns it back to 0.7 on screen.
    setScaleX(getScaleX() * factor);
    if (m_icon) m_icon->setScaleX(m_icon->getScaleX() * factor);
    return true;
}

XFSkeletonAnimation* ThinkBubble::makeSkeleton(const char* json) {
    XFSkeletonAnimation* skeleton = spare::createSkeleton(json);
    if (!skeleton) return nullptr;
    skeleton->setTag(m_kind);
    addChild(skeleton);
    m_skeleton = skeleton;
    return skeleton;
}

// Needs a skeleton: both callers come here only after makeSkeleton has succeeded, so m_skeleton is
// not checked.
void ThinkBubble::bindIcon(engine::Node* icon) {
    m_skeleton->update(0);
    m_skeleton->addChild(icon);
    m_skeleton->bindNodeToBone(icon, kBone, Vec2(), false, 0.0f, false, 1.0f);
    m_icon = icon;
}

void ThinkBubble::showBubble() {
    setVisible(true);
    setEnabled(true, true);
    // Brings back what a fade-out and a tap leave behind: the opacity here, the hidden icon below.
    setOpacity(255);
    if (m_icon) m_icon->setVisible(true);
    if (!m_skeleton) return;
    engine::TrackEntry* entry = m_skeleton->playAnimation("aniApp", false, 1);
    // The listener hears other tracks too, so only the end of the pop-in on track 1 may start the
    // idle loop and open the bubble to clicks.
    auto idle = [this](int track, int) {
        if (track != 1) return;
        m_skeleton->setCompleteListener(nullptr);
        m_skeleton->playAnimation("aniIdle", true, 0);
        m_skeleton->setEnabled(true, false);
        m_canClick = true;
        m_canBubbleCall = true;
    };
    if (entry) {
        m_skeleton->setCompleteListener(idle);
    } else {
        // With no track entry no completion would ever come, so the idle state is entered at once
        // and the bubble still becomes clickable.
        idle(1, 1);
    }
}

void ThinkBubble::hideBubble() {
    setEnabled(false, true);
    Interaction::hide(this, 1, 0, 1.0f, Vec2(-9999, -9999), false);
}

void ThinkBubble::changeBubble(int kind) {
    if (kind == m_kind) return;
    m_kind = kind;
    if (m_skeleton) {
        // The icon is unbound while skeleton and icon are both still in the tree. The listener
        // goes too, because it works on m_skeleton, which is about to change.
        if (m_icon) m_skeleton->removeBindNode(m_icon);
        m_skeleton->setCompleteListener(nullptr);
        m_skeleton->removeFromParent();
    }
    // Cleared before the new skeleton is made, so that after a failure the null checks in the
    // other methods hold. No animation starts here; showBubble plays one.
    m_skeleton = nullptr;
    m_icon = nullptr;
    if (!makeSkeleton(kind == kKindEmpty ? kDialogSkeleton : kWantsSkeleton)) return;
    if (kind == kKindEmpty) return;
    XFSprite* icon = changedIcon(kind);
    if (!icon) {
        spare::logFailure("ThinkBubble::changeBubble", "icon missing for kind " + std::to_string(kind));
        return;
    }
    icon->setTag(kind);
    bindIcon(icon);
}

void ThinkBubble::scaleSkeletonTo(float scale) {
    if (!m_skeleton) return;
    m_skeleton->stopActionByTag(kPressActionTag);
    engine::Action* action = engine::ScaleTo::create(kPressSeconds, scale);
    action->setTag(kPressActionTag);
    m_skeleton->runAction(action);
}

void ThinkBubble::doThinkBubbleClickAction() {
    if (!m_skeleton) return;
    m_skeleton->setEnabled(false, false);
    Common::sound.play("Common:000");
    if (m_icon) m_icon->setVisible(false);
    scaleSkeletonTo(1.0f);
    m_skeleton->playAnimation("aniTap", false, 0);
}

bool ThinkBubble::onThinkBubbleBegin(engine::Node*, XFTouchEvent* event) {
    if (!m_canClick) return false;
    m_touchDownPoint = event->touch->getLocation();
    scaleSkeletonTo(kPressedScale);
    return true;
}

bool ThinkBubble::onThinkBubbleMove(engine::Node*, XFTouchEvent* event) {
    const Vec2 at = event->touch->getLocation();
    // Both tests must hold for the press to go on. From (100, 100) to (112, 116) is exactly 20,
    // which is not below the slop, so the press ends even over the skeleton.
    const bool near = at.distance(m_touchDownPoint) < kTapSlop;
    if (near && m_skeleton && m_skeleton->getContentRectInWorld().containsPoint(at)) return false;
    scaleSkeletonTo(1.0f);
    endThisTouch(event->touch);
    return false;
}

void ThinkBubble::onThinkBubbleEnd(engine::Node* node, XFTouchEvent* event) {
    m_canBubbleCall = false;
    const Vec2 at = event->touch->getLocation();
    if (m_skeleton && m_skeleton->getContentRectInWorld().containsPoint(at)) {
        // Disabled before the callback, so a second tap is not taken meanwhile. The callback comes
        // last, and a showBubble or changeBubble made in it is not overwritten here.
        setEnabled(false, true);
        doThinkBubbleClickAction();
        if (m_onClick) m_onClick(node, event);
    } else {
        setEnabled(true, true);
        scaleSkeletonTo(1.0f);
    }
}
