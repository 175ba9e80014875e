/*
 * Turns the per-frame step() calls into progress values for update() and decides when a run is
 * over. Each start resets the elapsed time or the done flag, so one object can run repeatedly.
 */
#include "engine/actions/Action.h"

namespace engine {

// ---- Action ----

void Action::startWithTarget(Node* target) {
    m_target = target;
    ++m_runSerial;
}

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

void Action::stop() {
    m_target = nullptr;
    ++m_runSerial;
}

// ---- IntervalAction ----

bool IntervalAction::initWithDuration(double seconds) {
    setDuration(seconds);
    m_elapsed = 0;
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void IntervalAction::step(float dt) {
    m_elapsed += dt;
    update(progress());
}

bool IntervalAction::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

float IntervalAction::progress() const {
    // The end test comes first, so a zero duration yields 1 and never reaches the division. With a
    // duration of 2, an elapsed 0.5 gives 0.25.
    if (m_elapsed + kTimeEpsilon >= m_duration) return 1.0f;
    if (m_elapsed <= 0) return 0.0f;
    return static_cast<float>(m_elapsed / m_duration);
}

// ---- InstantAction ----

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void InstantAction::step(float) {
    update(1.0f);
    m_done = true;
}

bool InstantAction::isDone() const { return m_done; }

}  // namespace engine
