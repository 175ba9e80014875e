// Feeds arbitrary bytes to the older-format layout reader: the node tree of every class, the
// sprite-sheet list and the animations. A layout that reads is put on the running scene, plays
// all its animations for a few frames and is removed again, so actions built from odd frames run.
// No GL: images do not load, which the reader must survive as well.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Json.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson1x.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::HeadlessApp* app = [] {
        auto* a = new engine::HeadlessApp();
        engine::Scene* scene = engine::Scene::create();
        a->director()->runWithScene(scene);
        a->step();
        return a;
    }();
    std::unique_ptr<engine::JsonDocument> document =
        engine::JsonDocument::parse(reinterpret_cast<const char*>(data), size);
    if (!document || !XFLayerJson::isJson1x(*document)) return 0;
    engine::RefPtr<XFLayerJson1x> layout = new XFLayerJson1x();
    layout->release();  // the RefPtr holds the only reference
    if (!layout->initFromJson(*document, "fuzz/layout.json")) return 0;
    app->director()->getRunningScene()->addChild(layout.get());
    layout->playAllAnimation(false, false, nullptr, XFActionTimelineCallback());
    app->step(3, 0.25);
    layout->playAllAnimation(true, false, nullptr, XFActionTimelineCallback());
    app->step(2, 0.5);
    layout->stopAllAnimation();
    layout->removeFromParentAndCleanup(true);
    return 0;
}
