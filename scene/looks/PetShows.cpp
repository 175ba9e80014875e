/*
 * Puts a pet's saved grooming on its skeleton by turning saved numbers into image, skin and
 * attachment names. refreshPetShows finds the pet's function in the kLooks table; that function
 * reads GameSaveData and sets the slots, and the swap to the finished picture comes after it.
 * Clothes are saved as a list of texts in a fixed category order per pet, read through entryAt, so
 * a short list or a bad entry becomes item 0. Some saved indexes count from 0 while their files
 * count from 1, hence the "+ 1" at certain reads and not at others. The gift part is separate and
 * only switches layout nodes on or off.
 */
#include "scene/looks/PetShows.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/color/HSLSprGenerator.h"
#include "services/ContentTemplates.h"
#include "services/GameNumbers.h"
#include "services/GameSaveData.h"
#include "services/GiftManager.h"
#include "services/PetTable.h"

namespace {

// The attribute makes the compiler check literal patterns against their arguments. Patterns that
// come out of a ClothCategory are not literals, so those must be matched by hand.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    const int n = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    if (n < 0) return std::string();
    // vsnprintf returns the length the whole text would need, not what it wrote. A text of 600
    // characters is therefore cut to the 511 that fit beside the terminator.
    return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// Accepts only text that is a number to its last character: "12" and "03" pass, "" and "12a" do
// not. On failure the target is left as it was.
bool parseInt(const std::string& text, int* value) {
    if (text.empty()) return false;
    // strtol reports overflow through errno and never clears it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The explicit range matters where long is wider than int, as the cast below would then cut
    // the value without errno being set. -2147483648 is refused as well.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
    *value = static_cast<int>(v);
    return true;
}

void slotFromFile(XFSkeletonAnimation* sk, const std::string& slot, const std::string& file) {
    sk->setSlotTexture(slot, file, "RGBA8888", false);
}

// The item's own image when it exists, else the fallback image as a slot texture.
void slotWithFallback(XFSkeletonAnimation* sk, const std::string& slot, const std::string& file,
                      const std::string& fallback) {
    // Only the item's own image is looked up; the fallback is handed on without a check.
    slotFromFile(sk, slot, XFUtils::fileExists(file) ? file : fallback);
}

// One clothes category: for each part p, the slot of p, the file pattern of (entry, p) and the
// fallback pattern of p.
struct ClothCategory {
    // The entry number is passed before the part, so "%02d" has to stand before "%s" in this
    // pattern.
    const char* file;                // "%02d" entry, "%s" part
    const char* fallback;            // "%s" part
    // Runs parallel to parts: the loop in dressCategory counts parts and indexes slots with the
    // same number, so this list must not be the shorter one.
    std::vector<const char*> slots;  // one per part
    std::vector<const char*> parts;
};

// Each part falls back on its own. Entry 3 of the parrot's first category puts
// parrot_cloth03_d.png into slot cloth/parrot_cloth00_d, or parrot_cloth00_d.png if that file is
// absent, while the other two parts may still show item 3. The "00" in a slot name is fixed and
// does not follow the entry.
void dressCategory(XFSkeletonAnimation* sk, const ClothCategory& c, int entry) {
    for (size_t k = 0; k < c.parts.size(); ++k) {
        slotWithFallback(sk, c.slots[k], format(c.file, entry, c.parts[k]), format(c.fallback, c.parts[k]));
    }
}

// The saved rabbit numbers go into the names unchanged, so 0 selects tattoo00 and contactlenses00.
// The clothes have no fallback image here.
void refreshRabbit(XFSkeletonAnimation* sk, GameSaveData* save) {
    sk->setSkin(format("tattoo%02d", save->getRabbitTaiji()));
    const char* const lens = "game/common/cloth/p001/item_p051/contactlenses%02d.png";
    sk->setSlotAttachmentTexture("rabbit_contactlenses_l", format(lens, save->getRabbitMeitong(true)));
    sk->setSlotAttachmentTexture("rabbit_contactlenses_r", format(lens, save->getRabbitMeitong(false)));
    const std::vector<std::string> clothes = save->getRabbitClothes();
    // The order is that of the saved list: entry 0 is the bag, entry 3 the necklace. Each name
    // serves both as slot and as file prefix, so entry 2 for the head loads rabbit_head02.png.
    const char* const slots[] = {"rabbit_bag", "rabbit_cloth", "rabbit_head", "rabbit_necklace"};
    for (size_t i = 0; i < 4; ++i) {
        slotFromFile(sk, slots[i],
                     format("game/common/cloth/p001/item_p051/%s%02d.png", slots[i], PetShows::entryAt(clothes, i)));
    }
}

void refreshPoodle(XFSkeletonAnimation* sk, GameSaveData* save) {
    // Two saved indexes make one skin name: 0 and 2 give "1_3". The parrot joins its pair with a
    // hyphen instead.
    sk->setSkin(format("%d_%d", save->getPoodleYanjiemao() + 1, save->getPoodleYanying() + 1));
    // Chooses the image folder for the ten chest pieces and the hair together, so that both change
    // with the same saved value. Saved 0 reads from folder 01.
    const int t = save->getPoodleHairSkin() + 1;
    for (int i = 1; i <= 10; ++i) {
        slotFromFile(sk, format("poodle_chest_%02d", i),
                     format("game/common/cloth/p002/item_p051/hair/%02d/poodle_chest01_%02d.png", t, i));
    }
    slotFromFile(
        sk, "poodle_hair",
        format("game/common/cloth/p002/item_p051/hair/%02d/poodle_hair%02d.png", t, save->getPoodleHairIndex() + 1));

    const std::vector<std::string> clothes = save->getPoodleClothes();
    // The bag, head and necklace fall back to writing the pixels of item 0, 1 and 2 (by
    // category position) over the slot's own region.
    const char* const parts[] = {"_bag", "_head", "_necklace"};
    for (int k = 0; k < 3; ++k) {
        const std::string slot = format("poodle%s", parts[k]);
        const std::string file =
            format("game/common/cloth/p002/item_p051/poodle%s%02d.png", parts[k], PetShows::entryAt(clothes, k));
        // slotWithFallback does not fit here because the two branches use different skeleton
        // calls: the item's image replaces the slot texture, the fallback goes into the
        // attachment's region.
        if (XFUtils::fileExists(file)) {
            slotFromFile(sk, slot, file);
        } else {
            sk->setSlotAttachmentTexture(slot,
                                         format("game/common/cloth/p002/item_p051/poodle%s%02d.png", parts[k], k));
        }
    }
    // The shoes are the fourth entry of the list and are not loaded from files. All four slots
    // switch to attachments named in the skeleton: entry 2 puts cloth/poodle_shoe02_01 on
    // poodle_shoe_01, and so on to _04.
    const int shoe = PetShows::entryAt(clothes, 3);
    for (int j = 1; j <= 4; ++j) {
        sk->setAttachment(format("poodle_shoe_%02d", j), format("cloth/poodle_shoe%02d_%02d", shoe, j));
    }
}

// The hair index is used as saved, while the tail, the nails and both skin numbers are raised by
// one.
void refreshParrot(XFSkeletonAnimation* sk, GameSaveData* save) {
    slotFromFile(sk, "slot/parrot_head00_color",
                 format("game/common/cloth/p003/item_p051/parrot_head%02d_color.png", save->getParrotHairIndex()));
    sk->setSkin(format("%d-%d", save->getParrotYanjiemao() + 1, save->getParrotYanying() + 1));

    const std::vector<std::string> wings = save->getParrotYumao();
    // Entry i colours wing i + 1, and the loop is as long as the saved list, so wings beyond it
    // are not touched. An entry that is not a number reads as 0, which is a valid colour (hue 28),
    // so it is not reported as outside the table.
    for (size_t i = 0; i < wings.size(); ++i) {
        const int v = PetShows::entryAt(wings, i);
        float hue = 0;
        float saturation = 0;
        if (!PetShows::getParrotWingColor(v, &hue, &saturation)) {
            xflog::logLine("refreshPetShows", "wing colour outside the table", v);
            // Skips just this wing; the later wings and the rest of the look are still applied.
            continue;
        }
        const int wing = static_cast<int>(i + 1);
        // The wing image is recoloured in a copy, and only the copy's texture goes to the slot.
        // Entry 2, for example, asks for hue 180 and saturation -17.
        XFSprite* copy = HSLSprGenerator::getInstance().generateSprbyHS(
            format("game/common/cloth/p003/item_p051/parrot_wing_%02d.png", wing), hue, saturation, 0);
        // Without a copy the wing keeps what the skeleton shows.
        if (!copy) continue;
        sk->setSlotTexture(format("slot/parrot_wing_%02d", wing), copy->getTexture(), false);
    }

    slotFromFile(sk, "slot/parrot_tail00",
                 format("game/common/cloth/p003/item_p051/parrot_tail%02d.png", save->getParrotTail() + 1));
    const int nail = save->getParrotZhijia() + 1;
    for (int j = 1; j <= 6; ++j) {
        slotFromFile(sk, format("slot/parrot_nail00_%02d", j),
                     format("game/common/cloth/p003/item_p051/parrot_nail%02d_%02d.png", nail, j));
    }

    const std::vector<std::string> clothes = save->getParrotClothes();
    // The rows stand in the order of the saved list: cloth, head, necklace, shoe. A part "" means
    // that the category has one image without suffix, so head entry 5 loads parrot_head05.png.
    const ClothCategory categories[] = {
        {"game/common/cloth/p003/item_p051/parrot_cloth%02d%s.png",
         "game/common/cloth/p003/item_p051/parrot_cloth00%s.png",
         {"cloth/parrot_cloth00", "cloth/parrot_cloth00_d", "cloth/parrot_cloth00_u"},
         {"", "_d", "_u"}},
        {"game/common/cloth/p003/item_p051/parrot_head%02d%s.png",
         "game/common/cloth/p003/item_p051/parrot_head00%s.png",
         {"cloth/parrot_head00"},
         {""}},
        {"game/common/cloth/p003/item_p051/parrot_necklace%02d%s.png",
         "game/common/cloth/p003/item_p051/parrot_necklace00%s.png",
         {"cloth/parrot_necklace00", "cloth/parrot_necklace00_d"},
         {"", "_d"}},
        {"game/common/cloth/p003/item_p051/parrot_shoe%02d%s.png",
         "game/common/cloth/p003/item_p051/parrot_shoe00%s.png",
         {"cloth/parrot_shoe00_l", "cloth/parrot_shoe00_r"},
         {"_l", "_r"}},
    };
    // The 4 is the number of rows above and has to change with them. A saved list with fewer
    // entries dresses the remaining categories with item 0.
    for (size_t k = 0; k < 4; ++k) dressCategory(sk, categories[k], PetShows::entryAt(clothes, k));
}

void refreshDog(XFSkeletonAnimation* sk, GameSaveData* save) {
    // One number drives both halves of the beard, and saved 0 means dog_beard01. The slots end in
    // capitals, the files in small letters.
    const int beard = save->getDogHuzhi() + 1;
    slotFromFile(sk, "dog_beard_L", format("game/common/cloth/p004/item_p051/dog_beard%02d_l.png", beard));
    slotFromFile(sk, "dog_beard_R", format("game/common/cloth/p004/item_p051/dog_beard%02d_r.png", beard));

    const std::vector<std::string> clothes = save->getDogClothes();
    // Same list order as the parrot's, but with other parts: the cloth has two, the shoes have one
    // for each of four slots.
    const ClothCategory categories[] = {
        {"game/common/cloth/p004/item_p051/dog_cloth%02d%s.png",
         "game/common/cloth/p004/item_p051/dog_cloth00%s.png",
         {"dog_cloth_h", "dog_cloth_q"},
         {"_h", "_q"}},
        {"game/common/cloth/p004/item_p051/dog_head%02d%s.png",
         "game/common/cloth/p004/item_p051/dog_head00%s.png",
         {"dog_head"},
         {""}},
        {"game/common/cloth/p004/item_p051/dog_necklace%02d%s.png",
         "game/common/cloth/p004/item_p051/dog_necklace00%s.png",
         {"dog_necklace"},
         {""}},
        {"game/common/cloth/p004/item_p051/dog_shoe%02d%s.png",
         "game/common/cloth/p004/item_p051/dog_shoe00%s.png",
         {"dog_shoe_01", "dog_shoe_02", "dog_shoe_03", "dog_shoe_04"},
         {"_01", "_02", "_03", "_04"}},
    };
    for (size_t k = 0; k < 4; ++k) dressCategory(sk, categories[k], PetShows::entryAt(clothes, k));
}

void refreshCat(XFSkeletonAnimation* sk, GameSaveData* save) {
    // Only this index is raised by one; the lens and tattoo numbers below are used as saved.
    sk->setSkin(format("makeup%02d", save->getCatYanying() + 1));
    slotFromFile(sk, "cat_contactlenses_L",
                 format("game/common/cloth/p005/item_p051/contactlenses%02d.png", save->getCatMeitong(true)));
    slotFromFile(sk, "cat_contactlenses_R",
                 format("game/common/cloth/p005/item_p051/contactlenses%02d.png", save->getCatMeitong(false)));
    slotFromFile(sk, "cat_tattoo00", format("game/common/cloth/p005/item_p051/tattoo%02d.png", save->getCatTaiji()));

    const std::vector<std::string> clothes = save->getCatClothes();
    const int top = PetShows::entryAt(clothes, 0);
    // All six parts carry the one entry number, and each is checked by itself, so an item that has
    // images for some parts gets the others from item 00.
    for (const char* w : {"xia1", "shang1", "shang2", "shang3", "l", "r"}) {
        slotWithFallback(sk, format("cloth/cat_cloth00_%s", w),
                         format("game/common/cloth/p005/item_p051/cat_cloth%02d_%s.png", top, w),
                         format("game/common/cloth/p005/item_p051/cat_cloth00_%s.png", w));
    }
    const int head = PetShows::entryAt(clothes, 1);
    for (const char* w : {"hou", "qian"}) {
        slotWithFallback(sk, format("cloth/cat_head00_%s", w),
                         format("game/common/cloth/p005/item_p051/cat_head%02d_%s.png", head, w),
                         format("game/common/cloth/p005/item_p051/cat_head00_%s.png", w));
    }
    slotFromFile(sk, "cloth/cat_necklace00",
                 format("game/common/cloth/p005/item_p051/cat_necklace%02d.png", PetShows::entryAt(clothes, 2)));
    // The tail is chosen by attachment name instead of an image file; entry 0 selects
    // cloth/cat_tail00, and no file check applies.
    sk->setAttachment("cloth/cat_tail00", format("cloth/cat_tail%02d", PetShows::entryAt(clothes, 3)));
}

void refreshPanda(XFSkeletonAnimation* sk, GameSaveData* save) {
    slotFromFile(sk, "hairStyle",
                 format("game/common/cloth/p006/item_p051/panda_hairStyle%02d.png", save->getPandaHairIndex() + 1));
    slotFromFile(sk, "nosering",
                 format("game/common/cloth/p006/item_p051/panda_nosering%02d.png", save->getPandaBihuanIndex() + 1));
    // The saved index is not the skin number: it goes through the table in getPandaTattooSkin,
    // where index 1 gives tattoo06.
    sk->setSkin(format("tattoo%02d", PetShows::getPandaTattooSkin(save->getPandaWenshenIndex())));

    const std::vector<std::string> clothes = save->getPandaClothes();
    // The panda's list order differs from that of the parrot and the dog: cloth, necklace, shoe,
    // trousers, with no head category. Copying rows between pets would mix up the saved entries.
    const ClothCategory categories[] = {
        {"game/common/cloth/p006/item_p051/panda_cloth%02d%s.png",
         "game/common/cloth/p006/item_p051/panda_cloth00%s.png",
         {"cloth_h", "cloth_q", "cloth_b"},
         {"_h", "_q", "_b"}},
        {"game/common/cloth/p006/item_p051/panda_necklace%02d%s.png",
         "game/common/cloth/p006/item_p051/panda_necklace00%s.png",
         {"necklace"},
         {""}},
        {"game/common/cloth/p006/item_p051/panda_shoe%02d%s.png",
         "game/common/cloth/p006/item_p051/panda_shoe00%s.png",
         {"shoe_01", "shoe_02", "shoe_03"},
         {"_01", "_02", "_03"}},
        {"game/common/cloth/p006/item_p051/panda_trousers%02d%s.png",
         "game/common/cloth/p006/item_p051/panda_trousers00%s.png",
         {"trousers_h", "trousers_q"},
         {"_h", "_q"}},
    };
    for (size_t k = 0; k < 4; ++k) dressCategory(sk, categories[k], PetShows::entryAt(clothes, k));
}

// How each pet's saved look is put on its skeleton (its clothes, skins and slot images).
struct PetLook {
    GameNumber pet;
    void (*dress)(XFSkeletonAnimation*, GameSaveData*);
};

// Being constexpr lets the check below read the table while compiling.
constexpr PetLook kLooks[] = {
    {game_number::kRabbit, refreshRabbit}, {game_number::kPoodle, refreshPoodle}, {game_number::kParrot, refreshParrot},
    {game_number::kDog, refreshDog},       {game_number::kCat, refreshCat},       {game_number::kPanda, refreshPanda},
};

// Every pet of the table has its look, and every look is a pet's.
constexpr bool looksMatchThePets() {
    // The loops only show that each pet has a look. The equal sizes add the other direction: with
    // distinct pet numbers, no look is left over or listed twice.
    if (sizeof kLooks / sizeof kLooks[0] != static_cast<size_t>(pet_table::kCount)) return false;
    for (const PetRow& row : pet_table::kPets) {
        bool found = false;
        for (const PetLook& look : kLooks) found = found || look.pet == row.number;
        if (!found) return false;
    }
    return true;
}
static_assert(looksMatchThePets(), "one look for each pet of the pet table");

// The just-finished pet stands in the pet house as the picture taken of it.
void showFinishedPet(XFSkeletonAnimation* sk, int pet) {
    // Done before the picture is looked for, so the skeleton is hidden even when it has no parent
    // or the picture does not exist.
    sk->setVisible(false);
    engine::Node* parent = sk->getParent();
    if (parent) {
        const std::string path = XFUtils::getTemporaryFolderPath() + format("showPets_%02d.png", pet);
        XFSprite* picture = XFUtils::fileExists(path) ? XFSprite::create(path) : nullptr;
        if (picture) {
            // The node supplies both the place and the draw order. Without it the picture is still
            // added, at its default position and z 0.
            engine::Node* area = parent->getChildByName("capArea");
            if (area) {
                picture->setPosition(area->getPosition());
            } else {
                xflog::logLine("refreshPetShows", "no capArea under the pet");
            }
            picture->setAnchorPoint(engine::Vec2(0, 0));
            picture->setName("showPet");
            parent->addChild(picture, area ? area->getLocalZOrder() : 0);
        } else if (engine::Node* shadow = parent->getChildByName("shadow")) {
            shadow->setVisible(false);
        }
    }
    // Set on every path, also when nothing could be added.
    sk->setTag(pet);
}

}  // namespace

bool PetShows::getParrotWingColor(int entry, float* hue, float* saturation) {
    static const float s_hue[] = {28, -138, 180, 63, -70, -37};
    static const float s_saturation[] = {0, 0, -17, 0, 0, 0};
    // Checked before the outputs are written, so the caller's values survive a refusal.
    if (entry < 0 || entry > 5) return false;
    *hue = s_hue[entry];
    *saturation = s_saturation[entry];
    return true;
}

int PetShows::getPandaTattooSkin(int index) {
    // Indexes 0 and 5 share skin 1, so a skin number cannot be turned back into one index.
    static const int s_skins[] = {1, 6, 5, 4, 3, 1};
    if (index < 0 || index > 5) {
        xflog::logLine("refreshPetShows", "panda tattoo outside the table", index);
        index = 0;
    }
    return s_skins[index];
}

int PetShows::entryAt(const std::vector<std::string>& list, size_t index) {
    int value = 0;
    // The size test comes first and keeps list[index] within the list. Negative numbers pass
    // through as they are; getParrotWingColor turns them away with its own lower bound.
    if (index >= list.size() || !parseInt(list[index], &value)) return 0;
    return value;
}

void PetShows::refreshPetShows(XFSkeletonAnimation* skeleton, int pet) {
    if (!skeleton) return;
    GameSaveData* save = GameSaveData::getInstance();
    // A number without a look simply matches no row, and the test for the finished pet below still
    // runs.
    for (const PetLook& look : kLooks)
        if (look.pet == pet) look.dress(skeleton, save);
    if (save->getFinishGameIdx() == pet) showFinishedPet(skeleton, pet);
}

void PetShows::initShowGiftsItems(XFLayerJson* layout, int gameNumber) {
    if (!layout || !game_number::isGroomingScene(gameNumber)) return;
    const GameSceneItems* row = ConfigDataTemplate<GameSceneItems>::Tem(format("p%03d", gameNumber));
    if (!row) return;
    std::vector<std::string> gifts;
    // The gifts are one text separated by colons: "3:12" leads to the nodes item03 and item12.
    // Pieces that are not numbers are passed over.
    GameSaveData::split(row->gifts, ":", gifts);
    for (const std::string& text : gifts) {
        int gift = 0;
        if (!parseInt(text, &gift)) continue;
        engine::Node* item = layout->getSubNode(format("item%02d", gift));
        // The id is written again from the number, so a table entry "03" is asked for as "3".
        if (item) item->setVisible(GiftManager::checkGiftIsHave(std::to_string(gift)));
    }
}
