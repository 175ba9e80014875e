// Feeds arbitrary bytes to the property-list reader and walks the resulting value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Plist.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Uses an explicit stack instead of recursion, so deep nesting costs heap and not call stack. Each
// node is read as text, number, flag, list and map whatever its real type, which exercises the
// accessors on mismatched kinds too. The stack holds pointers into the tree, so root has to
// outlive the call.
size_t walk(const engine::Value& root) {
    size_t touched = 0;
    std::vector<const engine::Value*> pending{&root};
    while (!pending.empty()) {
        const engine::Value* v = pending.back();
        pending.pop_back();
        touched += v->asString().size() + static_cast<size_t>(v->asInt() & 1) + (v->asBool() ? 1 : 0);
        for (const engine::Value& item : v->asValueVector()) pending.push_back(&item);
        for (const auto& member : v->asValueMap()) {
            touched += member.first.size();
            pending.push_back(&member.second);
        }
    }
    return touched;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string error;
    const engine::Value value = engine::parsePlist(reinterpret_cast<const char*>(data), size, &error);
    if (value.isNull()) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    walk(value);
    return 0;
}
