// The version-2 layout reader: node options with their defaults, letter case, duplicated keys,
// the two-decimal cut, left-out nodes, nested layouts and the version dispatch.
#include <gtest/gtest.h>

#include <cmath>

#include "unit/framework/layout/LayoutFixture.h"
#include "engine/actions/timeline/ActionTimeline.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/nodes/XFSprite.h"

using engine::Node;
using engine::Vec2;

namespace {

class LayoutReader : public LayoutFixture {};

TEST_F(LayoutReader, CutsToTwoDecimalsInSinglePrecision) {
    const struct {
        float in, out;
    } cases[] = {
        {10.129f, 10.12f}, {-10.129f, -10.12f}, {0.53f, 0.52f}, {1.4f, 1.4f}, {2.5f, 2.5f}, {-0.001f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(XFLayerJson2x::cutTo2Decimals(c.in), c.out) << c.in;
}

TEST_F(LayoutReader, GeneralOptionsDefaultsCaseAndDuplicates) {
    XFLayerJson* layout = load("options.json");
    ASSERT_NE(layout, nullptr);

    // The root's options go to the layout layer, which is not in the registry.
    EXPECT_EQ(layout->getName(), "root");
    EXPECT_EQ(layout->getTag(), 77);
    EXPECT_EQ(layout->getContentSize().width, 200);
    EXPECT_EQ(layout->getSubNode("root"), nullptr);

    Node* defaults = layout->getSubLayer("defaults");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->getTag(), -1);
    EXPECT_EQ(defaults->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(defaults->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(defaults->getPosition(), Vec2(0, 0));
    EXPECT_EQ(defaults->getScaleX(), 1);
    EXPECT_EQ(defaults->getScaleY(), 1);
    EXPECT_EQ(defaults->getRotation(), 0);
    EXPECT_TRUE(defaults->isVisible());
    EXPECT_EQ(defaults->getOpacity(), 255);
    EXPECT_EQ(defaults->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(defaults->isCascadeOpacityEnabled());

    Node* cut = layout->getSubSprite("cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->getPositionX(), 10.12f);
    EXPECT_FLOAT_EQ(cut->getPositionY(), -10.12f);
    EXPECT_FLOAT_EQ(cut->getScaleX(), 0.52f);
    EXPECT_FLOAT_EQ(cut->getScaleY(), 1.4f);
    EXPECT_EQ(cut->getAnchorPoint(), Vec2(0.5f, 0.25f));

    // Keys in lower case; an alpha of 300 taken modulo 256; a "Size" that is not an object is
    // as good as missing (the layer keeps its own size).
    Node* lower = layout->getSubNode("lowercase");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->getPosition(), Vec2(3, 4));
    EXPECT_EQ(lower->getTag(), 9);
    EXPECT_EQ(lower->getOpacity(), 44);
    EXPECT_FALSE(lower->isVisible());
    EXPECT_EQ(lower->getContentSize(), defaults->getContentSize());

    Node* dup = layout->getSubNode("dup");
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(dup->getTag(), 5);
    EXPECT_EQ(dup->getColor(), engine::Color3B(44, 10, 255));

    const struct {
        const char* name;
        float skewX, skewY;
    } skews[] = {{"skew_close", 30.1f, 30.1f}, {"skew_apart", 30, 31}, {"rot_only", 45, 45}};
    for (const auto& s : skews) {
        Node* node = layout->getSubNode(s.name);
        ASSERT_NE(node, nullptr) << s.name;
        EXPECT_FLOAT_EQ(node->getRotationSkewX(), s.skewX) << s.name;
        EXPECT_FLOAT_EQ(node->getRotationSkewY(), s.skewY) << s.name;
    }

    // A layer with a non-zero anchor is placed by it; clipping takes the size read (zero without).
    auto* anchored = layout->getSubLayer("anchored");
    ASSERT_NE(anchored, nullptr);
    EXPECT_FALSE(anchored->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(anchored->isClipAreaEnabled());
    EXPECT_EQ(anchored->getClipArea().size, engine::Size(40, 20));
    auto* clipNoSize = layout->getSubLayer("clip_nosize");
    ASSERT_NE(clipNoSize, nullptr);
    EXPECT_TRUE(clipNoSize->isClipAreaEnabled());
    EXPECT_EQ(clipNoSize->getClipArea().size, engine::Size(0, 0));

    auto* callback = layout->getSubBase("callback");
    ASSERT_NE(callback, nullptr);
    EXPECT_TRUE(callback->isClickAble());
    EXPECT_TRUE(callback->isTouchSwallowsTouches());
    EXPECT_FALSE(callback->getClickEffect());
    EXPECT_TRUE(callback->hasCustomizeTouchRect());
    EXPECT_EQ(callback->getCustomizeTouchRect().size, engine::Size(40, 30));
    EXPECT_EQ(callback->getUserString(), "hello");
    EXPECT_EQ(callback->getAnimationActionTag(), 7);
    auto* callbackNumber = layout->getSubBase("callback_number");
    ASSERT_NE(callbackNumber, nullptr);
    EXPECT_FALSE(callbackNumber->isClickAble());

    // A layout-only sprite is a plain node that keeps the general options and its children; its
    // action tag sits in the user data.
    Node* layoutOnly = layout->getSubNode("layout_only");
    ASSERT_NE(layoutOnly, nullptr);
    EXPECT_EQ(XFBase::convertToXFBase(layoutOnly), nullptr);
    EXPECT_EQ(layoutOnly->getPosition(), Vec2(1, 2));
    EXPECT_EQ(engine::ActionTimeline::nodeActionTag(layoutOnly), 8);
    EXPECT_NE(layout->getSubNode("under_layout_only"), nullptr);

    auto* blend = layout->getSubSprite("blend");
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->isFlippedX());
    EXPECT_FALSE(blend->isFlippedY());
    EXPECT_EQ(blend->getBlendFunc().src, 770u);
    EXPECT_EQ(blend->getBlendFunc().dst, 771u);
    EXPECT_EQ(layout->getSubSprite("cut")->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(LayoutReader, LeftOutNodesAndChildOrder) {
    XFLayerJson* layout = load("options.json");
    ASSERT_NE(layout, nullptr);

    // Editor-only sprites and unknown kinds go with their subtrees.
    for (const char* name : {"editor_only", "under_editor", "unknown", "under_unknown"})
        EXPECT_EQ(layout->getSubNode(name), nullptr) << name;

    // Children take local z 10, 20, ... in file order; left-out ones use no number.
    const char* order[] = {"defaults", "cut", "lowercase", "dup", "skew_close"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(layout->getSubNode(order[i])->getLocalZOrder(), 10 * (i + 1)) << order[i];
    EXPECT_EQ(layout->getSubNode("child")->getLocalZOrder(), 10);
    EXPECT_EQ(layout->getSubNode("child2")->getLocalZOrder(), 20);
    EXPECT_EQ(layout->getSubNode("child2")->getParent(), layout->getSubNode("parent"));

    // The first of two nodes with one name wins every look-up; a typed look-up of another
    // class answers null.
    ASSERT_NE(layout->getSubLayer("twin"), nullptr);
    EXPECT_EQ(layout->getSubSprite("twin"), nullptr);
}

TEST_F(LayoutReader, RootOfAnotherKindOrNone) {
    // A sprite root gets the layer and general options; an image that does not load adds no
    // background.
    XFLayerJson* sprite = load("root_sprite.json");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(!sprite->hasProtectedNode() || sprite->getProtectedNode()->getChildren().empty());
    EXPECT_NE(sprite->getSubSprite("s"), nullptr);

    // A root without kind: no options, only its children.
    XFLayerJson* none = load("root_none.json");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getPosition(), Vec2(0, 0));
    EXPECT_NE(none->getName(), "root");
    EXPECT_NE(none->getSubSprite("s"), nullptr);
}

TEST_F(LayoutReader, FilesThatCannotBeRead) {
    for (const char* name : {"no_such_file.json", "truncated.json"}) {
        const size_t before = m_app.logLines().size();
        EXPECT_EQ(XFLayerJson::create(name), nullptr) << name;
        EXPECT_EQ(m_app.logLines().size(), before + 1) << name;
    }
}

TEST_F(LayoutReader, NestedLayouts) {
    XFLayerJson* layout = load("nest_outer.json");
    ASSERT_NE(layout, nullptr);
    XFLayerJson* inner = layout->getSubLayerJson("inner");
    ASSERT_NE(inner, nullptr);
    // The outer node's general options win over the nested file's root values; the nested
    // layout keeps its own registry.
    EXPECT_EQ(inner->getPosition(), Vec2(7, 8));
    EXPECT_EQ(inner->getContentSize(), engine::Size(50, 40));
    EXPECT_EQ(inner->getJsonFileName(), "nest_inner.json");
    EXPECT_NE(inner->getSubSprite("inner_sprite"), nullptr);
    EXPECT_EQ(layout->getSubNode("inner_sprite"), nullptr);
    // A nested node without a file stays an empty layout; one whose file is missing is left out.
    XFLayerJson* empty = layout->getSubLayerJson("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSubNodeCount(), 0);
    EXPECT_EQ(layout->getSubNode("missing"), nullptr);
}

TEST_F(LayoutReader, LayoutNestingItselfIsLeftOut) {
    XFLayerJson* a = load("cycle_a.json");
    ASSERT_NE(a, nullptr);
    XFLayerJson* b = a->getSubLayerJson("to_b");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->getSubSprite("b_sprite"), nullptr);
    EXPECT_EQ(b->getSubNode("to_a"), nullptr);
    EXPECT_EQ(logCount("layout nests itself"), 1);
    // Reading the same file again later is fine: the chain ends with each read.
    EXPECT_NE(XFLayerJson::create("cycle_b.json"), nullptr);
}

TEST_F(LayoutReader, RegistryOperations) {
    XFLayerJson* layout = load("options.json");
    ASSERT_NE(layout, nullptr);
    const int count = layout->getSubNodeCount();
    EXPECT_EQ(layout->getSubNodeByIndex(count), nullptr);
    EXPECT_EQ(layout->getSubNodeByIndex(-1), nullptr);
    EXPECT_EQ(layout->getSubNodeIndexByKey("nothing"), -1);
    EXPECT_EQ(layout->getSubKeyByIndex(0), "defaults");
    EXPECT_EQ(*layout->getSubKeyByNode(layout->getSubNode("cut")), "cut");
    EXPECT_EQ(layout->getSubKeyByNode(layout), nullptr);

    // Effect 2 keeps the pressed effect as it was; 0 switches it off.
    XFBase* base = layout->getSubBase("defaults");
    base->defaultClickMoveEffect();
    EXPECT_EQ(layout->setSubNodeOnClick(
                  "defaults", [](Node*, XFTouchEvent*) {}, 2, 0, false),
              base);
    EXPECT_TRUE(base->getClickEffect());
    EXPECT_FALSE(base->isTouchSwallowsTouches());
    layout->setSubNodeOnClick(
        "defaults", [](Node*, XFTouchEvent*) {}, 0, 0, true);
    EXPECT_FALSE(base->getClickEffect());
    EXPECT_EQ(layout->setSubNodeOnClick(
                  "layout_only", [](Node*, XFTouchEvent*) {}, 1, 0, true),
              nullptr);

    // Replacing puts the new node in the old one's place.
    Node* old = layout->getSubNode("cut");
    Node* parent = old->getParent();
    const int z = old->getLocalZOrder();
    XFSprite* fresh = XFSprite::create();
    layout->replaceSubNode("cut", fresh, true);
    EXPECT_EQ(layout->getSubSprite("cut"), fresh);
    EXPECT_EQ(fresh->getParent(), parent);
    EXPECT_EQ(fresh->getLocalZOrder(), z);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 10.12f);

    // The registry does not keep nodes alive: a node removed and freed is looked up as null.
    layout->getSubNode("dup")->removeFromParentAndCleanup(true);
    m_app.step();
    EXPECT_EQ(layout->getSubNode("dup"), nullptr);
    EXPECT_EQ(layout->getSubNodeCount(), count);

    layout->removeSubNode("defaults", true);
    EXPECT_EQ(layout->getSubNodeIndexByKey("defaults"), -1);
    EXPECT_EQ(layout->getSubNodeCount(), count - 1);
}

}  // namespace
