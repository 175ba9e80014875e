// The scene switcher driven through the stepped clock, with test scenes put into the registry
// under their numbers for the length of a test: phase times, the preload awaited by the events
// of its own requests (others' ignored), the time-out, the caches released, the back key, unregistered numbers and a
// second switch.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "scene/base/P051Flags.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "support/ScopedRecord.h"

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

// Preloads through the real preloader whose requests end when the test says: each request is
// one small skeleton of its own, and a worker making its atlas waits at that skeleton's gate.
// Requests go into s_requests in the order they are made; completed ones into s_completed.
class Gates {
public:
    void wait(int gate) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_all || m_open.count(gate) > 0; });
    }
    void open(int gate) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open.insert(gate);
        m_changed.notify_all();
    }
    void openAll() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_all = true;
        m_changed.notify_all();
    }
    void reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_all = false;
        m_open.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<int> m_open;
    bool m_all = false;
};
Gates s_gates;
std::string s_gateFolder;  // the harness's writable folder
int s_nextGate = 0;
std::vector<int> s_requests;
std::set<int> s_completed;
std::vector<int64_t> s_preloadCalls;

std::string gatePath(int gate, const char* extension) {
    return s_gateFolder + "gate" + std::to_string(gate) + extension;
}

// The atlas page is named after the gate, so the page texture hook knows whose atlas it makes.
void writeGateFiles(int gate) {
    std::ifstream json(PETSALON_TEST_DATA "/skelnode/rig.json");
    std::ofstream(gatePath(gate, ".json")) << json.rdbuf();
    std::ifstream atlas(PETSALON_TEST_DATA "/skelnode/rig.atlas");
    std::string first;
    std::getline(atlas, first);  // the page name, replaced
    std::ofstream(gatePath(gate, ".atlas")) << "gate" << gate << ".png\n" << atlas.rdbuf();
}

engine::Texture* gatedPageTexture(const std::string& path) {
    const size_t at = path.rfind("/gate");
    if (at == std::string::npos || engine::isGLThread()) return engine::defaultSkeletonPageTexture(path);
    s_gates.wait(std::atoi(path.c_str() + at + 5));
    return nullptr;
}

int queueGatedRequest() {
    const int gate = s_nextGate++;
    writeGateFiles(gate);
    s_requests.push_back(gate);
    XFLayerJsonPreload::getInstance()->asyncPreloadSpine(
        gatePath(gate, ".json"), gatePath(gate, ".atlas"), nullptr,
        [gate](const std::string&, void*) { s_completed.insert(gate); });
    return gate;
}

void preloadOne() {
    s_preloadCalls.push_back(XFUtils::millisecond());
    queueGatedRequest();
}
void preloadTwo() {
    s_preloadCalls.push_back(XFUtils::millisecond());
    queueGatedRequest();
    queueGatedRequest();
}
void preloadNothing() { s_preloadCalls.push_back(XFUtils::millisecond()); }

class SceneSwitcherTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TestSceneNode::reset();
        s_preloadCalls.clear();
        s_gates.reset();
        s_gateFolder = app.writableFolder();
        s_nextGate = 0;
        s_requests.clear();
        s_completed.clear();
        engine::Atlas::setPageTextureHook(&gatedPageTexture);
        app.director()->runWithScene(engine::Scene::create());
        app.step(1, kFrame);
    }
    void TearDown() override {
        // Workers still at a gate finish; the harness's end then joins them.
        s_gates.openAll();
        engine::Atlas::setPageTextureHook(nullptr);
        GameFixture::TearDown();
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
    // Lets the gated request end now: frames without time passing until it has completed.
    void complete(int gate) {
        s_gates.open(gate);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!s_completed.count(gate) && std::chrono::steady_clock::now() < until) {
            app.step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(s_completed.count(gate)) << "gate " << gate;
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
    ASSERT_NE(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json").get(), nullptr);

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
    EXPECT_NE(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json").get(), nullptr);
    EXPECT_EQ(TestSceneNode::s_made[901], 0);

    // 2.7 s: caches released and the scene made at once (no preload), still behind the loading screen.
    runTo(t0, 2750);
    EXPECT_EQ(TestSceneNode::s_made[901], 1);
    expectAt(t0, TestSceneNode::s_madeAt[901], 2700, "scene made");
    EXPECT_EQ(TestSceneNode::s_data[901], &data);
    EXPECT_EQ(XFSkeletonDataCache::getInstance()->getSkeletonData("game/p06x_loading/sk/animals.json").get(), nullptr);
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
        {"two requests: the last completion counts", &preloadTwo, {3000, 4500}, 4500, 4500},
        {"a preload that queues nothing", &preloadNothing, {}, 2700, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSceneNode::reset();
        s_preloadCalls.clear();
        s_requests.clear();
        ScopedRecord record(902, &createTestScene<902>, c.preload);
        const int64_t t0 = startSwitch(902);
        for (size_t i = 0; i < c.completions.size(); ++i) {
            runTo(t0, c.completions[i]);
            EXPECT_EQ(TestSceneNode::s_made[902], 0);
            ASSERT_EQ(s_requests.size(), c.completions.size());
            complete(s_requests[i]);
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
    ASSERT_EQ(s_requests.size(), 1u);
    complete(s_requests[0]);
    runTo(t0, 25000);
    EXPECT_EQ(TestSceneNode::s_made[903], 1);
    EXPECT_EQ(TestSceneNode::s_alive[903], 1);
    EXPECT_EQ(timeoutLines(), 1);
}

TEST_F(SceneSwitcherTest, ACompletionRestartsTheTimeoutCount) {
    ScopedRecord record(904, &createTestScene<904>, &preloadTwo);
    const int64_t t0 = startSwitch(904);
    runTo(t0, 7750);  // five checks at 3.7 .. 7.7 s
    ASSERT_EQ(s_requests.size(), 2u);
    complete(s_requests[0]);
    runTo(t0, 17600);
    EXPECT_EQ(TestSceneNode::s_made[904], 0);
    runTo(t0, 17800);
    EXPECT_EQ(TestSceneNode::s_made[904], 1);
    EXPECT_EQ(timeoutLines(), 1);
}

// Requests the switch did not make are not its own: one queued before the switch and completing
// during the wait does not let it go early, and one queued during the wait and still
// outstanding does not hold it until the time-out.
TEST_F(SceneSwitcherTest, UnrelatedRequestsNeitherEndNorHoldTheWait) {
    struct Case {
        const char* what;
        bool queuedBefore;
    };
    const Case cases[] = {{"queued before, completing during the wait", true},
                          {"queued during the wait, still outstanding", false}};
    ScopedRecord record(911, &createTestScene<911>, &preloadOne);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSceneNode::reset();
        s_preloadCalls.clear();
        s_requests.clear();
        const int before = c.queuedBefore ? queueGatedRequest() : -1;
        const int64_t t0 = startSwitch(911);
        runTo(t0, 2800);
        ASSERT_EQ(s_preloadCalls.size(), 1u);
        const int own = s_requests.back();
        const int during = c.queuedBefore ? -1 : queueGatedRequest();
        if (c.queuedBefore) complete(before);
        runTo(t0, 3000);
        EXPECT_EQ(TestSceneNode::s_made[911], 0);
        complete(own);
        EXPECT_EQ(TestSceneNode::s_made[911], 1);
        expectAt(t0, TestSceneNode::s_madeAt[911], 3000, "made when its own request completed");
        runTo(t0, 4600);
        EXPECT_EQ(TestSceneNode::s_shownAt.count(911), 1u);
        EXPECT_FALSE(Loading::s_isLoading);
        runTo(t0, 14000);
        if (!c.queuedBefore) {
            EXPECT_EQ(s_completed.count(during), 0u) << "still outstanding";
        }
        EXPECT_EQ(TestSceneNode::s_made[911], 1);
        EXPECT_EQ(timeoutLines(), 0);
    }
}

TEST_F(SceneSwitcherTest, AnUnregisteredNumberLeadsToThePetHouse) {
    ScopedRecord none(905, nullptr);
    {
        ScopedRecord noHouse(Loading::kFallbackGameNumber, nullptr);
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
        return std::make_pair(app.host().requestsWithCode(kCross).size(),
                              app.host().requestsWithCode(kChartboost).size());
    };
    using Count = std::pair<size_t, size_t>;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(visit(1, 13), Count(1, 0));
    EXPECT_EQ(visit(13, 12), Count(0, 0));  // from the home page
    EXPECT_EQ(visit(13, 1), Count(0, 1));   // after three grooming scenes: the location-3 ad
    EXPECT_EQ(visit(13, 1), Count(1, 0));   // the count started again
}

using SceneRegistry = GameFixture;

TEST_F(SceneRegistry, FirstRecordOfANumberWins) {
    ScopedRecord none(908, nullptr);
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
