// The requests the game sends to the host, by action code, and the readers of their replies.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/View.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

namespace {

// The maker's page of games, opened when no link is given.
constexpr const char* kMakerGamesPage = "https://tovra.example/games";

const char* flag(bool value) { return value ? "1" : "0"; }

// A null part becomes an empty piece but keeps its separator, so the later pieces hold their
// places: {"a", null, "c"} with "|" gives "a||c".
std::string joined(std::initializer_list<const char*> parts, const char* separator) {
    std::string out;
    bool first = true;
    for (const char* part : parts) {
        if (!first) out += separator;
        out += text(part);
        first = false;
    }
    return out;
}

// Only the exact reply "Y" counts, and an empty reply reads as no. Some actions answer "1" instead
// and are compared where they are called.
bool isYes(const std::string& reply) { return reply == "Y"; }

// Requests that need the bridge started end the game when it is not.
bool requireStarted(const char* function) {
    if (bridge().started) return true;
    xflog::logLine(function, "please call ::start");
    if (engine::Director* director = engine::Director::peekInstance()) director->end();
    return false;
}

// A float that fills the whole text (surrounding spaces allowed).
bool strictFloat(const std::string& piece, float& out) {
    // strtof sets errno when a value is out of range but never clears it, so a stale error from an
    // earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(piece.c_str(), &end);
    if (errno != 0 || end == piece.c_str()) return false;
    while (*end == ' ') ++end;
    // "12 " passes because the trailing space was skipped, while "12px" stops at the p and is
    // refused. out is written only after this test, so a failure leaves it as it was.
    if (*end != '\0') return false;
    out = value;
    return true;
}

// The point text "{x,y}" as parsePositionCString reads it, but refusing pieces that are not numbers.
bool parseNumberPair(const std::string& reply, float& x, float& y) {
    const size_t comma = reply.find(',');
    if (comma == std::string::npos || reply.size() < 2) return false;
    // The first and last characters are dropped unchecked as the braces. For "{320,50}" the size
    // is 8 and the comma is at 4, so first is substr(1, 3) = "320" and second is substr(5, 2) =
    // "50".
    const std::string first = reply.substr(1, comma - 1);
    // With nothing between the comma and the last character, as in "{320,}", the length would be 0
    // or wrap below it, so the piece is set to empty and strictFloat refuses it.
    const std::string second = comma + 1 < reply.size() - 1 ? reply.substr(comma + 1, reply.size() - 2 - comma) : "";
    float a = 0;
    float b = 0;
    if (!strictFloat(first, a) || !strictFloat(second, b)) return false;
    x = a;
    y = b;
    return true;
}

// Asks the host once and keeps the reply in the bridge field passed in. An empty reply is not
// remembered, since empty also marks "not asked yet", so the next call asks again.
std::string cachedReply(std::string& cache, int code) {
    if (cache.empty()) cache = XFUtils::callaction_retstr(code, "");
    return cache;
}

}  // namespace

// ------------------------------------------------------------------------------------ pages, mail

void XFUtils::openURL(const char* link) { callaction_void(1, link); }

void XFUtils::openMarrowby(const char* link) { openURL(link ? link : kMakerGamesPage); }

void XFUtils::sendEMail(const char* recipient, const char* subject, const char* body, const char* attachmentPath) {
    callaction_void(2, joined({recipient, subject, body, attachmentPath}, "|").c_str());
}

void XFUtils::showMoreGameButton(int x, int y, int w, int h, const char* image1, const char* image2, int alignment,
                                 char kind) {
    // A negative x or y is passed through unscaled, so the host gets a value such as -1 as it was
    // given, while positions from 0 up become runtime coordinates.
    const int sx = x >= 0 ? design2RuntimeX(static_cast<float>(x), alignment) : x;
    const int sy = y >= 0 ? design2RuntimeY(static_cast<float>(y), alignment) : y;
    char head[96];
    // Four ints of up to 11 characters, four commas and the kind need 49 characters, so 96 is
    // enough. The image names, whose length is open, are appended to a string instead.
    std::snprintf(head, sizeof head, "%d,%d,%d,%d,%c", sx, sy, design2RuntimeW(static_cast<float>(w)),
                  design2RuntimeH(static_cast<float>(h)), kind);
    std::string message = head;
    message += ",";
    message += text(image1);
    message += ",";
    message += text(image2);
    callaction_void(19, message.c_str());
}

void XFUtils::hideMoreGameButton() { callaction_void(20, ""); }

void XFUtils::updateMoreGameData(const char* data, bool enabled, const char* appId) {
    const std::string id = text(appId);
    // The box is only a warning: the call goes on, and a started bridge still sends the request
    // with the id as given.
    if (id.empty() || id == "debug_appid") showMessage("ERROR", "please set APPID");
    if (!requireStarted("updateMoreGameData")) return;
    callaction_void(21, (std::string(text(data)) + "," + flag(enabled) + "," + id).c_str());
}

void XFUtils::checkRatingOnStartup(const char* a, const char* b, const char* c, bool enabled) {
    callaction_void(22, (joined({a, b, c}, ",") + "," + flag(enabled)).c_str());
}

void XFUtils::firstTimeRating(const char* a, const char* b, const char* c) { checkRatingOnStartup(a, b, c, false); }

void XFUtils::promptForRating(const char* a, const char* b, const char* c, bool enabled) {
    callaction_void(23, (joined({a, b, c}, ",") + "," + flag(enabled)).c_str());
    umengEvent0("initiativeRate");
}

void XFUtils::setMoreGameFolder(const char* path) { callaction_void(24, path); }

void XFUtils::showMoreGameDialog(const char* a, const char* b) { callaction_void(25, joined({a, b}, ",").c_str()); }

void XFUtils::showAwardDialog(const char* a, const char* b) { callaction_void(29, joined({a, b}, "|").c_str()); }

void XFUtils::showForParentDialog(const char* a, const char* b) { callaction_void(63, joined({a, b}, "|").c_str()); }

// ------------------------------------------------------------------------------------ message boxes

void XFUtils::showMessageYesNo(const char* message, int tag, XFActionCallback callback, engine::Ref* owner) {
    callaction_void_callback(3, tag, message, std::move(callback), owner);
}

void XFUtils::showMessageYesNo(const char* title, const char* message, int tag, XFActionCallback callback,
                               engine::Ref* owner) {
    // A null title sends the message alone with no separator, while an empty title sends
    // "|message", so the host gets different texts for the two.
    const std::string sent = title ? joined({title, message}, "|") : std::string(text(message));
    callaction_void_callback(3, tag, sent.c_str(), std::move(callback), owner);
}

void XFUtils::showMessage(const char* message) { callaction_void_callback(7, -1, message, nullptr); }

void XFUtils::showMessage(const char* title, const char* message) {
    const std::string sent = title ? joined({title, message}, "|") : std::string(text(message));
    callaction_void_callback(7, -1, sent.c_str(), nullptr);
}

void XFUtils::showMessage3Button(const char* message, int tag, XFActionCallback callback, engine::Ref* owner) {
    callaction_void_callback(27, tag, message, std::move(callback), owner);
}

void XFUtils::showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                 const char* button3, int tag, XFActionCallback callback, engine::Ref* owner) {
    std::string sent = joined({title, message, button1}, "|");
    // Null buttons are left out rather than sent empty, so the text has fewer pieces. With button2
    // null and button3 "C" it is title|message|button1|C, and C stands where button2 would
    // otherwise be.
    if (button2) sent += std::string("|") + button2;
    if (button3) sent += std::string("|") + button3;
    callaction_void_callback(27, tag, sent.c_str(), std::move(callback), owner);
}

// ------------------------------------------------------------------------------------ photos, video

void XFUtils::sharePhoto(const char* path, const char* caption, const char* message) {
    // The pieces go out as message, path, caption, which is not the parameter order.
    // facebookUploadPhoto and richSharePhoto both come through here.
    callaction_void(8, joined({message, path, caption}, "|").c_str());
}

void XFUtils::facebookUploadPhoto(const char* path, const char* caption, const char* message) {
    sharePhoto(path, caption, message);
}

void XFUtils::richSharePhoto(const char* path, const char* caption, const char*, const char*) {
    // The last two arguments are ignored and there is no message, so the text starts with an empty
    // piece: "|path|caption".
    sharePhoto(path, caption, nullptr);
}

void XFUtils::showARCamera(int tag, const char* message, bool f1, bool f2, bool f3, bool f4, XFActionCallback callback,
                           bool f5, const char* extra, engine::Ref* owner) {
    // The five flags stand together in the text although f5 comes after the callback in the
    // parameter list: message|f1|f2|f3|f4|f5|extra.
    const std::string sent = joined({message, flag(f1), flag(f2), flag(f3), flag(f4), flag(f5), extra}, "|");
    callaction_void_callback(30, tag, sent.c_str(), std::move(callback), owner);
}

void XFUtils::selectPhotoFromDeviceAlbum(int tag, XFActionCallback callback, bool enabled, engine::Ref* owner) {
    // The album is reached through the camera request and told apart by the extra field: with
    // enabled set the whole text is "|0|0|0|0|0|OPEN_ALBUM,1".
    const std::string extra = std::string("OPEN_ALBUM,") + flag(enabled);
    showARCamera(tag, "", false, false, false, false, std::move(callback), false, extra.c_str(), owner);
}

void XFUtils::selectPhotoFromDeviceCamera(int tag, XFActionCallback callback, bool enabled, engine::Ref* owner) {
    const std::string extra = std::string("OPEN_CAMERA,") + flag(enabled);
    showARCamera(tag, "", false, false, false, false, std::move(callback), false, extra.c_str(), owner);
}

void XFUtils::playVideo(const char* file, XFActionCallback callback, const char* extra, const engine::Rect& rect1,
                        const engine::Rect& rect2, engine::Ref* owner) {
    auto rect = [](const engine::Rect& r) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", design2RuntimeX(r.origin.x, kXFAlignmentNoOrigin),
                      design2RuntimeY(r.origin.y, kXFAlignmentNoOrigin), design2RuntimeW(r.size.width),
                      design2RuntimeH(r.size.height));
        return std::string(buffer);
    };
    // The temporary strings behind the c_str pointers live until the end of this statement, and
    // joined copies them within it.
    const std::string sent = joined({file, extra, rect(rect1).c_str(), rect(rect2).c_str()}, "|");
    callaction_void_callback(90, 0, sent.c_str(), std::move(callback), owner);
}

// ------------------------------------------------------------------------------------ ads

void XFUtils::setAdsDisabled(bool disabled) { bridge().adsDisabled = disabled; }

// The flag is kept on the game side and its setter sends nothing. showAds, showChartboost,
// prepareAdsFullScreen, showAdsFullScreen and isInterstitialReady read it, while hideAds goes out
// regardless.
bool XFUtils::isAdsDisabled() { return bridge().adsDisabled; }

int XFUtils::getAdsLastPosY() { return bridge().lastBannerY; }

void XFUtils::showAds(const char* message, char kind, int x, int y, int w, int h, int alignment,
                      const engine::Vec2& offset) {
    if (!requireStarted("showAds")) return;
    // Stored before the disabled check, so getAdsLastPosY also follows calls that show nothing.
    // The value is the y as given, before scaling.
    bridge().lastBannerY = y;
    if (bridge().adsDisabled) return;
    // Negative positions and sizes of 0 or less reach the host unscaled, and other values are
    // scaled to runtime units. With x = -1 and w = 0 the host gets exactly -1 and 0.
    const int sx = x >= 0 ? design2RuntimeX(static_cast<float>(x), alignment) : x;
    const int sy = y >= 0 ? design2RuntimeY(static_cast<float>(y), alignment) : y;
    const int sw = w > 0 ? design2RuntimeW(static_cast<float>(w)) : w;
    const int sh = h > 0 ? design2RuntimeH(static_cast<float>(h)) : h;
    char buffer[255];
    std::snprintf(buffer, sizeof buffer, "%c,%d,%d,%d,%d,%s,%d,%d", kind, sx, sy, sw, sh, text(message),
                  design2RuntimeW(offset.x), design2RuntimeH(offset.y));
    callaction_void(12, buffer);
}

void XFUtils::hideAds() { callaction_void(13, ""); }

void XFUtils::showChartboost(int location) {
    if (bridge().adsDisabled) return;
    callaction_void(31, std::to_string(location).c_str());
}

// Asks for an ad on the n-th call since the count last restarted. With n = 3 the counter goes to 1
// and 2 and the call returns, then it reaches 3, the ad is asked for and the count goes back to 0.
// Either force flag asks at once and also restarts the count. The startup, resume and play button
// calls share this counter.
void XFUtils::showChartboost(int n, bool force1, bool force2, int location) {
    BridgeState& b = bridge();
    ++b.pacingCounter;
    if (b.pacingCounter != n && !force1 && !force2) return;
    // The one-argument overload still drops the request when ads are disabled, and the count
    // restarts all the same.
    showChartboost(location);
    b.pacingCounter = 0;
}

void XFUtils::showChartboostOnAppStartup(bool skip, bool force1, bool force2, int n) {
    // Leaving here does not touch the shared counter, so a skipped startup brings the next ad no
    // nearer.
    if (isFirstRunAfterInstall() || skip) return;
    showChartboost(n, force1, force2, kChartboostStartup);
}

void XFUtils::showChartboostOnAppResume(bool force1, bool force2, int n) {
    showChartboost(n, force1, force2, kChartboostResume);
}

void XFUtils::showChartboostOnPlayButton(bool, bool force1, bool force2, int n) {
    // A press refused by canClick neither counts towards the next ad nor uses up the first play.
    if (!canClick("playClick", 3000)) return;
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    // The setting reads as true until it is stored, so the first accepted press asks for nothing
    // and leaves the counter alone. From the second accepted press on, the paced call runs.
    if (!settings.getBool("isFirstPlay", true)) showChartboost(n, force1, force2, kChartboostStartup);
    // The flag is dropped only after the test above, otherwise the first play would already count
    // towards an ad. Later presses find it false and skip the write.
    if (settings.getBool("isFirstPlay", true)) {
        settings.setBool("isFirstPlay", false);
        settings.flush();
    }
}

void XFUtils::prepareAdsFullScreen(const char* message) {
    if (bridge().adsDisabled) return;
    callaction_void(41, message);
}

void XFUtils::showAdsFullScreen() {
    if (bridge().adsDisabled) return;
    callaction_void(42, "");
}

bool XFUtils::isAdsVisible() { return isYes(callaction_retstr(36, "")); }

bool XFUtils::isAdsReallyVisible() { return isYes(callaction_retstr(57, "")); }

bool XFUtils::isInterstitialReady(int) {
    if (bridge().adsDisabled) return false;
    return callaction_retstr(118, "") == "1";
}

engine::Size XFUtils::getAdsSize(char kind) {
    const char sent[2] = {kind, '\0'};
    const std::string reply = callaction_retstr(102, sent);
    if (reply.find(',') == std::string::npos) return engine::Size(0, 0);
    float w = 0;
    float h = 0;
    // The reply is a "{w,h}" pair in runtime units and is scaled back to design units. A reply
    // that does not parse gives a zero size.
    if (!parseNumberPair(reply, w, h)) return engine::Size(0, 0);
    return engine::Size(runtime2DesignW(w), runtime2DesignH(h));
}

void XFUtils::showOfferwall() { callaction_void(92, ""); }

bool XFUtils::isOfferwallReady() { return callaction_retstr(93, "") == "1"; }

void XFUtils::checkOfferwallRewardOnStartup() { callaction_void(96, ""); }

void XFUtils::setChartboostParentControlEnabled() { callaction_void(97, ""); }

void XFUtils::showTovraCrossInterstitial() { callaction_void(135, ""); }

// ------------------------------------------------------------------------------------ more games, rating

bool XFUtils::isMoreGameEnabled() { return callaction_retstr(79, "") != "0"; }

void XFUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) { callaction_void(83, flag(enabled)); }

void XFUtils::setRateClickCallbackEnabled(bool enabled) { callaction_void(86, flag(enabled)); }

void XFUtils::setMoreGameEventCallbackEnabled() { callaction_void(89, ""); }

// ------------------------------------------------------------------------------------ analytics

void XFUtils::umengEvent(const char* name, const std::vector<std::string>& values) {
    std::string sent = text(name);
    // Name and values are joined by commas: "level" with {"3", "win"} is sent as "level,3,win",
    // and without values the name goes alone.
    for (const std::string& value : values) sent += "," + value;
    callaction_void(43, sent.c_str());
}

void XFUtils::umengEvent0(const char* name) { umengEvent(name, std::vector<std::string>()); }

void XFUtils::umengEvent1(const char* name, const char* value) {
    umengEvent(name, std::vector<std::string>{text(value)});
}

// ------------------------------------------------------------------------------------ voice, notifications

void XFUtils::talkingStartRecord(float a, float b, float c, bool enabled, float d, int tag, XFActionCallback callback,
                                 engine::Ref* owner) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%f,%f,%f,%c,%f", a, b, c, enabled ? '1' : '0', d);
    callaction_void_callback(45, tag, buffer, std::move(callback), owner);
}

void XFUtils::talkingStopRecord() { callaction_void(46, ""); }

void XFUtils::talkingStartPlayLast(float value, int tag, XFActionCallback callback, engine::Ref* owner) {
    char buffer[64];
    // %f spells a large float out in full: at most a sign, 39 digits, the point and six decimals,
    // 47 characters, which fits.
    std::snprintf(buffer, sizeof buffer, "%f", value);
    callaction_void_callback(47, tag, buffer, std::move(callback), owner);
}

void XFUtils::talkingStopPlaying(bool enabled) { callaction_void(48, flag(enabled)); }

void XFUtils::clearAllLocalNotifications() { callaction_void(49, ""); }

void XFUtils::addLocalNotification(const char* message, float seconds, bool enabled, const char* extra) {
    char number[64];
    std::snprintf(number, sizeof number, "%f", seconds);
    callaction_void(50, joined({message, number, flag(enabled), extra}, "|").c_str());
}

// ------------------------------------------------------------------------------------ device facts

bool XFUtils::backPressed() {
    const std::string reply = callaction_retstr(32, "");
    return !reply.empty() && reply[0] == '1';
}

std::string XFUtils::getDeviceType() { return cachedReply(bridge().deviceType, 33); }

std::string XFUtils::getPlatformStoreName() { return cachedReply(bridge().storeName, 78); }

std::string XFUtils::getTovraChannel() { return cachedReply(bridge().channelName, 126); }

std::string XFUtils::getTemporaryFolderPath() { return callaction_retstr(40, ""); }

bool XFUtils::isNetworkAvailable() { return isYes(callaction_retstr(64, "")); }

bool XFUtils::isWifiNetworkAvailable() { return isYes(callaction_retstr(104, "")); }

// 0 stands for every failed reading: an empty reply, stray characters after the number, even a
// space, or a number too large for the type. errno is cleared before the parse because strtoll
// leaves an old value in place.
int64_t XFUtils::getSystemUptime() {
    const std::string reply = callaction_retstr(80, "");
    if (reply.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(reply.c_str(), &end, 10);
    if (errno != 0 || end == reply.c_str() || *end != '\0') return 0;
    return value;
}

std::string XFUtils::getDeviceOSFullname() { return callaction_retstr(106, ""); }

std::string XFUtils::getTelwynStyleDeviceType() { return callaction_retstr(107, ""); }

void XFUtils::showVerificationDialog(int number) { callaction_void(108, std::to_string(number).c_str()); }

std::string XFUtils::getLocalizedString(const char* key) { return callaction_retstr(114, key); }

void XFUtils::playVibrateEffect() { callaction_void(117, ""); }

void XFUtils::playUIImpactFeedback(int number) { callaction_void(133, std::to_string(number).c_str()); }

void XFUtils::setTovraNativeAndroidVersion(int number) {
    // The setting is only ever raised here: any reply but "Y" leaves the stored value as it is.
    if (isYes(callaction_retstr(136, std::to_string(number).c_str()))) {
        engine::SavedSettings::getInstance().setInt("IsNewTovraAndroidNativeVersion", 1);
    }
}

// ------------------------------------------------------------------------------------ permissions

std::string XFUtils::permission2Str(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ",";
        out += std::to_string(list[i]);
    }
    return out;
}

std::vector<int> XFUtils::str2Permission(const std::string& permissions) {
    std::vector<int> list;
    parseIntString(permissions, list);
    return list;
}

bool XFUtils::hasAndroidPermission(const std::vector<int>& list) {
    return isYes(callaction_retstr(6000, permission2Str(list).c_str()));
}

bool XFUtils::hasAndroidPermission(int permission) { return hasAndroidPermission(std::vector<int>{permission}); }

void XFUtils::requestAndroidPermission(const std::vector<int>& list) {
    // The list is stored before the request goes out, so it is already in place whenever a reply
    // is handled. A new request replaces the earlier list.
    bridge().permissionList = list;
    const std::string sent = permission2Str(list);
    callaction_void(6001, sent.c_str());
    engine::logf(kLogDebug, kTag, "XFUtils Request Android Permission : %s.", sent.c_str());
}

void XFUtils::requestAndroidPermission(int permission) { requestAndroidPermission(std::vector<int>{permission}); }

// ------------------------------------------------------------------------------------ device facts

bool XFUtils::isIPhone5() {
    int& cached = utilities().iPhone5;
    // -2 is the starting value and means not worked out yet. Afterwards the field holds 0 or 1 and
    // the device type is not compared again.
    if (cached == -2) cached = getDeviceType() == "iPhone5" ? 1 : 0;
    return cached == 1;
}

bool XFUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

bool XFUtils::isLowPerformanceDevice() {
    int& cached = utilities().lowPerformance;
    if (cached == -2) {
        const std::string type = getDeviceType();
        // The iPhone name must match exactly while Android is a prefix, so "iPhone5" gives 0 and
        // any type starting with "Android" gives 1.
        cached = type == "iPhone" || startWith(type, "Android") ? 1 : 0;
    }
    return cached == 1;
}

bool XFUtils::isIosLowPerformanceDevice() {
    int& cached = utilities().iosLowPerformance;
    // This field starts at -1, not at -2 like its two siblings. The test must match the starting
    // value in UtilityState, or the function would answer false without looking at the device.
    if (cached == -1) {
        const std::string type = getDeviceType();
        cached = type == "iPad1" || type == "iPhone" ? 1 : 0;
    }
    return cached == 1;
}

bool XFUtils::isIosLowPerformanceDeviceIPad2() {
    const std::string type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2";
}

// The widest of the three iOS lists: each adds one device to the one before it, here "iPadMini1".
bool XFUtils::isIosLowPerformanceDeviceIPad2Mini1() {
    const std::string type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2" || type == "iPadMini1";
}
