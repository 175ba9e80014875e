/*
 * Builds a glow in two offscreen passes and draws it beneath the sprite's own image. initGlow
 * prepares the textures, shader states and helper sprites once; draw then runs the brightness pass
 * when m_litDone is false, the blur pass on each draw with the glow enabled, and the sprite itself
 * last. update moves the value that scales the blur radius, so a pulse needs no new brightness
 * pass.
 */
#include "scene/color/CGlow.h"

#include <cmath>

#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "scene/color/PackProgram.h"

namespace {
// Samples per axis and side of the blur.
constexpr float kSampleNum = 3.0f;
}  // namespace

CGlow* CGlow::create(const std::string& file, bool premultiplied) {
    auto* sprite = new CGlow();
    if (!sprite->initWithFile(file, premultiplied)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

CGlow::~CGlow() = default;

bool CGlow::initWithFile(const std::string& file, bool premultiplied) {
    // The base initialisation comes first because initGlow reads the texture and content size it
    // sets.
    return XFSprite::initWithFile(file, premultiplied) && initGlow();
}

bool CGlow::initGlow() {
    engine::Texture* texture = getTexture();
    if (!texture) return false;
    const engine::Size size = getContentSize();
    m_width = size.width;
    m_height = size.height;
    const int w2 = static_cast<int>(std::lround(2 * m_width));
    const int h2 = static_cast<int>(std::lround(2 * m_height));
    m_lit = engine::RenderTexture::create(w2, h2);
    m_halo = engine::RenderTexture::create(w2, h2);
    if (!m_lit || !m_halo) return false;

    engine::Program* brightness = loadPackProgram(kBrightnessProgram, kBrightnessFile, "CGlow");
    engine::Program* blur = loadPackProgram(kBlurProgram, kBlurFile, "CGlow");
    if (!brightness || !blur) return false;
    m_brightnessState = engine::ProgramState::create(brightness);
    m_blurState = engine::ProgramState::create(blur);
    if (!m_brightnessState || !m_blurState) return false;
    // Locations are looked up once here, so draw can set the uniforms by number.
    m_glowColorLocation = brightness->uniformLocation("glowcolor");
    m_resolutionLocation = blur->uniformLocation("resolution");
    m_blurRadiusLocation = blur->uniformLocation("blurRadius");
    m_sampleNumLocation = blur->uniformLocation("sampleNum");

    // The lit pass draws this sprite's own quad, moved into the middle of the larger texture,
    // replacing what is there.
    m_litSource = engine::Sprite::createWithTexture(texture, getTextureRect(), isTextureRectRotated());
    if (!m_litSource) return false;
    m_litSource->setAnchorPoint(engine::Vec2(0, 0));
    // Leaves a margin of half the sprite's size on each side for the blur to spread into: a sprite
    // 100 wide covers 50 to 150 of a texture 200 wide.
    m_litSource->setPosition(m_width / 2, m_height / 2);
    m_litSource->setBlendFunc(engine::BlendFunc::DISABLE);
    m_litSource->setProgramState(m_brightnessState.get());

    // The blur pass draws the lit texture over the whole halo texture, replacing it; the lit
    // texture is sampled smoothly.
    engine::Sprite* litSprite = m_lit->sprite();
    engine::Sprite* haloSprite = m_halo->sprite();
    if (!litSprite || !haloSprite) return false;
    m_lit->texture()->setSmooth(true);
    litSprite->setAnchorPoint(engine::Vec2(0, 0));
    litSprite->setPosition(0, 0);
    litSprite->setBlendFunc(engine::BlendFunc::DISABLE);
    // With the blur state on the lit texture's sprite, visiting that sprite inside the halo
    // texture is the blur pass.
    litSprite->setProgramState(m_blurState.get());
    // The halo, centred on the sprite, under it.
    haloSprite->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    haloSprite->setPosition(m_width / 2, m_height / 2);

    // Nothing is rendered here; the first draw with the glow enabled fills the lit texture.
    m_litDone = false;
    scheduleUpdate();
    return true;
}

void CGlow::setGlowColor(const engine::Color3B& color) {
    m_glowColor = color;
    // The colour is baked into the lit texture, so it must be drawn again. The range and the
    // animation value feed the blur alone and need no such reset.
    m_litDone = false;
}

void CGlow::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (m_glowEnabled && m_lit && m_halo) {
        const float z = getGlobalZOrder();
        m_lit->setGlobalZOrder(z);
        m_halo->setGlobalZOrder(z);
        const float r = m_glowColor.r / 255.0f, g = m_glowColor.g / 255.0f, b = m_glowColor.b / 255.0f;
        if (!m_litDone) {
            m_brightnessState->setUniformVec3(m_glowColorLocation, engine::Vec3(r, g, b));
            m_litSource->setGlobalZOrder(z);
            // Cleared to the glow colour at zero alpha, so the empty texels around the shape carry
            // that colour and not black when the blur samples them.
            m_lit->beginWithClear(r, g, b, 0);
            m_litSource->visit();
            m_lit->end();
            m_litDone = true;
        }
        m_blurState->setUniformVec2(m_resolutionLocation, engine::Vec2(m_width, m_height));
        // With range 4 and animation value 0.5 the radius is 2.
        m_blurState->setUniformFloat(m_blurRadiusLocation, m_glowRange * m_animValue);
        m_blurState->setUniformFloat(m_sampleNumLocation, kSampleNum);
        engine::Sprite* litSprite = m_lit->sprite();
        litSprite->setGlobalZOrder(z);
        m_halo->beginWithClear(0, 0, 0, 0);
        litSprite->visit();
        m_halo->end();
        engine::Sprite* haloSprite = m_halo->sprite();
        haloSprite->setGlobalZOrder(z);
        // The halo sprite is not a child of this node and is visited by hand, so the dirty flag is
        // forced to make it take up the transform passed in.
        haloSprite->visit(renderer, transform, flags | engine::kFlagTransformDirty);
    }
    XFSprite::draw(renderer, transform, flags);
}

void CGlow::update(float dt) {
    XFSprite::update(dt);
    // Stopping the animation freezes the value, so the halo keeps its current size.
    if (!m_animate) return;
    m_animValue += m_animDirection * dt;
    // The direction is set, not toggled, so a value past the limit keeps heading back however
    // short the next frame is. From 0.99 a step of 0.05 gives 1.04, and the next frame moves down.
    if (m_animValue > 1) m_animDirection = -1;
    if (m_animValue < 0) m_animDirection = 1;
}
