// The message dialog and the album tip driven by taps and the back key: what each fill shows,
// "yes" running the sure callback before the close while "no", "ok" and the back key never do,
// touches beside the panel kept from the scene below, the drop from above on every showing, and
// the album tip's coloured message.
#include <gtest/gtest.h>

#include "gl/scene/dialogs/DialogFixture.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "scene/dialogs/PopAlbum.h"
#include "scene/dialogs/PopDialog.h"
#include "services/ConfigLanguageSetting.h"

using engine::Label;
using engine::Node;
using engine::Vec2;

namespace {

// The icon test expects this image to give a sprite of 160 x 80, so swapping the path means
// changing that size too.
const char* const kIcon = "game/common/saved.png";

// Scene tests for PopDialog and PopAlbum. The dialog callbacks write to the fixture's journal, so
// the order of its entries is the order of the events; a test that goes through several dialogs
// clears it between them.
class PopDialogGL : public DialogFixture {
protected:
    // Creates the dialog, hooks the three callbacks that write to the journal and puts it in the
    // scene at order 100, above the other content. Returns null when creation fails, so callers
    // assert on the result before using it.
    PopDialog* addDialog(int buttons, const std::string& text, const std::string& icon, int price) {
        PopDialog* dialog = PopDialog::create(buttons, text, icon, price);
        if (!dialog) return nullptr;
        // The entry's wording carries the check: if the content were already disabled when the
        // callback runs, the journal would hold "sure after close" and no longer match the
        // expected list.
        dialog->setSureBtnCallback([this, dialog] {
            // The close has not begun: the content still takes touches.
            journal.push_back(dialog->getContentNode()->isEnabled() ? "sure" : "sure after close");
        });
        dialog->setOnDialogClose([this](TQModalDialog*) { journal.push_back("close"); });
        dialog->setOnDialogCloseDone([this](TQModalDialog*) { journal.push_back("done"); });
        m_scene->addChild(dialog, 100);
        return dialog;
    }

    // Returns void because ASSERT_TRUE needs it. A failed wait leaves only this helper: the
    // failure is recorded, but the calling test goes on.
    void showAndWait(PopDialog* dialog) {
        dialog->show();
        ASSERT_TRUE(m_app.runUntil([&] { return dialog->isShown(); }, 60));
    }

    // The layout's text label; the reader builds text labels only from a certain version on, and
    // without them the checks of the texts have nothing to look at.
    static Label* labelOf(XFLayerJson* layout, const char* name) { return layout->getSubLabel(name); }

    // A node missing from the layout counts as not visible, so a false result does not prove that
    // the node exists.
    static bool visible(XFLayerJson* layout, const char* name) {
        Node* node = layout->getSubNode(name);
        return node && node->isVisible();
    }
};

// One dialog is refilled for all cases, so each fill must also undo what the one before it showed.
TEST_F(PopDialogGL, EachFillShowsItsIconBadgeAndButtons) {
    struct Case {
        const char* name;
        int buttons;
        const char* icon;
        int price;
        bool iconShown, badgeShown, okShown;
    };
    // Prices 9 and 10 stand on either side of the badge's limit. Button kind 0 gives the single
    // "ok", while 1 and 2 both give "yes" and "no".
    const Case cases[] = {
        {"ok, no icon, price 0", 0, "", 0, false, false, true},
        {"yes and no, icon, price 9", 1, kIcon, 9, true, false, false},
        {"yes and no, icon, price 10", 2, kIcon, 10, true, true, false},
    };
    PopDialog* dialog = addDialog(0, "", "", 0);
    ASSERT_NE(dialog, nullptr);
    XFLayerJson* layout = dialog->getLayout();
    Label* text = labelOf(layout, "text");
    // Taken while the dialog has no icon, so this is the unshifted place that the later positions
    // are measured from.
    const Vec2 home = text ? text->getPosition() : Vec2();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->updateData(c.buttons, "Hello", c.icon, c.price);
        EXPECT_EQ(visible(layout, "icon"), c.iconShown);
        if (text) {
            // The shift of 70 is counted from home, not from the current place. Two icon fills
            // follow each other here, so a shift that added up would end at home.y - 140 and fail.
            EXPECT_EQ(text->getPosition(), c.iconShown ? Vec2(home.x, home.y - 70) : home);
            EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        }
        EXPECT_EQ(visible(layout, "heart"), c.badgeShown);
        if (c.badgeShown && text) {
            // The cast gives null both when the child is absent and when it is no Label; the
            // assertion below catches either.
            auto* price = dynamic_cast<Label*>(layout->getSubNode("heart")->getChildByName("heartLb"));
            ASSERT_NE(price, nullptr);
            EXPECT_EQ(price->getString(), "10");
        }
        EXPECT_EQ(visible(layout, "ok"), c.okShown);
        EXPECT_EQ(visible(layout, "yes"), !c.okShown);
        EXPECT_EQ(visible(layout, "no"), !c.okShown);
        EXPECT_FALSE(visible(layout, "close"));
        EXPECT_FALSE(visible(layout, "button_back"));
    }
    // A refill after an icon puts the text home again and loads the icon's image.
    EXPECT_EQ(layout->getSubSprite("icon")->getContentSize(), engine::Size(160, 80));
    dialog->updateData(0, "Hello", "", 0);
    if (text) {
        EXPECT_EQ(text->getPosition(), home);
    }
}

// Expected colours hold one character per shown letter, with '-' for a space: "Buy" is www, the
// space -, "this" rrrr and "?" w, nine characters for the nine of "Buy this?".
TEST_F(PopDialogGL, TheTextShowsItsMarkupAsColouredLetters) {
    PopDialog* dialog = addDialog(1, "Buy <color=FF0000>this</color>?", "", 0);
    ASSERT_NE(dialog, nullptr);
    Label* text = labelOf(dialog->getLayout(), "text");
    ASSERT_NE(text, nullptr) << "the layout has no text label";
    EXPECT_EQ(text->getString(), "Buy this?");
    EXPECT_EQ(letterColours(text), "www-rrrrw");
}

TEST_F(PopDialogGL, YesRunsTheSureCallbackBeforeClosingAndTheOtherWaysNever) {
    struct Case {
        const char* name;
        int buttons;
        const char* press;  // a button name, or "back" for the back key
        Journal expected;
    };
    const Case cases[] = {
        {"yes", 1, "yes", {"sure", "close", "done"}},
        {"no", 1, "no", {"close", "done"}},
        {"ok", 0, "ok", {"close", "done"}},
        {"back key", 1, "back", {"close", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The reference keeps the dialog valid for the checks after the close, even if closing
        // were to drop it from the scene.
        engine::RefPtr<PopDialog> dialog = addDialog(c.buttons, "Sure?", "", 0);
        ASSERT_NE(dialog.get(), nullptr);
        showAndWait(dialog.get());
        // Compared through std::string, since == on two char pointers would compare addresses
        // instead of the text.
        if (std::string(c.press) == "back") {
            back();
        } else {
            tapNode(dialog->getLayout(), c.press);
        }
        ASSERT_TRUE(m_app.runUntil([&] { return !dialog->isShowing(); }, 60));
        EXPECT_EQ(journal, c.expected);
        // Not auto-removed: the owner keeps it.
        EXPECT_EQ(dialog->getParent(), m_scene.get());
        // Taken out so that the next case's tap or back key meets its own dialog only.
        dialog->removeFromParent();
    }
}

// Both taps lie inside the 1363 x 768 layer below but near its corners, clear of the panel. The
// dialog must swallow them and also stay open.
TEST_F(PopDialogGL, TouchesBesideThePanelNeverReachTheSceneBelow) {
    XFLayer* under = XFLayer::create();
    under->setContentSize(engine::Size(1363, 768));
    under->setOnClick([this](Node*, XFTouchEvent*) { journal.push_back("under"); });
    m_scene->addChild(under, 0);
    PopDialog* dialog = addDialog(0, "Hi", "", 0);
    ASSERT_NE(dialog, nullptr);
    showAndWait(dialog);
    tap(Vec2(30, 30));
    tap(Vec2(1330, 740));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(dialog->isShown());
    tapNode(dialog->getLayout(), "ok");
    ASSERT_TRUE(m_app.runUntil([&] { return !dialog->isShowing(); }, 60));
    // Drops the "close" and "done" entries. The same tap then has to reach the lower layer, which
    // proves that the dialog was what held it back before.
    journal.clear();
    tap(Vec2(30, 30));
    EXPECT_EQ(journal, (Journal{"under"}));
}

TEST_F(PopDialogGL, EveryShowingDropsInFromAboveTheWindow) {
    PopDialog* dialog = addDialog(0, "Again", "", 0);
    ASSERT_NE(dialog, nullptr);
    Node* layout = dialog->getLayout();
    const Vec2 home = layout->getPosition();
    // The second round starts with the layout still above the window from the first close, so the
    // home position must survive a full show and close.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The start position is checked without a step in between, so show() itself has to place
        // the layout. 768 + 384 + 10 = 1162 is its centre; its lower edge is then at 778.
        dialog->show();
        // The whole layout (768 high) starts 10 points above the top edge.
        EXPECT_FLOAT_EQ(layout->getPositionY(), 768 + 384 + 10);
        EXPECT_FLOAT_EQ(layout->getPositionX(), home.x);
        ASSERT_TRUE(m_app.runUntil([&] { return dialog->isShown(); }, 60));
        EXPECT_NEAR(layout->getPositionY(), home.y, 1e-3);
        dialog->close(1);  // any kind leaves upwards
        ASSERT_TRUE(m_app.runUntil([&] { return !dialog->isShowing(); }, 60));
        EXPECT_GT(layout->getPositionY() - 384, 768.0f);
    }
}

TEST_F(PopDialogGL, TheAlbumTipShowsItsColouredMessageAndClosesByOkOrBack) {
    // Set before the tip is created, because its message is compared with a fixed text in one
    // language.
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    engine::RefPtr<PopAlbum> tip = PopAlbum::create();
    ASSERT_NE(tip.get(), nullptr);
    m_scene->addChild(tip.get(), 100);
    EXPECT_FALSE(tip->isShowing());
    if (Label* tips = labelOf(tip->getLayout(), "tips")) {
        EXPECT_EQ(tips->getString(), "还没有照片，先去拍照吧！");
        // Twelve letters, punctuation included: eight white, the ninth and tenth red, then two
        // white.
        EXPECT_EQ(letterColours(tips), "wwwwwwwwrrww");
    }

    // The same tip is used for both ways, so it must be showable again after a close and still be
    // in the scene.
    for (const char* way : {"ok", "back"}) {
        SCOPED_TRACE(way);
        tip->show();
        EXPECT_EQ(tip->getShowType(), 3);
        ASSERT_TRUE(m_app.runUntil([&] { return tip->isShown(); }, 60));
        if (std::string(way) == "ok") {
            tapNode(tip->getLayout(), "ok");
        } else {
            back();
        }
        ASSERT_TRUE(m_app.runUntil([&] { return !tip->isShowing(); }, 60));
        EXPECT_EQ(tip->getParent(), m_scene.get());
    }
}

}  // namespace
