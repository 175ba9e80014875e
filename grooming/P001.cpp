/*
 * Runs the rabbit's grooming as nine steps: cutting, soaping, rinsing, drying, shaving, dyeing,
 * eye tattoo, contact lenses and dressing up. The shared m_step ties it together: nextStep stages
 * whatever step it holds, and the touch handlers feed the mask, soap, drying and dye helpers while
 * a tool is held. Goals are noticed during the work, by checkFinishState, updateFrame or a move
 * handler, but a tool's step ends only when the tool is released; the lens step ends with the Next
 * button. init has to find the nodes before wireTools connects them.
 */
#include "grooming/P001.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/SceneParts.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// Constructed during static initialisation, so the class is registered under the rabbit's game
// number without any other code here having to ask for it.
GroomingRegistration<P001> s_registration(game_number::kRabbit, LayoutPreload::Registered);

// Marks the short glide that starts when the spray is touched, so that placeAtTouch can stop that
// one action and leave the node's others running.
constexpr int kTagFollowFinger = 1;
constexpr int kCutZ = 9999;
// Runs parallel to kClothImages: applyCloth uses category - 1 as the index into both. Category 2
// is cloth_rabbit_cloth here and the rabbit_cloth pictures there, so a change of order has to be
// made in both lists.
constexpr const char* kClothing[] = {"cloth_rabbit_bag", "cloth_rabbit_cloth", "cloth_rabbit_head",
                                     "cloth_rabbit_necklace"};
constexpr const char* kClothImages[] = {
    "game/common/cloth/p001/item/rabbit_bag%02d.png", "game/common/cloth/p001/item/rabbit_cloth%02d.png",
    "game/common/cloth/p001/item/rabbit_head%02d.png", "game/common/cloth/p001/item/rabbit_necklace%02d.png"};

// Null and nodes of other kinds are ignored, because the cast then gives null. Callers rely on
// this and pass the result of a child look-up straight in.
void setParticle(Node* particle, bool on) {
    if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(particle)) {
        if (on) {
            system->resetSystem();
        } else {
            system->stopSystem();
        }
    }
}

// Places the node at the touch, in its parent's space.
void placeAtTouch(Node* node, XFTouchEvent* event) {
    // The glide has to stop before the position is set, or it would go on moving the node towards
    // the place of the first touch. The touch location is in world space and is converted because
    // a node's position is relative to its parent.
    if (!node || !node->getParent() || !event || !event->touch) return;
    node->stopActionByTag(kTagFollowFinger);
    node->setPosition(node->getParent()->convertToNodeSpace(event->touch->getLocation()));
}

}  // namespace

// ================================================================================ set-up

bool P001::init() {
    // The base scene comes first and the layout second; every look-up by name below needs the
    // loaded layout.
    if (!GroomingScene::init()) return false;
    if (!initSceneJson(kLayout)) return false;
    setAnimalLayer(layer("layer_rabbit"));
    m_eyes = {sprite("contactlensesL"), sprite("contactlensesR")};
    setEyeSprite(m_eyes[0], m_eyes[1], 10);
    initSideLayer({std::begin(kClothing), std::end(kClothing)});
    // The dyed body and mouth start hidden and fully transparent. Only the body is handed to m_dye
    // further down; updateFrame copies its visibility and opacity to the mouth.
    for (const char* name : {"rabbit_body02", "rabbit_mouse02"}) {
        if (Node* dyed = node(name)) {
            dyed->setVisible(false);
            dyed->setOpacity(0);
        }
    }
    // Index 0 is the left eye and 1 the right, as in m_eyes. A lens number of 0 means that nothing
    // has been chosen for that eye.
    m_lens = {0, 0};
    m_lensInUse = {nullptr, nullptr};

    m_scissors = layer("layer_scissors");
    m_tips = node("tips");
    if (XFSprite* cut = sprite("rabbit_body01_hair01")) m_cut.setUp(MaskStep::Kind::Erase, cut, 4.0f);
    for (const char* name : {"rabbit_body01_hair03", "hair_water_sprite"})
        if (Node* wet = node(name)) wet->setVisible(false);
    m_ball = node("ball");
    // Other z orders are derived from this one: the nozzle goes one above it, 1000000, and the
    // soap is later set up with one below it, 999998.
    if (m_ball) m_ball->setLocalZOrder(999999);
    m_nozzle = node("ani_nozzle");
    if (m_nozzle) {
        m_nozzle->setVisible(false);
        if (m_ball) m_nozzle->setLocalZOrder(m_ball->getLocalZOrder() + 1);
        setParticle(m_nozzle->getChildByName("Particle_water"), false);
    }
    m_drier = layer("layer_hairdrier");
    if (XFSkeletonAnimation* drier = skeleton("ani_hairdrier"))
        setParticle(drier->getChildByName("Particle_wind"), false);
    // This dry coat serves two steps. It stays out of sight until m_dry works on it in step 4, and
    // initShaveStep then turns the same sprite into the mask that the clipper erases.
    if (Node* dry = node("rabbit_body01_hair04")) {
        dry->setVisible(false);
        dry->setOpacity(0);
    }
    m_dry.setUp(node("rabbit_body01_hair04"), {node("rabbit_body01_hair03"), node("hair_water_sprite")});
    m_clipper = layer("layer_clipper");
    m_spray = node("spray_color");
    if (m_spray) setParticle(m_spray->getChildByName("Particle"), false);
    m_dye.setUp(node("rabbit_body02"));
    m_tattooBar = layer("layer_sidebar_tattoo");
    m_lensBar = layer("layer_sidebar_eyeball");
    // Must follow the look-ups above, since it wires the tools through the members they have just
    // filled.
    wireTools();
    initEyeshadow();
    setEyeSkeleton(skeleton("ani_eye"));
    if (XFSkeletonAnimation* eyes = getEyeSkeleton()) eyes->setSkin("skin01");
    return true;
}

// Parks each tool and connects its touch handlers. The drier has no move handler because
// updateFrame reads its working point on each frame of step 4.
void P001::wireTools() {
    parkTool(m_scissors);
    wireTool(m_scissors, &P001::onScissorsTouchAble, &P001::onScissorsWillMoveTo, &P001::onScissorsTouchEnded);
    parkTool(m_ball);
    wireTool(m_ball, &P001::onBallTouchAble, &P001::onBallWillMoveTo, &P001::onBallTouchEnded);
    parkTool(m_nozzle, true, 400);
    wireTool(m_nozzle, &P001::onNozzleTouchAble, &P001::onNozzleWillMoveTo, &P001::onNozzleTouchEnded);
    parkTool(m_drier);
    wireTool(m_drier, &P001::onHairDrierTouchAble, nullptr, &P001::onHairDrierTouchEnded);
    parkTool(m_clipper);
    wireTool(m_clipper, &P001::onClipperTouchAble, &P001::onClipperWillMoveTo, &P001::onClipperTouchEnded);
    parkTool(m_spray);
    wireTool(m_spray, &P001::onSprayTouchAble, &P001::onSprayWillMoveTo, &P001::onSprayTouchEnded);
    parkTool(m_tattooBar);
    if (m_tattooBar) {
        for (int i = 1; i <= 3; ++i) {
            Node* pen = m_tattooBar->getChildByName(kit::numbered("pen_%02d", i));
            XFBase* b = XFBase::convertToXFBase(pen);
            if (!b) continue;
            // The tag is the pen's index into m_tattoo and m_tattooHints, so pen_01 has tag 0 and
            // pen_03 has tag 2. The eyeshadow handlers index with it unchecked, so it must stay
            // within 0 to 2.
            pen->setTag(i - 1);
            b->noClickMoveEffect();
            wireTool(pen, &P001::onEyeshadowTouchAble, &P001::onEyeshadowWillMoveTo, &P001::onEyeshadowTouchEnded);
        }
    }
    parkTool(m_lensBar);
    for (int i = 1; i <= 4; ++i) {
        for (const char* side : {"L", "R"}) {
            Node* lens = node(kit::numbered("contactlenses%02d_%s", i, side));
            XFBase* b = XFBase::convertToXFBase(lens);
            if (!b) continue;
            // The left and right lens of one number share a tag: contactlenses03_L and
            // contactlenses03_R both get 2. The side in the name does not decide the eye; that
            // depends on where the lens is dropped.
            lens->setTag(i - 1);
            b->noClickMoveEffect();
            wireTool(lens, &P001::onEyeBallTouchAble, &P001::onEyeBallWillMoveTo, &P001::onEyeBallTouchEnded);
        }
    }
}

// Prepares one paint mask per tattoo and a hidden copy of its picture to blink as a hint. A
// missing sprite skips its slot, which is why the pen handlers test both the mask's target and the
// hint for null.
void P001::initEyeshadow() {
    Node* rabbit = getAnimalLayer();
    if (!rabbit) return;
    for (int i = 0; i < 3; ++i) {
        auto* region = dynamic_cast<XFSprite*>(rabbit->getChildByName(kit::numbered("tattoo_%02d", i + 1)));
        if (!region) continue;
        XFBase* hint = region->cloneToNode(region->getParent(), region->getLocalZOrder(), false, true);
        if (Node* h = hint ? hint->nodeInstance() : nullptr) {
            // The copy lies exactly over the original at the same z order, so the blinking hint
            // shows where the tattoo will appear.
            h->setPosition(region->getPosition());
            h->setVisible(false);
            h->setOpacity(0);
            m_tattooHints[static_cast<size_t>(i)] = h;
        }
        m_tattoo[static_cast<size_t>(i)].setUp(MaskStep::Kind::Paint, region, 0, 2);
    }
}

// Called once the drier has left the screen. Made any earlier, the erase mask would take over a
// coat that the drying step is still using.
void P001::initShaveStep() {
    auto* dry = sprite("rabbit_body01_hair04");
    if (!dry) return;
    dry->setVisible(true);
    m_shave.setUp(MaskStep::Kind::Erase, dry, 3.0f);
}

// Despite its name this recolours nothing: it sets up the soap in the ball's parent, one z level
// below the ball. It runs between cutting and soaping, before nextStep brings the ball in.
void P001::showChangedColorBodyHair() {
    if (m_ball && m_ball->getParent()) m_soap.setUp(sprite("mask"), m_ball->getParent(), m_ball->getLocalZOrder() - 1);
}

// Brings in the wet coat and the water on it, fading from 0 over 0.2 seconds. These are the two
// layers that m_dry was given in init, so they have to be showing before the drying starts.
void P001::showChangedColorBodyHair2() {
    for (const char* name : {"rabbit_body01_hair03", "hair_water_sprite"}) {
        if (Node* wet = node(name)) {
            wet->setVisible(true);
            wet->setOpacity(0);
            wet->runAction(engine::FadeIn::create(0.2f));
        }
    }
}

void P001::playLoop(const char* key) { Common::sound.play(key, 0, 0, true, nullptr, 1.0f); }

// ================================================================================ step machine

void P001::nextStep() {
    // Stages the step that m_step already holds and does not advance the number, so callers set
    // m_step first. Calling it twice for one step would bring the same tool in twice. A value
    // outside 1 to 9 stages nothing.
    endEyeFollow();
    const engine::Rect visible = visibleRect();
    switch (m_step) {
        case 1:
            zoomStep("node_scissors", 0.5f, nullptr);
            bringToolIn(m_scissors, 0, true, [this] {
                if (m_tips) GameUtils::spriteFadeInOut(m_tips, 3);
            });
            break;
        case 2:
            stageStep(
                0,
                [this] {
                    Common::sound.play("rabbit:rabbit_03");
                    // The rabbit moves in the same callback that swaps the backgrounds, so it is
                    // never left in front of the wrong room. Step 5 reverses all three changes.
                    moveAnimalTo(node("layer_bg_bathroom"), node("node_shower"), 999);
                    if (Node* bg = layer("layer_bg")) bg->setVisible(false);
                    if (Node* bath = node("layer_bg_bathroom")) bath->setVisible(true);
                },
                nullptr);
            bringToolIn(m_ball, 0, true, nullptr);
            break;
        case 3:
            kit::enableNode(m_nozzle, false);
            Common::sound.play("rabbit:rabbit_04");
            bringToolDown(m_nozzle, visible.getMaxY() + 180, 0,
                          [this] { Interaction::tip(m_nozzle, 0, 3, 0, true, 3, 1); });
            break;
        case 4:
            // The drier's handlers play their own eye animations, so the ordinary blinking is
            // stopped here and started again in step 5.
            bringToolIn(m_drier, 1, true, [this] { stopBlinking(); });
            break;
        case 5:
            stageStep(
                0,
                [this] {
                    startBlinking();
                    moveAnimalHome();
                    if (Node* bg = layer("layer_bg")) bg->setVisible(true);
                    if (Node* bath = node("layer_bg_bathroom")) bath->setVisible(false);
                    layerZoomAndMove(layer("layer_bg"), node("node_clipper"), 0, 0, nullptr, true);
                    Common::sound.play("rabbit:rabbit_06");
                    bringToolIn(m_clipper, 0, true, nullptr);
                },
                nullptr);
            break;
        case 6:
            zoomStep("node_spray", 0.5f, nullptr);
            bringToolIn(m_spray, 0, true, nullptr);
            break;
        case 7:
            zoomStep("node_eye", 0.5f, nullptr);
            Common::sound.play("rabbit:rabbit_05");
            bringSidebarIn(m_tattooBar, "sidebar", nullptr);
            break;
        case 8:
            bringSidebarIn(m_lensBar, "sidebar", nullptr);
            break;
        case 9:
            showDressUp();
            break;
        default:
            break;
    }
}

// Notices the goal while the tool is still held and rewards it once, guarded by each step's done
// flag. It leaves m_step alone; the matching touch-ended handler tests the goal again and moves
// on. Steps 4 and 6 are watched in updateFrame, rinsing in the nozzle's handlers, and step 8 waits
// for the Next button.
void P001::checkFinishState(float) {
    switch (m_step) {
        case 1:
            if (!m_cutDone && m_cut.reached(kCutGoal)) {
                succeedOnce(m_cutDone, m_scissors, 1);
                if (m_tips) {
                    m_tips->stopAllActions();
                    m_tips->setVisible(false);
                }
            }
            break;
        case 2:
            if (!m_soapDone && m_soap.reached(kSoapGoal)) succeedOnce(m_soapDone, m_ball, 2, false);
            break;
        case 5:
            if (!m_shaveDone && m_shave.reached(kShaveGoal)) succeedOnce(m_shaveDone, m_clipper, 5, false);
            break;
        case 7:
            // m_chosenTattoo is negative until a pen has been chosen. The test has to come before
            // the indexing, because a negative number cast to size_t becomes a huge index.
            if (!m_tattooDone && m_chosenTattoo >= 0 &&
                m_tattoo[static_cast<size_t>(m_chosenTattoo)].reached(kTattooGoal))
                succeedOnce(m_tattooDone, m_penInUse, 7, false);
            break;
        default:
            break;
    }
}

// Drives the two steps that progress with time rather than with strokes. The done flag is tested
// before update, so a finished step is not advanced any further even if the tool stays in the
// hand.
void P001::updateFrame(float dt) {
    if (m_step == 4 && !m_drierDone && m_dry.update(dt, workingPoint(m_drier))) {
        succeedOnce(m_drierDone, m_drier, 4);
    } else if (m_step == 6 && !m_sprayDone) {
        const bool reached = m_dye.update(dt, workingPoint(m_spray));
        // The mouth is a separate sprite that m_dye does not know, so it copies the body after
        // each update and both take the colour at the same pace.
        if (Node* body = node("rabbit_body02")) {
            if (Node* mouth = node("rabbit_mouse02")) {
                mouth->setVisible(body->isVisible());
                mouth->setOpacity(body->getOpacity());
            }
        }
        if (reached) {
            succeedOnce(m_sprayDone, m_spray, 6);
            GameUtils::stopToolAnimation(m_spray);
        }
    }
}

// Outside step 8 a click only hides the button. In step 8 the number becomes 9 before the bar
// leaves, so onEyeBallTouchAble refuses further lenses during the exit and the 1.5 second pause.
void P001::onNextButtonClick(Node*, XFTouchEvent*) {
    hideNextButton();
    if (m_step != 8) return;
    playStepParticle();
    createHeart(worldPosition(getEyeSkeleton()), 8);
    m_step = 9;
    sendSidebarOut(m_lensBar, [this] { runActionDelay(1.5f, [this] { nextStep(); }); });
}

void P001::showDressUp() {
    ShowStage show;
    show.dressed = [this] {
        // The area is scaled and placed first, so that it is already over the rabbit's body when
        // it becomes the drop target for clothes.
        placeBodyArea(node("node_cloth"));
        setClothDropArea(node("checkClothArea"));
        if (Node* front = node("rabbit_body02_front")) front->setVisible(true);
    };
    runShowStage(show);
}

// Lays checkClothArea over checkClothNode, going through world space because the two may have
// different parents. The clipper step and the dress-up share this one area, each scaling it from
// its own node, so neither may rely on the scale the other left.
void P001::placeBodyArea(Node* scaleFrom) {
    Node* area = node("checkClothArea");
    Node* at = node("checkClothNode");
    if (!area || !at || !area->getParent()) return;
    if (scaleFrom) area->setScale(scaleFrom->getScaleX(), scaleFrom->getScaleY());
    area->setPosition(area->getParent()->convertToNodeSpace(worldPosition(at)));
}

// Categories count from 1 and others are ignored. Category 3 with item 5 loads
// game/common/cloth/p001/item/rabbit_head05.png into cloth_rabbit_head.
void P001::applyCloth(int category, int item) {
    if (category < 1 || category > 4) return;
    auto* cloth = sprite(kClothing[category - 1]);
    if (!cloth) return;
    cloth->loadSpriteTexture("base/none.png", false, true);
    cloth->loadSpriteTexture(kit::numbered(kClothImages[category - 1], item), false, true);
}

void P001::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    // The flag tells the eyes apart: true goes with index 0, the left eye. An eye that never got a
    // lens is saved as the 0 set in init.
    save->setRabbitMeitong(m_lens[0], true);
    save->setRabbitMeitong(m_lens[1], false);
    save->setRabbitClothes(clothesToSave());
    save->setFinishGameIdx(1);
}

// ================================================================================ scissors

bool P001::onScissorsTouchAble(Node* tool, XFTouchEvent* event) {
    grabTool(tool, event);
    // Strokes follow the tool's working point and not the finger, in world space. Begin, move and
    // end all have to use that same point, or the cut would jump.
    m_cut.begin(worldPosition(workingPoint(tool)));
    if (m_tips) {
        m_tips->stopAllActions();
        m_tips->setOpacity(0);
    }
    m_scissorsHeld = true;
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors")) {
        // The snip is played once at a time and restarted from its own completion, so each repeat
        // gets its sound. Releasing the scissors clears m_scissorsHeld, which lets the running
        // snip finish and starts no other. The flag is therefore set before the first snip.
        blades->setCompleteListener([this, blades](int, int) {
            if (!m_scissorsHeld) return;
            Common::sound.play("Tool:scissors");
            blades->playAnimation("aniAction", false);
        });
        blades->playAnimation("aniAction", false);
    }
    return true;
}

bool P001::onScissorsWillMoveTo(Node* tool, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(tool);
    const engine::Size box = point->getBoundingBox().size;
    GameUtils::onPlayParticle2(point, "hair01_p001", Vec2(box.width / 2, box.height / 2), "hair01_p001", kCutZ, 1);
    m_cut.move(worldPosition(point));
    return true;
}

void P001::onScissorsTouchEnded(Node* tool, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:scissors");
    m_scissorsHeld = false;
    dropKeptTouch(tool);
    // The stroke is closed before the goal is tested, so that its last piece still counts.
    m_cut.end(worldPosition(workingPoint(tool)), true);
    if (m_cut.reached(kCutGoal)) {
        m_step = 2;
        kit::fadeTexture(m_cut, 0.2f);
        // The soap must be set up before nextStep brings the ball in, so both wait in this order
        // until the scissors are gone and another 1.5 seconds have passed.
        sendToolOut(tool, kOutNear, -1, [this] {
            runActionDelay(1.5f, [this] {
                showChangedColorBodyHair();
                nextStep();
            });
        });
        return;
    }
    returnTool(tool);
    if (m_tips) GameUtils::spriteFadeInOut(m_tips, 3);
}

// ================================================================================ soap ball

bool P001::onBallTouchAble(Node* tool, XFTouchEvent* event) { return grabTool(tool, event, GrabOptions::disabling()); }

bool P001::onBallWillMoveTo(Node* tool, XFTouchEvent* event) {
    m_soap.addBubble(touchWorld(event), tool);
    setEyeFollowPos(event);
    return true;
}

void P001::onBallTouchEnded(Node* tool, XFTouchEvent*) {
    endEyeFollow();
    dropKeptTouch(tool);
    if (m_soap.reached(kSoapGoal)) {
        m_step = 3;
        // The cut fur is hidden and the wet layers fade in while the ball is leaving, so the coat
        // has already changed when the rinsing begins.
        if (Node* fur = node("rabbit_body01_hair02")) fur->setVisible(false);
        showChangedColorBodyHair2();
        // Here the third argument is 0 and the callback does not call nextStep. The sendToolOut
        // calls in this class that pass -1 do call it from their own callbacks, so the two have to
        // be changed together.
        sendToolOut(tool, kOutFar, 0, [tool] { tool->setVisible(false); });
        return;
    }
    returnTool(tool);
}

// ================================================================================ nozzle

bool P001::onNozzleTouchAble(Node* tool, XFTouchEvent* event) {
    Interaction::stopTip(tool);
    GrabOptions options;
    options.moveToFinger = false;
    grabTool(tool, event, options);
    playLoop("Tool:water01");
    setParticle(tool->getChildByName("Particle_water"), true);
    return true;
}

bool P001::onNozzleWillMoveTo(Node* tool, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* washArea = getAnimalLayer() ? getAnimalLayer()->getChildByName("wash_touch_layer") : nullptr;
    m_soap.wash(tool->getChildByName("nozzle_con"), washArea);
    // Pays the hearts once, as soon as few enough bubbles are left, though the step itself needs
    // all of them gone. The isSetUp test keeps a soap that was never prepared from passing as
    // nearly rinsed.
    if (!m_rinseHeartsPaid && m_soap.isSetUp() && m_soap.bubbleCount() <= kRinseHeartsAtMost) {
        m_rinseHeartsPaid = true;
        // The hearts start half the nozzle's height below its position.
        const Vec2 at = worldPosition(tool) - Vec2(0, tool->getBoundingBox().size.height / 2);
        createHeart(at, 3);
    }
    return true;
}

void P001::onNozzleTouchEnded(Node* tool, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:water01");
    setParticle(tool->getChildByName("Particle_water"), false);
    XFBase* nozzle = XFBase::convertToXFBase(tool);
    nozzle->setUserRef(nullptr);
    // A single remaining bubble sends the nozzle home to be used again. Touches are turned on only
    // when it arrives, so it cannot be caught on its way back, and the tip then starts anew.
    if (m_soap.bubbleCount() > 0) {
        nozzle->restoreSavedScale(0.1f);
        Interaction::move(tool, TQAniTypeMoveEase, nozzle->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                          kit::call([tool, nozzle] {
                              nozzle->setEnabled(true);
                              Interaction::tip(tool, 0, 3, 0, true, 3, 1);
                          }));
        return;
    }
    GameUtils::stopToolAnimation(tool);
    m_step = 4;
    sendToolUp(tool, 500, 0);
}

// ================================================================================ hair drier

bool P001::onHairDrierTouchAble(Node* tool, XFTouchEvent* event) {
    if (XFSkeletonAnimation* drier = skeleton("ani_hairdrier"))
        setParticle(drier->getChildByName("Particle_wind"), true);
    GrabOptions options = GrabOptions::disabling();
    options.followEyes = false;
    grabTool(tool, event, options);
    playLoop("Tool:wind");
    if (XFSkeletonAnimation* eyes = getEyeSkeleton()) eyes->playAnimation("aniBlink2", false);
    // updateFrame calls m_dry.update on each frame of step 4, held or not; this switch tells it
    // that the drier is in use. The release must turn it off again.
    m_dry.setWorking(true);
    return true;
}

void P001::onHairDrierTouchEnded(Node* tool, XFTouchEvent*) {
    if (XFSkeletonAnimation* drier = skeleton("ani_hairdrier"))
        setParticle(drier->getChildByName("Particle_wind"), false);
    dropKeptTouch(tool);
    Common::sound.stop("Tool:wind");
    if (XFSkeletonAnimation* eyes = getEyeSkeleton()) eyes->playAnimation("aniBlink3", false);
    m_dry.setWorking(false);
    // updateFrame may have met the goal in the middle of the drag, but the step is completed only
    // here, when the finger lets go.
    if (m_drierDone) {
        completeHairDrier();
    } else {
        returnTool(tool);
    }
}

void P001::completeHairDrier() {
    // Drying can reach its goal before the coat is fully opaque, so the fade is finished by hand
    // before the coat becomes the shaving mask.
    if (Node* dry = node("rabbit_body01_hair04")) dry->setOpacity(255);
    sendToolOut(m_drier, kOutFar, -1, [this] {
        m_drier->setVisible(false);
        // The mask has to exist before step 5 is staged, since the clipper's first touch begins a
        // stroke on it.
        initShaveStep();
        m_step = 5;
        runActionDelay(1.5f, [this] { nextStep(); });
    });
}

// ================================================================================ clipper

bool P001::onClipperTouchAble(Node* tool, XFTouchEvent* event) {
    GrabOptions options;
    // No grab sound is given, as the idle loop of the razor starts right after.
    options.sound = nullptr;
    grabTool(tool, event, options);
    playLoop("Tool:razor_idle");
    m_shave.begin(worldPosition(workingPoint(tool)));
    if (XFSkeletonAnimation* clipper = skeleton("ani_clipper")) clipper->playAnimation("aniAction", true);
    return true;
}

bool P001::onClipperWillMoveTo(Node* tool, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(tool);
    m_shave.move(worldPosition(point));
    // Done on every move so that the area matches the clipper step's scale and the rabbit's
    // present place before the overlap test.
    placeBodyArea(node("node_clipper"));
    Node* area = node("checkClothArea");
    // Undoes the tool's own scale in the overlap test: a scale of 0.5 gives a factor of 2. A scale
    // of 0 gives 1 to avoid dividing by zero.
    const Vec2 factor(tool->getScaleX() ? 1 / tool->getScaleX() : 1, tool->getScaleY() ? 1 / tool->getScaleY() : 1);
    if (area && GameUtils::isNodeIntersectOtherNode2(point, area, factor)) {
        // Move events arrive in quick succession, so the sound is started only when it is not
        // playing; otherwise it would begin again with each one. Off the body the cutting sound
        // stops and the idle loop is revived if it has ended.
        if (!Common::sound.isPlaying("Tool:razor_action")) Common::sound.play("Tool:razor_action");
        const engine::Size box = point->getBoundingBox().size;
        GameUtils::onPlayParticle2(point, "hair01_p001", Vec2(box.width / 2, box.height / 2), "hair01_p001", kCutZ, 1);
    } else {
        Common::sound.stop("Tool:razor_action");
        if (!Common::sound.isPlaying("Tool:razor_idle")) playLoop("Tool:razor_idle");
    }
    return true;
}

void P001::onClipperTouchEnded(Node* tool, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:razor_idle");
    Common::sound.stop("Tool:razor_action");
    dropKeptTouch(tool);
    if (XFSkeletonAnimation* clipper = skeleton("ani_clipper")) clipper->stopAllAnimation();
    // Closes the stroke before the goal is tested, as with the scissors.
    m_shave.end(worldPosition(workingPoint(tool)));
    if (m_shave.reached(kShaveGoal)) {
        m_step = 6;
        kit::fadeTexture(m_shave, 0.2f);
        sendToolOut(tool, kOutFar, 0);
        return;
    }
    returnTool(tool);
}

// ================================================================================ spray

bool P001::onSprayTouchAble(Node* tool, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    playLoop("Tool:spray");
    GameUtils::stopToolAnimation(tool);
    setParticle(tool->getChildByName("Particle"), true);
    XFBase::convertToXFBase(tool)->setUserRef(event ? event->touch : nullptr);
    m_dye.setWorking(true);
    if (event && event->touch && tool->getParent()) {
        // The spray glides to the finger in 0.1 seconds instead of jumping. The tag lets the first
        // move cancel the glide.
        engine::Action* move =
            engine::MoveTo::create(0.1f, tool->getParent()->convertToNodeSpace(event->touch->getLocation()));
        move->setTag(kTagFollowFinger);
        tool->runAction(move);
    }
    return true;
}

bool P001::onSprayWillMoveTo(Node* tool, XFTouchEvent* event) {
    setEyeFollowPos(event);
    placeAtTouch(tool, event);
    // The spray has just been placed here, so the answer is false, as in the pen and lens handlers
    // that also do their own placing. The handlers that answer true do not set the tool's position
    // themselves.
    return false;
}

void P001::onSprayTouchEnded(Node* tool, XFTouchEvent*) {
    Common::sound.stop("Tool:spray");
    endEyeFollow();
    GameUtils::playToolAnimation(tool, 3);
    setParticle(tool->getChildByName("Particle"), false);
    dropKeptTouch(tool);
    m_dye.setWorking(false);
    if (m_sprayDone) {
        completeSpray();
    } else {
        XFBase::convertToXFBase(tool)->restoreSavedPosition(0.1f);
    }
}

void P001::completeSpray() {
    // m_dye is no longer updated once its goal is met, so both dyed sprites are made fully opaque
    // here, in case the fade had not quite ended.
    for (const char* name : {"rabbit_body02", "rabbit_mouse02"})
        if (Node* dyed = node(name)) dyed->setOpacity(255);
    sendToolOut(m_spray, kOutFar, -1, [this] {
        m_spray->setVisible(false);
        m_step = 7;
        if (XFSkeletonAnimation* eyes = getEyeSkeleton()) eyes->setSkin("skin02");
        nextStep();
    });
}

// ================================================================================ tattoo pens

bool P001::onEyeshadowTouchAble(Node* pen, XFTouchEvent* event) {
    XFBase* p = XFBase::convertToXFBase(pen);
    GameUtils::stopToolAnimation(pen);
    Common::sound.play("Common:itemGrab");
    setEyeFollowPos(event);
    // Disabled while held, so that a second finger cannot take the same pen. The touch-ended
    // handler enables it again after the pen has travelled back.
    p->setEnabled(false);
    m_penInUse = pen;
    // Before a choice the pen grows a little from its present size. Afterwards it is resting at
    // 1.4 times its saved scale, so the target is taken from the saved scale and repeated grabs do
    // not add up.
    if (m_chosenTattoo < 0) {
        pen->runAction(engine::ScaleTo::create(0.1f, pen->getScale() * 1.1f));
    } else {
        pen->runAction(engine::ScaleTo::create(0.1f, p->getSavedScale() * 1.5f));
    }
    p->setUserRef(event ? event->touch : nullptr);
    m_tattoo[static_cast<size_t>(pen->getTag())].begin(worldPosition(workingPoint(pen)));
    return true;
}

bool P001::onEyeshadowWillMoveTo(Node* pen, XFTouchEvent* event) {
    setEyeFollowPos(event);
    XFBase* p = XFBase::convertToXFBase(pen);
    auto* marker = dynamic_cast<Node*>(p->getFollowingNode());
    if (!marker) {
        // First move: an invisible marker under the finger that the pen follows in world space,
        // so that the pen stays under the finger while its sidebar leaves.
        XFSprite* drag = XFSprite::create();
        if (!drag || !m_sceneLayout) return false;
        drag->setPosition(m_sceneLayout->convertToNodeSpace(worldPosition(pen)));
        m_sceneLayout->addChild(drag, 9999999);
        pen->stopAllActions();
        pen->runAction(engine::ScaleTo::create(m_chosenTattoo < 0 ? 0.1f : 0.0f, p->getSavedScale() * 1.5f));
        p->followNode(drag, Vec2());
        return false;
    }
    if (event && event->touch && marker->getParent())
        marker->setPosition(marker->getParent()->convertToNodeSpace(event->touch->getLocation()));
    m_penInUse = pen;
    Node* point = workingPoint(pen);
    const int own = pen->getTag();
    // Sparkles over any of the three tattoos, whichever pen is held; whether paint is laid down is
    // decided separately below.
    for (int j = 0; j < 3; ++j) {
        Node* region = m_tattoo[static_cast<size_t>(j)].target();
        if (!region ||
            !GameUtils::isNodeIntersectOtherNode(point, region, Vec2(1.4285715f, 1.4285715f), Vec2(1.25f, 1.25f)))
            continue;
        GameUtils::onPlayParticle2(marker, "flashing", Vec2(), "flashing", -9999, 1);
        Common::sound.play("Effect:flashing");
        if (!Common::sound.isPlaying("Tool:eyeshaow")) Common::sound.play("Tool:eyeshaow");
    }
    // The first contact with any tattoo region makes the choice, and it is the pen's own number
    // that counts: pen_02 touching the first region sets 1. The bar then leaves with the other
    // pens, and control falls through so that this same move can already paint.
    if (m_chosenTattoo < 0) {
        Node* bg = layer("layer_bg");
        XFBase* bgBase = XFBase::convertToXFBase(bg);
        const float bx = bg && bg->getScaleX() ? 1.5384616f / bg->getScaleX() : 1.5384616f;
        const float by = bgBase && bgBase->getSavedScaleY() ? 1.5384616f / bgBase->getSavedScaleY() : 1.5384616f;
        const Vec2 penFactor(pen->getScaleX() ? 1 / pen->getScaleX() : 1, getScaleY() ? 1 / getScaleY() : 1);
        for (int j = 0; j < 3; ++j) {
            Node* region = m_tattoo[static_cast<size_t>(j)].target();
            if (region && GameUtils::isNodeIntersectOtherNode(point, region, penFactor, Vec2(bx, by))) {
                m_chosenTattoo = own;
                sendSidebarOut(m_tattooBar, nullptr);
                break;
            }
        }
        Node* hint = m_tattooHints[static_cast<size_t>(own)];
        // Only a hint that is not yet showing is started, or every move would restart its
        // blinking. It shows the tattoo belonging to the pen in hand.
        if (m_chosenTattoo < 0 && hint && !hint->isVisible()) {
            hint->setVisible(true);
            Interaction::tip(hint, 1, 0, 0, true, 5, 1);
        }
        return false;
    }
    // A pen other than the chosen one sparkles but paints nothing.
    if (own == m_chosenTattoo) m_tattoo[static_cast<size_t>(own)].move(worldPosition(point));
    return false;
}

void P001::dropPenMarker(Node* pen) {
    XFBase* p = XFBase::convertToXFBase(pen);
    if (!p) return;
    if (Node* marker = p->getFollowingNode()) {
        // The pen stops following before the marker is removed, so that it is not left tied to a
        // node that has gone.
        p->followNode(nullptr);
        marker->removeFromParent();
    }
}

void P001::onEyeshadowTouchEnded(Node* pen, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:eyeshaow");
    XFBase* p = XFBase::convertToXFBase(pen);
    p->setUserRef(nullptr);
    const int own = pen->getTag();
    Node* hint = m_tattooHints[static_cast<size_t>(own)];
    if (m_chosenTattoo < 0 && hint && hint->isVisible()) {
        Interaction::stopTip(hint);
        hint->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::Hide::create()}));
    }
    const Vec2 at = worldPosition(workingPoint(pen));
    // Ends the stroke on all three masks, though the touch began one only on the pen's own.
    for (MaskStep& region : m_tattoo) region.end(at);
    MaskStep& painted = m_tattoo[static_cast<size_t>(own)];
    if (own == m_chosenTattoo && painted.reached(kTattooGoal)) {
        m_step = 8;
        if (Node* region = painted.target()) {
            // The finished picture fades in over the same 0.2 seconds in which the painted mask is
            // faded, so one passes into the other.
            region->setVisible(true);
            region->setOpacity(0);
            region->runAction(engine::FadeIn::create(0.2f));
        }
        kit::fadeTexture(painted, 0.2f);
        dropPenMarker(pen);
        sendToolOut(pen, kOutFar, -1, [this, pen] {
            pen->setVisible(false);
            nextStep();
        });
        // Saved counting from 1, so the choice 0 is stored as 1.
        GameSaveData::getInstance()->setRabbitTaiji(m_chosenTattoo + 1);
        return;
    }
    dropPenMarker(pen);
    // When the step is already over, the pen is neither sent home nor enabled again.
    if (m_step != 7) {
        pen->setVisible(true);
        return;
    }
    if (m_chosenTattoo < 0) {
        p->restoreSavedScale(0.1f);
    } else {
        pen->runAction(engine::ScaleTo::create(0.1f, p->getSavedScale() * 1.4f));
        // The pen's old place left with the sidebar, so on its first release after the choice it
        // moves into the scene layout and gets a new home near the right edge, level with the bar.
        // The new saved position is in the layout's space, so the change of parent and the
        // conversion belong together. Later releases reuse it.
        if (!m_penHasLeft && m_sceneLayout && m_tattooBar) {
            m_penHasLeft = true;
            GameUtils::layerChange(pen, m_sceneLayout, 0);
            pen->setLocalZOrder(999999);
            const Vec2 park(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_tattooBar).y);
            p->setSavedPosition(m_sceneLayout->convertToNodeSpace(park));
        }
        GameUtils::playToolAnimation(pen, 3);
    }
    Interaction::move(pen, TQAniTypeMoveEase, p->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr, kit::call([pen, p] {
                          pen->setVisible(true);
                          p->setEnabled(true);
                      }));
}

// ================================================================================ lenses

bool P001::onEyeBallTouchAble(Node* lens, XFTouchEvent* event) {
    // Only one lens can be dragged at a time, and only in step 8; once Next has been pressed the
    // number is 9 and the lenses no longer answer.
    if (m_step != 8 || m_lensDrag.isDragging()) return false;
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    return m_lensDrag.beginDrag(lens, m_sceneLayout, 999, touchWorld(event));
}

bool P001::onEyeBallWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    m_lensDrag.dragTo(touchWorld(event));
    return false;
}

void P001::onEyeBallTouchEnded(Node* lens, XFTouchEvent*) {
    endEyeFollow();
    // The eye is found by where the dragged copy lies at release. A drop beside both eyes is
    // rejected and leaves the earlier choices as they were.
    Node* eye = m_lensDrag.targetUnderCopy({m_eyes[0], m_eyes[1]});
    if (!eye) {
        m_lensDrag.reject();
        return;
    }
    const size_t side = eye == m_eyes[0] ? 0 : 1;
    // The accepted number names the picture, so 3 loads contactlenses3.png, and it is kept per eye
    // for saving.
    const int choice = m_lensDrag.accept(false);
    m_eyes[side]->loadSpriteTexture(kit::numbered("game/p001_rabbit/contactlenses%d.png", choice), false, true);
    m_lens[side] = choice;
    // The lens that was in this eye shows again in the bar, unless the same one was dropped a
    // second time. The old entry has to be read before the next line overwrites it.
    if (m_lensInUse[side] && m_lensInUse[side] != lens) m_lensInUse[side]->setVisible(true);
    m_lensInUse[side] = lens;
    Common::sound.play("Tool:111");
    // One lens is enough to go on; the other eye may stay without.
    showNextButton();
}
