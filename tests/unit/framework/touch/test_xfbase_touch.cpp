// Touches through the real dispatcher: click versus drag, double clicks, drags and their veto,
// pinch and twist, the pressed effect, the one moving touch, and touches ended from code.
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "unit/framework/touch/FrameworkFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

using XFTouch = FrameworkFixture;

TEST_F(XFTouch, FifteenPointsEndTheClick) {
    struct Case {
        Vec2 move;
        bool click, move_;
        Journal expected;
        Vec2 endPosition;
    };
    const Case cases[] = {
        // A move-able node follows the finger even while the touch still counts as a click.
        {{14, 14}, true, true, {"n click", "n ended"}, {114, 114}},
        {{-14, 14}, true, false, {"n click", "n ended"}, {100, 100}},
        {{15, 0}, true, true, {"n moveEnded", "n ended"}, {115, 100}},
        {{0, -15}, true, false, {"n ended"}, {100, 100}},
        {{15, 0}, false, true, {"n moveEnded", "n ended"}, {115, 100}},
        // A move-only node reports the end of every touch as a move end, even a tap.
        {{0, 0}, false, true, {"n moveEnded", "n ended"}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y << " click " << c.click << " move " << c.move_);
        journal.clear();
        XFLayer* node = layerAt({100, 100});
        node->setOnTouchEnded([this](Node*, XFTouchEvent*) { journal.push_back("n ended"); });
        if (c.click) node->setOnClick([this](Node*, XFTouchEvent*) { journal.push_back("n click"); });
        if (c.move_) node->setOnMoveEnded([this](Node*, XFTouchEvent*) { journal.push_back("n moveEnded"); });
        m_app.touchDown(1, {150, 150});
        EXPECT_EQ(node->getDisplayedColor(), engine::Color3B(128, 128, 128));
        m_app.touchMove(1, Vec2(150, 150) + c.move);
        if (c.click && !c.move_ && c.move.y == -15) {
            // A click-only node drops its pressed look as soon as the click is lost.
            EXPECT_EQ(node->getDisplayedColor(), engine::Color3B::WHITE);
            EXPECT_EQ(node->getOpacity(), 255);
        }
        m_app.touchUp(1);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(node->getPosition(), c.endPosition);
        EXPECT_EQ(node->getDisplayedColor(), engine::Color3B::WHITE);
        node->removeFromParent();
        EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
    }
}

TEST_F(XFTouch, DoubleClickWithinTheInterval) {
    struct Case {
        int64_t gapMs;
        bool withDouble;
        Journal expected;
    };
    const Case cases[] = {
        {250, true, {"click", "double", "double"}},
        {251, true, {"click", "click", "click"}},
        {10, false, {"click", "click", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        journal.clear();
        XFLayer* node = layerAt({100, 100});
        node->setOnClick([this](Node*, XFTouchEvent*) { journal.push_back("click"); });
        if (c.withDouble) node->setOnDoubleClick([this](Node*, XFTouchEvent*) { journal.push_back("double"); });
        for (int i = 0; i < 3; ++i) {
            if (i > 0) m_app.advanceClock(c.gapMs);
            tap(1, {150, 150});
        }
        EXPECT_EQ(journal, c.expected);
        node->removeFromParent();
        m_app.advanceClock(1000);
    }
}

TEST_F(XFTouch, WillMoveToVetoesAStep) {
    XFLayer* node = layerAt({100, 100});
    bool allow = false;
    int moving = 0;
    Vec2 proposed;
    node->setOnWillMoveTo([&](Node*, XFTouchEvent* e) {
        proposed = e->position;
        return allow;
    });
    node->setOnMoving([&](Node*, XFTouchEvent*) { ++moving; });
    EXPECT_TRUE(node->isMoveAble());
    m_app.touchDown(1, {150, 150});
    m_app.touchMove(1, {180, 160});
    EXPECT_EQ(proposed, Vec2(130, 110));
    EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "a refused step moves nothing";
    EXPECT_EQ(moving, 0);
    allow = true;
    m_app.touchMove(1, {190, 170});
    // Relative moves add the step since the previous point, refused steps included.
    EXPECT_EQ(node->getPosition(), Vec2(110, 110));
    EXPECT_EQ(moving, 1);
    m_app.touchUp(1);

    // Absolute moves: touch-down position plus the movement since touch-down.
    node->setRelativeMove(false);
    allow = false;
    m_app.touchDown(1, {150, 150});
    m_app.touchMove(1, {170, 150});
    allow = true;
    m_app.touchMove(1, {180, 150});
    EXPECT_EQ(node->getPosition(), Vec2(140, 110));
    m_app.touchUp(1);

    // A zero-width bound pins x; one axis can be switched off.
    node->setRelativeMove(true);
    node->setPosition(100, 100);
    node->setMoveAbleRect(engine::Rect(120, 0, 0, 300));
    m_app.touchDown(1, {150, 150});
    m_app.touchMove(1, {250, 400});
    EXPECT_EQ(node->getPosition(), Vec2(120, 300));
    m_app.touchUp(1);
    node->setMoveAbleRect(engine::Rect());
    node->setVerticalMove(false);
    m_app.touchDown(1, {170, 350});
    m_app.touchMove(1, {200, 100});
    EXPECT_EQ(node->getPosition(), Vec2(150, 300));
    m_app.touchUp(1);

    // Clearing every move callback makes the node stop taking drags.
    node->setOnWillMoveTo(nullptr);
    node->setOnMoving(nullptr);
    EXPECT_FALSE(node->isMoveAble());
}

TEST_F(XFTouch, TwoFingersPinchAndTwist) {
    XFLayer* node = layerAt({100, 100});
    node->setCustomizeTouchRect(engine::Rect(0, 0, 1363, 768), false);
    node->setZoomAble(true);
    node->setRotateAble(true);
    bool clicked = false;
    node->setOnClick([&](Node*, XFTouchEvent*) { clicked = true; });
    m_app.touchDown(1, {500, 400});
    m_app.touchDown(2, {600, 400});  // refused by the busy node, so it reaches the all-at-once listener
    m_app.touchMove(2, {600, 400});  // first two-finger move: only the distance is recorded
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    m_app.touchMove(2, {736.3f, 400});  // wider by 136.3 on a 1363-wide window
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-5);
    EXPECT_EQ(node->getScaleX(), node->getScaleY());
    m_app.touchMove(2, {500, 636.3f});  // a quarter turn counter-clockwise at the same distance
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(node->getRotation(), 0) << "an angle of 0 counts as not measured yet";
    m_app.touchMove(2, {263.7f, 400});  // another quarter turn: the node turns with the fingers
    EXPECT_NEAR(node->getRotation(), 270, 1e-3);
    node->setScale(0.55f);
    m_app.touchMove(2, {501, 400});  // nearly together: held at the least scale
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    m_app.touchUp(2);
    m_app.touchUp(1);
    EXPECT_FALSE(clicked) << "a two-finger touch never clicks";

    // Limits keep the sign of a mirrored node; unequal scales change separately.
    node->setScale(-1.9f, 1.9f);
    m_app.touchDown(1, {500, 400});
    m_app.touchDown(2, {510, 400});
    m_app.touchMove(2, {510, 400});
    m_app.touchMove(2, {1300, 400});
    EXPECT_FLOAT_EQ(node->getScaleX(), -2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    m_app.touchUp(2);
    m_app.touchUp(1);
    EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
}

TEST_F(XFTouch, TwoFingersOnOnePointLeaveScaleAndRotationFinite) {
    XFLayer* node = layerAt({100, 100});
    node->setCustomizeTouchRect(engine::Rect(0, 0, 1363, 768), false);
    node->setZoomAble(true);
    node->setRotateAble(true);
    m_app.touchDown(1, {500, 400});
    m_app.touchDown(2, {500, 400});
    for (int i = 0; i < 3; ++i) m_app.touchMove(2, {500, 400});  // no distance, no direction
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    m_app.touchMove(2, {600, 400});
    m_app.touchMove(2, {500, 500});
    m_app.touchMove(2, {500, 400});  // together again
    EXPECT_TRUE(std::isfinite(node->getScaleX()));
    EXPECT_TRUE(std::isfinite(node->getRotation()));
    m_app.touchUp(2);
    m_app.touchUp(1);
    EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
}

TEST_F(XFTouch, PinchReanchorOnANodeWithoutAreaKeepsItsPlace) {
    XFLayer* node = layerAt({100, 100});
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0, 0));
    node->setCustomizeTouchRect(engine::Rect(0, 0, 1363, 768), false);
    node->setContentSize(engine::Size(0, 0));
    node->setZoomAble(true, true);
    m_app.touchDown(1, {200, 200});
    m_app.touchDown(2, {300, 200});
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    m_app.touchUp(2);
    m_app.touchUp(1);

    // With an area, the anchor moves to the fingers' midpoint and the node stays put on screen.
    node->setContentSize(engine::Size(400, 400));
    const Vec2 cornerBefore = node->convertToWorldSpace(Vec2());
    m_app.touchDown(1, {200, 200});
    m_app.touchDown(2, {300, 300});
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 150.0f / 400);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 150.0f / 400);
    EXPECT_EQ(node->convertToWorldSpace(Vec2()), cornerBefore);
    m_app.touchUp(2);
    m_app.touchUp(1);
}

TEST_F(XFTouch, PressedEffectFollowsTheConfiguration) {
    XFLayer* node = layerAt({100, 100});
    node->setOnClick([](Node*, XFTouchEvent*) {});
    m_app.touchDown(1, {150, 150});
    EXPECT_EQ(node->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(node->getOpacity(), 200);
    m_app.touchUp(1);
    EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), 255);

    node->noClickMoveEffect();
    m_app.touchDown(1, {150, 150});
    EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), 255);
    m_app.touchUp(1);

    node->defaultClickMoveEffect();
    m_app.touchDown(1, {150, 150});
    EXPECT_EQ(node->getOpacity(), 180);
    m_app.touchUp(1);

    // A selected node keeps its pressed look after the release.
    bool selectedSeen = false;
    node->setOnSelected([&](Node*, bool on) { selectedSeen = on; });
    node->setIsSelected(true);
    EXPECT_TRUE(selectedSeen);
    tap(1, {150, 150});
    EXPECT_EQ(node->getOpacity(), 180);
    node->setIsSelected(false);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(XFTouch, OneMovingTouchAtATime) {
    XFLayer* a = layerAt({100, 100});
    XFLayer* b = layerAt({300, 100});
    journalAll(a, "a");
    journalAll(b, "b");
    m_app.touchDown(1, {150, 150});
    m_app.touchMove(1, {170, 150});
    tap(2, {350, 150});
    EXPECT_EQ(journal, Journal{}) << "b refuses while a owns the moving touch";
    b->setTouchOneNodeOnce(false);
    tap(3, {350, 150});
    EXPECT_EQ(journal, (Journal{"b click", "b ended"}));
    m_app.touchUp(1);
    b->setTouchOneNodeOnce(true);
    tap(2, {350, 150});
    EXPECT_EQ(journal, (Journal{"b click", "b ended", "a moveEnded", "a ended", "b click", "b ended"}));
}

// Every way a touch can end hands the moving touch back, so the next touch elsewhere works.
TEST_F(XFTouch, OwnershipComesBackOnEveryPath) {
    struct Path {
        const char* name;
        std::function<void(FrameworkFixture&, XFLayer*)> end;
    };
    const Path paths[] = {
        {"release", [](FrameworkFixture& f, XFLayer*) { f.m_app.touchUp(1); }},
        {"engine cancel", [](FrameworkFixture& f, XFLayer*) { f.m_app.touchCancel(1); }},
        {"end from code",
         [](FrameworkFixture& f, XFLayer* n) {
             engine::Touch t(1, {150, 150});
             n->endThisTouch(&t);
             f.m_app.step();
         }},
        {"cancel from code", [](FrameworkFixture&, XFLayer* n) { n->cancelThisTouch(nullptr); }},
        {"interstitial",
         [](FrameworkFixture& f, XFLayer*) {
             f.m_app.director()->getEventDispatcher()->dispatchCustomEvent(XFBase::kEventInterstitialStarted);
             f.m_app.step();
         }},
        {"removed", [](FrameworkFixture&, XFLayer* n) { n->removeFromParent(); }},
        {"removed without cleanup", [](FrameworkFixture&, XFLayer* n) { n->removeFromParentAndCleanup(false); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        XFLayer* node = layerAt({100, 100});
        node->setOnMoving([](Node*, XFTouchEvent*) {});
        m_app.touchDown(1, {150, 150});
        ASSERT_EQ(XFBase::s_globalMovingTouchId, 1);
        path.end(*this, node);
        EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
        EXPECT_FALSE(node->isTouching());
        m_app.touchUp(1);
        XFLayer* other = layerAt({300, 100});
        bool clicked = false;
        other->setOnClick([&](Node*, XFTouchEvent*) { clicked = true; });
        tap(2, {350, 150});
        EXPECT_TRUE(clicked);
        other->removeFromParent();
        node->removeFromParent();
        m_app.step();
    }

    // A touch-able callback that refuses hands the touch back at once.
    XFLayer* node = layerAt({100, 100});
    node->setOnClick([](Node*, XFTouchEvent*) {});
    node->setOnTouchAble([](Node*, XFTouchEvent*) { return false; });
    m_app.touchDown(1, {150, 150});
    EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
    EXPECT_FALSE(node->isTouching());
    m_app.touchUp(1);
}

TEST_F(XFTouch, EndThisTouchReleasesOnTheNextTickAndIgnoresTheFinger) {
    XFLayer* node = layerAt({100, 100});
    journalAll(node, "n");
    Vec2 releasedAt;
    node->setOnTouchEnded([&](Node*, XFTouchEvent* e) {
        journal.push_back("n ended");
        releasedAt = e->touch->getLocation();
    });
    m_app.touchDown(1, {150, 150});
    m_app.touchMove(1, {180, 150});
    m_app.director()->getEventDispatcher()->dispatchCustomEvent(XFBase::kEventInterstitialStarted);
    EXPECT_EQ(journal, Journal{}) << "nothing before the next tick";
    m_app.step();
    EXPECT_EQ(journal, (Journal{"n moveEnded", "n ended"}));
    EXPECT_EQ(releasedAt, Vec2(180, 150));
    m_app.touchMove(1, {250, 150});
    m_app.touchUp(1);
    EXPECT_EQ(journal, (Journal{"n moveEnded", "n ended"})) << "the real finger raises nothing more";
    EXPECT_EQ(node->getPosition(), Vec2(130, 100));

    // Two fingers down and the node owns the second: the release is at the second finger.
    journal.clear();
    m_app.touchDown(1, {600, 600});
    m_app.touchDown(2, {160, 160});
    m_app.director()->getEventDispatcher()->dispatchCustomEvent(XFBase::kEventInterstitialStarted);
    m_app.step();
    EXPECT_EQ(releasedAt, Vec2(160, 160));
    m_app.touchUp(2);
    m_app.touchUp(1);

    // Cancelling from code raises nothing, and the node takes the next touch.
    journal.clear();
    m_app.touchDown(1, {150, 150});
    node->cancelThisTouch(nullptr);
    m_app.touchUp(1);
    EXPECT_EQ(journal, Journal{});
    tap(1, {150, 150});
    EXPECT_EQ(journal, (Journal{"n click", "n ended"}));
}

TEST_F(XFTouch, EngineCancelRaisesCancelThenRelease) {
    XFLayer* node = layerAt({100, 100});
    journalAll(node, "n");
    node->setOnTouchCancelled([this](Node*, XFTouchEvent*) { journal.push_back("n cancelled"); });
    m_app.touchDown(1, {150, 150});
    m_app.touchCancel(1);
    EXPECT_EQ(journal, (Journal{"n cancelled", "n click", "n ended"}));
    EXPECT_EQ(m_app.logLines("XFUtils"), std::vector<std::string>{"touchCancelled: touch cancelled"});
}

// A click callback that removes its own node, which holds the last reference: the release
// goes on to the touch-ended callback on a live node.
TEST_F(XFTouch, ClickCallbackRemovesItsOwnNode) {
    XFLayer* node = layerAt({100, 100});
    engine::WeakPtr<Node> weak(node);
    node->setOnClick([this](Node* n, XFTouchEvent*) {
        journal.push_back("click");
        n->removeFromParent();
    });
    node->setOnTouchEnded(
        [this](Node* n, XFTouchEvent*) { journal.push_back(n->getParent() ? "ended in tree" : "ended removed"); });
    engine::AutoreleasePool::drain();  // only the scene holds the node now
    tap(1, {150, 150});
    EXPECT_EQ(journal, (Journal{"click", "ended removed"}));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
    tap(1, {150, 150});
}

// A node without auto-registration keeps its listeners while it lives; destroyed while it holds
// the touch, it gives the touch back and leaves no listener behind.
TEST_F(XFTouch, DestroyedWithListenersRegistered) {
    XFLayer* node = layerAt({100, 100});
    node->setAutoRegisterTouchEventListener(false, false);
    node->setOnMoving([](Node*, XFTouchEvent*) {});
    node->addTouchEventListener(true, true);
    engine::AutoreleasePool::drain();
    m_app.touchDown(1, {150, 150});
    ASSERT_TRUE(node->isTouching());
    node->removeFromParent();  // the last reference: destroyed here
    EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
    m_app.touchMove(1, {170, 150});
    m_app.director()->getEventDispatcher()->dispatchCustomEvent(XFBase::kEventInterstitialStarted);
    m_app.touchUp(1);
    m_app.step();
    XFLayer* other = layerAt({100, 100});
    bool clicked = false;
    other->setOnClick([&](Node*, XFTouchEvent*) { clicked = true; });
    tap(2, {150, 150});
    EXPECT_TRUE(clicked);
}

TEST_F(XFTouch, RefusalsAndPriority) {
    XFLayer* parent = layerAt({0, 0});
    XFLayer* node = layerAt({100, 100}, parent);
    bool clicked = false;
    node->setOnClick([&](Node*, XFTouchEvent*) { clicked = true; });

    parent->setVisible(false);
    tap(1, {150, 150});
    EXPECT_FALSE(clicked) << "an invisible ancestor hides the node from touches";
    node->setInvisibleTouchAble(true);
    tap(1, {150, 150});
    EXPECT_TRUE(clicked);
    parent->setVisible(true);

    clicked = false;
    node->setEnabled(false);
    tap(1, {150, 150});
    EXPECT_FALSE(clicked);
    node->setEnabled(true);

    // Custom area with a hole, in world space.
    node->setCustomizeTouchRect(engine::Rect(100, 100, 300, 300), false);
    node->setCustomizeHollowTouchRect(engine::Rect(150, 150, 50, 50));
    tap(1, {170, 170});
    EXPECT_FALSE(clicked);
    tap(1, {350, 350});
    EXPECT_TRUE(clicked);
    node->cancelCustomizeTouchRect();

    // The priority cannot change once a scene-graph listener exists.
    node->setTouchPriority(5);
    EXPECT_EQ(node->getTouchPriority(), 0);
}

// A fixed priority (set before the listener exists) comes after scene-graph order; setting it
// back to 0 registers the node in scene-graph order again, so the node on top gets the touch.
TEST_F(XFTouch, TouchPriorityZeroReturnsToSceneGraphOrder) {
    XFLayer* below = layerAt({100, 100});
    XFLayer* above = layerAt({150, 150});
    above->setTouchPriority(5);
    journalAll(below, "below");
    journalAll(above, "above");
    ASSERT_TRUE(above->hasTouchEventListener());
    tap(1, {175, 175});
    EXPECT_EQ(journal, (Journal{"below click", "below ended"})) << "scene-graph listeners go first";
    journal.clear();
    above->setTouchPriority(0);
    EXPECT_EQ(above->getTouchPriority(), 0);
    EXPECT_TRUE(above->hasTouchEventListener());
    tap(1, {175, 175});
    EXPECT_EQ(journal, (Journal{"above click", "above ended"}));
}

TEST(XFTouchEvent, DragDirections) {
    struct Case {
        Vec2 start, maxAbs;
        bool left, right, leftRight, up, down, upDown;
    };
    // Arguments (20, 50, 10): along-axis distance above 10, cross excursion below 50, ratio above 0.4.
    const Case cases[] = {
        {{-11, 0}, {11, 0}, true, false, true, false, false, false},
        {{11, 4}, {11, 4}, false, true, true, false, false, false},
        {{10, 0}, {10, 0}, false, false, false, false, false, false},
        {{30, 20}, {30, 50}, false, false, false, true, false, true},
        {{0, 12}, {0, 12}, false, false, false, true, false, true},
        {{3, -30}, {3, 30}, false, false, false, false, true, true},
        {{20, 60}, {20, 60}, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
        XFTouchEvent e;
        e.startDeltaWorld = c.start;
        e.maxAbsDelta = c.maxAbs;
        EXPECT_EQ(e.isDragOutLeft(20, 50, 10), c.left);
        EXPECT_EQ(e.isDragOutRight(20, 50, 10), c.right);
        EXPECT_EQ(e.isDragOutLeftRight(20, 50, 10), c.leftRight);
        EXPECT_EQ(e.isDragOutUp(20, 50, 10), c.up);
        EXPECT_EQ(e.isDragOutDown(20, 50, 10), c.down);
        EXPECT_EQ(e.isDragOutUpDown(20, 50, 10), c.upDown);
        EXPECT_EQ(e.isDragOut(20, 50, 10), c.leftRight || c.upDown);
    }
}

}  // namespace
