// Two kit pieces on the kit's test layout with headless GL: a region set strokes only the regions
// its working point overlaps (leaving one ends its stroke) and measures them as one; a worn
// choice shows every sidebar item but the worn one.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/RegionSet.h"
#include "grooming/kit/WornChoice.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Node;
using engine::Vec2;

// Runs the kit's test layout in a headless scene and calls RegionSet and WornChoice on it
// directly, with no game scene between. For strokes, a world point from centre() goes through
// pointAt(), which places one reused node as the working point, and the regions' counts and
// drawing state are read after each move. For worn items, sprites with a saved place are worn in
// turn, and the copy is followed through the layout's child count.
class KitPiecesGL : public GameFixture {
protected:
    KitPiecesGL() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `layout`
        // without checking it.
        ASSERT_TRUE(app.hasGL());
        engine::Scene* scene = engine::Scene::create();
        layout = XFLayerJson::create("test/json/kit_scene.json");
        ASSERT_NE(layout, nullptr);
        scene->addChild(layout);
        app.director()->runWithScene(scene);
        app.step();
    }
    XFSprite* sprite(const char* name) const { return layout->getSubSprite(name); }
    // A 24 x 24 working point in the animal layer, centred on a world point.
    Node* pointAt(const Vec2& world) {
        // Created on first use and then moved, so a stroke is made by one node. The layer it is
        // added to keeps it alive; `m_point` is a plain pointer.
        if (!m_point) {
            m_point = Node::create();
            m_point->setContentSize(engine::Size(24, 24));
            // With the anchor in the middle the position is the centre: in an unscaled layer, a
            // point at x = 100 covers 88 to 112.
            m_point->setAnchorPoint(Vec2(0.5f, 0.5f));
            layout->getSubNode("layer_animal")->addChild(m_point);
        }
        // A position is relative to the parent, so the world point is converted into the layer's
        // space first.
        m_point->setPosition(m_point->getParent()->convertToNodeSpace(world));
        return m_point;
    }
    static Vec2 centre(Node* n) {
        const engine::Rect box = scripted::worldBox(n);
        return Vec2(box.getMidX(), box.getMidY());
    }

    engine::HeadlessApp app;
    XFLayerJson* layout = nullptr;
    Node* m_point = nullptr;
};

TEST_F(KitPiecesGL, ARegionSetStrokesOnlyWhatThePointOverlapsAndMeasuresTheSum) {
    XFSprite* disc = sprite("target_paint");
    XFSprite* fur = sprite("fur_wet");
    RegionSet regions;
    // The skipped null leaves no gap: the fur, third in the list, becomes region 1.
    ASSERT_EQ(regions.setUp(MaskStep::Kind::Paint, {disc, nullptr, fur}, 0), 2) << "null targets are skipped";
    EXPECT_FLOAT_EQ(regions.progress(), 0);

    const Vec2 onDisc = centre(regions.at(0).textureSprite());
    int overlaps = 0;
    // Begins a stroke in both regions, although the point lies on the disc alone; the moves must
    // then end the fur's.
    regions.beginAll(onDisc);
    for (int i = -8; i <= 8; ++i)
        EXPECT_TRUE(regions.moveOver(pointAt(onDisc + Vec2(i, 0)), Vec2(1, 1), Vec2(1, 1), [&] { ++overlaps; }));
    // From -8 to 8 inclusive makes 17 moves, each over the disc, and the callback ran once for
    // each.
    EXPECT_EQ(overlaps, 17);
    EXPECT_GT(regions.at(0).count(), 0);
    EXPECT_EQ(regions.at(1).count(), 0) << "the fur was not under the point";
    EXPECT_FALSE(regions.at(1).canvas()->isTouchDrawing()) << "a region the point is not over stops drawing";

    // Over the fur: the disc's stroke ends, the fur's begins.
    const Vec2 onFur = centre(regions.at(1).textureSprite());
    regions.moveOver(pointAt(onFur), Vec2(1, 1), Vec2(1, 1));
    EXPECT_FALSE(regions.at(0).canvas()->isTouchDrawing());
    for (int i = -8; i <= 8; ++i) regions.moveOver(pointAt(onFur + Vec2(i, 0)), Vec2(1, 1), Vec2(1, 1));
    EXPECT_GT(regions.at(1).count(), 0);
    // Pixels are summed before dividing, so a large region weighs more: 500 of 1000 and 0 of 3000
    // give 0.125, not the mean 0.25. The cast prevents an integer division.
    const float sum = static_cast<float>(regions.at(0).count() + regions.at(1).count()) /
                      (regions.at(0).initialCount() + regions.at(1).initialCount());
    EXPECT_FLOAT_EQ(regions.progress(), sum);
    EXPECT_FALSE(regions.moveOver(pointAt(Vec2(5, 5)), Vec2(1, 1), Vec2(1, 1))) << "nothing under a far corner";
    regions.endAll(onFur);
}

TEST_F(KitPiecesGL, WearingAnItemHidesItAndBringsTheOthersBack) {
    Node* animal = layout->getSubNode("layer_animal");
    std::vector<Node*> items;
    for (int n = 0; n < 3; ++n) {
        XFSprite* item = XFSprite::create("test/kit/cloth.png");
        item->setPosition(Vec2(100.0f * n, 0));
        // The saved position is what a later wear() restores; for items[1] it is (100, 0).
        item->saveCurrentPosition();
        item->saveCurrentScale();
        animal->addChild(item);
        items.push_back(item);
    }
    // Counted on the layout, where the fading copy goes, and not on the animal layer that holds
    // the items.
    const size_t before = layout->getChildrenCount();
    WornChoice::wear(items[1], items, layout, 50);
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_FALSE(scripted::isEnabled(items[1]));
    EXPECT_EQ(layout->getChildrenCount(), before + 1) << "the worn item leaves a fading copy";
    app.step(40);
    EXPECT_EQ(layout->getChildrenCount(), before) << "the copy is gone after its fade";

    // A second item is worn: the first comes back to its place, enabled.
    items[1]->setPosition(Vec2(500, 500));
    WornChoice::wear(items[2], items, layout, 50);
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_TRUE(scripted::isEnabled(items[1]));
    // The item had been moved to (500, 500), so this shows that the saved place is restored, not
    // merely left untouched.
    EXPECT_EQ(items[1]->getPosition(), Vec2(100, 0));
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_TRUE(items[0]->isVisible());
}

}  // namespace
