/*
 * Shows an image that can be swapped for a placeholder and loaded again later by name.
 * m_spriteFileName says what to load, m_fromSpriteFrame whether to look in the frame cache or the
 * texture cache, and m_spriteLoaded whether a load is done or under way. Suffix changes and the
 * enabled state end up in loadSpriteTexture, which saves and restores the sprite's look around the
 * new image. An asynchronous load holds a reference to the sprite until one of its callbacks
 * releases it.
 */
#include "framework/nodes/XFSprite.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"

using engine::Rect;
using engine::Texture;

namespace {

// Straight alpha for the loads made while it lives (the switch is on again afterwards).
class StraightAlphaScope {
public:
    // The switch is global to Image, so the scope affects only decoding that happens before it
    // ends; with straight false it touches nothing.
    explicit StraightAlphaScope(bool straight) : m_straight(straight) {
        if (m_straight) engine::Image::setPremultipliedAlphaEnabled(false);
    }
    ~StraightAlphaScope() {
        if (m_straight) engine::Image::setPremultipliedAlphaEnabled(true);
    }
    // A copy's destructor would turn the switch back on while the first scope still lives.
    StraightAlphaScope(const StraightAlphaScope&) = delete;
    StraightAlphaScope& operator=(const StraightAlphaScope&) = delete;

private:
    bool m_straight;
};

// What a new texture or frame must not change: re-initialising an engine sprite resets these.
struct Look {
    // Has to be built before the re-initialisation, as it copies the values that would be lost.
    explicit Look(const engine::Sprite& s)
        : anchor(s.getAnchorPoint()),
          opacity(s.getOpacity()),
          color(s.getColor()),
          flipX(s.isFlippedX()),
          flipY(s.isFlippedY()) {}
    void restore(engine::Sprite& s) const {
        s.setAnchorPoint(anchor);
        s.setOpacity(opacity);
        s.setColor(color);
        s.setFlippedX(flipX);
        s.setFlippedY(flipY);
    }
    engine::Vec2 anchor;
    uint8_t opacity;
    engine::Color3B color;
    bool flipX, flipY;
};

// A leading '|' means that the suffix is a complete file name: separator "|" with suffix "b.png"
// loads b.png itself.
bool isWholeNameSeparator(const std::string& separator) { return !separator.empty() && separator[0] == '|'; }

}  // namespace

// ------------------------------------------------------------------------------- creation

XFSprite* XFSprite::create() { return engine::createAutoreleased<XFSprite>(); }

XFSprite* XFSprite::create(const std::string& file, bool premultiplied) {
    return engine::createAutoreleasedWith(new XFSprite(),
                                          [&](XFSprite* object) { return object->initWithFile(file, premultiplied); });
}

XFSprite* XFSprite::spriteWithoutLoad(const std::string& file) {
    XFSprite* sprite = create();
    if (!sprite) return nullptr;
    // Only the name is kept; the loaded flag ends up false, so a later loadSpriteTexture fetches
    // the real image.
    sprite->m_spriteFileName = file;
    sprite->loadLazySpriteTexture();
    return sprite;
}

XFSprite* XFSprite::createWithTexture(Texture* texture, const std::string& name) {
    if (!texture) return nullptr;
    auto* sprite = engine::createAutoreleasedWith(new XFSprite(),
                                                  [&](XFSprite* object) { return object->initWithTexture(texture); });
    if (!sprite) return nullptr;
    if (!name.empty()) sprite->m_spriteFileName = name;
    return sprite;
}

XFSprite* XFSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return engine::createAutoreleasedWith(new XFSprite(),
                                          [&](XFSprite* object) { return object->initWithSpriteFrame(frame); });
}

XFSprite* XFSprite::createWithSpriteFrameName(const std::string& name) {
    return engine::createAutoreleasedWith(new XFSprite(),
                                          [&](XFSprite* object) { return object->initWithSpriteFrameName(name); });
}

XFSprite* XFSprite::createWithSpriteFrame() {
    XFSprite* sprite = create();
    // Makes later loads treat the name as a sprite frame name instead of a file.
    if (sprite) sprite->m_fromSpriteFrame = true;
    return sprite;
}

XFSprite::XFSprite() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

XFSprite::~XFSprite() = default;

// ------------------------------------------------------------------------------- loading

bool XFSprite::initWithFile(const std::string& file, bool premultiplied) {
    m_spriteLoaded = true;
    m_spriteFileName = file;
    StraightAlphaScope scope(!premultiplied);
    return engine::Sprite::initWithFile(file);
}

bool XFSprite::initWithFile(const std::string& file, const Rect& rect, bool premultiplied) {
    m_spriteLoaded = true;
    m_spriteFileName = file;
    StraightAlphaScope scope(!premultiplied);
    return engine::Sprite::initWithFile(file, rect);
}

bool XFSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    // The flags change only after success, so a null or unusable frame leaves them as they were.
    if (!frame || !engine::Sprite::initWithSpriteFrame(frame)) return false;
    m_spriteLoaded = true;
    m_fromSpriteFrame = true;
    return true;
}

bool XFSprite::initWithSpriteFrameName(const std::string& name) {
    // Recorded before the lookup, so the name is kept even when no frame is found and the call
    // returns false.
    m_spriteFileName = name;
    return initWithSpriteFrame(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// A null rect shows the whole texture, and rotated is then ignored.
void XFSprite::showTexture(Texture* texture, const Rect* rect, bool rotated) {
    const Look look(*this);
    if (rect) {
        initWithTexture(texture, *rect, rotated);
    } else {
        initWithTexture(texture);
    }
    look.restore(*this);
}

void XFSprite::loadLazySpriteTexture() {
    // The placeholder keeps the sprite's look, so a later load brings back the same colour and
    // opacity.
    if (Texture* placeholder = engine::TextureCache::getInstance().load(kPlaceholderImage)) showTexture(placeholder);
    // Cleared even when the placeholder is missing; the file name stays, so loadSpriteTexture can
    // bring the image back.
    m_spriteLoaded = false;
}

void XFSprite::loadSpriteTexture(bool async) {
    if (m_spriteLoaded) return;
    // Set before the load starts, so a second call during an asynchronous load returns at once.
    // The failure paths clear it again to allow another try.
    m_spriteLoaded = true;
    // The member can change before an asynchronous load ends, so the callbacks compare against
    // this copy.
    const std::string requested = m_spriteFileName;
    if (m_fromSpriteFrame) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(requested);
        if (!frame) {
            xflog::logLine("loadSpriteTexture", requested);
            m_spriteLoaded = false;
            return;
        }
        const Look look(*this);
        engine::Sprite::initWithSpriteFrame(frame);
        look.restore(*this);
        return;
    }
    if (async) {
        // Keeps the sprite alive while the callbacks hold a raw this. asyncLoadCallback or
        // asyncLoadFailCallback gives the reference back, so exactly one of them must run per
        // load.
        retain();
        // If a.png is requested and the sprite moves on to b.png, the late a.png is passed on as
        // null: nothing is shown, but the reference is still released.
        engine::TextureCache::getInstance().loadAsync(
            requested,
            [this, requested](Texture* texture) {
                // A texture for a name the sprite has moved on from is not shown.
                asyncLoadCallback(requested == m_spriteFileName ? texture : nullptr, true);
            },
            [this, requested] {
                // Comes before the release, which may destroy the sprite. The failure of an
                // outdated name leaves the flag alone, since it now describes the newer load.
                if (requested == m_spriteFileName) m_spriteLoaded = false;
                asyncLoadFailCallback();
            });
        return;
    }
    Texture* texture = engine::TextureCache::getInstance().load(requested);
    // On failure the present picture stays and the next call tries again.
    if (!texture) m_spriteLoaded = false;
    asyncLoadCallback(texture, false);
}

void XFSprite::loadSpriteTexture(const std::string& file, bool async, bool premultiplied) {
    m_spriteFileName = file;
    // Without this, the flag left by the previous image would make loadSpriteTexture return early.
    m_spriteLoaded = false;
    // The scope ends when this method returns, which can be before an asynchronous decode, so it
    // is used for immediate loads only.
    StraightAlphaScope scope(!premultiplied && !async);
    loadSpriteTexture(async);
}

void XFSprite::unloadSpriteTexture() {
    if (!m_spriteLoaded) return;
    loadLazySpriteTexture();
}

void XFSprite::loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) {
    if (isWholeNameSeparator(separator)) {
        loadSpriteTexture(suffix, async, true);
        return;
    }
    if (m_spriteFileName.empty()) return;
    const std::string name = XFUtils::addFileSuffix(m_spriteFileName, separator, suffix);
    // The overload reloads even for the same name, so an unchanged name is filtered out here.
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void XFSprite::loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) {
    if (isWholeNameSeparator(separator)) {
        // A name that was replaced as a whole has no suffix to strip, so the one to go back to
        // comes from getNormalFileName.
        loadSpriteTexture(getNormalFileName(), async, true);
        return;
    }
    const std::string name = XFUtils::removeFileSuffix(m_spriteFileName, separator);
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void XFSprite::asyncLoadCallback(Texture* texture, bool releaseSelf) {
    if (texture) showTexture(texture);
    // The last step, because the release may delete the sprite.
    if (releaseSelf) release();
}

void XFSprite::asyncLoadFailCallback() { release(); }

void XFSprite::setEnabled(bool enabled, bool withChildren) {
    XFBase::setEnabled(enabled, withChildren);
    // Without a disabled suffix only the base state changes. Otherwise the picture is swapped at
    // once, with async false.
    if (!hasDisabledSpriteSuffix()) return;
    if (enabled) {
        loadSpriteTextureRemoveSuffix(getDisabledSpriteSeparator(), false);
    } else {
        loadSpriteTextureAddSuffix(getDisabledSpriteSeparator(), getDisabledSpriteSuffix(), false);
    }
}

// ------------------------------------------------------------------------------- geometry

Rect XFSprite::getContentRectInNode() { return Rect(0, 0, getContentSize().width, getContentSize().height); }

Rect XFSprite::getContentRectInWorld() {
    return engine::rectApplyTransform(getContentRectInNode(), getNodeToWorldTransform());
}

// Uses the sprite's own scale only and leaves out its ancestors: 200 by 100 at scale 0.5 gives 100
// by 50.
engine::Size XFSprite::getContentScaleSize() {
    return engine::Size(getContentSize().width * getScale(), getContentSize().height * getScale());
}

XFBase* XFSprite::clone(bool withCallbacks, bool clonePlainNodes) {
    XFSprite* copy = XFSprite::create();
    if (!copy) return nullptr;
    // The texture rectangle and its rotation come along, so a frame of a sheet stays that frame.
    if (Texture* texture = getTexture()) {
        // Comes before the opacity, colour and flips are copied below, since initialising resets
        // them.
        copy->initWithTexture(texture, getTextureRect(), isTextureRectRotated());
        // A trimmed sheet frame: the untrimmed size and the trim offset too.
        copy->setTextureRect(getTextureRect(), isTextureRectRotated(), getContentSize());
        copy->setOffsetFromCenter(getOffsetFromCenter());
    }
    copy->m_spriteFileName = m_spriteFileName;
    copy->m_fromSpriteFrame = m_fromSpriteFrame;
    // Taken over with the name, so the copy of an unloaded sprite shows the placeholder too and
    // can load its image later.
    copy->m_spriteLoaded = m_spriteLoaded;
    XFBase::copyProperties(this, copy, withCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    if (m_protected.has()) {
        XFBase::cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), withCallbacks, clonePlainNodes);
    }
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}

// ------------------------------------------------------------------------------- engine hooks

void XFSprite::onEnter() {
    doOnEnter();
    engine::Sprite::onEnter();
    // The protected node is not a child, so the engine call above does not reach it.
    m_protected.onEnter();
}

void XFSprite::onExit() {
    doOnExit();
    engine::Sprite::onExit();
    m_protected.onExit();
}

void XFSprite::onEnterTransitionDidFinish() {
    engine::Sprite::onEnterTransitionDidFinish();
    m_protected.onEnterTransitionDidFinish();
}

void XFSprite::onExitTransitionDidStart() {
    engine::Sprite::onExitTransitionDidStart();
    m_protected.onExitTransitionDidStart();
}

void XFSprite::cleanup() {
    engine::Sprite::cleanup();
    m_protected.cleanup();
}

void XFSprite::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (m_protected.has()) {
        // Replaces the engine visit instead of adding to it; calling both would draw the sprite
        // and its children twice.
        m_protected.visit(this, renderer, parentTransform, parentFlags);
    } else {
        engine::Sprite::visit(renderer, parentTransform, parentFlags);
    }
}

void XFSprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Runs first so that getDisplayedOpacity below returns the new value.
    engine::Sprite::updateDisplayedOpacity(parentOpacity);
    m_protected.updateDisplayedOpacity(getDisplayedOpacity());
}

void XFSprite::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Sprite::updateDisplayedColor(parentColor);
    m_protected.updateDisplayedColor(getDisplayedColor());
}

void XFSprite::disableCascadeOpacity() {
    engine::Sprite::disableCascadeOpacity();
    m_protected.updateDisplayedOpacity(255);
}

void XFSprite::disableCascadeColor() {
    engine::Sprite::disableCascadeColor();
    // White is the neutral tint, so the protected node drops the colour passed down before.
    m_protected.updateDisplayedColor(engine::Color3B::WHITE);
}
