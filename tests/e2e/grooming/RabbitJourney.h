// RabbitJourney: the rabbit played as a child would from the cut to the album's "next", on a
// rabbit scene the running game switched to (the whole-game journey's, behind the pet house's
// first door): every step held still for its check, the first pen's tattoo, the second lens on
// the left eye and the third on the right, the next button, a free item of the first category,
// the photo and "next". The moves are RabbitFixture.h's. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "e2e/grooming/RabbitFixture.h"

namespace rabbit {

// Plays `scene` (running, its first tool coming in) to the album's "next"; `beforeNext` runs
// once the dress-up's photo is in the album strip. Answers the item worn from the first category
// (0 when the play stopped on a failure).
inline int playToSavedLook(engine::HeadlessApp& app, P001* scene, const std::function<void()>& beforeNext) {
    RabbitPlay play(app, scene);
    int worn = 0;
    [&] {
        ASSERT_TRUE(play.waitTool("layer_scissors"));
        play.cut(Release::AfterCheck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        play.soap(Release::AfterCheck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        play.rinse();
        play.dry();
        play.shave(Release::AfterCheck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        play.spray();
        play.tattoo(0, Release::AfterCheck);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        play.lens(2, "L");
        play.lens(3, "R");
        play.pressNext();
        ASSERT_TRUE(play.waitDressUp());
        play.run(0.5);  // the wardrobe slides in
        const int item = RabbitPlay::freeItem(game_number::kRabbit, 1);
        play.wear(1, item);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        play.takePhoto();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (beforeNext) beforeNext();
        play.dressUp().tapAlbumNext();
        worn = item;
    }();
    return worn;
}

}  // namespace rabbit
