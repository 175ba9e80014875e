// The intro video scene: the video request in device pixels with and without the skip button,
// and the switch to game 1 whatever the callback reports (and none once the scene has gone).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "gl/spare/SpareTestSupport.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "spare/CGMovie.h"

namespace {

bool s_standInMade = false;
engine::Node* createStandIn(void*) {
    s_standInMade = true;
    return engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 1363, 768);
}
// Game 1 for this test program when no rabbit scene is linked in (the first record stays).
PLoader s_rabbitStandIn(game_number::kRabbit, &createStandIn, nullptr);

constexpr int kVideoCode = 90;

// Twice the design size, so device pixels are exactly twice the design units.
class CGMovieTest : public sparetest::SpareGL {
protected:
    CGMovieTest() : SpareGL(engine::Size(2726, 1536)) {}
    void SetUp() override {
        SpareGL::SetUp();
        Loading::s_isLoading = false;
        s_standInMade = false;
        XFUtils::start();
    }
    std::string openMovie() {
        m_app.director()->replaceScene(CGMovie::createScene());
        m_app.step(3);
        const auto requests = m_app.host().requestsWithCode(kVideoCode);
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? std::string() : requests.back().text;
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
        m_app.step(60 * 5);
        EXPECT_FALSE(Loading::s_isLoading) << result;
        // The loading screen created game 1 (the stand-in, unless a real rabbit scene registered).
        if (PLoader::getLoader(game_number::kRabbit)->getCreateSceneSelector() == &createStandIn) {
            EXPECT_TRUE(s_standInMade);
        }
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
