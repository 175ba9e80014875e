// SimpleHtmlParse: the colour markup of message texts. A coloured run is written
// "<color=RRGGBB>text</color>" (six hexadecimal digits); everything outside such runs is white
// and tags do not nest. Markup is not repaired, but any text parses to an end without reading
// out of range: an opening tag without ">" leaves the rest of the text as one white run, a run
// without "</color>" takes the rest of the text in its colour, and a tag without "=" is white.
// formatLabelWithColor shows a marked-up text in a label, each letter in its run's colour.
// Relies on engine/base (Color3B) and, for the label, engine/scene/Label. Threads: parseString and
// int2ccc3 any (pure functions); formatLabelWithColor the GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Label;
}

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
    // Sets the label's string to the text without markup (its children removed) and colours
    // every letter by its run; letters without a glyph (spaces, newlines) take no colour. A null
    // label: nothing.
    static void formatLabelWithColor(engine::Label* label, const std::string& text);
};
