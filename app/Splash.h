// Splash: the first scene the launch runs. It draws nothing; it builds the home page ahead of
// time (on the frame after it entered) and keeps the screen for at least 3000 ms from its own
// initialisation, then replaces itself with the home page without a transition and tells the
// host that the game is on screen (bridge action 14).
// Relies on the engine layer, scene and scheduler, XFUtils (clock, bridge) and P050.
// GL thread only.
#pragma once

#include <cstdint>

#include "engine/scene/Scene.h"

class Splash : public engine::Layer {
public:
    static constexpr int64_t kMinimumMs = 3000;
    static constexpr int kActionGameShown = 14;

    // An empty scene holding a new Splash as its only child (autoreleased; null on failure).
    static engine::Scene* createScene();
    static Splash* create();

    ~Splash() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Builds the home page in a new scene, then shows it once the rest of the 3000 ms has passed
    // (at once when none is left). `dt` is not used.
    void onCreateNextScene(float dt);
    // Replaces the running scene with the home page's and sends action 14. `dt` is not used.
    void onGotoNextScene(float dt);

    int64_t getStartTime() const { return m_startTime; }
    engine::Scene* getNextScene() const { return m_nextScene; }

private:
    int64_t m_startTime = 0;
    // Retained from its creation until the replacement.
    engine::Scene* m_nextScene = nullptr;
};
