/*
 * Gives each sprite its own program state over one shared program, so sprites can have different
 * amounts at the same time. Both create functions end in initGLProgram, which installs the state
 * and zeroes the amounts; the setters then write to that state by uniform name.
 */
#include "scene/color/ColorAdjustableSpr.h"

#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "scene/color/PackProgram.h"

namespace {

engine::Program* adjustProgram() {
    return loadPackProgram(ColorAdjustableSpr::kShaderName, ColorAdjustableSpr::kShaderName, "ColorAdjustableSpr");
}

}  // namespace

ColorAdjustableSpr* ColorAdjustableSpr::create(const std::string& file, bool premultiplied) {
    auto* sprite = new ColorAdjustableSpr();
    if (!sprite->initWithFile(file, premultiplied)) {
        // Deleted directly, because the sprite has not been handed to the autorelease pool yet.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

ColorAdjustableSpr* ColorAdjustableSpr::createWithTexture(engine::Texture* texture) {
    if (!texture) return nullptr;
    auto* sprite = new ColorAdjustableSpr();
    if (!sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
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
    // Must come before the three setters, which write to the state the sprite currently holds.
    setProgramState(state);
    setHue(0);
    setSat(0);
    setL(0);
    return true;
}

void ColorAdjustableSpr::setUniform(const char* name, float value) {
    // Without a program state the amount stays in its field and reaches no shader; initGLProgram
    // later resets it to 0 and does not apply it.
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
