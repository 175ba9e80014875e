// JSON reader: parses bytes into an immutable tree that the layout readers, the layout
// preloader and the skeleton reader walk. Members keep file order; look-ups ignore ASCII case
// and the first match wins; getters with defaults read a member of the wrong type as the
// default, so a reader never has to check every kind by hand.
// Relies on RapidJSON's SAX reader in iterative mode (deep input cannot exhaust the stack).
// Threads: any thread. Distinct documents may be parsed and read concurrently; a document is
// never modified after parse, so one document may also be read from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isString() const { return m_kind == Kind::String; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }
    // A number written without fraction or exponent that fits in 64 bits signed.
    bool isInteger() const { return m_kind == Kind::Number && m_isInteger; }

    // Children of an array or members of an object; 0 for every other kind.
    size_t size() const { return m_children.size(); }
    // The i-th element of an array or the i-th member's value of an object (file order);
    // null past the end or for any other kind.
    const JsonValue* at(size_t i) const;
    // The i-th member's name of an object; "" past the end or for any other kind.
    const std::string& memberName(size_t i) const;
    // The first member whose name equals `key` ignoring ASCII case; null when there is none
    // or this is not an object.
    const JsonValue* find(std::string_view key) const;

    // Conversions of this value. Numbers convert between each other (asInt truncates toward
    // zero and clamps to the int range, NaN never occurs); every other kind answers "", 0,
    // 0.0 or false. asBool is true exactly for the literal true.
    const std::string& asString() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    // Members with defaults. Each answers `def` when this is not an object, the key is absent,
    // or the member has another kind: getString only for strings, getInt and getFloat for any
    // number (getInt truncating and clamping as asInt), getBool for the literals true and
    // false (1 and "true" are not booleans and read as false).
    std::string getString(std::string_view key, const std::string& def = std::string()) const;
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    bool getBool(std::string_view key, bool def = false) const;

private:
    friend class JsonBuilder;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    bool m_isInteger = false;
    int64_t m_int = 0;
    double m_double = 0.0;
    std::string m_string;
    std::vector<JsonValue> m_children;
    std::vector<std::string> m_names;  // objects only, parallel to m_children
};

class JsonDocument {
public:
    // Refused above this many bytes, and above this many nested arrays and objects.
    static constexpr size_t kMaxSize = 64u * 1024u * 1024u;
    static constexpr int kMaxDepth = 256;

    // Parses one JSON text (a UTF-8 byte-order mark first is skipped). Answers the document,
    // or null on any failure with a one-line English reason in `error` and the byte offset
    // in the input where parsing stopped in `errorOffset` (both optional). Never logs: the
    // caller knows the file name and writes the one log line.
    static std::unique_ptr<JsonDocument> parse(const char* data, size_t size, std::string* error = nullptr,
                                               size_t* errorOffset = nullptr);
    static std::unique_ptr<JsonDocument> parse(const std::string& text, std::string* error = nullptr,
                                               size_t* errorOffset = nullptr);

    const JsonValue& root() const { return m_root; }

private:
    friend class JsonBuilder;
    JsonDocument() = default;
    JsonValue m_root;
};

}  // namespace engine
