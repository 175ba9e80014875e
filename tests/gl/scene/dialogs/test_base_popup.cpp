// The timeline-played pop-up: shown on its parent, buttons pressable only once "popIn" has played,
// a click runs its own callback once and the dialog plays out and removes itself; the back key
// presses the button on show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/touch/XFBase.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/bridge/XFUtils.h"
#include "scene/dialogs/BasePopup.h"
#include "scene/dialogs/TQModalDialogEx.h"

using engine::Node;
using engine::Vec2;

namespace {

// Fixture around one pop-up at a time. showPopup() fills m_popup, and tapNode(), enabled() and
// visible() reach the layout through it, so they may be called only after showPopup() and while
// the pop-up is alive.
class BasePopupGL : public ::testing::Test {
protected:
    BasePopupGL() : m_app(options()) {}

    // Static because it runs in the constructor's initialiser list, before the fixture's members
    // exist.
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o;
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        // Static state outlives a test, so it is reset here and again in TearDown; otherwise one
        // test's touches and key times would reach the next.
        XFBase::s_globalMovingTouchId = -1;
        XFUtils::resetState();
        TQToolbar::resetKeyTimes();
        TQToolbar::setBackKeyEnabled(true);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void TearDown() override {
        TQToolbar::resetKeyTimes();
        XFUtils::resetState();
        XFBase::s_globalMovingTouchId = -1;
    }

    // A shown pop-up whose callbacks write to the journal, with "popIn" played to its end.
    BasePopup* showPopup(int type) {
        // Returns straight after show() without stepping the app, so the buttons can't be pressed
        // yet; call waitPressable() before a tap that should count.
        BasePopup* popup = BasePopup::create(m_scene.get(), type);
        if (!popup) return nullptr;
        popup->setOnYesClick([this] { journal.push_back("yes"); });
        popup->setOnNoClick([this] { journal.push_back("no"); });
        popup->setOnOKClick([this] { journal.push_back("ok"); });
        m_popup = popup;
        popup->show();
        return popup;
    }

    void tapNode(const char* name) {
        Node* node = m_popup.get()->getLayout()->getSubNode(name);
        // A failed ASSERT here leaves only this helper, and the calling test runs on.
        ASSERT_NE(node, nullptr) << name;
        const engine::Size size = node->getContentSize();
        const Vec2 p = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        m_app.touchDown(1, p);
        // Press and release each get a step of their own, so the app handles them in separate
        // frames.
        m_app.step();
        m_app.touchUp(1, p);
        m_app.step();
    }

    bool enabled(const char* name) { return m_popup.get()->getLayout()->getSubBase(name)->isEnabled(); }
    bool visible(const char* name) { return m_popup.get()->getLayout()->getSubNode(name)->isVisible(); }

    bool waitPressable() {
        // Polls "ok" for both types, even though a yes/no pop-up hides it, so that button has to
        // become enabled there too.
        return static_cast<bool>(m_app.runUntil([this] { return enabled("ok"); }, 120));
    }

    // The dialog has closed and removed itself from the scene.
    bool waitGone() {
        // Counts every child of the scene, so a test that adds another node to it would never see
        // this succeed.
        return static_cast<bool>(m_app.runUntil([this] { return m_scene->getChildrenCount() == 0; }, 240));
    }

    // Members are destroyed in reverse order, so the scene reference is dropped while the app
    // still exists.
    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    engine::WeakPtr<BasePopup> m_popup;
    std::vector<std::string> journal;
};

// All rows share one scene and one fixture, so each round empties the journal and waits for its
// pop-up to go before the next opens.
TEST_F(BasePopupGL, OpensOnItsParentAndClosesThroughEachButton) {
    struct Case {
        const char* name;
        int type;
        const char* press;  // a button name, or "key" for the back key
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"yes", BasePopup::kPopupYesNo, "yes", {"yes"}},
        {"no", BasePopup::kPopupYesNo, "no", {"no"}},
        {"back acts as no", BasePopup::kPopupYesNo, "back", {"no"}},
        {"back key on yes/no", BasePopup::kPopupYesNo, "key", {"no"}},
        {"ok", BasePopup::kPopupOk, "ok", {"ok"}},
        {"back key on ok", BasePopup::kPopupOk, "key", {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        BasePopup* popup = showPopup(c.type);
        ASSERT_NE(popup, nullptr);
        TQModalDialogEx* dialog = popup->getDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), m_scene.get());
        EXPECT_EQ(dialog->getLocalZOrder(), BasePopup::kDialogZ);
        EXPECT_TRUE(dialog->isAutoRemove());
        const bool yesNo = c.type == BasePopup::kPopupYesNo;
        EXPECT_EQ(visible("yes"), yesNo);
        EXPECT_EQ(visible("no"), yesNo);
        EXPECT_EQ(visible("back"), yesNo);
        EXPECT_EQ(visible("ok"), !yesNo);
        // Shown at once, but the buttons wait for the panel to have played in.
        m_app.step();
        EXPECT_TRUE(dialog->isShown());
        EXPECT_FALSE(enabled(yesNo ? "yes" : "ok"));
        ASSERT_TRUE(waitPressable());

        if (std::string(c.press) == "key") {
            // Key times are reset only in SetUp, yet two rows press the back key; a second of
            // clock time keeps the later press from counting as a repeat.
            m_app.advanceClock(1000);
            m_app.keyBack();
            m_app.step();
        } else {
            tapNode(c.press);
        }
        // Checked before the wait, so the callback must run on the press itself and not when the
        // dialog has finished closing.
        EXPECT_EQ(journal, c.expected);
        // From here popup and dialog may dangle; only the weak m_popup can still be asked.
        ASSERT_TRUE(waitGone());
        EXPECT_EQ(m_popup.get(), nullptr);
    }
}

TEST_F(BasePopupGL, AButtonTappedBeforePopInOrTwiceRunsAtMostOnce) {
    ASSERT_NE(showPopup(BasePopup::kPopupOk), nullptr);
    m_app.step();
    // This tap must be dropped, not kept for later: the journal is empty now and holds a single
    // "ok" at the end.
    tapNode("ok");  // "popIn" still playing
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(waitPressable());
    tapNode("ok");
    tapNode("ok");  // while "popOut" plays
    // With the clock moved on, a repeat filter can't be what stops this key press; the closing
    // pop-up itself has to ignore it.
    m_app.advanceClock(1000);
    m_app.keyBack();
    m_app.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"ok"}));
    ASSERT_TRUE(waitGone());
}

TEST_F(BasePopupGL, TextIsCentredWrappedAndColoured) {
    BasePopup* popup = showPopup(BasePopup::kPopupOk);
    ASSERT_NE(popup, nullptr);
    engine::Label* text = popup->getLayout()->getSubLabel("text");
    ASSERT_NE(text, nullptr) << "the layout has no text label";
    // The tags are stripped, so letter indices count in the shown text "A red word": 0 is the "A",
    // 1 the space and 2 the "r" of the coloured word.
    popup->setText("A <color=ff0000>red</color> word");
    EXPECT_EQ(text->getString(), "A red word");
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // The wrap width follows the label's parent: a parent 400 wide gives 300.
    EXPECT_FLOAT_EQ(text->getDimensions().width, text->getParent()->getContentSize().width * 0.75f);
    EXPECT_EQ(text->getLetter(2)->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(text->getLetter(0)->getColor(), engine::Color3B(255, 255, 255));
    // A key with no text shows the fallback message instead of leaving the earlier text in place.
    popup->setTextByKey("any", "key");
    EXPECT_EQ(text->getString(), "not found message");
}

}  // namespace
