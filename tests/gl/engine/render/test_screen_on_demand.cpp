// The harness draws the screen when it is read, not on every frame: frames still fill render
// textures and count their draws, the screen itself stays as it was until a read, and the first
// read after frames or input shows the scene as it is then. With drawEveryFrame every frame
// reaches the screen, as the game's own loop does.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "gl/engine/nodes2d/NodesTestSupport.h"

using namespace engine;
using namespace nodes2d;

namespace {

// The screen's first pixel read straight from the framebuffer, behind the harness's back.
Color4B rawFirstPixel() {
    const std::vector<uint8_t> rgba = HeadlessGL::instance()->readScreen();
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void paintScreen(const Color4B& c) {
    glBindFramebuffer(GL_FRAMEBUFFER, HeadlessGL::instance()->framebuffer());
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A 64 x 64 red sprite over the whole frame, and a render texture that each frame fills with green.
struct Stage {
    explicit Stage(HeadlessApp& app) {
        sprite = Sprite::createWithTexture(solid(kRed, 64, 64));
        sprite->setAnchorPoint(Vec2(0, 0));
        target = RenderTexture::create(8, 8);
        Node* filler = Node::create();
        RefPtr<RenderTexture> rt(target);
        filler->schedule([rt](float) {
            rt->beginWithClear(0, 1, 0, 1);
            rt->end();
        }, "fill");
        Node* root = Node::create();
        root->addChild(sprite);
        root->addChild(filler);
        show(app, root);
    }
    Sprite* sprite = nullptr;
    RefPtr<RenderTexture> target;
};

TEST(ScreenOnDemand, FramesFillRenderTexturesAndTheScreenIsDrawnWhenRead) {
    HeadlessApp app(glOptions());
    ASSERT_TRUE(app.hasGL());
    Stage stage(app);
    paintScreen(kBlue);
    Renderer::getInstance()->resetCounters();
    app.step(3);
    EXPECT_EQ(rawFirstPixel(), kBlue) << "frames leave the screen alone";
    EXPECT_GE(Renderer::getInstance()->drawCalls(), 1u) << "the sprite's draw is counted as if drawn";
    const std::vector<uint8_t> filled = app.renderTexturePixels(stage.target.get());
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(Color4B(filled[0], filled[1], filled[2], filled[3]), kGreen) << "render textures fill as always";

    EXPECT_EQ(app.pixelAt(10, 10), kRed) << "a read draws the scene";
    EXPECT_EQ(rawFirstPixel(), kRed);

    // A read after the next frame shows the scene as it is then; one without a frame in between
    // draws nothing new.
    stage.sprite->setPosition(32, 0);
    app.step();
    EXPECT_EQ(app.pixelAt(10, 10), kBlack) << "the sprite moved right";
    EXPECT_EQ(app.pixelAt(40, 10), kRed);
    paintScreen(kBlue);
    EXPECT_EQ(app.pixelAt(10, 10), kBlue) << "no frame since the last drawing";

    // Input counts as a change: a touch that moves the sprite shows at the next read.
    auto* listener = EventListenerTouchOneByOne::create();
    Sprite* sprite = stage.sprite;
    listener->onTouchBegan = [sprite](Touch*, Event*) {
        sprite->setPosition(0, 32);
        return true;
    };
    app.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    app.touchDown(0, Vec2(5, 5));
    EXPECT_EQ(app.pixelAt(10, 10), kRed) << "the sprite moved back left and up (y up in design units)";
    EXPECT_EQ(app.pixelAt(10, 40), kBlack);
    app.touchUp(0);
    app.director()->getEventDispatcher()->removeEventListener(listener);
}

TEST(ScreenOnDemand, DrawEveryFrameDrawsEachFrameIntoTheScreen) {
    HeadlessApp::Options options = glOptions();
    options.drawEveryFrame = true;
    HeadlessApp app(options);
    ASSERT_TRUE(app.hasGL());
    Stage stage(app);
    paintScreen(kBlue);
    app.step();
    EXPECT_EQ(rawFirstPixel(), kRed);
}

}  // namespace
