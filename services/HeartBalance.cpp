#include "services/HeartBalance.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/SavedSettings.h"
#include "framework/bridge/XFUtils.h"

namespace {

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

void logProblem(const char* function, const char* message) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", function, message);
}

// Saved values come from a file that may be damaged: sums are taken wide and held in range.
int clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Adds `amount` to the counter and, when the sum reaches the mark, moves the mark on once.
// Answers whether the mark was reached; `mark` is the mark before it moved.
bool countTowardMark(const char* counterKey, const char* markKey, int amount, int* mark) {
    *mark = store().getInt(markKey, HeartBalance::kMarkStep);
    const long long sum = static_cast<long long>(store().getInt(counterKey, 0)) + amount;
    const bool reached = sum >= *mark;
    store().setInt(markKey, reached ? clamped(static_cast<long long>(*mark) + HeartBalance::kMarkStep) : *mark);
    store().setInt(counterKey, clamped(sum));
    return reached;
}

void sendMark(const char* event, const char* prefix, int mark) {
    XFUtils::umengEvent1(event, (prefix + std::to_string(mark)).c_str());
}

}  // namespace

int HeartBalance::balance() { return store().getInt(kKeyBalance, 0); }

void HeartBalance::ensureSaved() {
    if (balance() == 0) store().setInt(kKeyBalance, 0);
}

HeartBalance::Earning HeartBalance::earn(int value) {
    Earning result;
    int mark = 0;
    bool reached = false;
    const bool committed = store().transaction([&] {
        const long long total = static_cast<long long>(balance()) + value;
        result.earned = value;
        if (total > kCap - 1) {
            store().setInt(kKeyBalance, kCap);
            result.earned = 0;
        } else {
            store().setInt(kKeyBalance, clamped(total));
        }
        reached = countTowardMark(kKeyEarned, kKeyEarnMark, result.earned, &mark);
    });
    if (!committed) {
        logProblem("HeartBalance::earn", "the hearts could not be saved");
        return Earning{};
    }
    result.saved = true;
    if (reached) sendMark("heartToGet", "heartGet", mark);
    return result;
}

HeartBalance::Spend HeartBalance::spend(int price, const std::function<bool()>& grant) {
    if (price < 1) {
        logProblem("HeartBalance::spend", "not a price");
        return Spend::kFailed;
    }
    bool tooFew = false;
    bool granted = true;
    int mark = 0;
    bool reached = false;
    const bool committed = store().transaction([&] {
        // The balance is read here, inside the transaction, never from an earlier look.
        const int hearts = balance();
        if (hearts < price) {
            tooFew = true;  // nothing written yet: an outer transaction stays whole
            return;
        }
        store().setInt(kKeyBalance, hearts - price);
        reached = countTowardMark(kKeySpent, kKeySpendMark, price, &mark);
        if (grant && !grant()) {
            granted = false;
            store().cancelTransaction();
        }
    });
    if (tooFew) return Spend::kTooFew;
    if (!committed) {
        logProblem("HeartBalance::spend",
                   granted ? "the purchase could not be saved" : "nothing to grant; no hearts taken");
        return Spend::kFailed;
    }
    if (reached) sendMark("heartToPay", "heartPay", mark);
    return Spend::kPaid;
}
