// Animation tracks: the order and content of notifications, queued entries, time scales
// (negative included) and mixing, on the pet fixture (walk: 1 s with "step" at 0.5; jump:
// 0.5 s with "bark" at 0 and 0.5).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;

namespace {

struct Tracks : skeleton_test::PetFixture {
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;

    Tracks() {
        state = std::make_unique<AnimationState>(*data);
        state->setListener([this](int track, AnimationEventType type, const SkeletonEvent* e, int loops) {
            log.push_back(describe(track, type, e, loops));
        });
    }
    static std::string describe(int, AnimationEventType type, const SkeletonEvent* e, int loops) {
        std::string s;
        switch (type) {
            case AnimationEventType::Start: s = "start"; break;
            case AnimationEventType::End: s = "end"; break;
            case AnimationEventType::Complete: s = "complete " + std::to_string(loops); break;
            case AnimationEventType::Event: s = "event " + e->data->name; break;
        }
        return s;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(AnimationState, ListenerOrder) {
    // Each case: what to do, then the notifications expected right after it.
    Tracks t;
    EXPECT_TRUE(t.state->setAnimation(0, "walk", true));
    EXPECT_EQ(t.take(), Log({"start"})) << "start fires inside setAnimation on an empty track";

    t.state->setAnimation(0, "jump", false);
    EXPECT_EQ(t.take(), Log({"end", "start"})) << "end of the old entry before the new start";

    TrackEntry* walk = t.state->addAnimation(0, "walk", true, 0);
    ASSERT_TRUE(walk);
    EXPECT_EQ(t.take(), Log()) << "a queued entry does not start yet";
    t.state->update(0.25f);
    EXPECT_EQ(t.take(), Log({"event bark"}));
    t.state->update(0.3f);
    EXPECT_EQ(t.take(), Log({"event bark", "complete 1", "end", "start"})) << "queued entry starts where jump ends";
    EXPECT_EQ(t.state->current(0), walk);
    EXPECT_NEAR(walk->time(), 0.05, 1e-6);

    t.state->clearTrack(0);
    EXPECT_EQ(t.take(), Log({"end"}));
    EXPECT_EQ(t.state->current(0), nullptr);

    t.state->setAnimation(1, "walk", true);
    t.state->setAnimation(2, "jump", true);
    t.take();
    t.state->clearTracks();
    EXPECT_EQ(t.take(), Log({"end", "end"}));

    EXPECT_EQ(t.state->setAnimation(0, "nothing", true), nullptr);
    EXPECT_EQ(t.state->setAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(t.take(), Log());
}

TEST(AnimationState, CompletesAndKeysOncePerLoop) {
    Tracks t;
    t.state->setAnimation(0, "walk", true);
    t.take();
    Log all;
    for (int i = 0; i < 12; ++i) {  // three loops in quarter seconds
        t.state->update(0.25f);
        for (auto& s : t.take()) all.push_back(s);
    }
    EXPECT_EQ(all, Log({"event step", "complete 1", "event step", "complete 2", "event step", "complete 3"}));
}

TEST(AnimationState, AHugeStepFiresOneCompleteAndOnePass) {
    Tracks t;
    t.state->setAnimation(0, "walk", true);
    t.state->update(0.25f);
    t.take();
    t.state->update(100.0f);  // a hundred loops at once
    EXPECT_EQ(t.take(), Log({"event step", "complete 100"}));

    // The same with the keys at 0 and at the end of a non-looping entry's neighbour.
    t.state->setAnimation(1, "jump", true);
    t.take();
    t.state->update(50.0f);
    EXPECT_EQ(t.take(), Log({"event step", "complete 150", "event bark", "event bark", "complete 100"}));
}

TEST(AnimationState, CompleteListenerSetsAnotherAnimationAndDropsItself) {
    Tracks t;
    TrackEntry* walk = t.state->setAnimation(0, "walk", false);
    int calls = 0;
    auto owned = std::make_shared<int>(7);  // freed when the listener drops itself
    walk->setListener([&t, &calls, walk, owned](int, AnimationEventType type, const SkeletonEvent*, int) {
        if (type != AnimationEventType::Complete) return;
        ++calls;
        t.state->setAnimation(0, "jump", false);
        walk->setListener(nullptr);
        EXPECT_EQ(*owned, 7);  // still alive while this call runs
    });
    std::weak_ptr<int> watch = owned;
    owned.reset();
    t.take();
    t.state->update(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(t.take(), Log({"event step", "complete 1", "end", "start"}));
    ASSERT_TRUE(t.state->current(0));
    EXPECT_EQ(t.state->current(0)->animation()->name(), "jump");
    t.state->update(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(AnimationState, NegativeTimeScaleRunsBackSilently) {
    Tracks t;
    Skeleton sk(*t.data);
    TrackEntry* walk = t.state->setAnimation(0, "walk", true);
    TrackEntry* jump = t.state->setAnimation(1, "jump", false);
    t.state->addAnimation(1, "walk", false, 0.4f);
    t.state->update(0.25f);
    t.take();
    t.state->setTimeScale(-1);
    t.state->update(0.5f);
    EXPECT_EQ(t.take(), Log()) << "nothing fires while time decreases";
    EXPECT_NEAR(walk->time(), 0.75, 1e-6) << "a looping entry wraps";
    EXPECT_EQ(jump->time(), 0.0) << "a non-looping entry holds at 0";
    EXPECT_EQ(t.state->current(1), jump) << "the queued entry waits";
    t.state->apply(sk);
    EXPECT_NEAR(sk.findBone("body")->rotation, 90 + 67.5f, 1e-3f);

    // Forward again: the wrapped loop completes once more when it crosses 1 s.
    t.state->setTimeScale(1);
    t.state->update(0.3f);
    EXPECT_EQ(t.take(), Log({"complete 1"}));  // walk crossed 1 s; jump's key at 0 has fired before
    t.state->update(0.1f);
    EXPECT_EQ(t.take(), Log({"end", "start"})) << "jump reached the queued entry's delay";
}

TEST(AnimationState, QueuedEntriesWithDelays) {
    Tracks t;
    t.state->setAnimation(0, "walk", true);
    t.state->update(1.3f);
    t.take();
    // Delay 0 after a looping entry: at the end of its current loop (2 s on its clock).
    TrackEntry* jump = t.state->addAnimation(0, "jump", false, 0);
    EXPECT_FLOAT_EQ(jump->delay(), 2.0f);
    // A positive delay after that counts on jump's own clock.
    TrackEntry* walk = t.state->addAnimation(0, "walk", false, 0.2f);
    t.state->update(0.6f);
    EXPECT_EQ(t.take(), Log({"event step"}));
    t.state->update(0.2f);
    EXPECT_EQ(t.take(), Log({"complete 2", "end", "start"}));
    EXPECT_EQ(t.state->current(0), jump);
    EXPECT_NEAR(jump->time(), 0.1, 1e-6) << "the time past the switch is kept";
    t.state->update(0.05f);
    EXPECT_EQ(t.take(), Log({"event bark"})) << "its key at 0 still fires";
    t.state->update(0.05f);
    EXPECT_EQ(t.take(), Log({"end", "start"}));
    EXPECT_EQ(t.state->current(0), walk);

    // On an empty track a positive delay holds the first pose back.
    Tracks e;
    TrackEntry* late = e.state->addAnimation(3, "jump", false, 0.5f);
    EXPECT_EQ(e.take(), Log({"start"}));
    e.state->update(0.25f);
    EXPECT_EQ(e.take(), Log());
    EXPECT_LT(late->time(), 0);
    e.state->update(0.25f);
    EXPECT_EQ(e.take(), Log({"event bark"}));
}

TEST(AnimationState, MixBlendsTheOutgoingPose) {
    Tracks t;
    Skeleton sk(*t.data);
    t.state->setMix("walk", "jump", 0.5f);
    t.state->setAnimation(0, "walk", true);
    t.state->update(0.5f);
    t.state->setAnimation(0, "jump", false);
    t.state->update(0.25f);
    t.state->apply(sk);
    // walk at 0.75 s is still applied in full; jump (y + 5 at 0.25 s) comes in at half weight.
    EXPECT_NEAR(sk.findBone("body")->rotation, 90 + 67.5f, 1e-3f);
    EXPECT_NEAR(sk.findBone("body")->y, 20 + 2.5f, 1e-3f);
    t.state->update(0.25f);
    t.state->apply(sk);
    EXPECT_NEAR(sk.findBone("body")->rotation, 90, 1e-3f) << "the mix is over";
    EXPECT_NEAR(sk.findBone("body")->y, 30, 1e-3f);
}

TEST(AnimationState, TrackNumbersOutsideTheTableAreRefused) {
    Tracks t;
    // The last track works; 256 and above (which a byte would wrap onto track 0) and negative
    // numbers change nothing.
    ASSERT_NE(t.state->setAnimation(AnimationState::kMaxTracks - 1, "walk", true), nullptr);
    for (int track : {AnimationState::kMaxTracks, 300, 511, 1 << 20, -1}) {
        EXPECT_EQ(t.state->setAnimation(track, "jump", false), nullptr) << track;
        EXPECT_EQ(t.state->addAnimation(track, "jump", false, 0), nullptr) << track;
        EXPECT_EQ(t.state->current(track), nullptr) << track;
        t.state->clearTrack(track);
    }
    EXPECT_EQ(t.state->current(0), nullptr) << "nothing wrapped onto track 0";
    ASSERT_NE(t.state->current(AnimationState::kMaxTracks - 1), nullptr);
    EXPECT_EQ(t.state->current(AnimationState::kMaxTracks - 1)->animation()->name(), "walk");
    EXPECT_EQ(t.state->trackCount(), AnimationState::kMaxTracks);
}
