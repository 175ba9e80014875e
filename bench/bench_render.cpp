// Rendering hot paths on the headless context: brush stamps batched into a canvas-sized render
// texture against the same stamps drawn one call each, and a full-frame read-back against a
// memcpy of the same bytes. Compare the pairs' times within one run.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/testing/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kCanvasW = 1363, kCanvasH = 768, kBrush = 96, kStamps = 150;

struct Fixture {
    RefPtr<Texture> brush;
    RefPtr<RenderTexture> canvas;
    RefPtr<ProgramState> state;
    std::vector<Quad> stamps;

    Fixture() {
        HeadlessGL::open(kCanvasW, kCanvasH);
        std::vector<uint8_t> pixels(kBrush * kBrush * 4);
        for (int y = 0; y < kBrush; ++y)
            for (int x = 0; x < kBrush; ++x) {
                const int dx = x - kBrush / 2, dy = y - kBrush / 2;
                const uint8_t a = dx * dx + dy * dy < kBrush * kBrush / 4 ? 128 : 0;
                uint8_t* p = &pixels[(y * kBrush + x) * 4];
                p[0] = p[1] = p[2] = a;
                p[3] = a;
            }
        brush = RefPtr<Texture>::adopt(new Texture());
        brush->initWithData(pixels.data(), kBrush, kBrush, true);
        canvas = RenderTexture::create(kCanvasW, kCanvasH);
        state = ProgramState::forProgram("ShaderPositionTextureColor_noMVP");
        for (int i = 0; i < kStamps; ++i) {
            const float x = float(i * 8 % (kCanvasW - kBrush)), y = float(i * 5 % (kCanvasH - kBrush));
            Quad q;
            const Color4B white(255, 255, 255, 255);
            q.tl = {x, y + kBrush, 0, white, 0, 0};
            q.bl = {x, y, 0, white, 0, 1};
            q.tr = {x + kBrush, y + kBrush, 0, white, 1, 0};
            q.br = {x + kBrush, y, 0, white, 1, 1};
            stamps.push_back(q);
        }
        AutoreleasePool::drain();
    }
};

Fixture& fixture() {
    static Fixture s_fixture;
    return s_fixture;
}

void BM_StampsBatched(benchmark::State& st) {
    Fixture& f = fixture();
    Renderer* r = Renderer::getInstance();
    for (auto _ : st) {
        f.canvas->begin();
        for (const Quad& q : f.stamps) r->addQuads(0, f.brush.get(), f.state.get(), {1, 771}, &q, 1);
        f.canvas->end();
        r->render();
        glFinish();
    }
}
BENCHMARK(BM_StampsBatched)->Unit(benchmark::kMillisecond);

// Baseline: the same stamps, one draw call each (a custom command between stamps splits them).
void BM_StampsOneDrawEach(benchmark::State& st) {
    Fixture& f = fixture();
    Renderer* r = Renderer::getInstance();
    for (auto _ : st) {
        f.canvas->begin();
        for (const Quad& q : f.stamps) {
            r->addQuads(0, f.brush.get(), f.state.get(), {1, 771}, &q, 1);
            r->addCustom(0, [] {});
        }
        f.canvas->end();
        r->render();
        glFinish();
    }
}
BENCHMARK(BM_StampsOneDrawEach)->Unit(benchmark::kMillisecond);

// Reads a w x h render texture back and counts the pixels whose four bytes are not all zero,
// as the coverage checks do.
void BM_ReadbackCount(benchmark::State& st) {
    fixture();  // the context
    const int w = static_cast<int>(st.range(0)), h = static_cast<int>(st.range(1));
    RefPtr<RenderTexture> target = RenderTexture::create(w, h);
    target->setQueueRenderMode(false);
    target->beginWithClear(0, 0, 0, 0);
    target->end();
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    image->initWithRawData(w, h, nullptr, true);
    for (auto _ : st) {
        target->readImage(image.get());
        const uint8_t* bytes = image->data();
        long count = 0;
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
            uint32_t word;
            std::memcpy(&word, bytes + i * 4, 4);
            count += word != 0;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ReadbackCount)->Args({kCanvasW, kCanvasH})->Unit(benchmark::kMicrosecond);

// Baseline: copying the same number of bytes in memory.
void BM_Memcpy(benchmark::State& st) {
    std::vector<uint8_t> from(size_t(st.range(0)) * st.range(1) * 4, 7), to(from.size());
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to[0]);
    }
}
BENCHMARK(BM_Memcpy)->Args({kCanvasW, kCanvasH})->Unit(benchmark::kMicrosecond);

}  // namespace
