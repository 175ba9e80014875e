/*
 * Drives two visuals from one percentage: the gauge's timer draws the fill, while separate actions
 * move a star node. init has to succeed first, because it builds the layout from which the star
 * and its travel width are taken. The percentage is not stored here but read back from the gauge,
 * and both setPercentage overloads end in the gauge's afterFill.
 */
#include "spare/ProgressDefault.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/layout/XFLayerJson.h"
#include "spare/SpareSupport.h"

namespace {
const char* const kLayout = "game/json/ProgressDefault.json";
constexpr float kStarY = 25;
constexpr float kStarMargin = 50;
constexpr float kStepSeconds = 0.1f;
}  // namespace

ProgressDefault* ProgressDefault::create(engine::Node* owner) {
    return engine::createAutoreleased<ProgressDefault>(owner);
}

bool ProgressDefault::init(engine::Node* owner) {
    if (!XFLayer::init()) return false;
    m_owner = owner;
    if (!m_gauge.build(this, kLayout)) return false;
    XFLayer* area = m_gauge.layout->getSubLayer("starArea");
    m_star = m_gauge.layout->getSubLayer("starNode");
    if (!area || !m_star) {
        spare::logFailure("ProgressDefault::init", "the layout lacks starArea or starNode");
        return false;
    }
    // At 100 percent the star stands kStarMargin short of the area's width: a width of 450 gives a
    // travel of 400, so 25 percent puts it at x 100.
    m_starTravel = area->getContentSize().width - kStarMargin;
    m_star->setPositionX(0);
    m_starStartX = 0;
    return true;
}

void ProgressDefault::showProgress(bool reset) {
    if (reset) resetProgress();
    m_gauge.show(this);
}

void ProgressDefault::hideProgress() { m_gauge.hide(m_onHide); }

void ProgressDefault::moveStar(float x, float duration, bool eased) {
    // An earlier move still under way would keep pulling the star to its old target, so it is
    // dropped first.
    m_star->stopAllActions();
    if (duration <= 0) {
        m_star->setPosition(engine::Vec2(x, kStarY));
        return;
    }
    engine::IntervalAction* move = engine::MoveTo::create(duration, engine::Vec2(x, kStarY));
    m_star->runAction(eased ? static_cast<engine::Action*>(engine::EaseSineInOut::create(move)) : move);
}

void ProgressDefault::setPercentage(float p) {
    const float current = getPercentage();
    if (current >= 100 || p <= current) return;
    // Capped after the check above, so a step from 95 to 120 still runs and ends at 100.
    p = std::min(p, 100.0f);
    moveStar(m_starStartX + p * m_starTravel / 100, kStepSeconds, false);
    m_gauge.timer->runAction(engine::Sequence::create(
        {engine::ProgressTo::create(kStepSeconds, p), engine::CallFunction::create([this] { m_gauge.afterFill(); })}));
}

void ProgressDefault::setPercentage(float p, bool animated, float duration) {
    // A gauge at exactly 100 passes this strict check, so unlike the other overload this one can
    // lower a full bar.
    if (getPercentage() > 100) return;
    p = std::min(p, 100.0f);
    if (!animated) {
        moveStar(m_starStartX, 0, false);
        m_gauge.timer->setPercentage(p);
        m_gauge.afterFill();
        return;
    }
    moveStar(m_starStartX, duration, true);
    m_gauge.timer->runAction(
        engine::Sequence::create({engine::EaseSineInOut::create(engine::ProgressTo::create(duration, p)),
                                  engine::CallFunction::create([this] { m_gauge.afterFill(); })}));
}
