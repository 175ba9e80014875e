/*
 * Brings the engine up in a fixed order and keeps the clock that tells a short absence from a new
 * session. The launch needs its view first, because the scale factors are read from the resolution
 * set on it, and it puts the language folder and the store switches in place before the splash is
 * created. Launch and background notice both stamp m_backgroundTime; the foreground notice
 * subtracts it from the current time. The launch and the destructor both ask the dispatcher
 * whether it still holds the sound listener before they act on it.
 */
#include "app/GameApplication.h"

#include "app/Splash.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Files.h"
#include "engine/platform/GLView.h"
#include "framework/bridge/XFUtils.h"
#include "scene/base/PBase.h"
#include "services/Common.h"
#include "services/ConfigLanguageSetting.h"
#include "services/TQAudioController.h"

const bool DEBUG_NO_ADS = false;

namespace {
constexpr const char* kTag = "XFUtils";
constexpr const char* kMoreGameEvent = "tqMoreGameEvent";
constexpr const char* kStoreChinaTelecom = "China_Telecom";
constexpr const char* kStoreXiaomi = "XIAOMI";
constexpr const char* kStoreGooglePlay = "GOOGLE_PLAY";
}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    // The dispatcher outlives the application in a process that launches again: the listener
    // goes with its object, or the next launch's sounds would play twice.
    engine::Director* director = engine::Director::peekInstance();
    engine::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    // The current dispatcher may not be the one the listener was registered with, so it is asked
    // first whether it holds this listener.
    if (dispatcher && m_moreGameListener && dispatcher->hasEventListener(m_moreGameListener.get()))
        dispatcher->removeEventListener(m_moreGameListener.get());
}

engine::GLContextAttrs GameApplication::glContextAttrs() const {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    return attrs;
}

std::string GameApplication::languageFolder(int language) {
    static const char* const kFolders[] = {"zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
                                           "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/"};
    // Numbers count from 1 while the array counts from 0: language 3 reads index 2, "it-it/", and
    // 0 or 13 gives the empty string. A folder added to the array needs the upper limit raised
    // with it.
    if (language < 1 || language > 12) return std::string();
    return kFolders[language - 1];
}

// The match is exact and case-sensitive, so "Show" gives the empty string, which the listener
// takes as nothing to play.
std::string GameApplication::moreGameEventSound(const std::string& text) {
    if (text == "show") return "Common:popup";
    if (text == "close") return "Common:close";
    if (text == "selected") return "Common:button";
    return std::string();
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getOpenGLView();
    // A view already set on the director is kept; one of the design size is created only when
    // there is none.
    if (!view) {
        view = engine::GLView::create(engine::Size(kDesignWidth, kDesignHeight));
        director->setOpenGLView(view);
    }
    director->setProjection2D();

    // The wide-screen test is on the window itself: once a design resolution is set, the
    // director's window size is that of the design and no longer tells a wide screen.
    const engine::ResolutionPolicy policy = engine::View::policyForFrame(view->getFrameSize());
    view->setDesignResolutionSize(engine::Size(kDesignWidth, kDesignHeight), policy);
    const engine::Size visible = director->getVisibleSize();
    const engine::Size design = view->getDesignResolutionSize();
    // Both sizes are read back after the policy has been applied, so the factors must be computed
    // after setDesignResolutionSize. A visible width of 1704 over a design width of 1363 gives
    // about 1.25.
    TO_SCALE_WIDTH = visible.width / design.width;
    TO_SCALE_HEIGHT = visible.height / design.height;

    ConfigLanguageSetting::instance()->setCurLanguage(kLaunchLanguage);
    const std::string folder = languageFolder(ConfigLanguageSetting::instance()->getCurLanguage());
    if (!folder.empty()) {
        engine::Files& files = engine::Files::getInstance();
        // Front of the path once, however often the launch runs in one process.
        std::vector<std::string> paths = files.getSearchPaths();
        // erase returns the iterator after the removed entry, so the loop steps on by itself only
        // when it keeps one. With the folder "zh-cn/", {"a/", "zh-cn/", "b/"} shrinks to {"a/",
        // "b/"}, and the insert below makes it {"zh-cn/", "a/", "b/"}.
        for (auto it = paths.begin(); it != paths.end();) it = (*it == folder) ? paths.erase(it) : it + 1;
        paths.insert(paths.begin(), folder);
        files.setSearchPaths(paths);
    }

    XFUtils::setTovraNativeAndroidVersion(kNativeVersion);
    // Ads go off for one store name and on for another; with a different name the setting stays as
    // it was. DEBUG_NO_ADS is applied later in the launch and so overrides either result.
    if (XFUtils::getPlatformStoreName() == kStoreChinaTelecom) {
        g_isForVersionCode = true;
        XFUtils::setAdsDisabled(true);
    }
    if (XFUtils::getPlatformStoreName() == kStoreXiaomi) XFUtils::setAdsDisabled(false);

    director->setStatsDisplay(false);
    director->setFrameInterval(1.0 / 60.0);
    director->runWithScene(Splash::createScene());

    XFUtils::start();
    XFUtils::randomize();
    m_backgroundTime = XFUtils::millisecond();
    m_sessionTimer.sessionStart();
    Common::loadCommonEffect();
    if (DEBUG_NO_ADS) XFUtils::setAdsDisabled(true);
    XFUtils::setMoreGameEventCallbackEnabled();
    // Once per dispatcher: a launch that runs again keeps the listener it registered before.
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    if (!m_moreGameListener || !dispatcher->hasEventListener(m_moreGameListener.get())) {
        // The lambda captures nothing, so it does not depend on this object being alive. The user
        // data is cast without a runtime check: whoever dispatches this event has to pass an
        // engine::Value or null.
        m_moreGameListener = dispatcher->addCustomEventListener(kMoreGameEvent, [](engine::EventCustom* event) {
            const auto* value = event ? static_cast<const engine::Value*>(event->getUserData()) : nullptr;
            const std::string sound = value ? moreGameEventSound(value->asString()) : std::string();
            if (!sound.empty()) Common::sound.play(sound);
        });
    }
    engine::logf(engine::kLogDebug, kTag, "%s: %s", "applicationDidFinishLaunching", "-- APP TARGET Google --");
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    XFUtils::pauseSound3x();
    m_backgroundTime = XFUtils::millisecond();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    XFUtils::resumeSound();
    const int64_t absence = XFUtils::millisecond() - m_backgroundTime;
    // In whole milliseconds this means 60000 or more: an absence of 59999 continues the old
    // session, one of 60000 starts a new one.
    if (absence > kShortAbsenceMs) {
        if (XFUtils::getPlatformStoreName() == kStoreGooglePlay) XFUtils::showChartboostOnAppResume(true, false, 1);
        m_sessionTimer.sessionResume();
        XFUtils::onAppResume(true);
    } else {
        // kSessionRuleMs is an int and so fits %d; the int64_t limit used in the test above would
        // not.
        engine::logf(engine::kLogDebug, kTag, "%s: %s %d", "applicationWillEnterForeground",
                     "session resume less than:", kSessionRuleMs);
        XFUtils::onAppResume(false);
    }
}
