// Files' property-list reads, kept next to the plist reader so Files.cpp needs no XML.
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"

namespace engine {

namespace {

// Reads and parses the file; the null Value (after one log line) on any failure.
Value readPlistFile(const Files& files, const std::string& name, const char* caller) {
    const std::vector<uint8_t> bytes = files.readBytes(name);
    if (bytes.empty()) {
        logf(kLogDebug, "XFUtils", "%s: %s: %s", caller, name.c_str(),
             files.exists(name) ? "empty or unreadable file" : "no such file");
        return Value();
    }
    return parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr, name.c_str());
}

}  // namespace

ValueMap Files::readValueMap(const std::string& name) const {
    Value value = readPlistFile(*this, name, "readValueMap");
    if (value.isNull()) return ValueMap();
    if (value.type() != Value::Type::Map) {
        logf(kLogDebug, "XFUtils", "%s: %s: %s", "readValueMap", name.c_str(), "the top value is not a dict");
        return ValueMap();
    }
    return std::move(value.asValueMap());
}

ValueVector Files::readValueVector(const std::string& name) const {
    Value value = readPlistFile(*this, name, "readValueVector");
    if (value.isNull()) return ValueVector();
    if (value.type() != Value::Type::Vector) {
        logf(kLogDebug, "XFUtils", "%s: %s: %s", "readValueVector", name.c_str(), "the top value is not an array");
        return ValueVector();
    }
    return std::move(value.asValueVector());
}

}  // namespace engine
