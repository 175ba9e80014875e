// The content tables: the wardrobe's clothes catalogue with heart prices (AnimalCloth), the 25
// gifts that gift boxes unlock (GiftTemplate), hearts paid per grooming step (HeartTemplate),
// the gift items each grooming scene shows (GameSceneItems) and the app's common settings
// (CommonTemplate, whose values depend on whether the language is Chinese).
// Relies on ConfigDataTemplate. Threads: GL thread only.
#pragma once

#include <string>

#include "services/ConfigDataTemplate.h"

// One wardrobe category of one animal, keyed "p" + animal number in three digits + ":" +
// category in two digits ("p003:02").
class AnimalCloth {
public:
    AnimalCloth() = default;
    AnimalCloth(const AnimalCloth&) = default;
    AnimalCloth& operator=(const AnimalCloth&) = default;
    ~AnimalCloth() = default;

    std::string key;
    // Number of items; equals the number of entries in codes.
    int count = 0;
    // One code per item joined by ':': 10 or more is the price in hearts, anything else is free.
    std::string codes;
    // Item n shows "game/common/cloth/" + iconStem + n in two digits + ".png".
    std::string iconStem;
    // The category's icon "game/common/cloth/icon" + number in two digits + ".png".
    int categoryIcon = 0;

    static void InitData();
};

// One gift, keyed "gift" + number in two digits.
class GiftTemplate {
public:
    std::string id;
    std::string text;  // "1" in every row; unused
    // The gift's node in the pet-house layout, "item" + number in two digits.
    std::string itemNode;
    // The node marking the gift's place, "giftNodePos" + number in two digits.
    std::string giftNodePos;
    // A node the pet house hides once the gift is owned; empty for none.
    std::string hideNode;
    // A gift number that must be owned before this one can be drawn; empty for none.
    std::string requiredGift;
    // "1" to "4", the gift's level in the gift draw.
    std::string level;
    // The grooming scene (game number 1 to 6) that shows the gift's item.
    int scene = 0;
    int number1 = 0;  // unused
    int number2 = 0;  // unused

    static void InitData();
};

// Hearts per finished step of a grooming scene ("p001" to "p006"), ':'-joined in step order.
class HeartTemplate {
public:
    std::string key;
    std::string hearts;

    static void InitData();
};

// The gift numbers whose items a grooming scene ("p001" to "p006") shows, ':'-joined.
class GameSceneItems {
public:
    std::string key;
    std::string gifts;

    static void InitData();
};

// The app's identifiers, store links and mail texts ("Google:..." keys).
class CommonTemplate {
public:
    std::string key;
    std::string value;

    static void InitData();
};
