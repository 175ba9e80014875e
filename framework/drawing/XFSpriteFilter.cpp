/*
 * Builds sprites that draw with a different blend equation or through a custom fragment shader.
 * Fragment sources are assembled as strings on first use, compiled by addShader and kept in a
 * cache keyed by name, so sprites with the same filter share one program while each holds its own
 * ProgramState for uniform values. Initialisation loads the texture first, then picks the program,
 * then lets the subclass look up locations or set defaults. At draw time nothing touches GL
 * directly: visit and draw queue commands around the sprite's quad, and these set the equation,
 * mask and uniforms when the renderer reaches them.
 */
#include "framework/drawing/XFSpriteFilter.h"

#include <GLES2/gl2.h>

#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

using engine::Mat4;
using engine::Program;
using engine::ProgramState;
using engine::RefPtr;
using engine::Renderer;

// ------------------------------------------------------------------------------- shader sources

namespace {

// HSL with every channel in 0..1; the hue comes from the largest channel, red first on ties.
// The asset generator copies this raw string into the pack's hue-saturation-lightness shader.
const char* const kHslFunctions = R"(
vec3 rgbToHsl(vec3 c) {
    float mx = max(max(c.r, c.g), c.b);
    float mn = min(min(c.r, c.g), c.b);
    float l = (mx + mn) * 0.5;
    float h = 0.0;
    float s = 0.0;
    if (mx > mn) {
        float d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (c.r >= mx) {
            h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
        } else if (c.g >= mx) {
            h = (c.b - c.r) / d + 2.0;
        } else {
            h = (c.r - c.g) / d + 4.0;
        }
        h /= 6.0;
    }
    return vec3(h, s, l);
}
float hueToChannel(float p, float q, float t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}
vec3 hslToRgb(vec3 hsl) {
    if (hsl.y <= 0.0) return vec3(hsl.z);
    float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
    float p = 2.0 * hsl.z - q;
    return vec3(hueToChannel(p, q, hsl.x + 1.0 / 3.0), hueToChannel(p, q, hsl.x), hueToChannel(p, q, hsl.x - 1.0 / 3.0));
}
)";

const char* const kHeader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
)";

const char* const kHeaderLow = R"(
precision lowp float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
)";

// One of the four HSL transfers: `mix` builds (hue, saturation, lightness) from ht (the sprite's)
// and hm (the mask's).
std::string hslTransfer(const char* mix) {
    // The `mix` text is pasted into the call to hslToRgb, so it must be a GLSL vec3 expression
    // using only ht and hm. Where sprite or mask is fully transparent the sprite's texel passes
    // through unchanged, and elsewhere the alpha comes from the sprite alone.
    return std::string(kHeader) + "uniform sampler2D u_mask;\n" + kHslFunctions +
           "void main() {\n"
           "    vec4 t = texture2D(u_texture, v_texCoord);\n"
           "    vec4 m = texture2D(u_mask, v_texCoord);\n"
           "    if (m.a == 0.0 || t.a == 0.0) {\n"
           "        gl_FragColor = v_color * t;\n"
           "        return;\n"
           "    }\n"
           "    vec3 ht = rgbToHsl(t.rgb);\n"
           "    vec3 hm = rgbToHsl(m.rgb);\n"
           "    gl_FragColor = v_color * vec4(hslToRgb(" +
           mix +
           "), t.a);\n"
           "}\n";
}

// A pure red sprite texel (0, 1, 0.5) under a pure blue mask texel (hue 4/6) becomes (0.667, 1,
// 0.5), which converts back to pure blue.
const std::string& hueSource() {
    // The static string is built on the first call and lives until the program ends, so the
    // c_str() pointers that getShaderFrag hands out stay valid. The other source functions rely on
    // the same thing.
    static const std::string s = hslTransfer("vec3(hm.x, ht.y, ht.z)");
    return s;
}
// A grey mask has saturation 0 and turns the sprite grey at its own lightness. A grey sprite texel
// has hue 0, so a coloured mask pushes it towards red, not towards the mask's colour.
const std::string& saturationSource() {
    static const std::string s = hslTransfer("vec3(ht.x, hm.y, ht.z)");
    return s;
}
// A grey mask removes the sprite's colour here as well, since its saturation of 0 makes hslToRgb
// return the lightness in all three channels.
const std::string& colorSource() {
    static const std::string s = hslTransfer("vec3(hm.x, hm.y, ht.z)");
    return s;
}
// A white mask texel (lightness 1) gives white and a black one gives black, whatever the sprite's
// hue and saturation.
const std::string& luminositySource() {
    static const std::string s = hslTransfer("vec3(ht.x, ht.y, hm.z)");
    return s;
}

// An opaque white mask leaves the sprite as it is, and a mask channel of 0.5 takes 0.8 down to
// 0.4. Mask alpha counts too, so a transparent mask texel hides the sprite there.
const std::string& screenSource() {
    static const std::string s = std::string(kHeaderLow) + R"(
uniform sampler2D u_mask;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord);
}
)";
    return s;
}

// The result is never darker than either input: 0.5 with 0.5 gives 1 - 0.5 * 0.5 = 0.75, and a
// black mask changes nothing. Mask alpha is not read.
const std::string& multiplySource() {
    static const std::string s = std::string(kHeaderLow) + R"(
uniform sampler2D u_mask;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_color * vec4(vec3(1.0) - (vec3(1.0) - t.rgb) * (vec3(1.0) - m.rgb), t.a);
}
)";
    return s;
}

// The sprite's channel, not the mask's, picks the branch, and both branches give m at t = 0.5, so
// there is no jump. A mask of 0.5 is neutral: 0.25 stays 0.25 and 0.75 stays 0.75.
const std::string& overlaySource() {
    static const std::string s = std::string(kHeaderLow) + R"(
uniform sampler2D u_mask;
float overlay(float t, float m) {
    return t < 0.5 ? 2.0 * t * m : 1.0 - 2.0 * (1.0 - t) * (1.0 - m);
}
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_color * vec4(overlay(t.r, m.r), overlay(t.g, m.g), overlay(t.b, m.b), t.a);
}
)";
    return s;
}

// Hue comes from c_mask, while saturation and lightness are the products of sprite, mask colour
// and scale. A mask colour of lightness 0.5 therefore halves the sprite's lightness, and an
// l_scale of 2 makes up for it.
const std::string& colorHslSource() {
    static const std::string s = std::string(kHeader) + "uniform float s_scale;\nuniform float l_scale;\n"
                                                        "uniform vec3 c_mask;\n" +
                                 kHslFunctions + R"(
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec3 k = rgbToHsl(c_mask);
    vec3 ht = rgbToHsl(t.rgb);
    gl_FragColor = v_color * vec4(hslToRgb(vec3(k.x, k.y * ht.y * s_scale, ht.z * k.z * l_scale)), t.a);
}
)";
    return s;
}

// GLSL ES 1.00 loops need constant bounds: the loops run to a fixed cap and stop early.
const std::string& blurSource() {
    // Weights fall linearly from the centre to 0 at distance r, so sampling starts one step inside
    // -r. Radius 5 with step 5/3 visits -10/3, -5/3, 0, 5/3 and 10/3 on each axis, 25 samples in
    // all. A whole sample count n takes 2n - 1 steps per axis, so 32 is the largest that fits the
    // cap of 64. When no sample was gathered, the plain texel is used instead of dividing by zero.
    static const std::string s = std::string(kHeader) + R"(
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;
uniform float sampleStep;
void main() {
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    float r = blurRadius;
    float step = sampleStep;
    float x = -r + step;
    for (int i = 0; i < 64; i++) {
        if (x >= r) break;
        float y = -r + step;
        for (int j = 0; j < 64; j++) {
            if (y >= r) break;
            float w = (r - abs(x)) * (r - abs(y));
            sum += texture2D(u_texture, v_texCoord + vec2(x * resolution.x, y * resolution.y)) * w;
            weights += w;
            y += step;
        }
        x += step;
    }
    gl_FragColor = (weights > 0.0 ? sum / weights : texture2D(u_texture, v_texCoord)) * v_color;
}
)";
    return s;
}

const std::string& blurQuickSource() {
    // The divisor 225 is the sum of the weights: one axis adds 5/3 + 10/3 + 5 + 10/3 + 5/3 = 15,
    // and 15 * 15 = 225. Changing the radius, the step or the loop count means recomputing it, or
    // the image gets brighter or darker.
    static const std::string s = std::string(kHeader) + R"(
uniform vec2 resolution;
void main() {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 5; i++) {
        float dx = (float(i) - 2.0) * (5.0 / 3.0);
        for (int j = 0; j < 5; j++) {
            float dy = (float(j) - 2.0) * (5.0 / 3.0);
            float w = (5.0 - abs(dx)) * (5.0 - abs(dy));
            sum += texture2D(u_texture, v_texCoord + vec2(dx * resolution.x, dy * resolution.y)) * w;
        }
    }
    gl_FragColor = sum / 225.0 * v_color;
}
)";
    return s;
}

const std::string& mosaicSource() {
    // `o` is the fragment's position inside its cell, taken from window coordinates, which is what
    // ties the grid to the screen. A cell size of 12 adds up 144 samples and divides by 144.
    static const std::string s = std::string(kHeader) + R"(
uniform vec2 resolution;
uniform float mosaic;
void main() {
    vec2 o = mod(gl_FragCoord.xy, mosaic);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 64; i++) {
        if (float(i) >= mosaic) break;
        for (int j = 0; j < 64; j++) {
            if (float(j) >= mosaic) break;
            sum += texture2D(u_texture, v_texCoord - (o + vec2(float(i), float(j))) / resolution);
        }
    }
    gl_FragColor = sum / (mosaic * mosaic);
}
)";
    return s;
}

const std::string& graySource() {
    // The three weights add up to 1, so white stays white, while pure green becomes 0.587. The
    // vertex colour is multiplied in first, so a tint affects the grey level but leaves no colour
    // behind.
    static const std::string s = std::string(kHeader) + R"(
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)";
    return s;
}

// A missing texture or a side that is not positive counts as 1, so callers may divide by the
// result.
engine::Vec2 textureSizeOf(const engine::Sprite* sprite) {
    const engine::Texture* texture = sprite->getTexture();
    if (!texture) return engine::Vec2(1, 1);
    const engine::Size size = texture->getContentSize();
    return engine::Vec2(size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1);
}

}  // namespace

// ------------------------------------------------------------------------------- blend equation

XFSpriteBlendEquation* XFSpriteBlendEquation::create(const char* file) {
    auto* sprite = new XFSpriteBlendEquation();
    // A null path is replaced first, because building a std::string from a null pointer is
    // undefined.
    sprite->initWithFile(file ? file : "", true);
    sprite->autorelease();
    return sprite;
}

XFSpriteBlendEquation::~XFSpriteBlendEquation() = default;

// Subtract gives source minus destination, reverse subtract gives destination minus source, each
// after the blend factors. The mode is read when the command runs, not when visit queues it.
void XFSpriteBlendEquation::onBeforeVisitScissor() {
    if (m_blendEquationMode == kModeSubtract) {
        glBlendEquation(GL_FUNC_SUBTRACT);
    } else if (m_blendEquationMode == kModeReverseSubtract) {
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    }
}

void XFSpriteBlendEquation::onAfterVisitScissor() {
    // The blend equation is global GL state, so leaving it changed would affect whatever is drawn
    // next.
    if (m_blendEquationMode != kModeAdd) glBlendEquation(GL_FUNC_ADD);
}

void XFSpriteBlendEquation::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible() || !renderer) return;
    // The commands run after visit has returned, so each lambda holds a reference that keeps the
    // sprite alive until then.
    RefPtr<XFSpriteBlendEquation> self(this);
    renderer->addCustom(getGlobalZOrder(), [self] { self->onBeforeVisitScissor(); });
    XFSprite::visit(renderer, parentTransform, parentFlags);
    renderer->addCustom(getGlobalZOrder(), [self] { self->onAfterVisitScissor(); });
}

// ------------------------------------------------------------------------------- shader sprite

std::unordered_map<std::string, RefPtr<Program>>* XFSpriteShader::s_glProgramCache = nullptr;

// The name alone is the cache key. Once a program exists under it, a different fragmentSource
// passed with the same name is ignored.
Program* XFSpriteShader::addShader(const std::string& name, const std::string& fragmentSource) {
    if (!s_glProgramCache) s_glProgramCache = new std::unordered_map<std::string, RefPtr<Program>>();
    auto found = s_glProgramCache->find(name);
    if (found != s_glProgramCache->end()) return found->second.get();
    auto* program = new Program();
    if (!program->initWithSources(engine::shader::kPositionTextureColorNoMvpVert, fragmentSource)) {
        delete program;
        return nullptr;
    }
    // Attribute locations only take effect at the next link, so they are bound before it. The
    // numbers must match the attribute slots used for the sprite's vertex data.
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_color", 1);
    program->bindAttribLocation("a_texCoord", 2);
    if (!program->link()) {
        delete program;
        return nullptr;
    }
    // Uniform locations exist only after a successful link.
    program->updateUniforms();
    // The cache keeps its own reference, so callers get a borrowed pointer and must not release
    // it.
    RefPtr<Program> held = RefPtr<Program>::adopt(program);
    (*s_glProgramCache)[name] = held;
    return program;
}

Program* XFSpriteShader::getShader(const std::string& name) {
    if (!s_glProgramCache) return nullptr;
    auto found = s_glProgramCache->find(name);
    return found == s_glProgramCache->end() ? nullptr : found->second.get();
}

XFSpriteShader::~XFSpriteShader() = default;

// The next onDraw picks up the new texture, with no need to initialise the shader again.
void XFSpriteShader::setMaskTexture(engine::Texture* texture) { m_maskTexture = texture; }

// Needs a fully constructed object, since name and source come from the subclass's virtual
// methods. Without a texture it fails, and that makes the calling initialiser fail too.
bool XFSpriteShader::initShader() {
    if (!getTexture()) return false;
    Program* program = addShader(getShaderName(), getShaderFrag());
    if (!program) return false;
    m_maskLocation = program->uniformLocation("u_mask");
    // Each sprite gets its own state because the program is shared: two blur sprites can then use
    // different radii.
    setProgramState(ProgramState::create(program));
    m_shaderReady = true;
    // Runs last because overrides may read the program back through getProgramState, as
    // XFSpriteShaderColorHSL does.
    onInitShaderEnded();
    return true;
}

bool XFSpriteShader::initWithFile(const std::string& file, bool premultiplied) {
    return XFSprite::initWithFile(file, premultiplied) && initShader();
}

bool XFSpriteShader::initWithFile(const std::string& file, const engine::Rect& rect, bool premultiplied) {
    return XFSprite::initWithFile(file, rect, premultiplied) && initShader();
}

bool XFSpriteShader::initWithShaderTexture(engine::Texture* texture) {
    return initWithTexture(texture) && initShader();
}

void XFSpriteShader::onDraw(const Mat4& transform, uint32_t flags) {
    (void)transform;
    (void)flags;
    ProgramState* state = getProgramState();
    if (!state) return;
    // Texture unit 1 is used for the mask so that unit 0 stays free for the sprite's own texture.
    // Programs without u_mask skip this step.
    if (m_maskTexture && m_maskLocation != -1) state->setUniformTexture("u_mask", m_maskTexture.get(), 1);
    onDrawBindParameters(state);
    // The renderer applies the state with the sprite's quad right after this command.
}

void XFSpriteShader::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer) return;
    RefPtr<XFSpriteShader> self(this);
    // Queued before the base class queues the quad, so the uniforms are in place when the quad is
    // drawn. The transform is captured by value because the caller's matrix may be gone by then.
    renderer->addCustom(getGlobalZOrder(), [self, transform, flags] { self->onDraw(transform, flags); });
    XFSprite::draw(renderer, transform, flags);
}

// ------------------------------------------------------------------------------- filters

const char* XFSpriteShaderHue::getShaderFrag() const { return hueSource().c_str(); }
// These names are the keys in the program cache, so each filter needs its own. Two classes
// returning the same name would both draw with whichever program was made first.
const char* XFSpriteShaderHue::getShaderName() const { return "hue"; }
const char* XFSpriteShaderSaturation::getShaderFrag() const { return saturationSource().c_str(); }
const char* XFSpriteShaderSaturation::getShaderName() const { return "saturation"; }
const char* XFSpriteShaderColor::getShaderFrag() const { return colorSource().c_str(); }
const char* XFSpriteShaderColor::getShaderName() const { return "color"; }
const char* XFSpriteShaderLuminosity::getShaderFrag() const { return luminositySource().c_str(); }
const char* XFSpriteShaderLuminosity::getShaderName() const { return "luminosity"; }
const char* XFSpriteShaderScreen::getShaderFrag() const { return screenSource().c_str(); }
const char* XFSpriteShaderScreen::getShaderName() const { return "screen"; }
const char* XFSpriteShaderMultiply::getShaderFrag() const { return multiplySource().c_str(); }
const char* XFSpriteShaderMultiply::getShaderName() const { return "multiply"; }
const char* XFSpriteShaderOverlay::getShaderFrag() const { return overlaySource().c_str(); }
const char* XFSpriteShaderOverlay::getShaderName() const { return "overlay"; }

const char* XFSpriteShaderColorHSL::getShaderFrag() const { return colorHslSource().c_str(); }
const char* XFSpriteShaderColorHSL::getShaderName() const { return "colorhsl"; }

// Locations are looked up once here, so each draw can set the uniforms without searching by name.
void XFSpriteShaderColorHSL::onInitShaderEnded() {
    Program* program = getProgramState()->program();
    m_sScaleLocation = program->uniformLocation("s_scale");
    m_lScaleLocation = program->uniformLocation("l_scale");
    m_cMaskLocation = program->uniformLocation("c_mask");
}

void XFSpriteShaderColorHSL::onDrawBindParameters(ProgramState* state) {
    state->setUniformFloat(m_sScaleLocation, m_saturationScale);
    state->setUniformFloat(m_lScaleLocation, m_luminosityScale);
    state->setUniformVec3(m_cMaskLocation, engine::Vec3(m_maskColor[0], m_maskColor[1], m_maskColor[2]));
}

// Until this is called the mask colour is black, whose lightness of 0 makes the sprite draw black.
void XFSpriteShaderColorHSL::setMaskColor(const engine::Color3B& color) {
    m_maskColor[0] = color.r / 255.0f;
    m_maskColor[1] = color.g / 255.0f;
    m_maskColor[2] = color.b / 255.0f;
}

// Makes the program available without a sprite. The name has to equal getShaderName so that both
// routes reach the same cache entry. This overload also hides the base class's getShader(name)
// within the class.
Program* XFSpriteShaderBlur::getShader() { return addShader("blur", blurSource()); }
const char* XFSpriteShaderBlur::getShaderFrag() const { return blurSource().c_str(); }
const char* XFSpriteShaderBlur::getShaderName() const { return "blur"; }

void XFSpriteShaderBlur::onInitShaderEnded() {
    m_blurRadius = 5;
    m_sampleNum = 3;
}

void XFSpriteShaderBlur::onDrawBindParameters(ProgramState* state) {
    const engine::Vec2 size = textureSizeOf(this);
    // Here `resolution` is the size of one texel in texture coordinates: a 200 x 100 texture gives
    // (0.005, 0.01). The shader multiplies by it.
    state->setUniformVec2("resolution", engine::Vec2(1 / size.x, 1 / size.y));
    state->setUniformFloat("blurRadius", m_blurRadius);
    state->setUniformFloat("sampleNum", m_sampleNum);
    // With the defaults this is 5 / 3. The setter keeps the count above 1, so the division is
    // always defined.
    state->setUniformFloat("sampleStep", m_blurRadius / m_sampleNum);
}

void XFSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0) m_blurRadius = radius;
}

void XFSpriteShaderBlur::setBlurSampleNum(float count) {
    // At a count of 1 the step equals the radius and only the centre texel would be sampled, which
    // is no blur at all.
    if (count > 1) m_sampleNum = count;
}

Program* XFSpriteShaderBlurQuick::getShader() { return addShader("blurQuick", blurQuickSource()); }
const char* XFSpriteShaderBlurQuick::getShaderFrag() const { return blurQuickSource().c_str(); }
const char* XFSpriteShaderBlurQuick::getShaderName() const { return "blurQuick"; }

void XFSpriteShaderBlurQuick::onDrawBindParameters(ProgramState* state) {
    const engine::Vec2 size = textureSizeOf(this);
    state->setUniformVec2("resolution", engine::Vec2(1 / size.x, 1 / size.y));
}

Program* XFSpriteShaderMosaic::getShader() { return addShader("mosaic", mosaicSource()); }
const char* XFSpriteShaderMosaic::getShaderFrag() const { return mosaicSource().c_str(); }
const char* XFSpriteShaderMosaic::getShaderName() const { return "mosaic"; }

void XFSpriteShaderMosaic::onInitShaderEnded() { m_mosaic = 12; }

void XFSpriteShaderMosaic::onDrawBindParameters(ProgramState* state) {
    // Unlike in the blurs, `resolution` is the texture size itself, because the mosaic shader
    // divides by it.
    state->setUniformVec2("resolution", textureSizeOf(this));
    state->setUniformFloat("mosaic", m_mosaic);
}

void XFSpriteShaderMosaic::setMosaic(float cell) {
    if (cell > 0) m_mosaic = cell;
}

// ------------------------------------------------------------------------------- grey

XFSpriteShaderGray* XFSpriteShaderGray::create(const std::string& file) {
    auto* sprite = new XFSpriteShaderGray();
    // The object is not in the autorelease pool yet, so a failed load deletes it directly.
    if (!sprite->initWithFile(file, true)) {
        delete sprite;
        return nullptr;
    }
    sprite->onInit();
    sprite->autorelease();
    return sprite;
}

// Qualified because this class derives from XFSprite, not from XFSpriteShader. It still shares
// that class's cache, under the name "gray".
Program* XFSpriteShaderGray::getShader() { return XFSpriteShader::addShader("gray", graySource()); }
const char* XFSpriteShaderGray::getShaderFrag() { return graySource().c_str(); }

// create calls this only after the image has loaded, and an override that leaves out this call
// gets a sprite in its normal colours.
void XFSpriteShaderGray::onInit() { setGrayEnabled(true, true); }
