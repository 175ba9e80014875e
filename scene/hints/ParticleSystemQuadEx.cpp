#include "scene/hints/ParticleSystemQuadEx.h"

#include "engine/base/Ref.h"
#include "services/Common.h"
#include "services/SoundTemplate.h"

ParticleSystemQuadEx* ParticleSystemQuadEx::create(const std::string& file, bool withSound) {
    auto* particle = engine::createAutoreleasedWith(
        new ParticleSystemQuadEx(), [&](ParticleSystemQuadEx* object) { return object->initWithFile(file); });
    if (!particle) return nullptr;
    if (withSound) playSoundEffect(file);
    return particle;
}

std::string ParticleSystemQuadEx::effectKeyForFile(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return std::string();
    const std::string last = file.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string::npos) return std::string();
    return "Effect:" + last.substr(0, dot);
}

int ParticleSystemQuadEx::playSoundEffect(const std::string& file) {
    const std::string key = effectKeyForFile(file);
    if (key.empty()) return -1;
    if (!isSoundExist(key)) return -1;
    return Common::sound.play(key);
}
