/*
 * Draws a gift at random, holds it as pending in the saved settings, and moves it to the got list
 * once it is granted. getGiftId() picks a level by weight and leaves the choice of gift to
 * getRightGifeId(); gotOneGift() then records the pending number and clears it, so the next call
 * draws anew. Both judge a pending number by the same test, and the got list is read through
 * GameSaveData.
 */
#include "services/GiftManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/SavedSettings.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFText.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"

namespace {

constexpr int kGiftCount = 25;

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

GiftTemplate* giftRow(int n) {
    return ConfigDataTemplate<GiftTemplate>::Tem(xftext::numbered("gift%02d", n));
}

// Gifts are compared as whole entries of unpadded text, so got "12" does not block gift 1. A
// required gift must already be in the list, which lets one gift unlock another.
bool isDrawable(const GiftTemplate* row, int n, const std::vector<std::string>& got) {
    if (!row || contains(got, std::to_string(n))) return false;
    return row->requiredGift.empty() || contains(got, row->requiredGift);
}

// Whether some level from "1" to "4" still has a gift to draw (draws no random number).
bool anyGiftLeft(const std::vector<std::string>& got) {
    GiftTemplate::InitData();
    for (int n = 1; n <= kGiftCount; ++n) {
        const GiftTemplate* row = giftRow(n);
        if (!row) continue;
        const std::string& level = row->level;
        // A row with some other level must not count: the draw asks for these four only and would
        // loop forever on it.
        const bool drawnLevel = level == "1" || level == "2" || level == "3" || level == "4";
        if (drawnLevel && isDrawable(row, n, got)) return true;
    }
    return false;
}

bool isValidPending(int pending, const std::vector<std::string>& got) {
    return pending >= 1 && pending <= kGiftCount && !contains(got, std::to_string(pending));
}

}  // namespace

int GiftManager::getGiftId() {
    const int pending = store().getInt("giftId", 0);
    // Tested before the pending number, so a full count answers -1 even while a gift is pending.
    if (getGotGiftCount() > kGiftCount - 1) return -1;
    const std::vector<std::string> got = getGotedGifts();
    if (isValidPending(pending, got)) return pending;
    if (pending != 0) xflog::logLine("GiftManager::getGiftId", "drawing again over the pending gift", pending);
    if (!anyGiftLeft(got)) {
        // A draw would never end: every gift is got although the saved count says otherwise.
        xflog::logLine("GiftManager::getGiftId", "no gift left to draw; gifts got:", static_cast<int>(got.size()) - 1);
        return -1;
    }

    engine::lrand48();
    int gift = 0;
    while (gift == 0) {
        // Scales the 31-bit random number to 0..1; 0.15, for example, falls to level 3.
        const float x = static_cast<float>(engine::lrand48()) * (1.0f / 2147483648.0f);
        if (x <= 0.1f) {
            gift = getLv4GiftId();
        } else if (x <= 0.2f) {
            gift = getLv3GiftId();
        } else if (x <= 0.6f) {
            gift = getLv2GiftId();
        } else {
            // A level with nothing left answers 0 and the loop rolls again, so its share goes to
            // the other levels.
            gift = getLv1GiftId();
        }
    }
    store().setInt("giftId", gift);
    return gift;
}

int GiftManager::getLv1GiftId() { return getRightGifeId("1"); }
int GiftManager::getLv2GiftId() { return getRightGifeId("2"); }
int GiftManager::getLv3GiftId() { return getRightGifeId("3"); }
int GiftManager::getLv4GiftId() { return getRightGifeId("4"); }

int GiftManager::getRightGifeId(const std::string& level) {
    int order[kGiftCount];
    for (int i = 0; i < kGiftCount; ++i) order[i] = i;
    // Stopping at 1 keeps the remainder from dividing by zero.
    for (int i = kGiftCount - 1; i >= 1; --i) std::swap(order[i], order[engine::lrand48() % i]);
    const std::vector<std::string> got = getGotedGifts();
    for (int k : order) {
        // The shuffled values run from 0 to 24, gift numbers from 1 to 25.
        const int n = k + 1;
        const GiftTemplate* row = giftRow(n);
        if (row && row->level == level && isDrawable(row, n, got)) return n;
    }
    return 0;
}

bool GiftManager::gotOneGift() {
    const int pending = store().getInt("giftId", 0);
    const std::vector<std::string> got = getGotedGifts();
    if (!isValidPending(pending, got)) {
        // Recording it would count a gift twice or one that does not exist.
        xflog::logLine("GiftManager::gotOneGift", "no valid pending gift:", pending);
        return false;
    }
    const int count = getGotGiftCount();
    const std::string gotText = store().getString("gotGifts", "0");
    // The three writes belong together: with 7 pending, "0:3" becomes "0:3:7", the pending number
    // 0, and a count of 1 becomes 2.
    return store().transaction([&] {
        store().setString("gotGifts", gotText + ":" + std::to_string(pending));
        store().setInt("giftId", 0);
        // Held at 25 however high the saved count was.
        store().setInt("gotGiftCount", count >= kGiftCount - 1 ? kGiftCount : count + 1);
    });
}

std::vector<std::string> GiftManager::getGotedGifts() { return GameSaveData::getInstance()->getGotedGift(); }

bool GiftManager::checkGiftIsHave(const std::string& numberText) { return contains(getGotedGifts(), numberText); }

int GiftManager::getGotGiftCount() { return store().getInt("gotGiftCount", 0); }
