#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DesktopTransport.h"
#include "engine/base/Log.h"
#include "engine/platform/BridgeTransport.h"

namespace {
bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

// The desktop host answers the launch questions as a phone would and gives the game an album
// folder that a sub-folder name cannot lead out of.
TEST(DesktopTransport, LaunchAnswersAndTheAlbumFolder) {
    const std::string root = std::filesystem::temp_directory_path() / ("petsalon-host-" + std::to_string(getpid()));
    DesktopTransport host(root);
    EXPECT_EQ(host.actionRetString(40, ""), root + "/");
    EXPECT_TRUE(isFolder(root));
    EXPECT_EQ(host.actionRetString(78, ""), "GOOGLE_PLAY");
    EXPECT_EQ(host.actionRetString(126, ""), "GOOGLE_PLAY");
    EXPECT_EQ(host.actionRetString(64, ""), "Y");
    // What the launch and the front end ask besides: native version, banner, ads size, more games.
    EXPECT_EQ(host.actionRetString(136, "2"), "Y");
    EXPECT_EQ(host.actionRetString(57, ""), "N");
    EXPECT_EQ(host.actionRetString(102, ""), "0,0");
    EXPECT_EQ(host.actionRetString(79, ""), "1");
    const std::string album = host.actionRetString(5, "Quibbet");
    EXPECT_EQ(album, root + "/album/Quibbet/");
    EXPECT_TRUE(isFolder(album));
    for (const char* bad : {"../outside", "a/b", "..", ""})
        EXPECT_EQ(host.actionRetString(5, bad), root + "/album/") << bad;
    EXPECT_FALSE(isFolder(root + "/outside"));
    EXPECT_EQ(host.actionRetString(12345, "x"), "");
    std::filesystem::remove_all(root);
}

// The desktop host plays no video: a video request is answered at once as if it had ended, with
// a log line saying so.
TEST(DesktopTransport, VideoRequestAnsweredAsEnded) {
    const std::string root =
        std::filesystem::temp_directory_path() / ("petsalon-host-video-" + std::to_string(getpid()));
    DesktopTransport host(root);
    engine::CapturingLogSink log(false);
    engine::LogSink* previous = engine::setLogSink(&log);
    std::vector<std::pair<int, int>> replies;
    engine::setBridgeReplyHandler(
        [&](int result, const std::string&, int type) { replies.emplace_back(result, type); });
    host.actionVoidCallback(DesktopTransport::kVideoCode, 0, "/pack/movie/cg.mp4||0,0,0,0|0,0,0,0");
    host.actionVoidCallback(91, 0, "other");
    engine::setBridgeReplyHandler(nullptr);
    engine::setLogSink(previous);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], std::make_pair(1, DesktopTransport::kVideoCode));
    EXPECT_EQ(log.countContaining("as if it ended"), 1);
    std::filesystem::remove_all(root);
}
