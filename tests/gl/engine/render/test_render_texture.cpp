/*
 * Draws into RenderTexture objects and checks the pixels, framebuffer binding, viewport and draw
 * counters that result. Queued mode records begin, clear, stamps and end, and acts when the shared
 * Renderer runs render(), so those tests render before they read; immediate mode touches GL at
 * once. The fixture gives each test a 32 x 32 screen, flushes that shared renderer around it and
 * holds the textures until the queue has run.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/GLState.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using testgl::Pixel;

namespace {

const std::string kData = PETSALON_TEST_DATA "/render/";

class RenderTextureTest : public ::testing::Test {
protected:
    // The renderer is a singleton, so render() first flushes commands left in its queue; the
    // counters are reset after that, or the flush would be counted in the test.
    void SetUp() override {
        ASSERT_NE(testgl::screen(32, 32), nullptr);
        m_renderer = Renderer::getInstance();
        m_renderer->render();
        m_renderer->resetCounters();
    }
    // Order matters: commands still queued may refer to these textures, so they are executed
    // before the references are released.
    void TearDown() override {
        m_renderer->render();
        for (Texture* t : m_textures) t->release();
        AutoreleasePool::drain();
    }
    // The caller borrows the pointer. The fixture keeps the reference and gives it up in TearDown.
    Texture* texture(Color4B c) {
        Texture* t = testgl::solidTexture(c, true);
        m_textures.push_back(t);
        return t;
    }
    // Answers null when the file cannot be decoded or uploaded, so callers assert on it. Smoothing
    // is off so that a picture drawn at its own size gives back its exact texels.
    Texture* fileTexture(const std::string& name) {
        Image image;
        if (!image.initWithImageFile(kData + name)) return nullptr;
        auto* t = new Texture();
        t->setSmooth(false);
        if (!t->initWithImage(&image)) return nullptr;
        m_textures.push_back(t);
        return t;
    }
    // Queues one quad at global z 0. The default blend adds the source in full and keeps the
    // destination by one minus the source alpha; tests pass {1, 0} to overwrite instead.
    void stamp(Texture* t, float x0, float y0, float x1, float y1, BlendFunc blend = {1, 771}) {
        const Quad q = testgl::quad(x0, y0, x1, y1);
        m_renderer->addQuads(0, t, testgl::spriteState(), blend, &q, 1);
    }
    // Reads without flipping, so y counts from the bottom row. It does not run the queue: call
    // render() first to see queued drawing.
    Pixel rtPixel(RenderTexture* rt, int x, int y) {
        Image* image = rt->newImage(false);
        return testgl::pixelOf(image->data(), rt->width(), x, y);
    }
    Renderer* m_renderer = nullptr;
    // Holds one reference per entry, released in TearDown.
    std::vector<Texture*> m_textures;
};

}  // namespace

TEST_F(RenderTextureTest, OrientationOfARedTopLeftPixel) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    Texture* picture = fileTexture("orientation.png");
    ASSERT_NE(picture, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    // Copies the texels with their alpha, so the read-back compares the picture itself and not a
    // blend.
    stamp(picture, 0, 0, 4, 4, {1, 0});
    rt->end();
    m_renderer->render();

    Image read;
    // The image gets its 4 x 4 size here, before readImage fills it.
    ASSERT_TRUE(read.initWithRawData(4, 4, nullptr, true));
    ASSERT_TRUE(rt->readImage(&read));
    const Pixel red{255, 0, 0, 255};
    // The picture's top-left texel is red. GL stores the bottom row first, so in a 4-row image the
    // top row is index 3, and flipping moves it to index 0.
    EXPECT_EQ(testgl::pixelOf(read.data(), 4, 0, 3), red) << "last row of readImage (GL order)";
    EXPECT_EQ(testgl::pixelOf(read.data(), 4, 0, 0), (Pixel{0, 0, 255, 255}));
    Image* flipped = rt->newImage(true);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(testgl::pixelOf(flipped->data(), 4, 0, 0), red) << "first row of newImage(true)";
    EXPECT_EQ(testgl::pixelOf(flipped->data(), 4, 1, 0), (Pixel{0, 255, 0, 255}));
    Image* unflipped = rt->newImage(false);
    EXPECT_EQ(testgl::pixelOf(unflipped->data(), 4, 0, 3), red);
    EXPECT_TRUE(flipped->hasPremultipliedAlpha());
}

TEST_F(RenderTextureTest, AlphaSurvivesDecodeDrawingAndReadBack) {
    // alpha.png: (200, 100, 50) at alpha 0, 1, 128, 255, premultiplied on decode.
    Texture* alpha = fileTexture("alpha.png");
    ASSERT_NE(alpha, nullptr);
    RenderTexture* rt = RenderTexture::create(4, 1);
    rt->begin();
    stamp(alpha, 0, 0, 4, 1);  // (1, 771) over transparent black
    rt->end();
    m_renderer->render();
    // Premultiplying rounds to 8 bits: at alpha 128, 200 * 128 / 255 = 100.4 gives 100; at alpha
    // 1, 200 / 255 = 0.78 gives 1 while 100 / 255 = 0.39 gives 0. Over transparent black the blend
    // adds nothing, so these values come back unchanged.
    const Pixel expected[4] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {100, 50, 25, 128}, {200, 100, 50, 255}};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(rtPixel(rt, x, 0), expected[x]) << "x " << x;
}

TEST_F(RenderTextureTest, QueuedCommandsActOnlyWhenTheRendererExecutes) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_TRUE(rt->isQueueRenderMode());
    rt->clear(0, 1, 0, 1);
    EXPECT_EQ(rtPixel(rt, 3, 3), (Pixel{0, 0, 0, 0})) << "a queued clear is invisible to reads";
    m_renderer->render();
    EXPECT_EQ(rtPixel(rt, 3, 3), (Pixel{0, 255, 0, 255}));

    // A lone clear runs after everything queued before it.
    rt->begin();
    stamp(texture({255, 0, 0, 255}), 0, 0, 8, 8);
    rt->end();
    // Submitted last, so blue replaces the red stamp. Were it run at once, the stamp would cover
    // it and red would be read.
    rt->clear(0, 0, 1, 1);
    m_renderer->render();
    EXPECT_EQ(rtPixel(rt, 3, 3), (Pixel{0, 0, 255, 255}));

    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), gl::defaultFramebuffer());
}

TEST_F(RenderTextureTest, ImmediateModeActsAtOnceAndOnlyImmediateDrawingReachesIt) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->setQueueRenderMode(false);
    rt->beginWithClear(1, 0, 0, 1);
    // readPixel reads the bound framebuffer, which between begin and end is the render texture and
    // not the screen.
    EXPECT_EQ(testgl::readPixel(2, 2), (Pixel{255, 0, 0, 255})) << "bound and cleared at once";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8);
    stamp(texture({0, 0, 255, 255}), 0, 0, 8, 8);  // queued: lands on the screen later
    rt->end();
    m_renderer->render();
    // The stamp went through the renderer's queue, which ran after end() had restored the screen.
    // The texture therefore stays red and the screen turns blue.
    EXPECT_EQ(rtPixel(rt, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(testgl::readPixel(2, 2), (Pixel{0, 0, 255, 255}));
}

TEST_F(RenderTextureTest, NestingRestoresTheEnclosingTarget) {
    RenderTexture* outer = RenderTexture::create(16, 16);
    RenderTexture* inner = RenderTexture::create(4, 4);
    outer->beginWithClear(0, 0, 0, 1);
    stamp(texture({255, 0, 0, 255}), 0, 0, 8, 16, {1, 0});
    inner->beginWithClear(0, 0, 0, 0);
    stamp(texture({0, 255, 0, 255}), 0, 0, 4, 4, {1, 0});
    // Has to bring back both framebuffer and projection. Under the inner 4-unit projection the
    // next quad, from x 8 to 16, would lie wholly outside the view.
    inner->end();
    // Back in the outer target, with its projection: the right half.
    stamp(texture({0, 0, 255, 255}), 8, 0, 16, 16, {1, 0});
    outer->end();
    stamp(texture({255, 255, 255, 255}), 0, 0, 32, 32, {1, 0});
    m_renderer->render();

    EXPECT_EQ(rtPixel(outer, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(rtPixel(outer, 12, 12), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(rtPixel(inner, 3, 3), (Pixel{0, 255, 0, 255}));
    // Pixel (31, 31) lies beyond a 16 x 16 viewport, so white here shows that the full screen
    // viewport came back.
    EXPECT_EQ(testgl::readPixel(31, 31), (Pixel{255, 255, 255, 255})) << "the screen after the outer end";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
}

TEST_F(RenderTextureTest, StampsIntoARenderTextureBatchIntoOneDrawCall) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    Texture* brush = texture({255, 255, 255, 128});
    rt->begin();
    // The modulo keeps every stamp inside the 64 x 64 target: i = 61 gives x 1 and y 20, so a quad
    // from (1, 20) to (5, 24). stamp() asks for a sprite state each time, so batching rests on
    // equal values.
    for (int i = 0; i < 150; ++i) stamp(brush, float(i % 60), float(i / 3 % 60), float(i % 60 + 4), float(i / 3 % 60 + 4));
    rt->end();
    m_renderer->render();
    EXPECT_EQ(m_renderer->drawCalls(), 1u);
    // Counts the stamps that were merged; begin and end add nothing to either counter.
    EXPECT_EQ(m_renderer->drawnCommands(), 150u);
}

TEST_F(RenderTextureTest, ScissorFromACustomCommandClipsInsideARenderTexture) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    Texture* white = texture({255, 255, 255, 255});
    rt->begin();
    // Scissor state set by a custom command stays until another command changes it. The box covers
    // columns 0 to 3, so column 4 stays transparent until the second stamp draws rows 6 and 7
    // unclipped.
    m_renderer->addCustom(0, [] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 8);
    });
    stamp(white, 0, 0, 8, 8);
    m_renderer->addCustom(0, [] { glDisable(GL_SCISSOR_TEST); });
    stamp(white, 0, 6, 8, 8);
    rt->end();
    m_renderer->render();
    EXPECT_EQ(rtPixel(rt, 3, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(rtPixel(rt, 4, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(rtPixel(rt, 7, 7), (Pixel{255, 255, 255, 255}));
}

TEST_F(RenderTextureTest, ReplacedTextureAndChangedFramebufferBringBackAnOlderPicture) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->setQueueRenderMode(false);
    rt->clear(1, 0, 0, 1);
    // Keeps the red picture alive while the target is cleared to green and its texture replaced.
    RefPtr<Image> older = rt->newImage(false);
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->texture()->xf_replaceTextureFromImage(older.get()));
    // Must follow the replacement: the framebuffer has to be attached to the texture's new GL
    // object before it is read or drawn.
    rt->xf_renderTextureChanged();
    EXPECT_EQ(rtPixel(rt, 1, 1), (Pixel{255, 0, 0, 255}));
    // Drawing goes to the new GL object.
    rt->clear(0, 0, 1, 1);
    EXPECT_EQ(rtPixel(rt, 1, 1), (Pixel{0, 0, 255, 255}));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), gl::defaultFramebuffer());
}

TEST_F(RenderTextureTest, DepthStencilAndRefusals) {
    RenderTexture* ds = RenderTexture::create(8, 8, PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    ASSERT_NE(ds, nullptr);
    EXPECT_TRUE(ds->hasDepthStencil());
    ds->setQueueRenderMode(false);
    ds->begin();
    GLint stencilBits = 0;
    // GL answers for the bound framebuffer, so the query sits between begin and end, in immediate
    // mode where begin binds at once.
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);
    ds->end();

    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    // Four misuses follow: a zero width, an unknown depth format, end without begin, and a null
    // image. They log three lines in total, so at least one of them stays silent.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, 8, PixelFormat::RGBA8888, 0x1234), nullptr);
    ds->end();
    EXPECT_FALSE(ds->readImage(nullptr));
    setLogSink(previous);
    EXPECT_EQ(sink.lines().size(), 3u);
}
