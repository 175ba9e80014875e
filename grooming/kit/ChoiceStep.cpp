/*
 * Carries one drag at a time from sidebar item to drop, with m_item and m_copy holding both nodes
 * between calls. beginDrag fills the pair, dragTo moves the copy, and accept, keep or reject ends
 * the drag by clearing both. The chosen number outlives the drag and changes on the next accept or
 * keep.
 */
#include "grooming/kit/ChoiceStep.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "framework/touch/XFBase.h"

using engine::Node;
using engine::Vec2;

namespace {

Vec2 worldOf(Node* node) {
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : Vec2();
}

}  // namespace

bool ChoiceStep::beginDrag(Node* item, Node* into, int z, const Vec2& world) {
    XFBase* base = XFBase::convertToXFBase(item);
    // A second drag is refused while a copy is still held, so the first item can't be left hidden.
    if (!base || !into || m_copy) return false;
    XFBase* clone = base->cloneToNode(into, z, false, true);
    Node* copy = clone ? clone->nodeInstance() : nullptr;
    if (!copy) return false;
    m_item = item;
    m_copy = copy;
    item->setVisible(false);
    copy->setVisible(true);
    copy->runAction(engine::MoveTo::create(0.1f, into->convertToNodeSpace(world)));
    return true;
}

void ChoiceStep::dragTo(const Vec2& world) {
    if (!m_copy || !m_copy->getParent()) return;
    // The 0.1 s move from beginDrag would otherwise keep pulling the copy away from the finger.
    if (m_copy->getNumberOfRunningActions() > 0) m_copy->stopAllActions();
    m_copy->setPosition(m_copy->getParent()->convertToNodeSpace(world));
}

Node* ChoiceStep::targetUnderCopy(const std::vector<Node*>& targets) const {
    if (!m_copy) return nullptr;
    const Vec2 centre = worldOf(m_copy.get());
    for (Node* target : targets) {
        if (!target || !target->getParent()) continue;
        if (target->getBoundingBox().containsPoint(target->getParent()->convertToNodeSpace(centre))) return target;
    }
    return nullptr;
}

int ChoiceStep::accept(bool showItem) {
    if (!m_copy) return 0;
    // Adding one keeps 0 free for "nothing chosen": tag 0 gives 1, tag 4 gives 5.
    m_chosen = m_item ? m_item->getTag() + 1 : 0;
    m_copy->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    if (showItem && m_item) m_item->setVisible(true);
    m_copy.reset();
    m_item.reset();
    return m_chosen;
}

Node* ChoiceStep::keep() {
    if (!m_copy) return nullptr;
    Node* copy = m_copy.get();
    m_chosen = m_item ? m_item->getTag() + 1 : 0;
    m_copy.reset();
    m_item.reset();
    return copy;
}

void ChoiceStep::reject() {
    if (!m_copy) return;
    // The callback needs its own reference, because m_item is reset before the move back ends.
    engine::RefPtr<Node> item = m_item;
    Node* parent = m_copy->getParent();
    // Item and copy may have different parents, so the way back goes through world space.
    const Vec2 back = parent ? parent->convertToNodeSpace(worldOf(item.get())) : m_copy->getPosition();
    m_copy->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.3f, back), engine::CallFunction::create([item] {
                                      if (item) item->setVisible(true);
                                  }),
                                  engine::RemoveSelf::create()}));
    m_copy.reset();
    m_item.reset();
}
