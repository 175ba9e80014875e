// PopAlbum: the photo album's tip dialog (layout "game/json/albumPop.json"): the message
// "album:tips2" with its colour markup and an "ok" button that closes it. It takes every touch in
// the window while shown, pops in and out (kind 3) and is made without auto-remove, so its owner
// may show it again.
// Relies on TQModalDialogEx, XFLayerJson, engine::Label, the message table and SimpleHtmlParse.
// GL thread only.
#pragma once

#include "scene/dialogs/TQModalDialogEx.h"

class XFLayerJson;

class PopAlbum : public TQModalDialogEx {
public:
    static constexpr const char* kTipsMessage = "album:tips2";

    // Built and hidden; autoreleased. Null when the layout cannot be built.
    static PopAlbum* create();

    using TQModalDialogEx::init;
    bool init() override;

    using TQModalDialogEx::show;
    // Puts the layout back at its saved position and pops it in (kind 3).
    virtual void show();
    // Any kind pops out (kind 3).
    void close(int kind = -1) override;

    XFLayerJson* getLayout() const { return m_layout; }

protected:
    XFLayerJson* m_layout = nullptr;  // the content, kept by the dialog
};
