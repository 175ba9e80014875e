// Actions that move a progress timer's percentage over a duration: ProgressTo from wherever the
// timer is when the action starts, ProgressFromTo between two given values. On a target that is
// not a progress timer they do nothing.
// Relies on actions/Action.h and scene/ProgressTimer. GL thread only.
// Each create answers an autoreleased action that has not been started.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public IntervalAction {
public:
    // Percentages are clamped to 0..100 by the timer.
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_to = 0, m_from = 0;
};

class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    void update(float t) override;

protected:
    float m_from = 0, m_to = 0;
};

}  // namespace engine
