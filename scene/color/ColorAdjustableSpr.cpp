#include "scene/color/ColorAdjustableSpr.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "framework/bridge/XFLog.h"

namespace {

// The cached program, built from the pack's shader file when the cache lacks it; null (logged)
// when the file is missing or does not build.
engine::Program* adjustProgram() {
    engine::ProgramCache& cache = engine::ProgramCache::getInstance();
    if (engine::Program* cached = cache.get(ColorAdjustableSpr::kShaderName)) return cached;
    const std::string source = engine::Files::getInstance().readText(ColorAdjustableSpr::kShaderName);
    if (source.empty()) {
        xflog::logLine("ColorAdjustableSpr", "the shader file is missing");
        return nullptr;
    }
    engine::Program* program = engine::Program::fromSources(engine::shader::kPositionTextureColorNoMvpVert, source);
    if (!program) return nullptr;  // the driver's message is logged by Program
    cache.add(program, ColorAdjustableSpr::kShaderName);
    return program;
}

}  // namespace

ColorAdjustableSpr* ColorAdjustableSpr::create(const std::string& file, bool premultiplied) {
    return engine::createAutoreleasedWith(new ColorAdjustableSpr(), [&](ColorAdjustableSpr* object) {
        return object->initWithFile(file, premultiplied);
    });
}

ColorAdjustableSpr* ColorAdjustableSpr::createWithTexture(engine::Texture* texture) {
    if (!texture) return nullptr;
    return engine::createAutoreleasedWith(new ColorAdjustableSpr(),
                                          [&](ColorAdjustableSpr* object) { return object->initWithTexture(texture); });
}

bool ColorAdjustableSpr::initWithFile(const std::string& file, bool premultiplied) {
    return XFSprite::initWithFile(file, premultiplied) && initGLProgram();
}

bool ColorAdjustableSpr::initWithTexture(engine::Texture* texture) {
    return engine::Sprite::initWithTexture(texture) && initGLProgram();
}

bool ColorAdjustableSpr::initGLProgram() {
    engine::Program* program = adjustProgram();
    if (!program) return false;
    engine::ProgramState* state = engine::ProgramState::create(program);
    if (!state) return false;
    setProgramState(state);
    setHue(0);
    setSat(0);
    setL(0);
    return true;
}

void ColorAdjustableSpr::setUniform(const char* name, float value) {
    if (engine::ProgramState* state = getProgramState()) state->setUniformFloat(name, value);
}

void ColorAdjustableSpr::setHue(float value) {
    m_hue = value;
    setUniform("uH", value);
}

void ColorAdjustableSpr::setSat(float value) {
    m_sat = value;
    setUniform("uS", value);
}

void ColorAdjustableSpr::setL(float value) {
    m_l = value;
    setUniform("uL", value);
}
