/*
 * Passes one tool's working point on to a vector of MaskStep objects held by value. setUp fills
 * the vector and must come first; on an empty set the stroke calls do nothing. Strokes go either
 * to every region at once, or through moveOverRegion, which starts and stops each region's stroke
 * as the point enters and leaves it.
 */
#include "grooming/kit/RegionSet.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/GroomingScene.h"
#include "scene/utils/GameUtils.h"

using engine::Node;
using engine::Vec2;

int RegionSet::setUp(MaskStep::Kind kind, const std::vector<XFSprite*>& targets, float penSize, int zRaise) {
    m_regions.clear();
    m_regions.reserve(targets.size());
    for (XFSprite* target : targets) {
        if (!target) continue;
        m_regions.emplace_back();
        // A region that fails its set-up is dropped, so indices can differ from those of targets:
        // from {A, null, C}, with A and C set up, C ends at index 1.
        if (!m_regions.back().setUp(kind, target, penSize, zRaise)) m_regions.pop_back();
    }
    return size();
}

void RegionSet::beginAll(const Vec2& world) {
    for (MaskStep& region : m_regions) region.begin(world);
}

void RegionSet::moveAll(const Vec2& world) {
    for (MaskStep& region : m_regions) region.move(world);
}

void RegionSet::endAll(const Vec2& world) {
    for (MaskStep& region : m_regions) region.end(world);
}

bool RegionSet::moveOverRegion(MaskStep& region, Node* point, const Vec2& pointFactor, const Vec2& regionFactor) {
    if (!point) return false;
    const Vec2 world = GroomingScene::worldPosition(point);
    if (region.target() && GameUtils::isNodeIntersectOtherNode(point, region.target(), pointFactor, regionFactor)) {
        region.move(world);
        return true;
    }
    // The end is sent only while a stroke is drawing, so further moves away from the region do
    // nothing.
    if (region.canvas() && region.canvas()->isTouchDrawing()) region.end(world);
    return false;
}

bool RegionSet::moveOver(Node* point, const Vec2& pointFactor, const Vec2& regionFactor,
                         const std::function<void()>& overlapped) {
    bool any = false;
    for (MaskStep& region : m_regions) {
        // No early exit: a point over two regions strokes both and runs the callback twice in one
        // move.
        if (!moveOverRegion(region, point, pointFactor, regionFactor)) continue;
        any = true;
        if (overlapped) overlapped();
    }
    return any;
}

float RegionSet::progress() {
    std::vector<MaskStep*> regions;
    // The pointers lead into m_regions and are gathered afresh on each call, since setUp clears
    // the vector and would leave kept ones dangling.
    for (MaskStep& region : m_regions) regions.push_back(&region);
    return MaskStep::progressOf(regions);
}

void RegionSet::fadeOutTextures(float duration) {
    for (MaskStep& region : m_regions) {
        Node* shown = region.textureSprite();
        if (!shown) continue;
        shown->setCascadeOpacityEnabled(true);
        shown->runAction(engine::FadeOut::create(duration));
    }
}

void RegionSet::hideTextures() {
    for (MaskStep& region : m_regions)
        if (Node* shown = region.textureSprite()) shown->setVisible(false);
}
