#include "scene/hints/NoviceFinger.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/nodes/XFSprite.h"

using namespace engine;

NoviceFinger* NoviceFinger::create() { return createAutoreleased<NoviceFinger>(); }

bool NoviceFinger::init() {
    if (!XFLayer::init()) return false;
    m_finger = XFSprite::create(kImage);
    if (!m_finger) return false;
    setContentSize(Size(1363, 768));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_finger->setOpacity(0);
    addChild(m_finger, 10);
    setUserTag(kHiddenTag);
    return true;
}

void NoviceFinger::startMoveFingerTips(const Vec2& from, const Vec2& to, int times, float pause) {
    m_from = from;
    m_to = to;
    m_finger->stopAllActions();
    m_finger->setOpacity(0);
    if (times < 0) return;
    const Vec2 start = convertToNodeSpace(from);
    const Vec2 end = convertToNodeSpace(to);
    FiniteTimeAction* pass = Sequence::create({Place::create(start), CallFunction::create([this] {
                                                   m_finger->setVisible(true);
                                                   m_finger->setOpacity(255);
                                                   setUserTag(kShownTag);
                                               }),
                                               MoveTo::create(passSeconds(), end), FadeOut::create(0.1f),
                                               Delay::create(pause)});
    Action* action = times == 0 ? static_cast<Action*>(RepeatForever::create(pass))
                                : static_cast<Action*>(Repeat::create(pass, static_cast<unsigned int>(times)));
    action->setTag(kActionTag);
    m_finger->runAction(action);
}

void NoviceFinger::startPlayFingerAndDelayForever(const Vec2& from, const Vec2& to, float pause) {
    startMoveFingerTips(from, to, 2, 0);
    Action* again = Sequence::create({Delay::create(passSeconds() * 2 + 0.2f + pause), CallFunction::create([=] {
                                          startPlayFingerAndDelayForever(from, to, pause);
                                      })});
    again->setTag(kActionTag);
    runAction(again);
}

void NoviceFinger::delayStartMoveFingerTips(const Vec2& from, const Vec2& to, int times, float pause, float delay) {
    stopMoveFingerTips();
    Action* wait = Sequence::create(
        {Delay::create(delay), CallFunction::create([=] { startMoveFingerTips(from, to, times, pause); })});
    wait->setTag(kActionTag);
    runAction(wait);
}

void NoviceFinger::delayStartMoveFingerTipsForever(const Vec2& from, const Vec2& to, float pause, float delay) {
    stopMoveFingerTips();
    Action* wait = Sequence::create(
        {Delay::create(delay), CallFunction::create([=] { firstDelayMoveFingerForever(from, to, 2, pause, delay); })});
    wait->setTag(kActionTag);
    runAction(wait);
}

void NoviceFinger::firstDelayMoveFingerForever(const Vec2& from, const Vec2& to, int times, float pause, float delay) {
    const float period = delay + from.distance(to) / kSpeed * 2;
    startMoveFingerTips(from, to, times, pause);
    Action* again = RepeatForever::create(Sequence::create(
        {Delay::create(period), CallFunction::create([=] { startMoveFingerTips(from, to, times, pause); })}));
    again->setTag(kActionTag);
    runAction(again);
}

void NoviceFinger::delayStartBlinkFingerTipsForever(const Vec2& world, float pause) {
    m_finger->stopAllActions();
    m_finger->setAnchorPoint(Vec2(0.5f, 1));
    m_finger->setPosition(convertToNodeSpace(world));
    m_finger->setVisible(true);
    m_finger->setOpacity(255);
    setUserTag(kShownTag);
    FiniteTimeAction* blink = Repeat::create(
        Sequence::create({Delay::create(0.25f), Hide::create(), Delay::create(0.25f), Show::create()}), 4);
    Action* action = RepeatForever::create(Sequence::create({blink, Hide::create(), Delay::create(pause), Show::create()}));
    action->setTag(kActionTag);
    m_finger->runAction(action);
}

void NoviceFinger::stopMoveFingerTips() {
    stopAllActions();
    m_finger->stopAllActions();
    m_finger->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_finger->setOpacity(0);
    m_finger->setRotation(0);
    setUserTag(kHiddenTag);
    m_from = Vec2();
    m_to = Vec2();
}
