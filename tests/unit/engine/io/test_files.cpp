/*
 * Exercises path lookup, caching, reading, folder operations and atomic writes of the shared Files
 * object against real folders on disk. The fixture builds a pack where title.txt exists in two
 * places with different text, so the text read back shows which search folder won. Root and search
 * folders are state of that one shared object, so they are set before each test and reset after
 * it. Tests that change the disk mostly do so in a second folder of their own, reached by absolute
 * paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "unit/engine/io/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

using namespace engine;
using testio::TempFolder;

namespace {

// Points the shared Files at a small pack and restores the defaults afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would make the writes below land relative to the working directory. The
        // fatal assertion leaves SetUp early, and the test body is then skipped.
        ASSERT_FALSE(m_pack.path().empty());
        m_pack.write("zh-cn/title.txt", "zh copy");
        m_pack.write("title.txt", "root copy");
        m_pack.write("only-root.txt", "root only");
        // The explicit length 7 keeps the zero byte and the two after it; built from the bare
        // literal, the string would end after 4 bytes.
        m_pack.write("images/ball.png", std::string("\x89PNG\0\1\2", 7));
        m_files.setResourceRoot(m_pack.path());
        // The empty entry stands for the resource root itself, so names absent from zh-cn/ fall
        // back to it.
        m_files.setSearchPaths({"zh-cn/", ""});
    }
    void TearDown() override {
        m_files.setResourceRoot("");
        m_files.setSearchPaths({""});
    }

    Files& m_files = Files::getInstance();
    // Destroyed only after TearDown has run, so the folder still exists while the shared object
    // points at it.
    TempFolder m_pack;
};

TEST_F(FilesTest, ResolvesThroughSearchFoldersInOrder) {
    EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{"zh-cn/", ""}));
    EXPECT_EQ(m_files.fullPath("title.txt"), m_pack / "zh-cn/title.txt");
    EXPECT_EQ(m_files.readText("title.txt"), "zh copy");
    EXPECT_EQ(m_files.fullPath("only-root.txt"), m_pack / "only-root.txt");
    EXPECT_EQ(m_files.fullPath("missing.txt"), "");
    EXPECT_EQ(m_files.fullPath(""), "");
    EXPECT_FALSE(m_files.exists("missing.txt"));

    // Absolute paths are taken as they are, and only when they exist.
    EXPECT_EQ(m_files.fullPath(m_pack / "title.txt"), m_pack / "title.txt");
    // The missing absolute path gives an empty answer although title.txt exists in the root.
    EXPECT_EQ(m_files.fullPath(m_pack / "zh-cn/missing.txt"), "");
    EXPECT_TRUE(Files::isAbsolutePath("/a"));
    EXPECT_FALSE(Files::isAbsolutePath("a/b"));
    EXPECT_FALSE(Files::isAbsolutePath(""));

    EXPECT_TRUE(m_files.isDirectory("images"));
    EXPECT_FALSE(m_files.isDirectory("images/ball.png"));
    EXPECT_FALSE(m_files.isDirectory("nothing"));
}

TEST_F(FilesTest, CacheIsNotReusedAfterTheSearchFoldersOrRootChange) {
    m_files.setSearchPaths({""});
    EXPECT_EQ(m_files.readText("title.txt"), "root copy");  // now cached

    // Passed without a slash, the folder is listed as "zh-cn/". The true argument puts it ahead of
    // the root entry, which is why the zh copy wins again.
    m_files.addSearchPath("zh-cn", true);
    EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{"zh-cn/", ""}));
    EXPECT_EQ(m_files.readText("title.txt"), "zh copy");

    m_files.setSearchPaths({""});
    EXPECT_EQ(m_files.readText("title.txt"), "root copy");

    // This folder is deleted when the test body ends, before TearDown moves the root away from it.
    TempFolder other;
    other.write("title.txt", "other pack");
    m_files.setResourceRoot(other.path());
    EXPECT_EQ(m_files.readText("title.txt"), "other pack");
}

TEST_F(FilesTest, MissesAreNotCached) {
    // This lookup has to come before the write: a remembered miss would make the read below fail.
    EXPECT_EQ(m_files.fullPath("late.txt"), "");
    m_pack.write("late.txt", "arrived");
    EXPECT_EQ(m_files.readText("late.txt"), "arrived");
}

TEST_F(FilesTest, ReadBytesKeepsEveryByteAndAnswersEmptyOnFailure) {
    EXPECT_EQ(m_files.readBytes("images/ball.png"), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2}));
    EXPECT_TRUE(m_files.readBytes("missing.png").empty());
    EXPECT_TRUE(m_files.readBytes("images").empty());  // a folder is not a file
    EXPECT_EQ(m_files.readText("missing.txt"), "");
}

TEST_F(FilesTest, FolderOperations) {
    TempFolder work;
    const std::string deep = work / "a/b/c";
    ASSERT_TRUE(m_files.createDirectory(deep));
    struct stat st;
    ASSERT_EQ(::stat((work / "a/b").c_str(), &st), 0);
    // The umask can only be read by setting it, so it is zeroed and put back at once. With a mask
    // of 077 the expected mode below becomes 0700.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0755u & ~mask);
    EXPECT_TRUE(m_files.createDirectory(deep));  // already there
    EXPECT_TRUE(m_files.isDirectory(deep));

    work.write("a/zeta.txt", "z");
    work.write("a/alpha.txt", "a");
    // Names come back sorted, without their path, and subfolders are included.
    EXPECT_EQ(m_files.listFiles(work / "a"), (std::vector<std::string>{"alpha.txt", "b", "zeta.txt"}));
    EXPECT_EQ(m_files.listFiles("images"), (std::vector<std::string>{"ball.png"}));  // relative: resolved
    EXPECT_TRUE(m_files.listFiles(work / "a/alpha.txt").empty());

    // The target already exists and is replaced: zeta.txt held "z" and now holds "a". The source
    // name is gone, so the second rename fails.
    EXPECT_TRUE(m_files.renameFile(work / "a/alpha.txt", work / "a/zeta.txt"));
    EXPECT_EQ(testio::slurp(work / "a/zeta.txt"), "a");
    EXPECT_FALSE(m_files.renameFile(work / "a/alpha.txt", work / "a/x.txt"));
    EXPECT_TRUE(m_files.removeFile(work / "a/zeta.txt"));
    EXPECT_FALSE(m_files.removeFile(work / "a/zeta.txt"));
    EXPECT_FALSE(m_files.removeFile(work / "a/b"));  // folders are not removed
    EXPECT_EQ(m_files.listFiles(work / "a"), (std::vector<std::string>{"b"}));

    // A file in the way of a level cannot become a folder.
    work.write("blocker", "x");
    EXPECT_FALSE(m_files.createDirectory(work / "blocker/inner"));
}

TEST_F(FilesTest, AtomicWriteReplacesTheFile) {
    TempFolder work;
    work.write("shot.png", "old");
    ASSERT_TRUE(m_files.writeFileAtomic(work / "shot.png", std::vector<uint8_t>{'n', 'e', 'w', 0}));
    EXPECT_EQ(testio::slurp(work / "shot.png"), std::string("new\0", 4));
    // A leftover temporary would show up as a second entry here.
    EXPECT_EQ(m_files.listFiles(work.path()), (std::vector<std::string>{"shot.png"}));
    struct stat st;
    ASSERT_EQ(::stat((work / "shot.png").c_str(), &st), 0);
    // Unlike the folder check above, the umask is not applied to the expected mode.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FilesTest, FailedAtomicWriteAnswersFalseAndLeavesNoTemporary) {
    TempFolder work;
    work.write("keep.txt", "old");
    ASSERT_TRUE(m_files.createDirectory(work / "occupied"));
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", work / "missing/shot.png"},
        {"a folder in the way", work / "occupied"},  // the temporary is made, the rename fails
        {"no file name", work / "occupied/"},
    };
    CapturingLogSink sink;
    // The sink is a local, so the previous one must be restored before it goes out of scope. The
    // loop uses EXPECT, not ASSERT, so a failing case cannot skip that.
    LogSink* previous = setLogSink(&sink);
    for (const Case& c : cases) {
        EXPECT_FALSE(m_files.writeFileAtomic(c.path, std::vector<uint8_t>{'x'})) << c.what;
    }
    setLogSink(previous);
    EXPECT_EQ(m_files.listFiles(work.path()), (std::vector<std::string>{"keep.txt", "occupied"}));
    EXPECT_TRUE(m_files.listFiles(work / "occupied").empty());
    EXPECT_EQ(testio::slurp(work / "keep.txt"), "old");
}

}  // namespace
