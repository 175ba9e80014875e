// Every node kind of version-2 layouts: each kind's options with their defaults, letter case and
// duplicated keys, nodes that cannot be made, the typed look-ups, and the layer backgrounds.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TileMap.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSpriteImageView.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

engine::HeadlessApp::Options appOptions() {
    engine::HeadlessApp::Options o;
    o.frame = Size(320, 240);
    o.withGL = true;
    return o;
}

class LayoutKinds : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/layoutkinds/", true);
        // The tile map fixture lives with the engine's particle and tile map data.
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/", false);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
        m_layout = XFLayerJson::create("kinds.json");
        ASSERT_NE(m_layout, nullptr);
        m_scene->addChild(m_layout);
    }

    Node* background(const std::string& name) const {
        auto* layer = m_layout->getSubLayer(name);
        if (!layer || !layer->hasProtectedNode()) return nullptr;
        return layer->getProtectedNode()->getChildByTag(kXFLayerJsonBackgroundTag);
    }

    engine::HeadlessApp m_app{appOptions()};
    engine::RefPtr<engine::Scene> m_scene;
    XFLayerJson* m_layout = nullptr;
};

TEST_F(LayoutKinds, TextLabels) {
    Label* defaults = m_layout->getSubLabel("label_defaults");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(defaults->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(defaults->getSystemFontSize(), 14);
    EXPECT_TRUE(defaults->getFontConfig().fontFilePath.empty());
    EXPECT_EQ(defaults->getDimensions(), Size(0, 0));
    EXPECT_FALSE(defaults->isShadowEnabled());
    EXPECT_EQ(defaults->getTextColor(), Color4B::WHITE);
    EXPECT_EQ(defaults->getString(), "");
    // The label's colour is its text colour; the node colour stays white.
    EXPECT_EQ(defaults->getColor(), Color3B(255, 255, 255));

    Label* full = m_layout->getSubLabel("label_full");
    ASSERT_NE(full, nullptr);
    EXPECT_FLOAT_EQ(full->getDimensions().width, 120.56f);
    EXPECT_EQ(full->getDimensions().height, 40);
    EXPECT_EQ(full->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(full->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_NE(full->getFontConfig().fontFilePath.find("wqy-microhei.ttc"), std::string::npos);
    EXPECT_EQ(full->getFontConfig().fontSize, 20);
    EXPECT_EQ(full->getFontConfig().outlineSize, 2);
    EXPECT_EQ(full->getOutlineColor(), Color4B(1, 2, 3, 255));
    EXPECT_TRUE(full->isShadowEnabled());
    EXPECT_EQ(full->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(full->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(full->getString(), "Hi");

    // Keys in any letter case, the first of two matching keys winning.
    Label* lower = m_layout->getSubLabel("label_case");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->getString(), "first");
    EXPECT_EQ(lower->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(lower->getVerticalAlignment(), TextVAlignment::CENTER);
    EXPECT_EQ(lower->getSystemFontSize(), 30);
    EXPECT_TRUE(lower->isShadowEnabled());

    // No font file: no outline, whatever the file asks. A custom size without "Size" keeps the
    // text's own size; members of the wrong type count as missing.
    Label* noFont = m_layout->getSubLabel("label_nofont");
    ASSERT_NE(noFont, nullptr);
    EXPECT_EQ(noFont->getFontConfig().outlineSize, 0);
    EXPECT_EQ(noFont->getDimensions(), Size(0, 0));
    EXPECT_EQ(noFont->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(noFont->getString(), "");

    Label* bitmap = m_layout->getSubLabel("bmfont");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->isBitmapFont());
    EXPECT_EQ(bitmap->getString(), "123");
    Label* bitmapDefaults = m_layout->getSubLabel("bmfont_defaults");
    ASSERT_NE(bitmapDefaults, nullptr);
    EXPECT_FALSE(bitmapDefaults->isBitmapFont());
}

TEST_F(LayoutKinds, ButtonsAndImageViews) {
    XFButton* full = m_layout->getSubButton("button_full");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getNormalFileName(), "button/home.png");
    EXPECT_EQ(full->getSelectedSpriteSuffix(), "button/home_click.png");
    EXPECT_EQ(full->getDisabledSpriteSuffix(), "button/menu.png");
    EXPECT_EQ(full->getContentSize(), Size(90, 90));
    EXPECT_FALSE(full->getClickEffect());
    EXPECT_FALSE(full->isEnabled());
    ASSERT_NE(full->getTitleControl(), nullptr);
    EXPECT_EQ(full->getTitleControl()->getString(), "Go");

    // The same image for normal and pressed keeps the pressed effect; the title without font
    // file takes size 14 and white.
    XFButton* same = m_layout->getSubButton("button_same");
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->getClickEffect());
    EXPECT_TRUE(same->isEnabled());
    ASSERT_NE(same->getTitleControl(), nullptr);
    EXPECT_EQ(same->getTitleControl()->getString(), "Same");
    EXPECT_EQ(same->getTitleControl()->getSystemFontSize(), 14);

    XFButton* defaults = m_layout->getSubButton("button_defaults");
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->isEnabled());
    EXPECT_TRUE(defaults->getNormalFileName().empty());
    EXPECT_FALSE(defaults->hasSelectedSpriteSuffix());

    for (const char* name : {"button_editor", "under_button_editor"}) EXPECT_EQ(m_layout->getSubNode(name), nullptr);

    XFSpriteImageView* view = m_layout->getSubImageView("image_view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(m_layout->getSubButton("image_view"), nullptr);
    EXPECT_EQ(view->getContentSize(), Size(50, 30));
    EXPECT_TRUE(view->isScale9Enabled());
    // Cap insets are not cut.
    EXPECT_FLOAT_EQ(view->getCapInsets().origin.x, 2.555f);
    EXPECT_EQ(view->getCapInsets().size, Size(4, 5));
    ASSERT_NE(view->getScale9Sprite(), nullptr);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc().src, 770u);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc().dst, 771u);
    XFSpriteImageView* plain = m_layout->getSubImageView("image_view_defaults");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isScale9Enabled());
}

TEST_F(LayoutKinds, Skeletons) {
    XFSkeletonAnimation* skeleton = m_layout->getSubSkeleton("skeleton");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->getSkeleton()->skin(), nullptr);
    EXPECT_EQ(skeleton->getSkeleton()->skin()->name(), "blue");
    engine::TrackEntry* entry = skeleton->getCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation()->name(), "aniIdle");
    EXPECT_FALSE(entry->loop());
    // The first skeleton read the files (no file names kept); the second shares the cached data
    // and records both names, the atlas named after the JSON file.
    EXPECT_TRUE(skeleton->getSkeletonDataFile().empty());
    XFSkeletonAnimation* cached = m_layout->getSubSkeleton("skeleton_cached");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getSkeletonDataFile(), "test/skeleton/tiny.json");
    EXPECT_EQ(cached->getAtlasFile(), "test/skeleton/tiny.atlas");
    EXPECT_EQ(cached->getCurrent(0), nullptr);

    // Unreadable skeleton files leave the node and its subtree out; a layout-only one is a plain
    // node.
    for (const char* name : {"skeleton_missing", "under_skeleton_missing"}) EXPECT_EQ(m_layout->getSubNode(name), nullptr);
    Node* layoutOnly = m_layout->getSubNode("skeleton_layout_only");
    ASSERT_NE(layoutOnly, nullptr);
    EXPECT_EQ(XFBase::convertToXFBase(layoutOnly), nullptr);
}

TEST_F(LayoutKinds, ScrollListAndPageViews) {
    const struct {
        const char* name;
        bool vertical, pageMode;
    } cases[] = {
        {"scroll_v", true, false},  // "ScrollDirectionType" for scroll views
        {"scroll_h", false, false},  // and not "DirectionType"
        {"page", false, true},
        {"list_v", true, false},
        {"list_h", false, false},
    };
    for (const auto& c : cases) {
        XFScrollLayer* scroll = m_layout->getSubScrollLayer(c.name);
        ASSERT_NE(scroll, nullptr) << c.name;
        EXPECT_EQ(dynamic_cast<XFVScrollLayer*>(scroll) != nullptr, c.vertical) << c.name;
        EXPECT_EQ(dynamic_cast<XFHScrollLayer*>(scroll) != nullptr, !c.vertical) << c.name;
        EXPECT_EQ(scroll->isPageMode(), c.pageMode) << c.name;
    }

    // The scroll kinds take the layer options: size, clipping, background.
    XFScrollLayer* page = m_layout->getSubScrollLayer("page");
    EXPECT_EQ(page->getContentSize(), Size(80, 60));
    EXPECT_TRUE(page->isClipAreaEnabled());
    EXPECT_NE(background("page"), nullptr);

    // A vertical list whose first entry stands out above its top moves every entry down by that
    // much; entries are the list's once it has been laid out.
    EXPECT_FLOAT_EQ(m_layout->getSubNode("row1")->getPositionY(), 80);
    EXPECT_FLOAT_EQ(m_layout->getSubNode("row2")->getPositionY(), 50);
    EXPECT_EQ(m_layout->getSubScrollLayer("list_v")->getItemCount(), 2);
    // One that fits (top 60 + 20 x 0.5 = 70) and a horizontal one stay as read.
    EXPECT_FLOAT_EQ(m_layout->getSubNode("fit1")->getPositionY(), 60);
    EXPECT_FLOAT_EQ(m_layout->getSubNode("col1")->getPositionY(), 120);
}

TEST_F(LayoutKinds, ParticlesAndTileMaps) {
    engine::ParticleSystemQuad* particles = m_layout->getSubParticle("particles");
    ASSERT_NE(particles, nullptr);
    // The layout's blend replaces the file's, (1, 771) when the layout gives none.
    EXPECT_EQ(particles->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    engine::ParticleSystemQuad* blended = m_layout->getSubParticle("particles_blend");
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->getBlendFunc().src, 770u);
    EXPECT_EQ(blended->getBlendFunc().dst, 1u);
    EXPECT_TRUE(particles->isCascadeOpacityEnabled());

    EXPECT_NE(m_layout->getSubTMXTiledMap("tilemap"), nullptr);
    EXPECT_EQ(m_layout->getSubParticle("tilemap"), nullptr);

    for (const char* name : {"particles_missing", "under_particles_missing", "particles_nofile", "tilemap_missing"})
        EXPECT_EQ(m_layout->getSubNode(name), nullptr) << name;
}

TEST_F(LayoutKinds, LayerBackgrounds) {
    auto* color = dynamic_cast<engine::LayerColor*>(background("bg_color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(dynamic_cast<engine::LayerGradient*>(color), nullptr);
    EXPECT_EQ(color->getContentSize(), Size(40, 20));
    EXPECT_EQ(color->getPosition(), Vec2(20, 10));
    EXPECT_EQ(color->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(color->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(color->getLocalZOrder(), 0);
    EXPECT_EQ(color->getColor(), Color3B(250, 128, 7));
    EXPECT_EQ(color->getOpacity(), 128);

    auto* gradient = dynamic_cast<engine::LayerGradient*>(background("bg_gradient"));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getContentSize(), Size(40, 20));
    EXPECT_EQ(gradient->getStartColor(), Color3B(255, 0, 0));
    EXPECT_EQ(gradient->getEndColor(), Color3B(0, 0, 255));
    EXPECT_EQ(gradient->getStartOpacity(), 200);
    EXPECT_EQ(gradient->getEndOpacity(), 200);
    EXPECT_FLOAT_EQ(gradient->getVector().x, 0.55f);
    EXPECT_FLOAT_EQ(gradient->getVector().y, -1);
    // Missing colours are white, the vector (1, 1); without "Size" the fill has none.
    auto* plainGradient = dynamic_cast<engine::LayerGradient*>(background("bg_gradient_defaults"));
    ASSERT_NE(plainGradient, nullptr);
    EXPECT_EQ(plainGradient->getStartColor(), Color3B(255, 255, 255));
    EXPECT_EQ(plainGradient->getStartOpacity(), 255);
    EXPECT_EQ(plainGradient->getVector(), Vec2(1, 1));
    EXPECT_EQ(plainGradient->getContentSize(), Size(0, 0));

    auto* nine = dynamic_cast<engine::NineSliceSprite*>(background("bg_nine"));
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->isScale9Enabled());
    EXPECT_EQ(nine->getContentSize(), Size(60, 50));
    EXPECT_EQ(nine->getPosition(), Vec2(30, 25));
    EXPECT_EQ(nine->getCapInsets(), engine::Rect(4, 5, 6, 7));

    // Fill 3 is none, and an image that does not load adds none.
    EXPECT_EQ(background("bg_none"), nullptr);
    ASSERT_NE(m_layout->getSubLayer("bg_none"), nullptr);
}

}  // namespace
