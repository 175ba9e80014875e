/*
 * Converts an XML property list into a Value tree. parsePlist calls parseQuietly, which checks the
 * input, has tinyxml2 build the XML tree and hands the root element's first child to readValue;
 * that in turn calls readArray and readDict, which call it back for their contents. One Context
 * travels through all these calls and collects the error text and the unknown elements met. Any
 * malformed part fails the whole list, while an unknown element inside a container is merely left
 * out. Only parsePlist logs, once the outcome is known.
 */
#include "engine/io/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// What reading one element gave.
enum class Outcome { Ok, Absent, Failed };

// error is set when reading fails. The other two fields describe elements that were skipped,
// counted so that one log line can cover them all.
struct Context {
    std::string error;
    int unknownCount = 0;
    std::string firstUnknown;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(const std::string& s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// All text directly inside the element (text and CDATA, comments skipped), entities decoded.
std::string textOf(const tinyxml2::XMLElement* e) {
    std::string text;
    // An element's text may be split over several nodes: "a", a comment and "b" are joined to
    // "ab". Text inside child elements is not collected.
    for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLText* t = n->ToText()) {
            if (t->Value()) text += t->Value();
        }
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal number: optional sign, digits with an optional fraction (or a fraction alone),
// optional exponent. Sets `integral` when there is neither fraction nor exponent.
bool isDecimalNumber(const std::string& s, bool& integral) {
    // Checking the form by hand keeps out what strtod would accept, such as "0x10", "inf", "nan"
    // or a number followed by other text. "5.", ".5" and "-1e3" pass; "." and "1e" do not, for
    // lack of digits.
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    integral = true;
    if (i < n && s[i] == '.') {
        integral = false;
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        integral = false;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < n && isDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // Anything left over, as in "12px", makes the text no number.
    return i == n;
}

Outcome readNumber(const tinyxml2::XMLElement* e, bool integerElement, Value& out, Context& ctx) {
    const std::string text = trimmed(textOf(e));
    // An empty <integer/> or <real/> reads as zero of its own kind rather than as an error.
    if (text.empty()) {
        out = integerElement ? Value(0) : Value(0.0);
        return Outcome::Ok;
    }
    bool integral = false;
    if (!isDecimalNumber(text, integral)) {
        // Quotes at most 40 bytes of the text, so a damaged file cannot flood the message.
        ctx.error = std::string("<") + e->Name() + "> holds \"" + text.substr(0, 40) + "\", not a number";
        return Outcome::Failed;
    }
    if (integerElement && integral) {
        // strtoll sets errno on overflow but does not reset it on success, so an old error would
        // otherwise be taken for an overflow.
        errno = 0;
        const long long i = std::strtoll(text.c_str(), nullptr, 10);
        // An integer that does not fit in an int falls through and becomes a double: 3000000000 is
        // kept as 3000000000.0. The same happens to <integer>1.5</integer>, which gives 1.5.
        if (errno == 0 && i >= INT_MIN && i <= INT_MAX) {
            out = Value(static_cast<int>(i));
            return Outcome::Ok;
        }
    }
    const double d = std::strtod(text.c_str(), nullptr);
    // The text "inf" was already refused, so infinity here means overflow, as with "1e999". Values
    // too small for a double are not refused.
    if (std::isinf(d)) {
        ctx.error = std::string("<") + e->Name() + "> holds \"" + text.substr(0, 40) + "\", out of range";
        return Outcome::Failed;
    }
    out = Value(d);
    return Outcome::Ok;
}

// Declared ahead because readArray and readDict call it for their children and it calls them.
Outcome readValue(const tinyxml2::XMLElement* e, int depth, Value& out, Context& ctx);

Outcome readArray(const tinyxml2::XMLElement* e, int depth, Value& out, Context& ctx) {
    ValueVector items;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        Value item;
        const Outcome o = readValue(c, depth + 1, item, ctx);
        if (o == Outcome::Failed) return o;
        // An unknown element takes no slot, so the items after it move down: with an unknown
        // second element, the third one gets index 1.
        if (o == Outcome::Ok) items.push_back(std::move(item));
    }
    out = Value(std::move(items));
    return Outcome::Ok;
}

Outcome readDict(const tinyxml2::XMLElement* e, int depth, Value& out, Context& ctx) {
    ValueMap map;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // Elements are taken in pairs, so at the top of each round c must be a <key>. A value
        // without one fails the whole dict.
        if (std::strcmp(c->Name(), "key") != 0) {
            ctx.error = std::string("<dict> holds <") + c->Name() + "> without a <key>";
            return Outcome::Failed;
        }
        std::string key = textOf(c);
        const tinyxml2::XMLElement* valueElement = c->NextSiblingElement();
        // A key followed directly by another key, or by nothing, is an error; otherwise every
        // later pair would be read out of step.
        if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0) {
            ctx.error = "<key>" + key.substr(0, 40) + "</key> has no value";
            return Outcome::Failed;
        }
        Value value;
        const Outcome o = readValue(valueElement, depth + 1, value, ctx);
        if (o == Outcome::Failed) return o;
        // When a key occurs twice, the later value replaces the earlier one. A key whose value is
        // an unknown element is not entered at all.
        if (o == Outcome::Ok) map[std::move(key)] = std::move(value);
        // Steps onto the value just read, so the loop's own advance lands on the next key.
        c = valueElement;
    }
    out = Value(std::move(map));
    return Outcome::Ok;
}

Outcome readValue(const tinyxml2::XMLElement* e, int depth, Value& out, Context& ctx) {
    const char* name = e->Name();
    const bool container = std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0;
    // Depth starts at 0 for the outermost value, so exactly kPlistMaxDepth nested containers are
    // accepted. The check comes before the recursion, which bounds the stack used; plain values at
    // that depth still pass.
    if (container && depth >= kPlistMaxDepth) {
        ctx.error = "dicts and arrays nested deeper than " + std::to_string(kPlistMaxDepth);
        return Outcome::Failed;
    }
    if (std::strcmp(name, "dict") == 0) return readDict(e, depth, out, ctx);
    if (std::strcmp(name, "array") == 0) return readArray(e, depth, out, ctx);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        // Dates and data blocks stay as the text found in the file: nothing here interprets the
        // date or decodes the base64. Surrounding whitespace is kept, unlike in numbers.
        out = Value(textOf(e));
        return Outcome::Ok;
    }
    if (std::strcmp(name, "integer") == 0) return readNumber(e, true, out, ctx);
    if (std::strcmp(name, "real") == 0) return readNumber(e, false, out, ctx);
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out = Value(name[0] == 't');
        return Outcome::Ok;
    }
    // Only the first unknown name is kept, while the count goes on.
    if (ctx.unknownCount++ == 0) ctx.firstUnknown = name;
    return Outcome::Absent;
}

Value parseQuietly(const char* data, size_t size, Context& ctx) {
    if (!data || size == 0) {
        ctx.error = "empty input";
        return Value();
    }
    if (size > kPlistMaxSize) {
        ctx.error = "input of " + std::to_string(size) + " bytes is larger than the limit of " +
                    std::to_string(kPlistMaxSize);
        return Value();
    }
    // This is the signature at the start of the binary format. Testing for it gives a clearer
    // message than the XML parser's complaint would.
    if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) {
        ctx.error = "binary property lists are not supported";
        return Value();
    }
    // The first argument turns on entity decoding, and the mode keeps whitespace in strings as
    // written, which is why readNumber trims its text. The document owns the elements, so they
    // must not outlive this function; the Values hold their own text.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        ctx.error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : doc.ErrorName());
        return Value();
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The root element's name is not checked, and only its first child element is read; later
    // siblings are ignored.
    const tinyxml2::XMLElement* first = root ? root->FirstChildElement() : nullptr;
    if (!first) {
        ctx.error = "the root element holds no value";
        return Value();
    }
    Value value;
    const Outcome o = readValue(first, 0, value, ctx);
    if (o == Outcome::Ok) return value;
    // An unknown element is tolerated inside a container, but at the top nothing would be left to
    // return, so it becomes an error.
    if (o == Outcome::Absent) ctx.error = std::string("the root element's value <") + first->Name() + "> is unknown";
    return Value();
}

}  // namespace

Value parsePlist(const char* data, size_t size, std::string* error, const char* source) {
    Context ctx;
    Value value = parseQuietly(data, size, ctx);
    const std::string prefix = source && *source ? std::string(source) + ": " : std::string();
    // Null is the sign of failure: each successful read stores a number, a boolean, a string, a
    // map or a vector, so even an empty dict is not null.
    if (value.isNull()) {
        logf(kLogDebug, "XFUtils", "%s: %s%s", "parsePlist", prefix.c_str(), ctx.error.c_str());
        if (error) *error = ctx.error;
        return value;
    }
    if (ctx.unknownCount > 0) {
        logf(kLogDebug, "XFUtils", "%s: %sleft out %d unknown element(s), the first <%s>", "parsePlist",
             prefix.c_str(), ctx.unknownCount, ctx.firstUnknown.c_str());
    }
    // Left-out elements do not count as an error, so the caller's string is emptied even when some
    // were logged.
    if (error) error->clear();
    return value;
}

}  // namespace engine
