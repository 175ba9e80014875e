/*
 * Gives grooming scenes their shared stage work: zooming onto an anchor, flying tools and sidebars
 * in and out, blinking eyes, dressing the animal and the show. Entering the scene starts the step
 * chain, and callbacks passed along with each move carry it on, with sendToolOut and sendToolUp
 * calling nextStep once a tool has left. Tools and sidebars rely on the position saved in their
 * XFBase, which parking and arrival rewrite, so the order of those calls matters. The animal's
 * home must be recorded by setAnimalLayer before it is moved to another stage.
 */
#include "grooming/kit/GroomingScene.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kCheckKey = "groomingCheck";
constexpr const char* kBlinkAnimation = "aniBlink1";
// The wardrobe's fourth choice brings the narrator's dress-up line.
constexpr int kChoicesPerNarratorLine = 4;
constexpr int kClothParticleZ = 99999;

engine::CallFunction* call(std::function<void()> f) {
    // An empty function becomes one that does nothing, so callers can pass on optional callbacks
    // without testing them.
    return engine::CallFunction::create(f ? std::move(f) : std::function<void()>([] {}));
}

// The top edge, in world space, of what shows of `node` and what it holds: its visible sprites and
// skeletons that are not fully transparent (`top` when nothing of it shows above that).
float shownTop(Node* node, float top) {
    // A hidden or fully transparent node ends the search for its whole branch, whatever its
    // children's own state.
    if (!node || !node->isVisible() || node->getOpacity() == 0) return top;
    // Plain containers are passed over, since their boxes may reach higher than what is drawn;
    // their children are still searched.
    if (node->getParent() && (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::SkeletonAnimation*>(node))) {
        const engine::Rect box = node->getBoundingBox();
        // Each corner is converted, because a rotated or flipped parent can make a different one
        // the highest.
        if (box.size.width > 0 && box.size.height > 0)
            for (const Vec2& corner : {box.origin, Vec2(box.getMaxX(), box.getMinY()),
                                       Vec2(box.getMinX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMaxY())})
                top = std::max(top, node->getParent()->convertToWorldSpace(corner).y);
    }
    for (Node* child : node->getChildren()) top = shownTop(child, top);
    return top;
}

// `value` moved into [low, high]; `low` when the range is empty.
float clampInto(float value, float low, float high) { return high < low ? low : std::min(std::max(value, low), high); }

}  // namespace

void preloadGroomingLayout(const char* layoutFile) {
    XFLayerJsonPreload::getInstance()->asyncPreload(layoutFile, nullptr, {});
}

GroomingScene::GroomingScene() = default;
GroomingScene::~GroomingScene() = default;

// ================================================================================ life cycle

void GroomingScene::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (blinksFromStart()) startBlinking();
    // beforeFirstStep runs just when the step is still 0. A scene entered again at a later step
    // skips it, yet still goes through nextStep.
    if (m_step == 0) {
        m_step = 1;
        beforeFirstStep();
    }
    nextStep();
    // The key lets onExit cancel this timer by name; entering again schedules it anew.
    schedule([this](float dt) { checkFinishState(dt); }, kCheckInterval, kCheckKey);
    if (hasFrameHook()) scheduleUpdate();
}

void GroomingScene::onExit() {
    PBase::onExit();
    unschedule(kCheckKey);
    unscheduleUpdate();
}

void GroomingScene::update(float dt) {
    if (hasFrameHook()) updateFrame(dt);
}

// ================================================================================ stage

Node* GroomingScene::node(const std::string& name) const {
    // This look-up and the three typed ones below answer null while there is no scene layout, so
    // callers must allow for a missing node.
    return m_sceneLayout ? m_sceneLayout->getSubNode(name) : nullptr;
}
XFSprite* GroomingScene::sprite(const std::string& name) const {
    return m_sceneLayout ? m_sceneLayout->getSubSprite(name) : nullptr;
}
XFLayer* GroomingScene::layer(const std::string& name) const {
    return m_sceneLayout ? m_sceneLayout->getSubLayer(name) : nullptr;
}
XFSkeletonAnimation* GroomingScene::skeleton(const std::string& name) const {
    return m_sceneLayout ? m_sceneLayout->getSubSkeleton<XFSkeletonAnimation>(name) : nullptr;
}

Node* GroomingScene::workingPoint(Node* tool) {
    if (!tool) return nullptr;
    // The search goes through the tool's own children, then its grandchildren, and falls back on
    // the tool itself. A non-null tool therefore gives a non-null point.
    if (Node* direct = tool->getChildByName("touch_node")) return direct;
    for (Node* child : tool->getChildren())
        if (Node* found = child->getChildByName("touch_node")) return found;
    return tool;
}

Vec2 GroomingScene::worldPosition(Node* node) {
    if (!node) return Vec2();
    Node* parent = node->getParent();
    // A node without a parent has its position taken as it stands.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Vec2 GroomingScene::touchWorld(XFTouchEvent* event) {
    // A missing event or touch gives the origin, which callers can't tell from a real touch there.
    return event && event->touch ? event->touch->getLocation() : Vec2();
}

engine::Touch* GroomingScene::touchAt(const Vec2& world) {
    // One touch object serves every call, so a pointer kept from an earlier call shows the newest
    // position.
    if (!m_touch) {
        auto* touch = new engine::Touch();
        m_touch = touch;
        // Gives up the reference that came with new, leaving the one m_touch holds.
        touch->release();
    }
    m_touch->setTouchInfo(0, world, world);
    return m_touch.get();
}

bool GroomingScene::playSidebarFingerTip(Node* sidebar, const char* firstItem, Node* target, int count) {
    Node* first = sidebar ? sidebar->getChildByName(firstItem) : nullptr;
    XFBase* b = XFBase::convertToXFBase(first);
    if (!first || !b || !target || !first->getParent()) return false;
    // The saved position is used and not the present one, so the hint starts at the item's resting
    // place even when the item has been moved.
    const Vec2 from = first->getParent()->convertToWorldSpace(b->getSavedPosition());
    playFingerTip(from, worldPosition(target), 3.0f, 3.0f, true, count, 500.0f);
    return true;
}

engine::Rect GroomingScene::visibleRect() const {
    engine::Director* director = engine::Director::getInstance();
    return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

// ================================================================================ tools and sidebars

void GroomingScene::parkTool(Node* tool, bool fromAbove, float distance) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !tool->getParent()) return;
    const engine::Rect visible = visibleRect();
    const Vec2 world = worldPosition(tool);
    // From above, the whole tool clears the top edge: a tool anchored high (a shower head hanging
    // from its top) reaches below its position by the part of its box under the anchor.
    const engine::Rect box = tool->getBoundingBox();
    // Example: a tool at y 700 whose box starts at 500 has 200 below its position. With the
    // visible top at 768 and a distance of 50 it is parked at 1018, and its lowest edge lies at
    // 818, 50 above the top.
    const float below = world.y - tool->getParent()->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY())).y;
    const Vec2 parked = fromAbove ? Vec2(world.x, visible.getMaxY() + distance + std::max(0.0f, below))
                                  : Vec2(visible.getMaxX() + distance, world.y);
    tool->setPosition(tool->getParent()->convertToNodeSpace(parked));
    if (base) {
        // The parked place becomes the saved one, which bringToolDown later uses as its start.
        base->saveCurrentPosition();
        base->noClickMoveEffect();
    }
}

void GroomingScene::wireTool(Node* tool, std::function<bool(Node*, XFTouchEvent*)> touchAble,
                             std::function<bool(Node*, XFTouchEvent*)> willMoveTo,
                             std::function<void(Node*, XFTouchEvent*)> touchEnded) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!base) return;
    base->setOnTouchAble(std::move(touchAble));
    base->setOnWillMoveTo(std::move(willMoveTo));
    base->setOnTouchEnded(std::move(touchEnded));
}

void GroomingScene::zoomStep(const std::string& anchor, float delay, std::function<void()> then) {
    zoomOnto(layer("layer_bg"), node(anchor), 0.5f, delay, call(std::move(then)), true);
}

void GroomingScene::zoomToolIn(const std::string& anchor, float delay, Node* tool, bool swingFirst,
                               std::function<void()> arrived) {
    // The tool's flight is handed over as the zoom's follow-up, so `arrived` comes after both.
    zoomStep(anchor, delay, [this, tool, swingFirst, arrived] { bringToolIn(tool, 0, swingFirst, arrived); });
}

void GroomingScene::zoomOnto(Node* background, Node* anchor, float duration, float delay, engine::CallFunction* then,
                             bool withSound) {
    layerZoomAndMoveTo(background, anchor, zoomLanding(background, anchor), duration, delay, then, withSound);
}

Vec2 GroomingScene::zoomLanding(Node* background, Node* anchor) const {
    const engine::Rect& area = getAreaRect();
    // The centre of the area is the wish; the limits below move it only as far as needed.
    Vec2 landing(area.getMidX(), area.getMidY());
    if (!background || !anchor || !anchor->getParent()) return landing;
    // The layer ends at the anchor's scale with the anchor at `landing`: a point p of the layer's
    // own space shows at landing + (p - at) * scale.
    const float scale = anchor->getScale();
    const Vec2 at = background->convertToNodeSpace(anchor->getParent()->convertToWorldSpace(anchor->getPosition()));
    const engine::Size size = background->getContentSize();
    // The layer's left edge must not pass the area's left side, nor its right edge fall short of
    // the right side. For an area from 0 to 1000, a width of 1200, the anchor at 100 and scale 1,
    // the range is -100 to 100, so the centre 500 becomes 100 and the left edge sits at 0. A layer
    // too narrow for the area empties the range, and the low end then lines up the right edges.
    landing.x = clampInto(landing.x, area.getMaxX() - (size.width - at.x) * scale, area.getMinX() + at.x * scale);
    float highest = area.getMinY() + at.y * scale;
    // -FLT_MAX coming back means nothing of the animal shows, and the headroom limit is then left
    // out. A null animal ends the same way.
    const float top = shownTop(m_animal, -FLT_MAX);
    if (top > -FLT_MAX) {
        const float topInLayer = background->convertToNodeSpace(Vec2(0, top)).y;
        // Keeps the animal's top under the area's top edge by the headroom. If that were 40, with
        // the area's top at 600, the animal 200 above the anchor and scale 1.5, the landing could
        // be at most 600 - 40 - 300 = 260.
        highest = std::min(highest, area.getMaxY() - kZoomHeadroom - (topInLayer - at.y) * scale);
    }
    // When the headroom limit drops below the low end, the low end wins: covering the area up to
    // its top comes before the animal's headroom.
    landing.y = clampInto(landing.y, area.getMaxY() - (size.height - at.y) * scale, highest);
    return landing;
}

void GroomingScene::stageStep(float delay, std::function<void()> middle, std::function<void()> end) {
    loadingBlack(1.0f, call(std::move(middle)), call(std::move(end)), delay);
}

void GroomingScene::setAnimalLayer(Node* animal) {
    m_animal = animal;
    if (!animal) return;
    // Parent, z, position and scale are recorded as they are now, so this has to be called while
    // the animal stands at home. Passing null clears the animal and thereby turns both moves into
    // no-ops.
    m_animalHomeParent = animal->getParent();
    m_animalHomeZ = animal->getLocalZOrder();
    m_animalHomePosition = animal->getPosition();
    m_animalHomeScale = Vec2(animal->getScaleX(), animal->getScaleY());
}

void GroomingScene::moveAnimalTo(Node* stage, Node* anchor, int z) {
    if (!m_animal || !stage) return;
    // The parent changes first, because the z and the position set afterwards are meant in the new
    // stage's space.
    GameUtils::layerChange(m_animal, stage, 0);
    if (z != kKeepZ) m_animal->setLocalZOrder(z);
    if (anchor) {
        m_animal->setPosition(stage->convertToNodeSpace(worldPosition(anchor)));
        // The anchor's own scale is copied as it is, with no allowance for differing scales of the
        // parents.
        m_animal->setScale(anchor->getScaleX(), anchor->getScaleY());
    }
}

void GroomingScene::moveAnimalHome() {
    if (!m_animal || !m_animalHomeParent) return;
    // Same order as in moveAnimalTo: the recorded values belong to the home parent and mean
    // nothing under the stage.
    GameUtils::layerChange(m_animal, m_animalHomeParent, 0);
    m_animal->setLocalZOrder(m_animalHomeZ);
    m_animal->setPosition(m_animalHomePosition);
    m_animal->setScale(m_animalHomeScale.x, m_animalHomeScale.y);
}

void GroomingScene::bringToolIn(Node* tool, int soundKind, bool swingFirst, std::function<void()> arrived) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return;
    // Touches stay off during the flight and come back in the arrival callback, so a half-arrived
    // tool can't be grabbed.
    base->setEnabled(false);
    tool->setVisible(true);
    if (swingFirst) GameUtils::playToolAnimation(tool, 0);
    // The target is in world space while the start is in the parent's space; the other moves in
    // and out pass the same pair.
    const Vec2 to(visibleRect().getMaxX() - kArrivalInset, worldPosition(tool).y);
    // Keeps the tool alive until the callback has run; `base` is a plain pointer to the tool's
    // XFBase side and depends on it.
    engine::RefPtr<Node> hold(tool);
    moveInItem(tool, tool->getPosition(), to, 0.5f, 0.5f, call([hold, base, swingFirst, arrived] {
                   // Saved at arrival, so returnTool brings the tool back to this place and not to
                   // the parking spot.
                   base->saveCurrentPosition();
                   base->setEnabled(true);
                   // The animation plays once per arrival: before the flight with swingFirst,
                   // otherwise here.
                   if (!swingFirst) GameUtils::playToolAnimation(hold.get(), 0);
                   if (arrived) arrived();
               }),
               soundKind);
}

void GroomingScene::bringToolDown(Node* tool, float y, int soundKind, std::function<void()> arrived) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return;
    base->setEnabled(false);
    tool->setVisible(true);
    // Keeps the tool's world x and changes the height alone; `y` is a world value.
    const Vec2 to(worldPosition(tool).x, y);
    engine::RefPtr<Node> hold(tool);
    // The flight starts from the saved position, so the tool should have been parked above
    // beforehand.
    moveInItem(tool, base->getSavedPosition(), to, 0.5f, 0.5f, call([hold, base, arrived] {
                   base->saveCurrentPosition();
                   base->setEnabled(true);
                   if (arrived) arrived();
               }),
               soundKind);
}

void GroomingScene::bringSidebarIn(Node* sidebar, const std::string& panel, std::function<void()> arrived) {
    XFBase* base = XFBase::convertToXFBase(sidebar);
    if (!sidebar || !base) return;
    base->setEnabled(false);
    sidebar->setVisible(true);
    Node* panelNode = sidebar->getChildByName(panel);
    // Half the panel's width sets the sidebar in from the right edge: a panel 200 wide with the
    // edge at 1000 puts it at 900. Without the panel the sidebar's position lands on the edge
    // itself.
    const float half = panelNode ? panelNode->getBoundingBox().size.width / 2 : 0;
    const Vec2 to(visibleRect().getMaxX() - half, worldPosition(sidebar).y);
    engine::RefPtr<Node> hold(sidebar);
    // Unlike the tools' arrival, this one does not save the position. The saved one remains the
    // place outside, and sendSidebarOut needs it as its goal.
    moveInItem(sidebar, base->getSavedPosition(), to, 0.5f, 0.5f, call([hold, base, arrived] {
                   base->setEnabled(true);
                   if (arrived) arrived();
               }),
               1);
}

void GroomingScene::sendSidebarOut(Node* sidebar, std::function<void()> left) {
    XFBase* base = XFBase::convertToXFBase(sidebar);
    if (!sidebar || !base) return;
    base->setEnabled(false);
    // The saved position is in the parent's space and is converted, since the goal of the move is
    // given in world space.
    const Vec2 to = sidebar->getParent() ? sidebar->getParent()->convertToWorldSpace(base->getSavedPosition())
                                         : base->getSavedPosition();
    moveOutItem(sidebar, sidebar->getPosition(), to, 0, 0.5f, call(std::move(left)), 1);
}

// ================================================================================ tool handlers

bool GroomingScene::grabTool(Node* tool, XFTouchEvent* event, const GrabOptions& options) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return false;
    if (options.sound) Common::sound.play(options.sound);
    if (options.followEyes && event) setEyeFollowPos(event);
    GameUtils::stopToolAnimation(tool);
    // The touch stays with the tool so that endKeptTouch can end it later from outside the touch
    // handlers.
    if (event && event->touch) base->setUserRef(event->touch);
    if (options.disable) base->setEnabled(false);
    // Grows from the present scale: 0.8 with a grow of 1.5 gives 1.2. returnTool goes back to the
    // saved scale.
    const float scale = tool->getScale() * options.grow;
    // Without a touch there is no finger to go to, so the tool just grows where it is.
    if (options.moveToFinger && event && event->touch && tool->getParent()) {
        const Vec2 to = tool->getParent()->convertToNodeSpace(event->touch->getLocation());
        tool->runAction(
            engine::Spawn::create({engine::ScaleTo::create(0.1f, scale), engine::MoveTo::create(0.1f, to)}));
    } else {
        tool->runAction(engine::ScaleTo::create(0.1f, scale));
    }
    return true;
}

void GroomingScene::returnTool(Node* tool) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return;
    // The kept touch is forgotten first, so a later endKeptTouch finds nothing to end.
    base->setUserRef(nullptr);
    base->restoreSavedScale(0.1f);
    Interaction::move(tool, TQAniTypeMoveEase, base->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                      engine::CallFunction::create([base] { base->setEnabled(true); }));
    GameUtils::playToolAnimation(tool, 3);
}

void GroomingScene::endKeptTouch(Node* tool) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!base) return;
    // A user reference that is not a touch is left alone.
    if (auto* touch = dynamic_cast<engine::Touch*>(base->getUserRef())) {
        // Clearing the user reference may drop the last hold on the touch, which is still needed
        // two lines on.
        engine::RefPtr<engine::Touch> hold(touch);
        // Cleared before the touch ends, so a handler that comes back here meanwhile finds none
        // and can't end it twice.
        base->setUserRef(nullptr);
        base->endThisTouch(touch);
    }
}

void GroomingScene::dropKeptTouch(Node* tool) {
    // Forgets the touch without ending it, unlike endKeptTouch.
    if (XFBase* base = XFBase::convertToXFBase(tool)) base->setUserRef(nullptr);
}

void GroomingScene::sendToolOut(Node* tool, float extra, float delay, std::function<void()> left) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return;
    base->setEnabled(false);
    base->setUserRef(nullptr);
    const Vec2 to(visibleRect().getMaxX() + extra, worldPosition(tool).y);
    // `left` runs first, ahead of the next step. A negative delay stops there and leaves the step
    // to the caller, 0 goes on at once, and 1.5 waits 1.5 s.
    moveOutItem(tool, tool->getPosition(), to, 0.5f, 0.5f, call([this, left, delay] {
                    if (left) left();
                    if (delay < 0) return;
                    if (delay == 0) {
                        nextStep();
                    } else {
                        runActionDelay(delay, [this] { nextStep(); });
                    }
                }),
                0);
}

void GroomingScene::sendToolUp(Node* tool, float distance, float delay, std::function<void()> left) {
    XFBase* base = XFBase::convertToXFBase(tool);
    if (!tool || !base) return;
    base->setEnabled(false);
    base->setUserRef(nullptr);
    const Vec2 to(worldPosition(tool).x, visibleRect().getMaxY() + distance);
    // As in sendToolOut, a negative delay holds the step back; here 0 also goes through
    // runActionDelay.
    moveOutItem(tool, tool->getPosition(), to, 0.5f, 0.5f, call([this, left, delay] {
                    if (left) left();
                    if (delay < 0) return;
                    runActionDelay(delay, [this] { nextStep(); });
                }),
                0);
}

// ================================================================================ success

void GroomingScene::playStepParticle() {
    if (m_animal) GameUtils::playParticle(m_animal, kStepParticle, Vec2(), kParticleZ, true);
}

bool GroomingScene::succeedOnce(bool& done, Node* heartAt, int step, bool particle) {
    if (done) return false;
    // `done` is the caller's own flag, set before the particle and the heart so that a repeated
    // call from either gets false and can't reward the step twice.
    done = true;
    if (particle) playStepParticle();
    createHeart(worldPosition(heartAt), step);
    return true;
}

// ================================================================================ eyes

void GroomingScene::setEyeSkeleton(XFSkeletonAnimation* eyes) {
    m_eyes = eyes;
    if (!eyes) return;
    // The blink is not a looping animation: each completion schedules the next through this
    // listener, which keeps the cycle going.
    eyes->setCompleteListener([this](int track, int loops) { setEyeCompleteListener(track, loops); });
}

void GroomingScene::startBlinking() {
    // Must be set before the animation plays, as the completion listener does nothing without it.
    m_blinking = true;
    if (m_eyes) m_eyes->playAnimation(kBlinkAnimation, false);
}

void GroomingScene::stopBlinking() {
    m_blinking = false;
    // Stops what is running on the skeleton; the cleared flag also keeps a completion that still
    // arrives from scheduling another blink.
    if (m_eyes) m_eyes->stopAllActions();
}

void GroomingScene::setEyeCompleteListener(int, int) {
    if (!m_blinking || !m_eyes) return;
    XFSkeletonAnimation* eyes = m_eyes;
    // Three seconds plus random tenths, so the blinks come unevenly: a draw of 7 gives 3.7 s. The
    // track is not looked at, so another animation ending on these eyes schedules a blink too.
    const float delay = 3 + XFUtils::randomInt(20) * 0.1f;
    eyes->runActionDelay(delay, [this, eyes] {
        // The flag is tested again because blinking may have been stopped during the wait.
        if (m_blinking) eyes->playAnimation(kBlinkAnimation, false);
    });
}

// ================================================================================ dress-up

void GroomingScene::initSideLayer(const std::vector<std::string>& clothingNodes) {
    m_wardrobe = ItemsUtilLayer::create(this, getGameNumber());
    if (m_wardrobe) {
        m_wardrobe->setPosition(Vec2());
        addChild(m_wardrobe, kWardrobeZ);
        // A dropped item answers whether it was accepted; a clicked one needs no answer. Both end
        // in checkClothIsDone.
        m_wardrobe->setItemIsMoveRight([this](Node* item, XFTouchEvent* e) { return isClothItemMoveRight(item, e); });
        m_wardrobe->setItemClicked([this](Node* item, XFTouchEvent* e) { isClothItemClicked(item, e); });
    }
    m_clothNodes = clothingNodes;
    for (const std::string& name : clothingNodes)
        if (Node* cloth = node(name)) cloth->setVisible(false);
    // Four categories are recorded, with "0" standing for nothing worn. A higher category is still
    // passed to applyCloth but leaves no record.
    m_clothChoices.assign(4, "0");
    m_clothCount = 0;
}

void GroomingScene::checkClothIsDone(int category, int item) {
    // The count goes back to 0 with the line, so it plays on choices 4, 8, 12 and so on. Taking
    // something off counts as a choice too.
    if (++m_clothCount >= kChoicesPerNarratorLine) {
        m_clothCount = 0;
        Common::sound.play("narrator:girl_cloth");
    }
    if (m_animal) GameUtils::onPlayParticle2(m_animal, "cloth", Vec2(), "cloth", kClothParticleZ, 1);
    // Categories count from 1 and the list from 0: category 1 uses the first node. Category 0
    // fails this test and the one for the record.
    if (category >= 1 && category <= static_cast<int>(m_clothNodes.size())) {
        if (Node* cloth = node(m_clothNodes[static_cast<size_t>(category - 1)])) cloth->setVisible(item != 0);
    }
    applyCloth(category, item);
    if (category >= 1 && category <= static_cast<int>(m_clothChoices.size())) {
        char text[16];
        // Written without padding: item 7 is kept as "7".
        std::snprintf(text, sizeof text, "%d", item);
        m_clothChoices[static_cast<size_t>(category - 1)] = text;
    }
}

bool GroomingScene::isClothItemMoveRight(Node* item, XFTouchEvent*) {
    if (!item || !m_dropArea) return false;
    // A drop outside the area changes nothing and is not counted as a choice.
    if (!GameUtils::isNodeIntersectOtherNode(item, m_dropArea, Vec2(1, 1), m_dropFactor)) return false;
    XFBase* base = XFBase::convertToXFBase(item);
    // The user tag carries the category and the tag the item number. A node that is no XFBase
    // gives category 0, which is counted but not recorded.
    checkClothIsDone(base ? static_cast<int>(base->getUserTag()) : 0, item->getTag());
    return true;
}

void GroomingScene::isClothItemClicked(Node* item, XFTouchEvent*) {
    if (!item) return;
    XFBase* base = XFBase::convertToXFBase(item);
    // A click chooses straight away, without the drop area's test.
    checkClothIsDone(base ? static_cast<int>(base->getUserTag()) : 0, item->getTag());
}

std::vector<std::string> GroomingScene::clothesToSave() const {
    // The choices go through removeUnpaidClothes, so the answer may differ from what the animal
    // wears. The cast lets this const method call getGameNumber.
    return ItemsUtilLayer::removeUnpaidClothes(const_cast<GroomingScene*>(this)->getGameNumber(), m_clothChoices);
}

// ================================================================================ album

XFSprite* GroomingScene::albumButton(const char* name) const {
    XFLayerJson* album = m_photoStrip.getLayout();
    // Null until the photo strip has its layout.
    return album ? album->getSubSprite(name) : nullptr;
}

XFButton* GroomingScene::albumCameraButton() const {
    return m_cameraLayout ? m_cameraLayout->getSubButton("Button") : nullptr;
}

// ================================================================================ show stage

void GroomingScene::runShowStage(const ShowStage& show) {
    Node* stage = node(show.stage);
    Node* background = layer("layer_bg");
    // Two blackouts follow each other: the first swaps the background for the stage, the second
    // swaps back and opens the wardrobe. The callbacks run after this method has returned, so they
    // capture `show` by value.
    stageStep(
        0,
        [this, show, stage, background] {
            Node* light = node(show.light);
            // Puts the animal directly under the light: a light at z 10 gives 9. With no light the
            // animal keeps its z.
            moveAnimalTo(stage, node(show.showNode), light ? light->getLocalZOrder() - 1 : kKeepZ);
            if (background) background->setVisible(false);
            if (stage) stage->setVisible(true);
            if (show.onStage) show.onStage();
        },
        [this, show, stage, background] {
            Common::sound.play("Common:show");
            Common::sound.play("show:001");
            if (show.onShow) show.onShow();
            // The second blackout is started from the end of the first and given a 2 s delay,
            // which is the time the show gets.
            loadingBlack(1.0f, call([this, show, stage, background] {
                             // Has to come before zoomOnto, which measures the animal's top edge
                             // to find the landing and would otherwise measure it on the stage.
                             moveAnimalHome();
                             if (background) background->setVisible(true);
                             if (stage) stage->setVisible(false);
                             if (show.offStage) show.offStage();
                             // A duration of 0 sets the background's zoom without a visible glide,
                             // as part of the swap.
                             zoomOnto(background, node(show.clothNode), 0, 0, nullptr, show.zoomSound);
                         }),
                         call([this, show] {
                             runActionDelay(0.5f, [] { Common::sound.play("narrator:girl_cloth00"); });
                             if (m_wardrobe) m_wardrobe->layerRunInAction();
                             if (m_animal) initAnimalLayer(m_animal->getName());
                             showGetPhotoButton();
                             showGetPhotoBtn();
                             // Called last, so the scene's own hook finds the wardrobe and the
                             // photo buttons already requested.
                             if (show.dressed) show.dressed();
                         }),
                         2.0f);
        });
}
