// Atlas text: file and text forms, page names, number forms, rotated regions and look-ups.
#include <gtest/gtest.h>

#include "unit/engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/Atlas.h"

using engine::Atlas;
using engine::AtlasRegion;

// Feeds atlas text to the parser, either from the pet fixture's file or from strings written in
// the tests, and reads the resulting pages and regions. SetUp installs the hook that gives pages
// no texture before each test body runs, so sizes and uvs have to come from the text. A failed
// parse is recognised by a null atlas together with the message left in the error string.
class AtlasTest : public testing::Test {
protected:
    void SetUp() override { skeleton_test::noPageTextures(); }
};

TEST_F(AtlasTest, FileFormGivesPagesRegionsAndPageCoordinates) {
    std::string error;
    auto atlas = Atlas::createFromFile(skeleton_test::dataPath("pet.atlas"), &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->pages().size(), 1u);
    const engine::AtlasPage& page = *atlas->pages()[0];
    EXPECT_EQ(page.name, "pet.png");
    EXPECT_EQ(page.path, skeleton_test::dataPath("pet.png"));  // relative to the atlas folder
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 64);
    EXPECT_EQ(page.minFilter, "Linear");
    EXPECT_EQ(atlas->regions().size(), 5u);

    // Rotated and trimmed: the page rectangle is size.y wide and size.x high.
    const AtlasRegion* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->rotate);
    EXPECT_EQ(head->width, 20);
    EXPECT_EQ(head->height, 30);
    // Packing cut the width from 24 to 20. With 2 units gone on the left, as offsetX says, the
    // other 2 came off the right.
    EXPECT_EQ(head->originalWidth, 24);
    EXPECT_EQ(head->offsetX, 2);
    // The region starts at x 40 on the page and, being rotated, covers 30 across and 20 down: u2
    // is (40 + 30) / 128 and v2 is (0 + 20) / 64.
    EXPECT_FLOAT_EQ(head->u, 40.0f / 128);
    EXPECT_FLOAT_EQ(head->v, 0.0f);
    EXPECT_FLOAT_EQ(head->u2, 70.0f / 128);
    EXPECT_FLOAT_EQ(head->v2, 20.0f / 64);

    // Names with '/' stay whole.
    EXPECT_TRUE(atlas->findRegion("hat/red"));
    EXPECT_FALSE(atlas->findRegion("hat"));
}

TEST_F(AtlasTest, TextFormWithFirstLinePageFloatsAndNegativeNumbers) {
    // What the slot-image code writes: page name on the first line when no blank line leads,
    // "%f" numbers, and a negative original height with a matching offset (drawn flipped).
    const std::string text =
        "img.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nxfattachment\n  rotate: false\n"
        "  xy: 0, 0\n  size: 64.000000, 32.000000\n  orig: 64.000000, -32.000000\n"
        "  offset: 0, -32.000000\n  index: -1\n";
    std::string error;
    auto atlas = Atlas::createFromText(text, "", &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0]->path, "img.png");
    const AtlasRegion* r = atlas->findRegion("xfattachment");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 64);
    EXPECT_EQ(r->height, 32);
    EXPECT_EQ(r->originalWidth, 64);
    // The sign must survive parsing, since it carries the flip; the packed height above stays a
    // positive 32.
    EXPECT_EQ(r->originalHeight, -32);
    EXPECT_EQ(r->offsetY, -32);
    EXPECT_FALSE(r->rotate);
}

TEST_F(AtlasTest, PagesSplitAtBlankLinesAndFirstRegionWins) {
    // Windows line endings, and a region "r" on both pages. "q" gives its place and size through
    // one bounds line and its rotation as 90 instead of true.
    const std::string text =
        "\r\na.png\r\nsize: 10,10\r\nr\r\n  xy: 1, 2\r\n  size: 3, 4\r\n\r\nb.png\r\nsize: 20, 20\r\nr\r\n  xy: 5, 6\r\n"
        "  size: 7, 8\r\nq\r\n  bounds: 1, 1, 2, 2\r\n  rotate: 90\r\n";
    auto atlas = Atlas::createFromText(text, "dir/");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[1]->path, "dir/b.png");
    const AtlasRegion* r = atlas->findRegion("r");
    ASSERT_TRUE(r);
    // The look-up by name returns the "r" of a.png, so x is 1 and not the 5 from b.png.
    EXPECT_EQ(r->page, atlas->pages()[0].get());
    EXPECT_EQ(r->x, 1);
    EXPECT_EQ(r->originalWidth, 3);  // orig defaults to size
    const AtlasRegion* q = atlas->findRegion("q");
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->rotate);
    EXPECT_EQ(q->page, atlas->pages()[1].get());
}

TEST_F(AtlasTest, BadInputGivesNullAndAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"size: 1, 2\n", "property before a page name"},
        {"p.png\nr\n  xy: one, 2\n", "bad xy"},
        {"p.png\nr\n  size: 4\n", "bad region size"},
        {"p.png\nsize: 1e400, 2\n", "bad page size"},
    };
    // The reasons are matched as substrings, so messages may say more. In the last case 1e400 is
    // too large for a double and must be refused, not read as infinity.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Atlas::createFromText(c.text, "", &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(Atlas::createFromFile("no/such.atlas", &error));
    EXPECT_NE(error.find("no/such.atlas"), std::string::npos);
}
