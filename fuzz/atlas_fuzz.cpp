// Feeds arbitrary text to the atlas reader, then reads every page and region it answered and
// finds each region by name again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/Atlas.h"

volatile size_t g_atlasFuzzSink = 0;  // keeps the reads from being optimised away

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
        return true;
    }();
    (void)once;
    std::string error;
    auto atlas = engine::Atlas::createFromText(std::string(reinterpret_cast<const char*>(data), size), "f/", &error);
    if (!atlas) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    size_t touched = 0;
    for (const auto& page : atlas->pages()) touched += page->name.size() + size_t(page->width);
    for (const auto& region : atlas->regions()) {
        if (!region->page || !atlas->findRegion(region->name)) __builtin_trap();
        touched += size_t(region->u2 > region->u) + size_t(region->index);
    }
    g_atlasFuzzSink = touched;
    return 0;
}
