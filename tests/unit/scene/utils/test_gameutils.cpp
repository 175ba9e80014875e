// Game utilities over the stepped clock without GL: saved lists, pixel tests on raw images,
// collision rectangles, re-parenting, the tool swing, the hint blink and the hint finger, and
// sounds that are not restarted while they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "framework/nodes/XFLayer.h"
#include "scene/utils/GameUtils.h"
#include "unit/framework/touch/FrameworkFixture.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

using GameUtilsTest = FrameworkFixture;

// Twenty frames make one second of stepped time, so frame counts in the tests read as times: 14
// steps are 0.7 s, and 9 steps stay just short of a 0.5 s delay.
constexpr double kDt = 0.05;

TEST_F(GameUtilsTest, SavedListsReadWriteAndEdit) {
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    // A key that was never saved reads as an empty list, not as an error.
    EXPECT_TRUE(GameUtils::getListByKey("absent").empty());
    settings.setString("three", "4,-2,17");
    EXPECT_EQ(GameUtils::getListByKey("three"), (std::vector<int>{4, -2, 17}));

    GameUtils::saveListByKey("empty", {});
    // The second argument is what a missing key would answer, so not getting "unset" back shows
    // that saving an empty list does write the key.
    EXPECT_EQ(settings.getString("empty", "unset"), "");
    GameUtils::saveListByKey("list", {1, 2, 3});
    EXPECT_EQ(settings.getString("list"), "1,2,3");

    // The edits are plain function pointers, which works only because the lambdas capture nothing;
    // they reach the list through its key alone.
    struct Edit {
        const char* what;
        void (*apply)();
        const char* saved;
    };
    // The rows build on each other: each edit starts from the text the row before it left, so they
    // can't be reordered or dropped singly. With the last argument true, updating adds instead of
    // setting, so 1 + 5 gives 6. An update outside the list does nothing, an insert outside it
    // appends, and a removal outside it is clamped to the nearest end.
    const Edit edits[] = {
        {"set index 1", [] { GameUtils::updateListByKey("list", 1, 9, false); }, "1,9,3"},
        {"add to index 0", [] { GameUtils::updateListByKey("list", 0, 5, true); }, "6,9,3"},
        {"update past the end", [] { GameUtils::updateListByKey("list", 3, 5, false); }, "6,9,3"},
        {"update a negative index", [] { GameUtils::updateListByKey("list", -1, 5, false); }, "6,9,3"},
        {"insert at 1", [] { GameUtils::addDataToListByKey("list", 7, 1); }, "6,7,9,3"},
        {"insert past the end", [] { GameUtils::addDataToListByKey("list", 8, 10); }, "6,7,9,3,8"},
        {"insert at -1", [] { GameUtils::addDataToListByKey("list", 0, -1); }, "6,7,9,3,8,0"},
        {"remove -5: the first", [] { GameUtils::removeDataFromListByKey("list", -5); }, "7,9,3,8,0"},
        {"remove 99: the last", [] { GameUtils::removeDataFromListByKey("list", 99); }, "7,9,3,8"},
        {"remove 1", [] { GameUtils::removeDataFromListByKey("list", 1); }, "7,3,8"},
    };
    for (const Edit& e : edits) {
        e.apply();
        EXPECT_EQ(settings.getString("list"), e.saved) << e.what;
    }

    // Edits of an empty list change nothing; adding starts it.
    GameUtils::updateListByKey("none", 0, 1, false);
    // Removing clamps its index, so an empty list is the case where there is no nearest element to
    // fall back on.
    GameUtils::removeDataFromListByKey("none", 0);
    // Getting the fallback back shows that neither edit wrote the key, not even as an empty list.
    EXPECT_EQ(settings.getString("none", "unset"), "unset");
    GameUtils::addDataToListByKey("none", 3, 0);
    EXPECT_EQ(settings.getString("none"), "3");
}

TEST_F(GameUtilsTest, BarJoinedTextsAndShuffledLists) {
    // A bar follows each number, the last one included, so the text ends in a bar.
    EXPECT_EQ(GameUtils::getStringFromVector({3, -1, 0}), "3|-1|0|");
    EXPECT_EQ(GameUtils::getStringFromVector({}), "");
    EXPECT_EQ(GameUtils::getVectorFromString("3|-1|0|"), (std::vector<int>{3, -1, 0}));
    // A piece that is not a number reads as 0 and keeps its place, so the numbers after it would
    // not shift.
    EXPECT_EQ(GameUtils::getVectorFromString("5|x|"), (std::vector<int>{5, 0}));
    // The closing bar is optional when reading: the 4 after the last bar still counts.
    EXPECT_EQ(GameUtils::getVectorFromString("2|4"), (std::vector<int>{2, 4}));
    EXPECT_TRUE(GameUtils::getVectorFromString("").empty());

    EXPECT_EQ(GameUtils::getListByString("1,2,3,4,5,6", false), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The shuffled order can't be predicted, so the result is sorted before comparing. This checks
    // that no number is lost or doubled, not that the order changed, since a shuffle may also
    // return the order it was given.
    std::vector<int> shuffled = GameUtils::getListByString("1,2,3,4,5,6", true);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(GameUtilsTest, TransparentPointReadsRowsFromTheBottom) {
    // 2 x 2, rows stored top first: top row alphas 10, 200; bottom row 51, 50.
    const uint8_t rgba[] = {0, 0, 0, 10, 0, 0, 0, 200, 0, 0, 0, 51, 0, 0, 0, 50};
    engine::Image image;
    // Stops the test here on failure, since the cases below would mean nothing without the four
    // pixels.
    ASSERT_TRUE(image.initWithRawData(2, 2, rgba, false));
    // The point is passed by reference and the call writes the flipped row back into it, so a case
    // also names the y expected afterwards.
    struct Case {
        Vec2 point;
        int answer;
        float flippedY;
    };
    // Inside the image y becomes height - 1 - y, so 1.5 turns into 2 - 1 - 1.5 = -0.5, which
    // truncates to row 0. Outside it the answer is -1 and y stays as it was: (0, 2) keeps its 2.
    // An alpha equal to the limit of 50 still counts as transparent, 51 does not.
    const Case cases[] = {
        {{0, 0}, 0, 1},      // bottom-left: alpha 51
        {{1, 0}, 1, 1},      // bottom-right: alpha 50, at the threshold
        {{0, 1}, 1, 0},      // top-left: alpha 10
        {{1.9f, 1.5f}, 0, -0.5f},  // truncated to (1, row 0): alpha 200
        {{2, 0}, -1, 0}, {{0, 2}, -1, 2}, {{-0.5f, 0}, -1, 0}, {{0, -1}, -1, -1},
    };
    for (const Case& c : cases) {
        // A copy, because the call changes its argument while the failure message needs the point
        // as given.
        Vec2 p = c.point;
        EXPECT_EQ(GameUtils::isTransparentPoint(&image, p, 50), c.answer) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(p.y, c.flippedY);
    }
    Vec2 p(0, 0);
    // No image gives the same -1 as a point outside one.
    EXPECT_EQ(GameUtils::isTransparentPoint(nullptr, p, 50), -1);
}

TEST_F(GameUtilsTest, CollideRectsScaleAboutTheCentreAndKeepWorldSizes) {
    XFLayer* holder = layerAt({200, 100});
    // With the anchor in the corner, doubling the scale leaves the holder's origin at (200, 100).
    // A child at (10, 10) then lies at (200 + 2 * 10, 100 + 2 * 10) = (220, 120).
    holder->setAnchorPoint(Vec2());
    holder->setScale(2);
    XFLayer* inner = layerAt({10, 10}, holder);  // world (220, 120) 200 x 200
    Node* plain = Node::create();
    plain->setContentSize(engine::Size(40, 20));
    // The anchor is in the centre, so the position (50, 50) is the world point (300, 200) and the
    // 80 x 40 box starts 40 to the left of it and 20 below.
    plain->setAnchorPoint(Vec2(0.5f, 0.5f));
    plain->setPosition(Vec2(50, 50));
    holder->addChild(plain);  // world box (260, 180) 80 x 40

    EXPECT_EQ(GameUtils::getCollideRectInNode(inner, nullptr, {1, 1}), Rect(220, 120, 200, 200));
    // The centre (320, 220) stays put: 400 wide gives x = 320 - 200 = 120, and 100 high gives y =
    // 220 - 50 = 170.
    EXPECT_EQ(GameUtils::getCollideRectInNode(inner, nullptr, {2, 0.5f}), Rect(120, 170, 400, 100));
    EXPECT_EQ(GameUtils::getCollideRectInNode(plain, nullptr, {1, 1}), Rect(260, 180, 80, 40));
    // In the holder only the origin is converted: the size stays world-sized.
    EXPECT_EQ(GameUtils::getCollideRectInNode(inner, holder, {1, 1}), Rect(10, 10, 200, 200));
    // Without a node the rectangle is empty, even when a space to convert into is given.
    EXPECT_EQ(GameUtils::getCollideRectInNode(nullptr, holder, {1, 1}), Rect());

    // Tests in the other node's parent space.
    Node* probe = Node::create();
    probe->setPosition(Vec2(300, 300));
    m_scene->addChild(probe);
    // In the holder's space the probe is at ((300 - 200) / 2, (300 - 100) / 2) = (50, 100), within
    // the 10 to 210 of the full rectangle. Halved about its centre (110, 110) the rectangle spans
    // 60 to 160, which leaves x 50 out.
    EXPECT_TRUE(GameUtils::isNodeInsideOtherNode(probe, inner, {1, 1}));
    EXPECT_FALSE(GameUtils::isNodeInsideOtherNode(probe, inner, {0.5f, 0.5f}));
    EXPECT_TRUE(GameUtils::isNodeIntersectOtherNode(plain, inner, {1, 1}, {1, 1}));
    XFLayer* far = layerAt({700, 100});
    EXPECT_FALSE(GameUtils::isNodeIntersectOtherNode(far, inner, {1, 1}, {1, 1}));
    // The second pair of factors belongs to the second node. In the holder's space the far layer
    // starts at x 250, beyond the right edge of 210; making the inner rectangle four times as wide
    // about its centre carries that edge past it.
    EXPECT_TRUE(GameUtils::isNodeIntersectOtherNode(far, inner, {1, 1}, {4, 1}));

    engine::RefPtr<engine::Touch> touch(new engine::Touch(1, Vec2(150, 150)));
    // The pointer holds a reference of its own, so the one that came with new is given back at
    // once. From here the touch lives as long as the pointer.
    touch->release();
    EXPECT_TRUE(GameUtils::isTouchInsideNode(touch.get(), layerAt({100, 100}), {}));
    EXPECT_FALSE(GameUtils::isTouchInsideNode(touch.get(), far, {}));
    EXPECT_FALSE(GameUtils::isPointInsideCircle(Vec2(), nullptr, 10));
    // A negative radius never matches, not even for the node's own position; squaring it unchecked
    // would turn -1 into a radius of 1.
    EXPECT_FALSE(GameUtils::isPointInsideCircle(Vec2(300, 300), probe, -1));
    // The offset (3, 4) is exactly 5 long, so a point on the circle counts as inside.
    EXPECT_TRUE(GameUtils::isPointInsideCircle(Vec2(303, 304), probe, 5));
}

TEST_F(GameUtilsTest, LayerChangeKeepsTheWorldPositionAndTheActions) {
    XFLayer* from = layerAt({100, 50});
    XFLayer* to = layerAt({400, 300});
    // The two parents differ in scale as well as in place, so copying the position or only
    // shifting it would not keep the world point.
    to->setScale(0.5f);
    Node* node = Node::create();
    node->setPosition(Vec2(20, 30));
    from->addChild(node);
    // Started before the move to the other parent, to see whether a running action outlives it.
    node->runAction(engine::MoveBy::create(1.0f, Vec2(10, 0)));

    GameUtils::layerChange(node, to, 0);
    EXPECT_EQ(node->getParent(), to);
    // The node stood at (100 + 20, 50 + 30) = (120, 80) in the world; its new local position has
    // to map back to that point through the new parent.
    const Vec2 world = to->convertToWorldSpace(node->getPosition());
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 80, 1e-3);
    // Leaving a parent with the usual cleanup would stop the node's actions and make this 0.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const float placedX = node->getPosition().x;
    // Half of a one second move by 10 adds 5, counted in the new parent's units: the distance is
    // not rescaled for its smaller scale.
    m_app.step(2, 0.25);
    EXPECT_NEAR(node->getPosition().x, placedX + 5, 1e-3) << "the move keeps running in the new parent";

    // Delayed: nothing moves until the delay is over.
    GameUtils::layerChange(node, from, 0.5f);
    // 0.4 s of the 0.5 s delay; the two steps after the check bring it to 0.6 s.
    m_app.step(4, 0.1);
    EXPECT_EQ(node->getParent(), to);
    m_app.step(2, 0.1);
    EXPECT_EQ(node->getParent(), from);
}

TEST_F(GameUtilsTest, ToolSwingRestartsAndStopsToTheSavedRotation) {
    XFLayer* tool = layerAt({100, 100});
    tool->setRotation(30);
    // Has to follow setRotation: the swing turns around the saved rotation, called s below, and
    // stopping returns to it. Here s is 30.
    tool->saveCurrentRotation();

    GameUtils::playToolAnimation(tool, 0);
    GameUtils::playToolAnimation(tool, 0);
    EXPECT_EQ(tool->getNumberOfRunningActionsByTag(kGameUtilsToolSwing), 1u) << "a restart stops the first";
    m_app.step(14, kDt);  // 0.7 s: first swing to s - 20
    EXPECT_NEAR(tool->getRotation(), 10, 0.01);
    // The next 0.7 s cross the whole range to s + 20 = 50.
    m_app.step(14, kDt);
    EXPECT_NEAR(tool->getRotation(), 50, 0.01);
    // 0.35 s is half of the way back from 50 to 10, and the middle of that range is 30.
    m_app.step(7, kDt);
    EXPECT_NEAR(tool->getRotation(), 30, 0.5) << "sine ease in-out: halfway at half time";
    GameUtils::stopToolAnimation(tool);
    EXPECT_FLOAT_EQ(tool->getRotation(), 30);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);

    // Stopped while it still waits: nothing starts later, and the saved rotation is back.
    GameUtils::playToolAnimation(tool, 1.0f);
    // The wait runs under a tag of its own, so stopping has to drop this action as well as the
    // swing; otherwise the swing would start once the second is over.
    EXPECT_EQ(tool->getNumberOfRunningActionsByTag(kGameUtilsToolSwingDelay), 1u);
    // Turned away from 30 so that the check after the stop can tell a restored rotation from one
    // that was never touched.
    tool->setRotation(5);
    GameUtils::stopToolAnimation(tool);
    EXPECT_FLOAT_EQ(tool->getRotation(), 30);
    // 1.5 s, well past the dropped 1 s delay.
    m_app.step(30, kDt);
    EXPECT_FLOAT_EQ(tool->getRotation(), 30);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);

    // Null and plain nodes are ignored.
    GameUtils::playToolAnimation(nullptr, 0);
    Node* plain = Node::create();
    m_scene->addChild(plain);
    // A plain node carries no saved rotation to swing around, so no action may be started on it.
    GameUtils::playToolAnimation(plain, 0);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(GameUtilsTest, BlinkFadesOutWhenStoppedAndLeavesOtherNodesAlone) {
    XFLayer* hint = layerAt({100, 100});
    hint->setVisible(false);
    hint->setOpacity(200);
    GameUtils::spriteFadeInOut(hint, 0.5f);
    // The opacity drops to 0 inside the call, before the delay, so that the node does not flash at
    // its old 200 when it is shown.
    EXPECT_EQ(hint->getOpacity(), 0);
    // 0.45 s of the 0.5 s delay.
    m_app.step(9, kDt);
    EXPECT_FALSE(hint->isVisible()) << "still waiting";
    m_app.step(2, kDt);  // the delay is over: shown, fading in
    EXPECT_TRUE(hint->isVisible());
    m_app.step(10, kDt);
    const int peak = hint->getOpacity();
    // The fade in climbs past the 200 the node had before the call, so its old opacity is not the
    // upper limit.
    EXPECT_GT(peak, 200);
    m_app.step(5, kDt);
    EXPECT_LT(hint->getOpacity(), peak) << "fading out";
    EXPECT_GT(hint->getOpacity(), 0);

    GameUtils::spriteStopFadeInOut(hint);
    // The blink itself is gone at once; what brings the opacity down in the next 0.55 s is no
    // longer under its tag.
    EXPECT_EQ(hint->getNumberOfRunningActionsByTag(kGameUtilsBlink), 0u);
    m_app.step(11, kDt);
    EXPECT_EQ(hint->getOpacity(), 0);

    XFLayer* still = layerAt({300, 100});
    still->setOpacity(180);
    // This node never blinked, so stopping must not fade it out.
    GameUtils::spriteStopFadeInOut(still);
    m_app.step(11, kDt);
    EXPECT_EQ(still->getOpacity(), 180);
}

TEST_F(GameUtilsTest, FingerCyclesThreeTimesForACountBelowOneThenStopsTransparent) {
    Node* finger = Node::create();
    m_scene->addChild(finger);
    finger->setVisible(false);
    // The numbers after the two points are the first delay, the pause, whether to repeat forever,
    // and the count. A count of 0 gives three cycles. The pause of 3 s plays no part here: three
    // cycles of 1 s are over after 61 frames, or 3.05 s.
    GameUtils::playFingerTip(finger, Vec2(0, 0), Vec2(100, 0), 0, 3, false, 0);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getOpacity(), 0);
    // One cycle: fade in 0.15 s, move 0.7 s, fade out 0.15 s.
    m_app.step(10, kDt);
    EXPECT_NEAR(finger->getPosition().x, 50, 0.5);
    m_app.step(45, kDt);  // 2.75 s: the third cycle moves
    EXPECT_EQ(finger->getNumberOfRunningActionsByTag(kGameUtilsFinger), 1u);
    EXPECT_GT(finger->getPosition().x, 0);
    m_app.step(6, kDt);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(finger->getOpacity(), 0);

    // Forever after a first delay: nothing during the delay, then cycles with a pause between.
    GameUtils::playFingerTip(finger, Vec2(0, 0), Vec2(100, 0), 1.0f, 2.0f, true, 1);
    m_app.step(10, kDt);
    // The finger still stands where the last run left it: it goes to the start point when a cycle
    // begins, not when the call is made.
    EXPECT_EQ(finger->getPosition().x, 100) << "still waiting";
    m_app.step(30, kDt);  // 1 s cycle, then 1 s into the pause
    EXPECT_EQ(finger->getOpacity(), 0);
    // Counted from the call this is 4.5 s: 1 s delay, 1 s cycle, 2 s pause and half of the next
    // cycle, so the finger is about halfway again.
    m_app.step(50, kDt);  // past the 2 s pause: the next cycle is moving again
    EXPECT_LT(finger->getPosition().x, 100);
    EXPECT_GT(finger->getOpacity(), 0);
    GameUtils::stopFingerTip(finger);
    // Stopping makes the finger transparent at once, with no frame needed in between.
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    GameUtils::stopFingerTip(nullptr);
}

TEST_F(GameUtilsTest, RoundFingerGoesThereAndBackAtTheGivenSpeed) {
    Node* finger = Node::create();
    m_scene->addChild(finger);
    // The last argument is a speed, not a time: 200 units at 400 a second take 0.5 s each way.
    GameUtils::playFingerTipRound(finger, Vec2(0, 0), Vec2(200, 0), 0, 1, false, 1, 400);
    m_app.step(12, kDt);  // 0.1 s fade in + 0.5 s out
    EXPECT_NEAR(finger->getPosition().x, 200, 0.01);
    // 22 frames make 1.1 s: the fade in, the way out and the way back.
    m_app.step(10, kDt);
    EXPECT_NEAR(finger->getPosition().x, 0, 0.01);
    m_app.step(4, kDt);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);

    // A speed that is not above 0 makes the moves instant instead of endless.
    GameUtils::playFingerTipRound(finger, Vec2(0, 0), Vec2(200, 0), 0, 1, false, 1, 0);
    m_app.step(6, kDt);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
}

}  // namespace
