/*
 * Turns working time into a cross-fade: update filters the frames by tool and overlap, then
 * advance adds the time and writes the opacities. The threshold m_doneAbove is not reset by setUp,
 * so it carries over to the next target.
 */
#include "grooming/kit/TimedStep.h"

#include <algorithm>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "scene/utils/GameUtils.h"

void TimedStep::setUp(engine::Node* target, std::vector<engine::Node*> replaced) {
    m_target = target;
    m_replaced = std::move(replaced);
    m_seconds = 0;
    m_working = false;
    m_reached = false;
}

bool TimedStep::update(float dt, engine::Node* workingPoint) {
    if (!m_working || !m_target || !workingPoint) return false;
    if (!GameUtils::isNodeIntersectOtherNode(workingPoint, m_target, engine::Vec2(1, 1), engine::Vec2(1, 1)))
        return false;
    return advance(dt);
}

bool TimedStep::advance(float dt) {
    if (m_reached || !m_target) return false;
    if (m_seconds < kMaxSeconds && m_target->getOpacity() < 255) {
        m_seconds += dt;
        const int opacity = std::min(255, static_cast<int>(m_seconds * kRatePerSecond));
        m_target->setVisible(true);
        m_target->setOpacity(static_cast<uint8_t>(opacity));
        for (engine::Node* old : m_replaced)
            if (old) old->setOpacity(static_cast<uint8_t>(255 - opacity));
    }
    // Stands outside the time branch, so a target that is already opaque finishes at once. With
    // 199 the test first passes at opacity 200, after about 1.57 s of work.
    if (m_target->getOpacity() <= m_doneAbove) return false;
    m_target->setOpacity(255);
    for (engine::Node* old : m_replaced)
        if (old) old->runAction(engine::FadeTo::create(0.1f, 0));
    m_reached = true;
    return true;
}
