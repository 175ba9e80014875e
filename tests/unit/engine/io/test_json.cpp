#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/io/Json.h"

using namespace engine;

namespace {
std::unique_ptr<JsonDocument> parseOk(const std::string& text) {
    std::string error;
    auto doc = JsonDocument::parse(text, &error);
    EXPECT_TRUE(doc) << "input: " << text << "\nerror: " << error;
    return doc;
}
}  // namespace

TEST(Json, LookupIgnoresCaseAndTheFirstMemberWins) {
    auto doc = parseOk(R"({"Name": "first", "name": "second", "NAME": 3})");
    ASSERT_TRUE(doc);
    const JsonValue& root = doc->root();
    ASSERT_NE(root.find("name"), nullptr);
    EXPECT_EQ(root.find("name")->asString(), "first");
    EXPECT_EQ(root.find("nAmE")->asString(), "first");
    EXPECT_EQ(root.getString("NAME", "def"), "first");
    EXPECT_EQ(root.find("nam"), nullptr);
    EXPECT_EQ(root.find("names"), nullptr);
    // Case folding is ASCII only: bytes of other letters must match exactly.
    auto utf8 = parseOk("{\"\xC3\x84pfel\": 1}");
    EXPECT_NE(utf8->root().find("\xC3\x84PFEL"), nullptr);
    EXPECT_EQ(utf8->root().find("\xC3\xA4pfel"), nullptr);
}

TEST(Json, MembersKeepFileOrderAndAtIndexesChildren) {
    auto doc = parseOk(R"({"z": 1, "a": [10, 20, 30], "m": {"k": null}, "b": true})");
    ASSERT_TRUE(doc);
    const JsonValue& root = doc->root();
    ASSERT_EQ(root.size(), 4u);
    const char* names[] = {"z", "a", "m", "b"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(root.memberName(i), names[i]);
    EXPECT_EQ(root.memberName(4), "");
    EXPECT_EQ(root.at(4), nullptr);
    EXPECT_EQ(root.at(0)->asInt(), 1);

    const JsonValue* array = root.find("a");
    ASSERT_TRUE(array && array->isArray());
    ASSERT_EQ(array->size(), 3u);
    EXPECT_EQ(array->at(2)->asInt(), 30);
    EXPECT_EQ(array->at(3), nullptr);
    EXPECT_EQ(array->memberName(0), "");
    EXPECT_EQ(array->find("0"), nullptr);  // arrays have no members

    // Scalars have no children.
    EXPECT_EQ(root.at(3)->size(), 0u);
    EXPECT_EQ(root.at(3)->at(0), nullptr);
    EXPECT_EQ(root.at(3)->find("x"), nullptr);
}

TEST(Json, KindsAndConversions) {
    auto doc = parseOk(R"([null, true, false, 7, -7.5, "s", [], {}, 9223372036854775807, 18446744073709551615])");
    ASSERT_TRUE(doc);
    const JsonValue& r = doc->root();
    using K = JsonValue::Kind;
    const K kinds[] = {K::Null,   K::Bool,  K::Bool,   K::Number, K::Number,
                       K::String, K::Array, K::Object, K::Number, K::Number};
    ASSERT_EQ(r.size(), 10u);
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r.at(i)->kind(), kinds[i]) << "element " << i;

    EXPECT_TRUE(r.at(0)->isNull());
    EXPECT_TRUE(r.at(1)->asBool());
    EXPECT_FALSE(r.at(2)->asBool());
    EXPECT_TRUE(r.at(3)->isInteger());
    EXPECT_EQ(r.at(3)->asDouble(), 7.0);
    EXPECT_FALSE(r.at(4)->isInteger());
    EXPECT_EQ(r.at(4)->asDouble(), -7.5);
    EXPECT_FLOAT_EQ(r.at(4)->asFloat(), -7.5f);
    EXPECT_EQ(r.at(4)->asInt(), -7);
    EXPECT_EQ(r.at(5)->asString(), "s");
    EXPECT_EQ(r.at(5)->asInt(), 0);      // a string is not a number
    EXPECT_FALSE(r.at(3)->asBool());     // nor is a number a boolean
    EXPECT_EQ(r.at(3)->asString(), "");  // nor a string
    EXPECT_TRUE(r.at(8)->isInteger());
    EXPECT_EQ(r.at(8)->asInt(), INT_MAX);
    EXPECT_FALSE(r.at(9)->isInteger());  // beyond 64 bits signed: kept as a double
    EXPECT_EQ(r.at(9)->asDouble(), 18446744073709551615.0);
}

TEST(Json, NumberTexts) {
    // Zero with a large exponent once went through an undefined bit scan in the parser's
    // precise path; all of these must read back exactly.
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0e233", 0.0},     {"-0e99", -0.0},   {"0.000e-400", 0.0}, {"1e-400", 0.0},
        {"2.5e-1", 0.25},   {"-12.5", -12.5},  {"1E+2", 100.0},     {"0.1", 0.1},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Case& c : cases) {
        auto doc = parseOk(std::string("[") + c.text + "]");
        ASSERT_TRUE(doc) << c.text;
        EXPECT_EQ(doc->root().at(0)->asDouble(), c.value) << c.text;
    }
}

TEST(Json, StringsKeepEscapesAndEmbeddedNul) {
    auto doc = parseOk(R"({"s": "a\u0000b\n\u00e9\ud83d\ude00"})");
    ASSERT_TRUE(doc);
    const std::string& s = doc->root().find("s")->asString();
    EXPECT_EQ(s, std::string("a\0b\n\xC3\xA9\xF0\x9F\x98\x80", 10));
}

TEST(Json, GettersReadTheWrongKindAsTheDefault) {
    auto doc = parseOk(R"({"t": true, "one": 1, "str": "true", "f": false, "n": null,
                           "pos": 2.9, "neg": -2.9, "huge": 1e20, "tiny": -1e20, "i": 42, "s": "x", "o": {}})");
    ASSERT_TRUE(doc);
    const JsonValue& r = doc->root();

    struct BoolCase {
        const char* key;
        bool def;
        bool expected;
    };
    const BoolCase bools[] = {
        {"t", false, true},  {"one", true, false}, {"str", true, false}, {"f", true, false},
        {"n", true, false},  {"absent", true, true}, {"absent", false, false},
    };
    for (const BoolCase& c : bools) EXPECT_EQ(r.getBool(c.key, c.def), c.expected) << c.key << " def " << c.def;

    struct IntCase {
        const char* key;
        int expected;
    };
    const IntCase ints[] = {
        {"pos", 2}, {"neg", -2}, {"huge", INT_MAX}, {"tiny", INT_MIN}, {"i", 42},
        {"s", -5},  {"t", -5},   {"n", -5},         {"o", -5},         {"absent", -5},
    };
    for (const IntCase& c : ints) EXPECT_EQ(r.getInt(c.key, -5), c.expected) << c.key;

    EXPECT_FLOAT_EQ(r.getFloat("pos", -1), 2.9f);
    EXPECT_FLOAT_EQ(r.getFloat("i", -1), 42.0f);
    EXPECT_FLOAT_EQ(r.getFloat("s", -1), -1.0f);
    EXPECT_FLOAT_EQ(r.getFloat("absent", -1), -1.0f);

    EXPECT_EQ(r.getString("s", "d"), "x");
    EXPECT_EQ(r.getString("i", "d"), "d");
    EXPECT_EQ(r.getString("n", "d"), "d");
    EXPECT_EQ(r.getString("absent", "d"), "d");

    // Getters on something that is not an object answer the default.
    EXPECT_EQ(r.find("i")->getInt("i", 9), 9);
}

TEST(Json, ByteOrderMarkIsSkipped) {
    auto doc = parseOk("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().getInt("a", 0), 1);
    // An error offset still counts the mark's bytes.
    size_t offset = 0;
    std::string error;
    EXPECT_FALSE(JsonDocument::parse("\xEF\xBB\xBF{\"a\" 1}", &error, &offset));
    EXPECT_EQ(offset, 8u);
}

TEST(Json, DepthLimit) {
    // 256 nested arrays are fine; 257 and 10,000 are refused with a reason.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonDocument::parse(nested(JsonDocument::kMaxDepth)));
    for (int depth : {JsonDocument::kMaxDepth + 1, 10000}) {
        std::string error;
        size_t offset = 0;
        EXPECT_FALSE(JsonDocument::parse(nested(depth), &error, &offset)) << depth;
        EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;
        EXPECT_EQ(offset, 256u) << depth;  // the 257th bracket
    }
    // Objects count the same as arrays.
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += "{\"k\":";
    objects += "0" + std::string(300, '}');
    std::string error;
    EXPECT_FALSE(JsonDocument::parse(objects, &error));
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;
}

TEST(Json, MalformedAndTruncatedInputIsRefusedWithAReason) {
    const char* cases[] = {
        "",
        "   ",
        "{",
        "{\"a\": ",
        "{\"a\": 1",
        "{\"a\": 1,",
        "[1, 2",
        "\"unterminated",
        "{\"a\": tru",
        "{\"a\": 1,}",      // trailing comma
        "[1] [2]",          // two roots
        "{a: 1}",           // unquoted name
        "{\"a\": 01}",      // leading zero
        "[1e400]",          // out of double range
        "[\"\\x\"]",        // bad escape
        "[\"\\ud800\"]",    // lone surrogate
        "// c\n[]",         // comments are not JSON
        "\xEF\xBB\xBF",     // only a mark
        "\xEF\xBB",         // part of a mark
    };
    for (const char* text : cases) {
        std::string error;
        size_t offset = 12345;
        EXPECT_FALSE(JsonDocument::parse(text, &error, &offset)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_LE(offset, std::string(text).size()) << text;
    }
    // Every prefix of a valid document short of the whole is refused; none crashes.
    const std::string full = R"({"nodes": [{"name": "a", "x": -1.5e3, "ok": true}, null, "s\"t"]})";
    ASSERT_TRUE(JsonDocument::parse(full));
    for (size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(JsonDocument::parse(full.data(), n)) << full.substr(0, n);
    }
    // Bytes after the given size are never read: the prefix "[1" of "[1]" is incomplete.
    EXPECT_FALSE(JsonDocument::parse("[1]", 2));
    EXPECT_FALSE(JsonDocument::parse(nullptr, 4));
}

TEST(Json, SizeLimitIsRefusedBeforeParsing) {
    // The limit is checked on the given size alone, so no 64 MB buffer is needed: the bytes
    // past the first are never read.
    const char one[] = "0";
    std::string error;
    EXPECT_FALSE(JsonDocument::parse(one, JsonDocument::kMaxSize + 1, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
}
