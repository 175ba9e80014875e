// A small scene built on the scene base, run headless with GL on the generated asset pack: the
// back button and back key, the pet house's popup menu, tools sliding in and out on the stepped
// clock, and hearts flying to the board with the saved balance and its cap.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Animation.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/base/PBase.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/Common.h"

namespace {

// Builds a bare scene on PBase with a game number picked by the test, and checks how the base
// behaves for that number. A test writes its saved settings, has the fixture start the scene, then
// acts by touch, by back key or by calling the base's methods directly. Time passes only through
// the app's stepped frames, sixty to a second, so delays and animations are checked by counting
// frames. Results are read from the nodes, the saved settings, the requests that reached the host
// and the Loading flag. Settings must be written before the scene starts, because the heart board
// shows the balance from then on.
class TestScene : public PBase {
public:
    // The number goes in through the constructor, so it is already set for whatever init asks of
    // getGameNumber. A scene whose init fails is deleted by hand, which is right only because it
    // has not been given to the autorelease pool yet.
    static TestScene* create(GameNumber number) {
        auto* scene = new TestScene(number);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    GameNumber getGameNumber() override { return m_number; }
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override {
        // Counted before the base handles the click, so the count holds whatever the base then
        // does.
        ++nextClicks;
        PBase::onNextButtonClick(node, event);
    }
    int nextClicks = 0;

private:
    explicit TestScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

class PBaseScene : public GameFixture {
protected:
    PBaseScene() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so without GL no test goes on
        // to build a scene.
        ASSERT_TRUE(app.hasGL());
        XFUtils::start();
    }

    // Runs a scene of that number built on the base and lets it enter.
    TestScene* start(GameNumber number) {
        engine::Scene* root = engine::Scene::create();
        TestScene* scene = TestScene::create(number);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. On failure the empty root still runs and the caller
        // gets null.
        EXPECT_NE(scene, nullptr);
        if (scene) root->addChild(scene);
        app.director()->runWithScene(root);
        app.step(2);
        return scene;
    }
    // Half a frame is added so that the cast rounds to the nearest frame: 0.25 s gives 15.5, cut
    // to 15, and a product a hair below a whole number does not lose a frame.
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }
    // Takes two frames, one with the finger down and one after it is lifted; tests that measure
    // delays have to count them.
    void tap(const engine::Vec2& p) {
        app.touchDown(0, p);
        app.step();
        app.touchUp(0, p);
        app.step();
    }
    // Works in the node's own space, from its lower left corner, and converts from there, so the
    // anchor point and the scale of the node and its parents are accounted for.
    static engine::Vec2 worldCentre(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    engine::SavedSettings& settings() { return engine::SavedSettings::getInstance(); }

    engine::HeadlessApp app;
};

// ---------------------------------------------------------------- back button, back key, menu

TEST_F(PBaseScene, TwoBackTapsWithinHalfASecondSwitchOnceToThePetHouse) {
    TestScene* scene = start(2);
    ASSERT_NE(scene->getBackButton(), nullptr);
    EXPECT_EQ(scene->getPopupMenu(), nullptr);
    const engine::Vec2 p = worldCentre(scene->getBackButton());
    tap(p);
    run(0.1);
    tap(p);  // within 500 ms: dropped
    run(0.05);
    EXPECT_FALSE(Loading::s_isLoading) << "the switch waits 0.3 s after the tap";
    // By now 19 frames have run since the first press: 2 for the tap, 6, 2 for the second tap, 3
    // and 6. That is 0.3 s after the first lift but well short of 0.3 s after the second, so it is
    // the first tap that switches.
    run(0.1);
    EXPECT_TRUE(Loading::s_isLoading);
}

TEST_F(PBaseScene, BackKeyFollowsTheBackButtonsEnabledState) {
    TestScene* scene = start(5);
    scene->hideBackButton();
    app.keyBack();
    run(0.5);
    EXPECT_FALSE(Loading::s_isLoading) << "a disabled back button keeps the back key from acting";
    // Answering no to the leave question brings the back button back into use, and with it the
    // back key; the second that follows leaves time for that.
    scene->onBackNoClick(nullptr, nullptr);
    run(1);
    app.keyBack();
    run(0.5);
    EXPECT_TRUE(Loading::s_isLoading);
}

TEST_F(PBaseScene, HomePageAndPetHouseBackKeyGoesToTheHost) {
    for (GameNumber number : {12, 13}) {
        SCOPED_TRACE(number);
        // The host keeps requests from the previous number, so they are cleared for the count
        // below to start at zero.
        app.host().clearRequests();
        TestScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        run(1);  // past the back key's repeat guard
        app.keyBack();
        run(0.5);
        int backKeys = 0;
        for (const auto& request : app.host().requests())
            if (request.code == 16 && request.kind == engine::BridgeRequest::Kind::Void) ++backKeys;
        EXPECT_EQ(backKeys, 1);
        EXPECT_FALSE(Loading::s_isLoading);
    }
}

TEST_F(PBaseScene, PetHouseHasAPopupMenuWhoseHomeButtonLeadsHome) {
    TestScene* scene = start(13);
    EXPECT_EQ(scene->getBackButton(), nullptr);
    TQPopupMenu* menu = scene->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    // The buttons that stay out (more games when the host enables them, the show) stand in the
    // row beside the main button; home opens downwards with the others.
    EXPECT_EQ(menu->getHorizontalButtonCount(), (XFUtils::isMoreGameEnabled() ? 1 : 0) + (g_isForVersionCode ? 0 : 1));
    engine::Node* home = menu->getChildByTag(PBase::kTagMenuHome);
    ASSERT_NE(home, nullptr);
    scene->onPopupMenuClick(home, nullptr);
    // 0.25 s and then 0.1 s put the two checks on either side of the 0.3 s wait before the switch.
    run(0.25);
    EXPECT_FALSE(Loading::s_isLoading);
    run(0.1);
    EXPECT_TRUE(Loading::s_isLoading);
}

// ---------------------------------------------------------------- next button

TEST_F(PBaseScene, NextButtonClicksOnlyWhenLiftedInside) {
    TestScene* scene = start(1);
    XFSprite* next = scene->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    scene->showNextButton();
    // The second call comes before any frame has run and must not disturb the first: the button
    // still has to end up visible and enabled, and a single tap must count once.
    scene->showNextButton();
    run(2);
    ASSERT_TRUE(next->isVisible());
    ASSERT_TRUE(next->isEnabled());
    const engine::Vec2 p = worldCentre(next);
    app.touchDown(0, p);
    app.step();
    // The press starts on the button and slides well off it, so the lift that follows happens
    // outside.
    app.touchMove(0, p + engine::Vec2(-400, -300));
    app.step();
    app.touchUp(0);
    app.step();
    EXPECT_EQ(scene->nextClicks, 0) << "sliding off before lifting is no click";
    tap(p);
    EXPECT_EQ(scene->nextClicks, 1);
}

// A second request while the get-photo button is still popping in starts nothing more: before
// its first frame it is not visible yet, so only the running pop-in tells it is on its way.
TEST_F(PBaseScene, ShowGetPhotoButtonTwiceDuringItsAnimationShowsItOnce) {
    TestScene* scene = start(1);
    XFButton* button = scene->getGetPhotoButton();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isVisible());
    scene->showGetPhotoButton();
    const size_t running = button->getNumberOfRunningActions();
    // Taken while the pop-in is under way and compared again at the end: repeated requests must
    // not shift the button's resting place.
    const float y = button->getPositionY();
    ASSERT_GE(running, 1u);
    scene->showGetPhotoButton();  // the same frame: still invisible
    EXPECT_EQ(button->getNumberOfRunningActions(), running);
    app.step();
    EXPECT_TRUE(button->isVisible());
    const float popping = button->getScaleX();
    EXPECT_GT(popping, 0.0f) << "mid pop-in";
    scene->showGetPhotoButton();
    EXPECT_EQ(button->getNumberOfRunningActions(), running);
    EXPECT_EQ(button->getScaleX(), popping) << "not started again from scale 0";
    run(2);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getPositionY(), y);
}

// ---------------------------------------------------------------- tool movement

TEST_F(PBaseScene, ToolSlidesInFromBeyondTheRightEdgeAndOutPastIt) {
    TestScene* scene = start(1);
    XFSprite* tool = XFSprite::create("game/common/finger.png");
    ASSERT_NE(tool, nullptr);
    scene->getMenuLayer()->addChild(tool);
    tool->setVisible(false);
    const engine::Rect area = scene->getAreaRect();
    // 200 units past the right edge of the visible area, so the tool begins out of sight. The
    // local name hides the fixture's start(), which has already been called.
    const engine::Vec2 start(area.getMaxX() + 200, 300);
    const engine::Vec2 end(600, 400);
    bool landed = false;
    // The two 0.5 values are the delay and then the slide's length: the tool waits hidden at the
    // start point for half a second and lands about a second after the call.
    scene->moveInItem(tool, start, end, 0.5f, 0.5f, engine::CallFunction::create([&] { landed = true; }), 0);
    app.step();
    EXPECT_FLOAT_EQ(tool->getPositionX(), start.x);
    EXPECT_FALSE(tool->isVisible());
    run(0.5);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(Common::sound.isPlaying("Common:itemIn"));
    // 43 frames have run, which is some 0.2 s into the 0.5 s slide. Back-out easing is already
    // past its target at that point, so a tool coming from the right stands left of x = 600 before
    // it settles.
    run(0.2);
    EXPECT_LT(tool->getPositionX(), end.x) << "back-out easing overshoots the landing point";
    run(0.4);
    EXPECT_TRUE(landed);
    // The end point is given in world coordinates, so the tool's position is converted through its
    // parent before comparing.
    const engine::Vec2 world = tool->getParent()->convertToWorldSpace(tool->getPosition());
    EXPECT_NEAR(world.x, end.x, 0.01);
    EXPECT_NEAR(world.y, end.y, 0.01);

    bool gone = false;
    const engine::Vec2 out(area.getMaxX() + 200, 400);
    scene->moveOutItem(tool, tool->getPosition(), out, 0, 0.5f, engine::CallFunction::create([&] { gone = true; }), 1);
    app.step(3);
    EXPECT_GT(tool->getPositionX(), end.x - 50);
    EXPECT_FALSE(Common::sound.isPlaying("Common:UI4"));
    run(0.6);
    EXPECT_TRUE(gone);
    EXPECT_NEAR(tool->getPositionX(), out.x, 0.01);
    EXPECT_TRUE(tool->isVisible()) << "moving out leaves the tool shown";
    // The tool's local origin is its lower left corner; with that beyond the right edge, no part
    // of the picture is left on the stage.
    EXPECT_GT(tool->convertToWorldSpace(engine::Vec2()).x, area.getMaxX());
}

TEST_F(PBaseScene, NullToolsAndHiddenZoomAnchorsOnlyRunTheCallAction) {
    TestScene* scene = start(1);
    // With neither a tool nor an action there is nothing to do, and both calls must simply return.
    scene->moveInItem(nullptr, engine::Vec2(), engine::Vec2(), 0, 0.5f, nullptr, 0);
    scene->moveOutItem(nullptr, engine::Vec2(), engine::Vec2(), 0, 0.5f, nullptr, 0);
    XFLayer* layer = XFLayer::create();
    layer->setContentSize(engine::Size(1363, 768));
    scene->addChild(layer);
    engine::Node* anchor = engine::Node::create();
    anchor->setPosition(200, 200);
    anchor->setScale(1.5f);
    layer->addChild(anchor);
    anchor->setVisible(false);
    bool done = false;
    scene->layerZoomAndMove(layer, anchor, 0.5f, 0, engine::CallFunction::create([&] { done = true; }), false);
    // One frame is enough although the zoom would take 0.5 s: a hidden anchor skips the zoom, and
    // the action must still run, or a step waiting for it would hang.
    app.step();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);

    anchor->setVisible(true);
    // The anchor's own scale is the zoom target, so the layer goes to 1.5 and moves until the
    // anchor stands in the middle of the visible area.
    scene->layerZoomAndMove(layer, anchor, 0.5f, 0, nullptr, true);
    run(0.6);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.5f);
    const engine::Vec2 w = anchor->convertToWorldSpace(engine::Vec2());
    EXPECT_NEAR(w.x, scene->getAreaRect().getMidX(), 0.5);
    EXPECT_NEAR(w.y, scene->getAreaRect().getMidY(), 0.5);
    scene->layerZoomResume(layer, 0.3f);
    run(0.4);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    // Going back undoes the move as well as the scale, so the anchor is at (200, 200) again.
    const engine::Vec2 back = anchor->convertToWorldSpace(engine::Vec2());
    EXPECT_NEAR(back.x, 200, 0.5);
    EXPECT_NEAR(back.y, 200, 0.5);
}

TEST_F(PBaseScene, LoadingBlackRunsItsActionsAtTheMiddleAndTheEnd) {
    TestScene* scene = start(1);
    // The actions capture these by reference and note the frame in which they run, so frame has to
    // live outside the loop. A value left at -1 means that the action never ran.
    int middle = -1, end = -1, frame = 0;
    scene->loadingBlack(0.5f, engine::CallFunction::create([&] { middle = frame; }),
                        engine::CallFunction::create([&] { end = frame; }), 0);
    for (frame = 1; frame <= 70; ++frame) app.step();
    // The 0.5 s is the length of one half: 30 frames to black, then 30 more until the end action.
    EXPECT_NEAR(middle, 30, 1);
    EXPECT_NEAR(end, 60, 1);
}

// ---------------------------------------------------------------- hearts

struct HeartBoard {
    XFLayerJson* board;
    engine::Label* balance;
    engine::Label* added;
};

HeartBoard boardOf(TestScene* scene) {
    XFLayerJson* board = scene->getHeartBoard();
    if (!board) return {nullptr, nullptr, nullptr};
    // A label missing from the layout comes back as null, so the tests check both before reading
    // them.
    return {board, board->getSubLabel<engine::Label>("heartNum"), board->getSubLabel<engine::Label>("addNumLb")};
}

TEST_F(PBaseScene, AHeartFliesToTheBoardWithTheSavedBalance) {
    settings().setInt("heartNum", 100);
    TestScene* scene = start(1);
    HeartBoard hb = boardOf(scene);
    ASSERT_NE(hb.board, nullptr);
    // Step 1 is worth 15, and the pay varies by up to 5 either way, hence the range of 110 to 120
    // below.
    ASSERT_EQ(scene->getHeartStepValues().front(), "15");

    scene->createHeart(engine::Vec2(300, 300), 1);
    // The balance is saved at once, before the heart has flown. If 13 were earned, the settings
    // would hold 113 while the board still read 100.
    const int balance = settings().getInt("heartNum", 0);
    EXPECT_GE(balance, 110);
    EXPECT_LE(balance, 120);
    EXPECT_EQ(settings().getInt("gotedHeartNum", 0), balance - 100);
    ASSERT_TRUE(hb.balance && hb.added) << "the heart board's labels";
    EXPECT_EQ(hb.balance->getString(), "100") << "the board counts up when the heart arrives";

    auto* heart = hb.board->getSubSkeleton<XFSkeletonAnimation>("heart");
    ASSERT_NE(heart, nullptr);
    const float act = heart->getAnimation("aniAct")->duration();
    // The heart plays its whole aniAct before it flies, so the wait is that animation's length
    // plus time for the flight.
    run(act + 0.95);
    EXPECT_EQ(hb.balance->getString(), std::to_string(balance));
    EXPECT_TRUE(hb.added->isVisible());
    EXPECT_EQ(hb.added->getString(), "+" + std::to_string(balance - 100));
    run(1.2);
    EXPECT_FALSE(hb.added->isVisible());
}

TEST_F(PBaseScene, HeartsStopAtTheCapAndStepsOutsideTheTableEarnNothing) {
    settings().setInt("heartNum", 9995);
    settings().setInt("gotedHeartNum", 40);
    TestScene* scene = start(1);
    HeartBoard hb = boardOf(scene);
    ASSERT_NE(hb.board, nullptr);
    // A heart in flight is a child of heartLayer, so an unchanged child count shows that none was
    // created.
    const size_t children = hb.board->getSubNode("heartLayer")->getChildrenCount();
    // Steps count from 1, so 0, -1 and one past the table's size are the values just outside it.
    for (int step : {0, -1, static_cast<int>(scene->getHeartStepValues().size()) + 1}) {
        scene->createHeart(engine::Vec2(300, 300), step);
        EXPECT_EQ(settings().getInt("heartNum", 0), 9995) << step;
    }
    EXPECT_EQ(hb.board->getSubNode("heartLayer")->getChildrenCount(), children) << "no heart was made";

    scene->createHeart(engine::Vec2(300, 300), 1);  // pays at least 10
    // 9995 plus at least 10 would pass 10000, so the balance stops at 9999.
    EXPECT_EQ(settings().getInt("heartNum", 0), 9999);
    // The total of hearts earned stays at 40 even though the balance rose by 4: a payment cut by
    // the cap is not counted as earned.
    EXPECT_EQ(settings().getInt("gotedHeartNum", 0), 40);
    ASSERT_TRUE(hb.balance && hb.added) << "the heart board's labels";
    run(3);
    EXPECT_EQ(hb.balance->getString(), "9999");
    EXPECT_FALSE(hb.added->isVisible()) << "nothing earned, no +n label";
}

TEST_F(PBaseScene, EarningPastAMarkSendsOneEventAndMovesTheMarkOnce) {
    // 290 plus the least pay of 10 just reaches the mark of 300, and the most, 310, is far from
    // the next one, so the result does not depend on the random part.
    settings().setInt("gotedHeartNum", 290);
    settings().setInt("gotedHeartMax", 300);
    TestScene* scene = start(1);
    app.host().clearRequests();
    scene->createHeart(engine::Vec2(300, 300), 1);
    const int got = settings().getInt("gotedHeartNum", 0);
    EXPECT_GE(got, 300);
    EXPECT_EQ(settings().getInt("gotedHeartMax", 0), 600);
    int events = 0;
    for (const auto& request : app.host().requests())
        if (request.text.find("heartGet300") != std::string::npos) ++events;
    EXPECT_EQ(events, 1);
}

TEST_F(PBaseScene, OnlyGroomingScenesEarnAndTheHomePageHidesTheBoard) {
    for (GameNumber number : {8, 12, 13}) {
        SCOPED_TRACE(number);
        settings().setInt("heartNum", 50);
        TestScene* scene = start(number);
        // A scene that earns nothing has an empty step table, which puts even step 1 outside it,
        // and the balance must stay at 50.
        EXPECT_TRUE(scene->getHeartStepValues().empty());
        scene->createHeart(engine::Vec2(300, 300), 1);
        EXPECT_EQ(settings().getInt("heartNum", 0), 50);
        ASSERT_NE(scene->getHeartBoard(), nullptr);
        EXPECT_EQ(scene->getHeartBoard()->isVisible(), number != 12);
    }
}

}  // namespace
