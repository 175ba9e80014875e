// The animated modal dialog: every show kind ends shown at the content's own place and scale
// (kinds 6 and 7 from outside the window), every close kind runs the close-done callback once,
// unknown kinds report nothing, the mask waits for the show animation, listed buttons pop in one
// after another, and the sounds.
#include <gtest/gtest.h>

#include "gl/scene/dialogs/DialogFixture.h"
#include "engine/scene/LayerColor.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "scene/dialogs/TQModalDialogEx.h"
#include "services/Common.h"

using engine::Vec2;

namespace {

const Vec2 kHome(300, 200);

class ModalDialogExGL : public DialogFixture {
protected:
    // A 400 x 300 content layer at kHome with scale 0.8, which the animations must restore.
    XFLayer* makeContent() {
        XFLayer* content = XFLayer::create();
        content->setContentSize(engine::Size(400, 300));
        content->setPosition(kHome);
        content->setScale(0.8f);
        return content;
    }

    TQModalDialogEx* makeDialog(XFBase* content) {
        TQModalDialogEx* dialog = TQModalDialogEx::create(content, false);
        dialog->setOnDialogShown([this](TQModalDialog*) { journal.push_back("shown"); });
        dialog->setOnDialogCloseDone([this](TQModalDialog*) { journal.push_back("done"); });
        m_scene->addChild(dialog, 10);
        return dialog;
    }

    TQModalDialogEx* makeDialog() { return makeDialog(makeContent()); }
};

TEST_F(ModalDialogExGL, EveryShowKindEndsShownAtTheContentsPlaceAndScale) {
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        journal.clear();
        engine::RefPtr<TQModalDialogEx> dialog = makeDialog();
        engine::Node* content = dialog->getContentNode()->nodeInstance();
        dialog->show(kind);
        m_app.step();
        if (kind == 6) {
            EXPECT_GT(content->getPositionY(), 768.0f);
        }  // above the window
        if (kind == 7) {
            EXPECT_LT(content->getPositionY(), 0.0f);
        }  // below it
        ASSERT_TRUE(m_app.runUntil([&] { return dialog->isShown(); }, 60));
        EXPECT_EQ(journal, (Journal{"shown"}));
        EXPECT_TRUE(content->isVisible());
        EXPECT_NEAR(content->getScaleX(), 0.8f, 1e-4);
        EXPECT_NEAR(content->getScaleY(), 0.8f, 1e-4);
        EXPECT_NEAR(content->getPositionX(), kHome.x, 1e-3);
        EXPECT_NEAR(content->getPositionY(), kHome.y, 1e-3);
        m_app.step(90);
        EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
        EXPECT_EQ(journal, (Journal{"shown"}));
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogExGL, EveryCloseKindRunsTheCloseDoneCallbackOnce) {
    struct Case {
        int kind;
        bool contentHidden;  // kinds 6 and 7 leave it off screen, 8 squashed
    };
    const Case cases[] = {{1, true},  {2, true},  {3, true},  {4, true}, {5, true},
                          {6, false}, {7, false}, {8, false}, {9, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::RefPtr<TQModalDialogEx> dialog = makeDialog();
        engine::Node* content = dialog->getContentNode()->nodeInstance();
        dialog->show(10);
        journal.clear();
        dialog->close(c.kind);
        if (c.kind == 10) {
            EXPECT_EQ(journal, (Journal{"done"}));
        }
        m_app.step(40);
        EXPECT_EQ(journal, (Journal{"done"}));
        EXPECT_FALSE(dialog->isShowing());
        EXPECT_EQ(content->isVisible(), !c.contentHidden);
        if (c.kind == 6) {
            EXPECT_GT(content->getPositionY() - 150, 768.0f);
        }
        if (c.kind == 7) {
            EXPECT_LT(content->getPositionY() + 150, 0.0f);
        }
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogExGL, UnknownKindsReportNeitherShownNorCloseDone) {
    for (int kind : {0, 11, -2}) {
        SCOPED_TRACE(kind);
        journal.clear();
        engine::RefPtr<TQModalDialogEx> dialog = makeDialog();
        dialog->show(kind);
        m_app.step(120);
        EXPECT_FALSE(dialog->isShown());
        EXPECT_FALSE(dialog->getContentNode()->nodeInstance()->isVisible());
        dialog->close(kind);
        m_app.step(60);
        EXPECT_TRUE(journal.empty());
        // The framework close still hides the dialog.
        EXPECT_FALSE(dialog->isShowing());
        dialog->removeFromParent();
    }
}

TEST_F(ModalDialogExGL, TheMaskWaitsForTheShowAnimationThenFadesInOverASecond) {
    TQModalDialogEx* dialog = makeDialog();
    dialog->show(9);  // a 0.5 s mask wait
    EXPECT_FLOAT_EQ(dialog->getMaskDuration(), 0.5f);
    m_app.step(27);  // 0.45 s
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 0);
    m_app.step(30);  // 0.95 s: half way
    EXPECT_GT(dialog->getMaskLayer()->getOpacity(), 40);
    EXPECT_LT(dialog->getMaskLayer()->getOpacity(), 110);
    m_app.step(40);
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 150);
}

TEST_F(ModalDialogExGL, ListedButtonsPopInOneAfterAnother) {
    XFLayerJson* layout = XFLayerJson::create("game/json/popup.json");
    ASSERT_NE(layout, nullptr);
    TQModalDialogEx* dialog = makeDialog(layout);
    dialog->setAddButtonInterval(0.5f);
    for (const char* name : {"yes", "missing", "no"}) dialog->addAniButton(name);
    XFSprite* yes = layout->getSubSprite("yes");
    XFSprite* no = layout->getSubSprite("no");
    ASSERT_TRUE(yes && no);
    const float yesScale = yes->getScaleX();
    const float noScale = no->getScaleX();
    dialog->show(10);
    EXPECT_FLOAT_EQ(yes->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(no->getScaleX(), 0.0f);
    m_app.step(30);  // 0.5 s: "yes" (after 0.2 s) is done, "no" (third, after 1.2 s) waits
    EXPECT_NEAR(yes->getScaleX(), yesScale, 1e-4);
    EXPECT_FLOAT_EQ(no->getScaleX(), 0.0f);
    m_app.step(60);
    EXPECT_NEAR(no->getScaleX(), noScale, 1e-4);
}

TEST_F(ModalDialogExGL, ShowAndCloseSoundTheirKeysAndKindTenSilencesThem) {
    // The effect last started for a key (0: none yet) and whether it still sounds.
    auto effect = [](const char* key) {
        const ConParam* record = Common::sound.findConParam(key);
        return record ? record->effectId : 0;
    };
    TQModalDialogEx* dialog = makeDialog();
    const int popupBefore = effect("Common:popup");
    dialog->show(3);
    const int popup = effect("Common:popup");
    EXPECT_GT(popup, popupBefore);
    EXPECT_TRUE(XFUtils::isEffectPlaying(popup));
    ASSERT_TRUE(m_app.runUntil([&] { return dialog->isShown(); }, 60));
    dialog->close(3);
    const int close = effect("Common:close");
    EXPECT_GT(close, 0);
    EXPECT_TRUE(XFUtils::isEffectPlaying(close));
    m_app.step(60);

    // Kind 10 starts each sound and stops it again at once.
    dialog->show(10);
    EXPECT_GT(effect("Common:popup"), popup);
    EXPECT_FALSE(XFUtils::isEffectPlaying(effect("Common:popup")));
    dialog->close(10);
    EXPECT_GT(effect("Common:close"), close);
    EXPECT_FALSE(XFUtils::isEffectPlaying(effect("Common:close")));
}

}  // namespace
