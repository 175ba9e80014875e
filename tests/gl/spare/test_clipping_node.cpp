// The sprite-stencil clipping node against reference images: on screen, inverted, and inside a
// depth-stencil render texture; and a clipped copy placed over another sprite that no longer
// follows the source's content.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/RQClippingNode.h"

using engine::Vec2;

namespace {

const char* const kStencil = "game/spare/stencil_star.png";  // a white star, transparent around it
const char* const kStripes = "game/spare/stripes.png";       // 240 x 240 of opaque stripes

class ClippingNodeTest : public sparetest::SpareGL {
protected:
    ClippingNodeTest() : SpareGL(engine::Size(320, 240), engine::Size(320, 240)) {}
    RQClippingNode* stripesIn(bool inverted) {
        RQClippingNode* clip = RQClippingNode::create(kStencil, inverted);
        EXPECT_NE(clip, nullptr);
        if (!clip) return nullptr;
        XFSprite* stripes = XFSprite::create(kStripes);
        EXPECT_NE(stripes, nullptr);
        if (stripes) clip->getContentLayer()->addChild(stripes);
        clip->setPosition(Vec2(160, 120));
        return clip;
    }
    void expectReference(const std::string& name, engine::Image* image) {
        const auto result = m_app.compareReference(name, image, 2);
        EXPECT_TRUE(result) << result.message;
    }
};

TEST_F(ClippingNodeTest, SpriteStencilOnScreenAndInverted) {
    for (bool inverted : {false, true}) {
        m_scene->removeAllChildren();
        RQClippingNode* clip = stripesIn(inverted);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->getAlphaThreshold(), 0);
        m_scene->addChild(clip);
        m_app.step(2);
        // The centre of the star shows the stripes; a corner of the stencil picture is
        // transparent, so there the stripes show only when inverted.
        const engine::Color4B centre = m_app.pixelAt(160, 120);
        const engine::Color4B corner = m_app.pixelAt(160 - 95, 120 - 95);
        EXPECT_EQ(centre.a != 0 && centre.r != 0, !inverted);
        EXPECT_EQ(corner.r != 0, inverted);
        expectReference(inverted ? "clip-star-inverted" : "clip-star", m_app.screenImage());
    }
}

TEST_F(ClippingNodeTest, SpriteStencilInsideARenderTexture) {
    engine::RenderTexture* rt =
        engine::RenderTexture::create(320, 240, engine::PixelFormat::RGBA8888, engine::RenderTexture::kDepth24Stencil8);
    ASSERT_NE(rt, nullptr);
    engine::RefPtr<RQClippingNode> clip(stripesIn(false));
    ASSERT_TRUE(clip);
    for (int frame = 0; frame < 2; ++frame) {
        rt->beginWithClear(0, 0, 0, 0);
        clip->visit();
        rt->end();
        engine::Renderer::getInstance()->render();
    }
    EXPECT_TRUE(m_app.logLines("ClippingNode").empty());
    // The screen's picture on a transparent background.
    expectReference("clip-star-texture", rt->newImage(true));
}

TEST_F(ClippingNodeTest, CloneOverAnotherSpriteKeepsItsOwnContent) {
    RQClippingNode* clip = stripesIn(false);
    ASSERT_TRUE(clip);
    m_scene->addChild(clip);
    XFSprite* target = XFSprite::create(kStencil);
    ASSERT_TRUE(target);
    target->setPosition(Vec2(60, 60));
    RQClippingNode* copy = clip->cloneToNode(m_scene.get(), target, 5);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), m_scene.get());
    EXPECT_EQ(copy->getLocalZOrder(), 5);
    EXPECT_EQ(copy->getPosition(), Vec2(60, 60));
    EXPECT_FALSE(copy->isInverted());
    ASSERT_NE(copy->getContentLayer(), nullptr);
    EXPECT_NE(copy->getContentLayer(), clip->getContentLayer());
    const size_t before = copy->getContentLayer()->getChildren().size();
    EXPECT_EQ(before, 1u);
    // The clone keeps the content's place on screen: its origin is where the source's was.
    const Vec2 sourceOrigin = clip->getContentLayer()->convertToWorldSpace(Vec2());
    const Vec2 copyOrigin = copy->getContentLayer()->convertToWorldSpace(Vec2());
    EXPECT_NEAR(copyOrigin.x, sourceOrigin.x, 0.01f);
    EXPECT_NEAR(copyOrigin.y, sourceOrigin.y, 0.01f);
    clip->getContentLayer()->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 10, 10));
    EXPECT_EQ(copy->getContentLayer()->getChildren().size(), before);
    EXPECT_EQ(clip->cloneToNode(nullptr, target, 0), nullptr);
}

TEST_F(ClippingNodeTest, MissingStencilPictureFails) {
    EXPECT_EQ(RQClippingNode::create("game/spare/none_such.png", false), nullptr);
    EXPECT_EQ(logCount("stencil picture not loaded"), 1);
}

}  // namespace
