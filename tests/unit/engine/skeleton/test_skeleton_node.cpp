// The skeleton node without drawing: its box rule, posing on update(0), its time scale and
// the order its hooks see notifications in.
#include <gtest/gtest.h>

#include "unit/engine/skeleton/SkeletonFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// One 40 x 20 region centred on the root: the skeleton spans (-20, -10) to (20, 10).
struct BoxSkeleton {
    // Declared in the order they depend on each other: the loader keeps to the atlas, the data is
    // read through the loader, and destruction runs the other way round.
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<AttachmentLoader> loader;
    std::unique_ptr<SkeletonData> data;
    BoxSkeleton() {
        skeleton_test::noPageTextures();
        atlas = Atlas::createFromText("\np.png\nsize: 64,64\nbox\n  xy: 0, 0\n  size: 40, 20\n", "");
        loader = std::make_unique<AttachmentLoader>(atlas.get());
        SkeletonJsonReader reader(loader.get());
        // The "move" animation shifts the root in a straight line from x 0 to x 10 in one second,
        // so x is ten times the track time. The arm bone carries no attachment and adds nothing to
        // the box.
        data = reader.readText(R"({"bones":[{"name":"root"},{"name":"arm","parent":"root"}],
            "slots":[{"name":"s","bone":"root","attachment":"box"}],
            "skins":{"default":{"s":{"box":{"width":40,"height":20}}}},
            "animations":{"move":{"bones":{"root":{"translate":[{"time":0,"x":0},{"time":1,"x":10}]}}}}})");
        EXPECT_TRUE(data) << reader.error();
    }
};

// A node held by the test alone (the pool's reference is drained at once).
RefPtr<SkeletonAnimation> held(SkeletonAnimation* node) {
    // The reference has to be taken before the drain. In the other order the pool would drop the
    // last reference and free the node.
    RefPtr<SkeletonAnimation> ref(node);
    AutoreleasePool::drain();
    return ref;
}

// The framework's inversion of the box back to node space.
Rect contentRect(const Rect& box, const Vec2& position, float sx, float sy) {
    // Worked for scale -2, position (100, 100) and box (60, 80, 80, 40): the far edge 140 is 40
    // from the position, mirrored to -40, and divided by 2 is -20, the left edge in node space.
    // The edge must be picked before the mirroring, which swaps near and far. Neither scale may be
    // 0, as both are divisors.
    Rect r = box;
    if (sx < 0) r.origin.x += r.size.width;
    if (sy < 0) r.origin.y += r.size.height;
    r.origin = r.origin - position;
    if (sx < 0) r.origin.x = -r.origin.x;
    if (sy < 0) r.origin.y = -r.origin.y;
    return Rect(r.origin.x / std::fabs(sx), r.origin.y / std::fabs(sy), r.size.width / std::fabs(sx),
                r.size.height / std::fabs(sy));
}

}  // namespace

TEST(SkeletonNode, BoundingBoxRuleInvertsWithNegativeScales) {
    // The box is declared before the node because createWithData only borrows the data, so the
    // node has to be destroyed first.
    BoxSkeleton box;
    RefPtr<SkeletonAnimation> node = held(SkeletonAnimation::createWithData(box.data.get()));
    ASSERT_TRUE(node);
    node->setPosition(100, 100);
    for (float scale : {2.0f, -2.0f}) {
        node->setScale(scale);
        SCOPED_TRACE(scale);
        // The left edge is 100 - 2 * 20 = 60 and the bottom 100 - 2 * 10 = 80, with the size
        // doubled to 80 x 40. A scale of -2 gives the same box, since the region is centred on the
        // root.
        EXPECT_EQ(node->getBoundingBox(), Rect(60, 80, 80, 40));
        EXPECT_EQ(contentRect(node->getBoundingBox(), node->getPosition(), scale, scale), Rect(-20, -10, 40, 20));
    }
    node->setRotation(30);  // rotation is not part of the rule
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 80, 80, 40));

    node->setAttachment("s", "");
    // With the one attachment gone, the box shrinks to zero size at the node's position.
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 100, 0, 0));
}

TEST(SkeletonNode, UpdatePosesAndTimeScaleMultiplies) {
    BoxSkeleton box;
    RefPtr<SkeletonAnimation> node = held(SkeletonAnimation::createWithData(box.data.get()));
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->ownsSkeletonData());
    TrackEntry* move = node->setAnimation(0, "move", false);
    ASSERT_TRUE(move);
    node->update(0);  // poses without advancing
    EXPECT_EQ(node->findBone("root")->worldX, 0);
    node->setTimeScale(2);
    node->update(0.25f);
    // The step is multiplied by the node's time scale: 0.25 * 2 puts the track at 0.5 s and the
    // root at x 5.
    EXPECT_NEAR(move->time(), 0.5, 1e-6);
    EXPECT_NEAR(node->findBone("root")->worldX, 5, 1e-4f);
    node->setTimeScale(-1);
    node->update(0.25f);
    // A scale of -1 takes the track back from 0.5 to 0.25 s, hence 2.5.
    EXPECT_NEAR(node->findBone("root")->worldX, 2.5f, 1e-4f);
}

TEST(SkeletonNode, HooksSeeEntryListenersBeforeNodeListeners) {
    BoxSkeleton box;
    RefPtr<SkeletonAnimation> node = held(SkeletonAnimation::createWithData(box.data.get()));
    ASSERT_TRUE(node);
    std::vector<std::string> log;
    // Set before setAnimation, which fires the start at once. The entry's own listeners need the
    // entry it returns, so they can come no earlier than after that start.
    node->setStartListener([&](int track) { log.push_back("node start " + std::to_string(track)); });
    node->setEndListener([&](int) { log.push_back("node end"); });
    node->setCompleteListener([&](int, int loops) { log.push_back("node complete " + std::to_string(loops)); });
    TrackEntry* move = node->setAnimation(1, "move", false);
    node->setTrackCompleteListener(move, [&](int, int loops) { log.push_back("entry complete " + std::to_string(loops)); });
    node->setTrackEndListener(move, [&](int) { log.push_back("entry end"); });
    node->update(1.0f);
    // Replacing the entry ends it, so its end notifications come before the new start. The new
    // entry has no listeners of its own, and move is not used from here on.
    node->setAnimation(1, "move", true);
    EXPECT_EQ(log, (std::vector<std::string>{"node start 1", "entry complete 1", "node complete 1", "entry end",
                                             "node end", "node start 1"}));
}

TEST(SkeletonNode, CreateWithFileOwnsItsDataOrGivesNull) {
    skeleton_test::noPageTextures();
    RefPtr<SkeletonAnimation> node = held(
        SkeletonAnimation::createWithFile(skeleton_test::dataPath("pet.json"), skeleton_test::dataPath("pet.atlas")));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->ownsSkeletonData());
    // The caller holds neither atlas nor data here, so looking up a skin relies on what the node
    // itself keeps alive.
    EXPECT_TRUE(node->setSkin("red"));
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    EXPECT_FALSE(SkeletonAnimation::createWithFile(skeleton_test::dataPath("pet.json"), "missing.atlas"));
    // Put back before the local sink goes out of scope; the captured lines can still be counted
    // afterwards.
    setLogSink(previous);
    EXPECT_EQ(sink.countContaining("missing.atlas"), 1);
}
