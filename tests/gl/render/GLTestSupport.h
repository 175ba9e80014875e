// Shared helpers of the GL tests: the process's headless context at a chosen frame size, and
// small pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/HeadlessGL.h"

namespace testgl {

// The headless context at the given frame size, screen bound and cleared to transparent black.
engine::HeadlessGL* screen(int width = 64, int height = 64);

struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
void PrintTo(const Pixel& p, std::ostream* os);

// Pixel (x, y) of RGBA bytes `width` wide (row 0 first, as stored).
Pixel pixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y);
// Reads one pixel of the framebuffer bound now, GL coordinates (y up).
Pixel readPixel(int x, int y);

}  // namespace testgl

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {
class Texture;
class ProgramState;
}  // namespace engine

namespace testgl {

// An axis-aligned quad over pixels [x0, x1) x [y0, y1) (y up), full texture, vertex colour c.
engine::Quad quad(float x0, float y0, float x1, float y1, engine::Color4B c = engine::Color4B(255, 255, 255, 255));
// A texture of one colour (not retained by anyone: the caller releases it).
engine::Texture* solidTexture(engine::Color4B c, bool premultiplied, int width = 2, int height = 2);
// A program state of the sprite program (autoreleased).
engine::ProgramState* spriteState();

}  // namespace testgl
