// SidebarDrag: a tool taken out of a sidebar item (a comb from a hairstyle, a brush from a polish
// pen, a spray from a colour, an applicator from a make-up box). When the drag begins an empty
// follower is made at the item's world place in the stage root, grows from 0 to the tool's scale
// in 0.2 s (ease-sine-out) and takes the tool's saved rotation; the item hides, or stays in its
// list faded to kTakenOpacity (a list of like items keeps no gap); the tool shows, is disabled and
// follows the follower (position, scale and rotation). Every move puts the
// follower under the finger (its 0.1 s move, tag 20161109, is stopped). At the end the tool stops
// following and the follower is removed; `returnToItem` then sends the tool back onto the item.
// Relies on framework/touch (XFBase following) and scene/utils (Interaction). GL thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class SidebarDrag {
public:
    static constexpr int kFollowMoveTag = 20161109;
    static constexpr uint8_t kTakenOpacity = 90;

    enum class Item { Hides, Fades };
    // Begins the drag (nothing when one is active or a node is missing).
    void begin(engine::Node* item, engine::Node* tool, engine::Node* root, int z, float scale,
               Item whileOut = Item::Hides);
    void move(const engine::Vec2& world);
    // The tool stops following and the follower goes; answers whether a drag was active.
    bool end();
    bool active() const { return m_follower != nullptr; }
    engine::Node* follower() const { return m_follower.get(); }

    // The tool moves in 0.1 s onto the item's saved place (in world space); on arrival the item
    // takes back its saved rotation, scale and position, is shown opaque and enabled, the tool
    // hides and `arrived` runs.
    static void returnToItem(engine::Node* tool, engine::Node* item, std::function<void()> arrived);

private:
    engine::RefPtr<engine::Node> m_follower;
    engine::Node* m_tool = nullptr;
};
