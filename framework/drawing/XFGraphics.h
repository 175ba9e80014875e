// XFGraphics: pixel operations on RGBA8888 engine images: one pixel read or written, a boundary
// flood fill with a colour tolerance, and premultiplying or un-premultiplying alpha. The
// screenshot writer un-premultiplies captured images with it.
// Relies on engine/render/Image and engine/base/Color. Any thread, one image per call.
//
// Pixel (x, y) is at byte (x + y * width) * 4. Positions outside the image are refused: reads
// answer transparent black, writes and fills do nothing.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
}

class XFGraphics {
public:
    XFGraphics() = delete;

    static void setPointColor(engine::Image* image, int x, int y, const engine::Color4B& colour);
    static void setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& colour);
    static void getPointColor(const engine::Image* image, int x, int y, engine::Color4B& out);
    static void getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B& out);
    static engine::Color4B getImagePointColor(const engine::Image* image, int x, int y);

    // True when, for at least one boundary colour, the summed absolute channel differences are
    // at most the tolerance.
    static bool ccc4BEqual(const engine::Color4B& colour, const std::vector<engine::Color4B>& boundaries,
                           int tolerance);

    // Paints one row segment from the seed (rightward from x, leftward from x - 1) up to the
    // first boundary pixel or the stop column (width - 1 rightward, 0 leftward); answers the
    // number of pixels painted (or the overshoot when the seed lies past an edge).
    static int fillLine(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                        const std::vector<engine::Color4B>& boundaries, bool leftward, int tolerance);
    // Pushes the seeds of row `row` between left and right inclusive (rows 1 to height - 2 only).
    static void searchNewSeed(engine::Image* image, std::vector<engine::Vec2>& stack, int left, int right, int row,
                              const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                              int tolerance);
    // Fills the 4-connected area around the seed bounded by boundary pixels; the seed is
    // clamped into the image. Its own stack, no recursion.
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                          const std::vector<engine::Color4B>& boundaries, int tolerance);
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                          const engine::Color4B& boundary, int tolerance);

    // c = c * alpha / 255, truncated.
    static void blendAlpha(engine::Image* image);
    // c = c / (alpha / 255), truncated and capped at 255; alpha 0 keeps 0 and makes the rest 255.
    static void unblendAlpha(engine::Image* image);
};
