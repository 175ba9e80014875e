// The cat played as a child would, through the real dispatcher with headless GL: every step from
// entering the scene to the album's "next" and the pet house running, with colours and choices
// other than the first (the saved defaults are 0), the hearts of each step, the polish colour
// table, the eye skin, the lens textures, the stencil drawn, the saved look and the cat in the
// pet house; reference images of the start, a mid step and the show stage. And the switch into
// the cat through the loading screen, which waits for the cat's preload before making the scene.
// The steps up to the album's "next" are CatPlay's, which the whole-game journey plays too.
#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/CatFixture.h"
#include "e2e/grooming/CatPlay.h"
#include "engine/events/EventDispatcher.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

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

// The loading screen asks for the cat's layout ahead and makes the scene only once the
// preloader has reported every request it started as complete.
TEST_F(CatGL, TheLoadingScreenWaitsForTheCatsPreloadBeforeMakingTheScene) {
    PLoader* loader = PLoader::getLoader(game_number::kCat);
    ASSERT_NE(loader->getAsyncLoadSceneSelector(), nullptr);
    int starts = 0, completes = 0;
    engine::EventDispatcher* events = app.director()->getEventDispatcher();
    events->addCustomEventListener(XFLayerJsonPreload::kStartNotification, [&](engine::EventCustom*) { ++starts; });
    events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification,
                                   [&](engine::EventCustom*) { ++completes; });
    P005* first = scene;
    Loading::gotoScene(game_number::kCat, nullptr, false);
    int startsAtCreation = -1, completesAtCreation = -1;
    const bool made = player.waitUntil(
        [&] {
            PBase* running = runningGame();
            if (running && running != first && dynamic_cast<P005*>(running)) {
                startsAtCreation = starts;
                completesAtCreation = completes;
                return true;
            }
            return false;
        },
        2400, "the new cat scene");
    ASSERT_TRUE(made);
    EXPECT_GE(startsAtCreation, 1) << "the cat's layout was preloaded";
    EXPECT_EQ(completesAtCreation, startsAtCreation) << "every request completed before the scene was made";
    scene = dynamic_cast<P005*>(runningGame());
    EXPECT_TRUE(player.waitUntil([&] { return scene->getStep() == 1; }, 600, "the first step"));
}

}  // namespace
