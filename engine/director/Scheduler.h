// The frame scheduler: per-frame updates ordered by priority and keyed timers, run once per frame
// by the director. Relies on base/ (Ref for target identity) only; targets are never retained, so
// every target unschedules itself before it dies (nodes do it in cleanup and in their destructor).
// GL thread only.
//
// One pass (update(dt)) runs, in this order:
//   1. updates by ascending priority, ties in scheduling order (the director schedules the action
//      manager at kPrioritySystem, so it runs before every other update);
//   2. keyed timers in creation order.
// Work scheduled during a pass first runs in the next pass; unscheduling during a pass (a timer
// unscheduling itself from inside its own call included) takes effect at once.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    // Repeat count of a timer that never stops.
    static constexpr unsigned int kRepeatForever = UINT_MAX;
    // Reserved for the built-in update that must run before all others (the action manager).
    static constexpr int kPrioritySystem = INT_MIN;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- per-frame updates (one per target) ----
    // Calls `fn(dt)` every pass. A target that already has an update keeps it (priority and
    // function unchanged). `paused` applies to a new entry only. Null target or empty fn: nothing.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback fn);
    // Convenience for targets with an update(float) method (nodes).
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // ---- keyed timers ----
    // A timer's elapsed time accumulates from the pass after it was made. It first fires at the
    // pass where elapsed reaches `delay` (or `interval` when delay is 0), then whenever the time
    // since its last firing reaches `interval` (0: every pass); at most once per pass, with dt =
    // the time since its last firing. `repeat` counts firings after the first (0 = once).
    // Scheduling an existing (target, key) replaces its function, interval, repeat and delay, keeps
    // its elapsed time and starts its firing count afresh: there is never a second timer.
    // `paused` applies to a new timer only. Null target, empty key or empty fn: nothing, one log line.
    void schedule(Callback fn, Ref* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    // Forever, no delay.
    void schedule(Callback fn, Ref* target, float interval, bool paused, const std::string& key);
    // Once, after `delay`.
    void scheduleOnce(Callback fn, Ref* target, float delay, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Removes the target's update and all its timers.
    void unscheduleAllForTarget(Ref* target);
    // Removes everything except updates at kPrioritySystem.
    void unscheduleAll();

    // Pausing stops the target's update and timers from running (elapsed time does not grow).
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // One pass. Nested calls (from inside a callback) are ignored with a log line.
    void update(float dt);

    // Introspection for tests and debugging.
    size_t timerCount() const;
    // The keys of the live timers, in creation order.
    std::vector<std::string> timerKeys() const;
    size_t updateCount() const;

private:
    struct Update;
    struct Timer;

    Timer* findTimer(const std::string& key, const Ref* target) const;
    Update* findUpdate(const Ref* target) const;
    void runTimer(Timer& timer, double dt);
    void removeTimer(Timer* timer);

    std::vector<std::shared_ptr<Update>> m_updates;  // sorted by (priority, scheduling order)
    std::vector<std::shared_ptr<Timer>> m_timers;    // creation order
    uint64_t m_sequence = 0;
    uint64_t m_pass = 0;  // number of the pass running or last run
    bool m_inPass = false;
};

}  // namespace engine
