// Small readers shared by the layout readers of both versions and the layout timelines: typed
// members of a JSON object (null when absent or of another type), colour bytes taken modulo
// 256, the two-decimal cut of layout numbers, and the readers' one log line.
// Threads: any (they only read the document).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "framework/bridge/XFLog.h"

namespace xflayout {

inline const engine::JsonValue* objectMember(const engine::JsonValue& object, const char* key) {
    const engine::JsonValue* v = object.find(key);
    return v && v->isObject() ? v : nullptr;
}

inline const engine::JsonValue* stringMember(const engine::JsonValue& object, const char* key) {
    const engine::JsonValue* v = object.find(key);
    return v && v->isString() ? v : nullptr;
}

inline const engine::JsonValue* arrayMember(const engine::JsonValue& object, const char* key) {
    const engine::JsonValue* v = object.find(key);
    return v && v->isArray() ? v : nullptr;
}

inline uint8_t modulo256(int value) { return static_cast<uint8_t>(((value % 256) + 256) % 256); }

// Truncated toward zero after the product is taken in single precision.
inline float cutTo2Decimals(float value) { return std::trunc(value * 100.0f) / 100.0f; }

inline float cut(const engine::JsonValue& object, const char* key, float def) {
    return cutTo2Decimals(object.getFloat(key, def));
}

using xflog::logLine;

}  // namespace xflayout
