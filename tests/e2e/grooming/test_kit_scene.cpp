// A small scene on the grooming kit, played through the real dispatcher with headless GL: an
// erase step paid once by the check, released before the check, released below its goal; the
// timers gone with the scene; the show stage's timings; the dress-up's narrator and item 0; the
// album's "next" and the back paths; an unpaid priced item never saved as worn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/switcher/Loading.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Node;
using engine::Vec2;

// Step 1 erases "target_erase" with "layer_tool" (paid by the check at 0.9); step 2 is the show
// stage and the dress-up.
class KitScene : public GroomingScene {
public:
    static constexpr const char* kLayout = "test/json/kit_scene.json";
    static KitScene* create() { return static_cast<KitScene*>(createGroomingScene<KitScene>(nullptr)); }

    // Each base call can fail, and a false return stops the set-up there. The layout is loaded
    // before the lookups by name, because those nodes come from it.
    bool init() override {
        if (!GroomingScene::init()) return false;
        if (!initSceneJson(kLayout)) return false;
        setAnimalLayer(layer("layer_animal"));
        // Category 1 of the dress-up shows and hides this node. Categories count from 1 while the
        // list index counts from 0.
        initSideLayer({"cloth_kit_bag", "", "", ""});
        tool = layer("layer_tool");
        parkTool(tool);
        wireTool(tool, &KitScene::onToolTouchAble, &KitScene::onToolWillMoveTo, &KitScene::onToolTouchEnded);
        erase.setUp(MaskStep::Kind::Erase, sprite("target_erase"), 4);
        return true;
    }
    GameNumber getGameNumber() override { return game_number::kRabbit; }

    // Runs whatever m_step names and never changes it. Steps 1 and 2 have a case, so any other
    // value, such as the 7 a test sets, starts nothing.
    void nextStep() override {
        endEyeFollow();
        switch (m_step) {
            case 1:
                zoomStep("node_tool", 0.5f, [this] { bringToolIn(tool, 0, true, nullptr); });
                break;
            case 2: {
                ShowStage show;
                // Sets the drop area only once the dress-up is on view. Until then
                // getClothDropArea() stays null, which the show stage test checks at 5.1 s.
                show.dressed = [this] { setClothDropArea(layer("checkClothArea")); };
                runShowStage(show);
                break;
            }
            default:
                break;
        }
    }
    // Counts every call, whatever the step, so tests can tell that the timer is alive. Payment
    // needs step 1, the goal reached and `cut` still false. The step itself is left alone here:
    // only the release moves it on.
    void checkFinishState(float) override {
        ++checks;
        if (m_step == 1 && !cut && erase.reached(0.9f)) succeedOnce(cut, tool, 1);
    }
    bool onToolTouchAble(Node* node, XFTouchEvent* event) {
        // Refuses the touch outside step 1, so a tool on its way out after the release cannot be
        // grabbed and erase again.
        if (m_step != 1) return false;
        grabTool(node, event);
        erase.begin(worldPosition(workingPoint(node)));
        return true;
    }
    bool onToolWillMoveTo(Node* node, XFTouchEvent* event) {
        setEyeFollowPos(event);
        // The stroke follows the tool's working point, not the finger, while the eyes follow the
        // touch event.
        erase.move(worldPosition(workingPoint(node)));
        return true;
    }
    // The stroke is ended before the goal is read, so its last stretch counts. Nothing is paid
    // here: a goal met between two checks moves on with `cut` still false. m_step becomes 2 before
    // the tool leaves, which shuts out both a late payment and a new grab.
    void onToolTouchEnded(Node* node, XFTouchEvent*) {
        endEyeFollow();
        erase.end(worldPosition(workingPoint(node)));
        if (erase.reached(0.9f)) {
            m_step = 2;
            sendToolOut(node, 200, 1.5f);
        } else {
            returnTool(node);
        }
    }
    // Takes the clothes from clothesToSave() rather than from the raw choices, so an item only
    // tried on is left out. The counter lets tests prove that one save, or none, took place.
    void saveGameDataWheFinish() override {
        ++saves;
        GameSaveData::getInstance()->setRabbitClothes(clothesToSave());
        GameSaveData::getInstance()->setFinishGameIdx(getGameNumber());
    }

    XFLayer* tool = nullptr;
    MaskStep erase;
    // True once the step is paid. It guards against a second payment while the finger stays down
    // and later checks still find the goal reached.
    bool cut = false;
    int checks = 0;
    int saves = 0;
};

class KitSceneGL : public GameFixture {
protected:
    KitSceneGL() : app(glOptions()), player(app) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        XFUtils::start();
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
        // A fixed seed, set before the scene is created, makes any lrand48-family picks repeat
        // from run to run.
        srand48(11);
        engine::Scene* root = engine::Scene::create();
        scene = KitScene::create();
        ASSERT_NE(scene, nullptr);
        root->addChild(scene);
        app.director()->runWithScene(root);
        app.step();
    }
    static int hearts() { return engine::SavedSettings::getInstance().getInt("heartNum", 0); }
    // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame, so a
    // product just under a whole number does not lose one: 0.35 gives 21 frames.
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }
    // Arrived at its place left of the visible right edge, and enabled.
    bool toolReady() {
        return scripted::isEnabled(scene->tool) && scene->getStep() == 1 &&
               GroomingScene::worldPosition(scene->tool).x < scene->visibleRect().getMaxX() &&
               scene->tool->getNumberOfRunningActions() <= 1;
    }
    // Presses the tool, brings its working point to the target in long moves and sweeps the
    // target in short ones.
    void eraseAll() {
        // The finger is still down when this returns. The caller decides whether to hold on for a
        // check or to release at once.
        player.press(scene->tool);
        Node* target = scene->sprite("target_erase");
        const engine::Rect box = scripted::worldBox(target);
        player.maxStep = 40;
        player.movePointTo(GroomingScene::workingPoint(scene->tool), box.origin);
        player.maxStep = 8;
        player.sweep(GroomingScene::workingPoint(scene->tool), box, 10);
    }

    // Declared before `player`, which is built from it; members are constructed in this order.
    engine::HeadlessApp app;
    scripted::ScriptedPlayer player;
    // A plain pointer, kept alive by the scene tree. A test that replaces the scene must hold its
    // own reference to read it afterwards.
    KitScene* scene = nullptr;
};

TEST_F(KitSceneGL, TheCheckPaysAStepOnceAndTheReleaseMovesOn) {
    ASSERT_TRUE(player.waitUntil([&] { return toolReady(); }, 240, "the tool to arrive"));
    const int before = hearts();
    eraseAll();
    ASSERT_TRUE(scene->erase.reached(0.9f));
    const int checks = scene->checks;
    // Long enough for at least three checks with the goal already met, so a step paid at each
    // check would go over the limit of 20 hearts below.
    player.hold(3.1);
    EXPECT_GE(scene->checks, checks + 3);
    EXPECT_TRUE(scene->cut);
    const int paid = hearts() - before;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 20);
    player.release();
    EXPECT_EQ(scene->getStep(), 2);
    EXPECT_FALSE(scripted::isEnabled(scene->tool));
    player.hold(1.2);
    EXPECT_GT(GroomingScene::worldPosition(scene->tool).x, scene->visibleRect().getMaxX());
    // Compares again after the tool has left, to show that the release added no hearts to those
    // the check paid.
    EXPECT_EQ(hearts() - before, paid);
}

TEST_F(KitSceneGL, AGoalReachedAndReleasedBeforeTheCheckMovesOnWithoutHearts) {
    ASSERT_TRUE(player.waitUntil([&] { return toolReady(); }, 240, "the tool to arrive"));
    const int checks = scene->checks;
    // Starts the drag just after a check, which leaves the longest gap before the next one. The
    // count compared after the release proves that the drag fitted into that gap.
    ASSERT_TRUE(player.waitUntil([&] { return scene->checks > checks; }, 70, "a check"));
    const int before = hearts();
    eraseAll();
    player.release();
    EXPECT_EQ(scene->checks, checks + 1) << "no check ran during the drag";
    EXPECT_EQ(scene->getStep(), 2);
    run(2.0);
    // More checks run in these two seconds and the mask is still erased, but m_step is 2, so none
    // of them pays.
    EXPECT_FALSE(scene->cut);
    EXPECT_EQ(hearts(), before);
}

TEST_F(KitSceneGL, AReleaseBelowTheGoalReturnsTheToolAndItSwingsThreeSecondsLater) {
    ASSERT_TRUE(player.waitUntil([&] { return toolReady(); }, 240, "the tool to arrive"));
    XFBase* base = XFBase::convertToXFBase(scene->tool);
    const Vec2 home = base->getSavedPosition();
    const float scale = base->getSavedScale();
    player.press(scene->tool);
    EXPECT_NEAR(scene->tool->getScale(), scale * 1.1f, 1e-4);
    // A short pull that leaves the erasing below 0.9, so the release takes the branch that returns
    // the tool.
    player.moveFingerTo(player.finger() + Vec2(-60, 0));
    player.release();
    EXPECT_EQ(scene->getStep(), 1);
    run(0.15);
    EXPECT_EQ(scene->tool->getPosition(), home);
    EXPECT_FLOAT_EQ(scene->tool->getScale(), scale);
    EXPECT_TRUE(base->isEnabled());
    // Together with the 0.15 s above this makes 2.85 s since the release, just before the swing.
    // The next 0.3 s reaches 3.15 s, just after it.
    run(2.7);
    EXPECT_EQ(scene->tool->getNumberOfRunningActionsByTag(kGameUtilsToolSwing), 0u);
    run(0.3);
    EXPECT_EQ(scene->tool->getNumberOfRunningActionsByTag(kGameUtilsToolSwing), 1u);
}

TEST_F(KitSceneGL, LeavingStopsTheChecksAndAStepPastTheShowDoesNothing) {
    run(2.5);
    EXPECT_GE(scene->checks, 2);
    scene->setStep(7);
    const size_t running = scene->layer("layer_bg")->getNumberOfRunningActions();
    scene->nextStep();
    EXPECT_EQ(scene->getStep(), 7);
    EXPECT_EQ(scene->layer("layer_bg")->getNumberOfRunningActions(), running);

    // Holds a reference so that the counter can still be read once the director has let go of the
    // scene.
    engine::RefPtr<KitScene> keep(scene);
    app.director()->replaceScene(engine::Scene::create());
    app.step(2);
    const int checks = scene->checks;
    run(3.0);
    EXPECT_EQ(scene->checks, checks);
}

TEST_F(KitSceneGL, TheShowStageLastsTwoSecondsBetweenTwoBlackDipsAndEndsInTheDressUp) {
    Node* animal = scene->getAnimalLayer();
    Node* home = animal->getParent();
    const Vec2 place = animal->getPosition();
    // Jumps straight to the show, with no erasing done; nextStep() looks only at m_step.
    scene->setStep(2);
    scene->nextStep();
    run(0.9);
    EXPECT_EQ(animal->getParent(), home);
    run(0.2);  // 1.1 s: black, the pet is on the stage
    EXPECT_EQ(animal->getParent(), scene->layer("layer_bg_show"));
    EXPECT_FALSE(scene->layer("layer_bg")->isVisible());
    // The pet is placed directly beneath the light, so the light is drawn over it.
    EXPECT_EQ(animal->getLocalZOrder(), scene->node("ani_light_up")->getLocalZOrder() - 1);
    run(1.0);  // 2.1 s: clear, the show
    EXPECT_TRUE(Common::sound.isPlaying("Common:show"));
    run(2.8);  // 4.9 s
    EXPECT_EQ(animal->getParent(), scene->layer("layer_bg_show"));
    run(0.2);  // 5.1 s: black again, the pet back home
    EXPECT_EQ(animal->getParent(), home);
    EXPECT_EQ(animal->getPosition(), place);
    EXPECT_TRUE(scene->layer("layer_bg")->isVisible());
    EXPECT_FALSE(scene->layer("layer_bg_show")->isVisible());
    EXPECT_EQ(scene->getClothDropArea(), nullptr);
    run(1.0);  // 6.1 s: the dress-up view
    EXPECT_EQ(scene->getClothDropArea(), scene->layer("checkClothArea"));
    EXPECT_TRUE(scene->getGetPhotoButton()->isVisible());
    run(0.5);
    EXPECT_TRUE(Common::sound.isPlaying("narrator:girl_cloth00"));
}

TEST_F(KitSceneGL, TheNarratorSpeaksOnEveryFourthChoiceAndItemZeroTakesTheClothingOff) {
    Node* bag = scene->node("cloth_kit_bag");
    EXPECT_FALSE(bag->isVisible());
    scene->checkClothIsDone(1, 2);
    EXPECT_TRUE(bag->isVisible());
    EXPECT_EQ(scene->getClothChoices()[0], "2");
    scene->checkClothIsDone(1, 0);
    EXPECT_FALSE(bag->isVisible());
    EXPECT_EQ(scene->getClothChoices()[0], "0");
    // The third choice in all. The count runs across categories and includes item 0, so the next
    // call is the fourth.
    scene->checkClothIsDone(2, 1);
    EXPECT_FALSE(Common::sound.isPlaying("narrator:girl_cloth"));
    scene->checkClothIsDone(3, 1);  // the fourth
    EXPECT_TRUE(Common::sound.isPlaying("narrator:girl_cloth"));
    // Silences the line from the fourth choice, which could otherwise still be playing and spoil
    // the check after the seventh.
    Common::sound.stopAllSounds();
    // Choices five to seven. The same item chosen again counts each time.
    for (int i = 0; i < 3; ++i) scene->checkClothIsDone(4, 1);
    EXPECT_FALSE(Common::sound.isPlaying("narrator:girl_cloth"));
    scene->checkClothIsDone(4, 2);  // the eighth
    EXPECT_TRUE(Common::sound.isPlaying("narrator:girl_cloth"));
}

TEST_F(KitSceneGL, NextSavesOnceWithoutUnpaidItemsAndGoesToThePetHouse) {
    // Category 2's item 3 costs hearts and was only tried on; item 1 of category 1 is free.
    const std::vector<std::string> codes = ItemsUtilLayer::getItemCodes(game_number::kRabbit, 2);
    ASSERT_GE(codes.size(), 3u);
    // Items count from 1, so item 3 is codes[2]. The test would prove nothing if that item were
    // free, hence the check on its price first.
    ASSERT_GE(ItemsUtilLayer::codeValue(codes[2]), 10);
    scene->checkClothIsDone(1, 1);
    scene->checkClothIsDone(2, 3);
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    run(0.9);

    // The album's back and the scene's back save nothing.
    scene->onGetPhotoLayerBackNextClicked(scene->albumButton("back"), nullptr);
    run(0.6);
    EXPECT_EQ(scene->saves, 0);
    EXPECT_FALSE(engine::SavedSettings::getInstance().getBool("p001Played", false));

    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    run(0.9);
    // Two taps: the first disables the button.
    player.tap(scene->albumButton("next"));
    player.tap(scene->albumButton("next"));
    EXPECT_EQ(scene->saves, 1);
    EXPECT_TRUE(engine::SavedSettings::getInstance().getBool("p001Played", false));
    // One number per category: item 1 kept in category 1, the unpaid item 3 of category 2 written
    // as 0, and 0 for the two never chosen.
    EXPECT_EQ(engine::SavedSettings::getInstance().getString("rabbitClothes", ""), "1:0:0:0");
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kRabbit);
    // The save is done at the tap, but the switch to the pet house starts only a moment later,
    // within the next 0.35 s.
    EXPECT_FALSE(Loading::s_isLoading);
    run(0.35);
    EXPECT_TRUE(Loading::s_isLoading);
}

TEST_F(KitSceneGL, TheScenesBackButtonLeavesWithoutSaving) {
    scene->checkClothIsDone(1, 1);
    scene->onBackButtonClick(nullptr, nullptr);
    run(1.0);
    EXPECT_EQ(scene->saves, 0);
    // The fallback "unset" comes back only if the key was never written, so even an empty saved
    // look would fail here.
    EXPECT_EQ(engine::SavedSettings::getInstance().getString("rabbitClothes", "unset"), "unset");
}

}  // namespace
