/*
 * Keeps a list of layout entries beside Node's own child list and rewrites those children's
 * positions at the start of a visit, before Node::visit draws them. The work is skipped while the
 * absolute position plus visit offset is unchanged and no entry was added.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 s_visitOffset;
}  // namespace

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

void ParallaxNode::setVisitOffset(const Vec2& offset) { s_visitOffset = offset; }
const Vec2& ParallaxNode::getVisitOffset() { return s_visitOffset; }

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    const size_t before = m_children.size();
    Node::addChild(child, localZOrder);
    if (m_children.size() == before) return;  // refused
    m_entries.push_back({child, ratio, offset});
    m_laidOut = false;
}

void ParallaxNode::dropEntry(Node* child) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [child](const Entry& e) { return e.child == child; }),
                    m_entries.end());
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // Entries hold plain pointers, so the entry goes before Node may release the child.
    dropEntry(child);
    Node::removeChild(child, cleanup);
}

Vec2 ParallaxNode::absolutePosition() const {
    Vec2 p = m_position;
    for (const Node* n = m_parent; n; n = n->getParent()) p += n->getPosition();
    return p;
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const Vec2 p = absolutePosition() + s_visitOffset;
    if (!m_laidOut || p != m_lastPosition) {
        // With p.x 100, ratio 0.5 and offset 10 the child gets -40, which this node's 100 brings
        // to 60.
        for (const Entry& e : m_entries)
            e.child->setPosition(Vec2(p.x * e.ratio.x - p.x + e.offset.x, p.y * e.ratio.y - p.y + e.offset.y));
        m_lastPosition = p;
        m_laidOut = true;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
