#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "unit/engine/io/TempFolder.h"
#include "engine/io/Files.h"

using namespace engine;
using testio::TempFolder;

// Two workers resolve and read while the main thread does too and keeps switching the
// language folder on and off. Every read must be one of the two copies, never torn or empty.
TEST(FilesThreads, ResolvingAndReadingWhileTheSearchFoldersChange) {
    TempFolder pack;
    ASSERT_FALSE(pack.path().empty());
    for (int i = 0; i < 8; ++i) {
        pack.write("zh-cn/f" + std::to_string(i) + ".txt", "zh" + std::to_string(i));
        pack.write("f" + std::to_string(i) + ".txt", "root" + std::to_string(i));
    }
    Files& files = Files::getInstance();
    files.setResourceRoot(pack.path());
    files.setSearchPaths({"zh-cn/", ""});

    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    auto reader = [&] {
        for (int round = 0; !stop.load(); ++round) {
            const int i = round % 8;
            const std::string name = "f" + std::to_string(i) + ".txt";
            const std::string text = files.readText(name);
            if (text != "zh" + std::to_string(i) && text != "root" + std::to_string(i)) ++badReads;
            if (files.fullPath(name).empty() || !files.exists(name)) ++badReads;
        }
    };
    std::thread a(reader), b(reader);
    for (int round = 0; round < 400; ++round) {
        if (round % 2) files.setSearchPaths({""});
        else files.addSearchPath("zh-cn/", true);
        const std::string text = files.readText("f3.txt");
        EXPECT_EQ(text, round % 2 ? "root3" : "zh3");
        EXPECT_FALSE(files.getSearchPaths().empty());
    }
    stop = true;
    a.join();
    b.join();
    EXPECT_EQ(badReads.load(), 0);

    files.setResourceRoot("");
    files.setSearchPaths({""});
}
