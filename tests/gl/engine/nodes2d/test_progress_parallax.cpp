/*
 * Checks progress timers, the actions that drive them and parallax placement in a headless 64 x 64
 * window. Timers are compared pixel by pixel with a rule giving the part of the picture that
 * should show. Parallax children are checked both by their computed position and by where they
 * land on the screen. Placement happens while a frame is processed, so each move is followed by
 * app.step() before the result is read.
 */
#include <gtest/gtest.h>

#include "gl/engine/nodes2d/NodesTestSupport.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nodes2d;

namespace {

// A 20 x 12 picture: the left half red, the right half blue.
Sprite* halves() {
    return Sprite::createWithTexture(paintedTexture(20, 12, [](int x, int) { return x < 10 ? kRed : kBlue; }));
}

// topRow counts from the top of the window while nodes count from the bottom: topRow 2 gives y =
// 64 - 2 - 12 = 50, so the 12-pixel picture fills rows 2 to 13.
ProgressTimer* timerAt(float x, float topRow, ProgressTimer::Type type, Vec2 midpoint, Vec2 rate, float percent) {
    ProgressTimer* t = ProgressTimer::create(halves());
    t->setType(type);
    t->setMidpoint(midpoint);
    t->setBarChangeRate(rate);
    t->setPercentage(percent);
    t->setAnchorPoint(Vec2(0, 0));
    t->setPosition(x, 64 - topRow - 12);
    return t;
}

}  // namespace

TEST(ProgressTimer, DrawsThePartUncoveredFromTheMidpoint) {
    HeadlessApp app(glOptions());
    using T = ProgressTimer::Type;
    struct Row {
        const char* what;
        T type;
        Vec2 midpoint, rate;
        float percent;
        std::function<bool(int, int)> shown;  // pixel (x, y) of the picture, y from the top
    };
    // A bar shows the percentage of the picture along each axis whose rate is 1, spread around the
    // midpoint. 25% of 20 columns is 5, so from the right x >= 15 shows. With both rates at 1, 50%
    // leaves 10 x 6 pixels in the centre, a quarter of the area. Radial timers sweep clockwise
    // from the top: 25% is the upper right quarter.
    const Row rows[] = {
        {"bar 0%", T::Bar, {0, 0}, {1, 0}, 0, [](int, int) { return false; }},
        {"bar 50% from the left", T::Bar, {0, 0}, {1, 0}, 50, [](int x, int) { return x < 10; }},
        {"bar 100%", T::Bar, {0, 0}, {1, 0}, 100, [](int, int) { return true; }},
        {"bar 50% from the bottom", T::Bar, {0, 0}, {0, 1}, 50, [](int, int y) { return y >= 6; }},
        {"bar 25% from the right", T::Bar, {1, 0}, {1, 0}, 25, [](int x, int) { return x >= 15; }},
        {"bar 50% from the centre", T::Bar, {0.5f, 0.5f}, {1, 1}, 50,
         [](int x, int y) { return x >= 5 && x < 15 && y >= 3 && y < 9; }},
        {"radial 25%", T::Radial, {0.5f, 0.5f}, {1, 1}, 25, [](int x, int y) { return x >= 10 && y < 6; }},
        {"radial 50%", T::Radial, {0.5f, 0.5f}, {1, 1}, 50, [](int x, int) { return x >= 10; }},
        {"radial 100%", T::Radial, {0.5f, 0.5f}, {1, 1}, 100, [](int, int) { return true; }},
    };
    for (const Row& r : rows) {
        show(app, timerAt(2, 2, r.type, r.midpoint, r.rate, r.percent));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) {
                // The expected colour depends on the pixel's place in the whole picture: a timer
                // uncovers the picture and does not squeeze it. At 50% from the left only red may
                // show.
                const Color4B expected = r.shown(x, y) ? (x < 10 ? kRed : kBlue) : kBlack;
                ASSERT_EQ(app.pixelAt(2 + x, 2 + y), expected) << r.what << ", pixel (" << x << ", " << y << ")";
            }
    }
    // The three bar percentages side by side.
    Node* root = Node::create();
    // The rows start 18 apart and a picture is 12 tall, leaving gaps of 6. The 0% timer leaves its
    // place empty.
    root->addChild(timerAt(2, 2, T::Bar, {0, 0}, {1, 0}, 0));
    root->addChild(timerAt(2, 20, T::Bar, {0, 0}, {1, 0}, 50));
    root->addChild(timerAt(2, 38, T::Bar, {0, 0}, {1, 0}, 100));
    show(app, root);
    RefPtr<Image> screen = app.screenImage();
    expectReference(app, "progress-0-50-100", screen.get());
}

TEST(ProgressTimer, PercentageClampsAndTheActionsMoveIt) {
    HeadlessApp app(glOptions());
    ProgressTimer* t = ProgressTimer::create(halves());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(t->getContentSize(), Size(20, 12));
    t->setPercentage(150);
    EXPECT_EQ(t->getPercentage(), 100);
    t->setPercentage(-5);
    EXPECT_EQ(t->getPercentage(), 0);
    show(app, t);

    // The timer stands at 0 after the clamp, so 30 frames, half a second, bring it to 50. The next
    // 31 run one frame past the end, and the value must stop at exactly 100.
    t->runAction(ProgressTo::create(1, 100));
    app.step(30);
    EXPECT_NEAR(t->getPercentage(), 50, 0.5);
    app.step(31);
    EXPECT_EQ(t->getPercentage(), 100);

    // Runs the clone, so both values must survive cloning. The timer is at 100 by now: 21 after
    // one frame, 20 + 60 / 60, shows that the action sets its own start.
    t->runAction(ProgressFromTo::create(1, 20, 80)->clone());
    app.step(1);
    EXPECT_NEAR(t->getPercentage(), 21, 0.5) << "starts from its own first value";
    app.step(29);
    EXPECT_NEAR(t->getPercentage(), 50, 0.5);
    app.step(31);
    EXPECT_EQ(t->getPercentage(), 80);

    // On a node that is not a timer they do nothing.
    Node* plain = Node::create();
    t->addChild(plain);
    // The action lasts 6 frames, so after 10 it must have finished and been removed, even though
    // it had no percentage to move.
    plain->runAction(ProgressTo::create(0.1f, 50));
    app.step(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST(ParallaxNode, PlacesChildrenByRatioWithAndWithoutTheVisitOffset) {
    // The offset holds for one frame only: the screen must show that frame, not a later drawing.
    HeadlessApp::Options options = glOptions();
    options.drawEveryFrame = true;
    HeadlessApp app(options);
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    ParallaxNode* parallax = ParallaxNode::create();
    parallax->setPosition(30, 4);
    parent->addChild(parallax);
    Sprite* slow = Sprite::createWithTexture(solid(kGreen));
    slow->setAnchorPoint(Vec2(0, 0));
    // Ratio (0.5, 1) and offset (5, 8). The child is placed at P * ratio - P + offset, where P is
    // the parallax node's world position, here (10 + 30, 0 + 4).
    parallax->addChild(slow, 0, Vec2(0.5f, 1), Vec2(5, 8));
    Sprite* plain = Sprite::createWithTexture(solid(kBlue));
    plain->setPosition(3, 3);
    parallax->addChild(plain, 1);
    show(app, parent);
    // P = (40, 4): placed at (40 * 0.5 - 40 + 5, 4 - 4 + 8) = (-15, 8); in the world (25, 12).
    EXPECT_EQ(slow->getPosition(), Vec2(-15, 8));
    EXPECT_EQ(plain->getPosition(), Vec2(3, 3)) << "a plain child stays where it is";
    // World y = 12 and a height of 4 give rows 48 to 51; the end column and row passed to
    // allPixels() are not included.
    EXPECT_TRUE(allPixels(app, 25, 48, 29, 52, kGreen));

    // A position set by hand stays until P changes.
    slow->setPosition(0, 0);
    app.step();
    EXPECT_EQ(slow->getPosition(), Vec2(0, 0));

    // With the visit offset (-20, 0): P = (20, 4), placed at (-5, 8), in the world (35, 12).
    ParallaxNode::setVisitOffset(Vec2(-20, 0));
    app.step();
    // The offset is static and would act on later frames if left set. The pixels checked below
    // still belong to the frame drawn with it.
    ParallaxNode::setVisitOffset(Vec2::ZERO);
    EXPECT_EQ(slow->getPosition(), Vec2(-5, 8));
    EXPECT_TRUE(allPixels(app, 35, 48, 39, 52, kGreen));
    // One column left of the sprite. The offset changes P for the placing but does not move the
    // parallax node itself: 40 - 5 = 35.
    EXPECT_EQ(app.pixelAt(34, 50), kBlack);

    // Back without the offset; an ancestor's move counts too.
    parent->setPosition(12, 0);
    app.step();
    EXPECT_EQ(slow->getPosition(), Vec2(-16, 8));

    // A removed child is no longer placed.
    RefPtr<Sprite> held(slow);
    slow->removeFromParent();
    // With P = (30, 4) a child still being placed would move to x = -10.
    parent->setPosition(0, 0);
    app.step();
    EXPECT_EQ(slow->getPosition(), Vec2(-16, 8));
}
