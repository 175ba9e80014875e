// The skeleton data cache shared by two worker threads and the main thread: both workers add
// the same skeleton paths at once while the main thread looks entries up and writes the slot
// texture map. Each path ends with one entry, and the losing parses are freed.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

namespace {
std::string dataPath(const std::string& name) { return std::string(PETSALON_TEST_DATA) + "/" + name; }
}  // namespace

using SkelnodeThreads = GameFixture;

TEST_F(SkelnodeThreads, TwoWorkersAddTheSamePathsWhileTheMainThreadLooksUp) {
    engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
    const std::vector<std::pair<std::string, std::string>> files = {
        {dataPath("skelnode/rig.json"), dataPath("skelnode/rig.atlas")},
        {dataPath("skeleton/pet.json"), dataPath("skeleton/pet.atlas")},
    };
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
            XFSkeletonData* entry = cache.getSkeletonData(f.first);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->referenceCount(), 1);
        }
        EXPECT_EQ(engine::LiveObjects::count(engine::ObjectKind::SkeletonData), before + long(files.size()))
            << "the parses that lost the race are freed";
    }
    EXPECT_EQ(engine::LiveObjects::count(engine::ObjectKind::SkeletonData), before);
    engine::Atlas::setPageTextureHook(nullptr);
}
