/*
 * Loads tile maps from files and checks both outcomes: a good map must report the right ids and
 * draw the right pixels, and a refused one must give null with a single log line. The first test
 * puts five files through the same checks, so every encoding has to lead to the same picture. The
 * second composes map text from small pieces, writes it to the writable folder and loads it by
 * path. Each test owns its HeadlessApp, and the log sink is cleared ahead of a load whose lines
 * are to be counted or shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TileMap.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

// The macro has to expand to a string literal, because it is joined to the next literal at compile
// time. The closing slash lets the tests append bare file names.
const std::string kData = PETSALON_TEST_DATA "/particles/";
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

// Frame and design size are equal, so one design unit is one screen pixel and node positions can
// be compared with pixel coordinates directly.
HeadlessApp::Options glOptions() {
    HeadlessApp::Options o;
    o.frame = Size(64, 64);
    o.design = Size(64, 64);
    o.withGL = true;
    return o;
}

}  // namespace

// A 3x2 map of 4x4 tiles from a tileset with a margin and spacing of 1: tile 1 is red on its left
// half and green on its right, 2 blue, 3 yellow, 4 white. Rows: 1 2 0 / 3 4 1-flipped-horizontally.
TEST(TileMap, EveryLayerEncodingDrawsTheRightTiles) {
    HeadlessApp app(glOptions());
    for (const char* file : {"map-csv.tmx", "map-plain.tmx", "map-zlib.tmx", "map-gzip.tmx", "map-external.tmx"}) {
        // Lines left by the previous file would otherwise show up in the failure message below.
        app.logSink().clear();
        TileMap* map = TileMap::create(kData + file);
        ASSERT_NE(map, nullptr) << file << ": " << (app.logLines().empty() ? "" : app.logLines()[0]);
        EXPECT_EQ(map->getMapSize(), Size(3, 2)) << file;
        EXPECT_EQ(map->getContentSize(), Size(12, 8)) << file;
        ASSERT_EQ(map->getLayerCount(), 1u) << file;
        TileMapLayer* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr) << file;
        // The top bit marks the horizontal flip and the low bits still hold tile 1, so callers of
        // getTileGIDAt see the id together with its flags.
        EXPECT_EQ(layer->getTileGIDAt(2, 1), 0x80000001u) << file << ": flip bits kept";
        // Column 3 is one past the last column. The answer must be 0; an unchecked row-by-row
        // lookup would run on into row 1 and give its first id, 3.
        EXPECT_EQ(layer->getTileGIDAt(3, 0), 0u) << file;

        map->setPosition(10, 10);  // row 0 covers screen rows 46..49, row 1 rows 50..53
        Scene* scene = Scene::create();
        scene->addChild(map);
        app.director()->runWithScene(scene);
        app.step();
        struct Expect {
            int x, y;
            Color4B color;
        };
        // Columns cover x 10..13, 14..17 and 18..21. The cell at column 2, row 0 is empty and
        // stays black. Below it the flipped tile 1 is green at x 18 and red at x 21, the reverse
        // of the unflipped one at x 10 and 13. The last four entries lie one pixel outside the
        // left, top, right and bottom edges.
        const Expect pixels[] = {
            {10, 46, kRed},   {13, 49, kGreen},  {14, 46, kBlue},  {17, 49, kBlue},  {18, 46, kBlack},
            {21, 49, kBlack}, {10, 50, kYellow}, {14, 53, kWhite}, {18, 50, kGreen}, {21, 53, kRed},
            {9, 50, kBlack},  {10, 45, kBlack},  {22, 50, kBlack}, {10, 54, kBlack},
        };
        for (const Expect& e : pixels)
            EXPECT_EQ(app.pixelAt(e.x, e.y), e.color) << file << " at " << e.x << ", " << e.y;
    }
}

TEST(TileMap, FilesOutsideTheSubsetGiveNullAndOneLogLine) {
    HeadlessApp app(glOptions());
    // The image path starts with kData because the maps using this text are written to the
    // writable folder, not next to the image.
    const std::string tileset =
        "<tileset firstgid=\"1\" tilewidth=\"4\" tileheight=\"4\" spacing=\"1\" margin=\"1\">"
        "<image source=\"" +
        kData + "tiles.png\"/></tileset>";
    auto map = [&](const std::string& attrs, const std::string& body) {
        return "<?xml version=\"1.0\"?><map " + attrs + ">" + body + "</map>";
    };
    // These attributes match the size in the layer helper: two cells in one row, so a layer needs
    // exactly two ids.
    const std::string grid = "orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"4\" tileheight=\"4\"";
    auto layer = [](const std::string& data) {
        return "<layer name=\"l\" width=\"2\" height=\"1\">" + data + "</layer>";
    };
    const std::string csv = "<data encoding=\"csv\">1,2</data>";
    struct Row {
        const char* what;
        std::string text;
    };
    // Rows built from the shared pieces change a part of a map that loads at the end of this test,
    // which ties the refusal to the changed part. The oversized map has no layer at all, so its
    // size alone must be enough to refuse it. In the row with two tilesets, id 5 does exist,
    // unlike in the row before it; there the mix within one layer is what gets refused.
    const Row rows[] = {
        {"not XML", "orthogonal 2x1"},
        {"another root", "<?xml version=\"1.0\"?><tileset/>"},
        {"isometric", map("orientation=\"isometric\" width=\"2\" height=\"1\" tilewidth=\"4\" tileheight=\"4\"",
                          tileset + layer(csv))},
        {"no orientation", map("width=\"2\" height=\"1\" tilewidth=\"4\" tileheight=\"4\"", tileset + layer(csv))},
        {"infinite", map(grid + " infinite=\"1\"", tileset + layer(csv))},
        {"no width",
         map("orientation=\"orthogonal\" height=\"1\" tilewidth=\"4\" tileheight=\"4\"", tileset + layer(csv))},
        {"a negative width",
         map("orientation=\"orthogonal\" width=\"-2\" height=\"1\" tilewidth=\"4\" tileheight=\"4\"",
             tileset + layer(csv))},
        {"far too many cells",
         map("orientation=\"orthogonal\" width=\"100000\" height=\"100000\" tilewidth=\"4\" tileheight=\"4\"",
             tileset)},
        {"zstd", map(grid, tileset + layer("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"))},
        {"per-tile XML", map(grid, tileset + layer("<data><tile gid=\"1\"/><tile gid=\"2\"/></data>"))},
        {"too few CSV ids", map(grid, tileset + layer("<data encoding=\"csv\">1</data>"))},
        {"too many CSV ids", map(grid, tileset + layer("<data encoding=\"csv\">1,2,3</data>"))},
        {"a CSV word", map(grid, tileset + layer("<data encoding=\"csv\">1,two</data>"))},
        {"a negative CSV id", map(grid, tileset + layer("<data encoding=\"csv\">1,-2</data>"))},
        {"short base64 data", map(grid, tileset + layer("<data encoding=\"base64\">AQAAAA==</data>"))},
        {"broken zlib data",
         map(grid, tileset + layer("<data encoding=\"base64\" compression=\"zlib\">eJxjZGBg</data>"))},
        {"an id beyond the tileset", map(grid, tileset + layer("<data encoding=\"csv\">1,5</data>"))},
        {"two tilesets in one layer",
         map(grid, tileset + "<tileset firstgid=\"5\" tilewidth=\"4\" tileheight=\"4\"><image source=\"" + kData +
                       "tiles.png\"/></tileset>" + layer("<data encoding=\"csv\">1,5</data>"))},
        {"a tileset without image",
         map(grid, "<tileset firstgid=\"1\" tilewidth=\"4\" tileheight=\"4\"/>" + layer(csv))},
        {"a missing tileset image",
         map(grid, "<tileset firstgid=\"1\" tilewidth=\"4\" tileheight=\"4\"><image source=\"gone.png\"/></tileset>" +
                       layer(csv))},
        {"a missing external tileset", map(grid, "<tileset firstgid=\"1\" source=\"gone.tsx\"/>" + layer(csv))},
        {"a layer of another size", map(grid, tileset + "<layer width=\"3\" height=\"1\">" + csv + "</layer>")},
    };
    int i = 0;
    for (const Row& r : rows) {
        // The counter gives each row its own file, bad0.tmx, bad1.tmx and so on, so no row can
        // load the text of another.
        const std::string path = app.writableFolder() + "bad" + std::to_string(i++) + ".tmx";
        ASSERT_TRUE(Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(r.text.begin(), r.text.end())));
        // Cleared after the write, so that only lines from the load are counted.
        app.logSink().clear();
        EXPECT_EQ(TileMap::create(path), nullptr) << r.what;
        // Exactly one line: a silent refusal fails here, and so does one reported twice.
        EXPECT_EQ(app.logLines().size(), 1u) << r.what;
    }
    app.logSink().clear();
    EXPECT_EQ(TileMap::create(kData + "no-such.tmx"), nullptr);
    EXPECT_EQ(app.logLines().size(), 1u);
    // The same layer with two ids both in the tileset loads.
    const std::string good = map(grid, tileset + layer(csv));
    const std::string path = app.writableFolder() + "good.tmx";
    ASSERT_TRUE(Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(good.begin(), good.end())));
    // Without this check the rows above could all pass because of a mistake in the shared pieces.
    EXPECT_NE(TileMap::create(path), nullptr);
}
