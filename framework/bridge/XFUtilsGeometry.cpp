// The geometry of XFUtils: design-to-screen conversion, angles and rectangles, node visibility,
// world scale and rotation, anchor points, node-tree searches, lists of owned points and Bezier
// paths.
#include <algorithm>
#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/platform/View.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

namespace {

// Converts between design and screen units, works out angles, world boxes and anchor moves for
// nodes, searches node trees, and turns Bezier files into actions or sampled points. World queries
// climb the parent chain from a node, while the searches descend through its children.
// loadBezier() reads the Bezier files for the public readers: preReadBezierPlist() copies its
// points curve by curve, and readBezierActionPlist() builds actions from its indices.
// readBezierPonitsFromPlist() samples the copied curves through getPointVector().
constexpr float kPi = 3.14159265358979f;

// The defaults map design units to themselves, so without a director or view the conversions leave
// values unscaled and the runtime2Design functions divide by 1.
struct ViewMetrics {
    float ox = 0;
    float oy = 0;
    float sx = 1;
    float sy = 1;
};

ViewMetrics viewMetrics() {
    ViewMetrics m;
    engine::Director* director = engine::Director::peekInstance();
    engine::View* view = director ? director->getOpenGLView() : nullptr;
    if (!view) return m;
    m.ox = view->getViewportRect().origin.x;
    m.oy = view->getViewportRect().origin.y;
    m.sx = view->getScaleX();
    m.sy = view->getScaleY();
    return m;
}

// Origin 10, scale 2 and value 50 give 110; kXFAlignmentTwice counts the origin again for 120, and
// kXFAlignmentNoOrigin takes it out for 100. The cast cuts the fraction towards zero.
int alignedOrigin(float origin, float scale, float value, int alignment) {
    float result = origin + scale * value;
    if (alignment == kXFAlignmentTwice) result += origin;
    if (alignment == kXFAlignmentNoOrigin) result -= origin;
    return static_cast<int>(result);
}

}  // namespace

// ------------------------------------------------------------------------------------ design to screen

int XFUtils::design2RuntimeX(float x, int alignment) {
    const ViewMetrics m = viewMetrics();
    return alignedOrigin(m.ox, m.sx, x, alignment);
}

int XFUtils::design2RuntimeY(float y, int alignment) {
    const ViewMetrics m = viewMetrics();
    return alignedOrigin(m.oy, m.sy, y, alignment);
}

// Lengths are only scaled; the viewport origin plays no part. The fraction is cut, so
// runtime2DesignW() may not return the exact starting value.
int XFUtils::design2RuntimeW(float w) { return static_cast<int>(viewMetrics().sx * w); }

int XFUtils::design2RuntimeH(float h) { return static_cast<int>(viewMetrics().sy * h); }

float XFUtils::runtime2DesignW(float w) { return w / viewMetrics().sx; }

float XFUtils::runtime2DesignH(float h) { return h / viewMetrics().sy; }

// ------------------------------------------------------------------------------------ geometry

void XFUtils::zoomRect(engine::Rect& rect, float factor) {
    // The centre is taken before the size changes, so the rectangle grows around it: x 0 and width
    // 10 with factor 2 become x -5 and width 20.
    const float cx = rect.origin.x + rect.size.width / 2;
    const float cy = rect.origin.y + rect.size.height / 2;
    rect.size.width *= factor;
    rect.size.height *= factor;
    rect.origin.x = cx - rect.size.width / 2;
    rect.origin.y = cy - rect.size.height / 2;
}

float XFUtils::radianToDegree(float r) { return r * 57.29578f; }

float XFUtils::degreeToRadian(float d) { return d * 0.017453292f; }

// Gives the slope angle of the line through both points, from -pi/2 to pi/2. Swapping the points
// gives the same angle; twoPointRadianNormal() adds the direction.
float XFUtils::twoPointRadian(const engine::Vec2& p, const engine::Vec2& q) {
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    if (dy == 0) return 0;
    // Handles a vertical line ahead of the division by dx, whichever point is higher.
    if (dx == 0) return kPi / 2;
    return std::atan(dy / dx);
}

// Gives the direction from q to p, from 0 to just under 2 pi, by correcting the slope angle per
// quadrant. With q at the origin, p (1,-1) goes from -45 to 315 degrees, (-1,1) from -45 to 135,
// and (-1,-1) from 45 to 225. Equal points give 180 degrees.
float XFUtils::twoPointRadianNormal(const engine::Vec2& p, const engine::Vec2& q) {
    float angle = twoPointRadian(p, q);
    if (p.x > q.x && p.y <= q.y && angle < 0) {
        angle += 2 * kPi;
    } else if (p.x <= q.x && (p.y <= q.y || angle < 0)) {
        angle += kPi;
    }
    return angle;
}

float XFUtils::twoPointDegreeNormal(const engine::Vec2& p, const engine::Vec2& q) {
    return twoPointRadianNormal(p, q) * 57.29578f;
}

// The smallest unsigned gap between two angles that are at most 360 apart: 10 and 350 give -340,
// then 20, and so do 350 and 10. The result lies between 0 and 180.
float XFUtils::subDegree(float a, float b) {
    const float d = a - b;
    if (d < -180) return d + 360;
    if (d < 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}

engine::Rect XFUtils::calculateAABBInWorld(const engine::Node* node) {
    if (!node) return engine::Rect::ZERO;
    const engine::Rect box = node->getBoundingBox();
    if (!node->getParent()) return box;
    // The bounding box is in the parent's space, so the parent's transform takes it to the world.
    // Using the node's own would apply its position and scale twice.
    return engine::rectApplyTransform(box, node->getParent()->getNodeToWorldTransform());
}

engine::Rect XFUtils::combineAABBInWorld(const engine::Rect& rect, const engine::Node* node) {
    if (!node) return rect;
    return rect.unionWithRect(calculateAABBInWorld(node));
}

engine::Rect XFUtils::combineAABBInWorld(const std::vector<const engine::Node*>& nodes) {
    if (nodes.empty() || !nodes[0]) return engine::Rect::ZERO;
    engine::Rect box = calculateAABBInWorld(nodes[0]);
    // The first null ends the list, and nodes behind it are not included.
    for (size_t i = 1; i < nodes.size() && nodes[i]; ++i) box = combineAABBInWorld(box, nodes[i]);
    return box;
}

// The caller owns the new list and its points and frees both with releaseCcpArray(). A null list
// gives an empty one, and null entries are left out, so the copy can be shorter than its source.
std::vector<engine::Vec2*>* XFUtils::cloneCcpArray(const std::vector<engine::Vec2*>* list) {
    auto* copy = new std::vector<engine::Vec2*>();
    if (!list) return copy;
    copy->reserve(list->size());
    for (const engine::Vec2* point : *list) {
        if (point) copy->push_back(new engine::Vec2(*point));
    }
    return copy;
}

// Deletes the points but keeps the vector for reuse. Each point must come from new and belong to
// this list alone.
void XFUtils::clearCcpArray(std::vector<engine::Vec2*>* list) {
    if (!list) return;
    for (engine::Vec2* point : *list) delete point;
    list->clear();
}

// Deletes the vector too, so it must itself come from new, as in cloneCcpArray(). A null list does
// nothing.
void XFUtils::releaseCcpArray(std::vector<engine::Vec2*>* list) {
    clearCcpArray(list);
    delete list;
}

void XFUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    const engine::Vec2 old = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    engine::Vec2 position = node->getPosition();
    // Moves the position by the distance the anchor travels: from 0 to 0.5 on a width of 100 at
    // scale 2 adds 100 to x. Only size and scale enter here, not rotation or skew.
    position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
}

// Finds the new anchor's place through the node-to-parent transform, so rotation and skew count as
// well, unlike in setNodeAnchorPoint().
void XFUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    if (!node->isIgnoreAnchorPointForPosition()) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 point(size.width * anchor.x, size.height * anchor.y);
        // Has to run before setAnchorPoint(), because the transform depends on the anchor still in
        // place.
        node->setPosition(node->getNodeToParentTransform().transformPoint(point));
    }
    node->setAnchorPoint(anchor);
}

// Tests the direct children before descending, so a child wins over a deeper match under an
// earlier sibling. Below that it goes branch by branch and need not find the nearest match. The
// starting node itself is not tested.
engine::Node* XFUtils::findChildByTag(engine::Node* node, int tag) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findChildByTag(child, tag)) return found;
    }
    return nullptr;
}

// Searches in the same order as findChildByTag().
engine::Node* XFUtils::findChildByNameStartWith(engine::Node* node, const std::string& prefix) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (startWith(child->getName(), prefix)) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findChildByNameStartWith(child, prefix)) return found;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------ world scale and rotation

bool XFUtils::isVisibleInParent(const engine::Node* node) {
    // One hidden ancestor is enough for false. A null node never enters the loop and counts as
    // visible.
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Multiplies each axis on its own, without regard to rotation on the way: a node at 0.5 under a
// parent at 2 gives 1.
engine::Vec2 XFUtils::getNodeToWorldScale(const engine::Node* node) {
    engine::Vec2 scale(1, 1);
    for (const engine::Node* n = node; n; n = n->getParent()) {
        scale.x *= n->getScaleX();
        scale.y *= n->getScaleY();
    }
    return scale;
}

float XFUtils::getNodeToWorldRotation(const engine::Node* node) { return getNodeToWorldRotationXY(node).x; }

// Sums the angles without wrapping, so 200 degrees under a parent at 200 gives 400.
engine::Vec2 XFUtils::getNodeToWorldRotationXY(const engine::Node* node) {
    engine::Vec2 rotation(0, 0);
    for (const engine::Node* n = node; n; n = n->getParent()) {
        rotation.x += n->getRotationSkewX();
        rotation.y += n->getRotationSkewY();
    }
    return rotation;
}

// ------------------------------------------------------------------------------------ Bezier paths

namespace {

// Reads the file's points and its curves as indices into them; out-of-range indices are dropped.
bool loadBezier(const std::string& file, std::vector<XFUtils::BezierPoint>& all,
                std::vector<std::vector<size_t>>& curves) {
    const engine::ValueMap root = engine::Files::getInstance().readValueMap(file);
    const auto points = root.find("points");
    const auto curveList = root.find("curves");
    if (points == root.end() || curveList == root.end()) {
        xflog::logLine("readBezier", ("no points or curves in " + file));
        return false;
    }
    for (const engine::Value& entry : points->second.asValueVector()) {
        std::vector<std::string> parts;
        // An entry holds up to three positions in the order anchor, in, out; a missing one keeps
        // the default of BezierPoint.
        xftext::splitAt(entry.asString(), "|", parts);
        XFUtils::BezierPoint point;
        if (parts.size() > 0) XFUtils::parsePositionCString(parts[0], point.anchor.x, point.anchor.y);
        if (parts.size() > 1) XFUtils::parsePositionCString(parts[1], point.in.x, point.in.y);
        if (parts.size() > 2) XFUtils::parsePositionCString(parts[2], point.out.x, point.out.y);
        // One point is added per entry, even for an incomplete one, because the curves refer to
        // points by their position in this list.
        all.push_back(point);
    }
    bool skipped = false;
    for (const engine::Value& entry : curveList->second.asValueVector()) {
        std::vector<int> indices;
        XFUtils::parseIntString(entry.asString(), indices);
        std::vector<size_t> curve;
        for (int index : indices) {
            // Dropping an index joins its neighbours: with three points, the curve 0, 5, 2 becomes
            // 0, 2.
            if (index < 0 || static_cast<size_t>(index) >= all.size()) {
                skipped = true;
                continue;
            }
            curve.push_back(static_cast<size_t>(index));
        }
        // A curve left without indices is still added, so curve numbers keep matching the file.
        curves.push_back(curve);
    }
    if (skipped) xflog::logLine("readBezier", ("index out of range in " + file));
    return true;
}

}  // namespace

std::vector<std::vector<XFUtils::BezierPoint>> XFUtils::preReadBezierPlist(const std::string& file) {
    std::vector<BezierPoint> all;
    std::vector<std::vector<size_t>> indices;
    std::vector<std::vector<BezierPoint>> curves;
    if (!loadBezier(file, all, indices)) return curves;
    for (const std::vector<size_t>& curve : indices) {
        std::vector<BezierPoint> points;
        for (size_t index : curve) points.push_back(all[index]);
        curves.push_back(points);
    }
    return curves;
}

// Returns one action list per curve: a Place at the first anchor, then a BezierTo for each further
// point. The duration applies to each step, so four points played in sequence take three times as
// long. The pointers come straight from create() and are not retained here.
std::vector<std::vector<engine::Action*>> XFUtils::readBezierActionPlist(const std::string& file, float duration,
                                                                         bool closed) {
    std::vector<BezierPoint> all;
    std::vector<std::vector<size_t>> indices;
    std::vector<std::vector<engine::Action*>> result;
    if (!loadBezier(file, all, indices)) return result;
    for (const std::vector<size_t>& curve : indices) {
        std::vector<engine::Action*> actions;
        if (!curve.empty()) {
            actions.push_back(engine::Place::create(all[curve[0]].anchor));
            for (size_t i = 1; i < curve.size(); ++i) {
                engine::BezierConfig config;
                const size_t index = curve[i];
                if (closed && i + 1 == curve.size()) {
                    config.endPosition = all.front().anchor;
                    config.controlPoint1 = all.back().out;
                    config.controlPoint2 = all.front().in;
                } else {
                    // The entry stored before this point in the file, whatever curve it is on.
                    config.endPosition = all[index].anchor;
                    // Point 0 has no entry before it, so its own out handle is used.
                    config.controlPoint1 = all[index > 0 ? index - 1 : 0].out;
                    config.controlPoint2 = all[index].in;
                }
                actions.push_back(engine::BezierTo::create(duration, config));
            }
        }
        result.push_back(actions);
    }
    return result;
}

void XFUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& start, const engine::Vec2& c1,
                             const engine::Vec2& c2, const engine::Vec2& end, float spacing, int samples) {
    // The lower limits keep both divisions below away from zero.
    samples = std::max(samples, 2);
    spacing = std::max(spacing, 1.0f);
    auto at = [&](float t) {
        const float u = 1 - t;
        // The cubic Bezier weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and
        // 0.125.
        return start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t);
    };
    float length = 0;
    engine::Vec2 previous = start;
    for (int i = 0; i < samples; ++i) {
        const engine::Vec2 p = at(static_cast<float>(i) / static_cast<float>(samples));
        length += previous.distance(p);
        previous = p;
    }
    // A measured length of 95 at spacing 10 gives 9 points. They are evenly spread in t, not in
    // distance, and i / n stays below 1, so the end point is not added. A segment shorter than the
    // spacing adds nothing.
    const int n = static_cast<int>(length / spacing);
    for (int i = 0; i < n; ++i) out.push_back(at(static_cast<float>(i) / static_cast<float>(n)));
}

std::vector<std::vector<engine::Vec2>> XFUtils::readBezierPonitsFromPlist(const std::string& file, float spacing,
                                                                          int samples) {
    std::vector<std::vector<engine::Vec2>> result;
    for (const std::vector<BezierPoint>& curve : preReadBezierPlist(file)) {
        std::vector<engine::Vec2> points;
        if (curve.size() > 1) {
            // Each segment leaves out its end anchor, which the next one starts with, so joints
            // are not doubled; the last anchor is added after the loop.
            for (size_t i = 0; i + 1 < curve.size(); ++i) {
                getPointVector(points, curve[i].anchor, curve[i].out, curve[i + 1].in, curve[i + 1].anchor, spacing,
                               samples);
            }
            points.push_back(curve.back().anchor);
        }
        // A curve with fewer than two points yields an empty list, which keeps the result in step
        // with the file's curves.
        result.push_back(points);
    }
    return result;
}
