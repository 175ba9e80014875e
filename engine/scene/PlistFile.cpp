/*
 * Turns a property-list file into its top dict. The checks run in order, first the bytes, then the
 * parse, then the type of the top value, and the first that fails ends the call.
 */
#include "engine/scene/PlistFile.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"

namespace engine {

bool readPlistDict(const std::string& path, const char* tag, ValueMap& out) {
    // Cleared before anything can fail, so a false return leaves an empty dict and no entries from
    // an earlier file.
    out.clear();
    const Files& files = Files::getInstance();
    const std::vector<uint8_t> bytes = files.readBytes(path);
    if (bytes.empty()) {
        logf(kLogError, tag, "%s: %s", path.c_str(), files.exists(path) ? "empty or unreadable file" : "no such file");
        return false;
    }
    // The reader writes its own line when the text is not a property list.
    Value value = parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr, path.c_str());
    if (value.isNull()) return false;
    if (value.type() != Value::Type::Map) {
        logf(kLogError, tag, "%s: the top value is not a dict", path.c_str());
        return false;
    }
    out = std::move(value.asValueMap());
    return true;
}

}  // namespace engine
