#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Plist.h"

using namespace engine;

// Workers parse distinct documents at once, including failing ones that log, as the layout
// preloader's workers and the skeleton reader do; every result must match a lone parse.
TEST(ReadersThreads, DistinctDocumentsParseConcurrently) {
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);

    const std::string json = R"({"Name": "n", "children": [{"x": 1.5}, {"x": -2}], "ok": true})";
    const std::string plist = "<plist><dict><key>a</key><array><integer>7</integer></array></dict></plist>";
    const std::string badPlist = "<plist><dict><key>a</key></dict></plist>";
    const Value expectedPlist(ValueMap{{"a", Value(ValueVector{Value(7)})}});

    std::atomic<int> mismatches{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                auto doc = JsonDocument::parse(json);
                const JsonValue* children = doc ? doc->root().find("CHILDREN") : nullptr;
                if (!children || children->at(1)->getInt("x") != -2 || doc->root().getString("name") != "n") ++mismatches;
                if (parsePlist(plist.data(), plist.size()) != expectedPlist) ++mismatches;
                if ((i + t) % 10 == 0 && !parsePlist(badPlist.data(), badPlist.size()).isNull()) ++mismatches;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    setLogSink(previous);

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(sink.lines().size(), 80u);  // one line for each failing plist
}
