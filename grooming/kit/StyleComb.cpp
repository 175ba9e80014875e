/*
 * Takes one held item from pick to release, with m_ready as the gate: pick closes it, and it opens
 * again in ready or once the comb has flown back onto the item. In between, follow moves the comb
 * and comb passes its working point to the comb step. m_combing is never cleared, so after one
 * effective stroke release answers Done or Rests and leaves the gate as it is.
 */
#include "grooming/kit/StyleComb.h"

#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/touch/XFBase.h"
#include "framework/touch/XFTouchEvent.h"
#include "grooming/kit/GroomingScene.h"

using engine::Node;

bool StyleComb::pick(Node* item, const std::vector<Node*>& styles, Node* oldFur) {
    XFBase* base = XFBase::convertToXFBase(item);
    if (!m_ready || !base) return false;
    m_ready = false;
    base->setEnabled(false);
    m_chosen = item->getTag();
    // With three styles, tags 0 to 2 set up the step; tag 3 is kept in m_chosen but leaves the
    // step as it was.
    if (m_chosen >= 0 && m_chosen < static_cast<int>(styles.size()))
        m_comb.setUp(styles[static_cast<size_t>(m_chosen)], oldFur, "flashing");
    item->runAction(engine::ScaleTo::create(0.1f, item->getScale() * 1.1f));
    return true;
}

bool StyleComb::follow(Node* item, Node* comb, Node* root, int z, XFTouchEvent* event) {
    if (!m_drag.active()) {
        XFBase* combBase = XFBase::convertToXFBase(comb);
        m_drag.begin(item, comb, root, z, combBase ? combBase->getSavedScale() : 1);
        return true;
    }
    if (event && event->touch) m_drag.move(event->touch->getLocation());
    return false;
}

CombStep::Result StyleComb::comb(Node* point) {
    const CombStep::Result result = m_comb.combOnce(point);
    if (result.combed && !m_combing) {
        m_combing = true;
        m_first = true;
    }
    return result;
}

bool StyleComb::takeFirst() {
    const bool first = m_first;
    m_first = false;
    return first;
}

bool StyleComb::takeDone() {
    if (m_doneReported || !m_comb.isReached()) return false;
    m_doneReported = true;
    return true;
}

StyleComb::Release StyleComb::release(Node* item, Node* comb, std::function<void()> back) {
    const bool dragged = m_drag.end();
    if (XFBase* b = XFBase::convertToXFBase(item)) b->restoreSavedScale(0.1f);
    if (XFBase* b = XFBase::convertToXFBase(comb)) b->restoreSavedScale(0.1f);
    // Reached is asked before m_combing, since a finished style has normally been combed too and
    // would otherwise answer Rests.
    if (m_comb.isReached()) return Release::Done;
    if (m_combing) return Release::Rests;
    if (dragged) {
        // The callback writes through this object, which must outlive the flight; m_ready is set
        // before back runs, so back may pick at once.
        SidebarDrag::returnToItem(comb, item, [this, back] {
            m_ready = true;
            if (back) back();
        });
        return Release::BackToItem;
    }
    return Release::Untouched;
}

void StyleComb::ready(Node* item) {
    if (XFBase* b = XFBase::convertToXFBase(item)) b->setEnabled(true);
    m_ready = true;
}

bool StyleComb::grabComb(GroomingScene& scene, Node* comb, XFTouchEvent* event) {
    GroomingScene::GrabOptions grab;
    grab.disable = true;
    if (!scene.grabTool(comb, event, grab)) return false;
    XFBase* base = XFBase::convertToXFBase(comb);
    comb->runAction(engine::ScaleTo::create(0.1f, (base ? base->getSavedScale() : 1) * 1.2f));
    return true;
}
