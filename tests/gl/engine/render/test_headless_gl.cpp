/*
 * Checks the process's single headless GL context: its format, exact read-back at several sizes,
 * and that a refused resize changes nothing. Each test begins with testgl::screen, which sizes,
 * binds and clears the shared context, so none depends on what an earlier test left behind.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/Threads.h"
#include "engine/render/GLState.h"

using engine::HeadlessGL;
using testgl::Pixel;

TEST(HeadlessGL, ContextHasRgba8Depth24Stencil8AndEs2) {
    HeadlessGL* gl = testgl::screen(32, 16);
    ASSERT_NE(gl, nullptr);
    const HeadlessGL::Attributes a = gl->attributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_TRUE(engine::isGLThread());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version, "OpenGL ES", 9), 0) << version;
    EXPECT_EQ(HeadlessGL::open(8, 8), gl) << "one context per process";
}

TEST(HeadlessGL, ClearedPixelReadsBackExactlyAtEverySize) {
    // Odd widths check the pack alignment of the read.
    const int sizes[][2] = {{1, 1}, {33, 7}, {1363, 768}, {1920, 1080}};
    for (const auto& s : sizes) {
        HeadlessGL* gl = testgl::screen(s[0], s[1]);
        ASSERT_NE(gl, nullptr);
        EXPECT_EQ(gl->width(), s[0]);
        EXPECT_EQ(gl->height(), s[1]);
        // Components are written as n / 255 so that an 8-bit channel stores n itself and the
        // comparison can be exact.
        glClearColor(51 / 255.f, 102 / 255.f, 1.f, 128 / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::vector<uint8_t> px = gl->readScreen();
        ASSERT_EQ(px.size(), static_cast<size_t>(s[0]) * s[1] * 4);
        const Pixel expected{51, 102, 255, 128};
        EXPECT_EQ(testgl::pixelOf(px, s[0], 0, 0), expected);
        // The last pixel shows that the rows are tightly packed: at 33 x 7 it starts at byte (6 *
        // 33 + 32) * 4 = 920 of 924.
        EXPECT_EQ(testgl::pixelOf(px, s[0], s[0] - 1, s[1] - 1), expected);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], s[0]);
        EXPECT_EQ(viewport[3], s[1]);
        // The engine keeps its own record of the default target, which must follow the resize just
        // as GL's viewport does.
        int registered[4] = {};
        engine::gl::defaultViewport(registered);
        EXPECT_EQ(registered[2], s[0]);
        EXPECT_EQ(engine::gl::defaultFramebuffer(), gl->framebuffer());
    }
}

TEST(HeadlessGL, RefusedFrameSizeKeepsTheScreen) {
    HeadlessGL* gl = testgl::screen(20, 10);
    ASSERT_NE(gl, nullptr);
    // A zero side, a negative side and a width of 1048576 must each be refused.
    for (const auto& s : {std::pair<int, int>{0, 10}, {10, -1}, {1 << 20, 4}}) {
        EXPECT_FALSE(gl->setFrameSize(s.first, s.second));
        EXPECT_EQ(gl->width(), 20);
        EXPECT_EQ(gl->height(), 10);
    }
    // The framebuffer must still be complete, so a refusal may not leave its attachments half
    // replaced.
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}
