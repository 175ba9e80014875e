// The hit tests (GameUtilsHitTests.cpp) and the staging helpers (GameUtilsStaging.cpp) over the
// stepped clock without GL: the box and distance hit tests, the blank share of an image, label
// copies, staged moves and the zoom about a focus, the path and physics-shape files and the
// length of a skeleton animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/utils/GameUtils.h"
#include "unit/framework/touch/FrameworkFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

using GameUtilsHitsAndStaging = FrameworkFixture;

// The moves here last fractions of a second, so loops of 10 to 40 frames (0.5 to 2 s) carry them
// past their end.
constexpr double kDt = 0.05;

// A plain node of the size with its lower-left corner at `origin` in the scene.
Node* boxAt(engine::Node* parent, const Vec2& origin, float w, float h) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(w, h));
    // The anchor in the corner makes the position the lower-left corner and lets a scaled box grow
    // up and to the right from there.
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(origin);
    // From here the parent keeps the node alive; callers only borrow the returned pointer.
    parent->addChild(node);
    return node;
}

TEST_F(GameUtilsHitsAndStaging, BoxAndDistanceHitTests) {
    // The two boxes leave a gap from x 100 to 150, and their centres (50, 50) and (200, 50) lie
    // 150 apart. The cases below work out from these numbers.
    Node* a = boxAt(m_scene.get(), {0, 0}, 100, 100);
    Node* b = boxAt(m_scene.get(), {150, 0}, 100, 100);
    struct Case {
        const char* what;
        bool got;
        bool expected;
    };
    // The calls run while the table is built, so the loop only compares answers. The centre test
    // has a fixed limit of 20, with 20 itself still a hit. An area reaches its size to both sides
    // of the point: 30 around x 120 spans 90 to 150 and meets the box ending at 100; 10 around x
    // 95 ends at 105, which meets b moved to 100 but not b moved to 110.
    const Case cases[] = {
        {"points 5 apart, distance 5", GameUtils::isOneCollideWithOne(Vec2(0, 0), Vec2(3, 4), 5), true},
        {"points 5 apart, distance 4.9", GameUtils::isOneCollideWithOne(Vec2(0, 0), Vec2(3, 4), 4.9f), false},
        {"boxes apart", GameUtils::isOneCollideWithOne(a, b, false, Vec2(), Vec2()), false},
        {"centres 150 apart", GameUtils::isOneCollideWithOne(a, b, true, Vec2(), Vec2()), false},
        {"centres moved to 20 apart", GameUtils::isOneCollideWithOne(a, b, true, Vec2(130, 0), Vec2()), true},
        {"centres moved to 21 apart", GameUtils::isOneCollideWithOne(a, b, true, Vec2(129, 0), Vec2()), false},
        {"point in box", GameUtils::isOneCollideWithOne(Vec2(120, 50), a, false, 30, 30), false},
        {"area around point meets box", GameUtils::isOneCollideWithOne(Vec2(120, 50), a, true, 30, 30), true},
        {"b moved left meets a", GameUtils::isOneCollideWithOne(a, b, -60, 0, 0, 0), true},
        {"b grown leftwards is still apart", GameUtils::isOneCollideWithOne(a, b, 0, 0, -10, 0), false},
        {"point in b moved left", GameUtils::isOneCollideWithOne(Vec2(120, 50), b, -40, 0, 0, 0, false, 0, 0), true},
        {"area meets b moved", GameUtils::isOneCollideWithOne(Vec2(95, 50), b, -50, 0, 0, 0, true, 10, 10), true},
        {"area misses b moved less", GameUtils::isOneCollideWithOne(Vec2(95, 50), b, -40, 0, 0, 0, true, 10, 10), false},
        {"centres 150 apart within 150", GameUtils::isOneCollideWithAnotherOne(a, b, 150), true},
        {"centres 150 apart within 149", GameUtils::isOneCollideWithAnotherOne(a, b, 149), false},
        {"rotated rectangles", GameUtils::isCollideForRotateRect(a, a), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // Node distances: positions compared in the first node's parent space, strictly below.
    Node* holder = boxAt(m_scene.get(), {1000, 0}, 10, 10);
    // The raw positions of a and c are 850 apart, so this node is a hit only if its position is
    // first converted out of its own parent.
    Node* c = boxAt(holder, {-850, 0}, 10, 10);  // world (150, 0), as b
    // The answer is the squared distance, 150 * 150 = 22500, while the limit is given unsquared.
    EXPECT_FLOAT_EQ(GameUtils::getNodeCloseToOtherNode(a, c, 151), 22500);
    // A distance equal to the limit is no hit here, unlike in isOneCollideWithAnotherOne above,
    // where 150 within 150 counts. No hit is -1, since 0 is the answer for two nodes at the same
    // place.
    EXPECT_EQ(GameUtils::getNodeCloseToOtherNode(a, c, 150), -1);
    EXPECT_TRUE(GameUtils::isNodeCloseToOtherNode(a, c, 151));
    EXPECT_FALSE(GameUtils::isNodeCloseToOtherNode(a, c, 150));
}

TEST_F(GameUtilsHitsAndStaging, TouchTestsInTheNodesOwnSpace) {
    Node* holder = boxAt(m_scene.get(), {100, 100}, 10, 10);
    // The scale separates world units from node units: the 50 x 50 box covers 100 x 100 in the
    // world, and the radius of 10 reaches 20 world units.
    holder->setScale(2);
    Node* node = boxAt(holder, {0, 0}, 50, 50);  // world 100..200
    struct Case {
        Vec2 at;
        bool inContent;
        bool inRadius10;
    };
    // The distance is measured from the centre of the content in node units: a touch at x 175 is
    // 25 world units from 150, which is 25 / 2 = 12.5 and beyond the radius, although it is still
    // inside the box.
    const Case cases[] = {
        {{150, 150}, true, true},   // the centre of the content
        {{165, 150}, true, true},   // 7.5 node units away
        {{175, 150}, true, false},  // 12.5 away
        {{99, 150}, false, false},
        {{201, 150}, false, false},
    };
    for (const Case& c : cases) {
        engine::Touch touch(1, c.at);
        EXPECT_EQ(GameUtils::TouchInNode(node, &touch), c.inContent) << c.at.x;
        EXPECT_EQ(GameUtils::isTouchInsideNode(&touch, node, 10.0f, engine::Size()), c.inRadius10) << c.at.x;
    }
    // A missing touch is a miss.
    EXPECT_FALSE(GameUtils::TouchInNode(node, nullptr));
}

TEST_F(GameUtilsHitsAndStaging, BlankShareSamplesEveryFourthPixelAndRow) {
    // 5 x 5: samples at x, y in {0, 4}; alphas there 30 (blank), 31, 0 (blank), 255.
    std::vector<uint8_t> rgba(5 * 5 * 4, 255);
    // Gives a reference into the buffer so that the lines below can write through it; the return
    // type has to be spelled out, as a lambda returns a copy by default. Alpha is the last of four
    // bytes: x 4 in row 0 is byte (0 * 5 + 4) * 4 + 3 = 19.
    auto alpha = [&](int x, int row) -> uint8_t& { return rgba[(row * 5 + x) * 4 + 3]; };
    // 30 is the highest alpha that counts as blank; the 31 on the next line is the first that
    // doesn't.
    alpha(0, 0) = 30;
    alpha(4, 0) = 31;
    alpha(0, 4) = 0;
    alpha(1, 1) = 0;  // not sampled
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(5, 5, rgba.data(), false));
    // Two of the four samples are blank. Were all 25 pixels read, the three low alphas would give
    // 3 / 25 = 0.12 instead.
    EXPECT_FLOAT_EQ(GameUtils::getImgBlankspace(&image), 0.5f);
    // No image counts as not blank at all.
    EXPECT_EQ(GameUtils::getImgBlankspace(nullptr), 0);
}

TEST_F(GameUtilsHitsAndStaging, CopyLabelCopiesTheLookIntoTheTarget) {
    Node* source = boxAt(m_scene.get(), {0, 0}, 10, 10);
    Node* target = boxAt(m_scene.get(), {0, 0}, 10, 10);
    engine::Label* label = engine::Label::createWithSystemFont("Share", "Arial", 30);
    label->setName("btnLb");
    // Anchor, scale, position, alignment and order are all given unusual values, with a different
    // scale for each axis, so that a property the copy forgets shows up as a difference.
    label->setAnchorPoint(Vec2(0, 1));
    label->setScale(0.5f, 2);
    label->setPosition(Vec2(12, 34));
    label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    source->addChild(label, 7);

    // The colour comes from this argument and not from the source label.
    engine::Label* copy = GameUtils::copyLabel(source, target, "btnLb", engine::Color3B(85, 85, 85));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), target);
    EXPECT_EQ(copy->getName(), "btnLb");
    EXPECT_EQ(copy->getString(), "Share");
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 2);
    EXPECT_EQ(copy->getPosition(), Vec2(12, 34));
    EXPECT_EQ(copy->getLocalZOrder(), 7);
    EXPECT_EQ(copy->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(copy->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
    EXPECT_EQ(copy->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(copy->getSystemFontSize(), 30);
    EXPECT_EQ(copy->getColor().r, 85);

    // No child of the name, or a child that is not a label: nothing is added.
    boxAt(source, {0, 0}, 1, 1)->setName("plain");
    EXPECT_EQ(GameUtils::copyLabel(source, target, "missing", {}), nullptr);
    EXPECT_EQ(GameUtils::copyLabel(source, target, "plain", {}), nullptr);
    // Only the copy from the first call is there; the two refused calls added no empty label.
    EXPECT_EQ(target->getChildrenCount(), 1);
}

TEST_F(GameUtilsHitsAndStaging, BoardMovesRunTheirActionsInOrder) {
    Node* board = boxAt(m_scene.get(), {0, 0}, 10, 10);
    std::vector<std::string> calls;
    // The text is captured by value because the action runs frames later, when the argument is
    // long gone; the list and the board outlive it. The entry records where the board stands at
    // the moment the action runs, which shows the order of moves and calls together.
    auto mark = [&calls, board](const std::string& what) {
        return engine::CallFunction::create([&calls, board, what] {
            calls.push_back(what + " at " + std::to_string(static_cast<int>(board->getPosition().x)));
        });
    };
    // The board goes to the second point, runs the first action there, comes back to the first
    // point and runs the second action, all within the 2 s stepped below.
    GameUtils::changeBoardKind(board, Vec2(0, 0), Vec2(300, 0), mark("middle"), mark("end"));
    for (int i = 0; i < 40; ++i) m_app.step(1, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle at 300", "end at 0"}));

    calls.clear();
    // The two numbers are the delay and the duration. The board may not move before 0.5 s have
    // passed, and the frames up to the next check add up to 0.45 s.
    GameUtils::moveInSlaverLayer(board, Vec2(80, 0), 0.5f, 0.5f, mark("in"), "Common:none");
    m_app.step(1, kDt);
    m_app.step(1, 0.4);
    EXPECT_EQ(board->getPosition(), Vec2(0, 0));  // still waiting for its delay
    // Another second covers the rest of the delay and the 0.5 s move.
    for (int i = 0; i < 20; ++i) m_app.step(1, kDt);
    // Moving out works without an end action: the null must not end up in a sequence or cut the
    // move short.
    GameUtils::moveOutSlaverLayer(board, Vec2(-40, 0), 0, 0.5f, nullptr);
    for (int i = 0; i < 20; ++i) m_app.step(1, kDt);
    // The list was cleared before, so this also shows that the action ran once only.
    EXPECT_EQ(calls, (std::vector<std::string>{"in at 80"}));
    EXPECT_EQ(board->getPosition(), Vec2(-40, 0));

    // Null nodes are passed over.
    GameUtils::moveInSlaverLayer(nullptr, Vec2(), 0, 0, nullptr, "");
    GameUtils::moveOutSlaverLayer(nullptr, Vec2(), 0, 0, nullptr);
    GameUtils::changeBoardKind(nullptr, Vec2(), Vec2(), nullptr, nullptr);
}

TEST_F(GameUtilsHitsAndStaging, SelectedItemMovesOutOthersGoHome) {
    std::vector<XFSprite*> items;
    for (int i = 0; i < 3; ++i) {
        XFSprite* item = XFSprite::create();
        item->setPosition(Vec2(0, i * 100.0f));
        // Saves x 0 as the home place before the item is pushed to x 70; the moves below go by the
        // saved place and not by the current one.
        item->saveCurrentPosition();
        item->setPosition(Vec2(70, i * 100.0f));  // out of place
        m_scene->addChild(item);
        items.push_back(item);
    }
    // A gap in the list has to be passed over, not dereferenced.
    items.push_back(nullptr);
    GameUtils::moveOutSelectItem(1, items);
    for (int i = 0; i < 10; ++i) m_app.step(1, kDt);
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 0));
    // The selected item ends 50 to the right of its saved place: 0 + 50, not 70 + 50.
    EXPECT_EQ(items[1]->getPosition(), Vec2(50, 100));
    EXPECT_EQ(items[2]->getPosition(), Vec2(0, 200));
}

TEST_F(GameUtilsHitsAndStaging, ZoomKeepsTheFocusInPlaceAndZoomOutRestores) {
    XFSprite* node = XFSprite::create();
    node->setContentSize(engine::Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(50, 50));
    m_scene->addChild(node);
    // The focus lies off the centre, at (25, 75). Scaled by (2, 3) about the centre it would drift
    // to (50 - 25 * 2, 50 + 25 * 3) = (0, 125), so the checks below would notice a zoom that
    // ignores it.
    Node* focus = boxAt(node, {25, 75}, 1, 1);
    const Vec2 focusWorld = node->convertToWorldSpace(focus->getPosition());

    int done = 0;
    // Makes a new action for each call, so that no action is part of two running sequences.
    auto count = [&done] { return engine::CallFunction::create([&done] { ++done; }); };
    GameUtils::nodeZoomIn(node, focus, count(), Vec2(2, 3), true);
    // Taken before any frame has run: the change of anchor must be balanced by a change of
    // position within the call, or the picture would jump before the zoom starts.
    const Vec2 afterAnchor = node->convertToWorldSpace(focus->getPosition());
    EXPECT_NEAR(afterAnchor.x, focusWorld.x, 1e-3);
    EXPECT_NEAR(afterAnchor.y, focusWorld.y, 1e-3);
    // 0.6 s, long enough for the zoom and its end action.
    for (int i = 0; i < 12; ++i) m_app.step(1, kDt);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    const Vec2 zoomed = node->convertToWorldSpace(focus->getPosition());
    EXPECT_NEAR(zoomed.x, focusWorld.x, 1e-3);
    EXPECT_NEAR(zoomed.y, focusWorld.y, 1e-3);
    EXPECT_EQ(done, 1);

    GameUtils::nodeZoomOut(node, count(), false);
    m_app.step(1, kDt);
    // This call must not start a second zoom on top of the first or run its own end action: the
    // count goes from 1 to 2, not 3.
    GameUtils::nodeZoomOut(node, count(), false);  // refused while the first runs
    for (int i = 0; i < 12; ++i) m_app.step(1, kDt);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    // Anchor and position return together with the scale; restoring only one of the two would
    // leave the node shifted.
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    // Nothing stays attached to the node through its user data once the zoom has been undone.
    EXPECT_EQ(node->getUserData(), nullptr);

    // A plain node has no saved properties: nothing happens.
    Node* plain = boxAt(m_scene.get(), {0, 0}, 10, 10);
    GameUtils::nodeZoomIn(plain, focus, nullptr, Vec2(2, 2), false);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

TEST_F(GameUtilsHitsAndStaging, PathFileGivesSegmentsAndCurves) {
    const std::string file = PETSALON_TEST_DATA "/pathfiles/path.plist";
    const engine::BezierConfig first = GameUtils::GetOneBezierConfig(file);
    EXPECT_EQ(first.controlPoint1, Vec2(20, 30));
    EXPECT_EQ(first.controlPoint2, Vec2(90, 40));
    EXPECT_EQ(first.endPosition, Vec2(110, 10));
    const engine::BezierConfig none = GameUtils::GetOneBezierConfig(PETSALON_TEST_DATA "/pathfiles/shapes.plist");
    // A file without a path gives a curve with its points at zero rather than an error, so callers
    // can't tell it from a real curve that ends at the origin.
    EXPECT_EQ(none.endPosition, Vec2());

    // The path is moved so that its first point lands on the node's position plus the parent's
    // anchor offset (here (50, 50)).
    Node* parent = boxAt(m_scene.get(), {0, 0}, 100, 100);
    // Half of 100 x 100 is the (50, 50) offset, so the node at (200, 300) makes the path start at
    // (250, 350).
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    Node* node = boxAt(parent, {200, 300}, 1, 1);
    // Both forms are read from the same file; the node has to be back at (200, 300) before the
    // second pass, because the path is placed by where the node stands when it is read.
    for (bool closed : {false, true}) {
        std::vector<std::vector<engine::Action*>> curves = GameUtils::readBezierAction(node, file, 0.5f, closed);
        ASSERT_EQ(curves.size(), 2u);
        ASSERT_EQ(curves[0].size(), 3u);
        EXPECT_EQ(curves[1].size(), 1u);  // index 7 is outside the points: skipped
        std::vector<engine::FiniteTimeAction*> steps;
        // The downcast is unchecked and right only as long as the reader returns finite actions,
        // which is also what a sequence needs.
        for (engine::Action* a : curves[0]) steps.push_back(static_cast<engine::FiniteTimeAction*>(a));
        // Moved away after reading, to show that the steps end at fixed points and not relative to
        // where the node is when they run.
        node->setPosition(Vec2(-1, -1));
        node->runAction(engine::Sequence::create(steps));
        m_app.step(1, kDt);
        // Together with the frame before, 31 frames make 1.55 s, enough for three steps of up to
        // 0.5 s each.
        for (int i = 0; i < 30; ++i) m_app.step(1, kDt);
        // A closed path returns to its first point, (250, 350); an open one stays at its last, 100
        // further right and 50 higher.
        EXPECT_EQ(node->getPosition(), closed ? Vec2(250, 350) : Vec2(350, 400)) << closed;
        node->setPosition(Vec2(200, 300));
    }
}

TEST_F(GameUtilsHitsAndStaging, ShapeFileGivesEveryPolygon) {
    std::vector<std::vector<Vec2>> polygons;
    ASSERT_TRUE(GameUtils::getPhysicalVec2WithFile(PETSALON_TEST_DATA "/pathfiles/shapes.plist", polygons));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], (std::vector<Vec2>{{0, 0}, {4, 0}, {0, 3}}));
    EXPECT_EQ(polygons[1], (std::vector<Vec2>{{1.5f, -2}, {5, 5}, {-1, 5}, {0, 1}}));
    // A file without shapes answers false and leaves the list alone: the two polygons read before
    // are still there.
    EXPECT_FALSE(GameUtils::getPhysicalVec2WithFile(PETSALON_TEST_DATA "/pathfiles/path.plist", polygons));
    EXPECT_EQ(polygons.size(), 2u);
}

TEST_F(GameUtilsHitsAndStaging, AnimationDurationIsTheLastKeyOrZero) {
    // No atlas is needed, because the skeleton below has a bone but nothing to draw. The reader
    // keeps using this loader, so it has to be declared first and outlive it.
    engine::AttachmentLoader loader(nullptr);
    engine::SkeletonJsonReader reader(&loader);
    auto data = reader.readText(R"({"bones":[{"name":"root"}],"animations":{
        "swing":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":0.75,"angle":30}]}}}}})");
    ASSERT_TRUE(data) << reader.error();
    engine::RefPtr<XFSkeletonAnimation> node = XFSkeletonAnimation::createWithData(data.get());
    ASSERT_TRUE(node);
    // The later of the two rotate keys, at 0.75 s, sets the length.
    EXPECT_FLOAT_EQ(GameUtils::animationDuration(node.get(), "swing"), 0.75f);
    // An unknown animation and a missing node both give 0, the same as an animation without
    // length.
    EXPECT_EQ(GameUtils::animationDuration(node.get(), "missing"), 0.0f);
    EXPECT_EQ(GameUtils::animationDuration(nullptr, "swing"), 0.0f);
    node = nullptr;
}

}  // namespace
