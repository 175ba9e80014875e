// Feeds arbitrary bytes to the colour markup parser. Every run's text must be a piece of the
// input (markup is removed, never invented), so the joined texts are never longer than it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/dialogs/SimpleHtmlParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<FormatString> runs = SimpleHtmlParse::parseString(text);
    size_t total = 0;
    for (const FormatString& run : runs) {
        if (!run.text.empty() && text.find(run.text) == std::string::npos) __builtin_trap();
        total += run.text.size();
    }
    if (total > size) __builtin_trap();
    return 0;
}
