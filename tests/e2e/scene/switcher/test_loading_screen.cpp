// The loading screen on the generated asset pack with headless GL: both loading layouts come up
// with their skeletons and animations, the panda's line fits before the caches are emptied, the
// last screenshot is let go on the way, and the next scene is drawn in the end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Animation.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/bridge/XFUtils.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"

namespace {

constexpr GameNumber kRed = 921;

// A scene root filling the window with red.
engine::Node* createRedScene(void*) {
    return engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 1363, 768);
}
PLoader s_redRecord(kRed, &createRedScene, nullptr);

class LoadingScreenGL : public ::testing::Test {
protected:
    LoadingScreenGL() : app(options()) {}
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o;
        o.withGL = true;
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        XFUtils::resetState();
        Loading::s_isLoading = false;
        app.director()->runWithScene(engine::Scene::create());
        app.step();
    }
    void TearDown() override { XFUtils::resetState(); }

    Loading* loadingLayer() const {
        engine::Scene* scene = app.director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* loading = dynamic_cast<Loading*>(child)) return loading;
        return nullptr;
    }
    // Steps 1/60 s frames for `seconds`.
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }

    engine::HeadlessApp app;
};

TEST_F(LoadingScreenGL, ReleasesTheLastScreenshotAndDrawsTheNextScene) {
    XFUtils::captureScreenFromFile("game/p06x_loading/bg1.png");
    ASSERT_NE(XFUtils::getLastScreenShotTexture(), nullptr);
    Loading::gotoScene(kRed, nullptr, false);
    app.step();
    ASSERT_NE(loadingLayer(), nullptr);
    EXPECT_NE(loadingLayer()->getLoadingLayout(), nullptr);
    run(2.6);  // the load phase has begun, nothing released yet
    EXPECT_NE(XFUtils::getLastScreenShotTexture(), nullptr);
    run(0.2);  // past 2.7 s
    EXPECT_EQ(XFUtils::getLastScreenShotTexture(), nullptr);
    run(2.0);  // past 4.4 s: the next scene is shown
    EXPECT_FALSE(Loading::s_isLoading);
    const engine::Color4B centre = app.pixelAt(681, 384);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
}

TEST_F(LoadingScreenGL, BothLoadingLayoutsShowTheirAnimations) {
    const char* const firstAnimation[2] = {"aniIn", "aniIdle01"};
    std::set<int> seen;
    for (long seed = 1; seed < 40 && seen.size() < 2; ++seed) {
        engine::srand48(seed);
        Loading::gotoScene(kRed, nullptr, false);
        app.step();
        Loading* loading = loadingLayer();
        ASSERT_NE(loading, nullptr);
        const int choice = loading->getLayoutChoice();
        if (!seen.insert(choice).second) {
            run(5);
            continue;
        }
        SCOPED_TRACE(choice);
        ASSERT_NE(loading->getLoadingLayout(), nullptr);
        XFSkeletonAnimation* skeleton = loading->getLoadingSkeleton();
        ASSERT_NE(skeleton, nullptr) << "the loading layout's skeleton";
        if (choice == 0) {
            EXPECT_FLOAT_EQ(skeleton->getPositionX(), loading->getPlayAreaRect().getMaxX());
            // The panda speaks after walking in; every sound record goes 1.9 s after entering.
            const engine::Animation* walk = skeleton->getAnimation("aniIn");
            ASSERT_NE(walk, nullptr);
            EXPECT_LT(walk->duration(), 1.6f);
            EXPECT_NE(skeleton->getAnimation("aniIdle"), nullptr);
        } else {
            EXPECT_NE(skeleton->getAnimation("aniIdle02"), nullptr);
        }
        run(1.2);  // past 1.1 s: the loading animation plays
        EXPECT_EQ(skeleton->getPlayingAnimationName(), firstAnimation[choice]);
        run(3.8);
        EXPECT_FALSE(Loading::s_isLoading);
    }
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
