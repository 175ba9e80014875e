// ReleaseMoments: a pet's steps played with the finger let go at one moment and the step then
// played to its end, as a child who lifts the finger too early does. A pet's test gives a table
// of its steps (how the tool or item is taken onto its target, a little work, the work to the
// goal, what ends the step and what shows it ended) and plays the whole table once per moment on
// a fresh scene (a test per moment): each step starts where the one before ended. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GroomingFixture.h"

namespace release_moments {

// When the finger is lifted: right after the tool or item reached its target (the drop), in the
// middle of a drag over it, or after holding still over it past the once-a-second check.
enum class Moment { AfterDrop, MidDrag, AfterHold };

// The moment's name: the trace of a failure and the test's name.
inline const char* nameOf(Moment m) {
    switch (m) {
        case Moment::AfterDrop:
            return "ReleasedAfterTheDrop";
        case Moment::MidDrag:
            return "ReleasedMidDrag";
        case Moment::AfterHold:
            return "ReleasedAfterAHold";
    }
    return "";
}

constexpr Moment kMoments[] = {Moment::AfterDrop, Moment::MidDrag, Moment::AfterHold};

struct StepPlay {
    std::string what;
    // The tool (or the item it comes out of) taken and its working point brought onto the
    // target; the finger stays down. Called again for the finishing play, wherever the tool
    // was left.
    std::function<void()> take;
    // A little work over the target, well below the goal (finger down, moving).
    std::function<void()> some;
    // The work to the goal (finger down); answers whether the goal was reached.
    std::function<bool()> all;
    // What ends the step once the goal is reached (by default: a hold for the check, then the
    // release).
    std::function<void()> end;
    // Whether the step has ended (by default: the scene is past `step`).
    std::function<bool()> ended;
    int step = 0;
};

// Plays `row` on `moves`: taken, let go at `moment`, checked not to have moved on, then taken again
// and played to its end.
template <class Scene>
void play(GroomingMoves<Scene>& moves, const StepPlay& row, Moment moment) {
    SCOPED_TRACE(row.what);
    auto ended = [&] { return row.ended ? row.ended() : moves.scene->getStep() > row.step; };
    ASSERT_TRUE(moves.waitStep(row.step));
    row.take();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    if (moment != Moment::AfterDrop) row.some();
    if (moment == Moment::AfterHold) moves.player.hold(1.1);
    moves.player.release();
    moves.run(0.8);
    ASSERT_FALSE(ended()) << "a release below the goal keeps the step";

    row.take();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(row.all()) << "the goal was reached after the release";
    if (row.end) {
        row.end();
    } else {
        moves.player.hold(1.1);
        moves.player.release();
    }
    ASSERT_TRUE(moves.player.waitUntil(ended, 600, "the step's end"));
}

// The end of a step confirmed with the next button: the release, then the button.
template <class Scene>
std::function<void()> releaseAndNext(GroomingMoves<Scene>& moves) {
    return [&moves] {
        moves.player.release();
        moves.pressNext();
    };
}

// The whole table played with the release at `moment`; `after` checks what follows the last step.
template <class Scene>
void playAll(GroomingMoves<Scene>& moves, const std::vector<StepPlay>& rows, Moment moment,
             const std::function<bool()>& after) {
    SCOPED_TRACE(nameOf(moment));
    for (const StepPlay& row : rows) {
        play(moves, row, moment);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(after()) << "what follows the last step";
}

inline std::string testName(const testing::TestParamInfo<Moment>& info) { return nameOf(info.param); }

}  // namespace release_moments
