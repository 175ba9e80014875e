/*
 * Bakes a recoloured copy of a sprite into a texture, so the result can be drawn without the
 * adjusting shader. All the generate functions lead to createSprbyHS; the InMap forms first look
 * in a cache by key and store what they make. The cache holds raw pointers with one manual retain
 * each, given back in clear.
 */
#include "scene/color/HSLSprGenerator.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/nodes/XFSprite.h"
#include "scene/color/ColorAdjustableSpr.h"
#include "framework/reset/GameReset.h"

namespace {
// The generator exists from the moment the library is loaded.
const bool s_generatorBuilt = (HSLSprGenerator::getInstance(), true);
const bool s_reset =
    game_reset::add(game_reset::kScene, "HSLSprGenerator", [] { HSLSprGenerator::getInstance().clear(); });
}  // namespace

HSLSprGenerator::HSLSprGenerator() { Singleton<HSLSprGenerator>::ms_Singleton = this; }

HSLSprGenerator::~HSLSprGenerator() {
    clear();
    if (Singleton<HSLSprGenerator>::ms_Singleton == this) Singleton<HSLSprGenerator>::ms_Singleton = nullptr;
}

void HSLSprGenerator::clear() {
    engine::Director* director = engine::Director::peekInstance();
    // Sprites are released while the director exists and has not ended. Otherwise, as can happen
    // when the static instance is destroyed at exit, the entries are just dropped.
    if (director && !director->isEnded()) {
        for (auto& entry : m_cache) entry.second->release();
    }
    m_cache.clear();
}

HSLSprGenerator& HSLSprGenerator::getInstance() {
    // Built on the first call, so static initialisers elsewhere can call this whatever order they
    // run in.
    static HSLSprGenerator s_instance;
    (void)s_generatorBuilt;
    return s_instance;
}

XFSprite* HSLSprGenerator::createSprbyHS(engine::Sprite* source, float hue, float saturation, float lightness) {
    if (!source || !source->getTexture()) return nullptr;
    const engine::Size size = source->getContentSize();
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    // Checked after rounding, so a source 0.4 wide rounds to 0 and gives null.
    if (width <= 0 || height <= 0) return nullptr;
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return nullptr;

    ColorAdjustableSpr* adjust = ColorAdjustableSpr::createWithTexture(source->getTexture());
    if (!adjust) return nullptr;
    // Writes the shader's output with its alpha unchanged, not blended with the cleared texture.
    adjust->setBlendFunc(engine::BlendFunc::DISABLE);
    // Puts the sprite's lower left corner at the origin, so that it starts at the corner of the
    // target.
    adjust->setIgnoreAnchorPointForPosition(true);
    // Render textures keep GL row order (bottom row first); drawn mirrored, the image's top row
    // lands in texture row 0, as it would from an image file.
    adjust->setFlippedY(true);
    adjust->setHue(hue);
    adjust->setSat(saturation);
    adjust->setL(lightness);

    target->beginWithClear(0, 0, 0, 0);
    adjust->engine::Node::visit();
    target->end();
    target->texture()->setSmooth(true);
    // Runs the queued drawing now, so the texture is filled before the copy is handed out.
    engine::Renderer::getInstance()->render();

    XFSprite* copy = XFSprite::createWithTexture(target->texture());
    if (!copy) return nullptr;
    // Scale is the one placement value carried over; the caller sets position, rotation and
    // parent.
    copy->setScale(source->getScaleX(), source->getScaleY());
    copy->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    copy->setOpacityModifyRGB(true);
    return copy;
}

XFSprite* HSLSprGenerator::generateSprbyHS(engine::Sprite* source, float hue, float saturation, float lightness) {
    return createSprbyHS(source, hue, saturation, lightness);
}

XFSprite* HSLSprGenerator::generateSprbyHS(const std::string& file, float hue, float saturation, float lightness) {
    // A file that does not load gives a null source, which createSprbyHS turns into a null result.
    return createSprbyHS(XFSprite::create(file, true), hue, saturation, lightness);
}

XFSprite* HSLSprGenerator::getGeneratedSprByKey(const std::string& key) const {
    const auto it = m_cache.find(key);
    return it == m_cache.end() ? nullptr : it->second;
}

XFSprite* HSLSprGenerator::store(const std::string& key, XFSprite* sprite) {
    // A failure is not cached, so the next request with that key tries again.
    if (!sprite) return nullptr;
    sprite->retain();
    // Both callers have found the key absent before coming here, so no retained sprite is
    // overwritten. Any new caller must check too, as the assignment does not release an earlier
    // entry.
    m_cache[key] = sprite;
    return sprite;
}

XFSprite* HSLSprGenerator::generateSprbyHSInMap(engine::Sprite* source, const std::string& key, float hue,
                                                float saturation, float lightness) {
    // The key alone decides a hit: asking for "a" with hue 30 and then with hue 90 returns the
    // first sprite, the same object, still at hue 30. Callers that need both must use different
    // keys.
    if (XFSprite* cached = getGeneratedSprByKey(key)) return cached;
    return store(key, createSprbyHS(source, hue, saturation, lightness));
}

XFSprite* HSLSprGenerator::generateSprbyHSInMap(const std::string& file, const std::string& key, float hue,
                                                float saturation, float lightness) {
    // Looked up before the file is touched, so a hit loads no image.
    if (XFSprite* cached = getGeneratedSprByKey(key)) return cached;
    return store(key, generateSprbyHS(file, hue, saturation, lightness));
}
