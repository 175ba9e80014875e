// P051's photo corner: the backdrop behind two pairs of curtains, the camera line button (a
// photo of the capture area without the camera props), the curtain line button (the curtains
// close and reopen on the next backdrop), four camera lights switched by taps, and the hint
// particles of the line buttons every 8 to 10 s.
#include <cstdio>

#include "app/P051.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "services/TQAudioController.h"

using xftext::numbered;

namespace {

constexpr int kCameraTag = 0;
constexpr int kCurtainTag = 1;
constexpr int kLineButtonCount = 2;
constexpr int kLightCount = 4;

void loadBackdrop(XFLayerJson* layout, int index) {
    if (XFSprite* pic = layout ? layout->getSubSprite("backdrop_pic") : nullptr)
        pic->loadSpriteTexture(numbered("game/p051_scene/backdrop_pic%02d.png", index), false, true);
}

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

// Steps to the following backdrop and wraps to 0 after the last one; a negative result also
// becomes 0. With the flag set, index 1 is skipped, so 0 is followed by 2.
int P051::nextBoardIndex(int current, bool forVersionCode) {
    int next = current + 1;
    if (next >= kBackdropCount || next < 0) next = 0;
    if (forVersionCode && next == 1) next = 2;
    return next;
}

// Out-of-range values read as 0, so the texture name is built from a valid index. The stored value
// itself stays until the next curtain change saves a new one.
int P051::savedBoardIndex() {
    const int index = GameSaveData::getInstance()->getBoardIndex();
    if (index >= 0 && index < kBackdropCount) return index;
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "boardIndex", "a saved backdrop outside 0 to 13 reads as 0");
    return 0;
}

void P051::initShowRoomLineBtn() {
    if (!m_sceneLayout) return;
    loadBackdrop(m_sceneLayout, savedBoardIndex());
    // Both curtain pairs are prepared, whichever is visible, because the curtain button later
    // picks one by visibility.
    for (const char* layer : {"item25", "item25_lv1"}) {
        engine::Node* curtains = m_sceneLayout->getSubNode(layer);
        if (!curtains) continue;
        for (const char* side : {"leftSk", "rightSk"}) {
            auto* sk = dynamic_cast<XFSkeletonAnimation*>(curtains->getChildByName(side));
            if (!sk) continue;
            const engine::Animation* open = sk->getAnimation("aniOpen");
            engine::TrackEntry* entry = sk->playAnimation("aniOpen", false, 3);
            // Jumping to the end of the animation makes the curtains stand open from the start,
            // without playing the opening.
            if (entry && open) XFSkeletonAnimation::seekAnimation(entry, open->duration());
        }
    }
    for (int n = 1; n <= kLineButtonCount; ++n) {
        XFSkeletonAnimation* button = m_sceneLayout->getSubSkeleton(numbered("lineButton_%02d", n));
        if (!button) continue;
        button->setEnabled(false);
        // The tag decides in onLineBtnTouchEnded whether a tap takes a photo or changes the
        // backdrop.
        button->setTag(n == 1 ? kCameraTag : kCurtainTag);
        button->noClickMoveEffect();
        button->setTouchSwallowsTouches(false);
        button->setOnTouchAble([this](engine::Node* b, XFTouchEvent* e) { return onLineBtnTouchAble(b, e); });
        button->setOnWillMoveTo([this](engine::Node* b, XFTouchEvent* e) { return onLineBtnWillMoveTo(b, e); });
        button->setOnTouchEnded([this](engine::Node* b, XFTouchEvent* e) { onLineBtnTouchEnded(b, e); });
        button->stopAllAnimation();
        button->playAnimation("aniIdle", true, 0);
        button->setCompleteListener([button](int track, int) {
            // Track 1 carries the click animation. Its end returns the button to idle and enables
            // it again; the idle loop on track 0 is ignored.
            if (track != 1) return;
            button->playAnimation("aniIdle", true, 0);
            button->setEnabled(true);
        });
    }
    // The buttons wake with the entry.
    runActionDelay(0.5f, [this] {
        for (int n = 1; n <= kLineButtonCount; ++n)
            if (XFSkeletonAnimation* b = m_sceneLayout->getSubSkeleton(numbered("lineButton_%02d", n)))
                b->setEnabled(true);
    });
}

void P051::initCameraLight() {
    if (!m_sceneLayout) return;
    for (int i = 1; i <= kLightCount; ++i) {
        XFSprite* light = m_sceneLayout->getSubSprite(numbered("cameraLight%02d", i));
        if (!light) continue;
        const std::string on = numbered("cameraLight%02d_on", i);
        setVisibleIfAny(m_sceneLayout->getSubNode(on), false);
        // Tag 0 means off and matches the lit node hidden just above; the two have to change
        // together.
        light->setTag(0);
        // The light carries the name of its lit node, so one touch handler serves all four lights.
        light->setUserString(on);
        light->noClickMoveEffect();
        light->setTouchSwallowsTouches(false);
        light->setOnTouchAble([this](engine::Node* l, XFTouchEvent* e) { return onCameraLightTouchAble(l, e); });
        light->setOnWillMoveTo([this](engine::Node* l, XFTouchEvent* e) { return onCameraLightWillMoveTo(l, e); });
        light->setOnTouchEnded([this](engine::Node* l, XFTouchEvent* e) { onCameraLightTouchEnded(l, e); });
    }
}

// ---------------------------------------------------------------- line buttons

bool P051::onLineBtnTouchAble(engine::Node*, XFTouchEvent*) {
    if (m_photoStrip.isClosing()) return false;
    // Line buttons and camera lights share this flag. Each accepted press sets it, a drag clears
    // it, and the end handlers act only while it is still set.
    m_tapNotMoved = true;
    return true;
}

// The result is false on both paths. A drag beyond the limits also cancels the tap and ends this
// touch for the node.
bool P051::onLineBtnWillMoveTo(engine::Node* node, XFTouchEvent* event) {
    if (event && event->isDragOut(30, 50, 10)) {
        m_tapNotMoved = false;
        if (auto* base = XFBase::convertToXFBase(node)) base->endThisTouch(event->touch);
    }
    return false;
}

void P051::onLineBtnTouchEnded(engine::Node* node, XFTouchEvent* event) {
    auto* button = dynamic_cast<XFSkeletonAnimation*>(node);
    if (!m_tapNotMoved || !button || !m_sceneLayout) return;
    button->stopAllAnimation();
    button->playAnimation("aniClick", false, 1);
    // The button stays disabled until its click animation completes, when the listener from
    // initShowRoomLineBtn enables it, so a double tap cannot start two photos or two curtain
    // changes.
    button->setEnabled(false);
    hideLineBtnParticle();
    Common::sound.play("Common:itemGrab");
    if (button->getTag() == kCameraTag) {
        engine::Node* lights = m_sceneLayout->getSubNode("cameraLightLayer");
        engine::Node* camera = m_sceneLayout->getSubNode("backdrop_camera01");
        // The props are hidden just for the duration of the photo call. Afterwards both are shown,
        // whatever their state was before.
        setVisibleIfAny(lights, false);
        setVisibleIfAny(camera, false);
        onGetPhotoLayerBtnClicked(button, event);
        setVisibleIfAny(lights, true);
        setVisibleIfAny(camera, true);
        return;
    }
    engine::Node* lv1 = m_sceneLayout->getSubNode("item25_lv1");
    // The lv1 pair is used while it is visible; otherwise the tap works on the item25 pair.
    engine::Node* curtains = lv1 && lv1->isVisible() ? lv1 : m_sceneLayout->getSubNode("item25");
    if (!curtains) return;
    auto* left = dynamic_cast<XFSkeletonAnimation*>(curtains->getChildByName("leftSk"));
    auto* right = dynamic_cast<XFSkeletonAnimation*>(curtains->getChildByName("rightSk"));
    Common::sound.play("p051:002");
    for (XFSkeletonAnimation* sk : {left, right})
        if (sk) sk->playAnimation("aniClose", false, 0);
    if (!left) return;
    // The left curtain alone carries the listener and reopens both. A second listener on the right
    // one would advance the backdrop twice.
    left->setCompleteListener([this, left, right](int track, int) {
        // Closing runs on track 0 and reopening on track 1, so only the finished closing gets past
        // this test.
        if (track != 0) return;
        left->setCompleteListener(nullptr);
        Common::sound.play("p051:001");
        for (XFSkeletonAnimation* sk : {left, right})
            if (sk) sk->playAnimation("aniOpen", false, 1);
        const int next = nextBoardIndex(savedBoardIndex(), g_isForVersionCode);
        // The index is saved along with the texture change, so the next initShowRoomLineBtn loads
        // the same backdrop.
        GameSaveData::getInstance()->setBoardIndex(next);
        loadBackdrop(m_sceneLayout, next);
    });
}

// ---------------------------------------------------------------- camera lights

bool P051::onCameraLightTouchAble(engine::Node*, XFTouchEvent*) {
    m_tapNotMoved = true;
    return true;
}

bool P051::onCameraLightWillMoveTo(engine::Node* node, XFTouchEvent* event) { return onLineBtnWillMoveTo(node, event); }

void P051::onCameraLightTouchEnded(engine::Node* node, XFTouchEvent* event) {
    auto* light = XFBase::convertToXFBase(node);
    if (!m_tapNotMoved || !light || !m_sceneLayout || !event || !event->touch) return;
    engine::Node* on = m_sceneLayout->getSubNode(light->getUserString());
    // The touch must end inside the lit node's own area, not merely on the light that received it.
    if (!on || !GameUtils::isTouchInsideNode(event->touch, on, engine::Size(1, 1))) return;
    // The tag toggles between 0 and 1, and any value other than 1 turns the light on.
    node->setTag(node->getTag() != 1 ? 1 : 0);
    on->setVisible(node->getTag() == 1);
    Common::sound.play("p051:003");
}

// ---------------------------------------------------------------- hint particles

void P051::showLineBtnParticle(float delay) {
    // Removing the pending run first keeps a single chain alive, however often this is called.
    stopActionByTag(kLineParticleActionTag);
    // Each run restarts the particles and then schedules the next one, so a single call keeps the
    // hints repeating. A delay of 0 starts them right away, as after placing a new pet.
    engine::Action* next = runActionDelay(delay, [this] {
        for (int n = 1; n <= kLineButtonCount; ++n) {
            auto* system = m_sceneLayout ? m_sceneLayout->getSubParticle(numbered("buttonParticle_pos%d", n)) : nullptr;
            if (!system) continue;
            system->setVisible(true);
            system->stopSystem();
            system->resetSystem();
        }
        showLineBtnParticle(8 + XFUtils::randomInt(3));
    });
    // Without the tag, neither this method nor hideLineBtnParticle could find the waiting run to
    // cancel it.
    if (next) next->setTag(kLineParticleActionTag);
}

// Hiding only postpones the hints: the waiting run is cancelled, current particles stop, and a new
// wait begins.
void P051::hideLineBtnParticle() {
    stopActionByTag(kLineParticleActionTag);
    for (int n = 1; n <= kLineButtonCount; ++n)
        if (auto* system = m_sceneLayout ? m_sceneLayout->getSubParticle(numbered("buttonParticle_pos%d", n)) : nullptr)
            system->stopSystem();
    showLineBtnParticle(8 + XFUtils::randomInt(3));
}
