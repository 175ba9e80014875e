// TapStep: objects tapped one by one (the panda's rubbish, the dog's machine button); the step is
// reached when the last of them has been tapped. A second tap on the same object counts once.
// Relies on nothing but the engine's node type. GL thread only.
#pragma once

#include <set>

namespace engine {
class Node;
}

class TapStep {
public:
    void setUp(int count) {
        m_count = count;
        m_tapped.clear();
        m_reached = false;
    }
    // Answers true on the tap that reaches the count (once).
    bool tap(const engine::Node* object) {
        if (m_reached || !object || !m_tapped.insert(object).second) return false;
        if (static_cast<int>(m_tapped.size()) < m_count) return false;
        m_reached = true;
        return true;
    }
    int tapped() const { return static_cast<int>(m_tapped.size()); }
    bool isTapped(const engine::Node* object) const { return m_tapped.count(object) > 0; }
    bool isReached() const { return m_reached; }

private:
    int m_count = 0;
    std::set<const engine::Node*> m_tapped;
    bool m_reached = false;
};
