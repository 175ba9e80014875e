// The dog played as a child would, through the real dispatcher with headless GL: every step from
// entering the scene to the album's "next" and the pet house running, with the third beard and
// clothes other than the first, the hearts of each step (and the earned count following the
// balance), the clipper's sounds by where it is, the look as chosen, the saved keys, the dog in
// the pet house, and reference images of the start, a mid step and the show stage.
// The steps are DogPlay's, which the whole-game journey plays too.
#include <gtest/gtest.h>

#include <string>

#include "app/P051.h"
#include "e2e/grooming/DogFixture.h"
#include "e2e/grooming/DogPlay.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

namespace {

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/dog/";

class DogGL : public DogFixture {
protected:
    DogGL() : DogFixture(kData) {}
};

TEST_F(DogGL, TheJourneyFromTheStainsToThePetHouse) {
    DogPlay(app, scene).journey();
    if (HasFatalFailure()) return;

    // The pet house runs and shows the dog in its slot.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    PBase* house = runningGame();
    ASSERT_NE(house, nullptr);
    int dogSlot = -1;
    for (int slot = 0; slot < 6; ++slot)
        if (P051::showPetGame(slot) == game_number::kDog) dogSlot = slot;
    ASSERT_GE(dogSlot, 0);
    XFLayer* pet = house->getSceneLayout()->getSubLayer("showPetLayer0" + std::to_string(dogSlot + 1));
    ASSERT_NE(pet, nullptr);
    run(0.5);
    EXPECT_TRUE(pet->isVisible()) << "the groomed dog is on show";
    EXPECT_NE(dynamic_cast<XFSkeletonAnimation*>(pet->getChildByName("petSk")), nullptr);
}

}  // namespace
