// The road of a first session as a player drives it: launch, splash, home page, the play button,
// the loading screen, the pet house's welcome, a tap on the rabbit's door and the loading screen
// into the scene behind it (the switcher's fallback, the pet house, until the rabbit's scene
// exists), which opens where the house stood. Background and foreground on the launched game are
// in test_launch.cpp.
#include <string>

#include "AppFixture.h"
#include "app/P050.h"
#include "app/P051.h"
#include "engine/io/SavedSettings.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"
#include "services/TQAudioController.h"

namespace {

class Journey : public AppFixture {
protected:
    // Steps until the running scene holds a T, at most `seconds`.
    template <class T>
    T* runUntilScene(double seconds) {
        app.runUntil([this] { return runningScene<T>() != nullptr && !app.director()->isInTransition(); },
                     static_cast<int>(seconds * 60));
        return runningScene<T>();
    }
};

TEST_F(Journey, LaunchHomePageAndPetHouseThenTheRabbitsDoor) {
    // 1. Launch, up to 3 s.
    launch();
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("LanguageType", 0), 1);
    P050* home = runUntilScene<P050>(3.2);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(count(14), 1);
    EXPECT_EQ(count(21), 1);
    EXPECT_EQ(count(22), 1);
    EXPECT_EQ(count(19), 1) << "the more-games button";
    EXPECT_EQ(GameSaveData::getInstance()->getGameLoading(), game_number::kHomePage);
    run(2.3);  // the play button's entry has ended

    // 2. Home page to pet house.
    XFSkeletonAnimation* play = home->getSceneLayout()->getSubSkeleton("ani_button");
    ASSERT_NE(play, nullptr);
    tap(centreOf(play));
    EXPECT_EQ(play->getPlayingAnimationName(1), "aniClick");
    // The layout preload runs on worker threads in real time: the cap leaves room for a slow
    // machine (the switcher's own time-out ends the wait after 10 s in any case).
    P051* house = runUntilScene<P051>(20);
    ASSERT_NE(house, nullptr);
    app.runUntil([house] { return house->isEntered(); }, 60);
    EXPECT_EQ(count(31), 0) << "GOOGLE_PLAY: no play-button interstitial";
    EXPECT_TRUE(saved.getBool("isFirstPlay", true));
    EXPECT_TRUE(house->isBusy()) << "fresh entry: the snap to room 2";
    EXPECT_TRUE(Common::sound.isPlaying("narrator:girl_scene01"));
    run(3.1);
    EXPECT_FALSE(house->isBusy());
    EXPECT_NEAR(house->worldX("roomNode02"), house->getAreaRect().getMidX(), 0.5);

    // 3. Pet house to the rabbit: the door's voice, the stored position, the loading screen.
    XFSkeletonAnimation* rabbit = house->getSceneLayout()->getSubSkeleton("ani_before_001");
    ASSERT_NE(rabbit, nullptr);
    const float storedX = house->getBackground()->getPositionX();
    tap(centreOf(rabbit));
    EXPECT_TRUE(Common::sound.isPlaying("rabbit:rabbit_01"));
    EXPECT_FLOAT_EQ(GameSaveData::getInstance()->getIntoPos().x, storedX);
    EXPECT_EQ(rabbit->getPlayingAnimationName(1), "aniClick");
    app.runUntil([] { return Loading::s_isLoading; }, 90);
    ASSERT_TRUE(Loading::s_isLoading);
    if (PLoader::getLoader(game_number::kRabbit)) return;  // the rabbit's scene takes the road on
    // No rabbit scene yet: the switcher falls back to the pet house, which opens where it stood.
    app.runUntil([] { return !Loading::s_isLoading; }, 20 * 60);
    // The new house is told from the old one by its closed doors (it may reuse the old address).
    app.runUntil([this] { return runningScene<P051>() && !runningScene<P051>()->isDoorOpening(); }, 3 * 60);
    P051* back = runUntilScene<P051>(1);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isDoorOpening());
    EXPECT_FLOAT_EQ(back->getBackground()->getPositionX(), storedX);
    EXPECT_FALSE(back->isBusy()) << "no snap";
    EXPECT_FALSE(Common::sound.isPlaying("narrator:girl_scene01"));
    EXPECT_EQ(GameSaveData::getInstance()->getIntoPos(), engine::Vec2(0, 0));
}

}  // namespace
