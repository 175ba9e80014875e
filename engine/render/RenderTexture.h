// A render texture: an RGBA8888 texture with its framebuffer object (and optionally a packed
// depth 24 / stencil 8 renderbuffer) that drawing can be directed into.
// While open (begin to end) the projection maps (0, 0)-(w, h) of its pixels and the viewport is
// the texture; render textures nest, and each end restores the enclosing target's framebuffer,
// viewport and projection. Queue mode (on for every new render texture): begin, clear and end
// are commands queued in the renderer, the drawing between them goes into a group, and they act
// when the renderer next executes; off: they act on GL at once, and only drawing done at once
// reaches the texture. Contents stay in GL row order (the bottom row first) and premultiplied.
// Relies on GLES2, GLState, Renderer, Texture, Image, scene/Sprite and the director's matrix
// stacks.
// Threads: GL thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Image;
class Renderer;
class Sprite;

class RenderTexture : public Ref {
public:
    // GL's packed depth 24 / stencil 8 format, for create().
    static constexpr uint32_t kDepth24Stencil8 = 0x88F0;

    // Autoreleased; null (logged) for a size outside 1..the GL limit or when the framebuffer
    // is incomplete. depthStencilFormat: 0 (none) or kDepth24Stencil8.
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixelFormat format, uint32_t depthStencilFormat);

    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height, PixelFormat format, uint32_t depthStencilFormat);

    Texture* texture() const { return m_texture.get(); }
    // A sprite showing the picture upright (the texture is bottom-up in GL order, so the sprite
    // is flipped in y), blend (1, 771); made on first use and kept.
    Sprite* sprite();
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasDepthStencil() const { return m_depthStencil != 0; }
    uint32_t framebuffer() const { return m_fbo; }
    // The projection used while open.
    Mat4 projection() const;

    // The renderer its commands go to (Renderer::getInstance() by default; not owned).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    // The global z of its queued commands.
    void setGlobalZOrder(float z) { m_globalZ = z; }

    void setQueueRenderMode(bool queued) { m_queued = queued; }
    bool isQueueRenderMode() const { return m_queued; }

    // Also, at once, pushes the director's projection (loaded with this texture's) and
    // model-view (loaded with identity) so that a parentless visit draws a node by its local
    // transform in this texture's pixels; end pops them.
    void begin();
    // begin(), then clear the colour (and depth and stencil when present).
    void beginWithClear(float r, float g, float b, float a);
    // Clears colour (and depth and stencil when present) whether or not it is open. Queued: runs
    // after everything queued before it.
    void clear(float r, float g, float b, float a);
    // Closes the latest begin. Without an open begin: refused (logged).
    void end();
    bool isOpen() const { return m_openCount > 0; }

    // Reads the image's size of pixels from (0, 0) into its existing buffer: RGBA, GL row order
    // (bottom row first), pack alignment 1; the framebuffer bound before is restored. Does not
    // execute the renderer's queue. False for a null or empty image or without a texture.
    bool readImage(Image* image) const;
    // A new image of the whole texture (autoreleased), top row first when flip is set; null on
    // failure.
    Image* newImage(bool flip = true) const;

    // A new framebuffer object on the texture's current GL object (after its GL object was
    // replaced); the binding in force before is restored.
    void xf_renderTextureChanged();

private:
    struct Saved {
        int32_t framebuffer;
        int32_t viewport[4];
        Mat4 projection;
    };
    bool makeFramebuffer();
    void onBegin();
    void onEnd();
    void onClear(float r, float g, float b, float a);
    Renderer* renderer() const;

    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    uint32_t m_fbo = 0;
    uint32_t m_depthStencil = 0;
    uint64_t m_epoch = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_queued = true;
    float m_globalZ = 0;
    int m_openCount = 0;           // begins not yet ended (submission side)
    std::vector<Saved> m_saved;    // targets to restore (execution side)
    Renderer* m_renderer = nullptr;
    LiveCounter<ObjectKind::RenderTexture> m_live;
};

}  // namespace engine
