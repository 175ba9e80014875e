// The skeleton data cache shared by several threads: workers add the same skeleton paths at once
// while the main thread looks entries up and writes the slot texture map (each path ends with
// one entry, the losing parses freed); threads that take entries and read through them while
// another thread removes them (an entry handed out outlives its removal from the map).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

namespace {
std::string dataPath(const std::string& name) { return std::string(PETSALON_TEST_DATA) + "/" + name; }

// Two skeletons, their page textures left out (nothing here draws).
std::vector<std::pair<std::string, std::string>> skeletonFiles() {
    engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
    return {
        {dataPath("skelnode/rig.json"), dataPath("skelnode/rig.atlas")},
        {dataPath("skeleton/pet.json"), dataPath("skeleton/pet.atlas")},
    };
}
}  // namespace

TEST(SkelnodeThreads, TwoWorkersAddTheSamePathsWhileTheMainThreadLooksUp) {
    const auto files = skeletonFiles();
    const long before = engine::LiveObjects::count(engine::ObjectKind::SkeletonData);
    std::atomic<bool> failed{false};
    std::atomic<int> done{0};
    {
        XFSkeletonDataCache cache;
        auto worker = [&] {
            for (int round = 0; round < 10; ++round) {
                for (const auto& f : files) {
                    if (!cache.addSkeletonData(f.first, f.second)) failed = true;
                }
                // Drop everything now and then so that the next round races to parse again.
                if (round % 3 == 2) cache.removeAllSkeletonData();
            }
            ++done;
        };
        std::thread a(worker), b(worker);
        while (done.load() < 2) {
            for (const auto& f : files) (void)cache.getSkeletonData(f.first);
            XFSkeletonDataCache::_addSlotAttachmentTexture("unused", nullptr);
            XFSkeletonDataCache::_removeSlotAttachmentTexture("unused");
            (void)XFSkeletonDataCache::_getSlotAttachmentTexture("unused");
        }
        a.join();
        b.join();
        EXPECT_FALSE(failed.load());
        EXPECT_EQ(cache.size(), files.size());
        for (const auto& f : files) {
            XFSkeletonData* entry = cache.getSkeletonData(f.first).get();
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->referenceCount(), 1);
        }
        EXPECT_EQ(engine::LiveObjects::count(engine::ObjectKind::SkeletonData), before + long(files.size()))
            << "the parses that lost the race are freed";
    }
    EXPECT_EQ(engine::LiveObjects::count(engine::ObjectKind::SkeletonData), before);
    engine::Atlas::setPageTextureHook(nullptr);
}

TEST(SkelnodeThreads, EntriesTakenOnOneThreadOutliveTheirRemovalOnAnother) {
    const auto files = skeletonFiles();
    const long before = engine::LiveObjects::count(engine::ObjectKind::SkeletonData);
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<bool> failed{false};
    {
        XFSkeletonDataCache cache;
        // Takers look an entry up (or add it), then read through what they got and let it go.
        auto taker = [&](int seed) {
            for (int round = 0; !stop.load() || round < 200; ++round) {
                const auto& f = files[size_t(round + seed) % files.size()];
                engine::RefPtr<XFSkeletonData> entry =
                    round % 2 ? cache.getSkeletonData(f.first) : cache.addSkeletonData(f.first, f.second);
                if (round % 2 == 0 && !entry) failed = true;
                if (!entry) continue;
                const engine::SkeletonData* data = entry->getSkeletonData();
                if (!data || data->bones.empty() || !data->findBone("root")) failed = true;
                ++reads;
            }
        };
        // The releaser drops the cache's references in every way the cache offers.
        auto releaser = [&] {
            for (int round = 0; !stop.load(); ++round) {
                switch (round % 3) {
                    case 0:
                        cache.removeUnusedSkeletonData();
                        break;
                    case 1:
                        cache.removeSkeletonData(files[size_t(round) % files.size()].first);
                        break;
                    default:
                        cache.removeAllSkeletonData();
                        break;
                }
                std::this_thread::yield();
            }
        };
        std::thread a(taker, 0), b(taker, 1), r(releaser);
        while (reads.load() < 4000) std::this_thread::yield();
        stop = true;
        a.join();
        b.join();
        r.join();
        EXPECT_FALSE(failed.load());
        cache.removeAllSkeletonData();
        EXPECT_EQ(engine::LiveObjects::count(engine::ObjectKind::SkeletonData), before)
            << "every entry taken was let go and freed";
    }
    engine::Atlas::setPageTextureHook(nullptr);
}
