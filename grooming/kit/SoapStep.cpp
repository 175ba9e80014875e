/*
 * Keeps two separate records of the soaping: m_grid, which remembers the cells ever soaped and
 * feeds progress, and the sprites in m_layer, which the rinse removes. setUp prepares both,
 * addBubble writes to both, and wash touches only the sprites and their count. Rinsing therefore
 * never lowers the progress. Positions are compared and mapped to cells in the mask's own space,
 * while the sprites are placed in the layer's space.
 */
#include "grooming/kit/SoapStep.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "scene/utils/GameUtils.h"

using engine::Vec2;

bool SoapStep::setUp(XFSprite* mask, engine::Node* bubbleParent, int bubbleZ) {
    if (!mask || !bubbleParent) return false;
    m_mask = mask;
    GameUtils::initBubble(mask, kColumns, kRows, m_grid, true);
    // Counted while body cells still hold 0; addBubble later turns them to 1, so this fixed count
    // is the divisor in progress.
    m_bodyCells = static_cast<int>(std::count(m_grid.begin(), m_grid.end(), 0));
    // Hidden, the mask still serves as the coordinate frame for cellAt and addBubble.
    mask->setVisible(false);
    m_layer = XFLayer::create();
    if (!m_layer) return false;
    bubbleParent->addChild(m_layer, bubbleZ);
    m_bubbles = 0;
    m_z = 0;
    // Points inside the mask have coordinates of 0 or more, so this start value is always far
    // enough away for the first bubble to pass the distance check.
    m_lastPoint = Vec2(-100, -100);
    m_loggedUnmeasurable = false;
    return true;
}

int SoapStep::cellAt(const Vec2& local) const {
    if (!m_mask) return -1;
    const engine::Size size = m_mask->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return -1;
    // On a 300 x 300 mask a cell is 20 wide: (45, 20) gives column 2, row 1 and index 17, while x
    // = 300 gives 15 and is clamped to 14.
    const int column = std::min(kColumns - 1, static_cast<int>(local.x / (size.width / kColumns)));
    const int row = std::min(kRows - 1, static_cast<int>(local.y / (size.height / kRows)));
    return column + row * kColumns;
}

bool SoapStep::addBubble(const Vec2& world, engine::Node* ball) {
    if (!m_mask || !m_layer) return false;
    const Vec2 local = m_mask->convertToNodeSpace(world);
    const int cell = cellAt(local);
    if (cell < 0) return false;
    // Measured in the mask's space against the last bubble added: a shift of (2, 0) gives 4 and is
    // refused, (2, 1) gives 5 and passes.
    if ((local - m_lastPoint).lengthSquared() < 5) return false;
    if (cell >= static_cast<int>(m_grid.size()) || m_grid[static_cast<size_t>(cell)] == -1) return false;

    if (ball) {
        const engine::Size box = ball->getBoundingBox().size;
        GameUtils::onPlayParticle2(ball, "bubble", Vec2(box.width / 2, box.height / 2), "bubble", -1, 1);
    }
    // More bubbles in a soaped cell leave it at 1, so they add sprites but no progress.
    if (m_grid[static_cast<size_t>(cell)] < 1) m_grid[static_cast<size_t>(cell)] = 1;

    char file[64];
    std::snprintf(file, sizeof file, "game/common/tools/bubbles%02d.png", 1 + XFUtils::randomInt(3));
    if (XFSprite* bubble = XFSprite::create(file)) {
        bubble->setPosition(m_layer->convertToNodeSpace(world));
        bubble->setScale(0);
        bubble->setRotation(static_cast<float>(XFUtils::randomInt(360)));
        bubble->setOpacity(0);
        bubble->setUserTag(kBubbleTag);
        const float scale = 0.3f + XFUtils::randomInt(3) / 10.0f;
        bubble->runAction(engine::Spawn::create(
            {engine::FadeIn::create(0.3f), engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, scale))}));
        // The rising z puts each new bubble above the earlier ones.
        m_layer->addChild(bubble, m_z++);
    }
    GameUtils::playSound("Tool:bubble");
    ++m_bubbles;
    m_lastPoint = local;
    m_lastTime = XFUtils::millisecond();
    return true;
}

float SoapStep::progress() {
    if (m_bodyCells <= 0) {
        if (!m_loggedUnmeasurable) {
            m_loggedUnmeasurable = true;
            engine::logf(3, "XFUtils", "%s: %s", "SoapStep::progress",
                         m_mask ? "the soap mask has no body cell" : "the soap step is not set up");
        }
        return -1;
    }
    // With 120 body cells, 90 of them soaped, the result is 0.75.
    const int visited = static_cast<int>(std::count_if(m_grid.begin(), m_grid.end(), [](int c) { return c > 0; }));
    return static_cast<float>(visited) / static_cast<float>(m_bodyCells);
}

int SoapStep::wash(engine::Node* washingPart, engine::Node* washArea, const Vec2& areaFactor) {
    if (!m_layer || !washingPart || !washArea) return 0;
    if (!GameUtils::isNodeIntersectOtherNode(washingPart, washArea, Vec2(1, 1), areaFactor)) return 0;
    int washed = 0;
    // A copy of the child list, so the loop does not depend on changes to the layer's children.
    const std::vector<engine::Node*> bubbles = m_layer->getChildren();
    for (engine::Node* node : bubbles) {
        auto* bubble = dynamic_cast<XFSprite*>(node);
        if (!bubble || static_cast<int>(bubble->getUserTag()) != kBubbleTag) continue;
        if (!GameUtils::isNodeInsideOtherNode(bubble, washingPart, Vec2(1, 1))) continue;
        // The sprite lives on for the 0.3 s of its shrinking; the changed tag keeps the next wash
        // from counting and animating it again.
        bubble->setUserTag(-1);
        bubble->runAction(engine::Sequence::create(
            {engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0)), engine::RemoveSelf::create()}));
        m_bubbles = std::max(0, m_bubbles - 1);
        ++washed;
    }
    return washed;
}
