// The drawing canvas and its pens on the headless GL: stamp spacing, colour ramps, corner tension
// and key points; taps, smooth strokes, temp-only strokes, undo with its maximum, resizing, the
// canvas's own touch listener and immediate drawing.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/drawing/XFPen.h"
#include "gl/framework/drawing/CanvasTestSupport.h"

using canvastest::CanvasGL;
using canvastest::kBrush;
using engine::Color3B;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {

// A pen that records where it would stamp instead of drawing.
class RecordingPen : public XFPen {
public:
    // Construction takes two steps because init can fail. A failed pen is deleted at once and null
    // is returned; otherwise autorelease takes over the reference, so the tests hold a plain
    // pointer and must not delete it.
    static RecordingPen* create() {
        auto* pen = new RecordingPen();
        if (!pen->init(kBrush)) {
            delete pen;
            return nullptr;
        }
        pen->autorelease();
        return pen;
    }
    std::vector<Vec2> stamps;
    // Swapping with an empty local hands over the stamps and clears the record in one go, so each
    // expectation sees just the stamps made since the previous take().
    std::vector<Vec2> take() {
        std::vector<Vec2> out;
        out.swap(stamps);
        return out;
    }

protected:
    // Overriding the stamping hook keeps the pen's own spacing and direction logic in play while
    // nothing is drawn, so the spacing tests need no render target. The other two vectors are not
    // recorded.
    void visitSprite(const Vec2& position, const Vec2&, const Vec2&) override { stamps.push_back(position); }
};

// Builds points on the x axis, so an expected run of stamps reads as a list of distances.
std::vector<Vec2> xs(std::initializer_list<float> values) {
    std::vector<Vec2> out;
    for (float x : values) out.emplace_back(x, 0);
    return out;
}

// Applies the same rule as nonZeroPixels to a loaded image: a pixel counts once if one or more of
// its four bytes are set. It lets a test compare the pixels on a canvas with those of the brush
// file.
int countNonZero(const engine::Image* image) {
    int n = 0;
    const uint8_t* p = image->data();
    for (size_t i = 0; i + 3 < image->dataLength(); i += 4) n += (p[i] | p[i + 1] | p[i + 2] | p[i + 3]) != 0;
    return n;
}

class CanvasTest : public CanvasGL {
protected:
    // The scene keeps the canvas, and the canvas gets its own pen. At the default size 1 the brush
    // covers its native 24 pixels, which the pixel positions in the tests rely on. With the canvas
    // left at the origin, world points and canvas points are the same.
    XFCanvas* makeCanvas(int w, int h, float penSize = 1) {
        XFCanvas* canvas = XFCanvas::create(w, h);
        EXPECT_NE(canvas, nullptr);
        XFPen* pen = XFPen::create(kBrush);
        EXPECT_NE(pen, nullptr);
        pen->setPenSize(penSize);
        canvas->setPen(pen);
        m_scene->addChild(canvas);
        return canvas;
    }
    // A touch whose world point is `p` (the canvas sits at the origin of the scene unless moved).
    static RefPtr<Touch> touchAt(const Vec2& p) { return RefPtr<Touch>::adopt(new Touch(0, p)); }

    // Calls the touch handlers directly, past the listener and its rectangle test. The list must
    // not be empty, since front() and back() are read. One point makes a tap: began and ended
    // without a move. The end repeats the last point, so it adds no new distance.
    void stroke(XFCanvas* canvas, const std::vector<Vec2>& points) {
        canvas->doTouchBegan(touchAt(points.front()).get());
        for (size_t i = 1; i < points.size(); ++i) canvas->doTouchMoved(touchAt(points[i]).get());
        canvas->doTouchEnded(touchAt(points.back()).get());
    }
};

TEST_F(CanvasTest, PenStampsEveryDrawStepFromTheLastStamp) {
    RecordingPen* pen = RecordingPen::create();
    ASSERT_NE(pen, nullptr);
    pen->setDrawStep(3);
    pen->setDrawStep(0);  // ignored
    EXPECT_EQ(pen->getDrawStep(), 3);

    // Inside a continuous line the distance is measured from the last stamp, not from the start of
    // each segment. With step 3 the first line stamps 0, 3, 6 and 9; going on to 11 leaves 2 over,
    // and the next line passes 12, which is 9 + 3.
    pen->beginDrawContinuousLine();
    pen->drawLine(Vec2(0, 0), Vec2(10, 0));
    EXPECT_EQ(pen->take(), xs({0, 3, 6, 9}));
    pen->drawLine(Vec2(10, 0), Vec2(11, 0));
    EXPECT_TRUE(pen->take().empty()) << "2 from the last stamp is below the step";
    pen->drawLine(Vec2(11, 0), Vec2(13, 0));
    EXPECT_EQ(pen->take(), xs({12}));
    pen->endDrawContinuousLine();

    // Outside a stroke every line is a run of its own: a tap is one stamp on its point.
    pen->drawLine(Vec2(5, 5), Vec2(5, 5));
    EXPECT_EQ(pen->take(), std::vector<Vec2>{Vec2(5, 5)});

    // A cubic whose control polygon is shorter than 4 is one straight segment.
    pen->setDrawStep(1);
    // The polygon here is 1 + 1 + 1 = 3 long. Both calls run outside a continuous line, so neither
    // inherits a remainder from the other and the two lists can be compared whole.
    pen->drawBezier(Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0));
    const std::vector<Vec2> bezier = pen->take();
    pen->drawLine(Vec2(0, 0), Vec2(3, 0));
    EXPECT_EQ(bezier, pen->take());

    // Smooth lines of one and two points.
    pen->drawSmoothLine({Vec2(7, 7)}, 0);
    EXPECT_EQ(pen->take(), std::vector<Vec2>{Vec2(7, 7)});
    pen->drawSmoothLine({Vec2(0, 0), Vec2(2, 0)}, 0);
    EXPECT_EQ(pen->take(), xs({0, 1, 2}));
    // A closed list draws through every point and comes back to the first.
    const std::vector<Vec2> closed = {Vec2(0, 0), Vec2(20, 0), Vec2(20, 20), Vec2(0, 0)};
    pen->drawSmoothLine(closed, 0);
    const std::vector<Vec2> ring = pen->take();
    ASSERT_FALSE(ring.empty());
    // The last stamp may stop short of the end by up to one step, so the bound is the step of 1
    // plus a little room for rounding.
    EXPECT_LT(ring.back().distance(Vec2(0, 0)), 1.01f);
    EXPECT_EQ(closed.size(), 4u);
}

TEST_F(CanvasTest, AutoRotatedStampsFollowTheStrokeAndATapWaitsForTheEnd) {
    RecordingPen* pen = RecordingPen::create();
    ASSERT_NE(pen, nullptr);
    pen->setPenAutoRotate(true);
    pen->setDrawStep(2);
    pen->beginDrawContinuousLine();
    // A line without length gives no angle to rotate the brush to, so the pen holds the stamp
    // back. Ending the continuous line releases it; without that call a tap with a rotating pen
    // would leave no mark.
    pen->drawLine(Vec2(0, 0), Vec2(0, 0));
    EXPECT_TRUE(pen->take().empty()) << "the first stamp waits for a direction";
    pen->endDrawContinuousLine();
    EXPECT_EQ(pen->take(), std::vector<Vec2>{Vec2(0, 0)});

    pen->beginDrawContinuousLine();
    pen->drawLine(Vec2(0, 0), Vec2(0, 4));
    // Once the line has a length the held first stamp goes out with the others. The end point is
    // included because 4 is exactly two steps of 2.
    EXPECT_EQ(pen->take(), (std::vector<Vec2>{Vec2(0, 0), Vec2(0, 2), Vec2(0, 4)}));
    pen->endDrawContinuousLine();
}

TEST_F(CanvasTest, PenColourRampsAndSizes) {
    XFPen* pen = XFPen::create(kBrush);
    ASSERT_NE(pen, nullptr);
    // Halfway between 255 and 0 is 127.5, which is expected cut down to 127. Both directions share
    // that value, so the two names differ just to show which ramp is meant.
    const Color3B red(255, 0, 0), blue(0, 0, 255), halfRB(127, 0, 127), halfBR(127, 0, 127);
    pen->setPenColorArray({red, blue});
    pen->setSmoothPenColorEveryPoint(true, 2);
    pen->setSmoothPenColor(0, 0);
    // The pen moves on before it answers, so the first colour is already the half step and not
    // red. Blue and red each come twice in a row because one ramp ends on the colour and the next
    // one starts on it.
    const std::vector<Color3B> expected = {halfRB, blue, blue, halfBR, red, red, halfRB};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Color3B c = pen->getNextSmoothPenColor();
        EXPECT_EQ(c, expected[i]) << "ramp colour " << i;
    }
    // A step beyond the steps per colour moves on through the list.
    pen->setSmoothPenColor(0, 3);
    EXPECT_EQ(pen->getSmoothPenColorIndex(), 1);
    EXPECT_EQ(pen->getSmoothPenColorStep(), 1);
    EXPECT_EQ(pen->getPenColor(), halfBR);

    XFPen* plain = XFPen::create(kBrush);
    EXPECT_EQ(plain->getNextSmoothPenColor(), Color3B::WHITE) << "an empty list ramps white";

    pen->setRandomPenSize(1, 3);
    EXPECT_NE(pen->getPenMinSize(), pen->getPenMaxSize());
    // A fixed size closes the random range by setting both ends to the same value. The texture
    // size then follows as 24 * 2 = 48.
    pen->setPenSize(2);
    EXPECT_EQ(pen->getPenMinSize(), 2);
    EXPECT_EQ(pen->getPenMaxSize(), 2);
    EXPECT_EQ(pen->getPenTextureSize(), 48);
    EXPECT_EQ(XFPen::create("canvas/missing-brush.png"), nullptr);
}

using PenGeometry = GameFixture;

TEST_F(PenGeometry, CornerTensionAndControlPoints) {
    // The cases sit on both sides of each boundary. Up to 15 degrees the tension is 0; from there
    // it grows as (angle - 15) / 90 / 3, so 75 gives 60 / 90 / 3. It passes 1/3 at 105 and keeps
    // growing to 134, then drops back to 1/3 from 135 on.
    struct Case {
        float angle, tension;
    } cases[] = {{10, 0}, {15, 0}, {75, (60.0f / 90) / 3}, {105, 1.0f / 3}, {134, (119.0f / 90) / 3}, {135, 1.0f / 3},
                 {180, 1.0f / 3}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(XFPen::tensionForAngle(c.angle), c.tension) << c.angle;

    // A straight run: both handles on the line, in proportion to the neighbouring segments.
    Vec2 out[2];
    // The neighbouring segments are 1 and 2 long and a straight run has tension 1/3, so the
    // handles lie 1/3 before the middle point and 2/3 after it.
    XFPen::computeControlPoint(Vec2(0, 0), Vec2(1, 0), Vec2(3, 0), out, 0);
    EXPECT_FLOAT_EQ(out[0].x, 1 - 1.0f / 3);
    EXPECT_FLOAT_EQ(out[1].x, 1 + 2.0f / 3);
    EXPECT_FLOAT_EQ(out[0].y, 0);
}

using CanvasGeometry = GameFixture;

TEST_F(CanvasGeometry, KeyPointsKeepTheEndsAndTheCorner) {
    std::vector<Vec2> keys;
    XFCanvas::computeBezierCurveKeyPoint({Vec2(0, 0), Vec2(5, 5)}, keys);
    EXPECT_EQ(keys, (std::vector<Vec2>{Vec2(0, 0), Vec2(5, 5)}));
    // Along x to (30, 0), then up: the corner is the point where it turns.
    std::vector<Vec2> path;
    for (int x = 0; x <= 30; x += 6) path.emplace_back(float(x), 0);
    for (int y = 6; y <= 30; y += 6) path.emplace_back(30, float(y));
    // The path starts its upward leg at y = 6, so the corner is not in it twice. Of its eleven
    // points three remain. The list still held two keys from the call above, so a size of 3 also
    // shows that the output is replaced, not appended to.
    XFCanvas::computeBezierCurveKeyPoint(path, keys);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], Vec2(0, 0));
    EXPECT_EQ(keys[1], Vec2(30, 0));
    EXPECT_EQ(keys[2], Vec2(30, 30));
}

TEST_F(CanvasTest, ATapStampsExactlyOneBrushAtTheTouchPoint) {
    XFCanvas* canvas = makeCanvas(64, 64);
    // Moving the canvas checks the conversion from world to canvas points: (42, 52) less (10, 20)
    // is (32, 32), the middle of the canvas.
    canvas->setPosition(10, 20);
    canvas->doTouchBegan(touchAt(Vec2(42, 52)).get());
    canvas->doTouchEnded(touchAt(Vec2(42, 52)).get());

    engine::Image brush;
    ASSERT_TRUE(brush.initWithImageFile(kBrush));
    const std::vector<uint8_t> rows = glRows(canvas->getRender());
    // Equal counts rule out extra stamps elsewhere and a scaled brush, but would miss a shifted
    // one, so the loop below compares the alpha of each pixel as well.
    EXPECT_EQ(nonZeroPixels(rows), countNonZero(&brush));
    // The 24-pixel brush centred on (32, 32) covers [20, 44) in both directions.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 20 && x < 44 && y >= 20 && y < 44;
            // Image rows run from the top and canvas rows from the bottom, so the brush row is 43
            // - y: the lowest covered row, y = 20, reads brush row 23, and y = 43 reads row 0.
            const uint8_t expected = inside ? brush.data()[((43 - y) * 24 + (x - 20)) * 4 + 3] : 0;
            ASSERT_EQ(alphaAt(rows, 64, x, y), expected) << x << ", " << y;
        }
    EXPECT_FALSE(canvas->isTouchDrawing());
}

TEST_F(CanvasTest, SmoothStrokesIgnoreMovesCloserThanFiveAndRedrawAtTheEnd) {
    XFCanvas* canvas = makeCanvas(64, 64);
    canvas->setTouchDrawEnabled(true, false, true, false);
    int drawing = 0;
    canvas->setOnTouchDrawing([&](XFCanvas*, Touch*) { ++drawing; });
    canvas->doTouchBegan(touchAt(Vec2(10, 10)).get());
    ASSERT_NE(canvas->getTempRender(), nullptr);
    EXPECT_TRUE(canvas->getTempRender()->sprite()->isVisible());
    // This move is 3 from the last kept point, so it is dropped whole: no callback and no new
    // point. The two moves further down are 30 each and both count.
    canvas->doTouchMoved(touchAt(Vec2(13, 10)).get());
    EXPECT_EQ(drawing, 0);
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 1u);
    EXPECT_EQ(nonZeroPixels(glRows(canvas->getRender())), 0) << "the stroke is on the temporary texture";
    canvas->doTouchMoved(touchAt(Vec2(40, 10)).get());
    canvas->doTouchMoved(touchAt(Vec2(40, 40)).get());
    EXPECT_EQ(drawing, 2);
    canvas->doTouchEnded(touchAt(Vec2(40, 40)).get());
    // Ending hides the temporary texture and puts the smoothed stroke on the picture, which was
    // still empty during the stroke.
    EXPECT_FALSE(canvas->getTempRender()->sprite()->isVisible());
    EXPECT_GE(canvas->getTouchDrawSmoothPoints().size(), 2u);
    const std::vector<uint8_t> rows = glRows(canvas->getRender());
    // The probes lie on the two legs, 15 and 20 pixels from the corner at (40, 10). The brush
    // reaches 12 to each side, so a curve that rounds the corner slightly still covers them.
    EXPECT_EQ(alphaAt(rows, 64, 25, 10), 255) << "the smoothed stroke was merged";
    EXPECT_EQ(alphaAt(rows, 64, 40, 30), 255);
}

TEST_F(CanvasTest, TempOnlyStrokesLeaveThePictureUnchanged) {
    XFCanvas* canvas = makeCanvas(64, 64);
    canvas->setTouchDrawEnabled(true, true, false, false);
    canvas->doTouchBegan(touchAt(Vec2(20, 20)).get());
    canvas->doTouchMoved(touchAt(Vec2(40, 20)).get());
    // Checking that the temporary texture holds pixels first means the empty picture below shows a
    // dropped stroke, not one that was never drawn.
    EXPECT_GT(nonZeroPixels(glRows(canvas->getTempRender())), 0);
    canvas->doTouchEnded(touchAt(Vec2(40, 20)).get());
    EXPECT_EQ(nonZeroPixels(glRows(canvas->getRender())), 0);
    EXPECT_FALSE(canvas->getTempRender()->sprite()->isVisible());
    // Ended with normal false the same stroke is merged as drawn.
    canvas->beginContinuousLine(false);
    // The drawing goes between beginDraw and endDraw, nested inside the continuous line. The touch
    // setting from above is still temp-only, so the merge shows that the argument of
    // endContinuousLine decides here.
    canvas->beginDraw();
    canvas->drawLine(Vec2(20, 20), Vec2(40, 20));
    canvas->endDraw();
    canvas->endContinuousLine(false);
    EXPECT_GT(nonZeroPixels(glRows(canvas->getRender())), 0);
}

TEST_F(CanvasTest, UndoKeepsItsMaximumAndRestoresTheEarlierPicture) {
    XFCanvas* canvas = makeCanvas(64, 64);
    std::vector<int> events;
    canvas->setOnUndoChanged([&](XFCanvas*, CanvasUndoType t) { events.push_back(int(t)); });
    canvas->setEnableUndo(true, 3);
    std::vector<std::vector<uint8_t>> before;
    for (int i = 0; i < 4; ++i) {
        // before[i] is the picture as it was ahead of stroke i, so undoing stroke i must bring
        // back exactly these bytes.
        before.push_back(glRows(canvas->getRender()));
        stroke(canvas, {Vec2(8.0f + 12 * i, 8), Vec2(8.0f + 12 * i, 56)});
    }
    // The first three strokes each report 1. The fourth exceeds the maximum of 3 and reports 3,
    // while the stored size stays at 3.
    EXPECT_EQ(events, (std::vector<int>{1, 1, 1, 3}));
    EXPECT_EQ(canvas->getUndoSize(), 3);
    events.clear();
    // Three stored steps lead back to before[1], so stroke 0 can no longer be undone and stays in
    // the picture. A further undo returns false and reports no event.
    for (int i = 3; i >= 1; --i) {
        ASSERT_TRUE(canvas->undo());
        EXPECT_EQ(glRows(canvas->getRender()), before[i]) << "undo back to before stroke " << i;
    }
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(events, (std::vector<int>{2, 2, 2}));
    // The next stroke draws over the restored picture.
    stroke(canvas, {Vec2(60, 8), Vec2(60, 56)});
    const std::vector<uint8_t> rows = glRows(canvas->getRender());
    EXPECT_EQ(alphaAt(rows, 64, 8, 30), 255);
    EXPECT_EQ(alphaAt(rows, 64, 60, 30), 255);
    // Undone strokes must not come back with the new one. Stroke 0 reaches x = 20 and the new
    // stroke starts at 48, so x = 32 has to be empty.
    EXPECT_EQ(alphaAt(rows, 64, 32, 30), 0);
    canvas->setEnableUndo(false, 0);
    EXPECT_FALSE(canvas->isUndoAble());
    EXPECT_EQ(canvas->getUndoSize(), 0);
}

TEST_F(CanvasTest, ResizingKeepsThePictureCentredAndEmptiesUndo) {
    XFCanvas* canvas = makeCanvas(64, 64);
    std::vector<int> events;
    canvas->setOnUndoChanged([&](XFCanvas*, CanvasUndoType t) { events.push_back(int(t)); });
    canvas->setEnableUndo(true, 2);
    stroke(canvas, {Vec2(16, 48)});
    engine::RenderTexture* render = canvas->getRender();
    canvas->setCanvasSize(64, 64);
    EXPECT_EQ(canvas->getRender(), render) << "the same size changes nothing";

    canvas->setCanvasSize(96, 80);
    // The tap reported 1 and the change of size 0, for the emptied undo list. The call with the
    // same size above added no event.
    EXPECT_EQ(events, (std::vector<int>{1, 0}));
    EXPECT_FALSE(canvas->undo());
    ASSERT_EQ(canvas->getRender()->width(), 96);
    EXPECT_EQ(canvas->getRender()->height(), 80);
    EXPECT_EQ(canvas->getTouchDrawRect(), engine::Rect(0, 0, 96, 80));
    const std::vector<uint8_t> rows = glRows(canvas->getRender());
    // The stamp moved by half the growth and stayed upright (still high, not mirrored low).
    EXPECT_EQ(alphaAt(rows, 96, 32, 56), 255);
    EXPECT_EQ(alphaAt(rows, 96, 32, 24), 0);
    engine::Image brush;
    ASSERT_TRUE(brush.initWithImageFile(kBrush));
    // An unchanged pixel count shows that the picture was copied at its own scale and nothing of
    // the stamp was cut off.
    EXPECT_EQ(nonZeroPixels(rows), countNonZero(&brush));
}

TEST_F(CanvasTest, TheOwnListenerDrawsInsideItsRectangleOnly) {
    XFCanvas* canvas = makeCanvas(64, 64);
    canvas->setTouchDrawEnabled(true, false, false, false);
    canvas->setCustomizeTouchRect(engine::Rect(0, 0, 32, 32));
    int began = 0;
    canvas->setOnTouchDrawBegan([&](XFCanvas*, Touch*) { ++began; });

    // These touches go through the app's event dispatch, unlike stroke(), so the listener itself
    // decides. The point lies on the canvas but outside the 32 x 32 rectangle.
    m_app.touchDown(0, Vec2(48, 48));
    EXPECT_EQ(began, 0) << "outside the rectangle";
    m_app.touchUp(0);

    m_app.touchDown(0, Vec2(16, 16));
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(canvas->isTouchDrawing());
    m_app.touchDown(1, Vec2(20, 20));
    EXPECT_EQ(began, 1) << "a stroke in progress refuses another touch";
    m_app.touchMove(0, Vec2(24, 16));
    m_app.touchUp(0);
    EXPECT_FALSE(canvas->isTouchDrawing());
    // The refused touch is released after the stroke has ended, so each finger is up again before
    // the next part starts.
    m_app.touchUp(1);

    canvas->setTouchDrawOutside(true);
    canvas->setTouchDrawFlipY(true);
    canvas->clear(0, 0, 0, 0);
    // The point is outside the rectangle and starts a stroke because drawing outside is now on.
    // Flipped in a height of 64, y = 64 becomes 0, so the stamp's upper half covers the bottom row
    // and leaves row 63 empty.
    m_app.touchDown(2, Vec2(48, 64));
    m_app.touchUp(2);
    EXPECT_EQ(began, 2);
    const std::vector<uint8_t> rows = glRows(canvas->getRender());
    EXPECT_EQ(alphaAt(rows, 64, 48, 0), 255) << "with flip y the top edge draws at y = 0";
    EXPECT_EQ(alphaAt(rows, 64, 48, 63), 0);
}

TEST_F(CanvasTest, ImmediateStampsDrawTheSameStrokeAsQueuedOnes) {
    const std::vector<Vec2> points = {Vec2(10, 10), Vec2(30, 40), Vec2(55, 20)};
    XFCanvas* queued = makeCanvas(64, 64, 0.5f);
    queued->getPen()->setPenColor(Color3B(200, 100, 50));
    stroke(queued, points);

    // The switch is static and applies to the class, not to one canvas, so the queued stroke has
    // to be finished before it is turned.
    XFCanvas::setUseRenderQueueMode(false);
    XFCanvas* immediate = makeCanvas(64, 64, 0.5f);
    immediate->getPen()->setPenColor(Color3B(200, 100, 50));
    stroke(immediate, points);
    // Drawing, clearing and drawing again also puts clear() through the immediate path: leftovers
    // of the first stroke would change the bytes where the brush edges blend.
    immediate->clear(0, 0, 0, 0);
    stroke(immediate, points);
    // Queue mode is turned back on here because the static switch would otherwise carry over into
    // later tests in the same process.
    XFCanvas::setUseRenderQueueMode(true);

    const std::vector<uint8_t> a = glRows(queued->getRender()), b = glRows(immediate->getRender());
    // Two empty pictures would compare equal too, so one of them has to hold something first.
    EXPECT_GT(nonZeroPixels(a), 0);
    EXPECT_EQ(a, b);
}

}  // namespace
