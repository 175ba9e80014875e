/*
 * Carries an item from the sidebar to the animal through grab, drag and release, with m_ready as
 * the gate and m_copy as the sign that a real drag has begun. After Tapped or Dropped the item is
 * still disabled, and the caller's wear settles the sidebar. In wear a hidden item counts as the
 * one worn before, so visibility is the record of the choice.
 */
#include "grooming/kit/WornChoice.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/touch/XFBase.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"

using engine::Node;
using engine::Vec2;

bool WornChoice::grab(Node* item) {
    XFBase* base = XFBase::convertToXFBase(item);
    if (!m_ready || !base) return false;
    m_ready = false;
    m_over = false;
    base->setEnabled(false);
    item->runAction(engine::ScaleTo::create(0.1f, base->getSavedScaleX() * 1.1f, base->getSavedScaleY() * 1.1f));
    return true;
}

void WornChoice::drag(Node* item, XFTouchEvent* event, Node* copyInto, int z, Node* dropArea) {
    XFBase* base = XFBase::convertToXFBase(item);
    if (!base || !event || !event->touch || !item->getParent()) return;
    const Vec2 at = item->getParent()->convertToNodeSpace(event->touch->getLocation());
    if (!m_copy) {
        if (!copyInto || !event->isDragOut(30, 50, 10)) return;
        XFBase* clone = base->cloneToNode(copyInto, z, false, true);
        if (!clone || !clone->nodeInstance()) return;
        m_copy = clone->nodeInstance();
        m_copy->setVisible(true);
        clone->followNode(item, Vec2(), true, true);
        item->runAction(engine::ScaleTo::create(0.1f, base->getSavedScaleX() * 1.3f, base->getSavedScaleY() * 1.3f));
        engine::Action* move = engine::MoveTo::create(0.1f, at);
        move->setTag(kMoveTag);
        item->runAction(move);
        event->setIsClick(false);
        item->setVisible(false);
        // The overlap is first tested on the next move, so a release right after the copy appears
        // sends the item back.
        m_over = false;
        return;
    }
    // A MoveTo still running from the drag's start would overwrite the position set next.
    item->stopActionByTag(kMoveTag);
    item->setPosition(at);
    m_over = dropArea && GameUtils::isNodeIntersectOtherNode2(item, dropArea, Vec2(1, 1));
}

WornChoice::Release WornChoice::release(Node* item, XFTouchEvent* event) {
    XFBase* base = XFBase::convertToXFBase(item);
    if (!base) return Release::None;
    item->stopAllActions();
    // The local reference keeps the copy for its fade or flight, while the emptied member lets the
    // next drag make its own.
    engine::RefPtr<Node> copy = m_copy;
    m_copy.reset();
    if (!copy && event && event->isClick()) {
        m_ready = true;
        return Release::Tapped;
    }
    base->restoreSavedScale(0.1f);
    if (!copy || !m_over) {
        // Holds the item until the flight ends; this object must live as long, and m_ready stays
        // false until the callback.
        engine::RefPtr<Node> hold(item);
        Interaction::move(item, TQAniTypeMoveEase, base->getSavedPosition(), 0, 0.2f, Vec2(), 1, nullptr,
                          engine::CallFunction::create([this, hold, base, copy] {
                              if (copy) copy->removeFromParent();
                              hold->setVisible(true);
                              base->setEnabled(true);
                              m_ready = true;
                          }));
        return Release::Back;
    }
    if (XFBase* copyBase = XFBase::convertToXFBase(copy.get())) {
        // The copy is detached before the item jumps to its saved place, or it would be carried
        // along.
        copyBase->followNode(nullptr);
        copy->stopAllActions();
        copyBase->runActionFadeOut(0.2f);
    }
    base->restoreSavedPosition();
    m_over = false;
    m_ready = true;
    return Release::Dropped;
}

void WornChoice::wear(Node* worn, const std::vector<Node*>& items, Node* flashInto, int flashZ) {
    for (Node* item : items) {
        XFBase* base = XFBase::convertToXFBase(item);
        if (!base) continue;
        if (item == worn) {
            // A dropped item was already hidden by the drag, so a tapped one leaves the fading
            // copy and a dropped one does not.
            if (item->isVisible() && flashInto) {
                if (XFBase* flash = base->cloneToNode(flashInto, flashZ, false, true)) {
                    Node* copy = flash->nodeInstance();
                    copy->setVisible(true);
                    copy->runAction(
                        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
                }
            }
            base->setEnabled(false);
            item->setVisible(false);
        } else if (!item->isVisible()) {
            // With A worn and B newly chosen, A is hidden and comes back here, while a visible C
            // is left alone.
            base->restoreSavedScale();
            base->restoreSavedPosition();
            base->setEnabled(true);
            item->setVisible(true);
        }
    }
}
