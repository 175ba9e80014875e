/*
 * Drives the tool indirectly: the finger moves an empty sprite, and the tool copies that sprite
 * through XFBase::followNode. A non-null m_follower marks an active drag: begin sets it, end
 * clears it, and move does nothing without it. returnToItem is static and uses none of this state,
 * so it should come after end, when the tool no longer follows anything.
 */
#include "grooming/kit/SidebarDrag.h"

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFBase.h"
#include "scene/utils/Interaction.h"

using engine::Node;
using engine::Vec2;

namespace {

Vec2 worldOf(Node* node) {
    // A node's position is in its parent's space, hence the conversion through the parent; without
    // one the answer is (0, 0).
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : Vec2();
}

}  // namespace

void SidebarDrag::begin(Node* item, Node* tool, Node* root, int z, float scale, Item whileOut) {
    // A second begin during a drag is ignored, so the first item's drag goes on until end.
    if (m_follower || !item || !tool || !root) return;
    XFSprite* follower = XFSprite::create();
    follower->setPosition(root->convertToNodeSpace(worldOf(item)));
    follower->saveCurrentPosition();
    root->addChild(follower, z);
    XFBase* toolBase = XFBase::convertToXFBase(tool);
    follower->setRotation(toolBase ? toolBase->getSavedRotation() : 0);
    follower->setScale(0);
    follower->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, scale)));
    m_follower = follower;
    m_tool = tool;
    if (whileOut == Item::Fades) {
        item->setOpacity(kTakenOpacity);
    } else {
        item->setVisible(false);
    }
    tool->setVisible(true);
    if (toolBase) {
        toolBase->setEnabled(false);
        toolBase->followNode(follower, Vec2(), true, true);
    }
}

void SidebarDrag::move(const Vec2& world) {
    if (!m_follower || !m_follower->getParent()) return;
    // A tagged move still running would pull the follower away from the position set on the next
    // line.
    m_follower->stopActionByTag(kFollowMoveTag);
    m_follower->setPosition(m_follower->getParent()->convertToNodeSpace(world));
}

bool SidebarDrag::end() {
    // The tool is released before the follower is removed, so it never follows a node that has
    // left the stage. Visibility of tool and item is left as it is; returnToItem or the caller
    // changes that.
    if (XFBase* b = XFBase::convertToXFBase(m_tool)) b->followNode(nullptr);
    m_tool = nullptr;
    if (!m_follower) return false;
    m_follower->removeFromParent();
    m_follower.reset();
    return true;
}

void SidebarDrag::returnToItem(Node* tool, Node* item, std::function<void()> arrived) {
    XFBase* itemBase = XFBase::convertToXFBase(item);
    // When a node or parent is missing, nothing moves and `arrived` is not called.
    if (!tool || !item || !itemBase || !tool->getParent() || !item->getParent()) return;
    // The saved position is used, not the current one, because the item may have been dragged away
    // from its place.
    const Vec2 at = item->getParent()->convertToWorldSpace(itemBase->getSavedPosition());
    // The references keep both nodes alive until the callback has run, even if they leave the
    // stage during the move.
    engine::RefPtr<Node> hold(item);
    engine::RefPtr<Node> holdTool(tool);
    Interaction::move(tool, TQAniTypeMoveEase, tool->getParent()->convertToNodeSpace(at), 0, 0.1f, Vec2(), 1, nullptr,
                      engine::CallFunction::create([hold, holdTool, itemBase, arrived] {
                          itemBase->restoreSavedRotation();
                          itemBase->restoreSavedScale();
                          itemBase->restoreSavedPosition();
                          itemBase->setEnabled(true);
                          holdTool->setVisible(false);
                          hold->setVisible(true);
                          hold->setOpacity(255);
                          if (arrived) arrived();
                      }));
}
