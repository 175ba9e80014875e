// DogFixture: the dog scene (created through its registry record) running in a headless GL app
// with a scripted player; shared by the dog's journey and its scene tests. It adds what only the
// dog has: the boxes of its multi-region steps, the scissors' three regions cut in turn with the
// check's pauses between them, the perm button, the beard combed in over the head area and a
// wardrobe item tapped in its category. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/layout/XFLayerJson.h"
#include "grooming/P004.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/utils/GameUtils.h"
#include "support/GroomingFixture.h"

class DogFixture : public GroomingFixture<P004> {
protected:
    explicit DogFixture(const std::string& references = "") : GroomingFixture<P004>(game_number::kDog, references) {}

    static engine::Rect joined(const std::vector<engine::Rect>& boxes) {
        engine::Rect all = boxes.front();
        for (const engine::Rect& b : boxes) all = all.unionWithRect(b);
        return all;
    }
    // The four shaving regions' boxes joined.
    engine::Rect legsBox() {
        std::vector<engine::Rect> boxes;
        for (int i = 0; i < P004::kLegRegions; ++i) boxes.push_back(scripted::worldBox(scene->legStep(i).target()));
        return joined(boxes);
    }
    bool overAnyLeg(engine::Node* tool) {
        engine::Node* point = GroomingScene::workingPoint(tool);
        for (int i = 0; i < P004::kLegRegions; ++i)
            if (GameUtils::isNodeIntersectOtherNode(point, scene->legStep(i).target(), engine::Vec2(1, 1),
                                                    engine::Vec2(1, 1)))
                return true;
        return false;
    }

    // The scissors held over the three regions in turn; after each region the finger stays
    // still until the check has moved on to the next (`holdLast`: also after the third, so the
    // check pays). The scissors stay held.
    void cutRegions(engine::Node* scissors, bool holdLast) {
        for (int r = 0; r < P004::kCutRegions; ++r) {
            SCOPED_TRACE("cut region " + std::to_string(r + 1));
            sweepWith(scissors, scripted::worldBox(scene->cutStep(r).target()), 24,
                      [&] { return scene->cutStep(r).reached(0.93f); });
            EXPECT_TRUE(scene->cutStep(r).reached(0.9f));
            if (r + 1 < P004::kCutRegions || holdLast)
                player.waitUntil([&] { return scene->getCutIndex() == r + 1; }, 90, "the check to finish the region");
        }
    }

    // Waits for the perm button to be tappable and taps it.
    void tapPermButton() {
        engine::Node* layer = scene->node("layer_machine_button");
        ASSERT_TRUE(player.waitUntil(
            [&] {
                return scripted::isEnabled(layer) && layer->getNumberOfRunningActionsByTag(99989) == 0 &&
                       scripted::worldOf(layer).y > scene->visibleRect().getMinY() + 150;
            },
            600, "the perm button"));
        player.tap(scene->node("machine_button"));
    }

    // Picks beard style `n` (1 to 4) from the sidebar and combs it in with the comb's working
    // point over the head area until it is full; the finger stays down.
    void combBeard(int n) {
        engine::Node* sidebar = scene->node("layer_sidebar_hairstyle");
        ASSERT_TRUE(waitReady(sidebar, "the beard sidebar", 600));
        engine::Node* item = sidebar->getChildByName("hairstyle0" + std::to_string(n));
        player.press(item, 2);
        player.maxStep = 6;
        player.moveFingerTo(player.finger() + engine::Vec2(-6, 0));
        run(0.25);
        ASSERT_TRUE(scene->comb()->isVisible()) << "the comb comes out of the style";
        engine::Node* beard = scene->node("dog_beard_0" + std::to_string(n));
        const engine::Vec2 offset = scripted::worldOf(GroomingScene::workingPoint(scene->comb())) - player.finger();
        const engine::Rect head = scripted::worldBox(beard);
        player.maxStep = 30;
        player.moveFingerTo(engine::Vec2(head.getMidX(), head.getMidY()) - offset);
        player.maxStep = 8;
        for (int i = 0; i < 200 && beard->getOpacity() < 255; ++i)
            player.moveFingerTo(player.finger() + engine::Vec2(i % 2 ? 4 : -4, 0));
    }

    // Opens the wardrobe's category (tapping its box) and taps the item's cell.
    void wear(int category, int item) {
        ItemsUtilLayer* wardrobe = scene->getWardrobe();
        ASSERT_NE(wardrobe, nullptr);
        if (wardrobe->getCurrentCategory() != category) {
            if (wardrobe->getCurrentCategory() != 0) {
                wardrobe->resumeBox();
                player.waitUntil([&] { return !wardrobe->isBusy(); }, 300, "the box closing");
            }
            XFSprite* box = wardrobe->getLayout()->getSubSprite("item0" + std::to_string(category));
            ASSERT_NE(box, nullptr);
            player.tap(box);
            ASSERT_TRUE(
                player.waitUntil([&] { return wardrobe->getCurrentCategory() == category && !wardrobe->isBusy(); }, 400,
                                 "the category open"));
            run(0.5);
        }
        engine::Node* cell = nullptr;
        for (engine::Node* child : wardrobe->getListContent()->getChildren())
            if (child->getTag() == item) cell = child;
        ASSERT_NE(cell, nullptr) << "cell " << item;
        // The cell is a plain node: its picture is where a finger taps it.
        engine::Node* icon = nullptr;
        for (engine::Node* child : cell->getChildren()) {
            if (child->getName() == "icon") icon = child;
            for (engine::Node* inner : child->getChildren())
                if (inner->getName() == "icon") icon = inner;
        }
        player.tap(icon ? icon : cell);
        run(0.3);
    }
    // The first item of the category, from `from`, that costs no hearts.
    static int freeItem(int category, int from = 1) {
        return GroomingFixture<P004>::freeItem(game_number::kDog, category, from);
    }
};
