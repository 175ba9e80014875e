// Colour markup of message texts: well-formed texts give their runs; malformed ones still end,
// stay in range and give the documented runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/dialogs/SimpleHtmlParse.h"

using engine::Color3B;

namespace {

// The colour expected for text outside a colour tag, and for text inside a tag that names no
// colour.
const Color3B kW(255, 255, 255);
const Color3B kRed(255, 0, 0);
const Color3B kGreen(0, 255, 0);

// One row of the table: the name is printed on failure, and the runs are expected in text order.
struct Case {
    const char* name;
    std::string text;
    std::vector<FormatString> runs;
};

// Flattens a run list into one string, so a single comparison covers colours, texts and run
// boundaries and a failure prints both lists readably. Two runs "a" and "colo" give a different
// string from one run "acolo".
std::string describe(const std::vector<FormatString>& runs) {
    std::string out;
    for (const FormatString& run : runs) {
        // Six hexadecimal digits and the terminator take 7 of the 16 bytes; each colour part is
        // one byte and so never needs more than two digits.
        char color[16];
        snprintf(color, sizeof color, "%02x%02x%02x", run.color.r, run.color.g, run.color.b);
        out += "[" + std::string(color) + " \"" + run.text + "\"]";
    }
    return out;
}

}  // namespace

TEST(SimpleHtmlParse, RunsOfWellFormedAndMalformedTexts) {
    // The expected runs pin down how the parser recovers. A < that opens no colour tag ends the
    // current run and is dropped, together with a following slash, so "a</color>b" gives "a" and
    // "color>b". A colour tag that lacks its > keeps the < in the text. An empty run survives
    // between tags, while empty text outside them gives no run. With ff00ff00 the top byte is
    // ignored, leaving 00ff00.
    const std::vector<Case> cases = {
        {"empty text", "", {}},
        {"no markup", "plain text", {{kW, "plain text"}}},
        {"one tagged run", "<color=ff0000>abc</color>", {{kRed, "abc"}}},
        {"single letters around a tag", "a<color=ff0000>b</color> c", {{kW, "a"}, {kRed, "b"}, {kW, " c"}}},
        {"two runs back to back",
         "<color=00ff00>go</color><color=123456>on</color>",
         {{kGreen, "go"}, {Color3B(0x12, 0x34, 0x56), "on"}}},
        {"upper-case digits", "<color=00FF00>x</color>", {{kGreen, "x"}}},
        {"tags do not nest", "<color=ff0000>a<color=00ff00>b</color>c", {{kRed, "a<color=00ff00>b"}, {kW, "c"}}},
        {"multi-byte letters kept",
         "\xc3\xa9<color=ff0000>\xe4\xb8\xad</color>",
         {{kW, "\xc3\xa9"}, {kRed, "\xe4\xb8\xad"}}},
        // Malformed markup.
        {"run without closing tag", "<color=ff0000>abc", {{kRed, "abc"}}},
        {"unfinished tag name", "a<colo", {{kW, "a"}, {kW, "colo"}}},
        {"opening tag without >", "x<color=00ff00 y", {{kW, "x"}, {kW, "<color=00ff00 y"}}},
        {"tag without =", "<color>abc</color>", {{kW, "abc"}}},
        {"= only after the tag", "<color>a=00ff00</color>", {{kW, "a=00ff00"}}},
        {"stray closing tag", "a</color>b", {{kW, "a"}, {kW, "color>b"}}},
        {"other tag", "<b>bold</b>", {{kW, "b>bold"}, {kW, "b>"}}},
        {"lone < at the end", "abc<", {{kW, "abc"}}},
        {"lone </", "</", {}},
        {"digits that are not hexadecimal", "<color=zz>q</color>", {{Color3B(0, 0, 0), "q"}}},
        {"too many digits keep the low 24 bits", "<color=ff00ff00>q</color>", {{kGreen, "q"}}},
        {"empty run", "<color=ff0000></color>z", {{kRed, ""}, {kW, "z"}}},
    };
    // The checks do not stop the loop, so one failing row still lets the later rows run.
    for (const Case& c : cases) {
        const std::vector<FormatString> runs = SimpleHtmlParse::parseString(c.text);
        EXPECT_EQ(describe(runs), describe(c.runs)) << c.name;
    }
}

TEST(SimpleHtmlParse, Int2ccc3SplitsTheBytes) {
    EXPECT_EQ(SimpleHtmlParse::int2ccc3(0x123456), Color3B(0x12, 0x34, 0x56));
    // The combined value is 0xffabcdef; the top byte must not leak into red, which stays 0xab.
    EXPECT_EQ(SimpleHtmlParse::int2ccc3(0xff000000u | 0xabcdef), Color3B(0xab, 0xcd, 0xef));
}
