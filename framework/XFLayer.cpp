/*
 * A layer that carries a second, protected subtree beside its ordinary children. Lifecycle,
 * opacity and colour calls go to the base layer first and then to m_protected, and drawing is
 * handed over to m_protected when it has a node. Content rectangles and texture loading are
 * gathered by recursing through the children that convert to XFBase; other children are passed
 * over.
 */
#include "framework/XFLayer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

using engine::Node;
using engine::Rect;

XFLayer* XFLayer::create() { return engine::createAutoreleased<XFLayer>(); }

XFLayer::XFLayer() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

XFLayer::~XFLayer() = default;

bool XFLayer::init() { return engine::Layer::init(); }

void XFLayer::setClipArea(const Rect& rect, bool inParentSpace) {
    // Only stores the area, its coordinate space and the enabled flag; nothing is clipped during
    // this call.
    m_clipArea = rect;
    m_clipInParentSpace = inParentSpace;
    m_clipEnabled = true;
}

// ------------------------------------------------------------------------------- rectangles

void XFLayer::initContentRectInWorldEdge(float*, float*, float*, float*) {}

Rect XFLayer::getSelfRectInNode() { return Rect(0, 0, getContentSize().width, getContentSize().height); }

Rect XFLayer::getSelfRectInWorld() { return engine::rectApplyTransform(getSelfRectInNode(), getNodeToWorldTransform()); }

Rect XFLayer::getContentRectInWorld() {
    // The edges start inverted so that the first child replaces them. Children at (10, 10) sized
    // 20x20 and at (50, 0) sized 10x40 give edges 10, 0, 60, 40, hence the rectangle (10, 0, 50,
    // 40).
    float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
    if (!getChildren().empty()) {
        // Lets the edges be seeded before the children are merged; the version in this class
        // leaves them as they are.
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
    // An untouched minX means that nothing contributed, either because there are no children or
    // because none of them is an XFBase, so the layer's own rectangle is used.
    if (minX == 99999) return getSelfRectInWorld();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect XFLayer::getContentRectInNode() { return engine::rectApplyTransform(getContentRectInWorld(), getWorldToNodeTransform()); }

// Measured in world space, so the scale of this layer and of its ancestors is included.
engine::Size XFLayer::getContentScaleSize() { return getContentRectInWorld().size; }

// ------------------------------------------------------------------------------- children's images

void XFLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    // Loops over a copy of the list, so a child that changes this layer's children while loading
    // does not invalidate the iteration.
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
    // Unlike loadSpriteTexture, the suffix variants leave the layer's visibility alone.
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
    // The protected subtree is cloned separately from the ordinary children, and only when this
    // layer has one.
    if (m_protected.has()) {
        XFBase::cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), withCallbacks, clonePlainNodes);
    }
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}

// ------------------------------------------------------------------------------- engine hooks

void XFLayer::onEnter() {
    // The doOnEnter and doOnExit hooks run before the base class and the protected node handle the
    // event.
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
    if (m_protected.has()) {
        // The protected drawing path replaces the base visit instead of following it, so it
        // receives this layer as well as the renderer state.
        m_protected.visit(this, renderer, parentTransform, parentFlags);
    } else {
        engine::Layer::visit(renderer, parentTransform, parentFlags);
    }
}

void XFLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Layer::updateDisplayedOpacity(parentOpacity);
    // Must follow the base call, which refreshes the displayed opacity that is passed on here; the
    // colour version below depends on the same order.
    m_protected.updateDisplayedOpacity(getDisplayedOpacity());
}

void XFLayer::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Layer::updateDisplayedColor(parentColor);
    m_protected.updateDisplayedColor(getDisplayedColor());
}

void XFLayer::disableCascadeOpacity() {
    engine::Layer::disableCascadeOpacity();
    // With cascading off, the protected node is put back to full opacity instead of keeping the
    // last inherited value.
    m_protected.updateDisplayedOpacity(255);
}

void XFLayer::disableCascadeColor() {
    engine::Layer::disableCascadeColor();
    m_protected.updateDisplayedColor(engine::Color3B::WHITE);
}
