// The framework skeleton node: tracks by name forwards and backwards, the names it remembers,
// bone bindings, slot fades, the content rectangle of mirrored skeletons and the touch area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "unit/framework/skeleton/SkelnodeFixture.h"
#include "engine/skeleton/SkeletonJson.h"

using engine::Rect;
using engine::Vec2;

namespace {

// How far slide has moved the arm from its setup place (x 100).
float armX(XFSkeletonAnimation* node) { return node->findBone("arm")->x - 100; }

}  // namespace

// Two name lookups are set against each other: the playing name follows what is on the track now,
// while getAnimationName remembers the last name started there.
TEST_F(SkelnodeFixture, PlayByNameRecordsNamesAndReportsTrackState) {
    XFSkeletonAnimation* node = addRig();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getAnimationName(0), "");
    // A track without an animation counts as completed, so code that waits for completion is not
    // held up by an empty track.
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    EXPECT_FALSE(node->isAnimationLoop(0));
    EXPECT_FALSE(node->isAnimationLoop(7));
    EXPECT_EQ(node->playAnimation("nothing", true), nullptr);

    ASSERT_TRUE(node->playAnimation("slide", true));
    EXPECT_EQ(node->getAnimationName(0), "slide") << "recorded as it starts";
    EXPECT_EQ(node->getPlayingAnimationName(0), "slide");
    EXPECT_TRUE(node->isAnimationLoop(0));
    EXPECT_FALSE(node->isSkeletonAniCompleted(0));

    // hold goes on track 1 so that the endless slide on track 0 keeps running beside it; 40 steps
    // of 1/60 s are about 0.67 s.
    ASSERT_TRUE(node->playAnimation("hold", false, 1));
    m_app.step(40);  // past the 0.5 s of hold
    EXPECT_TRUE(node->isSkeletonAniCompleted(1));
    EXPECT_FALSE(node->isAnimationLoop(1));
    EXPECT_EQ(node->getAnimationName(1), "hold");

    node->stopAnimation(0);
    EXPECT_EQ(node->getPlayingAnimationName(0), "");
    EXPECT_EQ(node->getAnimationName(0), "slide") << "kept after the track was cleared";

    // The third argument narrows the search to one of several hit events: without it the answer is
    // 0.25, with b it is 0.75. A failed search gives -1, because 0 would be a valid event time.
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("slide", "hit"), 0.25f);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("slide", "hit", "b"), 0.75f);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("slide", "hit", "c"), -1.0f);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("slide", "hit", "", 1), -1.0f);
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("missing", "hit"), -1.0f);
    EXPECT_TRUE(node->getEvent("hit"));
    EXPECT_FALSE(node->getAnimation("missing"));

    // Track numbers past the last track (256 and up) are refused, not wrapped onto track 0.
    EXPECT_EQ(node->playAnimation("hold", false, 256), nullptr);
    EXPECT_EQ(node->playAnimation("hold", false, 300), nullptr);
    EXPECT_EQ(node->addAnimation("hold", false, 300), nullptr);
    EXPECT_EQ(node->getAnimationName(300), "");
    // 300 cut down to eight bits is 44, so track 44 has to be empty too.
    EXPECT_EQ(node->getAnimationName(300 - 256), "");
    EXPECT_EQ(node->getAnimationName(0), "slide");
    EXPECT_FALSE(node->isAnimationLoop(300));
}

TEST_F(SkelnodeFixture, ReversePlayRunsBackAtNormalSpeedAndPlayRunsForwardAgain) {
    XFSkeletonAnimation* node = addRig();
    ASSERT_TRUE(node);
    // slide moves the arm 100 points in 1 s.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        ASSERT_TRUE(node->playAnimationReverse("slide", loop));
        // The direction lives in the node's time scale, so a later playAnimation must put it back
        // to 1 or it would run backwards as well.
        EXPECT_FLOAT_EQ(node->getTimeScale(), -1.0f);
        // At 100 points per second, 99 points means 0.99 s, a start 0.01 s before the end. Half a
        // second back from there gives 49, not 50.
        EXPECT_NEAR(armX(node), 99.0f, 0.05f) << "starts just before the end";
        m_app.step(30);  // 0.5 s back
        EXPECT_NEAR(armX(node), 49.0f, 0.1f);
    }
    // Once through: time holds at the start.
    node->playAnimationReverse("slide", false);
    // 90 steps are 1.5 s, more than the 0.99 s there is to run back, so the time must stop at 0
    // instead of turning negative.
    m_app.step(90);
    EXPECT_NEAR(armX(node), 0.0f, 1e-4f);

    ASSERT_TRUE(node->playAnimation("slide", false));
    EXPECT_FLOAT_EQ(node->getTimeScale(), 1.0f);
    m_app.step(30);
    EXPECT_NEAR(armX(node), 50.0f, 0.05f) << "forward again";
}

TEST_F(SkelnodeFixture, BoundNodesFollowTheBone) {
    XFSkeletonAnimation* node = addRig();
    ASSERT_TRUE(node);
    engine::Node* pin = engine::Node::create();
    m_scene->addChild(pin);
    // The offset counts in the bone's space: arm at (100, 50) plus (10, 0) gives (110, 50). The
    // refused binding after it must leave this one working.
    ASSERT_TRUE(node->bindNodeToBone(pin, "arm", Vec2(10, 0)));
    EXPECT_FALSE(node->bindNodeToBone(pin, "nobone"));
    m_app.step();
    EXPECT_EQ(pin->getPosition(), Vec2(110, 50));

    node->playAnimation("slide", false);
    // Half of slide adds 50 points: 100 + 50 + 10 = 160.
    m_app.step(30);
    EXPECT_NEAR(pin->getPositionX(), 160.0f, 0.1f) << "follows the moving bone";

    // Scaled and moved skeleton, scale followed into a parent of scale 0.5.
    node->playAnimation("hold", true);
    node->setPosition(10, 10);
    node->setScale(2);
    engine::Node* holder = engine::Node::create();
    holder->setScale(0.5f);
    m_scene->addChild(holder);
    engine::Node* scaled = engine::Node::create();
    holder->addChild(scaled);
    ASSERT_TRUE(node->bindNodeToBone(scaled, "arm", Vec2(), false, 0, true, 1.5f));
    ASSERT_TRUE(node->bindNodeToSlotAttachment(pin, "body", false, false, Vec2(1, 1)));
    node->removeBindNode(pin);  // the bone binding of pin goes, the attachment one stays
    m_app.step();
    // The bone's place is first worked out in the scene, (210, 110), and then divided by the
    // holder's scale of 0.5 to give (420, 220). The scale goes the same way: 2 / 0.5 is 4, times
    // the extra factor 1.5 is 6.
    EXPECT_NEAR(scaled->getPositionX(), (10 + 2 * 100) / 0.5f, 1e-3f);
    EXPECT_NEAR(scaled->getPositionY(), (10 + 2 * 50) / 0.5f, 1e-3f);
    EXPECT_NEAR(scaled->getScaleX(), 2 / 0.5f * 1.5f, 1e-5f);
    // The pin ends at (12, 32). Had its bone binding survived, that one would pull it to (230,
    // 110).
    EXPECT_NEAR(pin->getPositionX(), 10 + 2 * 1, 1e-4f);
    EXPECT_NEAR(pin->getPositionY(), 10 + 2 * 11, 1e-4f) << "body sits at (0, 10) on the root";

    // A bound node that is destroyed is skipped from then on.
    scaled->removeFromParent();
    holder->removeFromParent();
    m_app.step(3);
    EXPECT_FALSE(node->bindNodeToSlotAttachment(pin, "bare"));
}

TEST_F(SkelnodeFixture, SlotFadeReachesItsTargetOnTheLastStepAndEnds) {
    // The node stays out of the scene, so the update calls below are what moves its fades, in
    // steps of known length.
    XFSkeletonAnimation* node = XFSkeletonAnimation::createWithFile(skelnode_test::rigJson(), skelnode_test::rigAtlas(), 1);
    ASSERT_TRUE(node);
    node->update(0);
    EXPECT_EQ(node->getSlotOpacity("body"), 255);
    // An unknown slot reads as opaque, so 255 does not prove that the slot exists.
    EXPECT_EQ(node->getSlotOpacity("noslot"), 255);
    node->slotFadeTo("body", 0.5f, 255);
    node->slotFadeTo("noslot", 0.5f, 0);
    // A fade without duration does not jump to its target either: body is still opaque afterwards,
    // or the fade-out below would find it already at 0 and register nothing.
    node->slotFadeTo("body", 0, 0);
    EXPECT_EQ(node->slotFadeCount(), 0u) << "already there, unknown slot, no duration";

    node->slotFadeOut("body", 0.5f);
    ASSERT_EQ(node->slotFadeCount(), 1u);
    for (int i = 1; i <= 4; ++i) {
        node->update(0.1f);
        EXPECT_GT(node->getSlotOpacity("body"), 0) << "step " << i;
        EXPECT_EQ(node->slotFadeCount(), 1u);
    }
    // The fifth step completes the 0.5 s and must both set the target and drop the fade. The float
    // alpha is checked as well, since a tiny remainder could read as 0 on the 0 to 255 scale.
    node->update(0.1f);
    EXPECT_EQ(node->getSlotOpacity("body"), 0);
    EXPECT_EQ(node->findSlot("body")->color.a, 0.0f);
    EXPECT_EQ(node->slotFadeCount(), 0u);

    node->slotFadeIn("body", 1);
    node->stopSlotFadeTo("body");
    EXPECT_EQ(node->slotFadeCount(), 0u);
    // The slot keeps alpha as a float, so 128 passes through about 0.502 and must come back as
    // 128, not 127.
    node->setSlotOpacity("body", 128);
    EXPECT_EQ(node->getSlotOpacity("body"), 128);
}

TEST_F(SkelnodeFixture, ContentRectangleUndoesPositionAndMirroredScale) {
    engine::AttachmentLoader loader(nullptr);
    engine::SkeletonJsonReader reader(&loader);
    // One 40 x 20 box centred at (10, 5): x -10..30, y -5..15.
    auto data = reader.readText(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"x":10,"y":5,"width":40,"height":20}}}}})");
    ASSERT_TRUE(data) << reader.error();
    engine::RefPtr<XFSkeletonAnimation> node = XFSkeletonAnimation::createWithData(data.get());
    struct Case {
        float sx, sy;
        Rect box;  // the runtime's, in the parent
    };
    // A negative scale swaps the ends of a range: x -10..30 times -2 is -60..20, so the box starts
    // 60 left of the position, and y -5..15 becomes -30..10.
    const Case cases[] = {
        {2, 2, Rect(100 - 20, 100 - 10, 80, 40)},
        {-2, 2, Rect(100 - 60, 100 - 10, 80, 40)},
        {2, -2, Rect(100 - 20, 100 - 30, 80, 40)},
        {-2, -2, Rect(100 - 60, 100 - 30, 80, 40)},
    };
    for (const Case& c : cases) {
        node->setPosition(100, 100);
        node->setScale(c.sx, c.sy);
        node->update(0);
        EXPECT_EQ(node->getBoundingBox(), c.box) << c.sx << " " << c.sy;
        // Undoing the mirrored case turns x 40..120 into 30..-10, so the ends must be sorted again
        // to keep the width positive.
        EXPECT_EQ(node->getContentRectInNode(), Rect(-10, -5, 40, 20)) << c.sx << " " << c.sy;
    }
    node = nullptr;
}

TEST_F(SkelnodeFixture, TouchAreaIsTheContentOrTheSetSize) {
    XFSkeletonAnimation* node = addRig();
    ASSERT_TRUE(node);
    node->setPosition(400, 300);
    node->setScaleX(-1);  // mirrored: the slots span x 265..420, y 300..355
    int clicks = 0;
    node->setOnClick([&](engine::Node*, XFTouchEvent*) { ++clicks; });
    m_app.step();
    struct Tap {
        Vec2 at;
        int clicks;
    };
    // The counts are running totals. In node space the taps are (15, 10) and (-15, 18), both
    // inside, then (-25, 10) and (0, 70), both outside.
    const std::vector<Tap> taps = {{{385, 310}, 1}, {{415, 318}, 2}, {{425, 310}, 2}, {{400, 370}, 2}};
    for (const Tap& t : taps) {
        m_app.touchDown(1, t.at);
        m_app.touchUp(1);
        m_app.step(20);  // beyond the double-click time
        EXPECT_EQ(clicks, t.clicks) << t.at.x << ", " << t.at.y;
    }
    node->setTouchAbleSize(engine::Size(200, 200));  // anchor (0, 0): node space 0..200
    // The content is 55 high, so a hit at y 150 can come from the set size alone.
    m_app.touchDown(1, Vec2(300, 450));             // node space (100, 150)
    m_app.touchUp(1);
    EXPECT_EQ(clicks, 3);
}
