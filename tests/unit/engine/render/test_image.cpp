/*
 * Runs Image through decoding, bad input and saving, and checks the exact RGBA bytes, the
 * premultiplied flag and the logged lines. The decoding tests read fixture files under `kData`;
 * the saving tests write into a temporary folder and read the result back through the same
 * decoder. `pixel` turns a coordinate into four bytes, so that expectations read as colours. Tests
 * that provoke failures swap in a capturing log sink, and have to put the previous one back before
 * that local sink is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "unit/engine/io/TempFolder.h"

using namespace engine;

namespace {

const std::string kData = PETSALON_TEST_DATA "/render/";

// Relies on four bytes per pixel and rows without padding. The caller keeps x and y inside a
// non-empty image, as nothing is checked here. In an image 4 wide, pixel (1, 2) starts at byte (2
// * 4 + 1) * 4 = 36.
std::vector<uint8_t> pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.data() + (static_cast<size_t>(y) * image.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(Image, AlphaValuesDecodePremultipliedOrStraight) {
    // The file holds (200, 100, 50) at alpha 0, 1, 128 and 255.
    Image premultiplied, straight;
    ASSERT_TRUE(premultiplied.initWithImageFile(kData + "alpha.png", true));
    ASSERT_TRUE(straight.initWithImageFile(kData + "alpha.png", false));
    EXPECT_TRUE(premultiplied.hasPremultipliedAlpha());
    EXPECT_FALSE(straight.hasPremultipliedAlpha());
    ASSERT_EQ(premultiplied.width(), 4);
    ASSERT_EQ(premultiplied.height(), 1);
    // c' = (c * a + 127) / 255
    const std::vector<std::vector<uint8_t>> expected = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {100, 50, 25, 128}, {200, 100, 50, 255}};
    // At alpha 1 the rounding shows: red gives (200 + 127) / 255 = 1, but green gives (100 + 127)
    // / 255 = 0. At alpha 128 red gives 25727 / 255, cut down to 100.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixel(premultiplied, x, 0), expected[x]) << "x " << x;
        // Straight decoding keeps the colour even under alpha 0, so only the alpha is taken from
        // the table.
        EXPECT_EQ(pixel(straight, x, 0), (std::vector<uint8_t>{200, 100, 50, expected[x][3]})) << "x " << x;
    }
}

TEST(Image, OpaqueImagesCountAsPremultipliedAndRowZeroIsTheTop) {
    Image opaque;
    // Asks for straight alpha, yet the flag reads true: at alpha 255 both forms hold the same
    // bytes.
    ASSERT_TRUE(opaque.initWithImageFile(kData + "opaque.png", false));
    EXPECT_TRUE(opaque.hasPremultipliedAlpha());
    EXPECT_EQ(pixel(opaque, 1, 0), (std::vector<uint8_t>{40, 50, 60, 255}));

    Image orientation;
    ASSERT_TRUE(orientation.initWithImageFile(kData + "orientation.png"));
    EXPECT_EQ(pixel(orientation, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(orientation, 1, 0), (std::vector<uint8_t>{0, 255, 0, 255}));
    // Red in row 0 and blue in row 3 tell a top-down image from a flipped one.
    EXPECT_EQ(pixel(orientation, 0, 3), (std::vector<uint8_t>{0, 0, 255, 255}));

    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(kData + "solid-red.jpg"));
    EXPECT_EQ(jpeg.fileFormat(), Image::Format::Jpeg);
    EXPECT_TRUE(jpeg.hasPremultipliedAlpha());
    EXPECT_EQ(jpeg.width(), 16);
    EXPECT_EQ(jpeg.height(), 8);
    const std::vector<uint8_t> red = pixel(jpeg, 7, 3);
    // JPEG is lossy, so the colours get a tolerance. It stores no alpha, so the decoder fills in
    // exactly 255.
    EXPECT_GE(red[0], 250);
    EXPECT_LE(red[1], 4);
    EXPECT_EQ(red[3], 255);
}

TEST(Image, BadInputFailsWithOneLogLineAndLeavesTheImageEmpty) {
    CapturingLogSink sink;
    // From here until the sink is restored the test uses EXPECT and not ASSERT, because an early
    // return would leave the logger pointing at a dead local.
    LogSink* previous = setLogSink(&sink);
    const std::string truncatedJpeg = "\xff\xd8\xff\xe0\x00\x10JFIF";
    const std::string pngSignatureOnly = "\x89PNG\r\n\x1a\n";
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"signature only", pngSignatureOnly},
        {"truncated JPEG", truncatedJpeg},
        {"corrupt PNG stream", testio::slurp(kData + "corrupt.png")},
    };
    for (const Row& r : rows) {
        // Cleared per row, so the count of one belongs to this input alone.
        sink.clear();
        Image image;
        EXPECT_FALSE(image.initWithData(reinterpret_cast<const uint8_t*>(r.bytes.data()), r.bytes.size()))
            << r.what;
        EXPECT_TRUE(image.isEmpty()) << r.what;
        EXPECT_EQ(sink.lines().size(), 1u) << r.what;
    }
    sink.clear();
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(kData + "no-such-file.png"));
    EXPECT_EQ(sink.lines().size(), 1u);

    Image raw;
    EXPECT_FALSE(raw.initWithRawData(0, 4, nullptr, true));
    // 100000 * 100000 * 4 is 40,000,000,000 bytes, more than 32 bits can count.
    EXPECT_FALSE(raw.initWithRawData(100000, 100000, nullptr, true));
    setLogSink(previous);
}

TEST(Image, SaveWritesTheBytesAsTheyAreByExtension) {
    testio::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const uint8_t rgba[8] = {100, 50, 25, 128, 1, 2, 3, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(2, 1, rgba, true));

    ASSERT_TRUE(image.saveToFile(folder / "a.png"));
    Image back;
    // Read back as straight, because premultiplying again would turn the 100 at alpha 128 into 50.
    ASSERT_TRUE(back.initWithImageFile(folder / "a.png", false));
    EXPECT_EQ(std::vector<uint8_t>(back.data(), back.data() + 8), std::vector<uint8_t>(rgba, rgba + 8))
        << "no un-premultiplying on save";

    // The flag drops the alpha, which comes back as 255 with the colours unchanged. The upper-case
    // extension has to be recognised too.
    ASSERT_TRUE(image.saveToFile(folder / "rgb.PNG", true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(folder / "rgb.PNG", false));
    EXPECT_EQ(pixel(rgb, 0, 0), (std::vector<uint8_t>{100, 50, 25, 255}));

    ASSERT_TRUE(image.saveToFile(folder / "b.jpg"));
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(folder / "b.jpg"));
    EXPECT_EQ(jpeg.fileFormat(), Image::Format::Jpeg);
    EXPECT_EQ(jpeg.width(), 2);
}

TEST(Image, FailedSavesAnswerFalseAndKeepTheOldFile) {
    testio::TempFolder folder;
    const uint8_t rgba[4] = {1, 2, 3, 4};
    Image image, empty;
    ASSERT_TRUE(image.initWithRawData(1, 1, rgba, true));
    ASSERT_TRUE(image.saveToFile(folder / "keep.png"));
    // The baseline that the failed saves below are compared with.
    const std::string before = testio::slurp(folder / "keep.png");

    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    EXPECT_FALSE(image.saveToFile(folder / "keep.bmp"));
    EXPECT_FALSE(image.saveToFile(folder / "no-extension"));
    EXPECT_FALSE(image.saveToFile(folder / "missing-folder/x.png"));
    // An empty image aimed at an existing file has to be refused before that file is touched.
    EXPECT_FALSE(empty.saveToFile(folder / "keep.png"));
    // A folder where the file should go: the rename fails, the folder stays.
    ::mkdir((folder / "taken.png").c_str(), 0755);
    EXPECT_FALSE(image.saveToFile(folder / "taken.png"));
    setLogSink(previous);
    EXPECT_EQ(testio::slurp(folder / "keep.png"), before);
    EXPECT_EQ(Files::getInstance().listFiles(folder.path()), (std::vector<std::string>{"keep.png", "taken.png"}))
        << "no temporary left behind";
}

// The preloader orders a layout's images by size from their headers alone.
TEST(Image, PngPixelsComeFromTheHeaderAndAreZeroForAnythingElse) {
    testio::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::vector<uint8_t> rgba(static_cast<size_t>(7) * 3 * 4, 200);
    Image image;
    ASSERT_TRUE(image.initWithRawData(7, 3, rgba.data(), true));
    ASSERT_TRUE(image.saveToFile(folder / "wide.png"));
    ASSERT_TRUE(image.saveToFile(folder / "photo.jpg"));
    // 7 * 3 = 21. Zero stands both for another format and for an absent file, so a caller cannot
    // tell these apart.
    EXPECT_EQ(Image::pngPixelsOfFile(folder / "wide.png"), 21u);
    EXPECT_EQ(Image::pngPixelsOfFile(folder / "photo.jpg"), 0u) << "not PNG";
    EXPECT_EQ(Image::pngPixelsOfFile(folder / "missing.png"), 0u);
}
