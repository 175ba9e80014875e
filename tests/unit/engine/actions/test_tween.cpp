// The tween curves against reference values, the tween numbering of editor layouts, and the ease
// actions' choice of curve.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Tween.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Penner curves by hand: the value at 0.5 for in and out, at 0.25 for in-out (all in-outs give
// 0.5 at 0.5).
struct Reference {
    // Passed to tweenTo as the curve number and also used as the trace label, so a failing row is
    // identified by its number.
    int type;
    float t;
    float value;
};
// Most in-out rows are half the in curve at twice the time: quadratic gives 0.5 * 0.5^2 = 0.125.
// Back in-out is an exception, as it uses a larger overshoot than back-in, so its value is not
// half of -0.0876975. The out rows mirror the in rows: 1 - 0.234375 = 0.765625 for bounce.
const Reference kReferences[] = {
    {kTweenLinear, 0.5f, 0.5f},
    {kTweenSineIn, 0.5f, 0.29289322f},
    {kTweenSineOut, 0.5f, 0.70710678f},
    {kTweenSineInOut, 0.25f, 0.14644661f},
    {kTweenQuadIn, 0.5f, 0.25f},
    {kTweenQuadOut, 0.5f, 0.75f},
    {kTweenQuadInOut, 0.25f, 0.125f},
    {kTweenCubicIn, 0.5f, 0.125f},
    {kTweenCubicOut, 0.5f, 0.875f},
    {kTweenCubicInOut, 0.25f, 0.0625f},
    {kTweenQuartIn, 0.5f, 0.0625f},
    {kTweenQuartOut, 0.5f, 0.9375f},
    {kTweenQuartInOut, 0.25f, 0.03125f},
    {kTweenQuintIn, 0.5f, 0.03125f},
    {kTweenQuintOut, 0.5f, 0.96875f},
    {kTweenQuintInOut, 0.25f, 0.015625f},
    {kTweenExpoIn, 0.5f, 0.03125f},
    {kTweenExpoOut, 0.5f, 0.96875f},
    {kTweenExpoInOut, 0.25f, 0.015625f},
    {kTweenCircIn, 0.5f, 0.13397460f},
    {kTweenCircOut, 0.5f, 0.86602540f},
    {kTweenCircInOut, 0.25f, 0.06698730f},
    {kTweenElasticIn, 0.5f, -0.015625f},
    {kTweenElasticOut, 0.5f, 1.015625f},
    {kTweenElasticInOut, 0.25f, -0.0078125f},
    {kTweenBackIn, 0.5f, -0.0876975f},
    {kTweenBackOut, 0.5f, 1.0876975f},
    {kTweenBackInOut, 0.25f, -0.09968184f},
    {kTweenBounceIn, 0.5f, 0.234375f},
    {kTweenBounceOut, 0.5f, 0.765625f},
    {kTweenBounceInOut, 0.25f, 0.1171875f},
};

TEST(Tween, EveryCurveAgainstReferenceValuesAndExactEnds) {
    for (const Reference& r : kReferences) {
        SCOPED_TRACE(r.type);
        // Compared exactly, not within a tolerance, so an eased action starts and lands on its
        // precise values. The exponential formula alone would give 2^-10 at 0, so the ends need
        // separate treatment.
        EXPECT_EQ(tweenTo(0, r.type), 0.0f);
        EXPECT_EQ(tweenTo(1, r.type), 1.0f);
        EXPECT_NEAR(tweenTo(r.t, r.type), r.value, 2e-6);
        // The time 0.25 marks the in-out rows, and being exact in binary it can be compared with
        // ==. Those curves must also meet in the middle.
        if (r.t == 0.25f) {
            EXPECT_NEAR(tweenTo(0.5f, r.type), 0.5f, 2e-6);
        }
    }
}

TEST(Tween, NumbersOutsideTheTableAndTheCustomBezier) {
    // Numbers without a curve, negative ones included, fall back to linear, so a layout with an
    // unknown number still animates.
    for (int type : {31, 99, -2, 1000}) {
        EXPECT_FLOAT_EQ(tweenTo(0.3f, type), 0.3f) << type;
    }

    // The custom curve needs four numbers, two control points. Too few values or a null pointer
    // gives linear as well, even when the count claims four.
    const float two[] = {0.2f, 0.9f};
    EXPECT_FLOAT_EQ(tweenTo(0.3f, kTweenCustom, two, 2), 0.3f);
    EXPECT_FLOAT_EQ(tweenTo(0.3f, kTweenCustom, nullptr, 4), 0.3f);

    // Control points on the diagonal give the identity; a symmetric curve passes (0.5, 0.5).
    const float diagonal[] = {0.25f, 0.25f, 0.75f, 0.75f};
    const float easeBoth[] = {0.42f, 0.0f, 0.58f, 1.0f};
    // Both control points have x = 0, which makes x the cube of the curve parameter. For time
    // 0.125 the parameter is 0.5, and y is 1 - 0.5^3 = 0.875; using the time directly as the
    // parameter would give a different value.
    const float fastStart[] = {0.0f, 1.0f, 0.0f, 1.0f};
    for (float t : {0.1f, 0.3f, 0.7f}) {
        EXPECT_NEAR(tweenTo(t, kTweenCustom, diagonal, 4), t, 1e-5);
    }
    EXPECT_NEAR(tweenTo(0.5f, kTweenCustom, easeBoth, 4), 0.5f, 1e-5);
    // The first control point lies on the x axis, so the curve starts slowly and stays below the
    // diagonal early on.
    EXPECT_LT(tweenTo(0.2f, kTweenCustom, easeBoth, 4), 0.2f);
    // x(s) = 3 s (1-s)^2 * 0 + 3 (1-s) s^2 * 0 + s^3 = t, y = 1 - (1-s)^3 at s = t^(1/3).
    EXPECT_NEAR(tweenTo(0.125f, kTweenCustom, fastStart, 4), 0.875f, 1e-5);
    EXPECT_EQ(tweenTo(1, kTweenCustom, easeBoth, 4), 1.0f);
}

TEST(Tween, RateCurves) {
    EXPECT_FLOAT_EQ(tween::rateIn(0.5f, 2), 0.25f);
    // The out curve uses the inverse exponent: 0.25^(1/2) = 0.5.
    EXPECT_FLOAT_EQ(tween::rateOut(0.25f, 2), 0.5f);
    // Each half is scaled: 0.5 * (2 * 0.25)^2 = 0.125, and at 0.75 the mirrored half gives 1 -
    // 0.125 = 0.875.
    EXPECT_FLOAT_EQ(tween::rateInOut(0.25f, 2), 0.125f);
    EXPECT_FLOAT_EQ(tween::rateInOut(0.75f, 2), 0.875f);
    // A rate or period of 0 would divide by zero: linear rate, default period.
    EXPECT_FLOAT_EQ(tween::rateOut(0.25f, 0), 0.25f);
    // A negative rate is treated like 0 and returns the time unchanged; as an exponent it would
    // give 4 here.
    EXPECT_FLOAT_EQ(tween::rateIn(0.25f, -1), 0.25f);
    EXPECT_FLOAT_EQ(tween::elasticOut(0.4f, 0), tween::elasticOut(0.4f, tween::kDefaultElasticPeriod));
    // An exponent of 1 must leave all three curves linear.
    for (float t : {0.2f, 0.6f}) {
        EXPECT_FLOAT_EQ(tween::rateIn(t, 1), t);
        EXPECT_FLOAT_EQ(tween::rateOut(t, 1), t);
        EXPECT_FLOAT_EQ(tween::rateInOut(t, 1), t);
    }
}

// Each ease class drives its inner action with its own curve.
TEST(EaseActions, EachClassUsesItsCurve) {
    struct Case {
        const char* name;
        // Wraps a given move in the ease under test; building it inside the loop gives each case
        // its own new action.
        std::function<IntervalAction*(IntervalAction*)> wrap;
        std::function<float(float)> curve;
    };
    // The elastic curves also take a period and the rate curves a rate, so lambdas fix those
    // arguments to fit the one-argument signature. The other curves are passed directly.
    const Case cases[] = {
        {"SineIn", [](IntervalAction* a) { return EaseSineIn::create(a); }, tween::sineIn},
        {"SineOut", [](IntervalAction* a) { return EaseSineOut::create(a); }, tween::sineOut},
        {"SineInOut", [](IntervalAction* a) { return EaseSineInOut::create(a); }, tween::sineInOut},
        {"QuadraticIn", [](IntervalAction* a) { return EaseQuadraticIn::create(a); }, tween::quadIn},
        {"QuadraticOut", [](IntervalAction* a) { return EaseQuadraticOut::create(a); }, tween::quadOut},
        {"QuadraticInOut", [](IntervalAction* a) { return EaseQuadraticInOut::create(a); }, tween::quadInOut},
        {"CubicIn", [](IntervalAction* a) { return EaseCubicIn::create(a); }, tween::cubicIn},
        {"CubicOut", [](IntervalAction* a) { return EaseCubicOut::create(a); }, tween::cubicOut},
        {"CubicInOut", [](IntervalAction* a) { return EaseCubicInOut::create(a); }, tween::cubicInOut},
        {"QuarticIn", [](IntervalAction* a) { return EaseQuarticIn::create(a); }, tween::quartIn},
        {"QuarticOut", [](IntervalAction* a) { return EaseQuarticOut::create(a); }, tween::quartOut},
        {"QuarticInOut", [](IntervalAction* a) { return EaseQuarticInOut::create(a); }, tween::quartInOut},
        {"QuinticIn", [](IntervalAction* a) { return EaseQuinticIn::create(a); }, tween::quintIn},
        {"QuinticOut", [](IntervalAction* a) { return EaseQuinticOut::create(a); }, tween::quintOut},
        {"QuinticInOut", [](IntervalAction* a) { return EaseQuinticInOut::create(a); }, tween::quintInOut},
        {"ExponentialIn", [](IntervalAction* a) { return EaseExponentialIn::create(a); }, tween::expoIn},
        {"ExponentialOut", [](IntervalAction* a) { return EaseExponentialOut::create(a); }, tween::expoOut},
        {"ExponentialInOut", [](IntervalAction* a) { return EaseExponentialInOut::create(a); }, tween::expoInOut},
        {"CircleIn", [](IntervalAction* a) { return EaseCircleIn::create(a); }, tween::circIn},
        {"CircleOut", [](IntervalAction* a) { return EaseCircleOut::create(a); }, tween::circOut},
        {"CircleInOut", [](IntervalAction* a) { return EaseCircleInOut::create(a); }, tween::circInOut},
        {"ElasticIn", [](IntervalAction* a) { return EaseElasticIn::create(a); },
         [](float t) { return tween::elasticIn(t); }},
        {"ElasticOut", [](IntervalAction* a) { return EaseElasticOut::create(a); },
         [](float t) { return tween::elasticOut(t); }},
        {"ElasticInOut", [](IntervalAction* a) { return EaseElasticInOut::create(a); },
         [](float t) { return tween::elasticInOut(t); }},
        {"ElasticOut period 0.6", [](IntervalAction* a) { return EaseElasticOut::create(a, 0.6f); },
         [](float t) { return tween::elasticOut(t, 0.6f); }},
        {"BackIn", [](IntervalAction* a) { return EaseBackIn::create(a); }, tween::backIn},
        {"BackOut", [](IntervalAction* a) { return EaseBackOut::create(a); }, tween::backOut},
        {"BackInOut", [](IntervalAction* a) { return EaseBackInOut::create(a); }, tween::backInOut},
        {"BounceIn", [](IntervalAction* a) { return EaseBounceIn::create(a); }, tween::bounceIn},
        {"BounceOut", [](IntervalAction* a) { return EaseBounceOut::create(a); }, tween::bounceOut},
        {"BounceInOut", [](IntervalAction* a) { return EaseBounceInOut::create(a); }, tween::bounceInOut},
        {"In rate 3", [](IntervalAction* a) { return EaseIn::create(a, 3); },
         [](float t) { return tween::rateIn(t, 3); }},
        {"Out rate 3", [](IntervalAction* a) { return EaseOut::create(a, 3); },
         [](float t) { return tween::rateOut(t, 3); }},
        {"InOut rate 3", [](IntervalAction* a) { return EaseInOut::create(a, 3); },
         [](float t) { return tween::rateInOut(t, 3); }},
        {"by number", [](IntervalAction* a) { return EaseAction::create(a, kTweenBounceOut); }, tween::bounceOut},
    };
    // These tests have no fixture, so the director is reset here and again at the end.
    Director::resetInstance();
    // This reference is used for all cases, so the director must not be reset inside the loop.
    ActionManager& manager = *Director::getInstance()->getActionManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        IntervalAction* ease = c.wrap(MoveTo::create(1, Vec2(100, 0)));
        ASSERT_NE(ease, nullptr);
        // Cloned before the original runs, and held by its own reference until it is added further
        // down.
        RefPtr<IntervalAction> copy(ease->clone());
        manager.addAction(ease, n.get(), false);
        manager.update(0.25f);
        // A quarter of the way in the curves differ clearly, so a class wired to the wrong one is
        // caught. The node starts at 0, so x is 100 times the curve value, and may be negative for
        // curves that swing back.
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.25f), 1e-3);
        manager.update(0.75f);
        // Whatever the curve did on the way, the last step must land on the target and the action
        // must leave the manager.
        EXPECT_FLOAT_EQ(n->getPositionX(), 100);
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(n.get()), 0u);

        // MoveTo starts from the current position; without the reset the clone would move from 100
        // to 100 and show no easing.
        n->setPosition(0, 0);
        manager.addAction(copy.get(), n.get(), false);
        manager.update(0.25f);
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.25f), 1e-3) << "the clone eases the same way";
        // The clone has run for only a quarter of its time, so it is stopped here; otherwise the
        // manager would go on stepping it during the next case.
        n->stopAllActions();
    }
    // The actions created in the loop are released from the pool while the director still exists,
    // and the director is reset afterwards.
    AutoreleasePool::drain();
    Director::resetInstance();
}

}  // namespace
