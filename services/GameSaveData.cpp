/*
 * Turns game progress into texts, integers and flags in engine::SavedSettings and back; the
 * methods work on the store directly, so a setter's value is what the next getter reads. Most
 * lists are one text joined by ':', while setIntList uses ','. Number lists with fixed slots pass
 * through loadNumbers and the two album lists through loadAlbumList, which repair entries in
 * memory, and the repair reaches the store with the caller's next write. Values that belong
 * together are written in one transaction. Creating the object records the first day, from which
 * getTimeGap counts.
 */
#include "services/GameSaveData.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/SavedSettings.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFText.h"
#include "framework/reset/GameReset.h"
#include "framework/bridge/XFUtils.h"
#include "services/PetTable.h"

namespace {

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

// Entries are not escaped, so one that contains ':' would come back from splitSaved as two. An
// empty list gives an empty text.
std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ':';
        text += list[i];
    }
    return text;
}

std::vector<std::string> splitSaved(const std::string& text) {
    std::vector<std::string> list;
    GameSaveData::split(text, ":", list);
    return list;
}

// Whole-text integer (surrounding white space allowed); false for anything else.
bool parseInt(const std::string& text, long* value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    // end == begin means no digits were found. Leading white space is skipped by strtol itself, so
    // the loop below deals with what follows the number: "12 " passes, "12a" stops at 'a' and
    // fails.
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    *value = v;
    return true;
}

// Whole-text finite decimal number; false for anything else.
bool parseFloat(const std::string& text, double* value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod also accepts "inf" and "nan" and answers infinity on overflow; isfinite turns all of
    // these away.
    if (end == begin || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    *value = v;
    return true;
}

// A saved list of numbers that the game state reads and rewrites itself. Entries that are not
// numbers become the default entry (one log line per read), and the list is padded to its slot
// count.
struct NumberList {
    // The pointers are borrowed, so the texts must outlive the struct. The constants below use
    // literals; a key built at run time must stay in a string of the caller.
    const char* key;
    const char* defaultText;
    // A minimum, not a limit: a longer saved list keeps its extra entries.
    size_t slots;
    const char* defaultEntry;
    // Chooses the test for an entry: true asks for a whole number in int range, false for a
    // decimal within float range.
    bool integers;
};

// Nothing is written here; the store keeps the damaged text until a caller saves the list. With
// kShowPetsZOrder, "5:x:7" comes back as 5, 0, 7, 0, 0, 0. Accepted entries keep their own
// spelling, so " 5" is not rewritten as "5".
std::vector<std::string> loadNumbers(const NumberList& numbers, const char* function) {
    std::vector<std::string> list = splitSaved(store().getString(numbers.key, numbers.defaultText));
    bool repaired = false;
    for (std::string& entry : list) {
        long i = 0;
        double f = 0;
        // The game reads these slots as int and float: a number past their range is no number.
        const bool ok = numbers.integers ? parseInt(entry, &i) && i >= INT_MIN && i <= INT_MAX
                                         : parseFloat(entry, &f) && std::fabs(f) <= FLT_MAX;
        if (!ok) {
            entry = numbers.defaultEntry;
            repaired = true;
        }
    }
    if (repaired) xflog::logLine(function, std::string("entries that are not numbers in ") + numbers.key);
    while (list.size() < numbers.slots) list.push_back(numbers.defaultEntry);
    return list;
}

// Slot i of a saved number list as a float; 0 outside the list.
double readSlot(const NumberList& numbers, int i, const char* function) {
    const std::vector<std::string> list = loadNumbers(numbers, function);
    // The negative test must come first, since the cast would turn -1 into a huge index.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return 0;
    double value = 0;
    // The result needs no check: loadNumbers leaves only entries that parse, and the text of an
    // integer is a valid decimal too.
    parseFloat(list[static_cast<size_t>(i)], &value);
    return value;
}

// Writes slot i (within the padded list) and saves; an index outside it writes nothing.
void writeSlot(const NumberList& numbers, int i, const std::string& text, const char* function) {
    // The whole list is read, changed in one place and written back, so repairs and padding of the
    // other slots are saved along with it. Writing "1.50" to slot 2 of an unsaved position list
    // stores "0.0:0.0:1.50:0.0:0.0:0.0".
    std::vector<std::string> list = loadNumbers(numbers, function);
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return;
    list[static_cast<size_t>(i)] = text;
    store().setString(numbers.key, joined(list));
}

// Keeps two decimals, so 1.239 is saved as "1.24" and reads back rounded. The largest float needs
// 39 digits, a sign and ".00", 43 characters in all, which fits the buffer. An infinite or NaN
// value is written as a word that loadNumbers later replaces with the default entry.
std::string formatFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    return text;
}

std::string formatInt(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// Whether `text` contains the decimal text of n anywhere (a plain substring test).
bool occurs(const std::string& text, int n) { return text.find(formatInt(n)) != std::string::npos; }

// The smallest number 1 .. slots - 1 the ring text lacks, else `slots`.
int firstUnusedNumber(const std::string& text, int slots) {
    // The callers come here with a "0" in the list. In a list of exactly `slots` entries, if 1 to
    // slots - 1 all occur they fill the other places, so `slots` itself is free. With 4 slots,
    // "3:1:0:0" gives 2 and "3:2:1:0" gives 4. The substring test suits one-digit numbers; with
    // two digits, "12" would count as a use of 1 and 2.
    for (int i = 1; i < slots; ++i)
        if (!occurs(text, i)) return i;
    return slots;
}

// The album's two slot lists, checked on every read: "saveImages" holds "0" (free), "-1" (moved
// to the pages) or a photo number 1 to 8; "showImages" holds "0" or the slot's own number 1 to 6.
// Any other entry (not a number, out of range, on the wrong slot) reads as "0" with one log line,
// and a short list is padded, so the next write mends the saved text. Longer lists keep their
// extra entries.
std::vector<std::string> loadAlbumList(const char* key, const char* defaultText, size_t slots, const char* function) {
    std::vector<std::string> list = splitSaved(store().getString(key, defaultText));
    // The key decides which rule applies, so a new album key would be judged by the "saveImages"
    // rule.
    const bool pages = std::strcmp(key, "showImages") == 0;
    bool repaired = false;
    for (size_t i = 0; i < list.size(); ++i) {
        long n = 0;
        const bool number = parseInt(list[i], &n);
        // For the pages an entry must match its place: "0:3:3" reads as "0:0:3", because 3 is
        // wrong in the second slot and right in the third. Places past the sixth can hold nothing
        // but "0".
        const bool ok = number && (pages ? (n == 0 || (n == static_cast<long>(i + 1) && n <= 6))
                                         : (n == 0 || n == -1 || (n >= 1 && n <= 8)));
        if (!ok) {
            list[i] = "0";
            repaired = true;
        } else {
            // Rewritten in plain form, so " 3" or "03" becomes "3". The album methods compare
            // entries as text with "0", "-1" and photo numbers and depend on this.
            list[i] = formatInt(n);
        }
    }
    if (repaired) xflog::logLine(function, std::string("album entries out of place in ") + key);
    while (list.size() < slots) list.push_back("0");
    return list;
}

const NumberList kShowPetsPosX{"showPetsPosX", "0.0:0.0:0.0:0.0:0.0:0.0", 6, "0.0", false};
const NumberList kShowPetsPosY{"showPetsPosY", "0.0:0.0:0.0:0.0:0.0:0.0", 6, "0.0", false};
const NumberList kShowPetsZOrder{"showPetsZOrder", "0:0:0:0:0:0", 6, "0", true};

NumberList imageInfoList(const std::string& key) {
    // The key's text lives in the caller's string for the length of the call.
    return NumberList{key.c_str(), "0:0:0:0:0:0", 6, "0", false};
}

// Draws `count` of the texts by shuffling all their indices.
std::vector<std::string> drawShuffled(const std::vector<std::string>& texts, size_t count) {
    std::vector<size_t> order(texts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Each index from 1 on is swapped with a random one at or before it, giving a mixed order
    // without repeats. Asking for as many as there are texts gives all of them in random order;
    // asking for more gives no extra entries.
    for (size_t i = 1; i < order.size(); ++i) {
        std::swap(order[i], order[static_cast<size_t>(engine::lrand48()) % (i + 1)]);
    }
    std::vector<std::string> chosen;
    for (size_t i = 0; i < count && i < order.size(); ++i) chosen.push_back(texts[order[i]]);
    return chosen;
}

// Three integer entries, each from low to high.
bool isThreeWithin(const std::vector<std::string>& list, long low, long high) {
    if (list.size() != 3) return false;
    for (const std::string& entry : list) {
        long value = 0;
        // Range is the whole test: a price of 210 or the same number twice passes, though a draw
        // would not produce either.
        if (!parseInt(entry, &value) || value < low || value > high) return false;
    }
    return true;
}

// Draws once and then sticks to it: a valid saved list is returned as it is, otherwise a new one
// is drawn and saved, so later calls give the same answer until a reset method stores "0". Saving
// the new draw also replaces a damaged text, which is then not logged again.
std::vector<std::string> drawnList(const char* key, const std::vector<std::string>& texts, size_t count, long low,
                                   long high, const char* function) {
    const std::string saved = store().getString(key, "0");
    // A lone "0" means nothing is drawn yet. It cannot be mistaken for a draw, because a drawn
    // list has three entries, such as "0:2:1".
    if (saved != "0") {
        std::vector<std::string> list = splitSaved(saved);
        if (isThreeWithin(list, low, high)) return list;
        xflog::logLine(function, std::string("drawing again over a damaged ") + key);
    }
    std::vector<std::string> chosen = drawShuffled(texts, count);
    store().setString(key, joined(chosen));
    return chosen;
}

}  // namespace

GameSaveData* GameSaveData::s_instance = nullptr;

namespace {
const bool s_reset = game_reset::add(game_reset::kServices, "GameSaveData", [] { GameSaveData::destroy(); });
}  // namespace

GameSaveData* GameSaveData::getInstance() {
    if (!s_instance) {
        s_instance = new GameSaveData();
        s_instance->init();
    }
    return s_instance;
}

void GameSaveData::destroy() {
    delete s_instance;
    s_instance = nullptr;
}

void GameSaveData::init() { saveFirstDay(); }

// Called for its side effect: getCurDayInt stores the date when no first day is saved. The
// returned day is not needed.
void GameSaveData::saveFirstDay() { getCurDayInt(); }

// ---- per-animal choices ----

#define SAVED_INT(setter, getter, key)                           \
    void GameSaveData::setter(int n) { store().setInt(key, n); } \
    int GameSaveData::getter() { return store().getInt(key, 0); }

// Each line makes a setter and a getter sharing one key, and a choice that was never saved reads
// as 0. Some keys differ from the method names, such as "dogHair" for setDogHairIndex; changing a
// key would cut players off from choices already saved under it.
SAVED_INT(setRabbitTaiji, getRabbitTaiji, "rabbitTaiji")
SAVED_INT(setCatZhijia, getCatZhijia, "catZhijia")
SAVED_INT(setCatYanying, getCatYanying, "catYanying")
SAVED_INT(setCatTaiji, getCatTaiji, "catTaiji")
SAVED_INT(setPoodleYanying, getPoodleYanying, "poodleYanying")
SAVED_INT(setPoodleYanjiemao, getPoodleYanjiemao, "poodleYanjiemao")
SAVED_INT(setPoodleHairSkin, getPoodleHairSkin, "poodleHairSkin")
SAVED_INT(setPoodleHairIndex, getPoodleHairIndex, "poodleHairIndex")
SAVED_INT(setParrotHairIndex, getParrotHairIndex, "parrotHairIndex")
SAVED_INT(setParrotYanying, getParrotYanying, "parrotYanying")
SAVED_INT(setParrotYanjiemao, getParrotYanjiemao, "parrotYanjiemao")
SAVED_INT(setParrotZhijia, getParrotZhijia, "parrotZhijia")
SAVED_INT(setParrotTail, getParrotTail, "parrotTail")
SAVED_INT(setDogHuzhi, getDogHuzhi, "dogHuzhi")
SAVED_INT(setDogHairIndex, getDogHairIndex, "dogHair")
SAVED_INT(setPandaHairIndex, getPandaHairIndex, "pandaHair")
SAVED_INT(setPandaBihuanIndex, getPandaBihuanIndex, "pandaBihuan")
SAVED_INT(setPandaWenshenIndex, getPandaWenshenIndex, "pandaWenshen")
#undef SAVED_INT

void GameSaveData::setRabbitMeitong(int n, bool left) { store().setInt(left ? "rabbitMeitongL" : "rabbitMeitongR", n); }
int GameSaveData::getRabbitMeitong(bool left) { return store().getInt(left ? "rabbitMeitongL" : "rabbitMeitongR", 0); }
void GameSaveData::setCatMeitong(int n, bool left) { store().setInt(left ? "catMeitongL" : "catMeitongR", n); }
int GameSaveData::getCatMeitong(bool left) { return store().getInt(left ? "catMeitongL" : "catMeitongR", 0); }

// ---- clothes ----

#define SAVED_LIST(setter, getter, pet)                                                    \
    void GameSaveData::setter(const std::vector<std::string>& list) { setPetClothes(pet, list); } \
    std::vector<std::string> GameSaveData::getter() { return getPetClothes(pet); }

// These pairs differ in the pet number alone; the key comes from the pet's row in the pet table.
SAVED_LIST(setRabbitClothes, getRabbitClothes, game_number::kRabbit)
SAVED_LIST(setCatClothes, getCatClothes, game_number::kCat)
SAVED_LIST(setPoodleClothes, getPoodleClothes, game_number::kPoodle)
SAVED_LIST(setParrotClothes, getParrotClothes, game_number::kParrot)
SAVED_LIST(setDogClothes, getDogClothes, game_number::kDog)
SAVED_LIST(setPandaClothes, getPandaClothes, game_number::kPanda)
#undef SAVED_LIST

void GameSaveData::setParrotYumao(const std::vector<std::string>& list) { appendVecToSavedString("parrotYumao", list); }
std::vector<std::string> GameSaveData::getParrotYumao() {
    return splitSaved(store().getString("parrotYumao", "0:0:0:0"));
}

bool GameSaveData::setPetClothes(GameNumber pet, const std::vector<std::string>& list) {
    const PetRow* row = pet_table::find(pet);
    // False means the number has no row in the pet table, and nothing is written. True does not
    // report whether the store took the text.
    if (!row) return false;
    appendVecToSavedString(row->clothesKey, list);
    return true;
}

std::vector<std::string> GameSaveData::getPetClothes(GameNumber pet) {
    const PetRow* row = pet_table::find(pet);
    // A known pet without saved clothes gives four "0" entries, an unknown number an empty list,
    // so a caller should check the size before indexing.
    return row ? splitSaved(store().getString(row->clothesKey, "0:0:0:0")) : std::vector<std::string>();
}

// ---- pets groomed, games finished ----

bool GameSaveData::isPetPlayed(GameNumber pet) {
    const PetRow* row = pet_table::find(pet);
    return row && store().getBool(row->playedKey, false);
}

void GameSaveData::setPetPlayed(GameNumber pet) {
    if (const PetRow* row = pet_table::find(pet)) store().setBool(row->playedKey, true);
}

GameSaveData::FinishedGame GameSaveData::countFinishedGame() {
    FinishedGame finished;
    finished.day = getTimeGap();
    // `saved` carries the outcome of the transaction. The callback fills in count and newDay
    // itself, so those two alone do not tell that the write succeeded.
    finished.saved = store().transaction([&] {
        finished.count = store().getInt("playGameCount", 0) + 1;
        store().setInt("playGameCount", finished.count);
        // The default -1 matches no day, as day numbers start at 0, so the first finished game
        // opens a new day even on day 0. A second game that day raises the count to 2 with newDay
        // false. The test is for a different day, not a later one.
        finished.newDay = store().getInt("playGameDay", -1) != finished.day;
        if (finished.newDay) store().setInt("playGameDay", finished.day);
    });
    return finished;
}

int GameSaveData::countClothBoughtByHeart() {
    const int count = store().getInt("getClothByHeart", 0) + 1;
    // The true count is at least 1, so an answer of 0 can only mean that the write failed.
    return store().setInt("getClothByHeart", count) ? count : 0;
}

// ---- gift boxes ----

std::vector<std::string> GameSaveData::getGiftsPrice() {
    return drawnList("giftsPrice", {"200", "225", "250", "275", "300"}, 3, 200, 300, "GameSaveData::getGiftsPrice");
}

std::vector<std::string> GameSaveData::getGiftsSkin() {
    // All three skins are drawn each time, so only their order is random; the prices are three out
    // of five.
    return drawnList("giftsSkin", {"0", "1", "2"}, 3, 0, 2, "GameSaveData::getGiftsSkin");
}

void GameSaveData::resetGiftsPrice() {
    // One transaction, so the call for new prices and the -1 in "showHearts" are stored together.
    // getShowHearts then answers -1, which differs from the 0 of a value never saved.
    store().transaction([] {
        store().setString("giftsPrice", "0");
        store().setInt("showHearts", -1);
    });
}

void GameSaveData::resetGiftsSkin() { store().setString("giftsSkin", "0"); }

// With nothing saved this is one entry "0", not an empty list.
std::vector<std::string> GameSaveData::getGotedGift() { return splitSaved(store().getString("gotGifts", "0")); }

int GameSaveData::getShowHearts() { return store().getInt("showHearts", 0); }

// ---- the pets' room ----

int GameSaveData::getBoardIndex() { return store().getInt("boardIndex", 0); }
void GameSaveData::setBoardIndex(int index) { store().setInt("boardIndex", index); }

// ---- photo album ----

std::vector<std::string> GameSaveData::getLastImageCacheIndex(const std::string& name) {
    const std::string key = name + "ImageCaches";
    const NumberList numbers{key.c_str(), "0:0:0:0", 4, "0", true};
    std::vector<std::string> list = loadNumbers(numbers, "GameSaveData::getLastImageCacheIndex");
    const std::string text = joined(list);
    // The newest number stands in front. Successive calls turn "0:0:0:0" into "1:0:0:0",
    // "2:1:0:0", "3:2:1:0" and "4:3:2:1"; the fifth finds no 0 and moves the last entry forward,
    // giving "1:4:3:2", so number 1 is used again.
    if (text.find('0') == std::string::npos) {
        // Every slot is used: the oldest number comes round again.
        std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    } else {
        // In lists built by these methods the zeros stand at the end, so the entry dropped here is
        // a free slot and not a photo.
        list.pop_back();
        list.insert(list.begin(), formatInt(firstUnusedNumber(text, 4)));
    }
    store().setString(key, joined(list));
    return list;
}

void GameSaveData::removeImageCacheByIndex(const std::string& number, const std::string& name) {
    const std::string key = name + "ImageCaches";
    const NumberList numbers{key.c_str(), "0:0:0:0", 4, "0", true};
    std::vector<std::string> list = loadNumbers(numbers, "GameSaveData::removeImageCacheByIndex");
    auto it = std::find(list.begin(), list.end(), number);
    // Removing a number twice (a photo kept and then closed) must not drop another photo.
    if (it == list.end()) return;
    // Closing the gap and adding "0" at the end keeps the age order: taking 2 out of "3:2:1:0"
    // leaves "3:1:0:0", and the next number handed out is 2.
    list.erase(it);
    list.push_back("0");
    store().setString(key, joined(list));
}

std::vector<std::string> GameSaveData::getLastImageSaveShowIndex(const std::string& name, bool allot) {
    const std::string key = name + "Images";
    // Only the names "save" and "show" lead to the album lists. For any other name nothing is
    // allotted or stored; there `allot` merely decides whether the entries are checked and padded.
    if (key != "saveImages" && key != "showImages") {
        const NumberList numbers{key.c_str(), "0:0:0:0:0:0:0:0", 8, "0", true};
        if (!allot) return splitSaved(store().getString(key, "0:0:0:0:0:0:0:0"));
        return loadNumbers(numbers, "GameSaveData::getLastImageSaveShowIndex");
    }
    std::vector<std::string> list =
        loadAlbumList(key.c_str(), "0:0:0:0:0:0:0:0", 8, "GameSaveData::getLastImageSaveShowIndex");
    // A plain look: repairs made while loading stay in the returned copy and the store is left
    // alone.
    if (!allot) return list;
    const std::string text = joined(list);
    if (text.find('0') == std::string::npos) {
        std::vector<std::string> rest;
        size_t marked = 0;
        for (const std::string& entry : list) {
            if (entry == "-1") {
                ++marked;
            } else {
                rest.push_back(entry);
            }
        }
        // Slots marked "-1" take no part in the rotation. "8:7:6:5:4:3:2:-1" has the rest 8 to 2,
        // which turns into 2, 8, 7, 6, 5, 4, 3, and the marker goes back behind them:
        // "2:8:7:6:5:4:3:-1". Photo 2, the oldest, is the one to be replaced.
        if (marked > 0) {
            // Every slot is marked, so there is no number to reuse. The list goes back unsaved
            // with "-1" in front, and a caller taking the front entry must expect that.
            if (rest.empty()) return list;
            std::rotate(rest.rbegin(), rest.rbegin() + 1, rest.rend());
            rest.insert(rest.end(), marked, "-1");
            list = rest;
        } else {
            std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
        }
    } else {
        // The free slot at the end makes room for the new number in front: "2:1:0:0:0:0:0:0"
        // becomes "3:2:1:0:0:0:0:0".
        list.pop_back();
        list.insert(list.begin(), formatInt(firstUnusedNumber(text, 8)));
    }
    store().setString(key, joined(list));
    return list;
}

void GameSaveData::removeImageSavedByIndex(const std::string& number, const std::string& marker) {
    std::vector<std::string> list = loadAlbumList("saveImages", "", 8, "GameSaveData::removeImageSavedByIndex");
    auto it = std::find(list.begin(), list.end(), number);
    // An unknown number changes nothing, so removing the same photo a second time does not add a
    // second marker.
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(marker);
    // Moves the zeros behind everything else without disturbing the order of the rest: taking 2
    // out of "3:2:1:0:0:0:0:0" with marker "-1" gives "3:1:-1:0:0:0:0:0". Photo numbers, then
    // markers, then zeros is the order that allotting a number relies on when it drops the last
    // entry.
    std::stable_partition(list.begin(), list.end(), [](const std::string& entry) { return entry != "0"; });
    store().setString("saveImages", joined(list));
}

void GameSaveData::removeImageSaveBy0() {
    std::vector<std::string> list = loadAlbumList("saveImages", "", 8, "GameSaveData::removeImageSaveBy0");
    // Searched from the end so that the last marker becomes "0" and stays next to the zeros:
    // "3:1:-1:-1:0:0:0:0" becomes "3:1:-1:0:0:0:0:0". With no marker nothing is written.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == "-1") {
            *it = "0";
            store().setString("saveImages", joined(list));
            return;
        }
    }
}

void GameSaveData::removeImageShowByIndex(const std::string& numberText) {
    std::vector<std::string> list = loadAlbumList("showImages", "", 6, "GameSaveData::removeImageShowByIndex");
    long number = 0;
    // Page numbers start at 1, so number 3 clears index 2. Text that is no number, or one outside
    // the list, clears no page.
    if (parseInt(numberText, &number) && number >= 1 && static_cast<size_t>(number) <= list.size()) {
        list[static_cast<size_t>(number - 1)] = "0";
    }
    store().setString("showImages", joined(list));
    // Also turns one "-1" of "saveImages" back into a free slot, so the two lists change together.
    removeImageSaveBy0();
}

// Reserves a page slot as well as naming it: "1:0:3:0:0:0" answers "2" and is saved as
// "1:2:3:0:0:0", so a second call answers "4". When all six are taken the answer is an empty
// string.
std::string GameSaveData::getShowImageNameIndex() {
    std::vector<std::string> list = loadAlbumList("showImages", "0:0:0:0:0:0", 6, "GameSaveData::getShowImageNameIndex");
    std::string slot;
    for (size_t i = 0; i < list.size() && i < 6; ++i) {
        if (list[i] == "0") {
            slot = formatInt(static_cast<long>(i + 1));
            list[i] = slot;
            break;
        }
    }
    store().setString("showImages", joined(list));
    return slot;
}

void GameSaveData::saveShowImageInfos(int i, float spriteRotation, float layerRotation, float spriteScale,
                                      float layerScale, float posX, float posY) {
    // Six separate lists describe one photo at index i; the transaction keeps them from being
    // saved half old and half new.
    store().transaction([&] {
        saveFloatToKeyByIndex(i, spriteRotation, "spriteRotations");
        saveFloatToKeyByIndex(i, layerRotation, "layerRotations");
        saveFloatToKeyByIndex(i, spriteScale, "spriteScales");
        saveFloatToKeyByIndex(i, layerScale, "layerScales");
        saveFloatToKeyByIndex(i, posX, "posXs");
        saveFloatToKeyByIndex(i, posY, "posYs");
    });
}

float GameSaveData::getShowImageInfos(int i, const std::string& key) {
    return static_cast<float>(readSlot(imageInfoList(key), i, "GameSaveData::getShowImageInfos"));
}

void GameSaveData::saveFloatToKeyByIndex(int i, float value, const std::string& key) {
    // Each call rewrites the whole list under the key. An index outside it is ignored without
    // notice.
    writeSlot(imageInfoList(key), i, formatFloat(value), "GameSaveData::saveFloatToKeyByIndex");
}

// These six keys must match the ones in saveShowImageInfos. A slot that was never written reads as
// 0, scales included.
float GameSaveData::getShowImageSRotation(int i) { return getShowImageInfos(i, "spriteRotations"); }
float GameSaveData::getShowImageLRotation(int i) { return getShowImageInfos(i, "layerRotations"); }
float GameSaveData::getShowImageSScale(int i) { return getShowImageInfos(i, "spriteScales"); }
float GameSaveData::getShowImageLScale(int i) { return getShowImageInfos(i, "layerScales"); }
float GameSaveData::getShowImagePosX(int i) { return getShowImageInfos(i, "posXs"); }
float GameSaveData::getShowImagePosY(int i) { return getShowImageInfos(i, "posYs"); }

// ---- pets in the pet house ----

void GameSaveData::setShowPetsPosition(engine::Vec2 point, int i) {
    // x and y live in separate lists, so they are written in one transaction to keep a new x from
    // being stored beside an old y.
    store().transaction([&] {
        writeSlot(kShowPetsPosX, i, formatFloat(point.x), "GameSaveData::setShowPetsPosition");
        writeSlot(kShowPetsPosY, i, formatFloat(point.y), "GameSaveData::setShowPetsPosition");
    });
}

engine::Vec2 GameSaveData::getShowPetsPosition(int i) {
    return engine::Vec2(static_cast<float>(readSlot(kShowPetsPosX, i, "GameSaveData::getShowPetsPosition")),
                        static_cast<float>(readSlot(kShowPetsPosY, i, "GameSaveData::getShowPetsPosition")));
}

void GameSaveData::setShowPetsZOrder(int z, int i) {
    writeSlot(kShowPetsZOrder, i, formatInt(z), "GameSaveData::setShowPetsZOrder");
}

int GameSaveData::getShowPetsZOrder(int i) {
    // The cast loses nothing: loadNumbers admits only numbers in int range, and a double holds
    // each of those exactly.
    return static_cast<int>(readSlot(kShowPetsZOrder, i, "GameSaveData::getShowPetsZOrder"));
}

// ---- days ----

int GameSaveData::getCurDayInt() {
    const std::tm now = engine::clock().localTime();
    // Packs the date into decimal digits, as tm_year counts from 1900 and tm_mon from 0: month 3,
    // day 7 ends in 0307. Such numbers sort by date, but subtracting them does not give days.
    const int today = (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
    // 0 stands for not saved yet, so the first call stores today and later calls leave that day as
    // it is.
    if (store().getInt("firstGameDay", 0) == 0) store().setInt("firstGameDay", today);
    return today;
}

std::time_t GameSaveData::intToTime(int day) {
    std::tm t{};
    t.tm_year = day / 10000 - 1900;
    // Undoes the packing: from an ending of 0307, / 100 % 100 takes the 3, and tm_mon wants 2 for
    // it.
    t.tm_mon = day / 100 % 100 - 1;
    t.tm_mday = day % 100;
    t.tm_hour = 0;
    t.tm_min = 0;
    t.tm_sec = 1;
    // Both days are read as standard time, so a summer-time change between them does not shift the
    // gap by an hour and it stays a multiple of 86400 seconds.
    t.tm_isdst = 0;
    return std::mktime(&t);
}

int GameSaveData::getTimeGap() {
    // Read before getCurDayInt, which may store today as the first day. A 0 here means there was
    // no first day yet, and the gap is then 0.
    const int first = store().getInt("firstGameDay", 0);
    const int today = getCurDayInt();
    if (first == 0) return 0;
    // Goes through real times because the packed numbers jump at month ends: from 0330 to 0402
    // they differ by 72, while the gap is 259200 seconds, or 3 days. The absolute value means a
    // clock set back before the first day also gives a positive gap.
    const double seconds = std::fabs(std::difftime(intToTime(today), intToTime(first)));
    return static_cast<int>(static_cast<long long>(seconds) / 86400);
}

// ---- helpers ----

std::vector<std::string> GameSaveData::getLockType(const std::string& key, const std::string& defaultText) {
    // Entries are returned as saved, without the checks and padding of the number lists.
    return splitSaved(store().getString(key, defaultText));
}

void GameSaveData::appendVecToSavedString(const std::string& key, const std::vector<std::string>& list) {
    // Replaces the text under the key; nothing of the earlier list is kept.
    store().setString(key, joined(list));
}

std::vector<int> GameSaveData::getIntList(const std::string& key) {
    std::vector<int> list;
    XFUtils::parseIntString(store().getString(key), list);
    return list;
}

// Saves numbers joined by ',', as in "3,7,12", so such a key must not be read with the ':'
// helpers. It is also the one setter here that asks the store to flush.
void GameSaveData::setIntList(const std::string& key, const std::vector<int>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(list[i]);
    }
    store().setString(key, text);
    store().flush();
}

void GameSaveData::split(const std::string& text, const std::string& separator, std::vector<std::string>& list) {
    xftext::splitAt(text, separator, list);
}
