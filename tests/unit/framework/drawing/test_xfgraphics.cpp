#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "framework/drawing/XFGraphics.h"

using engine::Color4B;

namespace {

const Color4B kWall(0, 0, 0, 255);
const Color4B kEmpty(255, 255, 255, 255);
const Color4B kPaint(255, 0, 0, 255);

// An image from rows of characters: '#' wall, '.' empty, 'o' paint, 'g' grey (10 off the wall in
// three channels).
engine::RefPtr<engine::Image> picture(const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    std::vector<uint8_t> rgba;
    for (const std::string& row : rows) {
        for (char c : row) {
            const Color4B p = c == '#' ? kWall : c == 'o' ? kPaint : c == 'g' ? Color4B(10, 10, 10, 255) : kEmpty;
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    EXPECT_TRUE(image->initWithRawData(w, h, rgba.data(), false));
    return image;
}

std::vector<std::string> rowsOf(const engine::Image* image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image->height(); ++y) {
        std::string row;
        for (int x = 0; x < image->width(); ++x) {
            const Color4B c = XFGraphics::getImagePointColor(image, x, y);
            row += c.r == 0 ? '#' : c.g == 0 ? 'o' : c.r == 10 ? 'g' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(XFGraphics, FillStaysInsideItsWallsAndSparesTheLastColumn) {
    auto image = picture({
        ".........",
        ".###.....",
        ".#..#....",
        ".#...#...",
        ".#####...",
        ".........",
    });
    XFGraphics::fillColor(image.get(), {2, 3}, kPaint, kWall, 0);
    EXPECT_EQ(rowsOf(image.get()), (std::vector<std::string>{
                                       ".........",
                                       ".###.....",
                                       ".#oo#....",
                                       ".#ooo#...",
                                       ".#####...",
                                       ".........",
                                   }));
    // Outside the walls the fill keeps to the inner rows and columns: new seeds never lie in the
    // first or last row, a leftward segment stops before column 0, and nothing reaches the last
    // column.
    XFGraphics::fillColor(image.get(), {7, 3}, kPaint, kWall, 0);
    EXPECT_EQ(rowsOf(image.get()), (std::vector<std::string>{
                                       ".........",
                                       ".###oooo.",
                                       ".#oo#ooo.",
                                       ".#ooo#oo.",
                                       ".#####oo.",
                                       ".........",
                                   }));
}

TEST(XFGraphics, SeedsOutsideOnAWallAndInAFilledArea) {
    // A seed outside the image starts at the nearest pixel inside.
    auto outside = picture({"....", "....", "...."});
    XFGraphics::fillColor(outside.get(), {-5, 50}, kPaint, kWall, 0);
    // (0, 2): its row is painted from column 0 rightward; the row above from the seed pushed at
    // its right end, leftward to column 1.
    EXPECT_EQ(rowsOf(outside.get()), (std::vector<std::string>{"....", ".oo.", "ooo."}));

    // A seed on a wall pixel paints the segment to its left only.
    auto wall = picture({".....", "..#..", "....."});
    XFGraphics::fillColor(wall.get(), {2, 1}, kPaint, kWall, 0);
    EXPECT_EQ(rowsOf(wall.get())[1], ".o#..");

    // An area already in the fill colour: the seed row is painted again, no seeds follow.
    auto filled = picture({"ooo.", "ooo.", "ooo."});
    std::vector<engine::Vec2> seeds;
    XFGraphics::searchNewSeed(filled.get(), seeds, 0, 2, 1, kPaint, {kWall}, 0);
    EXPECT_TRUE(seeds.empty());
    EXPECT_EQ(XFGraphics::fillLine(filled.get(), {0, 1}, kPaint, {kWall}, false, 0), 3);
}

TEST(XFGraphics, ToleranceDecidesWhatStopsTheFill) {
    auto strict = picture({"..g..", "..g..", "..g.."});
    XFGraphics::fillColor(strict.get(), {0, 1}, kPaint, kWall, 0);
    EXPECT_EQ(rowsOf(strict.get())[1], "oooo.");  // grey is no wall at tolerance 0
    auto loose = picture({"..g..", "..g..", "..g.."});
    XFGraphics::fillColor(loose.get(), {0, 1}, kPaint, kWall, 30);
    EXPECT_EQ(rowsOf(loose.get())[1], "oog..");
    EXPECT_TRUE(XFGraphics::ccc4BEqual(Color4B(10, 10, 10, 255), {kEmpty, kWall}, 30));
    EXPECT_FALSE(XFGraphics::ccc4BEqual(Color4B(10, 10, 11, 255), {kWall}, 30));
}

TEST(XFGraphics, FillLineEdgesAndOutOfRangePositions) {
    auto image = picture({"......"});
    EXPECT_EQ(XFGraphics::fillLine(image.get(), {8, 0}, kPaint, {kWall}, false, 0), 2);
    EXPECT_EQ(XFGraphics::fillLine(image.get(), {8, 0}, kPaint, {kWall}, true, 0), 2);
    EXPECT_EQ(XFGraphics::fillLine(image.get(), {0, 0}, kPaint, {kWall}, true, 0), 0);
    EXPECT_EQ(XFGraphics::fillLine(image.get(), {-3, 0}, kPaint, {kWall}, true, 0), 3);
    EXPECT_EQ(XFGraphics::fillLine(image.get(), {2, 5}, kPaint, {kWall}, false, 0), 0);
    EXPECT_EQ(rowsOf(image.get())[0], "......");
    // Pixel access outside the image is refused.
    XFGraphics::setPointColor(image.get(), 6, 0, kPaint);
    XFGraphics::setPointColor(image.get(), -1, 0, kPaint);
    EXPECT_EQ(XFGraphics::getImagePointColor(image.get(), 0, 1).a, 0);
    EXPECT_EQ(rowsOf(image.get())[0], "......");
    XFGraphics::fillColor(nullptr, {0, 0}, kPaint, kWall, 0);
}

// Random walls on small images: every fill ends, paints only non-wall pixels reachable from the
// seed, and never the last column.
TEST(XFGraphics, RandomPicturesFillOnlyReachablePixels) {
    engine::srand48(11);
    for (int round = 0; round < 200; ++round) {
        const int w = 2 + static_cast<int>(engine::lrand48() % 12);
        const int h = 1 + static_cast<int>(engine::lrand48() % 12);
        std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        for (auto& row : rows)
            for (char& c : row) c = engine::lrand48() % 3 == 0 ? '#' : '.';
        auto image = picture(rows);
        const int sx = static_cast<int>(engine::lrand48() % w);
        const int sy = static_cast<int>(engine::lrand48() % h);
        XFGraphics::fillColor(image.get(), {static_cast<float>(sx), static_cast<float>(sy)}, kPaint, kWall, 0);
        // Reachable set by 4-connectivity over non-wall pixels.
        std::vector<std::vector<bool>> reach(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w)));
        std::vector<std::pair<int, int>> todo;
        // A seed on a wall still paints the segment to its left.
        if (rows[sy][sx] != '#') {
            todo.push_back({sx, sy});
        } else if (sx > 0) {
            todo.push_back({sx - 1, sy});
        }
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h || reach[y][x] || rows[y][x] == '#') continue;
            reach[y][x] = true;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        const auto after = rowsOf(image.get());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (after[y][x] != 'o') continue;
                EXPECT_TRUE(reach[y][x]) << "round " << round << " at " << x << "," << y;
                EXPECT_NE(rows[y][x], '#');
                EXPECT_LT(x, w - 1);
            }
        }
    }
}

TEST(XFGraphics, PremultiplyRoundTripAndZeroAlpha) {
    std::vector<uint8_t> px = {200, 100, 50, 128, 0, 7, 0, 0, 200, 255, 255, 100};
    auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    ASSERT_TRUE(image->initWithRawData(3, 1, px.data(), false));
    XFGraphics::blendAlpha(image.get());
    const uint8_t* d = image->data();
    EXPECT_EQ(d[0], 100);
    EXPECT_EQ(d[1], 50);
    XFGraphics::unblendAlpha(image.get());
    EXPECT_NEAR(d[0], 200, 1);
    EXPECT_NEAR(d[1], 100, 1);
    EXPECT_NEAR(d[2], 50, 1);
    EXPECT_EQ(d[4], 0);
    EXPECT_EQ(d[5], 0);  // 7 x 0 = 0, then stays 0
    // Colour above alpha, not premultiplied data: capped at 255.
    ASSERT_TRUE(image->initWithRawData(3, 1, px.data(), false));
    XFGraphics::unblendAlpha(image.get());
    EXPECT_EQ(image->data()[5], 255);  // alpha 0, channel 7
    EXPECT_EQ(image->data()[8], 255);  // 200 / (100 / 255) capped
}
