// Preset animations over the stepped clock, their tags, and the tagged arguments of their
// default variants.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "scene/utils/Interaction.h"
#include "scene/utils/UnionData.h"
#include "unit/framework/touch/FrameworkFixture.h"

using engine::CallFunction;
using engine::Node;
using engine::Vec2;

namespace {

using Held = std::unique_ptr<UnionData>;

// The app drains the autorelease pool that holds the call-function action.
using UnionDataTest = FrameworkFixture;

TEST_F(UnionDataTest, EachCreateSetsItsTagAndField) {
    // Never run here, only compared by address, so it needs no function.
    engine::CallFunction* call = CallFunction::create(nullptr);
    const std::string text = "text";
    struct Case {
        // The create functions hand over an object the caller must delete; the unique_ptr does
        // that when the table goes away.
        Held value;
        int tag;
    };
    // A string literal needs a create of its own: without it the pointer would convert to bool
    // before it converts to a string, and the value would get tag 3. Tag 4 thus appears twice, so
    // from the second text on the index into the table is one above the tag: cases[6] holds the
    // vector with tag 5.
    Case cases[] = {{Held(UnionData::create()), 0},
                    {Held(UnionData::create(-7)), 1},
                    {Held(UnionData::create(2.5f)), 2},
                    {Held(UnionData::create(true)), 3},
                    {Held(UnionData::create(text)), 4},
                    {Held(UnionData::create("literal")), 4},
                    {Held(UnionData::create(Vec2(1, 2))), 5},
                    {Held(UnionData::create(engine::Size(3, 4))), 6},
                    {Held(UnionData::create(engine::Rect(1, 2, 3, 4))), 7},
                    {Held(UnionData::create(call)), 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const UnionData& d = *c.value;
        EXPECT_EQ(d.getTag(), c.tag);
        // Listed in tag order, so the index of the one true answer has to equal the tag.
        const bool is[] = {d.isEmpty(), d.isInt(), d.isFloat(), d.isBool(), d.isString(),
                           d.isVec2(), d.isSize(), d.isRect(), d.isCallFunc()};
        for (int k = 0; k < 9; ++k) EXPECT_EQ(is[k], k == c.tag) << k;
    }
    EXPECT_EQ(cases[1].value->getInt(), -7);
    EXPECT_FLOAT_EQ(cases[2].value->getFloat(), 2.5f);
    EXPECT_TRUE(cases[3].value->getBool());
    EXPECT_EQ(cases[4].value->getString(), "text");
    EXPECT_EQ(cases[5].value->getString(), "literal");
    EXPECT_EQ(cases[6].value->getVec2(), Vec2(1, 2));
    EXPECT_EQ(cases[7].value->getSize().height, 4);
    EXPECT_EQ(cases[8].value->getRect().size.width, 3);
    EXPECT_EQ(cases[9].value->getCallFunc(), call);
    // Fields other than the tagged one read as constructed.
    EXPECT_EQ(cases[0].value->getString(), "");
    EXPECT_EQ(cases[1].value->getVec2(), Vec2());
    EXPECT_EQ(cases[1].value->getCallFunc(), nullptr);
}

// Builds layers for the presets, which measure their scaling against the saved scale, and turns
// seconds into frames of the stepped clock. Tests that turn a layer must save its rotation
// themselves.
class InteractionTest : public FrameworkFixture {
protected:
    // A framework layer in the scene with its current scale saved.
    XFLayer* layer(float scale = 1) {
        XFLayer* l = layerAt({100, 100});
        l->setScale(scale);
        // Has to come after setScale, or the presets would go back to the scale the layer had
        // before.
        l->saveCurrentScale();
        return l;
    }

    // A call-function action that counts its runs into `counter`.
    static CallFunction* counting(int& counter) {
        // Holds the counter by reference, so the counter has to live until the action is finished
        // or dropped.
        return CallFunction::create([&counter]() { ++counter; });
    }

    // Steps at 60 frames a second, rounded to whole frames: 0.15 s are 9 frames, and 0.51 s are
    // 30.6 and so 31. Rounding also keeps a product that lands just below a whole number from
    // losing a frame.
    void seconds(double s) { m_app.step(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(InteractionTest, EachPresetRunsUnderItsTag) {
    struct Case {
        const char* name;
        int tag;
        void (*start)(Node*);
        bool (*is)(Node*);
    };
    // Idle and tip wait under one tag and run under another, while a move keeps 99989 for both.
    // Tips 4 and 5 share 99990. Tip 2 is absent because it does nothing on a layer; it has a test
    // of its own further down.
    const Case cases[] = {
        {"change", 100000, [](Node* n) { Interaction::change(n, 0, 0, 1, nullptr); }, Interaction::isChange},
        {"idle waiting", 99999, [](Node* n) { Interaction::idle(n, 0, 1, 1, nullptr); }, Interaction::isIdle},
        {"idle", 99998, [](Node* n) { Interaction::idle(n, 1, 0, 1, nullptr); }, Interaction::isIdle},
        {"show", 99997, [](Node* n) { Interaction::show(n, 1, 0, 1, 0.3f); }, Interaction::isShow},
        {"hide", 99996, [](Node* n) { Interaction::hide(n, 1, 0, 1, Interaction::kNoTarget, false); },
         Interaction::isHide},
        {"tip waiting", 99995, [](Node* n) { Interaction::tip(n, 0, 2, 0, true, 5, 1); }, Interaction::isTip},
        {"tip 0", 99994, [](Node* n) { Interaction::tip(n, 0, 0, 0, true, 5, 1); }, Interaction::isTip},
        {"tip 1", 99993, [](Node* n) { Interaction::tip(n, 1, 0, 0, true, 5, 1); }, Interaction::isTip},
        {"tip 3", 99991, [](Node* n) { Interaction::tip(n, 3, 0, 0, false, 5, 1); }, Interaction::isTip},
        {"tip 4", 99990, [](Node* n) { Interaction::tip(n, 4, 0, 0, true, 5, 1); }, Interaction::isTip},
        {"tip 5", 99990, [](Node* n) { Interaction::tip(n, 5, 0, 0, true, 5, 1); }, Interaction::isTip},
        {"tip 6", 99988, [](Node* n) { Interaction::tip(n, 6, 0, 0, true, 5, 1); }, Interaction::isTip},
        {"move", 99989, [](Node* n) { Interaction::move(n, 0, Vec2(5, 5), 0, 0, Vec2(), 1); }, Interaction::isMove},
        {"move waiting", 99989, [](Node* n) { Interaction::move(n, 2, Vec2(5, 5), 1, 0, Vec2(), 1); },
         Interaction::isMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each case, so that no action of one preset is counted for the next.
        XFLayer* node = layer();
        c.start(node);
        // One action in all: a preset may not start helpers beside its tagged sequence.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_NE(node->getActionByTag(c.tag), nullptr);
        EXPECT_TRUE(c.is(node));
        m_app.step();
        // Still found after a frame, so the tag belongs to the running action and not just to a
        // first instant step.
        EXPECT_TRUE(c.is(node));
        node->removeFromParent();
    }
    // A node that only moves has no tip.
    XFLayer* mover = layer();
    // The move's tag 99989 lies between the tip tags 99988 and 99990, so asking for a tip by the
    // whole range from lowest to highest would wrongly match it.
    Interaction::move(mover, 1, Vec2(0, 0), 0, 0, Vec2(), 1);
    EXPECT_FALSE(Interaction::isTip(mover));
    EXPECT_TRUE(Interaction::isMove(mover));
}

TEST_F(InteractionTest, NodesWithoutFrameworkPartAreIgnoredExceptByMove) {
    Node* plain = Node::create();
    m_scene->addChild(plain);
    // The cast gives both entries the same type; a bare nullptr beside a Node pointer would leave
    // the list without one.
    for (Node* n : {static_cast<Node*>(nullptr), plain}) {
        // These answer the length of the animation, so 0 tells the caller there is nothing to wait
        // for.
        EXPECT_EQ(Interaction::change(n, 0, 0, 1, nullptr), 0);
        Interaction::idle(n, 0, 0, 1, nullptr);
        EXPECT_EQ(Interaction::show(n, 0, 0, 1, 0.3f), 0);
        EXPECT_EQ(Interaction::hide(n, 1, 0, 1, Interaction::kNoTarget, true), 0);
        Interaction::tip(n, 0, 0, 0, true, 5, 1);
        Interaction::stopTip(n);
        Interaction::stopIdle(n);
        EXPECT_FALSE(Interaction::isChange(n) || Interaction::isIdle(n) || Interaction::isShow(n) ||
                     Interaction::isHide(n) || Interaction::isTip(n));
        Interaction::score(n, 0, Vec2(), Interaction::kDefaultScoreFont, 1, 1);
    }
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Interaction::move(nullptr, 0, Vec2(), 0, 0, Vec2(), 1), 0);
    // Moving needs only a position and no saved values, so it works on a plain node too; only a
    // null node is refused.
    EXPECT_FLOAT_EQ(Interaction::move(plain, 0, Vec2(40, 0), 0, 0, Vec2(), 1), 0.2f);
    seconds(0.2);
    EXPECT_EQ(plain->getPosition(), Vec2(40, 0));
}

// The node is put in its start state at once; showing it is part of the sequence and so happens
// at the next frame, not inside the call.
TEST_F(InteractionTest, ShowPopsInFromTheNextFrame) {
    XFLayer* node = layer(2);
    node->setVisible(false);
    node->setOpacity(10);
    int started = 0, ended = 0;
    const float length = Interaction::show(node, 0, 0, 1, 0.3f, counting(started), counting(ended));
    // The length is 0.3 s although the duration argument is 1: that argument scales the preset and
    // is not a time in seconds.
    EXPECT_FLOAT_EQ(length, 0.3f);
    // The scale of 0 and the full opacity are set inside the call, and the old opacity of 10 is
    // gone already.
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(started, 0);
    m_app.step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(started, 1);
    seconds(0.15);
    // Halfway the node overshoots to 1.1 times its saved scale, 2.2, and then settles back to 2.
    EXPECT_NEAR(node->getScaleX(), 2 * 1.1f, 0.05f);
    seconds(0.15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Interaction::isShow(node));

    // With a delay the node stays hidden until the delay has passed.
    node->setVisible(false);
    // Kind 1 fades in, so it starts from opacity 0 and not from scale 0.
    Interaction::show(node, 1, 0.5f, 1, 0.3f);
    EXPECT_EQ(node->getOpacity(), 0);
    // 27 frames, still short of the 0.5 s delay; the 6 that follow carry it to 0.55 s.
    seconds(0.45);
    EXPECT_FALSE(node->isVisible());
    seconds(0.1);
    EXPECT_TRUE(node->isVisible());
    seconds(0.3);
    EXPECT_EQ(node->getOpacity(), 255);
}

// Kind 4 of show and kind 3 of hide read the scale to reach from their duration argument, with
// fixed 0.15 s steps.
TEST_F(InteractionTest, ShowKind4AndHideKind3TakeTheirScaleFromTheDurationArgument) {
    XFLayer* node = layer(0.5f);
    // The saved scale of 0.5 plays no part: the steps go to 3 * 1.1 = 3.3 and then to 3, and the
    // answer is two steps of 0.15 s.
    EXPECT_FLOAT_EQ(Interaction::show(node, 4, 0, 3.0f, 0.3f), 0.3f);
    seconds(0.15);
    EXPECT_NEAR(node->getScaleX(), 3.3f, 1e-3);
    seconds(0.15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);

    EXPECT_FLOAT_EQ(Interaction::hide(node, 3, 0, 2.0f, Interaction::kNoTarget, false), 0.3f);
    seconds(0.15);
    EXPECT_NEAR(node->getScaleX(), 2.2f, 1e-3);
    seconds(0.15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    // One more frame for the hiding, which comes after the last scale step.
    m_app.step();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(InteractionTest, HideDefaultShrinksInPlaceAndRemovesWhenAsked) {
    XFLayer* node = layer();
    node->setPosition(Vec2(300, 200));
    // Without a target: shrinks in place over half the default duration of 1 s.
    EXPECT_FLOAT_EQ(Interaction::hideDefault(node, 0), 0.5f);
    seconds(0.25);
    EXPECT_NEAR(node->getScaleX(), 0.5f, 0.02f);
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
    // 15 frames before and 16 now make 31, one more than the 30 of the animation.
    seconds(0.26);
    EXPECT_EQ(node->getScaleX(), 0);
    EXPECT_FALSE(node->isVisible());
    // Hidden but still in the scene: without the flag a hidden node is not removed.
    EXPECT_EQ(node->getParent(), m_scene.get());

    // A target, the remove flag and a start callback, the rest defaults; an int where a float is
    // expected does not count.
    XFLayer* other = layer();
    other->setPosition(Vec2(0, 0));
    Held target(UnionData::create(Vec2(100, 50)));
    Held remove(UnionData::create(true));
    // An int in the place of the duration. It is passed over and the default is used, as the
    // unchanged length of 0.5 s shows.
    Held wrongKind(UnionData::create(3));
    int started = 0;
    Held start(UnionData::create(counting(started)));
    EXPECT_FLOAT_EQ(Interaction::hideDefault(other, 0, nullptr, wrongKind.get(), target.get(), remove.get(), start.get()),
                    0.5f);
    // Taken before the frames run: removal drops the parent's reference, and without this one the
    // checks below would read a deleted node.
    engine::RefPtr<XFLayer> keep(other);
    seconds(0.51);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(other->getPosition(), Vec2(100, 50));
    EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(InteractionTest, ReleaseDuringPressPutsTheSavedScaleBackFirst) {
    XFLayer* node = layer(2);
    Interaction::change(node, 0, 0, 1, nullptr);
    // Stops in the middle of the press, with the scale somewhere below the saved 2.
    seconds(0.1);
    EXPECT_LT(node->getScaleX(), 2.0f);
    int ended = 0;
    Interaction::change(node, 1, 0, 1, counting(ended));
    // Restored inside the call, before any frame. Starting from the half-pressed scale instead
    // would make the release depend on how long the press had lasted.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    // The release takes over the tag from the press, so the two never pull at the scale together.
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(100000), 1u);
    seconds(0.15);
    EXPECT_NEAR(node->getScaleX(), 2.1f, 0.01f);  // towards 1.05 of the saved 2
    seconds(0.25);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Interaction::isChange(node));
}

// tipDefault: forever, pause 5 s, duration 1 s, count 0 meaning three bounces.
TEST_F(InteractionTest, TipDefaultBouncesThreeTimesThenPausesAndRepeats) {
    XFLayer* node = layer();
    int ends = 0;
    Held end(UnionData::create(counting(ends)));
    Interaction::tipDefault(node, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, end.get());
    // Counts the frames where growing turns into shrinking. A frame without change clears the
    // rising flag, so standing still during the pause can't add a peak.
    auto peaks = [&](double s) {
        int n = 0;
        bool rising = false;
        float last = node->getScaleX();
        for (int i = 0; i < std::lround(s * 60); ++i) {
            m_app.step();
            const float now = node->getScaleX();
            if (rising && now < last) ++n;
            rising = now > last;
            last = now;
        }
        return n;
    };
    // 57 frames, enough for the three bounces and the end callback of the first round.
    EXPECT_EQ(peaks(0.95), 3);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    // With the 0.95 s before this makes 5.85 s, still inside the pause; the second round falls
    // into the next second.
    EXPECT_EQ(peaks(4.9), 0);
    EXPECT_EQ(peaks(1.0), 3);
    EXPECT_EQ(ends, 2);
    Interaction::stopTip(node);
    EXPECT_FALSE(Interaction::isTip(node));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
}

TEST_F(InteractionTest, ShakeAndSwingDefaultToFourRounds) {
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        XFLayer* node = layer();
        // Shake and swing turn around the saved rotation and end on it.
        node->saveCurrentRotation();
        Interaction::tip(node, kind, 0, 0, false, 0, 1);
        int turns = 0, lastSign = 0;
        float last = node->getRotation();
        // The limit of 10 s turns a tip that never ends into a failed check instead of a hanging
        // test.
        for (int i = 0; i < 60 * 10 && Interaction::isTip(node); ++i) {
            m_app.step();
            const float now = node->getRotation();
            const int sign = now > last ? 1 : now < last ? -1 : 0;
            // A frame without movement has sign 0 and is skipped, so resting between two turns
            // adds nothing. The very first movement counts as a turn because the last sign starts
            // at 0.
            if (sign != 0 && sign != lastSign) ++turns;
            if (sign != 0) lastSign = sign;
            last = now;
        }
        // Out, four rounds of (back, forth), then home: 1 + 8 + 1 changes of direction.
        EXPECT_EQ(turns, 10);
        EXPECT_NEAR(node->getRotation(), 0, 1e-3);
        node->removeFromParent();
    }
}

TEST_F(InteractionTest, StopTipUndoesWhatTheTipChanged) {
    XFLayer* fading = layer();
    Interaction::tip(fading, 1, 0, 0, true, 5, 1);
    seconds(0.3);
    EXPECT_GT(fading->getOpacity(), 0);
    Interaction::stopTip(fading);
    EXPECT_FALSE(Interaction::isTip(fading));
    // The opacity goes to 0 in the next frame and not inside the call, unlike the rotation below,
    // which is back before any frame has run.
    m_app.step();
    EXPECT_EQ(fading->getOpacity(), 0);

    XFLayer* turning = layer();
    turning->setRotation(10);
    turning->saveCurrentRotation();
    Interaction::tip(turning, 5, 0, 0, true, 5, 1);
    seconds(0.3);
    EXPECT_NE(turning->getRotation(), 10);
    Interaction::stopTip(turning);
    EXPECT_EQ(turning->getRotation(), 10);

    // A waiting tip is dropped before it starts.
    XFLayer* waiting = layer();
    Interaction::tip(waiting, 0, 1.0f, 0, true, 5, 1);
    // The waiting part has a tag of its own, so stopping has to look for it too, or the bounce
    // would start once the second is over.
    Interaction::stopTip(waiting);
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 0u);
    seconds(1.2);
    EXPECT_FALSE(Interaction::isTip(waiting));
    EXPECT_FLOAT_EQ(waiting->getScaleX(), 1.0f);
}

TEST_F(InteractionTest, ImageBlinkOnANodeThatIsNotASpriteRunsNothing) {
    XFLayer* node = layer();
    Interaction::tip(node, 0, 0, 0, true, 5, 1);
    seconds(0.1);
    // The call first stops the bounce that is running and only then finds nothing to blink. That
    // is why the scale is back at 1 and no tip is left, although no new one began.
    Interaction::tip(node, 2, 0, 0, true, 5, 1);
    EXPECT_FALSE(Interaction::isTip(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
}

TEST_F(InteractionTest, DelayedMoveAnswersDelayPlusDurationAndASecondMoveReplacesIt) {
    XFLayer* node = layer();
    node->setPosition(Vec2(0, 0));
    int firstEnded = 0;
    // The delay of 0.5 s is added as it is, while the kind's own 0.5 s is multiplied by the
    // duration factor of 2, which gives 1.5 s.
    EXPECT_FLOAT_EQ(Interaction::move(node, 1, Vec2(100, 0), 0.5f, 0, Vec2(0, 10), 2, nullptr, counting(firstEnded)),
                    0.5f + 0.5f * 2);
    seconds(0.4);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));  // still waiting
    // A second move replaces the waiting one.
    EXPECT_FLOAT_EQ(Interaction::moveDefault(node, 2, Vec2(50, 50)), 0.1f);
    seconds(0.1);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    // 2 s since the first call, past the 1.5 s it announced. Its end callback never ran and the
    // node stayed put, so the first move was really dropped and not just overtaken.
    seconds(1.5);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));

    // And one that already runs.
    Interaction::move(node, 3, Vec2(0, 0), 0, 0, Vec2(), 1, nullptr, counting(firstEnded));
    seconds(0.1);
    // A delayed linear move starts with its sound cue (silent when the sound table lacks it).
    EXPECT_FLOAT_EQ(Interaction::moveDelayWithEndFunc(node, 2, Vec2(200, 0), 0.2f, nullptr), 0.3f);
    seconds(1);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(node->getPosition(), Vec2(200, 0));
}

TEST_F(InteractionTest, DropComesFromAboveTheWindowAndSettlesOnTheTarget) {
    XFLayer* node = layer();
    node->setContentSize(engine::Size(100, 60));
    EXPECT_NEAR(Interaction::move(node, 4, Vec2(300, 200), 0, 0, Vec2(), 1), 0.55f, 1e-5);
    m_app.step();
    // The starting height: half of the node's 60 and another 10 above the upper edge, so the node
    // begins out of sight.
    const float top = engine::Director::getInstance()->getWinSize().height + 30 + 10;
    EXPECT_GT(node->getPosition().y, 200);
    EXPECT_LE(node->getPosition().y, top);
    // The target's x is taken at once, so the node falls straight down from wherever it stood
    // before.
    EXPECT_EQ(node->getPosition().x, 300);
    float lowest = node->getPosition().y;
    // 41 frames in all, about 0.68 s, longer than the 0.55 s of the drop.
    for (int i = 0; i < 40; ++i) {
        m_app.step();
        lowest = std::min(lowest, node->getPosition().y);
    }
    EXPECT_NEAR(lowest, 180, 3);  // the overshoot 20 below the target (frames sample it)
    EXPECT_NEAR(node->getPosition().y, 200, 1e-3);
}

TEST_F(InteractionTest, IdleWaitsForItsDelayThenBreathesUntilStopped) {
    XFLayer* node = layer(2);
    int cycles = 0;
    Interaction::idle(node, 0, 0.5f, 1, counting(cycles));
    EXPECT_TRUE(node->getActionByTag(99999));
    seconds(0.55);
    // The tags change over when the delay ends, so code that looks for only one of them misses the
    // other phase.
    EXPECT_FALSE(node->getActionByTag(99999));
    EXPECT_TRUE(node->getActionByTag(99998));
    seconds(1.5);
    // The scale swings by a twentieth of the saved 2: up to 2.1 in the first 1.5 s, down to 1.9 in
    // the next. The two together are one cycle, so the callback has run once.
    EXPECT_NEAR(node->getScaleX(), 2.1f, 0.01f);
    seconds(1.5);
    EXPECT_NEAR(node->getScaleX(), 1.9f, 0.01f);
    EXPECT_EQ(cycles, 1);
    seconds(0.5);
    Interaction::stopIdle(node);
    EXPECT_FALSE(Interaction::isIdle(node));
    // Stopped partway through a cycle, the node returns to its saved scale at once.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(InteractionTest, ScoreLabelsRiseOneAfterAnotherAndRemoveThemselves) {
    XFLayer* node = layer();
    node->setPosition(Vec2(200, 100));
    const size_t before = m_scene->getChildrenCount();
    Interaction::scoreDefault(node, 0);  // the default bitmap font, value 1, one label
    // The labels go to the node's parent, not to the node, so they don't scale or disappear with
    // it.
    ASSERT_EQ(m_scene->getChildrenCount(), before + 1);
    Interaction::score(node, 0, Vec2(0, 20), Interaction::kDefaultScoreFont, -2, 2);
    ASSERT_EQ(m_scene->getChildrenCount(), before + 3);
    // Labels of equal order stay in the list as they were added: index 0 is the default score, 1
    // and 2 the pair from the second call.
    std::vector<engine::Label*> labels;
    for (Node* child : m_scene->getChildren()) {
        if (auto* l = dynamic_cast<engine::Label*>(child)) labels.push_back(l);
    }
    ASSERT_EQ(labels.size(), 3u);
    // A positive value gets a plus sign in front; a negative one keeps its own minus.
    EXPECT_EQ(labels[0]->getString(), "+1");
    EXPECT_EQ(labels[1]->getString(), "-2");
    // The node's position (200, 100) plus the offset (0, 20).
    EXPECT_EQ(labels[1]->getPosition(), Vec2(200, 120));
    EXPECT_EQ(labels[1]->getLocalZOrder(), 99999999);
    for (engine::Label* l : labels) {
        // Added but hidden: a label is shown by its own sequence, the first of a call in the next
        // frame and the second after its wait.
        EXPECT_FALSE(l->isVisible());
        EXPECT_FLOAT_EQ(l->getScale(), 0.8f);
    }
    m_app.step();
    EXPECT_TRUE(labels[1]->isVisible());
    EXPECT_FALSE(labels[2]->isVisible());  // waits 0.35 s
    seconds(0.45);
    // Up by more than 40 from 120 and already fading, while the second label has only just
    // appeared.
    EXPECT_GT(labels[1]->getPosition().y, 160);
    EXPECT_LT(labels[1]->getOpacity(), 255);
    EXPECT_TRUE(labels[2]->isVisible());
    seconds(0.5);
    // The labels have removed themselves, so the pointers in the list must not be used from here
    // on.
    EXPECT_EQ(m_scene->getChildrenCount(), before);
}

}  // namespace
