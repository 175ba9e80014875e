// Stand-in for the action manager until the actions module lands: the agreed interface with
// no behaviour, so the scene graph and director build. Replaced wholesale by the real header.
// GL thread only.
#pragma once

#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    void addAction(Action* action, Node* target, bool paused) { (void)action, (void)target, (void)paused; }
    void removeAllActionsFromTarget(Node* target) { (void)target; }
    void removeAction(Action* action) { (void)action; }
    void removeActionByTag(int tag, Node* target) { (void)tag, (void)target; }
    void removeAllActionsByTag(int tag, Node* target) { (void)tag, (void)target; }
    Action* getActionByTag(int tag, const Node* target) const { return (void)tag, (void)target, nullptr; }
    size_t getNumberOfRunningActionsInTarget(const Node* target) const { return (void)target, 0; }
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const { return (void)target, (void)tag, 0; }
    void pauseTarget(Node* target) { (void)target; }
    void resumeTarget(Node* target) { (void)target; }
    void update(float dt) { (void)dt; }
};

}  // namespace engine
