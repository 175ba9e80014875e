// The layout preloader end to end: requests scanned on its two workers, images loaded into the
// texture cache and skeleton data created on the workers, every request reported once on the GL
// thread. Threaded: the ThreadSanitizer build runs it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

using engine::HeadlessApp;

namespace {

HeadlessApp::Options appOptions() {
    HeadlessApp::Options o;
    o.frame = engine::Size(64, 64);
    o.withGL = true;
    return o;
}

// A running app with the fixtures on the search path, counting the preloader's events.
class PreloadThreads : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/preload/", true);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
        engine::EventDispatcher* events = m_app.director()->getEventDispatcher();
        events->addCustomEventListener(XFLayerJsonPreload::kStartNotification, [this](engine::EventCustom* e) {
            ++m_starts;
            if (!engine::isGLThread()) m_offGLThread = true;
            (void)e;
        });
        events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification, [this](engine::EventCustom* e) {
            ++m_completes[e->getUserData()];
            if (!engine::isGLThread()) m_offGLThread = true;
        });
    }
    void TearDown() override {
        // Nothing may be left for the next test's director.
        EXPECT_EQ(preloader()->getTaskCount(), 0);
        engine::Atlas::setPageTextureHook(nullptr);
        GameFixture::TearDown();
    }

    static XFLayerJsonPreload* preloader() { return XFLayerJsonPreload::getInstance(); }

    int completes() const {
        int n = 0;
        for (const auto& item : m_completes) n += item.second;
        return n;
    }
    // Frames, with real time passing for the workers, until every started request completed
    // and no task is left; false after 30 s.
    bool drain() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_starts != completes() || preloader()->getTaskCount() > 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            m_app.step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    XFPreloadCallback recorder() {
        return [this](const std::string& file, void* userData) {
            m_done.push_back({file, userData});
            if (!engine::isGLThread()) m_offGLThread = true;
        };
    }
    bool cached(const std::string& name) const {
        return static_cast<bool>(engine::TextureCache::getInstance().find(name));
    }

    HeadlessApp m_app{appOptions()};
    engine::RefPtr<engine::Scene> m_scene;
    int m_starts = 0;
    std::map<void*, int> m_completes;
    std::vector<std::pair<std::string, void*>> m_done;
    bool m_offGLThread = false;
};

TEST_F(PreloadThreads, ManyLayoutsAtOnceLoadSharedResourcesOnceAndReportEachRequestOnce) {
    // Records whether an atlas page was already cached when a worker made the atlas.
    std::atomic<int> pagesOnWorkers{0};
    std::atomic<int> pagesNotCached{0};
    engine::Atlas::setPageTextureHook([&](const std::string& path) {
        if (!engine::isGLThread()) {
            ++pagesOnWorkers;
            if (!engine::TextureCache::getInstance().find(path)) ++pagesNotCached;
        }
        return engine::defaultSkeletonPageTexture(path);
    });

    int tokens[7] = {};
    for (int i = 0; i < 6; ++i)
        preloader()->asyncPreload(i % 2 ? "scene_b.json" : "scene_a.json", &tokens[i], recorder());
    preloader()->asyncPreloadSpine("dog.json", "dog.atlas", &tokens[6], recorder());
    // Start notifications go out inside the calls.
    EXPECT_EQ(m_starts, 7);
    EXPECT_EQ(preloader()->getTaskCount(), 7);

    ASSERT_TRUE(drain());
    EXPECT_FALSE(m_offGLThread);
    // Three scene_a requests each nest nest_x.json: three more requests, with null user data.
    EXPECT_EQ(m_starts, 10);
    EXPECT_EQ(m_completes[nullptr], 3);
    ASSERT_EQ(m_done.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_completes[&tokens[i]], 1);
        int calls = 0;
        for (const auto& [file, userData] : m_done) {
            if (userData != &tokens[i]) continue;
            ++calls;
            EXPECT_EQ(file, i == 6 ? "dog.json" : i % 2 ? "scene_b.json" : "scene_a.json");
        }
        EXPECT_EQ(calls, 1);
    }

    for (const char* image : {"bg.png", "img_a.png", "img_b.png", "img_c.png", "font.png", "pet.png", "dog.png"})
        EXPECT_TRUE(cached(image)) << image;
    EXPECT_FALSE(cached("hidden.png"));
    XFSkeletonData* pet = XFSkeletonDataCache::getInstance()->getSkeletonData("pet.json").get();
    XFSkeletonData* dog = XFSkeletonDataCache::getInstance()->getSkeletonData("dog.json").get();
    ASSERT_TRUE(pet && dog);
    EXPECT_GT(pagesOnWorkers.load(), 0);
    EXPECT_EQ(pagesNotCached.load(), 0);

    // Building the preloaded layout (and asking for its skeleton as the node factory does)
    // reads only the two layout files, and what the particle node opens itself (particle
    // files are not preloaded): no image and no skeleton file again. The system font is opened
    // once per process by the first label, so it is opened here first.
    engine::Label::create();
    uint64_t particleReads = engine::Files::getInstance().readCount();
    engine::ParticleSystemQuad::create("hidden.png");
    particleReads = engine::Files::getInstance().readCount() - particleReads;
    const uint64_t readsBefore = engine::Files::getInstance().readCount();
    XFLayerJson* layout = XFLayerJson::create("scene_a.json");
    ASSERT_NE(layout, nullptr);
    m_scene->addChild(layout);
    EXPECT_EQ(XFSkeletonDataCache::getInstance()->addSkeletonData("pet.json", "pet.atlas").get(), pet);
    m_app.step();
    EXPECT_EQ(engine::Files::getInstance().readCount() - readsBefore, 2u + particleReads);
}

// The workers decode a layout's images and have the GL thread upload them before the result
// reaches it, so its image stage finds them all in the texture cache (the texture loader gets no
// work), and the skeleton data is made with them, without a second trip to a worker.
TEST_F(PreloadThreads, ImagesAndSkeletonDataAreReadyWhenTheResultReachesTheGLThread) {
    std::atomic<int> pagesNotCached{0};
    engine::Atlas::setPageTextureHook([&](const std::string& path) {
        if (!engine::TextureCache::getInstance().find(path)) ++pagesNotCached;
        return engine::defaultSkeletonPageTexture(path);
    });
    int token = 0;
    preloader()->asyncPreload("scene_b.json", &token, recorder());
    bool loaderWorked = false;
    int tasksAfterTheResult = 0;
    bool resultTaken = false;
    bool idleBeforeTheReport = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (m_completes[&token] == 0 && std::chrono::steady_clock::now() < until) {
        m_app.step();
        if (engine::TextureCache::getInstance().isLoading()) loaderWorked = true;
        if (preloader()->getTaskCount() == 0) resultTaken = true;
        if (resultTaken) tasksAfterTheResult = std::max(tasksAfterTheResult, preloader()->getTaskCount());
        // Between the result's taking and the report, its images are loading: not idle yet.
        if (m_completes[&token] == 0 && preloader()->isIdle()) idleBeforeTheReport = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(m_completes[&token], 1);
    EXPECT_TRUE(resultTaken);
    EXPECT_FALSE(idleBeforeTheReport) << "idle while the request's images were still loading";
    EXPECT_TRUE(preloader()->isIdle());
    EXPECT_FALSE(loaderWorked);
    EXPECT_EQ(tasksAfterTheResult, 0) << "no skeleton stage was queued";
    for (const char* image : {"img_a.png", "img_b.png", "pet.png", "dog.png"}) EXPECT_TRUE(cached(image)) << image;
    EXPECT_TRUE(XFSkeletonDataCache::getInstance()->getSkeletonData("pet.json"));
    EXPECT_TRUE(XFSkeletonDataCache::getInstance()->getSkeletonData("dog.json"));
    EXPECT_EQ(pagesNotCached.load(), 0);
    EXPECT_FALSE(m_offGLThread);
}

// The cache's asynchronous add: the data made on a worker after its page image was cached, then
// the callback on the GL thread with the paths it was given; unreadable files still call back.
TEST_F(PreloadThreads, AsyncSkeletonDataIsMadeOnAWorkerAndReportedWithItsPaths) {
    std::atomic<int> pagesOnWorkers{0};
    engine::Atlas::setPageTextureHook([&](const std::string& path) {
        if (!engine::isGLThread() && engine::TextureCache::getInstance().find(path)) ++pagesOnWorkers;
        return engine::defaultSkeletonPageTexture(path);
    });
    struct Call {
        std::string json, atlas;
        void* userData;
        bool present;
    };
    std::vector<Call> calls;
    const XFSkeletonDataAsyncCallback record = [&](const std::string& json, const std::string& atlas, void* data) {
        if (!engine::isGLThread()) m_offGLThread = true;
        calls.push_back(
            {json, atlas, data, static_cast<bool>(XFSkeletonDataCache::getInstance()->getSkeletonData(json))});
    };
    int token = 0;
    XFSkeletonDataCache* cache = XFSkeletonDataCache::getInstance();
    cache->addSkeletonDataAsync("dog.json", "dog.atlas", &token, record);
    cache->addSkeletonDataAsync("no_such_skeleton.json", "no_such_skeleton.atlas", nullptr, record);
    cache->addSkeletonDataAsync("pet.json", "pet.atlas", nullptr, XFSkeletonDataAsyncCallback());
    EXPECT_EQ(m_starts, 3);
    EXPECT_FALSE(cache->getSkeletonData("dog.json"));
    ASSERT_TRUE(drain());
    EXPECT_FALSE(m_offGLThread);
    ASSERT_EQ(calls.size(), 2u);
    std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.json < b.json; });
    EXPECT_EQ(calls[0].json, "dog.json");
    EXPECT_EQ(calls[0].atlas, "dog.atlas");
    EXPECT_EQ(calls[0].userData, &token);
    EXPECT_TRUE(calls[0].present);
    EXPECT_EQ(calls[1].json, "no_such_skeleton.json");
    EXPECT_EQ(calls[1].atlas, "no_such_skeleton.atlas");
    EXPECT_FALSE(calls[1].present);
    EXPECT_EQ(m_completes[&token], 1);
    EXPECT_TRUE(cache->getSkeletonData("pet.json"));
    EXPECT_TRUE(cached("dog.png"));
    EXPECT_EQ(pagesOnWorkers.load(), 2) << "both atlases made on a worker from cached pages";
}

TEST_F(PreloadThreads, MissingAndBrokenFilesStillCompleteWithLogLines) {
    int token = 0;
    preloader()->asyncPreload("missing.json", &token, recorder());
    preloader()->asyncPreload("no_such_layout.json", nullptr, XFPreloadCallback());
    preloader()->asyncPreload("broken.json", nullptr, recorder());
    ASSERT_TRUE(drain());
    // missing.json nests a missing layout: one more request.
    EXPECT_EQ(m_starts, 4);
    EXPECT_EQ(m_completes[&token], 1);
    EXPECT_EQ(m_done.size(), 2u);
    EXPECT_TRUE(cached("img_a.png"));
    const engine::CapturingLogSink& log = m_app.logSink();
    EXPECT_EQ(log.countContaining("cannot read layout no_such_layout.json"), 2);
    EXPECT_EQ(log.countContaining("cannot read layout broken.json"), 1);
    EXPECT_EQ(log.countContaining("no file no_such_image.png"), 1);
    EXPECT_EQ(log.countContaining("create spine atlas failed: no_such_skeleton.json"), 1);
}

TEST_F(PreloadThreads, LayoutsNestingEachOtherAreScannedOncePerChain) {
    // a -> b -> a and b -> a -> b: the inner repeat is left out, so each chain has two requests.
    preloader()->asyncPreload("cycle_a.json", nullptr, recorder());
    preloader()->asyncPreload("cycle_b.json", nullptr, recorder());
    ASSERT_TRUE(drain());
    EXPECT_EQ(m_starts, 4);
    EXPECT_EQ(completes(), 4);
    EXPECT_EQ(m_done.size(), 2u);
    EXPECT_EQ(m_app.logSink().countContaining("layout nests itself, left out"), 2);
}

// Requests made as an owner, with the layouts they nest, are reported with that owner; others
// with none, also while an owner is set for later requests.
TEST_F(PreloadThreads, OwnedRequestsAndTheirNestedLayoutsAreReportedWithTheirOwner) {
    std::map<int, int> starts, completes;
    engine::EventDispatcher* events = m_app.director()->getEventDispatcher();
    events->addCustomEventListener(XFLayerJsonPreload::kStartNotification,
                                   [&](engine::EventCustom*) { ++starts[preloader()->getEventOwner()]; });
    events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification,
                                   [&](engine::EventCustom*) { ++completes[preloader()->getEventOwner()]; });
    preloader()->asyncPreload("scene_a.json", nullptr, recorder());  // before any owner
    const int first = preloader()->beginOwnedRequests();
    preloader()->asyncPreload("scene_a.json", nullptr, recorder());
    preloader()->asyncPreloadSpine("dog.json", "dog.atlas", nullptr, recorder());
    preloader()->endOwnedRequests();
    const int second = preloader()->beginOwnedRequests();
    preloader()->asyncPreload("scene_b.json", nullptr, recorder());
    preloader()->endOwnedRequests();
    preloader()->asyncPreload("scene_b.json", nullptr, recorder());
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    ASSERT_TRUE(drain());
    // scene_a nests one layout; scene_b none.
    EXPECT_EQ(starts, (std::map<int, int>{{0, 3}, {first, 3}, {second, 1}}));
    EXPECT_EQ(completes, starts);
    EXPECT_EQ(preloader()->getEventOwner(), 0);
}

TEST_F(PreloadThreads, IdleWorkersWakeForEveryRequest) {
    // One request at a time, so both workers are waiting each time one arrives; then bursts.
    // A lost wake-up leaves a request queued and the drain times out.
    for (int round = 0; round < 60; ++round) {
        preloader()->asyncPreload(round % 3 ? "nest_x.json" : "scene_b.json", nullptr, recorder());
        ASSERT_TRUE(drain()) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(round % 4 * 300));
    }
    for (int burst = 0; burst < 5; ++burst) {
        for (int i = 0; i < 20; ++i) preloader()->asyncPreload("nest_x.json", nullptr, recorder());
        ASSERT_TRUE(drain()) << "burst " << burst;
    }
    EXPECT_EQ(m_done.size(), 160u);
    EXPECT_EQ(m_starts, 160);
}

// Ending a harness while a worker is inside a request (making an atlas whose page it has the GL
// thread upload): the end waits for that request, joins both workers and drops what is left
// without callbacks; the next harness's request starts them again.
using PreloadEnd = GameFixture;

TEST_F(PreloadEnd, EndingTheDirectorJoinsTheWorkersWithARequestInFlight) {
    XFLayerJsonPreload* preloader = XFLayerJsonPreload::getInstance();
    std::atomic<int> entered{0};
    std::atomic<bool> inside{false};
    int done = 0;
    {
        HeadlessApp app(appOptions());
        ASSERT_TRUE(app.hasGL());
        app.director()->runWithScene(engine::Scene::create());
        app.step();
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/preload/", true);
        XFSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::Atlas::setPageTextureHook([&](const std::string& path) -> engine::Texture* {
            if (engine::isGLThread()) return engine::defaultSkeletonPageTexture(path);
            inside = true;
            ++entered;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Not cached yet: decoded here and uploaded by the GL thread while this worker waits.
            engine::RefPtr<engine::Texture> page = engine::TextureCache::getInstance().loadFromWorker("hidden.png");
            if (page) page->retain();  // the atlas's reference
            inside = false;
            return page.get();
        });
        const XFPreloadCallback count = [&](const std::string&, void*) { ++done; };
        preloader->asyncPreloadSpine("dog.json", "dog.atlas", nullptr, count);
        for (int i = 0; i < 8; ++i) preloader->asyncPreload(i % 2 ? "scene_a.json" : "scene_b.json", nullptr, count);
        EXPECT_EQ(preloader->getWorkerCount(), 2u);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (entered.load() == 0 && std::chrono::steady_clock::now() < until) {
            app.step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_GT(entered.load(), 0);
        const int doneBefore = done;
        app.teardown();
        EXPECT_FALSE(inside.load()) << "the end waited for the request in flight";
        EXPECT_EQ(preloader->getWorkerCount(), 0u);
        EXPECT_EQ(preloader->getTaskCount(), 0);
        const int enteredAtEnd = entered.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(entered.load(), enteredAtEnd) << "no worker is left to take a request";
        EXPECT_EQ(done, doneBefore) << "dropped requests call nothing";
        engine::Atlas::setPageTextureHook(nullptr);
    }

    HeadlessApp app(appOptions());
    app.director()->runWithScene(engine::Scene::create());
    engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/preload/", true);
    bool finished = false;
    preloader->asyncPreload("nest_x.json", nullptr, [&](const std::string&, void*) { finished = true; });
    EXPECT_EQ(preloader->getWorkerCount(), 2u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!finished && std::chrono::steady_clock::now() < until) {
        app.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(finished);
    XFSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

using PreloadExit = GameFixture;

TEST_F(PreloadExit, WaitingWorkersLetTheProcessExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeadlessApp app;
            app.director()->runWithScene(engine::Scene::create());
            engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/preload/", true);
            bool done = false;
            XFLayerJsonPreload::getInstance()->asyncPreload("nest_x.json", nullptr,
                                                            [&](const std::string&, void*) { done = true; });
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!done && std::chrono::steady_clock::now() < until) {
                app.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            app.teardown();
            // Both workers now wait for requests that never come.
            std::exit(done ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
