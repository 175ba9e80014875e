// Screenshots on the headless screen: capturing a small scene (design 16 x 8 on a 32 x 16 frame),
// the last screenshot replaced and released, its texture key, and its files in the temporary
// folder and the album.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::Image;
using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;
using engine::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
// Straight alpha: premultiplied it becomes 255 * 128 / 255 = 128 green with alpha 128, the value
// expected in captures.
const Color4B kHalfGreen(0, 255, 0, 128);

// Puts a picture with known pixels on the whole screen, so each test can tell from a few colours
// which part was captured and which way up it is.
class ScreenshotGL : public GameFixture {
protected:
    ScreenshotGL() : m_app(options()) {}

    // The frame is twice the design size in both directions, so one design unit covers 2 x 2
    // pixels and the two capture modes give different sizes.
    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(32, 16);
        o.design = engine::Size(16, 8);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        m_folder = m_app.writableFolder();
        // The host's answer to code 40 is the temporary folder. File names are appended to it
        // directly, so it has to end in "/".
        m_temp = m_app.host().actionRetString(40, "");
        // Drops the question just asked, so that tests looking at the request list see only their
        // own requests.
        m_app.host().clearRequests();
        std::filesystem::create_directories(m_temp);
        // The picture: left half red, right half blue, a half-transparent green pixel row at the
        // bottom of the right half.
        std::vector<uint8_t> rgba;
        // Rows are written top first, so y == 7 is the bottom one. For example (3, 7) is red, (12,
        // 7) half green and (12, 6) blue.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Color4B c = x < 8 ? kRed : (y == 7 ? kHalfGreen : kBlue);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        RefPtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithRawData(16, 8, rgba.data(), false));
        m_picture = m_folder + "picture.png";
        ASSERT_TRUE(image->saveToFile(m_picture));
        m_scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::create(m_picture);
        ASSERT_NE(sprite, nullptr);
        // With the anchor in the corner, the 16 x 8 sprite at the origin covers the 16 x 8 design
        // area exactly. A centred anchor would push most of it off the screen.
        sprite->setAnchorPoint(Vec2(0, 0));
        m_scene->addChild(sprite);
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // Reads four bytes per pixel from rows without padding: (31, 15) in a 32 wide image starts at
    // byte (31 + 15 * 32) * 4 = 2044. Nothing checks the range, so x and y must lie inside the
    // image.
    static Color4B pixel(const Image* image, int x, int y) {
        const uint8_t* p = image->data() + (x + y * image->width()) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    // Names in the folder (no temporaries may be left behind).
    static std::vector<std::string> names(const std::string& folder) {
        return engine::Files::getInstance().listFiles(folder);
    }

    // Declared first and therefore destroyed last: m_scene gives up its reference while the app
    // still exists.
    HeadlessApp m_app;
    RefPtr<engine::Scene> m_scene;
    std::string m_folder;
    std::string m_temp;
    std::string m_picture;
};

}  // namespace

TEST_F(ScreenshotGL, CaptureOfTheVisibleAreaInPixelsAndInDesignUnits) {
    m_scene->setScale(1.0f);
    // Kept for comparison, because a capture has to leave the scene's transform as it found it.
    const Vec2 position = m_scene->getPosition();
    const Vec2 anchor = m_scene->getAnchorPoint();

    // With true the texture is measured in frame pixels, 32 x 16. With false it is in design
    // units, 16 x 8.
    Texture* texture = XFUtils::captureScreen(m_scene.get(), true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 32);
    EXPECT_EQ(texture->pixelsHigh(), 16);
    // The cache has to hold the very object that was returned, not an equal copy.
    EXPECT_EQ(TextureCache::getInstance().find(XFUtils::kScreenShotTextureKey).get(), texture);
    EXPECT_EQ(XFUtils::getLastScreenShotTexture(), texture);
    const Image* image = XFUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(image, 0, 0), kRed) << "top row first";
    EXPECT_EQ(pixel(image, 31, 0), kBlue);
    // The stored image keeps its alpha: the half green is not blended onto an opaque background.
    EXPECT_EQ(pixel(image, 31, 15), Color4B(0, 128, 0, 128)) << "premultiplied, bottom row";
    EXPECT_FLOAT_EQ(m_scene->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(m_scene->getScaleY(), 1.0f);
    EXPECT_EQ(m_scene->getPosition(), position);
    EXPECT_EQ(m_scene->getAnchorPoint(), anchor);
    EXPECT_FALSE(XFUtils::isCapturing());

    // Design units, and a part of the area.
    texture = XFUtils::captureScreen(m_scene.get(), false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 16);
    // The rectangle counts y upwards from the bottom. Starting at x = 8 and y = 1 it leaves out
    // the red half and the green row, so all 8 x 7 pixels must be blue.
    texture = XFUtils::captureScreen(m_scene.get(), engine::Rect(8, 1, 8, 7), false);  // above the bottom row
    ASSERT_NE(texture, nullptr);
    // Fetched again, since the earlier pointer belongs to a capture that has been replaced.
    image = XFUtils::getLastScreenShotImage();
    ASSERT_EQ(image->width(), 8);
    ASSERT_EQ(image->height(), 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(pixel(image, x, y), kBlue) << x << "," << y;
    }
}

TEST_F(ScreenshotGL, NewCaptureReplacesTheLastAndReleaseDropsIt) {
    Texture* first = XFUtils::captureScreen(m_scene.get(), false);
    ASSERT_NE(first, nullptr);
    // A weak pointer watches the first image without keeping it alive, so it turns null as soon as
    // the last real reference is gone.
    engine::WeakPtr<Image> firstImage(XFUtils::getLastScreenShotImage());
    Texture* second = XFUtils::captureScreen(m_scene.get(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelsWide(), 32) << "the key holds the new picture, not the old one";
    EXPECT_EQ(TextureCache::getInstance().find(XFUtils::kScreenShotTextureKey).get(), second);
    m_app.step();  // the pool lets go of the old picture
    EXPECT_FALSE(firstImage.get());

    XFUtils::releaseLastScreenShot();
    EXPECT_EQ(XFUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(XFUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_FALSE(TextureCache::getInstance().contains(XFUtils::kScreenShotTextureKey));
    // With no screenshot held, saving answers an empty path.
    EXPECT_FALSE(XFUtils::saveLastScreenShot(false, false) != "") << "nothing to save";

    // A picture file as the screenshot: its cached texture goes with the release.
    Texture* fromFile = XFUtils::captureScreenFromFile(m_picture);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(XFUtils::getLastScreenShotTexture(), fromFile);
    EXPECT_EQ(XFUtils::getLastScreenShotImage(), nullptr);
    EXPECT_FALSE(TextureCache::getInstance().contains(XFUtils::kScreenShotTextureKey));
    XFUtils::releaseLastScreenShot();
    EXPECT_FALSE(TextureCache::getInstance().contains(m_picture));
    // A file that cannot be loaded gives nullptr, and no last screenshot is set.
    EXPECT_EQ(XFUtils::captureScreenFromFile(m_folder + "missing.png"), nullptr);
    EXPECT_EQ(XFUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(ScreenshotGL, SavingIntoTheTemporaryFolder) {
    ASSERT_NE(XFUtils::captureScreen(m_scene.get(), true), nullptr);
    // The first flag picks the format: false writes screenshot.png, true writes screenshot.jpg.
    const std::string png = XFUtils::saveLastScreenShot(false, true);
    EXPECT_EQ(png, m_temp + "screenshot.png");
    RefPtr<Image> read = Image::create();
    ASSERT_TRUE(read->initWithImageFile(png, false));
    EXPECT_EQ(read->width(), 32);
    const Color4B unblended = pixel(read.get(), 31, 15);  // un-premultiplied (truncated) before writing
    // Dividing the stored 128 by its alpha gives 128 * 255 / 128 = 255. Truncation may cost one
    // step, so 254 passes too.
    EXPECT_GE(unblended.g, 254);
    EXPECT_EQ(unblended.a, 128);

    const std::string jpg = XFUtils::saveLastScreenShot(true, false);
    EXPECT_EQ(jpg, m_temp + "screenshot.jpg");
    ASSERT_TRUE(read->initWithImageFile(jpg));
    EXPECT_EQ(read->fileFormat(), Image::Format::Jpeg);
    // The exact list proves two things: the second save left the first file alone, and no
    // temporary stayed behind.
    EXPECT_EQ(names(m_temp), (std::vector<std::string>{"screenshot.jpg", "screenshot.png"}));

    // A write that fails answers the failure and leaves the old file and no temporary.
    const auto before = std::filesystem::file_size(png);
    // A directory already has the target name, so the file cannot be put there. The save must
    // answer false and leave the directory standing.
    std::filesystem::create_directories(m_temp + "taken.png");
    EXPECT_FALSE(XFUtils::saveLastScreenShot(m_temp + "taken.png", false, false));
    EXPECT_TRUE(std::filesystem::is_directory(m_temp + "taken.png"));
    // The folder is asked for again at a save, so a changed answer takes effect at once. This one
    // does not exist, which makes the write fail.
    m_app.host().setAnswer(40, m_folder + "no/such/folder/");
    EXPECT_EQ(XFUtils::saveLastScreenShot(false, false), "");
    EXPECT_EQ(std::filesystem::file_size(png), before);
    // The directory is listed like a file, so "taken.png" belongs in the expected names.
    EXPECT_EQ(names(m_temp), (std::vector<std::string>{"screenshot.jpg", "screenshot.png", "taken.png"}));
}

TEST_F(ScreenshotGL, AFileScreenshotIsReencodedForJpegAndCopiedOtherwise) {
    // The source is the 16 x 8 PNG itself, so the saved width is 16 and not the 32 of a screen
    // capture.
    ASSERT_NE(XFUtils::captureScreenFromFile(m_picture), nullptr);
    const std::string jpg = XFUtils::saveLastScreenShot(true, false);
    ASSERT_EQ(jpg, m_temp + "screenshot.jpg");
    RefPtr<Image> read = Image::create();
    ASSERT_TRUE(read->initWithImageFile(jpg));
    EXPECT_EQ(read->fileFormat(), Image::Format::Jpeg);
    EXPECT_EQ(read->width(), 16);

    const std::string copy = XFUtils::saveLastScreenShot(false, false);
    ASSERT_EQ(copy, m_temp + "screenshot.png");
    // Compares bytes, not pixels: a PNG that was decoded and written again could look the same and
    // still differ here.
    EXPECT_EQ(engine::Files::getInstance().readBytes(copy), engine::Files::getInstance().readBytes(m_picture));
}

TEST_F(ScreenshotGL, AlbumSaveAnnouncesOnlyAFileThatWasWritten) {
    ASSERT_NE(XFUtils::captureScreen(m_scene.get(), false), nullptr);
    const std::string album = m_folder + "album";
    std::filesystem::create_directories(album);
    m_app.host().setAnswer(5, album);  // no trailing "/": one is added
    // The host is asked with the name as given, "pets/2", but the file name loses the slash. Left
    // in, it would point into a folder "pets" that does not exist.
    XFUtils::saveLastScreenShotToSystemAlbum("pets/2", true, false);
    const auto asked = m_app.host().requestsWithCode(5);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "pets/2");
    const auto saved = m_app.host().requestsWithCode(17);
    ASSERT_EQ(saved.size(), 1u);
    const std::string path = saved[0].text;
    // rfind with position 0 tests for a prefix. The rest of the name is not fixed, so only its
    // length is checked: 14 characters and a 4 character ending.
    EXPECT_EQ(path.rfind(album + "/pets2", 0), 0u) << path;
    EXPECT_EQ(path.size(), (album + "/pets2").size() + 14 + 4) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto& all = m_app.host().requests();
    ASSERT_GE(all.size(), 2u);
    // Code 34 comes last, after 17 has named a file that already exists.
    EXPECT_EQ(all.back().code, 34);
    EXPECT_EQ(all.back().text, "");

    // The album folder cannot be written: code 5 is sent, 17 and 34 are not.
    m_app.host().clearRequests();
    // The host still answers code 5, but the file cannot be created in a missing folder, so
    // nothing may be announced.
    m_app.host().setAnswer(5, m_folder + "missing/album/");
    XFUtils::saveLastScreenShotToSystemAlbum("", false, false);
    EXPECT_EQ(m_app.host().requestsWithCode(5).size(), 1u);
    EXPECT_TRUE(m_app.host().requestsWithCode(17).empty());
    EXPECT_TRUE(m_app.host().requestsWithCode(34).empty());
}
