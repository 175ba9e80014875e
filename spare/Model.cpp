/*
 * Builds a character from a model number and runs its animations, bubbles and taps. The
 * one-argument init takes the girl and the boy from a skeleton file and the other numbers from a
 * layout file, then attaches the touch handlers; the two-argument init builds a bare skeleton
 * without handlers or shadow. Both leave the skeleton in m_skeleton, which the later calls work
 * on. One bubble at a time is held in m_bubble, and a tap on the skeleton or on the bubble ends in
 * pSceneDoAction, which subclasses can override.
 */
#include "spare/Model.h"

#include <string>

#include "engine/events/Touch.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "spare/SpareSupport.h"

namespace {
// One row per model number, the row index being the number. An empty second path means that the
// character has no second skeleton.
struct SkeletonRow {
    const char* main;
    const char* second;
};
// Rows 0 and 2 name the same files on purpose.
const SkeletonRow kSkeletons[] = {
    {"game/skeleton/npc/haiou/haiou01.json", "game/skeleton/npc/haiou/haiou02.json"},
    {"game/skeleton/npc/dashu/dashu01.json", "game/skeleton/npc/dashu/dashu02.json"},
    {"game/skeleton/npc/haiou/haiou01.json", "game/skeleton/npc/haiou/haiou02.json"},
    {"game/skeleton/npc/pangdun/pangdun01.json", "game/skeleton/npc/pangdun/pangdun02.json"},
    {"game/skeleton/npc/meirenyu/meirenyu01.json", "game/skeleton/npc/meirenyu/meirenyu02.json"},
    {"game/skeleton/npc/laoyeye/laoyeye01.json", "game/skeleton/npc/laoyeye/laoyeye02.json"},
    {"game/skeleton/npc/dajiejie/dajiejie01.json", "game/skeleton/npc/dajiejie/dajiejie02.json"},
    {"game/skeleton/npc/lanjingling/lanjingling01.json", "game/skeleton/npc/lanjingling/lanjingling02.json"},
    {"game/skeleton/main/kid.json", ""},
    {"game/skeleton/main/kid.json", ""},
    {"game/skeleton/npc/xiaochouyu/xiaochouyu01.json", "game/skeleton/npc/xiaochouyu/xiaochouyu02.json"},
};
// Counted from the table, so the range check in skeletonFile follows when a row is added; the 11
// rows allow numbers 0 to 10.
constexpr int kSkeletonRows = static_cast<int>(sizeof kSkeletons / sizeof kSkeletons[0]);
// Indexed by model number too, but in an order of its own: number 1 is npc_grandpa.json here and
// dashu01.json in kSkeletons. Reordering the rows changes which character a number gives.
const char* const kLayouts[] = {"game/json/npc_alien.json",   "game/json/npc_grandpa.json",
                                "game/json/npc_mermaid.json", "game/json/npc_seagull.json",
                                "game/json/npc_sister.json",  "game/json/npc_smurf.json",
                                "game/json/npc_uncle.json"};
constexpr int kLayoutRows = static_cast<int>(sizeof kLayouts / sizeof kLayouts[0]);
const char* const kShadow = "game/common/shadow.png";
constexpr float kDragSlop = 20;

bool isKid(int number) { return number == Model::kGirl || number == Model::kBoy; }

// The girl and the boy share kid.json, so the skin is what tells them apart. Other numbers keep
// the skin they were loaded with.
void giveSkin(XFSkeletonAnimation* skeleton, int number) {
    if (number == Model::kGirl) skeleton->setSkin("girl");
    if (number == Model::kBoy) skeleton->setSkin("boy");
}
}  // namespace

// An empty answer has two causes: a number outside the table, or a row without a second skeleton,
// as for (8, true).
std::string Model::skeletonFile(int number, bool second) {
    if (number < 0 || number >= kSkeletonRows) return "";
    return second ? kSkeletons[number].second : kSkeletons[number].main;
}

std::string Model::layoutFile(int number) {
    if (number < 0 || number >= kLayoutRows) return "";
    return kLayouts[number];
}

Model* Model::create(int modelNumber) { return engine::createAutoreleased<Model>(modelNumber); }

Model* Model::create(int modelNumber, bool second) { return engine::createAutoreleased<Model>(modelNumber, second); }

bool Model::init(int modelNumber) {
    if (!XFLayer::init()) return false;
    setAnchorPoint(engine::Vec2(0, 0));
    m_modelNumber = modelNumber;
    const bool built = isKid(modelNumber) ? initSkeletonModel(modelNumber) : initLayoutModel(modelNumber);
    if (!built) return false;
    // Runs only after a successful build, because the handlers are set on m_skeleton without a
    // null check.
    attachTouchHandlers();
    return true;
}

bool Model::initSkeletonModel(int number) {
    m_modelName = skeletonFile(number, false);
    XFSkeletonAnimation* skeleton = spare::createSkeleton(m_modelName);
    if (!skeleton) return false;
    m_skeleton = skeleton;
    skeleton->saveCurrentProperties();
    addChild(skeleton, 0);
    giveSkin(skeleton, number);
    // The shadow is optional: when the sprite cannot be created, the character is still built and
    // m_shadow stays null.
    if (XFSprite* shadow = XFSprite::create(kShadow)) {
        if (number == kGirl) {
            shadow->setScale(1.0f, 0.6f);
        } else {
            shadow->setScale(0.6f, 0.35f);
        }
        shadow->setPosition(skeleton->getPosition());
        // One level below the skeleton, so that it is drawn behind: the skeleton is added at 0 and
        // the shadow at -1.
        addChild(shadow, skeleton->getLocalZOrder() - 1);
        m_shadow = shadow;
    }
    return true;
}

// The skeleton belongs to the layout here, so only the layout is added as a child. This path sets
// neither m_modelName nor m_shadow, which makes showShadow and hideShadow do nothing for these
// characters.
bool Model::initLayoutModel(int number) {
    const std::string file = layoutFile(number);
    if (file.empty()) {
        spare::logFailure("Model::init", "no character for model number " + std::to_string(number));
        return false;
    }
    XFLayerJson* layout = XFLayerJson::create(file);
    if (!layout) return false;
    XFSkeletonAnimation* skeleton = layout->getSubSkeleton<XFSkeletonAnimation>("model_sk");
    if (!skeleton) {
        spare::logFailure("Model::init", "no model_sk in " + file);
        return false;
    }
    layout->setPosition(engine::Vec2(0, 0));
    addChild(layout, 0);
    m_layout = layout;
    m_skeleton = skeleton;
    // Needs m_skeleton, so it comes after the assignment; earlier it would silently do nothing.
    playAniIdle();
    return true;
}

bool Model::init(int modelNumber, bool second) {
    if (!XFLayer::init()) return false;
    setAnchorPoint(engine::Vec2(0, 0));
    m_modelNumber = modelNumber;
    const std::string file = skeletonFile(modelNumber, second);
    // Checked before loading so that the log can name the number: (9, true) stops here, while (2,
    // true) goes on with haiou02.json.
    if (file.empty()) {
        spare::logFailure("Model::init",
                          "no skeleton for model number " + std::to_string(modelNumber) + (second ? " (second)" : ""));
        return false;
    }
    m_modelName = file;
    XFSkeletonAnimation* skeleton = spare::createSkeleton(file);
    if (!skeleton) return false;
    if (second) setVisible(false);
    m_skeleton = skeleton;
    skeleton->saveCurrentProperties();
    addChild(skeleton, 0);
    giveSkin(skeleton, modelNumber);
    playAniIdle();
    return true;
}

void Model::attachTouchHandlers() {
    m_skeleton->noClickMoveEffect();
    m_skeleton->setTouchSwallowsTouches(false);
    m_skeleton->setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onSkeletonTouchAble(n, e); });
    m_skeleton->setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onSkeletonWillMoveTo(n, e); });
    m_skeleton->setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onSkeletonTouchEnded(n, e); });
}

// Mirrors by setting the horizontal scale to -1, which replaces any other horizontal scale the
// skeleton had. The flag changes even without a skeleton, and turnSide goes by the flag alone.
void Model::setToLeft() {
    if (m_skeleton) m_skeleton->setScaleX(-1.0f);
    m_isLeft = true;
}

void Model::setToRight() {
    if (m_skeleton) m_skeleton->setScaleX(1.0f);
    m_isLeft = false;
}

void Model::turnSide() {
    if (m_isLeft) {
        setToRight();
    } else {
        setToLeft();
    }
}

void Model::playAniIdle() {
    if (m_skeleton && m_skeleton->getAnimation("aniIdle")) m_skeleton->playAnimation("aniIdle", true, 0);
}

void Model::playAnimateByName(const std::string& name, int times) {
    // Tested before anything is stopped, so an unknown name leaves the current animation and its
    // listener as they were.
    if (!m_skeleton || !m_skeleton->getAnimation(name)) return;
    m_skeleton->stopAllAnimation();
    m_skeleton->playAnimation(name, true, 1);
    // A new call starts its own count and replaces the listener, so loops of an interrupted
    // animation do not count towards the new one.
    m_completedLoops = 0;
    m_skeleton->setCompleteListener([this, times](int track, int) {
        // The track is tested first, so other tracks never advance the count. With times 2, the
        // first completion counts 1 and returns, and the second goes on to idle; times 0 and 1
        // both end after one loop.
        if (track != 1 || ++m_completedLoops < times) return;
        m_skeleton->setCompleteListener(nullptr);
        m_skeleton->stopAllAnimation();
        playAniIdle();
    });
}

void Model::showShadow() {
    if (m_shadow) m_shadow->setVisible(true);
}

void Model::hideShadow() {
    if (m_shadow) m_shadow->setVisible(false);
}

void Model::removeBubble() {
    if (m_bubble) m_bubble->removeFromParentAndCleanup(true);
    m_bubble = nullptr;
}

// The bubble comes back without a parent, and the caller has to add it to one. The former bubble
// is removed first, so after a failed creation there is none at all.
ThinkBubble* Model::replaceBubble(int kind, float factor) {
    removeBubble();
    ThinkBubble* bubble = ThinkBubble::create(kind, factor);
    if (!bubble) return nullptr;
    bubble->setOnThinkBubbleClickCallBack([this](engine::Node* n, XFTouchEvent* e) { onThinkBubbleClicked(n, e); });
    m_bubble = bubble;
    return bubble;
}

void Model::placeAtLayoutNode(ThinkBubble* bubble, const char* nodeName) {
    engine::Node* anchor = m_layout ? m_layout->getSubNode(nodeName) : nullptr;
    if (!anchor || !anchor->getParent()) {
        // A character without the anchor (the skeleton models) shows the bubble on itself.
        spare::logFailure("Model::showBubble", std::string("no anchor node ") + nodeName);
        addChild(bubble, 1);
        return;
    }
    // Bubble and anchor share a parent, so the anchor's position can be used without conversion.
    bubble->setPosition(anchor->getPosition());
    anchor->getParent()->addChild(bubble, anchor->getLocalZOrder());
}

void Model::showStandBubble() {
    ThinkBubble* bubble = replaceBubble(ThinkBubble::kKindSeat, 1.0f);
    if (!bubble) return;
    bubble->setScale(1.0f);
    placeAtLayoutNode(bubble, "bubble_stand_pos");
}

void Model::showHappyBubble(bool visible) {
    ThinkBubble* bubble = replaceBubble(ThinkBubble::kKindFace, -1.0f);
    if (!bubble) return;
    bubble->setScale(1.0f);
    // Has to follow setScale, which sets both axes and would undo the mirroring; the result is -1
    // across and 1 up.
    bubble->setScaleX(-1.0f);
    bubble->setVisible(visible);
    placeAtLayoutNode(bubble, "bubble_sit_pos");
}

void Model::showFaceBubble(engine::Node* node, float scale) {
    // These checks come before replaceBubble, so a refused call keeps the present bubble. A scale
    // of 0 is refused because of the division below.
    if (!node || !node->getParent() || !m_skeleton || scale == 0) return;
    ThinkBubble* bubble = replaceBubble(ThinkBubble::kKindFaceOther, 1.0f);
    if (!bubble) return;
    // The node's position is in its parent's space, so it goes through world space into the space
    // of the skeleton, which becomes the bubble's parent.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    bubble->setPosition(m_skeleton->convertToNodeSpace(world));
    // A scale of 0.5 gives the bubble 2, so the two cancel out when the skeleton is shown at that
    // scale.
    bubble->setScale(1.0f / scale);
    m_skeleton->addChild(bubble);
}

void Model::pSceneDoAction(int) {}

bool Model::onSkeletonTouchAble(engine::Node*, XFTouchEvent* event) {
    m_touchDownPoint = event->touch->getLocation();
    return true;
}

bool Model::onSkeletonWillMoveTo(engine::Node*, XFTouchEvent* event) {
    // Measured from the touch-down point, not from the last move, so slow drags add up: an offset
    // of (12, 16) is exactly 20 and already ends the touch.
    if (event->touch->getLocation().distance(m_touchDownPoint) >= kDragSlop) m_skeleton->endThisTouch(event->touch);
    return false;
}

void Model::onSkeletonTouchEnded(engine::Node*, XFTouchEvent*) {
    if (m_bubble) skeletonClicked();
    if (m_chefClick) {
        // Disabled before the callback, so the callback may enable the skeleton again; Model
        // itself does not.
        m_skeleton->setEnabled(false, true);
        m_chefClick(1);
    }
}

// A tap on the character stands in for a tap on its bubble, provided that the bubble accepts calls
// at that moment.
void Model::skeletonClicked() {
    if (!m_bubble || !m_bubble->getCanBubbleCall()) return;
    m_bubble->setEnabled(false, true);
    m_bubble->doThinkBubbleClickAction();
    pSceneDoAction(m_bubble->getType());
}

void Model::onThinkBubbleClicked(engine::Node* node, XFTouchEvent*) {
    auto* bubble = dynamic_cast<ThinkBubble*>(node);
    // The clicked node's own kind comes first, then that of the current bubble, and 0 when there
    // is neither.
    pSceneDoAction(bubble ? bubble->getType() : (m_bubble ? m_bubble->getType() : 0));
}

void Model::onEnter() { XFLayer::onEnter(); }

void Model::onEnterTransitionDidFinish() { XFLayer::onEnterTransitionDidFinish(); }
