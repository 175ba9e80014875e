// SimpleHtmlParse: the colour markup of message texts. A coloured run is written
// "<color=RRGGBB>text</color>" (six hexadecimal digits); everything outside such runs is white
// and tags do not nest. Markup is not repaired, but any text parses to an end without reading
// out of range: an opening tag without ">" leaves the rest of the text as one white run, a run
// without "</color>" takes the rest of the text in its colour, and a tag without "=" is white.
// Relies on engine/base (Color3B). Threads: any (pure functions).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

// One run of a marked-up text: its colour and its text (bytes as written, markup removed).
struct FormatString {
    engine::Color3B color;
    std::string text;
};

class SimpleHtmlParse {
public:
    // (value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF).
    static engine::Color3B int2ccc3(unsigned int value);
    // The runs of the text in order. A "<" not followed by "color" or "/color" is dropped and
    // what follows reads as text; a stray "</color>" drops its "</", leaving "color>" as text.
    static std::vector<FormatString> parseString(const std::string& text);
};
