#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A photo request (the album picker's "OPEN_ALBUM", the camera's captured picture) is answered
// with a copy of the file the player picked, inside the temporary folder; without a pick, or when
// the picked file has gone, it is answered as a cancelled pick. Either way the reply comes, so
// the game never waits on a picker that will not answer.
TEST(DesktopTransport, PhotoRequestsAnswerAPickedCopyOrACancelledPick) {
    namespace fs = std::filesystem;
    const std::string root = fs::temp_directory_path() / ("petsalon-host-pick-" + std::to_string(getpid()));
    DesktopTransport host(root);
    const std::string picked = root + "/chosen.png";
    const std::string bytes("not checked by the host, only copied");
    {
        FILE* f = std::fopen(picked.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    engine::CapturingLogSink log(false);
    engine::LogSink* previous = engine::setLogSink(&log);
    struct Reply {
        int result;
        std::string text;
        int type;
    };
    std::vector<Reply> replies;
    engine::setBridgeReplyHandler(
        [&](int result, const std::string& text, int type) { replies.push_back({result, text, type}); });
    const std::string album = "|0|0|0|0|0|OPEN_ALBUM,0";
    const std::string camera = root + "/shot.png|1|1|0|1|0|";

    host.actionVoidCallback(DesktopTransport::kPhotoCode, 1, album);  // no pick yet
    host.setPickedFile(picked);
    host.actionVoidCallback(DesktopTransport::kPhotoCode, 1, album);
    host.actionVoidCallback(DesktopTransport::kPhotoCode, 1, camera);
    fs::remove(picked);
    host.actionVoidCallback(DesktopTransport::kPhotoCode, 1, album);  // the file has gone
    engine::setBridgeReplyHandler(nullptr);
    engine::setLogSink(previous);

    ASSERT_EQ(replies.size(), 4u);
    const std::string copy = root + "/" + DesktopTransport::kPickedName + ".png";
    const int expectedResult[] = {0, 1, 1, 0};
    const std::string expectedText[] = {"", copy, copy, ""};
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replies[i].result, expectedResult[i]);
        EXPECT_EQ(replies[i].text, expectedText[i]);
        EXPECT_EQ(replies[i].type, DesktopTransport::kPhotoCode);
    }
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(fs::exists(copy + ".part"));
    EXPECT_EQ(log.countContaining("cancelled pick"), 2);
    EXPECT_EQ(log.countContaining("not there"), 1);
    fs::remove_all(root);
}

// Without a file of the player's, the photo requests answer with the pack's sample picture, so the
// camera and the album buttons visibly bring a picture.
TEST(DesktopTransport, TheSamplePictureOfThePackAnswersWithoutAPick) {
    namespace fs = std::filesystem;
    const std::string root = fs::temp_directory_path() / ("petsalon-host-sample-" + std::to_string(getpid()));
    DesktopTransport host(root);
    const std::string sample = DesktopTransport::samplePicture(PETSALON_BINARY_DIR "/assets");
    ASSERT_TRUE(fs::is_regular_file(sample)) << sample;
    host.setPickedFile(sample);
    int result = -1;
    std::string text;
    engine::setBridgeReplyHandler([&](int r, const std::string& t, int) {
        result = r;
        text = t;
    });
    host.actionVoidCallback(DesktopTransport::kPhotoCode, 1, "|0|0|0|0|0|OPEN_ALBUM,0");
    engine::setBridgeReplyHandler(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(text, root + "/" + DesktopTransport::kPickedName + ".png");
    EXPECT_EQ(fs::file_size(text), fs::file_size(sample));
    fs::remove_all(root);
}
