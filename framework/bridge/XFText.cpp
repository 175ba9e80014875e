// The one split of a text at a whole separator.
#include "framework/bridge/XFText.h"

void xftext::splitAt(const std::string& text, const std::string& separator, std::vector<std::string>& list) {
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
