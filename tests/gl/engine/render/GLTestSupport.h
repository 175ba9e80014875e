// Shared helpers of the GL tests (header-only, so the threaded test program has them too): the
// process's headless context at a chosen frame size, pixels, quads and solid textures.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/base/Color.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/render/GLState.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace testgl {

// The headless context at the given frame size, screen bound and cleared to transparent black,
// with a projection of the screen's pixels (whatever an earlier harness registered).
inline engine::HeadlessGL* screen(int width = 64, int height = 64) {
    engine::HeadlessGL* gl = engine::HeadlessGL::open(width, height);
    if (!gl) return nullptr;
    gl->setFrameSize(width, height);
    gl->bindScreen();
    const engine::Mat4 pixels = engine::Mat4::ortho(0, float(width), 0, float(height), -1024, 1024);
    engine::gl::setDefaultTarget(gl->framebuffer(), 0, 0, width, height);
    engine::gl::setDefaultProjection(pixels);
    engine::gl::setProjection(pixels);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return gl;
}

struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
inline void PrintTo(const Pixel& p, std::ostream* os) {
    *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

// Pixel (x, y) of RGBA bytes `width` wide (row 0 first, as stored).
inline Pixel pixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}
inline Pixel pixelOf(const uint8_t* rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Reads one pixel of the framebuffer bound now, GL coordinates (y up).
inline Pixel readPixel(int x, int y) {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// An axis-aligned quad over [x0, x1) x [y0, y1) (y up), whole texture with v = 0 at the top,
// vertex colour c.
inline engine::Quad quad(float x0, float y0, float x1, float y1,
                         engine::Color4B c = engine::Color4B(255, 255, 255, 255)) {
    engine::Quad q;
    q.tl = {x0, y1, 0, c, 0, 0};
    q.bl = {x0, y0, 0, c, 0, 1};
    q.tr = {x1, y1, 0, c, 1, 0};
    q.br = {x1, y0, 0, c, 1, 1};
    return q;
}

// A texture of one colour, nearest filtering; the caller releases it.
inline engine::Texture* solidTexture(engine::Color4B c, bool premultiplied, int width = 2, int height = 2) {
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = c.r;
        bytes[i + 1] = c.g;
        bytes[i + 2] = c.b;
        bytes[i + 3] = c.a;
    }
    auto* t = new engine::Texture();
    t->setSmooth(false);
    if (!t->initWithData(bytes.data(), width, height, premultiplied)) {
        t->release();
        return nullptr;
    }
    return t;
}

// A program state of the sprite program (autoreleased).
inline engine::ProgramState* spriteState() {
    return engine::ProgramState::forProgram("ShaderPositionTextureColor_noMVP");
}

}  // namespace testgl
