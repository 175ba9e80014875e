// The hue-rotating stamp and pen: the hue matrix, the hue steps with their bands (and the refused
// or bounded steps), stamps along lines counted inside the parent, the auto step's debouncing,
// and a stroke whose stamps change hue, against a reference image.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "framework/drawing/XFCanvas.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/SpriteWithHue.h"
#include "spare/XFPenHue.h"

using engine::Vec2;

namespace {

const char* const kRedBrush = "game/spare/hue_brush.png";  // a 24 x 24 red disc

class HuePen : public sparetest::SpareGL {
protected:
    HuePen() : SpareGL(engine::Size(320, 120), engine::Size(320, 120)) {}
    void TearDown() override {
        SpareGL::TearDown();
        SpriteWithHue::resetProgramCache();
    }
    // A canvas of w x h with a hue pen of step `step`, in the scene.
    XFPenHue* penOnCanvas(int w, int h, int step, XFCanvas** out = nullptr) {
        XFCanvas* canvas = XFCanvas::create(w, h);
        XFPenHue* pen = XFPenHue::create(kRedBrush);
        EXPECT_TRUE(canvas && pen);
        if (!canvas || !pen) return nullptr;
        pen->setDrawStep(step);
        canvas->setPen(pen);
        m_scene->addChild(canvas);
        if (out) *out = canvas;
        return pen;
    }
    static void apply(const float m[9], const float v[3], float out[3]) {
        for (int i = 0; i < 3; ++i) out[i] = m[i * 3] * v[0] + m[i * 3 + 1] * v[1] + m[i * 3 + 2] * v[2];
    }
};

TEST_F(HuePen, HueMatrixTurnsColoursAboutTheGreyAxis) {
    float m[9];
    SpriteWithHue::hueMatrix(m, 0);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], (i % 4 == 0) ? 1.0f : 0.0f, 1e-5f) << i;
    SpriteWithHue::hueMatrix(m, 2.0943951f);  // a third of a turn
    const float red[3] = {1, 0, 0}, grey[3] = {0.5f, 0.5f, 0.5f};
    float out[3];
    apply(m, grey, out);
    for (float c : out) EXPECT_NEAR(c, 0.5f, 1e-5f);
    apply(m, red, out);
    EXPECT_NEAR(out[0], 0, 1e-5f);
    EXPECT_NEAR(std::max(out[1], out[2]), 1, 1e-5f) << "red becomes green or blue";
    EXPECT_NEAR(std::min(out[1], out[2]), 0, 1e-5f);
}

TEST_F(HuePen, HueStepsSkipTheExcludedBand) {
    XFPenHue* pen = XFPenHue::create(kRedBrush);
    ASSERT_NE(pen, nullptr);
    engine::RefPtr<XFPenHue> hold(pen);
    struct Case {
        float start;  // start hue angle (picks the band)
        float from, delta, to;
    };
    const Case cases[] = {
        {60, 0, 10, 220},     // totals 70..270 excluded, 280 allowed
        {100, 0, 10, 10},     // total 110 inside the allowed band
        {100, 170, 10, 340},  // totals 280..350 and 0..70 excluded, 80 allowed
        {300, 350, 20, 10},   // type 0: total 310 allowed
    };
    for (const Case& c : cases) {
        pen->setStartHueAngle(c.start);
        pen->setPenHue(c.from);
        pen->addPenHue(c.delta);
        EXPECT_FLOAT_EQ(pen->getPenHue(), c.to) << c.start << " " << c.from;
        EXPECT_FLOAT_EQ(pen->getTemplateStamp()->getHue(), XFPenHue::ConvertHueAngleToHue(c.to));
    }
    pen->setPenHueType(kPenHueAny);
    pen->setPenHue(355);
    pen->addPenHue(10);
    EXPECT_FLOAT_EQ(pen->getPenHue(), 5);

    // Steps that could never leave the band are refused; a search that does not get out within
    // 360 steps keeps the hue.
    pen->setStartHueAngle(60);
    pen->setPenHue(50);
    for (float delta : {0.0f, 360.0f, 720.0f}) {
        pen->addPenHue(delta);
        EXPECT_FLOAT_EQ(pen->getPenHue(), 50) << delta;
    }
    EXPECT_EQ(logCount("a step of 0 or a whole turn"), 3);
    pen->setStartHueAngle(0);
    pen->setPenHue(200);
    pen->addPenHue(359.9f);  // walks back 0.1 a step through the band
    EXPECT_FLOAT_EQ(pen->getPenHue(), 200);
    EXPECT_EQ(logCount("within 360 steps"), 1);

    // The eraser and a pen that may not change hue stay put; setPenHue keeps 0 < h < 360.
    pen->setPenHueType(kPenHueAny);
    pen->setPenEraserMode(true);
    pen->addPenHue(10);
    EXPECT_FLOAT_EQ(pen->getPenHue(), 200);
    pen->setPenEraserMode(false);
    pen->setHueChangeAble(0);
    pen->addPenHue(10);
    EXPECT_FLOAT_EQ(pen->getPenHue(), 200);
    for (float h : {360.0f, 0.0f, -5.0f}) {
        pen->setPenHue(h);
        EXPECT_FLOAT_EQ(pen->getPenHue(), 0) << h;
    }
}

TEST_F(HuePen, LinesStampEveryStepAndCountInsideTheParent) {
    XFCanvas* canvas = nullptr;
    XFPenHue* pen = penOnCanvas(100, 100, 5, &canvas);
    ASSERT_TRUE(pen);
    canvas->beginDraw();
    pen->beginDrawContinuousLine();
    pen->drawLine(Vec2(10, 10), Vec2(12, 10));  // a stroke's start: one stamp at the end point
    EXPECT_EQ(pen->getEachchangeNum(), 1);
    EXPECT_EQ(logCount("--------draw point near-----------"), 1);
    pen->drawLine(Vec2(12, 10), Vec2(14, 10));  // inside the stroke, below the step: nothing
    EXPECT_EQ(pen->getEachchangeNum(), 0);
    pen->drawLine(Vec2(14, 10), Vec2(60, 10));  // 17, 22, ... 57 from the last stamp at 12
    EXPECT_EQ(pen->getEachchangeNum(), 9);
    pen->drawLine(Vec2(60, 10), Vec2(140, 10));  // only the stamps up to x 100 count
    EXPECT_EQ(pen->getEachchangeNum(), 8);
    pen->endDrawContinuousLine();
    canvas->endDraw();
    EXPECT_GT(pen->getStampSpriteCount(), 10u);

    XFPen* copy = pen->clone();
    ASSERT_NE(dynamic_cast<XFPenHue*>(copy), nullptr);
    EXPECT_EQ(copy->getDrawStep(), 5);
}

TEST_F(HuePen, AutoHueStepsAtMostTwiceASecond) {
    XFCanvas* canvas = nullptr;
    XFPenHue* pen = penOnCanvas(200, 100, 5, &canvas);
    ASSERT_TRUE(pen);
    pen->setAutoAddHueEachDraw(true);
    int calls = 0;
    pen->setOnDrawingCallBack([&](engine::Node* node) {
        EXPECT_EQ(node, pen);
        ++calls;
    });
    canvas->beginDraw();
    pen->beginDrawContinuousLine();
    pen->drawLine(Vec2(10, 10), Vec2(30, 10));  // 5 stamps: more than 4
    EXPECT_FLOAT_EQ(pen->getPenHue(), 10);
    pen->drawLine(Vec2(30, 10), Vec2(60, 10));
    EXPECT_FLOAT_EQ(pen->getPenHue(), 10) << "within 500 ms";
    m_app.advanceClock(501);
    pen->drawLine(Vec2(60, 10), Vec2(80, 10));  // 4 stamps: not enough
    EXPECT_FLOAT_EQ(pen->getPenHue(), 10);
    pen->drawLine(Vec2(80, 10), Vec2(110, 10));
    EXPECT_FLOAT_EQ(pen->getPenHue(), 20);
    pen->endDrawContinuousLine();
    canvas->endDraw();
    EXPECT_EQ(calls, 4);
}

TEST_F(HuePen, StampsChangeHueAlongAStroke) {
    XFCanvas* canvas = nullptr;
    XFPenHue* pen = penOnCanvas(320, 120, 4, &canvas);
    ASSERT_TRUE(pen);
    canvas->setPosition(Vec2(0, 0));
    // Each part is drawn (and its queue run) before the hue changes, as touch moves are.
    pen->beginDrawContinuousLine();
    const float hues[] = {0, 120, 240};
    for (int i = 0; i < 3; ++i) {
        pen->setPenHue(hues[i]);
        canvas->beginDraw();
        pen->drawLine(Vec2(30.0f + 90 * i, 60), Vec2(110.0f + 90 * i, 60));
        canvas->endDraw();
    }
    pen->endDrawContinuousLine();
    m_app.step(2);
    engine::Image* image = canvas->getRender()->newImage(true);
    ASSERT_NE(image, nullptr);
    // Top row first: the stroke runs along row 59.
    auto at = [&](int x) {
        const uint8_t* p = image->data() + (static_cast<size_t>(59) * image->width() + x) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    const engine::Color4B first = at(70), second = at(160), third = at(250);
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.g, 60);
    EXPECT_GT(std::max(second.g, second.b), 200);
    EXPECT_LT(second.r, 60);
    EXPECT_LT(third.r, 60);
    EXPECT_NE(std::max(second.g, second.b) == second.g, std::max(third.g, third.b) == third.g)
        << "the second and third parts turned different ways";
    const auto result = m_app.compareReference("hue-stroke", image, 2);
    EXPECT_TRUE(result) << result.message;
}

}  // namespace
