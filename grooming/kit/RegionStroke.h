// strokeOver: one working point over a region of a step that several regions share (a clipper
// over legs and flanks, scissors over the parts of a face). While the point overlaps the region's
// target (factors 1 and 1) the region's stroke goes on, or begins when it was not drawing; away
// from it the region stops drawing, so that its next stroke starts where the point comes back
// instead of streaking across from where it left.
// Relies on the kit's MaskStep, framework/drawing (XFCanvas) and scene/utils (GameUtils). GL thread only.
#pragma once

#include "engine/scene/Node.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/MaskStep.h"
#include "scene/utils/GameUtils.h"

// Answers whether the point was over the region.
inline bool strokeOver(MaskStep& region, engine::Node* point) {
    if (!point || !region.target() || !point->getParent()) return false;
    const engine::Vec2 world = point->getParent()->convertToWorldSpace(point->getPosition());
    if (!GameUtils::isNodeIntersectOtherNode(point, region.target(), engine::Vec2(1, 1), engine::Vec2(1, 1))) {
        if (region.canvas() && region.canvas()->isTouchDrawing()) region.end(world);
        return false;
    }
    region.move(world);
    return true;
}
