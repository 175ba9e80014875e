// Bitmap fonts in the text .fnt format: one page image, characters as rectangles of it with
// offsets and advances, optional kerning pairs. Parsed once per file and cached for the process.
// Refused with one log line: binary and XML variants, fonts with more than one page, packed
// channel fonts, files without a common line, a page or a line height. Char lines with a missing
// or negative rectangle, or on another page, are dropped (one line per file).
// Relies on engine/io/Files (reading the file) and the texture cache (the page image, on use).
// Threads: GL thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Texture;

class BitmapFont : public Ref {
public:
    struct Char {
        int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, y down
        int xOffset = 0, yOffset = 0;             // from the pen; y from the top of the line
        int xAdvance = 0;
    };

    // The cached font of a file (resolved through Files), parsed on first use. Null, with one
    // log line, when the file is missing or refused. Owned by the cache; never autoreleased.
    static BitmapFont* find(const std::string& fntFile);
    // Parses text; the page file is taken relative to `folder` (with a trailing slash or
    // empty). Null (one log line naming `name`) when refused. Not cached; autoreleased.
    static BitmapFont* parse(const std::string& text, const std::string& folder, const std::string& name);

    // Null when the font has no such character.
    const Char* character(char32_t codePoint) const;
    int kerning(char32_t left, char32_t right) const;
    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    // The page image's path as given by the file, joined to the file's folder.
    const std::string& pagePath() const { return m_pagePath; }
    // The page texture through the texture cache (null when it does not load).
    Texture* texture() const;

private:
    bool parseText(const std::string& text, const std::string& folder, const std::string& name);

    std::unordered_map<char32_t, Char> m_chars;
    std::unordered_map<uint64_t, int> m_kernings;
    int m_lineHeight = 0;
    int m_base = 0;
    int m_scaleW = 0, m_scaleH = 0;
    std::string m_pagePath;
};

}  // namespace engine
