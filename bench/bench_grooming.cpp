// A frame of a grooming scene under a scripted drag: the rabbit's first step (the scissors over
// the long fur: a stamp per move rendered into the fur's texture, the scene drawn, and the
// once-a-second coverage count), 600 frames after the scissors are ready. Reports the median,
// the 99th percentile and the slowest frame; the goal is a p99 within 1.5 times the median.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    std::vector<double> ms;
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
            app.touchMove(0, Vec2(x, y) + offset);
            app.step();
            // As a window's buffer swap would: the frame is done when its pixels are.
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        st.PauseTiming();
        app.touchUp(0, Vec2(x, y) + offset);
        app.step();
        st.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    st.counters["median_ms"] = ms[ms.size() / 2];
    st.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    st.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_GroomingDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
