// Feeds arbitrary bytes to the version-2 layout reader in a headless app without GL, over the
// generated asset pack (so file names in the input can reach real images, fonts, skeletons,
// particles and nested layouts). A layout it builds is put on screen, its whole timeline played
// and a few frames stepped, so nodes the reader left half made would show up here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Json.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson2x.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::HeadlessApp* app = &fuzz::app();
    std::unique_ptr<engine::JsonDocument> document =
        engine::JsonDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!document) return 0;

    engine::RefPtr<XFLayerJson2x> layout = engine::createAutoreleased<XFLayerJson2x>();
    if (!layout || !layout->initFromJson(*document, "fuzz.json")) return 0;
    engine::Scene* scene = app->director()->getRunningScene();
    scene->addChild(layout.get());
    layout->playAllAnimation(true, false, nullptr, XFActionTimelineCallback());
    for (int i = 0; i < layout->getSubNodeCount(); ++i) (void)layout->getSubNodeByIndex(i);
    app->step(3, 0.25);
    layout->removeFromParentAndCleanup(true);
    layout = nullptr;
    engine::AutoreleasePool::drain();
    return 0;
}
