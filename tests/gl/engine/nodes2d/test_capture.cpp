#include <gtest/gtest.h>

#include <cmath>

#include "gl/engine/nodes2d/NodesTestSupport.h"
#include "engine/render/Capture.h"
#include "engine/render/GLState.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nodes2d;

namespace {

// A scene with a background, a clipped picture (a sprite stencil with alpha edges, threshold 0)
// and a parallax layer, in design units. The area (64, 128)-(128, 160) holds some of each.
struct CaptureScene {
    Scene* scene = nullptr;
    ParallaxNode* parallax = nullptr;
    Sprite* parallaxChild = nullptr;
};

CaptureScene buildScene() {
    CaptureScene s;
    s.scene = Scene::create();
    s.scene->addChild(LayerColor::create(Color4B(0, 0, 96, 255)));

    Sprite* stencil = Sprite::createWithTexture(paintedTexture(16, 16, [](int x, int y) {
        const int dx = x - 8, dy = y - 8;
        return dx * dx + dy * dy < 36 ? kWhite : dx * dx + dy * dy < 56 ? Color4B(40, 40, 40, 40) : kClear;
    }));
    stencil->setScale(2);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setPosition(84, 144);
    clip->addChild(LayerColor::create(Color4B(255, 128, 0, 255), 40, 40));
    clip->getChildren()[0]->setPosition(-20, -20);
    s.scene->addChild(clip);

    s.parallax = ParallaxNode::create();
    s.parallax->setPosition(150, 130);
    s.parallaxChild = Sprite::createWithTexture(solid(kYellow, 8, 8));
    s.parallaxChild->setAnchorPoint(Vec2(0, 0));
    s.parallax->addChild(s.parallaxChild, 0, Vec2(0.5f, 1), Vec2(0, 4));
    s.scene->addChild(s.parallax);
    return s;
}

}  // namespace

TEST(Capture, ClippedSceneAtTheFramesResolutionMatchesTheScreen) {
    // A 1920 x 1080 frame over the 1363 x 768 design: the view's scale is not 1, and the area's
    // corners fall between pixels on the screen.
    HeadlessApp::Options o = glOptions(1920, 1080);
    o.design = Size(1363, 768);
    HeadlessApp app(o);
    ASSERT_TRUE(app.hasGL());
    const float scale = app.view()->getScaleX();
    ASSERT_GT(scale, 1.4f);
    CaptureScene s = buildScene();
    app.director()->runWithScene(s.scene);
    app.step();
    const Vec2 placed = s.parallaxChild->getPosition();
    EXPECT_EQ(placed, Vec2(-75, 4));

    const Rect area(64, 128, 64, 32);
    EXPECT_EQ(captureNodePosition(area, true), Vec2(-64 * scale, -128 * scale));
    RefPtr<Image> image = captureNode(s.scene, area, true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 90);
    ASSERT_EQ(image->height(), 45);
    const std::vector<uint8_t> captured(image->data(), image->data() + image->dataLength());

    // The screen shows the area off whole pixels: each capture pixel's centre is taken to the
    // screen pixel holding it, and wherever the screen is even around that pixel the capture has
    // its colour.
    const std::vector<uint8_t> screen = app.screenPixels();
    int viewport[4];
    gl::defaultViewport(viewport);
    const Size design = app.view()->getDesignResolutionSize();
    auto screenAt = [&](int x, int yUp) { return testPixel(screen, 1920, x, 1080 - 1 - yUp); };
    int compared = 0, differing = 0;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 90; ++x) {
            const float dx = 64 + (x + 0.5f) / scale, dy = 128 + (45 - 1 - y + 0.5f) / scale;
            const int sx = int(std::floor(viewport[0] + dx * viewport[2] / design.width));
            const int sy = int(std::floor(viewport[1] + dy * viewport[3] / design.height));
            const Color4B c = screenAt(sx, sy);
            bool even = true;
            for (int ny = -1; ny <= 1; ++ny)
                for (int nx = -1; nx <= 1; ++nx) even = even && screenAt(sx + nx, sy + ny) == c;
            if (!even) continue;
            ++compared;
            if (!(testPixel(captured, 90, x, y) == c)) ++differing;
        }
    EXPECT_GT(compared, 2000);
    EXPECT_EQ(differing, 0) << "capture against the screen";
    // The parallax child is where the screen has it: design (75, 134)-(83, 142), so about
    // (15..27, 25..37) of the image; without the visit offset it would sit at the area's right edge.
    EXPECT_EQ(testPixel(captured, 90, 21, 31), kYellow);
    EXPECT_NE(testPixel(captured, 90, 85, 31), kYellow);
    // The clipped orange disc shows, and the background around it.
    EXPECT_EQ(testPixel(captured, 90, 28, 11), Color4B(255, 128, 0, 255));
    EXPECT_EQ(testPixel(captured, 90, 2, 2), Color4B(0, 0, 96, 255));
    expectReference(app, "capture-clipping-1920x1080", image.get());

    // Everything the capture changed is back.
    EXPECT_EQ(s.scene->getPosition(), Vec2::ZERO);
    EXPECT_EQ(s.scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s.scene->getScaleX(), 1);
    EXPECT_EQ(s.scene->getScaleY(), 1);
    EXPECT_EQ(ParallaxNode::getVisitOffset(), Vec2::ZERO);
    EXPECT_EQ(s.parallaxChild->getPosition(), placed) << "laid out as on screen during the capture";

    // Without the pixel flag the image is the area's size in design units.
    RefPtr<Image> small = captureNode(s.scene, area, false);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 64);
    EXPECT_EQ(small->height(), 32);
}

TEST(Capture, RefusesNothingToCapture) {
    HeadlessApp app(glOptions());
    EXPECT_EQ(captureNode(nullptr, Rect(0, 0, 8, 8), false), nullptr);
    EXPECT_EQ(captureNode(Node::create(), Rect(0, 0, 8, 0.5f), false), nullptr);
    EXPECT_EQ(app.logLines("Capture").size(), 2u);
    // A zero-width area is the visible rectangle.
    RefPtr<Image> whole = captureNode(Node::create(), Rect::ZERO, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->width(), 64);
    EXPECT_EQ(whole->height(), 64);
}
