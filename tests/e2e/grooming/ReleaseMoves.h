// ReleaseMoves: a step of a grooming scene let go of at an awkward moment, then finished, as a
// child plays it: the tool (or the item dragged out of a sidebar) grabbed and let go at once,
// let go while it moves over its target, or let go after a still hold long enough for the
// once-a-second check. `ReleaseCase` is one line of a scene's table: the step, the moment, how
// the step is interrupted there and how it is then finished. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GroomingFixture.h"

enum class LetGo { AtOnce, MidDrag, AfterHold };

// The name of a test that takes a step number ("step3").
inline std::string stepName(const testing::TestParamInfo<int>& info) { return "step" + std::to_string(info.param); }

inline const char* letGoName(LetGo when) {
    switch (when) {
        case LetGo::AtOnce:
            return "let go at once";
        case LetGo::MidDrag:
            return "let go mid-drag";
        case LetGo::AfterHold:
            return "let go after a hold";
    }
    return "";
}

template <class Scene>
struct ReleaseCase {
    int step;
    LetGo when;
    // Grabs and lets go at `when` (the finger is up afterwards).
    std::function<void(GroomingMoves<Scene>&, LetGo)> interrupt;
    // Plays the step to its end from there.
    std::function<void(GroomingMoves<Scene>&)> finish;
    // Brings a fresh scene to the step (null: the step is set and started).
    std::function<void(GroomingMoves<Scene>&)> reach = nullptr;
};

// The finger already holds what follows it (a tool or a dragged copy); it moves onto the box and
// lets go at `when`: at once, after a few moves over the box's lower half, or after a still hold
// of 1.1 s over the box's middle.
template <class Scene>
void letGoOver(GroomingMoves<Scene>& m, engine::Node* follower, const engine::Rect& box, LetGo when) {
    if (when != LetGo::AtOnce) {
        engine::Node* point = GroomingScene::workingPoint(follower);
        m.player.maxStep = 30;
        m.player.movePointTo(point, engine::Vec2(box.getMinX(), box.getMinY() + box.size.height / 4));
        m.player.maxStep = 16;
        if (when == LetGo::MidDrag) {
            m.player.movePointTo(point, engine::Vec2(box.getMidX(), box.getMinY() + box.size.height / 4));
        } else {
            m.player.movePointTo(point, engine::Vec2(box.getMidX(), box.getMidY()));
            m.player.hold(1.1);
        }
    }
    m.player.release();
    m.run(0.6);
}

// A tool step interrupted: the tool pressed, then let go over its target at `when`.
template <class Scene>
void letGoOfTool(GroomingMoves<Scene>& m, engine::Node* tool, const engine::Rect& box, LetGo when) {
    ASSERT_TRUE(m.waitReady(tool, "the tool", 600));
    m.player.press(tool);
    letGoOver(m, tool, box, when);
}

// Every line of the table for `step` on a fresh scene brought to the step, then the step
// finished. `fresh` makes a fresh scene whose first zoom has ended; the step must have moved on
// within `frames` after the finish.
template <class Scene>
void playReleaseCases(GroomingMoves<Scene>& m, const std::function<void()>& fresh,
                      const std::vector<ReleaseCase<Scene>>& cases, int step, int frames = 900) {
    int played = 0;
    for (const ReleaseCase<Scene>& c : cases) {
        if (c.step != step) continue;
        ++played;
        SCOPED_TRACE("step " + std::to_string(c.step) + ", " + letGoName(c.when));
        fresh();
        if (c.reach) {
            c.reach(m);
            ASSERT_TRUE(m.waitStep(c.step));
        } else if (c.step > 1) {
            m.startAt(c.step);
        }
        c.interrupt(m, c.when);
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(m.scene->getStep(), c.step) << "the interruption alone does not end the step";
        c.finish(m);
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(m.waitStep(c.step + 1, frames)) << "the step can still be finished";
    }
    EXPECT_GT(played, 0) << "the table has step " << step;
}

// The fixture of a scene's release test: one test per step (the parameter), each case on a fresh
// scene whose first zoom has ended.
template <class Fixture>
class StepRelease : public Fixture, public testing::WithParamInterface<int> {
protected:
    void fresh() {
        Fixture::SetUp();
        this->run(1.5);
    }
};

// One line per moment for a step.
template <class Scene>
void addEveryMoment(std::vector<ReleaseCase<Scene>>& cases, int step,
                    std::function<void(GroomingMoves<Scene>&, LetGo)> interrupt,
                    std::function<void(GroomingMoves<Scene>&)> finish,
                    std::function<void(GroomingMoves<Scene>&)> reach = nullptr) {
    for (LetGo when : {LetGo::AtOnce, LetGo::MidDrag, LetGo::AfterHold})
        cases.push_back({step, when, interrupt, finish, reach});
}

// One line per moment for a tool step: the tool's working point over `target` until `done`.
template <class Scene>
void addToolStep(std::vector<ReleaseCase<Scene>>& cases, int step, const char* tool,
                 std::function<engine::Rect(Scene*)> target, std::function<bool(Scene*)> done, float spacing,
                 std::function<void(GroomingMoves<Scene>&)> reach = nullptr) {
    addEveryMoment<Scene>(
        cases, step,
        [=](GroomingMoves<Scene>& m, LetGo when) { letGoOfTool(m, m.scene->node(tool), target(m.scene), when); },
        [=](GroomingMoves<Scene>& m) {
            engine::Node* t = m.scene->node(tool);
            ASSERT_TRUE(m.waitReady(t, tool, 600));
            m.toolStep(
                t, target(m.scene), [&] { return done(m.scene); }, spacing);
        },
        reach);
}
