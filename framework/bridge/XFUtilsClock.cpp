// The clock, random numbers, dates and tap debouncing of XFUtils.
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

namespace {

// Answers time, date and random-number queries from the engine's clock and generator, and
// debounces taps by name with a table of last accepted times in the shared UtilityState.
std::string formatLocalTime(const char* format) {
    const std::tm local = engine::clock().localTime();
    char buffer[32];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace

int64_t XFUtils::millisecond() { return engine::clock().nowMs(); }

void XFUtils::randomize() { engine::srand48(static_cast<long>(engine::clock().wallSeconds())); }

int XFUtils::randomInt(int n) {
    // Avoids a division by zero. For a positive n the result runs from 0 to n - 1.
    if (n == 0) return 0;
    return static_cast<int>(engine::lrand48() % n);
}

std::string XFUtils::getSystemYMDHMS() { return formatLocalTime("%Y%m%d%H%M%S"); }

std::string XFUtils::getSystemYMD() { return formatLocalTime("%Y%m%d"); }

bool XFUtils::canClick(const std::string& name, int64_t milliseconds) {
    const int64_t now = millisecond();
    auto& taps = utilities().taps;
    const auto it = taps.find(name);
    if (it == taps.end()) {
        taps.emplace(name, now);
        return true;
    }
    // The gap must exceed the limit: with 500, a tap 500 ms after the last accepted one is refused
    // and one at 501 ms passes. A refused tap leaves the stored time alone, so steady tapping does
    // not prolong the wait.
    if (now - it->second <= milliseconds) return false;
    it->second = now;
    return true;
}
