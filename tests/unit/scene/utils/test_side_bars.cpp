// The white bars of a wide screen: where they stand, how large and above what.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "scene/utils/SideBars.h"

namespace {

using engine::Vec2;

// Each bar is pinned by a bottom corner. The left one has anchor (0, 0) at x = 0 and covers 0 to
// 100; the right one has anchor (1, 0) at x = 1563 and covers 1463 to 1563.
TEST(SideBars, TwoWhiteBarsFrameTheDesignAreaAboveEverything) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    const engine::Size window(1563, 768);
    const SideBars bars = SideBars::add(parent.get(), 100, window);
    ASSERT_NE(bars.left, nullptr);
    ASSERT_NE(bars.right, nullptr);
    const struct {
        engine::LayerColor* bar;
        Vec2 anchor;
        Vec2 position;
    } cases[] = {{bars.left, Vec2(0, 0), Vec2(0, 0)}, {bars.right, Vec2(1, 0), Vec2(window.width, 0)}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar->getParent(), parent.get());
        EXPECT_EQ(c.bar->getLocalZOrder(), SideBars::kZOrder);
        EXPECT_EQ(c.bar->getContentSize(), engine::Size(100, window.height));
        EXPECT_EQ(c.bar->getAnchorPoint(), c.anchor);
        EXPECT_EQ(c.bar->getPosition(), c.position);
        // The anchor and position checks describe the bar's place only while the node honours its
        // anchor for positioning.
        EXPECT_FALSE(c.bar->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(c.bar->getColor(), engine::Color3B(255, 255, 255));
    }

    const SideBars none = SideBars::add(nullptr, 100, window);
    EXPECT_EQ(none.left, nullptr);
    EXPECT_EQ(none.right, nullptr);
    // The test's own reference goes first, then the pool's, so nothing made here outlives the
    // test.
    parent.reset();
    engine::AutoreleasePool::drain();
}

}  // namespace
