// Android-style log: priority (2 verbose .. 7 fatal) and tag. The default sink writes
// "D/tag: text" to stderr; tests install a capturing sink. Thread-safe; a line is never
// truncated or interleaved with another.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum LogPriority { kLogVerbose = 2, kLogDebug = 3, kLogInfo = 4, kLogWarn = 5, kLogError = 6, kLogFatal = 7 };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(int priority, const std::string& tag, const std::string& text) = 0;
};

struct LogLine {
    int priority;
    std::string tag;
    std::string text;
};

// Records every line; also forwards to stderr when `echo` is set.
class CapturingLogSink : public LogSink {
public:
    explicit CapturingLogSink(bool echo = false) : m_echo(echo) {}
    void write(int priority, const std::string& tag, const std::string& text) override;
    std::vector<LogLine> lines() const;
    // Lines with the tag (all lines for an empty tag).
    std::vector<std::string> texts(const std::string& tag = "") const;
    // How many lines contain `needle`.
    int countContaining(const std::string& needle) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    bool m_echo;
};

void log(int priority, const char* tag, const std::string& text);
void logf(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Installs a sink (not owned; null restores the default). Answers the previous one.
LogSink* setLogSink(LogSink* sink);

}  // namespace engine
