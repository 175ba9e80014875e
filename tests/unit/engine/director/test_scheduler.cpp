/*
 * Steps a Scheduler by hand with fixed time steps and checks in which pass each callback runs.
 * Most tests use a bare scheduler with stack targets and record pass numbers, elapsed times or
 * names. They pin down the rules for delay, repeat and priority, and for changing the schedule in
 * the middle of a pass. The last test goes through Node, whose timers follow its enter, exit and
 * cleanup calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kForever = Scheduler::kRepeatForever;

// Serves only as the identity a timer is filed under, together with its key.
struct Target : Ref {};

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

TEST(Scheduler, TimersFireAtTheExpectedPasses) {
    // repeat counts the firings after the first, so 2 means three calls. With interval 0.5, repeat
    // 2 and delay 1.0, the first call comes at pass 60 and the others 30 passes apart, at 90 and
    // 120.
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int passes;
        std::vector<int> expected;
    } cases[] = {
        {1.0f, kForever, 0, 200, {60, 120, 180}},
        {0, 0, 0, 10, {1}},
        {0, 2, 0, 10, {1, 2, 3}},
        {0, kForever, 0, 5, {1, 2, 3, 4, 5}},
        {0.5f, 2, 1.0f, 200, {60, 90, 120}},
        {0, 0, 0.25f, 60, {15}},
        {0.1f, 1, 0, 60, {6, 12}},
    };
    for (const Case& c : cases) {
        Scheduler s;
        Target target;
        std::vector<int> fired;
        std::vector<float> dts;
        int pass = 0;
        // The callback captures pass by reference, so it records the number of the pass that is
        // running. The loop must therefore use this same variable.
        s.schedule([&](float dt) { fired.push_back(pass), dts.push_back(dt); }, &target, c.interval, c.repeat, c.delay,
                   false, "t");
        for (pass = 1; pass <= c.passes; ++pass) s.update(kFrame);
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // Each call gets the time since the previous firing (or since the timer was made).
        int previous = 0;
        for (size_t i = 0; i < fired.size() && i < dts.size(); ++i) {
            // A delay is part of the first elapsed time: with delay 1.0 and interval 0.5 the calls
            // get 1.0, 0.5 and 0.5.
            EXPECT_NEAR(dts[i], (fired[i] - previous) * kFrame, 1e-4f);
            previous = fired[i];
        }
        if (c.repeat != kForever) {
            EXPECT_FALSE(s.isScheduled("t", &target)) << "a finished timer is removed";
        }
    }
}

TEST(Scheduler, ALongPassFiresATimerOnce) {
    Scheduler s;
    Target target;
    std::vector<float> dts;
    s.schedule([&](float dt) { dts.push_back(dt); }, &target, 1.0f, false, "t");
    // Five intervals fit into this pass, but the timer fires once and receives the whole 5 s.
    // Nothing is carried over, so a further full second is needed.
    s.update(5.0f);
    ASSERT_EQ(dts.size(), 1u);
    EXPECT_FLOAT_EQ(dts[0], 5.0f);
    s.update(0.5f);
    EXPECT_EQ(dts.size(), 1u) << "the interval counts from the last firing";
    s.update(0.5f);
    EXPECT_EQ(dts.size(), 2u);
}

TEST(Scheduler, PassOrderAndWorkMadeDuringAPass) {
    Scheduler s;
    Target actions, a, b, c, d, t1, t2, late;
    std::vector<std::string> calls;
    // Makes a callback that appends its name, so the joined list shows the order within a pass.
    auto rec = [&](const char* name) { return [&calls, name](float) { calls.push_back(name); }; };
    s.scheduleUpdate(&a, 1, false, rec("u+1"));
    s.scheduleUpdate(&b, -1, false, rec("u-1"));
    s.scheduleUpdate(&c, 0, false, rec("u0"));
    s.scheduleUpdate(&d, 0, false, rec("u0'"));
    // The director registers the action manager like this, after other updates may exist.
    s.scheduleUpdate(&actions, Scheduler::kPrioritySystem, false, rec("actions"));
    s.schedule(
        [&](float) {
            calls.push_back("T1");
            // Made during the pass: run from the next one.
            s.schedule(rec("T3"), &late, 0, false, "made-by-T1");
            s.scheduleUpdate(&late, -5, false, rec("u-5"));
        },
        &t1, 0, false, "T1");
    s.schedule(rec("T2"), &t2, 0, false, "T2");

    s.update(kFrame);
    // Updates run before timers, lower priorities first and equal ones in the order they were
    // added. The system priority comes before them even though it was registered last.
    EXPECT_EQ(join(calls), "actions u-1 u0 u0' u+1 T1 T2");
    calls.clear();
    s.update(kFrame);
    // T1 has run again and asked for the same key and target, so the timers are still T1, T2 and
    // T3.
    EXPECT_EQ(join(calls), "actions u-5 u-1 u0 u0' u+1 T1 T2 T3");
    EXPECT_EQ(s.timerCount(), 3u) << "re-scheduling an existing key makes no second timer";
}

TEST(Scheduler, ReschedulingAPendingOneShotKeepsOneTimerAndItsElapsedTime) {
    Scheduler s;
    Target target;
    std::vector<int> fired;
    int pass = 0;
    s.scheduleOnce([&](float) { fired.push_back(pass); }, &target, 0.5f, "once");
    // Leaves pass at 21 with 20 passes of the delay used up. The new callback adds 1000, so the
    // record tells which function fired. A restarted delay would have given 1050.
    for (pass = 1; pass <= 20; ++pass) s.update(kFrame);
    s.scheduleOnce([&](float) { fired.push_back(1000 + pass); }, &target, 0.5f, "once");
    EXPECT_EQ(s.timerCount(), 1u);
    for (; pass <= 100; ++pass) s.update(kFrame);
    // Elapsed time kept: due at pass 30, by the replacing function only.
    EXPECT_EQ(fired, std::vector<int>{1030});

    // A next-tick call asked for twice before the tick runs once.
    int runs = 0;
    s.schedule([&](float) { ++runs; }, &target, 0, 0, 0, false, "next-tick");
    s.schedule([&](float) { ++runs; }, &target, 0, 0, 0, false, "next-tick");
    s.update(kFrame);
    s.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, UnschedulingDuringAPassTakesEffectAtOnce) {
    Scheduler s;
    Target self, victim, u1, u2;
    int selfCalls = 0, victimCalls = 0, u2Calls = 0;
    s.schedule(
        [&](float) {
            if (++selfCalls == 3) {
                // On its third call the timer removes itself and the victim that follows it, so
                // the victim has run in passes 1 and 2 only.
                s.unschedule("self", &self);
                s.unschedule("victim", &victim);
            }
        },
        &self, 0, false, "self");
    s.schedule([&](float) { ++victimCalls; }, &victim, 0, false, "victim");
    s.scheduleUpdate(&u1, 0, false, [&](float) {
        // Updates run before timers, so selfCalls is still 0 here in pass 1 and u2 runs once. In
        // pass 2 it is 1, and u2 is removed just before its turn.
        if (selfCalls == 1) s.unscheduleUpdate(&u2);
    });
    s.scheduleUpdate(&u2, 0, false, [&](float) { ++u2Calls; });
    for (int i = 0; i < 6; ++i) s.update(kFrame);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 2) << "the timer unscheduled earlier in the same pass does not run";
    EXPECT_EQ(u2Calls, 1) << "the update unscheduled before its turn does not run";
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST(Scheduler, PausedTargetsNeitherRunNorAge) {
    Scheduler s;
    Target target;
    std::vector<int> fired;
    int pass = 0;
    s.schedule([&](float) { fired.push_back(pass); }, &target, 1.0f, false, "t");
    for (pass = 1; pass <= 30; ++pass) s.update(kFrame);
    s.pauseTarget(&target);
    EXPECT_TRUE(s.isTargetPaused(&target));
    for (; pass <= 130; ++pass) s.update(kFrame);
    s.resumeTarget(&target);
    for (; pass <= 200; ++pass) s.update(kFrame);
    // 30 passes before the pause and 30 after it make the full second, so the firing falls on pass
    // 160; the 100 paused ones do not count.
    EXPECT_EQ(fired, std::vector<int>{160});
}

TEST(Scheduler, BadRequestsChangeNothing) {
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    Scheduler s;
    Target target;
    // A null target, an empty key, an empty callback and an update without a target are each
    // refused with one log line.
    s.schedule([](float) {}, nullptr, 0, false, "k");
    s.schedule([](float) {}, &target, 0, false, "");
    s.schedule(Scheduler::Callback(), &target, 0, false, "k");
    s.scheduleUpdate(nullptr, 0, false, [](float) {});
    EXPECT_EQ(s.timerCount(), 0u);
    EXPECT_EQ(s.updateCount(), 0u);
    EXPECT_EQ(sink.lines().size(), 4u);
    // Nested passes are refused rather than run.
    int nested = 0;
    // Running the inner pass would call this same timer again from within itself; instead the call
    // returns and nested is raised once.
    s.schedule([&](float) { s.update(1.0f), ++nested; }, &target, 0, false, "nest");
    s.update(kFrame);
    EXPECT_EQ(nested, 1);
    setLogSink(previous);
}

// Nodes use the global director's scheduler, so each test starts with a fresh director. Teardown
// drains the pool before it resets the director, so pooled nodes go while that director still
// exists.
class NodeScheduling : public ::testing::Test {
protected:
    void SetUp() override { Director::resetInstance(); }
    void TearDown() override {
        AutoreleasePool::drain();
        Director::resetInstance();
    }
};

TEST_F(NodeScheduling, ANodeScheduledBeforeItEntersStartsTickingWhenItEnters) {
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    RefPtr<Ticker> node = RefPtr<Ticker>::adopt(new Ticker());
    int ticks = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, "tick");
    Scheduler* s = Director::getInstance()->getScheduler();
    // The node has not entered, so its timers exist but are held.
    for (int i = 0; i < 5; ++i) s->update(kFrame);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->updates, 0);

    // Called by hand, as no scene runs here. It releases the held timers; onExit holds them again,
    // and cleanup removes them for good.
    node->onEnter();
    s->update(kFrame);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->updates, 1);

    node->onExit();
    s->update(kFrame);
    EXPECT_EQ(ticks, 1) << "exit pauses";
    node->onEnter();
    node->cleanup();
    s->update(kFrame);
    EXPECT_EQ(ticks, 1) << "cleanup removes";
    EXPECT_FALSE(node->isScheduled("tick"));
}

}  // namespace
