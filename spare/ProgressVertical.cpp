/*
 * Fills one gauge in two ways: by timed actions on its timer through the setPercentage overloads,
 * or by a fixed step in each update after runProcess. Both work on the timer's own percentage, so
 * the automatic fill goes on from wherever a timed one left the bar.
 */
#include "spare/ProgressVertical.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/ProgressTimer.h"

namespace {
const char* const kLayout = "game/json/progressVertical.json";
}  // namespace

ProgressVertical* ProgressVertical::create(engine::Node* owner) {
    return engine::createAutoreleased<ProgressVertical>(owner);
}

bool ProgressVertical::init(engine::Node* owner) {
    if (!XFLayer::init()) return false;
    m_owner = owner;
    return m_gauge.build(this, kLayout);
}

void ProgressVertical::setPercentage(float p) {
    const float current = getPercentage();
    if (current >= 100 || p <= current) return;
    // Capped before the duration is worked out, so going from 40 to 150 takes 0.6 s, not 1.1 s.
    p = std::min(p, 100.0f);
    m_gauge.timer->runAction(engine::Sequence::create({engine::ProgressTo::create((p - current) / 100, p),
                                                       engine::CallFunction::create([this] { m_gauge.afterFill(); })}));
}

void ProgressVertical::setPercentage(bool, float p) {
    if (getPercentage() > 100) return;
    const float seconds = p <= 0 ? 0.5f : 0.05f;
    p = std::min(p, 100.0f);
    m_gauge.timer->runAction(
        engine::Sequence::create({engine::EaseSineInOut::create(engine::ProgressTo::create(seconds, p)),
                                  engine::CallFunction::create([this] { m_gauge.afterFill(); })}));
}

void ProgressVertical::runProcess() {
    if (m_running || m_complete) return;
    m_running = true;
    // pauseProcess only clears m_running and leaves the update scheduled, so resuming must not
    // schedule it again.
    if (!m_updateScheduled) {
        m_updateScheduled = true;
        scheduleUpdate();
    }
}

void ProgressVertical::update(float dt) { updateProcess(dt); }

void ProgressVertical::updateProcess(float) {
    if (!m_running || m_complete) return;
    // At the default rate of 0.005 an empty bar needs about 20000 frames.
    m_gauge.timer->setPercentage(getPercentage() + m_rate);
    if (getPercentage() < 100) return;
    // Set before the callback, so a runProcess called from it returns at once.
    m_complete = true;
    unscheduleUpdate();
    if (m_gauge.onComplete) m_gauge.onComplete();
}

// Too high a rate is not cut to 1: 5 becomes 0.1. A rate of 0 is kept and leaves the bar standing.
void ProgressVertical::setScaleRate(float rate) { m_rate = (rate < 0 || rate > 1) ? 0.1f : rate; }
