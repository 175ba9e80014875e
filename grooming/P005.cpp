/*
 * Runs the cat grooming scene as a chain of numbered steps: water, cutting, shaving, nail filing,
 * polish, eyeshadow, lenses, stencil, spray and the final show. m_step is the shared state: a
 * touch-end handler, the next button or completeSpray moves it on, and nextStep() then brings in
 * the tools or sidebar for the step it finds there. The rubbing tools feed their strokes to
 * MaskStep objects, whose progress is tested both by checkFinishState() during the touch and by
 * the handler when the touch ends. Sidebar items are dragged as copies or, for polish, through one
 * shared brush, and the list's scrolling is paused meanwhile. Choices are kept as indices or
 * numbers, with -1 or 0 for none, until saveGameDataWheFinish() writes them out.
 */
#include "grooming/P005.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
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
#include "scene/hints/TipArrowSprite.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kSideNames[] = {"L", "R"};
constexpr int kCopyZ = 999;
constexpr int kRootToolZ = 999999;
constexpr int kToolParticleZ = 9999;
constexpr int kArrowZ = 9999;
constexpr int kMoveTag = 1;
// Hit factors of the working points: the file and the brush over the popup, the eyeshadow over
// its area.
constexpr float kPawFactor = 1.5384616f;
constexpr float kEyeFactor = 2.857143f;
constexpr float kPupilOffset = 5.0f;
// The stencil lies (and a dragged one is carried) 1.3 times its sidebar size.
constexpr float kStencilScale = 1.3f;

GroomingRegistration<P005> s_registration(game_number::kCat, LayoutPreload::Registered);

// Categories 1 to 3; category 4 (the tail) is worn as a skin.
const ClothTable& clothTable() {
    // Built on the first call and shared from then on. init() uses it to hide the clothing nodes
    // and applyCloth() to dress the cat, so a part added here takes part in both.
    static const ClothTable s_table{{
        {"cloth_cat_",
         "game/common/cloth/p005/item/cat_cloth%02d_%s.png",
         {{"cloth_l", "l"},
          {"cloth_r", "r"},
          {"cloth_shang1", "shang1"},
          {"cloth_shang2", "shang2"},
          {"cloth_shang3", "shang3"},
          {"cloth_xia1", "xia1"}}},
        {"cloth_cat_", "game/common/cloth/p005/item/cat_head%02d_%s.png", {{"head_hou", "hou"}, {"head_qian", "qian"}}},
        {"cloth_cat_", "game/common/cloth/p005/item/cat_necklace%02d%s.png", {{"necklace", ""}}},
    }};
    return s_table;
}

}  // namespace

int P005::colourNumber(int colour) {
    // Maps a zero-based pen index to the number used in the overlay and nail picture names. The
    // last two entries are swapped: index 4 gives 6 and index 5 gives 5. The brush picture and the
    // particles don't go through this table but use index + 1, so index 4 pairs polish_pen05 with
    // color06. An index out of range gives 0.
    static const int kNumbers[kColours] = {1, 2, 3, 4, 6, 5};
    return colour >= 0 && colour < kColours ? kNumbers[colour] : 0;
}

// ================================================================================ set-up

bool P005::init() {
    // Both calls have to succeed before the named lookups below, since those read from the loaded
    // layout.
    if (!GroomingScene::init()) return false;
    if (!initSceneJson(kLayout)) return false;
    // The root is the parent for dragged copies and for the polish brush, so their positions are
    // converted from world space into this node's space.
    m_root = m_sceneLayout;
    m_cat = layer("layer_cat");
    setAnimalLayer(m_cat);
    m_lensLeft = sprite("contactlenses_L");
    m_lensRight = sprite("contactlenses_R");
    setEyeSprite(m_lensLeft, m_lensRight, kPupilOffset);

    initSideLayer({"", "", "", ""});
    // The clothing nodes start hidden; names that the layout lacks are skipped.
    for (const std::string& name : clothTable().nodeNames())
        if (Node* n = node(name)) n->setVisible(false);
    m_tailSkeleton = skeleton("ani_cat_tail");
    // Skin 00 is the starting tail. applyCloth() replaces it when an item of category 4 is chosen.
    if (m_tailSkeleton) m_tailSkeleton->setSkin("tail00");

    m_bottleLayer = layer("layer_bottle");
    parkTool(m_bottleLayer);
    wireTool(m_bottleLayer, &P005::onBottleTouchAble, &P005::onBottleWillMoveTo, &P005::onBottleTouchEnded);
    initWaterStep();

    m_scissorsLayer = layer("layer_scissors");
    parkTool(m_scissorsLayer);
    wireTool(m_scissorsLayer, &P005::onScissorsTouchAble, &P005::onScissorsWillMoveTo, &P005::onScissorsTouchEnded);
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors"))
        blades->setCompleteListener([this, blades](int, int) {
            // The snipping keeps itself going: onScissorsTouchAble() starts one unlooped run, and
            // each completion plays the sound and starts the next while the tool is held. Letting
            // go clears the flag, so the current snip finishes and no other follows.
            if (!m_scissorsHeld) return;
            Common::sound.play("Tool:scissors");
            blades->playAnimation("aniAction", false);
        });
    initCutStep();

    m_clipperLayer = layer("layer_clipper");
    m_clipperArea = layer("clipperArea");
    parkTool(m_clipperLayer);
    wireTool(m_clipperLayer, &P005::onClipperTouchAble, &P005::onClipperWillMoveTo, &P005::onClipperTouchEnded);
    initShaveStep();

    m_popLayer = layer("layer_pop");
    if (m_popLayer) {
        // Centre first, then save: finishPolish() sends the popup back to this saved position.
        // Saving before the change would make it slide sideways on its way out, because step 4
        // brings it in along the vertical alone.
        m_popLayer->setPositionX(visibleRect().getMidX());
        if (XFBase* b = XFBase::convertToXFBase(m_popLayer)) b->saveCurrentPosition();
        m_nailPop = m_popLayer->getChildByName("nailPop");
    }
    m_fileSprite = sprite("file");
    parkTool(m_fileSprite);
    wireTool(m_fileSprite, &P005::onFileTouchAble, &P005::onFileWillMoveTo, &P005::onFileTouchEnded);
    initAllSnail();

    m_nailSidebar = layer("layer_sidebar_nail");
    scroll_sidebar::park(*this, m_nailSidebar, true);
    // The handlers read a pen's tag as the zero-based colour index, which also selects the pair of
    // masks in colourStep().
    kit::wireItems(this, scroll_sidebar::scrollOf(m_nailSidebar), "polish_pen%02d", kColours,
                   &P005::onPolishPenTouchAble, &P005::onPolishPenWillMoveTo, &P005::onPolishPenTouchEnded);
    m_polishBrush = sprite("nail_polish");
    if (m_polishBrush) m_polishBrush->setVisible(false);
    initNailpolish();

    m_eyeSidebar = layer("layer_sidebar_eyemakeup");
    scroll_sidebar::park(*this, m_eyeSidebar, true);
    kit::wireItems(this, scroll_sidebar::scrollOf(m_eyeSidebar), "item%02d", kEyeshadows, &P005::onEyeshadowTouchAble,
                   &P005::onEyeshadowWillMoveTo, &P005::onEyeshadowTouchEnded);
    initEyeshadow();

    m_lensSidebar = layer("layer_sidebar_eyeball");
    scroll_sidebar::park(*this, m_lensSidebar, true);
    for (int n = 1; n <= kLenses; ++n) {
        for (int side = 0; side < kSides; ++side) {
            Node* item = m_lensSidebar
                             ? m_lensSidebar->getChildByName(kit::numbered("contactlenses%02d_%s", n, kSideNames[side]))
                             : nullptr;
            if (!item) continue;
            // The left and right item of one lens share a tag, because the tag names the lens and
            // not the eye. Which eye gets it is decided in onEyeBallTouchEnded() by where the copy
            // is dropped.
            item->setTag(n - 1);
            kit::keepPlace(item);
            wireTool(item, &P005::onEyeBallTouchAble, &P005::onEyeBallWillMoveTo, &P005::onEyeBallTouchEnded);
        }
    }
    // Lens choices are one-based, so 0 stands for an eye that has no new lens. The stencil index
    // is zero-based and uses -1 for none.
    m_lensChoices = {0, 0};
    m_lensItems = {nullptr, nullptr};
    m_tattooIndex = -1;
    m_placedStencil.reset();

    m_tattooSidebar = layer("layer_sidebar_tattoo");
    scroll_sidebar::park(*this, m_tattooSidebar, true);
    m_tattooLayer = layer("layer_tattoo");
    if (m_tattooLayer) {
        m_tattooLayer->setVisible(true);
        if (Node* parent = m_tattooLayer->getParent()) {
            // The arrow becomes a sibling of the tattoo layer, so the layer's own position can be
            // used for it without conversion. It stays hidden until playButtonArrowTip3() runs.
            m_tattooArrow = TipArrowSprite::create("game/common/arrowSmall.png",
                                                   m_tattooLayer->getPosition() + Vec2(50, 50), 0, 1.0f);
            if (m_tattooArrow) {
                parent->addChild(m_tattooArrow, kArrowZ);
                m_tattooArrow->setVisible(false);
                m_tattooArrow->updateRotation(-45);
            }
        }
        for (int n = 1; n <= kTattoos; ++n) {
            if (Node* drawing = m_tattooLayer->getChildByName(kit::numbered("tattoo_draw%02d", n))) {
                drawing->setVisible(true);
                // The drawings are visible but fully transparent, so nothing shows before the
                // spray step, which takes the one that matches the chosen stencil.
                drawing->setOpacity(0);
            }
        }
    }
    kit::wireItems(this, scroll_sidebar::scrollOf(m_tattooSidebar), "tattoo%02d", kTattoos, &P005::onTattooTouchAble,
                   &P005::onTattooWillMoveTo, &P005::onTattooTouchEnded);

    m_spraySprite = sprite("spray");
    parkTool(m_spraySprite);
    wireTool(m_spraySprite, &P005::onSprayTouchAble, &P005::onSprayWillMoveTo, &P005::onSprayTouchEnded);
    if (m_spraySprite) {
        m_spraySprite->setVisible(false);
        for (int n = 1; n <= kTattoos; ++n) {
            if (Node* particle = m_spraySprite->getChildByName(kit::numbered("Particle%02d", n))) {
                // The particle children are hidden and paused here; sprayParticle() later picks
                // the one that belongs to the stencil, and onSprayTouchAble() shows and starts it.
                particle->setVisible(false);
                GameUtils::pauseParticle(m_spraySprite, particle->getName());
            }
        }
    }

    m_makeupSkeleton = skeleton("ani_makeup");
    // The same skeleton serves as the eye skeleton and carries the makeup skins, which is why step
    // 6 stops the blinking before it works on a flat picture in its place.
    setEyeSkeleton(m_makeupSkeleton);
    if (m_makeupSkeleton) m_makeupSkeleton->setSkin("makeup00");
    m_earSkeleton = skeleton("ani_ear");
    // The listener keeps the ear moving: the end of one run schedules the next. The first run is
    // started in onEnterTransitionDidFinish().
    if (m_earSkeleton) m_earSkeleton->setCompleteListener([this](int t, int l) { setEarCompleteListener(t, l); });
    return true;
}

// Water is the one body step set up to paint; cutting and shaving erase, each on its own body
// sprite.
void P005::initWaterStep() { m_water.setUp(MaskStep::Kind::Paint, sprite("catbody3"), 3.0f, 0); }

void P005::initCutStep() { m_cut.setUp(MaskStep::Kind::Erase, sprite("catbody2"), 4.0f); }

void P005::initShaveStep() { m_shave.setUp(MaskStep::Kind::Erase, sprite("catbody4"), 4.0f); }

void P005::initAllSnail() {
    // Each paw gets a mask of its own, so a stroke can end on one while it goes on over the other.
    // filedProgress() judges the two together.
    for (int side = 0; side < kSides; ++side)
        m_paws[static_cast<size_t>(side)].setUp(MaskStep::Kind::Erase,
                                                sprite(std::string("paws01_") + kSideNames[side]), 2.5f);
}

void P005::initNailpolish() {
    // The finished nail pictures stay hidden until finishPolish() shows the one for the chosen
    // colour.
    for (int k = 1; k <= kColours; ++k)
        if (Node* nail = sprite(kit::numbered("nail%02d", k))) nail->setVisible(false);
    for (int c = 0; c < kColours; ++c) {
        for (int side = 0; side < kSides; ++side) {
            // Builds an overlay for each pair of colour and paw up front, so changing the pen
            // before the colour is fixed merely means using another pair of masks.
            XFSprite* paw = sprite(std::string("paws01_") + kSideNames[side]);
            XFSprite* overlay =
                XFSprite::create(kit::numbered("game/p005_cat/color/color%02d.png", colourNumber(c)), true);
            // A pair without a paw, parent or picture is left without set-up. polishMove()
            // therefore tests target() and canvas() before it uses a step.
            if (!paw || !paw->getParent() || !overlay) continue;
            // One picture serves both paws; the right one is mirrored.
            if (side == 1) overlay->setScaleX(-1);
            overlay->setVisible(false);
            overlay->setPosition(paw->getPosition());
            overlay->setAnchorPoint(paw->getAnchorPoint());
            // Added beside the paw and one level above it. Having the same parent is what makes
            // the copied position and anchor line up.
            paw->getParent()->addChild(overlay, paw->getLocalZOrder() + 1);
            colourStep(c, side).setUp(MaskStep::Kind::Paint, overlay, 0, 2);
        }
    }
}

void P005::initEyeshadow() {
    for (int i = 0; i < kEyeshadows; ++i) {
        XFSprite* region = sprite(kit::numbered("makeup%02d", i + 1));
        if (!region || !region->getParent()) continue;
        m_shadows[static_cast<size_t>(i)].setUp(MaskStep::Kind::Paint, region, 0, 2);
        // A clone of the region, fully transparent at first, lies above it as a hint. It pulses to
        // show where the shade goes, while the region itself remains free to be the paint target.
        XFBase* hint = region->cloneToNode(region->getParent(), region->getLocalZOrder() + 1, false, true);
        if (Node* copy = hint ? hint->nodeInstance() : nullptr) {
            copy->setVisible(true);
            copy->setOpacity(0);
            m_shadowHints[static_cast<size_t>(i)] = copy;
        }
    }
    // The bare-lid picture can be erased under the shadow. It is hidden for now, since the
    // skeleton shows the face until step 6 exchanges the two.
    if (m_base.setUp(MaskStep::Kind::Erase, sprite("makeup00"), 0)) kit::showTexture(m_base, false);
}

// ================================================================================ life cycle

void P005::onEnterTransitionDidFinish() {
    GroomingScene::onEnterTransitionDidFinish();
    startBlinking();
    // Set before the first run, as setEarCompleteListener() ends the chain when the flag is false.
    m_earEnabled = true;
    if (m_earSkeleton) m_earSkeleton->playAnimation("aniAction", false);
}

void P005::setEarCompleteListener(int, int) {
    if (!m_earEnabled || !m_earSkeleton) return;
    XFSkeletonAnimation* ear = m_earSkeleton;
    // Waits 4 seconds plus a random number of tenths, so a draw of 15 gives 5.5 seconds. The flag
    // is tested again inside the callback because it can change during the wait.
    ear->runActionDelay(4 + XFUtils::randomInt(30) * 0.1f, [this, ear] {
        if (m_earEnabled) ear->playAnimation("aniAction", false);
    });
}

// ================================================================================ step machine

void P005::nextStep() {
    // Enters the step that m_step already names and doesn't advance it: a caller has to set m_step
    // first, or the same step would be brought in again. A value outside 1 to 10 does nothing
    // beyond ending the eye follow.
    endEyeFollow();
    switch (m_step) {
        case 1:
            zoomToolIn("node_bottle", 0.5f, m_bottleLayer, true);
            break;
        case 2:
            zoomStep("node_scissors", 1.0f, [this] {
                Common::sound.play("cat:cat_05");
                bringToolIn(m_scissorsLayer, 0, true, nullptr);
            });
            break;
        case 3:
            zoomStep("node_clipper", 1.0f, [this] {
                Common::sound.play("cat:cat_03");
                bringToolIn(m_clipperLayer, 0, true, nullptr);
            });
            break;
        case 4: {
            Common::sound.play("Common:popup");
            if (!m_popLayer) break;
            // Only the height changes here; the horizontal position was centred in init(). The
            // file is brought in from the callback, once the popup has arrived.
            const Vec2 to(m_popLayer->getPositionX(), visibleRect().getMidY());
            moveInItem(m_popLayer, m_popLayer->getPosition(), to, 0.5f, 0.5f,
                       kit::call([this] { bringToolIn(m_fileSprite, 0, true, nullptr); }), 2);
            break;
        }
        case 5:
            Common::sound.play("cat:cat_04");
            scroll_sidebar::bringIn(*this, m_nailSidebar, [this] {
                if (!m_polishBrush || !m_root) return;
                // The brush is moved under the root before it is placed, because the point is
                // converted into the root's space. This waits for the sidebar's arrival, since the
                // height is read from the sidebar's place at that moment.
                GameUtils::layerChange(m_polishBrush, m_root, 0);
                const Vec2 at(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_nailSidebar).y);
                m_polishBrush->setPosition(m_root->convertToNodeSpace(at));
                m_polishBrush->setLocalZOrder(kRootToolZ);
                kit::enableNode(m_polishBrush, false);
                wireTool(m_polishBrush, &P005::onNailpolishTouchAble, &P005::onNailpolishWillMoveTo,
                         &P005::onNailpolishTouchEnded);
                // The place is kept after the brush has been positioned, so that the spot beside
                // the right edge is what gets remembered. The brush stays hidden and disabled
                // here; a pen has to be dragged out first.
                kit::keepPlace(m_polishBrush);
                m_polishBrush->setVisible(false);
            });
            break;
        case 6:
            // The flat picture is shown before the skeleton is hidden, so the lids are covered
            // throughout. Strokes can erase this picture, and the skeleton gets its skin back when
            // the next button is pressed.
            kit::showTexture(m_base, true);
            if (m_makeupSkeleton) {
                m_makeupSkeleton->stopAllActions();
                m_makeupSkeleton->setVisible(false);
            }
            stopBlinking();
            zoomStep("node_eye", 1.0f, [this] {
                m_eyeShadowArea = layer("eyeShadowArea");
                Node* eye = node("node_eye");
                if (m_eyeShadowArea && eye && m_eyeShadowArea->getParent()) {
                    // The area is fitted in the zoom callback because the world position it is
                    // converted from depends on how the scene is zoomed. Eyeshadow takes effect
                    // only after the tool's point has met this area.
                    m_eyeShadowArea->setScale(eye->getScaleX(), eye->getScaleY());
                    m_eyeShadowArea->setPosition(
                        m_eyeShadowArea->getParent()->convertToNodeSpace(worldPosition(layer("layer_bg"))));
                }
                scroll_sidebar::bringIn(*this, m_eyeSidebar);
            });
            break;
        case 7:
            startBlinking();
            bringSidebarIn(m_lensSidebar, "sidebar", nullptr);
            break;
        case 8:
            zoomStep("node_tattoo", 1.0f, [this] { scroll_sidebar::bringIn(*this, m_tattooSidebar); });
            break;
        case 9: {
            if (!m_spraySprite || !m_tattooLayer) break;
            kit::enableNode(m_spraySprite, false);
            // One level above the placed stencil, so the can passes in front of it.
            if (m_placedStencil) m_spraySprite->setLocalZOrder(m_placedStencil->getLocalZOrder() + 1);
            // Stencil index and drawing number differ by one: index 2 works on tattoo_draw03.
            m_spray.setUp(m_tattooLayer->getChildByName(kit::numbered("tattoo_draw%02d", m_tattooIndex + 1)));
            m_spray.setDoneAbove(254);
            bringToolIn(m_spraySprite, 0, true, nullptr);
            break;
        }
        case 10:
            showStage();
            break;
        default:
            break;
    }
}

void P005::checkFinishState(float) {
    // Polled while the player works. It marks a step's success once, guarded by the done flags,
    // but leaves m_step alone: the tool is still in the hand, and the touch-end handler makes the
    // actual change of step.
    switch (m_step) {
        case 1:
            if (!m_waterDone && m_water.reached(kWaterGoal)) succeedOnce(m_waterDone, m_bottleLayer, 1, false);
            break;
        case 2:
            if (!m_cutDone && m_cut.reached(kGoal)) succeedOnce(m_cutDone, m_scissorsLayer, 2, false);
            break;
        case 3:
            if (!m_shaveDone && m_shave.reached(kGoal)) succeedOnce(m_shaveDone, m_clipperLayer, 3);
            break;
        case 4:
            // The popup gets its own particle here, in addition to the success call, as the work
            // of this step is done on the popup.
            if (!m_fileDone && filedProgress() >= kGoal) {
                GameUtils::playParticle(m_popLayer, kStepParticle, Vec2(), kParticleZ, true);
                succeedOnce(m_fileDone, m_fileSprite, 4, false);
            }
            break;
        case 5:
            // Without a chosen colour there is no pair of masks to look at, so the index has to be
            // tested before the progress.
            if (m_polishDone || m_polishIndex < 0) break;
            // As soon as enough is painted the colour can't be changed any more. Doing it here
            // lets the sidebar leave while the brush is still being dragged.
            if (!m_polishColorFixed && polishPainted() > kBegunPixels) fixPolishColour();
            if (polishedProgress() >= kGoal) {
                GameUtils::playParticle(m_popLayer, kStepParticle, Vec2(), kParticleZ, true);
                succeedOnce(m_polishDone, m_polishBrush, 5, false);
            }
            break;
        case 6:
            checkShadow();
            break;
        default:
            break;
    }
}

void P005::finishToolStep(Node* tool, MaskStep& step, float fade, float extra, float delay) {
    // Common ending for the water, cutting, shaving and filing tools. It fades the mask's picture,
    // stops the tool's own animation and hides the tool after it has left. Callers set m_step
    // beforehand, so whatever follows the exit finds the new step.
    kit::fadeTexture(step, fade);
    GameUtils::stopToolAnimation(tool);
    sendToolOut(tool, extra, delay, [tool] { tool->setVisible(false); });
}

// ================================================================================ steps 1 to 3

bool P005::onBottleTouchAble(Node* node, XFTouchEvent* event) {
    grabTool(node, event);
    if (XFSkeletonAnimation* bottle = skeleton("ani_bottle")) bottle->playAnimation("aniActiom", true);
    // Strokes follow the tool's working point in world space, not the finger. Touching, moving and
    // ending use the same point, which keeps the stroke in one piece.
    m_water.begin(workWorld(node));
    return true;
}

bool P005::onBottleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_water.move(workWorld(node));
    if (Common::sound.play("Tool:water02") == 0) Common::sound.play("Tool:water02");
    return true;
}

void P005::onBottleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_water.end(workWorld(node));
    if (XFSkeletonAnimation* bottle = skeleton("ani_bottle")) bottle->playAnimation("aniIdle", false);
    if (m_water.reached(kWaterGoal)) {
        // The goal is tested on release, after the last stroke has been ended, so that stroke
        // counts as well.
        m_step = 2;
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        // Returns the bottle only while the scene is still in step 1, so a late release can't pull
        // it back after the step has changed.
        finishToolStep(node, m_water, 1.0f, kOutNear, 0);
    } else if (m_step == 1) {
        returnTool(node);
    }
}

bool P005::onScissorsTouchAble(Node* node, XFTouchEvent* event) {
    grabTool(node, event);
    m_cut.begin(workWorld(node));
    // The blades' complete listener reads this flag when the run started below ends. If it weren't
    // set, the scissors would snip just once.
    m_scissorsHeld = true;
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors")) blades->playAnimation("aniAction", false);
    return true;
}

bool P005::onScissorsWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    // The particle is placed with the point's local position because it belongs to the tool,
    // whereas the mask below needs the world position of the same point.
    GameUtils::onPlayParticle2(node, "hair01_p005", point->getPosition(), "hair01_p005", kToolParticleZ, 1);
    m_cut.move(worldPosition(point));
    return true;
}

void P005::onScissorsTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:scissors");
    // The scissors start a new stroke where they are let go (the cut goes on from there).
    m_cut.end(workWorld(node), true);
    m_scissorsHeld = false;
    if (m_cut.reached(kGoal)) {
        m_step = 3;
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        finishToolStep(node, m_cut, 0.2f, kOutNear, 0);
    } else {
        returnTool(node);
    }
}

bool P005::clipperOverArea() {
    Node* anchor = node("node_clipper");
    if (!m_clipperArea || !m_clipperLayer || !anchor || !m_cat || !m_clipperArea->getParent()) return false;
    // The area is fitted to the cat again on every call, before the hit test, so the test stays
    // right after the zoom has moved or scaled the scene. If any of the nodes is missing the
    // result is false, which means idle sound and no hair.
    m_clipperArea->setScale(anchor->getScaleX(), anchor->getScaleY());
    m_clipperArea->setPosition(m_clipperArea->getParent()->convertToNodeSpace(worldPosition(m_cat)));
    // Cancels the clipper's own scale in the hit test: at scale 1.25 the factor is 0.8, and the
    // two multiply to 1. The scale must not be zero.
    const Vec2 factor(1 / m_clipperLayer->getScaleX(), 1 / m_clipperLayer->getScaleY());
    return GameUtils::isNodeIntersectOtherNode2(workingPoint(m_clipperLayer), m_clipperArea, factor);
}

bool P005::onClipperTouchAble(Node* node, XFTouchEvent* event) {
    GrabOptions grab;
    // No grab sound, since the running motor takes its place; onClipperTouchEnded() has to stop
    // that sound again.
    grab.sound = nullptr;
    grabTool(node, event, grab);
    if (XFSkeletonAnimation* clipper = skeleton("ani_clipper")) clipper->playAnimation("aniAction", true);
    Common::sound.play("Tool:razor_idle", 0, 0, true, nullptr, 1.0f);
    m_shave.begin(workWorld(node));
    return true;
}

bool P005::onClipperWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    if (clipperOverArea()) {
        GameUtils::playSound("Tool:razor_action");
        GameUtils::onPlayParticle2(node, "hair01_p005", point->getPosition(), "hair01_p005", kToolParticleZ, 1);
    } else {
        // Off the fur the cutting sound stops and the idle sound is started if it isn't already
        // running. Without that test each move would start it anew.
        Common::sound.stop("Tool:razor_action");
        if (!Common::sound.isPlaying("Tool:razor_idle"))
            Common::sound.play("Tool:razor_idle", 0, 0, true, nullptr, 1.0f);
    }
    // The stroke goes on whether or not the clipper is over the area; the area decides on sound
    // and hair alone.
    m_shave.move(worldPosition(point));
    return true;
}

void P005::onClipperTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    // Either sound may be running at release, depending on where the clipper was, so both are
    // stopped.
    Common::sound.stop("Tool:razor_idle");
    Common::sound.stop("Tool:razor_action");
    if (XFSkeletonAnimation* clipper = skeleton("ani_clipper")) clipper->stopAllAnimation();
    m_shave.end(workWorld(node));
    if (m_shave.reached(kGoal)) {
        m_step = 4;
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        finishToolStep(node, m_shave, 0.2f, kOutFar, 1.0f);
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 4: the file

float P005::filedProgress() { return MaskStep::progressOf({&m_paws[0], &m_paws[1]}); }

bool P005::onFileTouchAble(Node* node, XFTouchEvent* event) {
    GrabOptions grab = GrabOptions::disabling();
    // The eyes don't follow the file. This is also why the move and end handlers here leave out
    // the eye calls that the body tools make.
    grab.followEyes = false;
    grabTool(node, event, grab);
    for (MaskStep& paw : m_paws) paw.begin(workWorld(node));
    return true;
}

bool P005::onFileWillMoveTo(Node* node, XFTouchEvent*) {
    Node* point = workingPoint(node);
    // The first, coarse test is against the popup; the exact test against each paw follows. Off
    // the popup nothing is rubbed and the strokes stay as they are.
    if (!m_nailPop || !GameUtils::isNodeIntersectOtherNode(point, m_nailPop, Vec2(kPawFactor, kPawFactor), Vec2(1, 1)))
        return true;
    for (MaskStep& paw : m_paws) {
        if (paw.target() && GameUtils::isNodeIntersectOtherNode(point, paw.target(), Vec2(1, 1), Vec2(1, 1))) {
            GameUtils::onPlayParticle2(node, "nail00_p005", point->getPosition(), "nail00_p005", -kToolParticleZ, 1);
            GameUtils::playSound("Tool:nailfile");
            paw.move(worldPosition(point));
        } else if (paw.canvas() && paw.canvas()->isTouchDrawing()) {
            paw.end(worldPosition(point));
        }
    }
    return true;
}

void P005::onFileTouchEnded(Node* node, XFTouchEvent*) {
    Common::sound.stop("Tool:nailfile");
    for (MaskStep& paw : m_paws) paw.end(workWorld(node));
    if (filedProgress() >= kGoal) {
        m_step = 5;
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        // finishToolStep() takes a single mask, so the loop deals with both paws first.
        for (MaskStep& paw : m_paws) {
            kit::showTexture(paw, true);
            kit::fadeTexture(paw, 0.2f);
        }
        finishToolStep(node, m_paws[0], 0.2f, kOutFar, 0);
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 5: polish

float P005::polishedProgress() {
    // Answers -1 without a colour, which can't be mistaken for real progress. It also keeps -1
    // from being used as an index.
    if (m_polishIndex < 0) return -1;
    return MaskStep::progressOf({&colourStep(m_polishIndex, 0), &colourStep(m_polishIndex, 1)});
}

int P005::polishPainted() {
    if (m_polishIndex < 0) return 0;
    int painted = 0;
    // A negative count is taken as zero, so it can't eat into the other paw's pixels: counts of -1
    // and 300 add up to 300.
    for (int side = 0; side < kSides; ++side) painted += std::max(0, colourStep(m_polishIndex, side).count());
    return painted;
}

void P005::fixPolishColour() {
    // Reached from the poll and from the pen's release, so the flag makes sure the sidebar is sent
    // out once. From then on the brush goes back to its resting place instead of into the pen.
    if (m_polishColorFixed) return;
    m_polishColorFixed = true;
    sendSidebarOut(m_nailSidebar, nullptr);
}

void P005::polishMove() {
    if (m_polishIndex < 0 || !m_polishBrush) return;
    // Shared by the pen drag and by the brush when it is held directly. It reads the brush's
    // present place, so the brush has to be moved before this is called.
    Node* point = workingPoint(m_polishBrush);
    const Vec2 factor(kPawFactor, kPawFactor);
    if (!m_nailPop || !GameUtils::isNodeIntersectOtherNode(point, m_nailPop, factor, Vec2(1, 1))) return;
    for (int side = 0; side < kSides; ++side) {
        MaskStep& step = colourStep(m_polishIndex, side);
        if (step.target() && GameUtils::isNodeIntersectOtherNode(point, step.target(), factor, Vec2(1, 1))) {
            // Started again only after it has run out, so the brushing sounds continuous instead
            // of restarting on each move.
            if (!Common::sound.isPlaying("Tool:nailbrush")) {
                Common::sound.stop("Tool:nailbrush");
                Common::sound.play("Tool:nailbrush");
            }
            const std::string particle = kit::numbered("nailcolor%02d_p005", m_polishIndex + 1);
            GameUtils::onPlayParticle2(m_polishBrush, particle, point->getPosition(), particle, -kToolParticleZ, 1);
            step.move(worldPosition(point));
        } else if (step.canvas() && step.canvas()->isTouchDrawing()) {
            step.end(worldPosition(point));
        }
    }
}

bool P005::onPolishPenTouchAble(Node* pen, XFTouchEvent* event) {
    // A second pen can't be picked while one is being dragged, because the pens share one brush.
    if (!m_polishBrush || m_penDrag.active()) return false;
    Common::sound.play("Common:itemGrab");
    // The list keeps still under a held item (it would scroll along with the finger).
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_nailSidebar)) scroll->pauseScroll();
    GameUtils::stopToolAnimation(m_polishBrush);
    m_polishIndex = pen->getTag();
    pen->runAction(engine::ScaleTo::create(0.1f, pen->getScale() * 1.1f));
    // The brush goes to the pen before the strokes begin below, as their starting point is taken
    // from it. With the order reversed they would start at the brush's former place.
    m_polishBrush->setPosition(m_polishBrush->getParent()->convertToNodeSpace(worldPosition(pen)));
    kit::enableNode(pen, false, true);
    if (XFBase* b = XFBase::convertToXFBase(m_polishBrush)) b->setUserRef(event ? event->touch : nullptr);
    for (int side = 0; side < kSides; ++side) colourStep(m_polishIndex, side).begin(workWorld(m_polishBrush));
    return true;
}

bool P005::onPolishPenWillMoveTo(Node* pen, XFTouchEvent* event) {
    if (!m_penDrag.active()) {
        // Until the finger has pulled far enough out to the left this isn't a drag, and a release
        // then counts as a tap.
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        // The brush takes on the picked pen's picture just before the drag starts; index 0 loads
        // polish_pen01.
        if (auto* picture = dynamic_cast<XFSprite*>(m_polishBrush))
            picture->loadSpriteTexture(
                kit::numbered("game/common/tools/polish/p005/polish_pen%02d.png", m_polishIndex + 1), false, true);
        m_penDrag.begin(pen, m_polishBrush, m_root, kRootToolZ, m_polishBrush->getScale());
        return false;
    }
    // Move first, paint second: polishMove() takes the point from the brush.
    m_penDrag.move(touchWorld(event));
    polishMove();
    return false;
}

void P005::onPolishPenTouchEnded(Node* pen, XFTouchEvent*) {
    Common::sound.stop("Tool:nailbrush");
    // The result tells whether the brush ever left the pen, which separates a tap from a stroke
    // below.
    const bool dragged = m_penDrag.end();
    dropKeptTouch(m_polishBrush);
    XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_nailSidebar);
    if (m_polishIndex < 0 || !dragged) {
        // A tap: the pen is picked again (the brush never left it).
        if (XFBase* b = XFBase::convertToXFBase(pen)) {
            b->restoreSavedScale(0.1f);
            b->setEnabled(true, true);
        }
        if (scroll) scroll->resumeScroll();
        if (m_polishIndex >= 0)
            for (int side = 0; side < kSides; ++side) colourStep(m_polishIndex, side).end(workWorld(m_polishBrush));
        return;
    }
    // The poll may not have run since the last pixels were painted, so the limit is tested again
    // before deciding where the brush goes.
    if (!m_polishColorFixed && polishPainted() > kBegunPixels) fixPolishColour();
    for (int side = 0; side < kSides; ++side) colourStep(m_polishIndex, side).end(workWorld(m_polishBrush));
    if (m_step != 5) return;
    // With the colour fixed the sidebar has been sent out, so there is no pen to return to: the
    // brush either finishes the step or goes to its resting place, where the onNailpolish handlers
    // take over.
    if (m_polishColorFixed) {
        if (polishedProgress() >= kGoal) {
            finishPolish(true);
        } else {
            returnTool(m_polishBrush);
        }
        return;
    }
    // The colour is still open: the brush goes back into its pen and another may be chosen.
    SidebarDrag::returnToItem(m_polishBrush, pen, [scroll] {
        if (!scroll) return;
        scroll->resumeScroll();
        scroll->updateScrollPosition(0, 0);
    });
}

bool P005::onNailpolishTouchAble(Node* node, XFTouchEvent* event) {
    kit::enableNode(node, false);
    Common::sound.play("Common:itemGrab");
    GameUtils::stopToolAnimation(node);
    if (XFBase* b = XFBase::convertToXFBase(node)) b->setUserRef(event ? event->touch : nullptr);
    // Used once the colour is fixed and the brush itself is picked up. The masks keep the earlier
    // paint and just begin new strokes, so progress adds up over several touches.
    if (m_polishIndex >= 0)
        for (int side = 0; side < kSides; ++side) colourStep(m_polishIndex, side).begin(workWorld(node));
    return true;
}

bool P005::onNailpolishWillMoveTo(Node*, XFTouchEvent*) {
    polishMove();
    return true;
}

void P005::onNailpolishTouchEnded(Node* node, XFTouchEvent*) {
    Common::sound.stop("Tool:nailbrush");
    if (m_polishIndex >= 0)
        for (int side = 0; side < kSides; ++side) colourStep(m_polishIndex, side).end(workWorld(node));
    // Without a colour the progress is -1, so the brush simply goes back.
    if (polishedProgress() >= kGoal) {
        dropKeptTouch(node);
        finishPolish(false);
    } else {
        returnTool(node);
    }
}

void P005::finishPolish(bool fromPen) {
    // Set first, because nextStep() runs at the end of the popup's exit and must find step 6.
    m_step = 6;
    kit::enableNode(m_polishBrush, false);
    // Goes through colourNumber() like the overlays, so index 4 shows nail06 to match color06.
    if (Node* nail = sprite(kit::numbered("nail%02d", colourNumber(m_polishIndex)))) nail->setVisible(true);
    for (int side = 0; side < kSides; ++side) {
        MaskStep& step = colourStep(m_polishIndex, side);
        if (step.target()) step.target()->setVisible(true);
        kit::fadeTexture(step, 0.2f);
        auto* paw = sprite(std::string("paws02_") + kSideNames[side]);
        // Hands the chosen overlay's picture to the second set of paws, so they keep the colour
        // after the popup has gone.
        if (paw && step.target()) paw->setTexture(step.target()->getTexture());
    }
    GameUtils::stopToolAnimation(m_polishBrush);
    XFBase* pop = XFBase::convertToXFBase(m_popLayer);
    if (!m_polishBrush || !m_popLayer || !pop) return;
    const Vec2 out(visibleRect().getMaxX() + kOutFar, worldPosition(m_polishBrush).y);
    // Sends the popup back to the position saved in init() and enters the next step when it gets
    // there. Both branches below call it once the brush is out.
    auto closePopup = [this, pop](int kind) {
        moveOutItem(m_popLayer, m_popLayer->getPosition(), pop->getSavedPosition(), 0, 0.5f,
                    kit::call([this] { nextStep(); }), kind);
    };
    // The two ways differ in timing: coming from the pen, the close sound waits for the brush to
    // leave; coming from the brush itself, it plays at once.
    if (fromPen) {
        moveOutItem(m_polishBrush, m_polishBrush->getPosition(), out, 0.5f, 0.5f, kit::call([this, closePopup] {
                        m_polishBrush->setVisible(false);
                        Common::sound.play("Common:close");
                        closePopup(2);
                    }),
                    0);
    } else {
        Common::sound.play("Common:close");
        moveOutItem(m_polishBrush, m_polishBrush->getPosition(), out, 0.5f, 0.5f, kit::call([this, closePopup] {
                        m_polishBrush->setVisible(false);
                        closePopup(0);
                    }),
                    2);
    }
}

// ================================================================================ step 6: eyeshadow

void P005::spriteFadeInOut(Node* node, float delay) {
    // A missing hint, or a node that isn't an XFBase, is passed over.
    if (XFBase::convertToXFBase(node)) GameUtils::spriteFadeInOut(node, delay);
}

void P005::spriteStopFadeInOut(Node* node) { GameUtils::spriteStopFadeInOut(node); }

void P005::stopAllEyeShadow() {
    for (Node* hint : m_shadowHints)
        if (hint) spriteStopFadeInOut(hint);
}

bool P005::onEyeshadowTouchAble(Node* item, XFTouchEvent* event) {
    Common::sound.play("Common:itemGrab");
    setEyeFollowPos(event);
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_eyeSidebar)) scroll->pauseScroll();
    item->runAction(engine::ScaleTo::create(0.1f, kit::savedScale(item) * 1.1f));
    m_shadowItem = item;
    if (XFBase* b = XFBase::convertToXFBase(item)) b->setUserRef(event ? event->touch : nullptr);
    const int tag = item->getTag();
    // The tag is checked before it is used as an index; the move handler makes the same check.
    if (tag >= 0 && tag < kEyeshadows) m_shadows[static_cast<size_t>(tag)].begin(workWorld(item));
    // The shade and the bare lid get the same stroke: one is painted while the other is erased
    // under it.
    m_base.begin(workWorld(item));
    return true;
}

bool P005::onEyeshadowWillMoveTo(Node* item, XFTouchEvent* event) {
    setEyeFollowPos(event);
    const int tag = item->getTag();
    if (tag < 0 || tag >= kEyeshadows) return false;
    if (!m_shadowDrag.isDragging()) {
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        if (!m_shadowDrag.beginDrag(item, m_root, kCopyZ, touchWorld(event))) return false;
        Node* copy = m_shadowDrag.copy();
        copy->setScale(kit::savedScale(item) * kStencilScale);
        if (XFBase* b = XFBase::convertToXFBase(copy)) b->saveCurrentPosition();
        m_eyeshadowChoice = tag;
        // Dragging out the shade already in work skips this and continues its painting. Say tag 1
        // is painted and tag 3 is pulled out: the hint for 3 pulses, the picture of 1 is hidden,
        // mask 3 is cleared and the base reset.
        if (tag != m_shadowStarted) {
            stopAllEyeShadow();
            spriteFadeInOut(m_shadowHints[static_cast<size_t>(tag)], 0);
            if (m_shadowApplied >= 0) kit::showTexture(m_shadows[static_cast<size_t>(m_shadowApplied)], false);
            // On the very first drag nothing has been painted, so there is nothing to clear.
            if (m_shadowStarted >= 0) {
                MaskStep& fresh = m_shadows[static_cast<size_t>(tag)];
                if (Node* picture = fresh.textureSprite()) {
                    // A running fade would go on changing the opacity, so it is stopped before the
                    // full value is set.
                    picture->stopAllActions();
                    picture->setOpacity(255);
                }
                fresh.clear();
                m_base.reset();
            }
            // No shade counts as started until the tool's point reaches the area below, where the
            // three indices are set together.
            m_shadowStarted = -1;
        }
    }
    m_shadowDrag.dragTo(touchWorld(event));
    Node* copy = m_shadowDrag.copy();
    Node* point = workingPoint(copy);
    // Reaching the area only arms the shade; painting begins with the next move. After that the
    // area isn't tested again until release, so strokes may run over its edge.
    if (m_shadowActive == -1) {
        if (m_eyeShadowArea &&
            GameUtils::isNodeIntersectOtherNode(point, m_eyeShadowArea, Vec2(kEyeFactor, kEyeFactor), Vec2(1, 1))) {
            m_shadowActive = m_shadowStarted = m_shadowApplied = tag;
        }
        return false;
    }
    MaskStep& painting = m_shadows[static_cast<size_t>(m_shadowActive)];
    stopAllEyeShadow();
    kit::showTexture(painting, true);
    GameUtils::playSound("Tool:eyeshaow");
    GameUtils::onPlayParticle2(copy, "flashing", point->getPosition(), "flashing", -kToolParticleZ, 1);
    painting.move(worldPosition(point));
    // Erases the bare lid along the same path, at the same point as the paint above.
    m_base.move(worldPosition(point));
    return false;
}

void P005::onEyeshadowTouchEnded(Node* item, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:eyeshaow");
    stopAllEyeShadow();
    dropKeptTouch(m_shadowItem);
    // Brings back the last applied shade, which was hidden if another one was pulled out but never
    // reached the area.
    if (m_shadowApplied >= 0) kit::showTexture(m_shadows[static_cast<size_t>(m_shadowApplied)], true);
    // Read before reject() gives up the copy. Without a drag the item itself supplies the point.
    const Vec2 at = m_shadowDrag.copy() ? workWorld(m_shadowDrag.copy()) : workWorld(item);
    for (MaskStep& shadow : m_shadows) shadow.end(at);
    m_base.end(at, true);
    m_shadowDrag.reject();
    if (XFBase* b = XFBase::convertToXFBase(item)) {
        b->restoreSavedScale(0.1f);
        b->setEnabled(true);
    }
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_eyeSidebar)) scroll->resumeScroll();
    // The next drag has to reach the area again before it paints, and checkShadow() stays quiet in
    // between.
    m_shadowActive = -1;
}

void P005::checkShadow() {
    if (m_shadowActive < 0) return;
    // A little paint is enough for the next button; this step has no coverage goal.
    if (m_shadows[static_cast<size_t>(m_shadowActive)].count() > kBegunPixels) showNextButton();
}

// ================================================================================ step 7: lenses

bool P005::onEyeBallTouchAble(Node* item, XFTouchEvent* event) {
    if (m_step != 7 || m_lensDrag.isDragging()) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    // The lens is dragged from the first touch, with no pull to the left needed as in the other
    // sidebars.
    return m_lensDrag.beginDrag(item, m_root, kCopyZ, touchWorld(event));
}

bool P005::onEyeBallWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_lensDrag.dragTo(touchWorld(event));
    return false;
}

void P005::onEyeBallTouchEnded(Node* item, XFTouchEvent*) {
    endEyeFollow();
    Node* copy = m_lensDrag.copy();
    if (!copy) return;
    int side = -1;
    // The whole copy is tested against the eyes, left one first; if neither takes it, the lens
    // goes back.
    if (m_lensLeft && GameUtils::isNodeInsideOtherNode(copy, m_lensLeft, Vec2(1, 1))) {
        side = 0;
    } else if (m_lensRight && GameUtils::isNodeInsideOtherNode(copy, m_lensRight, Vec2(1, 1))) {
        side = 1;
    }
    if (side < 0) {
        m_lensDrag.reject();
        return;
    }
    // Tags count from 0 and pictures from 1, so tag 2 loads contactlenses03 and stores 3 as the
    // choice.
    const int n = item->getTag() + 1;
    XFSprite* pupil = side == 0 ? m_lensLeft : m_lensRight;
    pupil->loadSpriteTexture(kit::numbered("game/p005_cat/contactlenses/contactlenses%02d.png", n), false, true);
    m_lensChoices[static_cast<size_t>(side)] = n;
    // The item worn on this eye before is shown in the sidebar again. This has to come before the
    // new item is stored, or the old one would be lost and stay hidden.
    if (Node* before = m_lensItems[static_cast<size_t>(side)]) before->setVisible(true);
    m_lensItems[static_cast<size_t>(side)] = item;
    Common::sound.play("Tool:111");
    showNextButton();
    m_lensDrag.accept(item->isVisible());
}

// ================================================================================ next button

void P005::onNextButtonClick(Node* node, XFTouchEvent* event) {
    PBase::onNextButtonClick(node, event);
    // Each branch moves m_step before its sidebar leaves, and nextStep() runs from the sidebar's
    // callback. A second press meanwhile falls into the following branch, so the order of these
    // lines matters.
    if (m_step == 6) {
        m_blinking = true;
        Common::sound.play("cat:cat_05");
        createHeart(worldPosition(m_makeupSkeleton), 6);
        m_step = 7;
        kit::enableNode(m_shadowItem, false);
        kit::showTexture(m_base, true);
        // Exchanges the painted pictures for the skeleton wearing the matching skin, so that the
        // makeup can move with the eyes from here on. Choice 2, for instance, becomes skin
        // makeup03.
        auto done = [this] {
            kit::showTexture(m_base, false);
            if (m_makeupSkeleton) {
                m_makeupSkeleton->stopAllActions();
                m_makeupSkeleton->setVisible(true);
                m_makeupSkeleton->setSkin(kit::numbered("makeup%02d", m_eyeshadowChoice + 1));
            }
            sendSidebarOut(m_eyeSidebar, [this] { nextStep(); });
            for (MaskStep& shadow : m_shadows) kit::showTexture(shadow, false);
        };
        Node* region = m_shadowApplied >= 0 ? m_shadows[static_cast<size_t>(m_shadowApplied)].target() : nullptr;
        // The full region fades in over the player's strokes, so an unevenly painted lid ends up
        // complete. It hides before the callback puts the skeleton in its place; with no shade
        // applied the exchange happens at once.
        if (region) {
            region->setOpacity(0);
            region->setVisible(true);
            region->runAction(
                engine::Sequence::create({engine::FadeIn::create(0.5f), engine::Hide::create(), kit::call(done)}));
        } else {
            done();
        }
    } else if (m_step == 7) {
        Common::sound.play("cat:cat_03");
        createHeart(worldPosition(m_makeupSkeleton), 7);
        m_step = 8;
        sendSidebarOut(m_lensSidebar, [this] { nextStep(); });
    } else if (m_step == 8) {
        // Leaving step 8 right away also makes onTattooTouchAble() refuse further stencils while
        // the sidebar is going out.
        m_step = 9;
        sendSidebarOut(m_tattooSidebar, [this] {
            nextStep();
            if (auto* picture = dynamic_cast<XFSprite*>(m_spraySprite))
                picture->loadSpriteTexture(
                    kit::numbered("game/common/tools/spray/p005/spray%02d.png", m_tattooIndex + 1), false, true);
        });
    }
}

// ================================================================================ step 8: stencils

void P005::playButtonArrowTip3(float delay) {
    if (!m_tattooArrow) return;
    // Clears a tip that may still be running before a new one starts.
    m_tattooArrow->stopAllActions();
    m_tattooArrow->setVisible(true);
    m_tattooArrow->playTipAni(0, true, delay, 3.0f, 1.0f);
}

void P005::stopButtonArrowTip3() {
    if (m_tattooArrow) m_tattooArrow->stopTipAni();
}

bool P005::onTattooTouchAble(Node* item, XFTouchEvent* event) {
    // A tap swaps stencils with half-second fades; touches are refused until they are over, as
    // they would change the same placed stencil and item.
    if (m_step != 8 || m_stencilDrag.isDragging() || m_stencilSwapping) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    // Whatever way the touch ends, scrolling has to be resumed: onTattooTouchEnded() does so
    // itself, except for a drop on the area, where dropStencil() does it.
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar)) scroll->pauseScroll();
    item->runAction(engine::ScaleTo::create(0.1f, kit::savedScale(item) * 1.1f));
    return true;
}

bool P005::onTattooWillMoveTo(Node* item, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (!m_stencilDrag.isDragging()) {
        if (!event || !event->isDragOutLeft(20, 50, 10)) return false;
        // The arrow helps with the first stencil only; once one is placed the player knows the
        // target.
        if (!m_placedStencil) playButtonArrowTip3(0);
        if (!m_stencilDrag.beginDrag(item, m_root, kCopyZ, worldPosition(item))) return false;
        Node* copy = m_stencilDrag.copy();
        copy->stopActionByTag(kMoveTag);
        if (XFBase* b = XFBase::convertToXFBase(copy)) {
            b->saveCurrentPosition();
            b->setSavedScaleX(kit::savedScale(item));
            b->setSavedScaleY(kit::savedScale(item));
        }
        if (XFBase* b = XFBase::convertToXFBase(item)) b->saveCurrentPosition();
        // Based on the saved scale, not the present one, because the item is being enlarged by the
        // touch: a saved scale of 0.8 gives 1.04.
        copy->setScale(kit::savedScale(item) * kStencilScale);
    }
    m_stencilDrag.dragTo(touchWorld(event));
    return false;
}

void P005::onTattooTouchEnded(Node* item, XFTouchEvent* event) {
    endEyeFollow();
    stopButtonArrowTip3();
    if (!m_stencilDrag.isDragging()) {
        // Without a drag, a click places the stencil directly, while a longer press or an attempt
        // to scroll just restores the item's size.
        if (event && event->isClick()) {
            tapStencil(item);
        } else if (XFBase* b = XFBase::convertToXFBase(item)) {
            b->restoreSavedScale(0.1f);
        }
        if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar)) scroll->resumeScroll();
        return;
    }
    Node* copy = m_stencilDrag.copy();
    if (m_tattooLayer && GameUtils::isNodeInsideOtherNode(copy, m_tattooLayer, Vec2(1, 1))) {
        // keep() hands the copy over, so it stays in the scene as the placed stencil instead of
        // going back.
        dropStencil(item, m_stencilDrag.keep());
        return;
    }
    m_stencilDrag.reject();
    if (XFBase* b = XFBase::convertToXFBase(item)) b->restoreSavedScale();
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar)) scroll->resumeScroll();
}

void P005::tapStencil(Node* item) {
    XFBase* itemBase = XFBase::convertToXFBase(item);
    XFBase* clone = itemBase ? itemBase->cloneToNode(m_root, kCopyZ, false, true) : nullptr;
    Node* copy = clone ? clone->nodeInstance() : nullptr;
    if (!copy || !m_tattooLayer) return;
    Common::sound.play("Tool:pepper01");
    showNextButton();
    // Stays set until the tapped item has faded out; the callback below clears it.
    m_stencilSwapping = true;
    m_tattooIndex = item->getTag();
    clone->saveCurrentPosition();
    itemBase->saveCurrentPosition();
    // The tapped item leaves the sidebar for the area.
    engine::RefPtr<Node> holdItem(item);
    item->setVisible(true);
    item->setOpacity(255);
    // Hidden first, then given back its full opacity and size, so the item is ready to be shown
    // again without a flash. The captured reference keeps it alive until the callback has run.
    item->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.5f), engine::Hide::create(), kit::call([this, holdItem, itemBase] {
             holdItem->setOpacity(255);
             itemBase->restoreSavedScale();
             m_stencilSwapping = false;
         })}));
    if (m_placedStencil) {
        engine::RefPtr<Node> old = m_placedStencil;
        // The item of the former stencil fades back into the list while that stencil fades away
        // and removes itself.
        if (Node* oldItem = m_placedItem) {
            oldItem->setOpacity(0);
            oldItem->setVisible(true);
            if (XFBase* b = XFBase::convertToXFBase(oldItem)) b->restoreSavedScale();
            oldItem->runAction(engine::FadeIn::create(0.5f));
        }
        old->runAction(engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    copy->setVisible(true);
    copy->setOpacity(0);
    copy->setScale(kit::savedScale(item) * kStencilScale);
    // The centre of the swap is the tattoo layer; its world position is converted because the copy
    // lives under the root.
    copy->setPosition(m_root->convertToNodeSpace(worldPosition(m_tattooLayer)));
    copy->runAction(engine::FadeIn::create(0.5f));
    // Replaced only after the old pair has been dealt with above, since that part still reads both
    // members.
    m_placedStencil = copy;
    m_placedItem = item;
}

void P005::dropStencil(Node* item, Node* copy) {
    if (!copy || !m_tattooLayer) return;
    Common::sound.play("Tool:pepper01");
    showNextButton();
    m_tattooIndex = item->getTag();
    const Vec2 area = copy->getParent()->convertToNodeSpace(worldPosition(m_tattooLayer));
    // A short glide lines the stencil up with the area, wherever inside it was let go.
    copy->runAction(engine::MoveTo::create(0.2f, area));
    if (m_placedStencil) {
        engine::RefPtr<Node> old = m_placedStencil;
        engine::RefPtr<Node> oldItem(m_placedItem);
        // The old stencil flies to where its item is at this moment; without an item it stays in
        // place for the same time and is then removed.
        const Vec2 home = oldItem && old->getParent()
                              ? old->getParent()->convertToNodeSpace(worldPosition(oldItem.get()))
                              : old->getPosition();
        // The item is shown when the stencil arrives and before the stencil removes itself, so one
        // seems to turn into the other.
        old->runAction(engine::Sequence::create({engine::MoveTo::create(0.3f, home), kit::call([oldItem] {
                                                     if (oldItem) oldItem->setVisible(true);
                                                 }),
                                                 engine::RemoveSelf::create()}));
    }
    m_placedStencil = copy;
    m_placedItem = item;
    if (XFScrollLayer* scroll = scroll_sidebar::scrollOf(m_tattooSidebar)) scroll->resumeScroll();
}

// ================================================================================ step 9: the spray

Node* P005::sprayParticle() const {
    // Counts from 1 like the drawings, so index 2 gives Particle03. The answer is null when there
    // is no spray or no such child, and callers test for that.
    return m_spraySprite ? m_spraySprite->getChildByName(kit::numbered("Particle%02d", m_tattooIndex + 1)) : nullptr;
}

bool P005::onSprayTouchAble(Node* spray, XFTouchEvent* event) {
    if (m_step != 9) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    if (Node* particle = sprayParticle()) {
        particle->setVisible(true);
        GameUtils::onPlayParticle(spray, particle->getName(), particle->getPosition(), particle->getName(), 0);
    }
    Common::sound.play("Tool:spray", 0, 0, true, nullptr, 1.0f);
    GameUtils::stopToolAnimation(spray);
    spray->stopActionByTag(kMoveTag);
    if (event && event->touch && spray->getParent()) {
        engine::Action* move = engine::MoveTo::create(0.1f, spray->getParent()->convertToNodeSpace(touchWorld(event)));
        // The tag lets the first move of the finger cancel this glide; otherwise the action would
        // keep pulling the can away from the touch.
        move->setTag(kMoveTag);
        spray->runAction(move);
    }
    if (XFBase* b = XFBase::convertToXFBase(spray)) b->setUserRef(event ? event->touch : nullptr);
    return true;
}

bool P005::onSprayWillMoveTo(Node* spray, XFTouchEvent* event) {
    spray->stopActionByTag(kMoveTag);
    if (spray->getParent()) spray->setPosition(spray->getParent()->convertToNodeSpace(touchWorld(event)));
    setEyeFollowPos(event);
    return false;
}

void P005::updateFrame(float dt) {
    if (m_step != 9 || m_sprayDone || !m_placedStencil || !m_spraySprite) return;
    // The time runs whenever the nozzle is over the stencil, also between touches.
    if (!GameUtils::isNodeIntersectOtherNode(workingPoint(m_spraySprite), m_placedStencil.get(), Vec2(1, 1),
                                             Vec2(1, 1)))
        return;
    // The time adds up over several touches and pauses while the nozzle is off the stencil.
    if (!m_spray.advance(dt)) return;
    // Marks the result but keeps step 9: the can leaves on release, through onSprayTouchEnded().
    // The flag also stops the counting, so the particles and hearts come once.
    m_sprayDone = true;
    GameUtils::playParticle(m_tattooLayer, kStepParticle, Vec2(), kParticleZ, true);
    createHeart(worldPosition(m_spraySprite), 8);
}

void P005::onSprayTouchEnded(Node* spray, XFTouchEvent*) {
    Common::sound.stop("Tool:spray");
    endEyeFollow();
    if (Node* particle = sprayParticle()) GameUtils::pauseParticle(spray, particle->getName());
    dropKeptTouch(spray);
    if (m_sprayDone) {
        completeSpray();
    } else if (XFBase* b = XFBase::convertToXFBase(spray)) {
        b->restoreSavedPosition(0.1f);
        GameUtils::playToolAnimation(spray, 3);
    }
}

void P005::completeSpray() {
    sendToolOut(m_spraySprite, kOutFar, -1, [this] {
        m_spraySprite->setVisible(false);
        // Lifting the stencil uncovers the finished drawing. The fade takes 0.5 seconds and the
        // next step starts after 1.5, which leaves the result in view for a second.
        if (m_placedStencil) m_placedStencil->runAction(engine::FadeOut::create(0.5f));
        m_step = 10;
        runActionDelay(1.5f, [this] { nextStep(); });
    });
}

// ================================================================================ step 10: show and dress-up

void P005::showStage() {
    ShowStage show;
    show.onStage = [this] {
        if (m_tailSkeleton) m_tailSkeleton->playAnimation("aniidle", true);
        if (m_earSkeleton) m_earSkeleton->playAnimation("aniAction", false);
    };
    show.offStage = [this] {
        if (m_tailSkeleton) m_tailSkeleton->playAnimation("aniidle2", true);
    };
    // The drop area is fitted to the cat here, when the stage is ready, because scale and world
    // position differ from those in the earlier, zoomed steps. It has to be placed before it is
    // handed over as the target for clothes.
    show.dressed = [this] {
        m_clothDropArea = layer("checkClothArea");
        Node* anchor = node("node_cloth");
        if (m_clothDropArea && anchor && m_clothDropArea->getParent()) {
            m_clothDropArea->setScale(anchor->getScaleX(), anchor->getScaleY());
            m_clothDropArea->setPosition(m_clothDropArea->getParent()->convertToNodeSpace(worldPosition(m_cat)));
        }
        setClothDropArea(m_clothDropArea, Vec2(1, 1));
    };
    runShowStage(show);
}

void P005::applyCloth(int category, int item) {
    // Dividing by 2147483648 brings the random number to a value from 0 up to but not including 1,
    // so the ear moves for about one garment in five. A draw of 429000000 gives 0.1998 and plays;
    // 430000000 gives 0.2002 and doesn't.
    if (static_cast<double>(engine::lrand48()) / 2147483648.0 < 0.2)
        if (m_earSkeleton) m_earSkeleton->playAnimation("aniAction", false);
    // The tail isn't in the cloth table, so it is handled here and returns early: item 3 selects
    // the skin tail03.
    if (category == 4) {
        if (m_tailSkeleton) m_tailSkeleton->setSkin(kit::numbered("tail%02d", item));
        return;
    }
    clothTable().apply(*this, category, item);
}

void P005::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    // The numbering differs between values: polish and eyeshadow are saved as zero-based indices,
    // lenses as one-based numbers with 0 for none. The stencil index is raised by one, so -1 for
    // none is saved as 0. Code that reads the save must keep to this.
    save->setCatZhijia(m_polishIndex);
    save->setCatYanying(m_eyeshadowChoice);
    save->setCatMeitong(m_lensChoices[0], true);
    save->setCatMeitong(m_lensChoices[1], false);
    save->setCatTaiji(m_tattooIndex + 1);
    save->setCatClothes(clothesToSave());
    save->setFinishGameIdx(game_number::kCat);
}
