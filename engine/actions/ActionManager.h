// Runs the actions of nodes: one pass per frame (the scheduler calls update(dt) before every
// other update). Targets are stepped in the order they first got an action, each target's actions
// in the order they were added.
// Relies on base/Ref.h, actions/Action.h and the Node interface. GL thread only.
//
// Contracts.
// - addAction calls action->startWithTarget(target) at once; its first step comes in the next
//   pass (an action added during a pass waits for the next one). Nothing takes effect inside
//   addAction. A paused target's actions are kept but not stepped.
// - After each step the manager asks isDone() and, when true, calls stop() and drops the action.
//   Removing an action (by pointer, tag or target) also calls its stop(); a removed action is not
//   stepped again, and its object may be run again at once.
// - Inside a step (or a callback it makes) it is safe to remove any action, the running one
//   included, to remove every action of the target or of other nodes, and to add actions.
// - Actions are retained while they are held. Targets are not retained, except that the target
//   and the action being stepped stay alive until that step returns; a node removes its actions
//   when it is cleaned up or destroyed.
// - Queries skip actions already removed in the current pass. Null arguments are ignored and
//   answer null or 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and starts it on the target. An action that is still running (on any
    // target) is removed first, so running it again restarts it instead of stepping it twice.
    // A new target starts paused when `paused` is set; a target that already has actions keeps
    // its paused state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // One pass: steps every action of every unpaused target once.
    void update(float dt);

private:
    struct Slot;
    struct Entry;
    Entry* findEntry(const Node* target) const;
    void removeSlot(Entry* entry, size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;  // in order of first action
    std::unordered_map<const Node*, Entry*> m_byTarget;
    bool m_inPass = false;
    bool m_dirty = false;  // some slot or entry was removed during the pass
};

}  // namespace engine
