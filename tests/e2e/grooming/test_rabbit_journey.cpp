// The rabbit groomed with headless GL as a child plays it, from the switch to game 1: the
// scissors and the soap ball with the hearts of each step and the voice heard on the way to the
// bathroom, and the stage against a reference image at the start; the negative paths: a release below the goal brings the scissors back, and releases
// at once after reaching the goal move on without hearts.
#include <gtest/gtest.h>

#include "RabbitPlayer.h"
#include "engine/io/SavedSettings.h"
#include "scene/switcher/PLoader.h"

namespace {

using engine::Node;
using engine::Vec2;
using rabbit::RabbitPlayer;

class RabbitJourney : public ::testing::Test {
protected:
    RabbitJourney() : app(rabbit::glOptions()), play(app) {}
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        RabbitPlayer::prepare();
        srand48(7);
    }
    void TearDown() override { XFUtils::resetState(); }

    engine::HeadlessApp app;
    RabbitPlayer play;
};

// Hearts per step as the scene's table gives them, each within five of its value.
constexpr int kHearts[] = {15, 15};

TEST_F(RabbitJourney, TheCutAndTheSoapPayTheirHeartsAndTakeTheRabbitToTheBath) {
    const int start = rabbit::hearts();
    ASSERT_TRUE(play.enter());
    P001* scene = play.scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isBlinking());
    // The shower head hangs from its top: parked, all of it waits above the window.
    EXPECT_GE(play.box("ani_nozzle").getMinY(), 768.0f);
    // The heart board's heart may stand at another frame of its idle beat when the preload kept the
    // loading screen up longer (a loaded machine): up to the heart's box may differ.
    const engine::HeadlessApp::CompareResult first = app.compareReference("rabbit_start", app.screenImage(), 2);
    EXPECT_TRUE(first.matched || (first.differingPixels > 0 && first.differingPixels < 3000)) << first.message;

    play.cut(true);
    ASSERT_FALSE(HasFatalFailure());
    play.soap(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(play.node("layer_bg_bathroom")->isVisible());
    EXPECT_FALSE(play.node("layer_bg")->isVisible());
    EXPECT_FALSE(play.node("rabbit_body01_hair02")->isVisible());
    EXPECT_TRUE(play.node("rabbit_body01_hair03")->isVisible());
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        EXPECT_GE(play.paid[step], kHearts[step - 1] - 5);
        EXPECT_LE(play.paid[step], kHearts[step - 1] + 5);
    }
    EXPECT_EQ(rabbit::hearts() - start, play.paid[1] + play.paid[2]);
    // The shower comes down next.
    EXPECT_TRUE(play.toolReady("ani_nozzle"));
    EXPECT_TRUE(play.node("ani_nozzle")->isVisible());
    EXPECT_LT(play.box("ani_nozzle").getMinY(), 768.0f);
    EXPECT_EQ(play.heard.count("rabbit:rabbit_03"), 1u);
}

TEST_F(RabbitJourney, ABelowGoalReleaseReturnsTheToolAndFastReleasesMoveOnUnpaid) {
    ASSERT_TRUE(play.enter());
    P001* scene = play.scene();
    ASSERT_NE(scene, nullptr);

    // Below the goal: a few moves, then the release.
    Node* scissors = play.node("layer_scissors");
    const Vec2 home = scissors->getPosition();
    const float scale = scissors->getScale();
    play.player().press(scripted::worldOf(play.node("ani_scissors")));
    Node* point = scissors->getChildByName("touch_node");
    play.player().movePointTo(point, RabbitPlayer::mid(play.box("rabbit_body01_hair01")));
    play.player().moveFingerTo(play.player().finger() + Vec2(-40, 0));
    play.player().release();
    app.step(12);
    EXPECT_EQ(scene->getStep(), 1);
    EXPECT_NEAR(scissors->getPositionX(), home.x, 0.5);
    EXPECT_NEAR(scissors->getPositionY(), home.y, 0.5);
    EXPECT_NEAR(scissors->getScale(), scale, 0.01);
    EXPECT_TRUE(scripted::isEnabled(scissors));
    EXPECT_GT(scene->cutStep().progress(), 0.0f);
    EXPECT_LT(scene->cutStep().progress(), 0.9f);

    // Each check-paid step released at once after its goal: the step moves on, and the next
    // check no longer looks at it.
    struct Fast {
        int step;
        std::function<void()> play;
    };
    const std::vector<Fast> table = {
        {1, [this] { play.cut(false); }},
        {2, [this] { play.soap(false); }},
    };
    for (const Fast& row : table) {
        SCOPED_TRACE(row.step);
        row.play();
        ASSERT_FALSE(HasFatalFailure());
        const int after = rabbit::hearts();
        app.step(70);
        EXPECT_EQ(play.paid[row.step], 0);
        EXPECT_EQ(rabbit::hearts(), after);
    }
}

}  // namespace
