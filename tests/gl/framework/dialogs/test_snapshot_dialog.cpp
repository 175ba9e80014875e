// The snapshot dialog: refusal of a missing photo, the photo's proportions kept by the main
// layer while the buttons keep their look, and a back-key close reported as a press of "close".
#include <gtest/gtest.h>

#include <string>

#include "gl/framework/dialogs/ToolbarFixture.h"
#include "framework/dialogs/TQSnapshotLayerJson.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"

using engine::Node;

namespace {

const char* const kLayout = "game/json/snapshot.json";

class SnapshotDialogGL : public ToolbarFixture {};

TEST_F(SnapshotDialogGL, AMissingPhotoGivesNoDialog) {
    m_app.logSink().clear();
    EXPECT_EQ(TQSnapshotLayerJson::snapShow(kLayout, std::string("/nowhere/photo.png"), nullptr, 10), nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    EXPECT_FALSE(m_app.logLines("XFUtils").empty());
}

TEST_F(SnapshotDialogGL, AWidePhotoKeepsItsProportionsAndTheButtonsTheirLook) {
    // 160 x 80 is wider than the 16:9 picture area.
    TQSnapshotLayerJson* dialog =
        TQSnapshotLayerJson::snapShow(kLayout, std::string("game/common/saved.png"), nullptr, 10);
    ASSERT_NE(dialog, nullptr);
    XFLayerJson* layout = dialog->getLayerJson();
    Node* mainLayer = layout->getSubLayer("mainLayer");
    XFSprite* picture = dialog->getPictureSprite();
    EXPECT_FLOAT_EQ(picture->getScaleX(), 800.0f / 160);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 450.0f / 80);
    // On screen the photo is twice as wide as tall, as the file is.
    const float shownW = 800 * mainLayer->getScaleX();
    const float shownH = 450 * mainLayer->getScaleY();
    EXPECT_NEAR(shownW / shownH, 2.0f, 1e-4);
    for (const char* name : {"close", "button1"}) {
        Node* node = layout->getSubNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NEAR(node->getScaleX() * mainLayer->getScaleX(), node->getScaleY() * mainLayer->getScaleY(), 1e-4)
            << name;
    }
    EXPECT_EQ(layout->getSubNode("close")->getTag(), TQModalDialog::kTagClose);
}

TEST_F(SnapshotDialogGL, EveryCloseReachesTheButtonCallbackAsClose) {
    engine::RefPtr<TQSnapshotLayerJson> dialog =
        TQSnapshotLayerJson::snapShow(kLayout, std::string("game/common/saved.png"), m_scene.get(), 10);
    ASSERT_NE(dialog.get(), nullptr);
    XFLayerJson* layout = dialog->getLayerJson();
    dialog->setOnButtonClick([this, layout](Node* node, XFTouchEvent*) {
        const std::string* key = layout->getSubKeyByNode(node);
        journal.push_back(key ? *key : "?");
    });
    EXPECT_TRUE(m_app.runUntil([&] { return dialog->isShown(); }, 300));
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"close"}));
    EXPECT_TRUE(m_app.runUntil([&] { return dialog->getParent() == nullptr; }, 300));
}

}  // namespace
