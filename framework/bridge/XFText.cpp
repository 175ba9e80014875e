// The one split of a text at a whole separator, and the one numbered name.
#include "framework/bridge/XFText.h"

#include <cstdio>

// Cuts text at whole separators, scanning left to right, and formats one int through printf,
// keeping no state between calls.
void xftext::splitAt(const std::string& text, const std::string& separator, std::vector<std::string>& list) {
    // An empty separator would match at start every time, so the loop below would never advance.
    if (separator.empty()) {
        list.push_back(text);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            list.push_back(text.substr(start));
            return;
        }
        list.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string xftext::numbered(const char* format, int n) {
    char name[64];
    const int length = std::snprintf(name, sizeof name, format, n);
    if (length < 0) return std::string();
    // length excludes the terminating zero: 63 characters fit in name, 64 need the second pass.
    if (static_cast<size_t>(length) < sizeof name) return std::string(name, static_cast<size_t>(length));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, n);
    // Drops the extra byte that held snprintf's terminating zero.
    text.resize(static_cast<size_t>(length));
    return text;
}
