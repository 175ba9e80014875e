// The dress-up wardrobe driven by touches on the headless screen: opening a category, putting a
// free item on by a tap and by dragging it onto the pet, buying a priced item, refusing one for
// lack of hearts, trying one on without paying, scrolling, and the lenient reading of the saved
// item codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFBase.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/utils/GameUtils.h"
#include "services/GameSaveData.h"

using engine::Node;
using engine::Vec2;

namespace {

// What the purchase dialog was asked to show.
struct Offer {
    int buttons = -1;
    std::string text;
    std::string icon;
    int price = -1;
    std::function<void()> sure;
};

class WardrobeGL : public GameFixture {
protected:
    WardrobeGL() : m_app(glOptions()) {}

    static engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(store().open(m_app.writableFolder() + "UserDefault.sqlite"));
    }

    void TearDown() override {
        m_wardrobe = nullptr;
        m_app.teardown();
        store().close();
        GameFixture::TearDown();
    }

    // The scene layer holds the pet (a 300 x 400 area right of the wardrobe) and the wardrobe.
    void build(int gameNumber = 1) {
        engine::Scene* scene = engine::Scene::create();
        m_sceneLayer = XFLayer::create();
        scene->addChild(m_sceneLayer.get());
        m_pet = XFLayer::create();
        m_pet->setContentSize(engine::Size(300, 400));
        m_pet->setPosition(800, 200);
        m_sceneLayer->addChild(m_pet.get());
        m_wardrobe = ItemsUtilLayer::create(m_sceneLayer.get(), gameNumber);
        ASSERT_NE(m_wardrobe, nullptr);
        m_wardrobe->setPosition(0, 0);
        m_sceneLayer->addChild(m_wardrobe.get(), 999);
        m_wardrobe->setItemIsMoveRight([this](Node* cell, XFTouchEvent*) {
            XFBase* base = XFBase::convertToXFBase(cell);
            if (!m_dropAnywhere && !GameUtils::isNodeIntersectOtherNode2(cell, m_pet.get(), Vec2(1, 1))) return false;
            worn.push_back("drop " + std::to_string(static_cast<int>(base->getUserTag())) + ":" +
                           std::to_string(cell->getTag()));
            return true;
        });
        m_wardrobe->setItemClicked([this](Node* cell, XFTouchEvent*) {
            worn.push_back("tap " + std::to_string(static_cast<int>(XFBase::convertToXFBase(cell)->getUserTag())) +
                           ":" + std::to_string(cell->getTag()));
        });
        m_wardrobe->setPurchaseDialog([this](int buttons, const std::string& text, const std::string& icon, int price,
                                             const std::function<void()>& sure) {
            offers.push_back(Offer{buttons, text, icon, price, sure});
        });
        m_wardrobe->setOnHeartsChanged([this] { ++heartRefreshes; });
        m_app.director()->runWithScene(scene);
        m_app.step();
        m_wardrobe->layerRunInAction();
        m_app.step(30);
    }

    Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    void tap(const Vec2& p) {
        m_app.touchDown(1, p);
        m_app.step();
        m_app.touchUp(1, p);
        m_app.step();
    }

    // Taps the category's box and waits until the list has rolled in.
    void open(int category) {
        XFSprite* box = m_wardrobe->getLayout()->getSubSprite(category == 1   ? "item01"
                                                              : category == 2 ? "item02"
                                                              : category == 3 ? "item03"
                                                                              : "item04");
        ASSERT_NE(box, nullptr);
        tap(worldOf(box));
        ASSERT_EQ(m_wardrobe->getCurrentCategory(), category);
        ASSERT_TRUE(m_app.runUntil([this] { return !m_wardrobe->isBusy(); }, 300));
        m_app.step();
    }

    Node* cell(int index) { return m_wardrobe->getListContent()->getChildByTag(index); }
    XFBase* cellBase(int index) { return XFBase::convertToXFBase(cell(index)); }

    // Drags the cell sideways out of the list in small steps to `to` and lets go there.
    void drag(int index, const Vec2& to) {
        const Vec2 from = worldOf(cell(index));
        m_app.touchDown(1, from);
        m_app.step();
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            m_app.touchMove(1, Vec2(from.x + (to.x - from.x) * t, from.y + (i < 3 ? 0 : (to.y - from.y) * t)));
            m_app.step();
        }
        m_app.touchUp(1, to);
        m_app.step(40);
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<XFLayer> m_sceneLayer;
    engine::RefPtr<XFLayer> m_pet;
    engine::RefPtr<ItemsUtilLayer> m_wardrobe;
    bool m_dropAnywhere = false;
    std::vector<std::string> worn;
    std::vector<Offer> offers;
    int heartRefreshes = 0;
};

const Vec2 kPetCentre(950, 400);

// Rabbit, category 1: items 1, 2 and 4 are free, item 3 costs 15 hearts.

TEST_F(WardrobeGL, OpeningFillsTheListAndIgnoresTapsWhileBusyOrOpen) {
    build();
    EXPECT_EQ(m_wardrobe->getCurrentCategory(), 0);
    open(1);
    // 13 items and the undo cell; the list scrolls over the ten cells below the first four.
    EXPECT_EQ(m_wardrobe->getListContent()->getChildrenCount(), 14u);
    EXPECT_FLOAT_EQ(m_wardrobe->getScrollUpperBound(), 1000);
    EXPECT_EQ(cellBase(3)->getUserString(), "15");
    EXPECT_TRUE(cell(3)->getChildByName("heart")->isVisible());
    EXPECT_FALSE(cell(1)->getChildByName("heart")->isVisible());
    // The undo cell is the chosen one at first: half-transparent and disabled.
    EXPECT_EQ(dynamic_cast<XFSprite*>(cell(0)->getChildByName("icon"))->getOpacity(), 127);
    EXPECT_FALSE(cellBase(0)->isEnabled());

    // The open box again does nothing; while the box closes, another box does nothing.
    m_wardrobe->openCategory(1);
    EXPECT_FALSE(m_wardrobe->isBusy());
    m_wardrobe->resumeBox();
    EXPECT_TRUE(m_wardrobe->isBusy());
    m_wardrobe->openCategory(2);
    EXPECT_EQ(m_wardrobe->getCurrentCategory(), 1);
    ASSERT_TRUE(m_app.runUntil([this] { return !m_wardrobe->isBusy(); }, 300));
    EXPECT_EQ(m_wardrobe->getCurrentCategory(), 0);
    open(2);
}

// A tap on the open box closes the list: none of its cells stays on screen over the boxes that
// come back (each category in turn; the cells are seen when they and every parent are visible
// and the list window they are clipped to lies on the screen).
TEST_F(WardrobeGL, AClosedListLeavesNoCellOnScreen) {
    build();
    auto shownOnScreen = [](Node* cell) {
        for (Node* n = cell; n; n = n->getParent())
            if (!n->isVisible()) return false;
        Node* window = cell->getParent()->getParent();  // the clipping node, as large as the list window
        const engine::Size size = cell->getParent()->getContentSize();
        const Vec2 a = window->convertToWorldSpace(Vec2(0, 0)), b = window->convertToWorldSpace(Vec2(size.width, size.height));
        const engine::Rect clip(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        const Vec2 centre = cell->getParent()->convertToWorldSpace(cell->getPosition());
        return clip.containsPoint(centre) && engine::Rect(0, 0, 1363, 768).containsPoint(centre);
    };
    for (int category = 1; category <= 4; ++category) {
        SCOPED_TRACE(category);
        open(category);
        ASSERT_TRUE(shownOnScreen(cell(0))) << "the open list shows its undo cell";
        tap(worldOf(m_wardrobe->getLayout()->getSubSprite("openBoxDown")));
        ASSERT_TRUE(m_app.runUntil([this] { return m_wardrobe->getCurrentCategory() == 0; }, 300));
        m_app.step(30);
        for (Node* child : m_wardrobe->getListContent()->getChildren())
            EXPECT_FALSE(shownOnScreen(child)) << "cell " << child->getTag();
    }
}

TEST_F(WardrobeGL, AFreeItemGoesOnByTapAndByDragOntoThePet) {
    build();
    open(1);
    tap(worldOf(cell(1)));
    EXPECT_EQ(worn, (std::vector<std::string>{"tap 1:1"}));
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 1);
    EXPECT_FALSE(cellBase(1)->isEnabled());
    EXPECT_EQ(dynamic_cast<XFSprite*>(cell(1)->getChildByName("icon"))->getOpacity(), 0);
    EXPECT_TRUE(cellBase(0)->isEnabled());

    // Released away from the pet: the item goes back and nothing changes.
    const Vec2 home = cell(2)->getPosition();
    drag(2, Vec2(600, 650));
    EXPECT_EQ(worn.size(), 1u);
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 1);

    drag(2, kPetCentre);
    EXPECT_EQ(worn.back(), "drop 1:2");
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 2);
    EXPECT_TRUE(cellBase(1)->isEnabled());
    // The cell is back in its place, and the drag copy and the placeholder are gone.
    EXPECT_TRUE(cell(2)->isVisible());
    EXPECT_EQ(cell(2)->getPosition(), home);
    EXPECT_EQ(cell(2)->getUserObject(), nullptr);
    EXPECT_EQ(cellBase(2)->getUserRef(), nullptr);
    EXPECT_EQ(m_wardrobe->getListContent()->getChildrenCount(), 14u);
    m_app.step(30);
    EXPECT_EQ(m_wardrobe->getLayout()->getChildByTag(2), nullptr);

    // The undo cell cannot be dragged out.
    drag(0, kPetCentre);
    EXPECT_EQ(worn.back(), "drop 1:2");
}

TEST_F(WardrobeGL, BuyingTakesTheHeartsAndSavesTheItemAsOwned) {
    store().setInt("heartNum", 100);
    build();
    open(1);
    tap(worldOf(cell(3)));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].buttons, 1);
    EXPECT_EQ(offers[0].price, 15);
    EXPECT_EQ(offers[0].icon, "game/common/cloth/p001/icon/bag03.png");
    EXPECT_TRUE(worn.empty());  // a priced item is not put on by the tap
    EXPECT_EQ(store().getInt("heartNum", 0), 100);

    offers[0].sure();
    EXPECT_EQ(store().getInt("heartNum", 0), 85);
    EXPECT_EQ(store().getString("lockType_p001_01"), "0:1:0:2:0:1:20:2:0:1:25:2:2");
    EXPECT_EQ(store().getInt("getClothByHeart", 0), 1);
    EXPECT_EQ(store().getInt("costHeartNum", 0), 15);
    EXPECT_EQ(heartRefreshes, 1);
    EXPECT_EQ(cellBase(3)->getUserString(), "0");
    EXPECT_FALSE(cell(3)->getChildByName("heart")->isVisible());

    // Now free: a tap puts it on, and the list shows it free after reopening.
    tap(worldOf(cell(3)));
    EXPECT_EQ(worn, (std::vector<std::string>{"tap 1:3"}));
    EXPECT_EQ(offers.size(), 1u);
    m_wardrobe->resumeBox();
    ASSERT_TRUE(m_app.runUntil([this] { return !m_wardrobe->isBusy(); }, 300));
    open(1);
    EXPECT_FALSE(cell(3)->getChildByName("heart")->isVisible());
    EXPECT_EQ(ItemsUtilLayer::removeUnpaidClothes(1, {"3", "0", "0", "0"}),
              (std::vector<std::string>{"3", "0", "0", "0"}));
}

TEST_F(WardrobeGL, TooFewHeartsOffersOnlyOkAndSellsNothing) {
    store().setInt("heartNum", 14);
    build();
    open(1);
    tap(worldOf(cell(3)));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].buttons, 0);
    EXPECT_EQ(offers[0].icon, "");
    EXPECT_EQ(offers[0].price, 0);
    // Only "ok", which closes; and a "yes" that came anyway would find no price to pay.
    EXPECT_EQ(store().getInt("heartNum", 0), 14);
    EXPECT_EQ(store().getString("lockType_p001_01", "unset"), "unset");
    EXPECT_EQ(cellBase(3)->getUserString(), "15");
    EXPECT_TRUE(worn.empty());
}

TEST_F(WardrobeGL, AnItemTriedOnAndNotPaidIsNeverSavedAsWorn) {
    store().setInt("heartNum", 100);
    m_dropAnywhere = true;  // a scene whose drop area reaches under the list
    build();
    open(1);
    tap(worldOf(cell(3)));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(worn, (std::vector<std::string>{"drop 1:3"}));
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 3);  // trying on stays
    // Declined: the saved look has nothing in that category.
    EXPECT_EQ(ItemsUtilLayer::removeUnpaidClothes(1, {"3", "2", "0", "5"}),
              (std::vector<std::string>{"0", "2", "0", "5"}));
    EXPECT_EQ(store().getInt("heartNum", 0), 100);
    offers[0].sure();
    EXPECT_EQ(ItemsUtilLayer::removeUnpaidClothes(1, {"3", "2", "0", "5"}),
              (std::vector<std::string>{"3", "2", "0", "5"}));
}

TEST_F(WardrobeGL, SavedCodesAreCompletedFromTheCatalogue) {
    struct Case {
        const char* saved;
        const char* third;  // code of item 3 as read
        size_t count;
    };
    const Case cases[] = {
        {"0", "15", 13},                               // short list
        {"0:1:abc", "15", 13},                         // not a number
        {"0:1:0:2:0:1:20:2:0:1:25:2:2:7:8", "0", 13},  // longer list: extras not read
    };
    for (const Case& c : cases) {
        store().setString("lockType_p001_01", c.saved);
        const std::vector<std::string> codes = ItemsUtilLayer::getItemCodes(1, 1);
        ASSERT_EQ(codes.size(), c.count) << c.saved;
        EXPECT_EQ(codes[2], c.third) << c.saved;
        EXPECT_EQ(codes[12], "2") << c.saved;
    }
    EXPECT_TRUE(ItemsUtilLayer::getItemCodes(7, 1).empty());
    EXPECT_TRUE(ItemsUtilLayer::getItemCodes(1, 5).empty());

    // Buying from a short saved list writes the whole row.
    store().setString("lockType_p001_01", "0");
    store().setInt("heartNum", 100);
    build();
    open(1);
    ASSERT_EQ(m_wardrobe->getListContent()->getChildrenCount(), 14u);
    tap(worldOf(cell(3)));
    ASSERT_EQ(offers.size(), 1u);
    offers[0].sure();
    EXPECT_EQ(store().getString("lockType_p001_01"), "0:1:0:2:0:1:20:2:0:1:25:2:2");
}

TEST_F(WardrobeGL, TheListScrollsWithinFiftyPointsAndBouncesBack) {
    build();
    open(1);
    Node* list = m_wardrobe->getListContent();
    EXPECT_FLOAT_EQ(list->getPositionY(), 0);
    // A vertical drag that starts on a cell scrolls the list instead of taking the item.
    const Vec2 from = worldOf(cell(2));
    m_app.touchDown(1, from);
    m_app.step();
    for (int i = 1; i <= 10; ++i) {
        m_app.touchMove(1, Vec2(from.x, from.y - 10 * i));
        m_app.step();
    }
    m_app.touchUp(1);
    m_app.step();
    EXPECT_TRUE(worn.empty());
    EXPECT_GE(list->getPositionY(), -50.0f);
    EXPECT_LT(list->getPositionY(), 0.0f);
    m_app.step(60);
    EXPECT_FLOAT_EQ(list->getPositionY(), 0);
}

}  // namespace
