// What a wardrobe purchase saves: the hearts, the item's code and the counters in one store
// transaction, checked directly and by killing a child process at random instants while it
// buys: the hearts are never taken without the item, nor the item given without the hearts.
#include <string>
#include <vector>

#include "scene/looks/ItemsUtilLayer.h"
#include "services/HeartBalance.h"
#include "unit/services/KillTrials.h"
#include "unit/services/ServicesTestSupport.h"

using servicestest::ServicesTest;

namespace {

constexpr int kRabbit = 1;

struct Item {
    int category, tag, price;
};

// What the store says about the rabbit's priced items and the hearts paid for them.
struct Owned {
    int balance, spent, bought;
    std::string codes;  // every category's codes, joined
    bool operator==(const Owned& o) const {
        return balance == o.balance && spent == o.spent && bought == o.bought && codes == o.codes;
    }
};

class WardrobePurchaseStore : public ServicesTest {
protected:
    static std::vector<Item> pricedItems() {
        std::vector<Item> items;
        for (int category = 1; category <= 4; ++category) {
            const std::vector<std::string> codes = ItemsUtilLayer::getItemCodes(kRabbit, category);
            for (size_t i = 0; i < codes.size(); ++i) {
                const int price = ItemsUtilLayer::codeValue(codes[i]);
                if (price >= ItemsUtilLayer::kMinPrice) items.push_back({category, static_cast<int>(i) + 1, price});
            }
        }
        return items;
    }
    static Owned owned() {
        Owned o{settings().getInt("heartNum", 0), settings().getInt("costHeartNum", 0),
                settings().getInt("getClothByHeart", 0), ""};
        for (int category = 1; category <= 4; ++category) {
            for (const std::string& code : ItemsUtilLayer::getItemCodes(kRabbit, category)) o.codes += code + ":";
            o.codes += "|";
        }
        return o;
    }
};

TEST_F(WardrobePurchaseStore, ThePurchaseLandsWholeOrTakesNoHearts) {
    using Spend = HeartBalance::Spend;
    struct Case {
        int balance, category, tag, price;
        Spend want;
        const char* codes;  // the saved list of the category afterwards ("" unset)
    };
    const Case cases[] = {
        {100, 1, 3, 15, Spend::kPaid, "0:1:0:2:0:1:20:2:0:1:25:2:2"},
        {14, 1, 3, 15, Spend::kTooFew, ""},    // the balance fell since the offer: nothing sold
        {100, 1, 99, 15, Spend::kFailed, ""},  // no such item: no hearts taken for it
        {100, 7, 3, 15, Spend::kFailed, ""},   // no such category
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance << " item " << c.category << ":" << c.tag);
        settings().setInt("heartNum", c.balance);
        settings().remove("costHeartNum");
        settings().remove("getClothByHeart");
        settings().remove("lockType_p001_01");
        int bought = -1;
        EXPECT_EQ(ItemsUtilLayer::buyItem(kRabbit, c.category, c.tag, c.price, &bought), c.want);
        const bool paid = c.want == Spend::kPaid;
        EXPECT_EQ(bought, paid ? 1 : 0);
        reopenStore();
        EXPECT_EQ(settings().getInt("heartNum", 0), paid ? c.balance - c.price : c.balance);
        EXPECT_EQ(settings().getInt("costHeartNum", 0), paid ? c.price : 0);
        EXPECT_EQ(settings().getInt("getClothByHeart", 0), paid ? 1 : 0);
        EXPECT_EQ(settings().getString("lockType_p001_01"), c.codes);
    }
}

TEST_F(WardrobePurchaseStore, AKillAroundAPurchaseNeverSplitsTheHeartsFromTheItem) {
    const std::vector<Item> items = pricedItems();
    ASSERT_GE(items.size(), 8u);
    int total = 0;
    for (const Item& item : items) total += item.price;
    const int start = total * 2 / 3;  // the last purchases find too few hearts

    // What the store holds after each purchase of the child's list, worked out by buying here.
    settings().setInt("heartNum", start);
    std::vector<Owned> states{owned()};
    for (const Item& item : items) {
        ItemsUtilLayer::buyItem(kRabbit, item.category, item.tag, item.price, nullptr);
        states.push_back(owned());
    }
    ASSERT_LT(states.back().balance, items.back().price) << "the list should end with refusals";

    constexpr int kTrials = 100;
    servicestest::KillDelays delays(1229);
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        const std::string path = m_folder.path() + "trial" + std::to_string(trial) + ".sqlite";
        settings().close();
        ASSERT_TRUE(settings().open(path));
        settings().setInt("heartNum", start);
        settings().close();
        const servicestest::KillResult result = servicestest::killDuringSteps(
            path, static_cast<int>(items.size()),
            [&](int k) {
                const Item& item = items[static_cast<size_t>(k)];
                return ItemsUtilLayer::buyItem(kRabbit, item.category, item.tag, item.price, nullptr) !=
                       HeartBalance::Spend::kFailed;
            },
            delays.next());
        ASSERT_TRUE(result.killed);
        ASSERT_TRUE(settings().open(path));
        const Owned after = owned();
        const size_t c = static_cast<size_t>(result.confirmed);
        ASSERT_TRUE(after == states[c] || (c + 1 < states.size() && after == states[c + 1]))
            << "confirmed " << c << ": balance " << after.balance << ", spent " << after.spent << ", bought "
            << after.bought << ", codes " << after.codes;
        delays.record(result, static_cast<int>(items.size()));
    }
    EXPECT_GT(delays.killedWorking(), kTrials / 4) << "the kills should land while the child works";
}

}  // namespace
