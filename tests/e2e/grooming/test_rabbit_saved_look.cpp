// The rabbit groomed with headless GL from the cut to its saved look, as a child plays it: every
// step held for its check and paid within five of its table value, the second lenses on the left
// eye and the third on the right, the first tattoo, a free item of the first category, the photo
// and the album's "next", which saves the look and starts the switch to the pet house.
#include <gtest/gtest.h>

#include "e2e/grooming/RabbitJourney.h"
#include "engine/io/SavedSettings.h"
#include "services/GameSaveData.h"

namespace {

using rabbit::RabbitJourney;

class RabbitSavedLook : public ::testing::Test {
protected:
    RabbitSavedLook() : app(rabbit::glOptions()), play(app) {}
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        RabbitJourney::prepare();
        srand48(7);
    }
    void TearDown() override { XFUtils::resetState(); }

    engine::HeadlessApp app;
    RabbitJourney play;
};

TEST_F(RabbitSavedLook, EveryStepPaysAndTheAlbumsNextSavesTheLook) {
    const int start = rabbit::hearts();
    ASSERT_TRUE(play.enter());
    play.cut(true);
    ASSERT_FALSE(HasFatalFailure());
    play.soap(true);
    ASSERT_FALSE(HasFatalFailure());
    play.rest({});
    ASSERT_FALSE(HasFatalFailure());
    int total = 0;
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_GE(play.paid[step], RabbitJourney::kHearts[step - 1] - 5);
        EXPECT_LE(play.paid[step], RabbitJourney::kHearts[step - 1] + 5);
        total += play.paid[step];
    }
    EXPECT_EQ(rabbit::hearts() - start, total);
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    EXPECT_TRUE(saved.getBool("p001Played", false));
    EXPECT_EQ(saved.getInt("rabbitTaiji", 0), 1);
    EXPECT_EQ(saved.getInt("rabbitMeitongL", 0), 2);
    EXPECT_EQ(saved.getInt("rabbitMeitongR", 0), 3);
    const std::vector<std::string> clothes = GameSaveData::getInstance()->getRabbitClothes();
    ASSERT_EQ(clothes.size(), 4u);
    EXPECT_EQ(clothes[0], std::to_string(play.freeItem()));
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kRabbit);
    play.run(0.35);
    EXPECT_TRUE(Loading::s_isLoading) << "on the way to the pet house";
}

}  // namespace
