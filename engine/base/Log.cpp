/*
 * Formats log lines and sends them either to one installed sink or, when there is none, to stderr.
 * logf() builds the full text and passes it to log(), which reads the atomic sink pointer once per
 * line. The stderr path has a process-wide mutex, while a capturing sink guards its own list with
 * its own.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
// Built on first use, so logging also works from constructors of static objects in other source
// files.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
// Not owned: an installed sink must outlive its use by any thread that is logging.
std::atomic<LogSink*> g_sink{nullptr};

char priorityLetter(int priority) {
    // Indexed directly by priority, with two fillers for 0 and 1: priority 5 picks 'W'.
    static const char letters[] = "??VDIWEF";
    return (priority >= 2 && priority <= 7) ? letters[priority] : '?';
}

void writeStderr(int priority, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), text.c_str());
}
}  // namespace

void CapturingLogSink::write(int priority, const std::string& tag, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({priority, tag, text});
    }
    // Runs after the list's lock is released, so the two mutexes are never held together.
    if (m_echo) writeStderr(priority, tag, text);
}

std::vector<LogLine> CapturingLogSink::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

std::vector<std::string> CapturingLogSink::texts(const std::string& tag) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& line : m_lines)
        if (tag.empty() || line.tag == tag) out.push_back(line.text);
    return out;
}

// Counts lines, not occurrences; an empty needle matches every line.
int CapturingLogSink::countContaining(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& line : m_lines)
        if (line.text.find(needle) != std::string::npos) ++n;
    return n;
}

void CapturingLogSink::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

void log(int priority, const char* tag, const std::string& text) {
    const std::string t = tag ? tag : "";
    if (LogSink* sink = g_sink.load()) {
        sink->write(priority, t, text);
    } else {
        writeStderr(priority, t, text);
    }
}

void logf(int priority, const char* tag, const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measuring pass: it uses up the copied argument list, leaving `args` intact for the real
    // formatting.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // One extra char for the terminator vsnprintf writes: "abc" needs 4, then is trimmed back
        // to 3.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    va_end(args);
    log(priority, tag, text);
}

LogSink* setLogSink(LogSink* sink) { return g_sink.exchange(sink); }

}  // namespace engine
