// Colour markup shown in a label: the plain text, each letter in its run's colour (multi-byte
// letters counted as one), earlier children and colours gone on a refill.
#include <gtest/gtest.h>

#include "gl/scene/dialogs/DialogFixture.h"
#include "scene/dialogs/SimpleHtmlParse.h"

using engine::Label;

namespace {

class FormatLabelGL : public DialogFixture {
protected:
    Label* makeLabel() {
        Label* label = Label::createWithSystemFont("", "Arial", 28);
        m_scene->addChild(label);
        return label;
    }
};

TEST_F(FormatLabelGL, EachLetterTakesItsRunsColour) {
    struct Case {
        const char* text;
        const char* plain;
        const char* colours;
    };
    const Case cases[] = {
        // One letter, one red letter, a space and one more letter: all four show, only the
        // tagged one red.
        {"a<color=ff0000>b</color> c", "ab c", "wr-w"},
        {"<color=00FF00>go</color>", "go", "gg"},
        {"plain", "plain", "wwwww"},
        // Multi-byte letters count one each, so the run after them lines up.
        {"用<color=FF0000>爱心</color>买", "用爱心买", "wrrw"},
        {"<color=ff0000>a</color><color=00ff00>b</color>", "ab", "rg"},
        // Not repaired, but shown: an unclosed run keeps its colour to the end.
        {"x<color=ff0000>yz", "xyz", "wrr"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = makeLabel();
        SimpleHtmlParse::formatLabelWithColor(label, c.text);
        EXPECT_EQ(label->getString(), c.plain);
        EXPECT_EQ(letterColours(label), c.colours);
    }
}

TEST_F(FormatLabelGL, ARefillDropsTheOldChildrenAndColours) {
    Label* label = makeLabel();
    SimpleHtmlParse::formatLabelWithColor(label, "<color=ff0000>abc</color>");
    label->addChild(engine::Node::create());
    SimpleHtmlParse::formatLabelWithColor(label, "ab<color=00ff00>c</color>");
    EXPECT_EQ(letterColours(label), "wwg");
    // Only the three letter sprites remain under the label.
    EXPECT_EQ(label->getChildrenCount(), 3u);
    // The counting leaves nothing behind in the scene.
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    SimpleHtmlParse::formatLabelWithColor(nullptr, "a<color=ff0000>b</color>");
}

}  // namespace
