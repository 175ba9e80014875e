#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gl/engine/label/LabelTestSupport.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/FontBitmap.h"
#include "engine/scene/Label.h"

using namespace engine;
using testlabel::Screen;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// Copies the committed blocks.fnt (CRLF lines, a quoted face with a space, kerning A-B -1)
// into the writable folder and writes its 16x8 page beside it: 'A' a red 4x6 block at (0, 0),
// 'B' a green 4x6 block at (8, 0), the rest transparent. Answers the .fnt path.
std::string writeBlocksFont(HeadlessApp& app) {
    const std::string folder = app.writableFolder();
    std::ifstream in(PETSALON_TEST_DATA "/label/blocks.fnt", std::ios::binary);
    std::ofstream(folder + "blocks.fnt", std::ios::binary) << in.rdbuf();
    std::vector<uint8_t> rgba(16 * 8 * 4, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* red = &rgba[(y * 16 + x) * 4];
            uint8_t* green = &rgba[(y * 16 + x + 8) * 4];
            red[0] = 255, red[3] = 255;
            green[1] = 255, green[3] = 255;
        }
    Image page;
    page.initWithRawData(16, 8, rgba.data(), true);
    EXPECT_TRUE(page.saveToFile(folder + "blocks.png"));
    return folder + "blocks.fnt";
}

}  // namespace

TEST(BitmapFontLabel, PlacesCharactersByOffsetsAdvancesAndKerning) {
    HeadlessApp app(testlabel::glOptions(64, 32));
    const std::string fnt = writeBlocksFont(app);
    Label* l = Label::createWithBMFont(fnt, "AB A");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isBitmapFont());
    // Pens: A 0, B 5 - 1 = 4, space 10, A 13; the width ends after the last A's advance.
    EXPECT_EQ(l->getContentSize().width, 18);
    EXPECT_EQ(l->getContentSize().height, 10);
    l->setAnchorPoint(Vec2(0, 0));
    l->setPosition(10, 10);
    testlabel::show(app, {l});
    const Screen s(app);
    // The line's top is at y 20; glyph rows run from 20 - yoffset down by the height: y 12 to 17.
    struct Probe {
        int x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {10, 12, kRed},   {13, 17, kRed},   {10, 18, kBlack}, {10, 11, kBlack}, {14, 14, kBlack}, {15, 14, kGreen},
        {18, 17, kGreen}, {19, 14, kBlack}, {22, 14, kBlack}, {23, 14, kRed},   {26, 12, kRed},   {27, 14, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(s.at(p.x, p.y), p.expected) << p.x << "," << p.y;

    // Letters work on bitmap fonts too.
    Sprite* b = l->getLetter(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(l->getLetter(2), nullptr);
    b->setColor(Color3B(0, 0, 0));
    EXPECT_EQ(testlabel::frame(app).at(16, 14), kBlack);
    EXPECT_EQ(testlabel::frame(app).at(11, 14), kRed);

    // The image offset moves every rectangle in the page: A now shows B's green block.
    ASSERT_TRUE(l->setBMFontFilePath(fnt, Vec2(8, 0)));
    EXPECT_EQ(testlabel::frame(app).at(11, 14), kGreen);
}

TEST(BitmapFontLabel, SkipsMissingCharactersWithOneLogLine) {
    HeadlessApp app(testlabel::glOptions(64, 32));
    const std::string fnt = writeBlocksFont(app);
    Label* l = Label::createWithBMFont(fnt, "AZZB");
    ASSERT_NE(l, nullptr);
    // Z advances nothing: B follows A (with no kerning, the pair being broken).
    EXPECT_EQ(l->getContentSize().width, 11);
    EXPECT_EQ(app.logSink().countContaining("not in the font"), 1);
}

TEST(BitmapFontLabel, RefusesWhatItCannotDraw) {
    HeadlessApp app(testlabel::glOptions(64, 32));
    const std::string common = "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1 packed=0\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    struct Row {
        const char* what;
        std::string text;
    };
    const Row rows[] = {
        {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8)},
        {"xml", "<?xml version=\"1.0\"?>\n<font><info face=\"x\"/></font>"},
        {"several pages", "common lineHeight=10 base=8 pages=2 packed=0\n" + page},
        {"packed channels", "common lineHeight=10 base=8 pages=1 packed=1\n" + page},
        {"no common line", page},
        {"no page", common},
        {"zero line height", "common lineHeight=0 base=8 pages=1\n" + page},
        {"empty", ""},
    };
    for (const Row& r : rows) {
        app.logSink().clear();
        EXPECT_EQ(BitmapFont::parse(r.text, "", r.what), nullptr) << r.what;
        EXPECT_EQ(app.logSink().lines().size(), 1u) << r.what;
    }
    // Bad char lines are dropped, good ones kept.
    BitmapFont* font =
        BitmapFont::parse(common + page +
                              "char id=65 x=0 y=0 width=4 height=6 xadvance=5\nchar id=66 x=-3 y=0 width=4 height=6\n"
                              "char id=67 x=0 y=0 width=4 height=6 page=1\n",
                          "", "partial");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->character('A'), nullptr);
    EXPECT_EQ(font->character('B'), nullptr);
    EXPECT_EQ(font->character('C'), nullptr);
    EXPECT_EQ(Label::createWithBMFont("no/such.fnt", "A"), nullptr);
}
