// The action manager's pass rules and the composites' timing, on nodes driven without a director
// frame loop: actions are added straight to the director's manager and passes are stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Checks how the action manager steps actions, by adding them to nodes and calling update with
// chosen time steps. The fixture starts each test with a fresh director, hands out nodes it keeps
// alive, and compares live object counts at the end, so a leaked node or action fails the test
// that caused it. A test registers actions through run, which steps nothing, then drives passes
// itself or through passesUntilIdle. Results are read from node properties, from counters, or from
// logs that callbacks and Probe steps append to. RandomDelay and Probe stand in where a test needs
// a varying duration or an end it controls.
constexpr float kFrame = 1.0f / 60;

class ActionsTest : public ::testing::Test {
protected:
    // The baselines are taken after the reset and the drain; counted earlier, they would include
    // leftovers of a previous test and could hide a leak of the same size.
    void SetUp() override {
        Director::resetInstance();
        AutoreleasePool::drain();
        m_liveBefore = LiveObjects::count(ObjectKind::Node);
        m_actionsBefore = LiveObjects::count(ObjectKind::Action);
    }
    // The order matters: the test's node references go first, then the pool's, then the director
    // with its manager. Some tests end with endless actions still registered, so the counts can
    // match the baselines only after the director reset has let go of them.
    void TearDown() override {
        m_nodes.clear();
        AutoreleasePool::drain();
        Director::resetInstance();
        EXPECT_EQ(LiveObjects::count(ObjectKind::Node), m_liveBefore) << "nodes leaked";
        EXPECT_EQ(LiveObjects::count(ObjectKind::Action), m_actionsBefore) << "actions leaked";
    }
    long m_actionsBefore = 0;
    // Looked up at each call, so no test keeps a reference to a manager from before a director
    // reset.
    ActionManager& manager() { return *Director::getInstance()->getActionManager(); }
    // The raw pointer stays valid until TearDown because m_nodes holds a reference; growth of the
    // vector moves the RefPtrs, not the nodes. A test that needs a node to die early must call
    // Node::create itself.
    Node* node() {
        m_nodes.emplace_back(Node::create());
        return m_nodes.back().get();
    }
    void run(Action* action, Node* target) { manager().addAction(action, target, false); }
    // Runs passes until the target has no action left; answers the number of passes (cap: -1).
    int passesUntilIdle(Node* target, float dt = kFrame, int cap = 10000) {
        // The idle check follows the update, so the answer is at least 1, even for an action of
        // zero duration. Reaching the cap gives -1, which a comparison with an expected count or
        // with "greater than 0" rejects.
        for (int i = 1; i <= cap; ++i) {
            manager().update(dt);
            if (manager().getNumberOfRunningActionsInTarget(target) == 0) return i;
        }
        return -1;
    }
    // The callback copies the line but writes to the fixture's own log, so calls from several
    // actions land in one list in the order they ran.
    CallFunction* record(const std::string& line) {
        return CallFunction::create([this, line] { m_log.push_back(line); });
    }

    std::vector<RefPtr<Node>> m_nodes;
    std::vector<std::string> m_log;
    long m_liveBefore = 0;
};

// A delay that draws its duration when it starts, as the framework's random delay does.
class RandomDelay : public Delay {
public:
    // The 0.1 given here is a placeholder, since each start replaces the duration. The vector
    // belongs to the caller and must outlive the action and its clones.
    static RandomDelay* create(std::vector<double>* drawn) {
        auto* d = createAutoreleased<RandomDelay>(0.1f);
        if (d) d->m_drawn = drawn;
        return d;
    }
    // The clone writes to the same vector, so draws of the original and its copies are collected
    // together.
    RandomDelay* clone() const override { return create(m_drawn); }
    void startWithTarget(Node* target) override {
        // The remainder is 0 to 999, so a draw lies between 0.1 and 0.1999 seconds; a remainder of
        // 250 gives 0.125. The duration is set before the base class starts, so that the start
        // already sees the new length.
        setDuration(0.1 + static_cast<double>(engine::lrand48() % 1000) / 10000.0);
        // Reads the duration back instead of logging the computed value, so the test compares with
        // what the action really holds.
        m_drawn->push_back(getDuration());
        Delay::startWithTarget(target);
    }

private:
    std::vector<double>* m_drawn = nullptr;
};

// Records its steps; its isDone answers whatever the test sets.
class Probe : public Action {
public:
    static Probe* create(std::string name, std::vector<std::string>* log) {
        auto* p = createAutoreleased<Probe>();
        p->m_name = std::move(name);
        p->m_log = log;
        return p;
    }
    bool init() { return true; }
    // Copies the name and the log but not done or onStep: a clone starts unfinished and without a
    // hook.
    Probe* clone() const override { return create(m_name, m_log); }
    void step(float) override {
        // The name is logged before the hook runs, so a hook that stops other actions finds this
        // step already recorded.
        m_log->push_back(m_name);
        if (onStep) onStep();
    }
    bool isDone() const override { return done; }

    // While this stays false the probe never finishes by itself; it leaves the manager when a test
    // sets it or stops the action.
    bool done = false;
    std::function<void()> onStep;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// Actions count as live objects from their creation to their end, a composite's parts too.
TEST_F(ActionsTest, LiveActionsAreCountedUntilTheyGo) {
    Node* target = node();
    run(Sequence::create({DelayTime::create(0.1f), DelayTime::create(0.1f)}), target);
    // Three objects: the sequence and its two delays.
    EXPECT_EQ(LiveObjects::count(ObjectKind::Action), m_actionsBefore + 3);
    // Empties the pool's references while the sequence is still running; the manager must hold the
    // sequence and the sequence its parts, or the count would fall here.
    AutoreleasePool::drain();
    EXPECT_EQ(LiveObjects::count(ObjectKind::Action), m_actionsBefore + 3) << "held by the manager";
    EXPECT_GT(passesUntilIdle(target), 0);
    // Drained again before counting, so a reference still waiting in the pool cannot keep a
    // finished action alive.
    AutoreleasePool::drain();
    EXPECT_EQ(LiveObjects::count(ObjectKind::Action), m_actionsBefore);
}

TEST_F(ActionsTest, ZeroDurationSequenceCompletesInOneStepAndNothingHappensInsideRun) {
    Node* n = node();
    n->setVisible(false);
    run(Sequence::create(
            {Delay::create(0), MoveTo::create(0, Vec2(5, 7)), Show::create(), record("first"), record("second")}),
        n);
    // These checks come before any pass: adding an action must not apply even a part of zero
    // duration.
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(m_log.empty());

    // All five parts take no time, so a single pass of 1/60 second has to carry through the whole
    // list instead of spending one pass on each part.
    EXPECT_EQ(passesUntilIdle(n), 1);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(5, 7));
    EXPECT_EQ(m_log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionsTest, StepsSpanningSeveralPartsRunEveryCallOnceInOrder) {
    struct Case {
        float dt;
        int passes;
    };
    // Five moves of 0.1 make 0.5 seconds, hence 1, 2 and 30 passes. With steps of 0.25 the first
    // pass ends inside the third move: it must make calls 0 and 1, and the second pass calls 2 and
    // 3.
    for (const Case c : {Case{1.0f, 1}, Case{0.25f, 2}, Case{kFrame, 30}}) {
        SCOPED_TRACE(c.dt);
        m_log.clear();
        Node* n = node();
        std::vector<FiniteTimeAction*> parts;
        for (int i = 0; i < 5; ++i) {
            parts.push_back(MoveBy::create(0.1f, Vec2(10, 0)));
            // Calls sit only between moves, so the sequence ends on a move and its final position
            // also depends on carrying leftover time past the last call.
            if (i < 4) parts.push_back(record("call " + std::to_string(i)));
        }
        run(Sequence::create(parts), n);
        EXPECT_EQ(passesUntilIdle(n, c.dt), c.passes);
        EXPECT_EQ(m_log, (std::vector<std::string>{"call 0", "call 1", "call 2", "call 3"}));
        EXPECT_NEAR(n->getPositionX(), 50, 1e-4);
        EXPECT_FLOAT_EQ(n->getPositionY(), 0);
    }
}

TEST_F(ActionsTest, RepeatStartsItsRandomDelayAtEveryRepetition) {
    // Small steps put the repetitions in different passes; a step of 10 seconds must fit all
    // three, at most 0.6 seconds together, into one pass.
    for (float dt : {kFrame, 10.0f}) {
        SCOPED_TRACE(dt);
        // Reseeding in both rounds makes them draw the same numbers, so the results are
        // repeatable.
        engine::srand48(7);
        std::vector<double> drawn;
        std::vector<double> callTimes;
        double now = 0;
        Node* n = node();
        auto* call = CallFunction::create([&] { callTimes.push_back(now); });
        run(Repeat::create(Sequence::create({RandomDelay::create(&drawn), call}), 3), n);
        int passes = 0;
        while (manager().getNumberOfRunningActionsInTarget(n) > 0 && passes < 1000) {
            // The clock moves before the update, so a callback reads the time at the end of the
            // pass it runs in.
            now += dt;
            manager().update(dt);
            ++passes;
        }
        ASSERT_EQ(drawn.size(), 3u);
        ASSERT_EQ(callTimes.size(), 3u);
        EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << "each start draws anew";
        // Each call comes at the first pass whose time reaches the sum of the delays so far.
        double end = 0;
        for (size_t i = 0; i < 3; ++i) {
            end += drawn[i];
            // The two bounds allow one pass for each call: not before its delays have run out, and
            // less than one step after. The small margin absorbs rounding in the summed steps.
            EXPECT_GE(callTimes[i] + 1e-6, end);
            EXPECT_LT(callTimes[i], end + dt);
        }
    }
}

TEST_F(ActionsTest, RepeatCoversWholeRepetitionsPerStepAndZeroDurationOncePerStep) {
    Node* a = node();
    int ticks = 0;
    // As a float, 0.1 is slightly above one tenth, so ten delays come to a hair over 1.0; the
    // tenth tick relies on the actions counting that gap as reached.
    run(RepeatForever::create(Sequence::create({Delay::create(0.1f), CallFunction::create([&] { ++ticks; })})), a);
    manager().update(1.0f);
    EXPECT_EQ(ticks, 10);
    // The total is now 1.05, halfway through the eleventh delay, so no tick is due until the next
    // 0.05 completes it.
    manager().update(0.05f);
    EXPECT_EQ(ticks, 10);
    manager().update(0.05f);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(a), 1u);

    Node* b = node();
    int calls = 0;
    run(Repeat::create(CallFunction::create([&] { ++calls; }), 3), b);
    // A repeated action without duration advances one repetition per pass however large the step
    // is. Otherwise nothing would use up the time, and an endless repeat of such an action could
    // not leave its loop.
    EXPECT_EQ(passesUntilIdle(b, 5.0f), 3);
    EXPECT_EQ(calls, 3);

    // The largest count is accepted and behaves as endless in practice.
    Node* c = node();
    auto* endless = Repeat::create(MoveBy::create(0.5f, Vec2(1, 0)), 4294967295u);
    run(endless, c);
    // The total is 2147483647.5 seconds, which a float cannot represent, so this also checks that
    // durations are kept in double.
    EXPECT_DOUBLE_EQ(endless->getDuration(), 0.5 * 4294967295.0);
    // 100 seconds at 0.5 each are 200 whole repetitions in one pass, each moving the node by 1.
    manager().update(100.0f);
    EXPECT_EQ(endless->completedRepetitions(), 200u);
    EXPECT_NEAR(c->getPositionX(), 200, 1e-2);
    EXPECT_FALSE(endless->isDone());
}

TEST_F(ActionsTest, ActionRunAtPassTenForHalfASecondEndsAtPassForty) {
    // Once from outside the pass, once from a callback inside pass 10: both first step at pass 11.
    for (bool fromCallback : {false, true}) {
        SCOPED_TRACE(fromCallback);
        Node* n = node();
        Node* trigger = node();
        // Created before the loop and first run at pass 10, so until then the autorelease pool has
        // to keep it alive; do not drain the pool in between.
        auto* move = MoveBy::create(0.5f, Vec2(30, 0));
        int endPass = -1;
        for (int pass = 1; pass <= 60 && endPass < 0; ++pass) {
            // The trigger is added just before pass 10, so its callback adds the move while that
            // pass is under way. If the new action were stepped in the same pass it would end at
            // pass 39.
            if (fromCallback && pass == 10) run(CallFunction::create([&] { run(move, n); }), trigger);
            manager().update(kFrame);
            // Added after pass 10 has finished, so the first step is again pass 11; 30 steps of
            // 1/60 second then end at pass 40.
            if (!fromCallback && pass == 10) run(move, n);
            if (pass == 39) {
                // After 29 steps the node should be near 29. The limit of 29.5 catches a move that
                // got one step too many.
                EXPECT_LT(n->getPositionX(), 30 - 0.5f);
            }
            // Before pass 10 the node has no action and would wrongly count as finished, hence the
            // lower bound.
            if (pass >= 10 && manager().getNumberOfRunningActionsInTarget(n) == 0) endPass = pass;
        }
        EXPECT_EQ(endPass, 40);
        EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
    }
}

TEST_F(ActionsTest, StoppingTheRunningSequenceFromItsOwnCallbackAndRunningItAgain) {
    Node* n = node();
    // Declared ahead of the create call because the callback captures the variable by reference
    // and reads it when it runs, after the assignment.
    Sequence* seq = nullptr;
    int calls = 0;
    seq = Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFunction::create([&] {
                                // Restarts on the first call only; restarting on each call would
                                // keep the second move from ever being reached.
                                if (++calls == 1) {
                                    n->stopAction(seq);
                                    run(seq, n);
                                }
                            }),
                            MoveBy::create(0.1f, Vec2(0, 10))});
    run(seq, n);
    manager().update(0.1f);  // first move, the call stops and re-runs: the second move never starts
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_FLOAT_EQ(n->getPositionY(), 0);
    // One entry, not two: the stopped run is gone and the new one has taken its place.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    manager().update(0.1f);  // the re-run's first move and call (no re-run this time)
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-4);
    // The second run has used its first 0.1 seconds, so this pass performs the vertical move and
    // finishes the sequence.
    manager().update(0.1f);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RunningAnActionThatIsStillRunningRestartsIt) {
    Node* n = node();
    auto* move = MoveBy::create(1.0f, Vec2(10, 0));
    run(move, n);
    manager().update(0.5f);
    // The node is at 5 here. The restart takes that as its new origin, so the move now ends at 15
    // and not at 10.
    run(move, n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Half of the restarted move leads from 5 to 10. Had the action been registered twice, two
    // steps would have brought the node to 15 already.
    manager().update(0.5f);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4) << "stepped once per pass, restarted from the middle";
    EXPECT_EQ(passesUntilIdle(n, 0.5f), 1);
    EXPECT_NEAR(n->getPositionX(), 15, 1e-4);
}

TEST_F(ActionsTest, ACallbackStopsOtherNodesAndRemovesItsOwnTarget) {
    Node* parent = node();
    // Not made through node(), whose extra reference would keep the node alive after its removal
    // and defeat the expiry check.
    Node* a = Node::create();
    parent->addChild(a);
    AutoreleasePool::drain();  // held by the parent only
    Node* b = node();
    Node* c = node();
    WeakPtr<Node> weakA(a);
    run(Sequence::create({Delay::create(0.05f), CallFunction::create([&] {
                              b->stopAllActions();
                              c->stopAllActions();
                              a->removeFromParentAndCleanup(true);
                              a->setPosition(1, 1);  // still alive until the step returns
                              m_log.push_back("removed");
                          }),
                          record("after removal")}),
        a);
    // Added after the sequence on a, so a's callback stops it before its turn in the same pass.
    run(MoveBy::create(1.0f, Vec2(10, 0)), b);
    // The delay of 0.02 fits well inside the first pass of 0.1, so "c ran" would appear in the log
    // if the stop came too late.
    run(Sequence::create({Delay::create(0.02f), record("c ran")}), c);

    // Long enough for the whole sequence on a; "after removal" stays out of the log because the
    // removal with cleanup stops the sequence in the middle of its step.
    manager().update(0.1f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"removed"}));
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(b->getPosition(), Vec2(0, 0)) << "a stopped action is not stepped";
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(b), 0u);
    manager().update(0.1f);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceEndsTheSequence) {
    Node* parent = node();
    Node* child = Node::create();
    parent->addChild(child);
    AutoreleasePool::drain();
    WeakPtr<Node> weak(child);
    run(Sequence::create({RemoveSelf::create(true), MoveTo::create(1.0f, Vec2(9, 9)), record("after")}), child);
    // Two seconds would cover the move and the last record as well, so the empty log shows that
    // the sequence ended at the removal and did not merely run out of time.
    manager().update(2.0f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(m_log.empty());

    // Without cleanup the node leaves its parent but keeps running the rest.
    Node* kept = node();
    parent->addChild(kept);
    run(Sequence::create({RemoveSelf::create(false), record("still running")}), kept);
    manager().update(kFrame);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"still running"}));
}

TEST_F(ActionsTest, PassOrderPausingDoneChecksAndTagQueriesInsideAPass) {
    Node* a = node();
    Node* b = node();
    std::vector<std::string> steps;
    auto* b1 = Probe::create("b1", &steps);
    auto* a1 = Probe::create("a1", &steps);
    auto* b2 = Probe::create("b2", &steps);
    auto* a2 = Probe::create("a2", &steps);
    a2->setTag(5);
    // The targets are mixed on purpose: added as b, a, b, a, the actions are stepped grouped by
    // target, b first, and in order of addition within each target.
    run(b1, b);
    run(a1, a);
    run(b2, b);
    run(a2, a);
    manager().update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "b2", "a1", "a2"})) << "targets by first action";

    // isDone is asked after every step: a1 finishes now.
    a1->done = true;
    // a2 is stopped from b2's step: tag queries skip it at once, and it is not stepped.
    b2->onStep = [&] {
        a->stopActionByTag(5);
        EXPECT_EQ(a->getActionByTag(5), nullptr);
        EXPECT_EQ(a->getNumberOfRunningActionsByTag(5), 0u);
    };
    steps.clear();
    manager().update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "b2", "a1"}));
    // Both entries are gone by different routes: a1 finished after its step and a2 was stopped
    // before it.
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);

    b2->onStep = nullptr;
    // Node a has no actions left, so with b paused a pass should step nothing at all.
    manager().pauseTarget(b);
    steps.clear();
    manager().update(kFrame);
    EXPECT_TRUE(steps.empty());
    manager().resumeTarget(b);
    manager().update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "b2"}));

    // A target added paused waits for its resume.
    Node* c = node();
    auto* c1 = Probe::create("c1", &steps);
    manager().addAction(c1, c, true);
    steps.clear();
    manager().update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "b2"}));
    manager().resumeTarget(c);
    steps.clear();
    // Node c received its action last, so it comes after b even though it was paused when added.
    manager().update(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "b2", "c1"}));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPartAndRunsInstantPartsOnce) {
    Node* n = node();
    run(Spawn::create({MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(1.0f, 90), record("once")}), n);
    // The turn lasts 1.0 second, four passes of 0.25. The move is complete after the second pass
    // and must hold its end value, and the record must not fire again in the remaining passes.
    EXPECT_EQ(passesUntilIdle(n, 0.25f), 4);
    EXPECT_EQ(m_log, (std::vector<std::string>{"once"}));
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getRotation(), 90, 1e-4);
}

TEST_F(ActionsTest, RotateToTurnsTheShorterWay) {
    struct Case {
        float start, to, end;
    };
    // The end is the start plus the turn reduced to at most half a circle: 350 to 10 turns by +20
    // and ends at 370, -170 to 170 turns by -20 and ends at -190. Exactly half a circle keeps the
    // sign of the difference, and whole turns drop out, so 720 to 0 does not move.
    const Case cases[] = {
        {10, 360, 0},  {0, 90, 90},     {0, 270, -90}, {350, 10, 370}, {-170, 170, -190},
        {0, 180, 180}, {0, -180, -180}, {720, 0, 720}, {0, 540, 180},  {90, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.to);
        Node* n = node();
        n->setRotation(c.start);
        run(RotateTo::create(1.0f, c.to), n);
        manager().update(0.5f);
        // The halfway value shows the direction: from 350 to 10 it is 360, while the long way
        // round would pass 180.
        EXPECT_NEAR(n->getRotation(), (c.start + c.end) / 2, 1e-3);
        manager().update(0.5f);
        EXPECT_NEAR(n->getRotation(), c.end, 1e-3);
        EXPECT_FLOAT_EQ(n->getRotationSkewX(), n->getRotationSkewY());
    }
    // RotateBy 360 is a whole turn.
    Node* n = node();
    n->setRotation(10);
    // Unlike RotateTo, the relative turn is not shortened; 360 degrees would otherwise reduce to
    // no movement.
    run(RotateBy::create(1.0f, 360), n);
    manager().update(0.5f);
    EXPECT_NEAR(n->getRotation(), 190, 1e-3);
    manager().update(0.5f);
    EXPECT_NEAR(n->getRotation(), 370, 1e-3);
}

TEST_F(ActionsTest, PropertyActionsAtHalfAndEnd) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float half, end;
    };
    // The values assume the start set in the loop, x 10 and scale 2, and full opacity. Bezier
    // points are listed end first, then the two controls: BezierBy at half is 2 * 0.375 * 40 = 30.
    // Fading out gives 127 because 127.5 is cut to a whole number, and back-in dips below zero at
    // half, so opacity would exceed 255 and is held there.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 0)); }, [](Node* n) { return n->getPositionX(); }, 60, 110},
        {"JumpBy height", [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); },
         [](Node* n) { return n->getPositionY(); }, 50, 0},
        {"JumpTo x", [] { return JumpTo::create(1, Vec2(30, 0), 50, 2); }, [](Node* n) { return n->getPositionX(); },
         20, 30},
        {"BezierBy",
         [] {
             return BezierBy::create(1, {Vec2(0, 0), Vec2(0, 40), Vec2(0, 40)});
         },
         [](Node* n) { return n->getPositionY(); }, 30, 0},
        {"BezierTo",
         [] {
             return BezierTo::create(1, {Vec2(40, 0), Vec2(30, 0), Vec2(30, 0)});
         },
         [](Node* n) { return n->getPositionX(); }, 28.75f, 40},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleY(); }, 2.5f, 3},
        {"ScaleBy", [] { return ScaleBy::create(1, 1, 3); }, [](Node* n) { return n->getScaleY(); }, 4, 6},
        {"FadeTo", [] { return FadeTo::create(1, 55); }, [](Node* n) { return float(n->getOpacity()); }, 155, 55},
        {"FadeOut", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 127, 0},
        {"FadeOut with back-in (overshoot held)", [] { return EaseBackIn::create(FadeOut::create(1)); },
         [](Node* n) { return float(n->getOpacity()); }, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        n->setPosition(10, 0);
        n->setScale(2);
        run(c.make(), n);
        manager().update(0.5f);
        EXPECT_NEAR(c.read(n), c.half, 1e-3);
        manager().update(0.5f);
        EXPECT_NEAR(c.read(n), c.end, 1e-3);
        EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(n), 0u);
    }
}

TEST_F(ActionsTest, ByActionsCombineWithOtherMovements) {
    Node* n = node();
    run(MoveBy::create(1, Vec2(10, 0)), n);
    run(MoveBy::create(0.5f, Vec2(0, 20)), n);
    manager().update(0.25f);
    // At this moment x is 2.5 and becomes 102.5. The relative move adds its own increments to
    // wherever the node is, so the shift survives and x ends at 110.
    n->setPosition(n->getPosition() + Vec2(100, 0));  // moved by the game meanwhile
    manager().update(0.25f);
    EXPECT_NEAR(n->getPositionX(), 105, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 20, 1e-4);
    manager().update(0.5f);
    EXPECT_NEAR(n->getPositionX(), 110, 1e-4);
}

TEST_F(ActionsTest, ClonesRunOnTheirOwn) {
    auto* original =
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), Repeat::create(RotateBy::create(0.25f, 10), 2),
                          EaseSineOut::create(ScaleTo::create(0.5f, 2))});
    // Keeps the original alive independently of the manager, which lets go of it when the run on a
    // ends.
    RefPtr<Sequence> keep(original);
    Node* a = node();
    Node* b = node();
    run(original, a);
    manager().update(0.5f);
    Sequence* copy = original->clone();  // a fresh, unstarted copy of a half-run sequence
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->getDuration(), original->getDuration());
    run(copy, b);
    // One more second brings a to its full 1.5 seconds, while b has run 1.0 and needs two further
    // passes of 0.25.
    for (int i = 0; i < 4; ++i) manager().update(0.25f);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(a), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(b), 1u);
    EXPECT_EQ(passesUntilIdle(b, 0.25f), 2);
    // Both nodes must reach the same end; state shared between original and copy, such as the
    // repeat's count, would show up here.
    for (Node* n : {a, b}) {
        EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
        EXPECT_NEAR(n->getRotation(), 20, 1e-4);
        EXPECT_NEAR(n->getScale(), 2, 1e-4);
    }
}

TEST_F(ActionsTest, NullInputsAreRefusedWithoutCrashing) {
    Node* n = node();
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    // The null part is skipped and the rest kept, so the sequence has one part; it then serves as
    // a valid action for the null target check.
    auto* seq = Sequence::create({nullptr, record("kept")});
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->partCount(), 1u);
    manager().addAction(nullptr, n, false);
    manager().addAction(seq, nullptr, false);
    manager().removeAction(nullptr);
    EXPECT_EQ(manager().getActionByTag(1, nullptr), nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(nullptr), 0u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // A pass started from inside a pass is refused: nothing is stepped twice.
    int moves = 0;
    // Added before the delay on the same node, so a nested pass of 1.0 second would complete the
    // delay at once if it were carried out.
    run(CallFunction::create([&] { manager().update(1.0f); }), n);
    run(Sequence::create({Delay::create(0.5f), CallFunction::create([&] { ++moves; })}), n);
    manager().update(0.25f);
    EXPECT_EQ(moves, 0);
    // The accepted passes now add up to 0.5 seconds, so the callback comes here and once.
    manager().update(0.25f);
    EXPECT_EQ(moves, 1);
}

}  // namespace
