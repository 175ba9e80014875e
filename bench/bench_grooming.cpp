// A frame of a grooming scene under a scripted drag: the rabbit's first step (the scissors over
// the long fur: a stamp per move rendered into the fur's texture, the scene drawn, and the
// once-a-second coverage count), 600 frames after the scissors are ready, three times over on a
// fresh scene (1,800 frames pooled, so that the 99th percentile is the 18th slowest frame rather
// than the 6th and one stray frame moves it less). Reports the median, the 99th percentile and
// the slowest frame on the wall clock (the software rasteriser's worker threads are in it, and
// with them the machine's load), and the CPU time of the thread that runs the frames, which those
// workers' time is not part of: its median, its 99th percentile, the one over the other (the
// goal: at most 1.5) and the median as a share of a 60 Hz frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/touch/XFBase.h"
#include "grooming/P001.h"
#include "scene/switcher/PLoader.h"

using namespace engine;

namespace {

constexpr int kFrames = 600;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The median, the 99th percentile and the largest of the samples (sorted in place); zeros for none.
struct Spread {
    double median = 0, p99 = 0, max = 0;
};
Spread spreadOf(std::vector<double>& v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    s.max = v.back();
    return s;
}

Vec2 worldOf(Node* node) {
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : Vec2();
}

void BM_GroomingDrag(benchmark::State& st) {
    HeadlessApp::Options o;
    o.withGL = true;
    o.drawEveryFrame = true;  // timed frames are whole frames
    HeadlessApp app(o);
    XFUtils::resetState();
    XFUtils::start();
    std::vector<double> ms, cpuMs;
    for (auto _ : st) {
        st.PauseTiming();
        PLoader* loader = PLoader::getLoader(game_number::kRabbit);
        if (!loader) {
            st.SkipWithError("the rabbit is not registered");
            return;
        }
        Scene* root = Scene::create();
        auto* scene = dynamic_cast<P001*>(loader->getCreateSceneSelector()(nullptr));
        if (!scene || !scene->getSceneLayout()) {
            st.SkipWithError("the rabbit's scene did not load");
            return;
        }
        root->addChild(scene);
        app.director()->runWithScene(root);
        Node* scissors = scene->getSceneLayout()->getSubNode("layer_scissors");
        Node* fur = scene->getSceneLayout()->getSubNode("rabbit_body01_hair01");
        app.runUntil([&] { return XFBase::convertToXFBase(scissors)->isEnabled() && scene->getStep() == 1; }, 600);
        app.step(30);
        st.ResumeTiming();

        Vec2 finger = worldOf(scene->getSceneLayout()->getSubNode("ani_scissors"));
        app.touchDown(0, finger);
        app.step(7);
        // The headless surface is never presented: what the set-up drew is still queued in the
        // driver. Finish it here so that the first timed frame does not pay for it.
        glFinish();
        // Serpentine rows over the fur's box, 8 points a move, one move a frame.
        const Rect box = fur->getBoundingBox();
        const Vec2 a = fur->getParent()->convertToWorldSpace(box.origin);
        const Vec2 b = fur->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
        float x = a.x, y = a.y, dir = 8;
        finger = Vec2(x, y) + (finger - worldOf(scissors->getChildByName("touch_node")));
        const Vec2 offset = finger - Vec2(x, y);
        for (int frame = 0; frame < kFrames; ++frame) {
            x += dir;
            if (x > b.x || x < a.x) {
                dir = -dir;
                x += 2 * dir;
                y = std::min(b.y, y + 40);
            }
            // The frame: the move (its stamp rendered into the fur's texture at once) and the step.
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuMs();
            app.touchMove(0, Vec2(x, y) + offset);
            app.step();
            // As a window's buffer swap would: the frame is done when its pixels are.
            glFinish();
            cpuMs.push_back(threadCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        st.PauseTiming();
        app.touchUp(0, Vec2(x, y) + offset);
        app.step();
        st.ResumeTiming();
    }
    if (ms.empty()) return;
    const Spread wall = spreadOf(ms), cpu = spreadOf(cpuMs);
    st.counters["median_ms"] = wall.median;
    st.counters["p99_ms"] = wall.p99;
    st.counters["max_ms"] = wall.max;
    st.counters["cpu_median_ms"] = cpu.median;
    st.counters["cpu_p99_ms"] = cpu.p99;
    st.counters["cpu_p99_over_median"] = cpu.median > 0 ? cpu.p99 / cpu.median : 0;
    st.counters["cpu_share_of_frame"] = cpu.median / kFrameBudgetMs;
}
BENCHMARK(BM_GroomingDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
