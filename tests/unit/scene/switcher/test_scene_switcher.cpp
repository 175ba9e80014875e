// The scene switcher driven through the stepped clock, with test scenes put into the registry
// under their numbers for the length of a test: phase times, the preload awaited by its events,
// the time-out, the caches released, the back key, unregistered numbers and a second switch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "scene/base/P051Flags.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

constexpr double kFrame = 0.05;  // 50 ms frames: every phase lands on a frame or one frame late
constexpr int64_t kFrameMs = 50;

// A scene root that records when it was made, entered and shown, and how many are alive.
class TestSceneNode : public engine::Node {
public:
    static std::map<int, int> s_made;
    static std::map<int, int> s_alive;
    static std::map<int, int64_t> s_madeAt;
    static std::map<int, int64_t> s_enteredAt;  // the fade into it began
    static std::map<int, int64_t> s_shownAt;    // the fade into it ended
    static std::map<int, void*> s_data;

    static void reset() {
        s_made.clear();
        s_madeAt.clear();
        s_enteredAt.clear();
        s_shownAt.clear();
        s_data.clear();
    }

    bool init(int number, void* data) {
        if (!engine::Node::init()) return false;
        m_number = number;
        ++s_made[number];
        ++s_alive[number];
        s_madeAt[number] = XFUtils::millisecond();
        s_data[number] = data;
        return true;
    }
    ~TestSceneNode() override {
        if (m_number) --s_alive[m_number];
    }
    void onEnter() override {
        engine::Node::onEnter();
        s_enteredAt[m_number] = XFUtils::millisecond();
    }
    void onEnterTransitionDidFinish() override {
        engine::Node::onEnterTransitionDidFinish();
        s_shownAt[m_number] = XFUtils::millisecond();
    }

private:
    int m_number = 0;
};
std::map<int, int> TestSceneNode::s_made;
std::map<int, int> TestSceneNode::s_alive;
std::map<int, int64_t> TestSceneNode::s_madeAt;
std::map<int, int64_t> TestSceneNode::s_enteredAt;
std::map<int, int64_t> TestSceneNode::s_shownAt;
std::map<int, void*> TestSceneNode::s_data;

template <int N>
engine::Node* createTestScene(void* data) {
    return engine::createAutoreleased<TestSceneNode>(N, data);
}

// Preloads that act as the preloader does: each queued request dispatches its start event inside
// the call; completions come later from the test.
std::vector<int64_t> s_preloadCalls;
void dispatch(const char* name) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); }
void preloadOne() {
    s_preloadCalls.push_back(XFUtils::millisecond());
    dispatch(Loading::kPreloadStartEvent);
}
void preloadTwo() {
    s_preloadCalls.push_back(XFUtils::millisecond());
    dispatch(Loading::kPreloadStartEvent);
    dispatch(Loading::kPreloadStartEvent);
}
void preloadNothing() { s_preloadCalls.push_back(XFUtils::millisecond()); }

// Puts a record under a number for the test's length, restoring whatever was there.
class ScopedRecord {
public:
    ScopedRecord(GameNumber number, PLoaderCreateSceneFunc create, PLoaderAsyncLoadFunc preload)
        : m_number(number), m_record(number, create, preload) {
        auto& map = *PLoader::s_loaderMap;  // made by m_record's registration at the latest
        auto it = map.find(number);
        if (it != map.end()) m_previous = it->second;
        map[number] = &m_record;
    }
    ~ScopedRecord() {
        auto& map = *PLoader::s_loaderMap;
        if (m_previous) {
            map[m_number] = m_previous;
        } else {
            map.erase(m_number);
        }
    }

private:
    GameNumber m_number;
    PLoader m_record;
    PLoader* m_previous = nullptr;
};

// Removes a number's record for the test's length.
class ScopedNoRecord {
public:
    explicit ScopedNoRecord(GameNumber number) : m_number(number) {
        if (!PLoader::s_loaderMap) return;
        auto it = PLoader::s_loaderMap->find(number);
        if (it == PLoader::s_loaderMap->end()) return;
        m_previous = it->second;
        PLoader::s_loaderMap->erase(it);
    }
    ~ScopedNoRecord() {
        if (m_previous) (*PLoader::s_loaderMap)[m_number] = m_previous;
    }

private:
    GameNumber m_number;
    PLoader* m_previous = nullptr;
};

class SceneSwitcherTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TestSceneNode::reset();
        s_preloadCalls.clear();
        app.director()->runWithScene(engine::Scene::create());
        app.step(1, kFrame);
    }

    // Calls gotoScene and runs the frame in which the fade into the loading scene starts; answers
    // that frame's time, from which the phases are measured.
    int64_t startSwitch(GameNumber number, void* data = nullptr) {
        Loading::gotoScene(number, data, false);
        app.step(1, kFrame);
        return XFUtils::millisecond();
    }
    // Steps until `ms` after t0.
    void runTo(int64_t t0, int64_t ms) {
        while (XFUtils::millisecond() < t0 + ms) app.step(1, kFrame);
    }
    Loading* loadingLayer() const {
        engine::Scene* scene = app.director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* loading = dynamic_cast<Loading*>(child)) return loading;
        return nullptr;
    }
    int timeoutLines() const {
        int n = 0;
        for (const std::string& line : app.logLines("XFUtils"))
            n += line == std::string("loadNextSceneResources: ") + Loading::kTimeoutMessage;
        return n;
    }
    // A phase happened on its frame or the next one, never earlier.
    static void expectAt(int64_t t0, int64_t actual, int64_t expected, const char* what, int lateFrames = 1) {
        EXPECT_GE(actual - t0, expected) << what;
        EXPECT_LE(actual - t0, expected + lateFrames * kFrameMs) << what;
    }

    engine::HeadlessApp app;
};

TEST_F(SceneSwitcherTest, SwitchWithoutPreloadRunsEachPhaseOnTime) {
    ScopedRecord record(901, &createTestScene<901>, nullptr);
    Common::sound.play("Tool:comb");
    XFSkeletonDataCache::getInstance()->addSkeletonData("game/p06x_loading/sk/animals.json",
                                                        "game/p06x_loading/sk/animals.atlas");
    ASSERT_NE(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json"), nullptr);

    int data = 7;
    const int64_t t0 = startSwitch(901, &data);

    // 0 s: sound stopped, back key off, the fade into the loading scene under way.
    const ConParam* comb = Common::sound.findConParam("Tool:comb");
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(comb->state, 3);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(TQToolbar::isBackKeyEnabled());
    engine::WeakPtr<Loading> loading = loadingLayer();
    ASSERT_FALSE(loading.expired());
    EXPECT_TRUE(app.director()->isInTransition());

    // 2.6 s: the load phase begins; nothing released yet.
    while (loading.lock() && loading.lock()->getLoadStartTime() == 0) app.step(1, kFrame);
    ASSERT_FALSE(loading.expired());
    expectAt(t0, loading.lock()->getLoadStartTime(), 2600, "load phase");
    EXPECT_NE(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json"), nullptr);
    EXPECT_EQ(TestSceneNode::s_made[901], 0);

    // 2.7 s: caches released and the scene made at once (no preload), still behind the loading screen.
    runTo(t0, 2750);
    EXPECT_EQ(TestSceneNode::s_made[901], 1);
    expectAt(t0, TestSceneNode::s_madeAt[901], 2700, "scene made");
    EXPECT_EQ(TestSceneNode::s_data[901], &data);
    EXPECT_EQ(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json"), nullptr);
    EXPECT_EQ(Common::sound.findConParam("Tool:comb"), nullptr);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(TQToolbar::isBackKeyEnabled());

    // 3.6 s (1000 ms after the load phase began): the fade into it starts, the back key is back.
    runTo(t0, 3550);
    EXPECT_EQ(TestSceneNode::s_enteredAt.count(901), 0u);
    runTo(t0, 3700);
    ASSERT_EQ(TestSceneNode::s_enteredAt.count(901), 1u);
    expectAt(t0, TestSceneNode::s_enteredAt[901], 3600, "fade into the scene");
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_TRUE(TQToolbar::isBackKeyEnabled());

    // 0.8 s later the fade has ended (the engine finishes it on the frame after); the loading
    // layer is gone.
    runTo(t0, 4600);
    expectAt(TestSceneNode::s_enteredAt[901], TestSceneNode::s_shownAt[901], 800, "scene shown", 2);
    app.step(1, kFrame);
    EXPECT_TRUE(loading.expired());
    EXPECT_EQ(TestSceneNode::s_made[901], 1);
    EXPECT_EQ(timeoutLines(), 0);
}

// When the preload completes decides when the scene is made; the fade into it never starts
// sooner than 1000 ms after the load phase began.
TEST_F(SceneSwitcherTest, PreloadCompletionDecidesWhenTheSceneIsMade) {
    struct Case {
        const char* what;
        PLoaderAsyncLoadFunc preload;
        std::vector<int64_t> completions;  // ms after t0
        int64_t made;
        int64_t entered;
    };
    const Case cases[] = {
        {"one request done early", &preloadOne, {2900}, 2900, 3600},
        {"one request done late", &preloadOne, {5000}, 5000, 5000},
        {"nested requests: the last completion counts", &preloadTwo, {3000, 4500}, 4500, 4500},
        {"a preload that queues nothing", &preloadNothing, {}, 2700, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSceneNode::reset();
        s_preloadCalls.clear();
        ScopedRecord record(902, &createTestScene<902>, c.preload);
        const int64_t t0 = startSwitch(902);
        for (int64_t at : c.completions) {
            runTo(t0, at);
            EXPECT_EQ(TestSceneNode::s_made[902], 0);
            dispatch(Loading::kPreloadCompleteEvent);
        }
        runTo(t0, c.made + kFrameMs);
        ASSERT_EQ(s_preloadCalls.size(), 1u);
        expectAt(t0, s_preloadCalls[0], 2700, "preload started");
        EXPECT_EQ(TestSceneNode::s_made[902], 1);
        expectAt(t0, TestSceneNode::s_madeAt[902], c.made, "scene made");
        runTo(t0, c.entered + kFrameMs);
        ASSERT_EQ(TestSceneNode::s_enteredAt.count(902), 1u);
        expectAt(t0, TestSceneNode::s_enteredAt[902], c.entered, "fade into the scene");
        runTo(t0, 14000);
        EXPECT_EQ(TestSceneNode::s_made[902], 1);
        EXPECT_EQ(timeoutLines(), 0);
        EXPECT_FALSE(Loading::s_isLoading);
    }
}

TEST_F(SceneSwitcherTest, TenChecksWithoutCompletionEndTheWait) {
    ScopedRecord record(903, &createTestScene<903>, &preloadOne);
    const int64_t t0 = startSwitch(903);
    runTo(t0, 12600);
    EXPECT_EQ(TestSceneNode::s_made[903], 0);
    EXPECT_EQ(timeoutLines(), 0);
    runTo(t0, 12750);
    EXPECT_EQ(TestSceneNode::s_made[903], 1);
    expectAt(t0, TestSceneNode::s_madeAt[903], 12700, "made at the tenth check");
    EXPECT_EQ(timeoutLines(), 1);
    runTo(t0, 12800);
    EXPECT_EQ(TestSceneNode::s_enteredAt.count(903), 1u);

    // A completion that arrives while the loading layer is still on its way out changes nothing.
    dispatch(Loading::kPreloadCompleteEvent);
    runTo(t0, 25000);
    EXPECT_EQ(TestSceneNode::s_made[903], 1);
    EXPECT_EQ(TestSceneNode::s_alive[903], 1);
    EXPECT_EQ(timeoutLines(), 1);
}

TEST_F(SceneSwitcherTest, ACompletionRestartsTheTimeoutCount) {
    ScopedRecord record(904, &createTestScene<904>, &preloadTwo);
    const int64_t t0 = startSwitch(904);
    runTo(t0, 7750);  // five checks at 3.7 .. 7.7 s
    dispatch(Loading::kPreloadCompleteEvent);
    runTo(t0, 17600);
    EXPECT_EQ(TestSceneNode::s_made[904], 0);
    runTo(t0, 17800);
    EXPECT_EQ(TestSceneNode::s_made[904], 1);
    EXPECT_EQ(timeoutLines(), 1);
}

TEST_F(SceneSwitcherTest, AnUnregisteredNumberLeadsToThePetHouse) {
    ScopedNoRecord none(905);
    {
        ScopedNoRecord noHouse(Loading::kFallbackGameNumber);
        Common::sound.play("Common:button");
        Loading::gotoScene(905, nullptr, false);
        app.step(3, kFrame);
        EXPECT_FALSE(Loading::s_isLoading);
        EXPECT_TRUE(TQToolbar::isBackKeyEnabled());
        EXPECT_EQ(loadingLayer(), nullptr);
        EXPECT_EQ(app.logLines("XFUtils").size(), 1u);
    }
    ScopedRecord house(Loading::kFallbackGameNumber, &createTestScene<Loading::kFallbackGameNumber>, nullptr);
    const int64_t t0 = startSwitch(905);
    runTo(t0, 4600);
    EXPECT_EQ(TestSceneNode::s_made[Loading::kFallbackGameNumber], 1);
    EXPECT_EQ(TestSceneNode::s_shownAt.count(Loading::kFallbackGameNumber), 1u);
    EXPECT_FALSE(Loading::s_isLoading);
}

// A second switch while one runs is not refused: its loading scene replaces the first, only the
// second target is shown, and a first target already made is let go.
TEST_F(SceneSwitcherTest, ASecondSwitchDuringASwitchWins) {
    ScopedRecord first(906, &createTestScene<906>, nullptr);
    ScopedRecord second(907, &createTestScene<907>, nullptr);
    for (int64_t secondAt : {500, 3000}) {
        SCOPED_TRACE(secondAt);
        TestSceneNode::reset();
        const int64_t t0 = startSwitch(906);
        runTo(t0, secondAt);
        Loading::gotoScene(907, nullptr, false);
        EXPECT_TRUE(Loading::s_isLoading);
        runTo(t0, secondAt + 6000);
        EXPECT_EQ(TestSceneNode::s_enteredAt.count(906), 0u);
        EXPECT_EQ(TestSceneNode::s_made[907], 1);
        EXPECT_EQ(TestSceneNode::s_shownAt.count(907), 1u);
        EXPECT_EQ(TestSceneNode::s_made[906], secondAt > 2700 ? 1 : 0);
        EXPECT_EQ(TestSceneNode::s_alive[906], 0);
        EXPECT_FALSE(Loading::s_isLoading);
        EXPECT_TRUE(TQToolbar::isBackKeyEnabled());
    }
}

// Grooming scenes count towards the back-to-hub interstitial; the pet house entered from the home
// page asks for none.
TEST_F(SceneSwitcherTest, InterstitialRequestsOnEnteringTheLoadingScene) {
    constexpr int kCross = 135;
    constexpr int kChartboost = 31;
    ScopedRecord groom(1, &createTestScene<1>, nullptr);
    ScopedRecord house(13, &createTestScene<13>, nullptr);
    auto visit = [&](int number, int lastGame) {
        GameSaveData::getInstance()->setLastGameNumber(lastGame);
        app.host().clearRequests();
        const int64_t t0 = startSwitch(number);
        runTo(t0, 4600);
        return std::make_pair(app.host().requestsWithCode(kCross).size(), app.host().requestsWithCode(kChartboost).size());
    };
    using Count = std::pair<size_t, size_t>;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(visit(1, 13), Count(1, 0));
    EXPECT_EQ(visit(13, 12), Count(0, 0));  // from the home page
    EXPECT_EQ(visit(13, 1), Count(0, 1));   // after three grooming scenes: the location-3 ad
    EXPECT_EQ(visit(13, 1), Count(1, 0));   // the count started again
}

using SceneRegistry = GameFixture;

TEST_F(SceneRegistry, FirstRecordOfANumberWins) {
    ScopedNoRecord none(908);
    static PLoader first(908, &createTestScene<908>, nullptr);
    static PLoader second(908, &createTestScene<909>, &preloadOne);
    ASSERT_EQ(PLoader::getLoader(908), &first);
    EXPECT_EQ(PLoader::getLoader(908)->getGameNumber(), 908);
    EXPECT_EQ(PLoader::getLoader(908)->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(PLoader::getLoader(910), nullptr);
    PLoader::s_loaderMap->erase(908);
    EXPECT_FALSE(P051Flags::s_fromWelcomeScene);
}

}  // namespace
