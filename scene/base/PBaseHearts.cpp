// The scene base's heart operations: they hand the work to the scene's HeartBoard and keep the
// virtual hooks (the arrival of a heart calls updateHeart, the pet house overrides the touches).
#include "framework/layout/XFLayerJson.h"
#include "scene/base/PBase.h"

void PBase::initHeartBoard() {
    HeartBoard::TouchHandlers handlers;
    handlers.touchAble = [this](engine::Node* n, XFTouchEvent* e) { return onHeartTouchAble(n, e); };
    handlers.willMoveTo = [this](engine::Node* n, XFTouchEvent* e) { return onHeartWillMoveTo(n, e); };
    handlers.touchEnded = [this](engine::Node* n, XFTouchEvent* e) { onHeartTouchEnded(n, e); };
    const GameNumber number = getGameNumber();
    m_hearts.build(this, m_areaRect, number, std::move(handlers));
    updateHeart(0);
    if (XFLayerJson* board = m_hearts.getBoard()) board->setVisible(number != game_number::kHomePage);
}

void PBase::createHeart(const engine::Vec2& point, int step) {
    int earned = 0;
    if (!m_hearts.payStep(step, &earned)) return;
    const bool flying = m_hearts.flyHeart(point, [this, earned] {
        updateHeart(earned);
        m_hearts.celebrate();
    });
    if (!flying) updateHeart(earned);
}

void PBase::updateHeart(int added) { m_hearts.show(added); }

void PBase::updateHeartCallBack(int added) { updateHeart(added); }

bool PBase::onHeartTouchAble(engine::Node*, XFTouchEvent*) { return true; }

bool PBase::onHeartWillMoveTo(engine::Node*, XFTouchEvent*) { return false; }

void PBase::onHeartTouchEnded(engine::Node*, XFTouchEvent*) {}
