// The ad helpers of Common reach the host through the bridge with the exact texts.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "services/Common.h"
#include "services/ConfigLanguageSetting.h"

namespace {

class CommonAdsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app.director()->runWithScene(engine::Scene::create());
        app.step();
        XFUtils::start();
        app.host().clearRequests();
    }

    std::vector<std::string> sent(int code) {
        std::vector<std::string> texts;
        for (const auto& request : app.host().requestsWithCode(code)) texts.push_back(request.text);
        return texts;
    }

    engine::HeadlessApp app;
};

const std::string kBanner = "5,-2,-1,0,0,ca-app-pub-0000000000000000/1000000001,0,0";
const std::string kBannerBottom = "5,-2,-2,0,0,ca-app-pub-0000000000000000/1000000001,0,0";

}  // namespace

TEST_F(CommonAdsTest, BannerTextsAndItsLastPosition) {
    // Never shown: the banner comes at the position code -1.
    Common::showAds();
    Common::showAds(false);
    EXPECT_EQ(XFUtils::getAdsLastPosY(), -2);
    Common::showAds();  // back where it was last
    Common::showAds(true);
    Common::showAds();
    EXPECT_EQ(sent(12), (std::vector<std::string>{kBanner, kBannerBottom, kBannerBottom, kBanner, kBanner}));
}

TEST_F(CommonAdsTest, AdSizeIsAskedForTheBannerKind) {
    app.host().setAnswer(102, "{640,100}");
    const engine::Size size = Common::getAdsSize();
    EXPECT_FLOAT_EQ(size.width, 640);
    EXPECT_FLOAT_EQ(size.height, 100);
    EXPECT_EQ(sent(102), std::vector<std::string>{"5"});
}

TEST_F(CommonAdsTest, InterstitialsShowAtEveryCallAndThePlayButtonSkipsTheFirstPress) {
    Common::showChartBoost(kChartboostBackToHub, false, false);
    Common::showChartBoost(kChartboostAfterPreview, false, false);
    EXPECT_EQ(sent(31), (std::vector<std::string>{"3", "0"}));

    app.host().clearRequests();
    Common::showChartBoostOnPlayButton();  // the very first press ever shows nothing
    EXPECT_TRUE(sent(31).empty());
    app.advanceClock(3001);
    Common::showChartBoostOnPlayButton();
    Common::showChartBoostOnPlayButton();  // within 3 s of the last press
    EXPECT_EQ(sent(31), std::vector<std::string>{"1"});
}
