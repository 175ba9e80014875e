/*
 * Renders system-font labels in a headless GL app and judges them by the pixels they leave on a
 * black frame. The cases go from text through layout to style: where the ink falls, how strings
 * are counted, outline and colour, wrapping and alignment, sprites for single letters, and very
 * long text. Most build a label, put it on screen with testlabel::show, read the frame back as a
 * Screen and compare its ink box, or its difference from an earlier frame, with the label's own
 * sizes. The order matters, because a Screen keeps the pixels it was built from and a later change
 * to a label shows only after another frame has run. Coordinates are y up throughout, so node
 * positions and pixel positions can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gl/engine/label/LabelTestSupport.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"

using namespace engine;
using testlabel::Box;
using testlabel::Screen;

namespace {

// A white system-font label with its bottom-left corner at (x, y).
Label* label(const std::string& text, float size, float x, float y) {
    Label* l = Label::createWithSystemFont(text, "Arial", size);
    // With the anchor in the corner, a label placed at (20, 30) should ink only from x 20 and y 30
    // upwards, so tests can use the position as a pixel bound.
    l->setAnchorPoint(Vec2(0, 0));
    l->setPosition(x, y);
    return l;
}

}  // namespace

TEST(Label, LatinAndCjkTextInksItsOwnBox) {
    HeadlessApp app(testlabel::glOptions());
    ASSERT_TRUE(app.hasGL());
    for (const char* text : {"Hello", "你好世界", "Mix 混合 Text"}) {
        Label* l = label(text, 24, 20, 30);
        // Each pass replaces the scene, so the ink measured below belongs to this text alone.
        testlabel::show(app, {l});
        const Screen screen(app);
        const Size size = l->getContentSize();
        const Box ink = screen.inkBox();
        // This has to stop the test, since an empty Box has a minX of 1 << 30 and a maxX of -1 and
        // the bounds below would mean nothing.
        ASSERT_FALSE(ink.empty()) << text;
        EXPECT_GE(ink.minX, 20) << text;
        EXPECT_GE(ink.minY, 30) << text;
        // maxX is the last inked pixel, inclusive, so a label 60 wide at x 20 may ink pixels 20 to
        // 79 and the comparison is strict.
        EXPECT_LT(ink.maxX, 20 + size.width) << text;
        EXPECT_LT(ink.maxY, 30 + size.height) << text;
        // The ink fills most of the box: glyphs are neither lost nor piled up at one place.
        EXPECT_GT(ink.maxX - ink.minX, size.width * 0.8f) << text;
        EXPECT_GT(ink.maxY - ink.minY, size.height * 0.4f) << text;
        EXPECT_EQ(l->getStringNumLines(), 1) << text;
    }
}

TEST(Label, StringLengthCountsCodePoints) {
    struct Row {
        const char* text;
        int length;
    };
    // Lengths are code points, not bytes: "a你b好 c" takes 10 bytes in UTF-8 but counts as 6. Bytes
    // that form no valid sequence count one each, so no input is dropped or merged.
    const Row rows[] = {
        {"", 0},
        {"abc", 3},
        {"你好", 2},
        {"a你b好 c", 6},
        {"\xF0\x9F\x98\x80x", 2},  // a four-byte sequence
        {"a\nb", 3},
        {"\xFF", 1},          // not a lead byte
        {"\xE4\xBD", 2},      // truncated: each byte stands alone
        {"\xC0\xAF", 2},      // overlong
        {"\xED\xA0\x80", 3},  // a surrogate
    };
    HeadlessApp app(testlabel::glOptions());
    Label* l = Label::create();
    for (const Row& r : rows) {
        l->setString(r.text);
        EXPECT_EQ(l->getStringLength(), r.length) << r.text;
        // The string comes back byte for byte, even where its bytes are not valid UTF-8.
        EXPECT_EQ(l->getString(), r.text);
    }
    // Invalid bytes draw as replacement glyphs without harm.
    l->setString("ok\xFF\xC0");
    testlabel::show(app, {l});
    EXPECT_FALSE(Screen(app).inkBox().empty());
}

TEST(Label, OutlineAddsAColouredRimAroundTheSameGlyphs) {
    HeadlessApp app(testlabel::glOptions());
    const int outline = 2;
    Label* plain = label("Hi 描", 32, 40, 40);
    testlabel::show(app, {plain});
    const Screen before(app);

    // The outline grows the label by its width on every side; moving it back keeps the glyphs
    // where they were.
    Label* outlined = label("Hi 描", 32, 40 - outline, 40 - outline);
    // An outline of 2 makes the label 4 wider and 4 higher. Starting at 38 instead of 40, its
    // glyphs again begin at 40, which lets the two screens be compared pixel by pixel.
    ASSERT_TRUE(outlined->enableOutline(Color4B(255, 0, 0, 255), outline));
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 2 * outline);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 2 * outline);
    testlabel::show(app, {outlined});
    const Screen after(app);

    const Box ink = before.inkBox();
    int rim = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const Color4B a = before.at(x, y), b = after.at(x, y);
            // Fully covered glyph pixels stay white: the fill is drawn over the outline.
            if (a == Color4B(255, 255, 255, 255)) {
                EXPECT_EQ(b, a) << x << "," << y;
            }
            // A rim pixel was black before and is now purely red. Blends of the white fill with
            // the outline have some green and blue, so they are not counted.
            if (!before.ink(x, y) && b.r > 0 && b.g == 0 && b.b == 0) {
                ++rim;
                // The rim may reach the outline's width beyond the plain ink, plus one pixel for
                // soft edges.
                EXPECT_GE(x, ink.minX - outline - 1);
                EXPECT_LE(x, ink.maxX + outline + 1);
                EXPECT_GE(y, ink.minY - outline - 1);
                EXPECT_LE(y, ink.maxY + outline + 1);
            }
        }
    // Requiring a rim of over a quarter of the plain ink's pixels rules out an outline that
    // appears only in a few spots.
    EXPECT_GT(rim, ink.pixels / 4);
    EXPECT_EQ(outlined->getFontConfig().outlineSize, outline);
}

TEST(Label, TextColourNodeColourAndOpacityMultiply) {
    HeadlessApp app(testlabel::glOptions());
    struct Row {
        const char* what;
        Color4B text;
        Color3B node;
        uint8_t opacity;
        Color4B brightest;  // the fully covered pixels over black
    };
    // Channels multiply as fractions of 255: yellow (255, 255, 0) times cyan (0, 255, 255) leaves
    // green (0, 255, 0). Opacity 128 scales white to 128 over the black frame, while the frame's
    // own alpha stays 255.
    const Row rows[] = {
        {"white", {255, 255, 255, 255}, {255, 255, 255}, 255, {255, 255, 255, 255}},
        {"yellow text, cyan node", {255, 255, 0, 255}, {0, 255, 255}, 255, {0, 255, 0, 255}},
        {"half opacity", {255, 255, 255, 255}, {255, 255, 255}, 128, {128, 128, 128, 255}},
        {"half text alpha", {0, 0, 255, 128}, {255, 255, 255}, 255, {0, 0, 128, 255}},
    };
    for (const Row& r : rows) {
        Label* l = label("IIII", 40, 10, 10);
        l->setTextColor(r.text);
        l->setColor(r.node);
        l->setOpacity(r.opacity);
        testlabel::show(app, {l});
        const Screen screen(app);
        // Glyph edges are only partly covered and so darker, which is why the brightest pixel is
        // the one to compare. If nothing is drawn, best keeps alpha 0 and matches no row.
        Color4B best(0, 0, 0, 0);
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const Color4B c = screen.at(x, y);
                if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
            }
        EXPECT_EQ(best, r.brightest) << r.what;
    }
}

TEST(Label, WrapsAtSpacesAndBetweenCjkCharactersAndAtNewlines) {
    HeadlessApp app(testlabel::glOptions());
    // Wrap widths are measured from real labels at size 20 rather than written as numbers, so the
    // expected breaks follow the font's advances. The extra 1 in the rows keeps rounding from
    // pushing a fitting line over the limit.
    const float three = label("three", 20, 0, 0)->getContentSize().width;
    const float oneTwo = label("one two", 20, 0, 0)->getContentSize().width;
    const float cjk3 = label("中文字", 20, 0, 0)->getContentSize().width;
    const float aaaa = label("aaaa", 20, 0, 0)->getContentSize().width;

    struct Row {
        const char* text;
        float width;
        int lines;
    };
    // Ten letters at a width that fits four break as 4 + 4 + 2, giving 3 lines.
    const Row rows[] = {
        {"one two three", oneTwo + 1, 2},   // "one two" / "three"
        {"one two three", three + 1, 3},    // a word a line
        {"one two", 0, 1},                  // no width: no wrapping
        {"中文字符换行测试", cjk3 + 1, 3},  // 3 + 3 + 2 characters
        {"a\nb\n\nc", 0, 4},                // newlines break, an empty line counts
        {"aaaaaaaaaa", aaaa + 1, 3},        // a word wider than the line breaks between letters
        {"混合 mixed 文字", cjk3 + 1, 0},   // (lines not checked: only the width)
    };
    for (const Row& r : rows) {
        // A height of 0 leaves the height to the text; a width of 0 turns wrapping off.
        Label* l = Label::createWithSystemFont(r.text, "", 20, Size(r.width, 0));
        if (r.lines) {
            EXPECT_EQ(l->getStringNumLines(), r.lines) << r.text << " at " << r.width;
        }
        if (r.width > 0) {
            // A label given a width reports that width, not the width of its longest line.
            EXPECT_EQ(l->getContentSize().width, r.width) << r.text;
        }
        // No line's ink leaves the width.
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(5, 5);
        testlabel::show(app, {l});
        const Box ink = Screen(app).inkBox();
        ASSERT_FALSE(ink.empty()) << r.text;
        if (r.width > 0) {
            EXPECT_LT(ink.maxX, 5 + r.width) << r.text;
        }
        EXPECT_LT(ink.maxY, 5 + l->getContentSize().height) << r.text;
    }
}

TEST(Label, AlignsLinesInItsWidthAndTheBlockInItsHeight) {
    HeadlessApp app(testlabel::glOptions());
    const float width = 200, height = 100, x = 20, y = 10;
    struct Row {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Row rows[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP},     {TextHAlignment::CENTER, TextVAlignment::CENTER},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM}, {TextHAlignment::CENTER, TextVAlignment::TOP},
        {TextHAlignment::RIGHT, TextVAlignment::CENTER},
    };
    for (const Row& r : rows) {
        // Two lines of different widths.
        Label* l = Label::createWithSystemFont("IIIIIIII\nII", "", 20, Size(width, height), r.h, r.v);
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(x, y);
        EXPECT_EQ(l->getContentSize().width, width);
        EXPECT_EQ(l->getContentSize().height, height);
        testlabel::show(app, {l});
        const Screen screen(app);
        const Box all = screen.inkBox();
        ASSERT_FALSE(all.empty());
        // The two lines' ink, split at the gap between them.
        int gap = all.minY;
        for (int row = all.maxY; row >= all.minY; --row) {
            if (screen.inkBox(0, row, 1 << 30, row).empty()) {
                gap = row;
                break;
            }
        }
        const Box top = screen.inkBox(0, gap, 1 << 30, all.maxY);
        const Box bottom = screen.inkBox(0, all.minY, 1 << 30, gap);
        ASSERT_FALSE(top.empty());
        ASSERT_FALSE(bottom.empty());
        // The eight-letter line must be the upper one. The different widths also show that each
        // line is aligned by itself and not the block as a whole.
        EXPECT_GT(top.maxX - top.minX, bottom.maxX - bottom.minX);
        const int slack = 4;  // side bearings
        for (const Box* line : {&top, &bottom}) {
            if (r.h == TextHAlignment::LEFT) {
                EXPECT_LE(line->minX, x + slack);
            }
            if (r.h == TextHAlignment::RIGHT) {
                // The box spans x 20 to 220, so its last pixel is 219 and right-aligned ink must
                // reach at least 215.
                EXPECT_GE(line->maxX, x + width - slack - 1);
            }
            if (r.h == TextHAlignment::CENTER) {
                EXPECT_NEAR((line->minX + line->maxX) / 2.0, x + width / 2, slack);
            }
        }
        const double blockMid = (all.minY + all.maxY) / 2.0;
        // The box spans y 10 to 110: top-aligned ink must rise above 98, bottom-aligned ink must
        // start below 22, and centred ink must have its middle within 6 of 60.
        if (r.v == TextVAlignment::TOP) {
            EXPECT_GT(all.maxY, y + height - 12);
        }
        if (r.v == TextVAlignment::BOTTOM) {
            EXPECT_LT(all.minY, y + 12);
        }
        if (r.v == TextVAlignment::CENTER) {
            EXPECT_NEAR(blockMid, y + height / 2, 6);
        }
    }
}

TEST(Label, LetterSpritesStandInForTheirLetters) {
    HeadlessApp app(testlabel::glOptions());
    struct Row {
        const char* what;
        std::function<void(Label*)> style;
    };
    const Row rows[] = {
        {"plain", [](Label*) {}},
        {"outlined", [](Label* l) { l->enableOutline(Color4B(0, 0, 255, 255), 2); }},
        {"shadowed", [](Label* l) { l->enableShadow(Color4B(0, 128, 0, 255), Size(3, -3)); }},
        {"tinted and faded",
         [](Label* l) {
             l->setColor(Color3B(0, 255, 255));
             l->setOpacity(200);
         }},
        {"tinted and faded, cascading",
         [](Label* l) {
             l->setColor(Color3B(255, 255, 0));
             l->setOpacity(150);
             l->setCascadeColorEnabled(true);
             l->setCascadeOpacityEnabled(true);
         }},
    };
    for (const Row& r : rows) {
        Label* l = label("AB C\nD", 32, 30, 30);
        r.style(l);
        testlabel::show(app, {l});
        const Screen before(app);

        // Indices count every character of "AB C\nD": A 0, B 1, space 2, C 3, newline 4, D 5.
        // Characters without a glyph have no sprite, and -1 and 6 fall outside the string.
        EXPECT_EQ(l->getLetter(2), nullptr) << "space";
        EXPECT_EQ(l->getLetter(4), nullptr) << "newline";
        EXPECT_EQ(l->getLetter(-1), nullptr);
        EXPECT_EQ(l->getLetter(6), nullptr);
        Sprite* b = l->getLetter(1);
        ASSERT_NE(b, nullptr) << r.what;
        EXPECT_EQ(l->getLetter(1), b) << "made once";
        EXPECT_EQ(b->getParent(), l);

        // Untouched, the letter looks exactly as the label drew it.
        EXPECT_TRUE(testlabel::frame(app).diff(before).empty()) << r.what;

        // Recoloured, only its own pixels change.
        b->setColor(Color3B(0, 0, 0));
        const Screen red = testlabel::frame(app);
        const Box changed = red.diff(before);
        EXPECT_FALSE(changed.empty()) << r.what;
        // The letter's box is in the label's coordinates, and the label's corner is at (30, 30),
        // so adding 30 turns it into screen pixels.
        const Rect box = b->getBoundingBox();
        EXPECT_GE(changed.minX, 30 + box.getMinX() - 1) << r.what;
        EXPECT_LE(changed.maxX, 30 + box.getMaxX() + 1) << r.what;
        EXPECT_GE(changed.minY, 30 + box.getMinY() - 1) << r.what;
        EXPECT_LE(changed.maxY, 30 + box.getMaxY() + 1) << r.what;

        // Hidden, its letter is gone (outline and shadow too) and the rest stays.
        b->setColor(Color3B::WHITE);
        // White leaves a multiplied colour unchanged, so the frame must return exactly to the
        // first one, whatever tint or opacity the label has.
        EXPECT_TRUE(testlabel::frame(app).diff(before).empty()) << r.what;
        b->setVisible(false);
        const Screen hidden = testlabel::frame(app);
        // The pixels that change when B is hidden are what B contributed, its outline and shadow
        // included.
        const Box bBox = before.diff(hidden);
        ASSERT_FALSE(bBox.empty()) << r.what;
        // Neighbouring letters, with their outlines or shadows, may reach into this box, so a
        // little ink is allowed: less than a quarter of the pixels that changed.
        EXPECT_TRUE(hidden.inkBox(bBox.minX, bBox.minY, bBox.maxX, bBox.maxY).empty() ||
                    hidden.inkBox(bBox.minX, bBox.minY, bBox.maxX, bBox.maxY).pixels < bBox.pixels / 4)
            << r.what;
        EXPECT_LE(bBox.maxX - bBox.minX, box.size.width + 8) << r.what;

        // Moved and scaled, it shows there.
        b->setVisible(true);
        // The 4 extra pixels step past the label's own edge and its shadow, so ink found from here
        // on belongs to the moved letter.
        const float right = 30 + l->getContentSize().width + 4;
        b->setPosition(b->getPosition() + Vec2(l->getContentSize().width + 40, 0));
        b->setScale(0.5f);
        const Box moved = testlabel::frame(app).inkBox(static_cast<int>(right));
        EXPECT_FALSE(moved.empty()) << r.what;
        // At half scale the letter is about half as wide; the 6 leaves room for its outline or
        // shadow.
        EXPECT_LT(moved.maxX - moved.minX, box.size.width * 0.5f + 6) << r.what;

        // A new text drops the letter sprites.
        RefPtr<Sprite> keep(b);
        // keep holds a reference, so b can still be asked for its parent once the label has let go
        // of it.
        l->setString("new");
        EXPECT_EQ(l->getChildrenCount(), 0u) << r.what;
        EXPECT_EQ(b->getParent(), nullptr);
    }
}

TEST(Label, ReferenceImageOfAShortLabel) {
    HeadlessApp app(testlabel::glOptions(96, 40));
    Label* l = label("Ab 好", 24, 4, 4);
    l->setTextColor(Color4B(255, 230, 0, 255));
    l->enableOutline(Color4B(200, 40, 40, 255), 1);
    l->enableShadow(Color4B(0, 0, 160, 255), Size(2, -2));
    testlabel::show(app, {l});
    // One small picture covers Latin and CJK glyphs, text colour, outline and shadow together,
    // compared with the image of this name in the folder set by glOptions.
    const auto result = app.compareReference("short-label", app.screenImage());
    EXPECT_TRUE(result) << result.message;
}

TEST(Label, VeryLongTextIsNotRefusedByTheRenderer) {
    HeadlessApp app(testlabel::glOptions());
    // 6,000 letters with shadow and outline: 18,000 quads, more than one command may carry.
    Label* l = Label::createWithSystemFont(std::string(6000, 'I'), "", 8, Size(250, 0));
    l->enableOutline(Color4B(255, 0, 0, 255), 1);
    l->enableShadow();
    // Hanging the label from the frame's top-left corner keeps its first lines in view while the
    // rest runs off the bottom.
    l->setAnchorPoint(Vec2(0, 1));
    l->setPosition(0, 128);
    testlabel::show(app, {l});
    // A refusal would show up in the log; the ink check that follows also catches text that
    // vanishes without a message.
    EXPECT_EQ(app.logSink().countContaining("refused"), 0);
    EXPECT_FALSE(Screen(app).inkBox().empty());
}
