/*
 * Converts, compares and looks up dynamic values by switching on the stored type tag. Reads never
 * fail: a type without a conversion gives zero, false or an empty result, and numbers are clamped
 * to the int range. The non-const container accessors are the exception to read-only access, as
 * they may change the value's type.
 */
#include "engine/base/Value.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace engine {

const Value Value::Null{};

namespace {
// Returned by reference from the const accessors, so they need static lifetime.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

int clampToInt(double d) {
    // Casting NaN or an out-of-range double to int is undefined behaviour, so these cases are
    // settled before the cast.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

std::string formatDouble(double d) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.17g", d);
    // Prefer the shortest text that reads back the same.
    for (int precision = 1; precision <= 17; ++precision) {
        char shorter[64];
        std::snprintf(shorter, sizeof(shorter), "%.*g", precision, d);
        // 0.1 stops at precision 1 with "0.1" instead of 0.10000000000000001. NaN never equals
        // itself, so it falls through to the first buffer.
        if (std::strtod(shorter, nullptr) == d) return shorter;
    }
    return buffer;
}
}  // namespace

// Out-of-range input saturates: 3000000000 is stored as 2147483647.
Value::Value(long long i) : m_type(Type::Int), m_int(clampToInt(static_cast<double>(i))) {}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Bool: return m_bool;
        case Type::Int: return m_int != 0;
        case Type::Double: return m_double != 0;
        // Exact, case-sensitive match: "TRUE" and "2" are false here, although "2" gives 2 from
        // asInt().
        case Type::String: return m_string == "true" || m_string == "1" || m_string == "yes";
        default: return false;
    }
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? 1 : 0;
        case Type::Int: return m_int;
        case Type::Double: return clampToInt(m_double);
        case Type::String: {
            // strtod reads a leading number and ignores the rest: "12.9px" gives 12.9, then 12
            // after truncation; "abc" gives 0.
            const double d = std::strtod(m_string.c_str(), nullptr);
            return clampToInt(d);
        }
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? 1 : 0;
        case Type::Int: return m_int;
        case Type::Double: return m_double;
        case Type::String: return std::strtod(m_string.c_str(), nullptr);
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Bool: return m_bool ? "true" : "false";
        case Type::Int: return std::to_string(m_int);
        case Type::Double: return formatDouble(m_double);
        case Type::String: return m_string;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return m_type == Type::Vector ? m_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return m_type == Type::Map ? m_map : kEmptyMap; }

ValueVector& Value::asValueVector() {
    // Replaces any other content with an empty vector, so calling this on a string loses the
    // string.
    if (m_type != Type::Vector) *this = Value(ValueVector{});
    return m_vector;
}

ValueMap& Value::asValueMap() {
    if (m_type != Type::Map) *this = Value(ValueMap{});
    return m_map;
}

const Value& Value::operator[](const std::string& key) const {
    // Answering Null, itself a Value, lets lookups be chained through missing keys; nothing is
    // inserted.
    if (m_type != Type::Map) return Null;
    auto it = m_map.find(key);
    return it == m_map.end() ? Null : it->second;
}

bool Value::has(const std::string& key) const { return m_type == Type::Map && m_map.count(key) > 0; }

bool Value::operator==(const Value& o) const {
    // No conversion between types: Int 1 and Double 1.0 are unequal.
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case Type::Null: return true;
        case Type::Bool: return m_bool == o.m_bool;
        case Type::Int: return m_int == o.m_int;
        case Type::Double: return m_double == o.m_double;
        case Type::String: return m_string == o.m_string;
        case Type::Vector: return m_vector == o.m_vector;
        case Type::Map: return m_map == o.m_map;
    }
    return false;
}

}  // namespace engine
