// GameApplication: the game's one application object. The host asks it for the GL context
// attributes, calls its launch once the view is ready, and tells it when the app goes to the
// background and comes back. The launch configures the engine (design resolution and policy,
// scale factors, language folder, frame interval), applies the store-name switches, runs the
// splash and starts the bridge, the session timer and the "Common" sounds. A return after an
// absence of 60 s or more starts a new session (resume interstitial on the store "GOOGLE_PLAY",
// then the session timer's delayed requests). The more-games sound listener is registered once
// per application object and dispatcher, and removed when the object goes, so that a second launch
// in one process (a host that launches again, the tests' relaunches) plays each sound once.
// Relies on engine/platform (Application, GLView), engine/director, engine/io (search paths),
// framework/bridge (XFUtils), services (Common, ConfigLanguageSetting, the sound controller),
// scene/base (g_isForVersionCode) and app/ (Splash, SessionTimer). GL thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/SessionTimer.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"

namespace engine {
class EventListenerCustom;
}

// Build switch: when true the launch switches ads off. False in the game.
extern const bool DEBUG_NO_ADS;

class GameApplication : public engine::Application {
public:
    static constexpr float kDesignWidth = 1363.0f;
    static constexpr float kDesignHeight = 768.0f;
    // An absence longer than this many milliseconds is a new session.
    static constexpr int64_t kShortAbsenceMs = 59999;
    static constexpr int kSessionRuleMs = 60000;
    // The bridge's native version number told to the host.
    static constexpr int kNativeVersion = 2;
    // The language the launch always sets (Chinese).
    static constexpr int kLaunchLanguage = 1;

    GameApplication();
    ~GameApplication() override;

    engine::GLContextAttrs glContextAttrs() const override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The asset folder of an engine language number ("zh-cn/" for 1 … "ar-sa/" for 12); empty
    // for any other number.
    static std::string languageFolder(int language);
    // Sound of a more-games dialog event ("show", "close", "selected"); empty for any other text.
    static std::string moreGameEventSound(const std::string& text);

    SessionTimer& getSessionTimer() { return m_sessionTimer; }
    int64_t getBackgroundTime() const { return m_backgroundTime; }

private:
    // Set at launch, so that a foreground notice without a background notice counts as short.
    int64_t m_backgroundTime = 0;
    SessionTimer m_sessionTimer;
    // The "tqMoreGameEvent" listener this object registered (kept, so that it can be told apart
    // from any other listener, even after its dispatcher is gone); null before the launch.
    engine::RefPtr<engine::EventListenerCustom> m_moreGameListener;
};
