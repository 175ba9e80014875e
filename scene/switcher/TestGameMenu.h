// TestGameMenu: the developer scene picker. A layer listing every game number 1 to 16 by its
// scene name in a menu of four columns and four rows, with a "Back" item under them; choosing a
// number that has a registered scene switches to it through the scene switcher. It opens in a
// modal dialog over the running scene; only developer builds reach it.
// Relies on XFLayer, TQModalDialog, the engine's text menu and label, Common::getGameName, the
// scene registry (PLoader) and Loading. Threads: GL thread only.
#pragma once

#include "framework/nodes/XFLayer.h"

namespace engine {
class Ref;
}

class TestGameMenu : public XFLayer {
public:
    static constexpr float kTitleFontSize = 28;

    // Autoreleased, or null when initialisation fails.
    static TestGameMenu* create();
    // A new picker in a self-removing modal dialog, added to the running scene and shown with
    // the fade animation. Nothing without a running scene.
    static void show();

    TestGameMenu();
    ~TestGameMenu() override;

    // The title "Test Menu", the sixteen scene items and "Back", laid out on the window's size.
    // False when the layer itself cannot be made.
    bool init() override;

    // Switches to the number's scene when the registry has one; otherwise nothing (the picker
    // stays open).
    void onMenuItemClick(engine::Ref* sender, int number);
    // Closes the enclosing dialog with the animation it was shown with; nothing when the picker
    // is not in a dialog.
    void onMenuItemBackClick(engine::Ref* sender);
};
