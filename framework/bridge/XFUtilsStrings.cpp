// The string helpers of XFUtils: replacing, numbers appended, splitting, prefixes and suffixes,
// and the readers of position, colour and number-list texts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

// Formats, edits and reads short texts without keeping any state. The editing helpers come in
// pairs, one changing the caller's string and one working on a copy through the same code. The
// readers are lenient: text that is not a number reads as 0, and list results are appended to what
// the caller's vector already holds.
std::string xfutils_detail::zeroPadded(int number, int width) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%0*d", std::max(0, std::min(width, 32)), number);
    return buffer;
}

bool XFUtils::replace(std::string& textRef, const std::string& from, const std::string& to) {
    // An empty search text would match at position 0 every time, so it is refused before the
    // search.
    if (from.empty()) return false;
    const size_t at = textRef.find(from);
    if (at == std::string::npos) return false;
    textRef.replace(at, from.size(), to);
    return true;
}

// A call with a modifiable string picks the in-place overload above; a const string or a temporary
// picks this one.
std::string XFUtils::replace(const std::string& source, const std::string& from, const std::string& to) {
    std::string copy = source;
    replace(copy, from, to);
    return copy;
}

void XFUtils::replaceAll(std::string& textRef, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    if (to.find(from) == std::string::npos) {
        // Each round searches from the start again, so matches formed by an earlier replacement
        // are replaced too: removing ab from aabb leaves ab, then nothing.
        while (replace(textRef, from, to)) {
        }
        return;
    }
    // A replacement that holds the searched text would never run out: one pass instead.
    size_t at = 0;
    while ((at = textRef.find(from, at)) != std::string::npos) {
        textRef.replace(at, from.size(), to);
        // Steps over the inserted text so that it is not searched again: replacing a with aa in
        // aba gives aabaa.
        at += to.size();
    }
}

std::string XFUtils::replaceAll(const std::string& source, const std::string& from, const std::string& to) {
    std::string copy = source;
    replaceAll(copy, from, to);
    return copy;
}

// Number 7 with width 3 appends 007, and -7 appends -07. The width is held to 0..32, which keeps
// the result inside the formatter's 48-byte buffer.
void XFUtils::stringAddInt(std::string& textRef, int number, int width) { textRef += zeroPadded(number, width); }

std::string XFUtils::stringAddInt(const std::string& source, int number, int width) {
    return source + zeroPadded(number, width);
}

// Any single character of separators ends a piece, and a run of them counts as one: a,,b gives a
// and b. A leading separator gives an empty first piece, a trailing one adds nothing.
void XFUtils::split(const std::string& source, const std::string& separators, std::vector<std::string>& list) {
    if (separators.empty()) {
        list.push_back(source);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t at = source.find_first_of(separators, start);
        if (at == std::string::npos) {
            if (start < source.size()) list.push_back(source.substr(start));
            return;
        }
        list.push_back(source.substr(start, at - start));
        start = source.find_first_not_of(separators, at);
        if (start == std::string::npos) return;
    }
}

bool XFUtils::startWith(const std::string& source, const std::string& prefix) {
    return source.size() >= prefix.size() && source.compare(0, prefix.size(), prefix) == 0;
}

bool XFUtils::endWith(const std::string& source, const std::string& suffix) {
    // The size test has to come first, because the unsigned subtraction would wrap for a suffix
    // longer than the source.
    return source.size() >= suffix.size() && source.compare(source.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool XFUtils::equals(const std::string& a, const std::string& b) { return a == b; }

// Drops the first and last characters as brackets, whatever they are: {12,34} has its comma at 3
// and gives 12 and 34. Without a comma x and y keep their old values.
void XFUtils::parsePositionCString(const std::string& source, float& x, float& y) {
    const size_t comma = source.find(',');
    if (comma == std::string::npos || source.size() < 2) return;
    x = static_cast<float>(std::atof(source.substr(1, comma - 1).c_str()));
    const size_t last = source.size() - 1;
    y = static_cast<float>(std::atof(comma + 1 < last ? source.substr(comma + 1, last - comma - 1).c_str() : ""));
}

void XFUtils::parsePositionString(const std::string& source, float& x, float& y) { parsePositionCString(source, x, y); }

engine::Color3B XFUtils::parseColorString(const std::string& source) {
    std::vector<std::string> parts;
    xftext::splitAt(source, "|", parts);
    if (parts.size() < 3) return engine::Color3B(0, 0, 0);
    // Values wrap instead of being clamped: 256 becomes 0 and 300 becomes 44.
    auto channel = [](const std::string& s) { return static_cast<uint8_t>(std::atoi(s.c_str()) % 256); };
    return engine::Color3B(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

void XFUtils::parseIntString(const std::string& source, std::vector<int>& list) {
    size_t start = 0;
    while (start <= source.size()) {
        size_t comma = source.find(',', start);
        if (comma == std::string::npos) comma = source.size();
        const std::string piece = source.substr(start, comma - start);
        // Empty pieces are skipped, so 1,,2 gives two numbers, while a piece that is not a number
        // still adds a 0.
        if (!piece.empty()) list.push_back(std::atoi(piece.c_str()));
        start = comma + 1;
    }
}
