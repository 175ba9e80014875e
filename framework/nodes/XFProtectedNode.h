// The protected node of the framework node classes: a plain engine node drawn after the owner
// itself and before the owner's children of non-negative local z. It is not a child: the owner
// forwards its life-cycle calls and its displayed colour and opacity to it. Layouts and buttons put
// decorations there. Relies on engine/scene (Node) and engine/director (matrix stack).
// GL thread only.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

class XFProtectedNode {
public:
    // Made on first call with colour and opacity cascading on; retained until the holder goes.
    engine::Node* get(const engine::Node* owner);
    bool has() const { return bool(m_node); }
    engine::Node* peek() const { return m_node.get(); }

    // The owner's visit with the protected node drawn between the owner and its children of
    // non-negative local z. Nothing for an invisible owner.
    void visit(engine::Node* owner, engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags);

    // Forwarding, each a no-op without a protected node.
    void onEnter();
    void onExit();
    void onEnterTransitionDidFinish();
    void onExitTransitionDidStart();
    void cleanup();
    void updateDisplayedOpacity(uint8_t opacity);
    void updateDisplayedColor(const engine::Color3B& color);

private:
    engine::RefPtr<engine::Node> m_node;
};
