/*
 * Puts a grid of game names on screen inside a modal dialog and turns a choice into a scene
 * switch. The layer is handed to the dialog before the dialog joins the running scene, and the
 * callbacks work back along that chain: an item goes through PLoader to Loading, while "Back"
 * closes the dialog found as the layer's parent.
 */
#include "scene/switcher/TestGameMenu.h"

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "framework/dialogs/TQModalDialog.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/Common.h"

TestGameMenu* TestGameMenu::create() { return engine::createAutoreleased<TestGameMenu>(); }

TestGameMenu::TestGameMenu() = default;
TestGameMenu::~TestGameMenu() = default;

void TestGameMenu::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    TestGameMenu* menu = create();
    if (!menu) return;
    TQModalDialog* dialog = TQModalDialog::create(menu, true);
    if (!dialog) return;
    scene->addChild(dialog);
    dialog->show(kTQModalDialogAnimationFade);
}

bool TestGameMenu::init() {
    if (!XFLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width;
    const float h = win.height;
    const float y0 = h - (h - 240) * 0.5f;

    engine::Label* title = engine::Label::createWithSystemFont("Test Menu", "", kTitleFontSize);
    if (title) {
        title->setPosition(w * 0.5f, y0 + 100);
        addChild(title);
    }

    std::vector<engine::MenuItem*> items;
    float lastY = y0;
    // Numbers fill the grid row by row, with columns 250 apart and rows 60 apart. In a 1136 x 640
    // window y0 is 440, so number 6 gets column 1 and row 1: x = 125 + 68 + 250 = 443, y = 440 -
    // 60 = 380.
    for (GameNumber i = game_number::kRabbit; i <= game_number::kDeveloperTest; ++i) {
        engine::MenuItemText* item = engine::MenuItemText::create(
            Common::getGameName(i), [this, i](engine::Ref* sender) { onMenuItemClick(sender, i); });
        // A skipped item leaves its cell empty and lastY unchanged, so "Back" is placed 100 below
        // the last row that received an item.
        if (!item) continue;
        lastY = y0 - static_cast<float>((i - 1) / 4) * 60;
        item->setPosition(125 + (w - 1000) * 0.5f + static_cast<float>((i - 1) % 4) * 250, lastY);
        items.push_back(item);
    }
    engine::MenuItemText* back =
        engine::MenuItemText::create("Back", [this](engine::Ref* sender) { onMenuItemBackClick(sender); });
    if (back) {
        back->setPosition(w * 0.5f, lastY - 100);
        items.push_back(back);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (menu) {
        menu->setPosition(0, 0);
        addChild(menu);
    }
    return true;
}

void TestGameMenu::onMenuItemClick(engine::Ref*, int number) {
    if (PLoader::getLoader(number)) Loading::gotoScene(number, nullptr, false);
}

void TestGameMenu::onMenuItemBackClick(engine::Ref*) {
    if (auto* dialog = dynamic_cast<TQModalDialog*>(getParent())) dialog->close(-1);
}
