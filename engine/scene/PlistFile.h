// Reading a property-list file whose top value must be a dict, for the node kinds built from
// such files (sheets, particle systems). Unlike Files::readValueMap it tells a failure from an
// empty dict, so callers can add their own reason without a second log line.
// Relies on io/ (Files, the plist reader). Threads: any thread.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// True with the dict in `out` (possibly empty). False, after exactly one log line under `tag`
// naming the file, when it is missing, unreadable, not a property list or not a dict at the top.
bool readPlistDict(const std::string& path, const char* tag, ValueMap& out);

}  // namespace engine
