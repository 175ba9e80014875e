/*
 * Shows an image through an inner nine-slice sprite and keeps that sprite fitted to the view's
 * size. The init and load methods build the nine-slice sprite, load the file into it and finish in
 * loadTextureAfter, which records the name and settles the size. Size and slicing changes end in
 * refreshScale9Sprite, which does the actual fitting. The remembered size is kept apart from the
 * engine's content size, so that sizes taken from an image do not pass for sizes set by a caller.
 */
#include "framework/nodes/XFSpriteImageView.h"

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

using engine::Rect;
using engine::Size;

XFSpriteImageView* XFSpriteImageView::create() { return engine::createAutoreleased<XFSpriteImageView>(); }

XFSpriteImageView* XFSpriteImageView::create(const std::string& file, bool premultiplied) {
    return engine::createAutoreleasedWith(
        new XFSpriteImageView(), [&](XFSpriteImageView* object) { return object->initWithFile(file, premultiplied); });
}

bool XFSpriteImageView::init() {
    if (!engine::Sprite::init()) return false;
    // The nine-slice sprite must exist before any file is loaded, which is why both initWithFile
    // methods call init first.
    initScale9Sprite();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void XFSpriteImageView::initScale9Sprite() {
    // The old sprite leaves the protected node before its reference is replaced; otherwise both
    // would be drawn. Slicing and insets live in this view, so the fresh sprite can take them
    // over.
    if (m_scale9) m_scale9->removeFromParent();
    m_scale9 = engine::NineSliceSprite::create();
    m_scale9->setAnchorPoint(engine::Vec2(0, 0));
    m_scale9->setScale9Enabled(m_scale9Enabled);
    m_scale9->setCapInsets(m_capInsets);
    m_scale9->setCascadeColorEnabled(true);
    m_scale9->setCascadeOpacityEnabled(true);
    getProtectedNode()->addChild(m_scale9.get());
}

bool XFSpriteImageView::loadIntoScale9(const std::string& file, const Rect* rect, bool premultiplied) {
    // The switch is global to image loading, so it is turned off just for this load and back on
    // whether or not the load succeeds; an early return in between would leave later images with
    // straight alpha.
    if (!premultiplied) engine::Image::setPremultipliedAlphaEnabled(false);
    const bool ok = rect ? m_scale9->initWithFile(file, *rect, m_capInsets) : m_scale9->initWithFile(file, m_capInsets);
    if (!premultiplied) engine::Image::setPremultipliedAlphaEnabled(true);
    return ok;
}

bool XFSpriteImageView::initWithFile(const std::string& file, bool premultiplied) {
    if (!init()) return false;
    if (!loadIntoScale9(file, nullptr, premultiplied)) return false;
    loadTextureAfter(file);
    return true;
}

bool XFSpriteImageView::initWithFile(const std::string& file, const Rect& rect, bool premultiplied) {
    if (!init()) return false;
    if (!loadIntoScale9(file, &rect, premultiplied)) return false;
    loadTextureAfter(file);
    return true;
}

void XFSpriteImageView::loadTextureAfter(const std::string& file) {
    m_spriteLoaded = true;
    m_spriteFileName = file;
    // Calling the engine's setter directly takes the image's size without touching
    // m_rememberedSize. With a kept size, the overridden setter changes no size and only re-fits
    // the new image.
    if (!m_keepContentSize || (m_rememberedSize.width == 0 && m_rememberedSize.height == 0)) {
        engine::Sprite::setContentSize(m_scale9->getContentSize());
    } else {
        setContentSize(m_rememberedSize);
    }
    m_scale9->setColor(engine::Color3B::WHITE);
    m_scale9->setOpacity(255);
}

void XFSpriteImageView::loadLazySpriteTexture() {
    if (m_scale9 && m_scale9->initWithFile(kPlaceholderImage, m_capInsets)) {
        // Goes past the override so that the placeholder's size is not remembered as the view's
        // own.
        engine::Sprite::setContentSize(m_scale9->getContentSize());
    }
    m_spriteLoaded = false;
}

void XFSpriteImageView::loadSpriteTexture(bool) {
    if (m_spriteLoaded) return;
    initScale9Sprite();
    if (!loadIntoScale9(m_spriteFileName, nullptr, true)) {
        // Nothing loaded: stays unloaded, so a later call tries again.
        m_spriteLoaded = false;
        return;
    }
    // The argument is the member itself, so storing the name again in loadTextureAfter changes
    // nothing.
    loadTextureAfter(m_spriteFileName);
}

void XFSpriteImageView::asyncLoadCallback(engine::Texture*, bool releaseSelf) {
    // This may drop the last reference, so nothing may touch the view afterwards.
    if (releaseSelf) release();
}

void XFSpriteImageView::setContentSize(const Size& size) {
    // With keeping on, a size counts as remembered once either side is non-zero: after 100 by 0, a
    // later 50 by 50 is ignored. With keeping off, each call replaces it.
    if (!m_keepContentSize || (m_rememberedSize.width == 0 && m_rememberedSize.height == 0)) {
        m_rememberedSize = size;
        engine::Sprite::setContentSize(size);
    }
    refreshScale9Sprite();
}

void XFSpriteImageView::refreshScale9Sprite() {
    // A size can be set before init has built the nine-slice sprite.
    if (!m_scale9) return;
    const Size view = getContentSize();
    if (m_scale9Enabled) {
        // Slicing stretches through the content size, so a scale left from unsliced fitting has to
        // be reset or it would stretch the image twice.
        m_scale9->setScale(1);
        m_scale9->setContentSize(view);
        return;
    }
    const Size image = m_scale9->getOriginalSize();
    m_scale9->setContentSize(image);
    // An empty image would mean dividing by zero below.
    if (image.width == 0 || image.height == 0) return;
    // A 100 by 100 image in a 200 by 50 view gets scales 2 and 0.5; proportions are not kept.
    m_scale9->setScale(view.width / image.width, view.height / image.height);
}

void XFSpriteImageView::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    if (m_scale9) m_scale9->setScale9Enabled(enabled);
    // The two modes fit by different means, content size or scale, so a switch needs a new fit.
    refreshScale9Sprite();
}

void XFSpriteImageView::setCapInsets(const Rect& capInsets) {
    // Kept here as well, because later loads pass the insets on and a rebuilt nine-slice sprite
    // starts from them.
    m_capInsets = capInsets;
    if (m_scale9) m_scale9->setCapInsets(capInsets);
}

void XFSpriteImageView::setBlendFunc(const engine::BlendFunc& blend) {
    if (m_scale9) m_scale9->setBlendFunc(blend);
}

void XFSpriteImageView::setGrayEnabled(bool gray, bool withChildren) {
    // The look is set on the nine-slice sprite, which draws the pixels; the base call handles the
    // framework side and the children.
    if (m_scale9)
        m_scale9->setState(gray ? engine::NineSliceSprite::State::Grey : engine::NineSliceSprite::State::Normal);
    XFBase::setGrayEnabled(gray, withChildren);
}

XFBase* XFSpriteImageView::clone(bool withCallbacks, bool clonePlainNodes) {
    XFSpriteImageView* copy = nullptr;
    // An empty name has no file to load, so the copy starts as an empty view.
    if (m_spriteFileName.empty()) {
        copy = XFSpriteImageView::create();
        if (copy) copy->setContentSize(m_rememberedSize);
    } else if (m_spriteLoaded) {
        copy = XFSpriteImageView::create(m_spriteFileName, true);
        if (copy) copy->setContentSize(m_rememberedSize);
    } else {
        copy = XFSpriteImageView::create();
        if (copy) {
            copy->m_spriteFileName = m_spriteFileName;
            copy->setContentSize(m_rememberedSize);
            // The name is set without loading it, so the copy can load it later. The placeholder
            // comes after the size, which stays remembered.
            copy->loadLazySpriteTexture();
        }
    }
    if (!copy) return nullptr;
    XFBase::copyProperties(this, copy, withCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    if (m_scale9 && copy->m_scale9) copy->m_scale9->setBlendFunc(m_scale9->getBlendFunc());
    // Set after the sizes above, as a copy that was already keeping one could refuse the new size.
    // Slicing comes last because its setter also re-fits the sprite.
    copy->m_keepContentSize = m_keepContentSize;
    copy->setCapInsets(m_capInsets);
    copy->setScale9Enabled(m_scale9Enabled);
    if (m_protected.has()) {
        // Everything in the protected node but the view's own nine-slice sprite.
        for (engine::Node* child : m_protected.peek()->getChildren()) {
            // The copy's own init has already made its nine-slice sprite; cloning this one would
            // show the image twice.
            if (child == m_scale9.get()) continue;
            // Protected children without an XFBase side are left out, even when clonePlainNodes is
            // set. The others keep their z order and tag.
            if (XFBase* base = convertToXFBase(child)) {
                if (XFBase* c = base->clone(withCallbacks, clonePlainNodes)) {
                    copy->getProtectedNode()->addChild(c->nodeInstance(), child->getLocalZOrder(), child->getTag());
                }
            }
        }
    }
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}
