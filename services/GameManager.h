// GameManager: a small process-wide keeper of one node meant to replace another (with the names
// and opacities that go with it). Nothing in the game uses it yet.
// Relies on engine/scene (Node) and engine/base (Ref, Log). Threads: GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class GameManager {
public:
    // Made on first use; lives until destroy().
    static GameManager* getInstance();
    // Deletes the instance (releasing any node it holds); the next getInstance() makes a new one.
    static void destroy();

    // Nothing to set up; answers this.
    GameManager* init() { return this; }

    // Drops what is held (releaseReplace), then retains `node` (may be null) and gives it the tag.
    void setReplaceNode(engine::Node* node, int tag);
    // The held node, or null; the manager keeps its reference.
    engine::Node* getReplaceNode() const { return m_replaceNode.get(); }
    // Drops what is held (the node too), then keeps a copy of the names.
    void setReplaceNodeNames(const std::vector<std::string>& names);
    std::vector<std::string> getReplaceNodeNames() const { return m_names; }
    void setReplaceNodeOpacitys(const std::vector<float>& opacities) { m_opacities = opacities; }
    std::vector<float> getReplaceNodeOpacitys() const { return m_opacities; }
    // Logs the held node's reference count and releases it; empties both lists.
    void releaseReplace();

private:
    GameManager() = default;
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    engine::RefPtr<engine::Node> m_replaceNode;
    std::vector<std::string> m_names;
    std::vector<float> m_opacities;
};
