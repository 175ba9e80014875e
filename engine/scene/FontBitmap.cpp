/*
 * Turns the text of a bitmap font into lookup tables and keeps one parsed font per file.
 * BitmapFont::find resolves the name, returns the cached font for that path if there is one, and
 * otherwise reads the file and hands its text to parseText; BitmapFont::parse runs the same parser
 * on text from the caller and leaves the cache alone. parseText takes the text line by line
 * through splitLine and intOf and fills the font's metrics, characters and kerning pairs. The
 * query methods then only read those tables, while the page image is fetched by path when texture
 * is called.
 */
#include "engine/scene/FontBitmap.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

const char* const kTag = "engine";

struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// "tag key=value key="quoted value" ..." (quotes may hold spaces).
Line splitLine(const std::string& text) {
    Line line;
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipSpace();
    while (i < n && text[i] != ' ' && text[i] != '\t') line.tag += text[i++];
    // Each turn reads one key and its value. A key without '=' gets an empty value, an unclosed
    // quote runs to the end of the line, and a repeated key keeps its last value.
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"') value += text[i++];
                if (i < n) ++i;
            } else {
                while (i < n && text[i] != ' ' && text[i] != '\t') value += text[i++];
            }
        }
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

// Reads the leading decimal digits, so "12abc" gives 12. A missing, empty or non-numeric value
// gives the fallback, and so does one beyond a million either way, which also catches strtol's
// overflow results before the narrowing cast.
int intOf(const Line& line, const char* key, int fallback = 0) {
    auto it = line.values.find(key);
    if (it == line.values.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || v < -1000000 || v > 1000000) return fallback;
    return static_cast<int>(v);
}

// The left character fills the upper 32 bits, so order matters: (0x41, 0x56) gives 0x4100000056, a
// different key from (0x56, 0x41).
uint64_t pairKey(char32_t a, char32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// The map is allocated once and never deleted, so no static destructor releases the fonts at
// process exit.
std::map<std::string, RefPtr<BitmapFont>>& fontCache() {
    static auto* s_cache = new std::map<std::string, RefPtr<BitmapFont>>();
    return *s_cache;
}

}  // namespace

BitmapFont* BitmapFont::find(const std::string& fntFile) {
    ENGINE_ASSERT_GL_THREAD();
    Files& files = Files::getInstance();
    const std::string path = files.fullPath(fntFile);
    if (path.empty()) {
        logf(kLogError, kTag, "BitmapFont: no file %s", fntFile.c_str());
        return nullptr;
    }
    // The key is the resolved path, so different names for one file share a font. A refused file
    // is not remembered: the next call reads it and logs again.
    auto& cache = fontCache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    const size_t slash = path.find_last_of('/');
    // Keeps the trailing slash, since the page name is appended directly: "fonts/a.fnt" gives
    // "fonts/".
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    RefPtr<BitmapFont> font = RefPtr<BitmapFont>::adopt(new BitmapFont());
    if (!font->parseText(files.readText(path), folder, fntFile)) return nullptr;
    cache[path] = font;
    return font.get();
}

BitmapFont* BitmapFont::parse(const std::string& text, const std::string& folder, const std::string& name) {
    auto* font = new BitmapFont();
    if (!font->parseText(text, folder, name)) {
        font->release();
        return nullptr;
    }
    font->autorelease();
    return font;
}

// Writes straight into this object, so after a false return it may be half filled; both callers
// then discard it.
bool BitmapFont::parseText(const std::string& input, const std::string& folder, const std::string& name) {
    std::string text = input;
    // The byte order mark has to go before the format tests and the first tag, which would
    // otherwise not match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (text.compare(0, 3, "BMF") == 0) {
        logf(kLogError, kTag, "BitmapFont: %s is a binary font; only the text form is read", name.c_str());
        return false;
    }
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '<') {
        logf(kLogError, kTag, "BitmapFont: %s is an XML font; only the text form is read", name.c_str());
        return false;
    }

    bool haveCommon = false;
    int pages = 0;
    int dropped = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const Line line = splitLine(raw);
        if (line.tag == "common") {
            haveCommon = true;
            m_lineHeight = intOf(line, "lineHeight");
            m_base = intOf(line, "base");
            m_scaleW = intOf(line, "scaleW");
            m_scaleH = intOf(line, "scaleH");
            if (intOf(line, "pages", 1) > 1) {
                logf(kLogError, kTag, "BitmapFont: %s has several pages; one is supported", name.c_str());
                return false;
            }
            if (intOf(line, "packed") != 0) {
                logf(kLogError, kTag, "BitmapFont: %s packs glyphs into channels; refused", name.c_str());
                return false;
            }
        } else if (line.tag == "page") {
            // Counts the page lines themselves, so a second one is refused even when the common
            // line announces a single page.
            if (++pages > 1 || intOf(line, "id") != 0) {
                logf(kLogError, kTag, "BitmapFont: %s has several pages; one is supported", name.c_str());
                return false;
            }
            auto it = line.values.find("file");
            // Leaves the whole loop with the page path still empty, so the check after it refuses
            // the font with its single log line.
            if (it == line.values.end() || it->second.empty()) break;
            m_pagePath = Files::isAbsolutePath(it->second) ? it->second : folder + it->second;
        } else if (line.tag == "char") {
            Char c;
            const int id = intOf(line, "id", -1);
            c.x = intOf(line, "x", -1);
            c.y = intOf(line, "y", -1);
            c.width = intOf(line, "width", -1);
            c.height = intOf(line, "height", -1);
            c.xOffset = intOf(line, "xoffset");
            c.yOffset = intOf(line, "yoffset");
            c.xAdvance = intOf(line, "xadvance");
            // Missing numbers were read as -1, so this one test rejects both absent and negative
            // fields. Zero width or height passes: such a character has only an advance.
            if (id < 0 || id > 0x10FFFF || c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0 ||
                intOf(line, "page") != 0) {
                ++dropped;
                continue;
            }
            m_chars[static_cast<char32_t>(id)] = c;
        } else if (line.tag == "kerning") {
            const int a = intOf(line, "first", -1), b = intOf(line, "second", -1);
            if (a >= 0 && b >= 0) m_kernings[pairKey(char32_t(a), char32_t(b))] = intOf(line, "amount");
        }
    }
    if (!haveCommon || m_pagePath.empty() || m_lineHeight <= 0) {
        logf(kLogError, kTag, "BitmapFont: %s lacks its common line, page or line height", name.c_str());
        return false;
    }
    if (dropped) logf(kLogWarn, kTag, "BitmapFont: %s: %d bad char lines dropped", name.c_str(), dropped);
    return true;
}

// The pointer leads into the font's own table, which does not change after parsing, so it stays
// valid as long as the font does.
const BitmapFont::Char* BitmapFont::character(char32_t codePoint) const {
    auto it = m_chars.find(codePoint);
    return it == m_chars.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t left, char32_t right) const {
    auto it = m_kernings.find(pairKey(left, right));
    return it == m_kernings.end() ? 0 : it->second;
}

Texture* BitmapFont::texture() const { return TextureCache::getInstance().load(m_pagePath); }

}  // namespace engine
