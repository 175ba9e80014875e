/*
 * Checks the compiled configuration tables row by row and the look-up layer in front of them.
 * Look-ups go through ConfigDataTemplate, which keeps one static table per row type and fills it
 * according to the current language name, so the language setting is state that these tests share
 * with the tables. Some tests read mapdata or rowCount directly, and they make a look-up first so
 * that the table is filled. Fields that hold several values are cut apart with splitAt and
 * compared with counts, keys or rows of another table.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "unit/services/ServicesTestSupport.h"
#include "engine/platform/Application.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"
#include "services/SoundTemplate.h"

using servicestest::ServicesTest;

namespace {

using Sounds = ConfigDataTemplate<SoundTemplate>;

// Wraps the output parameter of GameSaveData::split so that the result can be used directly in a
// loop or an expression. Empty pieces count: a text such as "|a|b|" cut at "|" is expected to give
// four pieces, the first and last of them empty.
std::vector<std::string> splitAt(const std::string& text, const char* separator) {
    std::vector<std::string> parts;
    GameSaveData::split(text, separator, parts);
    return parts;
}

class ConfigTablesTest : public ServicesTest {};

TEST_F(ConfigTablesTest, LookUpsFillOnceAndRefillWhenTheLanguageNameChanges) {
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    SoundTemplate* comb = Sounds::Tem("Tool:comb");
    ASSERT_NE(comb, nullptr);
    // The same pointer means that the second look-up found the existing row instead of building
    // the table again.
    EXPECT_EQ(Sounds::Tem("Tool:comb"), comb);
    // Mark the row: a refill makes it afresh from the compiled data.
    comb->volume = 0.25f;
    EXPECT_FLOAT_EQ(Sounds::Tem("Tool:comb")->volume, 0.25f);

    // 6 and 13 share the name "Default": a change between them keeps the rows.
    ConfigLanguageSetting::instance()->setCurLanguage(6);
    // The change from 1 to 6 alters the name from Chinese to Default, so this look-up refills the
    // table before the new mark is set. The row is looked up again instead of using comb, because
    // a refill makes the rows afresh.
    Sounds::Tem("Tool:comb")->volume = 0.5f;
    ConfigLanguageSetting::instance()->setCurLanguage(13);
    EXPECT_FLOAT_EQ(Sounds::Tem("Tool:comb")->volume, 0.5f);

    ConfigLanguageSetting::instance()->setCurLanguage(2);
    EXPECT_EQ(Sounds::lastLoadLanguage, "Default");  // nothing refills before the next look-up
    // Volume 1.0 shows that the 0.5 mark went away with the old rows. The refill also leaves no
    // altered volume in the static table, which matters to the sound table test that expects 1.0
    // in each row.
    EXPECT_FLOAT_EQ(Sounds::Tem("Tool:comb")->volume, 1.0f);
    EXPECT_EQ(Sounds::lastLoadLanguage, "French");
    EXPECT_EQ(Sounds::rowCount(), 132u);
}

TEST_F(ConfigTablesTest, MissingKeysAnswerNullAndAreNotAdded) {
    // The keys cover an empty text, a bare group name with and without its colon, a group in the
    // wrong case, and names that resemble real ones, such as Effect:flashing beside
    // Effect:flashing01. Look-up needs the exact full key.
    for (const char* key : {"", "Common", "Common:", "tool:comb", "Common:uiIn", "Common:toolIn", "Common:018",
                            "Common:countdown_go", "P001:002", "P007:001", "Effect:flashing"}) {
        EXPECT_EQ(Sounds::Tem(key), nullptr) << key;
        EXPECT_FALSE(isSoundExist(key)) << key;
    }
    // A look-up that inserted an empty row for an unknown key would push the count above 132.
    EXPECT_EQ(Sounds::rowCount(), 132u);
    EXPECT_TRUE(Sounds::Lis("").empty());
    // These keys lie just outside the valid ranges: animals run from 1 to 6, categories from 1 to
    // 4 and gifts from 1 to 25. The last key lacks its "Google:" group.
    EXPECT_EQ(ConfigDataTemplate<AnimalCloth>::Tem("p007:01"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<AnimalCloth>::Tem("p001:05"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<HeartTemplate>::Tem("p007"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<GameSceneItems>::Tem("p000"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<GiftTemplate>::Tem("gift26"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::Tem("THIS_APP_ID"), nullptr);
}

TEST_F(ConfigTablesTest, GroupListingsFollowKeyBytes) {
    std::vector<std::string> common;
    for (SoundTemplate* row : Sounds::Lis("Common")) common.push_back(row->key);
    ASSERT_EQ(common.size(), 24u);
    // Keys are ordered by byte value, not by number or alphabet: '0' comes before '2', digits
    // before upper case, and upper case before lower case. That is why 000, 22222 and UI1 lead the
    // group.
    EXPECT_EQ(common[0], "Common:000");
    EXPECT_EQ(common[1], "Common:22222");
    EXPECT_EQ(common[2], "Common:UI1");
    EXPECT_TRUE(std::is_sorted(common.begin(), common.end()));

    std::vector<std::string> withColon;
    for (SoundTemplate* row : Sounds::Lis("Common:")) withColon.push_back(row->key);
    EXPECT_EQ(withColon, common);
    // A group has to match up to its colon, so a mere prefix such as "Com" lists nothing, while a
    // complete key lists just its own row.
    EXPECT_TRUE(Sounds::Lis("Com").empty());
    ASSERT_EQ(Sounds::Lis("Tool:comb").size(), 1u);
    EXPECT_EQ(Sounds::Lis("Tool:comb")[0]->key, "Tool:comb");

    // Upper case sorts before lower case over the whole table.
    std::vector<std::string> all;
    for (const auto& entry : Sounds::mapdata) all.push_back(entry.first);
    EXPECT_EQ(all.front(), "BGM:001");
    EXPECT_LT(all.front(), std::string("Common:button"));
    EXPECT_LT(std::string("Common:button"), std::string("cat:cat_01"));
}

TEST_F(ConfigTablesTest, SavedLanguageDecidesTheName) {
    struct Case {
        int saved;  // -100: nothing saved
        int number;
        const char* name;
    };
    // The device speaks French: it decides only while nothing (or -1) is saved.
    engine::Application::setLanguageOverride(2);
    // A saved -1 counts as nothing saved and falls back to the device language, but -2 is kept as
    // a number and only its name becomes Default. Numbers 6 and 13 are distinct settings that
    // share one name.
    const Case cases[] = {
        {-100, 2, "French"}, {-1, 2, "French"}, {0, 0, "English"},  {1, 1, "Chinese"},   {5, 5, "Spanish"},
        {6, 6, "Default"},   {7, 7, "Russian"}, {12, 12, "Arabic"}, {13, 13, "Default"}, {-2, -2, "Default"},
    };
    for (const Case& c : cases) {
        // The singleton is dropped before the setting changes, so that the next instance() has to
        // read the stored value again instead of answering with the number of the previous case.
        ConfigLanguageSetting::release();
        if (c.saved == -100) {
            settings().remove("LanguageType");
        } else {
            settings().setInt("LanguageType", c.saved);
        }
        ConfigLanguageSetting* language = ConfigLanguageSetting::instance();
        EXPECT_EQ(language->getCurLanguage(), c.number) << c.saved;
        EXPECT_EQ(language->getCurLanguageName(), c.name) << c.saved;
    }
    engine::Application::setLanguageOverride(-1);
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    reopenStore();
    // The last case left -2 in the store and a missing value would read as -1, so 1 can only come
    // from setCurLanguage having saved it in a way that survives reopening.
    EXPECT_EQ(settings().getInt("LanguageType", -1), 1);
}

// ---- sound table ----

TEST_F(ConfigTablesTest, SoundTableHoldsEveryGroupWithItsNamingRules) {
    // The loop below reads mapdata directly, so a look-up has to fill the table first.
    ASSERT_NE(Sounds::Tem("Common:button"), nullptr);
    std::map<std::string, int> groups;
    for (const auto& entry : Sounds::mapdata) {
        const SoundTemplate& row = *entry.second;
        EXPECT_EQ(entry.first, row.key);
        // The group is the text before the first colon, so "dog:dog_02" counts under "dog". A key
        // without a colon would count as a group of its own and fail the comparison of the maps.
        const std::string group = row.key.substr(0, row.key.find(':'));
        ++groups[group];
        EXPECT_EQ(row.playMode, "NoRepetitionRandom") << row.key;
        EXPECT_FLOAT_EQ(row.volume, 1.0f) << row.key;
        const bool voice = group == "narrator" || group == "dog" || group == "cat" || group == "panda" ||
                           group == "rabbit" || group == "poddle" || group == "parrot";
        EXPECT_EQ(row.type, group == "BGM" ? "bgm" : voice ? "vo" : "sfx") << row.key;
        for (const std::string& file : splitAt(row.files, ":")) {
            EXPECT_EQ(file.rfind("sound/", 0), 0u) << row.key;
            EXPECT_EQ(file.substr(file.size() - 4), ".mp3") << row.key;
        }
        // The rule runs one way only: background music must loop, but other rows may loop too,
        // such as Tool:water01.
        if (group == "BGM") {
            EXPECT_TRUE(row.loop) << row.key;
        }
    }
    // These counts add up to the 132 rows checked below. Comparing whole maps also catches a group
    // that is new or misspelt, which a check of the known names alone would miss.
    const std::map<std::string, int> expected = {
        {"Common", 24}, {"BGM", 4},   {"Effect", 6}, {"Tool", 27},     {"show", 1},
        {"p051", 4},    {"p024", 3},  {"p022", 6},   {"narrator", 25}, {"dog", 5},
        {"cat", 5},     {"panda", 5}, {"rabbit", 6}, {"poddle", 6},    {"parrot", 5},
    };
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(Sounds::rowCount(), 132u);
}

TEST_F(ConfigTablesTest, SoundRowsCarryTheirFilesTimersAndBlockingLists) {
    struct Row {
        const char* key;
        const char* files;
        float stopAfter;
        float delay;
        bool loop;
        const char* blockedBy;
    };
    // Each row whose blockedBy is this text appears in the list itself, so narrator:girl_scene03
    // names its own key along with the other five. The list for the _02 animal lines is built the
    // same way. The text is compared exactly, so the order of the keys matters.
    const char* scenes =
        "narrator:girl_scene01,narrator:girl_scene02,narrator:girl_scene03,narrator:girl_scene04,"
        "narrator:girl_scene05,narrator:girl_gift01";
    const char* seconds = "dog:dog_02,cat:cat_02,panda:panda_02,rabbit:rabbit_02,poddle:poddle_02,parrot:parrot_02";
    const Row rows[] = {
        // named by the rules
        {"Common:button", "sound/button.mp3", 0, 0, false, ""},
        {"Tool:comb", "sound/comb.mp3", 0.7f, 0, false, "Tool:comb"},
        {"BGM:003", "sound/bgm003.mp3", 0, 0, true, ""},
        {"p051:002", "sound/P051_002.mp3", 0, 0, false, ""},
        {"show:001", "sound/show_001.mp3", 0, 0, false, ""},
        {"narrator:girl_scene03", "sound/narrator_girl_scene03.mp3", 0, 0, false, scenes},
        {"dog:dog_02", "sound/dog_dog02.mp3", 0, 0, false, seconds},
        {"poddle:poddle_06", "sound/poddle_poddle06.mp3", 0, 0, false, ""},
        {"parrot:parrot_02", "sound/parrot_parrot02.mp3", 0, 0, false, seconds},
        // rows that differ from the rules
        {"Common:popIn", "sound/popin.mp3", 0, 0, false, ""},
        {"Common:itemIn", "sound/itemin.mp3", 0, 0, false, ""},
        {"Common:move", "sound/movein.mp3", 0, 0, false, ""},
        {"Common:itemGrab", "sound/001.mp3", 0, 0, false, ""},
        {"Common:itemReturn", "sound/002.mp3", 0, 0, false, ""},
        {"Common:loading2", "sound/movein.mp3", 0, 0, false, ""},
        {"Common:show", "sound/Common_show.mp3", 0, 0, false, ""},
        {"Common:movein", "sound/Common_movein.mp3", 0, 0, false, ""},
        {"Common:000", "sound/000.mp3", 0, 0.5f, false, ""},
        {"Common:homepage02", "sound/Homepage_button.mp3", 0, 0, false, ""},
        {"Effect:bling", "sound/bing.mp3", 0, 0, false, ""},
        {"Effect:flashing01", "sound/flashing.mp3", 0, 0, false, ""},
        {"Tool:scissors", "sound/scissor.mp3", 0, 0, false, ""},
        {"Tool:razor_idle", "sound/razor_idle.mp3", 0, 0, true, ""},
        {"Tool:razor_action", "sound/razor_action_1.mp3:sound/razor_action_2.mp3:sound/razor_action_3.mp3", 0.6f, 0,
         false, "Tool:razor_action"},
        {"Tool:brush", "sound/brush.mp3", 0.4f, 0, false, "Tool:brush"},
        {"Tool:woodenbrush", "sound/woodenbrush.mp3", 0.7f, 0, false, "Tool:woodenbrush"},
        {"Tool:bubble", "sound/bubble.mp3", 0, 0, false, "Tool:bubble"},
        {"Tool:water01", "sound/water01.mp3", 0, 0, true, ""},
        {"Tool:wind", "sound/wind.mp3", 0, 0, true, ""},
        {"Tool:water02", "sound/water02.mp3", 0, 0, false, "Tool:water02"},
        {"Tool:eyeshaow", "sound/eyelash.mp3", 0.6f, 0, false, "Tool:eyeshaow"},
        {"Tool:eyelash", "sound/eyelash.mp3", 0.6f, 0, false, "Tool:eyelash"},
        {"Tool:nailfile", "sound/polish.mp3", 0.6f, 0, false, "Tool:nailfile"},
        {"Tool:nailbrush", "sound/nailbrush_1.mp3:sound/nailbrush_2.mp3", 0.7f, 0, false, "Tool:nailbrush"},
        {"Tool:curler", "sound/curler.mp3", 0, 0, true, ""},
        {"Tool:pepper01", "sound/pepper01.mp3", 0, 0.4f, false, ""},
        {"Tool:perm", "sound/perm.mp3", 0, 0, true, ""},
        {"p051:005", "sound/camera.mp3", 0, 0, false, ""},
        {"p024:001", "sound/001.mp3", 0, 0, false, ""},
        {"p022:001", "sound/nipper_drop.mp3", 0, 0, false, ""},
        {"p022:002", "sound/001.mp3", 0, 0, false, ""},
        {"p022:003", "sound/pepper01.mp3", 0, 0, false, "p022:003"},
        {"narrator:girl",
         "sound/narrator_girl_01.mp3:sound/narrator_girl_02.mp3:sound/narrator_girl_03.mp3:sound/narrator_girl_04.mp3",
         0, 0, false, ""},
        {"narrator:girl_cloth",
         "sound/narrator_girl_cloth01.mp3:sound/narrator_girl_cloth02.mp3:sound/narrator_girl_cloth03.mp3", 0, 0, false,
         "narrator:girl_cloth"},
        {"narrator:girl_gift01", "sound/narrator_girl_gift01.mp3", 0, 0, false, scenes},
        {"narrator:girl_scene01", "sound/narrator_girl_scene01.mp3", 0, 0, false, scenes},
        {"rabbit:rabbit_02", "sound/rabbit_rabbit02.mp3", 0, 0, false, seconds},
    };
    for (const Row& r : rows) {
        const SoundTemplate* row = Sounds::Tem(r.key);
        ASSERT_NE(row, nullptr) << r.key;
        EXPECT_EQ(row->files, r.files) << r.key;
        EXPECT_FLOAT_EQ(row->stopAfter, r.stopAfter) << r.key;
        EXPECT_FLOAT_EQ(row->delay, r.delay) << r.key;
        EXPECT_EQ(row->loop, r.loop) << r.key;
        EXPECT_EQ(row->blockedBy, r.blockedBy) << r.key;
    }
    // Only the rows above carry a timer, a delay or a blocking list.
    int timed = 0, delayed = 0, blocking = 0;
    // Each comparison adds 0 or 1. The table above holds all 8 timed rows, both delayed rows and
    // 18 of the 24 blocking ones. The remaining six match in number the keys in scenes and seconds
    // that have no entry above.
    for (const auto& entry : Sounds::mapdata) {
        timed += entry.second->stopAfter > 0;
        delayed += entry.second->delay > 0;
        blocking += !entry.second->blockedBy.empty();
    }
    EXPECT_EQ(timed, 8);
    EXPECT_EQ(delayed, 2);
    EXPECT_EQ(blocking, 24);
}

// ---- content tables ----

TEST_F(ConfigTablesTest, ClothesCatalogueCountsMatchItsCodes) {
    ASSERT_NE(ConfigDataTemplate<AnimalCloth>::Tem("p001:01"), nullptr);
    EXPECT_EQ(ConfigDataTemplate<AnimalCloth>::rowCount(), 24u);
    // Six animals times four categories make 24 keys, the same as the row count, so the loop
    // visits the whole table.
    for (int animal = 1; animal <= 6; ++animal) {
        for (int category = 1; category <= 4; ++category) {
            char key[16];
            std::snprintf(key, sizeof key, "p%03d:%02d", animal, category);
            const AnimalCloth* row = ConfigDataTemplate<AnimalCloth>::Tem(key);
            ASSERT_NE(row, nullptr) << key;
            // The stored count must follow the code list. For p002:04 the text below splits into
            // 14 pieces, so its count has to be 14; adding a code without raising the count fails
            // here.
            EXPECT_EQ(row->count, static_cast<int>(splitAt(row->codes, ":").size())) << key;
            EXPECT_EQ(row->iconStem.rfind(std::string(key).substr(0, 4) + "/icon/", 0), 0u) << key;
            EXPECT_GE(row->categoryIcon, 1) << key;
            EXPECT_LE(row->categoryIcon, 10) << key;
        }
    }
    // The loop has already asserted that this row exists, so the pointer is used without another
    // check.
    const AnimalCloth* shoes = ConfigDataTemplate<AnimalCloth>::Tem("p002:04");
    EXPECT_EQ(shoes->codes, "0:1:30:2:0:1:40:2:0:1:50:2:60:2");
    EXPECT_EQ(shoes->iconStem, "p002/icon/shoe");
    EXPECT_EQ(shoes->categoryIcon, 5);
    const AnimalCloth copy(*shoes);  // the wardrobe keeps copies
    EXPECT_EQ(copy.codes, shoes->codes);
}

TEST_F(ConfigTablesTest, GiftsAndSceneItemsAgree) {
    EXPECT_EQ(ConfigDataTemplate<GiftTemplate>::Tem("gift01")->level, "1");
    EXPECT_EQ(ConfigDataTemplate<GiftTemplate>::rowCount(), 25u);
    for (int n = 1; n <= 25; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "gift%02d", n);
        const GiftTemplate* gift = ConfigDataTemplate<GiftTemplate>::Tem(key);
        ASSERT_NE(gift, nullptr) << key;
        EXPECT_EQ(gift->id, key);
        // Levels change after gifts 6, 12 and 18: gift 6 has level 1, gift 7 level 2, gift 13
        // level 3, and gifts 19 to 25 level 4. The field is text, hence to_string.
        EXPECT_EQ(gift->level, std::to_string(n <= 6 ? 1 : n <= 12 ? 2 : n <= 18 ? 3 : 4)) << key;
        // key + 4 skips the letters "gift" and keeps the padded number, so gift07 must point to
        // item07 and giftNodePos07.
        EXPECT_EQ(gift->itemNode, "item" + std::string(key + 4));
        EXPECT_EQ(gift->giftNodePos, "giftNodePos" + std::string(key + 4));
        EXPECT_EQ(gift->hideNode, n == 25 ? "item25_lv1" : "");
        EXPECT_TRUE(gift->requiredGift.empty());
    }
    // Every scene shows exactly the gifts whose row names that scene (gift 25 is shown by none).
    std::set<int> shown;
    for (int scene = 1; scene <= 6; ++scene) {
        char key[8];
        std::snprintf(key, sizeof key, "p%03d", scene);
        const GameSceneItems* items = ConfigDataTemplate<GameSceneItems>::Tem(key);
        ASSERT_NE(items, nullptr);
        for (const std::string& number : splitAt(items->gifts, ":")) {
            char giftKey[16];
            std::snprintf(giftKey, sizeof giftKey, "gift%02d", std::stoi(number));
            // A gift row holds a single scene number, so a gift listed under two scenes would fail
            // for one of them. Numbers in the list may lack the leading zero; stoi and the format
            // rebuild the padded key.
            EXPECT_EQ(ConfigDataTemplate<GiftTemplate>::Tem(giftKey)->scene, scene) << giftKey;
            shown.insert(std::stoi(number));
        }
    }
    // The set counts distinct gifts, so a number repeated within a scene cannot hide one that is
    // left out.
    EXPECT_EQ(shown.size(), 24u);
    EXPECT_EQ(ConfigDataTemplate<GiftTemplate>::Tem("gift25")->scene, 1);
}

TEST_F(ConfigTablesTest, HeartsPerStep) {
    // The number of values differs between scenes: p004 has 7, p002 and p003 have 10, and the
    // others 8. Whole texts are compared, so a dropped or added step fails as well as a changed
    // amount.
    const std::pair<const char*, const char*> rows[] = {
        {"p001", "15:15:25:20:15:15:20:25"},       {"p002", "15:15:25:20:15:15:20:25:15:15"},
        {"p003", "15:15:25:20:15:15:20:25:15:15"}, {"p004", "15:15:25:20:15:15:20"},
        {"p005", "15:15:25:20:15:15:20:25"},       {"p006", "15:15:25:20:15:15:20:25"},
    };
    for (const auto& r : rows) EXPECT_EQ(ConfigDataTemplate<HeartTemplate>::Tem(r.first)->hearts, r.second);
}

TEST_F(ConfigTablesTest, CommonSettingsFollowChineseOrNot) {
    const char* keys[] = {"Google:THIS_APP_ID",   "Google:THIS_APP_STORE_URL",         "Google:THIS_APP_STORE_URL_LONG",
                          "Google:GOOGLE_ADS_ID", "Google:GOOGLE_ADS_ID_INTERSTITIAL", "Google:EMAIL_FEEDBACK",
                          "Google:EMAIL_SHARE"};
    // Copies the texts out of the rows, because the next language change refills the table and the
    // two sets must be held side by side. EXPECT does not leave the lambda, so the null check
    // guards the access to value.
    auto values = [&] {
        std::map<std::string, std::string> result;
        for (const char* key : keys) {
            const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem(key);
            EXPECT_NE(row, nullptr) << key;
            if (row) result[key] = row->value;
        }
        return result;
    };
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    const auto chinese = values();
    ConfigLanguageSetting::instance()->setCurLanguage(0);
    const auto other = values();
    // Seven rows for seven keys: a setting added to the table has to be added to keys as well.
    EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::rowCount(), 7u);
    for (const char* key : keys) {
        EXPECT_FALSE(other.at(key).empty()) << key;
        // Only these three settings depend on the language; the other four must be equal in both
        // sets, so a change made for one language alone fails.
        const bool differs = std::string(key) == "Google:THIS_APP_STORE_URL_LONG" ||
                             std::string(key) == "Google:EMAIL_FEEDBACK" || std::string(key) == "Google:EMAIL_SHARE";
        EXPECT_EQ(chinese.at(key) != other.at(key), differs) << key;
    }
    for (const auto* set : {&chinese, &other}) {
        EXPECT_EQ(splitAt(set->at("Google:EMAIL_FEEDBACK"), "|").size(), 2u);
        const std::vector<std::string> share = splitAt(set->at("Google:EMAIL_SHARE"), "|");
        // The size is asserted first because the pieces are then read by index. The share text has
        // to start and end with "|", which gives the empty first and last pieces, and its third
        // piece must keep the %s placeholder.
        ASSERT_EQ(share.size(), 4u);
        EXPECT_TRUE(share[0].empty());
        EXPECT_NE(share[2].find("%s"), std::string::npos);
        EXPECT_TRUE(share[3].empty());
    }
}

}  // namespace
