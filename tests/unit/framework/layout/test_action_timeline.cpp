// The editor-timeline runtime driven by hand: timelines run on a small node tree through the
// director's action manager, one pass per simulated frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Tween.h"
#include "engine/actions/timeline/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// In seconds. A timeline frame at speed 1 lasts just as long, so one pass of this length moves an
// action by one frame at speed 1 and by two at speed 2.
constexpr float kFrame = 1.0f / 60;
constexpr int kTag = 7;

// Records each entry: its own frame index and the current index it was given.
class RecordingFrame : public Frame {
public:
    // The log is borrowed, not owned: the vector has to outlive the frame and any clone of it.
    static RecordingFrame* create(int index, std::vector<std::pair<int, int>>* log) {
        auto* frame = createAutoreleased<RecordingFrame>();
        frame->setFrameIndex(index);
        frame->m_log = log;
        return frame;
    }
    bool init() { return true; }
    // A clone writes into the same log as its source, so entries of both would be mixed in one
    // vector.
    RecordingFrame* clone() const override { return create(m_frameIndex, m_log); }
    // The two numbers differ when a step lands behind the key frame: {15, 16} means key frame 15
    // was entered while the action stood at 16.
    void onEnter(Frame*, int currentIndex) override { m_log->emplace_back(m_frameIndex, currentIndex); }

private:
    // Set by create() alone and used unchecked in onEnter(), so a frame made any other way must
    // not be entered.
    std::vector<std::pair<int, int>>* m_log = nullptr;
};

// The tween type and the tween flag describe the stretch from this key frame to the next one, so
// on the last key frame of a timeline they shape nothing.
PositionFrame* positionFrame(int index, float x, float y, int tweenType = kTweenLinear, bool tween = true) {
    auto* frame = PositionFrame::create();
    frame->setFrameIndex(index);
    frame->setPosition(Vec2(x, y));
    frame->setTweenType(tweenType);
    frame->setTween(tween);
    return frame;
}

// Frames are added in the order given; the callers list them by ascending frame index.
Timeline* timelineOf(int tag, std::vector<Frame*> frames) {
    auto* timeline = Timeline::create();
    timeline->setActionTag(tag);
    for (Frame* frame : frames) timeline->addFrame(frame);
    return timeline;
}

// Gives each test a fresh Director and a small tree, drives the action manager by hand, and checks
// afterwards that no node outlived the test.
class ActionTimelineTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The reset and the drain come before the count is taken, so that nodes left over from
        // earlier work are gone and do not raise the baseline.
        Director::resetInstance();
        AutoreleasePool::drain();
        m_liveBefore = LiveObjects::count(ObjectKind::Node);
        // The sink is a member of this fixture, so TearDown() has to detach it before the fixture
        // is destroyed.
        setLogSink(&m_logSink);
        // root > holder > animated (tag kTag): binding reaches below the first level.
        m_root = Node::create();
        Node* holder = Node::create();
        m_root->addChild(holder);
        // m_node is a plain pointer: the tree keeps the node alive, and a test that destroys the
        // node clears the pointer itself.
        m_node = Node::create();
        ActionTimeline::setNodeActionTag(m_node, kTag);
        holder->addChild(m_node);
    }
    // Lets go in steps: the tree, then the pool's references, then the Director, then whatever its
    // reset put into the pool. Only after the second drain does the live count say something about
    // leaks.
    void TearDown() override {
        setLogSink(nullptr);
        m_root = nullptr;
        AutoreleasePool::drain();
        Director::resetInstance();
        AutoreleasePool::drain();
        EXPECT_EQ(LiveObjects::count(ObjectKind::Node), m_liveBefore) << "nodes leaked";
        GameFixture::TearDown();
    }
    // Looked up on each call, so no reference to a manager is kept across a Director reset.
    ActionManager& manager() { return *Director::getInstance()->getActionManager(); }
    // Only binds the action and puts it under the manager's updates. The tests then call play(),
    // playFrames() or pauseAtFrame() to choose what it shows.
    void run(ActionTimeline* action, Node* target) { manager().addAction(action, target, false); }
    // Time comes from dt alone, never from a clock, so the frame reached after a number of passes
    // is exact.
    void passes(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) manager().update(dt);
    }
    // 60 frames; position 0 -> (60, 120) linear, scale 1 -> 3 quadratic-in, opacity 100 -> 200
    // without tween, and an event at frame 30.
    ActionTimeline* sixtyFrames() {
        auto* action = ActionTimeline::create();
        action->setDuration(60);
        action->addTimeline(timelineOf(kTag, {positionFrame(0, 0, 0), positionFrame(60, 60, 120)}));
        // No index is set on the first key frames here; they stand at frame 0 by default.
        auto* scale0 = ScaleFrame::create();
        scale0->setScale(1);
        // Quadratic-in gives t * t: at frame 30, t = 0.5 and the scale is 1 + 2 * 0.25 = 1.5,
        // where a linear tween would give 2.
        scale0->setTweenType(kTweenQuadIn);
        auto* scale60 = ScaleFrame::create();
        scale60->setFrameIndex(60);
        scale60->setScale(3);
        action->addTimeline(timelineOf(kTag, {scale0, scale60}));
        auto* alpha0 = AlphaFrame::create();
        alpha0->setAlpha(100);
        // Without a tween the opacity stays at 100 through frame 59 and jumps to 200 at frame 60.
        alpha0->setTween(false);
        auto* alpha60 = AlphaFrame::create();
        alpha60->setFrameIndex(60);
        alpha60->setAlpha(200);
        action->addTimeline(timelineOf(kTag, {alpha0, alpha60}));
        auto* event = EventFrame::create();
        event->setFrameIndex(30);
        event->setEvent("half");
        action->addTimeline(timelineOf(kTag, {event}));
        return action;
    }

    CapturingLogSink m_logSink;
    RefPtr<Node> m_root;
    Node* m_node = nullptr;
    long m_liveBefore = 0;
};

// The node state expected at one moment; one scale serves both axes.
struct Values {
    float x, y, scale;
    int opacity;
};

// Positions and scales come out of float tweens and get a tolerance; opacity is a whole number and
// has to match exactly.
void expectValues(const Node* node, const Values& v, const std::string& where) {
    EXPECT_NEAR(node->getPositionX(), v.x, 1e-3) << where;
    EXPECT_NEAR(node->getPositionY(), v.y, 1e-3) << where;
    EXPECT_NEAR(node->getScaleX(), v.scale, 1e-4) << where;
    EXPECT_NEAR(node->getScaleY(), v.scale, 1e-4) << where;
    EXPECT_EQ(node->getOpacity(), v.opacity) << where;
}

TEST_F(ActionTimelineTest, SixtyFramesAtSpeedsOneAndTwo) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        // One pass covers `speed` frames: a loop of 60 frames takes 60 passes at speed 1 and 30 at
        // speed 2.
        const int stepsPerLoop = static_cast<int>(60 / speed);
        RefPtr<ActionTimeline> action = sixtyFrames();
        action->setSpeed(speed);
        // Speed shortens the time per frame: 1/60 s at speed 1, 1/120 s at speed 2.
        EXPECT_DOUBLE_EQ(action->getFrameInterval(), 1.0 / (60 * speed));
        int lastFrames = 0;
        // Filled inside the callback, because the same pass goes on to wrap to frame 0 and the end
        // values can no longer be read from the node afterwards.
        std::vector<Values> atEnd;
        std::vector<std::string> events;
        action->setLastFrameCallback([&] {
            ++lastFrames;
            atEnd.push_back(
                {m_node->getPositionX(), m_node->getPositionY(), m_node->getScaleX(), m_node->getOpacity()});
        });
        // The cast holds because the only frames that raise events in this action are EventFrames.
        action->setFrameEventCallback(
            [&](Frame* frame) { events.push_back(static_cast<EventFrame*>(frame)->getEvent()); });
        run(action.get(), m_root.get());
        // Applies the start frame at once, so the values below are there before any pass has run.
        action->playFrames(0, true);
        expectValues(m_node, {0, 0, 1, 100}, "frame 0");

        passes(stepsPerLoop / 2);
        EXPECT_EQ(action->getCurrentFrame(), 30);
        // Current time is in seconds, not frames: frame 30 is 0.5 s at speed 1 and 0.25 s at speed
        // 2.
        EXPECT_NEAR(action->getCurrentTime(), 0.5 / speed, 1e-5);
        // Linear halfway, quadratic-in a quarter of the way, the untweened opacity held.
        expectValues(m_node, {30, 60, 1.5f, 100}, "frame 30");
        EXPECT_EQ(events, std::vector<std::string>{"half"});

        passes(stepsPerLoop / 2);
        // Stops the test here if the callback did not run, since atEnd[0] is read next.
        ASSERT_EQ(lastFrames, 1);
        // The callback saw frame 60's values; the loop then went back to frame 0.
        EXPECT_NEAR(atEnd[0].x, 60, 1e-3);
        EXPECT_NEAR(atEnd[0].y, 120, 1e-3);
        EXPECT_NEAR(atEnd[0].scale, 3, 1e-4);
        EXPECT_EQ(atEnd[0].opacity, 200);
        EXPECT_EQ(action->getCurrentFrame(), 0);
        expectValues(m_node, {0, 0, 1, 100}, "after the wrap");

        // One pass short of two more loops. At speed 1 these are 119 passes: the second end comes
        // after 60, and the third is still one pass away.
        passes(2 * stepsPerLoop - 1);
        EXPECT_EQ(lastFrames, 2);
        passes(1);
        EXPECT_EQ(lastFrames, 3);
        EXPECT_EQ(events, std::vector<std::string>(3, "half"));
        EXPECT_TRUE(action->isPlaying());
        EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(m_root.get()), 1u);
        // The next speed reuses the same node, and the callbacks hold references to locals of this
        // iteration, so the action must not stay with the manager.
        manager().removeAllActionsFromTarget(m_root.get());
    }
}

// Key frames at 0, 1, 2, 3, 4, 10 and 15: one-frame steps enter each once, in order, at its own
// index; two-frame steps enter the key frame holding the frame they land on (15 holds 16) and
// skip those lying wholly between.
TEST_F(ActionTimelineTest, StepsEnterTheKeyFrameHoldingTheFrameReached) {
    // `entered` lists pairs of key frame index and current frame index, in the order of entry.
    struct Case {
        float dt;
        int steps;
        std::vector<std::pair<int, int>> entered;
    };
    // In the second case the steps land on 2, 4, 6 and so on to 20. Key frames 1 and 3 are never
    // landed on and get no entry; 15 lies between 14 and 16 and is entered from 16. Later steps up
    // to 20 stay within key frame 15 and add nothing.
    const Case cases[] = {
        {kFrame, 20, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {10, 10}, {15, 15}}},
        {2 * kFrame, 10, {{0, 0}, {2, 2}, {4, 4}, {10, 10}, {15, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        std::vector<std::pair<int, int>> entered;
        std::vector<Frame*> frames;
        for (int index : {0, 1, 2, 3, 4, 10, 15}) frames.push_back(RecordingFrame::create(index, &entered));
        RefPtr<ActionTimeline> action = ActionTimeline::create();
        action->setDuration(60);
        action->addTimeline(timelineOf(kTag, frames));
        run(action.get(), m_root.get());
        // Enters key frame 0 right away, which is the {0, 0} that heads both expected lists; the
        // passes supply the rest.
        action->playFrames(0, false);
        passes(c.steps, c.dt);
        EXPECT_EQ(entered, c.entered);
        manager().removeAllActionsFromTarget(m_root.get());
    }
}

// One step far past the end: the end frame's values, one callback, then the start frame (looping)
// or a stop on the end frame (not looping).
TEST_F(ActionTimelineTest, LongStepOverTheEnd) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        RefPtr<ActionTimeline> action = sixtyFrames();
        int lastFrames = 0;
        // The animation keeps x between 0 and 60, so -1 shows that the callback never ran.
        float xAtEnd = -1;
        action->setLastFrameCallback([&] {
            ++lastFrames;
            xAtEnd = m_node->getPositionX();
        });
        run(action.get(), m_root.get());
        action->playFrames(0, loop);
        // Two seconds are 120 frames, twice the whole length, yet the end is reported once and not
        // once per loop covered.
        passes(1, 2.0f);
        EXPECT_EQ(lastFrames, 1);
        EXPECT_FLOAT_EQ(xAtEnd, 60);
        EXPECT_EQ(action->isPlaying(), loop);
        EXPECT_EQ(action->getCurrentFrame(), loop ? 0 : 60);
        EXPECT_FLOAT_EQ(m_node->getPositionX(), loop ? 0 : 60);

        // The surplus of the long step is dropped: the looping run goes on from frame 0 to 1,
        // while the stopped one stays at 60.
        passes(1);
        EXPECT_EQ(action->getCurrentFrame(), loop ? 1 : 60);
        EXPECT_FLOAT_EQ(m_node->getPositionX(), loop ? 1 : 60);
        // From frame 1 the looping run reaches the end after 59 passes and again after 119, which
        // makes three callbacks with the first. The stopped run adds none.
        passes(120);
        EXPECT_EQ(lastFrames, loop ? 3 : 1);
        // Holds for the stopped run too: reaching the end does not finish the action, so the
        // manager keeps it until it is removed.
        EXPECT_FALSE(action->isDone());
        manager().removeAllActionsFromTarget(m_root.get());
    }
}

// Every tween number, through a frame, gives what the tween function gives for it; unknown
// numbers and the custom curve without four numbers are linear.
TEST_F(ActionTimelineTest, FramesTweenThroughTheTweenFunction) {
    std::vector<int> types;
    // One number beyond each end of the known range is in the list: 31 here and -2 below, with
    // 1000 as a far one.
    for (int type = -1; type <= 31; ++type) types.push_back(type);
    types.push_back(-2);
    types.push_back(1000);
    const std::vector<float> fourNumbers = {0.25f, 0.1f, 0.25f, 1.0f};
    for (int type : types) {
        // No numbers, too few and exactly four: only the custom type, -1, changes its curve with
        // them.
        for (const std::vector<float>& params : {std::vector<float>{}, std::vector<float>{0.8f, 0.1f}, fourNumbers}) {
            RefPtr<ActionTimeline> action = ActionTimeline::create();
            action->setDuration(10);
            PositionFrame* from = positionFrame(0, 0, 0, type);
            from->setEasingParams(params);
            action->addTimeline(timelineOf(kTag, {from, positionFrame(10, 100, 0)}));
            action->startWithTarget(m_root.get());
            for (int f : {3, 5, 8}) {
                // Applies the frame at once, so this test needs neither the manager nor any
                // passes.
                action->pauseAtFrame(f);
                // The key frames stand at 0 and 10 with x going from 0 to 100, so frame 3 is t =
                // 0.3 and a linear tween gives 30.
                const float t = f / 10.0f;
                EXPECT_NEAR(m_node->getPositionX(), 100 * tweenTo(t, type, params.data(), params.size()), 1e-3)
                    << "type " << type << " numbers " << params.size() << " frame " << f;
                // Checked on its own because the comparison above calls the same tween function
                // and would not notice if that function treated these numbers wrongly.
                const bool linear = type < -1 || type == 0 || type > 30 || (type == -1 && params.size() < 4);
                if (linear) {
                    EXPECT_NEAR(m_node->getPositionX(), 100 * t, 1e-3) << type;
                }
            }
        }
    }
    // The four-number curve is the Bezier through those points, not a straight line.
    RefPtr<ActionTimeline> action = ActionTimeline::create();
    // This action has no duration set; pauseAtFrame() still shows frame 3, as the key frames alone
    // determine the value.
    PositionFrame* from = positionFrame(0, 0, 0, kTweenCustom);
    from->setEasingParams(fourNumbers);
    action->addTimeline(timelineOf(kTag, {from, positionFrame(10, 100, 0)}));
    action->startWithTarget(m_root.get());
    action->pauseAtFrame(3);
    EXPECT_NEAR(m_node->getPositionX(), 100 * tween::cubicBezier(0.3f, 0.25f, 0.1f, 0.25f, 1.0f), 1e-3);
    // A straight line would give 30 at this frame.
    EXPECT_GT(m_node->getPositionX(), 40);
}

// Curves that overshoot push colour and opacity past 0..255 in between; the channels stop there.
TEST_F(ActionTimelineTest, OvershootingTweensKeepChannelsInRange) {
    RefPtr<ActionTimeline> action = ActionTimeline::create();
    auto* alphaFrom = AlphaFrame::create();
    alphaFrom->setAlpha(0);
    // The overshoot lies near the end of a back-out curve, hence the look at frame 8; a back-in
    // curve has it near the start, hence frame 1.
    alphaFrom->setTweenType(kTweenBackOut);
    auto* alphaTo = AlphaFrame::create();
    alphaTo->setFrameIndex(10);
    alphaTo->setAlpha(255);
    action->addTimeline(timelineOf(kTag, {alphaFrom, alphaTo}));
    auto* colorFrom = ColorFrame::create();
    colorFrom->setColor(Color3B(255, 255, 255));
    // The colour runs downward from 255, so a progress below 0 pushes it up: -0.01 would give 255
    // + 2.55. Wrapped into eight bits, that would show as a value near 0.
    colorFrom->setTweenType(kTweenBackIn);
    auto* colorTo = ColorFrame::create();
    colorTo->setFrameIndex(10);
    colorTo->setColor(Color3B(0, 0, 0));
    action->addTimeline(timelineOf(kTag, {colorFrom, colorTo}));
    action->startWithTarget(m_root.get());
    action->pauseAtFrame(1);  // back-in dips below 0: the colour would pass 255
    EXPECT_EQ(m_node->getColor(), Color3B(255, 255, 255));
    action->pauseAtFrame(8);  // back-out passes 1: the opacity would pass 255
    EXPECT_EQ(m_node->getOpacity(), 255);
}

// A colour frame without an alpha of its own leaves the opacity to the opacity timeline.
TEST_F(ActionTimelineTest, ColourFramesDriveOpacityOnlyWithTheirOwnAlpha) {
    RefPtr<ActionTimeline> action = ActionTimeline::create();
    auto* alpha = AlphaFrame::create();
    alpha->setAlpha(40);
    action->addTimeline(timelineOf(kTag, {alpha}));
    // This timeline is added after the opacity timeline, so a colour frame that wrote an opacity
    // of its own accord would replace the 40.
    auto* colour = ColorFrame::create();
    colour->setColor(Color3B(10, 20, 30));
    action->addTimeline(timelineOf(kTag, {colour}));
    action->startWithTarget(m_root.get());
    action->pauseAtFrame(0);
    EXPECT_EQ(m_node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(m_node->getOpacity(), 40);

    colour->setAlpha(90);
    // The action already stands at frame 0; pausing there again applies the frames anew and picks
    // up the alpha just set.
    action->pauseAtFrame(0);
    EXPECT_EQ(m_node->getOpacity(), 90);
}

TEST_F(ActionTimelineTest, NamedRanges) {
    RefPtr<ActionTimeline> action = sixtyFrames();
    action->addRange("walk", 10, 20);
    action->addRange("jump", 40, 50);
    action->addRange("jump", 30, 40);  // replaces
    EXPECT_TRUE(action->hasRange("walk"));
    EXPECT_FALSE(action->hasRange("swim"));
    // An assertion, because the pointer is dereferenced on the next lines.
    ASSERT_NE(action->getRange("jump"), nullptr);
    EXPECT_EQ(action->getRange("jump")->start, 30);
    EXPECT_EQ(action->getRange("jump")->end, 40);
    EXPECT_EQ(action->getRange("swim"), nullptr);

    int lastFrames = 0;
    action->setLastFrameCallback([&] { ++lastFrames; });
    run(action.get(), m_root.get());
    // Playing a range moves to its first frame at once: x is 10 before any pass.
    ASSERT_TRUE(action->play("walk", false));
    EXPECT_EQ(action->getStartFrame(), 10);
    EXPECT_EQ(action->getEndFrame(), 20);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 10);
    // The range is 10 frames long, so it ends on the tenth pass; the other five neither move the
    // node nor call back again.
    passes(15);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(action->isPlaying());
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 20);

    // An unknown name is logged and refused, and the action stays as it was: stopped at frame 20,
    // even though looping was asked for.
    EXPECT_FALSE(action->play("swim", true));
    EXPECT_EQ(m_logSink.countContaining("swim"), 1);
    EXPECT_FALSE(action->isPlaying());
    EXPECT_EQ(action->getCurrentFrame(), 20);

    ASSERT_TRUE(action->play("jump", true));
    passes(25);  // 30 -> 40 twice, then five frames on
    // One callback from "walk" and two from "jump", after its passes 10 and 20.
    EXPECT_EQ(lastFrames, 3);
    EXPECT_EQ(action->getCurrentFrame(), 35);
    manager().removeAllActionsFromTarget(m_root.get());
}

// Binding by action tag: any depth under the target, never the target itself; a new start
// forgets the old tree; a destroyed node leaves its timeline unbound.
TEST_F(ActionTimelineTest, TimelinesBindByActionTag) {
    RefPtr<ActionTimeline> action = ActionTimeline::create();
    action->setDuration(10);
    action->addTimeline(timelineOf(kTag, {positionFrame(0, 5, 5)}));
    action->addTimeline(timelineOf(99, {positionFrame(0, 6, 6)}));
    ActionTimeline::setNodeActionTag(m_root.get(), 99);  // the target itself is not bound
    action->startWithTarget(m_root.get());
    EXPECT_EQ(action->getTimelines()[0]->getNode(), m_node);
    EXPECT_EQ(action->getTimelines()[1]->getNode(), nullptr);
    EXPECT_EQ(action->getTimelinesByTag(kTag), std::vector<Timeline*>{action->getTimelines()[0].get()});

    // This node has no children, so the new start finds nothing for the tag and must also drop the
    // binding to the old tree.
    RefPtr<Node> other = Node::create();
    action->startWithTarget(other.get());
    EXPECT_EQ(action->getTimelines()[0]->getNode(), nullptr);

    action->startWithTarget(m_root.get());
    m_node->removeFromParent();  // the last reference: the node is gone
    m_node = nullptr;
    // References still waiting in the pool would keep the node alive; only after the drain is it
    // certain to be destroyed.
    AutoreleasePool::drain();
    EXPECT_EQ(action->getTimelines()[0]->getNode(), nullptr);
    action->pauseAtFrame(0);  // nothing left to change, and nothing touched
}

TEST_F(ActionTimelineTest, CloneRunsIndependently) {
    RefPtr<ActionTimeline> source = sixtyFrames();
    source->setSpeed(2);
    source->addRange("walk", 10, 20);
    int sourceCallbacks = 0;
    source->setLastFrameCallback([&] { ++sourceCallbacks; });

    // A second tree with the same tag: each clone must find the node under its own target, not
    // just any node with that tag.
    RefPtr<Node> otherRoot = Node::create();
    Node* otherNode = Node::create();
    ActionTimeline::setNodeActionTag(otherNode, kTag);
    otherRoot->addChild(otherNode);

    RefPtr<ActionTimeline> a = source->clone();
    RefPtr<ActionTimeline> b = source->clone();
    EXPECT_EQ(a->getDuration(), 60);
    EXPECT_FLOAT_EQ(a->getSpeed(), 2);
    EXPECT_TRUE(a->hasRange("walk"));
    ASSERT_EQ(a->getTimelines().size(), source->getTimelines().size());
    // Compares pointers: the clone owns timelines of its own with the same content.
    EXPECT_NE(a->getTimelines()[0], source->getTimelines()[0]);
    EXPECT_FALSE(a->isPlaying());

    run(a.get(), m_root.get());
    run(b.get(), otherRoot.get());
    a->playFrames(0, true);
    // b stands still while a runs, so the passes below must leave its node at x = 30.
    b->pauseAtFrame(30);
    passes(30);  // speed 2: a loops once
    EXPECT_EQ(a->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(otherNode->getPositionX(), 30);
    EXPECT_EQ(sourceCallbacks, 0);  // callbacks are not copied
    // The source was never started, and starting its clones must not bind its timelines.
    EXPECT_EQ(source->getTimelines()[0]->getNode(), nullptr);

    // Frames are copies too.
    static_cast<PositionFrame*>(a->getTimelines()[0]->getFrames()[1].get())->setPosition(Vec2(600, 0));
    // The last key frame of a now says 600; b still has 60 in its own copy.
    b->pauseAtFrame(60);
    EXPECT_FLOAT_EQ(otherNode->getPositionX(), 60);
    manager().removeAllActionsFromTarget(m_root.get());
    manager().removeAllActionsFromTarget(otherRoot.get());
}

// What a last-frame callback may do: the run it ended is then not continued, and nothing is
// touched after the nodes are gone.
TEST_F(ActionTimelineTest, LastFrameCallbackMayStopReplayOrRemoveTheTarget) {
    // frameAfter is also the expected x, since x equals the frame number in sixtyFrames().
    // runningAfter asks whether the manager still holds the action, not whether it is playing: a
    // paused action counts as running.
    struct Case {
        const char* name;
        std::function<void(ActionTimeline*, Node*)> inCallback;
        int frameAfter;
        bool runningAfter;
    };
    const Case cases[] = {
        {"stop", [](ActionTimeline* a, Node*) { a->getTarget()->stopAction(a); }, 60, false},
        {"stop and rerun",
         [](ActionTimeline* a, Node* root) {
             // The manager lets go of the action here; the RefPtr in the test keeps it alive until
             // it is added again.
             root->stopAction(a);
             Director::getInstance()->getActionManager()->addAction(a, root, false);
             a->playFrames(5, true);
         },
         5, true},
        {"play another part", [](ActionTimeline* a, Node*) { a->playFrames(20, 30, false); }, 20, true},
        {"pause", [](ActionTimeline* a, Node*) { a->pauseAtFrame(45); }, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ActionTimeline> action = sixtyFrames();
        Node* root = m_root.get();
        // The action is captured by reference, not as a RefPtr copy, which would make the action
        // hold a reference to itself.
        action->setLastFrameCallback([&] { c.inCallback(action.get(), root); });
        run(action.get(), root);
        // Looping on purpose: if the ended run went on after the callback, it would wrap to frame
        // 0, which no case expects.
        action->playFrames(0, true);
        // The callback runs in the last of these passes, so the checks see the state it left
        // without a further step.
        passes(60);
        EXPECT_EQ(action->getCurrentFrame(), c.frameAfter);
        EXPECT_FLOAT_EQ(m_node->getPositionX(), static_cast<float>(c.frameAfter));
        EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(root), c.runningAfter ? 1u : 0u);
        manager().removeAllActionsFromTarget(root);
    }

    // The callback removes the whole tree with cleanup and drops the last reference to it.
    RefPtr<Node> scene = Node::create();
    scene->addChild(m_root.get());
    RefPtr<ActionTimeline> action = sixtyFrames();
    int afterRemoval = 0;
    action->setLastFrameCallback([&] {
        // Detaches the tree first, then gives up the reference in m_root. Both steps are needed
        // for the nodes to go, and m_node is cleared so that it does not dangle.
        m_root->removeFromParentAndCleanup(true);
        m_root = nullptr;
        m_node = nullptr;
        ++afterRemoval;
    });
    action->setFrameEventCallback([&](Frame*) { ++afterRemoval; });
    run(action.get(), m_root.get());
    action->playFrames(0, true);
    // The callback comes in pass 60; pass 61 shows that the manager can go on updating after the
    // target is gone.
    passes(61);
    EXPECT_EQ(afterRemoval, 2);  // the event at 30, the removal at 60
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(scene.get()), 0u);
    AutoreleasePool::drain();
    EXPECT_EQ(LiveObjects::count(ObjectKind::Node), m_liveBefore + 1);  // the scene alone
}

TEST_F(ActionTimelineTest, SpeedMustBePositiveAndKeepsTheFrameWhenChanged) {
    RefPtr<ActionTimeline> action = sixtyFrames();
    run(action.get(), m_root.get());
    action->playFrames(0, false);
    passes(20);
    // NaN is in the list because every comparison with it is false, so a plain test for speed <= 0
    // would let it through. Infinity would make the frame interval 0.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        action->setSpeed(bad);
        EXPECT_FLOAT_EQ(action->getSpeed(), 1) << bad;
    }
    // One log line for each refused value.
    EXPECT_EQ(m_logSink.countContaining("setSpeed"), 4);
    // The elapsed time has to be rescaled with the speed: 20 frames at speed 1 are a third of a
    // second, which at speed 4 would read as frame 80.
    action->setSpeed(4);
    EXPECT_EQ(action->getCurrentFrame(), 20);
    passes(1);
    EXPECT_EQ(action->getCurrentFrame(), 24);
    manager().removeAllActionsFromTarget(m_root.get());
}

// Frames that act when entered: visibility, z-order, texture (through the installed setter),
// and the nested-animation frame that derived frames give a meaning to.
TEST_F(ActionTimelineTest, FramesThatActWhenEntered) {
    std::vector<std::string> textures;
    // The setter is shared by all texture frames and captures locals of this test by reference, so
    // it has to be taken out again before the test returns.
    TextureFrame::setTextureSetter([&](Node* node, const std::string& name) {
        EXPECT_EQ(node, m_node);
        textures.push_back(name);
    });
    // Returns the base type, so that frames of different kinds fit into the lists given to
    // timelineOf().
    auto frameAt = [](Frame* frame, int index) {
        frame->setFrameIndex(index);
        return frame;
    };
    auto* hide = VisibleFrame::create();
    hide->setVisible(false);
    auto* z = ZOrderFrame::create();
    z->setZOrder(3);
    auto* texture = TextureFrame::create();
    texture->setTextureName("pet/brush.png");
    auto* inner = InnerActionFrame::create();
    inner->setInnerActionType(InnerActionFrame::kSingleFrame);
    inner->setSingleFrameIndex(4);
    inner->setAnimationName("wag");
    inner->setEnterWithName(true);

    RefPtr<ActionTimeline> action = ActionTimeline::create();
    action->setDuration(10);
    // The frame at 0 has the default visibility, so the node stays visible until frame 5. The
    // other timelines have no key frame before 5 and must leave the node alone until then.
    action->addTimeline(timelineOf(kTag, {VisibleFrame::create(), frameAt(hide, 5)}));
    action->addTimeline(timelineOf(kTag, {frameAt(z, 5)}));
    action->addTimeline(timelineOf(kTag, {frameAt(texture, 5)}));
    action->addTimeline(timelineOf(kTag, {frameAt(inner, 5)}));
    run(action.get(), m_root.get());
    action->playFrames(0, false);
    passes(4);
    EXPECT_TRUE(m_node->isVisible());
    EXPECT_EQ(m_node->getLocalZOrder(), 0);
    EXPECT_TRUE(textures.empty());
    // The fifth pass lands on frame 5 and enters all four key frames.
    passes(1);
    EXPECT_FALSE(m_node->isVisible());
    EXPECT_EQ(m_node->getLocalZOrder(), 3);
    EXPECT_EQ(textures, std::vector<std::string>{"pet/brush.png"});
    // The run ends at frame 10 and stays there; a key frame that is merely held is not entered
    // again.
    passes(10);
    EXPECT_EQ(textures.size(), 1u);  // entered once
    TextureFrame::setTextureSetter(nullptr);

    auto* copy = static_cast<InnerActionFrame*>(inner->clone());
    EXPECT_EQ(copy->getFrameIndex(), 5);
    EXPECT_EQ(copy->getInnerActionType(), InnerActionFrame::kSingleFrame);
    EXPECT_EQ(copy->getSingleFrameIndex(), 4);
    EXPECT_EQ(copy->getAnimationName(), "wag");
    EXPECT_TRUE(copy->isEnterWithName());
    // The copy carries the settings but does not belong to the source's timeline; it has none
    // until it is added to one.
    EXPECT_EQ(copy->getTimeline(), nullptr);
    manager().removeAllActionsFromTarget(m_root.get());
}

// An event callback may take its own frame and timeline out of the action, dropping their last
// references, while the action is moving its timelines.
TEST_F(ActionTimelineTest, EventCallbackMayRemoveItsOwnTimeline) {
    RefPtr<ActionTimeline> action = sixtyFrames();
    int events = 0;
    action->setFrameEventCallback([&](Frame* frame) {
        ++events;
        // Read before the frame is removed. Once both removals are done the callback no longer
        // touches either pointer, as the objects may be gone.
        Timeline* timeline = frame->getTimeline();
        timeline->removeFrame(frame);
        action->removeTimeline(timeline);
    });
    run(action.get(), m_root.get());
    action->playFrames(0, true);
    // Two and a half loops: the passes cross frame 30 three times, at 30, 90 and 150, but the
    // event timeline is gone after the first.
    passes(150);
    EXPECT_EQ(events, 1);
    // The position, scale and opacity timelines remain and keep looping.
    EXPECT_EQ(action->getTimelines().size(), 3u);
    EXPECT_EQ(action->getCurrentFrame(), 30);
    manager().removeAllActionsFromTarget(m_root.get());
}

}  // namespace
