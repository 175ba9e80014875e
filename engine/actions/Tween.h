// Easing curves shared by the ease actions and the editor timelines: the standard Penner curves
// (sine, quadratic, cubic, quartic, quintic, exponential, circle, elastic, back, bounce; each in,
// out and in-out), rate curves, and a custom cubic Bezier. Every curve answers exactly 0 at t = 0
// and 1 at t = 1; elastic and back leave [0, 1] in between.
// Relies on the standard library only. Pure functions: any thread.
#pragma once

#include <cstddef>

namespace engine {

// Tween numbers as editor layouts store them. Unknown numbers tween linearly.
enum TweenType : int {
    kTweenCustom = -1,  // cubic Bezier (0,0) (X1,Y1) (X2,Y2) (1,1) from four easing parameters
    kTweenLinear = 0,
    kTweenSineIn = 1,
    kTweenSineOut,
    kTweenSineInOut,
    kTweenQuadIn,
    kTweenQuadOut,
    kTweenQuadInOut,
    kTweenCubicIn,
    kTweenCubicOut,
    kTweenCubicInOut,
    kTweenQuartIn,
    kTweenQuartOut,
    kTweenQuartInOut,
    kTweenQuintIn,
    kTweenQuintOut,
    kTweenQuintInOut,
    kTweenExpoIn,
    kTweenExpoOut,
    kTweenExpoInOut,
    kTweenCircIn,
    kTweenCircOut,
    kTweenCircInOut,
    kTweenElasticIn,
    kTweenElasticOut,
    kTweenElasticInOut,
    kTweenBackIn,
    kTweenBackOut,
    kTweenBackInOut,
    kTweenBounceIn,
    kTweenBounceOut,
    kTweenBounceInOut,  // 30
};

// The eased value of t for a tween number. `easingParams` (may be null) matters only for
// kTweenCustom, which needs four numbers X1, Y1, X2, Y2 and is linear with fewer.
float tweenTo(float t, int type, const float* easingParams = nullptr, size_t paramCount = 0);

namespace tween {

constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kBackOvershoot = 1.70158f;

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quartIn(float t);
float quartOut(float t);
float quartInOut(float t);
float quintIn(float t);
float quintOut(float t);
float quintInOut(float t);
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float circIn(float t);
float circOut(float t);
float circInOut(float t);
// A period of 0 or less takes the default 0.3.
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);
float backIn(float t);
float backOut(float t);
float backInOut(float t);  // overshoot times 1.525
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// t^rate, t^(1/rate) and the in-out pair; rate 1 is linear. A rate of 0 or less is linear.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
// The y of the cubic Bezier from (0,0) to (1,1) through (x1,y1), (x2,y2) at x = t (x1, x2 are
// clamped to [0, 1] so x is monotonic).
float cubicBezier(float t, float x1, float y1, float x2, float y2);

}  // namespace tween
}  // namespace engine
