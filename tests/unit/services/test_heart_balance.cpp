// The heart balance: earning and spending with the cap and the analytics marks, a purchase's
// grant landing with its hearts or not at all, and a child process that earns and spends while
// it is killed at random instants never leaving a balance out of step with what it did.
#include <random>
#include <string>
#include <vector>

#include "engine/platform/BridgeTransport.h"
#include "engine/testing/ScriptedTransport.h"
#include "services/HeartBalance.h"
#include "unit/services/KillTrials.h"
#include "unit/services/ServicesTestSupport.h"

using servicestest::ServicesTest;

namespace {

class HeartBalanceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::setBridgeTransport(&m_host);
    }
    void TearDown() override {
        engine::setBridgeTransport(nullptr);
        ServicesTest::TearDown();
    }

    // The analytics events sent, as "name,value".
    std::vector<std::string> events() const {
        std::vector<std::string> texts;
        for (const auto& request : m_host.requestsWithCode(43)) texts.push_back(request.text);
        return texts;
    }
    // Sets the key, or removes it for -1 (unset: the default applies).
    static void put(const char* key, int value) {
        if (value < 0)
            settings().remove(key);
        else
            settings().setInt(key, value);
    }

    engine::ScriptedTransport m_host;
};

TEST_F(HeartBalanceTest, EarningKeepsTheCapAndMovesTheMarkOnce) {
    struct Case {
        int balance, got, mark, value;
        int wantBalance, wantEarned, wantGot, wantMark;
        const char* event;  // "" for none
    };
    const Case cases[] = {
        {100, 0, -1, 15, 115, 15, 15, 300, ""},
        {9983, 0, -1, 15, 9998, 15, 15, 300, ""},    // just under the cap
        {9995, 40, -1, 15, 9999, 0, 40, 300, ""},    // at the cap nothing counts as earned
        {9999, 299, 300, 5, 9999, 0, 299, 300, ""},  // so no mark is reached either
        {0, 290, 300, 15, 15, 15, 305, 600, "heartToGet,heartGet300"},
        {0, 0, 300, 700, 700, 700, 700, 600, "heartToGet,heartGet300"},  // far past: once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance << " got " << c.got << " value " << c.value);
        put("heartNum", c.balance);
        put("gotedHeartNum", c.got);
        put("gotedHeartMax", c.mark);
        m_host.clearRequests();
        const HeartBalance::Earning earning = HeartBalance::earn(c.value);
        EXPECT_TRUE(earning.saved);
        EXPECT_EQ(earning.earned, c.wantEarned);
        reopenStore();
        EXPECT_EQ(settings().getInt("heartNum", -1), c.wantBalance);
        EXPECT_EQ(settings().getInt("gotedHeartNum", -1), c.wantGot);
        EXPECT_EQ(settings().getInt("gotedHeartMax", -1), c.wantMark);
        EXPECT_EQ(events(), *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

TEST_F(HeartBalanceTest, SpendingReadsTheBalanceItTakesFromAndCountsTowardItsMark) {
    using Spend = HeartBalance::Spend;
    struct Case {
        int balance, spent, mark, price;
        Spend want;
        int wantBalance, wantSpent, wantMark;
        const char* event;
    };
    const Case cases[] = {
        {15, -1, -1, 15, Spend::kPaid, 0, 15, 300, ""},  // exactly the price leaves 0
        {14, -1, -1, 15, Spend::kTooFew, 14, -1, -1, ""},
        {300, 100, 300, 250, Spend::kPaid, 50, 350, 600, "heartToPay,heartPay300"},
        {100, 5, 300, 0, Spend::kFailed, 100, 5, 300, ""},  // not a price
        {100, 5, 300, -20, Spend::kFailed, 100, 5, 300, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance << " price " << c.price);
        put("heartNum", c.balance);
        put("costHeartNum", c.spent);
        put("costHeartMax", c.mark);
        m_host.clearRequests();
        int granted = 0;
        EXPECT_EQ(HeartBalance::spend(c.price,
                                      [&] {
                                          ++granted;
                                          return true;
                                      }),
                  c.want);
        EXPECT_EQ(granted, c.want == Spend::kPaid ? 1 : 0);
        reopenStore();
        EXPECT_EQ(settings().getInt("heartNum", -1), c.wantBalance);
        EXPECT_EQ(settings().getInt("costHeartNum", -1), c.wantSpent);
        EXPECT_EQ(settings().getInt("costHeartMax", -1), c.wantMark);
        EXPECT_EQ(events(), *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

TEST_F(HeartBalanceTest, WhatAPurchaseGrantsLandsWithItsHeartsOrNothingDoes) {
    settings().setInt("heartNum", 500);
    settings().setInt("costHeartNum", 290);

    // The grant gives up: neither the hearts, the mark nor the grant's own writes land.
    EXPECT_EQ(HeartBalance::spend(20,
                                  [] {
                                      settings().setString("gotGifts", "0:7");
                                      return false;
                                  }),
              HeartBalance::Spend::kFailed);
    reopenStore();
    EXPECT_EQ(settings().getInt("heartNum", 0), 500);
    EXPECT_EQ(settings().getInt("costHeartNum", 0), 290);
    EXPECT_EQ(settings().getInt("costHeartMax", -1), -1);
    EXPECT_EQ(settings().getString("gotGifts", "none"), "none");
    EXPECT_TRUE(events().empty()) << "no mark event for a purchase that did not happen";

    // A spend inside a larger transaction joins it; too few hearts leave the rest of it whole.
    EXPECT_TRUE(settings().transaction([] {
        settings().setInt("giftId", 0);
        EXPECT_EQ(HeartBalance::spend(600), HeartBalance::Spend::kTooFew);
        EXPECT_EQ(HeartBalance::spend(20, [] { return settings().setString("gotGifts", "0:7"); }),
                  HeartBalance::Spend::kPaid);
    }));
    reopenStore();
    EXPECT_EQ(settings().getInt("heartNum", 0), 480);
    EXPECT_EQ(settings().getString("gotGifts"), "0:7");
    EXPECT_EQ(settings().getInt("giftId", -1), 0);
    EXPECT_EQ(settings().getInt("costHeartMax", 0), 600);
}

// A killed child leaves the saved hearts exactly as after the steps it finished (or one more:
// the one whose commit landed just before the kill), never in between.
TEST_F(HeartBalanceTest, AKillAtAnyInstantLeavesTheBalanceInStepWithWhatWasEarnedAndSpent) {
    struct Op {
        bool earn;
        int amount;
    };
    struct State {
        int balance, got, gotMark, spent, spentMark;
        bool operator==(const State& o) const {
            return balance == o.balance && got == o.got && gotMark == o.gotMark && spent == o.spent &&
                   spentMark == o.spentMark;
        }
    };
    auto saved = [] {
        return State{settings().getInt("heartNum", 0), settings().getInt("gotedHeartNum", 0),
                     settings().getInt("gotedHeartMax", 300), settings().getInt("costHeartNum", 0),
                     settings().getInt("costHeartMax", 300)};
    };
    // What each finished step leaves (the balance stays far below the cap).
    auto expected = [](State s, const std::vector<Op>& ops) {
        std::vector<State> states{s};
        for (const Op& op : ops) {
            if (op.earn) {
                s.balance += op.amount;
                if (s.got + op.amount >= s.gotMark) s.gotMark += 300;
                s.got += op.amount;
            } else if (s.balance >= op.amount) {
                s.balance -= op.amount;
                if (s.spent + op.amount >= s.spentMark) s.spentMark += 300;
                s.spent += op.amount;
            }
            states.push_back(s);
        }
        return states;
    };

    constexpr int kTrials = 150;
    constexpr int kSteps = 60;
    std::mt19937 random(20261229);
    servicestest::KillDelays delays(1229);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        settings().setInt("heartNum", 200);
        const State before = saved();
        std::vector<Op> ops;
        for (int k = 0; k < kSteps; ++k) {
            const bool earn = random() % 2 == 0;
            ops.push_back({earn, earn ? 5 + static_cast<int>(random() % 56) : 10 + static_cast<int>(random() % 111)});
        }
        const std::vector<State> states = expected(before, ops);
        const std::string path = storePath();
        settings().close();
        const servicestest::KillResult result = servicestest::killDuringSteps(
            path, kSteps,
            [&](int k) {
                const Op& op = ops[static_cast<size_t>(k)];
                return op.earn ? HeartBalance::earn(op.amount).saved
                               : HeartBalance::spend(op.amount) != HeartBalance::Spend::kFailed;
            },
            delays.next());
        ASSERT_TRUE(result.killed);
        ASSERT_TRUE(settings().open(path));
        const State after = saved();
        const int c = result.confirmed;
        const bool atConfirmed = after == states[static_cast<size_t>(c)];
        const bool oneMore = c < kSteps && after == states[static_cast<size_t>(c) + 1];
        ASSERT_TRUE(atConfirmed || oneMore) << "confirmed " << c << ": balance " << after.balance << ", earned "
                                            << after.got << ", spent " << after.spent;
        delays.record(result, kSteps);
    }
    EXPECT_GT(delays.killedWorking(), kTrials / 4) << "the kills should land while the child works";
}

}  // namespace
