/*
 * Wraps an interval action and bends the progress it receives: EaseAction::update maps t through
 * the virtual ease() and hands the result to the inner action's update. The base class looks the
 * curve up by tween number, while the rate and elastic classes override ease() to use an extra
 * parameter. The fixed-curve classes differ only in the number their init, written by a macro in
 * the header, passes to EaseAction::init. Starting and stopping are forwarded to the inner action,
 * so it must not be run separately while wrapped.
 */
#include "engine/actions/Ease.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Shared by the create functions, so the null check and its log line exist once. The arguments
// after inner must match the init of T, which differs from class to class: none for fixed curves,
// a rate or period for others.
template <class T, class... Args>
T* createEase(IntervalAction* inner, Args... args) {
    if (!inner) {
        log(kLogWarn, "Actions", "ease: null inner action");
        return nullptr;
    }
    return createAutoreleased<T>(inner, args...);
}
}  // namespace

// ---- EaseAction ----

EaseAction* EaseAction::create(IntervalAction* inner, int tweenType) {
    return createEase<EaseAction>(inner, tweenType);
}
bool EaseAction::init(IntervalAction* inner, int tweenType) {
    // Repeats the check in createEase because init is public; the duration below is read through
    // the pointer.
    if (!inner) return false;
    m_inner = inner;
    m_tweenType = tweenType;
    return initWithDuration(inner->getDuration());
}
// The inner action is cloned as well, so original and copy can run at the same time without
// sharing progress. Subclasses override this to keep their own type and parameters.
EaseAction* EaseAction::clone() const { return create(m_inner->clone(), m_tweenType); }
void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The inner action has to start before its duration is read. If it picks 3 s at this moment,
    // the ease must last 3 s too, not the value init saw.
    m_inner->startWithTarget(target);
    m_duration = m_inner->getDuration();  // the inner action may choose its duration at start
}
void EaseAction::update(float t) {
    // The ends bypass the curve, so the inner action gets exactly 0 and 1 whatever rounding the
    // formula has. Values in between are passed on unclamped. A 2 s Sequence inside that receives
    // an eased 0.25 is brought to 0.5 s.
    const float eased = (t == 0 || t == 1) ? t : ease(t);
    m_inner->update(eased);
}
void EaseAction::stop() {
    // The local reference keeps the inner action alive until its stop() returns. It is stopped
    // before the wrapper, whether or not it had reached its end.
    RefPtr<IntervalAction> inner = m_inner;
    inner->stop();
    IntervalAction::stop();
}
float EaseAction::ease(float t) const { return tweenTo(t, m_tweenType); }

// ---- rate eases ----

bool EaseRateAction::init(IntervalAction* inner, Kind kind, float rate) {
    m_kind = kind;
    m_rate = rate;
    // The linear number only fills the base field: ease() is overridden below and goes by m_kind,
    // so getTweenType() says nothing about the curve of a rate ease.
    return EaseAction::init(inner, kTweenLinear);
}
// Passes the kind along, since this class, unlike EaseIn, EaseOut and EaseInOut, has no fixed one.
EaseRateAction* EaseRateAction::clone() const { return createEase<EaseRateAction>(m_inner->clone(), m_kind, m_rate); }
float EaseRateAction::ease(float t) const {
    switch (m_kind) {
        case Kind::In:
            return tween::rateIn(t, m_rate);
        case Kind::Out:
            return tween::rateOut(t, m_rate);
        case Kind::InOut:
            return tween::rateInOut(t, m_rate);
    }
    // Reached only with a Kind outside the three named values; progress then stays linear.
    return t;
}
EaseIn* EaseIn::create(IntervalAction* inner, float rate) { return createEase<EaseIn>(inner, rate); }
// Only the rate needs copying; the kind is set again by the init of EaseIn. The same holds for the
// two classes below.
EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }
EaseOut* EaseOut::create(IntervalAction* inner, float rate) { return createEase<EaseOut>(inner, rate); }
EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }
EaseInOut* EaseInOut::create(IntervalAction* inner, float rate) { return createEase<EaseInOut>(inner, rate); }
EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }

// ---- elastic eases ----

bool EaseElasticAction::init(IntervalAction* inner, int tweenType, float period) {
    // Written as a positive test so that 0, negative values and NaN all take the default. The
    // stored period is therefore always above 0, and clones receive the corrected value.
    m_period = period > 0 ? period : tween::kDefaultElasticPeriod;
    return EaseAction::init(inner, tweenType);
}
EaseElasticAction* EaseElasticAction::clone() const {
    return createEase<EaseElasticAction>(m_inner->clone(), m_tweenType, m_period);
}
float EaseElasticAction::ease(float t) const {
    switch (m_tweenType) {
        case kTweenElasticIn:
            return tween::elasticIn(t, m_period);
        case kTweenElasticOut:
            return tween::elasticOut(t, m_period);
        // Any number other than elastic in or out lands here, so a directly built
        // EaseElasticAction with an unrelated tween number eases in and out.
        default:
            return tween::elasticInOut(t, m_period);
    }
}
EaseElasticIn* EaseElasticIn::create(IntervalAction* inner, float period) {
    return createEase<EaseElasticIn>(inner, period);
}
// The tween number is not passed because the class implies it; the period is the only state a copy
// needs besides the inner action.
EaseElasticIn* EaseElasticIn::clone() const { return create(m_inner->clone(), m_period); }
EaseElasticOut* EaseElasticOut::create(IntervalAction* inner, float period) {
    return createEase<EaseElasticOut>(inner, period);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(m_inner->clone(), m_period); }
EaseElasticInOut* EaseElasticInOut::create(IntervalAction* inner, float period) {
    return createEase<EaseElasticInOut>(inner, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(m_inner->clone(), m_period); }

// ---- fixed curves ----

EaseSineIn* EaseSineIn::create(IntervalAction* inner) { return createEase<EaseSineIn>(inner); }
// The class itself stands for the curve, so a copy needs nothing but a cloned inner action. The
// return type is the concrete class, and a call through an EaseAction pointer still yields an
// EaseSineIn.
EaseSineIn* EaseSineIn::clone() const { return create(m_inner->clone()); }
EaseSineOut* EaseSineOut::create(IntervalAction* inner) { return createEase<EaseSineOut>(inner); }
EaseSineOut* EaseSineOut::clone() const { return create(m_inner->clone()); }
EaseSineInOut* EaseSineInOut::create(IntervalAction* inner) { return createEase<EaseSineInOut>(inner); }
EaseSineInOut* EaseSineInOut::clone() const { return create(m_inner->clone()); }
// From here on class names and tween constants are spelled differently: the header ties Quadratic
// to Quad, Quartic to Quart, Quintic to Quint, Exponential to Expo and Circle to Circ.
EaseQuadraticIn* EaseQuadraticIn::create(IntervalAction* inner) { return createEase<EaseQuadraticIn>(inner); }
EaseQuadraticIn* EaseQuadraticIn::clone() const { return create(m_inner->clone()); }
EaseQuadraticOut* EaseQuadraticOut::create(IntervalAction* inner) { return createEase<EaseQuadraticOut>(inner); }
EaseQuadraticOut* EaseQuadraticOut::clone() const { return create(m_inner->clone()); }
EaseQuadraticInOut* EaseQuadraticInOut::create(IntervalAction* inner) { return createEase<EaseQuadraticInOut>(inner); }
EaseQuadraticInOut* EaseQuadraticInOut::clone() const { return create(m_inner->clone()); }
EaseCubicIn* EaseCubicIn::create(IntervalAction* inner) { return createEase<EaseCubicIn>(inner); }
EaseCubicIn* EaseCubicIn::clone() const { return create(m_inner->clone()); }
EaseCubicOut* EaseCubicOut::create(IntervalAction* inner) { return createEase<EaseCubicOut>(inner); }
EaseCubicOut* EaseCubicOut::clone() const { return create(m_inner->clone()); }
EaseCubicInOut* EaseCubicInOut::create(IntervalAction* inner) { return createEase<EaseCubicInOut>(inner); }
EaseCubicInOut* EaseCubicInOut::clone() const { return create(m_inner->clone()); }
// A new curve needs a macro line in the header plus a create and a clone here. Take care that both
// name the same class, since create decides which init, and so which curve, is used.
EaseQuarticIn* EaseQuarticIn::create(IntervalAction* inner) { return createEase<EaseQuarticIn>(inner); }
EaseQuarticIn* EaseQuarticIn::clone() const { return create(m_inner->clone()); }
EaseQuarticOut* EaseQuarticOut::create(IntervalAction* inner) { return createEase<EaseQuarticOut>(inner); }
EaseQuarticOut* EaseQuarticOut::clone() const { return create(m_inner->clone()); }
EaseQuarticInOut* EaseQuarticInOut::create(IntervalAction* inner) { return createEase<EaseQuarticInOut>(inner); }
EaseQuarticInOut* EaseQuarticInOut::clone() const { return create(m_inner->clone()); }
EaseQuinticIn* EaseQuinticIn::create(IntervalAction* inner) { return createEase<EaseQuinticIn>(inner); }
EaseQuinticIn* EaseQuinticIn::clone() const { return create(m_inner->clone()); }
EaseQuinticOut* EaseQuinticOut::create(IntervalAction* inner) { return createEase<EaseQuinticOut>(inner); }
EaseQuinticOut* EaseQuinticOut::clone() const { return create(m_inner->clone()); }
EaseQuinticInOut* EaseQuinticInOut::create(IntervalAction* inner) { return createEase<EaseQuinticInOut>(inner); }
EaseQuinticInOut* EaseQuinticInOut::clone() const { return create(m_inner->clone()); }
// The textbook exponential gives about 0.001 instead of 0 at the start. Such a gap would not reach
// the inner action, because EaseAction::update passes 0 and 1 through untouched.
EaseExponentialIn* EaseExponentialIn::create(IntervalAction* inner) { return createEase<EaseExponentialIn>(inner); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(m_inner->clone()); }
EaseExponentialOut* EaseExponentialOut::create(IntervalAction* inner) { return createEase<EaseExponentialOut>(inner); }
EaseExponentialOut* EaseExponentialOut::clone() const { return create(m_inner->clone()); }
EaseExponentialInOut* EaseExponentialInOut::create(IntervalAction* inner) {
    return createEase<EaseExponentialInOut>(inner);
}
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(m_inner->clone()); }
EaseCircleIn* EaseCircleIn::create(IntervalAction* inner) { return createEase<EaseCircleIn>(inner); }
EaseCircleIn* EaseCircleIn::clone() const { return create(m_inner->clone()); }
EaseCircleOut* EaseCircleOut::create(IntervalAction* inner) { return createEase<EaseCircleOut>(inner); }
EaseCircleOut* EaseCircleOut::clone() const { return create(m_inner->clone()); }
EaseCircleInOut* EaseCircleInOut::create(IntervalAction* inner) { return createEase<EaseCircleInOut>(inner); }
EaseCircleInOut* EaseCircleInOut::clone() const { return create(m_inner->clone()); }
// Back curves by nature leave the range 0 to 1, and the inner action sees those values. A
// Sequence, Spawn or Repeat inside takes progress below what it has already had as no time
// passing.
EaseBackIn* EaseBackIn::create(IntervalAction* inner) { return createEase<EaseBackIn>(inner); }
EaseBackIn* EaseBackIn::clone() const { return create(m_inner->clone()); }
EaseBackOut* EaseBackOut::create(IntervalAction* inner) { return createEase<EaseBackOut>(inner); }
EaseBackOut* EaseBackOut::clone() const { return create(m_inner->clone()); }
EaseBackInOut* EaseBackInOut::create(IntervalAction* inner) { return createEase<EaseBackInOut>(inner); }
EaseBackInOut* EaseBackInOut::clone() const { return create(m_inner->clone()); }
// Bounce progress falls back on its way. For a 2 s Sequence inside, 0.8 means 1.6 s handed out; a
// following 0.6 asks for 1.2 s, so it gets 0 and holds still until progress passes 0.8 again.
EaseBounceIn* EaseBounceIn::create(IntervalAction* inner) { return createEase<EaseBounceIn>(inner); }
EaseBounceIn* EaseBounceIn::clone() const { return create(m_inner->clone()); }
EaseBounceOut* EaseBounceOut::create(IntervalAction* inner) { return createEase<EaseBounceOut>(inner); }
EaseBounceOut* EaseBounceOut::clone() const { return create(m_inner->clone()); }
EaseBounceInOut* EaseBounceInOut::create(IntervalAction* inner) { return createEase<EaseBounceInOut>(inner); }
EaseBounceInOut* EaseBounceInOut::clone() const { return create(m_inner->clone()); }

}  // namespace engine
