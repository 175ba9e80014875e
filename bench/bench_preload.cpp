// Preloading a layout: the largest layout of the asset pack with everything it needs (images,
// nested layouts, skeletons) loaded from empty caches, once through the preloader's two workers
// and the texture loader while the GL thread keeps running frames (BM_PreloadScene), and once
// with the same scans and loads done one after another on the GL thread alone
// (BM_LoadSceneSequential, the baseline).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

using namespace engine;

namespace {

// One director on the headless screen for the whole run (never torn down: the process ends).
HeadlessApp& app() {
    static HeadlessApp* s_app = [] {
        HeadlessApp::Options o;
        o.withGL = true;
        o.drawEveryFrame = true;  // timed frames are whole frames
        o.frame = Size(64, 64);
        auto* a = new HeadlessApp(o);
        a->director()->runWithScene(Scene::create());
        a->step();
        return a;
    }();
    return *s_app;
}

// The pack's largest layout file; "" without the pack.
std::string largestLayout() {
    const std::string folder = Files::getInstance().fullPath("game/json");
    if (folder.empty()) return "";
    std::string best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json" || entry.file_size() <= bestSize) continue;
        bestSize = entry.file_size();
        best = "game/json/" + entry.path().filename().string();
    }
    return best;
}

void emptyCaches() {
    TextureCache::getInstance().removeAll();
    XFSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

void BM_PreloadScene(benchmark::State& st) {
    HeadlessApp& a = app();
    const std::string layout = largestLayout();
    if (layout.empty()) {
        st.SkipWithError("the asset pack is missing (build the assetpack target)");
        return;
    }
    int pending = 0;
    EventDispatcher* events = a.director()->getEventDispatcher();
    EventListenerCustom* started =
        events->addCustomEventListener(XFLayerJsonPreload::kStartNotification, [&](EventCustom*) { ++pending; });
    EventListenerCustom* completed =
        events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification, [&](EventCustom*) { --pending; });
    XFLayerJsonPreload* preloader = XFLayerJsonPreload::getInstance();
    for (auto _ : st) {
        st.PauseTiming();
        emptyCaches();
        st.ResumeTiming();
        preloader->asyncPreload(layout, nullptr, XFPreloadCallback());
        while (pending > 0 || preloader->getTaskCount() > 0) a.step();
    }
    events->removeEventListener(started);
    events->removeEventListener(completed);
    st.SetLabel(layout);
}
BENCHMARK(BM_PreloadScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on the GL thread alone: scan, load every image, create every skeleton's data,
// then the nested layouts likewise.
void loadSequentially(const std::string& file, std::set<std::string>& seen) {
    if (!seen.insert(file).second) return;
    PreloadJsonResourceInfo info;
    XFLayerJsonPreload::parseJson(file, info);
    for (const std::string& image : info.images) TextureCache::getInstance().load(image);
    for (const auto& [json, atlas] : info.skeletons) XFSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
    for (const std::string& nested : info.nestedLayouts) loadSequentially(nested, seen);
}

void BM_LoadSceneSequential(benchmark::State& st) {
    app();
    const std::string layout = largestLayout();
    if (layout.empty()) {
        st.SkipWithError("the asset pack is missing (build the assetpack target)");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        emptyCaches();
        st.ResumeTiming();
        std::set<std::string> seen;
        loadSequentially(layout, seen);
    }
    st.SetLabel(layout);
}
BENCHMARK(BM_LoadSceneSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
