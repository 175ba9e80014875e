// The wardrobe's purchases through the real message dialog, driven by touches on the headless
// screen: "yes" takes the hearts and saves the item as owned, "no" leaves everything saved as it
// was while the item stays tried on, too few hearts offer "ok" only; the one dialog is kept in
// the scene and refilled for every offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFBase.h"
#include "scene/dialogs/PopDialog.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/utils/GameUtils.h"
#include "services/GameSaveData.h"

using engine::Node;
using engine::Vec2;

namespace {

// Rabbit, category 1: items 1, 2 and 4 are free, item 3 costs 15 hearts and item 7 costs 20.
const char* const kAfterBuyingItem3 = "0:1:0:2:0:1:20:2:0:1:25:2:2";

class WardrobePurchaseGL : public GameFixture {
protected:
    WardrobePurchaseGL() : m_app(glOptions()) {}

    static engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }
    std::string storePath() const { return m_app.writableFolder() + "UserDefault.sqlite"; }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(store().open(storePath()));
    }

    void TearDown() override {
        m_wardrobe = nullptr;
        m_app.teardown();
        store().close();
        GameFixture::TearDown();
    }

    // A scene layer with the wardrobe; with `dropAnywhere` its drop test puts every released
    // item on the pet (a pet that reaches under the list).
    void build(bool dropAnywhere) {
        engine::Scene* scene = engine::Scene::create();
        m_sceneLayer = XFLayer::create();
        scene->addChild(m_sceneLayer.get());
        m_wardrobe = ItemsUtilLayer::create(m_sceneLayer.get(), 1);
        ASSERT_NE(m_wardrobe, nullptr);
        m_wardrobe->setPosition(0, 0);
        m_sceneLayer->addChild(m_wardrobe.get(), 999);
        if (dropAnywhere) {
            m_wardrobe->setItemIsMoveRight([this](Node* cell, XFTouchEvent*) {
                worn.push_back(cell->getTag());
                return true;
            });
        }
        m_wardrobe->setItemClicked([this](Node* cell, XFTouchEvent*) { worn.push_back(cell->getTag()); });
        m_wardrobe->setOnHeartsChanged([this] { ++heartRefreshes; });
        m_app.director()->runWithScene(scene);
        m_app.step();
        m_wardrobe->layerRunInAction();
        m_app.step(30);
        XFSprite* box = m_wardrobe->getLayout()->getSubSprite("item01");
        ASSERT_NE(box, nullptr);
        tap(worldOf(box));
        ASSERT_TRUE(m_app.runUntil([this] { return !m_wardrobe->isBusy(); }, 300));
        m_app.step();
    }

    Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    void tap(const Vec2& p) {
        m_app.touchDown(1, p);
        m_app.step();
        m_app.touchUp(1, p);
        m_app.step();
    }

    Node* cell(int index) { return m_wardrobe->getListContent()->getChildByTag(index); }

    // Taps the priced cell and waits for the purchase dialog to have dropped in.
    PopDialog* offer(int index) {
        tap(worldOf(cell(index)));
        PopDialog* dialog = m_wardrobe->getPopDialog();
        if (!dialog) return nullptr;
        if (!m_app.runUntil([dialog] { return dialog->isShown(); }, 120)) return nullptr;
        return dialog;
    }

    static bool visible(PopDialog* dialog, const char* name) {
        Node* node = dialog->getLayout()->getSubNode(name);
        return node && node->isVisible();
    }

    void press(PopDialog* dialog, const char* button) {
        Node* node = dialog->getLayout()->getSubNode(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(node->isVisible()) << button;
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }

    void waitClosed(PopDialog* dialog) {
        ASSERT_TRUE(m_app.runUntil([dialog] { return !dialog->isShowing(); }, 120));
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<XFLayer> m_sceneLayer;
    engine::RefPtr<ItemsUtilLayer> m_wardrobe;
    std::vector<int> worn;
    int heartRefreshes = 0;
};

TEST_F(WardrobePurchaseGL, YesTakesTheHeartsAndSavesTheItemTogether) {
    store().setInt("heartNum", 100);
    build(false);
    PopDialog* dialog = offer(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), m_sceneLayer.get());
    EXPECT_EQ(dialog->getLocalZOrder(), 999998);
    EXPECT_TRUE(visible(dialog, "yes"));
    EXPECT_TRUE(visible(dialog, "no"));
    EXPECT_FALSE(visible(dialog, "ok"));
    EXPECT_TRUE(visible(dialog, "icon"));
    EXPECT_EQ(dialog->getLayout()->getSubSprite("icon")->getSpriteFileName(), "game/common/cloth/p001/icon/bag03.png");
    ASSERT_TRUE(visible(dialog, "heart"));
    auto* price = dynamic_cast<engine::Label*>(dialog->getLayout()->getSubNode("heart")->getChildByName("heartLb"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "15");
    EXPECT_TRUE(worn.empty());
    EXPECT_EQ(store().getInt("heartNum", 0), 100);

    press(dialog, "yes");
    waitClosed(dialog);
    EXPECT_EQ(heartRefreshes, 1);
    EXPECT_EQ(XFBase::convertToXFBase(cell(3))->getUserString(), "0");
    EXPECT_FALSE(cell(3)->getChildByName("heart")->isVisible());
    // Both are on disk: the store opened again from its file has the balance and the item.
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(store().getInt("heartNum", 0), 85);
    EXPECT_EQ(store().getString("lockType_p001_01"), kAfterBuyingItem3);
    EXPECT_EQ(store().getInt("costHeartNum", 0), 15);

    // Bought, the item goes on with a tap and no dialog.
    tap(worldOf(cell(3)));
    EXPECT_EQ(worn, (std::vector<int>{3}));
    EXPECT_FALSE(dialog->isShowing());
}

TEST_F(WardrobePurchaseGL, NoSavesNothingTheTryOnStaysAndTheDialogIsReused) {
    store().setInt("heartNum", 100);
    build(true);
    PopDialog* dialog = offer(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(worn, (std::vector<int>{3}));
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 3);

    press(dialog, "no");
    waitClosed(dialog);
    EXPECT_EQ(store().getInt("heartNum", 0), 100);
    EXPECT_EQ(store().getString("lockType_p001_01", "unset"), "unset");
    EXPECT_EQ(XFBase::convertToXFBase(cell(3))->getUserString(), "15");
    EXPECT_EQ(heartRefreshes, 0);
    EXPECT_EQ(m_wardrobe->getChosenItem(1), 3);
    // Tried on but unpaid: never saved as worn.
    EXPECT_EQ(ItemsUtilLayer::removeUnpaidClothes(1, {"3", "2", "0", "5"}),
              (std::vector<std::string>{"0", "2", "0", "5"}));

    // The next offer refills the same dialog, which drops in again; its "yes" pays that item.
    m_wardrobe->getListContent()->setPositionY(400);  // item 7 scrolled into the window
    ASSERT_EQ(offer(7), dialog);
    ASSERT_TRUE(visible(dialog, "heart"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(dialog->getLayout()->getSubNode("heart")->getChildByName("heartLb"))
                  ->getString(),
              "20");
    EXPECT_EQ(m_sceneLayer->getChildrenCount(), 2u);  // the wardrobe and the one dialog
    press(dialog, "yes");
    waitClosed(dialog);
    EXPECT_EQ(store().getInt("heartNum", 0), 80);
    EXPECT_EQ(store().getString("lockType_p001_01"), "0:1:15:2:0:1:0:2:0:1:25:2:2");
    EXPECT_EQ(heartRefreshes, 1);
}

TEST_F(WardrobePurchaseGL, TooFewHeartsOffersOnlyOkAndSellsNothing) {
    store().setInt("heartNum", 14);
    build(false);
    PopDialog* dialog = offer(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(visible(dialog, "ok"));
    EXPECT_FALSE(visible(dialog, "yes"));
    EXPECT_FALSE(visible(dialog, "no"));
    EXPECT_FALSE(visible(dialog, "icon"));
    EXPECT_FALSE(visible(dialog, "heart"));

    press(dialog, "ok");
    waitClosed(dialog);
    EXPECT_EQ(store().getInt("heartNum", 0), 14);
    EXPECT_EQ(store().getString("lockType_p001_01", "unset"), "unset");
    EXPECT_EQ(XFBase::convertToXFBase(cell(3))->getUserString(), "15");
    EXPECT_EQ(heartRefreshes, 0);
    EXPECT_TRUE(worn.empty());
}

}  // namespace
