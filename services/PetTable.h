// PetTable: what the game knows of each grooming pet, one row a pet: its game number, its names
// (the scene's, the analytics id, the photo ring's, the voice group of the sound table), its
// background music and game type, its saved keys (the worn clothes, the grooming played once)
// and its place in the pets' room. Every layer that asks something of a pet by its game number
// reads it here instead of switching on the numbers; a new pet is a new row (and its scene).
// Relies on GameNumbers.h only. Threads: any (constant data).
#pragma once

#include <cstddef>

#include "services/GameNumbers.h"

struct PetRow {
    GameNumber number;       // the grooming scene's game number
    const char* sceneName;   // "P001": the scene's name (Common::getGameName)
    const char* nameId;      // "p001_rabbit": the analytics id (PBase::getGameNameId)
    const char* name;        // "rabbit": the photo ring "<name>ImageCaches" and its cache files
    const char* voice;       // "rabbit": the sound group, "<voice>:<voice>_01" and "_02"
    const char* music;       // "BGM:004": the background music of the scene
    int gameType;            // 1 or 2 (PBase::getGameType)
    const char* clothesKey;  // "rabbitClothes": the four worn clothes, ':'-joined
    const char* playedKey;   // "p001Played": true once a grooming was finished
    int showSlot;            // the pet's place 0 to 5 in the pets' room ("showPetLayer%02d" slot + 1)
};

namespace pet_table {

// In game-number order, which is also the order of the pet house's doors ("ani_before_%03d").
inline constexpr PetRow kPets[] = {
    {game_number::kRabbit, "P001", "p001_rabbit", "rabbit", "rabbit", "BGM:004", 1, "rabbitClothes", "p001Played", 5},
    {game_number::kPoodle, "P002", "p002_poodle", "poodle", "poddle", "BGM:002", 1, "poodleClothes", "p002Played", 0},
    {game_number::kParrot, "P003", "p003_parrot", "parrot", "parrot", "BGM:003", 1, "parrotClothes", "p003Played", 3},
    {game_number::kDog, "P004", "p004_dog", "dog", "dog", "BGM:004", 2, "dogClothes", "p004Played", 2},
    {game_number::kCat, "P005", "p005_cat", "cat", "cat", "BGM:002", 2, "catClothes", "p005Played", 1},
    {game_number::kPanda, "P006", "p006_panda", "panda", "panda", "BGM:003", 2, "pandaClothes", "p006Played", 4},
};

inline constexpr int kCount = static_cast<int>(sizeof kPets / sizeof kPets[0]);

// The row of the pet groomed in scene `number`; null for any other number.
constexpr const PetRow* find(GameNumber number) {
    for (const PetRow& pet : kPets)
        if (pet.number == number) return &pet;
    return nullptr;
}

// The row at position `index` (0 to kCount - 1, the door order); null outside.
constexpr const PetRow* at(int index) { return index >= 0 && index < kCount ? &kPets[index] : nullptr; }

// The pet standing in the pets' room's slot (0 to kCount - 1); null for a slot no pet has.
constexpr const PetRow* inShowSlot(int slot) {
    for (const PetRow& pet : kPets)
        if (pet.showSlot == slot) return &pet;
    return nullptr;
}

// Each pet has its own number and its own place in the pets' room, and the places are 0 to
// kCount - 1 (the room has a slot for each pet).
constexpr bool rowsAreDistinct() {
    for (int i = 0; i < kCount; ++i) {
        if (kPets[i].showSlot < 0 || kPets[i].showSlot >= kCount) return false;
        for (int j = 0; j < i; ++j)
            if (kPets[i].number == kPets[j].number || kPets[i].showSlot == kPets[j].showSlot) return false;
    }
    return true;
}
static_assert(rowsAreDistinct(), "every pet has its own game number and its own slot in the pets' room");

}  // namespace pet_table

namespace game_number {
// True for the grooming scenes: the numbers of the pet table.
constexpr bool isGroomingScene(GameNumber number) { return pet_table::find(number) != nullptr; }
}  // namespace game_number
