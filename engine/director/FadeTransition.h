// A scene change through black: d/2 of the outgoing scene under black rising from 0 to 255,
// then d/2 of the incoming scene under black falling back to 0. Handed to
// Director::replaceScene like a scene; the director drives it (start at the swap, advance once a
// frame, finish on the frame after the fade). Relies on scene/ (Node, Scene). GL thread only.
//
// Life-cycle order: at the swap the outgoing scene gets exit-transition-start and the incoming
// one enter; at the finish the outgoing scene gets exit and cleanup, and only then the incoming
// one enter-transition-finished.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class FadeTransition : public Scene {
public:
    // Null scene or a negative duration: null (one log line). Duration 0 ends at the first advance.
    static FadeTransition* create(float duration, Scene* scene);
    using Scene::init;
    bool init(float duration, Scene* scene);

    Scene* getInScene() const { return m_inScene.get(); }
    // Null until the swap (and when there was no scene before).
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return static_cast<float>(m_duration); }
    double getElapsed() const { return m_elapsed; }
    // The black overlay drawn over the scene shown; its opacity follows the fade.
    Node* getOverlay() const { return m_overlay.get(); }
    // Whether the second half (the incoming scene under black) has begun.
    bool isShowingInScene() const;

    // ---- driven by the director ----
    // The swap: the outgoing scene (may be null) gets exit-transition-start, the incoming enter.
    void start(Scene* outgoing);
    // Adds dt to the elapsed time and sets the overlay's opacity. Answers hasReachedEnd().
    bool advance(double dt);
    bool hasReachedEnd() const { return m_reachedEnd; }
    // Outgoing exit and cleanup (then released), incoming enter-transition-finished. Once.
    void finish();

    // Visits the scene shown, then the overlay.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;

private:
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    RefPtr<Node> m_overlay;
    double m_duration = 0;
    double m_elapsed = 0;
    bool m_started = false;
    bool m_reachedEnd = false;
    bool m_finished = false;
};

}  // namespace engine
