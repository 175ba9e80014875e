/*
 * Ties a held spray tool to a paint step, its looping sound and its particle. The calls run setUp,
 * press, then moves, then release, which ends the sound, the particle and the stroke together.
 */
#include "grooming/kit/GlitterSpray.h"

#include "framework/nodes/XFSprite.h"
#include "grooming/kit/GroomingScene.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"

using engine::Node;
using engine::Vec2;

bool GlitterSpray::setUp(XFSprite* target) {
    if (!m_paint.setUp(MaskStep::Kind::Paint, target, 0, 2)) return false;
    // Hidden here and shown by the first move that overlaps the target, so a press alone reveals
    // nothing.
    m_paint.textureSprite()->setVisible(false);
    return true;
}

void GlitterSpray::press(Node* spray) {
    Node* point = GroomingScene::workingPoint(spray);
    Common::sound.play("Tool:spray", 0, 0, true, nullptr, 1.0f);
    GameUtils::onPlayParticle(spray, "Particle", point->getPosition(), "Particle", 0);
    m_paint.begin(GroomingScene::worldPosition(point));
}

void GlitterSpray::move(Node* spray) {
    Node* point = GroomingScene::workingPoint(spray);
    if (!m_paint.target() || !GameUtils::isNodeIntersectOtherNode(point, m_paint.target(), Vec2(1, 1), Vec2(1, 1)))
        return;
    // The stroke is fed in world space, whereas the particle in press takes the point's local
    // position.
    m_paint.move(GroomingScene::worldPosition(point));
    m_paint.textureSprite()->setVisible(true);
}

void GlitterSpray::release(Node* spray) {
    GameUtils::pauseParticle(spray, "Particle");
    Common::sound.stop("Tool:spray");
    m_paint.end(GroomingScene::worldPosition(GroomingScene::workingPoint(spray)));
}
