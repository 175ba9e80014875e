// Process-wide state of XFUtils shared by its source files (not part of the interface).
// GL thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/bridge/XFUtils.h"

namespace xfutils_detail {

constexpr const char* kTag = "XFUtils";
constexpr int kLogDebug = 3;

struct BridgeState {
    bool started = false;
    bool handlerInstalled = false;

    XFActionCallback pendingCallback;
    bool pendingHasOwner = false;
    engine::WeakPtr<engine::Ref> pendingOwner;
    int lastCallbackCode = 0;

    // The reply being handled.
    int lastResult = 0;
    int lastType = 0;
    std::string lastText;

    // The one delivery waiting for the next frame (only unhandled replies fill it).
    bool deliveryWaiting = false;
    int deliveryResult = 0;
    std::string deliveryText;

    std::vector<int> permissionList;
    std::string deviceType;
    std::string storeName;
    std::string channelName;
    bool adsDisabled = false;
    int lastBannerY = -1;
    int pacingCounter = 0;
};

BridgeState& bridge();
// Installs the reply handler once.
void ensureReplyHandler();
// null -> "".
inline const char* text(const char* s) { return s ? s : ""; }

// The debounce table (clock), the device-fact caches (requests) and the capture state
// (screenshots).
struct UtilityState {
    std::map<std::string, int64_t> taps;
    int lowPerformance = -2;
    int iPhone5 = -2;
    int iosLowPerformance = -1;
    bool capturing = false;
    bool capturePixels = false;
    engine::Vec2 captureOffset;
};
UtilityState& utilities();

// `number` in decimal, zero-padded to `width` digits (0 to 32).
std::string zeroPadded(int number, int width);

void resetSoundState();
// Forgets the last screenshot (and drops its cached texture while a director lives).
void resetScreenshotState();

}  // namespace xfutils_detail
