// Loading: the scene switcher and its loading screen. Every change of scene goes through
// Loading::gotoScene: it silences all sound, fades through black into a scene holding a loading
// layer that plays one of two short loading animations, empties the caches, starts the next
// scene's preload through the scene registry (PLoader) and waits for the preloader's start and
// completion events of the requests that preload made (and the layouts they nest; other requests
// are not counted), then creates the next scene through the registry and fades into it.
//
// Loading types: 2 (the loading layer in a scene of its own) is what gotoScene uses; 1 (a direct
// fade to the new scene) and 3 (the loading layer as an overlay on the running scene) are reached
// through gotoPhase after setting s_loadingType.
//
// Timeline of one type-2 change, from the call: 0 s sound stops, the back key is off and the fade
// into the loading scene begins (0.8 s); 0.8 s interstitial rules; 1.1 s loading animation and its
// sound; 2.6 s the load phase begins (its start time is noted); 2.7 s caches released, preload
// started; the next scene is created when the last preload completes (at once without a preload,
// or after ten 1.0 s checks without a completion); no earlier than 1000 ms after the load phase
// began the 0.8 s fade into it starts and the back key works again.
//
// Relies on the scene registry, the framework (XFLayer, XFLayerJson, XFSkeletonAnimation, the
// skeleton data cache, TQToolbar's class-wide back key, XFUtils), the services (Common::sound,
// GameSaveData) and the engine's director, fade transition, event dispatcher and caches.
// Threads: GL thread only (the preloader dispatches its events on the GL thread).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"
#include "scene/switcher/PLoader.h"

namespace engine {
class EventListenerCustom;
class Node;
class Scene;
}  // namespace engine
class XFLayerJson;
class XFSkeletonAnimation;

class Loading : public XFLayer {
public:
    enum Phase {
        kPhaseStart = 0,   // the overlay slides in (type 3)
        kPhaseLoad = 1,    // release caches, preload, create the next scene
        kPhaseFinish = 2,  // the overlay slides out (type 3)
    };

    static constexpr int kOverlayTag = 36214;
    static constexpr int kOverlayZOrder = 99999;
    static constexpr int kTimeoutActionTag = 1287;
    static constexpr float kFadeDuration = 0.8f;
    // Events of the layout preloader: one start per queued request, one completion for each start.
    static constexpr const char* kPreloadStartEvent = "AsyncPreloadStartNotification";
    static constexpr const char* kPreloadCompleteEvent = "AsyncPreloadCompleteNotification";
    // Logged (framework format "%s: %s") when ten checks in a row saw no completion.
    static constexpr const char* kTimeoutMessage = "loading error, wait async callback timeout.";
    // Where an unregistered number leads instead: the pet house.
    static constexpr GameNumber kFallbackGameNumber = game_number::kPetHouse;

    // A transition is running (set by gotoPhase, cleared when the next scene is shown).
    static bool s_isLoading;
    // 1 direct fade, 2 loading scene, 3 overlay; every gotoScene sets 2.
    static int s_loadingType;

    // The one entry for changing scene. A number without a registered scene logs and switches to
    // the pet house instead; when that has no record either, nothing happens (one log line).
    // `data` is handed unchanged to the scene's factory; `fromMiniGame` changes nothing.
    static void gotoScene(GameNumber number, void* data, bool fromMiniGame);
    // Starts or continues a transition by loading type. While a transition runs a request for
    // phase 0 is refused (null); phases 1 and 2 are never refused. Answers the loading layer made
    // or driven (not retained by the caller), or null.
    static Loading* gotoPhase(GameNumber number, void* data, Phase phase);
    // The registered factory's node for the number; null without a record, a factory, or when the
    // factory fails.
    static engine::Node* createNextSceneNode(GameNumber number, void* data);
    // A new empty scene (autoreleased) with the factory's node as its child; null when no node.
    static engine::Scene* createNextScene(GameNumber number, void* data);

    Loading();
    ~Loading() override;

    using XFLayer::init;
    // Builds the loading layer: swallows every touch over the whole window, one of the two
    // loading layouts chosen at random (its backdrop fills a wide window beside the play area). False only when the layer
    // itself cannot be made (a missing layout leaves the layer without animation).
    bool init(GameNumber number, void* data, Phase phase);

    // The work of the current phase.
    void doLoading();
    // Unused skeleton data, the last screenshot, the engine's unused cached data, every sound record.
    void releaseResources();
    // Starts the target's preload and waits for it (or creates the next scene at once).
    void loadNextSceneResources();
    // Registers the "Common" sounds again.
    void loadNextSceneSound();
    // Creates the next scene's node once and shows it no sooner than 1000 ms after the load phase
    // began. Later calls (a completion after the time-out) do nothing.
    void createAndShowNextScene();
    // Fades into the node's scene (type 2) or adds it under the overlay (type 3); ends the transition.
    void showNextScene(engine::Node* node);
    // Type 3: removes the overlay and ends the transition.
    void onLoadScene3StepCompleted();

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // ---- state, for tools and tests
    GameNumber getTargetGameNumber() const { return m_gameNumber; }
    Phase getPhase() const { return m_phase; }
    void setPhase(Phase phase) { m_phase = phase; }
    int64_t getLoadStartTime() const { return m_loadStartTime; }
    int getPendingPreloadCount() const { return m_pendingCount; }
    int getTimeoutPollCount() const { return m_pollCount; }
    int getLayoutChoice() const { return m_layoutChoice; }
    // The next scene's node has been made (it may still wait to be shown).
    bool hasCreatedNextScene() const { return m_created; }
    XFLayerJson* getLoadingLayout() const { return m_layout; }
    XFSkeletonAnimation* getLoadingSkeleton() const { return m_skeleton; }
    const engine::Rect& getPlayAreaRect() const { return m_playAreaRect; }

private:
    void playLoadingAnimation();
    void requestInterstitial();
    void removePreloadListeners();
    // The preloader's event being reported is one of this layer's requests.
    bool isOwnPreloadEvent() const;
    // Nothing was made for the target: fall back to the pet house once, else end the transition.
    engine::Node* createFallbackNode();
    static void endTransition();

    GameNumber m_gameNumber = 0;
    void* m_userData = nullptr;
    Phase m_phase = kPhaseLoad;
    int64_t m_loadStartTime = 0;
    int m_pendingCount = 0;
    int m_pollCount = 0;
    int m_preloadOwner = 0;                                     // the preloader's owner of this layer's requests
    engine::EventListenerCustom* m_startListener = nullptr;     // held by the dispatcher
    engine::EventListenerCustom* m_completeListener = nullptr;  // held by the dispatcher
    XFLayerJson* m_layout = nullptr;                            // a child
    engine::Size m_playAreaSize;
    engine::Rect m_playAreaRect;
    float m_playAreaOriginX = 0;
    float m_playAreaOriginY = 0;
    int m_layoutChoice = 0;
    XFSkeletonAnimation* m_skeleton = nullptr;  // inside the layout
    // The next scene's node from its creation until it is shown; dropped when the layer leaves
    // the stage first (a later switch replaced this one).
    engine::RefPtr<engine::Node> m_nextNode;
    // The next scene was created (a completion that arrives after the time-out is ignored).
    bool m_created = false;
    // The layer's scene is being replaced: it no longer shows its next scene.
    bool m_leaving = false;
};
