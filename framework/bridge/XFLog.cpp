// The framework's one log line.
#include "framework/bridge/XFLog.h"

#include "engine/base/Log.h"

// Formats each line straight into the engine's log; null pointers become "(null)" first, because
// passing null to %s is undefined behaviour.
void xflog::logLine(const char* function, const char* message) {
    engine::logf(engine::kLogDebug, kTag, "%s: %s", function ? function : "(null)", message ? message : "(null)");
}

void xflog::logLine(const char* function, const std::string& message) { logLine(function, message.c_str()); }

void xflog::logLine(const char* function, const std::string& message, long long number) {
    // The %s stops at the first zero byte inside message.
    engine::logf(engine::kLogDebug, kTag, "%s: %s %lld", function ? function : "(null)", message.c_str(), number);
}
