// The scene base's heart board and the hearts a grooming step pays: the saved balance (capped),
// the analytics marks of earned hearts, and a heart that flies from the finished step to the board.
#include <cstdio>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/Animation.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/bridge/XFUtils.h"
#include "scene/base/PBase.h"
#include "services/Common.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"

namespace {

float animationLength(XFSkeletonAnimation* skeleton, const char* name) {
    const engine::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
    return animation ? animation->duration() : 0;
}

}  // namespace

void PBase::initHeartBoard() {
    m_heartBoard = XFLayerJson::create("game/json/heart_json.json");
    if (m_heartBoard) {
        m_heartBoard->setIgnoreAnchorPointForPosition(false);
        m_heartBoard->setAnchorPoint(engine::Vec2(0, 0));
        m_heartBoard->setPosition(m_areaRect.getMidX(), m_areaRect.getMaxY() - 50);
        addChild(m_heartBoard, 999999);
        if (XFLayer* touchArea = m_heartBoard->getSubLayer("heartLayer")) {
            touchArea->noClickMoveEffect();
            touchArea->setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onHeartTouchAble(n, e); });
            touchArea->setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onHeartWillMoveTo(n, e); });
            touchArea->setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onHeartTouchEnded(n, e); });
        }
        if (engine::Node* added = m_heartBoard->getSubNode("addNumLb")) added->setVisible(false);
        if (auto* particle = m_heartBoard->getSubParticle<engine::ParticleSystemQuad>("Particle")) particle->stopSystem();
        if (auto* heart = m_heartBoard->getSubSkeleton<XFSkeletonAnimation>("heart")) {
            heart->playAnimation("aniIdle", false);
            heart->setCompleteListener([heart](int, int) {
                const double roll = static_cast<double>(engine::lrand48()) / 2147483648.0;
                heart->playAnimation(roll < 0.1 ? "aniAct" : "aniIdle", false);
            });
        }
    }
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    if (settings.getInt(kKeyHeartNum, 0) == 0) settings.setInt(kKeyHeartNum, 0);

    m_heartStepValues.clear();
    const int number = getGameNumber();
    if (number >= 1 && number <= 6) {
        char key[8];
        std::snprintf(key, sizeof key, "p%03d", number);
        if (const HeartTemplate* row = ConfigDataTemplate<HeartTemplate>::Tem(key))
            GameSaveData::split(row->hearts, ":", m_heartStepValues);
    }
    updateHeart(0);
    if (m_heartBoard) m_heartBoard->setVisible(number != 12);
}

void PBase::createHeart(const engine::Vec2& point, int step) {
    if (step < 1 || step > static_cast<int>(m_heartStepValues.size())) return;
    const int value = std::atoi(m_heartStepValues[static_cast<size_t>(step - 1)].c_str()) + XFUtils::randomInt(11) - 5;

    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    const int total = settings.getInt(kKeyHeartNum, 0) + value;
    int earned = value;
    if (total > kHeartCap - 1) {
        settings.setInt(kKeyHeartNum, kHeartCap);
        earned = 0;
    } else {
        settings.setInt(kKeyHeartNum, total);
    }
    int mark = settings.getInt(kKeyGotHeartMax, kHeartMarkStep);
    const int got = settings.getInt(kKeyGotHeartNum, 0);
    if (got + earned >= mark) {
        char text[32];
        std::snprintf(text, sizeof text, "heartGet%d", mark);
        XFUtils::umengEvent1("heartToGet", text);
        mark += kHeartMarkStep;
    }
    settings.setInt(kKeyGotHeartMax, mark);
    settings.setInt(kKeyGotHeartNum, got + earned);

    auto* heart = m_heartBoard ? m_heartBoard->getSubSkeleton<XFSkeletonAnimation>("heart") : nullptr;
    engine::Node* parent = heart ? heart->getParent() : nullptr;
    if (!parent) {
        updateHeart(earned);
        return;
    }
    XFBase* copy = heart->cloneToNode(parent, -99999, false, true);
    auto* clone = copy ? dynamic_cast<XFSkeletonAnimation*>(copy->nodeInstance()) : nullptr;
    if (!clone) {
        updateHeart(earned);
        return;
    }
    clone->setPosition(heart->getPosition());
    clone->setLocalZOrder(999);
    clone->saveCurrentPosition();
    clone->setPosition(parent->convertToNodeSpace(point));
    clone->setCompleteListener(nullptr);
    clone->stopAllAnimation();
    clone->playAnimation("aniAct", false);
    const engine::Vec2 home = clone->getSavedPosition();
    clone->runActionDelay(animationLength(clone, "aniAct"), [this, clone, home, earned] {
        clone->playAnimation("aniIdle", true);
        clone->runAction(engine::Sequence::create({
            engine::Delay::create(0.3f),
            engine::EaseSineOut::create(engine::MoveTo::create(0.5f, home)),
            engine::FadeOut::create(0.1f),
            engine::CallFunction::create([this, clone, earned] { heartArrived(clone, earned); }),
        }));
    });
}

void PBase::heartArrived(engine::Node* clone, int earned) {
    updateHeart(earned);
    if (auto* heart = m_heartBoard ? m_heartBoard->getSubSkeleton<XFSkeletonAnimation>("heart") : nullptr)
        heart->playAnimation("aniRise", false);
    Common::sound.play("Common:star");
    clone->removeFromParent();
}

void PBase::updateHeart(int added) {
    if (!m_heartBoard) return;
    if (auto* balance = m_heartBoard->getSubLabel<engine::Label>("heartNum"))
        balance->setString(std::to_string(engine::SavedSettings::getInstance().getInt(kKeyHeartNum, 0)));
    if (added < 1) return;
    if (auto* label = m_heartBoard->getSubLabel<engine::Label>("addNumLb")) {
        const engine::Vec2 home = label->getPosition();
        label->setVisible(true);
        label->setOpacity(0);
        label->setString("+" + std::to_string(added));
        label->runAction(engine::Sequence::create({
            engine::Spawn::create({engine::EaseSineOut::create(engine::MoveBy::create(1, engine::Vec2(0, 30))),
                                   engine::EaseSineOut::create(engine::FadeIn::create(1))}),
            engine::CallFunction::create([label, home] {
                label->setOpacity(0);
                label->setVisible(false);
                label->setPosition(home);
            }),
        }));
    }
    if (auto* particle = m_heartBoard->getSubParticle<engine::ParticleSystemQuad>("Particle")) particle->resetSystem();
}

void PBase::updateHeartCallBack(int added) {
    updateHeart(added);
}

bool PBase::onHeartTouchAble(engine::Node*, XFTouchEvent*) {
    return true;
}

bool PBase::onHeartWillMoveTo(engine::Node*, XFTouchEvent*) {
    return false;
}

void PBase::onHeartTouchEnded(engine::Node*, XFTouchEvent*) {}
