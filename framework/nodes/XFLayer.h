// XFLayer: the framework's layer: the engine layer with the XFBase behaviour, a content rectangle
// made from its framework children (so a layer is touched where its children are), an optional
// rectangular clip area and an optional protected node drawn between the layer's own content and
// its children. Layouts, scroll layers, canvases, dialogs, toolbars and scenes derive from it.
// Clipping uses the GPU scissor test: inside an enclosing clip only the intersection draws, and
// disjoint areas draw nothing. While the screen is captured the rectangle of the last normal draw
// is used, moved by the capture offset.
// Relies on engine/scene (Layer), engine/render (Renderer commands, GL), engine/platform (View),
// XFBase and XFProtectedNode. GL thread only.
#pragma once

#include "engine/scene/Scene.h"
#include "framework/touch/XFBase.h"
#include "framework/nodes/XFProtectedNode.h"

class XFLayer : public engine::Layer, public XFBase {
public:
    // Autoreleased, or null when initialisation fails.
    static XFLayer* create();
    XFLayer();
    ~XFLayer() override;
    bool init() override;

    int getXFInstanceType() const override { return kXFTypeLayer; }

    // ---- clipping
    // Stores the area (in the layer's space, or the parent's with inParentSpace) and turns
    // clipping on.
    void setClipArea(const engine::Rect& rect, bool inParentSpace);
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return m_clipEnabled; }
    const engine::Rect& getClipArea() const { return m_clipArea; }
    bool isClipAreaInParentSpace() const { return m_clipInParentSpace; }
    // The clip area in world space: the area through the layer's node-to-world transform (its
    // parent's when the area is in parent space), as a bounding rectangle.
    engine::Rect clipAreaInWorld() const;

    // ---- protected node
    engine::Node* getProtectedNode() { return m_protected.get(this); }
    bool hasProtectedNode() const { return m_protected.has(); }

    // ---- content rectangles
    // A hook over the four edges before the children extend them; leaves them unchanged here.
    virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY);
    // (0, 0, content size).
    virtual engine::Rect getSelfRectInNode();
    virtual engine::Rect getSelfRectInWorld();
    // The box around the framework children's content rectangles (recursively); the layer's own
    // rectangle when it has no framework child.
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    engine::Size getContentScaleSize() override;

    // ---- images of the children
    // Shows the layer and loads every framework child's image.
    void loadSpriteTexture(bool async) override;
    // Hides the layer and unloads every framework child's image.
    void unloadSpriteTexture() override;
    // A layer has no image of its own: pressing it swaps its framework children's images.
    void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) override;

    // A new layer with the same content size and anchor rule, the framework properties, and the
    // protected node's children and the layer's children cloned. Null when it cannot be made.
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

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
    // The scissor steps around the clipped content; they run in the renderer's command stream.
    void beforeScissor();
    void afterScissor();
    // The clip area through the layer's (or its parent's) node-to-world transform, in pixels.
    engine::Rect clipAreaInPixels() const;

    XFProtectedNode m_protected;
    bool m_clipEnabled = false;
    engine::Rect m_clipArea;
    bool m_clipInParentSpace = false;
    // One draw's bookkeeping, and the rectangle of the last normal draw (kept between frames).
    bool m_scissorWasOn = false;
    engine::Rect m_previousScissor;
    int m_previousViewport[4] = {0, 0, 0, 0};
    engine::Rect m_lastScissor;
};
