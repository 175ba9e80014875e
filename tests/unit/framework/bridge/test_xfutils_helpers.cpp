/*
 * Exercises the static helpers of XFUtils one area at a time: click debouncing, random numbers,
 * node transforms, file names, strings, angles, folder listings, file copies, screen mapping and
 * Bezier lists. Each test runs on the shared fixture, whose app supplies the clocks, the writable
 * folder and the view, and whose host supplies prepared answers and records requests. Many checks
 * are tables of input and expected output, so a new edge case is usually one more row. Some tests
 * build on state left by their earlier lines, such as a list that keeps growing or a generator
 * that has to be reseeded, so the order of statements matters there.
 */
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <fstream>

#include "engine/actions/Action.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/platform/View.h"
#include "engine/scene/Node.h"
#include "unit/framework/bridge/XFUtilsFixture.h"

namespace {
constexpr float kPi = 3.14159265f;
}

// Debouncing reads the monotonic clock: moving the wall clock changes nothing.
TEST_F(XFUtilsTest, CanClickOnTheMonotonicClock) {
    // atMs counts from the start of the test, not from the previous row, and the rows must stay in
    // ascending order because the clock is only moved forward.
    struct Row {
        int64_t atMs;
        bool passes;
    };
    const int64_t start = XFUtils::millisecond();
    // The gap must exceed 500 ms, not just reach it: 500 is refused and 501 passes. The window
    // runs from the last accepted click, so 1001 (500 after 501) is refused and 1002 passes. The
    // refusal at 400 did not restart it, or 501 would fail too.
    const std::vector<Row> rows = {{0, true}, {400, false}, {500, false}, {501, true}, {1001, false}, {1002, true}};
    for (const Row& row : rows) {
        // Advances by what is still missing to reach start + atMs, so the steps do not add up
        // wrongly from row to row.
        app.advanceClock(start + row.atMs - XFUtils::millisecond());
        // Odd times push the wall clock a day ahead and even ones pull it back an hour. A debounce
        // based on wall time would therefore give wrong answers in both directions.
        app.clock().shiftWallSeconds(row.atMs % 2 ? 86400 : -3600);
        EXPECT_EQ(XFUtils::canClick("", 500), row.passes) << row.atMs;
    }
    // Names are debounced apart.
    EXPECT_TRUE(XFUtils::canClick("camera", 2000));
    // No time has passed since the accepted call above, so the same name is still inside its
    // window.
    EXPECT_FALSE(XFUtils::canClick("camera", 2000));
}

TEST_F(XFUtilsTest, RandomIntegers) {
    // A bound of zero has to be handled apart, since a remainder by zero is undefined.
    EXPECT_EQ(XFUtils::randomInt(0), 0);
    engine::srand48(7);
    const long expected = engine::lrand48() % 6;
    // Computing the expected value used up a draw. Reseeding rewinds the generator, so
    // randomInt(6) must take exactly the first number of the sequence and reduce it modulo 6.
    engine::srand48(7);
    EXPECT_EQ(XFUtils::randomInt(6), expected);
    for (int i = 0; i < 200; ++i) {
        const int v = XFUtils::randomInt(3);
        EXPECT_TRUE(v >= 0 && v < 3);
    }
    // Seeded from the wall clock in seconds.
    XFUtils::randomize();
    const long a = engine::lrand48();
    // Repeats the seeding by hand and compares first draws. Nothing may advance the clock between
    // randomize() and this line, or the two seeds could differ.
    engine::srand48(static_cast<long>(app.clock().wallSeconds()));
    EXPECT_EQ(engine::lrand48(), a);
}

// Each level sets a different axis, so a helper that skipped an ancestor or mixed up the axes
// would give another number.
TEST_F(XFUtilsTest, NodeVisibilityScaleAndRotationThroughAncestors) {
    engine::RefPtr<engine::Node> grand(engine::Node::create());
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    grand->setScale(2);
    parent->setScaleX(3);
    child->setScaleY(0.5f);
    grand->setRotationSkewX(10);
    parent->setRotationSkewY(20);
    child->setRotation(5);
    EXPECT_TRUE(XFUtils::isVisibleInParent(child));
    grand->setVisible(false);
    // The child's own flag is still on; the hidden grandparent alone makes the answer false.
    EXPECT_FALSE(XFUtils::isVisibleInParent(child));
    // Scales multiply down the chain: x is 2 * 3 * 1 = 6 and y is 2 * 1 * 0.5 = 1.
    EXPECT_FLOAT_EQ(XFUtils::getNodeToWorldScale(child).x, 6);
    EXPECT_FLOAT_EQ(XFUtils::getNodeToWorldScale(child).y, 1);
    // Rotations add up, and the single-value form follows the X skew: 10 + 0 + 5 = 15. The Y part
    // below is 0 + 20 + 5 = 25. setRotation counts towards both.
    EXPECT_FLOAT_EQ(XFUtils::getNodeToWorldRotation(child), 15);
    EXPECT_FLOAT_EQ(XFUtils::getNodeToWorldRotationXY(child).y, 25);
}

TEST_F(XFUtilsTest, FileSuffixes) {
    // One row drives both helpers: removed is the path without its suffix, added the path after
    // the old suffix, if there is one, gives way to the new one.
    struct Row {
        const char* path;
        const char* separator;
        const char* removed;
        const char* added;  // with the suffix "new"
    };
    // The separator counts only between the last slash and the extension. In btn_click.png the
    // part "_click" is taken for an old suffix, so adding "new" replaces it instead of appending
    // to it. A name without an extension comes back unchanged from both helpers.
    const std::vector<Row> rows = {
        {"a/b_old.png", "_", "a/b.png", "a/b_new.png"},
        {"a/b.png", "_", "a/b.png", "a/b_new.png"},
        {"x_y/a.png", "_", "x_y/a.png", "x_y/a_new.png"},  // the separator stands in a folder name
        {"x.y/a_b", "_", "x.y/a_b", "x.y/a_b"},            // no extension after the last slash
        {"x.y/file", "_", "x.y/file", "x.y/file"},
        {"btn_click.png", "_", "btn.png", "btn_new.png"},
        {"noext", "_", "noext", "noext"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(XFUtils::removeFileSuffix(row.path, row.separator), row.removed) << row.path;
        EXPECT_EQ(XFUtils::addFileSuffix(row.path, row.separator, "new"), row.added) << row.path;
    }
    // The overload for numbers writes the integer without padding.
    EXPECT_EQ(XFUtils::addFileSuffix("a/b.png", "_", 2), "a/b_2.png");
}

TEST_F(XFUtilsTest, FileNameHelpers) {
    EXPECT_EQ(XFUtils::getFileNameNo("pic/12.png"), 12);
    // A number is read only between a slash and a later dot. Here there is no slash, and in the
    // next case the dot comes before it, so both give -1.
    EXPECT_EQ(XFUtils::getFileNameNo("12.png"), -1);
    EXPECT_EQ(XFUtils::getFileNameNo("a.b/c"), -1);
    EXPECT_EQ(XFUtils::getFilePath("a/b/c.png"), "a/b/");
    EXPECT_EQ(XFUtils::getFilePath("c.png"), "");
    EXPECT_EQ(XFUtils::getFileName("a/b/c.png"), "c.png");
    EXPECT_EQ(XFUtils::getFileName("c.png"), "c.png");
    // The third argument is the minimum width: 7 at width 3 becomes 007.
    EXPECT_EQ(XFUtils::createFileName("pic", 7, 3), "pic007.png");
    EXPECT_EQ(XFUtils::createFileName("pic", 7, 2, ".jpg"), "pic07.jpg");
    EXPECT_EQ(XFUtils::createFileNameSuffix("p", 1, 23, 2), "p01-23.png");
    // The arguments after the prefix are count, first number and width: three names starting at 9,
    // padded to two digits. Padding keeps f09 and f10 equally long.
    EXPECT_EQ(XFUtils::createFileList("f", 3, 9, 2), (std::vector<std::string>{"f09.png", "f10.png", "f11.png"}));
}

TEST_F(XFUtilsTest, StringHelpers) {
    struct SplitRow {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    };
    // Every character of the separator text splits on its own, as ",;" shows. The rule for gaps is
    // uneven: a doubled separator adds no piece and a trailing one adds none, but a leading one
    // does, so ",a" gives two pieces.
    for (const SplitRow& row : std::vector<SplitRow>{{"a,,b", ",", {"a", "b"}},
                                                     {",a", ",", {"", "a"}},
                                                     {"a,", ",", {"a"}},
                                                     {"a;b,c", ",;", {"a", "b", "c"}},
                                                     {"", ",", {}},
                                                     {"abc", ",", {"abc"}}}) {
        std::vector<std::string> pieces;
        XFUtils::split(row.text, row.separators, pieces);
        EXPECT_EQ(pieces, row.pieces) << row.text;
    }
    std::string s = "a-b-c";
    // The in-place form changes the first match only and reports whether there was one; the form
    // taking a temporary returns the new text instead.
    EXPECT_TRUE(XFUtils::replace(s, "-", "+"));
    EXPECT_EQ(s, "a+b-c");
    EXPECT_FALSE(XFUtils::replace(s, "x", "y"));
    EXPECT_EQ(XFUtils::replace(std::string("aa"), "a", "b"), "ba");
    XFUtils::replaceAll(s, "+", "-");
    EXPECT_EQ(s, "a-b-c");
    EXPECT_EQ(XFUtils::replaceAll(std::string("a-b-c"), "-", ""), "abc");
    // A replacement holding the searched text replaces each original occurrence once.
    EXPECT_EQ(XFUtils::replaceAll(std::string("a.b"), ".", ".."), "a..b");
    EXPECT_EQ(XFUtils::replaceAll(std::string("ab"), "", "x"), "ab");
    std::string n = "pic";
    XFUtils::stringAddInt(n, 5, 3);
    EXPECT_EQ(n, "pic005");

    float x = -1, y = -1;
    XFUtils::parsePositionCString("{3,4}", x, y);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 4);
    // Text without two numbers leaves both outputs as they were, so the 3 and 4 of the previous
    // call must survive.
    XFUtils::parsePositionCString("{5}", x, y);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 4);
    XFUtils::parsePositionCString("{1.5, -2.25}", x, y);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, -2.25f);

    // Each component is cut to one byte rather than clamped: 256 becomes 0 and 300 becomes 300 -
    // 256 = 44.
    const engine::Color3B c = XFUtils::parseColorString("255|256|300");
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 44);
    // With fewer than three components nothing is taken over, not even the 1 that could be read.
    EXPECT_EQ(XFUtils::parseColorString("1|2").r, 0);
    std::vector<int> ints{9};
    // Numbers are appended to what the list already holds, hence the leading 9, and empty fields
    // are skipped rather than read as 0.
    XFUtils::parseIntString("1,,2,3,", ints);
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 2, 3}));
}

TEST_F(XFUtilsTest, AnglesAndRectangles) {
    // The angle is that of the first point seen from the second, brought into the range from 0 up
    // to 2 pi. A plain atan2 would give -pi/2 for the point below instead of 3 pi/2.
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({0, 1}, {0, 0}), kPi / 2, 1e-5);
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({0, -1}, {0, 0}), 3 * kPi / 2, 1e-5);
    // Coinciding points have no direction; callers get pi for them.
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({0, 0}, {0, 0}), kPi, 1e-5);
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({1, 0}, {0, 0}), 0, 1e-5);
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({1, -1}, {0, 0}), 7 * kPi / 4, 1e-5);
    EXPECT_NEAR(XFUtils::twoPointRadianNormal({-1, 1}, {0, 0}), 3 * kPi / 4, 1e-5);
    EXPECT_NEAR(XFUtils::twoPointDegreeNormal({-1, 0}, {0, 0}), 180, 1e-3);
    for (const auto& row :
         std::vector<std::array<float, 3>>{{10, 200, 170}, {0, 90, 90}, {200, 10, 170}, {30, 10, 20}}) {
        // The result is the smaller angle between the two directions, whatever their order: 10 and
        // 200 differ by 190, so 360 - 190 = 170.
        EXPECT_FLOAT_EQ(XFUtils::subDegree(row[0], row[1]), row[2]) << row[0] << " " << row[1];
    }
    engine::Rect r(0, 0, 10, 20);
    XFUtils::zoomRect(r, 2);
    // Zooming keeps the centre: the width grows from 10 to 20 around x = 5, which puts the left
    // edge at -5.
    EXPECT_FLOAT_EQ(r.origin.x, -5);
    EXPECT_FLOAT_EQ(r.size.height, 40);
}

TEST_F(XFUtilsTest, NodeTreeHelpers) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* deep = engine::Node::create();
    a->setName("item_a");
    b->setName("other");
    deep->setName("item_deep");
    deep->setTag(7);
    root->addChild(a);
    root->addChild(b);
    b->addChild(deep);
    EXPECT_EQ(XFUtils::findChildByTag(root.get(), 7), deep);
    EXPECT_EQ(XFUtils::findChildByTag(root.get(), 8), nullptr);
    // Both item_a and item_deep match the prefix and the first child wins. The longer prefix below
    // fits only the grandchild, which shows that the search goes below the direct children.
    EXPECT_EQ(XFUtils::findChildByNameStartWith(root.get(), "item"), a);
    EXPECT_EQ(XFUtils::findChildByNameStartWith(root.get(), "item_d"), deep);

    // World boxes, and re-anchoring without moving on screen.
    root->setPosition({100, 0});
    a->setContentSize({10, 10});
    a->setPosition({5, 5});
    deep->setContentSize({4, 4});
    const engine::Rect box = XFUtils::calculateAABBInWorld(a);
    EXPECT_FLOAT_EQ(box.origin.x, 105);
    // a covers x 105 to 115 and deep covers 100 to 104, because b adds no offset of its own. The
    // union runs from 100 to 115, so it is 15 wide.
    const engine::Rect both = XFUtils::combineAABBInWorld({a, deep});
    EXPECT_FLOAT_EQ(both.origin.x, 100);
    EXPECT_FLOAT_EQ(both.size.width, 15);
    a->setScale(2);
    const engine::Rect before = XFUtils::calculateAABBInWorld(a);
    // A node is placed by its anchor, so the position has to change along with it. The shift must
    // include the scale: half of 10 * 2 is 10 on each axis.
    XFUtils::setNodeAnchorPoint(a, {0.5f, 0.5f});
    const engine::Rect after = XFUtils::calculateAABBInWorld(a);
    EXPECT_FLOAT_EQ(after.origin.x, before.origin.x);
    EXPECT_FLOAT_EQ(after.origin.y, before.origin.y);
    a->setRotation(30);
    const engine::Rect rotated = XFUtils::calculateAABBInWorld(a);
    // On a node turned by 30 degrees the shift has to be rotated as well. Trigonometric rounding
    // is why these checks allow a tolerance.
    XFUtils::setNodeAnchorPoint2(a, {0, 1});
    const engine::Rect rotatedAfter = XFUtils::calculateAABBInWorld(a);
    EXPECT_NEAR(rotatedAfter.origin.x, rotated.origin.x, 1e-3);
    EXPECT_NEAR(rotatedAfter.origin.y, rotated.origin.y, 1e-3);
}

// Folder listings from the host take plain file names only.
TEST_F(XFUtilsTest, FolderListingFromTheHost) {
    // The answer must be in place before the call. Entries with a slash, the lone dot and the
    // empty entry must not reach the list, since each kept name is joined to the folder path.
    host().setAnswer(28, "a.png|../x.png|b/c.png|.||d.png|tail");
    std::vector<std::string> list{"keep"};
    XFUtils::getFolderFiles("/sdcard/album", list, ".png", 0);
    EXPECT_EQ(list, (std::vector<std::string>{"keep", "/sdcard/album/a.png", "/sdcard/album/d.png"}));
    EXPECT_EQ(host().requestsWithCode(28).at(0).text, "/sdcard/album|.png");
    // The last argument picks the order, and it covers the whole list including older entries.
    // Mode 2 acts like a reversal, bringing d.png to the front; a descending sort would put "keep"
    // there, as 'k' is greater than '/'. Mode 1 fits an ascending sort, which puts "keep" last.
    XFUtils::getFolderFiles("/sdcard/album", list, ".png", 2);
    EXPECT_EQ(list.front(), "/sdcard/album/d.png");
    XFUtils::getFolderFiles("/sdcard/album", list, ".png", 1);
    EXPECT_EQ(list.back(), "keep");
}

TEST_F(XFUtilsTest, WritableFoldersAndFileCopies) {
    const std::string folder = XFUtils::getWritableFolderPath("photos/cache");
    EXPECT_EQ(folder, app.writableFolder() + "photos/cache/");
    struct stat info {};
    // Asking for the path also creates the folder, including the intermediate "photos" level.
    EXPECT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(XFUtils::getCachesFolderPath(), app.writableFolder());
    const std::string from = folder + "a.bin";
    // The explicit length 3 keeps the zero byte, which would otherwise end the string. The stream
    // is a temporary, so the data is flushed and the file closed before it is copied.
    std::ofstream(from, std::ios::binary) << std::string("x\0y", 3);
    EXPECT_TRUE(XFUtils::fileExists(from));
    EXPECT_TRUE(XFUtils::copyFile(from, folder + "b.bin"));
    std::ifstream in(folder + "b.bin", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              std::string("x\0y", 3));
    EXPECT_FALSE(XFUtils::copyFile(folder + "missing", folder + "c.bin"));
    // Copying does not create missing target folders, unlike getWritableFolderPath.
    EXPECT_FALSE(XFUtils::copyFile(from, folder + "no/such/folder/c.bin"));
    EXPECT_EQ(XFUtils::deleteFile(from), 0);
    EXPECT_NE(XFUtils::deleteFile(from), 0);
}

TEST_F(XFUtilsTest, DesignToScreenOnAScaledViewWithBars) {
    // The fixture's app is taken down before a second one is built, and resetState() then drops
    // what XFUtils remembers, so the values below come from the wide view.
    app.teardown();
    engine::HeadlessApp::Options options;
    options.frame = engine::Size(2000, 768);  // wide: bars at the sides
    engine::HeadlessApp wide(options);
    XFUtils::resetState();
    const engine::View* view = wide.view();
    const float ox = view->getViewportRect().origin.x;
    const float sx = view->getScaleX();
    // The alignment decides how often the viewport origin is added: once, not at all, or twice.
    // Conversion to int comes last, on the whole sum; cutting the origin separately could be off
    // by one.
    EXPECT_EQ(XFUtils::design2RuntimeX(10, kXFAlignmentOrigin), static_cast<int>(ox + sx * 10));
    EXPECT_EQ(XFUtils::design2RuntimeX(10, kXFAlignmentNoOrigin), static_cast<int>(sx * 10));
    EXPECT_EQ(XFUtils::design2RuntimeX(10, kXFAlignmentTwice), static_cast<int>(2 * ox + sx * 10));
    // The way back is not exact, because the pixel width was cut to an integer. At a scale of
    // 0.755, for example, 100 becomes 75 and returns as about 99.3.
    EXPECT_FLOAT_EQ(XFUtils::runtime2DesignW(static_cast<float>(XFUtils::design2RuntimeW(100))),
                    static_cast<int>(sx * 100) / sx);
}

// Each point entry holds three positions, here all equal so that the curves are straight lines.
// Each curve entry lists indices into the points: one valid, one with a bad index, one with a
// single point.
TEST_F(XFUtilsTest, BezierPathLists) {
    const std::string path = app.writableFolder() + "path.plist";
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>points</key><array>
<string>{0,0}|{0,0}|{0,0}</string>
<string>{100,0}|{100,0}|{100,0}</string>
<string>{100,100}|{100,100}|{100,100}</string>
</array>
<key>curves</key><array><string>0,1,2</string><string>2,9</string><string>1</string></array>
</dict></plist>)";
    const auto curves = XFUtils::preReadBezierPlist(path);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].size(), 3u);
    EXPECT_EQ(curves[1].size(), 1u);  // the index out of range is skipped
    // Counted before the same file is read again below, since those reads meet the same bad index.
    EXPECT_EQ(logCount("index out of range"), 1);

    const auto points = XFUtils::readBezierPonitsFromPlist(path, 10, 20);
    ASSERT_EQ(points.size(), 3u);
    // Two straight segments of 100, measured as 95 by 20 samples: nine points each at a spacing
    // of 10, then the last anchor.
    ASSERT_EQ(points[0].size(), 19u);
    // Indices 0 to 8 belong to the first segment, so index 9 starts the second at the shared
    // corner (100, 0).
    EXPECT_NEAR(points[0][9].x, 100, 1e-3);
    EXPECT_NEAR(points[0].back().y, 100, 1e-3);
    // A curve with a single point has no segment to sample, but its place in the result is kept so
    // that positions still match the file.
    EXPECT_TRUE(points[2].empty());

    const auto actions = XFUtils::readBezierActionPlist(path, 0.5f, false);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].size(), 3u);
    // The action form differs from the point form here: a lone point still produces one entry.
    EXPECT_EQ(actions[2].size(), 1u);

    EXPECT_TRUE(XFUtils::preReadBezierPlist(app.writableFolder() + "none.plist").empty());
    std::vector<engine::Vec2> out;
    XFUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {0.5f, 0}, 0, 0);  // shorter than one spacing
    EXPECT_TRUE(out.empty());
}
