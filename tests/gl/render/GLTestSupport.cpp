/*
 * Gives GL tests a known starting frame, simple things to draw and ways to read the result back. A
 * test calls screen() first, since the other GL work here needs the context it opens. It then
 * draws with quad(), solidTexture() and spriteState(), and compares values from readPixel() or
 * pixelOf().
 */
#include "GLTestSupport.h"

#include <GLES2/gl2.h>

#include <ostream>

namespace testgl {

engine::HeadlessGL* screen(int width, int height) {
    engine::HeadlessGL* gl = engine::HeadlessGL::open(width, height);
    if (!gl) return nullptr;
    gl->setFrameSize(width, height);
    gl->bindScreen();
    // glClear obeys the scissor box, so a scissor test left on would leave pixels outside it
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return gl;
}

void PrintTo(const Pixel& p, std::ostream* os) {
    *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

Pixel pixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // Four bytes a pixel: with width 8, pixel (7, 7) starts at (7 * 8 + 7) * 4 = 252.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixel readPixel(int x, int y) {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testgl

#include "engine/render/Program.h"
#include "engine/render/Texture.h"

namespace testgl {

engine::Quad quad(float x0, float y0, float x1, float y1, engine::Color4B c) {
    engine::Quad q;
    // The top edge y1 gets v = 0, so the texture's first row shows at the top.
    q.tl = {x0, y1, 0, c, 0, 0};
    q.bl = {x0, y0, 0, c, 0, 1};
    q.tr = {x1, y1, 0, c, 1, 0};
    q.br = {x1, y0, 0, c, 1, 1};
    return q;
}

engine::Texture* solidTexture(engine::Color4B c, bool premultiplied, int width, int height) {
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

engine::ProgramState* spriteState() { return engine::ProgramState::forProgram("ShaderPositionTextureColor_noMVP"); }

}  // namespace testgl
