/*
 * Turns JSON bytes into a tree of JsonValue nodes and answers look-ups on that tree.
 * JsonDocument::parse checks the size, skips a byte-order mark and runs RapidJSON's reader, which
 * calls JsonBuilder for each token. The builder collects open containers on a stack and moves each
 * finished one into its parent, the outermost into the document's root. A false from the builder
 * stops the reader, and parse turns that into a null document with a reason. Nodes are owned by
 * the document, so pointers and references from the look-ups last only as long as it does.
 */
#include "engine/io/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <climits>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Gives the accessors that return a reference something lasting to refer to when there is no
// string to answer.
const std::string kEmptyString;

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A to Z are folded. Bytes of multi-byte UTF-8 characters must match exactly, so
        // accented letters that differ in case are different names.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    // Converting a double outside the int range is undefined in C++, so the limits are tested
    // before the cast. For example 3e9 gives INT_MAX and -2.9 gives -2.
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);  // truncates toward zero
}

int clampToInt(int64_t i) {
    if (i > INT_MAX) return INT_MAX;
    if (i < INT_MIN) return INT_MIN;
    return static_cast<int>(i);
}

}  // namespace

// --- JsonValue ------------------------------------------------------------------------------

const JsonValue* JsonValue::at(size_t i) const {
    return i < m_children.size() ? &m_children[i] : nullptr;
}

const std::string& JsonValue::memberName(size_t i) const {
    return i < m_names.size() ? m_names[i] : kEmptyString;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (m_kind != Kind::Object) return nullptr;
    // A linear scan in file order: with {"Name":1,"name":2}, looking up "NAME" answers 1. The
    // index found in m_names also selects the value, which relies on the two vectors staying
    // parallel.
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (equalsIgnoringAsciiCase(m_names[i], key)) return &m_children[i];
    }
    return nullptr;
}

const std::string& JsonValue::asString() const {
    return m_kind == Kind::String ? m_string : kEmptyString;
}

int JsonValue::asInt() const {
    if (m_kind != Kind::Number) return 0;
    // Integers are clamped from the exact 64-bit value, other numbers from the double.
    return m_isInteger ? clampToInt(m_int) : clampToInt(m_double);
}

float JsonValue::asFloat() const {
    return static_cast<float>(asDouble());
}

double JsonValue::asDouble() const {
    return m_kind == Kind::Number ? m_double : 0.0;
}

bool JsonValue::asBool() const {
    return m_kind == Kind::Bool && m_bool;
}

std::string JsonValue::getString(std::string_view key, const std::string& def) const {
    const JsonValue* v = find(key);
    return v && v->isString() ? v->m_string : def;
}

int JsonValue::getInt(std::string_view key, int def) const {
    const JsonValue* v = find(key);
    return v && v->isNumber() ? v->asInt() : def;
}

float JsonValue::getFloat(std::string_view key, float def) const {
    const JsonValue* v = find(key);
    return v && v->isNumber() ? v->asFloat() : def;
}

bool JsonValue::getBool(std::string_view key, bool def) const {
    const JsonValue* v = find(key);
    if (!v) return def;
    // A member that is present but not a boolean answers false, even when def is true; def serves
    // only when the key is not found.
    return v->isBool() ? v->m_bool : false;
}

// --- Building the tree from the SAX events --------------------------------------------------

// Receives RapidJSON's events. Open arrays and objects sit on an explicit stack, so neither
// building nor the depth check recurses; a finished container moves into its parent.
class JsonBuilder {
public:
    // One open container. In an object, pendingKey holds the latest member name until its value is
    // finished, which may be after a whole nested container has been built.
    struct Frame {
        JsonValue value;
        std::string pendingKey;
    };

    explicit JsonBuilder(JsonDocument& doc) : m_doc(doc) {}

    bool depthExceeded() const { return m_depthExceeded; }

    bool Null() { return add(JsonValue()); }
    bool Bool(bool b) {
        JsonValue v;
        v.m_kind = JsonValue::Kind::Bool;
        v.m_bool = b;
        return add(std::move(v));
    }
    bool Int(int i) { return integer(i); }
    bool Uint(unsigned u) { return integer(static_cast<int64_t>(u)); }
    bool Int64(int64_t i) { return integer(i); }
    bool Uint64(uint64_t u) {
        // Values above INT64_MAX cannot be held in m_int, so they are kept as a double and
        // isInteger is false for them. 9223372036854775807 stays an integer, and
        // 9223372036854775808 does not.
        if (u > static_cast<uint64_t>(INT64_MAX)) return Double(static_cast<double>(u));
        return integer(static_cast<int64_t>(u));
    }
    bool Double(double d) {
        JsonValue v;
        v.m_kind = JsonValue::Kind::Number;
        v.m_double = d;
        return add(std::move(v));
    }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not enabled
    bool String(const char* s, rapidjson::SizeType length, bool) {
        JsonValue v;
        v.m_kind = JsonValue::Kind::String;
        v.m_string.assign(s, length);
        return add(std::move(v));
    }
    bool StartObject() { return open(JsonValue::Kind::Object); }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        // The reader reports a key only inside an object, so the stack is never empty here and its
        // top is that object.
        m_stack.back().pendingKey.assign(s, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(JsonValue::Kind::Array); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool integer(int64_t i) {
        JsonValue v;
        v.m_kind = JsonValue::Kind::Number;
        v.m_isInteger = true;
        v.m_int = i;
        // Fills the double as well, so asDouble and asFloat need not look at m_isInteger. Beyond
        // 2^53 this copy may be rounded, while m_int stays exact.
        v.m_double = static_cast<double>(i);
        return add(std::move(v));
    }

    bool open(JsonValue::Kind kind) {
        // With kMaxDepth at 256, the 256th nested container opens and the 257th is refused. The
        // flag lets parse tell this stop from a syntax error. The limit also bounds the recursion
        // when a finished tree is destroyed.
        if (m_stack.size() >= static_cast<size_t>(JsonDocument::kMaxDepth)) {
            m_depthExceeded = true;
            return false;
        }
        m_stack.emplace_back();
        m_stack.back().value.m_kind = kind;
        return true;
    }

    bool close() {
        // The value is moved out before the pop destroys its frame, and the pop must come before
        // add, which then finds the parent on top. For {"a":[1]}, closing the array puts it into
        // the object under the waiting key "a".
        JsonValue done = std::move(m_stack.back().value);
        m_stack.pop_back();
        return add(std::move(done));
    }

    bool add(JsonValue v) {
        // With no container open, the value is the top of the document, whether a finished
        // container or a lone number or string.
        if (m_stack.empty()) {
            m_doc.m_root = std::move(v);
            return true;
        }
        Frame& top = m_stack.back();
        if (top.value.m_kind == JsonValue::Kind::Object) {
            // The name and the value are appended in the same call, which keeps m_names and
            // m_children the same length. Array elements add no name.
            top.value.m_names.push_back(std::move(top.pendingKey));
            top.pendingKey.clear();
        }
        top.value.m_children.push_back(std::move(v));
        return true;
    }

    JsonDocument& m_doc;
    std::vector<Frame> m_stack;
    bool m_depthExceeded = false;
};

// --- JsonDocument ---------------------------------------------------------------------------

std::unique_ptr<JsonDocument> JsonDocument::parse(const char* data, size_t size, std::string* error,
                                                  size_t* errorOffset) {
    // Both output pointers are optional, so each failure goes through here to fill whichever were
    // given.
    auto fail = [&](std::string reason, size_t offset) -> std::unique_ptr<JsonDocument> {
        if (error) *error = std::move(reason);
        if (errorOffset) *errorOffset = offset;
        return nullptr;
    };
    if (!data && size > 0) return fail("no data", 0);
    if (size > kMaxSize) {
        return fail("document of " + std::to_string(size) + " bytes is larger than the limit of " +
                        std::to_string(kMaxSize),
                    0);
    }

    size_t skipped = 0;
    // The length is tested first, so that inputs shorter than three bytes are not read past their
    // end.
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB &&
        static_cast<unsigned char>(data[2]) == 0xBF) {
        skipped = 3;
    }

    // The constructor is private, which rules out make_unique. On failure this pointer also frees
    // the half-built tree.
    auto doc = std::unique_ptr<JsonDocument>(new JsonDocument());
    JsonBuilder builder(*doc);
    // Null data with size 0 gets this far and is parsed as empty text, which the reader reports as
    // an error.
    rapidjson::MemoryStream stream(data ? data + skipped : "", size - skipped);
    rapidjson::Reader reader;
    // Not kParseFullPrecisionFlag: RapidJSON 1.1's precise path scans the bits of a zero
    // mantissa ("0e233") with an undefined builtin. The default path is within a unit in the last
    // place, far finer than any coordinate or time in our files.
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, builder);
    if (result.IsError()) {
        // The reader counts from after the byte-order mark. Adding the skipped bytes gives a
        // position in the caller's input: stream offset 5 behind a mark becomes 8.
        const size_t offset = result.Offset() + skipped;
        // Tested first because the reader reports only that parsing was terminated when a handler
        // returns false, which would not tell the caller about the depth.
        if (builder.depthExceeded()) {
            return fail("arrays and objects nested deeper than " + std::to_string(kMaxDepth) + " at offset " +
                            std::to_string(offset),
                        offset);
        }
        return fail(std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " + std::to_string(offset),
                    offset);
    }
    // Clears leftovers from an earlier call, so a caller may reuse the same variables.
    if (error) error->clear();
    if (errorOffset) *errorOffset = 0;
    return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::parse(const std::string& text, std::string* error, size_t* errorOffset) {
    return parse(text.data(), text.size(), error, errorOffset);
}

}  // namespace engine
