/*
 * Checks how GiftManager draws one of 25 gifts, keeps it pending and records it as got. The state
 * lives in three settings keys: giftId holds the pending gift, gotGifts the list of those got and
 * gotGiftCount their number. getGiftId() returns the pending gift or draws a new one, and
 * gotOneGift() then moves it to the list and clears giftId, so the two are called in that order.
 * The tests plant these keys directly, also with values that contradict each other, and the last
 * ones record a gift together with a payment in hearts.
 */
#include <set>

#include "unit/services/ServicesTestSupport.h"
#include "services/ContentTemplates.h"
#include "services/GiftManager.h"
#include "services/HeartBalance.h"

using servicestest::ServicesTest;

namespace {

class GiftManagerTest : public ServicesTest {
protected:
    // Looks the level up in the gift's template, so the tests do not repeat the table. Gift 7 has
    // the key "gift07". The result is used without a check, so the number must be that of an
    // existing gift.
    static std::string level(int gift) {
        char key[16];
        std::snprintf(key, sizeof key, "gift%02d", gift);
        return ConfigDataTemplate<GiftTemplate>::Tem(key)->level;
    }
    // The list starts with a "0" that is no gift and is not counted: "0:6:12" goes with a count of
    // 2. The two are not compared here, so a test can save a pair that disagrees.
    static void saveGot(const std::string& gifts, int count) {
        settings().setString("gotGifts", gifts);
        settings().setInt("gotGiftCount", count);
    }
};

TEST_F(GiftManagerTest, EveryGiftIsDrawnOnceAndThenNoneIsLeft) {
    std::set<int> got;
    for (int round = 0; round < 25; ++round) {
        const int gift = GiftManager::getGiftId();
        ASSERT_GE(gift, 1);
        ASSERT_LE(gift, 25);
        EXPECT_EQ(GiftManager::getGiftId(), gift) << "a drawn gift stays pending";
        EXPECT_FALSE(GiftManager::checkGiftIsHave(std::to_string(gift)));
        GiftManager::gotOneGift();
        EXPECT_TRUE(GiftManager::checkGiftIsHave(std::to_string(gift)));
        // The insert fails if the gift was drawn in an earlier round; with 25 rounds and numbers 1
        // to 25, each gift must come up once.
        EXPECT_TRUE(got.insert(gift).second) << gift;
        EXPECT_EQ(settings().getInt("giftId", -1), 0);
        EXPECT_EQ(settings().getInt("gotGiftCount", -1), round + 1);
    }
    // 25 gifts and the leading "0".
    EXPECT_EQ(GiftManager::getGotedGifts().size(), 26u);
    EXPECT_EQ(GiftManager::getGiftId(), -1);
}

TEST_F(GiftManagerTest, LevelsWithoutFreeGiftsAreDrawnAgain) {
    saveGot("0:6:12", 2);
    EXPECT_TRUE(GiftManager::checkGiftIsHave("12"));
    // Whole entries are compared: the "1" inside "12" does not count as gift 1.
    EXPECT_FALSE(GiftManager::checkGiftIsHave("1"));
    EXPECT_FALSE(GiftManager::checkGiftIsHave(""));

    saveGot("0:1:2:3:4:5:6", 6);
    // Gifts 1 to 6 are all of level 1, so that level has nothing left and the draw gives 0. It is
    // repeated because draws are random.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GiftManager::getRightGifeId("1"), 0);
    EXPECT_EQ(GiftManager::getRightGifeId("5"), 0);
    for (int i = 0; i < 50; ++i) {
        // Clears the pending gift; otherwise the same one would come back in all 50 rounds.
        settings().setInt("giftId", 0);
        const int gift = GiftManager::getGiftId();
        EXPECT_NE(level(gift), "1") << gift;
    }
    // Each level's own draw gives a gift of that level that is not got.
    for (const char* wanted : {"2", "3", "4"}) {
        const int gift = GiftManager::getRightGifeId(wanted);
        EXPECT_EQ(level(gift), wanted);
        EXPECT_GT(gift, 6);
    }
}

TEST_F(GiftManagerTest, LevelChances) {
    // 10 %, 10 %, 40 % and 40 % for levels 4, 3, 2 and 1.
    std::map<std::string, int> byLevel;
    // 4000 draws should give about 400, 400, 1600 and 1600. The margins of 100 and 160 are roughly
    // five standard deviations, so a chance failure is very unlikely. No gift is recorded, so no
    // level runs out and shifts the shares.
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        settings().setInt("giftId", 0);
        ++byLevel[level(GiftManager::getGiftId())];
    }
    EXPECT_NEAR(byLevel["4"], draws * 0.1, draws * 0.025);
    EXPECT_NEAR(byLevel["3"], draws * 0.1, draws * 0.025);
    EXPECT_NEAR(byLevel["2"], draws * 0.4, draws * 0.04);
    EXPECT_NEAR(byLevel["1"], draws * 0.4, draws * 0.04);
}

TEST_F(GiftManagerTest, DamagedSavedStateNeverStallsTheDraw) {
    struct Case {
        const char* name;
        const char* gotGifts;
        int count;
        int pending;
        bool drawsNew;  // else -1
    };
    std::string all = "0";
    for (int n = 1; n <= 25; ++n) all += ":" + std::to_string(n);
    // The list of got gifts decides, not the count: with all 25 listed the answer is -1 even for a
    // count of 0 and a pending 7. The rows keep pointers into the string built above, so it must
    // stay unchanged while they are used.
    const Case cases[] = {
        {"every gift got, count behind", all.c_str(), 20, 0, false},
        {"every gift got, count far behind", all.c_str(), 0, 7, false},
        {"pending is not a gift", "0", 0, 40, true},
        {"pending is negative", "0:3", 1, -5, true},
        {"pending already got", "0:3", 1, 3, true},
        {"gift list damaged", "garbage", 3, 0, true},
    };
    for (const Case& c : cases) {
        saveGot(c.gotGifts, c.count);
        settings().setInt("giftId", c.pending);
        m_log.clear();
        const int gift = GiftManager::getGiftId();
        if (c.drawsNew) {
            EXPECT_GE(gift, 1) << c.name;
            EXPECT_LE(gift, 25) << c.name;
            EXPECT_FALSE(GiftManager::checkGiftIsHave(std::to_string(gift))) << c.name;
            // The new gift has replaced the bad pending number, so later calls return it.
            EXPECT_EQ(settings().getInt("giftId", 0), gift) << c.name;
        } else {
            EXPECT_EQ(gift, -1) << c.name;
            EXPECT_EQ(m_log.countContaining("no gift left"), 1) << c.name;
        }
    }
}

TEST_F(GiftManagerTest, RecordingAGiftNeedsAValidPendingOne) {
    // Nothing pending: nothing is written.
    GiftManager::gotOneGift();
    EXPECT_EQ(settings().getString("gotGifts", "<unset>"), "<unset>");
    EXPECT_EQ(settings().getInt("gotGiftCount", -1), -1);
    EXPECT_EQ(m_log.countContaining("no valid pending gift"), 1);

    // Already got or not a gift: nothing is counted twice.
    for (int pending : {3, 26, -1}) {
        saveGot("0:3", 1);
        settings().setInt("giftId", pending);
        GiftManager::gotOneGift();
        EXPECT_EQ(settings().getString("gotGifts", ""), "0:3") << pending;
        EXPECT_EQ(settings().getInt("gotGiftCount", 0), 1) << pending;
    }

    // The count stops at 25.
    saveGot("0:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20:21:22:23:24", 24);
    EXPECT_EQ(GiftManager::getGiftId(), 25);
    GiftManager::gotOneGift();
    EXPECT_EQ(settings().getInt("gotGiftCount", 0), 25);
    EXPECT_EQ(GiftManager::getGiftId(), -1);

    // Inside a purchase's transaction the gift lands with the hearts, or neither does.
    saveGot("0", 0);
    settings().setInt("giftId", 9);
    settings().setInt("heartNum", 500);
    // The callback returns what gotOneGift() returns, so a gift that cannot be recorded would also
    // undo the change to heartNum.
    EXPECT_TRUE(settings().transaction([] {
        settings().setInt("heartNum", 250);
        GiftManager::gotOneGift();
    }));
    EXPECT_EQ(settings().getString("gotGifts", ""), "0:9");
    EXPECT_EQ(settings().getInt("heartNum", 0), 250);
    EXPECT_EQ(settings().getInt("giftId", -1), 0);
}

TEST_F(GiftManagerTest, ABoxBoughtThroughTheHeartBalanceGrantsItsGiftOrTakesNoHearts) {
    saveGot("0:3", 1);
    settings().setInt("heartNum", 500);
    settings().setInt("giftId", 3);  // already got: nothing to grant
    // Gift 3 is in the list already, so gotOneGift() refuses and the spend fails as a whole: the
    // balance stays 500 and costHeartNum is still unset after reopening.
    EXPECT_EQ(HeartBalance::spend(250, GiftManager::gotOneGift), HeartBalance::Spend::kFailed);
    reopenStore();
    EXPECT_EQ(settings().getInt("heartNum", 0), 500);
    EXPECT_EQ(settings().getInt("costHeartNum", -1), -1);

    settings().setInt("giftId", 9);
    // The same call with gift 9 goes through: 500 - 250 leaves 250, and the list, the count and
    // the cleared giftId are saved along with it.
    EXPECT_EQ(HeartBalance::spend(250, GiftManager::gotOneGift), HeartBalance::Spend::kPaid);
    reopenStore();
    EXPECT_EQ(settings().getInt("heartNum", 0), 250);
    EXPECT_EQ(settings().getInt("costHeartNum", 0), 250);
    EXPECT_EQ(settings().getString("gotGifts", ""), "0:3:9");
    EXPECT_EQ(settings().getInt("gotGiftCount", 0), 2);
    EXPECT_EQ(settings().getInt("giftId", -1), 0);
}

}  // namespace
