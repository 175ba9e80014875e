// Feeds arbitrary bytes to the boundary flood fill as a small picture, a seed, a fill colour,
// boundary colours and a tolerance. The picture is at most 24 x 24 pixels, which caps the work of
// one fill to a few thousand row passes, so a fill that never ends shows as the fuzzer's timeout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "framework/drawing/XFGraphics.h"

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    engine::Color4B colour() {
        const uint8_t r = next(), g = next(), b = next(), a = next();
        return engine::Color4B(r, g, b, a);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const int width = 1 + in.next() % 24;
    const int height = 1 + in.next() % 24;
    const engine::Vec2 seed(static_cast<float>(static_cast<int8_t>(in.next())),
                            static_cast<float>(static_cast<int8_t>(in.next())));
    const engine::Color4B fill = in.colour();
    const int tolerance = in.next() % 64;
    std::vector<engine::Color4B> boundaries(1 + in.next() % 3);
    for (engine::Color4B& c : boundaries) c = in.colour();
    // A small palette keeps boundary and fill colours likely in the picture.
    engine::Color4B palette[4] = {fill, boundaries[0], in.colour(), in.colour()};
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        const engine::Color4B& c = palette[in.next() % 4];
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
    engine::Image* image = new engine::Image();
    if (image->initWithRawData(width, height, rgba.data(), true)) {
        XFGraphics::fillColor(image, seed, fill, boundaries, tolerance);
    }
    image->release();
    return 0;
}
