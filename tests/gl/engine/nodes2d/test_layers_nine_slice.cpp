/*
 * Draws colour layers, gradients and nine-slice sprites in a headless GL window and compares the
 * pixels read back with values worked out by hand. A test builds its nodes after its HeadlessApp,
 * hands the root to show() and reads the screen; a later change to a node needs app.step() before
 * it can be seen. Node positions count y from the bottom and pixel rows count from the top, so a
 * node of height h at y has its top edge at row 64 - y - h. The painted 6 x 6 picture gives each
 * corner its own colour, which exposes a flipped, turned or stretched slice.
 */
#include <gtest/gtest.h>

#include "gl/engine/nodes2d/NodesTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nodes2d;

namespace {

// A 6 x 6 picture with 2-pixel caps: the top-left corner is yellow with its very first pixel
// red, the other corners green (top-right), blue (bottom-left) and white (bottom-right), the
// edges grey and the centre magenta.
Color4B pictureAt(int x, int y) {
    // Both axes fall into three bands of 2 pixels, numbered 0 to 2. Pixel (3, 5) has col 1 and row
    // 2, a bottom edge, so it is grey. The red test must come before the corner test, which would
    // make (0, 0) yellow.
    const int col = x < 2 ? 0 : x < 4 ? 1 : 2;
    const int row = y < 2 ? 0 : y < 4 ? 1 : 2;
    if (x == 0 && y == 0) return kRed;
    if (row == 1 && col == 1) return kMagenta;
    if (row == 1 || col == 1) return kGrey;
    if (row == 0) return col == 0 ? kYellow : kGreen;
    return col == 0 ? kBlue : kWhite;
}

// The same picture stored turned 90 degrees clockwise at (3, 1) of a 10 x 8 sheet.
Texture* rotatedSheet() {
    // Maps a sheet pixel back to the upright picture. Sheet pixel (8, 1) gives x = 0, y = 5 - 5 =
    // 0, so the red pixel is stored at the top right of the turned block. Cyan around the block
    // shows up if a slice samples outside its frame.
    return paintedTexture(10, 8, [](int sx, int sy) {
        const int x = sy - 1, y = 6 - 1 - (sx - 3);
        if (x < 0 || x >= 6 || y < 0 || y >= 6) return kCyan;
        return pictureAt(x, y);
    });
}

// What a 2-pixel-cap slicing of the picture shows at pixel (x, y) (from the top-left) of a
// w x h node.
Color4B slicedAt(int x, int y, int w, int h) {
    // The caps map one to one, counted from the nearer edge, and the middle w - 4 pixels share
    // picture columns 2 and 3. For w = 20, x = 9 gives 2 + 14 / 16 = 2, x = 10 gives 3 and x = 19
    // gives 6 - 1 = 5. At w = 4 the caps take every pixel, so the division by zero is not reached.
    const int px = x < 2 ? x : x >= w - 2 ? 6 - (w - x) : 2 + (x - 2) * 2 / (w - 4);
    const int py = y < 2 ? y : y >= h - 2 ? 6 - (h - y) : 2 + (y - 2) * 2 / (h - 4);
    return pictureAt(px, py);
}

}  // namespace

TEST(LayerColor, SolidAndGradientLayersFillTheirSizeWithTheirColours) {
    HeadlessApp app(glOptions());
    Node* root = Node::create();
    LayerColor* solidLayer = LayerColor::create(Color4B(255, 0, 0, 255), 20, 10);
    solidLayer->setPosition(2, 50);  // rows 4..13 from the top, columns 2..21
    // Blue at pixel (35, 9) becomes 255 * 128 / 255 = 128. Alpha is weighted by the same source
    // factor, giving 128 * 128 / 255 + 127, about 191, so the screen does not stay fully opaque
    // there.
    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 10, 10);
    half->setPosition(30, 50);
    // Top to bottom: red to blue; left to right: green at full opacity to green at none.
    LayerGradient* vertical = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    // Covers rows 64 - 20 - 17 = 27 to 43. The odd height gives a true middle row: the centre of
    // row 35 lies 8.5 / 17 = 0.5 of the way down. Row 27 lies at 0.5 / 17, so its red is about 247
    // and not 255, hence the loose limits at the ends.
    vertical->changeWidthAndHeight(16, 17);
    vertical->setPosition(2, 20);
    LayerGradient* horizontal =
        LayerGradient::create(Color4B(0, 255, 0, 255), Color4B(0, 255, 0, 0), Vec2(1, 0));
    // Covers columns 30 to 50 and rows 36 to 43. Column 40 is the exact middle, 10.5 / 21. Over
    // black, the green read back follows the opacity, about 128 there.
    horizontal->changeWidthAndHeight(21, 8);
    horizontal->setPosition(30, 20);
    // A braced list needs one element type for the loop to deduce, so the layer pointers are cast
    // to Node*.
    for (Node* n : {static_cast<Node*>(solidLayer), static_cast<Node*>(half), static_cast<Node*>(vertical),
                    static_cast<Node*>(horizontal)})
        root->addChild(n);
    show(app, root);

    EXPECT_EQ(solidLayer->getContentSize(), Size(20, 10));
    EXPECT_TRUE(allPixels(app, 2, 4, 22, 14, kRed));
    EXPECT_EQ(app.pixelAt(1, 4), kBlack);
    EXPECT_EQ(app.pixelAt(22, 13), kBlack);
    EXPECT_EQ(app.pixelAt(2, 14), kBlack);
    // Straight alpha over opaque black.
    EXPECT_EQ(app.pixelAt(35, 9), Color4B(0, 0, 128, 191));

    // Gradient rows: red at the top, blue at the bottom, the middle row halfway.
    const Color4B top = app.pixelAt(8, 27), middle = app.pixelAt(8, 35), bottom = app.pixelAt(8, 43);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_NEAR(middle.r, 128, 2);
    EXPECT_NEAR(middle.b, 128, 2);
    EXPECT_GT(bottom.b, 240);
    EXPECT_EQ(app.pixelAt(2, 35), middle) << "a vertical gradient is even across";
    // Opacity falls left to right.
    EXPECT_GT(app.pixelAt(30, 40).g, 240);
    EXPECT_NEAR(app.pixelAt(40, 40).g, 128, 3);
    EXPECT_LT(app.pixelAt(50, 40).g, 15);

    // The picture has to be taken here, while the gradients still show; the opacity changes below
    // turn them black.
    RefPtr<Image> screen = app.screenImage();
    expectReference(app, "layers", screen.get());

    // The node's opacity scales both ends of a gradient.
    horizontal->setOpacity(0);
    vertical->setOpacity(0);
    app.step();
    EXPECT_TRUE(allPixels(app, 2, 27, 18, 44, kBlack));
    EXPECT_TRUE(allPixels(app, 30, 36, 51, 44, kBlack));
}

TEST(LayerColor, GradientSettersAndSizes) {
    HeadlessApp app(glOptions());
    // Eight different numbers, so a swapped channel or a swapped end cannot pass unnoticed.
    LayerGradient* g = LayerGradient::create(Color4B(1, 2, 3, 4), Color4B(5, 6, 7, 8), Vec2(0, 1));
    ASSERT_NE(g, nullptr);
    EXPECT_NE(dynamic_cast<LayerColor*>(g), nullptr) << "a gradient is a colour layer";
    EXPECT_EQ(g->getStartColor(), Color3B(1, 2, 3));
    EXPECT_EQ(g->getEndColor(), Color3B(5, 6, 7));
    EXPECT_EQ(g->getStartOpacity(), 4);
    EXPECT_EQ(g->getEndOpacity(), 8);
    EXPECT_EQ(g->getContentSize(), Size(64, 64)) << "the window size until given one";
    // A zero vector has no direction to spread the colours along. The setter keeps the old vector
    // and logs one line.
    g->setVector(Vec2::ZERO);
    EXPECT_EQ(g->getVector(), Vec2(0, 1)) << "a zero vector is refused";
    EXPECT_EQ(app.logLines("LayerColor").size(), 1u);
    // With the vector (0, 1) the start colour is at the bottom.
    g->changeWidthAndHeight(10, 10);
    // The quad's corners hold the result: the start colour at bottom left and the end colour at
    // top right, opacities included.
    const Quad q = g->quad();
    EXPECT_EQ(q.bl.color, Color4B(1, 2, 3, 4));
    EXPECT_EQ(q.tr.color, Color4B(5, 6, 7, 8));
    // A negative width is raised to 0 while the valid height of 5 is kept.
    LayerColor* c = LayerColor::create(Color4B(9, 9, 9, 9), -3, 5);
    EXPECT_EQ(c->getContentSize(), Size(0, 5));
}

TEST(NineSliceSprite, RedTopLeftPixelStaysTopLeftAndCornersKeepTheirSize) {
    HeadlessApp app(glOptions(96, 64));
    struct Row {
        const char* what;
        // Called once for each size, so a size starts from a fresh node whose content size is
        // still the picture's own.
        std::function<NineSliceSprite*()> make;
    };
    const Rect insets(2, 2, 2, 2);
    // Each way of making the sprite must give the same pixels, so slicedAt() serves all rows.
    // Without insets the caps are a third of the picture, 6 / 3 = 2 pixels, the same as the
    // explicit ones.
    const Row rows[] = {
        {"texture", [&] { return NineSliceSprite::createWithTexture(paintedTexture(6, 6, pictureAt), insets); }},
        {"sheet frame stored rotated",
         [&] { return NineSliceSprite::createWithTexture(rotatedSheet(), Rect(3, 1, 6, 6), true, insets); }},
        {"zero insets: the middle third",
         [] { return NineSliceSprite::createWithTexture(paintedTexture(6, 6, pictureAt)); }},
    };
    const Size sizes[] = {{6, 6}, {20, 12}, {40, 30}};
    for (const Row& r : rows) {
        Node* root = Node::create();
        // The nodes stand side by side, 4 pixels apart, at x = 1, 11 and 35. The last ends at 75,
        // within the 96-pixel window.
        float x = 1;
        std::vector<NineSliceSprite*> nodes;
        for (const Size& size : sizes) {
            NineSliceSprite* n = r.make();
            ASSERT_NE(n, nullptr) << r.what;
            EXPECT_EQ(n->getContentSize(), Size(6, 6)) << "the content size starts as the picture's";
            EXPECT_EQ(n->getOriginalSize(), Size(6, 6));
            n->setContentSize(size);
            n->setAnchorPoint(Vec2(0, 0));
            n->setPosition(x, 64 - 2 - size.height);  // top edge at row 2
            x += size.width + 4;
            root->addChild(n);
            nodes.push_back(n);
        }
        show(app, root);
        // Walks the same positions as the loop that placed the nodes; the two steps of size.width
        // + 4 must stay equal.
        x = 1;
        for (const Size& size : sizes) {
            const int w = int(size.width), h = int(size.height), x0 = int(x);
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px)
                    ASSERT_EQ(app.pixelAt(x0 + px, 2 + py), slicedAt(px, py, w, h))
                        << r.what << ", size " << w << "x" << h << ", pixel (" << px << ", " << py << ")";
            x += size.width + 4;
        }
        // One stored picture is enough, since the other rows have just been held to the same pixel
        // values.
        if (std::string(r.what) == "texture") {
            RefPtr<Image> screen = app.screenImage();
            expectReference(app, "nine-slice-sizes", screen.get());
        }
    }
}

TEST(NineSliceSprite, SlicingOffStretchesTheWholePicture) {
    HeadlessApp app(glOptions());
    NineSliceSprite* n = NineSliceSprite::createWithTexture(paintedTexture(6, 6, pictureAt), Rect(2, 2, 2, 2));
    // setSlicing() and setScale9Enabled() work on the same switch, which isScale9Enabled() reads
    // back.
    n->setSlicing(false);
    EXPECT_FALSE(n->isScale9Enabled());
    // Three times the width and twice the height, so each picture pixel covers a block of 3 x 2
    // and maps back by px / 3 and py / 2.
    n->setContentSize(Size(18, 12));
    n->setAnchorPoint(Vec2(0, 0));
    n->setPosition(0, 52);  // top edge at row 0
    show(app, n);
    EXPECT_EQ(n->quads().size(), 1u);
    for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 18; ++px)
            ASSERT_EQ(app.pixelAt(px, py), pictureAt(px / 3, py / 2)) << "pixel (" << px << ", " << py << ")";
    // Back on: the corners are their own size again.
    n->setScale9Enabled(true);
    app.step();
    // While stretched, pixels 1 and 2 of the top row both came from picture column 0 and were red.
    // Sliced, pixel 1 is in the cap and pixel 2 starts the grey edge.
    EXPECT_EQ(app.pixelAt(1, 0), kYellow);
    EXPECT_EQ(app.pixelAt(2, 0), kGrey);
}

TEST(NineSliceSprite, GreyStateColourOpacityAndCascading) {
    HeadlessApp app(glOptions());
    NineSliceSprite* n = NineSliceSprite::createWithTexture(solid(kRed), Rect(1, 1, 2, 2));
    n->setContentSize(Size(8, 8));
    n->setAnchorPoint(Vec2(0, 0));
    n->setPosition(0, 56);  // rows 0..7
    Sprite* child = Sprite::createWithTexture(solid(kWhite));
    child->setAnchorPoint(Vec2(0, 0));
    child->setPosition(20, 0);  // rows 4..7, columns 20..23
    n->addChild(child);
    show(app, n);
    EXPECT_EQ(app.pixelAt(3, 3), kRed);

    // Red weighs 0.299 in luminance and 0.299 * 255 is about 76, which all three channels must
    // then hold.
    n->setState(NineSliceSprite::State::Grey);
    app.step();
    const Color4B grey = app.pixelAt(3, 3);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 76, 1) << "the luminance of red";

    // Grey has to be off again first, or it would hide the effect of the colour.
    n->setState(NineSliceSprite::State::Normal);
    n->setColor(Color3B(0, 255, 0));
    n->setOpacity(128);
    app.step();
    // Premultiplied: the vertex colour is scaled by the opacity; blend (1, 771) over black.
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    // Alpha stays 255 here: the premultiplied source adds 128 and the background keeps 127. The
    // half-transparent layer in the first test, blended with straight alpha, ends at 191.
    EXPECT_EQ(app.pixelAt(3, 3), Color4B(0, 0, 0, 255)) << "green times red is black";
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 255, 0)) << "colour cascades";
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "opacity cascades";
    // A pixel of the child, outside the parent's 8 x 8 area: white times green at half opacity
    // gives 128.
    EXPECT_EQ(app.pixelAt(21, 5), Color4B(0, 128, 0, 255));
}

TEST(NineSliceSprite, MissingPictureFailsAndAnEmptyOneDrawsNothing) {
    HeadlessApp app(glOptions());
    EXPECT_EQ(NineSliceSprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(NineSliceSprite::createWithTexture(nullptr), nullptr);
    NineSliceSprite* empty = NineSliceSprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSprite(), nullptr);
    empty->setContentSize(Size(10, 10));
    // Reset right before the scene is shown, so the count covers just the drawing of the empty
    // node.
    Renderer::getInstance()->resetCounters();
    show(app, empty);
    EXPECT_EQ(Renderer::getInstance()->drawCalls(), 0u);
    // Caps larger than a small content shrink in proportion instead of overlapping.
    NineSliceSprite* n = NineSliceSprite::createWithTexture(solid(kRed, 8, 8), Rect(3, 3, 2, 2));
    n->setContentSize(Size(3, 3));
    // Overlapping caps would turn a quad inside out, with its left edge past its right one or its
    // bottom above its top. Quads of zero width or height are allowed.
    for (const Quad& q : n->quads()) {
        EXPECT_LE(q.tl.x, q.tr.x);
        EXPECT_LE(q.bl.y, q.tl.y);
        EXPECT_LE(q.tr.x, 3.f);
    }
}
