// The numbered node and file names of the front end ("boxLayer%02d", "item%02d", ...): a
// printf format with one int, cut at 63 characters. Relies on nothing else.
#pragma once

#include <cstdio>
#include <string>

namespace app_text {

inline std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace app_text
