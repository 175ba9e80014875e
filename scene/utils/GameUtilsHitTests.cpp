// GameUtils, hit tests: the rarer box, distance and skeleton-box tests, the debug view of the
// collision rectangles, and the pixel measures (opaque points, blank share, opaque runs).
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/touch/XFBase.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFSprite.h"
#include "framework/bridge/XFUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/GameUtilsInternal.h"
#include "scene/utils/Interaction.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/utils/UnionData.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/MessageTemplate.h"
using namespace engine;
using namespace gameutils_detail;

namespace {

// The comparison is strict: alpha 50 does not count as opaque, 51 does. isOpacityPoint and,
// through opaqueAt, getCollideWidth share this limit.
constexpr int kOpaqueThreshold = 50;
// Inclusive, unlike the limit above: alpha 30 still counts as blank.
constexpr int kBlankThreshold = 30;
constexpr float kCentresCloseDistance = 20;
// Added to the parent's tag so that createLayerColor finds its layer again: a parent tagged 7 gets
// a layer tagged 100007.
constexpr int kDebugLayerTagOffset = 100000;
constexpr int kDebugLayerZ = 99999;

// Shift and growth are independent, so widening a box by 5 on each side takes -5, -5, 10, 10. The
// box is a copy; the caller's stays as it was.
Rect grown(Rect r, float dx, float dy, float dw, float dh) {
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width += dw;
    r.size.height += dh;
    return r;
}

// With byArea the point becomes the centre of a box of twice the half sizes; without it the half
// sizes are ignored.
bool pointMeetsBox(const Vec2& point, const Rect& box, bool byArea, float halfWidth, float halfHeight) {
    if (!byArea) return box.containsPoint(point);
    return box.intersectsRect(Rect(point.x - halfWidth, point.y - halfHeight, halfWidth * 2, halfHeight * 2));
}

// The alpha of the image's pixel at (x, y) counted from the bottom row; -1 outside.
int alphaAt(const Image* image, int x, int y) {
    // The -1 lies below the opaque limit, so scans that run past the image read those pixels as
    // not opaque.
    if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) return -1;
    // The data starts with the top row, hence the flip: in an image 10 high, y 0 reads row 9.
    const int row = image->height() - y - 1;
    // Expects four bytes a pixel with alpha last. The cast keeps the offset of a large image from
    // overflowing int.
    return image->data()[(static_cast<size_t>(row) * image->width() + x) * 4 + 3];
}

bool opaqueAt(const Image* image, int x, int y) { return alphaAt(image, x, y) > kOpaqueThreshold; }

// Even-odd ray cast over x, y pairs.
bool polygonContains(const std::vector<float>& xy, float x, float y) {
    bool inside = false;
    const size_t n = xy.size() / 2;
    // j trails i and starts at the last corner, so the closing edge is tested and the list need
    // not repeat its first corner.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[i * 2], yi = xy[i * 2 + 1];
        const float xj = xy[j * 2], yj = xy[j * 2 + 1];
        // The first test passes an edge with just one end above y, which also keeps the divisor
        // from being zero. For an edge from (0, 0) to (10, 10) and y 4 the crossing is at x 4: a
        // point at x 3 flips the flag, one at x 5 does not.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace
// ================================================================ hit and collision tests

bool GameUtils::isTouchInsideNode(Touch* touch, Node* node, float radius, const Size& size) {
    if (!touch || !isTouchInsideNode(touch, node, size)) return false;
    const Size content = node->getContentSize();
    const Vec2 centre(content.width / 2, content.height / 2);
    // Measured in the node's own space, so the radius is in the node's unscaled units. The circle
    // can only narrow the box test above, and its centre comes from the content size, not from the
    // size passed in.
    return node->convertToNodeSpace(touch->getLocation()).distance(centre) <= radius;
}

bool GameUtils::isTouchInsideCircle(Touch* touch, Node* node, float radius) {
    return touch && isPointInsideCircle(touch->getLocation(), node, radius);
}

// Compares both positions in the node's parent space and returns the squared distance, or -1 when
// not close. Positions (3, 4) apart give 25 for a distance of 6, but -1 for a distance of 5,
// because the limit itself is excluded.
float GameUtils::getNodeCloseToOtherNode(Node* node, Node* other, float distance) {
    const Vec2 otherPosition = worldToParent(node, toWorld(other, other->getPosition()));
    const Vec2 d = node->getPosition() - otherPosition;
    const float squared = d.x * d.x + d.y * d.y;
    return squared < distance * distance ? squared : -1;
}

bool GameUtils::isNodeCloseToOtherNode(Node* node, Node* other, float distance) {
    return getNodeCloseToOtherNode(node, other, distance) >= 0;
}

bool GameUtils::TouchInNode(Node* node, Touch* touch) {
    if (!touch) return false;
    const Size s = node->getContentSize();
    // Testing in local space follows a turned or scaled node, where a world bounding box would
    // also take in its empty corners.
    return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(touch->getLocation()));
}

bool GameUtils::isOneCollideWithOne(const Vec2& a, const Vec2& b, float distance) { return a.distance(b) <= distance; }

bool GameUtils::isOneCollideWithOne(Node* a, Node* b, bool byCentres, const Vec2& offsetA, const Vec2& offsetB) {
    const Rect boxA = worldBox(a);
    const Rect boxB = worldBox(b);
    if (!byCentres) return boxA.intersectsRect(boxB);
    // The offsets count in this mode alone; the box test above ignores them.
    const Vec2 ca = Vec2(boxA.getMidX(), boxA.getMidY()) + offsetA;
    const Vec2 cb = Vec2(boxB.getMidX(), boxB.getMidY()) + offsetB;
    return ca.distance(cb) <= kCentresCloseDistance;
}

bool GameUtils::isOneCollideWithOne(const Vec2& point, Node* node, bool byArea, float halfWidth, float halfHeight) {
    return pointMeetsBox(point, worldBox(node), byArea, halfWidth, halfHeight);
}

bool GameUtils::isOneCollideWithOne(Node* a, Node* b, float dx, float dy, float dw, float dh) {
    // Only b's box is adjusted, so swapping the two nodes can change the result.
    return grown(worldBox(b), dx, dy, dw, dh).intersectsRect(worldBox(a));
}

bool GameUtils::isOneCollideWithOne(const Vec2& point, Node* node, float dx, float dy, float dw, float dh, bool byArea,
                                    float halfWidth, float halfHeight) {
    return pointMeetsBox(point, grown(worldBox(node), dx, dy, dw, dh), byArea, halfWidth, halfHeight);
}

bool GameUtils::isOneCollideWithAnotherOne(Node* a, Node* b, float distance) { return GetDistance(a, b) <= distance; }

bool GameUtils::isCollideForRotateRect(Node*, Node*) { return false; }

// The point must be in the skeleton's node space; isTouchInSkeletonBox converts a world point
// first.
bool GameUtils::isClickInSkeleton(XFSkeletonAnimation* skeleton, const Vec2& point, const std::string& slotName) {
    if (!skeleton || !skeleton->getSkeleton()) return false;
    Skeleton* data = skeleton->getSkeleton();
    Slot* slot = data->findSlot(slotName);
    // The type check has to come before the static_cast below, which is valid for a bounding box
    // alone.
    if (!slot || !slot->attachment() || slot->attachment()->type() != AttachmentType::BoundingBox) return false;
    // The corners are computed from the bones' world transforms, so these are refreshed first;
    // otherwise the polygon could show an earlier pose.
    data->updateWorldTransform();
    const auto* box = static_cast<const BoundingBoxAttachment*>(slot->attachment());
    std::vector<float> xy(static_cast<size_t>(box->worldVerticesLength));
    // The length counts floats, two per corner, so fewer than 6 cannot enclose an area.
    if (xy.size() < 6) return false;
    box->computeWorldVertices(*data, *slot, xy.data());
    return polygonContains(xy, point.x, point.y);
}

bool GameUtils::isTouchInSkeletonBox(XFSkeletonAnimation* skeleton, const Vec2& world, const std::string& slotName) {
    if (!skeleton) return false;
    return isClickInSkeleton(skeleton, skeleton->convertToNodeSpace(world), slotName);
}

LayerColor* GameUtils::createLayerColor(Node* node, Node* inNode, const Vec2& factor) {
    if (!node) return nullptr;
    Node* space = inNode ? inNode : node->getParent();
    if (!space) return nullptr;
    const int tag = space->getTag() + kDebugLayerTagOffset;
    // A layer found by tag is reused, so repeated calls move one layer instead of stacking new
    // ones. Nodes shown in the same space share that layer.
    auto* layer = dynamic_cast<LayerColor*>(space->getChildByTag(tag));
    if (!layer) {
        auto channel = [] { return static_cast<uint8_t>(XFUtils::randomInt(2) ? 255 : 0); };
        const uint8_t r = channel(), g = channel(), b = channel();
        layer = LayerColor::create(Color4B(r, g, b, 50));
        layer->setTag(tag);
        space->addChild(layer, kDebugLayerZ);
    }
    const Rect rect = getCollideRectInNode(node, space, factor);
    layer->setContentSize(rect.size);
    layer->setPosition(rect.origin);
    return layer;
}

// ================================================================ pixel tests

bool GameUtils::isOpacityPoint(Node* node, const Vec2& point, const Vec2& scale, bool visibleAfter) {
    if (!node) return false;
    // The node is shown for the snapshot, as a hidden one would leave nothing to measure.
    // Afterwards visibleAfter decides, not the state the node had before.
    node->setVisible(true);
    RefPtr<Image> image = createImageFromNode(node, scale);
    node->setVisible(visibleAfter);
    Vec2 p = point;
    return isTransparentPoint(image.get(), p, kOpaqueThreshold) == 0;
}

float GameUtils::getImgBlankspace(const Image* image) {
    if (!image || image->isEmpty()) return 0;
    const int w = image->width();
    const int h = image->height();
    int blank = 0;
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w; x += 4) {
            if (image->data()[(static_cast<size_t>(y) * w + x) * 4 + 3] <= kBlankThreshold) ++blank;
        }
    }
    // Rounding up matches the loops, which take every fourth pixel: width 10 visits x 0, 4 and 8,
    // and (10 + 3) / 4 is 3. A non-empty image gives at least one sample, so the division holds.
    const int samples = ((w + 3) / 4) * ((h + 3) / 4);
    return static_cast<float>(blank) / static_cast<float>(samples);
}

// Measures an opaque run along the image's middle row, between the sprite's left and right edges.
// A positive result runs rightwards from offset, a negative one is a run that ends at the right
// edge. World x serves directly as the pixel column, so the two must match in scale and origin.
int GameUtils::getCollideWidth(RenderTexture* texture, XFSprite* sprite, float& offset) {
    if (!texture || !sprite) return 0;
    RefPtr<Image> image(texture->newImage(true));
    if (!image || image->isEmpty()) return 0;
    const Rect content = sprite->getContentRectInWorld();
    const int minX = static_cast<int>(content.getMinX());
    const int maxX = static_cast<int>(content.getMaxX());
    const int y = image->height() / 2;
    const int w = image->width();
    auto runRight = [&](int from, bool opaque) {
        int n = 0;
        for (int x = from; x <= maxX && x < w && opaqueAt(image.get(), x, y) == opaque; ++x) ++n;
        return n;
    };
    if (opaqueAt(image.get(), minX, y)) {
        offset = 0;
        return runRight(minX, true);
    }
    if (!opaqueAt(image.get(), maxX, y)) {
        // Neither edge is opaque: the blank lead is skipped and the first opaque run after it is
        // measured. If the whole span is blank, the result is 0 and offset holds the lead's
        // length.
        const int lead = runRight(minX, false);
        if (lead <= 0) return 0;
        offset = static_cast<float>(lead);
        return runRight(minX + lead, true);
    }
    int n = 0;
    for (int x = maxX; x >= 1 && x >= minX && opaqueAt(image.get(), x, y); --x) ++n;
    // Only the right edge is opaque, so the run is counted backwards from it. With a width of 100
    // and 30 opaque columns, offset becomes 70 and the result -30.
    offset = content.size.width - static_cast<float>(n);
    return -n;
}
