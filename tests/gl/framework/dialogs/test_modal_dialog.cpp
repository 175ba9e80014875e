// Modal dialogs: show and close run once, the mask swallowing touches outside the content, the
// click-outside callback, the back key pressing 3103 else 3104 else closing, unknown show types,
// a close callback that removes its dialog.
#include <gtest/gtest.h>

#include <string>

#include "gl/framework/dialogs/ToolbarFixture.h"
#include "engine/scene/LayerColor.h"
#include "framework/dialogs/TQModalDialog.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/nodes/XFLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kOutside(100, 100);

class ModalDialogGL : public ToolbarFixture {
protected:
    // A 200 x 200 content layer over (500, 300)-(700, 500).
    XFLayer* makeContent() {
        XFLayer* content = XFLayer::create();
        content->setContentSize(engine::Size(200, 200));
        content->setPosition(500, 300);
        return content;
    }

    // A 50 x 50 framework button with the tag inside the content; `clickable` gives it a click
    // callback that writes "<tag>".
    XFLayer* addButton(XFLayer* content, int tag, bool clickable = true) {
        XFLayer* button = XFLayer::create();
        button->setContentSize(engine::Size(50, 50));
        button->setPosition(10, 10);
        button->setTag(tag);
        if (clickable) {
            button->setOnClick([this, tag](Node*, XFTouchEvent*) { journal.push_back(std::to_string(tag)); });
        }
        content->addChild(button);
        return button;
    }

    TQModalDialog* showDialog(XFLayer* content, bool autoRemove = false, int type = 2) {
        TQModalDialog* dialog = TQModalDialog::create(content, autoRemove);
        dialog->setOnDialogClose([this](TQModalDialog*) { journal.push_back("closed"); });
        m_scene->addChild(dialog, 10);
        dialog->show(type);
        m_app.step(60);
        return dialog;
    }
};

TEST_F(ModalDialogGL, ShowAndCloseRunOnce) {
    XFLayer* content = makeContent();
    engine::RefPtr<TQModalDialog> dialog = TQModalDialog::create(content, true);
    int shownCalls = 0;
    dialog->setOnDialogShown([&](TQModalDialog*) { ++shownCalls; });
    dialog->setOnDialogClose([this](TQModalDialog*) { journal.push_back("closed"); });
    m_scene->addChild(dialog.get(), 10);
    EXPECT_FALSE(dialog->isShowing());
    // Closing a dialog that never showed does nothing.
    dialog->close();
    EXPECT_TRUE(journal.empty());

    dialog->show(kTQModalDialogAnimationFade);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_FALSE(dialog->isShown());
    m_app.step(60);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    dialog->show(kTQModalDialogAnimationScale);
    EXPECT_EQ(dialog->getShowType(), 2);
    EXPECT_EQ(shownCalls, 1);

    dialog->close();
    dialog->close();
    EXPECT_EQ(journal, (Journal{"closed"}));
    m_app.step(33);  // 0.55 s
    EXPECT_TRUE(dialog->isShowing());
    m_app.step(4);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 0);
    m_app.step(6);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ModalDialogGL, BackKeyPressesTheBackButtonElseTheCloseButtonElseCloses) {
    struct Case {
        const char* name;
        bool back, close, backHidden, backClickable;
        Journal expected;
    };
    const Case cases[] = {
        {"3103 and 3104", true, true, false, true, {"3103"}},
        {"3104 only", false, true, false, true, {"3104"}},
        {"neither", false, false, false, true, {"closed"}},
        {"3103 hidden", true, true, true, true, {}},
        {"3103 without click callback", true, true, false, false, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        XFLayer* content = makeContent();
        if (c.close) addButton(content, TQModalDialog::kTagClose);
        if (c.back) addButton(content, TQModalDialog::kTagBack, c.backClickable)->setVisible(!c.backHidden);
        TQModalDialog* dialog = showDialog(content);
        backAfter(1000);
        EXPECT_EQ(journal, c.expected);
        // A pressed button leaves the dialog open.
        EXPECT_EQ(content->isEnabled(), c.expected != Journal{"closed"});
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogGL, OneBackPressReachesTheDialogAndNotTheToolbarUnderIt) {
    TQToolbar* menu = TQToolbar::create(journalClicks("menu"));
    menu->addButton("button/home.png", 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);
    m_scene->addChild(menu, 0);
    TQModalDialog* dialog = showDialog(makeContent());
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"closed"}));
    // Once the dialog is hidden its bar ignores the key and the menu takes it.
    m_app.step(60);
    ASSERT_FALSE(dialog->isShowing());
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"closed", "menu 3103 key"}));
}

TEST_F(ModalDialogGL, TheMaskSwallowsTouchesOutsideTheContent) {
    XFLayer* under = XFLayer::create();
    under->setContentSize(engine::Size(1363, 768));
    under->setOnClick([this](Node*, XFTouchEvent*) { journal.push_back("under"); });
    m_scene->addChild(under, 0);
    XFLayer* content = makeContent();
    addButton(content, 7);
    TQModalDialog* dialog = showDialog(content);

    tap(kOutside);
    tap(Vec2(520, 320));  // the content's button
    EXPECT_EQ(journal, (Journal{"7"}));

    journal.clear();
    dialog->setOnClickOutside([this](Node*, XFTouchEvent*) { journal.push_back("outside"); });
    tap(kOutside);
    tap(Vec2(520, 320));
    EXPECT_EQ(journal, (Journal{"outside", "7"}));

    // The later setter wins; turning closing off clears the callback but keeps the swallowing.
    journal.clear();
    dialog->setClickOutsideClose(false);
    tap(kOutside);
    EXPECT_TRUE(journal.empty());

    // With closing on, a tap outside acts like the back key.
    dialog->setClickOutsideClose(true);
    tap(kOutside);
    EXPECT_EQ(journal, (Journal{"closed"}));
    m_app.step(60);
    // Hidden, the dialog lets touches through again.
    tap(kOutside);
    EXPECT_EQ(journal, (Journal{"closed", "under"}));
}

TEST_F(ModalDialogGL, AnUnknownShowTypeFadesTheMaskButLeavesTheContentHidden) {
    XFLayer* content = makeContent();
    content->setScale(2);
    TQModalDialog* dialog = showDialog(content, false, 3);
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
    EXPECT_FALSE(content->isVisible());
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    EXPECT_FALSE(dialog->isShown());
}

TEST_F(ModalDialogGL, ACloseCallbackMayRemoveItsDialog) {
    XFLayer* content = makeContent();
    TQModalDialog* dialog = TQModalDialog::create(content, true);
    dialog->setOnDialogClose([](TQModalDialog* d) { d->removeFromParentAndCleanup(true); });
    m_scene->addChild(dialog, 10);
    dialog->show(1);
    m_app.step(60);
    backAfter(1000);
    m_app.step(60);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(ModalDialogGL, ANullContentGivesNoDialog) {
    EXPECT_EQ(TQModalDialog::create(nullptr, true), nullptr);
}

}  // namespace
