// Feeds arbitrary bytes to the particle-settings reader: the property list, the settings and the
// embedded image (base64, inflating, image decoding). No GL: the node's texture upload is not
// reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Plist.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    engine::Value root = engine::parsePlist(reinterpret_cast<const char*>(data), size);
    if (root.type() != engine::Value::Type::Map) return 0;
    engine::ParticleConfig config;
    std::string error;
    if (!engine::readParticleConfig(root.asValueMap(), config, &error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (config.maxParticles < 1 || config.maxParticles > engine::kParticleMaxCount) __builtin_trap();
    if (!config.textureImageData.empty()) {
        engine::Image image;
        if (!engine::decodeEmbeddedImage(config.textureImageData, image, &error) && error.empty()) __builtin_trap();
    }
    return 0;
}
