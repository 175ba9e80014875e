// Files' property-list reads, kept next to the plist reader so Files.cpp needs no XML.
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"

namespace engine {

namespace {

// Reads and parses the file and checks the kind of its top value; the null Value (after one
// log line) on any failure.
Value readPlistFile(const Files& files, const std::string& name, const char* caller, Value::Type wanted) {
    const std::vector<uint8_t> bytes = files.readBytes(name);
    if (bytes.empty()) {
        logf(kLogDebug, "XFUtils", "%s: %s: %s", caller, name.c_str(),
             files.exists(name) ? "empty or unreadable file" : "no such file");
        return Value();
    }
    Value value = parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr, name.c_str());
    if (!value.isNull() && value.type() != wanted) {
        logf(kLogDebug, "XFUtils", "%s: %s: the top value is not %s", caller, name.c_str(),
             wanted == Value::Type::Map ? "a dict" : "an array");
        return Value();
    }
    return value;
}

}  // namespace

ValueMap Files::readValueMap(const std::string& name) const {
    // Non-const asValueMap turns the null Value of a failure into an empty map.
    return std::move(readPlistFile(*this, name, "readValueMap", Value::Type::Map).asValueMap());
}

ValueVector Files::readValueVector(const std::string& name) const {
    return std::move(readPlistFile(*this, name, "readValueVector", Value::Type::Vector).asValueVector());
}

}  // namespace engine
