// PopDialog: building, filling and the buttons of the message dialog.
#include "scene/dialogs/PopDialog.h"

#include <cstdio>

#include "engine/scene/Label.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "scene/dialogs/SimpleHtmlParse.h"

using engine::Node;

namespace {

const char* const kLayout = "game/json/popup.json";
constexpr float kIconTextDrop = 70;

// Lets updateData work with a layout that lacks some of the optional nodes.
void setVisibleIfAny(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

PopDialog* PopDialog::create(int buttons, const std::string& text, const std::string& iconFile, int price) {
    return engine::createAutoreleased<PopDialog>(buttons, text, iconFile, price);
}

// Wires the buttons first, then hands the layout to the dialog, and fills it last, because
// updateData returns at once while m_layout is null.
bool PopDialog::init(int buttons, const std::string& text, const std::string& iconFile, int price) {
    engine::RefPtr<XFLayerJson> layout = createCentredLayout(kLayout);
    if (!layout) return false;
    takeEveryTouch();

    engine::WeakPtr<PopDialog> self(this);
    layout->setSubNodeOnClick(
        "yes",
        [self](Node*, XFTouchEvent*) {
            PopDialog* dialog = self.get();
            if (!dialog) return;
            // The sure callback may release the owner's reference; without `keep` the close below
            // could run on a destroyed dialog.
            engine::RefPtr<PopDialog> keep(dialog);
            if (dialog->m_sureCallback) {
                // Run from a copy, so the callback may call setSureBtnCallback for the next use of
                // the dialog.
                const std::function<void()> callback = dialog->m_sureCallback;
                callback();
            }
            dialog->close(-1);
        },
        2, 0, true);
    for (const char* name : {"no", "ok", "close"}) {
        layout->setSubNodeOnClick(
            name,
            [self](Node*, XFTouchEvent*) {
                if (PopDialog* dialog = self.get()) dialog->close(-1);
            },
            2, 0, true);
    }
    setVisible(false);
    setVisibleIfAny(layout->getSubNode("close"), false);
    // Read before the first updateData moves the label. Each refill counts from this fixed home,
    // so repeated refills with an icon do not push the text further down.
    if (Node* label = layout->getSubNode("text")) m_textHome = label->getPosition();

    if (!TQModalDialogEx::init(layout.get(), false)) return false;  // the layout goes with `layout`
    m_layout = layout.get();
    updateData(buttons, text, iconFile, price);
    return true;
}

void PopDialog::updateData(int buttons, const std::string& text, const std::string& iconFile, int price) {
    if (!m_layout) return;
    engine::Label* label = m_layout->getSubLabel("text");
    XFSprite* icon = m_layout->getSubSprite("icon");
    if (iconFile.empty()) {
        setVisibleIfAny(icon, false);
        if (label) label->setPosition(m_textHome);
    } else {
        if (icon) {
            icon->setVisible(true);
            icon->loadSpriteTexture(iconFile, false, true);
        }
        // With a home y of 300 the text goes to 230, and the next refill without an icon puts it
        // back at 300.
        if (label) label->setPosition(m_textHome.x, m_textHome.y - kIconTextDrop);
    }

    Node* heart = m_layout->getSubNode("heart");
    // A price of 9 hides the badge and 10 shows it; 0 or a negative price therefore means no
    // badge.
    if (price < 10) {
        setVisibleIfAny(heart, false);
    } else if (heart) {
        heart->setVisible(true);
        // The cast gives null both when the child is missing and when it is not a label; the badge
        // then shows without a new number.
        if (auto* priceLabel = dynamic_cast<engine::Label*>(heart->getChildByName("heartLb"))) {
            // Large enough for a 32-bit int: at most ten digits here, as the price is at least 10,
            // plus the terminator.
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", price);
            priceLabel->setString(digits);
        }
    }

    if (label) label->setAlignment(engine::TextHAlignment::CENTER, label->getVerticalAlignment());

    setVisibleIfAny(m_layout->getSubNode("button_back"), false);
    setVisibleIfAny(m_layout->getSubNode("close"), false);
    const bool okOnly = buttons == kButtonsOk;
    setVisibleIfAny(m_layout->getSubNode("ok"), okOnly);
    setVisibleIfAny(m_layout->getSubNode("yes"), !okOnly);
    setVisibleIfAny(m_layout->getSubNode("no"), !okOnly);

    // Takes a null label too, so a layout without "text" needs no check here.
    SimpleHtmlParse::formatLabelWithColor(label, text);
}

void PopDialog::show() {
    // A close of kind 6 leaves the layout above the window; it drops in from its home each time.
    if (m_layout) m_layout->restoreSavedPosition();
    TQModalDialog::show(6);
}

void PopDialog::close(int) { TQModalDialog::close(6); }
