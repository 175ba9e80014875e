#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;

TEST(TextureCacheThreads, WorkerLoadsDecodeOnTheWorkerAndUploadOnTheGLThread) {
    ASSERT_NE(testgl::screen(), nullptr);
    const std::string data = PETSALON_TEST_DATA "/render/";
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAll();

    RefPtr<Texture> fromWorkers[2];
    std::atomic<int> done{0};
    std::atomic<bool> workerWasGLThread{false};
    std::thread workers[2];
    const char* names[2] = {"orientation.png", "opaque.png"};
    for (int i = 0; i < 2; ++i) {
        workers[i] = std::thread([&, i] {
            if (isGLThread()) workerWasGLThread = true;
            fromWorkers[i] = cache.loadFromWorker(data + names[i]);
            // Look-ups from a worker while the GL thread loads.
            cache.find(data + "alpha.png");
            ++done;
        });
    }
    // The GL thread keeps loading and serving uploads meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done.load() < 2 && std::chrono::steady_clock::now() < until) {
        cache.load(data + "alpha.png");
        runPostedFunctions();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& w : workers) w.join();
    EXPECT_FALSE(workerWasGLThread.load());
    ASSERT_TRUE(fromWorkers[0] && fromWorkers[1]);
    EXPECT_EQ(cache.find(data + names[0]), fromWorkers[0]);
    EXPECT_EQ(cache.find(data + names[1]), fromWorkers[1]);
    EXPECT_NE(fromWorkers[0]->name(), 0u);

    // A missing file fails on the worker without waiting for the GL thread.
    RefPtr<Texture> missing;
    std::thread([&] { missing = cache.loadFromWorker(data + "missing.png"); }).join();
    EXPECT_FALSE(missing);
    fromWorkers[0] = nullptr;
    fromWorkers[1] = nullptr;
    cache.removeAll();
}
