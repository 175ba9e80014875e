// BasePopup: a yes/no or ok pop-up whose panel is played in and out by the timelines "popIn" and
// "popOut" of its layout ("game/json/p106_popup.json"). It wraps itself in an auto-removing
// TQModalDialogEx on the parent node; its buttons take clicks only between the end of "popIn" and
// the first click, which runs that button's callback, plays "Common:button", plays "popOut" and
// then closes the dialog (which removes itself). The back key presses the shown "ok" or "no".
// Relies on TQModalDialogEx, TQToolbar (back key), XFLayerJson and its timelines, SimpleHtmlParse
// and the sound controller. GL thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

namespace engine {
class Node;
}
class TQModalDialogEx;
class XFLayerJson;

class BasePopup : public XFLayer {
public:
    // 0: "yes", "no" and "back" ("back" acts as "no"); any other value: "ok".
    enum kPopupType { kPopupYesNo = 0, kPopupOk = 1 };

    static constexpr int kDialogZ = 99999;

    // Builds the pop-up and its dialog, adds the dialog to `parent` (which keeps it) at z 99999,
    // hidden. Autoreleased; null (one log line) when `parent` is null or the layout cannot be
    // built.
    static BasePopup* create(engine::Node* parent, int type);
    virtual bool init(engine::Node* parent, int type);

    // Shows the dialog at once; the buttons are enabled when "popIn" has played.
    void show();

    // Each runs once, on its button's click ("back" and the back key of a yes/no pop-up run the
    // "no" callback).
    void setOnYesClick(const std::function<void()>& callback) { m_onYes = callback; }
    void setOnNoClick(const std::function<void()>& callback) { m_onNo = callback; }
    void setOnOKClick(const std::function<void()>& callback) { m_onOk = callback; }

    // The label "text" shows `text` centred, wrapped at 0.75 of its parent's width, with its
    // colour markup applied.
    void setText(const std::string& text);
    // Shows the layout node of that name; nothing when there is none.
    void setSpriteShow(const std::string& name);
    // Message look-up by key is not wired: shows "not found message".
    void setTextByKey(const std::string& key, const std::string& key2);

    int getType() const { return m_type; }
    XFLayerJson* getLayout() const { return m_layout.get(); }
    // The wrapping dialog; null once it has removed itself.
    TQModalDialogEx* getDialog() const { return m_dialog.get(); }

private:
    enum class Button { Yes, No, Ok };
    void onButton(Button button);
    void onBackKey();
    // Disables the buttons, plays "popOut" and closes the dialog at its end.
    void hide();
    void setButtonsEnabled(bool enabled);
    bool isPressable(const char* name) const;

    int m_type = kPopupYesNo;
    engine::RefPtr<XFLayerJson> m_layout;
    engine::WeakPtr<TQModalDialogEx> m_dialog;  // the dialog owns this pop-up
    std::function<void()> m_onYes;
    std::function<void()> m_onNo;
    std::function<void()> m_onOk;
};
