// A vertical scroll list read from a layout with "ClipAble" draws its entries only inside its own
// area, wherever the list has scrolled to and wherever its parent has moved; without the key
// an entry past the area still draws. An entry clipped away is not touched where it lies.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/touch/XFBase.h"

using engine::Color4B;
using engine::HeadlessApp;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
constexpr int kWidth = 64, kHeight = 96;

// A sidebar at (16, 8) holding a 32 x 64 list at (0, 8): the list covers x 16..48, y 16..80 of
// the screen. Its entries are 16 x 16 filled layers: the red one sits at the top inside the area,
// the green one lies wholly below the area's bottom, where only scrolling brings it in.
std::string layoutText(bool clip) {
    return std::string(R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "root",
  "Size": {"X": 64, "Y": 96}, "Children": [
  {"ctype": "LayerObjectData", "Name": "side", "Position": {"X": 16, "Y": 8}, "Children": [
    {"ctype": "ScrollViewObjectData", "Name": "list", "Position": {"X": 0, "Y": 8}, "Size": {"X": 32, "Y": 64},
     "ScrollDirectionType": "Vertical", )") +
           (clip ? R"("ClipAble": true, )" : "") + R"("Children": [
      {"ctype": "LayerObjectData", "Name": "top", "Position": {"X": 8, "Y": 40}, "Size": {"X": 16, "Y": 16},
       "ComboBoxIndex": 1, "SingleColor": {"R": 255, "G": 0, "B": 0}},
      {"ctype": "LayerObjectData", "Name": "below", "Position": {"X": 8, "Y": -16}, "Size": {"X": 16, "Y": 16},
       "ComboBoxIndex": 1, "SingleColor": {"R": 0, "G": 255, "B": 0}}
    ]}]}]}}}})";
}

class ScrollClipGL : public GameFixture {
protected:
    ScrollClipGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(kWidth, kHeight);
        o.design = engine::Size(kWidth, kHeight);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        const std::string folder = m_app.writableFolder();
        engine::Files::getInstance().addSearchPath(folder, true);
        for (bool clip : {false, true}) std::ofstream(folder + name(clip)) << layoutText(clip);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    static std::string name(bool clip) { return clip ? "clip_clipped.json" : "clip_open.json"; }

    // (x, y) in design units from the bottom left.
    Color4B at(int x, int y) const { return m_app.pixelAt(x, kHeight - 1 - y); }

    // Shows the layout read with or without "ClipAble" and answers its list.
    XFScrollLayer* show(bool clip) {
        m_scene->removeAllChildren();
        m_layout = XFLayerJson::create(name(clip));
        if (!m_layout) return nullptr;
        m_scene->addChild(m_layout);
        m_app.step();
        return m_layout->getSubScrollLayer<XFScrollLayer>("list");
    }

    void tap(int x, int y) {
        m_app.touchDown(1, engine::Vec2(x, y));
        m_app.touchUp(1);
        m_app.step();
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    XFLayerJson* m_layout = nullptr;
};

TEST_F(ScrollClipGL, AClippedListDrawsOnlyInsideItsArea) {
    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "ClipAble" : "no ClipAble");
        XFScrollLayer* list = show(clip);
        ASSERT_NE(list, nullptr);
        XFLayerJson* layout = m_layout;
        EXPECT_EQ(list->isClipAreaEnabled(), clip);
        ASSERT_EQ(list->getItemCount(), 2);
        EXPECT_EQ(at(32, 64), kRed) << "the entry inside the area";
        EXPECT_EQ(at(32, 8) == kGreen, !clip) << "the entry below the area";

        // Scrolled to its end the list brings the green entry in; the red one's top (y 80..88)
        // leaves the area.
        list->showLast(false, false);
        m_app.step();
        EXPECT_EQ(at(32, 24), kGreen);
        EXPECT_EQ(at(32, 76), kRed);
        EXPECT_EQ(at(32, 84) == kRed, !clip) << "the entry scrolled past the top";

        // The area belongs to the list's place in its parent: it moves with the sidebar.
        layout->getSubNode("side")->setPositionX(40);
        m_app.step();
        EXPECT_EQ(at(52, 76), kRed) << "inside the moved area";
        EXPECT_EQ(at(52, 84) == kRed, !clip);
    }
}

TEST_F(ScrollClipGL, AnEntryClippedAwayIsNotTouchedWhereItLies) {
    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "ClipAble" : "no ClipAble");
        XFScrollLayer* list = show(clip);
        ASSERT_NE(list, nullptr);
        XFBase* below = XFBase::convertToXFBase(m_layout->getSubNode("below"));
        ASSERT_NE(below, nullptr);
        int taps = 0;
        below->setOnClick([&taps](engine::Node*, XFTouchEvent*) { ++taps; });

        tap(32, 8);
        EXPECT_EQ(taps, clip ? 0 : 1) << "the entry below the area, where it lies";

        // Scrolled into the area it is seen and touched.
        list->showLast(false, false);
        m_app.step();
        tap(32, 24);
        EXPECT_EQ(taps, clip ? 1 : 2);

        // A node that is touched while invisible is touched where it lies, clipped or not.
        list->showPage(0, false, false);
        m_app.step();
        below->setInvisibleTouchAble(true);
        tap(32, 8);
        EXPECT_EQ(taps, clip ? 2 : 3);
    }
}

}  // namespace
