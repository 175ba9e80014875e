// GameNumbers: the integers that name the game's scenes. Every layer that switches to a scene or
// asks which scene it is in uses these names instead of bare numbers; what a grooming pet is
// (and whether a number is one, game_number::isGroomingScene) is the pet table's
// (services/PetTable.h). Relies on nothing.
#pragma once

// The integer that names a scene (1 to 6 the grooming scenes, 8 the album, 12 the home page,
// 13 the pet house, 16 the developer test scene; 7, 9, 14 and 15 have names but no scene).
using GameNumber = int;

namespace game_number {
constexpr GameNumber kRabbit = 1;
constexpr GameNumber kPoodle = 2;
constexpr GameNumber kParrot = 3;
constexpr GameNumber kDog = 4;
constexpr GameNumber kCat = 5;
constexpr GameNumber kPanda = 6;
constexpr GameNumber kFinish = 7;
constexpr GameNumber kAlbum = 8;
constexpr GameNumber kGift = 9;
constexpr GameNumber kHomePage = 12;
constexpr GameNumber kPetHouse = 13;
constexpr GameNumber kLoading1 = 14;
constexpr GameNumber kLoading2 = 15;
constexpr GameNumber kDeveloperTest = 16;
}  // namespace game_number
