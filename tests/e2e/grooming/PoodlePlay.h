// PoodlePlay: the poodle scene played through the real dispatcher with headless GL, one helper per
// step, shared by the poodle's journey and its negative paths. Each helper waits for its tool to
// arrive, plays the step as a child would and leaves the finger down (the caller decides when to
// release), so that tests can look at the moment before the release.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/P002.h"
#include "scene/switcher/Loading.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/GameSaveData.h"
#include "support/DressUpPlayer.h"
#include "support/ScriptedPlayer.h"

namespace poodle {

using engine::Node;
using engine::Rect;
using engine::Vec2;

class PoodleScene : public P002 {
public:
    static PoodleScene* create() { return static_cast<PoodleScene*>(createGroomingScene<PoodleScene>(nullptr)); }
    XFLayerJson* layout() const { return m_sceneLayout; }
    XFLayerJson* album() const { return m_photoStrip.getLayout(); }
    // Jumps to a step as if the ones before had been played with these choices: the coats the
    // earlier steps make are made, and the step's tool comes in.
    void startAt(int step, int colour, int style = -1, int eyeshadow = -1, int eyelash = -1) {
        m_dyeColour = colour;
        m_chosenStyle = style;
        m_eye[kShadow].chosen = eyeshadow;
        m_eye[kLash].chosen = eyelash;
        // The first step's zoom, still waiting, would bring the scissors in over the later step.
        if (step > 1)
            if (Node* background = layer("layer_bg")) background->stopAllActions();
        // What the trims leave: the tufts gone after the scissors, the patches and the first back
        // ear after the dye.
        if (step >= 2 && m_coat[0]) m_coat[0]->setVisible(false);
        if (step >= 4) {
            if (m_coat[1]) m_coat[1]->setVisible(false);
            if (m_earBacks[0]) m_earBacks[0]->setVisible(false);
        }
        if (step >= 5) {
            showChangedColorBodyHair();
            showChangedColorBodyHair2();
            initHairdrier();
        }
        if (step >= 7) initHairStyle();
        if (step >= 8)
            for (XFSprite* dry : m_dry)
                if (dry) dry->setOpacity(255);
        m_step = step;
        nextStep();
    }
    bool brushReady() const { return m_brushReady; }
    // The applicator (its name is also a make-up target's, which the layout look-up finds first).
    Node* applicator(bool eyelash, int index) const {
        return m_eye[eyelash ? kLash : kShadow].applicators[static_cast<size_t>(index)];
    }
    // A region dried this far, as if the drier had worked over it for the matching time.
    void setDried(int region, uint8_t opacity) {
        m_dryTimes[static_cast<size_t>(region)] = opacity / (255 * 0.5f);
        m_dry[static_cast<size_t>(region)]->setOpacity(opacity);
    }
};

// The poodle's moves on a harness and a poodle scene that someone else made: the PoodleGL
// fixture's (a PoodleScene) or the scene the whole game's pet-house door led to (a P002).
template <class Scene>
class PoodleMoves {
public:
    explicit PoodleMoves(engine::HeadlessApp& harness, Scene* played = nullptr)
        : app(harness), player(harness), scene(played) {}

    static int hearts() { return engine::SavedSettings::getInstance().getInt("heartNum", 0); }
    Node* n(const std::string& name) const { return scene->node(name); }
    Node* point(Node* tool) const { return GroomingScene::workingPoint(tool); }
    // Arrived left of the visible right edge, enabled and at rest.
    bool arrived(Node* tool) const {
        return tool && scripted::isEnabled(tool) && tool->isVisible() &&
               GroomingScene::worldPosition(tool).x < scene->visibleRect().getMaxX() &&
               tool->getNumberOfRunningActions() <= 1;
    }
    bool waitArrived(Node* tool, const std::string& what, int frames = 480) {
        return player.waitUntil([&] { return arrived(tool); }, frames, what);
    }
    bool waitStep(int step, int frames = 600) {
        return player.waitUntil([&] { return scene->getStep() == step; }, frames, "step " + std::to_string(step));
    }
    // Presses the tool, brings its working point to the box and sweeps it.
    void sweepWith(Node* tool, const Rect& box, float spacing, const std::function<bool()>& done = {}) {
        player.press(tool);
        player.maxStep = 40;
        player.movePointTo(point(tool), box.origin);
        player.maxStep = 8;
        player.sweep(point(tool), box, spacing, done);
    }
    Rect unionBox(std::initializer_list<Node*> nodes) const {
        Rect box;
        bool first = true;
        for (Node* node : nodes) {
            const Rect b = scripted::worldBox(node);
            box = first ? b : box.unionWithRect(b);
            first = false;
        }
        return box;
    }
    static Rect boxOf(const std::vector<MaskStep*>& regions) {
        Rect box;
        bool first = true;
        for (MaskStep* r : regions) {
            const Rect b = scripted::worldBox(r->textureSprite());
            box = first ? b : box.unionWithRect(b);
            first = false;
        }
        return box;
    }

    // ---- the steps, finger left down
    void cutTufts() {
        ASSERT_TRUE(waitArrived(n("layer_scissors"), "the scissors"));
        sweepWith(n("layer_scissors"), boxOf(scene->scissorsRegions()), 10,
                  [&] { return MaskStep::progressOf(scene->scissorsRegions()) >= 0.97f; });
    }
    void shavePatches() {
        ASSERT_TRUE(waitArrived(n("layer_clipper"), "the clipper"));
        sweepWith(n("layer_clipper"), boxOf(scene->clipperRegions()), 12,
                  [&] { return MaskStep::progressOf(scene->clipperRegions()) >= 0.8f; });
    }
    void dyeWith(int brush) {
        Node* sidebar = n("layer_sidebar_brush");
        ASSERT_TRUE(waitArrived(sidebar, "the brushes"));
        Node* b = n("brush0" + std::to_string(brush + 1));
        sweepWith(b, boxOf(scene->dyeRegions()), 10,
                  [&] { return MaskStep::progressOf(scene->dyeRegions()) >= 0.93f; });
    }
    void soap() {
        ASSERT_TRUE(waitArrived(n("ball"), "the soap ball", 600));
        player.press(n("ball"));
        const Rect box = scripted::worldBox(scene->soap().mask());
        player.maxStep = 40;
        player.moveFingerTo(box.origin);
        player.maxStep = 8;
        // The ball's bubbles come at the finger: rows through the middles of the grid's cells.
        const float spacing = box.size.height / 15;
        for (int r = 0; r <= 15; ++r) {
            const float y = box.getMinY() + std::min(box.size.height - 1, r * spacing + spacing / 2);
            player.moveFingerTo(Vec2(r % 2 ? box.getMaxX() - 1 : box.getMinX() + 1, y));
            player.moveFingerTo(Vec2(r % 2 ? box.getMinX() + 1 : box.getMaxX() - 1, y));
        }
    }
    void rinse() {
        Node* nozzle = n("ani_nozzle");
        const float hangs = scene->visibleRect().getMaxY() + 180;
        ASSERT_TRUE(player.waitUntil(
            [&] {
                return scene->getStep() == 5 && nozzle->isVisible() && scripted::isEnabled(nozzle) &&
                       std::fabs(GroomingScene::worldPosition(nozzle).y - hangs) < 1;
            },
            600, "the nozzle"));
        player.press(nozzle);
        const Rect box = scripted::worldBox(scene->soap().mask());
        Node* con = nozzle->getChildByName("nozzle_con");
        player.maxStep = 40;
        player.movePointTo(con, box.origin);
        player.maxStep = 8;
        player.sweep(con, Rect(box.getMinX() - 40, box.getMinY() - 40, box.size.width + 80, box.size.height + 80), 25,
                     [&] { return scene->soap().bubbleCount() == 0; });
    }
    void dry(float seconds = 2.3f) {
        Node* drier = n("layer_hairdrier");
        ASSERT_TRUE(waitArrived(drier, "the drier"));
        player.press(drier);
        player.maxStep = 40;
        for (int i : {0, 1, 2, 3, 4, 5}) {
            XFSprite* dry = scene->drySprite(i);
            const Rect b = scripted::worldBox(dry);
            player.movePointTo(point(drier), Vec2(b.getMidX(), b.getMidY()));
            player.hold(seconds);
        }
        player.maxStep = 8;
    }
    // Takes a style from the list, drags it out left onto the head and combs it in.
    void combStyle(int style) {
        Node* sidebar = n("layer_sidebar_hairstyle");
        ASSERT_TRUE(waitArrived(sidebar, "the styles", 600));
        Node* item = n("hairstyle0" + std::to_string(style + 1));
        player.press(item);
        player.maxStep = 12;
        player.moveFingerTo(player.finger() - Vec2(200, 0));
        Node* head = scene->styleSprite(style);
        const Rect b = scripted::worldBox(head);
        player.movePointTo(point(n("hairstyle_comb")), Vec2(b.getMidX(), b.getMidY()));
        player.maxStep = 4;
        for (int i = 0; i < 40 && !scene->comb().isReached(); ++i) {
            player.moveFingerTo(player.finger() + Vec2(12, 0));
            player.moveFingerTo(player.finger() - Vec2(12, 0));
        }
        player.maxStep = 8;
    }
    void curl() {
        ASSERT_TRUE(waitArrived(n("layer_juanmaoqi"), "the curler"));
        sweepWith(n("layer_juanmaoqi"), boxOf(scene->curlRegions()), 10,
                  [&] { return MaskStep::progressOf(scene->curlRegions()) >= 0.93f; });
    }
    // Drags box `index` of the make-up sidebar to the eye and paints its region.
    void makeUp(bool eyelash, int index) {
        Node* sidebar = n(eyelash ? "layer_sidebar_eyelash" : "layer_sidebar_eyeshadow");
        ASSERT_TRUE(waitArrived(sidebar, "the make-up", 600));
        Node* box = n(std::string(eyelash ? "eyelash_box0" : "eyeshadow_box0") + std::to_string(index + 1));
        player.press(box);
        player.maxStep = 20;
        player.moveFingerTo(player.finger() - Vec2(30, 0));
        player.hold(0.3);
        Node* tool = applicator(eyelash, index);
        MaskStep& region = scene->eyeRegion(eyelash, index);
        const Rect target = scripted::worldBox(region.textureSprite());
        player.maxStep = 8;
        player.movePointTo(point(tool), target.origin);
        player.sweep(point(tool), target, 10);
    }
    void tapNext() {
        Node* next = nextButton();
        ASSERT_TRUE(player.waitUntil([&] { return next && next->isVisible() && scripted::isEnabled(next); }, 180,
                                     "the next button"));
        player.hold(0.6);
        player.tap(next);
    }
    Node* nextButton() const { return scene->getNextButton(); }
    // The applicator of a make-up box: moved into the scene's layout, where it is a direct child
    // (its name is also a make-up target's, deeper in the layout).
    Node* applicator(bool eyelash, int index) const {
        char name[16];
        std::snprintf(name, sizeof name, eyelash ? "eyelash%02d" : "eyeshadow%02d", index + 1);
        return scene->getSceneLayout() ? scene->getSceneLayout()->getChildByName(name) : nullptr;
    }
    // Saves the screen as a PNG for looking at (PETSALON_POODLE_SHOTS names a folder).
    void shot(const std::string& name) {
        const char* folder = std::getenv("PETSALON_POODLE_SHOTS");
        if (folder) app.screenImage()->saveToFile(std::string(folder) + "/" + name + ".png");
    }

    // The dress-up by touch (support/DressUpPlayer.h).
    scripted::DressUpPlayer dressUp() { return scripted::DressUpPlayer(app, player, scene); }
    void wear(int category, int item) { dressUp().wear(category, item); }

    // Hearts paid while `play` runs: each step's row value (15 to 25) plus -5 to +5.
    template <class Play>
    int paid(Play play) {
        const int before = hearts();
        play();
        return hearts() - before;
    }
    void expectPaid(int step, int amount, int rowValue) {
        EXPECT_GE(amount, rowValue - 5) << "step " << step;
        EXPECT_LE(amount, rowValue + 5) << "step " << step;
    }

    // The journey from the first cut to the album's "next", with non-zero choices (the third dye
    // colour, the second style, the third eyeshadow, the second eyelash, a free bag and bought
    // shoes); the hearts of every step in range and every key the pet house reads. `beforeNext`
    // runs once the dress-up's photo is in the album strip, before "next" is tapped.
    void journey(const std::function<void()>& beforeNext = {}) {
        player.hold(0.2);
        if (references) {
            EXPECT_TRUE(app.compareReference("start", app.screenImage(), 12));
        }
        shot("01-start");

        // 1: scissors, paid by the check while the finger rests.
        expectPaid(1, paid([&] {
                       cutTufts();
                       player.hold(1.1);
                   }),
                   15);
        shot("02-cut");
        player.release();
        EXPECT_EQ(scene->getStep(), 2);

        expectPaid(2, paid([&] {
                       shavePatches();
                       player.hold(1.1);
                   }),
                   15);
        player.release();
        EXPECT_EQ(scene->getStep(), 3);

        // 3: the third brush fixes the colour.
        expectPaid(3, paid([&] {
                       dyeWith(2);
                       player.hold(1.1);
                   }),
                   25);
        EXPECT_EQ(scene->getDyeColour(), 2);
        shot("03-dyed");
        if (references) {
            EXPECT_TRUE(app.compareReference("dyed", app.screenImage(), 12));
        }
        player.release();
        EXPECT_EQ(scene->getStep(), 4);

        expectPaid(4, paid([&] {
                       soap();
                       player.hold(1.1);
                   }),
                   20);
        shot("04-soaped");
        player.release();
        EXPECT_EQ(scene->getStep(), 5);

        // 5: the rinse pays at the move that washes the last bubble.
        expectPaid(5, paid([&] { rinse(); }), 15);
        EXPECT_EQ(scene->soap().bubbleCount(), 0);
        player.release();
        EXPECT_EQ(scene->getStep(), 6);

        expectPaid(6, paid([&] { dry(); }), 15);
        shot("06-dried");
        player.release();
        EXPECT_EQ(scene->getStep(), 7);

        // 7: the second style, combed in.
        expectPaid(7, paid([&] { combStyle(1); }), 20);
        EXPECT_TRUE(scene->comb().isReached());
        shot("07-combed");
        player.release();
        EXPECT_EQ(scene->getStep(), 8);

        expectPaid(8, paid([&] {
                       curl();
                       player.hold(1.1);
                   }),
                   25);
        player.release();
        EXPECT_EQ(scene->getStep(), 9);

        // 9 and 10 on this window: only moves on the eye paint.
        makeUp(false, 2);
        player.release();
        expectPaid(9, paid([&] { tapNext(); }), 15);
        ASSERT_TRUE(waitStep(10));
        makeUp(true, 1);
        player.release();
        expectPaid(10, paid([&] { tapNext(); }), 15);
        EXPECT_EQ(scene->getStep(), 11);
        ASSERT_TRUE(player.waitUntil([&] { return scene->getClothDropArea() != nullptr; }, 600, "the dress-up"));
        EXPECT_EQ(scene->getEyeSkeleton()->getSkeleton()->skin()->name(), "2_3");
        // A free bag, and shoes 3 bought through the purchase dialog.
        wear(1, 1);
        wear(4, 3);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_TRUE(scene->node("cloth_poodle_shoeC")->isVisible());
        photoAndNext("1:0:0:3", beforeNext);
    }

    // The dress-up's photo, "next" tapped twice (the second does nothing) and the look saved with
    // the journey's choices and `clothes`; then the switch to the pet house starts.
    void photoAndNext(const std::string& clothes, const std::function<void()>& beforeNext = {}) {
        dressUp().takePhoto();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        if (beforeNext) beforeNext();
        Node* next = scripted::stripButton(scene, "next");
        ASSERT_NE(next, nullptr);
        player.tap(next);
        player.tap(next);
        engine::SavedSettings& saved = engine::SavedSettings::getInstance();
        EXPECT_EQ(saved.getInt("poodleHairIndex", -1), 1);
        EXPECT_EQ(saved.getInt("poodleHairSkin", -1), 2);
        EXPECT_EQ(saved.getInt("poodleYanying", -1), 2);
        EXPECT_EQ(saved.getInt("poodleYanjiemao", -1), 1);
        EXPECT_EQ(saved.getString("poodleClothes", ""), clothes);
        EXPECT_TRUE(saved.getBool("p002Played", false));
        EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kPoodle);
        player.hold(0.35);
        EXPECT_TRUE(Loading::s_isLoading);
    }

    engine::HeadlessApp& app;
    scripted::ScriptedPlayer player;
    Scene* scene = nullptr;
    // False: the journey compares no reference images (a harness without the suite's folder).
    bool references = true;
};

// Owns the harness of a PoodleGL; a base of its own so that the harness is made before the
// moves that use it.
struct PoodleHarness {
    explicit PoodleHarness(const engine::HeadlessApp::Options& options) : ownedApp(options) {}
    engine::HeadlessApp ownedApp;
};

class PoodleGL : public ::testing::Test, private PoodleHarness, public PoodleMoves<PoodleScene> {
protected:
    explicit PoodleGL(engine::Size frame = engine::Size(1363, 768))
        : PoodleHarness(options(frame)), PoodleMoves<PoodleScene>(ownedApp) {}
    static engine::HeadlessApp::Options options(engine::Size frame) {
        engine::HeadlessApp::Options o;
        o.withGL = true;
        o.frame = frame;
        o.referenceFolder = std::string(PETSALON_TEST_DATA) + "/poodle";
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        XFUtils::resetState();
        XFUtils::start();
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
        Loading::s_isLoading = false;
        TQToolbar::setBackKeyEnabled(true);
        TQToolbar::resetKeyTimes();
        srand48(7);
        engine::Scene* root = engine::Scene::create();
        scene = PoodleScene::create();
        ASSERT_NE(scene, nullptr);
        root->addChild(scene);
        app.director()->runWithScene(root);
        app.step();
    }
    void TearDown() override { XFUtils::resetState(); }

};

}  // namespace poodle
