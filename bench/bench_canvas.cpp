// Canvas hot paths on the headless context, each beside its baseline in the same run: the
// coverage count of a full-screen render texture against a memcpy of the same bytes, and one
// finger move of 100 brush stamps rendered into a render texture (as the grooming tools do)
// against 100 plain textured quads of the same size.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/drawing/XFPen.h"
#include "scene/mask/MaskRenderUtils.h"

using namespace engine;

namespace {

constexpr int kCanvasSide = 512;
constexpr int kStampsPerMove = 100;

// One director on the headless screen for the whole run (never torn down: the process ends).
HeadlessApp& app() {
    static HeadlessApp* s_app = [] {
        HeadlessApp::Options o;
        o.withGL = true;
        o.drawEveryFrame = true;  // timed frames are whole frames
        auto* a = new HeadlessApp(o);
        a->director()->runWithScene(Scene::create());
        a->step();
        return a;
    }();
    return *s_app;
}

void BM_CoverageCount(benchmark::State& st) {
    app();
    const int w = int(st.range(0)), h = int(st.range(1));
    RefPtr<RenderTexture> rt = RenderTexture::create(w, h);
    rt->clear(0.5f, 0, 0, 0.5f);
    for (auto _ : st) benchmark::DoNotOptimize(MaskRenderUtils::getNotAlphaPixelCount(rt.get()));
}
BENCHMARK(BM_CoverageCount)->Args({1363, 768})->Unit(benchmark::kMicrosecond);

// Its baseline, BM_Memcpy/1363/768, is in bench_render.cpp.

// One move of 100 stamps with a brush of `range(0)` points, then the canvas drawn into the
// step's render texture at once, as a grooming tool's move handler does.
void BM_StrokeStamp(benchmark::State& st) {
    app();
    const float side = float(st.range(0));
    XFCanvas* canvas = XFCanvas::create(kCanvasSide, kCanvasSide);
    XFPen* pen = XFPen::create("pen/solid_brush.png");
    if (!canvas || !pen) {
        st.SkipWithError("the asset pack's brush is missing (build the assetpack target)");
        return;
    }
    pen->setPenSize(side / float(pen->getPenTextureSize()));
    canvas->setPen(pen);
    canvas->getCanvasSprite()->setBlendFunc({kGL_ZERO, kGL_ONE_MINUS_SRC_ALPHA});
    RefPtr<XFCanvas> hold(canvas);
    RefPtr<RenderTexture> target = RenderTexture::create(kCanvasSide, kCanvasSide);
    const Rect box(0, 0, float(kCanvasSide), float(kCanvasSide));
    RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch(0, Vec2(200, 256)));
    canvas->doTouchBegan(touch.get());
    bool forth = true;
    for (auto _ : st) {
        touch->setTouchInfo(0, Vec2(forth ? 300.0f : 200.0f, 256), Vec2());
        forth = !forth;
        canvas->doTouchMoved(touch.get());
        MaskRenderUtils::RQrender(target.get(), canvas, box);
        glFinish();
    }
    canvas->doTouchEnded(touch.get());
    AutoreleasePool::drain();
}
BENCHMARK(BM_StrokeStamp)->Arg(96)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of plain textured quads of the same size in one batch into a render
// texture of the canvas's size.
void BM_QuadBatch(benchmark::State& st) {
    app();
    const float side = 96;
    RefPtr<Texture> brush = TextureCache::getInstance().load("pen/solid_brush.png");
    if (!brush) {
        st.SkipWithError("the asset pack's brush is missing (build the assetpack target)");
        return;
    }
    RefPtr<RenderTexture> rt = RenderTexture::create(kCanvasSide, kCanvasSide);
    RefPtr<ProgramState> state = ProgramState::forProgram("ShaderPositionTextureColor_noMVP");
    std::vector<Quad> quads;
    for (int i = 0; i < int(st.range(0)); ++i) {
        const float x = 200.0f - side / 2 + float(i), y = 256 - side / 2;
        const Color4B white(255, 255, 255, 255);
        Quad q;
        q.tl = {x, y + side, 0, white, 0, 0};
        q.bl = {x, y, 0, white, 0, 1};
        q.tr = {x + side, y + side, 0, white, 1, 0};
        q.br = {x + side, y, 0, white, 1, 1};
        quads.push_back(q);
    }
    Renderer* r = app().director()->getRenderer();
    for (auto _ : st) {
        rt->begin();
        for (const Quad& q : quads) r->addQuads(0, brush.get(), state.get(), {1, 771}, &q, 1);
        rt->end();
        r->render();
        glFinish();
    }
}
BENCHMARK(BM_QuadBatch)->Arg(kStampsPerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
