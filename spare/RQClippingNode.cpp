/*
 * Pairs a stencil sprite with one content layer that callers fill, and cloneToNode builds a second
 * such node through the same create before giving it a clone of the content.
 */
#include "spare/RQClippingNode.h"

#include "engine/scene/Sprite.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "spare/SpareSupport.h"

RQClippingNode* RQClippingNode::create(const std::string& stencilFile, bool inverted) {
    return engine::createAutoreleased<RQClippingNode>(stencilFile, inverted);
}

bool RQClippingNode::init(const std::string& stencilFile, bool inverted) {
    if (!engine::ClippingNode::init()) return false;
    m_stencilSprite = engine::Sprite::create(stencilFile);
    if (!m_stencilSprite) {
        spare::logFailure("RQClippingNode::init", "stencil picture not loaded: " + stencilFile);
        return false;
    }
    setStencil(m_stencilSprite);
    m_content = XFLayer::create();
    if (!m_content) return false;
    addChild(m_content);
    setInverted(inverted);
    setAlphaThreshold(0);
    return true;
}

RQClippingNode* RQClippingNode::cloneToNode(engine::Node* parent, XFSprite* sprite, int z) {
    if (!parent || !sprite || !m_content) return nullptr;
    RQClippingNode* copy = create(sprite->getSpriteFileName(), false);
    if (!copy) return nullptr;
    // Taken over unconverted, so the copy lines up with the sprite when parent shares the
    // coordinate space of the sprite's own parent.
    copy->setPosition(sprite->getPosition());
    parent->addChild(copy, z);
    XFBase* clone = m_content->cloneToNode(copy, XFBase::kCloneKeepLocalZ, false, true);
    // create already gave the copy an empty layer, which stays its child; only the pointer moves,
    // so getContentLayer returns the clone.
    if (auto* layer = dynamic_cast<XFLayer*>(clone)) copy->setContentLayer(layer);
    return copy;
}
