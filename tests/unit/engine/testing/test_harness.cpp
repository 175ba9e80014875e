/*
 * Checks the headless harness by running it: frames are counted against the Director's total, time
 * against the manual clock, and leftovers after the harness goes out of scope. The folder name and
 * the node count are kept outside that scope so that they can be compared once teardown has run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

TEST(HeadlessApp, RunUntilReportsItsCap) {
    HeadlessApp app;
    app.director()->runWithScene(Scene::create());
    int frames = 0;
    const auto never = app.runUntil([&] { return false; }, 30);
    EXPECT_FALSE(never);
    EXPECT_EQ(never.frames, 30);
    EXPECT_NE(never.message.find("30 frames"), std::string::npos) << never.message;

    const uint64_t before = app.director()->getTotalFrames();
    // The condition is tested before each frame: the sixth test sees 6 > 5, by which time five
    // frames have run.
    const auto reached = app.runUntil([&] { return ++frames > 5; }, 30);
    EXPECT_TRUE(reached);
    EXPECT_EQ(reached.frames, 5);
    EXPECT_EQ(app.director()->getTotalFrames() - before, 5u);
}

TEST(HeadlessApp, OwnsClockLogAndFolderUntilTeardown) {
    std::string folder;
    const long nodesBefore = LiveObjects::count(ObjectKind::Node);
    {
        HeadlessApp app;
        folder = app.writableFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        const int64_t start = engine::clock().nowMs();
        app.advanceClock(1500);
        app.step(60);
        // 1500 ms by hand plus 60 frames of 1/60 s, 1000 ms, make 2500.
        EXPECT_EQ(engine::clock().nowMs() - start, 2500);
        logf(kLogDebug, "XFUtils", "%s: %s", "probe", "one");
        EXPECT_EQ(app.logLines("XFUtils"), std::vector<std::string>{"probe: one"});
        Scene* scene = Scene::create();
        app.director()->runWithScene(scene);
        app.step();
        EXPECT_EQ(scene->getContentSize(), Size(1363, 768));
        EXPECT_GE(app.liveObjects(ObjectKind::Node), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Director::peekInstance(), nullptr);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Node), nodesBefore) << "teardown frees the scene";
}

}  // namespace
