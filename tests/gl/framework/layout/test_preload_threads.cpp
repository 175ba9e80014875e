// The layout preloader end to end: requests scanned on its two workers, images loaded into the
// texture cache and skeleton data created on the workers, every request reported once on the GL
// thread. Threaded: the ThreadSanitizer build runs it again.
#include <gtest/gtest.h>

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
    for (int i = 0; i < 6; ++i) preloader()->asyncPreload(i % 2 ? "scene_b.json" : "scene_a.json", &tokens[i], recorder());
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
    XFSkeletonData* pet = XFSkeletonDataCache::getInstance()->getSkeletonData("pet.json");
    XFSkeletonData* dog = XFSkeletonDataCache::getInstance()->getSkeletonData("dog.json");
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
    EXPECT_EQ(XFSkeletonDataCache::getInstance()->addSkeletonData("pet.json", "pet.atlas"), pet);
    m_app.step();
    EXPECT_EQ(engine::Files::getInstance().readCount() - readsBefore, 2u + particleReads);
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
