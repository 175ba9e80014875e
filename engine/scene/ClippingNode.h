// A node whose children draw only where its stencil node drew (or, inverted, only where it did
// not), through the stencil buffer of whatever target is current when the renderer executes:
// the screen or a render texture with a depth-stencil buffer. Each clipping level uses one
// stencil bit, so clipping nodes nest up to the target's stencil bits (8) deep; children are
// clipped by every enclosing level. The stencil state in force before (test switch, function,
// operations, write mask) is restored after the children.
// With an alpha threshold below 1 only stencil pixels whose alpha exceeds it count (sprites in
// the stencil subtree draw with the alpha-test program for the stencil pass); at 1 every pixel
// the stencil covers counts. The stencil itself never reaches the colour buffer.
// A target without stencil bits, or a level deeper than them, draws the children unclipped and
// logs once per clipping node.
// Relies on scene/Node, scene/Sprite (the alpha-test swap), render/ (Renderer custom commands,
// programs). Threads: GL thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // Autoreleased. The stencil is retained (it is not a child; it enters and exits with the
    // clipping node and is drawn in the clipping node's space).
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    bool init(Node* stencil);

    // Null: with inverted off the children draw nowhere, inverted they draw everywhere.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    // Clamped to 0..1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

private:
    void visitChildren(Renderer* renderer, uint32_t flags);
    void visitStencil(Renderer* renderer, uint32_t flags);
    // Execution-time steps, in the renderer's command stream.
    void beginStencil();
    void endStencil();
    void endClipping();

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
    bool m_loggedUnclipped = false;
    // Per open clipping at execution time (a node visited twice in one frame nests with itself).
    struct Saved {
        bool active;  // this level uses a stencil bit
        int layer;
        bool testWasOn;
        int func, ref, valueMask, writeMask, fail, zfail, zpass, clearValue;
        unsigned char colorMask[4];
        unsigned char depthMask;
    };
    std::vector<Saved> m_saved;
};

}  // namespace engine
