// The intro video scene: the video request in device pixels with and without the skip button,
// and the switch to game 1 whatever the callback reports (and none once the scene has gone).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "gl/spare/SpareTestSupport.h"
#include "scene/switcher/Loading.h"
#include "scene/base/PBase.h"
#include "spare/CGMovie.h"

namespace {

constexpr int kVideoCode = 90;

// Twice the design size, so device pixels are exactly twice the design units.
class CGMovieTest : public sparetest::SpareGL {
protected:
    CGMovieTest() : SpareGL(engine::Size(2726, 1536)) {}
    void SetUp() override {
        SpareGL::SetUp();
        Loading::s_isLoading = false;
        XFUtils::start();
    }
    std::string openMovie() {
        m_app.director()->replaceScene(CGMovie::createScene());
        m_app.step(3);
        const auto requests = m_app.host().requestsWithCode(kVideoCode);
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? std::string() : requests.back().text;
    }
    // The game number of the scene the director runs (0 when none is a game scene).
    GameNumber runningGame() {
        engine::Scene* running = m_app.director()->getRunningScene();
        if (!running) return 0;
        for (engine::Node* child : running->getChildren())
            if (auto* game = dynamic_cast<PBase*>(child)) return game->getGameNumber();
        return 0;
    }
    const std::string kVideo = engine::Files::getInstance().fullPath("movie/cg.mp4");
};

TEST_F(CGMovieTest, FirstRunAsksForTheVideoWithoutASkipButton) {
    ASSERT_TRUE(XFUtils::isFirstRunAfterInstall());
    EXPECT_EQ(openMovie(), kVideo + "||0,0,0,0|0,0,0,0");
}

TEST_F(CGMovieTest, LaterRunsPutTheSkipButtonTopRightInDevicePixels) {
    engine::SavedSettings::getInstance().setBool("isFirstRunAfterInstall", false);
    engine::Image button;
    ASSERT_TRUE(button.initWithImageFile(engine::Files::getInstance().fullPath("button/next.png")));
    const int w = button.width(), h = button.height();
    char rect[64];
    std::snprintf(rect, sizeof rect, "%d,%d,%d,%d", 2 * (1363 - w - 20), 2 * 20, 2 * w, 2 * h);
    EXPECT_EQ(openMovie(),
              kVideo + "|" + engine::Files::getInstance().fullPath("button/next.png") + "|" + rect + "|0,0,0,0");
    EXPECT_EQ(CGMovie::skipButtonRect(false), engine::Rect(1363 - w - 20, 20, w, h));
}

TEST_F(CGMovieTest, AnyCallbackSwitchesToGameOne) {
    for (int result : {1, 0, -1}) {
        Loading::s_isLoading = false;
        m_app.host().clearRequests();
        openMovie();
        ASSERT_FALSE(Loading::s_isLoading);
        m_app.host().reply(result, "whatever", kVideoCode);
        m_app.step(2);
        EXPECT_TRUE(Loading::s_isLoading) << result;
        // The rabbit's layout is preloaded on the worker threads: poll with a cap.
        EXPECT_TRUE(m_app.runUntil([] { return !Loading::s_isLoading; }, 60 * 20)) << result;
        EXPECT_EQ(runningGame(), game_number::kRabbit) << result;
    }
}

TEST_F(CGMovieTest, AReplyAfterTheSceneHasGoneIsDropped) {
    openMovie();
    m_app.director()->replaceScene(engine::Scene::create());
    m_app.step(3);
    m_app.host().reply(1, "", kVideoCode);
    m_app.step(3);
    EXPECT_FALSE(Loading::s_isLoading);
}

}  // namespace
