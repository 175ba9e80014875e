// The bridge core of XFUtils: outbound calls, the host's replies, deferred work, scene switching
// and start-up.
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/director/FadeTransition.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/BridgeTransport.h"
#include "engine/scene/Scene.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"
#include "framework/bridge/XFUtilsTimer.h"
#include "framework/reset/GameReset.h"

using namespace xfutils_detail;

namespace xfutils_detail {

// Carries numbered requests to the host through the bridge transport and brings the host's replies
// back into the game. A reply enters onHostReply(), which acts on it at once, turns it into a
// custom event, or parks it in the shared BridgeState until the timer hands it to the pending
// callback from the scheduler. Delayed calls go through the same timer object, which is the
// scheduler target for both kinds of work. There is one callback slot, so one request at a time
// can wait for an answer. The reset action registered here puts the shared state back to its
// initial values.
BridgeState& bridge() {
    static BridgeState state;
    return state;
}

UtilityState& utilities() {
    static UtilityState state;
    return state;
}

// Called ahead of the transport in each outbound call, so that a reply finds a handler in place;
// the flag makes repeated calls return at once.
void ensureReplyHandler() {
    BridgeState& b = bridge();
    if (b.handlerInstalled) return;
    b.handlerInstalled = true;
    engine::setBridgeReplyHandler(&XFUtils::onHostReply);
}

}  // namespace xfutils_detail

namespace {

constexpr int kResultPurgeTextures = 15;
constexpr int kTypeNamedEvent = 56;

// Without a director the event is dropped silently. Callers pass the address of a local Value, so
// the pointer is good only until this call returns.
void dispatchEvent(const std::string& name, void* data) {
    engine::Director* director = engine::Director::peekInstance();
    if (!director) return;
    director->getEventDispatcher()->dispatchCustomEvent(name, data);
}

// Dispatches `name` 0.1 s from now with a payload of its own.
void dispatchLater(const std::string& name, engine::Value payload) {
    // The name and payload are captured by value because the caller's strings are gone when this
    // runs. Captures are const inside the lambda, so a local copy supplies the mutable pointer
    // that dispatchEvent() takes.
    XFUtils::delayExecute(0.1f, [name, payload](float) {
        engine::Value data = payload;
        dispatchEvent(name, &data);
    });
}

}  // namespace

// ------------------------------------------------------------------------------------ start-up

void XFUtils::start() {
    BridgeState& b = bridge();
    if (b.started) return;
    b.started = true;
    XFUtilsTimer::getInstance();
    ensureReplyHandler();
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    // Both keys read true until written. The first start clears only isFirstRunAfterInstall2, so
    // isFirstRunAfterInstall() stays true for the rest of that run; the next start finds that key
    // false and clears the other one. A start() after a reset counts as another start, since the
    // reset also clears the started flag.
    if (settings.getBool("isFirstRunAfterInstall2", true)) {
        settings.setBool("isFirstRunAfterInstall2", false);
    } else {
        settings.setBool("isFirstRunAfterInstall", false);
    }
    settings.flush();
}

bool XFUtils::isStarted() { return bridge().started; }

namespace {
// The bool exists so that its initialiser registers the reset action during static initialisation.
// Replacing the whole BridgeState also drops the pending callback and any reply still waiting for
// delivery.
const bool s_reset = game_reset::add(game_reset::kFramework, "XFUtils", [] {
    // The handler is installed again by the next start() or outbound call.
    bridge() = BridgeState();
    XFUtilsTimer::resetCounter();
    // Also forgets the tap times that canClick() keeps.
    utilities() = UtilityState();
    resetSoundState();
    resetScreenshotState();
});
}  // namespace

void XFUtils::resetState() { game_reset::resetAll(); }

bool XFUtils::isFirstRunAfterInstall() {
    return engine::SavedSettings::getInstance().getBool("isFirstRunAfterInstall", true);
}

// Reads the key that the first start() clears, so unlike isFirstRunAfterInstall() it turns false
// during the first run.
bool XFUtils::isInstallRun() { return engine::SavedSettings::getInstance().getBool("isFirstRunAfterInstall2", true); }

bool XFUtils::isUseNewAndroidAdRule() {
    return engine::SavedSettings::getInstance().getInt("IsNewTovraAndroidNativeVersion", 0) == 1;
}

void XFUtils::onAppResume(bool) {}

// ------------------------------------------------------------------------------------ outbound

void XFUtils::callaction_void(int code, const char* message) {
    ensureReplyHandler();
    engine::bridgeTransport().actionVoid(code, text(message));
}

// A new request replaces the callback and owner of an earlier one, answered or not. Neither code
// nor tag is compared with the reply later on, so the callback receives whichever unhandled reply
// comes next. The slot is filled before the transport is called, so a reply that arrives during
// that call already finds it.
void XFUtils::callaction_void_callback(int code, int tag, const char* message, XFActionCallback callback,
                                       engine::Ref* owner) {
    ensureReplyHandler();
    BridgeState& b = bridge();
    b.pendingCallback = std::move(callback);
    // Tells a request made without an owner from one whose owner has since been destroyed; the
    // weak reference alone is empty in both cases.
    b.pendingHasOwner = owner != nullptr;
    b.pendingOwner = owner;
    b.lastCallbackCode = code;
    engine::bridgeTransport().actionVoidCallback(code, tag, text(message));
}

std::string XFUtils::callaction_retstr(int code, const char* message) {
    ensureReplyHandler();
    return engine::bridgeTransport().actionRetString(code, text(message));
}

// A reply already waiting for delivery is discarded by onTimer(), which then finds no callback.
// The last code is kept, so getLastActionCallbackType() still answers.
void XFUtils::clearActionCallback() {
    BridgeState& b = bridge();
    b.pendingCallback = nullptr;
    b.pendingHasOwner = false;
    b.pendingOwner.reset();
}

int XFUtils::getLastActionCallbackType() { return bridge().lastCallbackCode; }

void XFUtils::delayExecute(float seconds, std::function<void(float)> function) {
    XFUtilsTimer::delayExecute(seconds, std::move(function));
}

// ------------------------------------------------------------------------------------ scene switching

void XFUtils::showScene(engine::Scene* scene, float seconds) {
    engine::Director* director = engine::Director::peekInstance();
    if (!director || !scene) return;
    if (seconds != 0) {
        director->replaceScene(engine::FadeTransition::create(seconds, scene));
    } else {
        director->replaceScene(scene);
    }
}

void XFUtils::showScene(engine::Scene* transition) {
    engine::Director* director = engine::Director::peekInstance();
    if (director && transition) director->replaceScene(transition);
}

// ------------------------------------------------------------------------------------ replies

void XFUtils::onHostReply(int result, const std::string& replyText, int type) {
    // Tested before the type, so this result purges the caches whatever type comes with it, and
    // the stored reply and pending callback stay untouched.
    if (result == kResultPurgeTextures) {
        if (engine::Director* director = engine::Director::peekInstance()) director->purgeCachedData();
        return;
    }
    if (type == kTypeNamedEvent) {
        // Splits at the first comma, so the data may contain commas itself: "evt,a,b" dispatches
        // evt with "a,b". A reply with no comma or an empty name is dropped. The event goes out
        // immediately, without the delay that dispatchLater() adds.
        const size_t comma = replyText.find(',');
        if (comma != std::string::npos && comma > 0) {
            engine::Value value(replyText.substr(comma + 1));
            dispatchEvent(replyText.substr(0, comma), &value);
        }
        return;
    }
    BridgeState& b = bridge();
    // handleActionCallback() takes no arguments and reads the reply from these fields, so they
    // must be set first.
    b.lastResult = result;
    b.lastType = type;
    b.lastText = replyText;
    const bool handled = handleActionCallback();
    if (!handled && b.pendingCallback) {
        // Only the last unhandled reply before the next frame is delivered.
        b.deliveryWaiting = true;
        b.deliveryResult = result;
        b.deliveryText = replyText;
        // The callback runs from the scheduler and not inside the host's call.
        XFUtilsTimer::getInstance()->start();
    }
    b.lastText.clear();
}

// Returns true for the reply types the bridge deals with itself, which keeps them from the pending
// callback. Without a director the steps that need one are skipped, but the reply still counts as
// handled.
bool XFUtils::handleActionCallback() {
    BridgeState& b = bridge();
    engine::Director* director = engine::Director::peekInstance();
    const std::string replyText = b.lastText;
    switch (b.lastType) {
        case 16:
            if (director) director->end();
            return true;
        case 68:
            dispatchLater("tqMoreGameEvent", engine::Value("show"));
            return true;
        case 69:
            dispatchLater("tqMoreGameEvent", engine::Value("close"));
            return true;
        case 70:
            dispatchLater("tqMoreGameEvent", engine::Value("selected"));
            return true;
        case 76:
        case 95:
            resumeGameSound();
            return true;
        case 91:
            dispatchLater("tqOfferwallNotifi", engine::Value(b.lastResult));
            return true;
        case 94:
            pauseGameSound();
            return true;
        case 119:
            pauseGameSound();
            // The text travels inside the lambda, since lastText is cleared as soon as
            // onHostReply() finishes.
            delayExecute(0.1f, [replyText](float) {
                dispatchEvent("_tqInterstitialStartedXFBase", nullptr);
                engine::Value data(replyText);
                dispatchEvent("tqInterstitialStartedNotif", &data);
            });
            if (director) director->stopAnimation();
            return true;
        case 120:
            // Undoes the steps of type 119 in the opposite order: animation first, then sound.
            // Listeners hear of it 0.1 s later.
            if (director) director->startAnimation();
            resumeGameSound();
            dispatchLater("tqInterstitialClosedNotif", engine::Value(replyText));
            return true;
        case 121:
            dispatchLater("tqInterstitialFailNotif", engine::Value(replyText));
            return true;
        case 122:
            dispatchLater("tqAdsClick", engine::Value(replyText));
            return true;
        case 6002:
            // Only the exact text "Y" passes on the permission names; any other reply reaches the
            // listeners as an empty string.
            dispatchLater("tqAndroidPermissionNotif",
                          engine::Value(replyText == "Y" ? permission2Str(b.permissionList) : std::string()));
            return true;
        default:
            return false;
    }
}

// ------------------------------------------------------------------------------------ timer

namespace {
XFUtilsTimer* g_timer = nullptr;
int g_delayedCalls = 0;
}  // namespace

XFUtilsTimer* XFUtilsTimer::getInstance() {
    if (!g_timer) g_timer = new XFUtilsTimer();  // lives for the process
    return g_timer;
}

// May return null, since it never creates the timer.
XFUtilsTimer* XFUtilsTimer::peekInstance() { return g_timer; }

void XFUtilsTimer::delayExecute(float seconds, std::function<void(float)> function) {
    getInstance()->execute(seconds, std::move(function));
}

// Runs the function once after the delay and returns its scheduler key; the first call returns
// "_utilsTimer1". The counter advances and a key comes back even when there is no director or no
// function and nothing was scheduled.
std::string XFUtilsTimer::execute(float seconds, std::function<void(float)> function) {
    ++g_delayedCalls;
    const std::string key = "_utilsTimer" + std::to_string(g_delayedCalls);
    engine::Director* director = engine::Director::peekInstance();
    if (!director || !function) {
        xflog::logLine("XFUtilsTimer::execute", "no director or no function");
        return key;
    }
    // Interval 0 and repeat 0 ask for a single run after the delay. The numbered key tells apart
    // the entries that share this target.
    director->getScheduler()->schedule(std::move(function), this, 0, 0, seconds, false, key);
    return key;
}

void XFUtilsTimer::start() {
    engine::Director* director = engine::Director::peekInstance();
    if (!director) return;
    director->getScheduler()->schedule([this](float dt) { onTimer(dt); }, this, 0, 0, 0, false, kDeliveryKey);
}

void XFUtilsTimer::onTimer(float) {
    BridgeState& b = bridge();
    // Several replies may lead to more than one firing; the first one takes the stored reply and
    // the others stop here.
    if (!b.deliveryWaiting) return;
    const int result = b.deliveryResult;
    // The reply is taken out of the shared state before the callback runs, so a reply stored
    // during the callback is not wiped afterwards.
    const std::string replyText = std::move(b.deliveryText);
    b.deliveryWaiting = false;
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    b.deliveryText.clear();
    if (!b.pendingCallback) return;
    // Copies, so that a request made inside the callback may replace the pending one.
    XFActionCallback callback = b.pendingCallback;
    engine::RefPtr<engine::Ref> owner;
    if (b.pendingHasOwner) {
        // The strong reference lasts until this function returns, so the owner cannot be destroyed
        // while its callback runs.
        owner = b.pendingOwner.lock();
        if (!owner) {
            xflog::logLine("XFUtilsTimer::onTimer", "owner gone, reply dropped", result);
            return;
        }
    }
    // The pending callback stays in its slot, so a later unhandled reply reaches it again until it
    // is cleared or replaced. The text pointer is valid only during the call.
    callback(result, replyText.c_str());
}

int XFUtilsTimer::delayedCallCount() { return g_delayedCalls; }

void XFUtilsTimer::resetCounter() { g_delayedCalls = 0; }
