// Preloading a layout: each of the asset pack's three largest layouts with everything it needs
// (images, nested layouts, skeletons) loaded from empty caches, once through the preloader's two
// workers and the texture loader while the GL thread keeps running frames, and once with the
// same scans and loads done one after another on the GL thread alone (the baseline). Each
// iteration runs both, in turns; the time is the preload's, and ratio_to_sequential is the
// median preload over the median sequential load (goal: at most 0.6).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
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

// The pack's `count` largest layout files, largest first; empty without the pack.
std::vector<std::string> largestLayouts(size_t count) {
    const std::string folder = Files::getInstance().fullPath("game/json");
    if (folder.empty()) return {};
    std::vector<std::pair<std::uintmax_t, std::string>> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json")
            layouts.emplace_back(entry.file_size(), "game/json/" + entry.path().filename().string());
    }
    std::sort(layouts.rbegin(), layouts.rend());
    std::vector<std::string> names;
    for (size_t i = 0; i < layouts.size() && i < count; ++i) names.push_back(layouts[i].second);
    return names;
}

void emptyCaches() {
    TextureCache::getInstance().removeAll();
    XFSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

// The baseline: scan, load every image, create every skeleton's data, then the nested layouts
// likewise, on the GL thread alone.
void loadSequentially(const std::string& file, std::set<std::string>& seen) {
    if (!seen.insert(file).second) return;
    PreloadJsonResourceInfo info;
    XFLayerJsonPreload::parseJson(file, info);
    for (const std::string& image : info.images) TextureCache::getInstance().load(image);
    for (const auto& [json, atlas] : info.skeletons) XFSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
    for (const std::string& nested : info.nestedLayouts) loadSequentially(nested, seen);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_PreloadScene(benchmark::State& st) {
    HeadlessApp& a = app();
    const std::vector<std::string> layouts = largestLayouts(3);
    if (layouts.size() <= static_cast<size_t>(st.range(0))) {
        st.SkipWithError("the asset pack is missing (build the assetpack target)");
        return;
    }
    const std::string& layout = layouts[static_cast<size_t>(st.range(0))];
    int pending = 0;
    EventDispatcher* events = a.director()->getEventDispatcher();
    EventListenerCustom* started =
        events->addCustomEventListener(XFLayerJsonPreload::kStartNotification, [&](EventCustom*) { ++pending; });
    EventListenerCustom* completed =
        events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification, [&](EventCustom*) { --pending; });
    XFLayerJsonPreload* preloader = XFLayerJsonPreload::getInstance();
    using Clock = std::chrono::steady_clock;
    auto preload = [&] {
        const Clock::time_point t0 = Clock::now();
        preloader->asyncPreload(layout, nullptr, XFPreloadCallback());
        while (pending > 0 || preloader->getTaskCount() > 0) a.step();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    auto sequential = [&] {
        const Clock::time_point t0 = Clock::now();
        std::set<std::string> seen;
        loadSequentially(layout, seen);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    std::vector<double> preloads, sequentials;
    for (auto _ : st) {
        const bool preloadFirst = preloads.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            emptyCaches();
            if ((turn == 0) == preloadFirst) {
                preloads.push_back(preload());
            } else {
                sequentials.push_back(sequential());
            }
        }
        st.SetIterationTime(preloads.back() / 1000.0);
    }
    events->removeEventListener(started);
    events->removeEventListener(completed);
    st.counters["preload_ms"] = median(preloads);
    st.counters["sequential_ms"] = median(sequentials);
    st.counters["ratio_to_sequential"] = median(preloads) / median(sequentials);
    st.SetLabel(layout);
}
BENCHMARK(BM_PreloadScene)->DenseRange(0, 2)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
