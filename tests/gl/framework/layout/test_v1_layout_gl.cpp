// Older-format layouts with GL: the sprite sheets a file lists.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson1x.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"

using engine::HeadlessApp;
using engine::Size;

namespace {

// Starts a GL app with one running scene for each test, loads layout files into that scene, and
// checks whether their sprite sheets were taken in, both by asking the layout and by reading the
// sprites and buttons built from it.
class V1LayoutGL : public GameFixture {
public:
    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = Size(341, 192);
        o.withGL = true;
        return o;
    }
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no layout is loaded
        // without GL.
        ASSERT_TRUE(m_app.hasGL());
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }
    // A failed create and a layout of another type both come out of the cast as null; then nothing
    // joins the scene and the caller's ASSERT stops the test.
    XFLayerJson1x* load(const std::string& name) {
        auto* layout = dynamic_cast<XFLayerJson1x*>(XFLayerJson::create(name));
        if (layout) m_scene->addChild(layout);
        return layout;
    }

    // Declared before m_scene and so destroyed after it: the scene is released while the app still
    // lives.
    HeadlessApp m_app{options()};
    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(V1LayoutGL, SpriteSheetsOnlyInEqualPairs) {
    XFLayerJson1x* sheets = load("test/json/v1/sheet_pair.json");
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(sheets->hasTextureSheets());
    XFSprite* fromSheet = sheets->getSubSprite("from_sheet");
    ASSERT_NE(fromSheet, nullptr);
    EXPECT_EQ(fromSheet->getContentSize(), Size(32, 32));  // the frame's source size
    XFButton* button = sheets->getSubButton("button_from_sheet");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFileName(), "box.png");

    // Two plists and one image: no sheet, and "as_file" is read as a file of that name.
    XFLayerJson1x* unequal = load("test/json/v1/sheet_unequal.json");
    ASSERT_NE(unequal, nullptr);
    EXPECT_FALSE(unequal->hasTextureSheets());
    XFSprite* asFile = unequal->getSubSprite("as_file");
    ASSERT_NE(asFile, nullptr);
    EXPECT_NE(asFile->getContentSize(), Size(0, 0));
}

}  // namespace
