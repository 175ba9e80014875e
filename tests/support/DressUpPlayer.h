// DressUpPlayer: the end of every grooming scene played as a child plays it, by touches through
// the real dispatcher: the wardrobe (a category's box tapped open, the open box tapped shut
// before another opens, the list scrolled by a finger until the item shows, the item tapped; a
// priced item bought through the purchase dialog's "yes" and then tapped on), the camera button,
// the photo card of the album strip (its keep button) and the album's "next". Every position is
// read from the nodes, so that it plays on any window. Header-only; the journey players of all
// six pets and the whole-game journey use it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/testing/HeadlessApp.h"
#include "framework/dialogs/TQModalDialog.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/GroomingScene.h"
#include "scene/dialogs/PopDialog.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "support/ScriptedPlayer.h"

namespace scripted {

// The node and all its parents shown.
inline bool shown(engine::Node* node) {
    if (!node) return false;
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

class DressUpPlayer {
public:
    DressUpPlayer(engine::HeadlessApp& app, ScriptedPlayer& player, GroomingScene* scene)
        : m_app(app), m_player(player), m_scene(scene) {}

    void run(double seconds) { m_app.step(static_cast<int>(seconds * 60 + 0.5)); }

    // Puts item `item` of wardrobe category `category` (1 to 4) on the pet: the category opened
    // (another open one shut first), the item's cell scrolled into the list window and tapped.
    // A priced item is offered by the tap: "yes" buys it and a second tap puts it on.
    void wear(int category, int item) {
        ItemsUtilLayer* wardrobe = m_scene->getWardrobe();
        ASSERT_NE(wardrobe, nullptr) << "the wardrobe";
        open(wardrobe, category);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        engine::Node* cell = wardrobe->getListContent()->getChildByTag(item);
        ASSERT_NE(cell, nullptr) << "cell " << item << " of category " << category;
        showCell(wardrobe, cell);
        const bool priced =
            ItemsUtilLayer::codeValue(XFBase::convertToXFBase(cell)->getUserString()) >= ItemsUtilLayer::kMinPrice;
        m_player.tap(cellPoint(cell));
        run(0.4);
        if (priced) {
            buyOffered(wardrobe);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            EXPECT_LT(ItemsUtilLayer::codeValue(XFBase::convertToXFBase(cell)->getUserString()),
                      ItemsUtilLayer::kMinPrice)
                << "the item is paid for";
            m_player.tap(cellPoint(cell));
            run(0.4);
        }
        EXPECT_EQ(wardrobe->getChosenItem(category), item) << "item " << item << " of category " << category << " worn";
    }

    // The camera button of the dress-up tapped (the middle of its touch area), then the album
    // strip waited for until its "next" can be tapped.
    void takePhoto() {
        engine::Node* camera = cameraButton();
        ASSERT_NE(camera, nullptr) << "the camera button";
        // The button sways while it waits: shown and enabled, then its slide in is over.
        ASSERT_TRUE(m_player.waitUntil([&] { return shown(camera) && isEnabled(camera); }, 300, "the camera button"));
        run(0.6);
        m_player.tap(touchPoint(camera));
        ASSERT_TRUE(m_player.waitUntil(
            [&] {
                engine::Node* next = stripButton(m_scene, "next");
                return shown(next) && isEnabled(next);
            },
            300, "the album strip"));
        run(0.8);  // the photo card settles
    }
    // The photo card's keep button (the newest photo, the strip's first card).
    void keepPhoto() {
        engine::Node* card = findByName(m_scene, "copy01");
        ASSERT_NE(card, nullptr) << "the photo card in the strip";
        engine::Node* keep = card->getChildByName("photos_icon");
        ASSERT_NE(keep, nullptr) << "its keep button";
        m_player.tap(touchPoint(keep));
    }
    // The album's "next" (the look is saved and the pet house follows).
    void tapAlbumNext() {
        engine::Node* next = stripButton(m_scene, "next");
        ASSERT_TRUE(shown(next) && isEnabled(next)) << "the album's next";
        m_player.tap(touchPoint(next));
    }

    // The dress-up's camera button (in the camera layout's button layer).
    engine::Node* cameraButton() const {
        engine::Node* layer = findByName(m_scene, "cameraBtnLayer");
        return layer ? findByName(layer, "Button") : nullptr;
    }

private:
    // Shown, enabled and standing still in the world from one frame to the next.
    bool waitAtRest(engine::Node* node, const std::string& what, int frames = 300) {
        engine::Vec2 last(-1e6f, -1e6f);
        return m_player.waitUntil(
            [&] {
                const engine::Vec2 now = worldOf(node);
                const bool still = now.distance(last) < 0.01f;
                last = now;
                return shown(node) && isEnabled(node) && still;
            },
            frames, what);
    }
    // The category open and its list in: the open box tapped shut first when it is another.
    void open(ItemsUtilLayer* wardrobe, int category) {
        ASSERT_TRUE(m_player.waitUntil([&] { return !wardrobe->isBusy(); }, 300, "the wardrobe at rest"));
        if (wardrobe->getCurrentCategory() == category) return;
        if (wardrobe->getCurrentCategory() != 0) {
            XFSprite* openBox = wardrobe->getLayout()->getSubSprite("openBoxDown");
            ASSERT_NE(openBox, nullptr);
            m_player.tap(touchPoint(openBox));
            ASSERT_TRUE(m_player.waitUntil(
                [&] { return wardrobe->getCurrentCategory() == 0 && !wardrobe->isBusy(); }, 300, "the box shut"));
        }
        XFSprite* box = wardrobe->getLayout()->getSubSprite("item0" + std::to_string(category));
        ASSERT_NE(box, nullptr) << "category box " << category;
        ASSERT_TRUE(waitAtRest(box, "the category box at rest"));
        m_player.tap(touchPoint(box));
        ASSERT_EQ(wardrobe->getCurrentCategory(), category) << "the tap opened category " << category;
        ASSERT_TRUE(m_player.waitUntil([&] { return !wardrobe->isBusy(); }, 400, "the list rolled in"));
        run(0.2);
    }
    // Where a finger taps a cell: its picture (the cell itself is a plain node).
    static engine::Vec2 cellPoint(engine::Node* cell) {
        engine::Node* icon = findByName(cell, "icon");
        return worldOf(icon ? icon : cell);
    }
    // Scrolls the list with a finger until the cell's picture lies well inside the list window.
    void showCell(ItemsUtilLayer* wardrobe, engine::Node* cell) {
        engine::Node* window = wardrobe->getLayout()->getSubNode("detailLayer");
        if (!window) return;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const engine::Rect area = worldBox(window);
            const float y = cellPoint(cell).y;
            constexpr float kInside = 60;
            float by = 0;
            if (y < area.getMinY() + kInside) by = area.getMinY() + kInside - y;
            if (y > area.getMaxY() - kInside) by = area.getMaxY() - kInside - y;
            if (by == 0) return;
            by = std::max(-area.size.height / 2, std::min(area.size.height / 2, by));
            // Pressed between two cells' pictures and dragged slowly upright.
            m_player.press(engine::Vec2(area.getMidX(), area.getMidY()), 2);
            m_player.maxStep = 8;
            m_player.moveFingerTo(m_player.finger() + engine::Vec2(0, by));
            m_player.hold(0.3);
            m_player.release();
            run(1.0);
        }
    }
    // The purchase dialog the tap opened: "yes" tapped, the dialog closed and the item paid.
    void buyOffered(ItemsUtilLayer* wardrobe) {
        PopDialog* dialog = wardrobe->getPopDialog();
        ASSERT_NE(dialog, nullptr) << "the purchase dialog";
        ASSERT_TRUE(m_player.waitUntil([&] { return dialog->isShown(); }, 180, "the purchase dialog in"));
        engine::Node* yes = dialog->getLayout()->getSubNode("yes");
        ASSERT_TRUE(yes && yes->isVisible()) << "the dialog offers the item (enough hearts)";
        m_player.tap(touchPoint(yes));
        ASSERT_TRUE(m_player.waitUntil([&] { return !dialog->isShowing(); }, 180, "the purchase dialog gone"));
        run(0.2);
    }

    engine::HeadlessApp& m_app;
    ScriptedPlayer& m_player;
    GroomingScene* m_scene;
};

}  // namespace scripted
