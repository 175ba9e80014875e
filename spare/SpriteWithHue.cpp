/*
 * Draws a sprite through a hue program and keeps two uniforms in step with it: a colour matrix
 * made from hue and opacity, and the opacity alone. Both create functions lead through
 * initWithHueTexture and addShader to useProgram, which sets the state, looks up the locations and
 * uploads the first values; later changes only upload again. Sprites share programs through the
 * cache, but each gets its own program state, so their hues stay apart.
 */
#include "spare/SpriteWithHue.h"

#include <cmath>
#include <unordered_map>

#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "spare/SpareSupport.h"

namespace {
const char* const kVertexFile = "shader/hueChange.vsh";
const char* const kFragmentFile = "shader/hueChange.fsh";
const char* const kDefaultKey = "hue";

std::unordered_map<std::string, engine::RefPtr<engine::Program>>* s_programs = nullptr;

// The map is made on first use and deleted by resetProgramCache, so a reference taken here must
// not be kept across a reset.
std::unordered_map<std::string, engine::RefPtr<engine::Program>>& programs() {
    if (!s_programs) {
        s_programs = new std::unordered_map<std::string, engine::RefPtr<engine::Program>>();
        s_programs->reserve(10);
    }
    return *s_programs;
}

// out = a . b, 3 x 3 row by row.
void multiply(const float a[9], const float b[9], float out[9]) {
    // Gathered in r first because hueMatrix passes m both as a and as out; writing straight into
    // out would spoil entries still to be read.
    float r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    for (int i = 0; i < 9; ++i) out[i] = r[i];
}

void xRotation(float m[9], float s, float c) {
    const float r[9] = {1, 0, 0, 0, c, s, 0, -s, c};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}
void yRotation(float m[9], float s, float c) {
    const float r[9] = {c, 0, -s, 0, 1, 0, s, 0, c};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}
void zRotation(float m[9], float s, float c) {
    const float r[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}
}  // namespace

// Read as acting on a row vector, the first two steps turn the grey axis (1, 1, 1) onto z, the
// third rotates about z by h, and the last two undo the first pair in reverse order. Greys
// therefore stay as they are, and each row sums to 1. With h = 0 the turns cancel to the identity;
// at 2 pi / 3 the matrix only swaps the three channels round in a cycle.
void SpriteWithHue::hueMatrix(float m[9], float h) {
    constexpr float kInvSqrt2 = 0.70710677f, kInvSqrt3 = 0.57735026f, kSqrt2Over3 = 0.8164966f;
    float step[9];
    xRotation(m, kInvSqrt2, kInvSqrt2);
    yRotation(step, -kInvSqrt3, kSqrt2Over3);
    multiply(m, step, m);
    zRotation(step, std::sin(h), std::cos(h));
    multiply(m, step, m);
    yRotation(step, kInvSqrt3, kSqrt2Over3);
    multiply(m, step, m);
    xRotation(step, -kInvSqrt2, kInvSqrt2);
    multiply(m, step, m);
}

void SpriteWithHue::resetProgramCache() {
    delete s_programs;
    s_programs = nullptr;
}

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* sprite = new SpriteWithHue();
    // initWithFile has already set the picture, so the null texture means that only the shader is
    // added.
    if (!sprite->initWithFile(file) || !sprite->initWithHueTexture(nullptr)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture, float hue) {
    if (!texture) return nullptr;
    auto* sprite = new SpriteWithHue();
    // Set before the init, because useProgram uploads the colour matrix from m_hue.
    sprite->m_hue = hue;
    if (!sprite->initWithHueTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool SpriteWithHue::initWithHueTexture(engine::Texture* texture) {
    if (texture) {
        const engine::Size size = texture->getContentSize();
        if (!initWithTexture(texture, engine::Rect(0, 0, size.width, size.height), false)) return false;
    }
    return addShader(kDefaultKey);
}

engine::Program* SpriteWithHue::buildProgram() {
    const engine::Files& files = engine::Files::getInstance();
    const std::string vertex = files.readText(kVertexFile), fragment = files.readText(kFragmentFile);
    if (vertex.empty() || fragment.empty()) {
        spare::logFailure("SpriteWithHue", "hue shader files missing");
        return nullptr;
    }
    return engine::Program::fromSources(vertex, fragment);
}

// The key only picks the cache entry: buildProgram reads the same two files for every key. A
// failed build stores nothing, so the next call tries again.
bool SpriteWithHue::addShader(const std::string& key) {
    auto& cache = programs();
    auto it = cache.find(key);
    engine::Program* program = it != cache.end() ? it->second.get() : nullptr;
    if (!program) {
        program = buildProgram();
        if (!program) return false;
        program->updateUniforms();
        cache[key] = program;
    }
    return useProgram(program);
}

bool SpriteWithHue::initShader() { return useProgram(buildProgram()); }

bool SpriteWithHue::useProgram(engine::Program* program) {
    engine::ProgramState* state = program ? engine::ProgramState::create(program) : nullptr;
    if (!state) return false;
    // The order matters: the locations are read from the state just set, and the two uploads need
    // the locations.
    setProgramState(state);
    getUniformLocations();
    updateColorMatrix();
    updateAlpha();
    return true;
}

void SpriteWithHue::getUniformLocations() {
    engine::ProgramState* state = getProgramState();
    engine::Program* program = state ? state->program() : nullptr;
    m_hueLocation = program ? program->uniformLocation("u_hue") : -1;
    m_alphaLocation = program ? program->uniformLocation("u_alpha") : -1;
}

float SpriteWithHue::alpha() const { return static_cast<float>(getDisplayedOpacity()) / 255.0f; }

void SpriteWithHue::updateColorMatrix() {
    engine::ProgramState* state = getProgramState();
    if (!state) return;
    float m[9];
    hueMatrix(m, m_hue);
    const float a = alpha();
    // Opacity scales the colours too: with hue 0 and a displayed opacity of 128 the diagonal is
    // 128 / 255, about 0.502. A change of opacity therefore has to refresh the matrix as well as
    // "u_alpha".
    for (float& v : m) v *= a;
    state->setUniformMat3(m_hueLocation, m);
}

void SpriteWithHue::updateAlpha() {
    if (engine::ProgramState* state = getProgramState()) state->setUniformFloat(m_alphaLocation, alpha());
}

void SpriteWithHue::setHue(float radians) {
    m_hue = radians;
    updateColorMatrix();
}

void SpriteWithHue::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base class goes first because alpha() reads the displayed opacity. While no program
    // state is set, both uploads do nothing.
    XFPenSprite::updateDisplayedOpacity(parentOpacity);
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::setOpacity(uint8_t opacity) {
    XFPenSprite::setOpacity(opacity);
    updateColorMatrix();
    updateAlpha();
}
