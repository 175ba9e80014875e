/*
 * Runs the parrot's grooming as a chain of eleven steps held together by m_step. nextStep brings
 * in the tool or sidebar of the current step, the touch handlers feed the tool's working point
 * into mask steps, and checkFinishState polls those masks to give the reward once the goal is
 * reached. In steps 1 to 7 m_step moves on only when the finger lets go; in steps 8 to 10 the next
 * button moves it. Sidebar items do not paint themselves: dragging one out carries a separate
 * tool, which stays on screen once its first real stroke has sent the sidebar away. The choices
 * made on the way (style, polish, wing colours, tail, eyes) stay in members as indexes that later
 * steps and the final save read.
 */
#include "grooming/P003.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"
#include "framework/bridge/XFUtils.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/ClothTable.h"
#include "grooming/kit/SceneParts.h"
#include "grooming/kit/ScrollSidebar.h"
#include "grooming/kit/ToolStore.h"
#include "grooming/kit/WornChoice.h"
#include "scene/color/HSLSprGenerator.h"
#include "scene/looks/PetShows.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// Shares SidebarDrag's tag for the short catch-up move to the finger, so the tail drag, which does
// its own moving, can stop that action by tag.
constexpr int kFollowMoveTag = SidebarDrag::kFollowMoveTag;
constexpr int kRootToolZ = 999999;
// Enlarges the touch test of the comb in step 3, and also that of the polish brush in step 6 when
// it is picked up directly instead of through a pen.
constexpr float kCombFactor = 1.5384616f;
constexpr float kEyeFactor = 1.4285715f;
// Besides being a factor for the claw tests, this value acts as a mode switch in polishClaws,
// which compares its argument with it for equality.
constexpr float kClawFactor = 1.25f;
constexpr float kCutTravel = 50.0f;

// Does its work in its constructor during static initialisation, so nothing else here refers to it
// by name. It ties this class to the parrot's game number.
GroomingRegistration<P003> s_registration(game_number::kParrot, LayoutPreload::None);

// The table is built on the first call and then shared by init, which hides the cloth nodes, and
// applyCloth, which dresses them. In a path, %02d takes the item number and %s the second string
// of a pair: number 3 with "_d" turns the necklace pattern into parrot_necklace03_d.png.
const ClothTable& clothTable() {
    static const ClothTable s_table{{
        {"cloth_parrot_cloth",
         "game/common/cloth/p003/item/parrot_cloth%02d%s.png",
         {{"A", ""}, {"B", "_d"}, {"C", "_u"}}},
        {"cloth_parrot_head", "game/common/cloth/p003/item/parrot_head%02d%s.png", {{"A", ""}}},
        {"cloth_parrot_necklace", "game/common/cloth/p003/item/parrot_necklace%02d%s.png", {{"A", ""}, {"B", "_d"}}},
        {"cloth_parrot_shoe", "game/common/cloth/p003/item/parrot_shoe%02d%s.png", {{"A", "_l"}, {"B", "_r"}}},
    }};
    return s_table;
}

}  // namespace

// ================================================================================ set-up

bool P003::init() {
    // Both calls must succeed before anything else runs, because the lookups below search the
    // loaded layout. A single node that is not found does not fail init; it is skipped or left
    // null.
    if (!GroomingScene::init()) return false;
    if (!initSceneJson(kLayout)) return false;
    // Tools that leave a sidebar or a body part are hung under this root, so they are not children
    // of m_body while it is zoomed for a step.
    m_toolsRoot = m_sceneLayout;
    m_body = layer("layer_body");
    setAnimalLayer(m_body);
    initSideLayer({"", "", "", ""});
    // The clothes start hidden; nothing is worn until applyCloth puts it on.
    for (const std::string& name : clothTable().nodeNames())
        if (Node* n = node(name)) n->setVisible(false);
    setClothDropArea(layer("checkClothArea"), Vec2(1.0204082f, 1.0204082f));
    setEyeSprite(sprite("Parrot_eye_l"), sprite("Parrot_eye_R"), 2.5f);

    m_bottle = layer("layer_bottle");
    parkTool(m_bottle);
    wireTool(m_bottle, &P003::onBottleTouchAble, &P003::onBottleWillMoveTo, &P003::onBottleTouchEnded);
    m_bottleSkeleton = skeleton("ani_bottle");
    // The spraying animation is played without looping, and this listener starts it again at each
    // end for as long as the bottle is held.
    if (m_bottleSkeleton)
        m_bottleSkeleton->setCompleteListener([this](int t, int l) { setBottleCompleteListener(t, l); });
    initFace();

    m_scissors = layer("layer_scissors");
    parkTool(m_scissors);
    if (m_scissors) m_scissors->setLocalZOrder(99999);
    wireTool(m_scissors, &P003::onScissorsTouchAble, &P003::onScissorsWillMoveTo, &P003::onScissorsTouchEnded);
    m_scissorsSkeleton = skeleton("ani_scissors");
    if (m_scissorsSkeleton)
        m_scissorsSkeleton->setCompleteListener([this](int t, int l) { setScissorsCompleteListener(t, l); });
    initBodyHair();

    // The styles start visible but at opacity 0, since combing raises the opacity. m_styles takes
    // them in name order and its index is later turned back into a name with + 1 (index 2 is
    // number 03), so the four sprites must be present for the numbers to agree.
    for (int n = 1; n <= 4; ++n) {
        if (Node* style = sprite(kit::numbered("Parrot_head_color%02d", n))) {
            style->setOpacity(0);
            style->setVisible(true);
            m_styles.push_back(style);
        }
        if (Node* light = sprite(kit::numbered("Parrot_head_light%02d", n))) light->setVisible(false);
    }
    m_hairSidebar = layer("layer_sidebar_hairstyle");
    scroll_sidebar::park(*this, m_hairSidebar);
    kit::wireItems(this, nullptr, "hairstyle%02d", 4, &P003::onHairstyleTouchAble, &P003::onHairstyleWillMoveTo,
                   &P003::onHairstyleTouchEnded);
    m_comb = sprite("hairstyle_comb");
    if (m_comb) m_comb->setVisible(false);
    // Once the first stroke fixed the style, a release leaves the comb resting on its own: it is
    // taken up again from there.
    wireTool(m_comb, &P003::onHairstyleCombTouchAble, &P003::onHairstyleCombWillMoveTo,
             &P003::onHairstyleCombTouchEnded);

    m_glitterSpray = sprite("spray_light");
    parkTool(m_glitterSpray);
    wireTool(m_glitterSpray, &P003::onSpraylightTouchAble, &P003::onSpraylightWillMoveTo,
             &P003::onSpraylightTouchEnded);
    // The emitter is made visible but paused here, so it shows nothing before the spray is
    // pressed.
    if (Node* particle = m_glitterSpray ? m_glitterSpray->getChildByName("Particle") : nullptr) {
        particle->setVisible(true);
        GameUtils::pauseParticle(m_glitterSpray, "Particle");
    }

    m_file = sprite("file");
    parkTool(m_file);
    wireTool(m_file, &P003::onFileTouchAble, &P003::onFileWillMoveTo, &P003::onFileTouchEnded);
    // Must follow the layout load: it turns the claws' Parrot_nail02 sprites into erase masks, the
    // same sprites that endNailpolish later gives the polish texture.
    initAllFiles();

    m_nailSidebar = layer("layer_sidebar_nail");
    scroll_sidebar::park(*this, m_nailSidebar);
    kit::wireItems(this, nullptr, "polish_pen%02d", kColours, &P003::onPolishPenTouchAble, &P003::onPolishPenWillMoveTo,
                   &P003::onPolishPenTouchEnded);
    m_brush = sprite("nail_polish");
    if (m_brush) m_brush->setVisible(false);
    initNailpolish();

    m_spraySidebar = layer("layer_sidebar_spray");
    scroll_sidebar::park(*this, m_spraySidebar);
    kit::wireItems(this, nullptr, "spray%02d", kColours, &P003::onSprayLayerTouchAble, &P003::onSprayLayerWillMoveTo,
                   &P003::onSprayLayerTouchEnded);
    m_spray = sprite("spray");
    if (m_spray) {
        m_spray->setVisible(false);
        // Emitters are collected in colour order and later picked by the colour's tag. One that is
        // not found is left out of the list, which is why the users compare the colour with the
        // list's size first.
        for (int n = 1; n <= kColours; ++n) {
            Node* particle = m_spray->getChildByName(kit::numbered("Particle%02d", n));
            if (!particle) continue;
            particle->setVisible(true);
            GameUtils::pauseParticle(m_spray, particle->getName());
            m_sprayParticles.push_back(particle);
        }
    }
    initSpray();

    m_tailSidebar = layer("layer_sidebar_tailstyle");
    scroll_sidebar::park(*this, m_tailSidebar);
    // The sidebar's items and the bird's own tails bear the same names, Parrot_tail01 and up. Each
    // group is therefore looked up through its parent, the sidebar here and m_body below, and a
    // scene-wide search by name could return the wrong one.
    if (m_tailSidebar)
        kit::wireItems(this, m_tailSidebar, "Parrot_tail%02d", kTails, &P003::onParrottailTouchAble,
                       &P003::onParrottailWillMoveTo, &P003::onParrottailTouchEnded);
    // Number 0 is the tail the bird arrives with, so it is the one left visible and it takes the
    // first place in m_tails. That shifts the choices by one: the item with tag 2 belongs to
    // m_tails[3].
    for (int n = 0; n <= kTails; ++n) {
        Node* named = m_body ? m_body->getChildByName(kit::numbered("Parrot_tail%02d", n)) : nullptr;
        auto* tail = dynamic_cast<XFSkeletonAnimation*>(named);
        if (!tail) continue;
        tail->setVisible(n == 0);
        tail->setSkin(kit::numbered("tail%02d", n));
        m_tails.push_back(tail);
    }

    m_lashSidebar = layer("layer_sidebar_eyelash");
    scroll_sidebar::park(*this, m_lashSidebar);
    m_shadowSidebar = layer("layer_sidebar_eyeshadow");
    scroll_sidebar::park(*this, m_shadowSidebar);
    // Eyeshadows and eyelashes run through the same three handlers. The flag captured here tells
    // them which set of members to use.
    for (int lash = 0; lash < 2; ++lash) {
        const int count = lash ? kEyelashes : kEyeshadows;
        for (int n = 1; n <= count; ++n) {
            Node* item = sprite(kit::numbered(lash ? "eyelash_box%02d" : "eyeshadow_box%02d", n));
            if (!item) continue;
            // The zero-based tag is the index into the masks, the hints and the applicators, so
            // box 01 has tag 0.
            item->setTag(n - 1);
            kit::keepPlace(item);
            const bool isLash = lash == 1;
            wireTool(
                item, [this, isLash](Node* a, XFTouchEvent* e) { return onEyeTouchAble(isLash, a, e); },
                [this, isLash](Node* a, XFTouchEvent* e) { return onEyeWillMoveTo(isLash, a, e); },
                [this, isLash](Node* a, XFTouchEvent* e) { onEyeTouchEnded(isLash, a, e); });
        }
    }
    // The applicators are separate sprites from the boxes in the sidebars. They wait hidden under
    // the tools root until a drag shows them.
    for (int lash = 0; lash < 2; ++lash) {
        const int count = lash ? kEyelashes : kEyeshadows;
        for (int n = 1; n <= count; ++n) {
            Node* tool = sprite(kit::numbered(lash ? "eyelash%02d" : "eyeshadow%02d", n));
            if (!tool) continue;
            GameUtils::layerChange(tool, m_toolsRoot, 0);
            tool->setLocalZOrder(kRootToolZ);
            tool->setVisible(false);
            // Saved only after the move to the new parent, because a saved position is read in the
            // coordinates of the node's current parent.
            if (XFBase* b = XFBase::convertToXFBase(tool)) b->saveCurrentPosition();
            (lash ? m_lashTools : m_shadowTools).push_back(tool);
        }
    }
    setEyeSkeleton(skeleton("ani_parrot_eye"));
    // One colour per wing part, kept as a decimal string. finishWingPart overwrites an entry when
    // its part is done; until then it reads as colour 0.
    m_wingColours.assign(kWingParts, "0");
    initEyeMakeup(false);
    initEyeMakeup(true);
    return true;
}

// A paint mask: its progress grows as the stroke uncovers the water picture on the body.
void P003::initFace() { m_water.setUp(MaskStep::Kind::Paint, sprite("Parrot_body_water"), 2.0f); }

// An erase mask: its progress grows as the hair picture is cut away. The segment travel makes the
// scissors cut in pieces of 50 points of travel instead of rubbing continuously.
void P003::initBodyHair() {
    m_hair.setUp(MaskStep::Kind::Erase, sprite("Parrot_body_hair"), 3.0f);
    m_hair.setSegmentTravel(kCutTravel);
}

// Called from endHairstyle and not from init, because the glitter picture has to match the style
// that was combed. Style index 2 gives Parrot_head_light03; with no style, -1 is raised to 0 and
// gives number 01.
void P003::initParrotHeadLight() {
    const int n = std::max(0, m_styleComb.chosen()) + 1;
    m_glitter.setUp(sprite(kit::numbered("Parrot_head_light%02d", n)));
}

void P003::initAllFiles() {
    for (int n = 0; n < kClaws; ++n)
        m_claws[static_cast<size_t>(n)].setUp(MaskStep::Kind::Erase, sprite(kit::numbered("Parrot_nail02_%02d", n + 1)),
                                              0);
}

// Creates one hidden picture for each pair of colour and claw, laid over the plain claw
// Parrot_nail01 with the same position and anchor, one z higher. The file numbers of the colours
// start at 03, so colour 0 on claw 1 loads Parrot_nail03_01.png.
void P003::initNailpolish() {
    for (int c = 0; c < kColours; ++c) {
        for (int j = 1; j <= kClaws; ++j) {
            Node* anchor = sprite(kit::numbered("Parrot_nail01_%02d", j));
            XFSprite* colour =
                XFSprite::create(kit::numbered("game/p003_parrot/nail/Parrot_nail%02d_%02d.png", c + 3, j), true);
            if (!anchor || !anchor->getParent() || !colour) continue;
            colour->setVisible(false);
            colour->setPosition(anchor->getPosition());
            colour->setAnchorPoint(anchor->getAnchorPoint());
            anchor->getParent()->addChild(colour, anchor->getLocalZOrder() + 1);
            polishStep(c, j - 1).setUp(MaskStep::Kind::Paint, colour, 0, 2);
        }
    }
}

// Prepares a recoloured copy of each wing part in each colour. The hue and saturation come from
// PetShows by colour index, the same index that finishWingPart stores for saving.
void P003::initSpray() {
    for (int p = 0; p < kWingParts; ++p) {
        XFSprite* part = sprite(kit::numbered("Parrot_wing02_%02d", p + 1));
        if (!part || !part->getParent()) continue;
        for (int c = 0; c < kColours; ++c) {
            float hue = 0;
            float saturation = 0;
            PetShows::getParrotWingColor(c, &hue, &saturation);
            XFSprite* copy = HSLSprGenerator::getInstance().generateSprbyHS(part, hue, saturation, 0);
            if (!copy) continue;
            copy->setVisible(false);
            copy->setPosition(part->getPosition());
            copy->setAnchorPoint(part->getAnchorPoint());
            part->getParent()->addChild(copy, part->getLocalZOrder() + 1);
            // Copies lie in one flat array grouped by part: those of part 0 fill indexes 0 to
            // kColours - 1, and part 1 starts at kColours.
            m_wingCopies[static_cast<size_t>(p * kColours + c)] = copy;
            // The mask's drawing sprite stays hidden until sprayWing makes the first stroke on
            // this part in this colour.
            if (wingStep(p, c).setUp(MaskStep::Kind::Paint, copy, 0, 2))
                wingStep(p, c).textureSprite()->setVisible(false);
        }
    }
}

// Pictures are numbered from 02, as 01 is the plain eye, so index 0 stands for Parrot_eyeShadow02
// or Parrot_eyelash02. Each picture also gets a transparent clone one z above it, which blinks as
// a hint of where to paint.
void P003::initEyeMakeup(bool lash) {
    const int count = lash ? kEyelashes : kEyeshadows;
    std::vector<Node*>& hints = lash ? m_lashHints : m_shadowHints;
    for (int n = 0; n < count; ++n) {
        XFSprite* target = sprite(kit::numbered(lash ? "Parrot_eyelash%02d" : "Parrot_eyeShadow%02d", n + 2));
        if (!target || !target->getParent()) {
            // The null entry keeps the hint list in step with the tags; without it the hints after
            // this one would move down by one index.
            hints.push_back(nullptr);
            continue;
        }
        target->setVisible(true);
        XFBase* hint = target->cloneToNode(target->getParent(), target->getLocalZOrder() + 1, false, true);
        Node* hintNode = hint ? hint->nodeInstance() : nullptr;
        if (hintNode) {
            hintNode->setVisible(true);
            hintNode->setOpacity(0);
        }
        hints.push_back(hintNode);
        (lash ? m_lashes[static_cast<size_t>(n)] : m_shadows[static_cast<size_t>(n)])
            .setUp(MaskStep::Kind::Paint, target, 0, 2);
    }
}

// ================================================================================ step machine

void P003::moveToolToRoot(Node* tool, Node* sidebar) {
    // The tool arrives just inside the right screen edge, level with the sidebar it belongs to.
    const Vec2 world(visibleRect().getMaxX() - kArrivalInset, worldPosition(sidebar).y);
    takeToolFromStore(tool, m_toolsRoot, world, kRootToolZ);
}

// Multiplies the body's scale by that of the step's zoom node; a node that is absent counts as 1.
// Callers pass the inverse to the intersection tests: a body at 0.8 and an anchor at 1.5 give 1.2,
// hence a factor of about 0.83.
Vec2 P003::scaleProduct(const char* anchor) const {
    Node* a = node(anchor);
    const float ax = a ? a->getScaleX() : 1;
    const float ay = a ? a->getScaleY() : 1;
    return Vec2(m_body ? m_body->getScaleX() * ax : ax, m_body ? m_body->getScaleY() * ay : ay);
}

// The animated eyes and the plain eye sprites are two pictures of the same eyes and only one set
// is shown. The animated set serves until the make-up steps, where onNextButtonClick swaps them,
// and again after the eyelashes.
void P003::beforeFirstStep() {
    startBlinking();
    if (m_eyes) m_eyes->setVisible(true);
    if (Node* eye = node("Parrot_eyeShadow01")) eye->setVisible(false);
    if (Node* lash = node("Parrot_eyelash01")) lash->setVisible(false);
}

// Stages whatever m_step already says and does not advance it. A caller must therefore set m_step
// first, as onNextButtonClick and finishWingPart do.
void P003::nextStep() {
    endEyeFollow();
    switch (m_step) {
        case 1:
            zoomToolIn("node_bottle", 0.5f, m_bottle, true);
            break;
        case 2:
            zoomToolIn("node_scissors", 1.0f, m_scissors, false, [] { Common::sound.play("parrot:parrot_03"); });
            break;
        case 3:
            // The parts are chained through callbacks: zoom first, then the sidebar, then the
            // fingertip and the comb. The fingertip needs the sprites where the zoom leaves them,
            // since it takes world positions.
            zoomStep("node_comb", 1.5f, [this] {
                scroll_sidebar::bringIn(*this, m_hairSidebar, [this] {
                    playHairFingerTip();
                    moveToolToRoot(m_comb, m_hairSidebar);
                    kit::enableNode(m_comb, true);
                });
            });
            break;
        case 4:
            zoomToolIn("node_spray_light", 1.0f, m_glitterSpray, true);
            break;
        case 5:
            zoomToolIn("node_file", 1.0f, m_file, true);
            break;
        // There is no zoom here, so the view set for the nail file stays. This is why the polish
        // handlers read their scale from node_file.
        case 6:
            scroll_sidebar::bringIn(*this, m_nailSidebar, [this] {
                moveToolToRoot(m_brush, m_nailSidebar);
                // The brush is disabled on arrival because a colour must first come from a pen.
                // toolStaysOut enables it once a stroke has sent the sidebar away.
                kit::enableNode(m_brush, false);
                wireTool(m_brush, &P003::onNailpolishTouchAble, &P003::onNailpolishWillMoveTo,
                         &P003::onNailpolishTouchEnded);
            });
            break;
        case 7:
            zoomStep("node_spray", 1.0f, [this] {
                scroll_sidebar::bringIn(*this, m_spraySidebar, [this] {
                    startWingTip();
                    moveToolToRoot(m_spray, m_spraySidebar);
                    kit::enableNode(m_spray, false);
                    wireTool(m_spray, &P003::onSprayTouchAble, &P003::onSprayWillMoveTo, &P003::onSprayTouchEnded);
                });
            });
            break;
        case 8:
            // The whole parrot, its tail included, while a tail is chosen.
            zoomStep("node_tail", 0.5f, [this] { scroll_sidebar::bringIn(*this, m_tailSidebar, nullptr); });
            break;
        case 9:
            zoomStep("node_eye", 1.0f, [this] { scroll_sidebar::bringIn(*this, m_shadowSidebar, nullptr); });
            break;
        // Keeps the zoom on node_eye from step 9, and onEyeWillMoveTo measures both kinds of
        // make-up against that node.
        case 10:
            scroll_sidebar::bringIn(*this, m_lashSidebar, nullptr);
            break;
        case 11:
            showStage();
            break;
        default:
            break;
    }
}

// Polls the running step and gives its reward while the finger may still be down; the done flags
// keep it from repeating. It leaves m_step alone, so the tool is not taken out of the hand in
// mid-stroke. Steps 3 and 8 have no case: combing reports its own end, and a tail is confirmed
// with the next button.
void P003::checkFinishState(float) {
    switch (m_step) {
        case 1:
            if (!m_bottleDone && m_water.reached(kGoal)) succeedOnce(m_bottleDone, m_bottle, 1, false);
            break;
        case 2:
            if (!m_hairDone && m_hair.reached(kGoal)) succeedOnce(m_hairDone, m_scissors, 2);
            break;
        case 4:
            // The flag is set by hand here because the sparkle belongs on the head, not on the
            // tool.
            if (!m_glitterDone && m_glitter.paint().reached(kGoal)) {
                m_glitterDone = true;
                if (!m_styles.empty())
                    GameUtils::playParticle(m_styles.front(), kStepParticle, Vec2(), kParticleZ, true);
                createHeart(worldPosition(m_glitterSpray), 4);
            }
            break;
        case 5:
            if (!m_fileDone && filedProgress() >= kGoal) succeedOnce(m_fileDone, m_file, 5, false);
            break;
        case 6: {
            if (m_polishDone || m_polishColour < 0) break;
            int painted = 0;
            int initial = 0;
            polishCounts(&painted, &initial);
            // Past a few painted pixels the colour counts as chosen, and the sidebar leaves even
            // while the pen is still held.
            if (painted > kBegunPixels) sendNailSidebarOut();
            if (initial > 0 && static_cast<float>(painted) / initial >= kGoal) {
                succeedOnce(m_polishDone, m_brush, 6, false);
                Common::sound.play("parrot:parrot_04");
            }
            break;
        }
        case 7: {
            // Without a colour there is no mask to ask, as the index would be -1.
            if (m_wingDone || m_sprayColour < 0) break;
            bool done = false;
            bool begun = false;
            isCompleteDyeing(done, begun);
            if (begun) {
                sendSpraySidebarOut();
                stopWingTips();
            }
            // Finishing an earlier part gives no reward here; finishWingPart moves on to the next
            // part when the spray is released. Only the last part completes the step.
            if (done && m_wingPart == kWingParts - 1) {
                stopWingTips();
                succeedOnce(m_wingDone, m_spray, 7);
            }
            break;
        }
        case 9:
            checkEye(false);
            break;
        case 10:
            checkEye(true);
            break;
        default:
            break;
    }
}

void P003::onNextButtonClick(Node* node, XFTouchEvent* event) {
    PBase::onNextButtonClick(node, event);
    if (m_step == 8) {
        // Make-up is painted on still pictures, so the blinking eyes are stopped and hidden and
        // the plain shadow and lash sprites take their place.
        playStepParticle();
        if (m_eyes) m_eyes->setVisible(false);
        stopBlinking();
        if (Node* eye = this->node("Parrot_eyeShadow01")) eye->setVisible(true);
        if (Node* lash = this->node("Parrot_eyelash01")) lash->setVisible(true);
        createHeart(worldPosition(m_body), 8);
        // The step is advanced before the sidebar starts to leave, because the callback at the end
        // of that move calls nextStep, which reads it.
        m_step = 9;
        kit::enableNode(m_tailSidebar, false);
        XFBase* b = XFBase::convertToXFBase(m_tailSidebar);
        if (m_tailSidebar && b)
            moveOutItem(m_tailSidebar, m_tailSidebar->getPosition(),
                        m_tailSidebar->getParent()->convertToWorldSpace(b->getSavedPosition()), 1.5f, 0.5f,
                        kit::call([this] {
                            m_tailSidebar->setVisible(false);
                            nextStep();
                        }),
                        0);
    } else if (m_step == 9 || m_step == 10) {
        const bool lash = m_step == 10;
        // Used below as an array index, so it must not be -1. That holds because checkEye shows
        // the next button in these steps only once a kind has been painted.
        const int chosen = lash ? m_eyelash : m_eyeshadow;
        Node* first = this->node("Parrot_eyeShadow02");
        createHeart(worldPosition(first), m_step);
        m_step = lash ? 11 : 10;
        MaskStep& step = lash ? m_lashes[static_cast<size_t>(chosen)] : m_shadows[static_cast<size_t>(chosen)];
        // The complete picture fades in under the player's strokes and fills the gaps they left.
        // The painted mask is hidden only later, when the sidebar has gone, so the eye is not bare
        // in between.
        if (Node* target = step.target()) {
            target->setOpacity(0);
            target->setVisible(true);
            target->runAction(engine::FadeIn::create(0.2f));
        }
        if (lash && first) GameUtils::playParticle(first, kStepParticle, Vec2(), kParticleZ, true);
        Node* sidebar = lash ? m_lashSidebar : m_shadowSidebar;
        sendSidebarOut(sidebar, [this, sidebar, lash, chosen] {
            sidebar->setVisible(false);
            MaskStep& done = lash ? m_lashes[static_cast<size_t>(chosen)] : m_shadows[static_cast<size_t>(chosen)];
            if (done.textureSprite()) done.textureSprite()->setVisible(false);
            if (lash) {
                if (m_eyes) {
                    m_eyes->setVisible(true);
                    // The skin name holds the eyelash first and the eyeshadow second, both counted
                    // from 1: eyelash 1 with eyeshadow 0 selects "2_1".
                    m_eyes->setSkin(kit::numbered("%d_%d", m_eyelash + 1, m_eyeshadow + 1));
                }
                startBlinking();
                for (const char* plain : {"Parrot_eyeShadow01", "Parrot_eyelash01"})
                    if (Node* n = this->node(plain)) n->setVisible(false);
                // The animated eyes now wear the chosen make-up through their skin, so the still
                // pictures and masks are hidden; otherwise they would lie over the blinking eyes.
                for (MaskStep& s : m_shadows) {
                    if (s.target()) s.target()->setVisible(false);
                    if (s.textureSprite()) s.textureSprite()->setVisible(false);
                }
                for (MaskStep& s : m_lashes) {
                    if (s.target()) s.target()->setVisible(false);
                    if (s.textureSprite()) s.textureSprite()->setVisible(false);
                }
            }
            nextStep();
        });
    }
}

// ================================================================================ shared moves

void P003::returnToItem(Node* tool, Node* item, Node* sidebar, bool* pickable) {
    // The flag is set when the tool's way back ends, which stops a second pick in the meantime. It
    // is written through a pointer after this call has returned, so it has to be a member and not
    // a local. The eyelashes pass no sidebar, as they never paused a scroll list.
    SidebarDrag::returnToItem(tool, item, [sidebar, pickable] {
        *pickable = true;
        if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(sidebar)) {
            scroll->resumeScroll();
            scroll->updateScrollPosition(0, 0);
        }
    });
}

// Sorts a release into three cases. With the sidebar gone the tool rests on screen and picking
// stays locked; after a drag the tool goes back to its item; after a mere tap the item is usable
// again at once. Only the middle case returns true, which the spray uses to restart its hint.
bool P003::releaseFromSidebar(Node* tool, Node* item, Node* sidebar, bool dragged, bool sidebarOut, bool& pickable) {
    if (sidebarOut) {
        toolStaysOut(tool, 0.1f);
        return false;
    }
    if (dragged) {
        returnToItem(tool, item, sidebar, &pickable);
        return true;
    }
    kit::enableNode(item, true);
    pickable = true;
    return false;
}

// The tool slides to its saved place and becomes touchable only on arrival, so it cannot be
// grabbed while the move still controls its position.
void P003::toolStaysOut(Node* tool, float duration) {
    XFBase* b = XFBase::convertToXFBase(tool);
    if (!tool || !b) return;
    Interaction::move(tool, TQAniTypeMoveEase, b->getSavedPosition(), 0, duration, Vec2(), 1, nullptr,
                      kit::call([b] { b->setEnabled(true); }));
    GameUtils::playToolAnimation(tool, 3);
}

// ================================================================================ step 1: water

bool P003::onBottleTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 1) return false;
    // Tells the completion listener to keep the spray going until the release clears it.
    m_spraying = true;
    Common::sound.play("Tool:water02");
    if (m_bottleSkeleton) m_bottleSkeleton->playAnimation("aniActiom", false);
    grabTool(node, event, GrabOptions::disabling());
    m_water.begin(workWorld(node));
    return true;
}

// Restarts sound and animation together at the end of each cycle, which keeps them in step. Both
// the held flag and the step are checked, so a cycle ending after the release starts nothing.
void P003::setBottleCompleteListener(int, int) {
    if (!m_spraying || !m_bottleSkeleton || m_step != 1) return;
    Common::sound.play("Tool:water02");
    m_bottleSkeleton->playAnimation("aniActiom", false);
}

bool P003::onBottleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_water.move(workWorld(node));
    return true;
}

void P003::onBottleTouchEnded(Node* node, XFTouchEvent*) {
    // Cleared before the animation is stopped, so that a completion reported by the stop cannot
    // start it again.
    m_spraying = false;
    if (m_bottleSkeleton) m_bottleSkeleton->stopAllAnimation();
    endEyeFollow();
    m_water.end(workWorld(node));
    // Only the release moves the step on. Below the goal the bottle goes back, but the mask is not
    // reset, so the next stroke adds to what is already wet.
    if (m_water.reached(kGoal)) {
        if (m_bottleSkeleton) m_bottleSkeleton->playAnimation("aniIdle", false);
        m_step = 2;
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutNear, 0, [this, node] {
            // The water fades only after the bottle has left the screen.
            kit::fadeTexture(m_water, 1.0f, 1.0f);
            node->setVisible(false);
        });
    } else {
        Common::sound.stop("Tool:water02");
        returnTool(node);
    }
}

// ================================================================================ step 2: trimming

bool P003::onScissorsTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 2) return false;
    if (m_scissorsSkeleton) m_scissorsSkeleton->playAnimation("aniAction", false);
    Common::sound.play("Tool:scissors");
    m_scissorsHeld = true;
    grabTool(node, event, GrabOptions::disabling());
    m_hair.begin(workWorld(node));
    return true;
}

// The held flag alone is enough here: the release clears it whether or not the step is finished.
void P003::setScissorsCompleteListener(int, int) {
    if (!m_scissorsHeld || !m_scissorsSkeleton) return;
    Common::sound.play("Tool:scissors");
    m_scissorsSkeleton->playAnimation("aniAction", false);
}

bool P003::onScissorsWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    // The falling hair is placed with the point's local position, as it is attached to the tool,
    // while the mask below takes the world position of the same point.
    GameUtils::onPlayParticle2(node, "hair01_p003", point->getPosition(), "hair01_p003", -9999, 1);
    m_hair.move(worldPosition(point));
    return true;
}

void P003::onScissorsTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_scissorsHeld = false;
    m_hair.end(workWorld(node));
    if (m_hair.reached(kGoal)) {
        m_step = 3;
        // The remaining hair fades at once on release, so the few uncut tufts do not follow the
        // bird into the next step.
        kit::fadeTexture(m_hair, 1.0f);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutNear, 0, [node] { node->setVisible(false); });
    } else {
        Common::sound.stop("Tool:scissors");
        returnTool(node);
    }
}

// ================================================================================ step 3: hairstyle

void P003::playHairFingerTip() {
    // The hint starts at the item's saved place, turned into world coordinates through its parent,
    // and 50 points lower, and runs to the first style on the head. The saved place is used
    // because the item itself may have been dragged.
    Node* first = sprite("hairstyle01");
    XFBase* b = XFBase::convertToXFBase(first);
    if (!first || !b || m_styles.empty()) return;
    const Vec2 from = first->getParent()->convertToWorldSpace(b->getSavedPosition()) - Vec2(0, 50);
    playFingerTip(from, worldPosition(m_styles.front()), 3.0f, 3.0f, true, 0, 500.0f);
    m_fingerTipShown = true;
}

bool P003::onHairstyleTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 3 || !m_styleComb.pick(node, m_styles, this->node("Parrot_head_F"))) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    return true;
}

// Works in two phases. Until the finger has clearly pulled to the left, the touch may still be a
// scroll of the list; after that the comb follows the finger and can comb. It returns false
// throughout because the comb moves, not the touched item, whereas handlers of tools held directly
// return true.
bool P003::onHairstyleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_hairSidebar);
    if (!m_styleComb.isDragging()) {
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        m_styleComb.follow(node, m_comb, m_toolsRoot, kRootToolZ, event);
        if (scroll) scroll->pauseScroll();
        stopFingerTip();
        m_fingerTipShown = false;
        return false;
    }
    if (scroll) scroll->pauseScroll();
    m_styleComb.follow(node, m_comb, m_toolsRoot, kRootToolZ, event);
    Node* ext = this->node("touch_layer_head_ext");
    Node* head = this->node("touch_layer_head");
    Node* combAnchor = this->node("node_comb");
    if (ext && head && combAnchor) {
        // The touch area is laid over the head again at each move, at the scale of the step's zoom
        // node, so it matches the head as it appears now.
        ext->setScale(combAnchor->getScaleX(), combAnchor->getScaleY());
        ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(head)));
    }
    Node* point = workingPoint(m_comb);
    if (ext && GameUtils::isNodeIntersectOtherNode2(point, ext, Vec2(kCombFactor, kCombFactor))) {
        combMove(m_styleComb.comb(point));
        if (m_styleComb.takeDone()) {
            kit::enableNode(node, false);
            createHeart(worldPosition(m_comb), 3);
        }
    }
    return false;
}

// Follows up one combing stroke for both ways of holding the comb; a call that combed nothing is
// ignored.
void P003::combMove(CombStep::Result result) {
    if (!result.combed) return;
    // The old back hair fades by as much as the new style appears: at a style opacity of 100 it is
    // drawn at 155, and at 255 it is gone.
    if (Node* back = node("Parrot_head_B"))
        back->setOpacity(static_cast<uint8_t>(255 - m_styleComb.step().style()->getOpacity()));
    // The first stroke fixes the style, so the sidebar with the other styles leaves. From then on
    // the comb is used without an item.
    if (m_styleComb.takeFirst()) {
        XFBase* b = XFBase::convertToXFBase(m_hairSidebar);
        if (b)
            moveOutItem(m_hairSidebar, m_hairSidebar->getPosition(),
                        m_hairSidebar->getParent()->convertToWorldSpace(b->getSavedPosition()), 0.5f, 0.5f,
                        kit::call([this] { m_hairSidebar->setVisible(false); }), 0);
    }
}

// The common end for a comb led by an item and one held directly. The glitter mask is set up here,
// before step 4 begins, because it depends on the chosen style.
void P003::endHairstyle() {
    stopFingerTip();
    initParrotHeadLight();
    m_step = 4;
    sendToolOut(m_comb, kOutFar, 0);
}

void P003::onHairstyleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:comb");
    // The callback gives the list back its scrolling, which the drag had paused.
    const StyleComb::Release release = m_styleComb.release(node, m_comb, [this] {
        if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_hairSidebar)) {
            scroll->resumeScroll();
            scroll->updateScrollPosition(0, 0);
        }
    });
    switch (release) {
        case StyleComb::Release::Done:
            endHairstyle();
            break;
        // Combing has begun but is not finished: the comb stays on screen and
        // onHairstyleCombTouchAble takes over from there.
        case StyleComb::Release::Rests:
            toolStaysOut(m_comb, 0.1f);
            break;
        // No stroke was made, so the style is still open and the fingertip is offered again if the
        // drag had stopped it.
        case StyleComb::Release::BackToItem:
            if (!m_fingerTipShown) playHairFingerTip();
            break;
        // The item was only tapped. It is made ready after 0.1 seconds instead of at once.
        case StyleComb::Release::Untouched:
            node->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.1f), kit::call([this, node] { m_styleComb.ready(node); })}));
            break;
    }
}

// The comb can be held directly only after a first stroke; before that it must be led by a style
// item, as no style would be known.
bool P003::onHairstyleCombTouchAble(Node* node, XFTouchEvent* event) {
    return m_step == 3 && m_styleComb.isCombing() && StyleComb::grabComb(*this, node, event);
}

bool P003::onHairstyleCombWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* ext = this->node("touch_layer_head_ext");
    Node* head = this->node("touch_layer_head");
    Node* combAnchor = this->node("node_comb");
    if (ext && head && combAnchor) {
        ext->setScale(combAnchor->getScaleX(), combAnchor->getScaleY());
        ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(head)));
        // This test takes the area's scale back out through a factor: at a zoom of 1.5 it passes
        // about 0.67. It differs from the drag by item, which uses the second form of the test
        // without such a factor, so a change to one does not carry over to the other.
        const Vec2 layerFactor(1 / ext->getScaleX(), 1 / ext->getScaleY());
        Node* point = workingPoint(node);
        if (GameUtils::isNodeIntersectOtherNode(point, ext, Vec2(kCombFactor, kCombFactor), layerFactor))
            combMove(m_styleComb.comb(point));
    }
    if (m_styleComb.takeDone()) {
        kit::enableNode(node, false);
        createHeart(worldPosition(node), 3);
    }
    return true;
}

void P003::onHairstyleCombTouchEnded(Node* node, XFTouchEvent*) {
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    endEyeFollow();
    Common::sound.stop("Tool:comb");
    if (m_styleComb.isDone()) {
        endHairstyle();
    } else {
        toolStaysOut(node, 0.2f);
    }
}

// ================================================================================ step 4: glitter

bool P003::onSpraylightTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 4) return false;
    grabTool(node, event, GrabOptions::disabling());
    m_glitter.press(node);
    return true;
}

bool P003::onSpraylightWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_glitter.move(node);
    return true;
}

void P003::onSpraylightTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_glitter.release(node);
    // Leaves the step on release only. Otherwise the spray returns to its place and the glitter
    // sprayed so far stays.
    if (m_glitter.paint().reached(kGoal)) {
        m_step = 5;
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [node] { node->setVisible(false); });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 5: nail file

float P003::filedProgress() {
    // Weighs the claws by their pixel count rather than averaging them. A claw of 1000 pixels
    // filed fully and one of 500 filed by half leave 250 of 1500, so the result is about 0.83. If
    // one claw cannot report progress yet the result is -1, which callers take as not reached.
    int left = 0;
    int initial = 0;
    for (MaskStep& claw : m_claws) {
        const float p = claw.progress();
        if (p < 0) return -1;
        left += static_cast<int>(claw.initialCount() * (1 - p) + 0.5f);
        initial += claw.initialCount();
    }
    return initial > 0 ? 1 - static_cast<float>(left) / initial : -1;
}

bool P003::onFileTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 5) return false;
    grabTool(node, event, GrabOptions::disabling());
    // A stroke is begun on each claw because the file may reach them in any order during one drag.
    for (MaskStep& claw : m_claws) claw.begin(workWorld(node));
    return true;
}

bool P003::onFileWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    const Vec2 s = scaleProduct("node_file");
    const Vec2 inverse(1 / s.x, 1 / s.y);
    Node* area = this->node("touch_layer_nail");
    // A cheap test against the whole nail area comes first. In both tests a factor belongs to the
    // node in the same place of the argument list, so they change places below when the claw comes
    // first.
    if (!area || !GameUtils::isNodeIntersectOtherNode(point, area, Vec2(kClawFactor, kClawFactor), inverse))
        return true;
    for (MaskStep& claw : m_claws) {
        // The claws are tested one by one and not exclusively, so a file lying across two of them
        // works on both.
        if (claw.target() &&
            GameUtils::isNodeIntersectOtherNode(claw.target(), point, inverse, Vec2(kClawFactor, kClawFactor))) {
            GameUtils::onPlayParticle2(node, "nail00_p003", point->getPosition(), "nail00_p003", 0, 1);
            GameUtils::playSound("Tool:nailfile");
            claw.move(worldPosition(point));
        } else if (claw.canvas() && claw.canvas()->isTouchDrawing()) {
            claw.end(worldPosition(point));
        }
    }
    return true;
}

void P003::onFileTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    for (MaskStep& claw : m_claws) claw.end(workWorld(node));
    if (filedProgress() >= kGoal) {
        m_step = 6;
        // What is left on the claws fades away, so each looks fully filed even if the goal was met
        // on the sum.
        for (MaskStep& claw : m_claws) kit::fadeTexture(claw, 0.5f);
        sendToolOut(node, kOutFar, 0, [node] { node->setVisible(false); });
    } else {
        Common::sound.stop("Tool:nailfile");
        returnTool(node);
    }
}

// ================================================================================ step 6: nail polish

void P003::polishCounts(int* painted, int* initial) {
    *painted = 0;
    *initial = 0;
    // Both counts stay 0 without a colour, which is why callers test initial > 0 before dividing.
    // A claw with no progress adds nothing to painted but still adds its pixels to the total: 600
    // painted on one of two claws of 1000 gives 600 of 2000, or 0.3.
    if (m_polishColour < 0) return;
    for (int j = 0; j < kClaws; ++j) {
        MaskStep& step = polishStep(m_polishColour, j);
        const float p = step.progress();
        if (p > 0) *painted += static_cast<int>(p * step.initialCount() + 0.5f);
        *initial += step.initialCount();
    }
}

void P003::sendNailSidebarOut() {
    // Both the poll and the release of the pen can ask for this; the flag lets the sidebar leave
    // only once.
    if (m_nailSidebarOut) return;
    m_nailSidebarOut = true;
    sendSidebarOut(m_nailSidebar, [this] { m_nailSidebar->setVisible(false); });
}

bool P003::onPolishPenTouchAble(Node* node, XFTouchEvent* event) {
    if (!m_penPickable || m_step != 6 || !m_brush) return false;
    // Locks the other pens until this one is back, so two fingers cannot pick two colours for the
    // single brush.
    m_penPickable = false;
    setEyeFollowPos(event);
    m_polishColour = node->getTag();
    GameUtils::stopToolAnimation(m_brush);
    Common::sound.play("Common:itemGrab");
    node->runAction(engine::ScaleTo::create(0.1f, node->getScale() * 1.1f));
    // The brush is laid exactly over the pen and takes the picture of its colour, so when the drag
    // begins it seems to be the pen that comes out.
    m_brush->setPosition(m_brush->getParent()->convertToNodeSpace(worldPosition(node)));
    if (auto* picture = dynamic_cast<XFSprite*>(m_brush))
        picture->loadSpriteTexture(
            kit::numbered("game/common/tools/polish/p003/polish_pen%02d.png", m_polishColour + 1), false, true);
    m_brush->setTag(m_polishColour);
    kit::enableNode(node, false);
    // Strokes go to the masks of the colour just picked. Each claw gets a begin, as the brush may
    // cross several of them.
    for (int j = 0; j < kClaws; ++j) polishStep(m_polishColour, j).begin(workWorld(m_brush));
    return true;
}

// Paints with the brush both when a pen leads it and when it is held directly. The pen passes
// kClawFactor, and the area test then uses a plain 1 for the brush; the direct hold passes
// kCombFactor, which is used as it is. The equality test is exact because the caller hands over
// the same constant.
void P003::polishClaws(float toolFactor, const Vec2& layerFactor, const Vec2& clawFactor) {
    Node* point = workingPoint(m_brush);
    Node* area = node("touch_layer_nail");
    if (!area ||
        !GameUtils::isNodeIntersectOtherNode(
            point, area, Vec2(toolFactor == kClawFactor ? 1 : toolFactor, toolFactor == kClawFactor ? 1 : toolFactor),
            layerFactor))
        return;
    for (int j = 0; j < kClaws; ++j) {
        MaskStep& step = polishStep(m_polishColour, j);
        if (step.target() &&
            GameUtils::isNodeIntersectOtherNode(step.target(), point, clawFactor, Vec2(toolFactor, toolFactor))) {
            const std::string particle = kit::numbered("nailcolor%02d_p003", m_polishColour + 1);
            GameUtils::onPlayParticle2(m_brush, particle, point->getPosition(), particle, 0, 1);
            // This runs on each move, so the sound is started only when it is not already playing.
            if (!Common::sound.isPlaying("Tool:nailbrush")) Common::sound.play("Tool:nailbrush");
            step.move(worldPosition(point));
        } else if (step.canvas() && step.canvas()->isTouchDrawing()) {
            step.end(worldPosition(point));
        }
    }
}

bool P003::onPolishPenWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    // The first move that counts as a pull to the left only starts the drag and pauses the list.
    // Painting begins with the move after it.
    if (!m_penDrag.active()) {
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        m_penDrag.begin(node, m_brush, m_toolsRoot, kRootToolZ, kit::savedScale(m_brush), SidebarDrag::Item::Fades);
        if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_nailSidebar)) scroll->pauseScroll();
        return false;
    }
    if (event && event->touch) m_penDrag.move(event->touch->getLocation());
    const Vec2 s = scaleProduct("node_file");
    const Vec2 inverse(1 / s.x, 1 / s.y);
    polishClaws(kClawFactor, inverse, inverse);
    return false;
}

void P003::onPolishPenTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:nailbrush");
    if (XFBase* b = XFBase::convertToXFBase(m_brush)) b->followNode(nullptr);
    if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
    if (m_polishColour >= 0)
        for (int j = 0; j < kClaws; ++j) polishStep(m_polishColour, j).end(workWorld(m_brush));
    // The order matters: the count decides whether the sidebar leaves, and releaseFromSidebar then
    // reads that flag. A stroke of more than kBegunPixels leaves the brush on screen, a smaller
    // one sends it back to its pen so another colour can be picked.
    int painted = 0;
    int initial = 0;
    polishCounts(&painted, &initial);
    if (painted > kBegunPixels) sendNailSidebarOut();
    if (initial > 0 && static_cast<float>(painted) / initial >= kGoal) {
        // The drag is closed before the brush is sent out, since this path returns before the
        // release below that would otherwise end it.
        m_penDrag.end();
        endNailpolish();
        return;
    }
    releaseFromSidebar(m_brush, node, m_nailSidebar, m_penDrag.end(), m_nailSidebarOut, m_penPickable);
}

bool P003::onNailpolishTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 6 || m_polishColour < 0) return false;
    GrabOptions grab = GrabOptions::disabling();
    // The brush is taken up where it lies instead of being moved under the finger.
    grab.moveToFinger = false;
    grabTool(node, event, grab);
    for (int j = 0; j < kClaws; ++j) polishStep(m_polishColour, j).begin(workWorld(node));
    return true;
}

// The scale factors are 1 here, while the pen drag passes the inverse of the zoom; only the
// enlargement of the brush tip is used.
bool P003::onNailpolishWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    polishClaws(kCombFactor, Vec2(1, 1), Vec2(1, 1));
    return true;
}

void P003::onNailpolishTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    for (int j = 0; j < kClaws; ++j) polishStep(m_polishColour, j).end(workWorld(node));
    int painted = 0;
    int initial = 0;
    polishCounts(&painted, &initial);
    if (initial > 0 && static_cast<float>(painted) / initial >= kGoal) {
        endNailpolish();
    } else {
        Common::sound.stop("Tool:nailbrush");
        returnTool(node);
    }
}

void P003::endNailpolish() {
    m_step = 7;
    kit::enableNode(m_brush, false);
    // On each claw the full polish picture is shown, the painted mask fades over it, and the claw
    // sprite underneath takes the same texture. Gaps in the painting are covered this way.
    for (int k = 0; k < kClaws; ++k) {
        MaskStep& step = polishStep(m_polishColour, k);
        if (step.target()) step.target()->setVisible(true);
        kit::fadeTexture(step, 0.2f);
        auto* claw = sprite(kit::numbered("Parrot_nail02_%02d", k + 1));
        if (claw && step.target()) claw->setTexture(step.target()->getTexture());
    }
    // Ends any move still running on the brush, for instance one back to its resting place, before
    // the exit move takes over its position.
    m_brush->stopAllActions();
    sendToolOut(m_brush, kOutFar, 0, [this] { m_brush->setVisible(false); });
}

// ================================================================================ step 7: wings

int P003::isCompleteDyeing(bool& done, bool& begun) {
    // Reports on the current wing part in the current colour only. Progress becomes pixels by
    // rounding: 0.4 of 5000 gives 2000, and that count is compared with kBegunPixels. Without a
    // colour or a ready mask both flags stay false.
    done = false;
    begun = false;
    if (m_sprayColour < 0) return 0;
    MaskStep& step = wingStep(m_wingPart, m_sprayColour);
    const float p = step.progress();
    if (p < 0) return 0;
    const int count = static_cast<int>(p * step.initialCount() + 0.5f);
    done = p >= kGoal;
    begun = count > kBegunPixels;
    return count;
}

// Blinks the wing part that is next to be dyed. The flag keeps a second call from starting the
// hint on top of itself.
void P003::startWingTip() {
    if (m_wingTip) return;
    m_wingTip = true;
    if (Node* part = sprite(kit::numbered("Parrot_wing02_%02d", m_wingPart + 1)))
        Interaction::tip(part, 0, 3.0f, 0, true, 3.0f, 1.0f);
}

// Stops the hint on each part and not just on the current one, so it does not depend on
// m_wingPart.
void P003::stopWingTips() {
    m_wingTip = false;
    for (int p = 1; p <= kWingParts; ++p)
        if (Node* part = sprite(kit::numbered("Parrot_wing02_%02d", p))) Interaction::stopTip(part);
}

// Runs once for each wing part: finishWingPart clears the flag when the next part begins. Running
// actions are stopped first, so an entry move that has not ended cannot work against the exit.
void P003::sendSpraySidebarOut() {
    if (m_spraySidebarOut) return;
    m_spraySidebarOut = true;
    if (m_spraySidebar) m_spraySidebar->stopAllActions();
    sendSidebarOut(m_spraySidebar, nullptr);
}

void P003::stopSprayParticles() {
    for (Node* particle : m_sprayParticles) GameUtils::pauseParticle(m_spray, particle->getName());
}

void P003::sprayWing(const Vec2& copyFactor) {
    if (m_sprayColour < 0) return;
    XFSprite* copy = wingCopy(m_wingPart, m_sprayColour);
    Node* point = workingPoint(m_spray);
    // The copy is still hidden at this time; it serves as the shape to hit, and the mask's drawing
    // sprite, made visible below, shows the colour.
    if (!copy || !GameUtils::isNodeIntersectOtherNode(point, copy, Vec2(1, 1), copyFactor)) return;
    MaskStep& step = wingStep(m_wingPart, m_sprayColour);
    step.move(worldPosition(point));
    if (step.textureSprite()) step.textureSprite()->setVisible(true);
}

bool P003::onSprayLayerTouchAble(Node* node, XFTouchEvent* event) {
    if (!m_sprayPickable || m_step != 7 || !m_spray) return false;
    // Locks the other cans. The lock is lifted when the can is back at its item, or when the
    // sidebar has returned for the next wing part.
    m_sprayPickable = false;
    setEyeFollowPos(event);
    kit::enableNode(node, false);
    m_sprayColour = node->getTag();
    Common::sound.play("Common:itemGrab");
    node->runAction(engine::ScaleTo::create(0.1f, node->getScale() * 1.1f));
    m_spray->setPosition(m_spray->getParent()->convertToNodeSpace(worldPosition(node)));
    m_spray->setTag(m_sprayColour);
    auto* picture = dynamic_cast<XFSprite*>(m_spray);
    auto* itemPicture = dynamic_cast<XFSprite*>(node);
    // The spray takes the item's own picture file, so the can looks the same in the sidebar and in
    // the hand.
    if (picture && itemPicture) picture->loadSpriteTexture(itemPicture->getSpriteFileName(), false, true);
    wingStep(m_wingPart, m_sprayColour).begin(workWorld(m_spray));
    return true;
}

bool P003::onSprayLayerWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (!m_sprayDrag.active()) {
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        m_sprayDrag.begin(node, m_spray, m_toolsRoot, kRootToolZ, node->getScale() * 1.3f, SidebarDrag::Item::Fades);
        if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_spraySidebar)) scroll->pauseScroll();
        // The emitter list holds only those that were found, so the colour is checked against its
        // size before it is used as an index.
        if (m_sprayColour >= 0 && m_sprayColour < static_cast<int>(m_sprayParticles.size()))
            GameUtils::onPlayParticle(m_spray, m_sprayParticles[static_cast<size_t>(m_sprayColour)]->getName(),
                                      workingPoint(m_spray)->getPosition(),
                                      m_sprayParticles[static_cast<size_t>(m_sprayColour)]->getName(), 0);
        // Played as a loop from the start of the drag, so each release handler has to stop it.
        Common::sound.play("Tool:spray", 0, 0, true, nullptr, 1.0f);
        return false;
    }
    if (event && event->touch) m_sprayDrag.move(event->touch->getLocation());
    const Vec2 s = scaleProduct("node_spray");
    sprayWing(Vec2(1 / s.x, 1 / s.y));
    return false;
}

void P003::onSprayLayerTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:spray");
    if (XFBase* b = XFBase::convertToXFBase(node)) {
        b->restoreSavedPosition();
        b->restoreSavedScale(0.1f);
    }
    if (XFBase* b = XFBase::convertToXFBase(m_spray)) b->restoreSavedScale(0.1f);
    // The stroke is closed before the progress is read below, so the decision rests on the
    // finished stroke.
    if (m_sprayColour >= 0) wingStep(m_wingPart, m_sprayColour).end(workWorld(m_spray));
    stopSprayParticles();
    const bool dragged = m_sprayDrag.end();
    bool done = false;
    bool begun = false;
    isCompleteDyeing(done, begun);
    // The sidebar's flag must be settled before releaseFromSidebar reads it. It decides between
    // resting the can on screen and sending it back.
    if (begun) {
        sendSpraySidebarOut();
        stopWingTips();
    }
    if (done) {
        finishWingPart();
    } else if (releaseFromSidebar(m_spray, node, m_spraySidebar, dragged, m_spraySidebarOut, m_sprayPickable)) {
        startWingTip();
    }
}

bool P003::onSprayTouchAble(Node* node, XFTouchEvent* event) {
    // The can may be held directly only after an item has given it a colour; the colour is used as
    // an index in the lines below.
    if (m_step != 7 || m_sprayColour < 0) return false;
    GrabOptions grab = GrabOptions::disabling();
    grab.moveToFinger = false;
    grabTool(node, event, grab);
    Common::sound.play("Tool:spray", 0, 0, true, nullptr, 1.0f);
    if (m_sprayColour < static_cast<int>(m_sprayParticles.size())) {
        const std::string name = m_sprayParticles[static_cast<size_t>(m_sprayColour)]->getName();
        GameUtils::onPlayParticle(node, name, workingPoint(node)->getPosition(), name, 0);
    }
    wingStep(m_wingPart, m_sprayColour).begin(workWorld(node));
    return true;
}

bool P003::onSprayWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    sprayWing(Vec2(1, 1));
    return true;
}

void P003::onSprayTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFBase* b = XFBase::convertToXFBase(node)) {
        b->setUserRef(nullptr);
        b->restoreSavedScale(0.1f);
    }
    Common::sound.stop("Tool:spray");
    stopSprayParticles();
    wingStep(m_wingPart, m_sprayColour).end(workWorld(node));
    bool done = false;
    bool begun = false;
    isCompleteDyeing(done, begun);
    if (begun) stopWingTips();
    if (done) {
        finishWingPart();
        return;
    }
    XFBase* b = XFBase::convertToXFBase(node);
    // Only the height of the saved place is kept. It is turned into world coordinates, given an x
    // just inside the right screen edge, and turned back into the parent's coordinates for the
    // move.
    const Vec2 to(visibleRect().getMaxX() - kArrivalInset,
                  node->getParent()->convertToWorldSpace(b ? b->getSavedPosition() : node->getPosition()).y);
    Interaction::move(node, TQAniTypeMoveEase, node->getParent()->convertToNodeSpace(to), 0, 0.2f, Vec2(), 1, nullptr,
                      kit::call([b] {
                          if (b) b->setEnabled(true);
                      }));
    GameUtils::playToolAnimation(node, 3);
}

// Closes one wing part. The complete copy is shown over the part, hiding gaps in the spraying, and
// its colour is noted for saving. Either the sidebar is made ready for the next part, or after the
// last one the scene goes on to step 8.
void P003::finishWingPart() {
    if (XFSprite* copy = wingCopy(m_wingPart, m_sprayColour)) copy->setVisible(true);
    m_wingColours[static_cast<size_t>(m_wingPart)] = kit::numbered("%d", m_sprayColour);
    if (m_wingPart < kWingParts - 1) {
        ++m_wingPart;
        // The next part may take another colour, so the sidebar must be able to leave again.
        m_spraySidebarOut = false;
        sendToolOut(m_spray, kOutNear, -1, [this] {
            for (int n = 1; n <= kColours; ++n)
                if (Node* item = sprite(kit::numbered("spray%02d", n))) {
                    // The drag moved, faded and disabled the item it came from. The cans are put
                    // back fully before the sidebar returns, so each colour can be used again.
                    if (XFBase* b = XFBase::convertToXFBase(item)) b->restoreSavedPosition();
                    item->setVisible(true);
                    item->setOpacity(255);
                    kit::enableNode(item, true);
                }
            if (m_spraySidebar) m_spraySidebar->stopAllActions();
            if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_spraySidebar)) {
                scroll->resumeScroll();
                scroll->updateScrollPosition(0, 0);
            }
            Node* panel = m_spraySidebar ? m_spraySidebar->getChildByName("sidebar") : nullptr;
            // The sidebar is placed by its centre, so half the panel's width is taken off the
            // right edge: with the edge at 1000 and a panel 200 wide it stops at 900.
            const float half = panel ? panel->getBoundingBox().size.width / 2 : 0;
            moveInItem(m_spraySidebar, m_spraySidebar->getPosition(),
                       Vec2(visibleRect().getMaxX() - half, worldPosition(m_spraySidebar).y), 0.5f, 0.5f,
                       kit::call([this] {
                           startWingTip();
                           // Picking is allowed only once the sidebar has arrived; until then
                           // m_sprayPickable stays false from the last pick.
                           m_sprayPickable = true;
                           kit::enableNode(m_spraySidebar, true);
                       }),
                       1);
        });
    } else {
        m_step = 8;
        if (m_spraySidebar) m_spraySidebar->setVisible(false);
        kit::enableNode(m_spray, false);
        // The can leaves through a plain move, so this callback calls nextStep itself. m_step
        // already says 8 by then.
        moveOutItem(m_spray, m_spray->getPosition(), Vec2(visibleRect().getMaxX() + kOutNear, worldPosition(m_spray).y),
                    1.5f, 0.5f, kit::call([this] {
                        m_spray->setVisible(false);
                        nextStep();
                    }),
                    0);
    }
}

// ================================================================================ step 8: tail

bool P003::onParrottailTouchAble(Node* node, XFTouchEvent* event) {
    if (!m_tailPickable || m_step != 8) return false;
    m_tailPickable = false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    kit::enableNode(node, false);
    // Cleared at each pick, so that a drag which never reaches the body does not inherit the
    // answer of the last one.
    m_tailOverBody = false;
    XFBase* b = XFBase::convertToXFBase(node);
    // Grows from the saved scale and not from the current one, so repeated picks do not add up.
    node->runAction(
        engine::ScaleTo::create(0.1f, (b ? b->getSavedScaleX() : 1) * 1.1f, (b ? b->getSavedScaleY() : 1) * 1.1f));
    return true;
}

bool P003::onParrottailWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (!event || !event->touch) return false;
    const Vec2 at = node->getParent()->convertToNodeSpace(event->touch->getLocation());
    // The first move that counts as a drag makes a clone under the tools root and hides the item.
    // The hidden item goes on moving with the finger and the clone follows it, which lets the tail
    // be seen outside its sidebar.
    if (!m_tailCopy) {
        if (!event->isDragOut(30, 50, 10)) return false;
        event->setIsClick(false);
        XFBase* b = XFBase::convertToXFBase(node);
        node->runAction(
            engine::ScaleTo::create(0.1f, (b ? b->getSavedScaleX() : 1) * 1.3f, (b ? b->getSavedScaleY() : 1) * 1.3f));
        engine::Action* move = engine::MoveTo::create(0.1f, at);
        move->setTag(kFollowMoveTag);
        node->runAction(move);
        XFBase* clone = b ? b->cloneToNode(m_toolsRoot, kRootToolZ, false, true) : nullptr;
        if (clone && clone->nodeInstance()) {
            m_tailCopy = clone->nodeInstance();
            clone->followNode(node, Vec2(), true, true);
        }
        node->setVisible(false);
        return false;
    }
    // Stops the 0.1 second catch-up move; it would otherwise go on pulling the item away from the
    // place set on the next line.
    node->stopActionByTag(kFollowMoveTag);
    node->setPosition(at);
    Node* ext = this->node("touch_layer_body_ext");
    Node* zoom = this->node("node_tail");
    if (ext && m_body) {
        ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(m_body)));
        if (zoom) ext->setScale(zoom->getScaleX(), zoom->getScaleY());
        m_tailOverBody = GameUtils::isNodeIntersectOtherNode2(node, ext, Vec2(1, 1));
    }
    return false;
}

void P003::onParrottailTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    node->stopAllActions();
    XFBase* b = XFBase::convertToXFBase(node);
    // Dropped away from the body: item and clone travel back together. The lambda holds its own
    // reference to the clone, so it lives until the move ends although the member is already
    // cleared for the next drag.
    if (m_tailCopy && !m_tailOverBody) {
        if (b) b->restoreSavedScale(0.1f);
        engine::RefPtr<Node> copy = m_tailCopy;
        m_tailCopy.reset();
        Interaction::move(node, TQAniTypeMoveEase, b ? b->getSavedPosition() : node->getPosition(), 0, 0.1f, Vec2(), 1,
                          nullptr, kit::call([this, node, copy] {
                              copy->removeFromParent();
                              node->setVisible(true);
                              kit::enableNode(node, true);
                              m_tailPickable = true;
                          }));
        return;
    }
    if (m_tailCopy) {
        if (XFBase* cb = XFBase::convertToXFBase(m_tailCopy.get())) cb->followNode(nullptr);
        m_tailCopy->stopAllActions();
        m_tailCopy->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create()}));
        m_tailCopy.reset();
        if (b) {
            b->restoreSavedScale();
            b->restoreSavedPosition();
        }
    }
    // Reached after a drop on the body and also after a simple tap, so tapping a tail wears it as
    // well. Another tail may still be chosen until the next button is pressed.
    showTail(node);
    showNextButton();
    m_tailPickable = true;
}

void P003::showTail(Node* item) {
    GameUtils::playSound("Common:22222");
    m_tail = item->getTag();
    // The worn tail is the tag plus one, as entry 0 is the original tail: tag 0 shows m_tails[1]
    // and hides the rest, the original included.
    for (size_t n = 0; n < m_tails.size(); ++n) m_tails[n]->setVisible(static_cast<int>(n) == m_tail + 1);
    std::vector<Node*> items;
    for (int n = 1; n <= kTails && m_tailSidebar; ++n)
        if (Node* other = m_tailSidebar->getChildByName(kit::numbered("Parrot_tail%02d", n))) items.push_back(other);
    WornChoice::wear(item, items, m_tailSidebar, item->getLocalZOrder());
}

// ================================================================================ steps 9 and 10: eye make-up

void P003::stopEyeHints(bool lash) {
    for (Node* hint : lash ? m_lashHints : m_shadowHints)
        if (hint) GameUtils::spriteStopFadeInOut(hint);
}

bool P003::onEyeTouchAble(bool lash, Node* node, XFTouchEvent* event) {
    bool& pickable = lash ? m_lashPickable : m_shadowPickable;
    if (!pickable || m_step != (lash ? 10 : 9)) return false;
    pickable = false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    const int n = node->getTag();
    // The tag picks the applicator that belongs to this box. It is laid over the box before the
    // drag shows it.
    Node* tool = applicator(lash, n);
    tool->setPosition(tool->getParent()->convertToNodeSpace(worldPosition(node)));
    XFBase* b = XFBase::convertToXFBase(node);
    node->runAction(engine::ScaleTo::create(0.1f, (b ? b->getSavedScale() : 1) * 1.1f));
    (lash ? m_lashes[static_cast<size_t>(n)] : m_shadows[static_cast<size_t>(n)]).begin(workWorld(tool));
    return true;
}

bool P003::onEyeWillMoveTo(bool lash, Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    const int n = node->getTag();
    Node* tool = applicator(lash, n);
    SidebarDrag& drag = lash ? m_lashDrag : m_shadowDrag;
    int& shown = lash ? m_shownEyelash : m_shownEyeshadow;
    auto stepOf = [this, lash](int k) -> MaskStep& {
        return lash ? m_lashes[static_cast<size_t>(k)] : m_shadows[static_cast<size_t>(k)];
    };
    if (!drag.active()) {
        // The eyeshadow list scrolls, so the finger must first pull to the left. The eyelashes
        // have no such condition and come along at the first move.
        if (!lash && (!event || !event->isDragOutLeft(20, 50, 10))) return false;
        // When another kind is taken up, its hint blinks on the eye and the one painted before is
        // hidden to make room. If the same kind is taken again its painting stays, and the stroke
        // goes on from there.
        if (n != shown) {
            stopEyeHints(lash);
            Node* hint = (lash ? m_lashHints : m_shadowHints)[static_cast<size_t>(n)];
            if (hint) GameUtils::spriteFadeInOut(hint, 0);
            if (shown >= 0 && stepOf(shown).textureSprite()) stepOf(shown).textureSprite()->setVisible(false);
        }
        XFBase* toolBase = XFBase::convertToXFBase(tool);
        drag.begin(node, tool, m_toolsRoot, kRootToolZ, toolBase ? toolBase->getSavedScale() : 1);
        if (!lash)
            if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_shadowSidebar)) scroll->pauseScroll();
        return false;
    }
    if (event && event->touch) drag.move(event->touch->getLocation());
    Node* ext = this->node("touch_layer_eye_ext");
    Node* eyeAnchor = this->node("node_eye");
    Node* plain = this->node("Parrot_eyeShadow01");
    // On a wide-screen device the position is not tested, and painting starts wherever the
    // applicator is. Elsewhere its tip must touch the enlarged eye area.
    bool over = Common::isWideScreenDevice();
    if (ext && eyeAnchor && plain) {
        ext->setScale(eyeAnchor->getScaleX() * 0.8f, eyeAnchor->getScaleY() * 0.8f);
        ext->setPosition(ext->getParent()->convertToNodeSpace(worldPosition(plain)));
        over = over || GameUtils::isNodeIntersectOtherNode2(workingPoint(tool), ext, Vec2(kEyeFactor, kEyeFactor));
    }
    if (!over) return false;
    (lash ? m_eyelash : m_eyeshadow) = n;
    MaskStep& step = stepOf(n);
    // The first touch of a new kind replaces the old one, which fades out in half a second. The
    // new mask may still be fading or transparent from an earlier swap, so its action is stopped
    // and its opacity set back to 255; then it is cleared, and the painting starts from nothing.
    if (n != shown) {
        if (shown >= 0 && stepOf(shown).textureSprite()) {
            Node* old = stepOf(shown).textureSprite();
            old->setCascadeOpacityEnabled(true);
            old->runAction(engine::FadeTo::create(0.5f, 0));
        }
        if (Node* picture = step.textureSprite()) {
            picture->stopAllActions();
            picture->setOpacity(255);
        }
        if (step.texture()) step.texture()->clear(0, 0, 0, 0);
        if (step.canvas()) step.canvas()->clear(0, 0, 0, 0);
        // From now on this is the kind on the eye; further moves with it add to the mask instead
        // of clearing it.
        shown = n;
    }
    if (step.textureSprite()) step.textureSprite()->setVisible(true);
    GameUtils::playSound(lash ? "Tool:eyelash" : "Tool:eyeshaow");
    stopEyeHints(lash);
    if (drag.active()) GameUtils::onPlayParticle2(workingPoint(tool), "flashing", Vec2(), "flashing", 0, 1);
    step.move(workWorld(tool));
    return false;
}

void P003::onEyeTouchEnded(bool lash, Node* node, XFTouchEvent*) {
    endEyeFollow();
    const int n = node->getTag();
    Node* tool = applicator(lash, n);
    SidebarDrag& drag = lash ? m_lashDrag : m_shadowDrag;
    const int shown = lash ? m_shownEyelash : m_shownEyeshadow;
    if (lash) {
        // The drag of another kind hid this painting when it began. If that kind never reached the
        // eye, shown is unchanged and the earlier make-up comes back here.
        if (shown >= 0 && m_lashes[static_cast<size_t>(shown)].textureSprite())
            m_lashes[static_cast<size_t>(shown)].textureSprite()->setVisible(true);
        for (MaskStep& s : m_lashes) s.end(workWorld(tool));
    } else {
        if (shown >= 0 && m_shadows[static_cast<size_t>(shown)].textureSprite())
            m_shadows[static_cast<size_t>(shown)].textureSprite()->setVisible(true);
        for (MaskStep& s : m_shadows) s.end(workWorld(tool));
    }
    stopEyeHints(lash);
    const bool dragged = drag.end();
    node->stopAllActions();
    bool& pickable = lash ? m_lashPickable : m_shadowPickable;
    if (dragged) {
        tool->setVisible(true);
        // Picking stays locked until the applicator is back at its box. After a tap there is no
        // way back to wait for, so the lock is lifted at once.
        returnToItem(tool, node, lash ? nullptr : m_shadowSidebar, &pickable);
    } else {
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        pickable = true;
    }
}

// Make-up has no goal to reach: more than kBegunPixels painted is enough to offer the next button,
// and the player decides when it is finished. With no kind chosen there is no mask to ask.
void P003::checkEye(bool lash) {
    const int chosen = lash ? m_eyelash : m_eyeshadow;
    if (chosen < 0) return;
    MaskStep& step = lash ? m_lashes[static_cast<size_t>(chosen)] : m_shadows[static_cast<size_t>(chosen)];
    const float p = step.progress();
    if (p > 0 && p * step.initialCount() > kBegunPixels) showNextButton();
}

// ================================================================================ step 11: show and dress-up

void P003::showStage() {
    // The bounds check covers both a tail that was never chosen, -1, and a list shorter than
    // expected. The original tail at entry 0 is not animated here.
    if (m_tail >= 0 && m_tail + 1 < static_cast<int>(m_tails.size())) {
        XFSkeletonAnimation* tail = m_tails[static_cast<size_t>(m_tail + 1)];
        tail->setVisible(true);
        tail->playAnimation("aniClick", true);
    }
    ShowStage show;
    show.dressed = [this] {
        if (m_tail < 0 || m_tail + 1 >= static_cast<int>(m_tails.size())) return;
        XFSkeletonAnimation* tail = m_tails[static_cast<size_t>(m_tail + 1)];
        tail->playAnimation("aniIdle", false);
        tail->playAnimation("aniClick", false);
        tail->setCompleteListener([this, tail](int, int) {
            // After each flick the tail waits 5 seconds plus a random part in tenths before the
            // next: a draw of 20 gives 7 seconds. The listener fires again at the end of that
            // flick, so the cycle keeps itself going.
            runActionDelay(5 + XFUtils::randomInt(50) * 0.1f, [tail] { tail->playAnimation("aniClick", false); });
        });
    };
    runShowStage(show);
}

void P003::applyCloth(int category, int item) {
    // Draws up to 19 out of 100 pass, so the parrot moves its beak at about one in five changes of
    // clothes.
    if (XFUtils::randomInt(100) <= 19)
        if (XFSkeletonAnimation* mouth = skeleton("parrot_mouse")) mouth->playAnimation("aniAction", false);
    clothTable().apply(*this, category, item);
}

// Stores the choices as the zero-based indexes the steps kept. The tail is saved as the item's tag
// and not as its place in m_tails, which is one higher, and the wing colours go as a list of
// strings, one for each part.
void P003::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    save->setParrotHairIndex(m_styleComb.chosen());
    save->setParrotZhijia(m_polishColour);
    save->setParrotYanjiemao(m_eyelash);
    save->setParrotYanying(m_eyeshadow);
    save->setParrotClothes(clothesToSave());
    save->setParrotTail(m_tail);
    save->setParrotYumao(m_wingColours);
    save->setFinishGameIdx(game_number::kParrot);
}
