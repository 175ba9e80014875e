// TimedStep: a drier or a spray works over a sprite, which fades in while the tool is held over
// it: every frame in which the tool's working point overlaps the target (size factors 1 and 1),
// while the working time is below 60 s and the target is not yet opaque, the time grows by the
// frame's dt, the target shows with opacity min(255, t × 255 × 0.5) (opaque after 2 s of work)
// and the sprites it replaces get 255 minus that. Once the target's opacity is above 199 it is
// set to 255, the replaced sprites fade to 0 in 0.1 s and the step is reached (once).
// Relies on scene/utils (GameUtils' overlap test). GL thread only.
#pragma once

#include <vector>

namespace engine {
class Node;
}

class TimedStep {
public:
    static constexpr float kMaxSeconds = 60.0f;
    static constexpr float kRatePerSecond = 255.0f * 0.5f;
    static constexpr int kDoneAbove = 199;

    void setUp(engine::Node* target, std::vector<engine::Node*> replaced = {});
    // Set by the grab and cleared by the release: the time only runs while the tool works.
    void setWorking(bool working) { m_working = working; }
    bool isWorking() const { return m_working; }
    // One frame: answers true on the frame the step is reached (once).
    bool update(float dt, engine::Node* workingPoint);
    // As update without the working flag and the overlap test (a scene that tests them itself).
    bool advance(float dt);
    bool isReached() const { return m_reached; }
    // The opacity above which the step is reached (kDoneAbove unless a scene waits for 255: pass 254).
    void setDoneAbove(int opacity) { m_doneAbove = opacity; }
    float seconds() const { return m_seconds; }
    engine::Node* target() const { return m_target; }

private:
    engine::Node* m_target = nullptr;
    std::vector<engine::Node*> m_replaced;
    float m_seconds = 0;
    bool m_working = false;
    bool m_reached = false;
    int m_doneAbove = kDoneAbove;
};
