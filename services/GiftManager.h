// The player's gifts: which gift the next gift box gives (drawn by level at random and kept
// pending until got) and which gifts are got. Saved keys: "giftId" (the pending gift, 0 for
// none), "gotGiftCount" (at most 25) and "gotGifts" (':'-joined numbers after a leading "0").
// Relies on GameSaveData, the gift table (GiftTemplate), engine::SavedSettings, engine::lrand48.
// Threads: GL thread only.
#pragma once

#include <string>
#include <vector>

class GiftManager {
public:
    // The gift the next box gives: the pending one, else a new one drawn (levels 4, 3, 2, 1 with
    // chances 10, 10, 40 and 40 %) and saved as pending. -1 when every gift is got, or when no
    // level has a gift left to draw whatever the saved count says (log). A pending number that
    // is not a gift (1 to 25) or is already got counts as none.
    static int getGiftId();
    static int getLv1GiftId();
    static int getLv2GiftId();
    static int getLv3GiftId();
    static int getLv4GiftId();
    // A random gift of the level ("1" to "4") that is not got and whose required gift is got;
    // 0 when there is none.
    static int getRightGifeId(const std::string& level);
    // Records the pending gift as got (one store transaction; it joins an outer one, so a
    // purchase can take the hearts and grant the gift together: HeartBalance::spend(price,
    // gotOneGift)). Without a valid pending gift that is not yet got, nothing is written (log).
    // True when the gift was recorded.
    static bool gotOneGift();
    static std::vector<std::string> getGotedGifts();
    // The saved "gotGiftCount" (0 until a gift is got).
    static int getGotGiftCount();
    // True when the text equals one of the entries of "gotGifts".
    static bool checkGiftIsHave(const std::string& numberText);
};
