/*
 * Draws a layer between two scissor commands, derives its touch box from its framework children
 * and passes image loads down to them. visit only queues the clip steps; beforeScissor and
 * afterScissor run later, when the renderer executes its commands, and share the viewport, scissor
 * box and flag saved in the layer. Because the protected node is not a child, the life-cycle,
 * colour and opacity hooks call the engine base and then forward through m_protected. A clip
 * rectangle goes from layer or parent space to world space to window pixels before it reaches
 * glScissor.
 */
#include "framework/nodes/XFLayer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFUtils.h"

using engine::Node;
using engine::Rect;

XFLayer* XFLayer::create() { return engine::createAutoreleased<XFLayer>(); }

XFLayer::XFLayer() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

XFLayer::~XFLayer() = default;

bool XFLayer::init() { return engine::Layer::init(); }

// The rectangle is kept untransformed and converted at draw time, so the clip follows later moves
// of the layer or its parent.
void XFLayer::setClipArea(const Rect& rect, bool inParentSpace) {
    m_clipArea = rect;
    m_clipInParentSpace = inParentSpace;
    m_clipEnabled = true;
}

// ------------------------------------------------------------------------------- rectangles

void XFLayer::initContentRectInWorldEdge(float*, float*, float*, float*) {}

Rect XFLayer::getSelfRectInNode() { return Rect(0, 0, getContentSize().width, getContentSize().height); }

Rect XFLayer::getSelfRectInWorld() {
    return engine::rectApplyTransform(getSelfRectInNode(), getNodeToWorldTransform());
}

// Starts from inverted edges so that the first child's rectangle replaces all four. Children at
// (10, 10, 50, 50) and (100, 0, 20, 30) give the edges 10, 0, 120, 60 and so the box (10, 0, 110,
// 60). Children that convertToXFBase turns into null add nothing.
Rect XFLayer::getContentRectInWorld() {
    float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
    if (!getChildren().empty()) {
        initContentRectInWorldEdge(&minX, &minY, &maxX, &maxY);
        for (Node* child : getChildren()) {
            XFBase* base = convertToXFBase(child);
            if (!base) continue;
            const Rect r = base->getContentRectInWorld();
            minX = std::min(minX, r.getMinX());
            minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX());
            maxY = std::max(maxY, r.getMaxY());
        }
    }
    // minX still at its start value means that neither the hook nor a child supplied an edge;
    // without this fallback the result would have a negative size.
    if (minX == 99999) return getSelfRectInWorld();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The world box is axis-aligned, so for a rotated layer mapping it back can give a rectangle
// larger than the children cover.
Rect XFLayer::getContentRectInNode() {
    return engine::rectApplyTransform(getContentRectInWorld(), getWorldToNodeTransform());
}

// Measured in world space, so the scale of the ancestors counts as well as the layer's own.
engine::Size XFLayer::getContentScaleSize() { return getContentRectInWorld().size; }

// ------------------------------------------------------------------------------- children's images

void XFLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    // Iterating a copy keeps the loop valid if a child's load adds or removes children of this
    // layer.
    const auto children = getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) base->loadSpriteTexture(async);
    }
}

void XFLayer::unloadSpriteTexture() {
    setVisible(false);
    const auto children = getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) base->unloadSpriteTexture();
    }
}

void XFLayer::loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) {
    const auto children = getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) base->loadSpriteTextureAddSuffix(separator, suffix, async);
    }
}

void XFLayer::loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) {
    const auto children = getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) base->loadSpriteTextureRemoveSuffix(separator, async);
    }
}

XFBase* XFLayer::clone(bool withCallbacks, bool clonePlainNodes) {
    XFLayer* copy = XFLayer::create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    XFBase::copyProperties(this, copy, withCallbacks);
    // peek reads the source's node without creating one, while getProtectedNode creates the copy's
    // on demand; the check keeps the copy of a plain layer from getting an empty protected node.
    if (m_protected.has()) {
        XFBase::cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), withCallbacks, clonePlainNodes);
    }
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}

// ------------------------------------------------------------------------------- engine hooks

void XFLayer::onEnter() {
    doOnEnter();
    engine::Layer::onEnter();
    m_protected.onEnter();
}

void XFLayer::onExit() {
    doOnExit();
    engine::Layer::onExit();
    m_protected.onExit();
}

void XFLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    m_protected.onEnterTransitionDidFinish();
}

void XFLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    m_protected.onExitTransitionDidStart();
}

void XFLayer::cleanup() {
    engine::Layer::cleanup();
    m_protected.cleanup();
}

void XFLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // Decided once, so the two commands are queued as a pair even if drawing the content changes
    // the flags; an unpaired first command would leave the scissor test on for what follows.
    const bool clip = m_clipEnabled && renderer && isVisible();
    if (clip) {
        // The command runs after visit has returned, so it holds a reference that keeps the layer
        // alive until then.
        engine::RefPtr<XFLayer> self(this);
        renderer->addCustom(getGlobalZOrder(), [self] { self->beforeScissor(); });
    }
    if (m_protected.has()) {
        m_protected.visit(this, renderer, parentTransform, parentFlags);
    } else {
        engine::Layer::visit(renderer, parentTransform, parentFlags);
    }
    if (clip) {
        engine::RefPtr<XFLayer> self(this);
        renderer->addCustom(getGlobalZOrder(), [self] { self->afterScissor(); });
    }
}

// ------------------------------------------------------------------------------- clipping

Rect XFLayer::clipAreaInWorld() const {
    // Parent space without a parent falls back to the layer's own transform.
    const Node* space = m_clipInParentSpace && getParent() ? getParent() : this;
    return engine::rectApplyTransform(m_clipArea, space->getNodeToWorldTransform());
}

// Scales world units to window pixels and adds the viewport's origin. With origin (0, 60) and
// scale 2, a world area of (10, 20, 100, 50) becomes (20, 100, 200, 100). Without a view the world
// rectangle is returned as it is.
Rect XFLayer::clipAreaInPixels() const {
    const Rect world = clipAreaInWorld();
    engine::Director* director = engine::Director::peekInstance();
    engine::View* view = director ? director->getOpenGLView() : nullptr;
    if (!view) return world;
    const Rect& vp = view->getViewportRect();
    const float sx = view->getScaleX(), sy = view->getScaleY();
    return Rect(vp.origin.x + sx * world.origin.x, vp.origin.y + sy * world.origin.y, world.size.width * sx,
                world.size.height * sy);
}

namespace {
void setScissorBox(const Rect& r) {
    int box[4];
    engine::snapToPixels(r, box);
    // glScissor rejects negative sizes with GL_INVALID_VALUE and keeps the old box, so they are
    // clamped to zero, which draws nothing.
    glScissor(box[0], box[1], std::max(0, box[2]), std::max(0, box[3]));
}
}  // namespace

// Saves the GL state before changing it, because an enclosing clip may already be active. The
// saved fields belong to this layer, so nested layers keep their own and unwind in reverse order.
void XFLayer::beforeScissor() {
    m_scissorWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (m_scissorWasOn) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        m_previousScissor = Rect(float(box[0]), float(box[1]), float(box[2]), float(box[3]));
    }
    // The viewport in force now is the one to come back to: the screen's, or a render
    // texture's while capturing.
    glGetIntegerv(GL_VIEWPORT, m_previousViewport);
    glEnable(GL_SCISSOR_TEST);

    if (XFUtils::isCapturing()) {
        // Never drawn yet: the current transform gives the rectangle.
        if (m_lastScissor.size.width == 0 && m_lastScissor.size.height == 0) m_lastScissor = clipAreaInPixels();
        // Works on a copy, so the stored rectangle stays in window pixels for the next capture.
        // The steps undo clipAreaInPixels: with origin (0, 60) and scale 2, (20, 100, 200, 100)
        // turns into (20, 40, 200, 100) and, when the capture is not in pixels, into (10, 20, 100,
        // 50). The capture offset is added last.
        Rect r = m_lastScissor;
        engine::Director* director = engine::Director::peekInstance();
        if (engine::View* view = director ? director->getOpenGLView() : nullptr) {
            const Rect& vp = view->getViewportRect();
            r.origin.x -= vp.origin.x;
            r.origin.y -= vp.origin.y;
            if (!XFUtils::isCapturePixels()) {
                r = Rect(r.origin.x / view->getScaleX(), r.origin.y / view->getScaleY(),
                         r.size.width / view->getScaleX(), r.size.height / view->getScaleY());
            }
        }
        const engine::Vec2 offset = XFUtils::getCaptureOffset();
        r.origin.x += offset.x;
        r.origin.y += offset.y;
        setScissorBox(r);
        return;
    }

    m_lastScissor = clipAreaInPixels();
    if (!m_scissorWasOn) {
        setScissorBox(m_lastScissor);
        return;
    }
    // GL has a single scissor box, so setting the layer's own area would let content spill outside
    // the enclosing clip. An area of (0, 0, 100, 100) inside an enclosing (60, 40, 100, 100)
    // leaves (60, 40, 40, 60).
    if (m_lastScissor.intersectsRect(m_previousScissor)) {
        const float x0 = std::max(m_lastScissor.getMinX(), m_previousScissor.getMinX());
        const float y0 = std::max(m_lastScissor.getMinY(), m_previousScissor.getMinY());
        const float x1 = std::min(m_lastScissor.getMaxX(), m_previousScissor.getMaxX());
        const float y1 = std::min(m_lastScissor.getMaxY(), m_previousScissor.getMaxY());
        setScissorBox(Rect(x0, y0, x1 - x0, y1 - y0));
    } else {
        m_lastScissor = Rect();
        setScissorBox(Rect());
    }
}

// Must follow beforeScissor of the same draw, whose fields it reads. The viewport is put back too,
// in case content drawn in between changed it.
void XFLayer::afterScissor() {
    glViewport(m_previousViewport[0], m_previousViewport[1], m_previousViewport[2], m_previousViewport[3]);
    if (m_scissorWasOn) {
        setScissorBox(m_previousScissor);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void XFLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call comes first because it updates the displayed opacity that is then handed on.
    engine::Layer::updateDisplayedOpacity(parentOpacity);
    m_protected.updateDisplayedOpacity(getDisplayedOpacity());
}

void XFLayer::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Layer::updateDisplayedColor(parentColor);
    m_protected.updateDisplayedColor(getDisplayedColor());
}

void XFLayer::disableCascadeOpacity() {
    engine::Layer::disableCascadeOpacity();
    // Full opacity, so the protected node no longer carries the fade passed down while cascading
    // was on.
    m_protected.updateDisplayedOpacity(255);
}

void XFLayer::disableCascadeColor() {
    engine::Layer::disableCascadeColor();
    m_protected.updateDisplayedColor(engine::Color3B::WHITE);
}
