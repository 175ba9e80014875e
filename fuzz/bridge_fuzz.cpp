// Feeds arbitrary bytes to the bridge as the Java half's replies: the input is a result and a
// reply type (four bytes each, little-endian) followed by the text. The text answers every
// request that reads a reply string (flags, sizes, names, the folder listing, permissions), and
// the whole reply goes through the reply path with a pending callback waiting, then one frame
// runs to deliver it. A listed folder entry is always a plain name inside the listed folder.
// Type 16 (the host asks the game to end) is turned into an unhandled type so that the one
// director lives through the run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The codes of the requests whose reply text the game reads.
const int kReplyCodes[] = {5, 28, 32, 36, 40, 57, 64, 79, 80, 93, 102, 104, 106, 107, 114, 118, 136, 6000};

int32_t readInt(const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::HeadlessApp& a = fuzz::app();
    static const bool started = (XFUtils::start(), true);
    (void)started;
    if (size < 8) return 0;
    const int result = readInt(data);
    int type = readInt(data + 4);
    if (type == 16) type = 17;
    const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);

    for (int code : kReplyCodes) a.host().setAnswer(code, text);
    (void)XFUtils::isAdsVisible();
    (void)XFUtils::isAdsReallyVisible();
    (void)XFUtils::isNetworkAvailable();
    (void)XFUtils::isWifiNetworkAvailable();
    (void)XFUtils::isOfferwallReady();
    (void)XFUtils::isMoreGameEnabled();
    (void)XFUtils::isInterstitialReady(1);
    (void)XFUtils::getSystemUptime();
    (void)XFUtils::getDeviceOSFullname();
    (void)XFUtils::getLocalizedString("key");
    (void)XFUtils::hasAndroidPermission(3);
    (void)XFUtils::str2Permission(text);
    const engine::Size ads = XFUtils::getAdsSize('5');
    check(ads.width == ads.width && ads.height == ads.height);  // never NaN
    std::vector<std::string> files;
    const std::string folder = "/sdcard/album";
    XFUtils::getFolderFiles(folder, files, ".png", 1);
    for (const std::string& f : files) {
        check(f.compare(0, folder.size() + 1, folder + "/") == 0);
        const std::string name = f.substr(folder.size() + 1);
        check(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
              name.find('\0') == std::string::npos);
    }

    int calls = 0;
    XFUtils::showMessageYesNo("fuzz", 7, [&calls](int, const char*) { ++calls; });
    a.host().reply(result, text, type);
    a.step();
    check(calls <= 1);
    XFUtils::clearActionCallback();
    // Replies may stop the frame loop (an interstitial starting); the next input starts afresh.
    a.director()->startAnimation();
    a.step();
    return 0;
}
