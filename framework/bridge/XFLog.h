// XFLog: the framework's one log line, "<function>: <message>" at priority 3 (debug) under the
// tag "XFUtils", written for the framework and every layer above it. Relies on engine/base (Log).
// Threads: any (the engine's log is thread-safe).
#pragma once

#include <string>

namespace xflog {

// The tag of every framework line.
constexpr const char* kTag = "XFUtils";

// "<function>: <message>"; a null message is written as "(null)".
void logLine(const char* function, const char* message);
void logLine(const char* function, const std::string& message);
// "<function>: <message> <number>".
void logLine(const char* function, const std::string& message, long long number);

}  // namespace xflog
