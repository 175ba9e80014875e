// Popup menus: rows opening away from the nearer edges, the animated and the instant close with
// fixed buttons, the main button's toggle and picture, auto-close letting the touch through,
// removing a button.
#include <gtest/gtest.h>

#include "gl/framework/dialogs/ToolbarFixture.h"
#include "engine/scene/Scene.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

const char* const kMain = "button/menu.png";
const char* const kItem = "button/home.png";
// 90-point main button plus the default 10 points between buttons.
const float kStep = 100;

class PopupMenuGL : public ToolbarFixture {
protected:
    // A menu whose main button (90 x 90) is at `main`, horizontal row tags 1 and 2, vertical row
    // tags 3 (fixed) and 4.
    TQPopupMenu* addMenu(const Vec2& main, bool fixedVertical = false) {
        TQPopupMenu* menu = TQPopupMenu::create(journalClicks("menu"));
        XFButton* button = menu->setMainButton(kMain, main.x, main.y, TQToolbar::kTagPopupMain, 1, "_", "click", 5, 100);
        EXPECT_NE(button, nullptr);
        if (button) button->noClickMoveEffect();
        menu->addHorizontalButton(kItem, 1, 1, "_", "click", 100);
        menu->addHorizontalButton(kItem, 2, 1, "_", "click", 100);
        if (fixedVertical) {
            menu->addFixedVerticalButton(kItem, 3, 1, "_", "click", 100);
        } else {
            menu->addVerticalButton(kItem, 3, 1, "_", "click", 100);
        }
        menu->addVerticalButton(kItem, 4, 1, "_", "click", 100);
        m_scene->addChild(menu);
        return menu;
    }

    static Node* item(TQPopupMenu* menu, int tag) { return menu->getChildByTag(tag); }
};

TEST_F(PopupMenuGL, RowsOpenAwayFromTheNearerEdges) {
    struct Case {
        Vec2 main;
        float dx, dy;
    };
    // Upper-right quarter: left and down. Lower-left quarter: right and up.
    for (const Case c : {Case{Vec2(1300, 700), -kStep, -kStep}, Case{Vec2(60, 60), kStep, kStep}}) {
        SCOPED_TRACE(c.main.x);
        TQPopupMenu* menu = addMenu(c.main);
        menu->openMenu(false);
        EXPECT_TRUE(menu->isOpened());
        m_app.step(30);
        for (int tag : {1, 2}) {
            EXPECT_EQ(item(menu, tag)->getPosition(), c.main + Vec2(c.dx * tag, 0)) << tag;
            EXPECT_TRUE(item(menu, tag)->isVisible());
        }
        EXPECT_EQ(item(menu, 3)->getPosition(), c.main + Vec2(0, c.dy));
        EXPECT_EQ(item(menu, 4)->getPosition(), c.main + Vec2(0, 2 * c.dy));
        menu->removeFromParent();
    }
}

TEST_F(PopupMenuGL, ClosingLeavesFixedButtonsBesideTheMainButtonAndHidesTheRest) {
    const Vec2 main(1300, 700);
    TQPopupMenu* menu = addMenu(main, true);
    // Entering the scene closes at once: the fixed button is out, the others lie under the main.
    EXPECT_EQ(item(menu, 3)->getPosition(), main + Vec2(0, -kStep));
    EXPECT_TRUE(item(menu, 3)->isVisible());
    for (int tag : {1, 2, 4}) {
        EXPECT_EQ(item(menu, tag)->getPosition(), main) << tag;
        EXPECT_FALSE(item(menu, tag)->isVisible()) << tag;
    }
    // Row index i goes to the main button's z - 1 - i.
    EXPECT_EQ(item(menu, 1)->getLocalZOrder(), 4);
    EXPECT_EQ(item(menu, 2)->getLocalZOrder(), 3);
    EXPECT_EQ(item(menu, 4)->getLocalZOrder(), 3);

    menu->openMenu(false);
    m_app.step(30);
    EXPECT_EQ(item(menu, 4)->getPosition(), main + Vec2(0, -2 * kStep));
    menu->closeMenu(false, false);
    EXPECT_FALSE(menu->isOpened());
    m_app.step(5);
    EXPECT_TRUE(item(menu, 4)->isVisible());  // still on its way in
    m_app.step(25);
    EXPECT_EQ(item(menu, 3)->getPosition(), main + Vec2(0, -kStep));
    EXPECT_TRUE(item(menu, 3)->isVisible());
    for (int tag : {1, 2, 4}) {
        EXPECT_EQ(item(menu, tag)->getPosition(), main) << tag;
        EXPECT_FALSE(item(menu, tag)->isVisible()) << tag;
    }
}

TEST_F(PopupMenuGL, MainButtonTogglesTheMenuAndItsPicture) {
    const Vec2 main(1300, 700);
    TQPopupMenu* menu = addMenu(main);
    auto* button = static_cast<XFButton*>(item(menu, TQToolbar::kTagPopupMain));
    m_app.step();
    tap(main);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(button->getSpriteFileName(), "button/menu_opened.png");
    m_app.step(30);
    tap(main);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(button->getSpriteFileName(), "button/menu.png");
    // The click callback hears the main button as well as the others.
    m_app.step(30);
    tap(main);
    m_app.step(30);
    tap(main + Vec2(-kStep, 0));
    EXPECT_EQ(journal, (Journal{"menu 3101", "menu 3101", "menu 3101", "menu 1"}));
}

TEST_F(PopupMenuGL, AutoCloseClosesOnAnyTouchAndLetsItThrough) {
    XFLayer* under = XFLayer::create();
    under->setContentSize(engine::Size(100, 100));
    under->setPosition(600, 300);
    int underClicks = 0;
    under->setOnClick([&](Node*, XFTouchEvent*) { ++underClicks; });
    m_scene->addChild(under, -1);
    TQPopupMenu* menu = addMenu(Vec2(1300, 700));
    menu->setAutoCloseMenu(true);

    // Closed: the touch goes through and nothing is reported.
    tap(Vec2(650, 350));
    EXPECT_EQ(underClicks, 1);
    EXPECT_TRUE(journal.empty());

    menu->openMenu(false);
    m_app.step(30);
    tap(Vec2(650, 350));
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(journal, (Journal{"menu 3101 key"}));
    EXPECT_EQ(underClicks, 2);
}

TEST_F(PopupMenuGL, RemoveItemWaitsForAnOpenMenuToClose) {
    TQPopupMenu* menu = addMenu(Vec2(1300, 700));
    menu->removeItem(4);
    EXPECT_EQ(item(menu, 4), nullptr);
    EXPECT_EQ(menu->getVerticalButtonCount(), 1);

    menu->openMenu(false);
    m_app.step(30);
    menu->removeItem(1);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(menu->getHorizontalButtonCount(), 1);
    m_app.step(24);
    EXPECT_NE(item(menu, 1), nullptr);
    m_app.step(12);
    EXPECT_EQ(item(menu, 1), nullptr);
}

TEST_F(PopupMenuGL, AnInstantCloseStopsAnOpeningStillUnderWay) {
    const Vec2 main(1300, 700);
    TQPopupMenu* menu = addMenu(main);
    menu->openMenu(false);
    m_app.step(2);
    menu->setHorizontalButtonTags({1, 2});
    m_app.step(30);
    for (int tag : {1, 2}) {
        EXPECT_EQ(item(menu, tag)->getPosition(), main) << tag;
        EXPECT_FALSE(item(menu, tag)->isVisible()) << tag;
    }
}

}  // namespace
