// BasePopup: building the pop-up, its timelines and its buttons.
#include "scene/dialogs/BasePopup.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFActionTimeline.h"
#include "framework/layout/XFLayerJson.h"
#include "scene/dialogs/SimpleHtmlParse.h"
#include "scene/dialogs/TQModalDialogEx.h"
#include "services/Common.h"

using engine::Node;

namespace {

const char* const kLayout = "game/json/p106_popup.json";
const char* const kButtons[] = {"yes", "no", "back", "ok"};
constexpr float kTextWidthShare = 0.75f;

// Plays the layout's range and runs `atEnd` on its last frame, or at once when it cannot play.
void playThen(XFLayerJson* layout, const char* range, const std::function<void()>& atEnd) {
    XFActionTimeline* timeline = layout->playAnimation(range, true, false, nullptr, XFActionTimelineCallback());
    if (timeline) {
        timeline->setLastFrameCallback(atEnd);
    } else {
        // Without this direct call, a layout lacking the range would leave the buttons disabled
        // after a show, or the dialog open after hide().
        atEnd();
    }
}

}  // namespace

BasePopup* BasePopup::create(Node* parent, int type) { return engine::createAutoreleased<BasePopup>(parent, type); }

// The dialog joins `parent` in the last step, so a false return from any earlier step leaves the
// parent's children as they were.
bool BasePopup::init(Node* parent, int type) {
    if (!parent) {
        engine::log(engine::kLogWarn, "BasePopup", "no parent for the pop-up");
        return false;
    }
    if (!XFLayer::init()) return false;
    // "Common:button" is played by onButton; the other two are the show and close sounds of
    // TQModalDialogEx.
    for (const char* key : {"Common:button", "Common:close", "Common:popup"}) Common::sound.preloadOne(key);

    m_type = type;
    m_layout = XFLayerJson::create(kLayout);
    if (!m_layout) return false;  // the layout reader has logged why
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // With the anchor counted and set to the middle, the panel sits on the window's centre and the
    // scale below works around that point.
    m_layout->setIgnoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layout->setPosition(win.width / 2, win.height / 2);
    m_layout->setScale(TO_SCALE_HEIGHT);
    addChild(m_layout.get());

    // Only 0 gives the yes/no set; a type of 7, for example, shows "ok" just as 1 does.
    const bool yesNo = type == kPopupYesNo;
    // The handlers below are kept by the layout and the dialog. This pop-up holds the layout and
    // the dialog holds this pop-up, so a strong pointer in them would close a cycle and nothing
    // would be freed.
    engine::WeakPtr<BasePopup> self(this);
    const struct {
        const char* name;
        bool shown;
        Button button;
    } buttons[] = {
        {"yes", yesNo, Button::Yes}, {"no", yesNo, Button::No}, {"back", yesNo, Button::No}, {"ok", !yesNo, Button::Ok}};
    for (const auto& b : buttons) {
        const Button which = b.button;
        m_layout->setSubNodeOnClick(
            b.name,
            [self, which](Node*, XFTouchEvent*) {
                if (BasePopup* popup = self.get()) popup->onButton(which);
            },
            2, 0, true);
        if (Node* node = m_layout->getSubNode(b.name)) node->setVisible(b.shown);
    }
    // Clicks stay off from here until the end of "popIn", where the shown handler below turns them
    // on.
    setButtonsEnabled(false);

    TQModalDialogEx* dialog = TQModalDialogEx::create(this, true);
    if (!dialog) return false;
    m_dialog = dialog;
    // The dialog must not close itself on the back key: onBackKey goes through onButton, so the
    // callback runs and "popOut" plays first.
    dialog->setKeyEscapeClose(false);
    if (TQToolbar* backKey = TQToolbar::createBackKey([self] {
            if (BasePopup* popup = self.get()) popup->onBackKey();
        })) {
        addChild(backKey, -1);
    }
    // The timeline starts only once the dialog reports itself shown. Both steps look the pop-up up
    // again through `self`, since it may be gone by the time "popIn" ends.
    dialog->setOnDialogShown([self](TQModalDialog*) {
        BasePopup* popup = self.get();
        if (!popup) return;
        playThen(popup->m_layout.get(), "popIn", [self] {
            if (BasePopup* shown = self.get()) shown->setButtonsEnabled(true);
        });
    });
    parent->addChild(dialog, kDialogZ);
    return true;
}

void BasePopup::show() {
    // Kind 10 makes the content visible without an animation, so the motion the player sees comes
    // from "popIn" alone.
    if (TQModalDialogEx* dialog = m_dialog.get()) dialog->show(10);
}

void BasePopup::setButtonsEnabled(bool enabled) {
    for (const char* name : kButtons) {
        if (XFBase* base = m_layout->getSubBase(name)) base->setEnabled(enabled);
    }
}

// A button counts only when it exists, is visible and is enabled. While "popIn" or "popOut" plays
// all are disabled, so the back key does nothing then.
bool BasePopup::isPressable(const char* name) const {
    Node* node = m_layout->getSubNode(name);
    XFBase* base = m_layout->getSubBase(name);
    return node && base && node->isVisible() && base->isEnabled();
}

void BasePopup::onBackKey() {
    // Only the button on show stands for the back key: the hidden "ok" of a yes/no pop-up is
    // enabled with the others, and pressing it would run a callback the player never saw.
    if (isPressable("ok")) {
        onButton(Button::Ok);
    } else if (isPressable("no")) {
        onButton(Button::No);
    }
}

void BasePopup::onButton(Button button) {
    // The callback may drop the last outside reference to this pop-up; `keep` holds it alive until
    // hide() has returned.
    engine::RefPtr<BasePopup> keep(this);
    // Every button goes off at the first click, so a second click while "popOut" plays cannot run
    // a callback again.
    setButtonsEnabled(false);
    // A copy is run, so a callback may set a new one through the setters without destroying the
    // function being executed.
    const std::function<void()> callback = button == Button::Yes ? m_onYes : button == Button::No ? m_onNo : m_onOk;
    if (callback) callback();
    Common::sound.play("Common:button");
    hide();
}

void BasePopup::hide() {
    setButtonsEnabled(false);
    // The end handler needs only the dialog and holds it weakly: if the dialog is removed while
    // "popOut" plays, the close is skipped.
    engine::WeakPtr<TQModalDialogEx> dialog = m_dialog;
    playThen(m_layout.get(), "popOut", [dialog] {
        if (TQModalDialogEx* d = dialog.get()) d->close(1);
    });
}

void BasePopup::setText(const std::string& text) {
    engine::Label* label = m_layout->getSubLabel("text");
    if (!label) return;
    label->setAlignment(engine::TextHAlignment::CENTER, label->getVerticalAlignment());
    if (Node* parent = label->getParent()) {
        // The wrap width follows the parent and the height stays as it is: a parent 400 wide gives
        // lines of at most 300.
        label->setDimensions(parent->getContentSize().width * kTextWidthShare, label->getDimensions().height);
    }
    SimpleHtmlParse::formatLabelWithColor(label, text);
}

void BasePopup::setSpriteShow(const std::string& name) {
    if (Node* node = m_layout->getSubNode(name)) node->setVisible(true);
}

void BasePopup::setTextByKey(const std::string&, const std::string&) { setText("not found message"); }
