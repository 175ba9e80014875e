// Feeds arbitrary bytes to the game state's readers of saved lists: the input, cut at new lines,
// becomes the saved texts of the lists (the album's rings and slots, the photo transforms, the
// shown pets' places, gift prices, skins and owned gifts, the clothes), and every getter and
// slot writer that parses them runs. Reads must stay in their lists, numbers finite, and the
// fixed-size lists the size the game gives them.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/SavedSettings.h"
#include "fuzz/FuzzSupport.h"
#include "services/GameSaveData.h"
#include "services/GiftManager.h"

namespace {

const char* const kKeys[] = {
    "showImages",    "saveImages",      "p001ImageCaches", "gotGifts",       "giftsPrice",
    "giftsSkin",     "showPetsPosX",    "showPetsPosY",    "showPetsZOrder", "posXs",
    "posYs",         "spriteRotations", "layerRotations",  "spriteScales",   "layerScales",
    "rabbitClothes", "parrotYumao",     "giftId",          "gotGiftCount",   "firstGameDay",
};

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const bool opened =
        engine::SavedSettings::getInstance().open("/tmp/savedlist-fuzz-" + std::to_string(getpid()) + ".sqlite");
    if (!opened) return 0;
    engine::SavedSettings& store = engine::SavedSettings::getInstance();

    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    for (const char* key : kKeys) {
        const size_t end = text.find('\n', at);
        const std::string value = at <= text.size() ? text.substr(at, end == std::string::npos ? end : end - at) : "";
        store.setString(key, value);
        at = end == std::string::npos ? text.size() + 1 : end + 1;
    }

    GameSaveData* save = GameSaveData::getInstance();
    for (int i = -1; i <= 7; ++i) {
        check(std::isfinite(save->getShowImageSRotation(i)) && std::isfinite(save->getShowImageLRotation(i)));
        check(std::isfinite(save->getShowImageSScale(i)) && std::isfinite(save->getShowImageLScale(i)));
        check(std::isfinite(save->getShowImagePosX(i)) && std::isfinite(save->getShowImagePosY(i)));
        const engine::Vec2 p = save->getShowPetsPosition(i);
        check(std::isfinite(p.x) && std::isfinite(p.y));
        (void)save->getShowPetsZOrder(i);
    }
    check(save->getGiftsPrice().size() == 3);
    check(save->getGiftsSkin().size() == 3);
    (void)save->getGotedGift();
    (void)save->getRabbitClothes();
    (void)save->getParrotYumao();
    (void)save->getShowImageNameIndex();
    check(save->getLastImageCacheIndex("p001").size() >= 4);
    (void)save->getLastImageSaveShowIndex("save", false);
    (void)GiftManager::getGotedGifts();
    (void)GiftManager::checkGiftIsHave("12");
    const int gift = GiftManager::getGiftId();
    check(gift == -1 || (gift >= 1 && gift <= 25));

    // Slot writers parse the list again before they write.
    save->setShowPetsPosition(engine::Vec2(1, 2), 4);
    save->setShowPetsZOrder(3, 5);
    save->saveShowImageInfos(2, 1, 2, 3, 4, 5, 6);
    save->removeImageCacheByIndex("2", "p001");
    save->removeImageSavedByIndex("3", "-1");
    save->removeImageShowByIndex("2");
    save->removeImageSaveBy0();
    (void)save->getTimeGap();
    return 0;
}
