// ScreenAudit: the rules that look at a picture the child sees and at the node tree behind it,
// and say by machine what is wrong with it. Each rule is a small function over plain data (a
// tree of drawn boxes, an RGBA picture, boxes of what a step works on, a tool's own picture), so
// that it can be tested on tiny synthetic cases; `snapshot` and `toolPicture` make that data from
// the running engine. Every finding names the rule, the node and its boxes.
//
// The rules:
//   uncovered  - pure black (0, 0, 0) covers more than a share of the window outside a fade
//   stray      - a shown label, image or button lies outside the button or card it belongs to
//   edge       - a shown touchable node is cut by the edge of the scene's window
//   covered    - a shown touchable node lies under another shown touchable node
//   work       - what a step works on lies outside the window, or under a touchable node
//   tool       - a tool's working point is not on the tool's drawn pixels at its working end
//
// Boxes are in world design units (y up); pictures are top row first. Relies on the engine's
// node tree and render textures (snapshot, toolPicture: GL thread only, with a GL context).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace audit {

// What a node is for the rules.
enum class Kind {
    Other,   // a layer or node that draws nothing of its own
    Label,   // text
    Image,   // a sprite or skeleton that is not touchable
    Button,  // a touchable node
    Card,    // a picture that holds buttons (a panel, a dialog's frame)
};

struct DrawnNode {
    std::string name;  // the path of layout names from the root, "a/b/c"
    Kind kind = Kind::Other;
    engine::Rect box;  // world box, design units
    // A button that shows its picture through a node of its own (a framework button's nine-slice
    // picture): the box of that picture, the button as the child sees it. Empty otherwise.
    engine::Rect face;
    bool shown = true;  // drawn: it and every parent visible, not transparent, not clipped away
    bool touchable = false;
    bool draws = false;    // draws pixels of its own (a picture, text, a skeleton, a colour)
    bool moving = false;   // runs an action: what it shows is on its way somewhere
    bool clipped = false;  // a list's clip cuts it: `box` is the part the clip lets through
    int order = 0;         // draw order: later is on top
    std::vector<DrawnNode> children;
};

struct Finding {
    std::string rule;
    std::string node;
    std::string detail;
};
std::string toString(const Finding& finding);
std::string describe(const engine::Rect& box);

// ---- uncovered: pure black outside a fade
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
};
double blackShare(const Picture& picture);
std::vector<Finding> uncoveredArea(const Picture& picture, double maxShare = 0.005);

// ---- stray: a shown label of a button or card that reaches outside it (by more than `slack`
// points on any side), or a shown image or button of one whose middle lies outside it. A card is
// a picture that holds buttons, or a node's largest picture child with buttons standing on it
// for siblings (a photo's frame with its share, keep and delete buttons: they and their labels
// belong on the frame). A nested
// button or card is checked against its holder and then against what it holds. Only what the
// window shows counts: nodes wholly outside it (parked tools and panels), nodes on the move (a
// "+5" rising from the heart counter; what they hold is checked) and holders as wide or as high as the window
// (backgrounds, the scene's own touch catcher) are left out. A button's box is its face when it
// has one.
std::vector<Finding> strayChildren(const DrawnNode& root, const engine::Rect& window, float slack = 3);

// ---- edge and covered: touchable nodes and text cut by the window's edge (a node that hangs in
// from above the top edge only, as a shower's hose does, is not), and pairs of touchable nodes that
// overlap by more than `coveredShare` of the smaller one (the one drawn first is named as under
// the other; a node more than `backdropRatio` times larger than the other is a backdrop that
// holds it, not a cover; a list's cell its clip cuts is list content scrolling by, not a cover,
// unless the other is a cell of the same list;
// what lies behind a dialog, below a shade drawn over the whole window, is not covered by what
// the dialog shows).
// What is seen of a touchable node is the union of what it and its shown descendants that are
// not on the move draw in the window; nodes that draw nothing there (touch areas, parked tools)
// are left out, and so are nodes at least as wide or as high as the window (the scene's
// backgrounds, its touch catcher, a dialog's shade).
// `visible`: the part of the screen the scene is drawn in, when the window the child sees of it is
// smaller (white side bars on a wide screen cover the rest): a touchable node that lies there
// wholly outside the window is hidden under the bars. An empty `visible` is the window.
// `scene` says what the scene shows by design: the layers the child scrolls (their touchable
// nodes come into view by a drag, so one cut by the window's edge is not a fault) and the
// overlays open over the scene (an open menu's buttons lie over what is under them while the
// menu is open: the nodes an overlay covers are not covered by it). Paths as in DrawnNode::name.
struct SceneDesign {
    std::vector<std::string> scrolled;
    std::vector<std::string> overlays;
};
std::vector<Finding> touchablesCutOrCovered(const DrawnNode& root, const engine::Rect& window, float slack = 2,
                                            float coveredShare = 0.3f, float backdropRatio = 16.0f,
                                            const engine::Rect& visible = engine::Rect(),
                                            const SceneDesign& scene = SceneDesign());

// ---- work: what a step works on (the step's target, the pet's head) inside the window, and
// no more than `coveredShare` of it under a touchable node of the tree that is not one of the
// area's own nodes (its name is not a prefix of the node's path nor the other way round) and that
// does not stand on a dialog over the whole scene.
struct WorkArea {
    std::string name;  // a path as in DrawnNode::name
    engine::Rect box;
};
std::vector<Finding> workOutsideOrCovered(const std::vector<WorkArea>& areas, const DrawnNode& root,
                                          const engine::Rect& window, float slack = 2, float coveredShare = 0.1f,
                                          float backdropRatio = 16.0f);

// ---- tool: the tool drawn alone in its own unrotated space, the working point there.
enum class End { Left, Right, Top, Bottom };
struct ToolPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // top row first
    engine::Rect frame;          // the tool's local box the picture covers (one pixel a point)
    // Where the tool's particle systems emit (a spray's mist, a drier's wind), in its own space.
    std::vector<engine::Vec2> emitters;
};
// A tool that touches (no emitter): fires when no pixel within `reach` points of the working
// point has alpha >= 128. A tool that emits works where its particles come out: fires when the
// working point lies more than `emitterReach` points from every emitter. Either kind: fires when
// the point does not lie in the last `endShare` of the drawn extent towards the end that works
// (an `endShare` of 1 checks no end).
std::vector<Finding> workingPointOffTool(const ToolPicture& tool, const engine::Vec2& pointInTool, End end,
                                         float endShare = 0.35f, float reach = 8, float emitterReach = 48);

// ---- from the engine
// The drawn boxes of the tree under `root` in draw order.
DrawnNode snapshot(engine::Node* root);
// The shown node of that path, or null.
const DrawnNode* findPath(const DrawnNode& root, const std::string& path);
// The path `snapshot` gives the node.
std::string pathOf(engine::Node* node, engine::Node* root);
// The node as a work area of the tree under `root`: its path and world box.
WorkArea workAreaOf(engine::Node* node, engine::Node* root);
// The tool (and everything it holds) drawn alone into a render texture in its own space.
ToolPicture toolPicture(engine::Node* tool);

}  // namespace audit
