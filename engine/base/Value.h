// Plist-style dynamic value: null, bool, int, double, string, vector, and map from string
// (ordered by key), with lenient conversions ("12" as int is 12; 3 as string is "3").
// Plain value; any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value() = default;
    Value(bool b) : m_type(Type::Bool), m_bool(b) {}
    Value(int i) : m_type(Type::Int), m_int(i) {}
    Value(long long i);
    Value(double d) : m_type(Type::Double), m_double(d) {}
    Value(float f) : m_type(Type::Double), m_double(f) {}
    Value(const char* s) : m_type(Type::String), m_string(s ? s : "") {}
    Value(std::string s) : m_type(Type::String), m_string(std::move(s)) {}
    Value(ValueVector v) : m_type(Type::Vector), m_vector(std::move(v)) {}
    Value(ValueMap m) : m_type(Type::Map), m_map(std::move(m)) {}

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Int || m_type == Type::Double; }

    // Lenient conversions; anything unconvertible answers 0, false or "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Typed access; the empty container when the value holds another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Map member by key; the null value when absent or not a map.
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    int m_int = 0;
    double m_double = 0;
    std::string m_string;
    ValueVector m_vector;
    ValueMap m_map;
};

}  // namespace engine
