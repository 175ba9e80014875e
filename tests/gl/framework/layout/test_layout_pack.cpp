// The generated asset pack's layouts: every game layout loads, and one screen draws as its
// reference image.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"

using engine::HeadlessApp;

namespace {

// Starts a headless app with GL, creates each JSON layout in the game folder without adding it to
// the scene, then shows one in the running scene and compares the drawn frame with a stored
// picture.
HeadlessApp::Options options() {
    HeadlessApp::Options o;
    o.frame = engine::Size(341, 192);
    o.withGL = true;
    o.referenceFolder = PETSALON_TEST_DATA "/layout/";
    return o;
}

using LayoutPack = GameFixture;

TEST_F(LayoutPack, EveryGameLayoutLoadsAndOneScreenDraws) {
    HeadlessApp app(options());
    ASSERT_TRUE(app.hasGL());
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    app.director()->runWithScene(scene.get());
    app.step();

    // The directory iterator needs a real path, while create() below takes the name relative to
    // the search path.
    const std::string folder = engine::Files::getInstance().fullPath("game/json");
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        XFLayerJson* layout = XFLayerJson::create("game/json/" + name);
        // Not fatal, so one run names every layout that fails.
        EXPECT_NE(layout, nullptr) << name;
    }

    XFLayerJson* screen = XFLayerJson::create("game/json/p061_loading1.json");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    // The step draws the newly added layout before the screen is read.
    app.step();
    EXPECT_TRUE(app.compareReference("pack-loading1", app.screenImage(), 2)) << "see the diff folder";
}

}  // namespace
