// The page indicator on the headless screen: the row it builds, the selected image moving from
// dot to dot, the requests it ignores, and clones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/scroll/XFTrackBar.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::Vec2;

namespace {

const Color4B kDot(0, 0, 255, 255);
const Color4B kSelected(255, 0, 0, 255);

// A 64 x 16 screen and scene; "bar/dot.png" (blue) and "bar/sel.png" (red), 4 x 4, in the
// writable folder.
class TrackBarGL : public GameFixture {
protected:
    // options() is static because it runs while the fixture is still being constructed, before
    // SetUp.
    TrackBarGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(64, 16);
        o.design = engine::Size(64, 16);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        // The bar is given relative names such as "bar/dot.png", so the writable folder has to be
        // a search path before a test builds one.
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        const std::string folder = m_app.writableFolder() + "bar/";
        std::filesystem::create_directories(folder);
        writeSolid(folder + "dot.png", kDot);
        writeSolid(folder + "sel.png", kSelected);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // A failed ASSERT leaves only this helper and SetUp carries on, but gtest then skips the test
    // body because the failure is fatal.
    static void writeSolid(const std::string& path, Color4B c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(4, 4, rgba.data(), true));
        ASSERT_TRUE(image.saveToFile(path, false));
    }

    // Three dots, drawn 8 x 8 and 4 apart: a 32 x 8 bar centred at (32, 8).
    XFTrackBar* bar() {
        XFTrackBar* b = engine::createAutoreleased<XFTrackBar>();
        // With no images known yet, setCount only stores the count and the selection;
        // setSpriteFile then builds the row. Width: 3 dots of 8 plus 2 gaps of 4 = 32, so centring
        // at x 32 puts the left edge at 16.
        b->setCount(3);
        b->setSpriteFile("bar/dot.png", "bar/sel.png", 2, 4);
        b->setPosition(32, 8);
        m_scene->addChild(b);
        return b;
    }

    // The colour shown at the middle of each dot (dots at x 16, 28, 40 on screen).
    std::vector<Color4B> dotsOnScreen() {
        // A frame has to be drawn first, or the pixels would still show the state before the
        // latest change.
        m_app.step();
        return {m_app.pixelAt(20, 8), m_app.pixelAt(32, 8), m_app.pixelAt(44, 8)};
    }

    // The index is not checked here, so it must be 0 to 2.
    static std::vector<Color4B> selecting(int index) {
        std::vector<Color4B> colours(3, kDot);
        colours[index] = kSelected;
        return colours;
    }

    // Declared before m_scene so that it is destroyed after it: the scene reference is dropped
    // while the app still exists.
    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

// Tests use this through EXPECT_TRUE(a == b). EXPECT_EQ compares inside gtest's templates, where
// argument-dependent lookup searches std and engine but not this unnamed namespace.
bool operator==(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return true;
}

}  // namespace

TEST_F(TrackBarGL, BuildsOneDotPerPageWithTheSecondSelected) {
    XFTrackBar* b = bar();
    EXPECT_EQ(b->getContentSize(), engine::Size(32, 8));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(b->isIgnoreAnchorPointForPosition());
    // Three dots and the one selected image, which is a child of its own.
    EXPECT_EQ(b->getChildrenCount(), 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(b->getChildByTag(i), nullptr);
        // The stride is the drawn width plus the spacing, 8 + 4, giving x 0, 12 and 24.
        EXPECT_EQ(b->getChildByTag(i)->getPosition(), Vec2(12.0f * i, 0)) << "dot " << i;
    }
    // setCount picked dot 1 before the images were set; the rebuilt row keeps index 1 and
    // shows it once selected again.
    b->setSelectIndex(1);
    EXPECT_EQ(b->getSelectedIndex(), 1);
    EXPECT_TRUE(dotsOnScreen() == selecting(1));
}

TEST_F(TrackBarGL, SelectionMovesAndIgnoresIndexesOutsideTheRow) {
    XFTrackBar* b = bar();
    b->setSelectIndex(2);
    EXPECT_TRUE(dotsOnScreen() == selecting(2));
    b->setSelectIndex(0);
    EXPECT_TRUE(dotsOnScreen() == selecting(0)) << "the old dot shows again";
    // One below the row, the first index past it, and one far beyond.
    for (int index : {-1, 3, 100}) {
        b->setSelectIndex(index);
        EXPECT_EQ(b->getSelectedIndex(), 0) << index;
    }
    for (int count : {0, -2}) {
        b->setCount(count);
        EXPECT_EQ(b->getCount(), 3) << count;
    }
    // An accepted setCount would have moved the selection to dot 1, so dot 0 still being selected
    // shows that the refused counts rebuilt nothing.
    EXPECT_TRUE(dotsOnScreen() == selecting(0));
}

TEST_F(TrackBarGL, SetCountRebuildsAndSelectsTheSecondDot) {
    XFTrackBar* b = bar();
    // The count is unchanged, yet the call still resets the selection to 1. The images are known
    // by now, so the dot shows without a further setSelectIndex.
    b->setCount(3);
    EXPECT_EQ(b->getSelectedIndex(), 1);
    EXPECT_TRUE(dotsOnScreen() == selecting(1));
    b->setCount(2);
    EXPECT_EQ(b->getChildrenCount(), 3u);
    // Two dots of 8 and one gap of 4.
    EXPECT_EQ(b->getContentSize(), engine::Size(20, 8));
}

TEST_F(TrackBarGL, WithoutImagesTheBarStaysEmpty) {
    XFTrackBar* b = engine::createAutoreleased<XFTrackBar>();
    b->setCount(3);  // no dot file yet
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // The index is accepted although no dot exists, so its limit is the stored count and not the
    // number of children.
    b->setSelectIndex(2);
    EXPECT_EQ(b->getSelectedIndex(), 2);
    // The dot image does exist; one image failing is enough to leave the whole row unbuilt.
    b->setSpriteFile("bar/dot.png", "bar/missing.png", 1, 0);
    EXPECT_EQ(b->getChildrenCount(), 0u) << "the selected image does not load";
}

TEST_F(TrackBarGL, CloneCopiesTheRowAndTheSelection) {
    XFTrackBar* b = bar();
    b->setSelectIndex(2);
    auto* copy = dynamic_cast<XFTrackBar*>(b->clone(false, false));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, b);
    EXPECT_EQ(copy->getCount(), 3);
    EXPECT_EQ(copy->getSelectedIndex(), 2);
    EXPECT_EQ(copy->getDotFile(), "bar/dot.png");
    EXPECT_EQ(copy->getSelectedFile(), "bar/sel.png");
    EXPECT_EQ(copy->getSpacing(), 4);
    EXPECT_EQ(copy->getContentSize(), engine::Size(32, 8));
    EXPECT_EQ(copy->getChildrenCount(), 4u);
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // The original goes first because the copy takes the same place: left in the scene, it would
    // show the expected colours even if the copy drew nothing.
    b->removeFromParent();
    copy->setPosition(32, 8);
    m_scene->addChild(copy);
    EXPECT_TRUE(dotsOnScreen() == selecting(2));
}
