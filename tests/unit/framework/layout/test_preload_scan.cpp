// What the preloader's scans collect from layouts of both formats and from atlases. The scans
// run on the workers without GL, so these tests need none.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "framework/layout/XFLayerJsonPreload.h"

namespace {

using Images = std::set<std::string>;
using Skeletons = std::map<std::string, std::string>;

class PreloadScan : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_previousPaths = engine::Files::getInstance().getSearchPaths();
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/preload/", true);
        m_previousSink = engine::setLogSink(&m_log);
    }
    void TearDown() override {
        engine::setLogSink(m_previousSink);
        engine::Files::getInstance().setSearchPaths(m_previousPaths);
        GameFixture::TearDown();
    }
    bool logged(const std::string& needle) const { return m_log.countContaining(needle) > 0; }

    engine::CapturingLogSink m_log;
    engine::LogSink* m_previousSink = nullptr;
    std::vector<std::string> m_previousPaths;
};

TEST_F(PreloadScan, LayoutsOfBothFormatsCollectWhatTheirNodesShow) {
    const Skeletons pet{{"pet.json", "pet.atlas"}};
    const struct {
        const char* file;
        Images images;
        Skeletons skeletons;
        std::set<std::string> nested;
    } kCases[] = {
        // Layer background, sprite, image view, button states, skeleton pages, bitmap-font
        // image and a timeline image; editor-only and layout-only subtrees, particles and
        // frames naming no file are left out.
        {"scene_a.json", {"bg.png", "img_a.png", "img_b.png", "img_c.png", "font.png", "pet.png"}, pet, {"nest_x.json"}},
        {"scene_b.json", {"img_a.png", "img_b.png", "pet.png", "dog.png"},
         {{"pet.json", "pet.atlas"}, {"dog.json", "dog.atlas"}}, {}},
        // The older format: a skeleton without its atlas file is left out; a missing button
        // image is not collected.
        {"older.json", {"img_a.png", "img_b.png", "img_c.png", "font.png", "pet.png"}, pet, {}},
        // With sprite sheets only the sheet images and the skeletons count.
        {"older_sheets.json", {"bg.png", "pet.png"}, pet, {}},
        {"older_unequal.json", {"img_a.png", "img_b.png", "img_c.png", "font.png", "pet.png"}, pet, {}},
        // A nested layout is collected whether or not it exists; its request reports it.
        {"missing.json", {"img_a.png"}, {{"no_such_skeleton.json", "no_such_skeleton.atlas"}}, {"no_such_layout.json"}},
        {"broken.json", {}, {}, {}},
        {"no_such_layout.json", {}, {}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        PreloadJsonResourceInfo info;
        XFLayerJsonPreload::parseJson(c.file, info);
        EXPECT_EQ(info.images, c.images);
        EXPECT_EQ(info.skeletons, c.skeletons);
        EXPECT_EQ(info.nestedLayouts, c.nested);
    }
    EXPECT_TRUE(logged("no file no_such_image.png"));
    EXPECT_TRUE(logged("cannot read atlas no_such_skeleton.atlas"));
    EXPECT_TRUE(logged("cannot read layout broken.json"));
    EXPECT_TRUE(logged("cannot read layout no_such_layout.json"));
}

TEST_F(PreloadScan, AtlasPagesAreTheLinesAfterEmptyLines) {
    const struct {
        const char* atlas;
        Images pages;
    } kCases[] = {
        {"pet.atlas", {"pet.png"}},
        // A page on the first line has no empty line before it.
        {"firstline.atlas", {"img_a.png"}},
        // Carriage returns before line feeds are dropped; the text after the last line feed
        // is not a line.
        {"crlf.atlas", {"img_a.png", "img_b.png"}},
        {"missingpage.atlas", {"img_a.png"}},
        {"no_such.atlas", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.atlas);
        PreloadJsonResourceInfo info;
        XFLayerJsonPreload::parseAtlasFile(c.atlas, info);
        EXPECT_EQ(info.images, c.pages);
        EXPECT_TRUE(info.skeletons.empty());
    }
    EXPECT_TRUE(logged("no file not_there.png"));

    // Pages keep the atlas's folder.
    PreloadJsonResourceInfo info;
    XFLayerJsonPreload::parseSpineJson(PETSALON_TEST_DATA "/preload/pet.json", PETSALON_TEST_DATA "/preload/pet.atlas",
                                       info);
    EXPECT_EQ(info.images, Images{PETSALON_TEST_DATA "/preload/pet.png"});
    EXPECT_EQ(info.skeletons.size(), 1u);
}

}  // namespace
