// The scripted player keeps its promises: a sweep moves the working point over the whole box in
// rows no further apart than asked, never more than 8 points per move; a wait that runs out fails
// the test with what it waited for.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFLayer.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Vec2;

TEST(ScriptedPlayer, SweepsTheBoxInRowsWithTheSpacingItPromises) {
    engine::HeadlessApp app;
    engine::Scene* scene = engine::Scene::create();
    XFLayer* tool = XFLayer::create();
    tool->setContentSize(engine::Size(40, 40));
    tool->setPosition(Vec2(600, 400));
    XFLayer* tip = XFLayer::create();
    tip->setName("touch_node");
    tip->setPosition(Vec2(30, 30));
    tip->setContentSize(engine::Size(24, 24));
    tool->addChild(tip);
    tool->setOnWillMoveTo([](engine::Node*, XFTouchEvent*) { return true; });
    scene->addChild(tool);
    app.director()->runWithScene(scene);
    app.step();

    scripted::ScriptedPlayer player(app);
    player.press(Vec2(640, 440));
    const Vec2 offset = scripted::worldOf(tip) - player.finger();
    const engine::Rect box(200, 150, 100, 45);
    player.sweep(tip, box, 10);

    const std::vector<Vec2>& path = player.path();
    ASSERT_GT(path.size(), 20u);
    for (size_t i = 1; i < path.size(); ++i) ASSERT_LE(path[i].distance(path[i - 1]), 8.0f + 1e-3f) << i;
    // The rows: every y the working point ran along, each crossing the whole width.
    std::vector<float> rows;
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1] + offset, b = path[i] + offset;
        if (std::fabs(a.y - b.y) > 1e-3f || a.y < box.getMinY() - 1e-3f) continue;
        if (rows.empty() || std::fabs(rows.back() - a.y) > 1e-3f) rows.push_back(a.y);
        minX = std::min({minX, a.x, b.x});
        maxX = std::max({maxX, a.x, b.x});
    }
    ASSERT_GE(rows.size(), 5u);
    EXPECT_FLOAT_EQ(rows.front(), box.getMinY());
    EXPECT_FLOAT_EQ(rows.back(), box.getMaxY());
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i] - rows[i - 1], 10.0f + 1e-3f);
    EXPECT_FLOAT_EQ(minX, box.getMinX());
    EXPECT_FLOAT_EQ(maxX, box.getMaxX());
    // The node followed: the working point ends on the last point.
    EXPECT_LT(scripted::worldOf(tip).distance(path.back() + offset), 1e-3f);
    player.release();
}

TEST(ScriptedPlayer, AWaitThatRunsOutFailsWithWhatItWaitedFor) {
    engine::HeadlessApp app;
    app.director()->runWithScene(engine::Scene::create());
    scripted::ScriptedPlayer player(app);
    EXPECT_NONFATAL_FAILURE(player.waitUntil([] { return false; }, 12, "the tool to arrive"),
                            "gave up waiting for the tool to arrive after 12 frames");
    int frames = 0;
    EXPECT_TRUE(player.waitUntil([&] { return ++frames > 3; }, 12, "three frames"));
}

}  // namespace
