// ChoiceStep: an item is taken from a sidebar and dropped on a target (lenses, rings, tails),
// and the choice is confirmed with the next button. Dragging an item makes a copy under the
// finger: the sidebar item hides, the copy is cloned into the stage at a high z, moves to the
// finger in 0.1 s and then follows it. Dropped inside a target the choice is applied (number =
// the item's tag + 1) and the copy fades out in 0.3 s; dropped elsewhere the copy moves back in
// 0.3 s and the sidebar item shows again.
// Relies on framework/touch (XFBase cloning) and scene/utils (GameUtils' hit tests). GL thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class ChoiceStep {
public:
    // The first move of a drag: answers false when the item cannot be copied.
    bool beginDrag(engine::Node* item, engine::Node* into, int z, const engine::Vec2& world);
    void dragTo(const engine::Vec2& world);
    bool isDragging() const { return m_copy != nullptr; }
    engine::Node* item() const { return m_item.get(); }
    engine::Node* copy() const { return m_copy.get(); }
    // The first target whose box holds the copy's centre (null when none or not dragging).
    engine::Node* targetUnderCopy(const std::vector<engine::Node*>& targets) const;
    // The drop applied: the choice number is kept, the copy fades out; the item shows again when
    // `showItem` is set. Answers the choice number (the item's tag + 1), 0 when not dragging.
    int accept(bool showItem = false);
    // The drop refused: the copy goes back to the item and the item shows again.
    void reject();
    // The drop applied with the copy left where it lies (a stencil laid on its area): the step
    // lets go of the copy and answers it (null when not dragging); the item stays hidden.
    engine::Node* keep();
    int chosen() const { return m_chosen; }

private:
    engine::RefPtr<engine::Node> m_item;
    engine::RefPtr<engine::Node> m_copy;
    int m_chosen = 0;
};
