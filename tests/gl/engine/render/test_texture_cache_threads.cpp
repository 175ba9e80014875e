#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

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

// Loads without waiting: a worker decodes one file after another and is done before the GL thread
// has uploaded any; each answer is ready once the GL thread runs what was posted. Missing,
// undecodable and cached files answer at once.
TEST(TextureCacheThreads, WorkerLoadsWithoutWaitingAreAnsweredOnceTheGLThreadUploads) {
    ASSERT_NE(testgl::screen(), nullptr);
    const std::string data = PETSALON_TEST_DATA "/render/";
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAll();
    const char* names[] = {"orientation.png", "opaque.png", "missing.png", "corrupt.png"};

    std::vector<std::future<RefPtr<Texture>>> answers;
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        for (const char* name : names) answers.push_back(cache.loadFromWorkerAsync(data + name));
        workerDone = true;
    });
    // The GL thread runs nothing posted meanwhile: a worker that waited would never finish.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!workerDone.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(workerDone.load()) << "the worker waited for the GL thread";
    if (!workerDone.load()) runPostedFunctions();
    worker.join();
    ASSERT_EQ(answers.size(), 4u);

    using std::chrono::seconds;
    EXPECT_EQ(answers[0].wait_for(seconds(0)), std::future_status::timeout);
    EXPECT_FALSE(cache.find(data + names[0]));
    for (int i : {2, 3}) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(answers[static_cast<size_t>(i)].wait_for(seconds(0)), std::future_status::ready);
        EXPECT_FALSE(answers[static_cast<size_t>(i)].get());
    }
    runPostedFunctions();
    for (int i : {0, 1}) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(answers[static_cast<size_t>(i)].wait_for(seconds(0)), std::future_status::ready);
        RefPtr<Texture> texture = answers[static_cast<size_t>(i)].get();
        ASSERT_TRUE(texture);
        EXPECT_EQ(cache.find(data + names[i]), texture);
        EXPECT_NE(texture->name(), 0u);
    }

    std::future<RefPtr<Texture>> again;
    std::thread([&] { again = cache.loadFromWorkerAsync(data + names[0]); }).join();
    ASSERT_EQ(again.wait_for(seconds(0)), std::future_status::ready);
    EXPECT_EQ(again.get(), cache.find(data + names[0]));
    EXPECT_EQ(pendingPostedFunctions(), 0);
    cache.removeAll();
}
