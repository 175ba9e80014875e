// One hue-shifted copy of a 512 x 512 sprite (adjusting sprite drawn into a render texture,
// executed at once, a new sprite on the copy), against the same copy drawn with the plain sprite
// program. Compare the two times within one run.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFSprite.h"
#include "scene/color/HSLSprGenerator.h"

using namespace engine;

namespace {

constexpr int kSize = 512;

struct HueFixture {
    HeadlessApp* app = nullptr;  // kept for the whole run
    RefPtr<Texture> texture;
    RefPtr<XFSprite> source;

    HueFixture() {
        HeadlessApp::Options options;
        options.withGL = true;
        options.drawEveryFrame = true;  // timed frames are whole frames
        app = new HeadlessApp(options);
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                uint8_t* p = &pixels[(size_t(y) * kSize + x) * 4];
                p[0] = uint8_t(x / 2);
                p[1] = uint8_t(y / 2);
                p[2] = uint8_t((x + y) / 4);
                p[3] = 255;
            }
        texture = RefPtr<Texture>::adopt(new Texture());
        texture->initWithData(pixels.data(), kSize, kSize, true);
        source = XFSprite::createWithTexture(texture.get());
        AutoreleasePool::drain();
    }
};

HueFixture& hueFixture() {
    static HueFixture* s_fixture = new HueFixture();
    return *s_fixture;
}

void BM_HueSprite(benchmark::State& st) {
    HueFixture& f = hueFixture();
    HSLSprGenerator& generator = HSLSprGenerator::getInstance();
    for (auto _ : st) {
        XFSprite* copy = generator.createSprbyHS(f.source.get(), 120, 20, 0);
        benchmark::DoNotOptimize(copy);
        glFinish();
        AutoreleasePool::drain();
    }
}
BENCHMARK(BM_HueSprite)->Unit(benchmark::kMillisecond);

// Baseline: the same size of render texture filled by the plain sprite program, executed at
// once, and a sprite made on it.
void BM_PlainSpriteCopy(benchmark::State& st) {
    HueFixture& f = hueFixture();
    for (auto _ : st) {
        RenderTexture* target = RenderTexture::create(kSize, kSize);
        RefPtr<XFSprite> drawn = XFSprite::createWithTexture(f.texture.get());
        drawn->setBlendFunc(BlendFunc{1, 0});
        drawn->setIgnoreAnchorPointForPosition(true);
        target->beginWithClear(0, 0, 0, 0);
        drawn->Node::visit();
        target->end();
        Renderer::getInstance()->render();
        benchmark::DoNotOptimize(XFSprite::createWithTexture(target->texture()));
        glFinish();
        AutoreleasePool::drain();
    }
}
BENCHMARK(BM_PlainSpriteCopy)->Unit(benchmark::kMillisecond);

}  // namespace
