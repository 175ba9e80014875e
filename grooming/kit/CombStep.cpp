/*
 * Raises a style's opacity move by move while the old fur fades by the same amount. comb adds the
 * overlap test and hands over to combOnce, which does the work; setUp must come first, since
 * without a style nothing happens.
 */
#include "grooming/kit/CombStep.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "scene/utils/GameUtils.h"

void CombStep::setUp(engine::Node* style, engine::Node* oldFur, std::string sparkle) {
    m_style = style;
    m_oldFur = oldFur;
    m_sparkle = std::move(sparkle);
    m_started = false;
    m_reached = false;
}

CombStep::Result CombStep::comb(engine::Node* workingPoint, engine::Node* headArea, const engine::Vec2& factor) {
    if (!workingPoint || !headArea) return {};
    if (!GameUtils::isNodeIntersectOtherNode(workingPoint, headArea, engine::Vec2(1, 1), factor)) return {};
    return combOnce(workingPoint);
}

CombStep::Result CombStep::combOnce(engine::Node* workingPoint) {
    Result result;
    // Once 255 has been reported, later moves give an empty result until setUp clears the flags;
    // setStyle leaves them as they are.
    if (!m_style || m_reached) return result;
    result.combed = true;
    result.first = !m_started;
    m_started = true;
    const float next = std::min(255.0f, m_style->getOpacity() + kStepPerMove);
    // The cast drops the fraction: 100 goes to 102, and 254 is capped at 255.
    const auto opacity = static_cast<uint8_t>(next);
    m_style->setVisible(true);
    m_style->setOpacity(opacity);
    if (m_oldFur) m_oldFur->setOpacity(static_cast<uint8_t>(255 - opacity));
    if (workingPoint && !m_sparkle.empty() && workingPoint->getParent()) {
        GameUtils::onPlayParticle2(workingPoint->getParent(), m_sparkle, workingPoint->getPosition(), m_sparkle, 10, 1);
    }
    GameUtils::playSound("Tool:comb");
    if (opacity == 255) {
        m_reached = true;
        result.reached = true;
    }
    return result;
}
