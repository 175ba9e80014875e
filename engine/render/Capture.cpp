/*
 * Draws one node into a fresh render texture and reads it back as an image. Both public functions
 * go through resolve(), so the position captureNodePosition reports is the one captureNode
 * applies. captureNode changes the node and the shared parallax offset for the drawing, executes
 * the renderer, and then restores them and reads the pixels.
 */
#include "engine/render/Capture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"

namespace engine {

namespace {
const char* kTag = "Capture";

struct Resolved {
    Rect rect;
    float sx = 1, sy = 1;
};

Resolved resolve(const Rect& rect, bool pixels) {
    Resolved r;
    r.rect = rect;
    Director* director = Director::peekInstance();
    // Without a director a zero-width rectangle stays as it is, and captureNode then refuses it as
    // below one pixel.
    if (rect.size.width == 0 && director) r.rect = Rect(director->getVisibleOrigin(), director->getVisibleSize());
    if (pixels && director) {
        if (View* view = director->getOpenGLView()) {
            r.sx = view->getScaleX();
            r.sy = view->getScaleY();
        }
    }
    return r;
}
}  // namespace

Vec2 captureNodePosition(const Rect& rect, bool pixels) {
    const Resolved r = resolve(rect, pixels);
    return Vec2(-r.rect.origin.x * r.sx, -r.rect.origin.y * r.sy);
}

Image* captureNode(Node* node, const Rect& rect, bool pixels) {
    if (!node) {
        log(kLogError, kTag, "no node to capture");
        return nullptr;
    }
    const Resolved r = resolve(rect, pixels);
    // Truncated, not rounded: a width of 100.5 at scale 1.5 is 150.75 and gives 150 pixels.
    const int width = static_cast<int>(r.rect.size.width * r.sx);
    const int height = static_cast<int>(r.rect.size.height * r.sy);
    if (width < 1 || height < 1) {
        logf(kLogError, kTag, "refused a capture of %d x %d pixels", width, height);
        return nullptr;
    }
    RefPtr<RenderTexture> rt(RenderTexture::create(width, height, PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8));
    if (!rt) return nullptr;

    // Holds the node in case the visit drops its last other reference. From here to the restore
    // nothing may return early, or the node keeps its temporary transform.
    RefPtr<Node> held(node);
    const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
    const Vec2 position = node->getPosition();
    const Vec2 anchor = node->getAnchorPoint();
    const Vec2 offset = captureNodePosition(rect, pixels);
    node->setScale(scaleX * r.sx, scaleY * r.sy);
    node->setAnchorPoint(Vec2::ZERO);
    node->setPosition(offset);
    const Vec2 previousParallax = ParallaxNode::getVisitOffset();
    ParallaxNode::setVisitOffset(-offset);

    Director* director = Director::peekInstance();
    Renderer* renderer = director && director->getRenderer() ? director->getRenderer() : Renderer::getInstance();
    rt->setRenderer(renderer);
    rt->beginWithClear(0, 0, 0, 0);
    node->visit(renderer, director ? director->getMatrix(MatrixStack::ModelView) : Mat4(), kFlagTransformDirty);
    rt->end();
    // Executes the queued drawing now; newImage below would otherwise read a texture not yet
    // drawn.
    renderer->render();

    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scaleX, scaleY);
    ParallaxNode::setVisitOffset(previousParallax);
    return rt->newImage(true);
}

}  // namespace engine
