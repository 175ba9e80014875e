// The cat played as a child would, through the real dispatcher with headless GL: every step from
// entering the scene to the album's "next" and the pet house running, with colours and choices
// other than the first (the saved defaults are 0), the hearts of each step, the polish colour
// table, the eye skin, the lens textures, the stencil drawn, the saved look and the cat in the
// pet house; reference images of the start, a mid step and the show stage. And the switch into
// the cat through the loading screen, which waits for the cat's preload before making the scene.
// The steps up to the album's "next" are CatPlay's, which the whole-game journey plays too.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/grooming/CatFixture.h"
#include "e2e/grooming/CatPlay.h"
#include "engine/events/EventDispatcher.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "support/ScopedRecord.h"

namespace {

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/cat/";

class CatGL : public CatFixture {
protected:
    CatGL() : CatFixture(kData) {}
};

TEST_F(CatGL, TheJourneyFromTheBottleToThePetHouse) {
    CatPlay(app, scene).journey();
    if (HasFatalFailure()) return;

    // The pet house runs and shows the cat.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse, 2400));
    PBase* house = runningGame();
    ASSERT_NE(house, nullptr);
    XFLayer* slot = house->getSceneLayout()->getSubLayer("showPetLayer02");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_NE(dynamic_cast<XFSkeletonAnimation*>(slot->getChildByName("petSk")), nullptr);
}

// The preload's events counted, and what they stood at when the switcher made a cat scene.
struct PreloadCounts {
    int starts = 0;
    int completes = 0;
    int startsAtCreation = -1;
    int completesAtCreation = -1;
    engine::Node* made = nullptr;  // held by the switcher until shown, then by its scene
};
PreloadCounts s_counts;

engine::Node* createCountedCat(void* data) {
    s_counts.startsAtCreation = s_counts.starts;
    s_counts.completesAtCreation = s_counts.completes;
    s_counts.made = P005::createSceneNode(data);
    return s_counts.made;
}

// The loading screen asks for the cat's layout ahead and makes the scene only once the
// preloader has reported every request it started as complete. The preloader's workers and the
// texture loader run on real time while the switcher's ten one-second checks run on the
// harness's clock, which frames move as fast as the machine draws them: the clock is held while
// the preload is outstanding, so that it always completes long before the tenth check (the fast
// case, which must still show the scene no sooner than 1000 ms after the load phase began).
TEST_F(CatGL, TheLoadingScreenWaitsForTheCatsPreloadBeforeMakingTheScene) {
    PLoader* loader = PLoader::getLoader(game_number::kCat);
    ASSERT_NE(loader->getAsyncLoadSceneSelector(), nullptr);
    ScopedRecord counted(game_number::kCat, &createCountedCat, loader->getAsyncLoadSceneSelector());
    s_counts = PreloadCounts();
    engine::EventDispatcher* events = app.director()->getEventDispatcher();
    events->addCustomEventListener(XFLayerJsonPreload::kStartNotification,
                                   [](engine::EventCustom*) { ++s_counts.starts; });
    events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification,
                                   [](engine::EventCustom*) { ++s_counts.completes; });

    Loading::gotoScene(game_number::kCat, nullptr, false);
    ASSERT_TRUE(player.waitUntil([] { return s_counts.starts > 0 || s_counts.made; }, 240, "the cat's preload"));
    Loading* loading = nullptr;
    for (engine::Node* child : app.director()->getRunningScene()->getChildren())
        if (!loading) loading = dynamic_cast<Loading*>(child);
    ASSERT_NE(loading, nullptr);
    const int64_t due = loading->getLoadStartTime() + 1000;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!s_counts.made && s_counts.completes < s_counts.starts && std::chrono::steady_clock::now() < until) {
        app.step(1, 0.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_NE(s_counts.made, nullptr) << "the cat was made when its preload completed";
    EXPECT_GE(s_counts.startsAtCreation, 1) << "the cat's layout was preloaded";
    EXPECT_EQ(s_counts.completesAtCreation, s_counts.startsAtCreation)
        << "every request completed before the scene was made";

    int64_t shownAt = 0;
    ASSERT_TRUE(player.waitUntil(
        [&] {
            if (runningGame() != s_counts.made) return false;
            shownAt = XFUtils::millisecond();
            return true;
        },
        600, "the new cat scene"));
    EXPECT_GE(shownAt, due) << "the fade into the cat began no sooner than 1000 ms after the load phase";

    scene = dynamic_cast<P005*>(runningGame());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(player.waitUntil([&] { return scene->getStep() == 1; }, 600, "the first step"));
}

}  // namespace
