/*
 * Swaps a plain layer for one that reports its moves, and forwards the position and scale setters
 * to callbacks. While replaceAniEx copies the old layer's values the new layer has no callbacks
 * yet, so the copying reports nothing.
 */
#include "scene/base/XFLayerEx.h"

#include <vector>

#include "engine/base/Ref.h"
#include "scene/utils/GameUtils.h"

using namespace engine;

XFLayerEx* XFLayerEx::create() { return createAutoreleased<XFLayerEx>(); }

XFLayerEx* XFLayerEx::replaceAniEx(Node* layer, bool) {
    if (!layer) return nullptr;
    XFLayerEx* copy = create();
    if (!copy) return nullptr;
    copy->setPosition(layer->getPosition());
    copy->setLocalZOrder(layer->getLocalZOrder());
    copy->setName(layer->getName());
    copy->setAnchorPoint(layer->getAnchorPoint());
    copy->setRotation(layer->getRotation());
    copy->setScale(layer->getScaleX(), layer->getScaleY());
    // Saved after the setters above, so the saved properties are the copied ones and not the
    // defaults.
    copy->saveCurrentProperties();
    copy->setContentSize(layer->getContentSize());
    Node* parent = layer->getParent();
    // Keeps the old layer alive until the function returns, even if its parent held the last
    // reference.
    RefPtr<Node> old(layer);
    if (parent) parent->addChild(copy, layer->getLocalZOrder());
    // A copy of the list, since moving a child changes the list being walked.
    std::vector<Node*> children(layer->getChildren().begin(), layer->getChildren().end());
    for (Node* child : children) GameUtils::layerChange(child, copy, 0);
    if (parent) layer->removeFromParent();
    return copy;
}

void XFLayerEx::setPosition(const Vec2& position) {
    XFLayer::setPosition(position);
    if (m_onPosition) m_onPosition(this);
}

void XFLayerEx::setScale(float scaleX, float scaleY) {
    XFLayer::setScale(scaleX, scaleY);
    if (m_onScale) m_onScale(this);
}
