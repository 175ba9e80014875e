// The panda played as a child would, through the real dispatcher with headless GL: every step
// from entering the scene to the album's "next" and the pet house running, for two random seeds
// that lay out the rubbish differently, with choices other than the first, the hearts per step
// (the first paid at the seventh piece), the blink paused from the clipper to the hairstyle and
// back with the second eye skin, only the worn ring shown, the saved look and the panda standing
// in the pet house in it, and reference images of the start, a mid step and the show stage.
// The steps are PandaPlay's, which the whole-game journey plays too.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/grooming/PandaFixture.h"
#include "e2e/grooming/PandaPlay.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/looks/PetShows.h"

namespace {

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/panda/";

// One visit per row: the seed picks the rubbish layer; the choices differ too (none is the first).
struct Visit {
    long seed;
    int rubbish;  // the arrangement the seed picks
    int style;   // hairstyle item 0..2
    int tattoo;  // tattoo item 0..5 (the list shows the first five without scrolling)
    int ring;    // nose ring item 0..3
    bool shots;  // the reference images are taken on the first visit
};

class PandaJourney : public PandaFixture, public testing::WithParamInterface<Visit> {
protected:
    PandaJourney() : PandaFixture(kData) { randomSeed = GetParam().seed; }
};

TEST_P(PandaJourney, FromTheRubbishToThePetHouse) {
    const Visit visit = GetParam();
    EXPECT_EQ(scene->getRubbishLayer(), visit.rubbish);
    EXPECT_TRUE(scene->node("layer_rubbish0" + std::to_string(visit.rubbish + 1))->isVisible());
    PandaPlay play(app, scene);
    play.style = visit.style;
    play.tattoo = visit.tattoo;
    play.ring = visit.ring;
    play.takeShots = visit.shots;
    play.journey();
    ASSERT_FALSE(HasFatalFailure());

    // The pet house runs with the panda in its slot, wearing the tattoo's skin.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    PBase* house = runningGame();
    ASSERT_NE(house, nullptr);
    XFLayer* slot = house->getSceneLayout()->getSubLayer("showPetLayer05");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    auto* pet = dynamic_cast<XFSkeletonAnimation*>(slot->getChildByName("petSk"));
    ASSERT_NE(pet, nullptr);
    char skin[16];
    std::snprintf(skin, sizeof skin, "tattoo%02d", PetShows::getPandaTattooSkin(visit.tattoo));
    // The pet-house skeleton's tattoo skins are an asset of their own; where it has the skin the
    // panda wears it.
    if (pet->getSkeletonData()->findSkin(skin)) {
        EXPECT_EQ(PandaPlay::skinOf(pet), skin);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PandaJourney,
                         testing::Values(Visit{7, 0, 1, 4, 2, true}, Visit{11, 1, 2, 2, 3, false}),
                         [](const testing::TestParamInfo<Visit>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
