// RQClippingNode: the engine's clipping node with a sprite picture as its stencil and a framework
// layer as its content: whatever is added to the content layer shows only where the stencil
// picture is opaque (any alpha above 0), or, inverted, only where it is not. It can also place a
// clipped copy of its content over another sprite. Relies on engine::ClippingNode, engine::Sprite,
// XFLayer and XFSprite. GL thread only.
#pragma once

#include <string>

#include "engine/scene/ClippingNode.h"

class XFLayer;
namespace engine {
class Sprite;
}
class XFSprite;

class RQClippingNode : public engine::ClippingNode {
public:
    // Autoreleased; null (logged) when the stencil picture cannot be loaded.
    static RQClippingNode* create(const std::string& stencilFile, bool inverted);
    virtual bool init(const std::string& stencilFile, bool inverted);
    virtual XFLayer* getContentLayer() const { return m_content; }
    virtual void setContentLayer(XFLayer* layer) { m_content = layer; }

    // A new clipping node with `sprite`'s picture as its stencil (not inverted), at `sprite`'s
    // position, added to `parent` at z, holding a clone of this node's content layer that keeps
    // its place on screen. Later changes to this content do not reach the copy. Null (nothing
    // added) for a null parent or sprite or a picture that cannot be loaded.
    RQClippingNode* cloneToNode(engine::Node* parent, XFSprite* sprite, int z);

private:
    engine::Sprite* m_stencilSprite = nullptr;  // held by the clipping node as its stencil
    XFLayer* m_content = nullptr;               // child
};
