/*
 * Checks that log lines stay whole when two threads write 500 each to one shared sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/Log.h"

using namespace engine;

TEST(Log, LinesFromTwoThreadsNeverInterleave) {
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    auto writer = [](char c) {
        const std::string text(200, c);
        for (int i = 0; i < 500; ++i) logf(kLogDebug, "XFUtils", "%s: %s", "writer", text.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    // Both writers must finish before the old sink returns and the lines are read.
    a.join();
    b.join();
    setLogSink(previous);
    const auto lines = sink.lines();
    ASSERT_EQ(lines.size(), 1000u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.priority, kLogDebug);
        EXPECT_EQ(line.tag, "XFUtils");
        // The last character tells which thread wrote the line.
        const char c = line.text.back();
        EXPECT_EQ(line.text, "writer: " + std::string(200, c));
    }
}
