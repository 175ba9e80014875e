// The window sizes every scene's audit runs at: the design size, a wide phone and a 4:3 tablet.
#pragma once

#include <ostream>

#include "engine/base/Geometry.h"

namespace audit {

struct WindowSize {
    const char* name;  // as test names and folders carry it
    engine::Size frame;
};

inline void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.name; }

inline const WindowSize kWindowSizes[] = {
    {"1363x768", engine::Size(1363, 768)},
    {"2340x1080", engine::Size(2340, 1080)},
    {"1024x768", engine::Size(1024, 768)},
};

}  // namespace audit
