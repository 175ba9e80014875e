// The reporting layer's callbacks and its taking another layer's place; the background-music
// volume fade over the stepped clock.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "framework/bridge/XFUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/base/XFLayerEx.h"
#include "unit/framework/touch/FrameworkFixture.h"

using engine::Vec2;

namespace {

using LayerExTest = FrameworkFixture;

// Both setPosition overloads and both setScale overloads must report exactly once per call. If one
// overload forwarded to the other and each reported, the counts would rise above 2.
TEST_F(LayerExTest, EachChangeReportsOnce) {
    XFLayerEx* layer = XFLayerEx::create();
    int moves = 0, scales = 0;
    layer->setPositionChangedCallback([&moves](XFLayerEx*) { ++moves; });
    layer->setScaleChangedCallback([&scales](XFLayerEx*) { ++scales; });
    layer->setPosition(Vec2(1, 2));
    layer->setPosition(3, 4);
    // One argument sets both axes but still counts as a single scale change, not one per axis.
    layer->setScale(2);
    layer->setScale(2, 3);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(scales, 2);
    EXPECT_EQ(layer->getPosition(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(layer->getScaleY(), 3);
}

TEST_F(LayerExTest, ReplaceTakesThePlaceAndTheChildren) {
    XFLayer* old = layerAt({100, 50});
    old->setName("board");
    old->setScale(2);
    engine::Node* child = engine::Node::create();
    child->setPosition(Vec2(10, 10));
    old->addChild(child);
    // The child's world point is taken before the swap, since afterwards its parent is a different
    // layer. The same local point converted through the copy must land within 0.001 of it, so the
    // copy has to carry the old position and scale.
    const Vec2 world = old->convertToWorldSpace(child->getPosition());

    XFLayerEx* copy = XFLayerEx::replaceAniEx(old, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), m_scene.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(copy->getName(), "board");
    // The scale is checked through the saved value. The content size below stays 100 by 100
    // despite the scale of 2, because it is measured before scaling.
    EXPECT_FLOAT_EQ(copy->getSavedScale(), 2);
    EXPECT_EQ(copy->getContentSize(), engine::Size(100, 100));
    ASSERT_EQ(child->getParent(), copy);
    const Vec2 after = copy->convertToWorldSpace(child->getPosition());
    EXPECT_NEAR(after.x, world.x, 1e-3);
    EXPECT_NEAR(after.y, world.y, 1e-3);
    EXPECT_EQ(XFLayerEx::replaceAniEx(nullptr, false), nullptr);
}

TEST_F(LayerExTest, MusicVolumeFadesFromItsStartValue) {
    XFUtils::setBackgroundMusicVolume(0.8f);
    engine::Node* holder = engine::Node::create();
    m_scene->addChild(holder);
    // The action is given only a duration and an end value, so the start of 0.8 has to come from
    // the volume set above. Ten steps of 0.05 make 0.5 s, half the fade: 0.8 - 0.6 x 0.5 = 0.5.
    // One step is worth 0.03, so the tolerance does not hide a whole missed step.
    holder->runAction(GameActionBgMusicVolumeTo::create(1, 0.2f));
    for (int i = 0; i < 10; ++i) m_app.step(1, 0.05);
    EXPECT_NEAR(XFUtils::getBackgroundMusicVolume(), 0.5f, 0.02f);
    // Twelve more steps reach 1.1 s, past the end, and the volume must rest at 0.2 rather than run
    // on below it.
    for (int i = 0; i < 12; ++i) m_app.step(1, 0.05);
    EXPECT_NEAR(XFUtils::getBackgroundMusicVolume(), 0.2f, 1e-4);
}

}  // namespace
