/*
 * Keeps a target beside each pupil and moves the pupils toward those targets frame by frame.
 * Touches go through aimAtWorldPoint, which rewrites the targets and leaves the sprites where they
 * are; update then does the moving, once setEyeFollowPos has turned following on. The two vectors
 * run in parallel, so an index must mean the same pupil in both.
 */
#include "scene/base/PrincessBulk.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"

using engine::Vec2;

PrincessBulk* PrincessBulk::create() {
    return engine::createAutoreleasedWith(new PrincessBulk(), [](PrincessBulk* object) { return object->init(); });
}

void PrincessBulk::setEyeSprite(XFSprite* left, XFSprite* right, float largestOffset) {
    m_pupils.clear();
    m_targets.clear();
    for (XFSprite* pupil : {left, right}) {
        if (!pupil) continue;
        m_pupils.emplace_back(pupil);
        // Pushed in the same pass as the pupil, because update reads m_targets[i] for each pupil
        // without a bounds check.
        m_targets.push_back(pupil->getSavedPosition());
    }
    m_largestOffset = largestOffset;
}

void PrincessBulk::setEyeFollowPos(XFTouchEvent* event) {
    if (!event || !event->touch) return;
    m_following = true;
    aimAtWorldPoint(event->touch->getLocation());
}

void PrincessBulk::setEyeBonePosition(XFTouchEvent* event) {
    if (!event || !event->touch) return;
    aimAtWorldPoint(event->touch->getLocation());
}

void PrincessBulk::aimAtWorldPoint(const Vec2& world) {
    for (size_t i = 0; i < m_pupils.size(); ++i) {
        XFSprite* pupil = m_pupils[i].get();
        const Vec2 rest = pupil->getSavedPosition();
        engine::Node* parent = pupil->getParent();
        // The rest position is in the parent's space, so the finger must be brought there before
        // the two are subtracted.
        const Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
        const Vec2 towards = p - rest;
        const float distance = towards.length();
        // A finger exactly on the rest position has no direction, and the division by distance
        // below would fail.
        if (distance <= 0 || m_radius <= 0) {
            m_targets[i] = rest;
            continue;
        }
        // With radius 300 and largest offset 10, a finger 150 away gives 5, and one 600 away is
        // capped at 10.
        const float offset = std::min(distance, m_radius) / m_radius * m_largestOffset;
        m_targets[i] = rest + towards * (offset / distance);
    }
}

void PrincessBulk::endEyeFollow() {
    for (size_t i = 0; i < m_pupils.size(); ++i) m_targets[i] = m_pupils[i]->getSavedPosition();
}

Vec2 PrincessBulk::getTarget(size_t i) const { return i < m_targets.size() ? m_targets[i] : Vec2(); }

void PrincessBulk::update(float dt) {
    XFLayer::update(dt);
    if (!m_following) return;
    for (size_t i = 0; i < m_pupils.size(); ++i) {
        XFSprite* pupil = m_pupils[i].get();
        const Vec2 position = pupil->getPosition();
        // The step ignores dt: a pupil 10 units away moves 1, then 0.9, so the speed depends on
        // the frame rate.
        pupil->setPosition(position + (m_targets[i] - position) * kFollowStep);
    }
}

void PrincessBulk::onEnterTransitionDidFinish() {
    XFLayer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void PrincessBulk::onExit() {
    unscheduleUpdate();
    XFLayer::onExit();
}
