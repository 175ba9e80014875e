/*
 * Runs the dog grooming scene as a chain of steps held in m_step, from wiping stains to the
 * dress-up stage. init() looks up the layout's nodes, parks and wires the tools and prepares the
 * masks; nextStep() then brings in whatever the current step needs. The touch handlers feed
 * strokes to that step's mask, while checkFinishState() watches the same masks and plays the
 * reward once a goal is met. For the hand tools m_step moves on at release, so the reward may come
 * while the finger is still down. The perm step has no dragged tool and moves on at the end of its
 * own animation chain.
 */
#include "grooming/P004.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/ArrowTip.h"
#include "grooming/kit/ClothTable.h"
#include "grooming/kit/SceneParts.h"
#include "grooming/kit/ToolStore.h"
#include "scene/hints/TipArrowSprite.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kDyeImage = "game/p004_dog/dog_hair_color.png";
constexpr const char* kArrowImage = "game/common/arrowSmall.png";
// The live check and the release handler both compare against this value, so the heart and the
// step change agree on when the stain is gone. The same holds for kGoal in the later mask steps.
constexpr float kStainGoal = 0.95f;
constexpr float kGoal = 0.9f;
constexpr int kArrowZ = 9999;
constexpr int kCombZ = 999999;
constexpr int kToolParticleZ = -9999;
// The comb's working point must meet the head area enlarged by 1 / 0.65.
constexpr float kCombFactor = 1.5384616f;
// The dress-up drop counts on the dog when the item meets the drop area enlarged by a quarter.
constexpr float kDropFactor = 1.25f;

// Constructed during static initialisation; nothing else in this source refers to it by name.
GroomingRegistration<P004> s_registration(game_number::kDog, LayoutPreload::None);

// Built on the first call and shared from then on by init(), which hides the parts, and
// applyCloth(), which shows them. A row holds a node name stem, an image pattern and the parts the
// garment is made of: two for the cloth, four for the shoes, one for the others. In the pattern,
// number 3 with the suffix _h gives dog_cloth03_h.png.
const ClothTable& clothTable() {
    static const ClothTable s_table{{
        {"cloth_dog_cloth", "game/common/cloth/p004/item/dog_cloth%02d%s.png", {{"_h", "_h"}, {"_q", "_q"}}},
        {"cloth_dog_head", "game/common/cloth/p004/item/dog_head%02d%s.png", {{"", ""}}},
        {"cloth_dog_necklace", "game/common/cloth/p004/item/dog_necklace%02d%s.png", {{"", ""}}},
        {"cloth_dog_shoe",
         "game/common/cloth/p004/item/dog_shoe%02d%s.png",
         {{"_01", "_01"}, {"_02", "_02"}, {"_03", "_03"}, {"_04", "_04"}}},
    }};
    return s_table;
}

}  // namespace

P004::P004() = default;

// One figure for all four shaved regions together. The live check and the clipper's release both
// ask here, so they cannot drift apart in how they measure.
float P004::shavedProgress() { return m_legs.progress(); }

// ================================================================================ set-up

bool P004::init() {
    if (!GroomingScene::init()) return false;
    // The layer(), sprite() and skeleton() lookups below search the layout loaded here, so this
    // has to come before them.
    if (!initSceneJson(kLayout)) return false;
    m_dog = layer("layer_dog");
    setAnimalLayer(m_dog);
    // Every category has parts of its own (applyCloth shows them): none is named to the kit.
    initSideLayer({"", "", "", ""});
    // The names come from the table that applyCloth() uses, so a row added there is hidden at the
    // start without any change here.
    for (const std::string& name : clothTable().nodeNames())
        if (Node* n = node(name)) n->setVisible(false);
    setClothDropArea(layer("checkClothArea"), Vec2(kDropFactor, kDropFactor));

    setEyeSprite(sprite("eye2_02"), sprite("eye1_01"), 10);
    m_tail = skeleton("ani_dog_tail");
    m_mouth = skeleton("ani_dog_mouse");
    // Hint i is the node tips_(i + 1): index 0 is tips_1. The index must match m_cuts, since
    // m_cutIndex addresses both arrays.
    for (int i = 0; i < kCutRegions; ++i) m_cutHints[static_cast<size_t>(i)] = sprite(kit::numbered("tips_%d", i + 1));
    setEyeSkeleton(skeleton("ani_eye"));

    // Each tool is parked and wired once here, and its mask is prepared along with it. nextStep()
    // later zooms in only the tool its step needs.
    m_brush = layer("layer_brush");
    parkTool(m_brush);
    wireTool(m_brush, &P004::onBrushTouchAble, &P004::onBrushWillMoveTo, &P004::onBrushTouchEnded);
    initStain();

    m_clipper = layer("layer_clipper");
    parkTool(m_clipper);
    wireTool(m_clipper, &P004::onClipperTouchAble, &P004::onClipperWillMoveTo, &P004::onClipperTouchEnded);
    m_clipperSkeleton = skeleton("ani_clipper");
    initLeg();

    m_bottle = layer("layer_bottle");
    parkTool(m_bottle);
    wireTool(m_bottle, &P004::onBottleTouchAble, &P004::onBottleWillMoveTo, &P004::onBottleTouchEnded);
    // The condition is a lambda that reads m_step whenever it is called, not a value taken now. It
    // turns false as soon as the bottle's release sets step 4.
    m_spray.setUp(skeleton("ani_bottle"), [this] { return m_step == 3; });
    initFace();

    m_scissors = layer("layer_scissors");
    parkTool(m_scissors);
    wireTool(m_scissors, &P004::onScissorsTouchAble, &P004::onScissorsWillMoveTo, &P004::onScissorsTouchEnded);
    m_snip.setUp(skeleton("ani_scissors"));
    // The same call that onScissorsTouchEnded() makes, so the scissors start out in the state a
    // release leaves them in.
    m_snip.release(false);
    initFaceCut();

    m_woodenBrush = layer("layer_woodenBrush");
    parkTool(m_woodenBrush);
    wireTool(m_woodenBrush, &P004::onWoodenBrushTouchAble, &P004::onWoodenBrushWillMoveTo,
             &P004::onWoodenBrushTouchEnded);
    initHairHead();

    // The perm machine waits above the window; its button below it.
    m_machine = layer("layer_machine");
    if (m_machine && m_machine->getParent()) {
        // The spot is worked out in world space and then converted, because setPosition() takes
        // the parent's coordinates. With the visible top at 640 the machine waits at world y 1040.
        const Vec2 above(worldPosition(m_machine).x, visibleRect().getMaxY() + 400);
        m_machine->setPosition(m_machine->getParent()->convertToNodeSpace(above));
    }
    m_buttonLayer = layer("layer_machine_button");
    m_button = sprite("machine_button");
    if (XFBase* b = XFBase::convertToXFBase(m_button)) b->noClickMoveEffect();
    // The whole reaction hangs on touch-down. The move and release handlers do nothing, so
    // dragging or lifting the finger has no effect on a perm that has started.
    wireTool(
        m_button, [this](Node* a, XFTouchEvent* e) { return onMachineButtonTouchAble(a, e); },
        [](Node*, XFTouchEvent*) { return false; }, [](Node*, XFTouchEvent*) {});
    m_perm.setUp(1);
    m_hairDone = sprite("dog_hair_done");
    if (m_hairDone) m_hairDone->setVisible(false);

    // The beards are visible but fully transparent, because combing raises the opacity of the
    // chosen one. Entry 0 is dog_beard_01. A sprite that is not found is skipped, so the vector
    // can be shorter than kBeards and an index must be checked against its size.
    for (int n = 1; n <= kBeards; ++n) {
        Node* beard = sprite(kit::numbered("dog_beard_%02d", n));
        if (!beard) continue;
        beard->setVisible(true);
        beard->setOpacity(0);
        m_beards.push_back(beard);
    }
    // The sidebar slides in from and back to its layout place, off the window's right edge.
    m_hairSidebar = layer("layer_sidebar_hairstyle");
    if (m_hairSidebar && m_hairSidebar->getParent()) {
        const Vec2 parked(visibleRect().getMaxX() + kParkDistance, worldPosition(m_hairSidebar).y);
        m_hairSidebar->setPosition(m_hairSidebar->getParent()->convertToNodeSpace(parked));
    }
    kit::wireItems(this, m_hairSidebar, "hairstyle%02d", kBeards, &P004::onHairstyleTouchAble,
                   &P004::onHairstyleWillMoveTo, &P004::onHairstyleTouchEnded);
    m_comb = sprite("hairstyle_comb");
    if (m_comb) m_comb->setVisible(false);
    m_machineSkeleton = skeleton("TQSpine_1");
    if (m_machineSkeleton) {
        // Starting the entrance, seeking to 0 and pausing freezes the machine in its first pose.
        // bringMachineIn() resumes it before it plays the animation for real.
        engine::TrackEntry* entry = m_machineSkeleton->playAnimation("aniIn", false);
        XFSkeletonAnimation::seekAnimation(entry, 0);
        XFSkeletonAnimation::pauseAnimation(entry);
    }

    if (m_hairDone && m_hairDone->getParent()) {
        // The arrow is added to the hair's own parent, so the hair's position can be used without
        // conversion: hair at (300, 400) puts the arrow at (350, 450). It points out where to dye
        // in step 5.
        m_arrow1 = TipArrowSprite::create(kArrowImage, m_hairDone->getPosition() + Vec2(50, 50), 0, 1);
        if (m_arrow1) {
            m_hairDone->getParent()->addChild(m_arrow1, kArrowZ);
            m_arrow1->setVisible(false);
            m_arrow1->updateRotation(-45);
        }
    }
    if (Node* cloth = sprite("cloth_dog_cloth_h"); cloth && cloth->getParent()) {
        // The hidden cloth part serves only as a place marker for the clipper's arrow. Half the
        // box height is taken off its y, which is the lower edge when the anchor is in the middle:
        // y 300 with a box 120 high gives 240.
        const Vec2 at(cloth->getPositionX(), cloth->getPositionY() - cloth->getBoundingBox().size.height / 2);
        m_arrow2 = TipArrowSprite::create(kArrowImage, at, 0, 1);
        if (m_arrow2) {
            cloth->getParent()->addChild(m_arrow2, kArrowZ);
            m_arrow2->setVisible(false);
            m_arrow2->updateRotation(-45);
        }
    }
    if (m_buttonLayer) {
        // Red stands for a perm that has not run yet; onMachineButtonTouchAble() swaps the two
        // lamps.
        if (Node* red = m_buttonLayer->getChildByName("red")) red->setVisible(true);
        if (Node* green = m_buttonLayer->getChildByName("green")) green->setVisible(false);
    }
    return true;
}

void P004::initStain() { m_stain.setUp(MaskStep::Kind::Erase, sprite("dog_stain"), 3.0f); }

// The four regions form one set with a single progress figure, so they may be shaved in any order
// and a stroke may pass from one to another.
void P004::initLeg() {
    const char* names[kLegRegions] = {"leg_01_1", "leg_02_1", "dog_body_2", "dog_body_1"};
    std::vector<XFSprite*> targets;
    for (const char* name : names) targets.push_back(sprite(name));
    m_legs.setUp(MaskStep::Kind::Erase, targets, 2.0f);
}

void P004::initFace() { m_water.setUp(MaskStep::Kind::Paint, sprite("dog_waterStain"), 2.5f); }

// These are separate masks instead of one set, because the regions are cut one after the other.
// The order of the names is the cutting order: face, beard, hair.
void P004::initFaceCut() {
    const char* names[kCutRegions] = {"dog_face_cut", "dog_beard_cut", "dog_hair_cut"};
    for (int i = 0; i < kCutRegions; ++i)
        m_cuts[static_cast<size_t>(i)].setUp(MaskStep::Kind::Erase, sprite(names[i]), 3.0f);
}

// Lays the coloured picture exactly over the uncut hair, with the same parent, position and scale
// and one z step higher, and makes it the target the wooden brush paints. If the hair or the image
// is missing, m_dyeSprite stays null, which is why its users test it first.
void P004::initHairHead() {
    XFSprite* hair = sprite("dog_hair_uncut");
    if (!hair || !hair->getParent()) return;
    m_dyeSprite = XFSprite::create(kDyeImage);
    if (!m_dyeSprite) return;
    m_dyeSprite->setPosition(hair->getPosition());
    m_dyeSprite->setScale(hair->getScaleX(), hair->getScaleY());
    hair->getParent()->addChild(m_dyeSprite, hair->getLocalZOrder() + 1);
    m_dye.setUp(MaskStep::Kind::Paint, m_dyeSprite, 0);
}

// ================================================================================ hints

void P004::stopCutHints() {
    for (Node* hint : m_cutHints)
        if (hint) GameUtils::spriteStopFadeInOut(hint);
}

// ================================================================================ step machine

void P004::nextStep() {
    // Clears hints and eye movement that the previous step may have left running. This method does
    // not advance m_step: the release handlers and permFinished() do that, and the switch acts on
    // the value it finds.
    stopCutHints();
    endEyeFollow();
    switch (m_step) {
        case 1:
            zoomToolIn("node_brush", 0.5f, m_brush, false);
            break;
        case 2:
            zoomToolIn("node_clipper", 1.0f, m_clipper, false, [this] {
                Common::sound.play("dog:dog_03");
                playArrowTip(m_arrow2, 0);
            });
            break;
        case 3:
            zoomToolIn("node_bottle", 1.0f, m_bottle, false, [] { Common::sound.play("dog:dog_05"); });
            break;
        case 4:
            zoomToolIn("node_scissors", 1.0f, m_scissors, false, [this] {
                // m_cutIndex is read when the callback runs, not when the step starts, so the
                // pulsing hint belongs to the region that is open at that moment. The bound keeps
                // the index inside the hint array.
                if (m_cutIndex < kCutRegions && m_cutHints[static_cast<size_t>(m_cutIndex)])
                    GameUtils::spriteFadeInOut(m_cutHints[static_cast<size_t>(m_cutIndex)], 0);
            });
            break;
        case 5:
            zoomToolIn("node_woodenBrush", 2.0f, m_woodenBrush, false, [this] { playArrowTip(m_arrow1, 0); });
            break;
        case 6:
            zoomStep("node_machine", 1.0f, [this] { bringMachineIn(); });
            break;
        case 7:
            zoomStep("node_comb", 2.0f, [this] {
                bringSidebarIn(m_hairSidebar, "sidebar", [this] {
                    // The nested callbacks set the order: zoom, then sidebar, then finger tip and
                    // comb. The comb gets its handlers here and not in init(), so it cannot be
                    // grabbed on its own before the sidebar is in.
                    playHairFingerTip();
                    const Vec2 at(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_hairSidebar).y);
                    takeToolFromStore(m_comb, m_sceneLayout, at, kCombZ);
                    kit::enableNode(m_comb, true);
                    wireTool(m_comb, &P004::onHairstyleCombTouchAble, &P004::onHairstyleCombWillMoveTo,
                             &P004::onHairstyleCombTouchEnded);
                });
            });
            break;
        case 8:
            showStage();
            break;
        default:
            break;
    }
}

// Called repeatedly while a step is open, so the done flags are what keeps a reward from playing
// again once the goal is met. m_step is left alone here; a tool still in the hand goes on working
// until it is released.
void P004::checkFinishState(float) {
    switch (m_step) {
        case 1:
            // The heart first, then the step's particle on the dog.
            if (!m_stainDone && m_stain.reached(kStainGoal)) {
                m_stainDone = true;
                createHeart(worldPosition(m_brush), 1);
                playStepParticle();
            }
            break;
        case 2:
            if (!m_legDone && shavedProgress() >= kGoal) succeedOnce(m_legDone, m_clipper, 2, false);
            break;
        case 3:
            if (!m_waterDone && m_water.reached(kGoal)) succeedOnce(m_waterDone, m_bottle, 3, false);
            break;
        case 4: {
            // One region a second at most; the step is done once the third has been cut.
            if (m_cutDone || m_cutIndex >= kCutRegions) break;
            MaskStep& region = m_cuts[static_cast<size_t>(m_cutIndex)];
            if (!region.reached(kGoal)) break;
            kit::fadeTexture(region, 0.2f);
            if (Node* hint = m_cutHints[static_cast<size_t>(m_cutIndex)]) GameUtils::spriteStopFadeInOut(hint);
            // With three regions the index runs 0, 1, 2 and the hint of the newly opened region
            // starts as the old one stops. At 3 no region is left, and onScissorsWillMoveTo()
            // makes no further cuts.
            ++m_cutIndex;
            if (m_cutIndex < kCutRegions) {
                if (Node* hint = m_cutHints[static_cast<size_t>(m_cutIndex)]) GameUtils::spriteFadeInOut(hint, 0);
            } else {
                m_cutDone = true;
                createHeart(worldPosition(m_scissors), 4);
                playStepParticle();
            }
            break;
        }
        case 5:
            if (!m_dyeDone && m_dye.reached(kGoal)) {
                succeedOnce(m_dyeDone, m_woodenBrush, 5, false);
                Common::sound.play("dog:dog_04");
            }
            break;
        default:
            break;
    }
}

// ================================================================================ step 1: stains

bool P004::onBrushTouchAble(Node* node, XFTouchEvent* event) {
    grabTool(node, event);
    m_stain.begin(workWorld(node));
    return true;
}

bool P004::onBrushWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    // Sound, particle and stroke share this one test, so rubbing beside the stain neither wipes
    // nor looks as if it did.
    if (m_stain.target() && GameUtils::isNodeIntersectOtherNode(point, m_stain.target(), Vec2(1, 1), Vec2(1, 1))) {
        GameUtils::playSound("Tool:brush");
        GameUtils::onPlayParticle2(node, "brush_p004", point->getPosition(), "brush_p004", kToolParticleZ, 1);
        m_stain.move(worldPosition(point));
    }
    return true;
}

void P004::onBrushTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    m_stain.end(workWorld(node));
    // The release measures the mask itself instead of reading m_stainDone, because the periodic
    // check may not have run since the last stroke. Below the goal nothing is reset here, and the
    // brush goes back for another try.
    if (m_stain.reached(kStainGoal)) {
        // From here on checkFinishState() no longer enters the case of the finished step. The
        // other tools follow the same pattern at their release.
        m_step = 2;
        kit::fadeTexture(m_stain, 0.2f);
        sendToolOut(node, kOutNear, 0, [node] { node->setVisible(false); });
    } else {
        Common::sound.stop("Tool:brush");
        returnTool(node);
    }
}

// ================================================================================ step 2: clipper

bool P004::onClipperTouchAble(Node* node, XFTouchEvent* event) {
    if (m_clipperSkeleton) m_clipperSkeleton->playAnimation("aniAction", true);
    m_razor.grab();
    m_legs.beginAll(workWorld(node));
    grabTool(node, event);
    return true;
}

bool P004::onClipperWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    // The hair particle and the end of the arrow hint are handed over as a callback, while the
    // result goes to m_razor on every move, so it learns both when the clipper starts working and
    // when it slips off the fur.
    const bool working = m_legs.moveOver(point, Vec2(1, 1), Vec2(1, 1), [this, node, point] {
        GameUtils::onPlayParticle2(node, "hair01_p004", point->getPosition(), "hair01_p004", kToolParticleZ, 1);
        stopArrowTip(m_arrow2);
    });
    m_razor.over(working);
    return true;
}

void P004::onClipperTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    m_razor.release();
    if (m_clipperSkeleton) m_clipperSkeleton->stopAllAnimation();
    m_legs.endAll(workWorld(node));
    // The arrow is stopped whichever way the release goes and started again only when there is fur
    // left, so a finished step leaves no arrow behind.
    stopArrowTip(m_arrow2);
    if (shavedProgress() >= kGoal) {
        m_step = 3;
        m_legs.fadeOutTextures(0.2f);
        // The clipper leaves further out than the other tools.
        sendToolOut(node, kOutFar, 0, [node] { node->setVisible(false); });
    } else {
        returnTool(node);
        playArrowTip(m_arrow2, 3);
    }
}

// ================================================================================ step 3: bottle

bool P004::onBottleTouchAble(Node* node, XFTouchEvent* event) {
    // Taken once: it cannot be picked up again until it is back and enabled.
    m_spray.press();
    grabTool(node, event, GrabOptions::disabling());
    m_water.begin(workWorld(node));
    return true;
}

bool P004::onBottleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    // Unlike the brush and the clipper, the bottle has no overlap test of its own here: every move
    // is passed to the mask.
    m_water.move(workWorld(node));
    return true;
}

void P004::onBottleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    m_spray.release();
    m_water.end(workWorld(node));
    if (m_water.reached(kGoal)) {
        m_step = 4;
        // The fade value is five times the 0.2 used for the other masks, so the wet look goes away
        // more slowly.
        kit::fadeTexture(m_water, 1.0f);
        sendToolOut(node, kOutNear, 0, [node] { node->setVisible(false); });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 4: scissors

bool P004::onScissorsTouchAble(Node* node, XFTouchEvent* event) {
    // All three regions begin a stroke although only one is being cut. checkFinishState() can open
    // the next region while the scissors are still held, and that region then already has a
    // starting point.
    for (MaskStep& cut : m_cuts) cut.begin(workWorld(node));
    if (m_cutIndex < kCutRegions)
        if (Node* hint = m_cutHints[static_cast<size_t>(m_cutIndex)]) GameUtils::spriteStopFadeInOut(hint);
    // The blades snip once now, and snip and sound again after each snip while held.
    m_snip.press(false);
    grabTool(node, event);
    return true;
}

bool P004::onScissorsWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (m_cutIndex >= kCutRegions) return true;
    // Only the region now being cut takes strokes.
    Node* point = workingPoint(node);
    if (RegionSet::moveOverRegion(m_cuts[static_cast<size_t>(m_cutIndex)], point, Vec2(1, 1), Vec2(1, 1)))
        GameUtils::onPlayParticle2(node, "hair01_p004", point->getPosition(), "hair01_p004", kToolParticleZ, 1);
    return true;
}

void P004::onScissorsTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_snip.release(false);
    XFBase* b = XFBase::convertToXFBase(node);
    if (b) {
        b->setUserRef(nullptr);
        b->restoreSavedScale(0.1f);
    }
    // A new stroke starts at the release point, so that the next one does not join this one.
    for (MaskStep& cut : m_cuts) cut.end(workWorld(node), true);
    // Index 0 or 1 means a region before the last is still open, so the scissors go back and its
    // hint returns. Index 2 (last region open) and index 3 (last region already counted by the
    // periodic check) both go on to the measurement below.
    if (m_cutIndex <= 1) {
        returnTool(node);
        if (Node* hint = m_cutHints[static_cast<size_t>(m_cutIndex)]) GameUtils::spriteFadeInOut(hint, 3);
        return;
    }
    // The last region is measured at once; below the goal the scissors stay where they are.
    m_cutIndex = kCutRegions - 1;
    if (!m_cuts[static_cast<size_t>(m_cutIndex)].reached(kGoal)) return;
    m_step = 5;
    stopCutHints();
    for (MaskStep& cut : m_cuts) kit::fadeTexture(cut, 0.2f);
    sendToolOut(node, kOutNear, 0, [node] { node->setVisible(false); });
}

// ================================================================================ step 5: dye

bool P004::onWoodenBrushTouchAble(Node* node, XFTouchEvent* event) {
    grabTool(node, event);
    m_dye.begin(workWorld(node));
    return true;
}

bool P004::onWoodenBrushWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    // As with the stain, paint, particle and sound need contact with the target. The first contact
    // also takes the arrow away, since the player has found the place.
    if (m_dyeSprite && GameUtils::isNodeIntersectOtherNode(point, m_dyeSprite, Vec2(1, 1), Vec2(1, 1))) {
        GameUtils::onPlayParticle2(node, "color_p004", point->getPosition(), "color_p004", kToolParticleZ, 1);
        stopArrowTip(m_arrow1);
        m_dye.move(worldPosition(point));
        GameUtils::playSound("Tool:woodenbrush");
    }
    return true;
}

void P004::onWoodenBrushTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    dropKeptTouch(node);
    stopArrowTip(m_arrow1);
    m_dye.end(workWorld(node));
    if (m_dye.reached(kGoal)) {
        m_step = 6;
        // The whole tuft takes the dye over the painted strokes.
        if (m_dyeSprite) {
            // The opacity has to be 0 before the sprite becomes visible; otherwise the full colour
            // would show for a moment before the fade-in starts.
            m_dyeSprite->setOpacity(0);
            m_dyeSprite->setVisible(true);
            m_dyeSprite->runActionFadeIn(0.2f, 0, false, 0, false);
        }
        sendToolOut(node, kOutNear, 0, [this, node] {
            node->setVisible(false);
            stopArrowTip(m_arrow1);
        });
    } else {
        Common::sound.stop("Tool:woodenbrush");
        returnTool(node);
        playArrowTip(m_arrow1, 3);
    }
}

// ================================================================================ step 6: perm machine

void P004::bringMachineIn() {
    Common::sound.play("Tool:222");
    if (m_machineSkeleton) {
        // init() left the skeleton paused on its first pose, so it must be resumed or the entrance
        // would not be seen.
        m_machineSkeleton->resumeAllAnimation();
        m_machineSkeleton->playAnimation("aniIn", false);
    }
    runActionDelay(GameUtils::animationDuration(m_machineSkeleton, "aniIn"), [this] {
        if (!m_buttonLayer) return;
        // The button is disabled while it slides in and enabled by the callback on arrival, so the
        // perm cannot be started halfway. It stops 200 above the visible bottom edge, at y 200
        // when that edge is 0.
        kit::enableNode(m_buttonLayer, false);
        const Vec2 to(worldPosition(m_buttonLayer).x, visibleRect().getMinY() + 200);
        moveInItem(m_buttonLayer, m_buttonLayer->getPosition(), to, 0.5f, 0.5f, kit::call([this] {
                       Interaction::tip(m_buttonLayer, 0, 3, 3, true, 3, 1.0f);
                       kit::enableNode(m_buttonLayer, true);
                   }),
                   0);
    });
}

bool P004::onMachineButtonTouchAble(Node* node, XFTouchEvent*) {
    // One tap does the whole perm; later taps find the button disabled.
    if (!m_perm.tap(node)) return false;
    kit::enableNode(node, false, true);
    Interaction::stopTip(m_buttonLayer);
    node->runAction(engine::MoveBy::create(0.2f, Vec2(0, -8)));
    // Uncut hair, dye sprite and painted mask texture are three separate nodes in the same place.
    // All of them have to go when the permed hair appears, or the old shape would show along with
    // it.
    if (m_hairDone) m_hairDone->setVisible(true);
    if (m_dyeSprite) m_dyeSprite->setVisible(false);
    if (m_dye.textureSprite()) m_dye.textureSprite()->setVisible(false);
    if (Node* hair = sprite("dog_hair_uncut")) hair->setVisible(false);
    if (m_buttonLayer) {
        if (Node* red = m_buttonLayer->getChildByName("red")) red->setVisible(false);
        if (Node* green = m_buttonLayer->getChildByName("green")) green->setVisible(true);
    }
    Common::sound.play("Tool:perm", 0, 0, true, nullptr, 1.0f);
    Common::sound.play("Tool:open");
    // The delay below is three times this length because the animation is played once and queued
    // twice more: at 1.2 seconds a run, the next phase starts after 3.6 seconds. Changing the
    // number of runs means changing the factor as well.
    const float action01 = GameUtils::animationDuration(m_machineSkeleton, "aniAction01");
    if (m_machineSkeleton) {
        m_machineSkeleton->playAnimation("aniAction01", false);
        m_machineSkeleton->addAnimation("aniAction01", false);
        m_machineSkeleton->addAnimation("aniAction01", false);
    }
    runActionDelay(3 * action01, [this] {
        if (m_machineSkeleton) m_machineSkeleton->playAnimation("aniAction03", false);
        runActionDelay(GameUtils::animationDuration(m_machineSkeleton, "aniAction03"), [this] {
            Common::sound.stop("Tool:perm");
            if (!m_buttonLayer) return;
            // The button slides to 200 below the visible edge, and permFinished() is the callback
            // of that move, so step 7 waits for the button to leave.
            const Vec2 to(worldPosition(m_buttonLayer).x, visibleRect().getMinY() - 200);
            moveOutItem(m_buttonLayer, m_buttonLayer->getPosition(), to, 0.5f, 0.5f,
                        kit::call([this] { permFinished(); }), 0);
        });
    });
    return true;
}

// Does for the perm what the periodic check and a release do for the other steps: reward, step
// change and the call to nextStep() in one place, as there is no tool to let go of.
void P004::permFinished() {
    Common::sound.play("Common:move");
    if (m_machineSkeleton) m_machineSkeleton->playAnimation("aniOut", false);
    createHeart(worldPosition(m_hairDone), 6);
    if (m_hairDone) GameUtils::playParticle(m_hairDone, kStepParticle, Vec2(), kParticleZ, true);
    // Must come before nextStep(), which would otherwise see step 6 and bring the machine in
    // again.
    m_step = 7;
    nextStep();
}

// ================================================================================ step 7: beard

void P004::playHairFingerTip() {
    // m_fingerTip becomes true only if the tip really started, so a release without combing knows
    // whether it has to be shown again.
    if (playSidebarFingerTip(m_hairSidebar, "hairstyle01", m_beards.empty() ? nullptr : m_beards.front(), 3))
        m_fingerTip = true;
}

bool P004::onHairstyleTouchAble(Node* node, XFTouchEvent* event) {
    if (!m_stylePickable || m_step != 7) return false;
    // Blocks a second pick, for example with another finger, until the comb has been put back on
    // its item.
    m_stylePickable = false;
    setEyeFollowPos(event);
    kit::enableNode(node, false);
    // The tag serves as the index into m_beards and is also the number saved at the end. The range
    // test keeps a tag without a matching sprite from reading past the vector.
    m_hairstyle = node->getTag();
    if (m_hairstyle >= 0 && m_hairstyle < static_cast<int>(m_beards.size()))
        m_combStep.setUp(m_beards[static_cast<size_t>(m_hairstyle)], nullptr, "flashing_p004");
    node->runAction(engine::ScaleTo::create(0.1f, node->getScale() * 1.1f));
    Common::sound.play("Common:itemGrab");
    return true;
}

// The shared combing move, used both while a style is dragged out of the sidebar and when the comb
// is taken up by itself. The result says whether the comb is on the head, so it is true even when
// this move added no opacity.
bool P004::combBeard() {
    Node* head = node("touch_layer_head");
    Node* anchor = node("node_comb");
    Node* point = workingPoint(m_comb);
    if (!head || !anchor || !point || m_beards.empty() || !head->getParent()) return false;
    // The touch area is laid over the first beard again on each call, with its scale taken from
    // node_comb. The place to comb is therefore the same whichever style was picked.
    head->setScale(anchor->getScaleX(), anchor->getScaleY());
    head->setPosition(head->getParent()->convertToNodeSpace(worldPosition(m_beards.front())));
    if (!GameUtils::isNodeIntersectOtherNode2(point, head, Vec2(kCombFactor, kCombFactor))) return false;
    Node* style = m_combStep.style();
    // Read before combOnce(), which raises this opacity. The old beard fades out as the new one
    // comes in: from 250, a step of 5 or more is capped at 255 and the old beard gets 0. Without
    // the cap the difference could go below zero, which does not fit an unsigned byte.
    const float before = style ? style->getOpacity() : 0;
    if (!m_combStep.combOnce(point).combed) return true;
    // The old beard takes 255 minus the style's new opacity before it is cut to a whole number.
    if (Node* old = node("dog_beard_uncut"))
        old->setOpacity(static_cast<uint8_t>(255.0f - std::min(255.0f, before + CombStep::kStepPerMove)));
    // The first stroke that takes effect sends the sidebar away, and m_sidebarGone makes the
    // choice final: the release no longer puts the comb back on its item.
    if (!m_sidebarGone && m_hairSidebar) {
        m_sidebarGone = true;
        XFBase* b = XFBase::convertToXFBase(m_hairSidebar);
        // The saved position is in the parent's space and is converted to world space for the move
        // out. Without it the sidebar's present position is used as the target.
        const Vec2 home = b && m_hairSidebar->getParent()
                              ? m_hairSidebar->getParent()->convertToWorldSpace(b->getSavedPosition())
                              : worldPosition(m_hairSidebar);
        kit::enableNode(m_hairSidebar, false);
        moveOutItem(m_hairSidebar, m_hairSidebar->getPosition(), home, 0.5f, 0.5f, nullptr, 0);
    }
    return true;
}

bool P004::onHairstyleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    // The first move only starts the drag and puts the comb in play; combing begins with the next
    // one. Both paths return false, unlike the tool handlers, because m_styleDrag moves the comb
    // in place of the touched item.
    if (!m_styleDrag.active()) {
        XFBase* combBase = XFBase::convertToXFBase(m_comb);
        m_styleDrag.begin(node, m_comb, m_sceneLayout, kCombZ, combBase ? combBase->getSavedScale() : 1);
        stopFingerTip();
        m_fingerTip = false;
        return false;
    }
    if (event && event->touch) m_styleDrag.move(event->touch->getLocation());
    // Has to run before isReached(), so that the opacity added by this very move counts.
    // m_beardDone then limits the heart and the sound to one time.
    const bool over = combBeard();
    if (over && !m_beardDone && m_combStep.isReached()) {
        m_beardDone = true;
        kit::enableNode(node, false);
        Common::sound.play("dog:dog_04");
        createHeart(worldPosition(m_comb), 7);
    }
    return false;
}

void P004::combLeaves() {
    stopFingerTip();
    m_fingerTip = false;
    m_step = 8;
    sendToolOut(m_comb, kOutNear, 0);
}

void P004::combStaysOut() {
    Common::sound.stop("Tool:comb");
    returnTool(m_comb);
}

void P004::onHairstyleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_styleDrag.end();
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    if (XFBase* b = XFBase::convertToXFBase(m_comb)) b->restoreSavedScale(0.1f);
    // A release ends in one of three ways. With the sidebar still in, the comb returns to the
    // item; with the sidebar gone and the beard unfinished, the comb stays out as a tool of its
    // own; with the beard finished, it leaves and step 8 is set.
    if (!m_sidebarGone) {
        // Released before the comb reached the head: the style goes back and any may be picked.
        if (!m_fingerTip) playHairFingerTip();
        Common::sound.stop("Tool:comb");
        // Picking is allowed again only in the callback, so no other style can be chosen while the
        // comb is on its way back.
        SidebarDrag::returnToItem(m_comb, node, [this] { m_stylePickable = true; });
    } else if (!m_beardDone) {
        combStaysOut();
    } else {
        combLeaves();
    }
}

// Takes over when the comb stays out after the sidebar has left. m_combStep still holds the style
// set at the pick, so combing goes on from the opacity already reached.
bool P004::onHairstyleCombTouchAble(Node* node, XFTouchEvent* event) {
    GrabOptions grab = GrabOptions::disabling();
    grab.grow = 1.2f;
    return grabTool(node, event, grab);
}

bool P004::onHairstyleCombWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    combBeard();
    // Repeats the finish found in onHairstyleWillMoveTo(), since the beard may be completed in
    // either kind of drag. The shared flag keeps the reward from being given by both.
    if (!m_beardDone && m_combStep.isReached()) {
        m_beardDone = true;
        kit::enableNode(m_comb, false);
        stopFingerTip();
        m_fingerTip = false;
        Common::sound.play("dog:dog_04");
        createHeart(worldPosition(m_comb), 7);
    }
    return true;
}

void P004::onHairstyleCombTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    if (m_beardDone) {
        combLeaves();
    } else {
        combStaysOut();
    }
}

// ================================================================================ step 8: show and dress-up

void P004::showStage() {
    ShowStage show;
    show.zoomSound = true;
    show.onStage = [this] {
        if (m_mouth) m_mouth->stopAllAnimation();
        if (m_tail) m_tail->stopAllAnimation();
    };
    show.onShow = [this] {
        // Mouth and tail get the same queue so that they act together: one idle run, two action
        // runs, then an idle that loops, which keeps the dog moving for as long as the stage is
        // open.
        for (XFSkeletonAnimation* part : {m_mouth, m_tail}) {
            if (!part) continue;
            part->playAnimation("aniIdle02", false);
            part->addAnimation("aniAction", false);
            part->addAnimation("aniAction", false);
            part->addAnimation("aniIdle02", true);
        }
    };
    runShowStage(show);
}

void P004::applyCloth(int category, int item) {
    // Draws up to 19 out of 100 let the dog react, about one change of clothes in five. One draw
    // decides for mouth and tail together, and the garment is put on whatever the result.
    if (XFUtils::randomInt(100) <= 19) {
        for (XFSkeletonAnimation* part : {m_mouth, m_tail}) {
            if (!part) continue;
            part->playAnimation("aniAction", false);
            part->addAnimation("aniIdle02", true);
        }
    }
    clothTable().apply(*this, category, item);
}

void P004::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    // The hair index is a constant because the perm offers no choice of style. The beard number
    // below is the tag of the last picked item, and since picking stays blocked once the sidebar
    // has gone, it is the style that was combed in.
    save->setDogHairIndex(1);
    save->setDogHuzhi(m_hairstyle);
    save->setDogClothes(clothesToSave());
    save->setFinishGameIdx(game_number::kDog);
}
