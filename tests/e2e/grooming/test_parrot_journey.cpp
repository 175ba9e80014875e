// The parrot played as a child would, through the real dispatcher with headless GL: every step
// from entering the scene to the album's "next" and the switch to the pet house, with colours and
// choices other than the first, the saved look, the hearts per step, the wing step paid only on
// its fourth part, the wing hint repeating after each pause, and reference images of the start, a
// mid step and the show stage.
// The steps are ParrotPlay's, which the whole-game journey plays too.
#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/ParrotFixture.h"
#include "e2e/grooming/ParrotPlay.h"

namespace {

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/parrot/";

class ParrotGL : public ParrotFixture {
protected:
    ParrotGL() : ParrotFixture(kData) {}
};

TEST_F(ParrotGL, TheJourneyFromTheBottleToThePetHouse) {
    ParrotPlay(app, scene).journey();
}

}  // namespace
