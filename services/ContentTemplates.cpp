/*
 * Fills five in-memory tables from rows written out here. Each InitData asks its
 * ConfigDataTemplate through beginFill() whether to fill, then builds one object per row and hands
 * it over under the row's key. The keys tie the tables together: "p001" to "p006" are the keys of
 * HeartTemplate and GameSceneItems and the first part of the AnimalCloth keys, and the numbers in
 * GameSceneItems are those of GiftTemplate. Only CommonTemplate picks values by language.
 */
#include "services/ContentTemplates.h"
#include "framework/bridge/XFText.h"
#include "framework/reset/GameReset.h"

#include <cstdio>
#include <memory>

namespace {

// Takes ownership of the row; the caller's pointer is empty afterwards, so anything still needed
// from the row must be read before the call.
template <class T>
void addRow(const std::string& key, std::unique_ptr<T> row) {
    ConfigDataTemplate<T>::insertRow(key, std::move(row));
}

// Pads with a zero: 7 gives "07" and 25 stays "25". The gift keys and node names depend on this
// width.
std::string twoDigits(int n) { return xftext::numbered("%02d", n); }

// One line per table type filled below; a new table needs its own line here to take part in the
// services reset.
const bool s_reset = game_reset::add(game_reset::kServices, "ContentTemplates", [] {
    ConfigDataTemplate<AnimalCloth>::reset();
    ConfigDataTemplate<GiftTemplate>::reset();
    ConfigDataTemplate<HeartTemplate>::reset();
    ConfigDataTemplate<GameSceneItems>::reset();
    ConfigDataTemplate<CommonTemplate>::reset();
});

}  // namespace

void AnimalCloth::InitData() {
    // When beginFill() answers false nothing is added, so calling InitData again does not by
    // itself repeat the rows.
    if (!ConfigDataTemplate<AnimalCloth>::beginFill()) return;
    struct Row {
        const char* key;
        int count;
        const char* codes;
        const char* iconStem;
        int categoryIcon;
    };
    // count has to be kept equal to the entries of codes by hand: "p002:02" has 11 and its codes
    // split into 11 parts. categoryIcon cannot be worked out from the stem, since head uses 9 or 7
    // and shoe uses 5, 2 or 6 depending on the animal.
    static const Row s_rows[] = {
        {"p001:01", 13, "0:1:15:2:0:1:20:2:0:1:25:2:2", "p001/icon/bag", 4},
        {"p001:02", 13, "0:1:30:2:0:1:40:2:0:1:50:2:2", "p001/icon/cloth", 8},
        {"p001:03", 13, "0:1:25:2:0:1:30:2:0:1:35:2:2", "p001/icon/head", 9},
        {"p001:04", 13, "0:1:20:2:0:1:25:2:0:1:30:2:2", "p001/icon/necklace", 10},
        {"p002:01", 13, "0:1:15:2:0:1:20:2:0:1:25:2:2", "p002/icon/bag", 4},
        {"p002:02", 11, "0:1:20:2:0:1:25:2:1:30:2", "p002/icon/head", 9},
        {"p002:03", 13, "0:1:25:2:0:1:30:2:0:1:35:2:2", "p002/icon/necklace", 10},
        {"p002:04", 14, "0:1:30:2:0:1:40:2:0:1:50:2:60:2", "p002/icon/shoe", 5},
        {"p003:01", 11, "0:1:30:2:0:1:40:2:1:50:2", "p003/icon/cloth", 8},
        {"p003:02", 14, "0:1:20:2:0:1:25:2:0:1:30:2:35:2", "p003/icon/head", 7},
        {"p003:03", 12, "0:1:15:2:0:1:20:2:0:1:25:2", "p003/icon/necklace", 10},
        {"p003:04", 12, "0:1:25:2:0:1:30:2:0:1:35:2", "p003/icon/shoe", 2},
        {"p004:01", 14, "0:1:30:2:0:1:40:2:0:1:50:2:60:2", "p004/icon/cloth", 8},
        {"p004:02", 10, "0:1:20:2:0:1:25:2:30:2", "p004/icon/head", 7},
        {"p004:03", 14, "0:1:15:2:0:1:20:2:0:1:25:2:30:2", "p004/icon/necklace", 10},
        {"p004:04", 11, "0:1:25:2:0:1:30:2:1:35:2", "p004/icon/shoe", 6},
        {"p005:01", 13, "0:1:30:2:0:1:40:2:0:1:50:2:2", "p005/icon/cloth", 8},
        {"p005:02", 12, "0:1:25:2:0:1:30:2:0:1:35:2", "p005/icon/head", 9},
        {"p005:03", 13, "0:1:20:2:0:1:25:2:0:1:30:2:2", "p005/icon/necklace", 10},
        {"p005:04", 12, "0:1:15:2:0:1:20:2:0:1:25:2", "p005/icon/tail", 3},
        {"p006:01", 12, "0:1:30:2:0:1:40:2:0:1:50:2", "p006/icon/cloth", 8},
        {"p006:02", 12, "0:1:15:2:0:1:20:2:0:1:25:2", "p006/icon/necklace", 10},
        {"p006:03", 10, "0:1:20:2:0:1:25:2:30:2", "p006/icon/shoe", 6},
        {"p006:04", 11, "0:1:25:2:0:1:30:2:1:35:2", "p006/icon/trousers", 1},
    };
    for (const Row& r : s_rows) {
        auto row = std::make_unique<AnimalCloth>();
        row->key = r.key;
        row->count = r.count;
        row->codes = r.codes;
        row->iconStem = r.iconStem;
        row->categoryIcon = r.categoryIcon;
        addRow(r.key, std::move(row));
    }
}

void GiftTemplate::InitData() {
    if (!ConfigDataTemplate<GiftTemplate>::beginFill()) return;
    // Grooming scene of gift n (1 to 25).
    static const int s_scenes[25] = {2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 2, 5, 4, 3, 6, 1, 1};
    for (int n = 1; n <= 25; ++n) {
        auto row = std::make_unique<GiftTemplate>();
        const std::string number = twoDigits(n);
        row->id = "gift" + number;
        row->text = "1";
        row->itemNode = "item" + number;
        row->giftNodePos = "giftNodePos" + number;
        if (n == 25) row->hideNode = "item25_lv1";
        // Six gifts to a level, with the last level taking seven: 12 is still "2", 13 starts "3",
        // and 19 to 25 are "4".
        row->level = n <= 6 ? "1" : n <= 12 ? "2" : n <= 18 ? "3" : "4";
        // Gift numbers start at 1 and the array at 0, hence n - 1: gift 6 reads entry 5, which is
        // scene 1.
        row->scene = s_scenes[n - 1];
        // Copied out first, because the row is moved away in the next call and the key must not
        // refer to a string inside it.
        const std::string key = row->id;
        addRow(key, std::move(row));
    }
}

void HeartTemplate::InitData() {
    if (!ConfigDataTemplate<HeartTemplate>::beginFill()) return;
    // The lists differ in length because each scene has its own number of steps: "p004" has 7
    // entries, "p002" has 10. The third step pays 25 in every scene.
    static const char* const s_rows[][2] = {
        {"p001", "15:15:25:20:15:15:20:25"},       {"p002", "15:15:25:20:15:15:20:25:15:15"},
        {"p003", "15:15:25:20:15:15:20:25:15:15"}, {"p004", "15:15:25:20:15:15:20"},
        {"p005", "15:15:25:20:15:15:20:25"},       {"p006", "15:15:25:20:15:15:20:25"},
    };
    for (const auto& r : s_rows) {
        auto row = std::make_unique<HeartTemplate>();
        row->key = r[0];
        row->hearts = r[1];
        addRow(r[0], std::move(row));
    }
}

void GameSceneItems::InitData() {
    if (!ConfigDataTemplate<GameSceneItems>::beginFill()) return;
    // Mirrors the scene numbers of gifts 1 to 24 in GiftTemplate: gifts 6, 12, 18 and 24 have
    // scene 1 there and stand under "p001" here. Moving one of them to another scene means
    // changing both tables.
    static const char* const s_rows[][2] = {
        {"p001", "6:12:18:24"}, {"p002", "1:7:13:19"}, {"p003", "4:10:16:22"},
        {"p004", "3:9:15:21"},  {"p005", "2:8:14:20"}, {"p006", "5:11:17:23"},
    };
    for (const auto& r : s_rows) {
        auto row = std::make_unique<GameSceneItems>();
        row->key = r[0];
        row->gifts = r[1];
        addRow(r[0], std::move(row));
    }
}

void CommonTemplate::InitData() {
    if (!ConfigDataTemplate<CommonTemplate>::beginFill()) return;
    // Only the exact name "Chinese" picks the Chinese texts; any other name, "Default" included,
    // gets the English ones.
    const bool chinese = ConfigDataTemplate<CommonTemplate>::lastLoadLanguage == "Chinese";
    const char* const storePage = "https://play.google.com/store/apps/details?id=com.tovra.petsalon";
    // Rebuilt on each fill, unlike the static rows of the other tables: the long store link and
    // both mail texts depend on the language, and a static array would keep those of the first
    // fill. The '|' marks and "%s" are stored as they stand.
    const std::string rows[][2] = {
        {"Google:THIS_APP_ID", "com.tovra.petsalon"},
        {"Google:THIS_APP_STORE_URL", "market://details?id=com.tovra.petsalon"},
        {"Google:THIS_APP_STORE_URL_LONG", std::string(storePage) + (chinese ? "&hl=zh" : "&hl=en")},
        {"Google:GOOGLE_ADS_ID", "ca-app-pub-0000000000000000/1000000001"},
        {"Google:GOOGLE_ADS_ID_INTERSTITIAL", "ca-app-pub-0000000000000000/1000000002"},
        {"Google:EMAIL_FEEDBACK",
         chinese ? "support@tovra.example|宠物美容院 意见反馈" : "support@tovra.example|Pet Salon feedback"},
        {"Google:EMAIL_SHARE", chinese ? "|快来看我的宠物|我在宠物美容院里打扮了我的宠物，快来看看吧！%s|"
                                       : "|Look at my pet|I groomed my pet in Pet Salon, come and see! %s|"},
    };
    for (const auto& r : rows) {
        auto row = std::make_unique<CommonTemplate>();
        row->key = r[0];
        row->value = r[1];
        addRow(r[0], std::move(row));
    }
}
