/*
 * Holds one lazily made node and draws it in the middle of its owner's visit. The node has no
 * parent, so the owner has to pass on its life-cycle, colour and opacity changes by hand; get
 * catches up on the state the owner reached before the node existed.
 */
#include "framework/nodes/XFProtectedNode.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using engine::Node;

Node* XFProtectedNode::get(const Node* owner) {
    if (!m_node) {
        m_node = Node::create();
        m_node->setCascadeColorEnabled(true);
        m_node->setCascadeOpacityEnabled(true);
        if (owner) {
            // The owner forwards these values only when they change, so a node made late takes
            // over the current state here.
            m_node->updateDisplayedOpacity(owner->getDisplayedOpacity());
            m_node->updateDisplayedColor(owner->getDisplayedColor());
            if (owner->isRunning()) m_node->onEnter();
        }
    }
    return m_node.get();
}

void XFProtectedNode::visit(Node* owner, engine::Renderer* renderer, const engine::Mat4& parentTransform,
                            uint32_t parentFlags) {
    if (!owner->isVisible()) return;
    const uint32_t flags = owner->processParentFlags(parentTransform, parentFlags);
    engine::Director* director = engine::Director::getInstance();
    director->pushMatrix(engine::MatrixStack::ModelView);
    director->loadMatrix(engine::MatrixStack::ModelView, owner->getModelViewTransform());

    owner->sortAllChildren();
    // Retaining copies keep the list and the nodes valid if a visit removes a child; the parent
    // check then skips that child.
    std::vector<engine::RefPtr<Node>> children(owner->getChildren().begin(), owner->getChildren().end());
    const engine::Mat4& mv = owner->getModelViewTransform();
    size_t i = 0;
    // i carries over to the second loop: with local z -1, 0 and 2, this loop draws -1, then come
    // the owner and the protected node, then 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (children[i]->getParent() == owner) children[i]->visit(renderer, mv, flags);
    }
    owner->draw(renderer, mv, flags);
    // A fresh transform every time: the protected node has no parent to tell it about moves.
    if (m_node) m_node->visit(renderer, mv, flags | engine::kFlagTransformDirty);
    for (; i < children.size(); ++i) {
        if (children[i]->getParent() == owner) children[i]->visit(renderer, mv, flags);
    }
    director->popMatrix(engine::MatrixStack::ModelView);
}

void XFProtectedNode::onEnter() {
    // get may already have entered the node for a running owner, so the check prevents a second
    // onEnter.
    if (m_node && !m_node->isRunning()) m_node->onEnter();
}
void XFProtectedNode::onExit() {
    if (m_node && m_node->isRunning()) m_node->onExit();
}
void XFProtectedNode::onEnterTransitionDidFinish() {
    if (m_node) m_node->onEnterTransitionDidFinish();
}
void XFProtectedNode::onExitTransitionDidStart() {
    if (m_node) m_node->onExitTransitionDidStart();
}
void XFProtectedNode::cleanup() {
    if (m_node) m_node->cleanup();
}
void XFProtectedNode::updateDisplayedOpacity(uint8_t opacity) {
    if (m_node) m_node->updateDisplayedOpacity(opacity);
}
void XFProtectedNode::updateDisplayedColor(const engine::Color3B& color) {
    if (m_node) m_node->updateDisplayedColor(color);
}
