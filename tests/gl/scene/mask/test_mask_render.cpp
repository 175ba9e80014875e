// Mask painting and coverage as the grooming steps use them: an erase step over a picture, a paint
// step masked by a region sprite, the whole-pixel cut of a bounding box, nodes left as found, and
// measurements that must never finish a step.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/drawing/XFPen.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "gl/framework/drawing/CanvasTestSupport.h"
#include "scene/mask/MaskRenderUtils.h"

using canvastest::CanvasGL;
using canvastest::kBrush;
using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Touch;
using engine::Vec2;

namespace {

// The fixture puts one layer at the scene's origin, so world points, layer positions and bounding
// boxes share the same numbers. The tests add their sprites and canvases to that layer, and the
// scene graph owns them, which is why m_layer is a plain pointer.
class MaskRender : public CanvasGL {
protected:
    void SetUp() override {
        CanvasGL::SetUp();
        m_layer = XFLayer::create();
        m_scene->addChild(m_layer);
    }

    // A hidden canvas over `box` in the layer, as the steps make them.
    XFCanvas* canvasOver(const Rect& box, const BlendFunc* blend) {
        // The casts drop the fraction of the box size, the same cut the tests use for their render
        // textures, so canvas and texture match pixel for pixel.
        XFCanvas* canvas = XFCanvas::create(int(box.size.width), int(box.size.height));
        // The position must mean the canvas's middle, otherwise placing it at the box's midpoint
        // would shift the strokes by half a box.
        canvas->setIgnoreAnchorPointForPosition(false);
        canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
        canvas->setPosition(box.getMidX(), box.getMidY());
        canvas->setVisible(false);
        XFPen* pen = XFPen::create(kBrush);
        canvas->setPen(pen);
        // The blend goes on the sprite that shows the canvas, not on the pen. The strokes are
        // still stored with their plain alpha, and the blend acts when the canvas is drawn into
        // another texture.
        if (blend) canvas->getCanvasSprite()->setBlendFunc(*blend);
        m_layer->addChild(canvas);
        return canvas;
    }

    // A stroke through world points (the layer sits at the origin).
    static void stroke(XFCanvas* canvas, const std::vector<Vec2>& points) {
        // adopt takes over the reference that new created, so the touch is released once the
        // canvas call that uses it has returned.
        auto touch = [](const Vec2& p) { return RefPtr<Touch>::adopt(new Touch(0, p)); };
        // The list needs at least one point, as front() and back() are read unchecked. A single
        // point makes a tap: began and ended with no move between.
        canvas->doTouchBegan(touch(points.front()).get());
        for (size_t i = 1; i < points.size(); ++i) canvas->doTouchMoved(touch(points[i]).get());
        canvas->doTouchEnded(touch(points.back()).get());
    }

    XFLayer* m_layer = nullptr;
};

TEST_F(MaskRender, AnEraseStrokeRemovesExactlyThePixelsUnderTheBrush) {
    // The largest values are 59 * 4 = 236 and 39 * 6 = 234, so no colour byte wraps. With alpha
    // 255 throughout, the initial count is the full 2400 pixels.
    const std::string file =
        writeImage("picture.png", 60, 40, [](int x, int y) { return Color4B(uint8_t(x * 4), uint8_t(y * 6), 128, 255); });
    XFSprite* target = XFSprite::create(file);
    ASSERT_NE(target, nullptr);
    target->setPosition(50, 60);
    m_layer->addChild(target);
    const Rect box = target->getBoundingBox();
    RefPtr<RenderTexture> rt = RenderTexture::create(int(box.size.width), int(box.size.height));
    MaskRenderUtils::RQrender(rt.get(), target);
    const int initial = MaskRenderUtils::getNotAlphaPixelCount(target);
    EXPECT_EQ(initial, 60 * 40);
    target->setVisible(false);
    // The rows are read before the erase and serve as the reference for the pixels the brush did
    // not touch.
    const std::vector<uint8_t> picture = glRows(rt.get());

    // The result is the old pixel times (1 - stroke alpha): alpha 255 leaves zero in all four
    // bytes, alpha 0 leaves the pixel as it was.
    const BlendFunc erase{engine::kGL_ZERO, engine::kGL_ONE_MINUS_SRC_ALPHA};
    XFCanvas* canvas = canvasOver(box, &erase);
    // The picture covers x 20 to 80 and y 40 to 80, so this stroke crosses its middle from edge to
    // edge.
    stroke(canvas, {Vec2(20, 60), Vec2(50, 60), Vec2(80, 60)});
    // Drawing the canvas keeps what the texture already holds. If it were cleared first, the
    // untouched pixels could not match the reference below.
    MaskRenderUtils::RQrender(rt.get(), canvas, box);

    const std::vector<uint8_t> strokes = glRows(canvas->getRender()), after = glRows(rt.get());
    int under = 0;
    for (size_t i = 0; i < after.size(); i += 4) {
        const uint8_t a = strokes[i + 3];
        // Half-transparent brush edges would leave dimmed pixels, and the comparison below allows
        // just two outcomes, zero or unchanged.
        ASSERT_TRUE(a == 0 || a == 255) << "the brush is hard";
        const bool removed = a == 255;
        under += removed;
        for (int c = 0; c < 4; ++c) ASSERT_EQ(after[i + c], removed ? 0 : picture[i + c]) << "byte " << i + c;
    }
    // Without this, a stroke that drew nothing would pass the comparison above.
    EXPECT_GT(under, 0);
    const int remaining = MaskRenderUtils::getNotAlphaPixelCount(rt.get());
    EXPECT_EQ(remaining, initial - under);
    EXPECT_FALSE(canvas->isVisible()) << "the canvas is hidden again";
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(canvas->getPosition(), Vec2(50, 60));

    // A full wipe.
    canvas->clear(1, 1, 1, 1);
    MaskRenderUtils::RQrender(rt.get(), canvas, box);
    EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(rt.get()), 0);
    EXPECT_FLOAT_EQ(MaskRenderUtils::measureProgress(0, initial, true), 1.0f);
}

TEST_F(MaskRender, APaintStepShowsTheRegionOnlyWhereTheStrokesWentAndTwiceChangesNothing) {
    const std::string file = writeImage("region.png", 40, 40, [](int x, int y) {
        const int dx = x - 20, dy = y - 20;
        // The strict comparison leaves the rim out: at dx = 15, dy = 0 the sum is 225, which is
        // not below 225, so that pixel is clear.
        return dx * dx + dy * dy < 15 * 15 ? Color4B(0, 200, 0, 255) : Color4B(0, 0, 0, 0);
    });
    XFSprite* region = XFSprite::create(file);
    ASSERT_NE(region, nullptr);
    region->setPosition(64, 64);
    m_layer->addChild(region);
    const BlendFunc before = region->getBlendFunc();
    const Rect box = region->getBoundingBox();
    // The region is measured before it is hidden; this count is the full amount that the painted
    // share is divided by.
    const int initial = MaskRenderUtils::getNotAlphaPixelCount(region);
    region->setVisible(false);
    RefPtr<RenderTexture> rt = RenderTexture::create(40, 40);

    XFCanvas* canvas = canvasOver(box, nullptr);
    // Across the whole quad, wider than the region's shape.
    stroke(canvas, {Vec2(44, 64), Vec2(84, 64)});
    // This overload takes the region as well: a pixel ends up painted where both the stroke and
    // the region have one.
    MaskRenderUtils::RQrender(rt.get(), canvas, region, box);

    const std::vector<uint8_t> strokes = glRows(canvas->getRender()), painted = glRows(rt.get());
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Four bytes per pixel, 40 pixels per row: x = 3, y = 2 starts at (80 + 3) * 4 = 332.
            const size_t i = (size_t(y) * 40 + x) * 4;
            // GL rows: y counts from the bottom; the region is symmetric.
            const int dx = x - 20, dy = (39 - y) - 20;
            const bool shape = dx * dx + dy * dy < 15 * 15, stroked = strokes[i + 3] == 255;
            const Color4B expected = shape && stroked ? Color4B(0, 200, 0, 255) : Color4B(0, 0, 0, 0);
            inside += shape && stroked;
            ASSERT_EQ(Color4B(painted[i], painted[i + 1], painted[i + 2], painted[i + 3]), expected) << x << ", " << y;
        }
    EXPECT_GT(inside, 0);
    // When painting, progress is the painted count divided by the region's own count, so strokes
    // outside the shape add nothing.
    const float progress = MaskRenderUtils::measureProgress(MaskRenderUtils::getNotAlphaPixelCount(rt.get()), initial, false);
    EXPECT_FLOAT_EQ(progress, float(inside) / float(initial));

    // Steps can redraw the same canvas again and again, so a repeated draw must not build up
    // colour or change the count.
    MaskRenderUtils::RQrender(rt.get(), canvas, region, box);
    EXPECT_EQ(glRows(rt.get()), painted) << "painting the same place twice";

    EXPECT_EQ(region->getBlendFunc(), before);
    EXPECT_FALSE(region->isVisible());
    // Shown again, the region draws with its own blend.
    region->setVisible(true);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(64, 128 - 64), Color4B(0, 200, 0, 255));
}

TEST_F(MaskRender, ABoundingBoxIsCutToWholePixelsAndNodesAreLeftAsFound) {
    const std::string file = writeImage("solid.png", 10, 10, [](int, int) { return Color4B(255, 255, 255, 255); });
    // A hidden sprite has to be measured as well as a shown one, and either must come back in the
    // state it had.
    for (bool visible : {true, false}) {
        XFSprite* sprite = XFSprite::create(file);
        // 10 * 10.09 = 100.9 and 10 * 5.02 = 50.2. Rounding would give a width of 101; cutting
        // gives 100 x 50 = 5000 pixels, all covered by the solid picture.
        sprite->setScale(10.09f, 5.02f);
        sprite->setPosition(60, 40);
        sprite->setVisible(visible);
        m_layer->addChild(sprite);
        const Rect box = sprite->getBoundingBox();
        EXPECT_NEAR(box.size.width, 100.9f, 1e-3);
        EXPECT_NEAR(box.size.height, 50.2f, 1e-3);
        EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(sprite), 100 * 50) << "a 100 x 50 texture";
        EXPECT_EQ(sprite->isVisible(), visible);
        EXPECT_EQ(sprite->getPosition(), Vec2(60, 40));
    }
}

TEST_F(MaskRender, MeasurementsThatFailOrStartFromNothingNeverFinishAStep) {
    const std::string file = writeImage("dot.png", 10, 10, [](int, int) { return Color4B(255, 0, 0, 255); });
    XFSprite* tiny = XFSprite::create(file);
    // 10 * 0.05 = 0.5, which is cut to a width and height of 0.
    tiny->setScale(0.05f);
    m_layer->addChild(tiny);
    const std::string clear = writeImage("clear.png", 10, 10, [](int, int) { return Color4B(0, 0, 0, 0); });
    XFSprite* transparent = XFSprite::create(clear);
    m_layer->addChild(transparent);

    // The cast picks the render texture overload, since a bare nullptr would fit the node overload
    // too.
    EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(static_cast<RenderTexture*>(nullptr)), -1);
    EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(tiny), -1) << "a box below one pixel cannot be read";
    // Zero is a real measurement of an empty picture, distinct from -1 for one that failed.
    EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(transparent), 0);

    // A negative count or an initial count of 0 or less gives -1. Erasing gives 1 - count /
    // initial, so 40 of 100 left is 0.6, and 150 of 100 is held at 0 instead of going negative.
    // Painting gives count / initial, 95 of 100 being 0.95.
    struct Case {
        int count, initial;
        bool erase;
        float progress;
    } cases[] = {
        {-1, 100, true, -1}, {-1, 100, false, -1}, {0, 0, true, -1}, {0, 0, false, -1},
        {5, -1, false, -1},  {0, 100, true, 1},    {40, 100, true, 0.6f}, {150, 100, true, 0},
        {95, 100, false, 0.95f},
    };
    for (const Case& c : cases) {
        const float p = MaskRenderUtils::measureProgress(c.count, c.initial, c.erase);
        EXPECT_FLOAT_EQ(p, c.progress) << c.count << " / " << c.initial;
        // A threshold of 0 is met by any valid progress, even 0 itself, so it shows that -1 is
        // refused rather than merely being too small.
        EXPECT_EQ(MaskRenderUtils::isProgressReached(p, 0.0f), c.progress >= 0) << c.count << " / " << c.initial;
    }
}

using MaskCount = GameFixture;

TEST_F(MaskCount, APixelCountsWhenAnyOfItsBytesIsNotZero) {
    // Six pixels: the first has only red, the third only alpha, the fifth all four bytes, and the
    // other three are zero, which makes 3. Testing alpha alone would miss the first.
    const uint8_t rgba[] = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(3, 2, rgba, true));
    EXPECT_EQ(MaskRenderUtils::traverseNotAlphaPixel(&image), 3);
    EXPECT_EQ(MaskRenderUtils::traverseNotAlphaPixel(nullptr), -1);
}

}  // namespace
