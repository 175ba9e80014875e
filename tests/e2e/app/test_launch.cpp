// The launch on the stepped clock: what it saves, the requests it makes in order, the session
// timer's requests at 2 s, the splash's switch to the home page at 3000 ms (at once when building
// took longer) with action 14 once; the resolution policy; background and foreground with the
// 60-second rule; each more-games event's sound played once and the language folder in the
// search path once, however often the game launched in the process.
#include <algorithm>
#include <vector>

#include "AppFixture.h"
#include "app/P050.h"
#include "app/Splash.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/View.h"
#include "services/Common.h"

namespace {

class Launch : public AppFixture {};

std::vector<int> codesOf(const std::vector<engine::BridgeRequest>& requests, const std::vector<int>& wanted) {
    std::vector<int> out;
    for (const auto& r : requests)
        if (std::find(wanted.begin(), wanted.end(), r.code) != wanted.end()) out.push_back(r.code);
    return out;
}

TEST_F(Launch, SavesKeysAsksInOrderAndSwitchesToTheHomePageAt3000Ms) {
    launch();
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("LanguageType", 0), 1);
    EXPECT_EQ(saved.getInt("IsNewTovraAndroidNativeVersion", 0), 1);
    EXPECT_FALSE(saved.getBool("isFirstRunAfterInstall2", true));
    EXPECT_TRUE(saved.getBool("isFirstRunAfterInstall", true)) << "stays true for the first session";
    EXPECT_EQ(engine::Files::getInstance().getSearchPaths().front(), "zh-cn/");
    // The bridge keeps the store name from its first answer.
    EXPECT_EQ(codesOf(app.host().requests(), {136, 78, 89, 21, 22, 14}), (std::vector<int>{136, 78, 89}));
    EXPECT_EQ(app.director()->getFrameInterval(), 1.0 / 60.0);
    EXPECT_FALSE(app.director()->isStatsDisplay());

    run(1.9);
    EXPECT_EQ(count(21), 0);
    EXPECT_NE(runningScene<Splash>(), nullptr);
    run(0.2);  // past 2 s: the session timer's two requests, in order
    EXPECT_EQ(codesOf(app.host().requests(), {21, 22}), (std::vector<int>{21, 22}));
    run(0.85);  // 2.95 s
    EXPECT_EQ(count(14), 0);
    EXPECT_NE(runningScene<Splash>(), nullptr);
    run(0.1);  // past 3 s
    EXPECT_EQ(count(14), 1);
    run(0.1);
    EXPECT_NE(runningScene<P050>(), nullptr);
    run(5);
    EXPECT_EQ(count(14), 1) << "action 14 is sent once";
    EXPECT_EQ(count(21), 1);
}

TEST_F(Launch, SplashRestCountsTheTimeTheHomePageTookToBuild) {
    struct Case {
        int64_t buildMs;
        bool sameFrame;
    };
    for (const Case c : {Case{1200, false}, Case{3000, true}, Case{4500, true}}) {
        SCOPED_TRACE(c.buildMs);
        app.host().clearRequests();
        app.director()->runWithScene(Splash::createScene());
        Splash* splash = nullptr;
        app.step(1, 0);  // entered: the home page is built on the next frame
        splash = runningScene<Splash>();
        ASSERT_NE(splash, nullptr);
        const int64_t start = splash->getStartTime();
        app.advanceClock(c.buildMs);  // as if building the home page took that long
        app.step(1, 0);
        if (c.sameFrame) {
            EXPECT_EQ(count(14), 1) << "no rest left: replaced in the same frame";
            continue;
        }
        EXPECT_EQ(count(14), 0);
        while (count(14) == 0 && XFUtils::millisecond() - start < 4000) app.step(1, 0.005);
        EXPECT_EQ(count(14), 1);
        EXPECT_NEAR(static_cast<double>(XFUtils::millisecond() - start), 3000.0, 6.0);
    }
}

TEST_F(Launch, BackgroundAndForegroundApplyTheSixtySecondRuleByStore) {
    struct Case {
        const char* store;
        int64_t absenceMs;
        bool newSession;
        bool interstitial;
    };
    const Case cases[] = {
        {"GOOGLE_PLAY", 30000, false, false},
        {"GOOGLE_PLAY", 59999, false, false},
        {"GOOGLE_PLAY", 60000, true, true},
        {"XIAOMI", 60000, true, false},
    };
    launch();
    run(3.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " " + std::to_string(c.absenceMs));
        if (XFUtils::getPlatformStoreName() != c.store) {  // the bridge keeps the first answer
            XFUtils::resetState();
            app.host().setAnswer(78, c.store);
            XFUtils::start();
        }
        app.host().clearRequests();
        app.logSink().clear();
        application->enterBackground();
        EXPECT_FALSE(app.director()->isAnimating());
        app.advanceClock(c.absenceMs);
        application->enterForeground();
        EXPECT_TRUE(app.director()->isAnimating());
        const std::vector<std::string> lines = app.logLines("XFUtils");
        const bool logged = std::count(lines.begin(), lines.end(),
                                       "applicationWillEnterForeground: session resume less than: 60000") == 1;
        EXPECT_EQ(logged, !c.newSession);
        EXPECT_EQ(count(31), c.interstitial ? 1 : 0);
        run(1.9);
        EXPECT_EQ(count(21), 0);
        run(0.2);
        EXPECT_EQ(count(21), c.newSession ? 1 : 0);
        EXPECT_EQ(count(22), c.newSession ? 1 : 0);
    }
}

TEST_F(Launch, MoreGamesDialogEventsPlayTheirSounds) {
    EXPECT_EQ(GameApplication::moreGameEventSound("show"), "Common:popup");
    EXPECT_EQ(GameApplication::moreGameEventSound("close"), "Common:close");
    EXPECT_EQ(GameApplication::moreGameEventSound("selected"), "Common:button");
    EXPECT_EQ(GameApplication::moreGameEventSound("other"), "");
    EXPECT_EQ(GameApplication::languageFolder(1), "zh-cn/");
    EXPECT_EQ(GameApplication::languageFolder(12), "ar-sa/");
    EXPECT_EQ(GameApplication::languageFolder(13), "");
}

// Each more-games event plays its sound once, after one launch and after a second launch in the
// same process: by the same object again, or by a new object once the first is gone. Once the
// application is gone, its listener is too.
TEST_F(Launch, EachMoreGamesEventPlaysItsSoundOnceHoweverOftenTheGameLaunched) {
    // The number of effects the event starts for its sound: effect ids count up by one a play
    // and are never reused, so the key's effect after the (synchronous) dispatch less that of a
    // play of the key just before.
    auto plays = [&](const char* text) {
        const std::string key = GameApplication::moreGameEventSound(text);
        const int before = Common::sound.play(key);
        EXPECT_GT(before, 0) << text;
        engine::Value payload(text);
        app.director()->getEventDispatcher()->dispatchCustomEvent("tqMoreGameEvent", &payload);
        const int after = Common::sound.findConParam(key)->effectId;
        EXPECT_TRUE(after == before || XFUtils::isEffectPlaying(after)) << text;
        return after - before;
    };
    auto eachPlaysOnce = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* text : {"show", "close", "selected"}) EXPECT_EQ(plays(text), 1) << text;
    };
    launch();
    run(3.5);
    eachPlaysOnce("the first launch");
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    run(3.5);
    eachPlaysOnce("the same object launched again");
    launch();  // the first object is destroyed before the new one launches
    run(3.5);
    eachPlaysOnce("a new object launched");
    application.reset();
    for (const char* text : {"show", "close", "selected"}) EXPECT_EQ(plays(text), 0) << "no application: " << text;
}

// The language folder leads the search path, once, however often the launch runs: the same
// object again and a new one, each on the path the last launch left with another folder put in
// front of it meanwhile.
TEST_F(Launch, TheLanguageFolderLeadsTheSearchPathOnceHoweverOftenTheGameLaunched) {
    engine::Files& files = engine::Files::getInstance();
    auto expectOnceInFront = [&](const char* when) {
        const std::vector<std::string> paths = files.getSearchPaths();
        ASSERT_FALSE(paths.empty()) << when;
        EXPECT_EQ(paths.front(), "zh-cn/") << when;
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "zh-cn/"), 1) << when;
    };
    auto putInFront = [&](const std::string& folder) {
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), folder);
        files.setSearchPaths(paths);
    };
    const size_t before = files.getSearchPaths().size();
    launch();
    expectOnceInFront("the first launch");
    putInFront("downloads/");
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    expectOnceInFront("the same object launched again");
    putInFront("updates/");
    launch();
    expectOnceInFront("a new object launched");
    EXPECT_EQ(files.getSearchPaths().size(), before + 3) << "nothing else added or lost";
}

// The policy and scale factors follow the window's shape, whatever design size was set before.
struct PolicyCase {
    engine::Size frame;
    engine::ResolutionPolicy policy;
};

class LaunchPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(LaunchPolicy, WideWindowsAreFixedHeightOthersNoBorder) {
    engine::HeadlessApp::Options o;
    o.frame = GetParam().frame;
    engine::HeadlessApp app(o);
    AppFixture::resetGameState();
    {
        GameApplication application;
        ASSERT_TRUE(application.launch());
        EXPECT_EQ(app.view()->getResolutionPolicy(), GetParam().policy);
        const engine::Size visible = app.director()->getVisibleSize();
        EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, visible.width / 1363.0f);
        EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, visible.height / 768.0f);
        if (GetParam().policy == engine::ResolutionPolicy::FixedHeight) {
            EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
        }
    }
    AppFixture::resetGameState();
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchPolicy,
                         ::testing::Values(PolicyCase{engine::Size(2400, 1080), engine::ResolutionPolicy::FixedHeight},
                                           PolicyCase{engine::Size(1920, 1080), engine::ResolutionPolicy::NoBorder},
                                           PolicyCase{engine::Size(1024, 768), engine::ResolutionPolicy::NoBorder}),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) {
                             return std::to_string(static_cast<int>(info.param.frame.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.frame.height));
                         });

}  // namespace
