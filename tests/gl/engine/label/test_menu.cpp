/*
 * Drives a one-item menu with synthetic touches in a headless GL app and checks when its callback
 * runs. A fixture puts the item over a scene-level touch listener, so a touch the menu leaves
 * alone is counted in `behind`, while a chosen item raises `fired`. Tests build a fresh fixture
 * for each case, which starts both counters at zero.
 */
#include <gtest/gtest.h>

#include "gl/engine/label/LabelTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace {

struct MenuFixture {
    HeadlessApp app{testlabel::glOptions()};
    MenuItemText* item = nullptr;
    int fired = 0;
    int behind = 0;  // touches that began at a listener under the menu
    Ref* sender = nullptr;

    // Both lambdas capture `this`, so a fixture must stay where it was built; copying it would
    // leave them updating the original's counters.
    MenuFixture() {
        Scene* scene = testlabel::show(app, {});
        item = MenuItemText::create("Go", [this](Ref* s) {
            ++fired;
            sender = s;
        });
        item->setPosition(100, 60);
        Menu* menu = Menu::createWithArray({item});
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behind;
            return true;
        };
        app.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        scene->addChild(menu);
        app.step();
    }
    Vec2 inside() const { return Vec2(100, 60); }
    // A full width from the item's position clears the edge if the anchor is centred: an item 40
    // wide ends at x = 120 and this gives 140.
    Vec2 outside() const { return Vec2(100 + item->getContentSize().width, 60); }
};

}  // namespace

TEST(Menu, TextItemsUseTheSystemFontAtSize32) {
    MenuFixture f;
    ASSERT_NE(f.item->getLabel(), nullptr);
    EXPECT_EQ(f.item->getLabel()->getSystemFontSize(), 32);
    EXPECT_EQ(f.item->getContentSize(), f.item->getLabel()->getContentSize());
    EXPECT_FALSE(testlabel::Screen(f.app).inkBox().empty());
}

TEST(Menu, ItemFiresOnlyWhenTheTouchStartsAndEndsInsideIt) {
    struct Row {
        const char* what;
        bool downInside;
        bool upInside;
        bool cancel;
        int fired;
        int behind;
    };
    // The third row begins on the listener, giving `behind` 1, and moving onto the item later must
    // not fire it. The last row differs from the first only by the cancel.
    const Row rows[] = {
        {"down and up inside", true, true, false, 1, 0},
        {"down inside, up outside", true, false, false, 0, 0},
        {"down outside, up inside", false, true, false, 0, 1},
        {"cancelled inside", true, true, true, 0, 0},
    };
    for (const Row& r : rows) {
        MenuFixture f;
        f.app.touchDown(1, r.downInside ? f.inside() : f.outside());
        f.app.touchMove(1, r.upInside ? f.inside() : f.outside());
        if (r.cancel) {
            f.app.touchCancel(1);
        } else {
            f.app.touchUp(1);
        }
        EXPECT_EQ(f.fired, r.fired) << r.what;
        EXPECT_EQ(f.behind, r.behind) << r.what << ": the menu swallows the touches it claims";
        if (r.fired) {
            EXPECT_EQ(f.sender, f.item) << r.what;
        }
        EXPECT_FALSE(f.item->isSelected()) << r.what;
    }
}

TEST(Menu, DisabledOrHiddenItemsAreNotChosen) {
    for (int kind = 0; kind < 2; ++kind) {
        MenuFixture f;
        if (kind == 0) f.item->setEnabled(false);
        if (kind == 1) f.item->setVisible(false);
        f.app.touchDown(1, f.inside());
        f.app.touchUp(1);
        EXPECT_EQ(f.fired, 0) << kind;
        EXPECT_EQ(f.behind, 1) << kind;
    }
}

TEST(Menu, CallbackMayRemoveTheMenu) {
    MenuFixture f;
    // Replaces the fixture's callback, so this one has to count for itself. It detaches the menu
    // while the touch is still being delivered; afterwards only `fired` is read, since `item` may
    // have gone with its menu.
    f.item->setCallback([&f](Ref*) {
        ++f.fired;
        f.item->getParent()->removeFromParent();
    });
    f.app.touchDown(1, f.inside());
    f.app.touchUp(1);
    f.app.step();
    EXPECT_EQ(f.fired, 1);
}
