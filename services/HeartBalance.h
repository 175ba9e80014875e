// HeartBalance: the one owner of the player's heart balance. Hearts are earned by finished
// grooming steps (the scene base) and spent on wardrobe items and gift boxes; every earning and
// every spending is one store transaction that writes the balance together with its counter and
// analytics mark (and, for a purchase, whatever the purchase grants), so a kill at any instant
// leaves the balance in step with what was earned and spent. The analytics event of a mark
// reached is sent once, after the commit.
// Saved keys: "heartNum" (the balance, at most kCap), "gotedHeartNum" / "gotedHeartMax" (hearts
// earned so far and the next earning mark, default kMarkStep), "costHeartNum" / "costHeartMax"
// (hearts spent so far and the next spending mark, default kMarkStep).
// Relies on engine::SavedSettings (transactions) and XFUtils::umengEvent1 (the bridge).
// Threads: GL thread only. Holds no state of its own: everything lives in the store.
#pragma once

#include <functional>

class HeartBalance {
public:
    static constexpr const char* kKeyBalance = "heartNum";
    static constexpr const char* kKeyEarned = "gotedHeartNum";
    static constexpr const char* kKeyEarnMark = "gotedHeartMax";
    static constexpr const char* kKeySpent = "costHeartNum";
    static constexpr const char* kKeySpendMark = "costHeartMax";
    static constexpr int kCap = 9999;
    static constexpr int kMarkStep = 300;

    // The saved balance (0 when unset).
    static int balance();
    // Writes the balance 0 when it reads 0, so that the key exists.
    static void ensureSaved();

    struct Earning {
        bool saved = false;  // false: the store refused; nothing changed (one log line)
        int earned = 0;      // what counts as earned: 0 when the cap was reached
    };
    // Adds `value` hearts (a table value plus its random spread). The balance becomes balance +
    // value, or kCap when that would pass kCap - 1, in which case nothing counts as earned. The
    // earned counter grows by what counts as earned; when it reaches its mark, "heartToGet" with
    // "heartGet<mark>" is sent and the mark moves on by kMarkStep, once however far it passed.
    static Earning earn(int value);

    enum class Spend {
        kPaid,    // the hearts and everything `grant` wrote landed together
        kTooFew,  // the balance is below the price: nothing written, `grant` not run
        kFailed,  // not a price (below 1), `grant` answered false or the store refused: nothing
                  // changed (one log line)
    };
    // Takes `price` hearts when the balance holds them: the balance becomes balance - price, the
    // spent counter grows by the price and, on reaching its mark, "heartToPay" with
    // "heartPay<mark>" is sent and the mark moves on by kMarkStep, once. `grant` runs inside the
    // same transaction and writes what the hearts buy (an item's lock code, a gift's ownership);
    // when it answers false, the purchase is abandoned and nothing at all is written.
    static Spend spend(int price, const std::function<bool()>& grant = nullptr);
};
