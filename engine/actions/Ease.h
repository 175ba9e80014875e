// Ease actions: wrap an interval action and pass it an eased progress, through the same tween
// curves the editor timelines use (actions/Tween.h). Sine, quadratic, cubic, quartic, quintic,
// exponential, circle, elastic (period 0.3 by default), back and bounce, each in, out and in-out,
// and the rate eases EaseIn, EaseOut, EaseInOut (rate 1 is linear).
// Relies on actions/Action.h and actions/Tween.h. GL thread only.
// Each create answers an autoreleased action that has not been started, or null (one log line)
// when the inner action is null. The ease lasts as long as its inner action.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Tween.h"

namespace engine {

class EaseAction : public IntervalAction {
public:
    // Eases with a tween number (actions/Tween.h).
    static EaseAction* create(IntervalAction* inner, int tweenType);
    bool init(IntervalAction* inner, int tweenType);
    EaseAction* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // The eased progress; exactly 0 and 1 at the ends.
    virtual float ease(float t) const;
    IntervalAction* getInnerAction() const { return m_inner.get(); }
    int getTweenType() const { return m_tweenType; }

protected:
    RefPtr<IntervalAction> m_inner;
    int m_tweenType = kTweenLinear;
};

// Rate eases: in t^rate, out t^(1/rate), in-out both halves.
class EaseRateAction : public EaseAction {
public:
    enum class Kind { In, Out, InOut };
    bool init(IntervalAction* inner, Kind kind, float rate);
    EaseRateAction* clone() const override;
    float ease(float t) const override;
    float getRate() const { return m_rate; }

protected:
    Kind m_kind = Kind::In;
    float m_rate = 1;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate) { return EaseRateAction::init(inner, Kind::In, rate); }
    EaseIn* clone() const override;
};
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate) { return EaseRateAction::init(inner, Kind::Out, rate); }
    EaseOut* clone() const override;
};
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate) { return EaseRateAction::init(inner, Kind::InOut, rate); }
    EaseInOut* clone() const override;
};

// Elastic eases with a period (0 or less takes 0.3).
class EaseElasticAction : public EaseAction {
public:
    bool init(IntervalAction* inner, int tweenType, float period);
    EaseElasticAction* clone() const override;
    float ease(float t) const override;
    float getPeriod() const { return m_period; }

protected:
    float m_period = tween::kDefaultElasticPeriod;
};

#define ENGINE_ELASTIC_EASE(Name, Type)                                                                         \
    class Name : public EaseElasticAction {                                                                     \
    public:                                                                                                     \
        static Name* create(IntervalAction* inner, float period = tween::kDefaultElasticPeriod);                \
        bool init(IntervalAction* inner, float period) { return EaseElasticAction::init(inner, Type, period); } \
        Name* clone() const override;                                                                           \
    };
ENGINE_ELASTIC_EASE(EaseElasticIn, kTweenElasticIn)
ENGINE_ELASTIC_EASE(EaseElasticOut, kTweenElasticOut)
ENGINE_ELASTIC_EASE(EaseElasticInOut, kTweenElasticInOut)
#undef ENGINE_ELASTIC_EASE

// The fixed curves, one class each.
#define ENGINE_TWEEN_EASE(Name, Type)                                              \
    class Name : public EaseAction {                                               \
    public:                                                                        \
        static Name* create(IntervalAction* inner);                                \
        bool init(IntervalAction* inner) { return EaseAction::init(inner, Type); } \
        Name* clone() const override;                                              \
    };
ENGINE_TWEEN_EASE(EaseSineIn, kTweenSineIn)
ENGINE_TWEEN_EASE(EaseSineOut, kTweenSineOut)
ENGINE_TWEEN_EASE(EaseSineInOut, kTweenSineInOut)
ENGINE_TWEEN_EASE(EaseQuadraticIn, kTweenQuadIn)
ENGINE_TWEEN_EASE(EaseQuadraticOut, kTweenQuadOut)
ENGINE_TWEEN_EASE(EaseQuadraticInOut, kTweenQuadInOut)
ENGINE_TWEEN_EASE(EaseCubicIn, kTweenCubicIn)
ENGINE_TWEEN_EASE(EaseCubicOut, kTweenCubicOut)
ENGINE_TWEEN_EASE(EaseCubicInOut, kTweenCubicInOut)
ENGINE_TWEEN_EASE(EaseQuarticIn, kTweenQuartIn)
ENGINE_TWEEN_EASE(EaseQuarticOut, kTweenQuartOut)
ENGINE_TWEEN_EASE(EaseQuarticInOut, kTweenQuartInOut)
ENGINE_TWEEN_EASE(EaseQuinticIn, kTweenQuintIn)
ENGINE_TWEEN_EASE(EaseQuinticOut, kTweenQuintOut)
ENGINE_TWEEN_EASE(EaseQuinticInOut, kTweenQuintInOut)
ENGINE_TWEEN_EASE(EaseExponentialIn, kTweenExpoIn)
ENGINE_TWEEN_EASE(EaseExponentialOut, kTweenExpoOut)
ENGINE_TWEEN_EASE(EaseExponentialInOut, kTweenExpoInOut)
ENGINE_TWEEN_EASE(EaseCircleIn, kTweenCircIn)
ENGINE_TWEEN_EASE(EaseCircleOut, kTweenCircOut)
ENGINE_TWEEN_EASE(EaseCircleInOut, kTweenCircInOut)
ENGINE_TWEEN_EASE(EaseBackIn, kTweenBackIn)
ENGINE_TWEEN_EASE(EaseBackOut, kTweenBackOut)
ENGINE_TWEEN_EASE(EaseBackInOut, kTweenBackInOut)
ENGINE_TWEEN_EASE(EaseBounceIn, kTweenBounceIn)
ENGINE_TWEEN_EASE(EaseBounceOut, kTweenBounceOut)
ENGINE_TWEEN_EASE(EaseBounceInOut, kTweenBounceInOut)
#undef ENGINE_TWEEN_EASE

}  // namespace engine
