#include "scene/dialogs/SimpleHtmlParse.h"

#include <cstdlib>

namespace {

const engine::Color3B kWhite(255, 255, 255);
const std::string kTagName = "color";
const std::string kClosingTag = "</color>";

// The colour of an opening tag whose name ends at `nameEnd` and whose ">" is at `close`: the text
// after the first "=" inside the tag, read as an unsigned hexadecimal number; white without "=".
engine::Color3B tagColor(const std::string& text, size_t nameEnd, size_t close) {
    const size_t equals = text.find('=', nameEnd);
    if (equals == std::string::npos || equals > close) return kWhite;
    const std::string digits = text.substr(equals + 1, close - equals - 1);
    return SimpleHtmlParse::int2ccc3(static_cast<unsigned int>(std::strtoul(digits.c_str(), nullptr, 16)));
}

}  // namespace

engine::Color3B SimpleHtmlParse::int2ccc3(unsigned int value) {
    return engine::Color3B(static_cast<uint8_t>(value >> 16 & 0xFF), static_cast<uint8_t>(value >> 8 & 0xFF),
                           static_cast<uint8_t>(value & 0xFF));
}

std::vector<FormatString> SimpleHtmlParse::parseString(const std::string& text) {
    std::vector<FormatString> runs;
    size_t p = 0;
    // Every pass either ends or moves p forward by at least one character.
    while (p < text.size()) {
        const size_t open = text.find('<', p);
        if (open == std::string::npos) {
            runs.push_back({kWhite, text.substr(p)});
            break;
        }
        if (open > p) {
            runs.push_back({kWhite, text.substr(p, open - p)});
            p = open;
        }
        size_t q = p + 1;
        const bool closing = q < text.size() && text[q] == '/';
        if (closing) ++q;
        if (text.compare(q, kTagName.size(), kTagName) != 0 || closing) {
            p = q;  // the "<" (and "/") are dropped; the rest reads as text
            continue;
        }
        const size_t nameEnd = q + kTagName.size();
        const size_t close = text.find('>', nameEnd);
        if (close == std::string::npos) {
            runs.push_back({kWhite, text.substr(p)});
            break;
        }
        const engine::Color3B color = tagColor(text, nameEnd, close);
        const size_t end = text.find(kClosingTag, close + 1);
        if (end == std::string::npos) {
            runs.push_back({color, text.substr(close + 1)});
            break;
        }
        runs.push_back({color, text.substr(close + 1, end - close - 1)});
        p = end + kClosingTag.size();
    }
    return runs;
}
