/*
 * Keeps shared entries in two lists, one sorted for updates and one in creation order for timers,
 * and runs them from snapshots taken inside update. Removal erases an entry from its list and also
 * raises its removed flag: the first hides it from lookups and later passes, the second stops the
 * current snapshot from calling it. Targets are compared by address and not dereferenced here, and
 * a timer is identified by target and key together.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"

namespace engine {

namespace {
// Comparisons against a target time allow one microsecond, so 60 steps of 1/60 s reach 1.0 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Update {
    Ref* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    uint64_t bornInPass = 0;  // pass during which it was made (0 when made between passes)
    bool paused = false;
    bool removed = false;
    std::shared_ptr<Callback> fn;
};

struct Scheduler::Timer {
    Ref* target = nullptr;
    std::string key;
    std::shared_ptr<Callback> fn;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    double elapsed = 0;  // since creation before the first firing, then since the last firing
    uint64_t bornInPass = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& u : m_updates) u->removed = true;
    for (auto& t : m_timers) t->removed = true;
}

Scheduler::Update* Scheduler::findUpdate(const Ref* target) const {
    for (const auto& u : m_updates) {
        if (u->target == target) return u.get();
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    for (const auto& t : m_timers) {
        if (t->target == target && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback fn) {
    ENGINE_ASSERT_GL_THREAD();
    if (!target || !fn) {
        log(kLogWarn, "engine", "Scheduler: scheduleUpdate without a target or function");
        return;
    }
    if (findUpdate(target)) return;
    auto u = std::make_shared<Update>();
    u->target = target;
    u->priority = priority;
    u->order = ++m_sequence;
    // m_pass is raised before any callback runs, so a running pass is numbered from 1 and the 0
    // given between passes never matches it.
    u->bornInPass = m_inPass ? m_pass : 0;
    u->paused = paused;
    u->fn = std::make_shared<Callback>(std::move(fn));
    // Keep (priority, order) ascending: insert after every entry of equal or lower priority.
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const std::shared_ptr<Update>& e) { return p < e->priority; });
    // upper_bound lands after entries of equal priority, which keeps ties in scheduling order:
    // adding 0 to priorities -1, 0, 5 puts it between 0 and 5.
    m_updates.insert(at, std::move(u));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    ENGINE_ASSERT_GL_THREAD();
    for (auto it = m_updates.begin(); it != m_updates.end(); ++it) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            m_updates.erase(it);
            return;
        }
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(Callback fn, Ref* target, float interval, unsigned int repeat, float delay, bool paused,
                         const std::string& key) {
    ENGINE_ASSERT_GL_THREAD();
    if (!target || key.empty() || !fn) {
        log(kLogWarn, "engine", "Scheduler: schedule without a target, key or function");
        return;
    }
    // Negative and NaN values both fail the comparison and become 0, which means every pass for
    // the interval and no initial wait for the delay.
    const double safeInterval = interval > 0 ? interval : 0.0;
    const double safeDelay = delay > 0 ? delay : 0.0;
    // Elapsed time and the paused state carry over. A timer 0.4 s into its wait, rescheduled with
    // interval 0.5 and no delay, fires about 0.1 s later. Resetting fired makes a new delay apply
    // again and restarts the repeat count.
    if (Timer* existing = findTimer(key, target)) {
        existing->fn = std::make_shared<Callback>(std::move(fn));
        existing->interval = safeInterval;
        existing->delay = safeDelay;
        existing->repeat = repeat;
        existing->fired = 0;
        return;
    }
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::make_shared<Callback>(std::move(fn));
    t->interval = safeInterval;
    t->delay = safeDelay;
    t->repeat = repeat;
    t->bornInPass = m_inPass ? m_pass : 0;
    t->paused = paused;
    m_timers.push_back(std::move(t));
}

void Scheduler::schedule(Callback fn, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback fn, Ref* target, float delay, const std::string& key) {
    // Repeat 0 removes the timer after its first firing, so the interval of 0 only matters when
    // delay is 0 too: it then fires in the first pass that runs it.
    schedule(std::move(fn), target, 0.0f, 0, delay, false, key);
}

void Scheduler::removeTimer(Timer* timer) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->get() == timer) {
            // The flag is set before the erase because the list may hold the last reference, and
            // erasing would then destroy the timer.
            timer->removed = true;
            m_timers.erase(it);
            return;
        }
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    ENGINE_ASSERT_GL_THREAD();
    if (Timer* t = findTimer(key, target)) removeTimer(t);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    ENGINE_ASSERT_GL_THREAD();
    if (!target) return;
    unscheduleUpdate(target);
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::unscheduleAll() {
    ENGINE_ASSERT_GL_THREAD();
    for (auto& t : m_timers) t->removed = true;
    m_timers.clear();
    for (auto it = m_updates.begin(); it != m_updates.end();) {
        // System updates stay scheduled, so the action manager keeps running after everything else
        // is dropped.
        if ((*it)->priority != kPrioritySystem) {
            (*it)->removed = true;
            it = m_updates.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::pauseTarget(Ref* target) {
    ENGINE_ASSERT_GL_THREAD();
    if (Update* u = findUpdate(target)) u->paused = true;
    for (auto& t : m_timers) {
        if (t->target == target) t->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    ENGINE_ASSERT_GL_THREAD();
    if (Update* u = findUpdate(target)) u->paused = false;
    for (auto& t : m_timers) {
        if (t->target == target) t->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    // The update's flag answers for the whole target when there is one; otherwise the first timer
    // found does. A timer added with a different paused value is therefore not reflected.
    if (const Update* u = findUpdate(target)) return u->paused;
    for (const auto& t : m_timers) {
        if (t->target == target) return t->paused;
    }
    return false;
}

// Adds the step, fires at most once when the due time is reached, then removes the timer if its
// repeats are used up. The caller's snapshot keeps the timer alive even if the callback
// unschedules it.
void Scheduler::runTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    // The delay replaces the interval for the first firing rather than adding to it: delay 2 and
    // interval 0.5 fire at about 2, 2.5 and 3 s.
    const double due = timer.fired == 0 && timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return;

    const double sinceLast = timer.elapsed;
    // Reset before the call, so a re-schedule from inside it starts a full wait. Any overshoot
    // goes to the callback and is not carried over: an interval of 0.5 reached at 0.52 passes 0.52
    // and counts again from 0.
    timer.elapsed = 0;
    ++timer.fired;
    // Remembered to detect a re-schedule made by the callback, which sets fired back to 0 and so
    // below this value; the new schedule must not be removed by the old count.
    const unsigned int firedNow = timer.fired;
    // The function may unschedule or re-schedule this timer: hold it for the call.
    std::shared_ptr<Callback> fn = timer.fn;
    (*fn)(static_cast<float>(sinceLast));

    // A re-schedule from inside the call restarts the count; removal already happened.
    if (timer.removed || timer.fired < firedNow) return;
    // The first firing is not a repeat: with repeat 2 the timer goes when fired reaches 3.
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) removeTimer(&timer);
}

void Scheduler::update(float dt) {
    ENGINE_ASSERT_GL_THREAD();
    if (m_inPass) {
        log(kLogWarn, "engine", "Scheduler: update called from inside a pass");
        return;
    }
    m_inPass = true;
    ++m_pass;
    // A zero, negative or NaN dt still runs the pass, with a step of 0, so updates are called and
    // timers with interval 0 can fire.
    const double step = dt > 0 ? static_cast<double>(dt) : 0.0;

    // Snapshots keep entries alive while callbacks add or remove others.
    const std::vector<std::shared_ptr<Update>> updates = m_updates;
    for (const auto& u : updates) {
        if (u->removed || u->paused || u->bornInPass == m_pass) continue;
        std::shared_ptr<Callback> fn = u->fn;
        (*fn)(static_cast<float>(step));
    }

    // Taken after the updates have run, so it already lacks timers they removed but includes those
    // they created; the bornInPass test below holds the new ones back until the next pass.
    const std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& t : timers) {
        // The flags are read just before each timer's turn, so a callback that removes or pauses a
        // later timer takes effect within this pass.
        if (t->removed || t->paused || t->bornInPass == m_pass) continue;
        runTimer(*t, step);
    }
    m_inPass = false;
}

size_t Scheduler::timerCount() const { return m_timers.size(); }
size_t Scheduler::updateCount() const { return m_updates.size(); }

std::vector<std::string> Scheduler::timerKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_timers.size());
    // Keys are unique only per target, so the same key can appear more than once.
    for (const auto& timer : m_timers) keys.push_back(timer->key);
    return keys;
}

}  // namespace engine
