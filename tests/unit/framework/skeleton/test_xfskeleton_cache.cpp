// The skeleton data cache: one parse per JSON path, clean-up of entries no node uses, and the
// log lines of files that cannot be read.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "unit/framework/skeleton/SkelnodeFixture.h"

using engine::LiveObjects;
using engine::ObjectKind;

// Follows cached skeleton data from first parse to release, using the global count of live objects
// and the reference counts as evidence. The cache and every node showing an entry hold references
// of their own, so dropping an entry frees its data only when no node is left. The second test
// feeds the cache unreadable files and checks that each failure gives null, a log line and no
// entry.
TEST_F(SkelnodeFixture, CacheParsesAPathOnceAndKeepsEntriesInUse) {
    XFSkeletonDataCache cache;
    // Later counts are relative to this, so data alive elsewhere doesn't disturb them.
    const long before = LiveObjects::count(ObjectKind::SkeletonData);
    XFSkeletonData* first = cache.addSkeletonData(skelnode_test::rigJson(), skelnode_test::rigAtlas()).get();
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.addSkeletonData(skelnode_test::rigJson(), skelnode_test::rigAtlas()).get(), first);
    EXPECT_EQ(cache.getSkeletonData(skelnode_test::rigJson()).get(), first);
    EXPECT_EQ(LiveObjects::count(ObjectKind::SkeletonData), before + 1) << "parsed once";

    // A second path whose node stays on screen, the first one's node gone.
    const std::string other = skelnode_test::dataPath("../skeleton/pet.json");
    XFSkeletonData* used = cache.addSkeletonData(other, skelnode_test::dataPath("../skeleton/pet.atlas")).get();
    ASSERT_TRUE(used);
    {
        engine::RefPtr<XFSkeletonAnimation> gone = XFSkeletonAnimation::createWithData(first);
        // Drops the pool's reference, leaving `gone` as the node's sole owner, so the node dies at
        // the closing brace.
        engine::AutoreleasePool::drain();
        // One reference from the cache and one from the node.
        EXPECT_EQ(first->referenceCount(), 2);
    }
    XFSkeletonAnimation* shown = XFSkeletonAnimation::createWithData(used);
    m_scene->addChild(shown);
    m_app.step();

    cache.removeUnusedSkeletonData();
    // The data behind `first` has been freed by now, so the pointer must not be used from here on.
    EXPECT_EQ(cache.getSkeletonData(skelnode_test::rigJson()).get(), nullptr);
    EXPECT_EQ(cache.getSkeletonData(other).get(), used);
    EXPECT_EQ(LiveObjects::count(ObjectKind::SkeletonData), before + 1);

    // Removing the entry leaves the node's data alive until the node goes.
    cache.removeAllSkeletonData();
    EXPECT_EQ(cache.size(), 0u);
    // The node on screen still holds its reference, although the cache is empty.
    EXPECT_EQ(LiveObjects::count(ObjectKind::SkeletonData), before + 1);
    shown->removeFromParent();
    m_app.step();
    EXPECT_EQ(LiveObjects::count(ObjectKind::SkeletonData), before);
}

TEST_F(SkelnodeFixture, CacheLogsUnreadableFilesAndStaysUnchanged) {
    XFSkeletonDataCache cache;
    struct Case {
        std::string json, atlas, line;
    };
    const std::string badJson = skelnode_test::dataPath("rig.atlas");  // not JSON
    const Case cases[] = {
        {skelnode_test::rigJson(), "missing.atlas",
         "create spine atlas failed: " + skelnode_test::rigJson() + ", missing.atlas"},
        {"missing.json", skelnode_test::rigAtlas(),
         "create spine data failed: missing.json, " + skelnode_test::rigAtlas()},
        {badJson, skelnode_test::rigAtlas(), "create spine data failed: " + badJson + ", " + skelnode_test::rigAtlas()},
    };
    for (const Case& c : cases) {
        // Cleared so that the last line found below belongs to this case.
        m_app.logSink().clear();
        EXPECT_EQ(cache.addSkeletonData(c.json, c.atlas).get(), nullptr) << c.json;
        const auto lines = m_app.logLines("XFUtils");
        // Must stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.json;
        EXPECT_EQ(lines.back(), c.line);
        EXPECT_EQ(cache.size(), 0u);
    }
    EXPECT_EQ(XFSkeletonAnimation::createWithFile("missing", 1), nullptr);
}
