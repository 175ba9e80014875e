// The framework's one log line: its priority, tag and text, whatever form the message takes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/bridge/XFLog.h"

namespace {

TEST(XFLog, EveryFormWritesOneDebugLineUnderTheFrameworkTag) {
    engine::CapturingLogSink sink;
    engine::LogSink* previous = engine::setLogSink(&sink);
    const char* none = nullptr;
    xflog::logLine("open", "no file");
    xflog::logLine("open", std::string("no file ") + "a.png");
    xflog::logLine("open", none);
    xflog::logLine("gotoScene", "no scene registered for", 13);
    xflog::logLine("undo", "undo:", -1);
    // The sink is a local, so the previous one goes back before the first ASSERT, which could
    // leave the test early with the log still pointing at it.
    engine::setLogSink(previous);

    const char* expected[] = {"open: no file", "open: no file a.png", "open: (null)",
                              "gotoScene: no scene registered for 13", "undo: undo: -1"};
    const std::vector<engine::LogLine> lines = sink.lines();
    // Must stop the test on a mismatch, as the loop indexes expected by the number of captured
    // lines. The null text above counts as a line too: it is written as "(null)".
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].priority, engine::kLogDebug);
        EXPECT_EQ(lines[i].tag, "XFUtils");
        EXPECT_EQ(lines[i].text, expected[i]);
    }
}

}  // namespace
