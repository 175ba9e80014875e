// XFJsonAnimation: one named animation of an older-format layout (XFLayerJson1x): for each node it
// drives, one ordinary engine action (a sequence of eased spawns, repeated forever when the
// animation loops) carrying the tag the file gave it. Playing runs the same action objects again
// every time; stopping and the playing test go by the action tags.
// Relies on engine/actions (actions, eases, tween numbers) and engine/scene/Node. GL thread only.
//
// Ownership: the animation retains its nodes and their actions and releases them when deleted;
// the layout layer that read it owns it.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class XFJsonAnimation {
public:
    XFJsonAnimation(std::string name, bool loop) : m_name(std::move(name)), m_loop(loop) {}
    XFJsonAnimation(const XFJsonAnimation&) = delete;
    XFJsonAnimation& operator=(const XFJsonAnimation&) = delete;

    // The engine tween number for a frame's "tweenType" of this format: 1 to 21 the sine to
    // circle eases, 22 elastic in, 23 back out, 24 back in-out, 25 to 27 bounce in, out and
    // in-out; every other value linear (no easing).
    static int tweenTypeToEase(int tweenType);

    // Adds a node and the action that animates it (both retained). Null arguments are ignored.
    void addNodeAction(engine::Node* node, engine::Action* action);

    // Runs every action on its node. With stopAll the node's actions all stop first, otherwise
    // only its action with this action's tag.
    void play(bool stopAll);
    // Stops each node's action with the tag of this animation's action for it.
    void stop();
    // True when any node runs an action with the tag of this animation's action for it.
    bool isPlaying() const;

    const std::string& getName() const { return m_name; }
    bool isLoop() const { return m_loop; }
    // Seconds.
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    size_t getNodeCount() const { return m_nodes.size(); }
    engine::Node* getNode(size_t i) const { return i < m_nodes.size() ? m_nodes[i].get() : nullptr; }
    engine::Action* getAction(size_t i) const { return i < m_actions.size() ? m_actions[i].get() : nullptr; }

private:
    std::string m_name;
    bool m_loop = false;
    float m_duration = 0;
    std::vector<engine::RefPtr<engine::Node>> m_nodes;
    std::vector<engine::RefPtr<engine::Action>> m_actions;  // parallel to m_nodes
};
