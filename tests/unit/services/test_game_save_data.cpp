/*
 * Checks GameSaveData from both ends: through its accessors and through the raw text left in the
 * settings store. A typical test sets a value or plants a raw string, calls an accessor, then
 * compares the result with the saved key. Lists are kept as one string joined by colons, so the
 * expected texts also pin down padding, order and number format. The fixture's reopenStore() comes
 * between writing and reading where a value has to last in the store, and m_clock moves the wall
 * clock where days are counted. The instance is shared through getInstance(), so a pointer to it
 * is good only until destroy().
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "unit/services/ServicesTestSupport.h"
#include "services/GameSaveData.h"

using servicestest::ServicesTest;

namespace {

using List = std::vector<std::string>;

// Returns the parts by value, so an expected list can be written as its joined text: "2:1:0:0"
// stands for four entries.
List splitAt(const std::string& text) {
    List parts;
    GameSaveData::split(text, ":", parts);
    return parts;
}

class GameSaveDataTest : public ServicesTest {
protected:
    // Asks for the instance on each call, so it still works after destroy(), when a pointer taken
    // earlier must no longer be used.
    static GameSaveData* data() { return GameSaveData::getInstance(); }
    // The default is a text that is not saved by these tests, so a missing key can be told from
    // one saved as an empty string.
    static std::string saved(const char* key) { return settings().getString(key, "<unset>"); }
};

TEST_F(GameSaveDataTest, PerAnimalChoicesRoundTripUnderTheirKeys) {
    // One row ties a store key to the setter and getter that must use it. The accessors that take
    // a bool fill two rows: true goes to the key ending in L, false to the one ending in R.
    struct Choice {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    GameSaveData* d = data();
    const std::vector<Choice> choices = {
        {"rabbitTaiji", [d](int n) { d->setRabbitTaiji(n); }, [d] { return d->getRabbitTaiji(); }},
        {"rabbitMeitongL", [d](int n) { d->setRabbitMeitong(n, true); }, [d] { return d->getRabbitMeitong(true); }},
        {"rabbitMeitongR", [d](int n) { d->setRabbitMeitong(n, false); }, [d] { return d->getRabbitMeitong(false); }},
        {"catZhijia", [d](int n) { d->setCatZhijia(n); }, [d] { return d->getCatZhijia(); }},
        {"catYanying", [d](int n) { d->setCatYanying(n); }, [d] { return d->getCatYanying(); }},
        {"catMeitongL", [d](int n) { d->setCatMeitong(n, true); }, [d] { return d->getCatMeitong(true); }},
        {"catMeitongR", [d](int n) { d->setCatMeitong(n, false); }, [d] { return d->getCatMeitong(false); }},
        {"catTaiji", [d](int n) { d->setCatTaiji(n); }, [d] { return d->getCatTaiji(); }},
        {"poodleYanying", [d](int n) { d->setPoodleYanying(n); }, [d] { return d->getPoodleYanying(); }},
        {"poodleYanjiemao", [d](int n) { d->setPoodleYanjiemao(n); }, [d] { return d->getPoodleYanjiemao(); }},
        {"poodleHairSkin", [d](int n) { d->setPoodleHairSkin(n); }, [d] { return d->getPoodleHairSkin(); }},
        {"poodleHairIndex", [d](int n) { d->setPoodleHairIndex(n); }, [d] { return d->getPoodleHairIndex(); }},
        {"parrotHairIndex", [d](int n) { d->setParrotHairIndex(n); }, [d] { return d->getParrotHairIndex(); }},
        {"parrotYanying", [d](int n) { d->setParrotYanying(n); }, [d] { return d->getParrotYanying(); }},
        {"parrotYanjiemao", [d](int n) { d->setParrotYanjiemao(n); }, [d] { return d->getParrotYanjiemao(); }},
        {"parrotZhijia", [d](int n) { d->setParrotZhijia(n); }, [d] { return d->getParrotZhijia(); }},
        {"parrotTail", [d](int n) { d->setParrotTail(n); }, [d] { return d->getParrotTail(); }},
        {"dogHuzhi", [d](int n) { d->setDogHuzhi(n); }, [d] { return d->getDogHuzhi(); }},
        {"dogHair", [d](int n) { d->setDogHairIndex(n); }, [d] { return d->getDogHairIndex(); }},
        {"pandaHair", [d](int n) { d->setPandaHairIndex(n); }, [d] { return d->getPandaHairIndex(); }},
        {"pandaBihuan", [d](int n) { d->setPandaBihuanIndex(n); }, [d] { return d->getPandaBihuanIndex(); }},
        {"pandaWenshen", [d](int n) { d->setPandaWenshenIndex(n); }, [d] { return d->getPandaWenshenIndex(); }},
    };
    for (const Choice& c : choices) EXPECT_EQ(c.get(), 0) << c.key;
    // The 22 rows get the numbers 1 to 22. Were two setters to share a key, the later write would
    // replace the earlier one and the first row would read back the wrong number.
    for (size_t i = 0; i < choices.size(); ++i) choices[i].set(static_cast<int>(i) + 1);
    reopenStore();
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].get(), static_cast<int>(i) + 1) << choices[i].key;
        // Reading the key directly catches a setter and getter that agree with each other on a
        // wrong key; the default -1 is a number no row was given.
        EXPECT_EQ(settings().getInt(choices[i].key, -1), static_cast<int>(i) + 1) << choices[i].key;
    }
    // A damaged value reads as the default.
    settings().setString("catTaiji", "two");
    // The row's earlier value 8 is gone from the store, so 0 here comes from the failed parse.
    EXPECT_EQ(d->getCatTaiji(), 0);
}

TEST_F(GameSaveDataTest, ClothesListsRoundTripJoinedByColons) {
    struct Clothes {
        const char* key;
        std::function<void(const List&)> set;
        std::function<List()> get;
    };
    GameSaveData* d = data();
    const std::vector<Clothes> lists = {
        {"rabbitClothes", [d](const List& l) { d->setRabbitClothes(l); }, [d] { return d->getRabbitClothes(); }},
        {"catClothes", [d](const List& l) { d->setCatClothes(l); }, [d] { return d->getCatClothes(); }},
        {"poodleClothes", [d](const List& l) { d->setPoodleClothes(l); }, [d] { return d->getPoodleClothes(); }},
        {"parrotClothes", [d](const List& l) { d->setParrotClothes(l); }, [d] { return d->getParrotClothes(); }},
        {"dogClothes", [d](const List& l) { d->setDogClothes(l); }, [d] { return d->getDogClothes(); }},
        {"pandaClothes", [d](const List& l) { d->setPandaClothes(l); }, [d] { return d->getPandaClothes(); }},
        {"parrotYumao", [d](const List& l) { d->setParrotYumao(l); }, [d] { return d->getParrotYumao(); }},
    };
    // An unset clothes list reads as four "0" entries, not as an empty list, so callers can index
    // the four places before anything is saved. The gift list below starts with a single "0".
    for (const Clothes& c : lists) EXPECT_EQ(c.get(), List({"0", "0", "0", "0"})) << c.key;
    EXPECT_EQ(d->getGotedGift(), List({"0"}));
    // The row index is the first entry, which makes each key's text different: row 1 is saved as
    // "1:12:0:3".
    for (size_t i = 0; i < lists.size(); ++i) lists[i].set({std::to_string(i), "12", "0", "3"});
    reopenStore();
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i].get(), List({std::to_string(i), "12", "0", "3"})) << lists[i].key;
        EXPECT_EQ(saved(lists[i].key), std::to_string(i) + ":12:0:3");
    }
    // An empty list is written as an empty string; the key then exists.
    d->appendVecToSavedString("empty", {});
    EXPECT_EQ(saved("empty"), "");
    // This test saves nothing under the key, so the text passed as the second argument is the one
    // that comes back split.
    EXPECT_EQ(d->getLockType("lockType_p001_01", "0:15:2"), List({"0", "15", "2"}));
    // Splitting keeps empty parts: no text gives one empty part, and a separator at the end adds
    // another, so positions in a damaged list do not shift.
    EXPECT_EQ(splitAt(""), List({""}));
    EXPECT_EQ(splitAt("a::b:"), List({"a", "", "b", ""}));
}

// The accessors keyed by game number reach each pet's own keys (the ones its named accessors
// use) and nothing at all for a number that is no pet.
TEST_F(GameSaveDataTest, PetKeyedAccessorsReachThePetsKeysAndNothingElse) {
    GameSaveData* d = data();
    // Ordered by game number, because the check below picks entry pet - 1: 1 is rabbit, 2 poodle,
    // 3 parrot, 4 dog, 5 cat and 6 panda.
    const std::vector<std::function<List()>> named = {
        [d] { return d->getRabbitClothes(); }, [d] { return d->getPoodleClothes(); },
        [d] { return d->getParrotClothes(); }, [d] { return d->getDogClothes(); },
        [d] { return d->getCatClothes(); },    [d] { return d->getPandaClothes(); },
    };
    for (int pet = 1; pet <= 6; ++pet) {
        EXPECT_FALSE(d->isPetPlayed(pet)) << pet;
        // The pet's number is the first entry, so clothes that reach another pet's key show up in
        // the comparison after reopening.
        EXPECT_TRUE(d->setPetClothes(pet, {std::to_string(pet), "2", "0", "1"})) << pet;
        d->setPetPlayed(pet);
    }
    reopenStore();
    for (int pet = 1; pet <= 6; ++pet) {
        const List want = {std::to_string(pet), "2", "0", "1"};
        EXPECT_EQ(named[static_cast<size_t>(pet - 1)](), want) << pet;
        EXPECT_EQ(d->getPetClothes(pet), want) << pet;
        EXPECT_TRUE(d->isPetPlayed(pet)) << pet;
        char played[16];
        // The number is padded to three digits, so pet 1 is looked up as "p001Played".
        std::snprintf(played, sizeof played, "p%03dPlayed", pet);
        EXPECT_TRUE(settings().getBool(played, false)) << played;
    }
    int writes = 0;
    // Counts writes as they start. Comparing values alone would miss a write under some unexpected
    // key.
    settings().setWriteObserver([&](engine::SavedSettings::WriteStage stage) {
        if (stage == engine::SavedSettings::WriteStage::kStarts) ++writes;
    });
    // 0 and 7 are the nearest numbers outside the pets' range of 1 to 6; -1 covers a negative one.
    for (int other : {0, 7, 8, 12, 13, 16, -1}) {
        EXPECT_FALSE(d->setPetClothes(other, {"1", "1", "1", "1"})) << other;
        EXPECT_TRUE(d->getPetClothes(other).empty()) << other;
        d->setPetPlayed(other);
        EXPECT_FALSE(d->isPetPlayed(other)) << other;
    }
    // The observer holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    settings().setWriteObserver(nullptr);
    EXPECT_EQ(writes, 0);
}

// A finished game is counted and its play day marked in one write; the day is written only when
// it changed.
TEST_F(GameSaveDataTest, AFinishedGameIsCountedWithItsDayInOneWrite) {
    GameSaveData* d = data();
    int writes = 0;
    settings().setWriteObserver([&](engine::SavedSettings::WriteStage stage) {
        if (stage == engine::SavedSettings::WriteStage::kStarts) ++writes;
    });
    struct Step {
        double daysLater;  // the wall clock moved on before the game ended
        int count, day;
        bool newDay;
    };
    // The shifts add up over the rows: 0, 0, 1, 0 and 2 days give play days 0, 0, 1, 1 and 3. The
    // day is thus the distance from the first play, not the number of days played, while the count
    // goes up by one each time.
    const Step steps[] = {{0, 1, 0, true}, {0, 2, 0, false}, {1, 3, 1, true}, {0, 4, 1, false}, {2, 5, 3, true}};
    for (const Step& step : steps) {
        m_clock.shiftWallSeconds(step.daysLater * 86400);
        writes = 0;
        const GameSaveData::FinishedGame finished = d->countFinishedGame();
        EXPECT_TRUE(finished.saved);
        EXPECT_EQ(finished.count, step.count);
        EXPECT_EQ(finished.day, step.day) << step.count;
        EXPECT_EQ(finished.newDay, step.newDay) << step.count;
        // Two keys may change, yet one write starts. Saving the count and the day separately would
        // make this 2 on a new day.
        EXPECT_EQ(writes, 1) << step.count;
        EXPECT_EQ(settings().getInt("playGameCount", 0), step.count);
        EXPECT_EQ(settings().getInt("playGameDay", -1), step.day);
    }
    settings().setWriteObserver(nullptr);
}

// These values live in the instance and not in the store, so destroying the instance is enough to
// bring the defaults back.
TEST_F(GameSaveDataTest, InMemoryValuesStartFreshEachLaunch) {
    GameSaveData* d = data();
    EXPECT_EQ(d->getIntoPos(), engine::Vec2(0, 0));
    EXPECT_FALSE(d->getisFinishGame());
    EXPECT_TRUE(d->getCanResetShowPetsState());
    EXPECT_TRUE(d->getCanCharboost());
    EXPECT_EQ(d->getFinishGameIdx(), 0);
    EXPECT_TRUE(d->getIsLaunchGame());
    EXPECT_EQ(d->getNpcMissionState(), std::vector<int>(10, 0));
    EXPECT_EQ(d->getGameLoading(), -1);
    EXPECT_EQ(d->getLastGameNumber(), 16);
    d->setisFinishGame(true);
    d->setLastGameNumber(3);
    // After this call d no longer points to a live instance, so the checks below go through
    // data().
    GameSaveData::destroy();
    EXPECT_FALSE(data()->getisFinishGame());
    EXPECT_EQ(data()->getLastGameNumber(), 16);
}

TEST_F(GameSaveDataTest, GiftBoxPricesAndSkinsAreDrawnOnceUntilReset) {
    GameSaveData* d = data();
    const List prices = d->getGiftsPrice();
    ASSERT_EQ(prices.size(), 3u);
    const std::set<std::string> allowed = {"200", "225", "250", "275", "300"};
    // A set drops duplicates, so a size of 3 means the three prices differ.
    EXPECT_EQ(std::set<std::string>(prices.begin(), prices.end()).size(), 3u);
    for (const std::string& p : prices) EXPECT_TRUE(allowed.count(p)) << p;
    EXPECT_EQ(d->getGiftsPrice(), prices);
    reopenStore();
    // The same prices after reopening show that the draw was saved, not just remembered.
    EXPECT_EQ(d->getGiftsPrice(), prices);

    List skins = d->getGiftsSkin();
    // The skins are a shuffle of 0, 1 and 2; sorting takes the random order out of the comparison.
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(skins, List({"0", "1", "2"}));

    d->resetGiftsPrice();
    // A reset saves the single entry "0", which is too short to be a valid draw, and also sets
    // showHearts to -1.
    EXPECT_EQ(saved("giftsPrice"), "0");
    EXPECT_EQ(settings().getInt("showHearts", 0), -1);
    d->resetGiftsSkin();
    EXPECT_EQ(saved("giftsSkin"), "0");

    // Damaged saved values are drawn again instead of pricing a box at nothing.
    for (const char* damaged : {"abc", "200:225", "200:225:9999", "200:x:250", ""}) {
        settings().setString("giftsPrice", damaged);
        const List again = d->getGiftsPrice();
        ASSERT_EQ(again.size(), 3u) << damaged;
        for (const std::string& p : again) EXPECT_TRUE(allowed.count(p)) << damaged;
        // The new draw must replace the damaged text, or the next read would give other prices.
        EXPECT_EQ(splitAt(saved("giftsPrice")), again);
    }
    // Three entries, but 7 is not one of the skins 0 to 2, so the length alone does not make a
    // saved draw valid.
    settings().setString("giftsSkin", "0:1:7");
    skins = d->getGiftsSkin();
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(skins, List({"0", "1", "2"}));
}

TEST_F(GameSaveDataTest, PhotoCacheRingReusesTheOldestNumber) {
    GameSaveData* d = data();
    // Newest first, with 0 for an unused place. The lowest unused number is taken until all four
    // are in use; then the last entry is the oldest and moves to the front, so "4:3:2:1" becomes
    // "1:4:3:2".
    const char* rings[] = {"1:0:0:0", "2:1:0:0", "3:2:1:0", "4:3:2:1", "1:4:3:2", "2:1:4:3"};
    for (const char* ring : rings) {
        EXPECT_EQ(d->getLastImageCacheIndex("P001"), splitAt(ring));
        EXPECT_EQ(saved("P001ImageCaches"), ring);
    }
    settings().setString("P002ImageCaches", "3:2:1:0");
    // Removal closes the gap and fills up with 0 at the end, which keeps the remaining photos in
    // order of age.
    d->removeImageCacheByIndex("2", "P002");
    EXPECT_EQ(saved("P002ImageCaches"), "3:1:0:0");
    // Removing the same photo twice, or one not in the ring, changes nothing.
    for (const char* number : {"2", "7", ""}) {
        d->removeImageCacheByIndex(number, "P002");
        EXPECT_EQ(saved("P002ImageCaches"), "3:1:0:0") << number;
    }
    // A short or damaged ring is completed before it is written.
    settings().setString("P003ImageCaches", "2:x");
    // The unreadable "x" is dropped and 2 stays. The number handed out is 1, the lowest one not in
    // the ring, and zeros fill the list up to four.
    EXPECT_EQ(d->getLastImageCacheIndex("P003"), List({"1", "2", "0", "0"}));
}

TEST_F(GameSaveDataTest, AlbumSlotLists) {
    GameSaveData* d = data();
    struct Case {
        const char* before;
        const char* after;
    };
    // An allotted number goes to the front. While a 0 is left, the lowest unused number is taken;
    // without one, the oldest number is used again. An entry of -1 keeps its place occupied:
    // "6:5:4:3:-1:2:1:-1" has no 0, so 1 is reused although 7 and 8 do not appear, and the -1
    // entries move to the end. With nothing but -1 there is no number to reuse, and the list stays
    // as it was.
    const Case allots[] = {
        {"<unset>", "1:0:0:0:0:0:0:0"},
        {"3:2:1:-1:0:0:0:0", "4:3:2:1:-1:0:0:0"},
        {"7:6:5:4:3:2:1:0", "8:7:6:5:4:3:2:1"},
        {"8:7:6:5:4:3:2:1", "1:8:7:6:5:4:3:2"},
        {"6:5:4:3:-1:2:1:-1", "1:6:5:4:3:2:-1:-1"},
        {"-1:-1:-1:-1:-1:-1:-1:-1", "-1:-1:-1:-1:-1:-1:-1:-1"},
    };
    for (const Case& c : allots) {
        if (std::string(c.before) == "<unset>") {
            settings().remove("saveImages");
        } else {
            settings().setString("saveImages", c.before);
        }
        EXPECT_EQ(d->getLastImageSaveShowIndex("save", true), splitAt(c.after)) << c.before;
        EXPECT_EQ(saved("saveImages"), std::string(c.before) == "-1:-1:-1:-1:-1:-1:-1:-1" ? c.before : c.after);
    }
    // Without allotting the list is only read: padded, and an entry out of place (a page slot
    // holds its own number) reads as free, but nothing is written.
    settings().setString("showImages", "1:0");
    EXPECT_EQ(d->getLastImageSaveShowIndex("show", false), List({"1", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(saved("showImages"), "1:0");
    settings().setString("showImages", "2:0");
    // The first slot may hold only 1, so the 2 found there counts as free.
    EXPECT_EQ(d->getLastImageSaveShowIndex("show", false), List({"0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(saved("showImages"), "2:0");

    settings().setString("saveImages", "3:2:1:0:0:0:0:0");
    // The second argument is what fills the place: the numbers close up and -1 lands behind them,
    // ahead of the zeros. Passing "0" further down gives the place back at once.
    d->removeImageSavedByIndex("2", "-1");
    EXPECT_EQ(saved("saveImages"), "3:1:-1:0:0:0:0:0");
    d->removeImageSavedByIndex("9", "-1");
    EXPECT_EQ(saved("saveImages"), "3:1:-1:0:0:0:0:0");
    d->removeImageSavedByIndex("3", "0");
    EXPECT_EQ(saved("saveImages"), "1:-1:0:0:0:0:0:0");
    // Turns the -1 entry back into 0, so that place can be allotted again.
    d->removeImageSaveBy0();
    EXPECT_EQ(saved("saveImages"), "1:0:0:0:0:0:0:0");

    settings().setString("saveImages", "4:-1:3:-1:0:0:0:0");
    settings().setString("showImages", "1:2:3:0:0:0");
    // Clears slot 2 in place, since a show slot's position is its number, and also frees one -1 in
    // the save list: the last of the two, not the first.
    d->removeImageShowByIndex("2");
    EXPECT_EQ(saved("showImages"), "1:0:3:0:0:0");
    EXPECT_EQ(saved("saveImages"), "4:-1:3:0:0:0:0:0");
    d->removeImageShowByIndex("9");
    EXPECT_EQ(saved("showImages"), "1:0:3:0:0:0");

    // Takes the first free slot, writes its number there and returns it. A full list gives an
    // empty string and is left alone; an unset one is created with six slots.
    EXPECT_EQ(d->getShowImageNameIndex(), "2");
    EXPECT_EQ(saved("showImages"), "1:2:3:0:0:0");
    settings().setString("showImages", "1:2:3:4:5:6");
    EXPECT_EQ(d->getShowImageNameIndex(), "");
    EXPECT_EQ(saved("showImages"), "1:2:3:4:5:6");
    settings().remove("showImages");
    EXPECT_EQ(d->getShowImageNameIndex(), "1");
    EXPECT_EQ(saved("showImages"), "1:0:0:0:0:0");
}

TEST_F(GameSaveDataTest, SlotListsSurviveShortAndDamagedValues) {
    GameSaveData* d = data();
    settings().setString("showPetsPosX", "1.0:2.0");
    d->setShowPetsPosition(engine::Vec2(12.345f, -7.5f), 4);
    // The two saved entries are kept as they are and the list is filled up to six. As a float,
    // 12.345 is slightly above that value, so two decimals give 12.35.
    EXPECT_EQ(saved("showPetsPosX"), "1.0:2.0:0.0:0.0:12.35:0.0");
    EXPECT_EQ(saved("showPetsPosY"), "0.0:0.0:0.0:0.0:-7.50:0.0");
    EXPECT_EQ(d->getShowPetsPosition(4), engine::Vec2(12.35f, -7.5f));
    EXPECT_EQ(d->getShowPetsPosition(1), engine::Vec2(2.0f, 0));

    // Outside the slots: reads 0, writes nothing.
    for (int i : {-1, 6, 100}) {
        d->setShowPetsPosition(engine::Vec2(1, 1), i);
        d->setShowPetsZOrder(5, i);
        d->saveShowImageInfos(i, 1, 2, 3, 4, 5, 6);
        EXPECT_EQ(d->getShowPetsPosition(i), engine::Vec2(0, 0));
        EXPECT_EQ(d->getShowPetsZOrder(i), 0);
        EXPECT_EQ(d->getShowImagePosX(i), 0.0f);
    }
    EXPECT_EQ(saved("showPetsPosX"), "1.0:2.0:0.0:0.0:12.35:0.0");
    EXPECT_EQ(saved("showPetsZOrder"), "<unset>");
    EXPECT_EQ(saved("posXs"), "<unset>");

    d->setShowPetsZOrder(-3, 2);
    EXPECT_EQ(d->getShowPetsZOrder(2), -3);

    d->saveShowImageInfos(1, 10.004f, 20.0f, 0.5f, 1.25f, -3.0f, 4.5f);
    // Values are saved with two decimals, so 10.004 becomes 10.00. Untouched places are filled
    // with "0" here, while the pet positions use "0.0".
    EXPECT_EQ(saved("spriteRotations"), "0:10.00:0:0:0:0");
    EXPECT_FLOAT_EQ(d->getShowImageSRotation(1), 10.0f);
    EXPECT_FLOAT_EQ(d->getShowImageLRotation(1), 20.0f);
    EXPECT_FLOAT_EQ(d->getShowImageSScale(1), 0.5f);
    EXPECT_FLOAT_EQ(d->getShowImageLScale(1), 1.25f);
    EXPECT_FLOAT_EQ(d->getShowImagePosX(1), -3.0f);
    EXPECT_FLOAT_EQ(d->getShowImagePosY(1), 4.5f);

    // Entries that are not finite numbers read as 0 with a log line; longer lists keep extras.
    m_log.clear();
    // 1e999 looks like a number but is too large even for a double, so it has to be treated like
    // the entries before it.
    settings().setString("posXs", "nan:inf:abc:1e999:2.5:-0:9:8");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d->getShowImagePosX(i), 0.0f) << i;
    EXPECT_FLOAT_EQ(d->getShowImagePosX(4), 2.5f);
    EXPECT_FLOAT_EQ(d->getShowImagePosX(7), 8.0f);
    EXPECT_GE(m_log.countContaining("posXs"), 1);
    d->saveFloatToKeyByIndex(7, 1.5f, "posXs");
    // The four damaged entries are written back as 0, while the readable ones keep their own text:
    // "2.5" does not become "2.50". Only entry 7 is new.
    EXPECT_EQ(saved("posXs"), "0:0:0:0:2.5:-0:9:1.50");

    // Numbers past the float and int the slots are read as count as damaged too (a cast would
    // give infinity or be undefined).
    settings().setString("posXs", "1e39:-1e39:3.4e38");
    EXPECT_EQ(d->getShowImagePosX(0), 0.0f);
    EXPECT_EQ(d->getShowImagePosX(1), 0.0f);
    EXPECT_FLOAT_EQ(d->getShowImagePosX(2), 3.4e38f);
    // -2147483649 is one below the smallest 32-bit int, and 2147483647 is the largest, which must
    // still be read.
    settings().setString("showPetsZOrder", "9999999999:-2147483649:2147483647");
    EXPECT_EQ(d->getShowPetsZOrder(0), 0);
    EXPECT_EQ(d->getShowPetsZOrder(1), 0);
    EXPECT_EQ(d->getShowPetsZOrder(2), 2147483647);
}

TEST_F(GameSaveDataTest, DaysSinceTheFirstPlay) {
    // Has to run before data(), because getting the instance is what writes the first day.
    EXPECT_EQ(settings().getInt("firstGameDay", 0), 0);
    GameSaveData* d = data();  // records the first day
    const int first = settings().getInt("firstGameDay", 0);
    EXPECT_EQ(first, d->getCurDayInt());
    // Days are numbers of the form year, month, day, so they compare in date order but cannot be
    // subtracted to count days.
    EXPECT_GT(first, 20000101);
    EXPECT_EQ(d->getTimeGap(), 0);
    m_clock.shiftWallSeconds(86400);
    EXPECT_EQ(d->getTimeGap(), 1);
    EXPECT_EQ(settings().getInt("firstGameDay", 0), first);
    m_clock.shiftWallSeconds(86400 * 40);
    EXPECT_EQ(d->getTimeGap(), 41);
    // A first day later than today (the clock was set back) still gives a distance.
    m_clock.shiftWallSeconds(-86400 * 43);
    // The shifts add up to 1 + 40 - 43 = -2 days; the gap is reported without its sign.
    EXPECT_EQ(d->getTimeGap(), 2);
    // 2024 is a leap year, so February 29 lies between the two dates. Subtracting the plain
    // numbers would give 73.
    EXPECT_EQ(d->intToTime(20240301) - d->intToTime(20240228), 2 * 86400);
}

}  // namespace
