// The one injectable monotonic clock. The system clock counts while the device sleeps
// (boot time) and its milliseconds start at the wall-clock epoch value at process start.
// The manual clock (tests) starts at a fixed large value and moves only when told.
// Director, scheduler, actions, audio and XFUtils::millisecond() all read clock().
// Threads: reading is safe anywhere; installing a clock is done before threads start.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in nanoseconds.
    virtual int64_t nowNs() const = 0;
    // Wall-clock time in seconds since the epoch (seeds, file names).
    virtual double wallSeconds() const = 0;

    int64_t nowMs() const { return nowNs() / 1000000; }
    double nowSeconds() const { return static_cast<double>(nowNs()) / 1e9; }
    // Local calendar time of wallSeconds().
    std::tm localTime() const;
};

class SystemClock : public Clock {
public:
    SystemClock();
    int64_t nowNs() const override;
    double wallSeconds() const override;

private:
    int64_t m_offsetNs;
};

class ManualClock : public Clock {
public:
    static constexpr int64_t kStartNs = 1700000000000LL * 1000000LL;
    explicit ManualClock(int64_t startNs = kStartNs, double wallStart = 1700000000.0)
        : m_now(startNs), m_wallOffset(wallStart - static_cast<double>(startNs) / 1e9) {}
    int64_t nowNs() const override { return m_now.load(); }
    double wallSeconds() const override { return static_cast<double>(m_now.load()) / 1e9 + m_wallOffset; }

    void advanceSeconds(double seconds);
    void advanceMs(int64_t ms) { m_now.fetch_add(ms * 1000000); }
    // Moves only the wall clock (the monotonic clock is unaffected).
    void shiftWallSeconds(double seconds) { m_wallOffset = m_wallOffset + seconds; }

private:
    std::atomic<int64_t> m_now;
    double m_wallOffset;
};

Clock& clock();
// Installs a clock (not owned); null restores the system clock.
void setClock(Clock* c);

}  // namespace engine
