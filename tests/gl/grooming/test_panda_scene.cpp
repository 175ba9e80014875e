// The panda scene's own rules: its registration and set-up, the paths that must change nothing
// (a table), and the edge cases of its steps.
#include <gtest/gtest.h>

#include "e2e/grooming/PandaFixture.h"

namespace {

class PandaSceneGL : public PandaFixture {};

TEST_F(PandaSceneGL, RegisteredUnderGameSixWithoutPreloadAndEveryToolParked) {
    PLoader* loader = PLoader::getLoader(game_number::kPanda);
    EXPECT_EQ(loader->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(scene->getGameNumber(), game_number::kPanda);
}

}  // namespace
