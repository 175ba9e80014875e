// The developer scene picker driven by touches: its items and their places, a number without a
// scene that leaves the picker open, a registered number that switches scene (the picker leaves
// with the old scene), and "Back" that closes and removes the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/dialogs/TQModalDialog.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "scene/switcher/TestGameMenu.h"
#include "support/ScopedRecord.h"

namespace {

// 50 ms per step, so the step counts below convert directly: 10 frames are 0.5 s, 20 are 1 s and
// 400 are 20 s.
constexpr double kFrame = 0.05;

// Counts its creations in a static that outlives each test, so a test that reads the count has to
// zero it first.
class TargetNode : public engine::Node {
public:
    static int s_made;
    bool init() override {
        ++s_made;
        return engine::Node::init();
    }
};
int TargetNode::s_made = 0;

engine::Node* createTarget(void*) { return engine::createAutoreleased<TargetNode>(); }

// Runs a scene with the picker open in it. Members are destroyed in reverse order, so the scene
// reference goes before the app it ran in. The dialog and the menu are held weakly: a test can
// then see them being freed, and the fixture never keeps them alive itself.
struct Picker {
    engine::HeadlessApp app;
    engine::RefPtr<engine::Scene> scene;
    engine::WeakPtr<TQModalDialog> dialog;
    engine::WeakPtr<TestGameMenu> menu;

    // The scene has to be running before show(), since the dialog is looked for among its direct
    // children and the menu among the dialog's. A failed search leaves the weak pointer empty,
    // which is why each test asserts it before using the items.
    Picker() {
        scene = engine::Scene::create();
        app.director()->runWithScene(scene.get());
        app.step();
        TestGameMenu::show();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* d = dynamic_cast<TQModalDialog*>(child)) dialog = d;
        }
        if (dialog.get()) {
            for (engine::Node* child : dialog.get()->getChildren()) {
                if (auto* m = dynamic_cast<TestGameMenu*>(child)) menu = m;
            }
        }
        app.step(20, kFrame);  // the show animation
    }

    // The menu's text items by their text, in order.
    std::vector<engine::MenuItemText*> items() const {
        // The result holds raw pointers that are good only while the menu lives; with the menu
        // gone the list is empty.
        std::vector<engine::MenuItemText*> out;
        if (!menu.get()) return out;
        for (engine::Node* child : menu.get()->getChildren()) {
            if (!dynamic_cast<engine::Menu*>(child)) continue;
            for (engine::Node* item : child->getChildren()) {
                if (auto* text = dynamic_cast<engine::MenuItemText*>(item)) out.push_back(text);
            }
        }
        return out;
    }
    // Needs the exact label text; the first match wins, and null means there is none.
    engine::MenuItemText* item(const std::string& text) const {
        for (engine::MenuItemText* i : items()) {
            if (i->getLabel() && i->getLabel()->getString() == text) return i;
        }
        return nullptr;
    }
    // Presses and releases at the node's centre with no frame in between: a 100 by 40 node is
    // touched at its local (50, 20). Callers step the app themselves when the effect needs time.
    void tap(engine::Node* node) {
        const engine::Vec2 at = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
        app.touchDown(0, at);
        app.touchUp(0, at);
    }
};

}  // namespace

using TestGameMenuTest = GameFixture;

TEST_F(TestGameMenuTest, ListsEveryGameNumberByNameInFourColumnsAndFourRows) {
    Picker p;
    ASSERT_TRUE(p.dialog.get());
    ASSERT_TRUE(p.menu.get());
    const std::vector<engine::MenuItemText*> items = p.items();
    // Sixteen numbers plus "Back"; the assert also guards the indexing up to items[16] below.
    ASSERT_EQ(items.size(), 17u);
    const std::vector<std::string> expected = {"P001",       "P002",      "P003",      "P004",    "P005", "P006",
                                               "P021Finish", "P022Album", "P024Gift",  "P010",    "P011", "HomePage",
                                               "P051",       "Loading01", "Loading02", "TestJson"};
    const float w = 1363;
    // This gives 504, so the rows lie at 504, 444, 384 and 324, and "Back" at 224. The columns
    // start at 125 + 181.5 = 306.5 and go on to 556.5, 806.5 and 1056.5.
    const float y0 = 768 - (768 - 240) * 0.5f;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(items[i]->getLabel()->getString(), expected[i]);
        EXPECT_FLOAT_EQ(items[i]->getPosition().x, 125 + (w - 1000) * 0.5f + (i % 4) * 250);
        EXPECT_FLOAT_EQ(items[i]->getPosition().y, y0 - (i / 4) * 60);
    }
    EXPECT_EQ(items[16]->getLabel()->getString(), "Back");
    EXPECT_FLOAT_EQ(items[16]->getPosition().x, w * 0.5f);
    EXPECT_FLOAT_EQ(items[16]->getPosition().y, items[15]->getPosition().y - 100);
}

TEST_F(TestGameMenuTest, NumbersWithoutASceneDoNothingAndLeaveThePickerOpen) {
    Picker p;
    ASSERT_TRUE(p.menu.get());
    const std::vector<engine::MenuItemText*> items = p.items();
    ASSERT_EQ(items.size(), 17u);
    for (int number : {7, 9, 10, 11, 14, 15}) {
        SCOPED_TRACE(number);
        ScopedRecord none(number, nullptr);
        // Items stand in number order starting from 1, so number 7 is items[6], "P021Finish".
        p.tap(items[number - 1]);
        p.app.step(10, kFrame);
        EXPECT_FALSE(Loading::s_isLoading);
        EXPECT_EQ(p.app.director()->getRunningScene(), p.scene.get());
        // An assert, because the next round taps pointers collected before the loop, which dangle
        // once the dialog is gone.
        ASSERT_TRUE(p.dialog.get());
        EXPECT_TRUE(p.dialog.get()->isVisible());
    }
}

TEST_F(TestGameMenuTest, ARegisteredNumberSwitchesSceneAndThePickerLeavesWithTheOldScene) {
    // Number 13 is the item at index 12, "P051". The record is declared outside the block so that
    // it outlasts the picker's app.
    ScopedRecord target(13, &createTarget);
    TargetNode::s_made = 0;
    engine::WeakPtr<TQModalDialog> dialog;
    {
        Picker p;
        ASSERT_TRUE(p.menu.get());
        dialog = p.dialog.get();
        engine::MenuItemText* petHouse = p.item("P051");
        ASSERT_TRUE(petHouse);
        p.tap(petHouse);
        EXPECT_TRUE(Loading::s_isLoading);
        // Both conditions matter: the target is made while the loading screen is still up, and the
        // flag clears only when the fade into the target starts.
        ASSERT_TRUE(p.app.runUntil([] { return TargetNode::s_made == 1 && !Loading::s_isLoading; }, 400, kFrame))
            << "the target scene is made and shown";
        engine::Scene* running = p.app.director()->getRunningScene();
        ASSERT_TRUE(running);
        ASSERT_EQ(running->getChildren().size(), 1u);
        EXPECT_TRUE(dynamic_cast<TargetNode*>(running->getChildren()[0]));
        // The picker's own reference would keep the old scene, and the dialog in it, alive.
        p.scene.reset();
        p.app.step(2, kFrame);
        EXPECT_FALSE(dialog.get()) << "the picker went with the scene it was shown in";
    }
}

TEST_F(TestGameMenuTest, BackClosesTheDialogAndRemovesIt) {
    Picker p;
    ASSERT_TRUE(p.menu.get());
    engine::MenuItemText* back = p.item("Back");
    ASSERT_TRUE(back);
    p.tap(back);
    p.app.step(20, kFrame);  // the close animation and the removal 0.7 s later
    EXPECT_FALSE(Loading::s_isLoading);
    // The old scene is still held here, so the dialog can't have vanished merely because its scene
    // died.
    for (engine::Node* child : p.scene->getChildren()) EXPECT_FALSE(dynamic_cast<TQModalDialog*>(child));
    EXPECT_FALSE(p.dialog.get()) << "removed and freed";
    EXPECT_FALSE(p.menu.get());
}
