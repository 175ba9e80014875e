/*
 * Runs the panda scene as a chain of steps held in m_step. init() finds the nodes, parks the tools
 * and sidebars and wires the touch handlers; nextStep() zooms to the place of the current step and
 * brings in what it needs. The handlers then do the work, mostly as strokes on mask steps that
 * begin at the touch, grow with the moves and end at the release. checkFinishState() gives the
 * sound and heart while a tool is still held, but m_step rises in the handlers, so a stroke can go
 * on past its goal. The choices made on the way are saved at the end.
 */
#include "grooming/P006.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/ArrowTip.h"
#include "grooming/kit/SceneParts.h"
#include "grooming/kit/ScrollSidebar.h"
#include "scene/hints/TipArrowSprite.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// The short glide to the finger carries this tag, so the next touch move can stop the glide alone
// while the scaling and turning that started with it run on.
constexpr int kFollowMoveTag = SidebarDrag::kFollowMoveTag;
// Among the children of the root, a dragged ring (99999) lies below the comb and the stencil copy
// (999999), and the pen's marker (9999999) lies above them all. The arrows are ordered within
// their own anchors' parents.
constexpr int kCopyZ = 999999;
constexpr int kRingCopyZ = 99999;
constexpr int kMarkerZ = 9999999;
constexpr int kArrowZ = 9999;
constexpr float kCombFactor = 1.5384616f;
// The item turns to this angle while dragged and the copy is sent to it again on landing, so a
// drop before the 0.1 s turn has ended still finishes at the same tilt.
constexpr float kTattooTilt = -35.0f;
// Skins of the dragged tattoo's stencil by item tag, and the pattern's scale (times its saved one).
const char* const kTattooSkins[P006::kTattoos] = {"tattoo01", "tattoo06", "tattoo05",
                                                  "tattoo04", "tattoo03", "tattoo02"};
// With a saved scale of 0.5, tag 0 gives 0.5 * 1.55 = 0.775 and tag 5 gives 0.5 * 1.79 = 0.895.
const float kTattooScales[P006::kTattoos] = {1.55f, 1.55f, 1.55f, 1.55f, 1.55f, 1.79f};

// As an object at namespace scope it is constructed during static initialisation, before a scene
// is opened.
GroomingRegistration<P006> s_registration(game_number::kPanda, LayoutPreload::None);

// Gives null for a null copy, for a copy without a child "ani" and for a child of another type;
// callers then go on without the stencil's animation.
XFSkeletonAnimation* stencilOf(Node* copy) {
    return copy ? dynamic_cast<XFSkeletonAnimation*>(copy->getChildByName("ani")) : nullptr;
}

}  // namespace

// n counts from 0 and the names from 1, so n = 0 looks up "tattoo01". The lookup goes through the
// scroll list and gives the item to drag; the patterns on the panda use the same name format but
// are kept in m_tattooLayers.
Node* P006::tattooItem(int n) const {
    XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar);
    return scroll ? scroll->getChildByName(kit::numbered("tattoo%02d", n + 1)) : nullptr;
}

// Notes where and for which step the latest heart was made, then leaves the heart itself to the
// base class. The step handlers and checkFinishState() pass through here.
void P006::createHeart(const Vec2& point, int step) {
    m_lastHeartAt = point;
    m_lastHeartStep = step;
    GroomingScene::createHeart(point, step);
}

// ================================================================================ set-up

bool P006::init() {
    // The base class and the layout must both succeed first, since the lookups by name below need
    // the loaded layout. A failure of either leaves before a tool is parked or wired.
    if (!GroomingScene::init()) return false;
    if (!initSceneJson(kLayout)) return false;
    m_root = m_sceneLayout;
    m_panda = layer("layer_panda");
    setAnimalLayer(m_panda);
    // The paths are formats for an item number and a part suffix: number 3 with "_h" gives
    // panda_cloth03_h.png. A garment drawn in several layers has one pair per layer.
    m_clothes.categories = {
        {"cloth_panda_cloth",
         "game/common/cloth/p006/item/panda_cloth%02d%s.png",
         {{"_h", "_h"}, {"_q", "_q"}, {"_b", "_b"}}},
        {"cloth_panda_necklace", "game/common/cloth/p006/item/panda_necklace%02d%s.png", {{"", ""}}},
        {"cloth_panda_shoe",
         "game/common/cloth/p006/item/panda_shoe%02d%s.png",
         {{"_01", "_01"}, {"_02", "_02"}, {"_03", "_03"}}},
        {"cloth_panda_trousers", "game/common/cloth/p006/item/panda_trousers%02d%s.png", {{"_h", "_h"}, {"_q", "_q"}}},
    };
    initSideLayer({"", "", "", ""});
    // The panda starts undressed. This has to follow the filling of the categories, as the names
    // come from m_clothes.
    for (const std::string& name : m_clothes.nodeNames())
        if (Node* n = node(name)) n->setVisible(false);
    setClothDropArea(layer("checkClothArea"), Vec2(1.25f, 1.25f));

    setEyeSprite(sprite("eyeball_l"), sprite("eyeball_r"), 5);
    // The eyes wear "skin01" until step 5 changes them to "skin02". They are held still here
    // because beforeFirstStep() starts the blinking.
    if (XFSkeletonAnimation* eyes = skeleton("ani_eye")) {
        eyes->setSkin("skin01");
        setEyeSkeleton(eyes);
        eyes->stopAllAnimation();
    }

    initRubbish();

    m_plate = layer("layer_nipper_plate");
    // The plate waits below the visible area, straight under its place in the layout: its world x
    // is kept and its y is taken from the lower screen edge. The result is converted back because
    // setPosition() works in the parent's space.
    if (m_plate && m_plate->getParent()) {
        const Vec2 world(worldPosition(m_plate).x, visibleRect().getMinY() - kParkDistance);
        m_plate->setPosition(m_plate->getParent()->convertToNodeSpace(world));
        if (XFBase* b = XFBase::convertToXFBase(m_plate)) b->saveCurrentPosition();
    }

    m_brush = layer("layer_vail");
    parkTool(m_brush);
    wireTool(m_brush, &P006::onBrushTouchAble, &P006::onBrushWillMoveTo, &P006::onBrushTouchEnded);
    // The dirt on the brush is visible but fully transparent; checkFinishState() raises its
    // opacity as the stains go.
    if (Node* dirt = m_brush ? m_brush->getChildByName("vail_stain") : nullptr) {
        dirt->setVisible(true);
        dirt->setOpacity(0);
    }
    m_tips = sprite("tips");
    initStain();

    m_clipper = layer("layer_clipper");
    parkTool(m_clipper);
    wireTool(m_clipper, &P006::onClipperTouchAble, &P006::onClipperWillMoveTo, &P006::onClipperTouchEnded);
    m_clipperSkeleton = skeleton("ani_clipper");
    initHair();

    m_woodenBrush = layer("layer_woodenBrush");
    parkTool(m_woodenBrush);
    wireTool(m_woodenBrush, &P006::onwoodenBrushTouchAble, &P006::onwoodenBrushWillMoveTo,
             &P006::onwoodenBrushTouchEnded);
    initFaceWhite();

    // A style that is not found is left out, so m_styles holds no null and combWork() can use
    // front() after testing only for an empty list. The styles are visible at opacity 0, while the
    // lights are hidden until the glitter step needs one.
    for (int n = 1; n <= kStyles; ++n) {
        if (Node* style = m_panda ? m_panda->getChildByName(kit::numbered("panda_head_hair%02d", n)) : nullptr) {
            style->setOpacity(0);
            style->setVisible(true);
            m_styles.push_back(style);
        }
        if (Node* light = m_panda ? m_panda->getChildByName(kit::numbered("panda_head_light%02d", n)) : nullptr)
            light->setVisible(false);
    }
    m_hairSidebar = layer("layer_sidebar_hairstyle");
    parkTool(m_hairSidebar, false, 300);
    kit::wireItems(this, m_hairSidebar, "hairstyle%02d", kStyles, &P006::onHairstyleTouchAble,
                   &P006::onHairstyleWillMoveTo, &P006::onHairstyleTouchEnded);
    m_comb = sprite("hairstyle_comb");
    if (m_comb) m_comb->setVisible(false);

    m_spray = sprite("spray_light");
    parkTool(m_spray);
    wireTool(m_spray, &P006::onSpraylightTouchAble, &P006::onSpraylightWillMoveTo, &P006::onSpraylightTouchEnded);
    // The particle node is shown but paused, so that the spray does not emit before it is used.
    if (Node* particle = m_spray ? m_spray->getChildByName("Particle") : nullptr) {
        particle->setVisible(true);
        GameUtils::pauseParticle(m_spray, "Particle");
    }

    m_tattooSidebar = layer("layer_sidebar_tattoo");
    scroll_sidebar::park(*this, m_tattooSidebar);
    for (int n = 1; n <= kTattoos; ++n) {
        Node* pattern = layer(kit::numbered("tattoo%02d", n));
        if (pattern) pattern->setVisible(false);
        // A missing pattern is stored as null, not skipped, so that the index stays equal to the
        // item's tag: tag 2 is "tattoo03". Users of the list test the entry for null.
        m_tattooLayers.push_back(pattern);
    }
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar)) {
        scroll->setScrollFirstLastSpace(0, 50);
        for (int n = 0; n < kTattoos; ++n) {
            Node* item = tattooItem(n);
            XFBase* b = XFBase::convertToXFBase(item);
            if (!b) continue;
            // The tag picks the skin, the scale, the pattern on the panda and the picture of the
            // pen, so it must match the order of those tables.
            item->setTag(n);
            // The touch is let through, so that the scroll list under the item can still react to
            // it; onTattooWillMoveTo() decides when it has become a drag out of the list.
            b->setTouchSwallowsTouches(false);
            kit::keepPlace(item);
            wireTool(item, &P006::onTattooTouchAble, &P006::onTattooWillMoveTo, &P006::onTattooTouchEnded);
        }
    }
    m_pen = sprite("tatto_pen");
    parkTool(m_pen);
    wireTool(m_pen, &P006::ontattopenTouchAble, &P006::ontattopenWillMoveTo, &P006::ontattopenTouchEnded);

    m_ringSidebar = layer("layer_sidebar_nosering");
    parkTool(m_ringSidebar);
    // Items and worn rings are both stored with nulls for missing nodes, which keeps index n - 1
    // the same in both lists and equal to the tag that showNosering() reads.
    for (int n = 1; n <= kRings; ++n) {
        Node* item = m_ringSidebar ? m_ringSidebar->getChildByName(kit::numbered("nosering%02d", n)) : nullptr;
        if (XFBase* b = XFBase::convertToXFBase(item)) {
            item->setTag(n - 1);
            b->saveCurrentPosition();
            b->saveCurrentScale();
            b->noClickMoveEffect();
            wireTool(item, &P006::onNoseringTouchAble, &P006::onNoseringWillMoveTo, &P006::onNoseringTouchEnded);
        }
        m_ringItems.push_back(item);
        Node* ring = m_panda ? m_panda->getChildByName(kit::numbered("panda_nosering%02d", n)) : nullptr;
        if (ring) ring->setVisible(false);
        m_rings.push_back(ring);
    }
    initArrows();
    return true;
}

void P006::initRubbish() {
    // The number drawn counts from 0 and the node names from 1: a draw of 0 shows
    // "layer_rubbish01" and hides the other arrangements.
    m_rubbishLayer = XFUtils::randomInt(kRubbishLayers);
    for (int n = 1; n <= kRubbishLayers; ++n)
        if (Node* arrangement = layer(kit::numbered("layer_rubbish%02d", n)))
            arrangement->setVisible(n == m_rubbishLayer + 1);
    Node* chosen = layer(kit::numbered("layer_rubbish%02d", m_rubbishLayer + 1));
    // The names of the pieces begin at 4, so the loop runs from "rubbish04" over kPieces names. It
    // does nothing if the chosen arrangement is not in the layout.
    for (int n = 4; n < 4 + kPieces && chosen; ++n) {
        Node* piece = chosen->getChildByName(kit::numbered("rubbish%02d", n));
        XFBase* b = XFBase::convertToXFBase(piece);
        if (!b) continue;
        // The pieces cannot be tapped yet; nextStep() enables them once the plate they fly to has
        // arrived.
        b->setEnabled(false, true);
        b->noClickMoveEffect();
        wireTool(piece, &P006::onRubbishTouchAble, &P006::onRubbishWillMoveTo, &P006::onRubbishTouchEnded);
        m_pieces.push_back(piece);
    }
    // The goal is the number of pieces found, not kPieces, so a piece absent from the layout
    // cannot keep the step from ending.
    m_collect.setUp(static_cast<int>(m_pieces.size()));
}

void P006::initStain() {
    std::vector<XFSprite*> stains;
    // The stain names count from 00 to 04, unlike the tattoos and rings, which start at 01.
    for (int n = 0; n < 5; ++n) stains.push_back(sprite(kit::numbered("stain%02d", n)));
    m_stains.setUp(MaskStep::Kind::Erase, stains, 3.0f);
}

void P006::initHair() {
    // Both halves of the body hair belong to one mask step, so a stroke and the progress cover
    // them together.
    m_hair.setUp(MaskStep::Kind::Erase, {sprite("panda_body_hair01"), sprite("panda_body_hair02")}, 4.0f);
}

void P006::initFaceWhite() {
    // Paints four parts as one step. At the goal onwoodenBrushTouchEnded() fades in these same
    // sprites as a whole.
    m_white.setUp(MaskStep::Kind::Paint,
                  {sprite("panda_abdomen_white"), sprite("panda_face_white"), sprite("panda_mouse_white"),
                   sprite("panda_eyecircle")},
                  2.0f);
}

void P006::initPandaHeadLight() {
    // chosen() counts from 0 and may be negative when nothing is chosen, which falls back to the
    // first light: -1 gives light 01 and 2 gives light 03. Call this once the style is settled,
    // because the glitter mask is built from the light of that style.
    const int n = std::max(0, m_styleComb.chosen()) + 1;
    Node* light = m_panda ? m_panda->getChildByName(kit::numbered("panda_head_light%02d", n)) : nullptr;
    m_glitter.setUp(dynamic_cast<XFSprite*>(light));
}

void P006::initTattoo(int tattoo) {
    // Ignores a tattoo out of range or without a pattern, which leaves m_tattoo as it was.
    if (tattoo < 0 || tattoo >= static_cast<int>(m_tattooLayers.size()) || !m_tattooLayers[static_cast<size_t>(tattoo)])
        return;
    Node* pattern = m_tattooLayers[static_cast<size_t>(tattoo)];
    Node* line = pattern->getChildByName(kit::numbered("tattoo_line%02d", tattoo + 1));
    auto* draw = dynamic_cast<XFSprite*>(pattern->getChildByName(kit::numbered("tattoo_draw%02d", tattoo + 1)));
    // Undoes what the drag left behind: the drawing was hidden, and the outline's blinking was
    // stopped at whatever opacity it had reached. All must be fully opaque before the mask is made
    // from the drawing.
    for (Node* n : {line, static_cast<Node*>(draw), pattern}) {
        if (!n) continue;
        n->setVisible(true);
        n->setOpacity(255);
    }
    m_tattoo.setUp(MaskStep::Kind::Paint, draw, 0);
}

void P006::initArrows() {
    // The arrow becomes a sibling of its anchor, so the anchor's position can be used directly: an
    // anchor at (300, 200) with offset (-100, 100) puts it at (200, 300). A missing anchor gives
    // null, and the arrow stays hidden until playArrowTip().
    auto make = [](Node* at, const Vec2& offset, float rotation) -> TipArrowSprite* {
        if (!at || !at->getParent()) return nullptr;
        TipArrowSprite* arrow = TipArrowSprite::create("game/common/arrowSmall.png", at->getPosition() + offset, 0, 1);
        if (!arrow) return nullptr;
        at->getParent()->addChild(arrow, kArrowZ);
        arrow->setVisible(false);
        arrow->updateRotation(rotation);
        return arrow;
    };
    m_arrow1 = make(node("brush_arrow_tip_pos"), Vec2(-100, 100), -135);
    m_arrow2 = make(node("panda_hindleg"), Vec2(50, 50), -45);
}

// ================================================================================ step machine

void P006::beforeFirstStep() {
    if (XFSkeletonAnimation* eyes = getEyeSkeleton()) eyes->stopAllAnimation();
    startBlinking();
}

void P006::nextStep() {
    // Enters the step that m_step already names; the number is raised before the call and is not
    // changed here. The hints of the step just left are stopped first. A number without a case
    // does nothing.
    GameUtils::spriteStopFadeInOut(m_tips);
    stopArrowTip(m_arrow2);
    XFSkeletonAnimation* eyes = getEyeSkeleton();
    switch (m_step) {
        case 1:
            zoomStep("node_plate", 0.5f, [this] {
                bringToolDown(m_plate, visibleRect().getMinY() + 100, 0, [this] {
                    randomTipRubbish();
                    // Enabled only when the plate is in place, because a tap sends the piece
                    // flying to a spot on it.
                    for (Node* piece : m_pieces) kit::enableNode(piece, true, true);
                });
            });
            break;
        case 2:
            zoomStep("node_vail", 1.0f, [this] {
                Common::sound.play("panda:panda_03");
                bringToolIn(m_brush, 0, false, nullptr);
            });
            break;
        case 3:
            // The eyes stop blinking for steps 3 and 4; case 5 puts on the new skin and starts
            // them again.
            stopBlinking();
            zoomToolIn("node_clipper", 1.0f, m_clipper, false, [this] { GameUtils::spriteFadeInOut(m_tips, 0); });
            break;
        case 4:
            GameUtils::spriteStopFadeInOut(m_tips);
            zoomToolIn("node_woodenBrush", 1.0f, m_woodenBrush, false, [this] {
                playArrowTip(m_arrow1, 0);
                playArrowTip(m_arrow2, 0);
            });
            break;
        case 5:
            if (eyes) {
                eyes->setSkin("skin02");
                eyes->setVisible(true);
                eyes->stopAllAnimation();
            }
            startBlinking();
            zoomStep("node_comb", 1.0f, [this] {
                bringSidebarIn(m_hairSidebar, "sidebar", [this] {
                    Common::sound.play("panda:panda_03");
                    playHairFingerTip();
                    if (m_comb && m_root) {
                        // The comb must hang under the root before its position is set, since the
                        // resting point is converted to the root's space. That point is near the
                        // right screen edge at the height of the sidebar, so it is worked out
                        // after the sidebar has arrived. It is then saved as the place the comb
                        // returns to, and the comb stays hidden for now.
                        GameUtils::layerChange(m_comb, m_root, 0);
                        const Vec2 rest(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_hairSidebar).y);
                        m_comb->setPosition(m_root->convertToNodeSpace(rest));
                        m_comb->setLocalZOrder(kCopyZ);
                        m_comb->setVisible(false);
                        kit::enableNode(m_comb, true);
                        if (XFBase* b = XFBase::convertToXFBase(m_comb)) {
                            b->noClickMoveEffect();
                            b->saveCurrentPosition();
                        }
                        wireTool(m_comb, &P006::onHairstyleCombTouchAble, &P006::onHairstyleCombWillMoveTo,
                                 &P006::onHairstyleCombTouchEnded);
                    }
                });
            });
            break;
        case 6:
            zoomToolIn("node_spray_light", 1.0f, m_spray, false);
            break;
        case 7:
            zoomStep("node_tattoo", 1.0f, [this] { scroll_sidebar::bringIn(*this, m_tattooSidebar, nullptr); });
            break;
        case 8:
            zoomStep("node_nosering", 1.0f, [this] { bringSidebarIn(m_ringSidebar, "sidebar", nullptr); });
            break;
        case 9:
            showStage();
            break;
        default:
            break;
    }
}

void P006::checkFinishState(float) {
    // Watches the progress during a stroke. The done flags keep each sound and heart to one time,
    // since the progress stays above the goal on later calls. Steps 1, 5 and 8 have no case
    // because their own handlers notice the end.
    switch (m_step) {
        case 2: {
            if (m_brushDone) break;
            const float cleaned = m_stains.progress();
            if (Node* dirt = m_brush ? m_brush->getChildByName("vail_stain") : nullptr) {
                dirt->setVisible(true);
                // The share of stains removed becomes the dirt's opacity: 0.5 gives 127, cut down
                // from 127.5. The clamp comes first because converting a float outside the range
                // of uint8_t is undefined.
                dirt->setOpacity(static_cast<uint8_t>(std::max(0.0f, std::min(1.0f, cleaned)) * 255));
            }
            if (cleaned >= kCleanGoal) succeedOnce(m_brushDone, m_brush, 2);
            break;
        }
        case 3:
            if (!m_hairDone && m_hair.reached(kCleanGoal)) {
                m_hairDone = true;
                Common::sound.play("panda:panda_04");
                createHeart(worldPosition(m_clipper), 3);
            }
            break;
        case 4:
            if (!m_whiteDone && m_white.reached(kCleanGoal)) {
                succeedOnce(m_whiteDone, m_woodenBrush, 4);
                stopArrowTip(m_arrow1);
                stopArrowTip(m_arrow2);
            }
            break;
        case 6:
            if (!m_glitterDone && m_glitter.paint().reached(kPaintGoal)) {
                m_glitterDone = true;
                Common::sound.play("panda:panda_05");
                createHeart(worldPosition(m_spray), 6);
            }
            break;
        case 7:
            // m_penReady is tested before the mask, because tattooLanded() builds the mask and
            // then sets the flag; until then there is no drawing to measure.
            if (!m_tattooDone && m_penReady && m_tattoo.reached(kPaintGoal)) {
                Common::sound.stop("Tool:pen");
                succeedOnce(m_tattooDone, m_pen, 7, false);
            }
            break;
        default:
            break;
    }
}

// ================================================================================ step 1: rubbish

void P006::randomTipRubbish() {
    // Points at one of the pieces not yet tapped, chosen at random. With none left it returns
    // before a random index into an empty list is asked for.
    std::vector<Node*> left;
    for (Node* piece : m_pieces)
        if (!m_collect.isTapped(piece)) left.push_back(piece);
    if (left.empty()) return;
    Interaction::tip(left[static_cast<size_t>(XFUtils::randomInt(static_cast<int>(left.size())))], 0, 3.0f, 0, true,
                     3.0f, 1.0f);
}

void P006::stopTipRubbish() {
    // Which piece shows the hint is not remembered, so it is stopped on all of them.
    for (Node* piece : m_pieces) Interaction::stopTip(piece);
}

bool P006::onRubbishTouchAble(Node* node, XFTouchEvent* event) {
    XFBase* b = XFBase::convertToXFBase(node);
    // The tap does the whole job, so there is nothing left for a move or release to do but end the
    // eye follow. A piece already collected is refused, as a second tap would start its flight
    // again.
    if (m_step != 1 || !b || m_collect.isTapped(node) || !m_plate) return false;
    b->setEnabled(false, true);
    setEyeFollowPos(event);
    // Taken before the piece changes parent and flies off, so that the last heart appears where
    // the piece lay.
    const Vec2 tappedAt = worldPosition(node);
    Node* landing = m_plate->getChildByName("pos");
    GameUtils::layerChange(node, m_plate, 0);
    if (landing) node->setLocalZOrder(landing->getLocalZOrder());
    Common::sound.play("Common:itemGrab");
    Common::sound.play("Tool:nipper_drop", 0, 0.2f, false, nullptr, 1.0f);
    stopTipRubbish();
    const Vec2 to = landing ? landing->getPosition() : node->getPosition();
    // Both heights are in the plate's space after the change of parent. The jump is as high as the
    // drop is deep: from y 300 to y 100 gives a height of 200.
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.5f, 0.4f), engine::RotateBy::create(0.5f, 360),
                                engine::JumpTo::create(0.5f, to, node->getPosition().y - to.y, 1),
                                kit::call([this] { randomTipRubbish(); })}),
         kit::call([] { Common::sound.play("Tool:333"); })}));
    // tap() reports true for the last piece. The step is raised at once, but nextStep() waits
    // until the plate has left the screen with the pieces on it.
    if (m_collect.tap(node)) {
        createHeart(tappedAt, 1);
        m_step = 2;
        const Vec2 away(worldPosition(m_plate).x, visibleRect().getMinY() - kParkDistance);
        moveOutItem(m_plate, m_plate->getPosition(), away, 0.5f, 0.5f, kit::call([this] {
                        m_plate->setVisible(false);
                        nextStep();
                    }),
                    0);
    }
    return true;
}

bool P006::onRubbishWillMoveTo(Node*, XFTouchEvent*) { return false; }

void P006::onRubbishTouchEnded(Node*, XFTouchEvent*) { endEyeFollow(); }

// ================================================================================ step 2: stains

bool P006::onBrushTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 2) return false;
    grabTool(node, event);
    // Opens a stroke at the working point on all the stains; the moves extend it and
    // onBrushTouchEnded() closes it.
    m_stains.beginAll(workWorld(node));
    return true;
}

bool P006::onBrushWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    m_stains.moveOver(point, Vec2(1, 1), Vec2(1, 1), [node, point] {
        GameUtils::onPlayParticle2(node, "vail_p006", point->getPosition(), "vail_p006", -9999, 1);
        GameUtils::playSound("Tool:brush");
    });
    return true;
}

void P006::onBrushTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    dropKeptTouch(node);
    // The stroke is closed before the progress is read, so that its last part counts. Below the
    // goal the brush goes back and the step stays open for another stroke.
    m_stains.endAll(workWorld(node));
    if (m_stains.reached(kCleanGoal)) {
        // Raised before the brush leaves, so that onBrushTouchAble() refuses to take it again on
        // its way out.
        m_step = 3;
        m_stains.fadeOutTextures(0.2f);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutNear, 0, [node] { node->setVisible(false); });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 3: shaving

bool P006::onClipperTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 3) return false;
    GameUtils::spriteStopFadeInOut(m_tips);
    if (m_clipperSkeleton) m_clipperSkeleton->playAnimation("aniAction", true);
    grabTool(node, event);
    // This sound and the skeleton's animation are looped, so they run until onClipperTouchEnded()
    // stops them.
    Common::sound.play("Tool:razor_idle", 0, 0, true, nullptr, 1.0f);
    m_hair.beginAll(workWorld(node));
    return true;
}

bool P006::onClipperWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    Node* area = this->node("panda_touch_ext");
    Node* anchor = this->node("node_clipper");
    if (area && anchor && m_panda && area->getParent()) {
        // The area is laid over the panda again on each move and made a little smaller than the
        // zoom anchor: an anchor scale of 1.5 gives 0.9. It decides about the flying hair and the
        // cutting sound, not about the shaving.
        area->setScale(anchor->getScaleX() - 0.6f, anchor->getScaleY() - 0.6f);
        area->setPosition(area->getParent()->convertToNodeSpace(worldPosition(m_panda)));
        if (GameUtils::isNodeIntersectOtherNode2(point, area, Vec2(1, 1))) {
            GameUtils::onPlayParticle2(node, "hair01_p006", point->getPosition(), "hair01_p006", -9999, 1);
            GameUtils::playSound("Tool:razor_action");
        }
    }
    // Outside the test above on purpose: the mask follows each move, so the line of the stroke has
    // no gaps where the point leaves the area.
    m_hair.moveAll(worldPosition(point));
    return true;
}

void P006::onClipperTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:razor_idle");
    Common::sound.stop("Tool:razor_action");
    GameUtils::spriteStopFadeInOut(m_tips);
    if (m_clipperSkeleton) m_clipperSkeleton->stopAllAnimation();
    m_hair.endAll(workWorld(node));
    if (m_hair.reached(kCleanGoal)) {
        m_step = 4;
        m_hair.fadeOutTextures(0.2f);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            // A blinking hint can stop at any opacity, so it is cleared once the clipper has gone.
            if (m_tips) {
                m_tips->stopAllActions();
                m_tips->setOpacity(0);
            }
            node->setVisible(false);
        });
    } else {
        returnTool(node);
        GameUtils::spriteFadeInOut(m_tips, 3);
    }
}

// ================================================================================ step 4: white fur

bool P006::onwoodenBrushTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 4) return false;
    stopArrowTip(m_arrow1);
    stopArrowTip(m_arrow2);
    grabTool(node, event);
    m_white.beginAll(workWorld(node));
    return true;
}

bool P006::onwoodenBrushWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    m_white.moveOver(point, Vec2(1, 1), Vec2(1.25f, 1.25f), [node, point] {
        GameUtils::onPlayParticle2(node, "color01_p006", point->getPosition(), "color01_p006", -9999, 1);
        GameUtils::playSound("Tool:woodenbrush");
    });
    return true;
}

void P006::onwoodenBrushTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    dropKeptTouch(node);
    m_white.endAll(workWorld(node));
    if (m_white.reached(kCleanGoal)) {
        m_step = 5;
        // At the goal the whole white sprites fade in from transparent over the painted parts,
        // which covers the spots the brush missed.
        for (int n = 0; n < m_white.size(); ++n) {
            Node* white = m_white.at(n).target();
            XFBase* b = XFBase::convertToXFBase(white);
            if (!b) continue;
            white->setOpacity(0);
            white->setVisible(true);
            b->runActionFadeIn(0.5f);
        }
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            node->setVisible(false);
            // The hair textures of step 3 were faded out there; they are hidden for good only now
            // that the brush has left.
            m_hair.hideTextures();
        });
    } else {
        returnTool(node);
        playArrowTip(m_arrow1, 3);
        playArrowTip(m_arrow2, 3);
    }
}

// ================================================================================ step 5: hairstyle

void P006::playHairFingerTip() {
    playSidebarFingerTip(m_hairSidebar, "hairstyle01", m_styles.empty() ? nullptr : m_styles.front(), 0);
}

bool P006::onHairstyleTouchAble(Node* node, XFTouchEvent* event) {
    // The step is tested first because pick() changes the state of the comb helper and must not
    // run in another step.
    if (m_step != 5 || !m_styleComb.pick(node, m_styles, this->node("panda_head_hair00"))) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    return true;
}

bool P006::onHairstyleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    // A true result ends this move without combing and puts the finger hint away. Clearing the
    // flag lets the hint play again, once, if the style is then let go and returns to its item.
    if (m_styleComb.follow(node, m_comb, m_root, kCopyZ, event)) {
        stopFingerTip();
        m_fingerTipShown = false;
        return false;
    }
    combWork(node);
    return false;
}

void P006::combWork(Node* dragged) {
    // Shared by both ways of combing: with the style item dragged from the sidebar, and with the
    // comb itself picked up later. The head area is fitted to the first style and the zoom anchor
    // on each call, and nothing is combed while the comb's working point is outside it.
    Node* ext = node("touch_layer_head_ext");
    Node* anchor = node("node_comb");
    if (!ext || !anchor || m_styles.empty() || !ext->getParent()) return;
    ext->setScale(anchor->getScaleX(), anchor->getScaleY());
    ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(m_styles.front())));
    Node* point = workingPoint(m_comb);
    if (!GameUtils::isNodeIntersectOtherNode2(point, ext, Vec2(kCombFactor, kCombFactor))) return;
    m_styleComb.comb(point);
    // The sidebar leaves at the first real combing, not when the item is picked, so that a style
    // dropped too early can still be changed.
    if (m_styleComb.takeFirst()) sendSidebarOut(m_hairSidebar, nullptr);
    // Disables whichever node the finger holds, the item or the comb. The step itself ends in the
    // release handlers.
    if (m_styleComb.takeDone()) {
        createHeart(worldPosition(m_comb), 5);
        kit::enableNode(dragged, false);
    }
}

void P006::endHairstyle() {
    // Reached from the release of the item and from that of the comb. The light is chosen here
    // because the style can no longer change, and it must be ready before step 6 lets the spray be
    // taken.
    stopFingerTip();
    initPandaHeadLight();
    m_step = 6;
    sendToolOut(m_comb, kOutNear, 0);
}

void P006::onHairstyleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:comb");
    // A finished style ends the step. A half combed one leaves the comb at its resting place,
    // where it can be picked up by itself. The other two results keep the sidebar item in use.
    switch (m_styleComb.release(node, m_comb)) {
        case StyleComb::Release::Done:
            endHairstyle();
            break;
        case StyleComb::Release::Rests:
            returnTool(m_comb);
            break;
        case StyleComb::Release::BackToItem:
            if (!m_fingerTipShown) {
                m_fingerTipShown = true;
                playHairFingerTip();
            }
            break;
        case StyleComb::Release::Untouched:
            m_styleComb.ready(node);
            break;
    }
}

bool P006::onHairstyleCombTouchAble(Node* node, XFTouchEvent* event) {
    // grabComb() comes last because it takes hold of the comb; the two tests before it must not
    // have that effect.
    return m_step == 5 && m_styleComb.isCombing() && StyleComb::grabComb(*this, node, event);
}

bool P006::onHairstyleCombWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    combWork(node);
    return true;
}

void P006::onHairstyleCombTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (m_styleComb.isDone()) {
        endHairstyle();
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 6: glitter

bool P006::onSpraylightTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 6) return false;
    grabTool(node, event);
    m_glitter.press(node);
    return true;
}

bool P006::onSpraylightWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_glitter.move(node);
    return true;
}

void P006::onSpraylightTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    dropKeptTouch(node);
    // Released before the test, so that the end of the stroke is part of the measured glitter.
    m_glitter.release(node);
    if (m_glitter.paint().reached(kPaintGoal)) {
        m_step = 7;
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [node] { node->setVisible(false); });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 7: tattoo

bool P006::onTattooTouchAble(Node* node, XFTouchEvent* event) {
    if (!m_tattooReady || m_step != 7) return false;
    // A lock for the whole drag. It opens again when a missed item is back in the list; after a
    // landing it stays closed, so no second pattern can be picked.
    m_tattooReady = false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    kit::enableNode(node, false, true);
    node->runAction(engine::ScaleTo::create(0.1f, node->getScale() * 1.1f));
    return true;
}

bool P006::onTattooWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    XFBase* b = XFBase::convertToXFBase(node);
    if (!b || !event || !event->touch || !node->getParent()) return false;
    const Vec2 at = node->getParent()->convertToNodeSpace(event->touch->getLocation());
    // The user reference holds the copy and so tells the two phases apart. Before it is set, the
    // touch still belongs to the list; afterwards the hidden item is put under the finger and the
    // copy follows it.
    if (b->getUserRef()) {
        node->stopActionByTag(kFollowMoveTag);
        node->setPosition(at);
        return false;
    }
    // Up to a clear drag to the left nothing is done, so that the list can be scrolled with a
    // finger that started on an item.
    if (!event->isDragOutLeft(20, 50, 10) || !m_root) return false;
    XFBase* clone = b->cloneToNode(m_root, kCopyZ, false, true);
    Node* copy = clone ? clone->nodeInstance() : nullptr;
    if (!copy) return false;
    copy->setVisible(true);
    // The copy lives in the root, above the list, and the real item becomes its invisible guide.
    // The item stays in the list, so its position is still given in the list's space.
    clone->followNode(node, Vec2(), true, true);
    b->setUserRef(copy);
    node->setVisible(false);
    const int tag = std::max(0, std::min(kTattoos - 1, node->getTag()));
    engine::Action* move = engine::MoveTo::create(0.1f, at);
    move->setTag(kFollowMoveTag);
    node->runAction(engine::ScaleTo::create(0.1f, b->getSavedScale() * kTattooScales[tag]));
    node->runAction(engine::RotateTo::create(0.1f, kTattooTilt));
    node->runAction(move);
    if (XFSkeletonAnimation* stencil = stencilOf(copy)) {
        stencil->setSkin(kTattooSkins[tag]);
        engine::TrackEntry* entry = stencil->playAnimation("aniAction02", false, 0);
        if (entry) {
            // Shows the stencil in the last pose of "aniAction02" while it is carried: the
            // animation is moved to its end and paused there. The landing plays it from the start.
            XFSkeletonAnimation::seekAnimation(entry, GameUtils::animationDuration(stencil, "aniAction02"));
            XFSkeletonAnimation::pauseAnimation(entry);
        }
    }
    if (Node* pattern = m_tattooLayers[static_cast<size_t>(tag)]) {
        pattern->setVisible(true);
        if (Node* line = pattern->getChildByName(kit::numbered("tattoo_line%02d", tag + 1))) {
            line->setVisible(true);
            // The outline blinks on the panda as the target while its drawing stays hidden;
            // initTattoo() brings both back to full opacity.
            GameUtils::spriteFadeInOut(line, 0);
        }
        if (Node* draw = pattern->getChildByName(kit::numbered("tattoo_draw%02d", tag + 1))) draw->setVisible(false);
    }
    // The list must stand still, as the item that guides the copy is still its child. The return
    // of the item resumes it.
    if (auto* scroll = dynamic_cast<XFScrollLayer*>(node->getParent())) scroll->pauseScroll();
    return false;
}

void P006::onTattooTouchEnded(Node* node, XFTouchEvent*) {
    XFBase* b = XFBase::convertToXFBase(node);
    if (!b) return;
    auto* scroll = dynamic_cast<XFScrollLayer*>(node->getParent());
    endEyeFollow();
    const int tag = std::max(0, std::min(kTattoos - 1, node->getTag()));
    if (Node* pattern = m_tattooLayers[static_cast<size_t>(tag)])
        if (Node* line = pattern->getChildByName(kit::numbered("tattoo_line%02d", tag + 1))) line->stopAllActions();
    node->stopAllActions();
    // A reference of its own keeps the copy alive until the callbacks below have run, even after
    // the item has let go of it.
    engine::RefPtr<Node> copy(dynamic_cast<Node*>(b->getUserRef()));
    Node* area = this->node("touch_layer_tatoo");
    // Only a pattern dragged out of the list can land: an item still in the list never moves, and
    // a drop without the copy would leave the step without its stencil and pen.
    const bool inside =
        copy && area && area->getParent() &&
        GameUtils::isPointInsideNode(area->getParent()->convertToNodeSpace(worldPosition(node)), area, engine::Size());
    if (inside) {
        // The copy must stop following the item before it gets its own movement, or the two would
        // work against each other.
        if (XFBase* cb = XFBase::convertToXFBase(copy.get())) cb->followNode(nullptr);
        m_tattooChosen = tag;
        XFSkeletonAnimation* stencil = stencilOf(copy.get());
        // Scaling, turning and moving all take as long as the landing animation, so they end
        // together; without a stencil skeleton it is 0.1 s.
        const float landing = stencil ? GameUtils::animationDuration(stencil, "aniAction02") : 0.1f;
        if (stencil) {
            Common::sound.play("Tool:pepper01");
            stencil->playAnimation("aniAction02", false, 0);
        }
        copy->runAction(engine::ScaleTo::create(landing, b->getSavedScale() * kTattooScales[tag]));
        copy->runAction(engine::RotateTo::create(landing, kTattooTilt));
        Node* place = this->node(kit::numbered("tattoo%02d_pos", tag + 1));
        // Each pattern has its own landing point. If the layout lacks it, the stencil lands where
        // it was dropped.
        const Vec2 to = copy->getParent()->convertToNodeSpace(worldPosition(place ? place : node));
        Interaction::move(copy.get(), TQAniTypeMoveEase, to, 0, landing, Vec2(), 1, nullptr,
                          kit::call([this, copy, tag] { tattooLanded(copy.get(), tag); }));
        XFBase* sb = XFBase::convertToXFBase(m_tattooSidebar);
        if (sb) {
            // Turned off before it slides away, so that no other item can be taken from it. The
            // target is its saved position, given in world coordinates as moveOutItem() is also
            // used for the plate.
            sb->setEnabled(false);
            moveOutItem(m_tattooSidebar, m_tattooSidebar->getPosition(),
                        m_tattooSidebar->getParent()->convertToWorldSpace(sb->getSavedPosition()), 0.5f, 0.5f, nullptr,
                        0);
        }
        return;
    }
    b->restoreSavedScale(0.1f);
    b->restoreSavedRotation(0.1f);
    // b points into this same node, so holding the node keeps b valid until the callback has run.
    engine::RefPtr<Node> hold(node);
    Interaction::move(node, TQAniTypeMoveEase, b->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                      kit::call([this, hold, b, copy, scroll] {
                          // The copy goes and the real item shows up in the same callback, once
                          // the item is back at its place, so the pattern does not vanish in
                          // between. The lock and the list are released last.
                          if (copy) copy->removeFromParent();
                          b->setUserRef(nullptr);
                          hold->setVisible(true);
                          b->setEnabled(true, true);
                          m_tattooReady = true;
                          if (scroll) {
                              scroll->resumeScroll();
                              scroll->updateScrollPosition(0, 0);
                          }
                      }));
}

void P006::tattooLanded(Node* copy, int tag) {
    // The mask comes before the flag, because checkFinishState() measures it as soon as m_penReady
    // is set.
    initTattoo(tag);
    m_penReady = true;
    engine::RefPtr<Node> hold(copy);
    runActionDelay(1.0f, [this, hold] { stencilAndPen(hold.get()); });
}

void P006::stencilAndPen(Node* copy) {
    float stencilTime = 0;
    if (XFSkeletonAnimation* stencil = stencilOf(copy)) {
        Common::sound.play("Tool:pepper02");
        stencil->playAnimation("aniAction03", false, 0);
        stencil->addAnimation("aniAction04", false, 0, 0);
        // The second animation is queued behind the first, so the stencil needs the sum of both:
        // 1.0 s and 0.5 s make it fade after 1.5 s. The pen comes in after the same time; without
        // a stencil the time is 0 and the pen does not wait.
        stencilTime =
            GameUtils::animationDuration(stencil, "aniAction03") + GameUtils::animationDuration(stencil, "aniAction04");
        engine::RefPtr<Node> hold(stencil);
        runActionDelay(stencilTime, [hold] {
            if (XFBase* sb = XFBase::convertToXFBase(hold.get())) sb->runActionFadeOut(0.2f);
        });
    }
    // The pen gets the picture of the chosen pattern: tag 2 loads tattoo_pen03.png.
    if (auto* picture = dynamic_cast<XFSprite*>(m_pen))
        picture->loadSpriteTexture(kit::numbered("game/p006_panda/tatto/tattoo_pen%02d.png", m_tattooChosen + 1), false,
                                   true);
    // m_penReady is already true at this point, so it is the disabled node that keeps the pen from
    // being grabbed early.
    kit::enableNode(m_pen, false);
    runActionDelay(stencilTime, [this] { bringToolIn(m_pen, 0, false, nullptr); });
}

bool P006::ontattopenTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 7 || !m_penReady) return false;
    grabTool(node, event);
    m_tattoo.begin(workWorld(node));
    return true;
}

bool P006::ontattopenWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    if (m_tattoo.target() && GameUtils::isNodeIntersectOtherNode(point, m_tattoo.target(), Vec2(1, 1), Vec2(1, 1)))
        GameUtils::playSound("Tool:pen");
    // The first move of a stroke creates the marker at the pen's working point; the moves after it
    // let it sparkle while the pen is over the tattoo area. Being a child of the root, it draws
    // above the pen and the panda.
    if (!m_penMarker) {
        XFSprite* marker = XFSprite::create();
        if (marker && m_root) {
            m_root->addChild(marker, kMarkerZ);
            marker->followNode(point, Vec2());
            m_penMarker = marker;
        }
    } else if (Node* area = this->node("touch_layer_tatoo")) {
        if (GameUtils::isNodeIntersectOtherNode(area, node, Vec2(1, 1), Vec2(1, 1)))
            GameUtils::onPlayParticle2(m_penMarker.get(), "flashing", Vec2(), "flashing", 0, 1);
    }
    // The paint follows each move; the tests above concern only the sound and the sparkle.
    m_tattoo.move(worldPosition(point));
    return true;
}

void P006::ontattopenTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    XFBase* b = XFBase::convertToXFBase(node);
    if (b) {
        b->setUserRef(nullptr);
        b->restoreSavedScale(0.1f);
    }
    Common::sound.stop("Tool:pen");
    if (XFBase* marker = XFBase::convertToXFBase(m_penMarker.get())) marker->followNode(nullptr);
    // Forgetting the marker makes the next stroke create a new one.
    m_penMarker.reset();
    m_tattoo.end(workWorld(node));
    if (m_tattoo.reached(kPaintGoal)) {
        m_step = 8;
        // The full drawing is shown at once, and the painted texture is hidden only after the pen
        // has left, so there is no moment without a tattoo.
        if (m_tattoo.target()) m_tattoo.target()->setVisible(true);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            if (m_tattoo.textureSprite()) m_tattoo.textureSprite()->setVisible(false);
            node->setVisible(false);
        });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 8: nose ring

bool P006::onNoseringTouchAble(Node* node, XFTouchEvent* event) {
    // grab() is asked only in step 8, as the test of the step stops the expression first.
    if (m_step != 8 || !m_ringChoice.grab(node)) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    Node* ext = this->node("touch_layer_nosering_ext");
    Node* nose = this->node("touch_layer_nosering");
    Node* anchor = this->node("node_nosering");
    if (ext && nose && anchor && ext->getParent()) {
        // The drop area is fitted to the nose and the zoom once per touch; the moves that follow
        // pass it to drag() as it is.
        ext->setScale(anchor->getScaleX(), anchor->getScaleY());
        ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(nose)));
    }
    return true;
}

bool P006::onNoseringWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_ringChoice.drag(node, event, m_root, kRingCopyZ, this->node("touch_layer_nosering_ext"));
    return false;
}

void P006::onNoseringTouchEnded(Node* node, XFTouchEvent* event) {
    endEyeFollow();
    const WornChoice::Release release = m_ringChoice.release(node, event);
    // A tap and a drop on the nose both put the ring on; other endings change nothing and do not
    // bring up the next button. Another ring can be chosen until that button is pressed.
    if (release != WornChoice::Release::Tapped && release != WornChoice::Release::Dropped) return;
    if (Node* plain = this->node("panda_nosering")) plain->setVisible(false);
    showNosering(node);
    showNextButton();
}

void P006::showNosering(Node* item) {
    GameUtils::playSound("Common:22222");
    // The clamp keeps the tag a valid index. Exactly one ring is then shown: tag 3 shows
    // "panda_nosering04" and hides the others.
    m_ring = std::max(0, std::min(kRings - 1, item->getTag()));
    for (int n = 0; n < kRings; ++n)
        if (m_rings[static_cast<size_t>(n)]) m_rings[static_cast<size_t>(n)]->setVisible(n == m_ring);
    WornChoice::wear(item, m_ringItems, m_root, kCopyZ);
}

void P006::onNextButtonClick(Node* node, XFTouchEvent* event) {
    PBase::onNextButtonClick(node, event);
    // The base class has handled the click by now; the rest belongs to the ring step alone.
    if (m_step != 8) return;
    if (Node* first = m_rings.empty() ? nullptr : m_rings.front())
        GameUtils::playParticle(first, kStepParticle, Vec2(), kParticleZ, true);
    XFBase* sb = XFBase::convertToXFBase(m_ringSidebar);
    // The choice is final from here on: no ring can be changed while the sidebar leaves.
    if (sb) sb->setEnabled(false, true);
    createHeart(worldPosition(m_rings[static_cast<size_t>(m_ring)]), 8);
    if (m_ringSidebar && sb)
        moveOutItem(m_ringSidebar, m_ringSidebar->getPosition(),
                    m_ringSidebar->getParent()->convertToWorldSpace(sb->getSavedPosition()), 2.0f, 0.5f,
                    kit::call([this] {
                        // Unlike the tool steps, this one raises the number only when the sidebar
                        // has gone, and calls nextStep() itself to open the stage.
                        m_step = 9;
                        nextStep();
                    }),
                    1);
}

// ================================================================================ step 9: show and dress-up

void P006::showStage() { runShowStage(ShowStage()); }

void P006::applyCloth(int category, int item) { m_clothes.apply(*this, category, item); }

void P006::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    // Hair, ring and tattoo are saved as indices counted from 0, while the node names count from
    // 1: a saved tattoo of 2 means "tattoo03".
    save->setPandaHairIndex(m_styleComb.chosen());
    save->setPandaBihuanIndex(m_ring);
    save->setPandaWenshenIndex(m_tattooChosen);
    save->setPandaClothes(clothesToSave());
    save->setFinishGameIdx(game_number::kPanda);
}
