// Animations of the older layout format: frame timing (including frames listed backwards),
// the tween table, frame positions relative to the parent's anchor, and plays that reuse their
// action objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "unit/framework/layout/LayoutFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Tween.h"
#include "framework/layout/XFJsonAnimation.h"
#include "framework/layout/XFLayerJson1x.h"

using engine::Node;
using engine::Vec2;

namespace {

class V1Animation : public LayoutFixture {
public:
    void SetUp() override {
        LayoutFixture::SetUp();
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/v1layout/", true);
    }
    XFLayerJson1x* load1x(const std::string& name) { return dynamic_cast<XFLayerJson1x*>(load(name)); }
    // Quarter-second frames keep the times exact.
    void run(double seconds) { m_app.step(static_cast<int>(std::lround(seconds * 4)), 0.25); }
};

TEST_F(V1Animation, TweenNumbersMapOntoTheEases) {
    const struct {
        int tweenType, ease;
    } cases[] = {
        {-1, engine::kTweenLinear},    {0, engine::kTweenLinear},      {1, engine::kTweenSineIn},
        {9, engine::kTweenCubicInOut}, {15, engine::kTweenQuintInOut}, {21, engine::kTweenCircInOut},
        {22, engine::kTweenElasticIn}, {23, engine::kTweenBackOut},    {24, engine::kTweenBackInOut},
        {25, engine::kTweenBounceIn},  {26, engine::kTweenBounceOut},  {27, engine::kTweenBounceInOut},
        {28, engine::kTweenLinear},    {30, engine::kTweenLinear},
    };
    for (const auto& c : cases) EXPECT_EQ(XFJsonAnimation::tweenTypeToEase(c.tweenType), c.ease) << c.tweenType;
}

// Each group animation of the pack's fixture moves "image" from (100, 100) to (0, 0) over its
// first frame (1 s) and on to (10, 0) over the second, eased by the frame's tween number.
TEST_F(V1Animation, FramesAreEasedByTheirTweenType) {
    XFLayerJson1x* layout = load1x("test/json/v1/classes.json");
    ASSERT_NE(layout, nullptr);
    Node* image = layout->getSubNode("image");
    ASSERT_NE(image, nullptr);
    const std::vector<std::vector<int>> groups = {{0},          {1, 2, 3},    {4, 5, 6},    {7, 8, 9}, {10, 11, 12},
                                                  {13, 14, 15}, {16, 17, 18}, {19, 20, 21}, {22},      {23},
                                                  {24},         {25},         {26},         {27},      {28}};
    for (const auto& g : groups) {
        std::string name = "tween";
        for (int t : g) name += "_" + std::to_string(t);
        SCOPED_TRACE(name);
        ASSERT_NE(layout->getAnimation(name), nullptr);
        EXPECT_FLOAT_EQ(layout->getAnimationDuration(name), static_cast<float>(g.size()));
        image->stopAllActions();
        image->setPosition(Vec2(100, 100));
        EXPECT_EQ(layout->playAnimation(name, true, false, nullptr, XFActionTimelineCallback()), nullptr);
        run(0.5);
        const float first = engine::tweenTo(0.5f, XFJsonAnimation::tweenTypeToEase(g[0]));
        EXPECT_NEAR(image->getPositionX(), 100 - 100 * first, 1e-3);
        EXPECT_NEAR(image->getPositionY(), 100 - 100 * first, 1e-3);
        if (g.size() < 2) continue;
        run(1.0);
        const float second = engine::tweenTo(0.5f, XFJsonAnimation::tweenTypeToEase(g[1]));
        EXPECT_NEAR(image->getPositionX(), 10 * second, 1e-3);
    }
}

TEST_F(V1Animation, FrameTimingAndDuration) {
    XFLayerJson1x* layout = load1x("test/json/v1/classes.json");
    ASSERT_NE(layout, nullptr);
    // Frames 5 and 15 at 0.1 s: 0.5 s to the first frame's values, 1.0 s on to the second's.
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("timing_5_15"), 1.5f);
    EXPECT_TRUE(layout->isAnimationLoop("timing_5_15"));
    ASSERT_EQ(layout->getAnimation("timing_5_15")->getNodeCount(), 1u);  // "not_registered" is skipped
    Node* label = layout->getSubNode("label");
    label->setPosition(Vec2(40, 20));
    layout->playAnimation("timing_5_15", false, false, nullptr, XFActionTimelineCallback());
    run(0.25);
    EXPECT_NEAR(label->getPositionX(), 20, 1e-3);
    run(0.25);
    EXPECT_NEAR(label->getPositionX(), 0, 1e-3);
    run(0.5);
    EXPECT_NEAR(label->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(label->getPositionY(), 25, 1e-3);
    run(0.5);
    EXPECT_NEAR(label->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(label->getRotation(), 90, 1e-3);
    EXPECT_NEAR(label->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(label->getScaleY(), 0.5, 1e-5);
    EXPECT_EQ(label->getOpacity(), 44);                      // 300 modulo 256
    EXPECT_TRUE(layout->isAnimationPlaying("timing_5_15"));  // it loops
}

TEST_F(V1Animation, FramesListedBackwardsTakeNoTime) {
    XFLayerJson1x* layout = load1x("frames.json");
    ASSERT_NE(layout, nullptr);
    // Frame 15, then frame 5: the second frame lasts 0 s, not -1 s, and the animation's length is
    // that of its action.
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("backwards"), 1.5f);
    Node* box = layout->getSubNode("box");
    layout->playAnimation("backwards", true, false, nullptr, XFActionTimelineCallback());
    run(0.75);
    EXPECT_NEAR(box->getPositionX(), 60, 1e-3);  // halfway from 20 to 100
    run(0.75);
    EXPECT_NEAR(box->getPositionX(), 0, 1e-3);  // the second frame completes at once
    m_app.step();
    EXPECT_FALSE(layout->isAnimationPlaying("backwards"));
}

TEST_F(V1Animation, ReadingRules) {
    XFLayerJson1x* layout = load1x("frames.json");
    ASSERT_NE(layout, nullptr);
    // Unnamed animations and those without a node list are not kept.
    for (const char* name : {"backwards", "move", "spin", "wrong_types"})
        EXPECT_NE(layout->getAnimation(name), nullptr);
    EXPECT_EQ(layout->getAnimation(""), nullptr);
    EXPECT_EQ(layout->getAnimation("no_node_list"), nullptr);
    // Unregistered nodes and empty frame lists are skipped.
    XFJsonAnimation* move = layout->getAnimation("move");
    ASSERT_EQ(move->getNodeCount(), 2u);
    EXPECT_EQ(move->getAction(0)->getTag(), 12);
    EXPECT_EQ(move->getAction(1)->getTag(), 13);
    EXPECT_FLOAT_EQ(move->getDuration(), 1.0f);
    // Members of the wrong type read as defaults: loop false, unit time 0.1, tag 0, frame 0,
    // no easing.
    XFJsonAnimation* odd = layout->getAnimation("wrong_types");
    EXPECT_FALSE(odd->isLoop());
    EXPECT_FLOAT_EQ(odd->getDuration(), 1.0f);
    EXPECT_EQ(odd->getAction(0)->getTag(), 0);

    // Frame targets are relative to the parent's anchor: "inner" goes to (10, 10) + (50, 25).
    Node* inner = layout->getSubNode("inner");
    layout->playAnimation("move", true, false, nullptr, XFActionTimelineCallback());
    run(0.5);
    EXPECT_NEAR(inner->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(inner->getPositionY(), 35, 1e-3);

    // Unknown and empty names.
    EXPECT_EQ(layout->playAnimation("nope", true, false, nullptr, XFActionTimelineCallback()), nullptr);
    EXPECT_FALSE(layout->isAnimationPlaying("nope"));
    EXPECT_FALSE(layout->isAnimationLoop("nope"));
    EXPECT_EQ(layout->getAnimationDuration("nope"), 0);
    EXPECT_EQ(layout->getAnimationDuration(""), 0);
    layout->stopAnimation("nope");
    EXPECT_EQ(layout->getAnimation("nope"), nullptr);
}

TEST_F(V1Animation, PlaysReuseTheirActions) {
    XFLayerJson1x* layout = load1x("frames.json");
    ASSERT_NE(layout, nullptr);
    Node* box = layout->getSubNode("box");
    engine::Action* action = layout->getAnimation("move")->getAction(0);
    const XFActionTimelineCallback none;

    layout->playAnimation("move", false, false, nullptr, none);
    run(0.5);
    EXPECT_NEAR(box->getPositionX(), 60, 1e-3);
    EXPECT_TRUE(layout->isAnimationPlaying("move"));
    layout->stopAnimation("move");
    EXPECT_FALSE(layout->isAnimationPlaying("move"));
    run(0.25);
    EXPECT_NEAR(box->getPositionX(), 60, 1e-3);

    // The stopped action runs again from where the node stands.
    layout->playAnimation("move", false, false, nullptr, none);
    EXPECT_EQ(box->getActionByTag(12), action);
    run(0.5);
    EXPECT_NEAR(box->getPositionX(), 80, 1e-3);
    // Playing while it runs restarts it: still one action with its tag.
    layout->playAnimation("move", false, false, nullptr, none);
    EXPECT_EQ(box->getNumberOfRunningActionsByTag(12), 1u);
    run(1.0);
    EXPECT_NEAR(box->getPositionX(), 100, 1e-3);
    m_app.step();
    EXPECT_FALSE(layout->isAnimationPlaying("move"));
    // Once finished it plays again.
    box->setPositionX(0);
    layout->playAnimation("move", false, false, nullptr, none);
    run(0.5);
    EXPECT_NEAR(box->getPositionX(), 50, 1e-3);

    // Without stopOthers other actions of the node go on; with it they stop.
    box->runAction(engine::RotateBy::create(10, 360))->setTag(999);
    layout->playAnimation("move", false, false, nullptr, none);
    EXPECT_NE(box->getActionByTag(999), nullptr);
    layout->playAnimation("move", true, false, nullptr, none);
    EXPECT_EQ(box->getActionByTag(999), nullptr);
}

TEST_F(V1Animation, PlayAllAndStopAll) {
    XFLayerJson1x* layout = load1x("frames.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->playAllAnimation(false, false, nullptr, XFActionTimelineCallback()), nullptr);
    m_app.step();
    // In name order with stopAll off, all four run at once ("box" runs three of them).
    for (const char* name : {"backwards", "move", "spin", "wrong_types"})
        EXPECT_TRUE(layout->isAnimationPlaying(name)) << name;
    EXPECT_EQ(layout->getSubNode("box")->getNumberOfRunningActions(), 3u);
    layout->stopAllAnimation();
    for (const char* name : {"backwards", "move", "spin", "wrong_types"})
        EXPECT_FALSE(layout->isAnimationPlaying(name)) << name;

    // With stopAll each play clears the node first, so the last in name order is left on "box".
    layout->playAllAnimation(true, false, nullptr, XFActionTimelineCallback());
    EXPECT_EQ(layout->getSubNode("box")->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(layout->isAnimationPlaying("wrong_types"));
    EXPECT_FALSE(layout->isAnimationPlaying("move"));
    EXPECT_TRUE(layout->isAnimationPlaying("spin"));
}

}  // namespace
