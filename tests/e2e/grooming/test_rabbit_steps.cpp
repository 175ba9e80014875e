// The rabbit scene's negative paths, through the real dispatcher with headless GL: each step that
// the once-a-second check pays (cut, soap, shave, tattoo) released on the move that reaches its
// goal moves on with no hearts; the album's back saves nothing and the back button in the
// dress-up leaves for the pet house with only the tattoo saved; a tool released below its goal
// comes back to its place and size, enabled, with the step unchanged (a table over four tools).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/RabbitFixture.h"
#include "engine/io/SavedSettings.h"
#include "framework/touch/XFBase.h"
#include "services/GameSaveData.h"

namespace {

using namespace rabbit;

class RabbitSteps : public RabbitFixture {};

TEST_F(RabbitSteps, FastReleasesMoveOnUnpaidAndLeavingTheDressUpSavesOnlyTheTattoo) {
    auto& saved = engine::SavedSettings::getInstance();
    ASSERT_TRUE(waitTool("layer_scissors"));
    // The check-paid steps released at once, and the steps between played as usual.
    struct Row {
        int step;
        bool fast;
        std::function<void()> play;
    };
    const std::vector<Row> table = {
        {1, true, [&] { cut(Release::AtOnce); }},
        {2, true, [&] { soap(Release::AtOnce); }},
        {3, false, [&] { rinse(); }},
        {4, false, [&] { dry(); }},
        {5, true, [&] { shave(Release::AtOnce); }},
        {6, false, [&] { spray(); }},
        {7, true, [&] { tattoo(1, Release::AtOnce); }},
    };
    for (const Row& row : table) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        row.play();
        ASSERT_FALSE(HasFatalFailure());
        if (!row.fast) continue;
        EXPECT_EQ(scene->getStep(), row.step + 1) << "moved on";
        const int after = hearts();
        run(1.2);  // the next check no longer looks at the step
        EXPECT_EQ(paid[row.step], 0);
        EXPECT_EQ(hearts(), after);
    }
    // The second pen's tattoo is saved at once.
    EXPECT_EQ(saved.getInt("rabbitTaiji", 0), 2);

    lens(4, "L");
    lens(1, "R");
    pressNext();
    ASSERT_TRUE(waitDressUp());
    run(0.5);
    wear(1, 2);
    ASSERT_FALSE(HasFatalFailure());

    // The album's back: the album closes and nothing is saved.
    takePhoto();
    ASSERT_FALSE(HasFatalFailure());
    player.tap(scene->albumButton("back"));
    run(0.8);
    EXPECT_FALSE(shown(scene->albumButton("back")));
    EXPECT_FALSE(Loading::s_isLoading);

    // The back button: to the pet house with the tattoo the only saved part of the look.
    ASSERT_TRUE(player.waitUntil([&] { return shown(scene->getBackButton()) && scripted::isEnabled(scene->getBackButton()); },
                                 120, "the back button"));
    player.tap(scene->getBackButton());
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    EXPECT_EQ(saved.getInt("rabbitTaiji", 0), 2);
    for (const char* key : {"rabbitMeitongL", "rabbitMeitongR"}) EXPECT_EQ(saved.getInt(key, -1), -1) << key;
    EXPECT_EQ(saved.getString("rabbitClothes", "unset"), "unset");
    EXPECT_FALSE(saved.getBool("p001Played", false));
    EXPECT_NE(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kRabbit);
}

// A tool released below its goal, each at its own step with a fresh scene.
struct BelowGoal {
    const char* tool;
    int step;
    const char* target;  // the working point is held over its middle; null: a short drag aside
    double seconds;
};

class RabbitBelowGoal : public RabbitFixture, public testing::WithParamInterface<BelowGoal> {};

TEST_P(RabbitBelowGoal, TheToolComesBackAndTheStepStays) {
    const BelowGoal& row = GetParam();
    startAt(row.step);
    ASSERT_TRUE(waitTool(row.tool));
    Node* tool = n(row.tool);
    XFBase* base = XFBase::convertToXFBase(tool);
    const Vec2 home = base->getSavedPosition();
    const float scale = tool->getScale();
    const int before = hearts();
    player.press(tool);
    if (row.target) {
        player.maxStep = 30;
        player.movePointTo(GroomingScene::workingPoint(tool), mid(box(row.target)));
        player.maxStep = 8;
    } else {
        player.moveFingerTo(player.finger() + Vec2(-60, 0));
    }
    player.hold(row.seconds);
    player.release();
    run(0.3);
    EXPECT_EQ(scene->getStep(), row.step);
    EXPECT_NEAR(tool->getPositionX(), home.x, 0.5);
    EXPECT_NEAR(tool->getPositionY(), home.y, 0.5);
    EXPECT_NEAR(tool->getScale(), scale, 0.01);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(scripted::isEnabled(tool));
    EXPECT_EQ(hearts(), before);
    if (row.target) {
        // Part of the way: the cut begun, the fur half dried, the body half dyed (and kept so).
        const int opacity = n(row.target)->getOpacity();
        if (row.step == 1) {
            EXPECT_GT(scene->cutStep().progress(), 0.0f);
            EXPECT_LT(scene->cutStep().progress(), P001::kCutGoal);
        } else {
            EXPECT_GT(opacity, 0) << row.target;
            EXPECT_LT(opacity, 200) << row.target;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, RabbitBelowGoal,
                         testing::Values(BelowGoal{"layer_scissors", 1, "rabbit_body01_hair01", 0.2},
                                         BelowGoal{"layer_hairdrier", 4, "rabbit_body01_hair04", 0.6},
                                         BelowGoal{"spray_color", 6, "rabbit_body02", 0.6},
                                         BelowGoal{"pen_01", 7, nullptr, 0.2}),
                         [](const testing::TestParamInfo<BelowGoal>& info) { return std::string(info.param.tool); });

}  // namespace
