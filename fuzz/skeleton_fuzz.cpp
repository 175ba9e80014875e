// Feeds arbitrary bytes to the skeleton reader over a small fixed atlas; data it answers is
// posed, animated through every animation (events and completes included) and measured, so
// indices the reader let through would show up here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

volatile int g_skeletonFuzzSink = 0;  // keeps the work from being optimised away

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the later ones. The hook goes in before the text is
    // read, so that the page gets a null texture and no image file is needed.
    static std::unique_ptr<engine::Atlas> atlas = [] {
        engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
        return engine::Atlas::createFromText(
            "\np.png\nsize: 64,64\nbox\n  xy: 0, 0\n  size: 10, 10\nbody\n  rotate: true\n  xy: 10, 0\n"
            "  size: 20, 30\nhead\n  xy: 0, 32\n  size: 16, 16\nhat/red\n  xy: 32, 32\n  size: 8, 8\nhat/blue\n"
            "  xy: 40, 32\n  size: 8, 8\ntail\n  xy: 48, 32\n  size: 8, 8\n",
            "");
    }();
    engine::AttachmentLoader loader(atlas.get());
    engine::SkeletonJsonReader reader(&loader);
    auto skeletonData = reader.readText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!skeletonData) {
        if (reader.error().empty()) __builtin_trap();
        return 0;
    }
    engine::Skeleton skeleton(*skeletonData);
    // The skins are set one after another, so each one is applied once and the last in the list is
    // the one worn while animating.
    for (const auto& skin : skeletonData->skins) skeleton.setSkin(skin.get());
    engine::AnimationState state(*skeletonData);
    int fired = 0;
    state.setListener([&fired](int, engine::AnimationEventType, const engine::SkeletonEvent*, int) { ++fired; });
    std::vector<float> vertices;
    for (const auto& animation : skeletonData->animations) {
        state.setAnimation(0, animation.get(), true);
        // The steps cover standing still, a normal advance, a jump that can pass several loops and
        // a step backwards: the summed time goes 0, 0.3, 7.3, 6.8.
        for (float dt : {0.0f, 0.3f, 7.0f, -0.5f}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    for (const engine::Slot* slot : skeleton.drawOrder()) {
        const engine::Attachment* a = slot->attachment();
        // Regions are left out because the static cast below is unchecked and relies on the
        // attachment being a VertexAttachment.
        if (!a || a->type() == engine::AttachmentType::Region) continue;
        const auto* v = static_cast<const engine::VertexAttachment*>(a);
        // computeWorldVertices gets a bare pointer without a size, so the buffer is fitted to each
        // attachment before the call.
        vertices.resize(size_t(v->worldVerticesLength));
        v->computeWorldVertices(skeleton, *slot, vertices.data());
    }
    engine::SkeletonBounds bounds;
    bounds.update(skeleton);
    g_skeletonFuzzSink = fired + (bounds.containsPoint(0, 0) ? 1 : 0);
    return 0;
}
