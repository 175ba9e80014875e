#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

// The scene reference images of tests/data show what a child sees, so none may hold an uncovered
// part of the window: at most 0.5 % of a frame's pixels are pure black (no scene draws pure black
// over more than a few pupils and outlines). A scene reference folder is one that holds a frame of
// a whole window (the design size 1363 x 768 or a window the tests use); every image in it is
// checked.
namespace {

namespace fs = std::filesystem;

constexpr double kMaxBlackShare = 0.005;

bool isWindowFrame(int width, int height) {
    return (width == 1363 && height == 768) || (width == 2340 && height == 1080) || (width == 1024 && height == 768);
}

engine::RefPtr<engine::Image> load(const fs::path& path) {
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    if (!image->initWithImageFile(path.string(), false)) return nullptr;
    return image;
}

double blackShare(const engine::Image& image) {
    const uint8_t* p = image.data();
    const size_t pixels = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    size_t black = 0;
    for (size_t i = 0; i < pixels; ++i, p += 4)
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
    return pixels ? static_cast<double>(black) / static_cast<double>(pixels) : 0;
}

TEST(ReferenceFrames, NoSceneReferenceImageShowsAnUncoveredWindowArea) {
    std::vector<fs::path> images;
    std::set<fs::path> sceneFolders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PETSALON_TEST_DATA)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        images.push_back(entry.path());
        engine::RefPtr<engine::Image> image = load(entry.path());
        if (image && isWindowFrame(image->width(), image->height())) sceneFolders.insert(entry.path().parent_path());
    }
    ASSERT_FALSE(sceneFolders.empty()) << "no window frame under " << PETSALON_TEST_DATA;
    int checked = 0;
    for (const fs::path& path : images) {
        if (!sceneFolders.count(path.parent_path())) continue;
        engine::RefPtr<engine::Image> image = load(path);
        ASSERT_TRUE(image) << path;
        EXPECT_LE(blackShare(*image), kMaxBlackShare) << path << " shows pure black over more than 0.5 %";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
