/*
 * Submits quads, triangles, groups and custom commands to a Renderer, runs render() and checks the
 * pixels on a 32 x 32 screen or the draw counters. Commands run by global z and, for equal z, in
 * submission order; neighbours with the same texture, equal program state and the same blend merge
 * into one draw call. Custom commands break a batch, so GL state they set reaches just the draws
 * after them. clearScreen acts at once, outside the queue, and therefore comes before render().
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>


#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/GLState.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using testgl::Pixel;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testgl::screen(32, 32), nullptr);
        m_renderer.resetCounters();
    }
    // Releases the fixture's texture references first, then drains the pool for objects the test
    // left to it.
    void TearDown() override {
        for (Texture* t : m_textures) t->release();
        AutoreleasePool::drain();
    }
    // The fixture keeps the reference until TearDown. With the default flag the colour is taken as
    // already premultiplied and used as given, which lets the blend table feed a straight-alpha
    // texel.
    Texture* texture(Color4B c, bool premultiplied = true) {
        Texture* t = testgl::solidTexture(c, premultiplied);
        m_textures.push_back(t);
        return t;
    }
    // Clears whichever framebuffer is bound, at once and without the queue. An enabled scissor box
    // would limit it.
    void clearScreen(Color4B c) {
        glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Each test has its own renderer rather than the shared instance, so its queue starts empty.
    Renderer m_renderer;
    std::vector<Texture*> m_textures;
};

}  // namespace

TEST_F(RendererTest, BlendTableOnReadBackPixels) {
    struct Row {
        const char* what;
        BlendFunc blend;
        Color4B texel;
        Color4B destination;
        Pixel expected;
    };
    // Expected values are (src * sf + dst * df) in 8-bit unsigned normalised arithmetic.
    const Row rows[] = {
        {"premultiplied half alpha (1, 771)", {1, 771}, {128, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"straight half alpha (770, 771)", {770, 771}, {255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 191}},
        {"erase (0, 771)", {0, 771}, {128, 0, 0, 128}, {0, 0, 255, 255}, {0, 0, 127, 127}},
        {"mask (772, 0)", {772, 0}, {255, 255, 0, 255}, {0, 0, 255, 128}, {128, 128, 0, 128}},
        {"copy (1, 0)", {1, 0}, {10, 20, 30, 40}, {0, 0, 255, 255}, {10, 20, 30, 40}},
    };
    for (const Row& r : rows) {
        clearScreen(r.destination);
        const Quad q = testgl::quad(0, 0, 32, 32);
        m_renderer.addQuads(0, texture(r.texel), testgl::spriteState(), r.blend, &q, 1);
        // Rendering inside the loop gives each row a fresh background and one quad, so no row can
        // affect the next.
        m_renderer.render();
        EXPECT_EQ(testgl::readPixel(16, 16), r.expected) << r.what;
    }
}

TEST_F(RendererTest, BatchesConsecutiveCompatibleCommandsAndSplitsAtBoundaries) {
    Texture* brush = texture({255, 255, 255, 255});
    Texture* other = texture({0, 255, 0, 255});
    ProgramState* state = testgl::spriteState();
    const Quad q = testgl::quad(0, 0, 4, 4);
    const BlendFunc premultiplied{1, 771};

    struct Row {
        const char* what;
        // Takes the renderer as a parameter; the textures, state and quad are captured by
        // reference and live until the test ends.
        std::function<void(Renderer&)> submit;
        unsigned drawCalls;
    };
    const Row rows[] = {
        {"150 stamps of one texture",
         [&](Renderer& r) {
             for (int i = 0; i < 150; ++i) r.addQuads(0, brush, state, premultiplied, &q, 1);
         },
         1},
        {"equal states made apart still batch",
         [&](Renderer& r) {
             r.addQuads(0, brush, testgl::spriteState(), premultiplied, &q, 1);
             r.addQuads(0, brush, testgl::spriteState(), premultiplied, &q, 1);
         },
         1},
        {"a custom command between two quads",
         [&](Renderer& r) {
             r.addQuads(0, brush, state, premultiplied, &q, 1);
             r.addCustom(0, [] {});
             r.addQuads(0, brush, state, premultiplied, &q, 1);
         },
         2},
        {"another texture",
         [&](Renderer& r) {
             r.addQuads(0, brush, state, premultiplied, &q, 1);
             r.addQuads(0, other, state, premultiplied, &q, 1);
             r.addQuads(0, brush, state, premultiplied, &q, 1);
         },
         3},
        {"another blend function",
         [&](Renderer& r) {
             r.addQuads(0, brush, state, premultiplied, &q, 1);
             r.addQuads(0, brush, state, {770, 771}, &q, 1);
         },
         2},
        {"a group boundary",
         [&](Renderer& r) {
             r.addQuads(0, brush, state, premultiplied, &q, 1);
             r.pushGroup(0);
             r.addQuads(0, brush, state, premultiplied, &q, 1);
             r.popGroup();
             r.addQuads(0, brush, state, premultiplied, &q, 1);
         },
         3},
        {"global z reorders two textures back together",
         [&](Renderer& r) {
             r.addQuads(1, brush, state, premultiplied, &q, 1);
             r.addQuads(0, other, state, premultiplied, &q, 1);
             r.addQuads(1, brush, state, premultiplied, &q, 1);
         },
         2},
    };
    for (const Row& row : rows) {
        // Counters add up across renders, so they are cleared before each row.
        m_renderer.resetCounters();
        row.submit(m_renderer);
        m_renderer.render();
        EXPECT_EQ(m_renderer.drawCalls(), row.drawCalls) << row.what;
    }
    m_renderer.resetCounters();
    for (int i = 0; i < 150; ++i) m_renderer.addQuads(0, brush, state, premultiplied, &q, 1);
    m_renderer.render();
    // Counts submitted commands, not GL calls: the same 150 quads took one draw call in the first
    // row.
    EXPECT_EQ(m_renderer.drawnCommands(), 150u);
}

TEST_F(RendererTest, ScissorSetByACustomCommandClipsExactlyTheDrawsUpToTheClosingCommand) {
    clearScreen({0, 0, 0, 255});
    ProgramState* state = testgl::spriteState();
    const BlendFunc copy{1, 0};
    const Quad left = testgl::quad(0, 0, 10, 32);
    const Quad middle = testgl::quad(10, 0, 20, 32);
    const Quad right = testgl::quad(20, 0, 32, 32);
    Texture* red = texture({255, 0, 0, 255});
    Texture* green = texture({0, 255, 0, 255});
    m_renderer.addQuads(0, red, state, copy, &left, 1);
    m_renderer.addCustom(0, [] {
        // The box covers rows 0 to 15, so row 15 is the last one drawn and row 16 the first one
        // clipped.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 32, 16);
    });
    // Same material before and after the opening command: it must still split.
    m_renderer.addQuads(0, red, state, copy, &middle, 1);
    m_renderer.addQuads(0, green, state, copy, &right, 1);
    m_renderer.addCustom(0, [] { glDisable(GL_SCISSOR_TEST); });
    const Quad top = testgl::quad(0, 28, 32, 32);
    // Same material as the clipped green quad before the closing command. If the two merged, rows
    // 28 to 31 would be clipped too and the check at (15, 30) would find black.
    m_renderer.addQuads(0, green, state, copy, &top, 1);
    m_renderer.render();

    const Pixel black{0, 0, 0, 255}, redPx{255, 0, 0, 255}, greenPx{0, 255, 0, 255};
    EXPECT_EQ(testgl::readPixel(5, 20), redPx) << "before the scissor: unclipped";
    EXPECT_EQ(testgl::readPixel(15, 15), redPx) << "inside the box";
    // Would be red if the middle quad had joined the left one's batch, which is drawn before the
    // scissor is set.
    EXPECT_EQ(testgl::readPixel(15, 16), black) << "first row above the box";
    EXPECT_EQ(testgl::readPixel(25, 0), greenPx);
    EXPECT_EQ(testgl::readPixel(25, 20), black);
    EXPECT_EQ(testgl::readPixel(15, 30), greenPx) << "after the closing command: unclipped";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(RendererTest, GlobalZOrdersDrawsAndEqualZKeepsSubmissionOrder) {
    clearScreen({0, 0, 0, 255});
    ProgramState* state = testgl::spriteState();
    const Quad q = testgl::quad(0, 0, 32, 32);
    // Submitted first but drawn last: the order becomes -1, 0, 0, 5, so blue ends on top.
    m_renderer.addQuads(5, texture({0, 0, 255, 255}), state, {1, 0}, &q, 1);
    m_renderer.addQuads(-1, texture({255, 0, 0, 255}), state, {1, 0}, &q, 1);
    m_renderer.addQuads(0, texture({0, 255, 0, 255}), state, {1, 0}, &q, 1);
    m_renderer.addQuads(0, texture({255, 255, 0, 255}), state, {1, 0}, &q, 1);
    m_renderer.render();
    EXPECT_EQ(testgl::readPixel(1, 1), (Pixel{0, 0, 255, 255}));
    // A second round, because blue hid the order of the two z 0 quads. With equal z the later
    // yellow must cover the green; both fill the screen, so no clear is needed.
    m_renderer.addQuads(0, texture({0, 255, 0, 255}), state, {1, 0}, &q, 1);
    m_renderer.addQuads(0, texture({255, 255, 0, 255}), state, {1, 0}, &q, 1);
    m_renderer.render();
    EXPECT_EQ(testgl::readPixel(1, 1), (Pixel{255, 255, 0, 255}));
}

TEST_F(RendererTest, RenderLeavesTheDefaultTargetAndRunsLateSubmissionsNextTime) {
    GLuint fbo = 0, tex = 0;
    glGenTextures(1, &tex);
    gl::bindTexture2D(tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    int ran = 0;
    // This command deliberately leaves its own framebuffer, an 8 x 8 viewport and a scaled
    // projection behind; render() has to put the defaults back afterwards.
    m_renderer.addCustom(0, [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        glViewport(0, 0, 8, 8);
        gl::setProjection(Mat4::scaling(2, 2));
        // Submitted while the queue is executing, so it waits for the next render(). It refers to
        // the test's own counter, which outlives this outer command.
        m_renderer.addCustom(0, [&] { ++ran; });
        m_renderer.render();  // refused: already rendering
    });
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    m_renderer.render();
    setLogSink(previous);
    EXPECT_EQ(sink.countContaining("while rendering"), 1);
    EXPECT_EQ(ran, 0);
    // The late submission is kept, neither run nor dropped: it is still pending here, and the next
    // render() brings ran to 1.
    EXPECT_EQ(m_renderer.pendingCommands(), 1u);

    GLint bound = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(static_cast<GLuint>(bound), gl::defaultFramebuffer());
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 32);
    EXPECT_TRUE(gl::projection() == gl::defaultProjection());

    m_renderer.render();
    EXPECT_EQ(ran, 1);
    glDeleteFramebuffers(1, &fbo);
    gl::deleteTexture(tex);
}

TEST_F(RendererTest, MalformedSubmissionsAreRefused) {
    const Quad q = testgl::quad(0, 0, 4, 4);
    // Three vertices allow the indices 0 to 2, so index 3 below lies one past the end.
    const Vertex v[3] = {q.tl, q.bl, q.tr};
    const uint16_t outOfRange[3] = {0, 1, 3};
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    m_renderer.addQuads(0, nullptr, nullptr, {1, 771}, &q, 1);
    m_renderer.addTriangles(0, nullptr, testgl::spriteState(), {1, 771}, v, 3, outOfRange, 3);
    // No group was pushed, so there is nothing to pop. Each of the three calls logs one line and
    // leaves the queue empty.
    m_renderer.popGroup();
    setLogSink(previous);
    EXPECT_EQ(sink.lines().size(), 3u);
    EXPECT_EQ(m_renderer.pendingCommands(), 0u);
}

TEST_F(RendererTest, TwoRunsDrawIdenticalPixels) {
    auto draw = [&] {
        clearScreen({10, 20, 30, 255});
        ProgramState* state = testgl::spriteState();
        Texture* a = texture({200, 100, 50, 200});
        Texture* b = texture({0, 128, 128, 128});
        for (int i = 0; i < 12; ++i) {
            // Fractional corners bring rasteriser rounding into the comparison. For i = 4 the quad
            // runs from (9.2, 6.8) to (18.7, 14.05) at z 1 with texture b.
            Quad q = testgl::quad(i * 2.3f, i * 1.7f, i * 2.3f + 9.5f, i * 1.7f + 7.25f);
            m_renderer.addQuads(float(i % 3), i % 2 ? a : b, state, {1, 771}, &q, 1);
        }
        m_renderer.render();
        return testgl::screen(32, 32)->readScreen();
    };
    const std::vector<uint8_t> first = draw();
    // Sets the screen up again, so the second run starts as the first one did and does not depend
    // on what it left.
    testgl::screen(32, 32);
    const std::vector<uint8_t> second = draw();
    EXPECT_EQ(first, second);
}

TEST_F(RendererTest, BlendEquationSetByACustomCommandReachesOnlyTheDrawsBetween) {
    struct Row {
        const char* what;
        GLenum equation;
        Color4B texel;
        Pixel between;
    };
    // Destination (100, 100, 100, 255), blend (1, 1).
    const Row rows[] = {
        {"subtract: src - dst", GL_FUNC_SUBTRACT, {200, 150, 120, 255}, {100, 50, 20, 0}},
        {"reverse subtract: dst - src", GL_FUNC_REVERSE_SUBTRACT, {50, 60, 70, 0}, {50, 40, 30, 255}},
    };
    for (const Row& r : rows) {
        clearScreen({100, 100, 100, 255});
        ProgramState* state = testgl::spriteState();
        Texture* t = texture(r.texel);
        const Quad left = testgl::quad(0, 0, 10, 32), middle = testgl::quad(10, 0, 20, 32),
                   right = testgl::quad(20, 0, 32, 32);
        m_renderer.addQuads(0, t, state, {1, 1}, &left, 1);
        // Captures the row by reference, which holds because render() runs it within the same pass
        // of the loop. The three quads share one material, so this command alone keeps them apart.
        m_renderer.addCustom(0, [&] { glBlendEquation(r.equation); });
        m_renderer.addQuads(0, t, state, {1, 1}, &middle, 1);
        // The equation stays as set until something changes it; without this command the right
        // quad would be subtracted as well.
        m_renderer.addCustom(0, [] { glBlendEquation(GL_FUNC_ADD); });
        m_renderer.addQuads(0, t, state, {1, 1}, &right, 1);
        m_renderer.render();
        // GL clamps the sum: 200 + 100 = 300 is stored as 255. The int sum has to be limited
        // before the cast, or it would wrap to 44.
        auto add = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(255, a + b)); };
        const Pixel added{add(r.texel.r, 100), add(r.texel.g, 100), add(r.texel.b, 100), 255};
        EXPECT_EQ(testgl::readPixel(5, 5), added) << r.what;
        EXPECT_EQ(testgl::readPixel(15, 5), r.between) << r.what;
        EXPECT_EQ(testgl::readPixel(25, 5), added) << r.what;
    }
}

TEST_F(RendererTest, ImmediateDrawingThroughTheWrappersWorksAfterARender) {
    // The renderer leaves no buffer bound, so client-side arrays work; the MVP program takes
    // the execution-time projection times the model-view given to apply().
    Texture* white = texture({255, 255, 255, 255});
    const Quad q = testgl::quad(0, 0, 4, 4);
    // Runs a full batch first, so that the drawing below meets the GL state which render() leaves
    // behind.
    m_renderer.addQuads(0, white, testgl::spriteState(), {1, 771}, &q, 1);
    m_renderer.render();
    clearScreen({0, 0, 0, 255});

    ProgramState* mvp = ProgramState::forProgram("PositionTextureColor_MVP");
    ASSERT_NE(mvp, nullptr);
    // Moves the 8 x 8 quad to x 16 to 24 and y 8 to 16. Hence (20, 12) is inside, (12, 12) is left
    // of it and (20, 17) is above it.
    mvp->apply(Mat4::translation(16, 8));
    gl::bindTexture2D(white->name());
    gl::blendFunc(1, 771);
    gl::enableVertexAttribs(gl::kAttribFlagPosColorTex);
    const Quad stamp = testgl::quad(0, 0, 8, 8, Color4B(0, 255, 0, 255));
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With no buffer bound these are real addresses, read at the draw call, so the quad must stay
    // alive until then. With a buffer bound, GL would take them as byte offsets.
    glVertexAttribPointer(gl::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, &stamp.tl.x);
    // Normalised, so the bytes 0 to 255 reach the shader as 0.0 to 1.0. The white texel leaves the
    // vertex colour unchanged.
    glVertexAttribPointer(gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &stamp.tl.color);
    glVertexAttribPointer(gl::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride, &stamp.tl.u);
    // Reads four consecutive vertices starting at tl, so Quad must store its corners back to back,
    // beginning with tl and in strip order.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(testgl::readPixel(20, 12), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(testgl::readPixel(12, 12), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(testgl::readPixel(20, 17), (Pixel{0, 0, 0, 255}));
}
