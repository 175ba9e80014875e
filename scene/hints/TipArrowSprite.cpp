#include "scene/hints/TipArrowSprite.h"

#include <cmath>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "scene/utils/UnionData.h"

using namespace engine;

namespace {

constexpr float kDegToRad = 0.017453292f;

// A number given as a float or an integer; `fallback` when absent or of another kind.
float numberOr(const UnionData* value, float fallback) {
    if (!value) return fallback;
    if (value->isFloat()) return value->getFloat();
    if (value->isInt()) return static_cast<float>(value->getInt());
    return fallback;
}

// Fade in 0.15 s, wait 0.7 s, fade out 0.15 s: the blink that rides along a slide or a turn.
FiniteTimeAction* blinkOnce() {
    return Sequence::create({FadeIn::create(0.15f), Delay::create(0.7f), FadeOut::create(0.15f)});
}

}  // namespace

bool TipArrowSprite::initArrow(const std::string& file) {
    if (!initWithFile(file, true)) return false;
    setVisible(false);
    setOpacity(0);
    return true;
}

TipArrowSprite* TipArrowSprite::create(const char* file, const Vec2& position, float rotation, float scale) {
    auto* arrow = engine::createAutoreleasedWith(
        new TipArrowSprite(), [&](TipArrowSprite* object) { return object->initArrow(file ? file : kDefaultImage); });
    if (!arrow) return nullptr;
    arrow->setPosition(position);
    arrow->setRotation(rotation);
    arrow->setScale(scale);
    arrow->saveCurrentProperties();
    return arrow;
}

TipArrowSprite* TipArrowSprite::create(XFSprite* sprite) {
    if (!sprite) return nullptr;
    auto* arrow = engine::createAutoreleasedWith(
        new TipArrowSprite(), [&](TipArrowSprite* object) { return object->initArrow(sprite->getSpriteFileName()); });
    if (!arrow) return nullptr;
    XFBase::copyProperties(sprite, arrow, true);
    arrow->setVisible(false);
    arrow->setOpacity(0);
    arrow->setLocalZOrder(sprite->getLocalZOrder());
    arrow->saveCurrentProperties();
    sprite->removeFromParentAndCleanup(true);
    return arrow;
}

void TipArrowSprite::updateRotation(float degrees) {
    setRotation(degrees);
    saveCurrentRotation();
}

void TipArrowSprite::updatePosition(const Vec2& position) {
    setPosition(position);
    saveCurrentPosition();
}

void TipArrowSprite::updateScale(float scale) {
    setScale(scale);
    saveCurrentScale();
}

void TipArrowSprite::stopTipAni() {
    stopAllActions();
    setScaleX(getSavedScaleX());
    setScaleY(getSavedScaleY());
    setPosition(getSavedPosition());
    setRotation(getSavedRotation());
    setVisible(false);
    setOpacity(0);
}

void TipArrowSprite::resetMoveDistance(float distance) { m_moveDistance = -std::fabs(distance); }

void TipArrowSprite::playTipAniDefault(int kind, const UnionData* forever, const UnionData* firstDelay,
                                       const UnionData* pause) {
    const bool repeat = forever && forever->isBool() ? forever->getBool() : true;
    playTipAni(kind, repeat, numberOr(firstDelay, 0), numberOr(pause, 3), 1);
}

void TipArrowSprite::playTipAni(int kind, bool forever, float firstDelay, float pause, float turnTime) {
    stopTipAni();
    const float s = getSavedScale();
    const float r = getRotation();
    const float c = std::cos(r * kDegToRad);
    const float n = std::sin(r * kDegToRad);
    const float d = m_moveDistance;
    const float aimed = getSavedRotation() + m_rotationCorrection;

    FiniteTimeAction* cycle = nullptr;
    switch (kind) {
        case kTQAniArrowNudge: {
            auto* nudge = Sequence::create({MoveBy::create(0.2f, Vec2(-10 * c, 10 * n)),
                                            MoveBy::create(0.2f, Vec2(10 * c, -10 * n))});
            cycle = Sequence::create({Show::create(), RotateTo::create(0, aimed), FadeIn::create(0.15f),
                                      Repeat::create(nudge, 3), FadeOut::create(0.15f), Hide::create()});
            break;
        }
        case kTQAniArrowPulse: {
            setRotation(0);
            auto* pulse = Sequence::create({ScaleTo::create(0.2f, 1.1f * s), ScaleTo::create(0.2f, s)});
            cycle = Sequence::create({Show::create(), FadeIn::create(0.15f), Repeat::create(pulse, 3),
                                      FadeOut::create(0.15f), Hide::create()});
            break;
        }
        case kTQAniArrowSlide: {
            auto* slide = Sequence::create({Show::create(), RotateTo::create(0, aimed),
                                            Spawn::create({MoveBy::create(1.0f, Vec2(d * c, -d * n)), blinkOnce()}),
                                            MoveBy::create(0, Vec2(-d * c, d * n)), Hide::create(),
                                            Delay::create(0.5f)});
            cycle = Repeat::create(slide, 3);
            break;
        }
        case kTQAniArrowTurn: {
            const float angle = isFlippedX() ? -45.0f : 45.0f;
            auto* turn = Sequence::create({Show::create(),
                                           Spawn::create({RotateBy::create(turnTime, angle), blinkOnce()}),
                                           RotateBy::create(0, -angle), Hide::create(), Delay::create(0.5f)});
            cycle = Repeat::create(turn, 3);
            break;
        }
        case kTQAniArrowJump:
            cycle = Sequence::create({Show::create(), FadeTo::create(0, 255), Delay::create(0.5f),
                                      JumpBy::create(1.5f, Vec2(300, 0), 100, 1), Delay::create(0.5f),
                                      JumpBy::create(1.5f, Vec2(-300, 0), 100, 1), Delay::create(0.5f),
                                      FadeTo::create(0, 0), Hide::create()});
            break;
        default:
            return;
    }

    Action* action = forever ? static_cast<Action*>(RepeatForever::create(Sequence::create({cycle, Delay::create(pause)})))
                             : static_cast<Action*>(cycle);
    if (firstDelay != 0) {
        RefPtr<Action> held(action);
        runAction(Sequence::create({Delay::create(firstDelay), CallFunction::create([this, held]() {
                                        runAction(held.get());
                                    })}));
        return;
    }
    runAction(action);
}

void TipArrowSprite::onEnter() {
    XFSprite::onEnter();
    saveCurrentProperties();
}
