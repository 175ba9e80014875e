// The album strip of the scene base: its photos on their slots, their count and the strip's drag.
#include "scene/base/PBasePhotoStrip.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/touch/XFBase.h"

using namespace engine;

namespace {

// The name is one higher than the slot: slot 0 gives "copy01", slot 3 "copy04". addItem sets it
// and getItem and clear search by it, so all three must build it here.
std::string itemName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "copy%02d", slot + 1);
    return name;
}

std::string slotName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "photoPos%d", slot + 1);
    return name;
}

// A move of the strip to (x, its y) in 0.3 s, carrying the strip's move tag.
void moveStripTo(Node* strip, float x, bool backOut) {
    auto* move = MoveTo::create(0.3f, Vec2(x, strip->getPositionY()));
    IntervalAction* eased = backOut ? static_cast<IntervalAction*>(EaseBackOut::create(move))
                                    : static_cast<IntervalAction*>(EaseSineOut::create(move));
    Action* action = Sequence::create({eased, CallFunction::create([] {})});
    action->setTag(PBasePhotoStrip::kTagStripMove);
    strip->runAction(action);
}

}  // namespace

void PBasePhotoStrip::setLayout(XFLayerJson* layout) {
    m_layout = layout;
    m_slots.clear();
    resetLimits();
}

XFLayer* PBasePhotoStrip::getBackground() const { return m_layout ? m_layout->getSubLayer("bgLayer") : nullptr; }

XFLayer* PBasePhotoStrip::getStrip() const { return m_layout ? m_layout->getSubLayer("layer_pos") : nullptr; }

// Membership in m_slots is checked before the name, so a photo already taken off the count is not
// found even while its node is still a child of the strip.
Node* PBasePhotoStrip::getItem(int slot) const {
    XFLayer* strip = getStrip();
    if (!strip || std::find(m_slots.begin(), m_slots.end(), slot) == m_slots.end()) return nullptr;
    return strip->getChildByName(itemName(slot));
}

int PBasePhotoStrip::slotOf(const Node* item) const {
    if (!item) return -1;
    for (int slot : m_slots) {
        if (getItem(slot) == item) return slot;
    }
    return -1;
}

// Names are reused by the next filling, so old copies must go first or a search by name could meet
// a stale one. Both photos and limit restart here: a ring of 4 gives (4 - 1) * 446 = 1338. The
// cast comes before the subtraction, so a size of 0 gives -446 and no unsigned wrap.
void PBasePhotoStrip::clear(size_t ringSize) {
    m_slots.clear();
    if (XFLayer* strip = getStrip()) {
        for (int slot = 0; slot < kMaxItems; ++slot) {
            if (Node* old = strip->getChildByName(itemName(slot))) old->removeFromParent();
        }
    }
    m_maxX = (static_cast<float>(ringSize) - 1) * kSlotSpacing;
}

void PBasePhotoStrip::skipSlot() { m_maxX -= kSlotSpacing; }

XFBase* PBasePhotoStrip::addItem(XFLayer* itemTemplate, int slot, const std::string& number) {
    XFLayer* strip = getStrip();
    if (!itemTemplate || !strip || slot < 0) return nullptr;
    XFBase* copy = itemTemplate->cloneToNode(strip, XFBase::kCloneKeepLocalZ, false, true);
    if (!copy) return nullptr;
    Node* item = copy->nodeInstance();
    if (Node* place = strip->getChildByName(slotName(slot))) {
        item->setPosition(place->getPosition());
        item->setScaleX(place->getScaleX());
        item->setScaleY(place->getScaleY());
        item->setRotation(place->getRotation());
        item->setLocalZOrder(place->getLocalZOrder());
    }
    // Saved only after the slot's values are applied, so the saved scale and rotation are the
    // resting pose that the entry animation of the newest photo returns to.
    copy->saveCurrentPosition();
    copy->saveCurrentScale();
    copy->saveCurrentRotation();
    copy->saveCurrentGlobalZOrder();
    item->setName(itemName(slot));
    copy->setUserString(number);
    // The insertion point keeps m_slots ascending in whatever order the slots are filled.
    m_slots.insert(std::upper_bound(m_slots.begin(), m_slots.end(), slot), slot);
    return copy;
}

// The remaining slots keep their numbers and names: after slot 1 goes, slots 0, 2 and 3 stay
// listed. Only the nodes move, for 0.5 s, so the caller must hold off another removal until then,
// or the relative moves would overlap.
bool PBasePhotoStrip::removeItem(Node* item) {
    const int slot = slotOf(item);
    XFLayer* strip = getStrip();
    if (slot < 0 || !strip) return false;
    for (int later : m_slots) {
        if (later <= slot) continue;
        if (Node* node = getItem(later)) node->runAction(MoveBy::create(0.5f, Vec2(kSlotSpacing, 0)));
    }
    m_slots.erase(std::find(m_slots.begin(), m_slots.end(), slot));
    m_maxX -= kSlotSpacing;
    // With three photos the limit is 892; deleting one at the far end lowers it to 446 and the
    // strip glides there from 892. Removing the last photo lowers the limit from 0 to -446, and
    // the strip then stays put.
    if (strip->getPositionX() >= m_maxX && !m_slots.empty())
        strip->runAction(MoveTo::create(0.5f, Vec2(m_maxX, strip->getPositionY())));
    return true;
}

bool PBasePhotoStrip::touchBegan(const Vec2& location) {
    if (m_busy || m_closing) return false;
    m_lastTouch = location;
    m_downX = location.x;
    return true;
}

void PBasePhotoStrip::touchMoved(const Vec2& location) {
    XFLayer* strip = getStrip();
    if (!strip) return;
    // Each step adds only the distance since the previous event, and m_lastTouch advances even
    // when the strip is held at a limit, so turning back moves the strip at once.
    float x = strip->getPositionX() + (location.x - m_lastTouch.x);
    // Not std::clamp: the right limit may lie left of the left one while photos are deleted.
    if (x < m_minX - kOverdrag) x = m_minX - kOverdrag;
    if (x > m_maxX + kOverdrag) x = m_maxX + kOverdrag;
    strip->setPositionX(x);
    m_lastTouch = location;
}

void PBasePhotoStrip::touchEnded(const Vec2& location, int64_t elapsedMs) {
    XFLayer* strip = getStrip();
    if (!strip) return;
    const float x = strip->getPositionX();
    if (x >= m_maxX) {
        moveStripTo(strip, m_maxX, false);
        return;
    }
    if (x <= m_minX) {
        moveStripTo(strip, m_minX, false);
        return;
    }
    const float d = location.x - m_downX;
    const float t = static_cast<float>(elapsedMs) / 1000.0f + 0.5f;
    // The added 0.5 keeps t above zero. For d = 100 after 100 ms, t = 0.6 and f = 333.3 - 555.6 =
    // -222.2, so the target lies 222.2 further along the swipe. At 500 ms t = 1 and f = 0.
    const float f = 2 * d / t - 2 * d / (t * t);
    // A finger held 0.5 s or longer leaves the strip where it is; a quicker swipe carries it on.
    if (f * d > 0) return;
    const float target = x - f;
    if (target >= m_maxX) {
        moveStripTo(strip, m_maxX, true);
    } else if (target <= m_minX) {
        moveStripTo(strip, m_minX, true);
    } else {
        moveStripTo(strip, target, false);
    }
}
