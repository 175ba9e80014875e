// XFSpriteImageView: a framework sprite that shows its image through a nine-slice sprite, so it
// can be stretched by cap insets; the base of the framework button and of the image-view and
// button nodes of layouts. Its own engine sprite has no texture: every pixel comes from the
// nine-slice sprite, a child of the protected node with anchor (0, 0).
// Relies on XFSprite and engine/scene (NineSliceSprite). GL thread only.
//
// Images always load synchronously here (an asynchronous request loads at once). With
// keepContentSize on, the first non-zero content size is kept: later loads and size changes
// leave it, and the image is stretched to it.
#pragma once

#include "engine/scene/NineSliceSprite.h"
#include "framework/nodes/XFSprite.h"

class XFSpriteImageView : public XFSprite {
public:
    // Each answers an autoreleased view, or null when it cannot be initialised.
    static XFSpriteImageView* create();
    static XFSpriteImageView* create(const std::string& file, bool premultiplied = true);

    bool init() override;
    using XFSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiplied) override;
    bool initWithFile(const std::string& file, const engine::Rect& rect, bool premultiplied) override;

    // Records the image as loaded and takes its size (or the kept size).
    virtual void loadTextureAfter(const std::string& file);
    void loadLazySpriteTexture() override;
    void loadSpriteTexture(bool async) override;
    using XFSprite::loadSpriteTexture;
    // Never used for loading here; only gives back a reference taken for a load.
    void asyncLoadCallback(engine::Texture* texture, bool releaseSelf) override;

    // Remembers the size unless a kept size exists; always re-fits the nine-slice sprite.
    void setContentSize(const engine::Size& size) override;
    void keepContentSize(bool keep) { m_keepContentSize = keep; }
    bool isKeepContentSize() const { return m_keepContentSize; }

    // With slicing the corners keep their size; without, the whole image is scaled to the view.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const engine::Rect& capInsets);
    const engine::Rect& getCapInsets() const { return m_capInsets; }
    // Passed to the nine-slice sprite.
    void setBlendFunc(const engine::BlendFunc& blend);
    void refreshScale9Sprite();
    engine::NineSliceSprite* getScale9Sprite() const { return m_scale9.get(); }

    void setGrayEnabled(bool gray, bool withChildren = false) override;

    // An image view on the same file (or empty, or unloaded with the same name), with the same
    // kept size, insets, slicing, framework properties, colour and opacity, and the children
    // cloned (the nine-slice sprite is its own).
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

protected:
    // A fresh nine-slice sprite in the protected node, in place of the old one.
    void initScale9Sprite();
    // Loads the file into the nine-slice sprite; false when it does not load.
    bool loadIntoScale9(const std::string& file, const engine::Rect* rect, bool premultiplied);

    engine::RefPtr<engine::NineSliceSprite> m_scale9;
    bool m_scale9Enabled = false;
    engine::Rect m_capInsets;
    bool m_keepContentSize = false;
    engine::Size m_rememberedSize;
};
