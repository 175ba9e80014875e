#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DesktopFolders.h"

namespace {
int modeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
}  // namespace

// The data folder follows XDG_DATA_HOME when it is an absolute path, else HOME's
// .local/share, as the XDG rules say; nothing without either.
TEST(DesktopFolders, TheDataFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    } const cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/petsalon/"},
        {"/srv/data/", "/home/ann", "/srv/data/petsalon/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/petsalon/"},
        {"", "/home/ann", "/home/ann/.local/share/petsalon/"},
        {"relative/data", "/home/ann/", "/home/ann/.local/share/petsalon/"},
        {nullptr, nullptr, ""},
        {"relative", "also/relative", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop_folders::dataFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// The folders are made for this user alone: new ones 0700, a wider existing one narrowed; a link
// or a file in its place is refused rather than written through.
TEST(DesktopFolders, PrivateFoldersAreOpenToNobodyElse) {
    namespace fs = std::filesystem;
    const std::string root = fs::temp_directory_path() / ("petsalon-folders-" + std::to_string(getpid()));
    fs::remove_all(root);
    std::string error;
    ASSERT_TRUE(desktop_folders::makePrivateFolder(root + "/data/petsalon/", &error)) << error;
    EXPECT_EQ(modeOf(root + "/data"), 0700);
    EXPECT_EQ(modeOf(root + "/data/petsalon"), 0700);

    fs::create_directory(root + "/open");
    ::chmod((root + "/open").c_str(), 0777);
    ASSERT_TRUE(desktop_folders::makePrivateFolder(root + "/open/", &error)) << error;
    EXPECT_EQ(modeOf(root + "/open"), 0700);

    fs::create_directory_symlink(root + "/open", root + "/link");
    EXPECT_FALSE(desktop_folders::makePrivateFolder(root + "/link/", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    { std::FILE* f = std::fopen((root + "/file").c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    EXPECT_FALSE(desktop_folders::makePrivateFolder(root + "/file", &error));
    EXPECT_FALSE(desktop_folders::makePrivateFolder("relative/folder", &error));
    fs::remove_all(root);
}
