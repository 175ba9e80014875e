/*
 * Checks parsePlist on whole documents: the Value each element type turns into, nesting, duplicate
 * keys, unknown elements, the depth limit, and malformed or cut-off text. The fixture swaps a
 * capturing sink in for the process-wide log sink, and the tests compare the returned Value with
 * what was logged. A failed parse has to give a null Value, an error text and exactly one log
 * line. wrap adds the XML declaration, the DOCTYPE and the root element, so most cases spell out
 * only the body they test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"

using namespace engine;

namespace {

// Captures the log for one test.
class PlistTest : public ::testing::Test {
protected:
    // setLogSink hands back the sink it replaces. It is kept so that TearDown can put it back,
    // because m_log dies with the fixture and must not stay installed.
    void SetUp() override { m_previous = setLogSink(&m_log); }
    void TearDown() override { setLogSink(m_previous); }

    // Hands over pointer and length, so the parser gets exactly the bytes of the string. A test
    // that only needs the Value leaves error null.
    Value parse(const std::string& text, std::string* error = nullptr) {
        return parsePlist(text.data(), text.size(), error);
    }

    CapturingLogSink m_log;
    LogSink* m_previous = nullptr;
};

// Nothing is put around the body, not even a space, so wrap("") is a root element with no content
// at all.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

}  // namespace

TEST_F(PlistTest, EveryElementType) {
    const std::string text = wrap(R"(
<dict>
  <key>title</key>      <string>Tom &amp; Jerry</string>
  <key>spaced</key>     <string>  two  words </string>
  <key>empty</key>      <string/>
  <key>cdata</key>      <string><![CDATA[a<b]]> and <!-- not this -->c</string>
  <key>count</key>      <integer>-3</integer>
  <key>plus</key>       <integer> +12 </integer>
  <key>big</key>        <integer>4294967295</integer>
  <key>none</key>       <integer></integer>
  <key>ratio</key>      <real>2.5e-1</real>
  <key>exp</key>        <real>1e+6</real>
  <key>long</key>       <real>0.30000001192092896</real>
  <key>whole</key>      <real>-1</real>
  <key>on</key>         <true/>
  <key>off</key>        <false/>
  <key>blob</key>       <data>AAEC/w==</data>
  <key>when</key>       <date>2020-02-29T12:30:00Z</date>
  <key>list</key>       <array><integer>1</integer><real>2</real><string>3</string></array>
  <key>nothing</key>    <array/>
  <key></key>           <dict/>
</dict>)");
    // Starts out filled to show that a successful parse clears the caller's error text instead of
    // leaving it as it was.
    std::string error = "unset";
    const Value v = parse(text, &error);
    ASSERT_EQ(v.type(), Value::Type::Map) << error;
    EXPECT_EQ(error, "");
    const ValueMap& m = v.asValueMap();
    // Nineteen keys went in, one of them the empty string, so no entry was lost or merged with
    // another.
    EXPECT_EQ(m.size(), 19u);

    EXPECT_EQ(m.at("title"), Value("Tom & Jerry"));
    // Spaces inside a string are data and are kept. The spaces around +12 in the integer below are
    // skipped.
    EXPECT_EQ(m.at("spaced"), Value("  two  words "));
    EXPECT_EQ(m.at("empty"), Value(""));
    // Three pieces make one string: the CDATA text with its bare <, the plain text after it, and
    // the c behind a comment that is itself dropped.
    EXPECT_EQ(m.at("cdata"), Value("a<b and c"));
    EXPECT_EQ(m.at("count"), Value(-3));
    EXPECT_EQ(m.at("plus"), Value(12));
    // Too large for an int: kept whole as a double rather than clamped.
    EXPECT_EQ(m.at("big").type(), Value::Type::Double);
    // 4294967295 lies above 2147483647, the largest int, but a double holds it exactly, so an
    // exact comparison is right.
    EXPECT_EQ(m.at("big").asDouble(), 4294967295.0);
    // An integer element with no text counts as 0 and not as an error, whereas text that is no
    // number fails the whole parse.
    EXPECT_EQ(m.at("none"), Value(0));
    EXPECT_EQ(m.at("ratio"), Value(0.25));
    EXPECT_EQ(m.at("exp"), Value(1e6));
    EXPECT_EQ(m.at("long").asDouble(), 0.30000001192092896);
    EXPECT_EQ(m.at("whole"), Value(-1.0));
    // The element decides the type, not the digits: -1 inside <real> stays a Double.
    EXPECT_EQ(m.at("whole").type(), Value::Type::Double);
    EXPECT_EQ(m.at("on"), Value(true));
    EXPECT_EQ(m.at("off"), Value(false));
    // Data stays the base64 text of the document and is not decoded; the date below is likewise
    // kept as plain text.
    EXPECT_EQ(m.at("blob"), Value("AAEC/w=="));
    EXPECT_EQ(m.at("when"), Value("2020-02-29T12:30:00Z"));
    EXPECT_EQ(m.at("list"), Value(ValueVector{Value(1), Value(2.0), Value("3")}));
    // An empty array or dict is an empty container and not null.
    EXPECT_EQ(m.at("nothing"), Value(ValueVector{}));
    EXPECT_EQ(m.at(""), Value(ValueMap{}));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(PlistTest, NestingAndTheRootsFirstValue) {
    // The root holds two values, an array and a string. Only the first becomes the result, and the
    // second does not make the parse fail.
    const Value v = parse(wrap(R"(<array>
        <dict><key>pts</key><array><string>{1,2}</string><array><dict><key>d</key><true/></dict></array></array></dict>
        <integer>5</integer>
      </array><string>ignored second value</string>)"));
    ASSERT_EQ(v.type(), Value::Type::Vector);
    const ValueVector& a = v.asValueVector();
    // The sizes are asserted before the lines below index into the vectors.
    ASSERT_EQ(a.size(), 2u);
    const ValueVector& pts = a[0]["pts"].asValueVector();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0], Value("{1,2}"));
    EXPECT_EQ(pts[1].asValueVector().at(0)["d"], Value(true));
    EXPECT_EQ(a[1], Value(5));

    // A file without XML declaration or DOCTYPE, and a scalar root, are fine too.
    EXPECT_EQ(parse("<plist><real>1.5</real></plist>"), Value(1.5));
}

TEST_F(PlistTest, LaterDuplicateKeyWinsAndUnknownElementsAreLeftOut) {
    // An unknown element costs only itself: its key is left out of the dict, and in the array 1
    // and 3 close up into two entries.
    const Value v = parse(wrap(R"(<dict>
        <key>a</key><integer>1</integer>
        <key>a</key><integer>2</integer>
        <key>odd</key><uid>7</uid>
        <key>b</key><array><integer>1</integer><set/><integer>3</integer></array>
      </dict>)"));
    ASSERT_EQ(v.type(), Value::Type::Map);
    EXPECT_EQ(v["a"], Value(2));
    EXPECT_FALSE(v.has("odd"));
    EXPECT_EQ(v["b"], Value(ValueVector{Value(1), Value(3)}));
    ASSERT_EQ(m_log.lines().size(), 1u);
    // Both unknown elements, <uid> and <set/>, share a single log line that gives their count and
    // names <uid>, the first in the document.
    EXPECT_NE(m_log.lines()[0].text.find("2 unknown"), std::string::npos) << m_log.lines()[0].text;
    EXPECT_NE(m_log.lines()[0].text.find("<uid>"), std::string::npos) << m_log.lines()[0].text;
}

TEST_F(PlistTest, DepthLimit) {
    // Builds that many arrays inside each other, the innermost one empty.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<array>";
        for (int i = 0; i < depth; ++i) s += "</array>";
        return wrap(s);
    };
    // The limit itself is still allowed, and the <plist> element does not count towards it.
    EXPECT_EQ(parse(nested(kPlistMaxDepth)).type(), Value::Type::Vector);
    // Just past our limit, and far past the XML parser's own.
    for (int depth : {kPlistMaxDepth + 1, 10000}) {
        // Emptied for each depth, since the check below wants exactly one line for this parse
        // alone.
        m_log.clear();
        std::string error;
        EXPECT_TRUE(parse(nested(depth), &error).isNull()) << depth;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(m_log.lines().size(), 1u) << depth;
    }
}

TEST_F(PlistTest, MalformedInputGivesNullAndOneLogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a piece of the error text
    };
    // The reason tells which check has to refuse the text: XML for broken markup, the others for
    // sound XML with the wrong content. 1e999 is well formed but above the largest double, about
    // 1.8e308, so it is out of range rather than not a number. The deep error shows that a fault
    // three containers down still makes the whole result null, with no partial tree.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not XML", "hello", "XML"},
        {"JSON", "{\"a\": 1}", "XML"},
        {"unclosed", wrap("<dict><key>a</key><string>x</string>"), "XML"},
        {"mismatched", "<plist><array></dict></plist>", "XML"},
        {"binary", std::string("bplist00\xD1\x01\x02", 11), "binary"},
        {"no value", wrap(""), "no value"},
        {"only text", "<plist>text</plist>", "no value"},
        {"unknown root value", wrap("<uid>1</uid>"), "unknown"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "no value"},
        {"key then key", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "no value"},
        {"value without key", wrap("<dict><string>x</string></dict>"), "without a <key>"},
        {"bad integer", wrap("<integer>12abc</integer>"), "not a number"},
        {"hex integer", wrap("<integer>0x10</integer>"), "not a number"},
        {"bad real", wrap("<array><real>1.2.3</real></array>"), "not a number"},
        {"sign only", wrap("<real>-</real>"), "not a number"},
        {"no exponent digits", wrap("<real>1e</real>"), "not a number"},
        {"nan", wrap("<real>nan</real>"), "not a number"},
        {"real overflow", wrap("<real>1e999</real>"), "out of range"},
        {"deep error", wrap("<dict><key>a</key><array><dict><key>b</key></dict></array></dict>"), "no value"},
    };
    for (const Case& c : cases) {
        m_log.clear();
        std::string error;
        const Value v = parse(c.text, &error);
        EXPECT_TRUE(v.isNull()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // Asserted, because the next two lines read entry 0.
        ASSERT_EQ(m_log.lines().size(), 1u) << c.what;
        EXPECT_EQ(m_log.lines()[0].tag, "XFUtils");
        // The caller's error text and the logged text are the same apart from the prefix. No
        // source name was given, so none appears between them.
        EXPECT_EQ(m_log.lines()[0].text, "parsePlist: " + error) << c.what;
    }
    // A null pointer gives a null Value even with a length of 10, so the length must not lead to a
    // read.
    EXPECT_TRUE(parsePlist(nullptr, 10).isNull());
}

TEST_F(PlistTest, EveryTruncationFails) {
    // The text ends right at the closing root tag. Even the cut that drops only the last character
    // therefore leaves the root open and has to fail.
    const std::string full = wrap(
        "<dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
        "<key>rotated</key><false/></dict></dict><key>format</key><integer>2</integer></dict>");
    ASSERT_EQ(parse(full).type(), Value::Type::Map);
    // Runs from the empty text up to one byte short of the whole, which was shown to parse just
    // above.
    for (size_t n = 0; n < full.size(); ++n) {
        m_log.clear();
        // A fresh copy of exactly n bytes, so nothing past the cut can be read.
        const std::string cut = full.substr(0, n);
        EXPECT_TRUE(parse(cut).isNull()) << cut;
        EXPECT_EQ(m_log.lines().size(), 1u) << cut;
    }
}

TEST_F(PlistTest, LogLineNamesTheSource) {
    const std::string text = "<plist><dict><key>a</key></dict></plist>";
    EXPECT_TRUE(parsePlist(text.data(), text.size(), nullptr, "sheets/ui.plist").isNull());
    ASSERT_EQ(m_log.lines().size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests the prefix: the source
    // name stands between "parsePlist: " and the error.
    EXPECT_EQ(m_log.lines()[0].text.rfind("parsePlist: sheets/ui.plist: ", 0), 0u) << m_log.lines()[0].text;
}
