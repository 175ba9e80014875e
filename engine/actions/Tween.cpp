/*
 * Maps linear progress to eased progress with stateless functions. tweenTo selects a curve by its
 * type number and handles the two end values itself before any curve runs. The in-out curves are
 * built from two halves that meet at 0.5 in the middle. Elastic curves, and custom ones with
 * suitable control values, can leave 0..1 on the way, so a caller that needs a bounded result has
 * to clamp it.
 */
#include "engine/actions/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace tween {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Rounding or a progress outside 0..1 can make the argument slightly or clearly negative; it then
// counts as 0 and no NaN reaches the node.
float safeSqrt(float v) { return std::sqrt(std::max(0.0f, v)); }
}  // namespace

float sineIn(float t) { return 1 - std::cos(t * kHalfPi); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return -t * (t - 2); }
float quadInOut(float t) {
    // Doubling t lets each half run its own curve. For t = 0.75 it becomes 1.5, then 0.5 after the
    // shift, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
float cubicInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    // Moves the second half to -1..0, where the odd power is negative and rises to 0 at the end: t
    // = 0.75 gives -0.5 and 0.5 * (-0.125 + 2) = 0.9375.
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float quartIn(float t) { return t * t * t * t; }
float quartOut(float t) {
    t -= 1;
    return -(t * t * t * t - 1);
}
float quartInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t;
    t -= 2;
    // An even power is positive on -1..0, hence the reversed signs compared with the cubic form.
    return -0.5f * (t * t * t * t - 2);
}

float quintIn(float t) { return t * t * t * t * t; }
float quintOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float quintInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t * t * t + 2);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so that end is set exactly. expoOut has
// the same gap at t = 1.
float expoIn(float t) { return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1)); }
float expoOut(float t) { return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }
float expoInOut(float t) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float circIn(float t) { return -(safeSqrt(1 - t * t) - 1); }
float circOut(float t) {
    t -= 1;
    return safeSqrt(1 - t * t);
}
float circInOut(float t) {
    t *= 2;
    if (t < 1) return -0.5f * (safeSqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5f * (safeSqrt(1 - t * t) + 1);
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // periods, before the division below.
    if (!(period > 0)) period = kDefaultElasticPeriod;
    // A quarter period of shift makes the sine -1 where the shifted t is 0, so the wave reaches
    // exactly 1 at the end. In elasticOut the same shift gives -1 + 1 = 0 at the start.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
}
float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    if (!(period > 0)) period = kDefaultElasticPeriod;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    if (!(period > 0)) period = kDefaultElasticPeriod;
    const float s = period / 4;
    // Maps progress to -1..1 with the strongest swing at 0. Both branches give 0.5 there, so the
    // halves join.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    // At the start t is -1, the bracket is -(s + 1) + s = -1, and the result is 0; at the end t is
    // 0 and only the 1 remains.
    return t * t * ((s + 1) * t + s) + 1;
}
float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t) {
    // Four parabolas of equal steepness, each touching 1 where it hands over to the next. The
    // second has its low point of 0.75 at 1.5 / 2.75 and at 2 / 2.75 is back at 0.25 + 0.75 = 1.
    // Changing one constant alone would break the joins.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// The same bounces run backwards and upside down, so bounceOut is the only place that holds the
// shape.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

// A rate that is zero, negative or NaN leaves the progress linear. In rateOut the test also
// prevents a division by zero.
float rateIn(float t, float rate) { return rate > 0 ? std::pow(t, rate) : t; }
float rateOut(float t, float rate) { return rate > 0 ? std::pow(t, 1 / rate) : t; }
float rateInOut(float t, float rate) {
    if (!(rate > 0)) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    // Mirrors the first half: at t = 0.5 the doubled value is 1 and both forms give 0.5.
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float cubicBezier(float t, float x1, float y1, float x2, float y2) {
    if (t <= 0 || t >= 1) return t;
    // The search below needs x(s) never to fall, which holds while both x values are in 0..1. The
    // y values are not limited, so the curve may overshoot.
    x1 = std::min(1.0f, std::max(0.0f, x1));
    x2 = std::min(1.0f, std::max(0.0f, x2));
    // B(s) = 3(1-s)^2 s P1 + 3(1-s) s^2 P2 + s^3; x(s) is monotonic, so bisect for x(s) = t.
    auto curve = [](double s, double p1, double p2) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    // Each round halves the interval, and 60 rounds bring it below what a double resolves near 1,
    // so no convergence test is needed.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (curve(s, x1, x2) < t)
            lo = s;
        else
            hi = s;
    }
    // The s found for the time is put into the y curve, which gives the eased progress.
    return static_cast<float>(curve(s, y1, y2));
}

}  // namespace tween

float tweenTo(float t, int type, const float* easingParams, size_t paramCount) {
    using namespace tween;
    // Ends are returned exactly for every type, so rounding in a curve cannot leave an action just
    // short of its goal.
    if (t == 0 || t == 1) return t;
    switch (type) {
        case kTweenCustom:
            // Without four control values the progress stays linear, and extra values are ignored.
            if (!easingParams || paramCount < 4) return t;
            return cubicBezier(t, easingParams[0], easingParams[1], easingParams[2], easingParams[3]);
        case kTweenSineIn:
            return sineIn(t);
        case kTweenSineOut:
            return sineOut(t);
        case kTweenSineInOut:
            return sineInOut(t);
        case kTweenQuadIn:
            return quadIn(t);
        case kTweenQuadOut:
            return quadOut(t);
        case kTweenQuadInOut:
            return quadInOut(t);
        case kTweenCubicIn:
            return cubicIn(t);
        case kTweenCubicOut:
            return cubicOut(t);
        case kTweenCubicInOut:
            return cubicInOut(t);
        case kTweenQuartIn:
            return quartIn(t);
        case kTweenQuartOut:
            return quartOut(t);
        case kTweenQuartInOut:
            return quartInOut(t);
        case kTweenQuintIn:
            return quintIn(t);
        case kTweenQuintOut:
            return quintOut(t);
        case kTweenQuintInOut:
            return quintInOut(t);
        case kTweenExpoIn:
            return expoIn(t);
        case kTweenExpoOut:
            return expoOut(t);
        case kTweenExpoInOut:
            return expoInOut(t);
        case kTweenCircIn:
            return circIn(t);
        case kTweenCircOut:
            return circOut(t);
        case kTweenCircInOut:
            return circInOut(t);
        case kTweenElasticIn:
            return elasticIn(t);
        case kTweenElasticOut:
            return elasticOut(t);
        case kTweenElasticInOut:
            return elasticInOut(t);
        case kTweenBackIn:
            return backIn(t);
        case kTweenBackOut:
            return backOut(t);
        case kTweenBackInOut:
            return backInOut(t);
        case kTweenBounceIn:
            return bounceIn(t);
        case kTweenBounceOut:
            return bounceOut(t);
        case kTweenBounceInOut:
            return bounceInOut(t);
        // An unknown type number also falls back to linear progress.
        default:
            return t;
    }
}

}  // namespace engine
