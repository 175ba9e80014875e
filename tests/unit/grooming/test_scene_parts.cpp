// The kit's composed names: a pattern filled with one number, a number and a text, or two
// numbers (a literal 0 as the second argument is a number, not a missing text).
#include <gtest/gtest.h>

#include "grooming/kit/SceneParts.h"

namespace {

TEST(SceneParts, NamesAreComposedFromTheirPattern) {
    EXPECT_EQ(kit::numbered("tattoo%02d", 3), "tattoo03");
    EXPECT_EQ(kit::numbered("cloth%02d_%s", 4, "shang1"), "cloth04_shang1");
    EXPECT_EQ(kit::numbered("%d_%d", 2, 3), "2_3");
    EXPECT_EQ(kit::numbered("game/p003_parrot/nail/Parrot_nail%02d_%02d.png", 5, 0),
              "game/p003_parrot/nail/Parrot_nail05_00.png");
}

}  // namespace
