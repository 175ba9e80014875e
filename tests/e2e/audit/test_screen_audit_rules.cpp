// The screen audit's rules on tiny synthetic cases: for each rule a table of pictures, node trees
// or tools where it must fire and where it must not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/audit/ScreenAudit.h"

namespace {

using audit::DrawnNode;
using audit::Finding;
using audit::Kind;
using engine::Rect;
using engine::Vec2;

// Boxes are absolute, in the window's coordinates with y growing upward, so a child's box is not
// relative to its parent's. `touchable` stays false even for Kind::Button unless it is passed,
// which is why button() exists.
DrawnNode node(const std::string& name, Kind kind, const Rect& box, std::vector<DrawnNode> children = {},
               bool touchable = false, bool shown = true) {
    // Order, face, moving and clipped keep their defaults here: tree() assigns the order, and
    // cases that need the others set them on the finished tree.
    DrawnNode n;
    n.name = name;
    n.kind = kind;
    n.box = box;
    n.touchable = touchable;
    n.shown = shown;
    // A Button or Other counts as drawing nothing by itself, so a button that should be seen needs
    // an image or label among its children.
    n.draws = kind == Kind::Label || kind == Kind::Image || kind == Kind::Card;
    n.children = std::move(children);
    return n;
}
DrawnNode button(const std::string& name, const Rect& box, std::vector<DrawnNode> children = {}) {
    return node(name, Kind::Button, box, std::move(children), true);
}
// Paths and draw order as the snapshot gives them: children under their parent's path, in order.
DrawnNode tree(DrawnNode root) {
    // Shared by reference through the whole recursion, so the numbers run on across branches
    // instead of restarting under each parent.
    int order = 0;
    // A std::function rather than a plain auto lambda, because the body has to call itself by
    // name.
    std::function<void(DrawnNode&, const std::string&)> fix = [&](DrawnNode& n, const std::string& parent) {
        // The node is renamed before its children are visited, so they receive the full path:
        // "scene", then "scene/share", then "scene/share/text". Names must be bare when they come
        // in; a second pass over the same tree would prefix the children twice.
        n.name = parent.empty() ? n.name : parent + "/" + n.name;
        // Numbered on the way down: a parent comes before its children, and a whole subtree before
        // the next sibling. A later sibling therefore counts as drawn on top, which the covering
        // cases rely on.
        n.order = order++;
        for (DrawnNode& child : n.children) fix(child, n.name);
    };
    fix(root, "");
    return root;
}

// Gives failure messages one finding per line. It is streamed into assertions, so it is evaluated
// only when one of them fails.
std::string joined(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) text += audit::toString(f) + "\n";
    return text;
}

// One finding of the rule naming the node, or none when `rule` is empty.
void expectOnly(const std::vector<Finding>& found, const std::string& rule, const std::string& node,
                const std::string& what) {
    // With an empty rule, `node` is ignored and a finding of whatever rule is a failure.
    if (rule.empty()) {
        EXPECT_TRUE(found.empty()) << what << "\n" << joined(found);
        return;
    }
    // Must be fatal, since found[0] is read next. It returns from this helper only, so a caller's
    // loop still goes on to its remaining cases.
    ASSERT_EQ(found.size(), 1u) << what << "\n" << joined(found);
    EXPECT_EQ(found[0].rule, rule) << what;
    EXPECT_EQ(found[0].node, node) << what;
}

const Rect kWindow(0, 0, 1363, 768);

// The cases bracket the rule: 0.5 % of black is tolerated and 5.5 % is not, while a band of level
// 1 shows that only exact zero counts as black.
TEST(ScreenAuditRules, UncoveredAreaIsPureBlackBeyondItsShare) {
    struct Case {
        const char* what;
        int blackRows;  // bottom rows of a 100 x 200 picture painted pure black
        uint8_t level;  // the colour of those rows
        bool fires;
    };
    const Case cases[] = {
        {"no black", 0, 0, false},
        {"one row of 200: 0.5 %", 1, 0, false},
        {"a band of 11 rows: 5.5 %", 11, 0, true},
        {"a dark band that is not pure black", 11, 1, false},
    };
    for (const Case& c : cases) {
        audit::Picture picture;
        picture.width = 100;
        picture.height = 200;
        // Fills all four channels with 230. The loops below overwrite only red, green and blue, so
        // the black rows keep an alpha of 230.
        picture.rgba.assign(100 * 200 * 4, 230);
        // Row 0 is the top of the picture. With 11 black rows y runs from 189 to 199, which is
        // 1100 of 20000 pixels; with 0 the loop does not run.
        for (int y = 200 - c.blackRows; y < 200; ++y)
            for (int x = 0; x < 100; ++x)
                for (int k = 0; k < 3; ++k) picture.rgba[(static_cast<size_t>(y) * 100 + x) * 4 + k] = c.level;
        const std::vector<Finding> found = audit::uncoveredArea(picture);
        EXPECT_EQ(!found.empty(), c.fires) << c.what << "\n" << joined(found);
        // The expectation above does not stop the test, so the emptiness check keeps found[0] from
        // being read when a finding is absent.
        if (c.fires && !found.empty()) {
            EXPECT_EQ(found[0].rule, "uncovered");
            // The range belongs to the 11-row band, 200 - 11 = 189 up to the last row, 199.
            // Another firing case with a different height would need its own expected text.
            EXPECT_NE(found[0].detail.find("from pixel row 189 to 199"), std::string::npos) << found[0].detail;
        }
    }
}

// A child is measured against the button or card above it, or against a picture that is its
// sibling. Hidden or moving nodes, children of plain layers and icons that still stand mostly on
// their button are left alone.
TEST(ScreenAuditRules, StrayLabelsImagesAndButtonsLeaveTheButtonOrCardTheyBelongTo) {
    struct Case {
        const char* what;
        DrawnNode root;
        const char* fires;  // the node the finding names, "" when none
    };
    const Rect card(400, 200, 400, 300);
    const Rect share(420, 220, 120, 60);
    // Worked distances: the stray label ends at y 200, 20 below its button's bottom at 220; the
    // delete button starts at x 810, 10 past the card's right edge. The close button overlaps the
    // photo frame only in a 9 x 9 corner (x 880 to 889, y 580 to 589), which is not enough to
    // belong to it.
    const std::vector<Case> cases = {
        {"a label on its button", tree(node("scene", Kind::Other, kWindow,
                                            {button("share", share, {node("text", Kind::Label, Rect(430, 230, 100, 40))})})),
         ""},
        {"a label below its button", tree(node("scene", Kind::Other, kWindow,
                                               {button("share", share, {node("text", Kind::Label, Rect(430, 160, 100, 40))})})),
         "scene/share/text"},
        {"a button floating beside its card",
         tree(node("scene", Kind::Other, kWindow,
                   {node("card", Kind::Card, card, {button("share", share), button("delete", Rect(810, 450, 60, 60))})})),
         "scene/card/delete"},
        {"a delete button beside the photo's frame, its sibling",
         tree(node("scene", Kind::Other, kWindow,
                   {node("copy01", Kind::Other, Rect(682, 400, 0, 0),
                         {node("frame", Kind::Image, Rect(475, 211, 414, 378)), button("share", Rect(577, 220, 97, 52)),
                          button("close", Rect(880, 580, 97, 52))})})),
         "scene/copy01/close"},
        {"a play button below the title, its sibling",
         tree(node("scene", Kind::Other, kWindow,
                   {node("bg", Kind::Image, kWindow), node("title", Kind::Image, Rect(322, 460, 720, 200)),
                    button("play", Rect(552, 170, 260, 120))})),
         ""},
        {"a label below its button's face", [] {
             // Built in a lambda called on the spot, because the face can be set only once the
             // tree exists.
             DrawnNode root = tree(node("scene", Kind::Other, kWindow,
                                        {button("share", Rect(573, 177, 103, 57),
                                                {node("(picture)", Kind::Other, Rect(577, 177, 0, 0),
                                                      {node("face", Kind::Image, Rect(621, 206, 103, 57))}),
                                                 node("text", Kind::Label, Rect(596, 190, 59, 31))})}));
             // The label lies wholly inside the button's own box, but only 34 x 15 of its 59 x 31
             // lies on this face. The expected finding shows that the face, when set, is measured
             // instead of the box.
             root.children[0].face = Rect(621, 206, 103, 57);
             return root;
         }(), "scene/share/text"},
        {"a hidden label below its button",
         tree(node("scene", Kind::Other, kWindow,
                   {button("share", share, {node("text", Kind::Label, Rect(430, 160, 100, 40), {}, false, false)})})),
         ""},
        {"an image outside a plain layer (no button, no card)",
         tree(node("scene", Kind::Other, kWindow, {node("layer", Kind::Other, Rect(0, 0, 10, 10),
                                                        {node("arm", Kind::Image, Rect(50, 50, 100, 100))})})),
         ""},
        {"an icon standing out of the top of its box",
         tree(node("scene", Kind::Other, kWindow,
                   {button("box", Rect(15, 104, 130, 80), {node("icon", Kind::Image, Rect(30, 114, 100, 100))})})),
         ""},
        {"a heart's '+5' rising out of the counter", [] {
             DrawnNode root = tree(node("scene", Kind::Other, kWindow,
                                        {button("hearts", Rect(532, 718, 300, 50),
                                                {node("added", Kind::Label, Rect(676, 759, 51, 37))})}));
             // The label spans y 759 to 796 while the counter ends at 768, so just 9 of its 37
             // rows lie on it. The moving flag is what the case relies on to stay silent.
             root.children[0].children[0].moving = true;
             return root;
         }(), ""},
        {"a label inside a button inside a card",
         tree(node("scene", Kind::Other, kWindow,
                   {node("card", Kind::Card, card, {button("keep", share, {node("text", Kind::Label, Rect(430, 230, 60, 30))})})})),
         ""},
    };
    // An empty `fires` also empties the rule, which switches expectOnly to expecting no finding.
    for (const Case& c : cases)
        expectOnly(audit::strayChildren(c.root, kWindow), *c.fires ? "stray" : "", c.fires, c.what);
}

// Two rules come from one call: "edge" for a node partly outside the window and "covered" for a
// touchable under a later one. Nodes wholly outside, oversized backgrounds, undrawn touch areas
// and things hanging in from above are expected to pass.
TEST(ScreenAuditRules, TouchablesCutByTheWindowOrUnderAnotherTouchable) {
    struct Case {
        const char* what;
        DrawnNode root;
        const char* rule;  // "" when nothing fires
        const char* fires;
    };
    // A button draws nothing itself, so without this picture it would be like the invisible touch
    // layer in the table, which is not reported.
    auto drawn = [](const std::string& name, const Rect& box, std::vector<DrawnNode> children = {}) {
        // A touchable layer that shows its picture.
        std::vector<DrawnNode> all{node("picture", Kind::Image, box)};
        // The picture stays first, so the children given by the case are numbered after it and lie
        // on top.
        all.insert(all.end(), children.begin(), children.end());
        return node(name, Kind::Button, box, all, true);
    };
    // Worked numbers: the scissors span x 1300 to 1450, so 63 of 150 are inside the window; the
    // clipper starts at 1563, wholly past 1363, and counts as parked. The trophy hides 120 x 80 of
    // the sign's 200 x 80, or 60 %.
    const std::vector<Case> cases = {
        {"a button inside the window", tree(node("scene", Kind::Other, kWindow, {drawn("next", Rect(1200, 20, 120, 120))})),
         "", ""},
        {"a tool cut by the right edge", tree(node("scene", Kind::Other, kWindow, {drawn("scissors", Rect(1300, 300, 150, 90))})),
         "edge", "scene/scissors"},
        {"a tool parked beyond the edge", tree(node("scene", Kind::Other, kWindow, {drawn("clipper", Rect(1563, 300, 150, 90))})),
         "", ""},
        {"a background wider than the window", tree(node("scene", Kind::Other, kWindow, {drawn("bg", Rect(-500, 0, 4000, 768))})),
         "", ""},
        {"an invisible touch area across the edge",
         tree(node("scene", Kind::Other, kWindow, {node("touch_layer", Kind::Button, Rect(1300, 0, 200, 200), {}, true)})), "", ""},
        {"a trophy over a door's sign",
         tree(node("scene", Kind::Other, kWindow,
                   {drawn("door_sign", Rect(100, 500, 200, 80)), drawn("trophy", Rect(150, 480, 120, 120))})),
         "covered", "scene/door_sign"},
        {"a button on a large touchable backdrop",
         tree(node("scene", Kind::Other, kWindow,
                   {drawn("room", Rect(0, 0, 1363, 768)), drawn("door", Rect(400, 200, 200, 300))})),
         "", ""},
        {"a button that holds a button",
         tree(node("scene", Kind::Other, kWindow, {drawn("menu", Rect(20, 600, 140, 140), {drawn("music", Rect(40, 620, 100, 100))})})),
         "", ""},
        {"a shower's nozzle hanging in from above", tree(node("scene", Kind::Other, kWindow,
                                                             {drawn("nozzle", Rect(940, 508, 120, 440))})),
         "", ""},
        {"a list's cell its clip cuts, over the list's box", [&] {
             DrawnNode root = tree(node("scene", Kind::Other, kWindow,
                                        {drawn("box", Rect(15, 104, 130, 110)),
                                         node("list", Kind::Other, Rect(20, 184, 119, 450),
                                              {drawn("cell", Rect(32, 184, 96, 48))})}));
             // The cell comes after the box and hides 96 x 30 of its 130 x 110, about 20 %.
             // Marking it as cut by the list's clip is what this case tests as an excuse.
             root.children[1].children[0].clipped = true;
             return root;
         }(), "", ""},
        {"the sixth pen of a list a sliver under the fifth", [&] {
             DrawnNode root = tree(node("scene", Kind::Other, kWindow,
                                        {node("list", Kind::Other, Rect(1220, 88, 90, 600),
                                              {drawn("pen05", Rect(1228, 88, 70, 141)), drawn("pen06", Rect(1228, 88, 70, 31))})}));
             // The sliver hides 31 of the fifth pen's 141 rows, about 22 %. Being clipped does not
             // excuse a cell that lies over its neighbour in the same list.
             root.children[0].children[1].clipped = true;
             return root;
         }(), "covered", "scene/list/pen05"},
        {"a rope under the menu's buttons, a quarter of it",
         tree(node("scene", Kind::Other, kWindow,
                   {drawn("rope", Rect(10, 508, 85, 232)), drawn("trophy", Rect(20, 568, 80, 80))})),
         "covered", "scene/rope"},
        {"a dialog's shade over the whole window",
         tree(node("scene", Kind::Other, kWindow,
                   {drawn("door", Rect(100, 150, 260, 360)), drawn("shade", Rect(0, 0, 1363, 768))})),
         "", ""},
        {"doors behind the gift dialog", [&] {
             // The dialog's box alone hides 170 x 230 of the door's 260 x 360, about 42 %. The
             // case stays silent because the dialog itself is touchable and fills the window, so
             // the door behind is meant to be out of reach.
             DrawnNode root = tree(node("scene", Kind::Other, kWindow,
                                        {drawn("door", Rect(300, 150, 260, 360)),
                                         node("dialog", Kind::Button, kWindow,
                                              {node("shade", Kind::Image, kWindow), drawn("box", Rect(380, 240, 170, 230))},
                                              true)}));
             return root;
         }(), "", ""},
        {"a sign's text cut by the window's right edge",
         tree(node("scene", Kind::Other, kWindow, {node("sign", Kind::Label, Rect(1250, 640, 200, 60))})), "edge",
         "scene/sign"},
        {"a button just touching another", tree(node("scene", Kind::Other, kWindow,
                                                     {drawn("a", Rect(100, 100, 100, 100)), drawn("b", Rect(190, 100, 100, 100))})),
         "", ""},
    };
    for (const Case& c : cases) expectOnly(audit::touchablesCutOrCovered(c.root, kWindow), c.rule, c.fires, c.what);

    // On a wide screen the scene is drawn from -150 to 1513 and white bars cover what lies beside
    // the window: the wardrobe behind the left bar is hidden, a tool parked past the right edge
    // of the screen is not.
    const Rect visible(-150, 0, 1663, 768);
    const DrawnNode wide =
        tree(node("scene", Kind::Other, kWindow,
                  {drawn("wardrobe", Rect(-140, 100, 120, 500)), drawn("clipper", Rect(1563, 300, 150, 90))}));
    // The wardrobe spans x -140 to -20: wholly outside the window, yet inside the visible area
    // that starts at -150. The clipper at 1563 is past 1513 and stays parked. The three numbers
    // are spelled out because `visible` follows them in the parameter list.
    expectOnly(audit::touchablesCutOrCovered(wide, kWindow, 2, 0.3f, 16.0f, visible), "edge", "scene/wardrobe",
               "the wardrobe behind the left bar");

    // What the scene shows by design: a door of the scrolled background that the window cuts (a
    // drag brings it in), and the same door under an open menu's button; a sign outside the
    // scrolled layer that the window cuts is still a fault.
    const DrawnNode house = tree(node(
        "scene", Kind::Other, kWindow,
        {node("bg", Kind::Other, Rect(-1500, 0, 4000, 768), {drawn("door", Rect(-60, 150, 260, 360))}),
         drawn("sign", Rect(-30, 600, 200, 80)),
         node("menu", Kind::Other, Rect(20, 20, 80, 700), {drawn("home", Rect(20, 268, 80, 80))})}));
    audit::SceneDesign design;
    // Design entries are full paths as tree() builds them, and they apply to what lies beneath:
    // the door is excused through its layer "scene/bg".
    design.scrolled = {"scene/bg"};
    design.overlays = {"scene/menu"};
    // The empty rectangle only fills the place of the visible area, so that the design can be
    // passed after it.
    const std::vector<Finding> found = audit::touchablesCutOrCovered(house, kWindow, 2, 0.3f, 16.0f, Rect(), design);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found[0].node, "scene/sign") << "the sign outside the scrolled layer is cut";
    // The three are the door cut at x 0, the door under the home button, and the cut sign. The
    // home button hides only about 7 % of the door (6400 of 93600), less than the 10 % tolerated
    // between the two touching buttons above, so the lower node's share alone does not decide.
    EXPECT_EQ(audit::touchablesCutOrCovered(house, kWindow).size(), 3u)
        << "without the design the door is cut and covered too\n"
        << joined(audit::touchablesCutOrCovered(house, kWindow));
}

// A work area is matched to the tree by its path: it may lie under a touchable of the same name,
// but not under a foreign one, nor outside the window.
TEST(ScreenAuditRules, WorkOutsideTheWindowOrUnderATouchable) {
    const DrawnNode scene =
        tree(node("scene", Kind::Other, kWindow,
                  {node("pet", Kind::Image, Rect(400, 100, 500, 600), {button("paw", Rect(450, 120, 80, 80))}),
                   node("hearts", Kind::Button, Rect(560, 560, 200, 100),
                        {node("icon", Kind::Image, Rect(560, 560, 200, 100))}, true)}));
    struct Case {
        const char* what;
        audit::WorkArea area;
        bool fires;
    };
    // The head shows 68 of its 200 rows below the window's top at 768. The heart counter hides 200
    // x 100 of the face's 250 x 200, or 40 %. The paw's area equals the box of the button
    // "scene/pet/paw", which is its own.
    const Case cases[] = {
        {"the belly in the window", {"scene/pet/belly", Rect(500, 200, 300, 200)}, false},
        {"the head cut off by the window's top", {"scene/pet/head", Rect(500, 700, 300, 200)}, true},
        {"the face under the heart counter", {"scene/pet/face", Rect(550, 500, 250, 200)}, true},
        {"the paw under its own touch area", {"scene/pet/paw", Rect(450, 120, 80, 80)}, false},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> found = audit::workOutsideOrCovered({c.area}, scene, kWindow);
        EXPECT_EQ(!found.empty(), c.fires) << c.what << "\n" << joined(found);
        // Checks whatever findings came back without fixing their number, so an area may be
        // reported more than once.
        for (const Finding& f : found) {
            EXPECT_EQ(f.rule, "work");
            EXPECT_EQ(f.node, c.area.name);
        }
    }
}

// The point must lie on or close to a drawn pixel and within the working end. A tool with emitters
// is measured by its distance from them instead.
TEST(ScreenAuditRules, AToolsWorkingPointLiesOnItsWorkingEnd) {
    // A brush 40 x 100 in its own space: a handle (x 15 to 25) from the top down to y 30, the
    // bristles (x 5 to 35) from y 30 to the bottom.
    audit::ToolPicture brush;
    brush.name = "brush";
    brush.width = 40;
    brush.height = 100;
    brush.frame = Rect(0, 0, 40, 100);
    // One alpha byte per pixel, stored row by row, unlike the four channels of the screen picture.
    brush.alpha.assign(40 * 100, 0);
    for (int row = 0; row < 100; ++row)
        for (int col = 0; col < 40; ++col) {
            // Rows count from the top but y grows upward, so this is the height of the pixel's
            // centre: row 0 gives 99.5 and row 99 gives 0.5. Row 69 (30.5) is the last of the
            // handle and row 70 (29.5) the first of the bristles.
            const float y = 100 - row - 0.5f;
            const bool handle = y >= 30 && col >= 15 && col < 25;
            const bool bristles = y < 30 && col >= 5 && col < 35;
            if (handle || bristles) brush.alpha[static_cast<size_t>(row) * 40 + col] = 255;
        }
    struct Case {
        const char* what;
        Vec2 point;
        audit::End end;
        // The part of the tool, counted from `end`, that counts as working: 0.35 of 100 leaves 35,
        // so y 95 fails for Bottom and passes for Top. With 1.0 the whole tool counts and the end
        // no longer matters.
        float endShare;
        const char* fires;  // a word of the finding, "" when none
    };
    // The reach around drawn pixels is bracketed too: x 38 is 3 from the bristles' edge at 35 and
    // passes, while x 2 is 13 from the handle's edge at 15 and fails.
    const Case cases[] = {
        {"on the bristles", Vec2(20, 10), audit::End::Bottom, 0.35f, ""},
        {"on the top of the handle", Vec2(20, 95), audit::End::Bottom, 0.35f, "working end (bottom)"},
        {"beside the handle, on nothing", Vec2(2, 80), audit::End::Bottom, 1.0f, "on no drawn pixel"},
        {"on the handle, the end unknown", Vec2(20, 95), audit::End::Bottom, 1.0f, ""},
        {"on the handle's top for a tool that works at its top", Vec2(20, 95), audit::End::Top, 0.35f, ""},
        {"just beside the bristles, within reach", Vec2(38, 10), audit::End::Bottom, 0.35f, ""},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> found = audit::workingPointOffTool(brush, c.point, c.end, c.endShare);
        if (*c.fires) {
            // Fatal in the test body itself, so a wrong count here also skips the remaining cases
            // and the spray and empty-tool checks below.
            ASSERT_EQ(found.size(), 1u) << c.what << "\n" << joined(found);
            EXPECT_EQ(found[0].rule, "tool");
            EXPECT_NE(found[0].detail.find(c.fires), std::string::npos) << c.what << ": " << found[0].detail;
        } else {
            EXPECT_TRUE(found.empty()) << c.what << "\n" << joined(found);
        }
    }
    // A spray works where its mist comes out, in front of its nozzle: a drier blowing from its
    // back is as far from its wind as a spray's can is from its mist.
    audit::ToolPicture spray = brush;
    spray.name = "spray";
    // The emitter lies 20 left of the frame, where nothing is drawn. The first point is about 10
    // from it and passes although it is on no pixel.
    spray.emitters = {Vec2(-20, 90)};
    EXPECT_TRUE(audit::workingPointOffTool(spray, Vec2(-30, 92), audit::End::Left, 1.0f).empty())
        << "in the mist before the nozzle";
    // This point is on the bristles, which would do for the brush, but it is about 89 from the
    // emitter, so drawn pixels do not help a tool that emits.
    const std::vector<Finding> back = audit::workingPointOffTool(spray, Vec2(20, 10), audit::End::Left, 1.0f);
    ASSERT_EQ(back.size(), 1u) << "at the can's bottom";
    EXPECT_NE(back[0].detail.find("from where the tool emits"), std::string::npos) << back[0].detail;

    // No size, no alpha and no emitters: the rule has to report such a tool once rather than pass
    // it for lack of anything to measure.
    audit::ToolPicture empty;
    empty.name = "nothing";
    EXPECT_EQ(audit::workingPointOffTool(empty, Vec2(), audit::End::Left).size(), 1u) << "a tool that draws nothing";
}

}  // namespace
