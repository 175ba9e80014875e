/*
 * Supplies the time sources behind clock(): a pointer to an installed clock, or a system clock
 * built on first use when that pointer is null.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {
int64_t bootTimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
double wallNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}
SystemClock& systemClock() {
    static SystemClock c;
    return c;
}
std::atomic<Clock*> g_clock{nullptr};
}  // namespace

std::tm Clock::localTime() const {
    // Floor, not truncation, keeps times before the epoch in the right second: -0.5 becomes -1,
    // not 0.
    const time_t t = static_cast<time_t>(std::floor(wallSeconds()));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// The offset is fixed once: with wall time 1000 s and boot time 50 s it is 950 s, and later
// wall-clock changes don't move nowNs().
SystemClock::SystemClock() : m_offsetNs(static_cast<int64_t>(wallNow() * 1e9) - bootTimeNs()) {}
int64_t SystemClock::nowNs() const { return bootTimeNs() + m_offsetNs; }
double SystemClock::wallSeconds() const { return wallNow(); }

void ManualClock::advanceSeconds(double seconds) { m_now.fetch_add(std::llround(seconds * 1e9)); }

Clock& clock() {
    Clock* c = g_clock.load();
    return c ? *c : systemClock();
}

void setClock(Clock* c) { g_clock.store(c); }

}  // namespace engine
