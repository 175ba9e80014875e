// Feeds arbitrary bytes to the particle-settings reader: the property list, the settings and the
// embedded image (base64, inflating, image decoding). No GL: the node's texture upload is not
// reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"

namespace {
class QuietSink : public engine::LogSink {
public:
    void write(int, const std::string&, const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietSink sink;
    static engine::LogSink* previous = engine::setLogSink(&sink);
    (void)previous;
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
