/*
 * Reads property lists through the Files singleton from real files in a temporary folder. SetUp
 * writes the files, makes the folder the resource root and sets the search order; TearDown puts
 * plain settings back, since the singleton outlives the fixture. The tests check which file a name
 * resolves to, and that a failed read gives an empty container and one log line naming the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "unit/engine/io/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

using namespace engine;
using testio::TempFolder;

namespace {

class PlistFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_pack.path().empty());
        m_pack.write("zh-cn/paths.plist", "<plist><dict><key>lang</key><string>zh</string></dict></plist>");
        m_pack.write("paths.plist", "<plist><dict><key>lang</key><string>root</string></dict></plist>");
        m_pack.write("list.plist", "<plist><array><integer>1</integer><string>b</string></array></plist>");
        m_pack.write("broken.plist", "<plist><dict><key>a</key></dict></plist>");
        m_pack.write("empty.plist", "");
        m_files.setResourceRoot(m_pack.path());
        // Earlier entries win. paths.plist exists in both places and the zh-cn copy is read, while
        // list.plist is found only through the empty entry, the root itself.
        m_files.setSearchPaths({"zh-cn/", ""});
        m_previous = setLogSink(&m_log);
    }
    void TearDown() override {
        setLogSink(m_previous);
        m_files.setResourceRoot("");
        m_files.setSearchPaths({""});
    }

    Files& m_files = Files::getInstance();
    TempFolder m_pack;
    CapturingLogSink m_log;
    LogSink* m_previous = nullptr;
};

}  // namespace

TEST_F(PlistFilesTest, ReadsTheResolvedFile) {
    const ValueMap map = m_files.readValueMap("paths.plist");
    EXPECT_EQ(map, (ValueMap{{"lang", Value("zh")}}));
    EXPECT_EQ(m_files.readValueVector("list.plist"), (ValueVector{Value(1), Value("b")}));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(PlistFilesTest, EveryFailureIsEmptyWithOneLogLineNamingTheFile) {
    struct Case {
        const char* name;
        bool asMap;
    };
    // The last two files are well formed but of the other kind: list.plist holds an array and is
    // asked for as a map, paths.plist the reverse.
    const Case cases[] = {
        {"missing.plist", true}, {"missing.plist", false}, {"broken.plist", true}, {"broken.plist", false},
        {"empty.plist", true},   {"list.plist", true},     {"paths.plist", false},
    };
    for (const Case& c : cases) {
        m_log.clear();
        const bool empty = c.asMap ? m_files.readValueMap(c.name).empty() : m_files.readValueVector(c.name).empty();
        EXPECT_TRUE(empty) << c.name << (c.asMap ? " as map" : " as vector");
        ASSERT_EQ(m_log.lines().size(), 1u) << c.name;
        EXPECT_NE(m_log.lines()[0].text.find(c.name), std::string::npos) << m_log.lines()[0].text;
    }
}
