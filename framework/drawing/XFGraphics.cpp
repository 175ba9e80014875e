/*
 * Edits RGBA image bytes in place: single-pixel access, a flood fill and alpha conversion.
 * Single-pixel access is bounds-checked first and then uses plain address arithmetic. The fill
 * works from an explicit stack of seeds: two fillLine calls widen a popped seed into a painted
 * span, and searchNewSeed scans the rows above and below that span for further seeds. Nothing is
 * kept between calls, so the pixels themselves are the only record of what has been painted.
 */
#include "framework/drawing/XFGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"

namespace {

bool inside(const engine::Image* image, int x, int y) {
    // The null test has to come first, because the later tests call into the image.
    return image && !image->isEmpty() && x >= 0 && y >= 0 && x < image->width() && y < image->height();
}

uint8_t* pixel(engine::Image* image, int x, int y) {
    // Does no bounds check, so the position must already be known to lie inside. Widening to
    // size_t before multiplying keeps a large image from overflowing int. In an image 10 wide, (3,
    // 2) starts at byte (3 + 20) * 4 = 92.
    return image->data() + (static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(image->width())) * 4;
}

const uint8_t* pixel(const engine::Image* image, int x, int y) {
    return image->data() + (static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(image->width())) * 4;
}

engine::Color4B read(const engine::Image* image, int x, int y) {
    const uint8_t* p = pixel(image, x, y);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

void write(engine::Image* image, int x, int y, const engine::Color4B& c) {
    uint8_t* p = pixel(image, x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool sameColour(const engine::Color4B& a, const engine::Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void XFGraphics::setPointColor(engine::Image* image, int x, int y, const engine::Color4B& colour) {
    if (inside(image, x, y)) write(image, x, y, colour);
}

void XFGraphics::setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& colour) {
    setPointColor(image, x, y, colour);
}

void XFGraphics::getPointColor(const engine::Image* image, int x, int y, engine::Color4B& out) {
    out = inside(image, x, y) ? read(image, x, y) : engine::Color4B(0, 0, 0, 0);
}

void XFGraphics::getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B& out) {
    getPointColor(image, x, y, out);
}

engine::Color4B XFGraphics::getImagePointColor(const engine::Image* image, int x, int y) {
    engine::Color4B out;
    getPointColor(image, x, y, out);
    return out;
}

bool XFGraphics::ccc4BEqual(const engine::Color4B& colour, const std::vector<engine::Color4B>& boundaries,
                            int tolerance) {
    for (const engine::Color4B& b : boundaries) {
        // The bytes are promoted to int, so a difference cannot wrap. Channel differences of 3, 4,
        // 2 and 0 sum to 9, which matches at tolerance 9 but not at 8. An empty list or a negative
        // tolerance matches nothing.
        const int difference =
            std::abs(colour.r - b.r) + std::abs(colour.g - b.g) + std::abs(colour.b - b.b) + std::abs(colour.a - b.a);
        if (difference <= tolerance) return true;
    }
    return false;
}

int XFGraphics::fillLine(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                         const std::vector<engine::Color4B>& boundaries, bool leftward, int tolerance) {
    if (!image || image->isEmpty()) return 0;
    const int width = image->width();
    const int x = static_cast<int>(seed.x);
    const int y = static_cast<int>(seed.y);
    if (x > width - 1) return x - width;
    if (y < 0 || y >= image->height()) return 0;
    int painted = 0;
    if (leftward) {
        if (x <= 0) return -x;
        // Starts one left of the seed because the rightward pass covers the seed column itself;
        // two passes from one seed never overlap.
        for (int i = x - 1; i > 0; --i) {
            if (ccc4BEqual(read(image, i, y), boundaries, tolerance)) break;
            write(image, i, y, fill);
            ++painted;
        }
    } else {
        if (x < 0) return 0;
        for (int i = x; i < width - 1; ++i) {
            if (ccc4BEqual(read(image, i, y), boundaries, tolerance)) break;
            write(image, i, y, fill);
            ++painted;
        }
    }
    return painted;
}

void XFGraphics::searchNewSeed(engine::Image* image, std::vector<engine::Vec2>& stack, int left, int right, int row,
                               const engine::Color4B& fill, const std::vector<engine::Color4B>& boundaries,
                               int tolerance) {
    if (!image || image->isEmpty() || !(row > 0 && row < image->height() - 1)) return;
    left = std::max(left, 0);
    right = std::min(right, image->width() - 1);
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
        const engine::Color4B c = read(image, x, row);
        // Pixels that already have the fill colour must not count, or neighbouring rows would go
        // on seeding each other and the fill would not end.
        const bool fillable = !sameColour(c, fill) && !ccc4BEqual(c, boundaries, tolerance);
        if (fillable) {
            inRun = true;
        } else if (inRun) {
            // The seed is the first column after the run, which suits fillLine's leftward start at
            // x - 1. For a run in columns 4 to 6 stopped by a boundary at 7, the seed is 7 and the
            // leftward pass paints 6, 5 and 4.
            stack.emplace_back(static_cast<float>(x), static_cast<float>(row));
            inRun = false;
        }
    }
    // A run still open at the end has no column after it, so its last pixel is the seed and the
    // rightward pass paints that one.
    if (inRun) stack.emplace_back(static_cast<float>(right), static_cast<float>(row));
}

void XFGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                           const std::vector<engine::Color4B>& boundaries, int tolerance) {
    if (!image || image->isEmpty()) return;
    const int width = image->width();
    const int height = image->height();
    std::vector<engine::Vec2> stack;
    // The clamp needs a non-empty image, since a width of 0 would put its upper bound below the
    // lower one.
    stack.emplace_back(std::clamp(static_cast<float>(static_cast<int>(seed.x)), 0.0f, static_cast<float>(width - 1)),
                       std::clamp(static_cast<float>(static_cast<int>(seed.y)), 0.0f, static_cast<float>(height - 1)));
    while (!stack.empty()) {
        const engine::Vec2 p = stack.back();
        stack.pop_back();
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        const int l = fillLine(image, p, fill, boundaries, true, tolerance);
        const int r = fillLine(image, p, fill, boundaries, false, tolerance);
        // The counts become an inclusive column range. With the seed at 10, l = 3 and r = 4,
        // columns 7 to 13 were painted, so left = 7 and right = 10 + 4 - 1 = 13.
        const int left = std::max(0, x - l);
        const int right = std::min(x + r - 1, width - 1);
        searchNewSeed(image, stack, left, right, y - 1, fill, boundaries, tolerance);
        searchNewSeed(image, stack, left, right, y + 1, fill, boundaries, tolerance);
    }
}

void XFGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fill,
                           const engine::Color4B& boundary, int tolerance) {
    fillColor(image, seed, fill, std::vector<engine::Color4B>{boundary}, tolerance);
}

void XFGraphics::blendAlpha(engine::Image* image) {
    if (!image) return;
    uint8_t* p = image->data();
    for (size_t i = 0; i + 3 < image->dataLength(); i += 4) {
        const float a = p[i + 3] / 255.0f;
        // Truncation loses a little: 200 at alpha 128 becomes 100, and unblendAlpha turns that
        // back into 199.
        for (int c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(p[i + c] * a);
    }
}

void XFGraphics::unblendAlpha(engine::Image* image) {
    if (!image) return;
    uint8_t* p = image->data();
    for (size_t i = 0; i + 3 < image->dataLength(); i += 4) {
        const uint8_t alpha = p[i + 3];
        for (int c = 0; c < 3; ++c) {
            if (alpha == 0) {
                p[i + c] = p[i + c] == 0 ? 0 : 255;
            } else {
                // The cap comes before the cast because a colour larger than its alpha gives a
                // quotient above 255, which does not fit in a byte.
                const float value = p[i + c] / (alpha / 255.0f);
                p[i + c] = static_cast<uint8_t>(std::min(value, 255.0f));
            }
        }
    }
}
