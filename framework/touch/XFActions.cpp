/*
 * Actions that wrap framework calls for use in sequences. Each one stores its create arguments in
 * init, and clone hands those same arguments to create again, so a copy carries the settings but
 * no running state. The instant actions do their work in update and ignore the time passed in;
 * those that need a node or a framework part test for it there and otherwise do nothing. The
 * random delay works at start instead: it picks a duration, then leaves the waiting to Delay.
 */
#include "framework/touch/XFActions.h"

#include "engine/scene/Node.h"
#include "framework/touch/XFBase.h"
#include "framework/bridge/XFUtils.h"

using engine::createAutoreleased;

XFActionShow* XFActionShow::create(engine::Node* node) { return createAutoreleased<XFActionShow>(node); }
bool XFActionShow::init(engine::Node* node) {
    m_node = node;
    return true;
}
// The weak pointer may have gone null by now. init accepts null and still returns true, and update
// tests the node before using it.
XFActionShow* XFActionShow::clone() const { return create(m_node.get()); }
void XFActionShow::update(float) {
    if (engine::Node* node = m_node.get()) node->setVisible(true);
}

XFActionHide* XFActionHide::create(engine::Node* node) { return createAutoreleased<XFActionHide>(node); }
bool XFActionHide::init(engine::Node* node) {
    m_node = node;
    return true;
}
XFActionHide* XFActionHide::clone() const { return create(m_node.get()); }
void XFActionHide::update(float) {
    if (engine::Node* node = m_node.get()) node->setVisible(false);
}

XFActionSetZOrder* XFActionSetZOrder::create(int z) { return createAutoreleased<XFActionSetZOrder>(z); }
bool XFActionSetZOrder::init(int z) {
    m_z = z;
    return true;
}
XFActionSetZOrder* XFActionSetZOrder::clone() const { return create(m_z); }
void XFActionSetZOrder::update(float) {
    if (m_target) m_target->setLocalZOrder(m_z);
}

XFActionSetEnabled* XFActionSetEnabled::create(bool enabled, bool withChildren) {
    return createAutoreleased<XFActionSetEnabled>(enabled, withChildren);
}
bool XFActionSetEnabled::init(bool enabled, bool withChildren) {
    m_enabled = enabled;
    m_withChildren = withChildren;
    return true;
}
XFActionSetEnabled* XFActionSetEnabled::clone() const { return create(m_enabled, m_withChildren); }
void XFActionSetEnabled::update(float) {
    // convertToXFBase answers null for a null target as well as for a plain node, so one test
    // covers both.
    if (XFBase* base = XFBase::convertToXFBase(m_target)) base->setEnabled(m_enabled, m_withChildren);
}

XFActionSetUserTag* XFActionSetUserTag::create(float tag) { return createAutoreleased<XFActionSetUserTag>(tag); }
bool XFActionSetUserTag::init(float tag) {
    m_tag = tag;
    return true;
}
XFActionSetUserTag* XFActionSetUserTag::clone() const { return create(m_tag); }
void XFActionSetUserTag::update(float) {
    if (XFBase* base = XFBase::convertToXFBase(m_target)) base->setUserTag(m_tag);
}

XFActionStopEffect* XFActionStopEffect::create(unsigned int id) { return createAutoreleased<XFActionStopEffect>(id); }
bool XFActionStopEffect::init(unsigned int id) {
    m_id = id;
    return true;
}
XFActionStopEffect* XFActionStopEffect::clone() const { return create(m_id); }
void XFActionStopEffect::update(float) { XFUtils::stopEffect(static_cast<int>(m_id)); }

XFActionDelayTimeRandom* XFActionDelayTimeRandom::create(float minSeconds, float maxSeconds) {
    return createAutoreleased<XFActionDelayTimeRandom>(minSeconds, maxSeconds);
}
bool XFActionDelayTimeRandom::init(float minSeconds, float maxSeconds) {
    m_min = minSeconds;
    m_max = maxSeconds;
    // This draw only gives Delay a first length; startWithTarget replaces it at each start.
    return Delay::init(getNewDuration());
}
XFActionDelayTimeRandom* XFActionDelayTimeRandom::clone() const { return create(m_min, m_max); }
float XFActionDelayTimeRandom::getNewDuration() const {
    // With min 1 and max 1.5, n is 5000, and a draw of 1234 gives 1 + 0.1234 = 1.1234 seconds.
    const int n = static_cast<int>((m_max - m_min) * 10000);
    return m_min + static_cast<float>(XFUtils::randomInt(n)) / 10000;
}
void XFActionDelayTimeRandom::startWithTarget(engine::Node* target) {
    // Set before the base start, so that Delay begins the run with the new length in place.
    setDuration(getNewDuration());
    Delay::startWithTarget(target);
}
