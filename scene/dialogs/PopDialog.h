// PopDialog: the game's message dialog (layout "game/json/popup.json"): a text with colour
// markup, an optional icon above it, an optional heart-price badge, and either an "ok" button or
// "yes" and "no". "yes" runs the sure callback and closes; "no" and "ok" only close. The dialog
// takes every touch in the window while shown, drops in from above the window and leaves the
// same way. It is made without auto-remove, so its owner keeps it, refills it and shows it again.
// Relies on TQModalDialogEx, XFLayerJson, XFSprite, engine::Label and SimpleHtmlParse.
// GL thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "scene/dialogs/TQModalDialogEx.h"

class XFLayerJson;

class PopDialog : public TQModalDialogEx {
public:
    // Button sets: "ok" alone, or (any other value) "yes" and "no".
    enum eButtonNum { kButtonsOk = 0, kButtonsYesNo = 1 };

    // Built, filled (updateData) and hidden; autoreleased. Null when the layout cannot be built.
    static PopDialog* create(int buttons, const std::string& text, const std::string& iconFile, int price);

    using TQModalDialogEx::init;
    virtual bool init(int buttons, const std::string& text, const std::string& iconFile, int price);
    // Refills the dialog: with an icon file ("" for none) the icon shows and the text sits 70
    // points below its home position; a price of 10 or more shows the heart badge with it.
    void updateData(int buttons, const std::string& text, const std::string& iconFile, int price);
    // Run by "yes" before the dialog closes.
    void setSureBtnCallback(const std::function<void()>& callback) { m_sureCallback = callback; }

    using TQModalDialogEx::show;
    // Puts the layout back at its saved position and shows it dropping in from above (kind 6).
    virtual void show();
    // Any kind closes upwards (kind 6).
    void close(int kind = -1) override;

    XFLayerJson* getLayout() const { return m_layout; }

protected:
    XFLayerJson* m_layout = nullptr;  // the content, kept by the dialog
    std::function<void()> m_sureCallback;
    engine::Vec2 m_textHome;
};
