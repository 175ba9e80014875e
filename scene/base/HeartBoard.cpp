/*
 * Puts the heart display into a scene and carries a step's reward from the table to the screen.
 * build comes first: it sets the board pointer and the step table that the other methods read.
 * payStep needs only the table and changes the saved balance, while flyHeart, celebrate and show
 * deal with what the player sees and hear nothing of the amount unless the caller passes it on.
 * The visual methods tolerate a null board.
 */
#include "scene/base/HeartBoard.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"
#include "services/HeartBalance.h"
#include "services/PetTable.h"

namespace {

constexpr const char* kLayoutFile = "game/json/heart_json.json";
constexpr int kBoardZ = 999999;
constexpr int kCloneZ = 999;
constexpr float kBoardBelowTop = 50;
// The layout's children span x -150 to 150 around its corner.
constexpr float kBoardHalfWidth = 150;
// In a grooming scene the board stands at the top left, its left edge this far from the area's
// left, beside the back button: the pets stand and zoom around the middle, and the board at the top
// centre covered a head whenever a zoom brought it to the top. Other scenes keep it at the top
// centre.
constexpr float kGroomingBoardLeft = 110;
// Chance that the idle heart acts instead of idling once more.
constexpr double kActChance = 0.1;

}  // namespace

void HeartBoard::build(engine::Node* scene, const engine::Rect& area, GameNumber number, TouchHandlers handlers) {
    m_board = XFLayerJson::create(kLayoutFile);
    if (m_board && scene) {
        m_board->setIgnoreAnchorPointForPosition(false);
        m_board->setAnchorPoint(engine::Vec2(0, 0));
        // With an area starting at x 0 a grooming board stands at 0 + 110 + 150 = 260, so its
        // children span 110 to 410.
        const float x = game_number::isGroomingScene(number) ? area.getMinX() + kGroomingBoardLeft + kBoardHalfWidth
                                                             : area.getMidX();
        m_board->setPosition(x, area.getMaxY() - kBoardBelowTop);
        scene->addChild(m_board, kBoardZ);
        if (XFLayer* touchArea = m_board->getSubLayer("heartLayer")) {
            touchArea->noClickMoveEffect();
            touchArea->setOnTouchAble(std::move(handlers.touchAble));
            touchArea->setOnWillMoveTo(std::move(handlers.willMoveTo));
            touchArea->setOnTouchEnded(std::move(handlers.touchEnded));
        }
        if (engine::Node* added = m_board->getSubNode("addNumLb")) added->setVisible(false);
        // Stopped at load so that the particles run only once show restarts them.
        if (auto* particle = m_board->getSubParticle<engine::ParticleSystemQuad>("Particle")) particle->stopSystem();
        if (auto* heart = m_board->getSubSkeleton<XFSkeletonAnimation>("heart")) {
            heart->playAnimation("aniIdle", false);
            // Each animation plays once and its end picks the next, which keeps the heart going
            // without a timer. The roll lies in [0, 1): 0.05 gives "aniAct", 0.5 gives "aniIdle".
            // The "aniRise" of celebrate returns to idling through this listener too.
            heart->setCompleteListener([heart](int, int) {
                const double roll = static_cast<double>(engine::lrand48()) / 2147483648.0;
                heart->playAnimation(roll < kActChance ? "aniAct" : "aniIdle", false);
            });
        }
    } else {
        // Also reached when the layout loaded but the scene is null: the pointer does not own the
        // board, so one without a parent must not be kept.
        m_board = nullptr;
    }
    // Outside the branch because payStep works on the balance even when there is no board.
    HeartBalance::ensureSaved();

    // Emptied first, so a scene without a table row leaves no steps and payStep refuses them all.
    m_stepValues.clear();
    if (game_number::isGroomingScene(number)) {
        // Number 7 gives "p007"; the buffer holds the letter, up to six digits and the end mark.
        char key[8];
        std::snprintf(key, sizeof key, "p%03d", number);
        if (const HeartTemplate* row = ConfigDataTemplate<HeartTemplate>::Tem(key))
            GameSaveData::split(row->hearts, ":", m_stepValues);
    }
}

bool HeartBoard::payStep(int step, int* earned) {
    *earned = 0;
    if (step < 1 || step > static_cast<int>(m_stepValues.size())) return false;
    // A table value of 20 pays between 15 and 25.
    const int value = std::atoi(m_stepValues[static_cast<size_t>(step - 1)].c_str()) + XFUtils::randomInt(11) - 5;
    const HeartBalance::Earning earning = HeartBalance::earn(value);
    *earned = earning.earned;
    return earning.saved;
}

// Returns as soon as the flight is set up; only `arrived` tells that the heart has landed.
bool HeartBoard::flyHeart(const engine::Vec2& point, std::function<void()> arrived) {
    auto* heart = m_board ? m_board->getSubSkeleton<XFSkeletonAnimation>("heart") : nullptr;
    engine::Node* parent = heart ? heart->getParent() : nullptr;
    if (!parent) return false;
    XFBase* copy = heart->cloneToNode(parent, -99999, false, true);
    auto* clone = copy ? dynamic_cast<XFSkeletonAnimation*>(copy->nodeInstance()) : nullptr;
    if (!clone) return false;
    clone->setPosition(heart->getPosition());
    clone->setLocalZOrder(kCloneZ);
    // The order matters: the clone first stands on the board's heart and saves that place as its
    // target, and only then jumps to the start point. Saving after the jump would leave it nowhere
    // to fly.
    clone->saveCurrentPosition();
    clone->setPosition(parent->convertToNodeSpace(point));
    clone->setCompleteListener(nullptr);
    clone->stopAllAnimation();
    clone->playAnimation("aniAct", false);
    const engine::Vec2 home = clone->getSavedPosition();
    // Once "aniAct" has had its time, the clone waits 0.3 s, moves for 0.5 s and fades for 0.1 s,
    // so `arrived` runs about 0.9 s later.
    clone->runActionDelay(GameUtils::animationDuration(clone, "aniAct"), [clone, home, arrived = std::move(arrived)] {
        clone->playAnimation("aniIdle", true);
        clone->runAction(engine::Sequence::create({
            engine::Delay::create(0.3f),
            engine::EaseSineOut::create(engine::MoveTo::create(0.5f, home)),
            engine::FadeOut::create(0.1f),
            engine::CallFunction::create([clone, arrived] {
                // Called before the removal, since the clone holds the running action that this
                // callback belongs to.
                if (arrived) arrived();
                clone->removeFromParent();
            }),
        }));
    });
    return true;
}

void HeartBoard::celebrate() {
    if (auto* heart = m_board ? m_board->getSubSkeleton<XFSkeletonAnimation>("heart") : nullptr)
        heart->playAnimation("aniRise", false);
    Common::sound.play("Common:star");
}

void HeartBoard::show(int added) {
    if (!m_board) return;
    // Reads the stored balance, so a payment must be made before this call to appear.
    if (auto* balance = m_board->getSubLabel<engine::Label>("heartNum"))
        balance->setString(std::to_string(HeartBalance::balance()));
    if (added < 1) return;
    if (auto* label = m_board->getSubLabel<engine::Label>("addNumLb")) {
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
    if (auto* particle = m_board->getSubParticle<engine::ParticleSystemQuad>("Particle")) particle->resetSystem();
}
