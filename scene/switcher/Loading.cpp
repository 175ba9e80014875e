/*
 * Runs a change of scene as a chain of steps handed from one callback to the next. gotoScene
 * settles the target and gotoPhase puts a loading layer on stage; once that layer's entry is
 * finished, delayed actions start the animation and then doLoading. The load phase empties caches,
 * starts the preload and ends in createAndShowNextScene, which builds the next node and passes it
 * to showNextScene. The file-wide state is the transition lock, the loading type and a visit
 * counter; gotoPhase takes the lock together with the back key, and endTransition gives both back.
 */
#include "scene/switcher/Loading.h"

#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FadeTransition.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Animation.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "framework/reset/GameReset.h"

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;

namespace {

// Delays and durations are in seconds, except kMinimumLoadMs, which is compared with millisecond
// clock readings.
constexpr float kAnimationDelay = 0.3f;
constexpr float kLoadDelay = 1.5f;
constexpr float kReleaseDelay = 0.1f;
constexpr int64_t kMinimumLoadMs = 1000;
constexpr float kOverlaySlideDuration = 0.5f;

// Both arrays are indexed by the same m_layoutChoice, so entries must stay paired, and their
// length must match the 2 passed to randomInt in init.
const char* const kLayoutFiles[2] = {"game/json/p061_loading1.json", "game/json/p062_loading2.json"};
const char* const kSkeletonNames[2] = {"ani_panda", "ani_animal"};

// Visits to grooming scenes since the last back-to-hub interstitial.
int s_groomingVisits = 0;

void replaceWithFade(Scene* scene) {
    if (auto* fade = engine::FadeTransition::create(Loading::kFadeDuration, scene)) {
        Director::getInstance()->replaceScene(fade);
    }
}

}  // namespace

bool Loading::s_isLoading = false;
int Loading::s_loadingType = 2;

namespace {
// The bool exists only so that the registration runs during static initialisation. The callback
// restores the starting values of the statics above, so a new static belongs in it too.
const bool s_reset = game_reset::add(game_reset::kScene, "Loading", [] {
    Loading::s_isLoading = false;
    Loading::s_loadingType = 2;
    s_groomingVisits = 0;
});
}  // namespace

Loading::Loading() = default;

// The listeners' callbacks hold a plain pointer to this layer, so they must not outlive it. onExit
// normally removes them already; this covers a layer destroyed without it, and a second removal
// returns at once.
Loading::~Loading() { removePreloadListeners(); }

// ------------------------------------------------------------------------------------ entry points

void Loading::gotoScene(GameNumber number, void* data, bool fromMiniGame) {
    (void)fromMiniGame;
    if (!PLoader::getLoader(number)) {
        // Nothing can be built for the number: the pet house is the one safe place to go.
        if (!PLoader::getLoader(kFallbackGameNumber)) {
            xflog::logLine("gotoScene", "no scene registered for", number);
            return;
        }
        xflog::logLine("gotoScene", "no scene registered, going to the pet house from", number);
        number = kFallbackGameNumber;
    }
    Common::sound.stopAllSounds();
    // Set before gotoPhase, which branches on it, so a type left over from an earlier direct use
    // of gotoPhase has no effect here.
    s_loadingType = 2;
    gotoPhase(number, data, kPhaseLoad);
}

Loading* Loading::gotoPhase(GameNumber number, void* data, Phase phase) {
    // Only phase 0 is refused, because a running transition re-enters here for its later phases
    // with the lock still set. It also means a gotoScene made during a transition is accepted and
    // replaces the one under way.
    if (s_isLoading && phase == kPhaseStart) return nullptr;
    s_isLoading = true;
    TQToolbar::setBackKeyEnabled(false);
    Director* director = Director::getInstance();

    // Type 1 has no layer that could end the transition later, so the lock is released here even
    // when no scene was made; the running scene then stays.
    if (s_loadingType == 1) {
        Scene* next = createNextScene(number, data);
        if (next) replaceWithFade(next);
        endTransition();
        return nullptr;
    }

    if (s_loadingType == 3) {
        Scene* running = director->getRunningScene();
        if (!running) {
            endTransition();
            return nullptr;
        }
        if (phase == kPhaseStart) {
            auto* layer = engine::createAutoreleased<Loading>(number, data, phase);
            if (!layer) {
                endTransition();
                return nullptr;
            }
            running->addChild(layer, kOverlayZOrder, kOverlayTag);
            return layer;
        }
        auto* overlay = dynamic_cast<Loading*>(running->getChildByTag(kOverlayTag));
        if (!overlay) {
            xflog::logLine("gotoPhase", "no loading overlay on the running scene");
            endTransition();
            return nullptr;
        }
        engine::RefPtr<Loading> keep(overlay);
        if (phase == kPhaseLoad) {
            // Everything but the overlay goes (cameras are not children here).
            std::vector<Node*> children = running->getChildren();
            // The loop walks a copy because removeChild changes the scene's own child list.
            for (Node* child : children) {
                if (child != overlay) running->removeChild(child, true);
            }
        }
        // The overlay keeps the number and data it was created with; those passed to this call are
        // not used for the load and finish phases.
        overlay->setPhase(phase);
        overlay->doLoading();
        return overlay;
    }

    // Type 2: the loading layer in a scene of its own.
    auto* layer = engine::createAutoreleased<Loading>(number, data, phase);
    if (!layer) {
        xflog::logLine("gotoPhase", "the loading layer cannot be made");
        endTransition();
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    replaceWithFade(scene);
    return layer;
}

Node* Loading::createNextSceneNode(GameNumber number, void* data) {
    PLoader* loader = PLoader::getLoader(number);
    if (!loader || !loader->getCreateSceneSelector()) return nullptr;
    return loader->getCreateSceneSelector()(data);
}

Scene* Loading::createNextScene(GameNumber number, void* data) {
    Node* node = createNextSceneNode(number, data);
    if (!node) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(node);
    return scene;
}

// Each path that gives up or finishes has to come through here, otherwise the back key stays off
// and phase 0 requests keep being refused.
void Loading::endTransition() {
    s_isLoading = false;
    TQToolbar::setBackKeyEnabled(true);
}

// ------------------------------------------------------------------------------------ the layer

bool Loading::init(GameNumber number, void* data, Phase phase) {
    if (!XFLayer::init()) return false;
    m_gameNumber = number;
    m_userData = data;
    m_phase = phase;
    m_loadStartTime = 0;
    m_startListener = nullptr;
    m_completeListener = nullptr;

    Director* director = Director::getInstance();
    const Size win = director->getWinSize();

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(Rect(0, 0, win.width, win.height), false);

    // On a wide screen the play area is the design size centred horizontally: a window 200 units
    // wider than the design gives an x origin of 100. Otherwise it is the director's visible area.
    if (Common::isWideScreenDevice()) {
        m_playAreaSize = Size(Common::kDesignWidth, Common::kDesignHeight);
        m_playAreaOriginX = (win.width - Common::kDesignWidth) * 0.5f;
        m_playAreaOriginY = 0;
    } else {
        m_playAreaSize = director->getVisibleSize();
        const Vec2 origin = director->getVisibleOrigin();
        m_playAreaOriginX = origin.x;
        m_playAreaOriginY = origin.y;
    }
    m_playAreaRect = Rect(m_playAreaOriginX, m_playAreaOriginY, m_playAreaSize.width, m_playAreaSize.height);

    m_layoutChoice = XFUtils::randomInt(2);
    m_layout = XFLayerJson::create(kLayoutFiles[m_layoutChoice]);
    if (m_layout) {
        m_layout->setIgnoreAnchorPointForPosition(false);
        m_layout->setAnchorPoint(Vec2(0.5f, 0));
        m_layout->setPosition(win.width * 0.5f, 0);
        // The overlay's layout waits one window height up, and doLoading slides it down to y 0.
        // For the other phases it is in place from the start.
        if (phase == kPhaseStart) m_layout->setPositionY(win.height);
        m_skeleton = m_layout->getSubSkeleton(kSkeletonNames[m_layoutChoice]);
        if (m_skeleton && m_layoutChoice == 0) m_skeleton->setPosition(m_playAreaRect.getMaxX(), 0);
        addChild(m_layout);
    }
    return true;
}

// The delays are nested, so doLoading runs 0.3 + 1.5 = 1.8 s after the fade in has finished.
void Loading::onEnterTransitionDidFinish() {
    XFLayer::onEnterTransitionDidFinish();
    requestInterstitial();
    runActionDelay(kAnimationDelay, [this] {
        playLoadingAnimation();
        runActionDelay(kLoadDelay, [this] { doLoading(); });
    });
}

void Loading::onExitTransitionDidStart() {
    // A later switch is replacing this loading scene: it must not show its own next scene any more.
    m_leaving = true;
    // Drops the layer's pending delays and the time-out check. Preload completions are events
    // rather than actions, which is why m_leaving is needed as well.
    stopAllActions();
    XFLayer::onExitTransitionDidStart();
}

void Loading::onExit() {
    XFLayer::onExit();
    removePreloadListeners();
    m_nextNode.reset();
}

// Example: after three counted visits, the next change to the pet house from anywhere but the home
// page finds 3 > 2, shows the back-to-hub placement and restarts at 0. After two visits it shows
// the other interstitial and the count stays at 2.
void Loading::requestInterstitial() {
    if (Common::isNeedShowCharboost(m_gameNumber)) {
        ++s_groomingVisits;
        XFUtils::showTovraCrossInterstitial();
    } else if (m_gameNumber == game_number::kPetHouse &&
               GameSaveData::getInstance()->getLastGameNumber() != game_number::kHomePage) {
        if (s_groomingVisits > 2) {
            s_groomingVisits = 0;
            Common::showChartBoost(kChartboostBackToHub, false, false);
        } else {
            XFUtils::showTovraCrossInterstitial();
        }
    }
}

void Loading::playLoadingAnimation() {
    if (m_layoutChoice == 0) {
        Common::sound.play("Common:loading2");
        if (m_skeleton) {
            m_skeleton->playAnimation("aniIn", false, 0);
            m_skeleton->addAnimation("aniIdle", true, 0, 0);
            const engine::Animation* walk = m_skeleton->getAnimation("aniIn");
            // The second sound is delayed by the length of "aniIn", to fall where the queued
            // "aniIdle" takes over. If the clip is not found the delay is 0.
            const float delay = walk ? walk->duration() : 0;
            Common::sound.play("panda:panda_05", 0, delay, false, nullptr, 1.0f);
        }
    } else {
        Common::sound.play("Common:loading1");
        if (m_skeleton) {
            m_skeleton->playAnimation("aniIdle01", false, 0);
            m_skeleton->addAnimation("aniIdle02", true, 0, 0);
        }
    }
}

// ------------------------------------------------------------------------------------ phases

void Loading::doLoading() {
    const Size win = Director::getInstance()->getWinSize();
    switch (m_phase) {
        case kPhaseStart: {
            if (!m_layout) {
                gotoPhase(m_gameNumber, m_userData, kPhaseLoad);
                break;
            }
            auto* move = engine::MoveTo::create(kOverlaySlideDuration, Vec2(m_layout->getPositionX(), 0));
            // Copied into locals so that the callback does not depend on this layer; gotoPhase
            // looks the overlay up again by its tag.
            GameNumber number = m_gameNumber;
            void* data = m_userData;
            m_layout->runAction(engine::Sequence::create(
                {engine::EaseBackOut::create(move),
                 engine::CallFunction::create([number, data] { gotoPhase(number, data, kPhaseLoad); })}));
            break;
        }
        case kPhaseLoad:
            // Noted before the release delay, so that 0.1 s counts towards the 1000 ms minimum.
            m_loadStartTime = XFUtils::millisecond();
            runActionDelay(kReleaseDelay, [this] {
                // The release comes first so that it cannot drop what the preload brings in, and
                // the common sounds are registered again after their records were cleared. With
                // nothing to preload, the next node is already built inside the second call.
                releaseResources();
                loadNextSceneResources();
                loadNextSceneSound();
            });
            break;
        case kPhaseFinish: {
            // Without a layout there is nothing to slide, so the step that would follow the
            // animation runs directly.
            if (!m_layout) {
                onLoadScene3StepCompleted();
                break;
            }
            auto* move = engine::MoveTo::create(kOverlaySlideDuration, Vec2(m_layout->getPositionX(), win.height));
            m_layout->runAction(engine::Sequence::create(
                {engine::EaseSineOut::create(move), engine::CallFunction::create([this] { onLoadScene3StepCompleted(); })}));
            break;
        }
    }
}

void Loading::releaseResources() {
    XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    XFUtils::releaseLastScreenShot();
    Director::getInstance()->purgeCachedData();
    Common::sound.clearAllExcept(std::vector<std::string>{});
}

void Loading::loadNextSceneSound() { Common::loadCommonEffect(); }

void Loading::createAndShowNextScene() {
    // Both the last completion and the time-out check can lead here. The flag is set before the
    // factory runs, so a failed creation is not tried again either.
    if (m_created || m_leaving) return;
    m_created = true;
    // The check repeats forever by itself; left running, it would log the time-out again every
    // second once past its limit.
    stopActionByTag(kTimeoutActionTag);

    Node* node = createNextSceneNode(m_gameNumber, m_userData);
    if (!node) node = createFallbackNode();
    if (!node) return;
    // The node has no parent yet, so this reference keeps it alive through the delay below.
    m_nextNode = node;

    const int64_t now = XFUtils::millisecond();
    // Example: a load phase begun at 5000 ms is due at 6000. A node ready at 5400 waits 0.6 s; one
    // ready at 6200 is shown at once.
    const int64_t due = m_loadStartTime + kMinimumLoadMs;
    if (now < due) {
        runActionDelay(static_cast<float>(due - now) / 1000.0f, [this] { showNextScene(m_nextNode.get()); });
    } else {
        showNextScene(node);
    }
}

Node* Loading::createFallbackNode() {
    xflog::logLine("createAndShowNextScene", "the scene cannot be made", m_gameNumber);
    if (m_gameNumber != kFallbackGameNumber) {
        // The member itself is changed so that later steps refer to the scene really shown. The
        // factory gets null because the user data was meant for the original target.
        m_gameNumber = kFallbackGameNumber;
        if (Node* node = createNextSceneNode(m_gameNumber, nullptr)) return node;
        xflog::logLine("createAndShowNextScene", "the scene cannot be made", m_gameNumber);
    }
    // Nowhere to go: the loading screen stays, but the game is no longer locked in a transition.
    endTransition();
    return nullptr;
}

void Loading::showNextScene(Node* node) {
    if (m_leaving || !node) return;
    engine::RefPtr<Node> keep(node);
    // Type 3 can remove this layer from its parent before gotoPhase returns, when there is no
    // layout to slide out. Holding a reference keeps the members valid until the end of the call.
    engine::RefPtr<Loading> self(this);
    if (s_loadingType == 3) {
        // Order 0 puts the new node beneath the overlay, which sits at kOverlayZOrder and then
        // slides away to reveal it.
        if (Scene* running = Director::getInstance()->getRunningScene()) running->addChild(node, 0);
        m_nextNode.reset();
        gotoPhase(m_gameNumber, m_userData, kPhaseFinish);
        return;
    }
    endTransition();
    Scene* scene = Scene::create();
    scene->addChild(node);
    replaceWithFade(scene);
    m_nextNode.reset();
}

void Loading::onLoadScene3StepCompleted() {
    // removeFromParent may release the last other reference to this layer while its method is
    // still running.
    engine::RefPtr<Loading> self(this);
    removeFromParent();
    endTransition();
}
