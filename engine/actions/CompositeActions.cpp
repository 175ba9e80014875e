/*
 * Drives parts by seconds rather than by progress. step passes its dt to advance; update turns a
 * progress value into the seconds not yet handed out, tracked in m_advanced, and passes those to
 * the same advance. There drivePart gives a part what it still needs and keeps the rest. A part
 * may stop or restart its composite from inside, so advance copies m_runSerial on entry and
 * returns when it has changed after a call into a part. startWithTarget must come first, since it
 * sets the target and resets the counters.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {

// In seconds. A duration at or below it counts as zero, and a part that would fall short of its
// end by no more than this is finished.
constexpr double kEps = IntervalAction::kTimeEpsilon;
// "All the time there is": an update(1) from an ease finishes every remaining part.
constexpr double kAllTime = std::numeric_limits<double>::max() / 4;

bool isZeroDuration(const FiniteTimeAction* action) { return action->getDuration() <= kEps; }

// Steps a started part with as much of `left` as it still needs (all of it when the part ends
// later) and answers whether the part is done. `partTime` is the time the part has had so far.
// A part may lengthen itself while stepping (a random delay starting inside a sequence); it then
// gets more of the time left. Stops early when the composite was stopped from inside the part.
bool drivePart(FiniteTimeAction* part, double& partTime, double& left, const unsigned& serial, unsigned expected) {
    for (;;) {
        // A 0.5 s part that has had 0.3 needs 0.2; with 0.7 left it takes 0.2 and 0.5 remains. A
        // zero-duration part needs 0 but is still stepped once, which is how instant parts run.
        const double need = isZeroDuration(part) ? 0.0 : std::max(0.0, part->getDuration() - partTime);
        // Within kEps the part gets its full need, so rounding does not push its end into another
        // step. The use may then exceed the time left, hence the clamp to 0 below.
        const double use = left + kEps >= need ? need : left;
        part->step(static_cast<float>(use));
        partTime += use;
        left = std::max(0.0, left - use);
        if (serial != expected) return false;
        if (part->isDone()) return true;
        // Another turn is useful only when the part grew and time remains. Without this test a
        // part that has used up its duration but is not done would be stepped with 0 without end.
        if (left <= 0 || part->getDuration() - partTime <= kEps) return false;
    }
}

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& parts, const char* who) {
    std::vector<FiniteTimeAction*> kept;
    for (auto* part : parts) {
        if (part) kept.push_back(part);
    }
    if (kept.size() != parts.size()) logf(kLogWarn, "Actions", "%s: null part left out", who);
    return kept;
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) {
    return createAutoreleased<Sequence>(withoutNulls(parts, "Sequence"));
}
bool Sequence::init(const std::vector<FiniteTimeAction*>& parts) {
    m_parts.clear();
    // Nulls are skipped here too, because init is public and can be called without create. An
    // empty list gives duration 0 and a sequence that is done at once.
    for (auto* part : parts) {
        if (part) m_parts.emplace_back(part);
    }
    refreshDuration();
    return true;
}
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> parts;
    for (const auto& part : m_parts) parts.push_back(part->clone());
    return create(parts);
}
void Sequence::refreshDuration() {
    double total = 0;
    for (const auto& part : m_parts) total += part->getDuration();
    m_duration = total;
}
void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No part is started here; advance does that when it reaches one, so a later part sees the
    // target as the earlier ones left it.
    m_current = 0;
    m_partStarted = false;
    m_partTime = 0;
    m_advanced = 0;
}
void Sequence::step(float dt) {
    m_elapsed += dt;
    advance(dt);
}
void Sequence::update(float t) {
    if (t >= 1) {
        advance(kAllTime);
    } else {
        // With a duration of 2 s, progress 0.25 and then 0.5 hands out 0.5 s each time. Progress
        // that falls back gives 0: a sequence never rewinds.
        advance(std::max(0.0, static_cast<double>(t) * m_duration - m_advanced));
    }
}
void Sequence::advance(double dt) {
    const unsigned serial = m_runSerial;
    double left = dt;
    m_advanced += dt;
    // Parts of 0.5 and 1 s with dt 0.7: the first takes 0.5 and ends, the second starts and gets
    // 0.2. The loop goes on even with 0 left, so instant parts right behind an ending part run in
    // the same step.
    while (m_current < m_parts.size()) {
        RefPtr<FiniteTimeAction> part = m_parts[m_current];
        if (!m_partStarted) {
            part->startWithTarget(m_target);
            m_partStarted = true;
            m_partTime = 0;
            refreshDuration();
            if (serial != m_runSerial) return;
        }
        const bool done = drivePart(part.get(), m_partTime, left, m_runSerial, serial);
        if (serial != m_runSerial) return;  // stopped or restarted from inside the part
        if (!done) return;
        // Moving on before stop() means that a Sequence::stop() called from inside it finds no
        // started part and does not stop this one twice.
        m_partStarted = false;
        ++m_current;
        part->stop();
        if (serial != m_runSerial) return;
    }
}
// Counts parts, not time, so a trailing instant part has run before the sequence is done.
bool Sequence::isDone() const { return m_current >= m_parts.size(); }
void Sequence::stop() {
    // Parts not yet reached were never started and get no stop(). After a normal end m_current is
    // past the last part, so only the base stop runs.
    if (m_partStarted && m_current < m_parts.size()) {
        m_partStarted = false;
        RefPtr<FiniteTimeAction> part = m_parts[m_current];
        part->stop();
    }
    IntervalAction::stop();
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return create(std::vector<FiniteTimeAction*>(parts));
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    return createAutoreleased<Spawn>(withoutNulls(parts, "Spawn"));
}
bool Spawn::init(const std::vector<FiniteTimeAction*>& parts) {
    m_parts.clear();
    m_duration = 0;
    for (auto* part : parts) {
        if (!part) continue;
        Part p;
        p.action = part;
        m_parts.push_back(p);
        m_duration = std::max(m_duration, part->getDuration());
    }
    return true;
}
Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> parts;
    for (const auto& part : m_parts) parts.push_back(part.action->clone());
    return create(parts);
}
void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_advanced = 0;
    // Rebuilt from zero because parts may pick a new duration on being started; the longest one
    // counts.
    m_duration = 0;
    for (auto& part : m_parts) {
        part.time = 0;
        part.finished = false;
        part.action->startWithTarget(target);
        m_duration = std::max(m_duration, part.action->getDuration());
    }
}
void Spawn::step(float dt) {
    m_elapsed += dt;
    advance(dt);
}
void Spawn::update(float t) {
    if (t >= 1) {
        advance(kAllTime);
    } else {
        advance(std::max(0.0, static_cast<double>(t) * m_duration - m_advanced));
    }
}
void Spawn::advance(double dt) {
    const unsigned serial = m_runSerial;
    m_advanced += dt;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].finished) continue;
        RefPtr<FiniteTimeAction> action = m_parts[i].action;
        // Each part gets the whole dt, not what the previous one left. With parts of 0.5 and 1 s
        // and dt 0.7, the first ends after 0.5 and the second has had 0.7.
        double left = dt;
        const bool done = drivePart(action.get(), m_parts[i].time, left, m_runSerial, serial);
        if (serial != m_runSerial) return;
        if (done) {
            m_parts[i].finished = true;
            action->stop();
            if (serial != m_runSerial) return;
        }
    }
}
bool Spawn::isDone() const {
    return std::all_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.finished; });
}
void Spawn::stop() {
    // All parts are marked finished before the first stop() call, so a nested stop finds nothing
    // to stop again. The list also holds references to the actions meanwhile.
    std::vector<RefPtr<FiniteTimeAction>> running;
    for (auto& part : m_parts) {
        if (!part.finished) {
            part.finished = true;
            running.push_back(part.action);
        }
    }
    for (auto& action : running) action->stop();
    IntervalAction::stop();
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log(kLogWarn, "Actions", "Repeat: null action");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}
bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    m_inner = action;
    m_times = times;
    m_forever = false;
    refreshDuration();
    return true;
}
Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }
void Repeat::refreshDuration() {
    const double one = m_inner->getDuration();
    // Four times 0.5 s gives 2 s; zero times gives 0 and a repeat that is done at once. An endless
    // repeat reports a single repetition.
    m_duration = m_forever ? one : one * static_cast<double>(m_times);
}
void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_count = 0;
    m_innerStarted = false;
    m_innerTime = 0;
    m_advanced = 0;
}
void Repeat::step(float dt) {
    m_elapsed += dt;
    advance(dt);
}
void Repeat::update(float t) {
    if (t >= 1 && !m_forever) {
        advance(kAllTime);
    } else {
        // An endless repeat comes here even at t 1, as there is no end to run to: with a 0.5 s
        // inner action it is brought to 0.5 s in total.
        advance(std::max(0.0, static_cast<double>(t) * m_duration - m_advanced));
    }
}
void Repeat::advance(double dt) {
    const unsigned serial = m_runSerial;
    double left = dt;
    m_advanced += dt;
    while (m_forever || m_count < m_times) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
            m_innerTime = 0;
            refreshDuration();
            if (serial != m_runSerial) return;
        }
        const double before = left;
        const bool done = drivePart(m_inner.get(), m_innerTime, left, m_runSerial, serial);
        if (serial != m_runSerial) return;
        if (!done) return;
        m_innerStarted = false;
        // In an endless repeat the unsigned count may wrap to 0; this does no harm to the loop or
        // isDone(), which both test m_forever first.
        ++m_count;
        m_inner->stop();
        if (serial != m_runSerial) return;
        // A repetition that took no time happens once per step (else a zero-duration inner action
        // would repeat without end); otherwise the next one starts where this one ended.
        if (before - left <= 0) return;
    }
}
bool Repeat::isDone() const { return !m_forever && m_count >= m_times; }
void Repeat::stop() {
    if (m_innerStarted) {
        m_innerStarted = false;
        RefPtr<FiniteTimeAction> inner = m_inner;
        inner->stop();
    }
    IntervalAction::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log(kLogWarn, "Actions", "RepeatForever: null action");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}
bool RepeatForever::init(FiniteTimeAction* action) {
    if (!Repeat::init(action, 1)) return false;
    // Must follow Repeat::init, which clears the flag. The count of 1 passed there is not used as
    // a limit once this is set.
    m_forever = true;
    refreshDuration();
    return true;
}
// Needs its own override: Repeat::clone would build a plain Repeat that ends after one repetition.
RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

}  // namespace engine
