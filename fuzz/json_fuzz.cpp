// Feeds arbitrary bytes to the JSON reader, then walks the whole tree through every accessor,
// so a tree that parse answered but that is inconsistent shows up as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {
void walk(const engine::JsonValue& v, size_t& touched) {
    // Breadth by an explicit list: the tree is at most 256 deep, but keep the harness flat.
    std::vector<const engine::JsonValue*> pending{&v};
    while (!pending.empty()) {
        const engine::JsonValue* cur = pending.back();
        pending.pop_back();
        touched += cur->asString().size() + static_cast<size_t>(cur->asInt() & 1) + (cur->asBool() ? 1 : 0);
        touched += static_cast<size_t>(cur->asFloat() > 0) + static_cast<size_t>(cur->asDouble() < 0);
        for (size_t i = 0; i <= cur->size(); ++i) {  // one past the end on purpose
            const std::string& name = cur->memberName(i);
            if (const engine::JsonValue* found = cur->find(name)) touched += found->size();
            touched += static_cast<size_t>(cur->getInt(name, 1) + cur->getBool(name, true));
            touched += cur->getString(name).size() + static_cast<size_t>(cur->getFloat(name, 0) != 0);
            if (const engine::JsonValue* child = cur->at(i)) pending.push_back(child);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    size_t offset = 0;
    auto doc = engine::JsonDocument::parse(reinterpret_cast<const char*>(data), size, &error, &offset);
    if (!doc) {
        if (error.empty() || offset > size) __builtin_trap();  // a failure always says why and where
        return 0;
    }
    size_t touched = 0;
    walk(doc->root(), touched);
    return 0;
}
