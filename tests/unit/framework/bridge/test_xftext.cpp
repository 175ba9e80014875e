#include <gtest/gtest.h>

#include <string>

#include "framework/bridge/XFText.h"

// A numbered name is the whole printf result: the layers' long file paths are not cut at the
// size of a small buffer, and a short name keeps its exact length.
TEST(XFText, NumberedFillsTheFormatWhole) {
    const std::string folder(70, 'f');
    struct Case {
        std::string format;
        int n;
        std::string want;
    };
    const Case cases[] = {
        {"item%02d", 7, "item07"},
        {"p%03dPlayed", 5, "p005Played"},
        {"showPets_%02d.png", 123, "showPets_123.png"},
        {"%d", -2147483647 - 1, "-2147483648"},
        {std::string(61, 'a') + "%02d", 3, std::string(61, 'a') + "03"},  // 63 characters: the old buffer's edge
        {folder + "/boxLayer%02d", 12, folder + "/boxLayer12"},
        {"no number", 4, "no number"},
    };
    for (const Case& c : cases) EXPECT_EQ(xftext::numbered(c.format.c_str(), c.n), c.want) << c.format;
}
