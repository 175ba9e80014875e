/*
 * Runs the poodle's grooming from the first cut to the dress-up, with m_step as the single record
 * of which step is open. nextStep brings in the tool for the current value of m_step, a touch
 * handler refuses a grab when m_step is not its own, the move handlers do the cutting, painting,
 * washing or combing, and the release measures the result and raises m_step. Hearts are paid
 * earlier, while the tool is still held, by checkFinishState, updateFrame and the move handlers,
 * with m_done and similar flags keeping each reward to one payment. The dye colour settled in step
 * 3 selects the images of the wet, dry, styled and curled fur, so those sprites are built when
 * their step comes near and not at load. Eye shadow and lashes differ from the rest: the next
 * button ends them, not a release.
 */
#include "grooming/P002.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/SceneParts.h"
#include "scene/color/HSLSprGenerator.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/mask/MaskRenderUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// The z values rise from tools to the ball and applicators to the drag anchors. The nozzle takes
// kTopZ + 1 so that it is drawn over the ball.
constexpr int kToolZ = 99999;
constexpr int kTopZ = 999999;
constexpr int kDragZ = 9999999;
// Tag for the short move that brings a node to the finger. Later moves stop the action with this
// tag first, because a running MoveTo would fight the position they set.
constexpr int kDragAction = 20161109;
// 5/3, passed as the size factor in the overlap tests of rinsing, drying and curling.
constexpr float kWashFactor = 1.6666666f;
constexpr float kEyeFactor = 1.4285715f;
// Painted pixels that must be exceeded before a choice counts: 50 is not enough, 51 is. It settles
// the dye colour in step 3 and brings up the next button in the eye steps.
constexpr int kShownPixels = 50;

const char* const kCutNames[] = {"fur_foot00_01", "fur_tail00", "fur_foot00_02", "fur_chest00"};
const char* const kCropNames[] = {"fur_crop00_01", "fur_crop00_02"};
// The position in this list is the region index r of m_dye and of the second index of
// m_dyeColours. It is not the index of the wet and dry lists: the back is 2 here and 6 there.
const char* const kDyeNames[] = {"fur_ear02_back",  "fur_foot02", "fur_back02", "fur_chest02",
                                 "fur_ear02_front", "fur_tail02", "fur_head02"};
// The wet and dry lists must keep the same order, because updateFrame fades m_wet[i] against
// m_dry[i]. kChest, kBack and kDryHead are positions in these lists and must move with them.
const char* const kWetNames[] = {"fur_ear03_back", "fur_foot03", "fur_chest03", "fur_ear03_front",
                                 "fur_tail03",     "fur_head03", "fur_back03"};
const char* const kDryNames[] = {"fur_ear04_back", "fur_foot04", "fur_chest04", "fur_ear04_front",
                                 "fur_tail04",     "fur_head04", "fur_back04"};
// There is no head here: the head's fur comes from the hairstyle combed in step 7. kCurlTail is
// the tail's position in this list.
const char* const kCurlNames[] = {"fur_ear05_back",  "fur_foot05", "fur_chest05",
                                  "fur_ear05_front", "fur_tail05", "fur_back05"};
// The drier's regions dried as one: the chest (2) and the back (6) follow the chest's time.
constexpr int kChest = 2;
constexpr int kBack = 6;
// The dry head has its own index because combMove fades it out while the chosen hairstyle appears
// in its place.
constexpr int kDryHead = 5;
constexpr int kCurlTail = 4;
// Limit in seconds on a region's own timer. Full opacity takes 2 seconds of counted time, so a
// region that runs on its own timer stops at 255 before it gets here.
constexpr float kDryCap = 3.0f;
// Opacity at which a region counts as dry when the drier is let go: 204 of 255 is 80 percent,
// reached after about 1.6 seconds (1.6 * 127.5). While the drier is held, updateFrame asks for the
// full 255.
constexpr int kDryCounts = 204;

// Indexed by cloth category minus one. The first three name single nodes; the last is a prefix,
// completed by kShoeParts to name four nodes.
const char* const kClothNames[] = {"cloth_poodle_bag", "cloth_poodle_head", "cloth_poodle_necklace",
                                   "cloth_poodle_shoe"};
// Same order as kClothNames. The shoe pattern takes two numbers, item then part, where the others
// take the item alone.
const char* const kClothImages[] = {
    "game/common/cloth/p002/item/poodle_bag%02d.png", "game/common/cloth/p002/item/poodle_head%02d.png",
    "game/common/cloth/p002/item/poodle_necklace%02d.png", "game/common/cloth/p002/item/poodle_shoe%02d_%02d.png"};
const char* const kShoeParts[] = {"A", "B", "C", "D"};

// The hair image of a region in a dye colour's folder.
std::string hairFile(int colour, const char* region) {
    // Folders count from 1 and colours from 0: colour 0 with "fur_foot04" gives
    // game/p002_poodle/hair/01/fur_foot04.png. A colour must have been settled first, since -1
    // would name folder 00.
    return kit::numbered("game/p002_poodle/hair/%02d/%s.png", colour + 1, region);
}

void restartParticle(Node* node, bool on) {
    // The cast gives null for a null node as well as for a node of another type, so callers may
    // pass a particle node that the layout lacks.
    auto* particle = dynamic_cast<engine::ParticleSystemQuad*>(node);
    if (!particle) return;
    if (on) {
        particle->resetSystem();
    } else {
        particle->stopSystem();
    }
}

void playLooping(const char* key) {
    // Move handlers call this again and again during a drag. The isPlaying test keeps one loop
    // running instead of starting another on every move.
    if (!Common::sound.isPlaying(key)) Common::sound.play(key, 0, 0, true, nullptr, 1);
}

void playOnce(const char* key) {
    // Called on every move too: the sound starts again only after the previous playing has ended,
    // and is not cut short.
    if (!Common::sound.isPlaying(key)) Common::sound.play(key);
}

// The pointers go into the vector's own elements, so they hold only until that vector is assigned
// again. Callers here use the list at once and do not keep it.
std::vector<MaskStep*> pointers(std::vector<MaskStep>& steps) {
    std::vector<MaskStep*> out;
    for (MaskStep& s : steps) out.push_back(&s);
    return out;
}

// Nothing refers to this object by name. Its constructor runs during static initialisation and is
// given the class and its game number.
GroomingRegistration<P002> s_registration(game_number::kPoodle, LayoutPreload::Registered);

}  // namespace

// Row c belongs to the brush with tag c, and hairFile reads folder c + 1 for the same colour. The
// rows, the brushes in the sidebar and the image folders must therefore stay in one order, or the
// fur would change colour between dyeing and drying.
const float P002::P002_HSArray[P002::kColours][2] = {{45, 0}, {123, 0}, {-43, 0}, {-116, 0}};

// ================================================================================ set-up

bool P002::init() {
    if (!GroomingScene::init()) return false;
    return initSceneJson(kLayout) != nullptr;
}

XFSprite* P002::region(const std::string& name) const { return sprite(name); }

// Finds the nodes of every step, parks the tools and wires their handlers once, so nextStep only
// has to bring them in. Most nodes are looked up by name and tested for null, which lets the rest
// of the scene be set up when one is absent. Fur that depends on the dye colour is not made here,
// because no colour is known yet.
XFLayerJson* P002::initSceneJson(const std::string& file) {
    // The base loads the layout that all lookups below read from, so this comes first, and a
    // failed load ends the set-up and makes init return false.
    XFLayerJson* layout = PBase::initSceneJson(file);
    if (!layout) return nullptr;
    m_fur = layer("fur");
    setAnimalLayer(m_fur);
    setEyeSprite(sprite("eyeball_l"), sprite("eyeball_r"), 2.5f);
    if (Node* mask = sprite("mask")) mask->setVisible(false);
    // The six coats are stages of the same fur: 0 long, 1 cut, 2 clipped and dyed, 3 wet, 4 dry, 5
    // styled and curled. They start hidden, and each is shown when its stage is about to be
    // uncovered.
    for (int i = 0; i < 6; ++i) {
        m_coat[static_cast<size_t>(i)] = m_fur ? m_fur->getChildByName(kit::numbered("fur_%02d", i)) : nullptr;
        if (m_coat[static_cast<size_t>(i)]) m_coat[static_cast<size_t>(i)]->setVisible(false);
    }

    m_scissors = layer("layer_scissors");
    parkTool(m_scissors);
    if (m_scissors) m_scissors->setLocalZOrder(kToolZ);
    wireTool(m_scissors, &P002::onScissorsTouchAble, &P002::onScissorsWillMoveTo, &P002::onScissorsTouchEnded);
    // The snipping clip is played without looping, so this listener is what starts it again for as
    // long as the scissors are held.
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors"))
        blades->setCompleteListener([this](int t, int l) { setScissorsCompleteListener(t, l); });

    // Coat 1 has to be visible already under coat 0: the scissors erase the upper coat, and what
    // appears in the hole is the lower one.
    if (m_coat[0]) m_coat[0]->setVisible(true);
    if (m_coat[1]) m_coat[1]->setVisible(true);
    for (int i = 0; i < 5; ++i) {
        m_earBacks[static_cast<size_t>(i)] = sprite(kit::numbered("fur_ear%02d_back", i + 1));
        if (m_earBacks[static_cast<size_t>(i)]) m_earBacks[static_cast<size_t>(i)]->setVisible(false);
    }
    if (m_earBacks[0]) m_earBacks[0]->setVisible(true);
    setUpCutRegions("fur_00", {std::begin(kCutNames), std::end(kCutNames)}, 3.0f, m_cuts);

    m_clipper = layer("layer_clipper");
    parkTool(m_clipper);
    if (m_clipper) m_clipper->setLocalZOrder(kToolZ);
    wireTool(m_clipper, &P002::onClipperTouchAble, &P002::onClipperWillMoveTo, &P002::onClipperTouchEnded);
    setUpCutRegions("fur_01", {std::begin(kCropNames), std::end(kCropNames)}, 2.0f, m_crops);

    initFurBodyHair();

    m_brushSidebar = layer("layer_sidebar_brush");
    parkTool(m_brushSidebar);
    for (int i = 0; i < kColours; ++i) {
        Node* brush = m_brushSidebar ? m_brushSidebar->getChildByName(kit::numbered("brush%02d", i + 1)) : nullptr;
        if (!brush) continue;
        // The tag is the colour index. It picks the row of m_dyeColours while painting and becomes
        // m_dyeColour once enough is painted.
        brush->setTag(i);
        if (XFBase* b = XFBase::convertToXFBase(brush)) b->noClickMoveEffect();
        wireTool(brush, &P002::onBrushTouchAble, &P002::onBrushWillMoveTo, &P002::onBrushTouchEnded);
    }

    m_ball = sprite("ball");
    if (m_ball) m_ball->setLocalZOrder(kTopZ);
    parkTool(m_ball);
    wireTool(m_ball, &P002::onBallTouchAble, &P002::onBallWillMoveTo, &P002::onBallTouchEnded);

    m_nozzle = node("ani_nozzle");
    parkTool(m_nozzle, true, 400);
    if (m_nozzle) {
        m_nozzle->setVisible(false);
        m_nozzle->setLocalZOrder(kTopZ + 1);
        m_water = m_nozzle->getChildByName("Particle_water");
        m_nozzleCon = m_nozzle->getChildByName("nozzle_con");
    }
    restartParticle(m_water, false);
    wireTool(m_nozzle, &P002::onNozzleTouchAble, &P002::onNozzleWillMoveTo, &P002::onNozzleTouchEnded);

    m_dryTimes.fill(0);
    m_drier = layer("layer_hairdrier");
    parkTool(m_drier);
    // The drier has no move handler of its own: its work depends on time and not on movement, so
    // updateFrame does it every frame while m_drierWorking is set.
    wireTool(m_drier, &P002::onHairDrierTouchAble, nullptr, &P002::onHairDrierTouchEnded);
    if (Node* blower = m_drier ? m_drier->getChildByName("ani_hairdrier") : nullptr)
        m_wind = blower->getChildByName("Particle_wind");
    restartParticle(m_wind, false);

    // The hairstyle sidebar slides in from its layout place (off screen) and back there.
    m_styleSidebar = layer("layer_sidebar_hairstyle");
    // Saved before the move below, so that the saved position is the layout's place and not the
    // parked one past the right edge. The move changes only the world x and keeps the height.
    if (XFBase* b = XFBase::convertToXFBase(m_styleSidebar)) b->saveCurrentPosition();
    if (m_styleSidebar && m_styleSidebar->getParent()) {
        const Vec2 world(visibleRect().getMaxX() + kParkDistance, worldPosition(m_styleSidebar).y);
        m_styleSidebar->setPosition(m_styleSidebar->getParent()->convertToNodeSpace(world));
    }
    m_styleList = m_sceneLayout->getSubScrollLayer<XFScrollLayer>("ScrollView");
    for (int i = 0; i < kStyles; ++i) {
        Node* item = node(kit::numbered("hairstyle%02d", i + 1));
        m_styleItems[static_cast<size_t>(i)] = item;
        if (!item) continue;
        // The tag is the index into m_styles. The image and node numbers are one higher, so tag 0
        // is hairstyle01 and fur_head05_01.
        item->setTag(i);
        if (XFBase* b = XFBase::convertToXFBase(item)) b->noClickMoveEffect();
        wireTool(item, &P002::onHairstyleTouchAble, &P002::onHairstyleWillMoveTo, &P002::onHairstyleTouchEnded);
    }

    m_curler = layer("layer_juanmaoqi");
    parkTool(m_curler);
    wireTool(m_curler, &P002::onCurlTouchAble, &P002::onCurlWillMoveTo, &P002::onCurlTouchEnded);

    Node* toolsPos = layer("layer_toolsPos");
    m_combTool = toolsPos ? toolsPos->getChildByName("hairstyle_comb") : nullptr;
    if (m_combTool) m_combTool->setVisible(false);
    initEyeMakeup(kLash, "layer_sidebar_eyelash", "eyelash_box%02d", "eyelash%02d", "Tool:eyelash");
    initEyeMakeup(kShadow, "layer_sidebar_eyeshadow", "eyeshadow_box%02d", "eyeshadow%02d", "Tool:eyeshaow");

    m_tail = skeleton("ani_tail");
    if (m_tail) m_tail->setVisible(false);
    if (XFSkeletonAnimation* eyes = skeleton("ani_eye")) {
        setEyeSkeleton(eyes);
        // Only the end of a blink re-arms the next one: the drier's closed and reopened eyes do not.
        eyes->setCompleteListener([this, eyes](int track, int loops) {
            // Both the drier's clips and the blink report here, hence the test on the name.
            // Without it the end of aniBlink2 would start a new blink while the eyes should stay
            // closed under the wind.
            if (eyes->getAnimationName(track) == "aniBlink1") setEyeCompleteListener(track, loops);
        });
        eyes->setVisible(true);
    }
    // The shoe name is left out because no single node carries it. Its four parts A to D are
    // hidden just below and dressed by applyCloth under category 4.
    std::vector<std::string> clothes(std::begin(kClothNames), std::end(kClothNames) - 1);
    clothes.emplace_back("");
    initSideLayer(clothes);
    for (const char* part : kShoeParts)
        if (Node* shoe = node(std::string(kClothNames[3]) + part)) shoe->setVisible(false);
    return layout;
}

// Makes one erasing mask per name, inside the given coat. A name that is not found still takes its
// place in the list, with a null target, so the positions go on matching the names.
void P002::setUpCutRegions(const char* layerName, const std::vector<std::string>& names, float pen,
                           std::vector<MaskStep>& regions) {
    Node* coat = m_fur ? m_fur->getChildByName(layerName) : nullptr;
    regions.assign(names.size(), MaskStep());
    for (size_t i = 0; i < names.size(); ++i) {
        auto* target = dynamic_cast<XFSprite*>(coat ? coat->getChildByName(names[i]) : nullptr);
        regions[i].setUp(MaskStep::Kind::Erase, target, pen);
        regions[i].setSegmentTravel(kCutTravel);
    }
}

// Lays a sprite over another as its sibling, with the same position, anchor and rotation and one z
// higher. The scale is not copied. The made sprite is returned even when it could not be attached,
// and null when there was none, so callers can store the result directly and test it later.
XFSprite* P002::overlay(XFSprite* from, XFSprite* made, bool shown) {
    if (!from || !made || !from->getParent()) return made;
    made->setPosition(from->getPosition());
    made->setAnchorPoint(from->getAnchorPoint());
    made->setRotation(from->getRotation());
    made->setVisible(shown);
    from->getParent()->addChild(made, from->getLocalZOrder() + 1);
    return made;
}

// Makes a tinted copy of each dye region for every colour in advance, hidden. Changing the brush
// then only swaps the sprite that a mask paints from, with no tinting during a touch. The untinted
// sources are hidden because the painted masks take their place.
void P002::initFurBodyHair() {
    HSLSprGenerator& generator = HSLSprGenerator::getInstance();
    for (int c = 0; c < kColours; ++c) {
        for (int r = 0; r < kDyeRegions; ++r) {
            XFSprite* source = region(kDyeNames[r]);
            XFSprite* copy =
                source ? generator.generateSprbyHS(source, P002_HSArray[c][0], P002_HSArray[c][1], 0) : nullptr;
            m_dyeColours[static_cast<size_t>(c)][static_cast<size_t>(r)] = overlay(source, copy, false);
            if (source) source->setVisible(false);
        }
    }
    m_dye.assign(kDyeRegions, MaskStep());
    for (int r = 0; r < kDyeRegions; ++r) {
        // Colour 0 is just a starting source: onBrushTouchAble sets the held brush's colour for
        // all regions before a stroke begins.
        m_dye[static_cast<size_t>(r)].setUp(MaskStep::Kind::Paint, m_dyeColours[0][static_cast<size_t>(r)], 3.0f);
    }
}

// Prepares the soaping, and runs when the brush has left, before the ball is used. The z passed is
// one below the ball's, 999999 - 1 = 999998, which leaves the ball in front of what is added
// there.
void P002::showChangedColorBodyHair() {
    Node* layout = m_sceneLayout;
    m_soap.setUp(sprite("mask"), layout, m_ball ? m_ball->getLocalZOrder() - 1 : 0);
}

// Puts the wet fur in the settled colour over its sources, starting transparent and fading in over
// 0.2 seconds. The sprites are kept in m_wet, where updateFrame later lowers their opacity as the
// dry ones gain it.
void P002::showChangedColorBodyHair2() {
    if (m_coat[3]) m_coat[3]->setVisible(true);
    // m_dyeColour is -1 until a colour is settled, and an index of -1 would read outside the
    // array, hence the lower bound of 0.
    const int colour = std::max(0, m_dyeColour);
    for (int i = 0; i < kDryRegions; ++i) {
        XFSprite* source = region(kWetNames[i]);
        XFSprite* wet = source ? HSLSprGenerator::getInstance().generateSprbyHS(source, P002_HSArray[colour][0],
                                                                                P002_HSArray[colour][1], 0)
                               : nullptr;
        m_wet[static_cast<size_t>(i)] = overlay(source, wet, true);
        if (wet) {
            wet->setOpacity(0);
            wet->runAction(engine::FadeIn::create(0.2f));
        }
        if (source) source->setVisible(false);
    }
}

// Places the dry fur over the coat at opacity 0. That opacity is the measure of drying from here
// on: 0 is wet and 255 is dry. It must run after the colour is settled, because the colour selects
// the image folder.
void P002::initHairdrier() {
    if (m_coat[4]) m_coat[4]->setVisible(true);
    for (int i = 0; i < kDryRegions; ++i) {
        XFSprite* source = region(kDryNames[i]);
        const std::string file = hairFile(m_dyeColour, kDryNames[i]);
        XFSprite* dry = overlay(source, XFSprite::create(file), true);
        if (dry) dry->setOpacity(0);
        m_dry[static_cast<size_t>(i)] = dry;
        if (source) source->setVisible(false);
    }
}

// Builds the curled coat and all the head styles in the dyed colour when drying ends, one step
// before the combing needs them. The styles stay at opacity 0 until the comb raises one. With
// m_dyeColour 2 and k 3 the file is hair/03/fur_head05_03.png, stored at index 2.
void P002::initHairStyle() {
    if (m_coat[5]) m_coat[5]->setVisible(true);
    initHairCurl();
    for (int k = 1; k <= kStyles; ++k) {
        XFSprite* source = region(kit::numbered("fur_head05_%02d", k));
        XFSprite* style = overlay(
            source,
            XFSprite::create(kit::numbered("game/p002_poodle/hair/%02d/fur_head05_%02d.png", m_dyeColour + 1, k)),
            true);
        if (style) style->setOpacity(0);
        m_styles[static_cast<size_t>(k - 1)] = style;
        if (source) source->setVisible(false);
    }
}

// Loads the curled fur in the dyed colour and gives each sprite to a painting mask, so the curler
// brings it out stroke by stroke.
void P002::initHairCurl() {
    if (m_coat[5]) m_coat[5]->setVisible(true);
    m_curl.assign(kCurlRegions, MaskStep());
    for (int i = 0; i < kCurlRegions; ++i) {
        XFSprite* source = region(kCurlNames[i]);
        const std::string file = hairFile(m_dyeColour, kCurlNames[i]);
        XFSprite* curl = overlay(source, XFSprite::create(file), true);
        m_curls[static_cast<size_t>(i)] = curl;
        // The animated tail of the show gets the same texture as the curled tail, so that it has
        // the dyed colour when showStage swaps one for the other.
        if (i == kCurlTail && m_tail && curl) m_tail->setSlotTexture("fur_tail01", curl->getTexture(), false);
        m_curl[static_cast<size_t>(i)].setUp(MaskStep::Kind::Paint, curl, 2.0f, 2);
        if (source) source->setVisible(false);
    }
}

// Sets up one eye sidebar; it runs once for the lashes and once for the shadow. The box's tag i
// ties together four things: the box that the finger drags, the applicator that is seen, the
// region it paints and a copy that blinks as a hint.
void P002::initEyeMakeup(int kind, const char* sidebarName, const char* box, const char* applicator,
                         const char* sound) {
    EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    eye.sound = sound;
    eye.sidebar = layer(sidebarName);
    parkTool(eye.sidebar);
    Node* toolsPos = layer("layer_toolsPos");
    Node* targets = m_fur ? m_fur->getChildByName(kind == kShadow ? "eyeshadow" : "eyelash") : nullptr;
    for (int i = 0; i < 3; ++i) {
        Node* b = eye.sidebar ? eye.sidebar->getChildByName(kit::numbered(box, i + 1)) : nullptr;
        eye.boxes[static_cast<size_t>(i)] = b;
        if (b) {
            b->setTag(i);
            if (XFBase* xb = XFBase::convertToXFBase(b)) {
                xb->noClickMoveEffect();
                xb->saveCurrentProperties();
            }
            // The lambdas carry the kind, so both sidebars share one set of handlers and differ
            // only in the EyeMakeup entry they work on.
            wireTool(
                b, [this, kind](Node* n, XFTouchEvent* e) { return onEyeTouchAble(kind, n, e); },
                [this, kind](Node* n, XFTouchEvent* e) { return onEyeWillMoveTo(kind, n, e); },
                [this, kind](Node* n, XFTouchEvent* e) { onEyeTouchEnded(kind, n, e); });
        }
        Node* tool = toolsPos ? toolsPos->getChildByName(kit::numbered(applicator, i + 1)) : nullptr;
        if (tool && m_sceneLayout) {
            // The applicator leaves the tools layer for the scene layout, where it can follow a
            // dragged box and be drawn at kTopZ. Its properties are saved after that change, since
            // saved values are meant for the new parent.
            GameUtils::layerChange(tool, m_sceneLayout, 0);
            tool->setLocalZOrder(kTopZ);
            tool->setVisible(false);
            if (XFBase* xb = XFBase::convertToXFBase(tool)) xb->saveCurrentProperties();
        }
        eye.applicators[static_cast<size_t>(i)] = tool;
        auto* target =
            dynamic_cast<XFSprite*>(targets ? targets->getChildByName(kit::numbered(applicator, i + 1)) : nullptr);
        if (target && target->getParent()) {
            // The copy is taken before the mask is set up with the target. It is visible but at
            // opacity 0, so it shows nothing until a drag makes it fade in and out.
            XFBase* copy = target->cloneToNode(target->getParent(), target->getLocalZOrder() + 1, false, true);
            if (Node* shown = dynamic_cast<Node*>(copy)) {
                shown->setVisible(true);
                shown->setOpacity(0);
                eye.blinks[static_cast<size_t>(i)] = shown;
            }
        }
        eye.regions[static_cast<size_t>(i)].setUp(MaskStep::Kind::Paint, target, 0, 2);
    }
}

std::vector<MaskStep*> P002::scissorsRegions() { return pointers(m_cuts); }
std::vector<MaskStep*> P002::clipperRegions() { return pointers(m_crops); }
std::vector<MaskStep*> P002::dyeRegions() { return pointers(m_dye); }
// m_curl is filled when the drying ends, so the list is empty before that.
std::vector<MaskStep*> P002::curlRegions() { return pointers(m_curl); }

// ================================================================================ step machine

void P002::nextStep() {
    // Does not change m_step: the release handlers and the next button have raised it already, and
    // this only brings in what the new value needs.
    endEyeFollow();
    switch (m_step) {
        case 1:
            zoomToolIn("node_scissors", 0.5f, m_scissors, true);
            break;
        case 2:
            zoomToolIn("node_razor", 1.0f, m_clipper, true, [] { Common::sound.play("poddle:poddle_04"); });
            break;
        case 3:
            zoomStep("node_woodenBrush", 1.0f, [this] { bringSidebarIn(m_brushSidebar, "sidebar_front", nullptr); });
            break;
        case 4:
            stageStep(
                1.0f,
                [this] {
                    moveAnimalTo(layer("layer_bg_bathroom"), node("node_shower"), 999);
                    if (Node* bg = layer("layer_bg")) bg->setVisible(false);
                    if (Node* bath = layer("layer_bg_bathroom")) bath->setVisible(true);
                },
                [this] { bringToolIn(m_ball, 0, true, [] { Common::sound.play("poddle:poddle_03"); }); });
            break;
        case 5:
            // The tip started here on arrival is stopped by onNozzleTouchAble, and
            // onNozzleTouchEnded starts it again when the nozzle goes back with bubbles left.
            bringToolDown(m_nozzle, visibleRect().getMaxY() + 180, 0,
                          [this] { Interaction::tip(m_nozzle, 0, 3, 0, true, 3, 1); });
            break;
        case 6:
            bringToolIn(m_drier, 0, true, nullptr);
            break;
        case 7:
            stageStep(
                1.0f,
                [this] {
                    moveAnimalHome();
                    if (Node* bg = layer("layer_bg")) bg->setVisible(true);
                    if (Node* bath = layer("layer_bg_bathroom")) bath->setVisible(false);
                    layerZoomAndMove(layer("layer_bg"), node("node_comb"), 0, 0, nullptr, false);
                },
                [this] {
                    if (m_styleList) {
                        m_styleList->setFirstPageLoaded(false);
                        m_styleList->showLast(false, false);
                    }
                    // The comb is prepared only once the sidebar has arrived, because its resting
                    // height is read from the sidebar's position on screen.
                    bringSidebarIn(m_styleSidebar, "sidebar_front", [this] {
                        startStyleHint();
                        if (!m_combTool || !m_sceneLayout || !m_styleSidebar) return;
                        GameUtils::layerChange(m_combTool, m_sceneLayout, 0);
                        const Vec2 at(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_styleSidebar).y);
                        m_combTool->setPosition(m_sceneLayout->convertToNodeSpace(at));
                        m_combTool->setVisible(false);
                        m_combTool->setLocalZOrder(kTopZ);
                        if (XFBase* b = XFBase::convertToXFBase(m_combTool)) {
                            // Saved after the comb has been placed, so that this spot at the right
                            // edge is where it returns when it is let go before the style is done.
                            b->saveCurrentProperties();
                            b->setEnabled(true, true);
                            b->noClickMoveEffect();
                        }
                        wireTool(m_combTool, &P002::onHairstyleCombTouchAble, &P002::onHairstyleCombWillMoveTo,
                                 &P002::onHairstyleCombTouchEnded);
                    });
                });
            break;
        case 8:
            zoomToolIn("node_curler", 1.0f, m_curler, true);
            break;
        case 9:
            // The eyes must hold still while they are painted, so the blinking stops here and
            // showStage starts it again.
            stopBlinking();
            if (m_eyes) m_eyes->playAnimation("aniIdle", false);
            zoomStep("node_eye", 2.0f, [this] { bringSidebarIn(m_eye[kShadow].sidebar, "sidebar_front", nullptr); });
            break;
        case 10:
            // No zoom is needed: the view is still on the eyes from step 9.
            bringSidebarIn(m_eye[kLash].sidebar, "sidebar_front", nullptr);
            break;
        case 11:
            showStage();
            break;
        default:
            break;
    }
}

// Pays the heart as soon as the goal is met, with the tool still in hand; the step itself ends on
// release. The thresholds are repeated in the release handlers and must be changed in both places.
// Rinsing, drying and combing are missing from the switch because they test their own goals as
// they work.
void P002::checkFinishState(float) {
    switch (m_step) {
        case 1:
            if (!m_done[1] && MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_cuts)), 0.95f))
                succeedOnce(m_done[1], m_scissors, 1, false);
            break;
        case 2:
            if (!m_done[2] && MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_crops)), 0.65f)) {
                succeedOnce(m_done[2], m_clipper, 2, false);
                Common::sound.play("poddle:poddle_06");
            }
            break;
        case 3: {
            if (m_done[3]) break;
            const float painted = MaskStep::progressOf(pointers(m_dye));
            int pixels = 0;
            for (MaskStep& r : m_dye) pixels += std::max(0, r.count());
            // The first brush to paint more than 50 pixels settles the colour for good, and the
            // sidebar leaves while that brush is still held. The m_dyeColour < 0 test makes this
            // happen once. onBrushTouchEnded has the same test, for a brush released before this
            // check has run.
            if (pixels > kShownPixels && m_dyeColour < 0 && m_brush) {
                m_dyeColour = m_brush->getTag();
                sendSidebarOut(m_brushSidebar, nullptr);
            }
            if (MaskRenderUtils::isProgressReached(painted, 0.9f)) succeedOnce(m_done[3], m_brush, 3);
            break;
        }
        case 4:
            if (!m_done[4] && m_soap.reached(0.9f)) succeedOnce(m_done[4], m_ball, 4, false);
            break;
        case 8:
            if (!m_done[8] && MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_curl)), 0.9f))
                succeedOnce(m_done[8], m_curler, 8);
            break;
        case 9:
            checkEyeMakeup(kShadow);
            break;
        case 10:
            checkEyeMakeup(kLash);
            break;
        default:
            break;
    }
}

// ================================================================================ steps 1 and 2

void P002::cutBegin(Node* tool, std::vector<MaskStep>& regions) {
    m_travel = 0;
    // Strokes follow the tool's working point, not the finger, and in world coordinates, so every
    // region can take the same position whatever its parent.
    const Vec2 at = worldPosition(workingPoint(tool));
    for (MaskStep& r : regions) r.begin(at);
}

void P002::cutMove(Node* tool, XFTouchEvent*, std::vector<MaskStep>& regions) {
    const Vec2 at = worldPosition(workingPoint(tool));
    for (MaskStep& r : regions) r.move(at);
}

void P002::cutEnd(Node* tool, std::vector<MaskStep>& regions) {
    // Ending the stroke comes before any measuring in the release handlers, so that the last bit
    // of it is counted.
    const Vec2 at = worldPosition(workingPoint(tool));
    for (MaskStep& r : regions) r.end(at);
}

void P002::fadeTextures(std::vector<MaskStep>& regions) {
    for (MaskStep& r : regions) kit::fadeTexture(r, 0.2f);
}

bool P002::onScissorsTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 1) return false;
    // Set before the clip plays, because the complete listener looks at this flag to decide
    // whether to play it again.
    m_scissorsHeld = true;
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors")) blades->playAnimation("aniAction", false);
    grabTool(node, event, GrabOptions::disabling());
    cutBegin(node, m_cuts);
    return true;
}

void P002::setScissorsCompleteListener(int, int) {
    // After a release the running clip may still finish, but the cleared flag stops the chain of
    // sounds and replays here.
    if (!m_scissorsHeld) return;
    Common::sound.play("Tool:scissors");
    if (XFSkeletonAnimation* blades = skeleton("ani_scissors")) blades->playAnimation("aniAction", false);
}

bool P002::onScissorsWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (Node* point = workingPoint(node))
        GameUtils::onPlayParticle2(node, "hair01_p002", point->getPosition(), "hair01_p002", -9999, 1);
    cutMove(node, event, m_cuts);
    return true;
}

void P002::onScissorsTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    m_scissorsHeld = false;
    cutEnd(node, m_cuts);
    if (MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_cuts)), 0.95f)) {
        // Raised before the scissors leave, so that a new touch on them is refused. The remaining
        // scraps fade for 0.2 seconds, and the long coat is hidden when the tool is out.
        m_step = 2;
        fadeTextures(m_cuts);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            node->setVisible(false);
            if (m_coat[0]) m_coat[0]->setVisible(false);
        });
    } else {
        Common::sound.stop("Tool:scissors");
        returnTool(node);
    }
}

bool P002::onClipperTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 2) return false;
    if (XFSkeletonAnimation* blades = skeleton("ani_clipper")) blades->playAnimation("aniAction", true);
    playLooping("Tool:razor_idle");
    grabTool(node, event, GrabOptions::disabling());
    cutBegin(node, m_crops);
    return true;
}

// Clips under the working point and picks between two sounds. The body test decides only the sound
// and the flying hair; the erasing below goes on either way, since the masks know their own area.
bool P002::onClipperWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* body = layer("touch_layer_body");
    Node* anchor = this->node("node_razor");
    bool onBody = false;
    if (body && anchor && m_fur && body->getParent()) {
        // The touch layer is not part of the zoomed animal, so on each move it is given
        // node_razor's scale and put where the fur now is. The factor undoes the clipper's own
        // enlargement: a scale of 1.25 gives 0.8.
        body->setScale(anchor->getScaleX(), anchor->getScaleY());
        body->setPosition(body->getParent()->convertToNodeSpace(worldPosition(m_fur)));
        const Vec2 factor(1 / node->getScaleX(), 1 / node->getScaleY());
        onBody = GameUtils::isNodeIntersectOtherNode2(workingPoint(node), body, factor);
    }
    if (onBody) {
        Common::sound.stop("Tool:razor_idle");
        playOnce("Tool:razor_action");
        if (Node* point = workingPoint(node))
            GameUtils::onPlayParticle2(node, "hair02_p002", point->getPosition(), "hair02_p002", -9999, 1);
    } else {
        Common::sound.stop("Tool:razor_action");
        playLooping("Tool:razor_idle");
    }
    cutMove(node, event, m_crops);
    return true;
}

void P002::onClipperTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (XFSkeletonAnimation* blades = skeleton("ani_clipper")) blades->stopAllAnimation();
    // Either sound may be running at this moment, depending on whether the clipper was over the
    // body, so both are stopped.
    Common::sound.stop("Tool:razor_idle");
    Common::sound.stop("Tool:razor_action");
    cutEnd(node, m_crops);
    if (MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_crops)), 0.65f)) {
        m_step = 3;
        fadeTextures(m_crops);
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            node->setVisible(false);
            if (m_coat[2]) m_coat[2]->setVisible(true);
        });
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 3

bool P002::onBrushTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 3 || !m_brushReady) return false;
    // Closes all brushes until this one is back in its place; the callbacks at the end of
    // onBrushTouchEnded open them again. Otherwise a second brush could be lifted while the first
    // still paints.
    m_brushReady = false;
    GrabOptions grab = GrabOptions::disabling();
    grab.moveToFinger = m_dyeColour >= 0;
    grabTool(node, event, grab);
    m_brush = node;
    const int colour = node->getTag();
    const Vec2 at = worldPosition(workingPoint(node));
    for (int r = 0; r < kDyeRegions; ++r) {
        MaskStep& region = m_dye[static_cast<size_t>(r)];
        // Every region is switched to this brush's colour before its stroke begins, since an
        // earlier brush may have left another source.
        region.setPaintSource(m_dyeColours[static_cast<size_t>(colour)][static_cast<size_t>(r)]);
        region.begin(at);
    }
    return true;
}

bool P002::onBrushWillMoveTo(Node* node, XFTouchEvent* event) {
    // The first move only creates the anchor and makes the brush follow it; painting starts with
    // the next move. The brush grows to 1.5 times its saved size while no colour is settled. Later
    // it waits at 1.5 already, so it is held at 1.65, again a tenth larger (1.5 * 1.1).
    if (!m_brushCopy) {
        // The brush follows a moving anchor in the scene layout, so that the sidebar may leave
        // while the brush is held.
        XFSprite* copy = XFSprite::create();
        if (!copy || !m_sceneLayout) return false;
        m_brushCopy = copy;
        copy->setPosition(m_sceneLayout->convertToNodeSpace(worldPosition(node)));
        m_sceneLayout->addChild(copy, kDragZ);
        XFBase* b = XFBase::convertToXFBase(node);
        const float saved = kit::savedScale(node);
        if (m_dyeColour < 0) {
            node->runAction(engine::ScaleTo::create(0.1f, saved * 1.5f));
        } else {
            node->setScale(saved * 1.65f);
        }
        if (b) b->followNode(copy, Vec2(), false, false);
        return false;
    }
    setEyeFollowPos(event);
    m_brushCopy->stopActionByTag(kDragAction);
    m_brushCopy->setPosition(m_sceneLayout->convertToNodeSpace(touchWorld(event)));
    m_brush = node;
    Node* point = workingPoint(node);
    const Vec2 at = worldPosition(point);
    const int colour = node->getTag();
    Node* anchor = this->node("node_woodenBrush");
    // Takes the fur's scale and the zoom out of the overlap test: a fur scale of 1 and an anchor
    // scale of 1.25 give 0.8. If either node is missing the factor stays 1.
    const float fx = m_fur && anchor ? 1 / m_fur->getScaleX() / anchor->getScaleX() : 1;
    const float fy = m_fur && anchor ? 1 / m_fur->getScaleY() / anchor->getScaleY() : 1;
    for (int r = 0; r < kDyeRegions; ++r) {
        MaskStep& region = m_dye[static_cast<size_t>(r)];
        XFSprite* target = m_dyeColours[static_cast<size_t>(colour)][static_cast<size_t>(r)];
        // A region under the brush gets the move; the others have their stroke ended, so paint
        // goes only to the parts that the brush is touching.
        if (target && GameUtils::isNodeIntersectOtherNode(point, target, Vec2(1, 1), Vec2(fx, fy))) {
            playOnce("Tool:woodenbrush");
            const std::string particle = kit::numbered("color%02d_p002", colour + 1);
            GameUtils::onPlayParticle2(m_brushCopy.get(), particle, m_brushCopy->convertToNodeSpace(at), particle,
                                       99999, 1);
            region.move(at);
        } else {
            region.end(at);
        }
    }
    return false;
}

void P002::onBrushTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:woodenbrush");
    node->stopAllActions();
    XFBase* b = XFBase::convertToXFBase(node);
    // The brush is released from the anchor before the anchor is removed below, so it does not go
    // on following a node that has left the scene.
    if (b) {
        b->setUserRef(nullptr);
        b->followNode(nullptr);
    }
    node->setVisible(true);
    if (m_brushCopy) {
        m_brushCopy->removeFromParent();
        m_brushCopy = nullptr;
    }
    const Vec2 at = worldPosition(workingPoint(node));
    int pixels = 0;
    for (MaskStep& r : m_dye) {
        r.end(at);
        pixels += std::max(0, r.count());
    }
    // This comes before the progress test on purpose: the finished branch uses m_dyeColour as an
    // index to pick the full dyed sprites.
    if (pixels > kShownPixels && m_dyeColour < 0) {
        m_dyeColour = node->getTag();
        sendSidebarOut(m_brushSidebar, nullptr);
    }
    if (MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_dye)), 0.9f)) {
        m_step = 4;
        if (m_coat[2]) m_coat[2]->setVisible(true);
        // The complete sprites of the settled colour fade in over the painted masks and hide gaps
        // left by the 90 percent goal. The masks are hidden only when the brush has gone, so the
        // fur does not vanish during the fade.
        for (XFSprite* dyed : m_dyeColours[static_cast<size_t>(m_dyeColour)]) {
            if (!dyed) continue;
            dyed->setOpacity(0);
            dyed->setVisible(true);
            dyed->runAction(engine::FadeIn::create(0.2f));
        }
        GameUtils::stopToolAnimation(node);
        sendToolOut(node, kOutFar, 0, [this, node] {
            showChangedColorBodyHair();
            for (MaskStep& r : m_dye)
                if (Node* shown = r.textureSprite()) shown->setVisible(false);
            if (m_coat[1]) m_coat[1]->setVisible(false);
            if (m_earBacks[0]) m_earBacks[0]->setVisible(false);
            if (m_earBacks[1]) m_earBacks[1]->setVisible(false);
            node->setVisible(false);
        });
        return;
    }
    // Too little paint to settle a colour: the brush goes back to its place in the sidebar, and
    // any brush may then be taken.
    if (m_dyeColour < 0) {
        if (b) b->restoreSavedScale(0.1f);
        Interaction::move(node, TQAniTypeMoveEase, b ? b->getSavedPosition() : node->getPosition(), 0, 0.1f, Vec2(), 1,
                          nullptr, kit::call([this, node] {
                              m_brushReady = true;
                              kit::enableNode(node, true, true);
                          }));
        return;
    }
    if (b) node->runAction(engine::ScaleTo::create(0.1f, b->getSavedScale() * 1.5f));
    // Done once: the brush moves from the leaving sidebar to the scene layout and gets a new home
    // there. The saved position is overwritten in the new parent's coordinates, and both the move
    // below and later returns go to it.
    if (!m_brushParked && m_sceneLayout && b) {
        // The chosen brush waits at the right edge once its sidebar has gone.
        GameUtils::layerChange(node, m_sceneLayout, 0);
        node->setLocalZOrder(kTopZ);
        const Vec2 wait(visibleRect().getMaxX() - kArrivalInset, worldPosition(m_brushSidebar).y);
        b->setSavedPosition(m_sceneLayout->convertToNodeSpace(wait));
        m_brushParked = true;
    }
    Interaction::move(node, TQAniTypeMoveEase, b ? b->getSavedPosition() : node->getPosition(), 0, 0.1f, Vec2(), 1,
                      nullptr, kit::call([this, node] {
                          m_brushReady = true;
                          kit::enableNode(node, true, true);
                          GameUtils::playToolAnimation(node, 3);
                      }));
}

// ================================================================================ steps 4 to 6

bool P002::onBallTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 4) return false;
    return grabTool(node, event, GrabOptions::disabling());
}

bool P002::onBallWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    // Bubbles are laid where the finger is, not at a working point as with the cutting tools.
    m_soap.addBubble(touchWorld(event), node);
    return true;
}

void P002::onBallTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    if (!m_soap.reached(0.9f)) {
        returnTool(node);
        return;
    }
    // The dyed fur is exchanged for the wet one under the foam. The dry sprites are built now as
    // well, still transparent, so that they are ready two steps ahead.
    m_step = 5;
    if (m_coat[2]) m_coat[2]->setVisible(false);
    for (XFSprite* dyed : m_dyeColours[static_cast<size_t>(std::max(0, m_dyeColour))])
        if (dyed) dyed->setVisible(false);
    showChangedColorBodyHair2();
    initHairdrier();
    GameUtils::stopToolAnimation(node);
    sendToolOut(node, kOutFar, 0, [node] { node->setVisible(false); });
}

bool P002::onNozzleTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 5) return false;
    Interaction::stopTip(node);
    GrabOptions grab = GrabOptions::disabling();
    // The nozzle keeps its distance to the finger instead of jumping to it, so its water stays in
    // view below.
    grab.moveToFinger = false;
    grabTool(node, event, grab);
    restartParticle(m_water, true);
    Common::sound.play("Tool:water01");
    return true;
}

bool P002::onNozzleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* wash = m_fur ? m_fur->getChildByName("wash_touch_layer") : nullptr;
    m_soap.wash(m_nozzleCon, wash, Vec2(kWashFactor, kWashFactor));
    // The heart is paid when the last bubble goes, and m_done[5] keeps later moves from paying
    // again. It appears at the nozzle's lower edge: a nozzle at y 600 with height 200 gives 500.
    // m_step stays at 5 until the release.
    if (m_soap.bubbleCount() == 0 && !m_done[5]) {
        m_done[5] = true;
        const Vec2 at = worldPosition(node);
        createHeart(Vec2(at.x, at.y - node->getBoundingBox().size.height / 2), 5);
        Common::sound.play("poddle:poddle_05");
    }
    return true;
}

void P002::onNozzleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    restartParticle(m_water, false);
    Common::sound.stop("Tool:water01");
    XFBase* b = XFBase::convertToXFBase(node);
    // With bubbles left the step stays open: the nozzle goes back to its saved place and can be
    // taken again once it has arrived. With none left it leaves upwards and the drying begins.
    if (m_soap.bubbleCount() > 0) {
        if (!b) return;
        b->setUserRef(nullptr);
        b->restoreSavedScale(0.1f);
        Interaction::move(node, TQAniTypeMoveEase, b->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                          kit::call([node] {
                              Interaction::tip(node, 0, 3, 0, true, 3, 1);
                              kit::enableNode(node, true, true);
                          }));
        return;
    }
    m_step = 6;
    GameUtils::stopToolAnimation(node);
    sendToolUp(node, 500, 0);
}

bool P002::onHairDrierTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 6) return false;
    restartParticle(m_wind, true);
    if (m_eyes) {
        // Both the actions and the running clip are stopped first, so that a blink under way does
        // not continue over the closing of the eyes.
        m_eyes->stopAllActions();
        m_eyes->stopAllAnimation();
        m_eyes->playAnimation("aniBlink2", false);
    }
    Common::sound.play("Tool:wind");
    grabTool(node, event, GrabOptions::disabling());
    m_drierWorking = true;
    return true;
}

// Adds the frame's time to every region in the air stream and turns it into a crossfade from wet
// to dry. It runs while the drier is held, so letting go pauses the drying and keeps the time
// gathered so far.
void P002::updateFrame(float dt) {
    if (m_step != 6 || m_done[6] || !m_drierWorking) return;
    Node* point = workingPoint(m_drier);
    int dried = 0;
    for (int i = 0; i < kDryRegions; ++i) {
        XFSprite* dry = m_dry[static_cast<size_t>(i)];
        XFSprite* wet = m_wet[static_cast<size_t>(i)];
        if (!dry) continue;
        if (GameUtils::isNodeIntersectOtherNode(point, dry, Vec2(1, 1), Vec2(kWashFactor, kWashFactor)) &&
            m_dryTimes[static_cast<size_t>(i)] < kDryCap && dry->getOpacity() < 255) {
            m_dryTimes[static_cast<size_t>(i)] += dt;
            const bool paired = i == kChest || i == kBack;
            const float seconds = m_dryTimes[static_cast<size_t>(paired ? kChest : i)];
            // Two seconds make a region fully dry: 1 second gives 127 for the dry sprite and 128
            // for the wet, 2 seconds give 255 and 0. The min keeps longer times from overflowing
            // the byte.
            const auto a = static_cast<uint8_t>(std::min(255.0f, seconds * 255 * 0.5f));
            // The chest and the back are set together from the chest's timer, so that no edge
            // shows between them. Any other region sets just itself.
            for (int j : paired ? std::vector<int>{kChest, kBack} : std::vector<int>{i}) {
                XFSprite* d = m_dry[static_cast<size_t>(j)];
                XFSprite* w = m_wet[static_cast<size_t>(j)];
                if (d) {
                    d->setVisible(true);
                    d->setOpacity(a);
                }
                if (w) w->setOpacity(static_cast<uint8_t>(255 - a));
            }
        }
        if (dry->getOpacity() == 255) {
            // The test for running actions keeps a new fade from being started on every frame
            // while one is already going.
            if (wet && wet->getOpacity() > 0 && !wet->getNumberOfRunningActions())
                wet->runAction(engine::FadeTo::create(0.1f, 0));
            ++dried;
        }
    }
    // All regions must be fully dry for the heart. The step still waits for the release, where
    // initHairStyle is called.
    if (dried == kDryRegions) {
        m_done[6] = true;
        createHeart(worldPosition(m_drier), 6);
        playStepParticle();
    }
}

void P002::onHairDrierTouchEnded(Node* node, XFTouchEvent*) {
    Common::sound.stop("Tool:wind");
    if (m_eyes) m_eyes->playAnimation("aniBlink3", false);
    restartParticle(m_wind, false);
    m_drierWorking = false;
    int dried = 0;
    for (int i = 0; i < kDryRegions; ++i) {
        XFSprite* dry = m_dry[static_cast<size_t>(i)];
        // Letting go is judged more mildly than holding: from 204 on a region counts as dry. If
        // all of them do, they are raised to 255 below; if not, the drier returns and the child
        // goes on from the same times.
        if (!dry || dry->getOpacity() < kDryCounts) continue;
        if (XFSprite* wet = m_wet[static_cast<size_t>(i)]) wet->runAction(engine::FadeTo::create(0.1f, 0));
        ++dried;
    }
    if (dried < kDryRegions) {
        returnTool(node);
        return;
    }
    for (XFSprite* dry : m_dry)
        if (dry) dry->setOpacity(255);
    // Runs before m_step becomes 7, because the hint and the comb both need the style sprites.
    initHairStyle();
    m_step = 7;
    GameUtils::stopToolAnimation(node);
    sendToolOut(node, kOutFar, 0, [this, node] {
        node->setVisible(false);
        // aniBlink1 is the one clip whose end re-arms the blink, so playing it here brings back
        // the blinking that the drier stopped.
        if (m_eyes) m_eyes->playAnimation("aniBlink1", false);
    });
}

// ================================================================================ step 7

void P002::startStyleHint() {
    Node* first = m_styleItems[0];
    XFBase* b = XFBase::convertToXFBase(first);
    XFSprite* style = m_styles[0];
    if (!first || !b || !style || !first->getParent()) return;
    m_fingerHint = true;
    const Vec2 from = first->getParent()->convertToWorldSpace(b->getSavedPosition()) - Vec2(0, 50);
    playFingerTip(from, worldPosition(style), 3, 3, true, 0, 500);
}

// The shared work of both ways to hold the comb: dragged out of the list as an item, or taken by
// itself later.
void P002::combMove() {
    if (!m_combTool) return;
    const CombStep::Result result = m_comb.comb(workingPoint(m_combTool), m_comb.style(), Vec2(1, 1));
    if (!result.combed) return;
    if (XFSprite* dryHead = m_dry[kDryHead])
        dryHead->setOpacity(static_cast<uint8_t>(255 - m_comb.style()->getOpacity()));
    // The first stroke that combs makes the choice final: the sidebar leaves, and
    // onHairstyleTouchAble refuses from then on. Until then the child may put an item back and
    // take another.
    if (result.first && !m_sidebarGone) {
        m_sidebarGone = true;
        sendSidebarOut(m_styleSidebar, nullptr);
    }
    if (result.reached && !m_styleDone) {
        m_styleDone = true;
        createHeart(worldPosition(m_combTool), 7);
        Common::sound.play("poddle:poddle_06");
        stopFingerTip();
    }
}

bool P002::onHairstyleTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 7 || !m_stylePickable || m_sidebarGone) return false;
    m_stylePickable = false;
    kit::enableNode(node, false, true);
    m_chosenStyle = node->getTag();
    m_styleItem = node;
    // Each pick points the comb at its own style sprite, so changing one's mind before combing
    // leaves nothing of the earlier pick behind.
    m_comb.setUp(m_styles[static_cast<size_t>(m_chosenStyle)], m_dry[kDryHead], "flashing");
    setEyeFollowPos(event);
    Common::sound.play("Common:itemGrab");
    node->runAction(engine::ScaleTo::create(0.1f, node->getScale() * 1.1f));
    return true;
}

bool P002::onHairstyleWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    if (!m_styleCopy) {
        // The item turns into the comb only when it is pulled out to the left, which tells a pick
        // from scrolling the list. Until then the handler does nothing more.
        if (!event || !event->isDragOutLeft(20, 50, 10) || !m_sceneLayout || !m_combTool) return false;
        XFSprite* copy = XFSprite::create();
        if (!copy) return false;
        m_styleCopy = copy;
        copy->setPosition(m_sceneLayout->convertToNodeSpace(worldPosition(node)));
        m_sceneLayout->addChild(copy, kDragZ);
        XFBase* comb = XFBase::convertToXFBase(m_combTool);
        copy->setRotation(comb ? comb->getSavedRotation() : 0);
        copy->setScale(0);
        copy->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, m_combTool->getScale())));
        // The item follows the anchor hidden while the comb follows it in view, so the touch stays
        // with the item and the child sees the comb.
        if (XFBase* b = XFBase::convertToXFBase(node)) b->followNode(copy);
        node->setVisible(false);
        if (comb) {
            comb->setEnabled(false, true);
            comb->followNode(copy, Vec2(), true, true);
        }
        m_combTool->setVisible(true);
        if (m_styleList) m_styleList->pauseScroll();
        stopFingerTip();
        m_fingerHint = false;
        return false;
    }
    if (m_styleList) m_styleList->pauseScroll();
    m_styleCopy->stopActionByTag(kDragAction);
    m_styleCopy->setPosition(m_sceneLayout->convertToNodeSpace(touchWorld(event)));
    combMove();
    return false;
}

void P002::onHairstyleTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    XFBase* comb = XFBase::convertToXFBase(m_combTool);
    XFBase* item = XFBase::convertToXFBase(node);
    if (comb) comb->followNode(nullptr);
    if (item) item->followNode(nullptr);
    Common::sound.stop("Tool:comb");
    if (item) item->restoreSavedScale(0.1f);
    if (comb) comb->restoreSavedScale(0.1f);
    if (m_styleCopy) {
        m_styleCopy->removeFromParent();
        m_styleCopy = nullptr;
    }
    // There are three endings: the style is done and the comb leaves, it is begun and the comb
    // waits at the edge to be taken directly, or nothing was combed and the item returns to the
    // list.
    if (m_sidebarGone && m_styleDone) {
        stopFingerTip();
        m_step = 8;
        sendToolOut(m_combTool, kOutNear, 0);
        return;
    }
    if (m_sidebarGone) {
        if (!comb) return;
        Interaction::move(m_combTool, TQAniTypeMoveEase, comb->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                          kit::call([this] {
                              GameUtils::playToolAnimation(m_combTool, 3);
                              kit::enableNode(m_combTool, true, true);
                          }));
        return;
    }
    if (!m_fingerHint) {
        stopFingerTip();
        startStyleHint();
    }
    // Kept in world coordinates because the item and the comb have different parents; the comb's
    // move converts it to its own parent's space.
    const Vec2 home = item && node->getParent() ? node->getParent()->convertToWorldSpace(item->getSavedPosition())
                                                : worldPosition(node);
    // The reference keeps the item alive until the returning move has ended and the callback has
    // used it.
    engine::RefPtr<Node> hold(node);
    auto back = [this, hold, item] {
        m_stylePickable = true;
        if (item) {
            item->restoreSavedRotation();
            item->restoreSavedScale();
            item->restoreSavedPosition();
        }
        if (m_combTool) m_combTool->setVisible(false);
        hold->setVisible(true);
        kit::enableNode(hold.get(), true, true);
        if (m_styleList) {
            m_styleList->resumeScroll();
            m_styleList->updateScrollPosition(0, 0);
        }
    };
    // A tap without pulling the item out leaves the comb hidden, so there is nothing to move and
    // the clean-up runs at once.
    if (m_combTool && m_combTool->getParent() && m_combTool->isVisible()) {
        Interaction::move(m_combTool, TQAniTypeMoveEase, m_combTool->getParent()->convertToNodeSpace(home), 0, 0.1f,
                          Vec2(), 1, nullptr, kit::call(back));
    } else {
        back();
    }
}

bool P002::onHairstyleCombTouchAble(Node* node, XFTouchEvent* event) {
    // The comb may be taken by itself only after the first combing has sent the sidebar away;
    // before that it belongs to the list items.
    if (m_step != 7 || !m_sidebarGone) return false;
    kit::enableNode(node, false, true);
    stopFingerTip();
    setEyeFollowPos(event);
    if (event && event->touch && node->getParent()) {
        const Vec2 to = node->getParent()->convertToNodeSpace(event->touch->getLocation());
        node->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(0.1f, node->getScale() * 1.2f), engine::MoveTo::create(0.1f, to)}));
        if (XFBase* b = XFBase::convertToXFBase(node)) b->setUserRef(event->touch);
    }
    GameUtils::stopToolAnimation(node);
    Common::sound.play("Common:itemGrab");
    return true;
}

bool P002::onHairstyleCombWillMoveTo(Node*, XFTouchEvent* event) {
    setEyeFollowPos(event);
    combMove();
    return true;
}

void P002::onHairstyleCombTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:comb");
    // m_styleDone is set in combMove while the comb is held; the release turns it into the step
    // change, or sends the comb back to wait.
    if (m_styleDone) {
        if (XFBase* b = XFBase::convertToXFBase(node)) b->restoreSavedScale(0.1f);
        m_step = 8;
        sendToolOut(node, kOutNear, 0);
    } else {
        returnTool(node);
    }
}

// ================================================================================ step 8

bool P002::onCurlTouchAble(Node* node, XFTouchEvent* event) {
    if (m_step != 8) return false;
    GrabOptions grab;
    grab.moveToFinger = false;
    grabTool(node, event, grab);
    const Vec2 at = worldPosition(workingPoint(node));
    for (MaskStep& r : m_curl) r.begin(at);
    return true;
}

bool P002::onCurlWillMoveTo(Node* node, XFTouchEvent* event) {
    setEyeFollowPos(event);
    Node* point = workingPoint(node);
    const Vec2 at = worldPosition(point);
    for (int i = 0; i < kCurlRegions; ++i) {
        MaskStep& region = m_curl[static_cast<size_t>(i)];
        XFSprite* curl = m_curls[static_cast<size_t>(i)];
        // As with the dye brush, only regions under the tool are painted, and the stroke in the
        // others is ended.
        if (curl && GameUtils::isNodeIntersectOtherNode(point, curl, Vec2(1, 1), Vec2(kWashFactor, kWashFactor))) {
            playOnce("Tool:curler");
            region.move(at);
            GameUtils::onPlayParticle2(node, "smoke", point->getPosition(), "smoke", -9999, 1);
        } else {
            region.end(at);
        }
    }
    return true;
}

void P002::onCurlTouchEnded(Node* node, XFTouchEvent*) {
    endEyeFollow();
    Common::sound.stop("Tool:curler");
    // The cutting helper is used here for painting too, since it does no more than end the strokes
    // at the working point.
    cutEnd(node, m_curl);
    if (!MaskRenderUtils::isProgressReached(MaskStep::progressOf(pointers(m_curl)), 0.9f)) {
        returnTool(node);
        return;
    }
    m_step = 9;
    // The whole curled sprites fade in while the dry ones fade out, which fills what the 90
    // percent goal left unpainted. The dry coat and the masks are hidden when the curler is out,
    // so the body is covered all the time.
    for (XFSprite* curl : m_curls) {
        if (!curl) continue;
        curl->setVisible(true);
        curl->setOpacity(0);
        curl->runAction(engine::FadeIn::create(0.2f));
    }
    for (XFSprite* dry : m_dry)
        if (dry) dry->runAction(engine::FadeOut::create(0.2f));
    GameUtils::stopToolAnimation(node);
    sendToolOut(node, kOutFar, 0, [this, node] {
        if (m_coat[4]) m_coat[4]->setVisible(false);
        for (MaskStep& r : m_curl)
            if (Node* shown = r.textureSprite()) shown->setVisible(false);
        node->setVisible(false);
    });
}

// ================================================================================ steps 9 and 10

void P002::stopEyeBlinks(int kind) {
    for (Node* blink : m_eye[static_cast<size_t>(kind)].blinks)
        if (blink) GameUtils::spriteStopFadeInOut(blink);
}

bool P002::onEyeTouchAble(int kind, Node* node, XFTouchEvent* event) {
    EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    // The kind doubles as an offset to the step: the shadow is 0 for step 9 and the lashes are 1
    // for step 10. Changing those values would break this test. eye.free allows one box at a time,
    // until it is back home.
    if (m_step != 9 + kind || !eye.free) return false;
    eye.free = false;
    if (kind == kShadow) kit::enableNode(node, false, true);
    const int tag = node->getTag();
    Node* tool = eye.applicators[static_cast<size_t>(tag)];
    // The applicator starts from the box under the finger, so that it seems to come out of it.
    if (tool && tool->getParent()) tool->setPosition(tool->getParent()->convertToNodeSpace(worldPosition(node)));
    setEyeFollowPos(event);
    node->runAction(engine::ScaleTo::create(0.1f, kit::savedScale(node) * 1.1f));
    Common::sound.play("Common:itemGrab");
    eye.regions[static_cast<size_t>(tag)].begin(worldPosition(workingPoint(tool)));
    return true;
}

bool P002::onEyeWillMoveTo(int kind, Node* node, XFTouchEvent* event) {
    EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    setEyeFollowPos(event);
    const int tag = node->getTag();
    Node* tool = eye.applicators[static_cast<size_t>(tag)];
    if (!tool || !node->getParent()) return false;
    const Vec2 finger = node->getParent()->convertToNodeSpace(touchWorld(event));
    // The first move hides the box and lets the applicator grow and follow it; painting starts
    // with later moves. If the pick differs from what is on the eye, its copy blinks as a hint and
    // the earlier paint is hidden, though not dropped yet: onEyeTouchEnded shows it again if
    // nothing new was applied.
    if (!eye.dragging) {
        eye.dragging = true;
        node->setVisible(false);
        auto* move = engine::MoveTo::create(0.1f, finger);
        move->setTag(kDragAction);
        node->runAction(move);
        if (tag != eye.lastApplied) {
            stopEyeBlinks(kind);
            if (Node* blink = eye.blinks[static_cast<size_t>(tag)]) {
                if (kind == kShadow) blink->setLocalZOrder(9999);
                GameUtils::spriteFadeInOut(blink, 0);
            }
            if (eye.lastApplied >= 0)
                if (Node* last = eye.regions[static_cast<size_t>(eye.lastApplied)].textureSprite())
                    last->setVisible(false);
        }
        XFBase* t = XFBase::convertToXFBase(tool);
        tool->setScale(0);
        tool->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, kit::savedScale(tool))));
        if (t) {
            tool->setRotation(t->getSavedRotation());
            t->followNode(node);
        }
        tool->setVisible(true);
        return false;
    }
    node->stopActionByTag(kDragAction);
    node->setPosition(finger);
    Node* area = layer("touch_layer_eye_ext");
    Node* anchor = this->node("node_eye");
    Node* first = eye.regions[0].target();
    // The touch area is laid over the first region at 0.8 of the zoom, on each move, because it
    // does not follow the animal by itself.
    if (area && anchor && first && area->getParent()) {
        area->setScale(anchor->getScaleX() * 0.8f, anchor->getScaleY() * 0.8f);
        area->setPosition(area->getParent()->convertToNodeSpace(worldPosition(first)));
    }
    const bool onEye =
        Common::isWideScreenDevice() ||
        (area && GameUtils::isNodeIntersectOtherNode2(workingPoint(tool), area, Vec2(kEyeFactor, kEyeFactor)));
    if (!onEye) return false;
    eye.chosen = tag;
    MaskStep& chosen = eye.regions[static_cast<size_t>(tag)];
    // A new pick replaces the old one: the old paint fades out and the new mask starts empty. Its
    // opacity is reset first, because an earlier replacement may have faded it to 0. lastApplied
    // is then updated, so that the mask is not cleared again on the next move.
    if (eye.chosen != eye.lastApplied) {
        if (eye.lastApplied >= 0) {
            if (Node* last = eye.regions[static_cast<size_t>(eye.lastApplied)].textureSprite()) {
                last->setCascadeOpacityEnabled(true);
                last->runAction(engine::FadeTo::create(0.5f, 0));
            }
        }
        if (Node* shown = chosen.textureSprite()) {
            shown->stopAllActions();
            shown->setOpacity(255);
        }
        chosen.clear();
        eye.lastApplied = eye.chosen;
    }
    if (Node* shown = chosen.textureSprite()) shown->setVisible(true);
    playOnce(eye.sound);
    stopEyeBlinks(kind);
    GameUtils::onPlayParticle2(tool, "flashing", workingPoint(tool)->getPosition(), "flashing", 0, 1);
    chosen.move(worldPosition(workingPoint(tool)));
    return false;
}

void P002::onEyeTouchEnded(int kind, Node* node, XFTouchEvent*) {
    EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    const int tag = node->getTag();
    Node* tool = eye.applicators[static_cast<size_t>(tag)];
    // Brings back the paint that the first move of another pick had hidden, in case that pick
    // never reached the eye.
    if (eye.lastApplied >= 0)
        if (Node* last = eye.regions[static_cast<size_t>(eye.lastApplied)].textureSprite()) last->setVisible(true);
    endEyeFollow();
    stopEyeBlinks(kind);
    Common::sound.stop(eye.sound);
    const Vec2 at = worldPosition(workingPoint(tool));
    for (MaskStep& r : eye.regions) r.end(at);
    node->stopAllActions();
    XFBase* b = XFBase::convertToXFBase(node);
    if (!b) return;
    b->restoreSavedScale(0.1f);
    b->restoreSavedRotation();
    engine::RefPtr<Node> hold(node);
    Interaction::move(node, TQAniTypeMoveEase, b->getSavedPosition(), 0, 0.1f, Vec2(), 1, nullptr,
                      kit::call([this, kind, hold, tool, b] {
                          EyeMakeup& e = m_eye[static_cast<size_t>(kind)];
                          e.free = true;
                          e.dragging = false;
                          if (tool) {
                              if (XFBase* t = XFBase::convertToXFBase(tool)) t->followNode(nullptr);
                              tool->setVisible(false);
                          }
                          hold->setVisible(true);
                          b->setEnabled(true, true);
                          if (kind == kShadow) b->restoreSavedRotation();
                      }));
}

void P002::checkEyeMakeup(int kind) {
    const EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    if (eye.chosen < 0) return;
    // The button needs more than 50 painted pixels of the present pick, so a mere touch of the eye
    // is not enough to go on.
    if (eye.regions[static_cast<size_t>(eye.chosen)].count() > kShownPixels) showNextButton();
}

void P002::onNextButtonClick(Node* node, XFTouchEvent* event) {
    // The base handles the click in every step; the rest below concerns the two eye steps alone.
    PBase::onNextButtonClick(node, event);
    if (m_step != 9 && m_step != 10) return;
    const int kind = m_step == 9 ? kShadow : kLash;
    EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
    if (eye.chosen < 0) return;
    Node* firstShadow = m_eye[kShadow].regions[0].target();
    createHeart(worldPosition(firstShadow), m_step);
    // Raised at once, before the sidebar has left. A second click in the meantime then looks at
    // the next kind and returns at the test above while nothing of it is chosen.
    m_step = m_step + 1;
    // The complete picture fades in over the child's painting, and the painted mask is hidden once
    // the sidebar is out. nextStep is called from that callback, so the next sidebar comes after
    // this one has gone.
    if (XFSprite* full = eye.regions[static_cast<size_t>(eye.chosen)].target()) {
        full->setOpacity(0);
        full->setVisible(true);
        full->runAction(engine::FadeIn::create(0.2f));
    }
    if (kind == kLash && firstShadow) GameUtils::playParticle(firstShadow, kStepParticle, Vec2(), kParticleZ, true);
    const int chosen = eye.chosen;
    sendSidebarOut(eye.sidebar, [this, kind, chosen] {
        if (Node* shown = m_eye[static_cast<size_t>(kind)].regions[static_cast<size_t>(chosen)].textureSprite())
            shown->setVisible(false);
        nextStep();
    });
}

// ================================================================================ step 11

void P002::showStage() {
    if (Node* front = m_fur ? m_fur->getChildByName("fur_body_front") : nullptr) front->setVisible(false);
    if (Node* front = m_coat[5] ? m_coat[5]->getChildByName("fur_body_front") : nullptr) front->setVisible(true);
    ShowStage show;
    show.onStage = [this] {
        if (m_tail) {
            m_tail->setVisible(true);
            m_tail->playAnimation("animation2", true);
        }
        // The animated tail takes over, so the still ones are hidden, or the poodle would show
        // two. The cast gives the list one common element type.
        for (Node* tail : {node("fur_body_tail"), node("fur_tail05"), static_cast<Node*>(m_curls[kCurlTail])})
            if (tail) tail->setVisible(false);
        if (m_eyes) {
            m_eyes->setVisible(true);
            // The skin is named by lash and shadow, both counted from 1: lash 0 with shadow 2
            // gives "1_3". The skeleton now carries the make-up, which is why hideShowLook removes
            // the still pictures.
            m_eyes->setSkin(kit::numbered("%d_%d", m_eye[kLash].chosen + 1, m_eye[kShadow].chosen + 1));
        }
        startBlinking();
        hideShowLook();
    };
    show.offStage = [this] {
        if (m_tail) m_tail->stopAllAnimation();
    };
    show.dressed = [this] { setClothDropArea(node("checkClothArea"), Vec2(1.25f, 1.25f)); };
    runShowStage(show);
}

// Hides the complete make-up pictures of the two chosen entries; a kind with nothing chosen is
// passed over.
void P002::hideShowLook() {
    for (int kind : {kShadow, kLash}) {
        const EyeMakeup& eye = m_eye[static_cast<size_t>(kind)];
        if (eye.chosen < 0) continue;
        if (XFSprite* full = eye.regions[static_cast<size_t>(eye.chosen)].target()) full->setVisible(false);
    }
}

void P002::applyCloth(int category, int item) {
    // On a draw of 19 or less the tail wags in answer to the new cloth: one playing and two more
    // queued behind it, none of them looping.
    if (m_tail && XFUtils::randomInt(100) <= 19) {
        m_tail->playAnimation("animation2", false);
        m_tail->addAnimation("animation2", false);
        m_tail->addAnimation("animation2", false);
    }
    if (category >= 1 && category <= 3) {
        if (auto* cloth = dynamic_cast<XFSprite*>(node(kClothNames[category - 1]))) {
            // Item 0 means nothing worn, so it hides the node.
            cloth->setVisible(item != 0);
            cloth->loadSpriteTexture(kit::numbered(kClothImages[category - 1], item), false, true);
        }
    } else if (category == 4) {
        // One shoe item dresses four nodes, each with its own image: item 2 and part 3 load
        // poodle_shoe02_03.png into cloth_poodle_shoeC.
        for (int p = 1; p <= 4; ++p) {
            auto* shoe = dynamic_cast<XFSprite*>(node(std::string(kClothNames[3]) + kShoeParts[p - 1]));
            if (!shoe) continue;
            shoe->setVisible(item != 0);
            shoe->loadSpriteTexture(kit::numbered(kClothImages[3], item, p), false, true);
        }
    }
}

void P002::saveGameDataWheFinish() {
    GameSaveData* save = GameSaveData::getInstance();
    // The indexes are saved as they are used here, counted from 0, while image files and skins
    // count from 1. Code that builds a file name from a saved value has to add 1.
    save->setPoodleHairIndex(m_chosenStyle);
    save->setPoodleHairSkin(m_dyeColour);
    save->setPoodleYanjiemao(m_eye[kLash].chosen);
    save->setPoodleYanying(m_eye[kShadow].chosen);
    save->setPoodleClothes(clothesToSave());
    save->setFinishGameIdx(getGameNumber());
}
