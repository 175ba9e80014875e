// The node-space helpers that GameUtils' source files share (GameUtils.cpp, GameUtilsHitTests.cpp,
// GameUtilsStaging.cpp); not an interface. GL thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFUtils.h"

namespace gameutils_detail {

// A point of the node's parent space in world space (the point itself without a parent).
inline engine::Vec2 toWorld(engine::Node* node, const engine::Vec2& p) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(p) : p;
}

// A world point in the node's parent space (the point itself without a parent).
inline engine::Vec2 worldToParent(engine::Node* node, const engine::Vec2& world) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// The node's bounding box in world space.
inline engine::Rect worldBox(engine::Node* node) { return XFUtils::calculateAABBInWorld(node); }

}  // namespace gameutils_detail
