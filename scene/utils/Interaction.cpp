/*
 * Builds preset node animations (press and release, idle loops, appearing, vanishing, attention
 * tips, moves and rising score labels) by choosing an action sequence from a kind and running it
 * on the node. Apart from the score labels, what is started carries a tag, and later calls use
 * that tag to find, replace or stop it. The scale that most presets work from is kept in the
 * node's XFBase, so a call that saves it changes what later presets scale towards. The full
 * methods take plain values; the Default variants read optional UnionData, where null picks a
 * default, and the variants that take one callback wrap it and go through them. A returned float
 * is the time in seconds until the sequence ends, delay included, or 0 when nothing was started.
 */
#include "scene/utils/Interaction.h"

#include <memory>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFLog.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFBase.h"
#include "services/Common.h"
#include "services/SoundTemplate.h"
#include "services/TQAudioController.h"

using engine::CallFunction;
using engine::FiniteTimeAction;
using engine::IntervalAction;
using engine::Node;
using engine::Vec2;

// Marks "no target given" for hide, which compares against it exactly; a real target at this very
// point would be read as none.
const Vec2 Interaction::kNoTarget(-9999, -9999);

namespace {

// A copy of the caller's callback, so one callback can serve several presets at once; an empty
// call when there is none.
FiniteTimeAction* callback(CallFunction* fn) {
    if (fn) return fn->clone();
    // The empty call lets every preset list its start and end steps without testing for null.
    return CallFunction::create(nullptr);
}

// Scale to the saved scale times (kx, ky).
IntervalAction* scaleTo(const XFBase* base, float duration, float kx, float ky) {
    // ScaleTo takes absolute scales, so the result depends on the saved scale and not on where the
    // node stands now: with a saved scale of 2, a factor of 1.1 goes to 2.2 even from 0. This is
    // what lets a preset set the scale to 0 first and still find its way back.
    return engine::ScaleTo::create(duration, base->getSavedScaleX() * kx, base->getSavedScaleY() * ky);
}
IntervalAction* scaleTo(const XFBase* base, float duration, float k) { return scaleTo(base, duration, k, k); }

IntervalAction* easeOut(IntervalAction* a) { return engine::EaseOut::create(a, 1.0f); }
IntervalAction* easeIn(IntervalAction* a) { return engine::EaseIn::create(a, 1.0f); }
IntervalAction* easeInOut(IntervalAction* a) { return engine::EaseInOut::create(a, 1.0f); }

// Runs `action` on the node after `delay` seconds, through a waiting action with `waitingTag`.
// The action is kept by the waiting action until it starts, and dropped with it when the wait is
// stopped. `before` runs just before the start (may be empty).
void runDelayed(Node* node, FiniteTimeAction* action, float delay, int waitingTag, std::function<void()> before = {}) {
    engine::RefPtr<FiniteTimeAction> held(action);
    // The action is started from a callback instead of being a step of this sequence because it
    // can be a RepeatForever, which has no end a sequence could time, and because it has to be
    // found under its own tag once it runs.
    auto* wait = engine::Sequence::create({engine::Delay::create(delay), CallFunction::create([node, held, before]() {
                                               if (before) before();
                                               node->runAction(held.get());
                                           })});
    // Stopping this tag during the wait cancels the start as well; once the action runs, only the
    // action's own tag stops it.
    wait->setTag(waitingTag);
    node->runAction(wait);
}

// A null node counts as not running, so isMove can hand its argument on unchecked.
bool running(const Node* node, int tag) { return node && node->getActionByTag(tag) != nullptr; }

// Default-variant readers: the value when present with the right tag, else the default.
float argFloat(const UnionData* d, float fallback) { return d && d->isFloat() ? d->getFloat() : fallback; }
int argInt(const UnionData* d, int fallback) { return d && d->isInt() ? d->getInt() : fallback; }
bool argBool(const UnionData* d, bool fallback) { return d && d->isBool() ? d->getBool() : fallback; }
std::string argString(const UnionData* d, const std::string& fallback) {
    return d && d->isString() ? d->getString() : fallback;
}
Vec2 argVec2(const UnionData* d, const Vec2& fallback) { return d && d->isVec2() ? d->getVec2() : fallback; }
// There is no fallback callback: absent or of another type gives null, which callback() turns into
// an empty call.
CallFunction* argCall(const UnionData* d) { return d && d->isCallFunc() ? d->getCallFunc() : nullptr; }

using Held = std::unique_ptr<UnionData>;

// The cue of a delayed linear move, with the sound table's values for it, when the table has it.
void playDelayedMoveSound() {
    if (isSoundExist(Interaction::kDelayedMoveSound)) Common::soundController().play(Interaction::kDelayedMoveSound);
}

}  // namespace

// ================================================================ change

float Interaction::change(Node* node, int kind, float delay, float factor, CallFunction* end) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return 0;
    if (isChange(node)) {
        node->stopAllActionsByTag(kInteractionTagChange);
        // The restore has to come before the save below: a press that interrupts another would
        // otherwise take a half-pressed scale as the new base, and the node would shrink a little
        // more each time.
        base->restoreSavedScale(0);
    }
    const float b = factor;
    engine::Sequence* seq = nullptr;
    if (kind == TQAniTypeChangePress) {
        base->saveCurrentScale();
        seq = engine::Sequence::create({engine::Delay::create(delay), scaleTo(base, 0.15f * b, 0.85f),
                                        scaleTo(base, 0.1f * b, 0.95f), scaleTo(base, 0.07f * b, 0.87f),
                                        scaleTo(base, 0.05f * b, 0.9f), callback(end)});
    } else if (kind == TQAniTypeChangeRelease) {
        seq = engine::Sequence::create({engine::Delay::create(delay), scaleTo(base, 0.15f * b, 1.05f),
                                        scaleTo(base, 0.1f * b, 0.95f), scaleTo(base, 0.07f * b, 1.03f),
                                        scaleTo(base, 0.05f * b, 1.0f), callback(end)});
    }
    // An unknown kind leaves the sequence null, so nothing is run and the caller gets a length of
    // 0.
    if (!seq) return 0;
    seq->setTag(kInteractionTagChange);
    node->runAction(seq);
    return static_cast<float>(seq->getDuration());
}

// Without arguments the animation starts at once, at normal speed and with no callback.
float Interaction::changeDefault(Node* node, int kind, UnionData* delay, UnionData* factor, UnionData* end) {
    return change(node, kind, argFloat(delay, 0), argFloat(factor, 1), argCall(end));
}

bool Interaction::isChange(Node* node) {
    return XFBase::convertToXFBase(node) && running(node, kInteractionTagChange);
}

// ================================================================ idle

void Interaction::idle(Node* node, int kind, float delay, float factor, CallFunction* action) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    node->stopAllActionsByTag(kInteractionTagIdle);
    node->stopAllActionsByTag(kInteractionTagIdleWaiting);
    // The scale at this moment becomes the base of the cycle and also the scale stopIdle returns
    // to. The steps are absolute multiples of it, so the loop does not drift however many rounds
    // it makes.
    base->saveCurrentScale();
    const float b = factor;
    std::vector<FiniteTimeAction*> cycle;
    switch (kind) {
        case TQAniTypeIdleBreathe:
            cycle = {scaleTo(base, 1.5f * b, 1.05f), scaleTo(base, 1.5f * b, 0.95f)};
            break;
        case TQAniTypeIdlePulse:
            cycle = {scaleTo(base, 0.8f * b, 1.1f), scaleTo(base, 0.8f * b, 1.0f)};
            break;
        case TQAniTypeIdleJelly: {
            // Pairs of x and y factors, half a second each at factor 1. With a saved scale of 2,
            // the third step reaches 2.1 wide and 1.9 high; the last step leads back into the
            // first when the loop repeats.
            const float steps[6][2] = {{1.0f, 1.04f}, {1.04f, 0.99f}, {1.05f, 0.95f},
                                       {1.0f, 0.96f}, {0.96f, 1.01f}, {0.95f, 1.05f}};
            for (const auto& s : steps) cycle.push_back(scaleTo(base, 0.5f * b, s[0], s[1]));
            break;
        }
        default:
            return;
    }
    // Being part of the repeated cycle, the callback runs at the end of every round, not just
    // once.
    cycle.push_back(callback(action));
    auto* forever = engine::RepeatForever::create(engine::Sequence::create(cycle));
    forever->setTag(kInteractionTagIdle);
    // The wait stays outside the loop, so the delay happens once and is not repeated between
    // rounds.
    if (delay > 0) {
        runDelayed(node, forever, delay, kInteractionTagIdleWaiting);
    } else {
        node->runAction(forever);
    }
}

void Interaction::idleDefault(Node* node, int kind, UnionData* delay, UnionData* factor, UnionData* action) {
    idle(node, kind, argFloat(delay, 0), argFloat(factor, 1), argCall(action));
}

// A delayed idle that has not begun yet already counts as idle.
bool Interaction::isIdle(Node* node) {
    return XFBase::convertToXFBase(node) &&
           (running(node, kInteractionTagIdle) || running(node, kInteractionTagIdleWaiting));
}

void Interaction::stopIdle(Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    node->stopAllActionsByTag(kInteractionTagIdle);
    node->stopAllActionsByTag(kInteractionTagIdleWaiting);
    // The loop can be cut at any point of its cycle, so the scale is set back directly. A node
    // whose idle was still waiting gets its saved scale set too.
    node->setScale(base->getSavedScaleX(), base->getSavedScaleY());
}

// ================================================================ show

float Interaction::show(Node* node, int kind, float delay, float factor, float fade, CallFunction* start,
                        CallFunction* end) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return 0;
    const float a = delay, b = factor, c = fade;
    engine::Sequence* seq = nullptr;
    switch (kind) {
        case TQAniTypeShowPop:
            node->setScale(0);
            node->setOpacity(255);
            // Overshoots to 1.1 of the saved scale and settles on it, 0.15 seconds times the
            // factor each way. With delay 0.5 and factor 2 the returned length is 0.5 + 0.3 + 0.3
            // = 1.1 seconds.
            seq = engine::Sequence::create({engine::Delay::create(a), callback(start), engine::Show::create(),
                                            easeOut(scaleTo(base, 0.15f * b, 1.1f)),
                                            easeOut(scaleTo(base, 0.15f * b, 1.0f)), callback(end)});
            break;
        case TQAniTypeShowFadeIn:
            node->setOpacity(0);
            seq = engine::Sequence::create({engine::Delay::create(a), callback(start), engine::Show::create(),
                                            engine::FadeIn::create(c * b), callback(end)});
            break;
        case TQAniTypeShowShrinkIn:
            node->setScale(base->getSavedScaleX() * 1.5f, base->getSavedScaleY() * 1.5f);
            node->setOpacity(0);
            seq = engine::Sequence::create(
                {callback(start), engine::Delay::create(a), engine::Show::create(),
                 engine::Spawn::create({easeIn(scaleTo(base, 0.2f * b, 1.0f)), engine::FadeIn::create(0.2f * b)}),
                 callback(end)});
            break;
        case TQAniTypeShowJellyPop:
            node->setScale(0);
            node->setOpacity(255);
            seq = engine::Sequence::create({engine::Delay::create(a), callback(start), engine::Show::create(),
                                            engine::EaseSineOut::create(scaleTo(base, 0.25f * b, 1.2f, 1.1f)),
                                            engine::EaseSineOut::create(scaleTo(base, 0.1f * b, 0.9f, 1.2f)),
                                            engine::EaseSineOut::create(scaleTo(base, 0.12f * b, 1.1f, 0.9f)),
                                            engine::EaseSineOut::create(scaleTo(base, 0.1f * b, 1.0f, 1.0f)),
                                            callback(end)});
            break;
        case TQAniTypeShowPopToScale:
            // The factor is the scale to reach here, not a duration factor.
            node->setScale(0);
            node->setOpacity(255);
            // The times are fixed and the saved scale is not used: a factor of 2 goes to 2.2 and
            // then 2, always within 0.3 seconds after the delay.
            seq = engine::Sequence::create({engine::Delay::create(a), callback(start), engine::Show::create(),
                                            easeOut(engine::ScaleTo::create(0.15f, b * 1.1f)),
                                            easeOut(engine::ScaleTo::create(0.15f, b)), callback(end)});
            break;
        default:
            return 0;
    }
    seq->setTag(kInteractionTagShow);
    node->runAction(seq);
    return static_cast<float>(seq->getDuration());
}

float Interaction::showDefault(Node* node, int kind, UnionData* delay, UnionData* factor, UnionData* fade,
                               UnionData* start, UnionData* end) {
    return show(node, kind, argFloat(delay, 0), argFloat(factor, 1), argFloat(fade, 0.3f), argCall(start),
                argCall(end));
}

float Interaction::showWithStartFunc(Node* node, int kind, CallFunction* start) {
    // The wrapper only has to outlive the call below, because the values are read during it and
    // the sequence gets its own copy of the callback.
    Held s(UnionData::create(start));
    return showDefault(node, kind, nullptr, nullptr, nullptr, s.get(), nullptr);
}

float Interaction::showWithEndFunc(Node* node, int kind, CallFunction* end) {
    Held e(UnionData::create(end));
    return showDefault(node, kind, nullptr, nullptr, nullptr, nullptr, e.get());
}

bool Interaction::isShow(Node* node) { return XFBase::convertToXFBase(node) && running(node, kInteractionTagShow); }

// ================================================================ hide

float Interaction::hide(Node* node, int kind, float delay, float duration, const Vec2& target, bool remove,
                        CallFunction* start, CallFunction* end) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return 0;
    const float c = duration, h = c / 2;
    FiniteTimeAction* body = nullptr;
    switch (kind) {
        case TQAniTypeHideShrinkAway: {
            // Without a target the node shrinks on the spot, because it then moves to the position
            // it has at the time of this call.
            const Vec2 to = target == kNoTarget ? node->getPosition() : target;
            body = engine::Spawn::create({engine::ScaleTo::create(h, 0), engine::MoveTo::create(h, to)});
            break;
        }
        case TQAniTypeHideFadeOut:
            body = engine::FadeOut::create(h);
            break;
        case TQAniTypeHideGrowAndFade:
            body = engine::Spawn::create({easeOut(scaleTo(base, h, 1.5f)), engine::FadeOut::create(h)});
            break;
        case TQAniTypeHidePulseAndHide:
            // The duration is the scale to reach here.
            body = engine::Sequence::create(
                {easeIn(engine::ScaleTo::create(0.15f, c * 1.1f)), easeIn(engine::ScaleTo::create(0.15f, c))});
            break;
        default:
            return 0;
    }
    // The end callback comes before Hide and the optional removal, so it still finds the node
    // visible and attached to its parent.
    std::vector<FiniteTimeAction*> parts = {engine::Delay::create(delay), callback(start), body, callback(end),
                                            engine::Hide::create()};
    // Removal has to be the last step, since it takes the node out of its parent and, with cleanup
    // on, stops the node's actions, this sequence included.
    if (remove) parts.push_back(engine::RemoveSelf::create(true));
    auto* seq = engine::Sequence::create(parts);
    seq->setTag(kInteractionTagHide);
    node->runAction(seq);
    return static_cast<float>(seq->getDuration());
}

// Without arguments the node vanishes where it stands in half a second and stays attached to its
// parent, hidden.
float Interaction::hideDefault(Node* node, int kind, UnionData* delay, UnionData* duration, UnionData* target,
                               UnionData* remove, UnionData* start, UnionData* end) {
    return hide(node, kind, argFloat(delay, 0), argFloat(duration, 1), argVec2(target, kNoTarget),
                argBool(remove, false), argCall(start), argCall(end));
}

float Interaction::hideWithStartFunc(Node* node, int kind, CallFunction* start) {
    Held s(UnionData::create(start));
    return hideDefault(node, kind, nullptr, nullptr, nullptr, nullptr, s.get(), nullptr);
}

float Interaction::hideWithEndFunc(Node* node, int kind, CallFunction* end) {
    Held e(UnionData::create(end));
    return hideDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, e.get());
}

bool Interaction::isHide(Node* node) { return XFBase::convertToXFBase(node) && running(node, kInteractionTagHide); }

// ================================================================ tip

void Interaction::tip(Node* node, int kind, float delay, int count, bool forever, float pause, float duration,
                      CallFunction* start, CallFunction* end) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    // Ends an earlier tip and a pending one, so at most one tip is active on the node.
    stopTip(node);
    const float f = duration, g = f / 2;
    const bool turning = kind == TQAniTypeTipShake || kind == TQAniTypeTipSwing;
    // A count below 1 means "use the preset's own": 4 swings for the turning kinds and 3 repeats
    // for the others. tipDefault relies on this by passing 0.
    const unsigned n = static_cast<unsigned>(count >= 1 ? count : (turning ? 4 : 3));
    FiniteTimeAction* body = nullptr;
    int tag = 0;
    switch (kind) {
        case TQAniTypeTipBounce:
            tag = kInteractionTagTip0;
            body = engine::Repeat::create(
                engine::Sequence::create({scaleTo(base, 0.15f * f, 1.1f), scaleTo(base, 0.15f * f, 1.0f)}), n);
            break;
        case TQAniTypeTipBlinkDown:
            tag = kInteractionTagTip1;
            body = engine::Sequence::create(
                {engine::FadeTo::create(0, 0), engine::Show::create(), engine::FadeTo::create(g, 76),
                 engine::Repeat::create(
                     engine::Sequence::create({engine::FadeTo::create(f, 204), engine::FadeTo::create(f, 76)}), n),
                 engine::FadeOut::create(g)});
            break;
        case TQAniTypeTipImageBlink: {
            XFSprite* sprite = dynamic_cast<XFSprite*>(node);
            // Only an XFSprite can swap its texture; for another node type nothing is started.
            if (!sprite) return;
            tag = kInteractionTagTip2;
            body = engine::Repeat::create(
                engine::Sequence::create(
                    {engine::Delay::create(g),
                     CallFunction::create([sprite]() { sprite->loadSpriteTextureAddSuffix("_", "blink", false); }),
                     engine::Delay::create(g),
                     CallFunction::create([sprite]() { sprite->loadSpriteTextureRemoveSuffix("_", false); })}),
                n);
            break;
        }
        case TQAniTypeTipBlinkUp:
            tag = kInteractionTagTip3;
            body = engine::Sequence::create(
                {engine::FadeTo::create(0, 255), engine::FadeTo::create(g, 204),
                 engine::Repeat::create(
                     engine::Sequence::create({engine::FadeTo::create(f, 76), engine::FadeTo::create(f, 204)}), n),
                 engine::FadeTo::create(g, 255)});
            break;
        case TQAniTypeTipShake:
            tag = kInteractionTagTip45;
            body = engine::Sequence::create(
                {engine::RotateBy::create(0.06f * f, 8),
                 engine::Repeat::create(engine::Sequence::create({engine::RotateBy::create(0.11f * f, -16),
                                                                  engine::RotateBy::create(0.11f * f, 16)}),
                                        n),
                 engine::RotateBy::create(0.06f * f, -8)});
            break;
        case TQAniTypeTipSwing: {
            tag = kInteractionTagTip45;
            auto sine = [](float d, float angle) { return engine::EaseSineInOut::create(engine::RotateBy::create(d, angle)); };
            body = engine::Sequence::create(
                {sine(g, 15), engine::Repeat::create(engine::Sequence::create({sine(f, -30), sine(f, 30)}), n),
                 sine(g, -15)});
            break;
        }
        case TQAniTypeTipGlow:
            tag = kInteractionTagTip6;
            body = engine::Repeat::create(engine::Sequence::create({engine::Show::create(), engine::FadeTo::create(g, 255),
                                                                    engine::FadeTo::create(g, 127)}),
                                          n);
            break;
        default:
            return;
    }
    FiniteTimeAction* action = nullptr;
    if (forever) {
        // One round is start callback, effect, end callback and pause, so both callbacks run again
        // in every round. The pause has no effect when the tip plays only once.
        std::vector<FiniteTimeAction*> round = {callback(start), body};
        // Keeps the glowing node hidden through the pause; the Show at the start of the next
        // round's effect brings it back.
        if (kind == TQAniTypeTipGlow) round.push_back(engine::Hide::create());
        round.push_back(callback(end));
        round.push_back(engine::Delay::create(pause));
        action = engine::RepeatForever::create(engine::Sequence::create(round));
    } else {
        action = engine::Sequence::create({callback(start), body, callback(end)});
    }
    // The tag goes on the outermost action, since that is the one the node runs and the one a
    // lookup by tag can find.
    action->setTag(tag);
    if (delay > 0) {
        runDelayed(node, action, delay, kInteractionTagTipWaiting);
    } else {
        node->runAction(action);
    }
}

// Without arguments the tip repeats forever with a 5 second pause between rounds; use tipNotRepeat
// for a single play.
void Interaction::tipDefault(Node* node, int kind, UnionData* delay, UnionData* count, UnionData* forever,
                             UnionData* pause, UnionData* duration, UnionData* start, UnionData* end) {
    tip(node, kind, argFloat(delay, 0), argInt(count, 0), argBool(forever, true), argFloat(pause, 5),
        argFloat(duration, 1), argCall(start), argCall(end));
}

void Interaction::tipNotRepeat(Node* node, int kind, UnionData* delay, UnionData* count, UnionData* pause,
                               UnionData* duration, UnionData* start, UnionData* end) {
    // False has to be passed explicitly, because tipDefault takes a missing value as true.
    Held once(UnionData::create(false));
    tipDefault(node, kind, delay, count, once.get(), pause, duration, start, end);
}

void Interaction::tipWithStartFunc(Node* node, int kind, CallFunction* start) {
    Held s(UnionData::create(start));
    tipDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, s.get(), nullptr);
}

void Interaction::tipWithEndFunc(Node* node, int kind, CallFunction* end) {
    Held e(UnionData::create(end));
    tipDefault(node, kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, e.get());
}

bool Interaction::isTip(Node* node) {
    if (!XFBase::convertToXFBase(node)) return false;
    // The waiting tag is included, so a tip counts as active from the call on and not only once
    // its delay has passed.
    for (int tag : {kInteractionTagTipWaiting, kInteractionTagTip0, kInteractionTagTip1, kInteractionTagTip2,
                    kInteractionTagTip3, kInteractionTagTip45, kInteractionTagTip6}) {
        if (running(node, tag)) return true;
    }
    return false;
}

// Stops the tip and undoes what an interrupted effect leaves behind. The branches are exclusive
// because tip stops the previous effect before it starts another, so at most one of these tags is
// in use.
void Interaction::stopTip(Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    // A tip that is still waiting has not touched the node yet, so stopping it needs no restoring.
    node->stopAllActionsByTag(kInteractionTagTipWaiting);
    if (running(node, kInteractionTagTip0)) {
        node->stopAllActionsByTag(kInteractionTagTip0);
        base->restoreSavedScale(0);
    } else if (running(node, kInteractionTagTip1)) {
        node->stopAllActionsByTag(kInteractionTagTip1);
        base->runActionFadeOut(0);
    } else if (running(node, kInteractionTagTip2)) {
        if (XFSprite* sprite = dynamic_cast<XFSprite*>(node)) {
            node->stopAllActionsByTag(kInteractionTagTip2);
            // The stop may fall in the half of a blink that shows the suffixed texture, so the
            // suffix is taken off here.
            sprite->loadSpriteTextureRemoveSuffix("_", false);
        }
    } else if (running(node, kInteractionTagTip3)) {
        node->stopAllActionsByTag(kInteractionTagTip3);
        base->runActionFadeIn(0);
    } else if (running(node, kInteractionTagTip45)) {
        node->stopAllActionsByTag(kInteractionTagTip45);
        // RotateBy turns are relative, so a cut-off shake or swing would leave its current tilt in
        // place and the next one would start from there.
        base->restoreSavedRotation(0);
    } else if (running(node, kInteractionTagTip6)) {
        node->stopAllActionsByTag(kInteractionTagTip6);
        base->restoreSavedRotation(0);
    }
}

// ================================================================ move

float Interaction::move(Node* node, int kind, const Vec2& target, float delay, float duration, const Vec2& offset,
                        float speed, CallFunction* start, CallFunction* end) {
    if (!node) return 0;
    node->stopAllActionsByTag(kInteractionTagMove);
    const Vec2 to(target.x + offset.x, target.y + offset.y);
    const float s = speed;
    // A duration of 0 or less picks the preset's own length. The speed then multiplies that time,
    // so a larger value is slower: the slow kind takes 0.5 seconds at speed 1 and 1 second at
    // speed 2.
    auto lengthOr = [duration](float fallback) { return duration > 0 ? duration : fallback; };
    engine::Sequence* seq = nullptr;
    switch (kind) {
        case TQAniTypeMoveEase:
        case TQAniTypeMoveSlow:
        case TQAniTypeMoveEase3: {
            const float d = lengthOr(kind == TQAniTypeMoveEase ? 0.2f : kind == TQAniTypeMoveSlow ? 0.5f : 0.3f);
            seq = engine::Sequence::create(
                {callback(start), easeInOut(engine::MoveTo::create(d * s, to)), callback(end)});
            break;
        }
        case TQAniTypeMoveLinear: {
            const float d = lengthOr(0.1f);
            seq = engine::Sequence::create({callback(start), engine::MoveTo::create(d * s, to), callback(end)});
            break;
        }
        case TQAniTypeMoveDrop: {
            const float d = lengthOr(1.0f);
            // The start height is 10 above the window's top edge plus half the node's height: a
            // window 1280 high and a node 100 high give 1280 + 50 + 10 = 1340.
            const float top = engine::Director::getInstance()->getWinSize().height +
                              node->getContentSize().height / 2 + 10;
            seq = engine::Sequence::create(
                {engine::Place::create(Vec2(to.x, top)), callback(start),
                 easeInOut(engine::MoveTo::create(0.24f * d * s, Vec2(to.x, to.y - 20))),
                 easeInOut(engine::MoveBy::create(0.18f * d * s, Vec2(0, 30))),
                 easeInOut(engine::MoveBy::create(0.13f * d * s, Vec2(0, -10))), callback(end)});
            break;
        }
        default:
            return 0;
    }
    seq->setTag(kInteractionTagMove);
    const float length = static_cast<float>(seq->getDuration());
    if (delay > 0) {
        std::function<void()> before;
        if (kind == TQAniTypeMoveLinear) before = playDelayedMoveSound;
        // The wait uses the same tag as the move itself, so isMove is true during the delay and
        // stopping that one tag cancels either phase.
        runDelayed(node, seq, delay, kInteractionTagMove, before);
        // The delay is added by hand because it belongs to the waiting action and is not part of
        // the sequence's own duration.
        return length + delay;
    }
    node->runAction(seq);
    return length;
}

// A missing duration becomes 0, which move reads as "use the preset's length".
float Interaction::moveDefault(Node* node, int kind, const Vec2& target, UnionData* delay, UnionData* duration,
                               UnionData* offset, UnionData* speed, UnionData* start, UnionData* end) {
    return move(node, kind, target, argFloat(delay, 0), argFloat(duration, 0), argVec2(offset, Vec2()),
                argFloat(speed, 1), argCall(start), argCall(end));
}

float Interaction::moveWithStartFunc(Node* node, int kind, const Vec2& target, CallFunction* start) {
    Held s(UnionData::create(start));
    return moveDefault(node, kind, target, nullptr, nullptr, nullptr, nullptr, s.get(), nullptr);
}

float Interaction::moveWithEndFunc(Node* node, int kind, const Vec2& target, CallFunction* end) {
    Held e(UnionData::create(end));
    return moveDefault(node, kind, target, nullptr, nullptr, nullptr, nullptr, nullptr, e.get());
}

float Interaction::moveDelayWithEndFunc(Node* node, int kind, const Vec2& target, float delay, CallFunction* end) {
    Held d(UnionData::create(delay));
    Held e(UnionData::create(end));
    return moveDefault(node, kind, target, d.get(), nullptr, nullptr, nullptr, nullptr, e.get());
}

bool Interaction::isMove(Node* node) { return running(node, kInteractionTagMove); }

// ================================================================ score

void Interaction::score(Node* node, int kind, const Vec2& offset, const std::string& font, int value, int count,
                        CallFunction* start) {
    if (!node) return;
    if (kind != TQAniTypeScoreRise && kind != TQAniTypeScoreRiseSlow) return;
    Node* parent = node->getParent();
    if (!parent) {
        xflog::logLine("Interaction::score", "the node has no parent");
        return;
    }
    // Only the plus sign has to be added, since to_string already writes the minus: 5 gives "+5",
    // 0 gives "0" and -3 gives "-3".
    const std::string text = std::string(value >= 1 ? "+" : "") + std::to_string(value);
    for (int i = 0; i < count; ++i) {
        const float size = kind == TQAniTypeScoreRise ? 30.0f : 36.0f;
        engine::Label* label = engine::Label::createWithTTF(text, font, size);
        if (!label) {
            // A bitmap font (the default one is) cannot open as a TrueType file.
            label = engine::Label::createWithBMFont(font, text);
        }
        if (!label) {
            xflog::logLine("Interaction::score", ("no label from font " + font));
            return;
        }
        label->setPosition(Vec2(node->getPosition().x + offset.x, node->getPosition().y + offset.y));
        label->setScale(0.8f);
        // Every label is created now but stays hidden until its own delay is over.
        label->setVisible(false);
        engine::Sequence* seq = nullptr;
        if (kind == TQAniTypeScoreRise) {
            label->setTextColor(engine::Color4B(255, 255, 0, 255));
            label->enableOutline(engine::Color4B(255, 125, 74, 255), 2);
            parent->addChild(label, 99999999);
            seq = engine::Sequence::create(
                {engine::Delay::create(0.35f * i), engine::Show::create(), callback(start),
                 engine::Spawn::create({engine::MoveBy::create(0.5f, Vec2(0, 50)), engine::FadeTo::create(0.5f, 30)}),
                 engine::RemoveSelf::create(true)});
        } else {
            parent->addChild(label, 10000);
            seq = engine::Sequence::create(
                {engine::Delay::create(1.5f * i), engine::Show::create(), callback(start),
                 engine::MoveBy::create(1.0f, Vec2(0, 30)),
                 engine::Spawn::create({engine::MoveBy::create(1.0f, Vec2(0, 30)), engine::FadeTo::create(1.0f, 30)}),
                 engine::RemoveSelf::create(true)});
        }
        label->runAction(seq);
    }
}

// Without arguments a single "+1" in the default score font rises from the node's position.
void Interaction::scoreDefault(Node* node, int kind, UnionData* offset, UnionData* font, UnionData* value,
                               UnionData* count, UnionData* start) {
    score(node, kind, argVec2(offset, Vec2()), argString(font, kDefaultScoreFont), argInt(value, 1),
          argInt(count, 1), argCall(start));
}
