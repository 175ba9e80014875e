// RegionSet: several erase or paint regions worked together by one tool (stains brushed off in
// one go, two patches shaved, four white areas painted). Each region is a MaskStep of its own;
// the tool's working point strokes all of them, or only those it overlaps (a region it leaves
// stops its stroke and starts a new one when the point comes back). The progress is the regions'
// summed counts over their summed initial counts (MaskStep::progressOf).
// Relies on MaskStep and scene/utils (GameUtils' overlap test). GL thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "grooming/kit/MaskStep.h"

class RegionSet {
public:
    // One MaskStep per target (null targets are skipped). Answers how many were set up.
    int setUp(MaskStep::Kind kind, const std::vector<XFSprite*>& targets, float penSize, int zRaise = 0);
    int size() const { return static_cast<int>(m_regions.size()); }
    MaskStep& at(int n) { return m_regions[static_cast<size_t>(n)]; }

    void beginAll(const engine::Vec2& world);
    void moveAll(const engine::Vec2& world);
    void endAll(const engine::Vec2& world);
    // Strokes each region whose sprite the working point overlaps (size factors of the point and
    // of the region); `overlapped` runs once per overlapping region. Answers whether any did.
    bool moveOver(engine::Node* point, const engine::Vec2& pointFactor, const engine::Vec2& regionFactor,
                  const std::function<void()>& overlapped = {});

    // One region of a step under the working point: while the point overlaps the region's sprite
    // (size factors as above) its stroke goes on, or begins when it was not drawing; away from it
    // the region stops drawing, so that its next stroke starts where the point comes back instead
    // of streaking across from where it left. Answers whether the point was over it.
    static bool moveOverRegion(MaskStep& region, engine::Node* point, const engine::Vec2& pointFactor,
                               const engine::Vec2& regionFactor);

    float progress();
    bool reached(float threshold) {
        const float p = progress();
        return p >= 0 && p >= threshold;
    }
    // The regions' texture pictures fade out (their opacity tints them too).
    void fadeOutTextures(float duration);
    void hideTextures();

private:
    std::vector<MaskStep> m_regions;
};
