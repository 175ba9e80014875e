// Skeleton data, atlases and attachments are made on worker threads while the GL thread poses
// and animates another skeleton; the slot texture map is read and written meanwhile.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "unit/engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTextures.h"

using namespace engine;

TEST(SkeletonThreads, TwoThreadsParseOneFileWhileAnotherSkeletonAnimates) {
    skeleton_test::PetFixture shown;
    ASSERT_TRUE(shown.data);
    Skeleton skeleton(*shown.data);
    AnimationState state(*shown.data);
    state.setAnimation(0, "walk", true);

    // Two workers make 20 passes each, so parsed can reach 40. A pass whose bone check fails still
    // counts, which is why failed is kept apart.
    std::atomic<int> parsed{0};
    std::atomic<bool> failed{false};
    auto worker = [&]() {
        for (int i = 0; i < 20; ++i) {
            std::string error;
            auto atlas = Atlas::createFromFile(skeleton_test::dataPath("pet.atlas"), &error);
            if (!atlas) {
                // An early return leaves parsed short of 40, so without this flag the loop on the
                // main thread would never end.
                failed = true;
                return;
            }
            AttachmentLoader loader(atlas.get());
            SkeletonJsonReader reader(&loader);
            auto data = reader.readFile(skeleton_test::dataPath("pet.json"));
            if (!data || data->bones.size() != 5) failed = true;
            ++parsed;
        }
    };
    std::thread a(worker), b(worker);
    // Animation goes on for as long as the workers parse, so the overlap does not depend on how
    // fast either side runs.
    while (parsed.load() < 40 && !failed.load()) {
        state.update(1.0f / 60);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        SlotTextureMap::add("unused-key", nullptr);
        SlotTextureMap::remove("unused-key");
    }
    // The workers capture locals by reference, so both must finish before the results are read and
    // the test returns.
    a.join();
    b.join();
    EXPECT_FALSE(failed.load());
    EXPECT_EQ(parsed.load(), 40);
}
