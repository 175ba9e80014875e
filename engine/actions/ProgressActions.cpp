/*
 * Drives the percentage of a ProgressTimer by linear interpolation between m_from and m_to.
 * ProgressTo fills m_from when it starts, whereas ProgressFromTo has it from init. The target is
 * checked for its type at every use, and any other node is left untouched.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

namespace {
// dynamic_cast gives null for a null node as well as for one of another type, so this one test
// covers both.
ProgressTimer* timerOf(Node* node) { return dynamic_cast<ProgressTimer*>(node); }
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}
bool ProgressTo::init(float duration, float percentage) {
    m_to = percentage;
    return initWithDuration(duration);
}
ProgressTo* ProgressTo::clone() const { return create(static_cast<float>(m_duration), m_to); }
void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Runs at each start, so a repeated ProgressTo continues from the timer's current percentage.
    if (ProgressTimer* timer = timerOf(target)) m_from = timer->getPercentage();
}
void ProgressTo::update(float t) {
    if (ProgressTimer* timer = timerOf(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}
bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    m_from = fromPercentage;
    m_to = toPercentage;
    return initWithDuration(duration);
}
ProgressFromTo* ProgressFromTo::clone() const { return create(static_cast<float>(m_duration), m_from, m_to); }
void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50. As m_from is never read from the timer, the percentage jumps
    // to it when the run begins.
    if (ProgressTimer* timer = timerOf(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
