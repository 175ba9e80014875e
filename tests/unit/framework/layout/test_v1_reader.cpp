// The older-format layout reader: every class name with its options, positions relative to the
// parent's anchor, sprite sheets, members of the wrong JSON type, and the version dispatch.
#include <gtest/gtest.h>

#include "unit/framework/layout/LayoutFixture.h"
#include "engine/scene/Label.h"
#include "framework/nodes/XFButton.h"
#include "framework/layout/XFLayerJson1x.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFSprite.h"
#include "framework/nodes/XFSpriteImageView.h"

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Adds the v1layout data directory before each test, so that short names such as "frames.json" and
// "older.json" resolve there. PETSALON_TEST_DATA has to be a string literal, because the path is
// joined to it by adjacent-literal concatenation.
class V1Reader : public LayoutFixture {
public:
    void SetUp() override {
        LayoutFixture::SetUp();
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/v1layout/", true);
    }
};

// One layout holds a widget of each class, looked up by name in turn. Each ASSERT_NE guards the
// dereferences after it, so a widget that is missing ends the test there and the classes further
// down go unchecked.
TEST_F(V1Reader, EveryClassNameWithItsOptions) {
    XFLayerJson* layout = load("test/json/v1/classes.json");
    // The cast gives null both for a failed load and for a layout built by another reader, so this
    // one check covers the two.
    ASSERT_NE(dynamic_cast<XFLayerJson1x*>(layout), nullptr);
    EXPECT_EQ(layout->getContentSize(), Size(1363, 768));
    EXPECT_EQ(layout->getSubNode("root"), nullptr);

    XFLayer* panel = layout->getSubLayer("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "panel");
    EXPECT_EQ(panel->getContentSize(), Size(200, 100));
    EXPECT_TRUE(panel->isClipAreaEnabled());
    // The clip area is in the panel's own coordinates: it starts at (0, 0) and spans the content
    // size, although the panel stands at (300, 300).
    EXPECT_EQ(panel->getClipArea(), Rect(0, 0, 200, 100));
    EXPECT_EQ(panel->getLocalZOrder(), 3);
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_EQ(panel->getPosition(), Vec2(300, 300));
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled());
    // (10, 0) under a 200 x 100 parent anchored at its centre.
    XFSprite* child = layout->getSubSprite("panel_child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParent(), panel);
    // Half of 200 x 100 is (100, 50); adding (10, 0) gives (110, 50).
    EXPECT_EQ(child->getPosition(), Vec2(110, 50));

    // "ImageView" is a plain framework sprite.
    XFSprite* image = layout->getSubSprite("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(dynamic_cast<XFSpriteImageView*>(image), nullptr);
    EXPECT_TRUE(image->isFlippedX());
    EXPECT_FALSE(image->isFlippedY());
    EXPECT_EQ(image->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(image->getOpacity(), 200);
    EXPECT_EQ(image->getContentSize(), Size(48, 40));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));

    XFButton* button = layout->getSubButton("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFileName(), "button/home.png");
    // Despite "Suffix" in the getter names, these two return whole file names here, not endings to
    // append to the normal one.
    EXPECT_EQ(button->getSelectedSpriteSuffix(), "button/home_click.png");
    EXPECT_EQ(button->getDisabledSpriteSuffix(), "button/camera.png");
    ASSERT_NE(button->getTitleControl(), nullptr);
    EXPECT_EQ(button->getTitleControl()->getString(), "Go");
    EXPECT_EQ(button->getTitleControl()->getTextColor(), engine::Color4B(44, 255, 255, 255));  // 300 modulo 256

    engine::Label* label = layout->getSubLabel("label");
    ASSERT_NE(label, nullptr);
    // Outline and bitmap-font texts both come back through getSubLabel(); isBitmapFont() tells
    // them apart, here and for "bmfont" below.
    EXPECT_FALSE(label->isBitmapFont());
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getDimensions(), Size(200, 50));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(10, 255, 255, 255));
    // The opacity lands on the node, while the text colour above keeps its alpha of 255.
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_EQ(label->getFontConfig().fontSize, 26);
    EXPECT_EQ(label->getFontConfig().fontFilePath, "fonts/wqy-microhei.ttc");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::CENTER);

    XFSkeletonAnimation* spine = layout->getSubSkeleton("spine");
    ASSERT_NE(spine, nullptr);
    // The test never starts an animation, so an entry on track 0 shows that loading the layout
    // did. It must exist before its animation's name can be read.
    ASSERT_NE(spine->getCurrent(0), nullptr);
    EXPECT_EQ(spine->getCurrent(0)->animation()->name(), "aniIdle");
    // A skeleton without its atlas file is left out with its subtree.
    EXPECT_EQ(layout->getSubNode("spine_without_atlas"), nullptr);
    EXPECT_EQ(layout->getSubNode("under_missing_spine"), nullptr);

    engine::Label* bmfont = layout->getSubLabel("bmfont");
    ASSERT_NE(bmfont, nullptr);
    EXPECT_TRUE(bmfont->isBitmapFont());
    EXPECT_EQ(bmfont->getString(), "123+4");

    auto* scroll = layout->getSubNodeAs<XFVScrollLayer>("scroll_v");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getContentSize(), Size(200, 300));
    EXPECT_FALSE(scroll->isPageMode());
    EXPECT_NE(layout->getSubSprite("scroll_item"), nullptr);

    // A vertical list moves its entries down until the first one's top meets its top edge: the
    // entries stand at 120, 60 and 0 plus the list's half height, anchored at their bottoms.
    auto* list = layout->getSubNodeAs<XFVScrollLayer>("list_v");
    ASSERT_NE(list, nullptr);
    Node* first = layout->getSubNode("list_item_0");
    ASSERT_NE(first, nullptr);
    // The list is 100 high, so the first entry's bottom starts at 120 + 50 = 170 and its top at
    // 170 plus its height. With an entry 40 high, the shift is 110: the entries end at 60, 0 and
    // -60, and the first one's top is at 60 + 40 = 100. The common shift keeps the spacing of 60.
    const float shift = 170 + first->getContentSize().height - 100;
    for (int i = 0; i < 3; ++i) {
        Node* item = layout->getSubNode("list_item_" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getPositionY(), 170 - 60 * i - shift) << i;
    }

    auto* pages = layout->getSubNodeAs<XFHScrollLayer>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isPageMode());

    EXPECT_EQ(layout->getSubNode("unknown_class"), nullptr);
    EXPECT_EQ(layout->getSubNode("under_unknown"), nullptr);
}

TEST_F(V1Reader, MissingArraysCountAsEmpty) {
    auto* bare = dynamic_cast<XFLayerJson1x*>(load("test/json/v1/missing_arrays.json"));
    // The load itself has to succeed: absent arrays must not make the reader refuse the file.
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->hasTextureSheets());
    EXPECT_EQ(bare->getSubNodeCount(), 0);
    EXPECT_EQ(bare->getContentSize(), Size(10, 10));
    EXPECT_EQ(bare->getAnimationDuration("any"), 0);
}

TEST_F(V1Reader, MembersOfTheWrongTypeReadAsDefaults) {
    XFLayerJson* layout = load("frames.json");
    ASSERT_NE(dynamic_cast<XFLayerJson1x*>(layout), nullptr);
    Node* odd = layout->getSubLayer("wrong_types");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getPosition(), Vec2(0, 0));
    // Not every default is zero: scale falls back to 1, visibility to true and the anchor to the
    // centre.
    EXPECT_EQ(odd->getScaleX(), 1);
    EXPECT_EQ(odd->getLocalZOrder(), 1);  // a number, truncated
    EXPECT_TRUE(odd->isVisible());
    EXPECT_EQ(odd->getTag(), 0);
    EXPECT_EQ(odd->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(odd->getContentSize(), Size(0, 0));
    EXPECT_TRUE(odd->getChildren().empty());
    EXPECT_EQ(layout->getSubNode("children_not_an_array"), nullptr);
    // Options that are not an object: a panel with every default and no name.
    ASSERT_EQ(layout->getSubNodeCount(), 4);
    EXPECT_EQ(layout->getSubKeyByIndex(3), "");
    EXPECT_EQ(layout->getSubNodeByIndex(3)->getPosition(), Vec2(0, 0));
    // The grandchild sits relative to its parent's anchor.
    EXPECT_EQ(layout->getSubNode("inner")->getPosition(), Vec2(50, 25));
}

TEST_F(V1Reader, CreateChoosesTheReaderByWidgetTree) {
    auto* older = load("older.json");
    EXPECT_NE(dynamic_cast<XFLayerJson1x*>(older), nullptr);
    // The layout reports the name it was asked for, without the search directory it was found in.
    EXPECT_EQ(older->getJsonFileName(), "older.json");
    EXPECT_NE(dynamic_cast<XFLayerJson2x*>(load("options.json")), nullptr);
    // Calling the older reader's create() directly skips the choice between formats; a file that
    // does not exist gives null, not an empty layout.
    EXPECT_NE(XFLayerJson1x::create("frames.json"), nullptr);
    EXPECT_EQ(XFLayerJson1x::create("no_such_file.json"), nullptr);
}

}  // namespace
