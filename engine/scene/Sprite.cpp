/*
 * Draws a rectangle of a texture as one coloured quad. The create functions go through make() to
 * an init method, which sets the texture, the blend that suits it and the rectangle; setters then
 * change those fields, and getQuad() derives positions, texture coordinates and colour from them
 * on each call. draw() transforms a copy of that quad and queues it. The blend and
 * m_opacityModifyRGB belong together and are set as a pair whenever the texture changes.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TimelineTextureHook.h"

namespace engine {

namespace {
const char* kTag = "Sprite";

// Editor timelines change a sprite's image through the texture-frame hook. Installed while the
// program starts, so a setter that other code installs later replaces it.
[[maybe_unused]] const bool s_timelineHookInstalled = (installTimelineTextureHook(), true);

// Allocates, runs the given init method and autoreleases; when init fails the sprite is deleted
// and null returned. The template arguments written out by the callers select which overload of an
// init method is meant.
template <class... Args>
Sprite* make(bool (Sprite::*initFn)(Args...), Args... args) {
    auto* sprite = new Sprite();
    if (!(sprite->*initFn)(args...)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() { return make<>(&Sprite::init); }
Sprite* Sprite::create(const std::string& file) { return make<const std::string&>(&Sprite::initWithFile, file); }
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make<const std::string&, const Rect&>(&Sprite::initWithFile, file, rect);
}
Sprite* Sprite::createWithTexture(Texture* texture) { return make<Texture*>(&Sprite::initWithTexture, texture); }
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return make<Texture*, const Rect&, bool>(&Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

Sprite::Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }
Sprite::~Sprite() = default;

// Run at the start of init and initWithTexture, so a sprite initialised again loses its old flips,
// tint and trim offset. An offset must therefore be set after those calls, as initWithSpriteFrame
// does.
void Sprite::resetDisplay() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setColor(Color3B::WHITE);
    setOpacity(255);
    m_flippedX = m_flippedY = false;
    m_offset = Vec2::ZERO;
}

bool Sprite::init() {
    resetDisplay();
    m_texture = nullptr;
    m_rotated = false;
    setTextureRect(Rect::ZERO);
    updateBlendFromTexture();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance().load(file);
    if (!texture) {
        logf(kLogError, kTag, "cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().load(file);
    if (!texture) {
        logf(kLogError, kTag, "cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture* texture) {
    // Checked here as well because the next line reads the texture's size before the other
    // overload can test it.
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log(kLogError, kTag, "no texture");
        return false;
    }
    resetDisplay();
    m_texture = texture;
    updateBlendFromTexture();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log(kLogError, kTag, "no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture made the content size that of the trimmed rectangle; this second call
    // replaces it with the untrimmed size, which getQuad needs to place the picture.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    setOffsetFromCenter(frame->getOffset());
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Frames from the same texture leave the blend as it is; only a new texture has it chosen
    // again. Colour, opacity, flips and anchor are kept, unlike in initWithSpriteFrame.
    if (frame->getTexture() != m_texture.get()) {
        m_texture = frame->getTexture();
        updateBlendFromTexture();
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    setOffsetFromCenter(frame->getOffset());
}

// Picks the blend by how the texture stores alpha. With a premultiplied texture the vertex colours
// must be premultiplied too, so m_opacityModifyRGB makes getQuad scale them.
void Sprite::updateBlendFromTexture() {
    const bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    // An untextured sprite keeps the straight default until it gets a texture.
    if (m_texture && premultiplied) {
        m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
        m_opacityModifyRGB = true;
    } else {
        m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        m_opacityModifyRGB = false;
    }
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    updateBlendFromTexture();
    // Only a sprite with no rectangle yet, such as one from create(), takes the whole picture.
    // Otherwise the old rectangle stays, even if the new texture has another size.
    if (texture && m_rect.size == Size::ZERO) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    // A failed load leaves the current texture in place.
    if (Texture* texture = TextureCache::getInstance().load(file)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setOffsetFromCenter(const Vec2& offset) { m_offset = offset; }

void Sprite::setFlippedX(bool flipped) { m_flippedX = flipped; }
void Sprite::setFlippedY(bool flipped) { m_flippedY = flipped; }

void Sprite::setProgramState(ProgramState* state) { m_state = state; }

ProgramState* Sprite::getProgramState() const {
    // Made on first use and then kept, unless setProgramState supplied one. The result can still
    // be null, which draw() checks.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    return m_state.get();
}

// The result refers to m_quad, which the next call rewrites, so a caller that wants to change or
// keep it must copy it.
const Quad& Sprite::getQuad() const {
    // Placement: the rectangle centred in the content size, moved by the trim offset (mirrored
    // with the flips).
    const Vec2 offset(m_flippedX ? -m_offset.x : m_offset.x, m_flippedY ? -m_offset.y : m_offset.y);
    // A 40 x 30 rectangle in a 64 x 64 content size with offset (2, -3) starts at x 12 + 2 = 14
    // and y 17 - 3 = 14. Flipped in x, it starts at 12 - 2 = 10.
    const float x0 = (m_contentSize.width - m_rect.size.width) / 2 + offset.x;
    const float y0 = (m_contentSize.height - m_rect.size.height) / 2 + offset.y;
    const float x1 = x0 + m_rect.size.width;
    const float y1 = y0 + m_rect.size.height;

    // Texture coordinates of a point (s, t) of the picture, s rightwards, t downwards, both 0..1.
    // A rotated frame is stored turned 90 degrees clockwise: its width runs down the sheet.
    const float w = m_texture ? float(m_texture->pixelsWide()) : 1.f;
    const float h = m_texture ? float(m_texture->pixelsHigh()) : 1.f;
    auto uv = [&](float s, float t, float& u, float& v) {
        // Flips come before the rotation, while s and t still follow the axes of the upright
        // picture.
        if (m_flippedX) s = 1 - s;
        if (m_flippedY) t = 1 - t;
        if (m_rotated) {
            // The rectangle's size is that of the upright picture, so on the sheet it covers
            // height across and width down. For origin (100, 50) and size 40 x 30, the picture's
            // top-left reads pixel (130, 50) and its bottom-right (100, 90).
            u = (m_rect.origin.x + (1 - t) * m_rect.size.height) / w;
            v = (m_rect.origin.y + s * m_rect.size.width) / h;
        } else {
            u = (m_rect.origin.x + s * m_rect.size.width) / w;
            v = (m_rect.origin.y + t * m_rect.size.height) / h;
        }
    };

    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (m_opacityModifyRGB) {
        const unsigned a = color.a;
        // Integer division rounds down: 200 at alpha 128 becomes 100. At alpha 255 the colour is
        // unchanged.
        color.r = static_cast<uint8_t>(color.r * a / 255);
        color.g = static_cast<uint8_t>(color.g * a / 255);
        color.b = static_cast<uint8_t>(color.b * a / 255);
    }
    m_quad.tl = {x0, y1, 0, color, 0, 0};
    m_quad.bl = {x0, y0, 0, color, 0, 0};
    m_quad.tr = {x1, y1, 0, color, 0, 0};
    m_quad.br = {x1, y0, 0, color, 0, 0};
    // t runs downwards while y runs upwards, so t 0 goes with the top vertices at y1.
    uv(0, 0, m_quad.tl.u, m_quad.tl.v);
    uv(0, 1, m_quad.bl.u, m_quad.bl.v);
    uv(1, 0, m_quad.tr.u, m_quad.tr.v);
    uv(1, 1, m_quad.br.u, m_quad.br.v);
    return m_quad;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || !m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    ProgramState* state = getProgramState();
    if (!state) return;
    // A copy, so m_quad stays in node space. The positions are transformed here because addQuads
    // is given no transform.
    Quad q = getQuad();
    for (Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        const Vec3 p = transform.transformPoint(Vec3(v->x, v->y, v->z));
        v->x = p.x;
        v->y = p.y;
        v->z = p.z;
    }
    renderer->addQuads(m_globalZOrder, m_texture.get(), state, m_blend, &q, 1);
}

}  // namespace engine
