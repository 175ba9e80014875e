/*
 * Turns a running scene's node tree into plain DrawnNode records and checks those, along with
 * pictures read back as pixels, against layout rules that each return a list of findings, empty
 * when nothing is wrong. snapshot() lets build() walk the nodes in draw order, handing down
 * transform, visibility and clip, so the rules for strays, edges, covers and work need only the
 * finished tree and a window in the same world coordinates. Draw order numbers tell which of two
 * boxes lies on top, and slash-separated paths tell whether two nodes belong together. The
 * remaining rules read pixels: the window's black share, and the tool image that toolPicture()
 * renders through the director's renderer.
 */
#include "e2e/audit/ScreenAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFBase.h"

namespace audit {

using engine::Rect;
using engine::Vec2;

namespace {

// A negative side counts as zero, so an empty or inverted box has area 0. The rules rely on this
// when they use area(...) > 0 to ask whether there is anything there.
float area(const Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Boxes that merely touch share nothing: spans 0..10 and 10..20 give x0 = x1 = 10 and so the
    // empty Rect.
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The slack widens the outer box on all four sides: with a window 0..1024 and slack 2, a box may
// reach from -2 to 1026.
bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// How far the box sticks out of the other, side by side.
std::string overhang(const Rect& inner, const Rect& outer) {
    // Each side is measured by itself and clamped at 0, so only the sides that stick out show a
    // number: 990..1040 against 0..1024 gives right 16, left 0.
    char text[160];
    std::snprintf(text, sizeof text, "out by left %.0f, right %.0f, bottom %.0f, top %.0f",
                  std::max(0.0f, outer.getMinX() - inner.getMinX()), std::max(0.0f, inner.getMaxX() - outer.getMaxX()),
                  std::max(0.0f, outer.getMinY() - inner.getMinY()), std::max(0.0f, inner.getMaxY() - outer.getMaxY()));
    return text;
}

// As wide or as high as the window: a background or a touch catcher of the whole scene.
bool backdrop(const Rect& box, const Rect& window) {
    // One dimension is enough, with 1 point allowed for rounding: in a 1024 x 768 window a strip
    // of 1023 x 50 is a backdrop. The rules exempt backdrops because they would otherwise overlap
    // or overhang nearly everything.
    return box.size.width >= window.size.width - 1 || box.size.height >= window.size.height - 1;
}

bool seenIn(const Rect& box, const Rect& window) { return area(intersection(box, window)) > 0; }

// A path without a slash is returned whole, because rfind gives npos and substr then takes
// everything.
std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// One path is the other's or lies under it.
bool related(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    // The character after the common part must be a slash, or "scene/box2" would count as lying
    // under "scene/box". Equal paths are related too.
    return longer.compare(0, shorter.size(), shorter) == 0 &&
           (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}

// Lists parents before their children and drops a hidden node with its whole subtree. The pointers
// lead into the tree, so it must outlive the list and stay unchanged meanwhile.
void flatten(const DrawnNode& node, std::vector<const DrawnNode*>& out) {
    if (!node.shown) return;
    out.push_back(&node);
    for (const DrawnNode& child : node.children) flatten(child, out);
}

// The union of the shown boxes under a node (itself included) that draw something in the window:
// what a child sees of it (a box wholly outside the window, such as a label flying off, is not
// seen). Empty when nothing of it draws there.
Rect seenBox(const DrawnNode& node, const Rect& window) {
    // The boxes are joined whole, not cut to the window, so that the edge rule can still measure
    // how far the result sticks out. A moving child is left out with everything under it, but
    // whether the node itself moves is not asked here.
    Rect seen;
    bool any = false;
    if (node.draws && area(intersection(node.box, window)) > 0) {
        seen = node.box;
        any = true;
    }
    for (const DrawnNode& child : node.children) {
        if (!child.shown || child.moving) continue;
        const Rect below = seenBox(child, window);
        if (area(below) <= 0) continue;
        seen = any ? seen.unionWithRect(below) : below;
        any = true;
    }
    return any ? seen : Rect();
}

// The draw orders of what draws over the whole window: a dialog's shade, above which the dialog
// stands and below which the scene waits (or the scene's own background, below everything).
std::vector<int> modalOrders(const DrawnNode& root, const Rect& window) {
    std::vector<const DrawnNode*> all;
    flatten(root, all);
    std::vector<int> orders;
    // The arguments are turned round on purpose: the window must fit inside the node's box, with 1
    // point of slack, for the node to count as covering it.
    for (const DrawnNode* n : all)
        if (n->draws && inside(window, n->box, 1)) orders.push_back(n->order);
    return orders;
}
// A dialog's shade lies between the two draw orders.
bool modalBetween(const std::vector<int>& modal, int below, int above) {
    // Both comparisons are strict. With a shade at order 40, nodes at 12 and 55 are parted, while
    // nodes at 41 and 55 both stand above it and are compared as usual.
    for (int order : modal)
        if (order > below && order < above) return true;
    return false;
}

// The touchable nodes that show something, in draw order, with what is seen of them.
struct Touchable {
    // Points into the snapshot the list was made from, so it is valid only as long as that tree.
    const DrawnNode* node;
    Rect seen;
};

std::vector<Touchable> seenTouchables(const DrawnNode& root, const Rect& window) {
    std::vector<const DrawnNode*> all;
    flatten(root, all);
    std::vector<Touchable> out;
    for (const DrawnNode* n : all) {
        if (!n->touchable) continue;
        const Rect seen = seenBox(*n, window);
        if (area(seen) > 0) out.push_back({n, seen});
    }
    // flatten() puts a parent before its children, but build() gives children with a negative z
    // order a lower number than their parent. The sort restores the true draw order, which the
    // pair loop in touchablesCutOrCovered() depends on.
    std::stable_sort(out.begin(), out.end(),
                     [](const Touchable& a, const Touchable& b) { return a.node->order < b.node->order; });
    return out;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return "label";
        case Kind::Image:
            return "image";
        case Kind::Button:
            return "button";
        case Kind::Card:
            return "card";
        case Kind::Other:
            break;
    }
    return "node";
}

// The largest shown picture among the node's children when buttons stand on it (a button's
// middle inside it, and the picture at least four times the largest button): the frame its
// sibling buttons and labels belong on. Null when there is none.
const DrawnNode* frameOf(const DrawnNode& node, const Rect& window) {
    // Backdrops are passed over here, since a full-window background would otherwise win as the
    // largest picture and be taken for the frame.
    const DrawnNode* frame = nullptr;
    for (const DrawnNode& child : node.children)
        if (child.shown && (child.kind == Kind::Image || child.kind == Kind::Card) && seenIn(child.box, window) &&
            !backdrop(child.box, window) && (!frame || area(child.box) > area(frame->box)))
            frame = &child;
    if (!frame) return nullptr;
    // One button with its middle on the picture is enough to make it the frame; the others are
    // then held to it, which is how a button that slid off is found. A single button over a
    // quarter of the picture's area rules the frame out: 400 x 300 allows buttons up to 30000
    // square points.
    bool onIt = false;
    for (const DrawnNode& child : node.children) {
        if (!child.shown || child.kind != Kind::Button || area(child.box) <= 0) continue;
        if (area(frame->box) < 4 * area(child.box)) return nullptr;
        onIt = onIt || frame->box.containsPoint(Vec2(child.box.getMidX(), child.box.getMidY()));
    }
    return onIt ? frame : nullptr;
}

// What a holder looks like to the child: a button's face, else its box.
const Rect& lookOf(const DrawnNode& holder) { return area(holder.face) > 0 ? holder.face : holder.box; }

// Recognises the child that build() adds for a protected node by its "(picture)" path ending. The
// two spellings must stay the same, or a button's own face would be checked as if it were content
// lying on the button.
bool isFace(const DrawnNode& child) {
    static const std::string kFace = "/(picture)";
    return child.name.size() >= kFace.size() &&
           child.name.compare(child.name.size() - kFace.size(), kFace.size(), kFace) == 0;
}

// Walks down the tree with `outer`, the nearest button or card above that can hold things, or null
// while there is none. Hidden children are skipped with their subtrees. A moving child is not
// checked itself, but the walk still goes through it, so the contents of a sliding card are
// measured against the card.
void strayUnder(const DrawnNode& node, const DrawnNode* outer, const Rect& window, float slack,
                std::vector<Finding>& out) {
    const DrawnNode* frame = frameOf(node, window);
    for (const DrawnNode& child : node.children) {
        if (!child.shown || &child == frame || (area(node.face) > 0 && isFace(child))) continue;
        // On a frame, its sibling buttons and labels are checked against it.
        const bool onFrame = frame && (child.kind == Kind::Button || child.kind == Kind::Label);
        const DrawnNode* holder = onFrame ? frame : outer;
        // What is on its way somewhere (a "+5" rising) is checked where it comes to rest.
        const bool checked =
            !child.moving && child.kind != Kind::Other && area(child.box) > 0 && seenIn(child.box, window);
        // Text belongs wholly inside; a picture or a button may reach over the edge (an icon
        // standing out of its box, a close button on a dialog's corner) but not leave it.
        const Rect look = holder ? lookOf(*holder) : Rect();
        // A label needs its whole box inside, within the slack; anything else only its middle. For
        // a holder spanning 100..300, an icon at 270..320 has its middle at 295 and stays, one at
        // 280..340 has it at 310 and strays. Without a holder the value means nothing, and the
        // test below ignores it.
        const bool leaves = child.kind == Kind::Label
                                ? !inside(child.box, look, slack)
                                : !look.containsPoint(Vec2(child.box.getMidX(), child.box.getMidY()));
        if (holder && checked && leaves) {
            out.push_back({"stray", child.name,
                           std::string(kindName(child.kind)) + " " + describe(child.box) + " outside its " +
                               kindName(holder->kind) + " " + holder->name + " " + describe(look) + ": " +
                               overhang(child.box, look)});
        }
        // Only buttons and cards become the holder for what is below them. Under a label or a
        // plain picture the current holder stays in force, and a backdrop is no holder because
        // nearly everything would lie inside it.
        const bool holds = (child.kind == Kind::Button || child.kind == Kind::Card) && area(child.box) > 0 &&
                           seenIn(child.box, window) && !backdrop(child.box, window);
        strayUnder(child, holds ? &child : holder, window, slack, out);
    }
}

}  // namespace

// Prints the corner with the smallest x and y, then the size, rounded to whole points. An overhang
// of a fraction of a point can therefore be missing from the text although the rule measured it.
std::string describe(const Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", box.getMinX(), box.getMinY(), box.size.width,
                  box.size.height);
    return text;
}

std::string toString(const Finding& finding) { return finding.rule + " " + finding.node + ": " + finding.detail; }

// ------------------------------------------------------------------------------------ uncovered

double blackShare(const Picture& picture) {
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    // An empty picture, or a buffer with fewer than four bytes per pixel, counts as having no
    // black. This avoids a division by zero and keeps the loop within the buffer.
    if (pixels == 0 || picture.rgba.size() < pixels * 4) return 0;
    size_t black = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgba[i * 4];
        // Only exact zeros count, so a very dark pixel such as (1, 0, 0) is taken as drawn. Alpha
        // is not looked at.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
    }
    return static_cast<double>(black) / static_cast<double>(pixels);
}

std::vector<Finding> uncoveredArea(const Picture& picture, double maxShare) {
    const double share = blackShare(picture);
    // A share equal to the limit still passes. With a limit of 0 or more, this return also keeps
    // pictures that blackShare() rejected, and so scored 0, away from the row loop, which indexes
    // the buffer without a check of its own.
    if (share <= maxShare) return {};
    // The rows that are mostly black say where the uncovered band lies.
    int firstRow = -1, lastRow = -1, rows = 0;
    for (int y = 0; y < picture.height; ++y) {
        int black = 0;
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 4];
            black += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
        // Exactly half is enough: in a row of 1024 pixels, 512 black ones count and 511 do not.
        if (black * 2 < picture.width) continue;
        if (firstRow < 0) firstRow = y;
        // The first and last row enclose all the black bands, while `rows` counts only the black
        // ones. Bands at rows 0..9 and 758..767 give 20 rows from 0 to 767, so a count far below
        // the span means separate bands.
        lastRow = y;
        ++rows;
    }
    char text[200];
    std::snprintf(text, sizeof text, "%.2f %% of the window is pure black (at most %.2f %%); %d rows mostly black",
                  share * 100, maxShare * 100, rows);
    std::string detail = text;
    if (rows > 0) {
        std::snprintf(text, sizeof text, ", from pixel row %d to %d (top row 0)", firstRow, lastRow);
        detail += text;
    }
    return {{"uncovered", "window", detail}};
}

// ---------------------------------------------------------------------------------------- stray

std::vector<Finding> strayChildren(const DrawnNode& root, const Rect& window, float slack) {
    // The walk starts without a holder, so the root is neither checked nor used as one; its
    // children are checked only where frameOf() finds a frame among them.
    std::vector<Finding> out;
    if (root.shown) strayUnder(root, nullptr, window, slack, out);
    return out;
}

// ------------------------------------------------------------------------------- edge, covered

std::vector<Finding> touchablesCutOrCovered(const DrawnNode& root, const Rect& window, float slack, float coveredShare,
                                            float backdropRatio, const Rect& visible, const SceneDesign& scene) {
    std::vector<Finding> out;
    // related() accepts either direction, so the length test narrows it to the layer itself and
    // what lies under it. For the layer "a/b", "a/b/c" is within and "a" is not.
    const auto within = [](const std::string& path, const std::vector<std::string>& layers) {
        return std::any_of(layers.begin(), layers.end(),
                           [&](const std::string& layer) { return related(layer, path) && path.size() >= layer.size(); });
    };
    const std::vector<Touchable> touchables = seenTouchables(root, window);
    // This pass matters only when something narrows the window, such as side bars. It looks again
    // with the larger visible rectangle, because seenTouchables() on the window alone would have
    // dropped what lies entirely behind the bars.
    if (area(visible) > area(window))
        for (const Touchable& hidden : seenTouchables(root, visible))
            if (!seenIn(hidden.seen, window) && !backdrop(hidden.seen, window))
                out.push_back({"edge", hidden.node->name,
                               "touchable " + describe(hidden.seen) +
                                   " hidden under the side bars, outside the window " + describe(window)});
    const std::vector<int> modal = modalOrders(root, window);
    // Text cut by the window's edge, wherever it stands.
    std::vector<const DrawnNode*> all;
    flatten(root, all);
    // Labels are taken from all shown nodes, not just the touchables, and a moving one is left
    // until it rests. A label wholly outside the window is not reported, only one that the edge
    // cuts.
    for (const DrawnNode* n : all)
        if (n->kind == Kind::Label && !n->moving && seenIn(n->box, window) && !inside(n->box, window, slack))
            out.push_back({"edge", n->name,
                           "text " + describe(n->box) + " cut by the window " + describe(window) + ": " +
                               overhang(n->box, window)});
    for (size_t i = 0; i < touchables.size(); ++i) {
        const Touchable& a = touchables[i];
        const Rect& seen = a.seen;
        if (backdrop(seen, window)) continue;
        // Something may run out over the top as long as its lower edge, tested as a box of height
        // 0, is in the window. With a window height of 768 and slack 2, a box from y 700 to 800 is
        // accepted if it also fits sideways.
        const bool hangsFromAbove = seen.getMaxY() > window.getMaxY() + slack &&
                                    inside(Rect(seen.origin, engine::Size(seen.size.width, 0)), window, slack);
        if (!inside(seen, window, slack) && !hangsFromAbove && !within(a.node->name, scene.scrolled)) {
            out.push_back({"edge", a.node->name,
                           "touchable " + describe(seen) + " cut by the window " + describe(window) + ": " +
                               overhang(seen, window)});
        }
        // The list is sorted by draw order, so b is drawn after a, and the finding can say that a
        // lies under b. Each pair is visited once.
        for (size_t j = i + 1; j < touchables.size(); ++j) {
            const Touchable& b = touchables[j];
            // A clip cutting one of two cells of the same list does not part them.
            const bool clippedApart =
                (a.node->clipped || b.node->clipped) && parentOf(a.node->name) != parentOf(b.node->name);
            // Four kinds of pair are no conflict: a node and its own descendant, a backdrop on
            // top, nodes parted by a clip or a shade, and an open overlay against the scene
            // outside it. Two nodes both in overlays are still compared.
            if (related(a.node->name, b.node->name) || backdrop(b.seen, window) || clippedApart ||
                modalBetween(modal, a.node->order, b.node->order) ||
                within(a.node->name, scene.overlays) != within(b.node->name, scene.overlays))
                continue;
            // The overlap is measured against the smaller box: 100 x 100 and 50 x 50 sharing 50 x
            // 20 gives 1000 / 2500, or 40 %. seenTouchables() lists only boxes with a positive
            // area, so the division is defined. A pair whose sizes differ by more than
            // backdropRatio is skipped.
            const float smaller = std::min(area(seen), area(b.seen));
            if (std::max(area(seen), area(b.seen)) > backdropRatio * smaller) continue;
            const float shared = area(intersection(seen, b.seen));
            if (shared <= coveredShare * smaller) continue;
            char share[32];
            std::snprintf(share, sizeof share, "%.0f %%", 100.0f * shared / smaller);
            out.push_back({"covered", a.node->name,
                           "touchable " + describe(seen) + " under touchable " + b.node->name + " " + describe(b.seen) +
                               ": they share " + share + " of the smaller"});
        }
    }
    return out;
}

// ----------------------------------------------------------------------------------------- work

std::vector<Finding> workOutsideOrCovered(const std::vector<WorkArea>& areas, const DrawnNode& root, const Rect& window,
                                          float slack, float coveredShare, float backdropRatio) {
    std::vector<Finding> out;
    const std::vector<Touchable> touchables = seenTouchables(root, window);
    const std::vector<int> modal = modalOrders(root, window);
    for (const WorkArea& work : areas) {
        // Areas without a size are passed over, which also keeps the divisor of the share below
        // above zero.
        if (area(work.box) <= 0) continue;
        const DrawnNode* own = findPath(root, work.name);
        // snapshot() numbers nodes from 0, so -1 puts a work area whose path is not in the tree
        // below all of them. Any shade drawn before a touchable then counts as lying between the
        // two.
        const int workOrder = own ? own->order : -1;
        if (!inside(work.box, window, slack)) {
            out.push_back({"work", work.name,
                           "worked on at " + describe(work.box) + " outside the window " + describe(window) + ": " +
                               overhang(work.box, window)});
        }
        for (const Touchable& t : touchables) {
            if (related(work.name, t.node->name) || backdrop(t.seen, window) ||
                modalBetween(modal, workOrder, t.node->order))
                continue;
            if (area(t.seen) > backdropRatio * area(work.box)) continue;
            const float shared = area(intersection(work.box, t.seen));
            // Here the share is taken of the work area alone, unlike the touchable rule's smaller
            // box: a small button in the middle of a large area is reported only when it hides
            // enough of that area.
            if (shared <= coveredShare * area(work.box)) continue;
            char share[32];
            std::snprintf(share, sizeof share, "%.0f %%", 100.0f * shared / area(work.box));
            out.push_back({"work", work.name,
                           "worked on at " + describe(work.box) + " under touchable " + t.node->name + " " +
                               describe(t.seen) + ": " + share + " of it covered"});
        }
    }
    return out;
}

// ----------------------------------------------------------------------------------------- tool

std::vector<Finding> workingPointOffTool(const ToolPicture& tool, const Vec2& point, End end, float endShare,
                                         float reach, float emitterReach) {
    std::vector<Finding> out;
    if (tool.width <= 0 || tool.height <= 0 || tool.alpha.size() < static_cast<size_t>(tool.width * tool.height))
        return {{"tool", tool.name, "the tool draws nothing"}};
    // Picture pixel (column, row from the top) of a local point.
    auto opaque = [&](int col, int row) {
        // Pixels outside the picture count as transparent, so the search around the point may run
        // over the border without a check. Alpha from 128 up counts as drawn, which leaves soft
        // edges and faint shadows out.
        if (col < 0 || row < 0 || col >= tool.width || row >= tool.height) return false;
        return tool.alpha[static_cast<size_t>(row) * static_cast<size_t>(tool.width) + col] >= 128;
    };
    // The picture's rows run down from the top while local y runs up, hence the flip: with a frame
    // top at y = 90, a point at y = 70 is in row 20. One pixel stands for one local point.
    const float px = point.x - tool.frame.getMinX();
    const float py = tool.frame.getMaxY() - point.y;
    bool onTool = false;
    // The reach is rounded up to whole pixels and searched as a disc, not a square: 2.5 becomes 3,
    // which takes in an offset of (3, 0) but not (3, 3).
    const int r = static_cast<int>(std::ceil(reach));
    for (int dy = -r; dy <= r && !onTool; ++dy)
        for (int dx = -r; dx <= r && !onTool; ++dx)
            if (dx * dx + dy * dy <= r * r) onTool = opaque(static_cast<int>(px) + dx, static_cast<int>(py) + dy);

    // The opaque extent, in local points.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // The limits start inverted, so if they are still inverted after the loop there was no opaque
    // pixel. Pixel centres are used, so ten columns give an extent of 9.
    for (int row = 0; row < tool.height; ++row)
        for (int col = 0; col < tool.width; ++col) {
            if (!opaque(col, row)) continue;
            const float x = tool.frame.getMinX() + col + 0.5f, y = tool.frame.getMaxY() - row - 0.5f;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    if (maxX < minX) return {{"tool", tool.name, "the tool draws nothing opaque"}};
    char extent[96];
    std::snprintf(extent, sizeof extent, "drawn over (%.0f, %.0f, %.0f x %.0f)", minX, minY, maxX - minX, maxY - minY);
    char at[48];
    std::snprintf(at, sizeof at, "(%.0f, %.0f)", point.x, point.y);
    // For a tool that emits particles, the distance to its nearest emitter replaces the pixel
    // test, since the particles start there and not on the drawn body. The end test below still
    // applies, so one tool can give two findings.
    if (!tool.emitters.empty()) {
        float nearest = 1e9f;
        Vec2 emitter;
        for (const Vec2& e : tool.emitters)
            if (e.distance(point) < nearest) {
                nearest = e.distance(point);
                emitter = e;
            }
        if (nearest > emitterReach) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "working point %s is %.0f points from where the tool emits (%.0f, %.0f), more than %.0f (",
                          at, nearest, emitter.x, emitter.y, emitterReach);
            out.push_back({"tool", tool.name, std::string(text) + extent + ")"});
        }
    } else if (!onTool) {
        out.push_back({"tool", tool.name,
                       std::string("working point ") + at + " is on no drawn pixel of the tool (" + extent + ")"});
    }

    float share = 0;  // where the point lies from the far end (0) to the working end (1)
    const char* side = "";
    // Example for the left end: drawn from x 10 to 110 with the point at 20, the share is (110 -
    // 20) / 100 = 0.9, which passes if endShare is 0.25 because 0.75 is needed. A point past the
    // working end scores above 1 and passes here. The divisor is at least 1, so a tool one pixel
    // wide does not divide by zero.
    switch (end) {
        case End::Left:
            share = (maxX - point.x) / std::max(1.0f, maxX - minX);
            side = "left";
            break;
        case End::Right:
            share = (point.x - minX) / std::max(1.0f, maxX - minX);
            side = "right";
            break;
        case End::Bottom:
            share = (maxY - point.y) / std::max(1.0f, maxY - minY);
            side = "bottom";
            break;
        case End::Top:
            share = (point.y - minY) / std::max(1.0f, maxY - minY);
            side = "top";
            break;
    }
    if (share < 1.0f - endShare) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "working point %s is %.0f %% of the way to the working end (%s), not in its last %.0f %% (", at,
                      share * 100, side, endShare * 100);
        out.push_back({"tool", tool.name, std::string(text) + extent + ")"});
    }
    return out;
}

// ----------------------------------------------------------------------------------- the engine

namespace {

// getBoundingBox() is in the parent's space, so the parent's transform takes it to the world; the
// node's own would be applied twice. Without a parent the box already is in world coordinates.
Rect worldBoxOf(engine::Node* node) {
    engine::Node* parent = node->getParent();
    const Rect box = node->getBoundingBox();
    return parent ? engine::rectApplyTransform(box, parent->getNodeToWorldTransform()) : box;
}

// A sprite without a texture is a mere container and does not count. Particle systems are not
// listed either: their boxes add nothing to what is seen, and toolPicture() gathers them as
// emitters instead.
bool drawsItself(engine::Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getTexture() != nullptr;
    return dynamic_cast<engine::Label*>(node) || dynamic_cast<engine::NineSliceSprite*>(node) ||
           dynamic_cast<engine::SkeletonAnimation*>(node) || dynamic_cast<engine::LayerColor*>(node);
}

// A listener alone is not enough: the node must also be enabled and react to a click or a drag, so
// a disabled button is not treated as touchable.
bool isTouchable(engine::Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    return base && base->hasTouchEventListener() && base->isEnabled() && (base->isClickAble() || base->isMoveAble());
}

// The placeholders for unnamed nodes become part of the paths, and unnamed siblings of one type
// share theirs, so a path need not be unique.
std::string nameOf(engine::Node* node) {
    if (!node->getName().empty()) return node->getName();
    if (dynamic_cast<engine::Label*>(node)) return "(label)";
    if (dynamic_cast<engine::Sprite*>(node)) return "(sprite)";
    return "(node)";
}

// The engine node that holds what a framework node draws between itself and its children (a
// button's nine-slice picture), or null.
engine::Node* protectedNodeOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<XFSprite*>(node); sprite && sprite->hasProtectedNode())
        return sprite->getProtectedNode();
    if (auto* layer = dynamic_cast<XFLayer*>(node); layer && layer->hasProtectedNode())
        return layer->getProtectedNode();
    return nullptr;
}

// `parentWorld`: the parent's node-to-world transform (a protected node has no parent of its own:
// it is drawn in its owner's space).
void build(engine::Node* node, const engine::Mat4& parentWorld, const std::string& path, bool parentShown, bool clipped,
           const Rect& clip, int& order, DrawnNode& out) {
    // `world` is for what lies inside this node, its children and stencil; the node's own bounding
    // box is in the parent's space and takes parentWorld.
    const engine::Mat4 world = parentWorld * node->getNodeToParentTransform();
    out.name = path;
    out.box = engine::rectApplyTransform(node->getBoundingBox(), parentWorld);
    // An opacity of 8 or less counts as hidden. The result is handed down as parentShown, so
    // nothing under a hidden node is shown.
    out.shown = parentShown && node->isVisible() && node->getDisplayedOpacity() > 8;
    // The clip handed in comes from the ancestors; the node's own clip affects only its children.
    // `clipped` is set only when the box really lost something. A node cut away entirely is hidden
    // with its subtree, but one that had no area to begin with stays shown, because a container of
    // size zero may still hold visible children.
    if (clipped) {
        const Rect whole = out.box;
        out.box = intersection(out.box, clip);
        out.clipped = out.box != whole;
        if (area(out.box) <= 0 && area(whole) > 0) out.shown = false;
    }
    out.moving = node->getNumberOfRunningActions() > 0;
    out.touchable = isTouchable(node);
    out.draws = drawsItself(node);
    // Label is tested first, so touchable text keeps the strict label rules, while its `touchable`
    // flag still brings it into the touch rules.
    if (dynamic_cast<engine::Label*>(node))
        out.kind = Kind::Label;
    else if (out.touchable)
        out.kind = Kind::Button;
    else if (out.draws)
        out.kind = Kind::Image;

    bool childClipped = clipped;
    Rect childClip = clip;
    if (auto* layer = dynamic_cast<XFLayer*>(node); layer && layer->isClipAreaEnabled()) {
        // Nested clips narrow each other: the children see only what both the inherited area and
        // this one let through.
        childClip = clipped ? intersection(clip, layer->clipAreaInWorld()) : layer->clipAreaInWorld();
        childClipped = true;
    }
    // A stencil clips to (at most) the stencil's box.
    if (auto* clipping = dynamic_cast<engine::ClippingNode*>(node); clipping && !clipping->isInverted()) {
        engine::Node* stencil = clipping->getStencil();
        // The stencil is placed in the clipping node's own space, hence `world`. Without a stencil
        // the clip is empty, and children that have an area are hidden.
        const Rect box = stencil ? engine::rectApplyTransform(stencil->getBoundingBox(), world) : Rect();
        childClip = childClipped ? intersection(childClip, box) : box;
        childClipped = true;
    }
    // A copy is sorted, so the node's own child list stays as it is. The stable sort keeps
    // siblings with equal z in the order they are listed.
    std::vector<engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(),
                     [](engine::Node* a, engine::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    size_t i = 0;
    auto visitChild = [&](engine::Node* child, const std::string& name) {
        // The child is filled in place. Its own recursion appends only to its own list, so the
        // reference holds, but adding the next sibling may move the earlier ones: take pointers
        // into the tree only once it is complete.
        out.children.emplace_back();
        build(child, world, path + "/" + name, out.shown, childClipped, childClip, order, out.children.back());
    };
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitChild(children[i], nameOf(children[i]));
    // The number is taken between the children with negative z and the rest, as the node draws
    // there. A leaf with z -1, its parent and a leaf with z 0 get 0, 1 and 2. The counter is
    // shared by the whole walk, so numbers compare across branches.
    out.order = order++;
    if (engine::Node* drawn = protectedNodeOf(node)) {
        visitChild(drawn, "(picture)");
        // The huge rectangle stands in for the window so that the face is measured in full even
        // when the button is partly or wholly off screen.
        if (out.touchable) out.face = seenBox(out.children.back(), Rect(-1e6f, -1e6f, 2e6f, 2e6f));
    }
    for (; i < children.size(); ++i) visitChild(children[i], nameOf(children[i]));

    // A picture that holds buttons is a card: what it holds belongs inside it.
    if (out.kind == Kind::Image && !dynamic_cast<engine::SkeletonAnimation*>(node))
        for (const DrawnNode& child : out.children)
            if (child.shown && child.kind == Kind::Button && area(child.box) > 0) out.kind = Kind::Card;
}

}  // namespace

// The parent's transform puts the boxes in world coordinates even when the root is deep in the
// scene. Visibility, opacity and clips of nodes above the root are not taken into account. A null
// root gives a default record.
DrawnNode snapshot(engine::Node* root) {
    DrawnNode out;
    if (!root) return out;
    int order = 0;
    const engine::Mat4 parentWorld =
        root->getParent() ? root->getParent()->getNodeToWorldTransform() : engine::Mat4::identity();
    build(root, parentWorld, nameOf(root), true, false, Rect(), order, out);
    return out;
}

// Descends only where a child's path leads towards the wanted one, and tries the next sibling if
// that branch ends without a match. With equal paths the first in stored order, which is draw
// order, wins. The result points into the tree.
const DrawnNode* findPath(const DrawnNode& root, const std::string& path) {
    if (root.name == path) return &root;
    for (const DrawnNode& child : root.children)
        if (related(child.name, path))
            if (const DrawnNode* found = findPath(child, path)) return found;
    return nullptr;
}

// Builds the path upwards with the same nameOf() and slashes as build(), so that it can be matched
// against a snapshot of the same root. If `root` is not met on the way, the path goes up to the
// topmost node.
std::string pathOf(engine::Node* node, engine::Node* root) {
    std::string path;
    for (engine::Node* n = node; n; n = n->getParent()) {
        path = path.empty() ? nameOf(n) : nameOf(n) + "/" + path;
        if (n == root) break;
    }
    return path;
}

// The box is the node's whole bounding box in world coordinates, not cut by clips, unlike the
// boxes in a snapshot.
WorkArea workAreaOf(engine::Node* node, engine::Node* root) {
    if (!node) return WorkArea();
    return {pathOf(node, root), worldBoxOf(node)};
}

ToolPicture toolPicture(engine::Node* tool) {
    ToolPicture picture;
    if (!tool) return picture;
    picture.name = tool->getName();

    // The local box of everything of the tool that draws.
    const engine::Mat4 toLocal = tool->getWorldToNodeTransform();
    bool any = false;
    Rect frame;
    std::vector<engine::Node*> stack{tool};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (!n->isVisible()) continue;
        // Parts are brought into the tool's space through the world. The tool itself needs no
        // transform: its content starts at its own origin, whatever its scale or rotation.
        if (n != tool && drawsItself(n)) {
            const Rect local = engine::rectApplyTransform(worldBoxOf(n), toLocal);
            frame = any ? frame.unionWithRect(local) : local;
            any = true;
        } else if (n == tool && drawsItself(n)) {
            frame = Rect(Vec2(), n->getContentSize());
            any = true;
        }
        // A particle system's position is in its parent's space, so it goes through the parent to
        // the world and from there into the tool's space, where the working point is given.
        if (dynamic_cast<engine::ParticleSystemQuad*>(n) && n->getParent())
            picture.emitters.push_back(tool->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition())));
        for (engine::Node* child : n->getChildren()) stack.push_back(child);
    }
    if (!any || area(frame) <= 0) return picture;
    // The corner is rounded down, so the size needs one more than its own rounding: from 2.9 with
    // width 10.9 the right edge is 13.8; starting at 2, a width of 11 would end at 13, while 12
    // reaches 14.
    frame = Rect(std::floor(frame.getMinX()), std::floor(frame.getMinY()), std::ceil(frame.size.width) + 1,
                 std::ceil(frame.size.height) + 1);
    // A larger tool is cut at 2048, not scaled down, so a pixel remains one local point.
    const int w = std::min(2048, static_cast<int>(frame.size.width));
    const int h = std::min(2048, static_cast<int>(frame.size.height));
    engine::RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(w, h));
    if (!texture) return picture;
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    // visit() applies the tool's own transform to what it is given. The inverse cancels that, so
    // the tool is drawn upright in its local space, and the translation moves the frame's lower
    // left corner to the texture's origin.
    const engine::Mat4 own =
        engine::Mat4::translation(-frame.getMinX(), -frame.getMinY()) * tool->getNodeToParentTransform().getInversed();
    texture->beginWithClear(0, 0, 0, 0);
    tool->visit(renderer, own, engine::kFlagTransformDirty);
    texture->end();
    renderer->render();
    engine::Image* image = texture->newImage(true);
    // The transforms the visit cached are the scene's again.
    texture->beginWithClear(0, 0, 0, 0);
    // This second visit goes into the same texture, after the image was read, so its pixels are
    // not used and nothing reaches the screen. Without it the nodes would keep the positions from
    // the drawing above until the scene's next full visit.
    if (tool->getParent())
        tool->visit(renderer, tool->getParent()->getNodeToWorldTransform(), engine::kFlagTransformDirty);
    texture->end();
    renderer->render();
    // Tested only after the second visit, so that the scene's transforms are put back even when
    // reading the image failed.
    if (!image) return picture;
    picture.width = image->width();
    picture.height = image->height();
    picture.frame = Rect(frame.getMinX(), frame.getMinY(), static_cast<float>(w), static_cast<float>(h));
    picture.alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint8_t* rgba = image->data();
    // Keeps the fourth byte of each pixel. The loop counts w x h pixels in one run, so it needs
    // the image to have the texture's size and no padding between rows.
    for (size_t i = 0; i < picture.alpha.size(); ++i) picture.alpha[i] = rgba[i * 4 + 3];
    return picture;
}

}  // namespace audit
