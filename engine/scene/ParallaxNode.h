// A node that moves its children at their own ratios of its movement. During each visit it
// takes P = its absolute position (its own and every ancestor's position added, nothing else of
// their transforms) plus the process-wide visit offset; when P differs from the P of its last
// layout it places each parallax child at P * ratio - P + the child's offset, per axis.
// The visit offset is zero except while a capture draws a node away from its place: the capture
// sets it to minus the node's temporary position and back to zero after, so parallax layers lay
// out as they do on screen.
// Relies on scene/Node. Threads: GL thread only (the visit offset too).
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    static void setVisitOffset(const Vec2& offset);
    static const Vec2& getVisitOffset();

    // Adds the child with its ratio and offset; the child's position is set by the next visit.
    // A null child or one with a parent is refused (logged) as by Node.
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    // Plain addChild adds a child the layout leaves where it is.
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    struct Entry {
        Node* child;  // held by the children list; every removal passes removeChild
        Vec2 ratio;
        Vec2 offset;
    };
    Vec2 absolutePosition() const;
    void dropEntry(Node* child);

    std::vector<Entry> m_entries;
    Vec2 m_lastPosition;
    bool m_laidOut = false;
};

}  // namespace engine
