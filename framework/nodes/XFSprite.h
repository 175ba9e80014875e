// XFSprite: the framework's sprite: the engine sprite with the XFBase behaviour, a remembered
// image file name, lazy and asynchronous image loading behind a placeholder image, image variants
// chosen by file-name suffix (pressed, selected and disabled looks), a protected node and cloning.
// Relies on engine/scene (Sprite), engine/render (TextureCache, Image's premultiplication switch),
// XFBase and XFProtectedNode. GL thread only; asynchronous loads answer on the GL thread.
//
// A sprite made from a sprite frame takes its file names as frame names of the engine's
// sprite-frame cache (loads and suffix variants then pick frames).
//
// Loading contract:
// - a sprite made without its image (spriteWithoutLoad, unloadSpriteTexture) shows the
//   placeholder kPlaceholderImage and isSpriteLoaded() is false until loadSpriteTexture;
// - loadSpriteTexture marks the sprite loaded at once (a second call starts no second load);
//   a load that ends without a texture marks it unloaded again, so a later call retries;
// - an asynchronous load keeps the sprite alive until its callback has run, and a texture that
//   arrives for a name the sprite no longer shows is dropped.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "framework/touch/XFBase.h"
#include "framework/nodes/XFProtectedNode.h"

namespace engine {
class SpriteFrame;
class Texture;
}  // namespace engine

class XFSprite : public engine::Sprite, public XFBase {
public:
    // The small image shown while the real one is not loaded.
    static constexpr const char* kPlaceholderImage = "base/none.png";

    // Each answers an autoreleased sprite, or null when it cannot be initialised.
    static XFSprite* create();
    static XFSprite* create(const std::string& file, bool premultiplied = true);
    static XFSprite* spriteWithFile(const std::string& file) { return create(file, true); }
    // Shows the placeholder and remembers `file` for a later loadSpriteTexture.
    static XFSprite* spriteWithoutLoad(const std::string& file);
    // `name` (may be empty) becomes the file name.
    static XFSprite* createWithTexture(engine::Texture* texture, const std::string& name = "");
    // Null for a null frame.
    static XFSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache, which becomes the file name; null when
    // the cache lacks it.
    static XFSprite* createWithSpriteFrameName(const std::string& name);
    // An empty sprite whose file names are sprite-frame names.
    static XFSprite* createWithSpriteFrame();

    XFSprite();
    ~XFSprite() override;

    int getXFInstanceType() const override { return kXFTypeSprite; }

    const std::string& getSpriteFileName() const { return m_spriteFileName; }
    void setSpriteFileName(const std::string& name) { m_spriteFileName = name; }
    bool isSpriteLoaded() const { return m_spriteLoaded; }
    // File names are names of the sprite-frame cache.
    bool isFromSpriteFrame() const { return m_fromSpriteFrame; }

    // ---- loading
    using engine::Sprite::initWithFile;
    // With premultiplied false the image loads with straight alpha.
    virtual bool initWithFile(const std::string& file, bool premultiplied);
    virtual bool initWithFile(const std::string& file, const engine::Rect& rect, bool premultiplied);
    // Both mark the sprite loaded and its names frame names; false for a null or missing frame.
    bool initWithSpriteFrame(engine::SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    // Shows the placeholder and marks the sprite unloaded (anchor, colour, opacity and flips stay).
    virtual void loadLazySpriteTexture();
    void loadSpriteTexture(bool async) override;
    // Stores the file name and loads it.
    virtual void loadSpriteTexture(const std::string& file, bool async, bool premultiplied);
    // Back to the placeholder when loaded.
    void unloadSpriteTexture() override;
    // A separator starting with "|" makes the suffix a whole file name; otherwise the suffix goes
    // before the extension (an old suffix after the separator is replaced).
    void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) override;
    // A separator starting with "|" loads the normal file name; otherwise the suffix is removed.
    void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) override;
    // The texture's arrival: shown (keeping anchor, colour, opacity and flips) when not null;
    // with releaseSelf the reference taken for an asynchronous load is given back.
    virtual void asyncLoadCallback(engine::Texture* texture, bool releaseSelf);
    // An asynchronous load failed: the placeholder stays and the reference is given back.
    virtual void asyncLoadFailCallback();

    // Also shows or removes the disabled image variant when one is set.
    void setEnabled(bool enabled, bool withChildren = false) override;

    // ---- geometry
    engine::Rect getContentRectInNode() override;
    engine::Rect getContentRectInWorld() override;
    engine::Size getContentScaleSize() override;

    // A new sprite on the same texture rectangle with the same file name, load state, framework
    // properties, colour, opacity, blend and flips, and the children cloned. Null when it cannot
    // be made.
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

    engine::Node* getProtectedNode() { return m_protected.get(this); }
    bool hasProtectedNode() const { return m_protected.has(); }

    // ---- engine hooks
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

protected:
    // Shows the texture keeping anchor, colour, opacity and flips.
    void showTexture(engine::Texture* texture, const engine::Rect* rect = nullptr, bool rotated = false);

    std::string m_spriteFileName;
    bool m_spriteLoaded = true;
    bool m_fromSpriteFrame = false;
    XFProtectedNode m_protected;
};
