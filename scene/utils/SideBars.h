// SideBars: the two white bars that fill a wide screen left and right of the design area, shared
// by the scene base and the loading overlay. Relies on engine/scene (LayerColor). GL thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

struct SideBars {
    // Above everything a scene shows.
    static constexpr int kZOrder = 999999;

    // Non-owning: children of the parent they were added to.
    engine::LayerColor* left = nullptr;
    engine::LayerColor* right = nullptr;

    // Two white bars `width` wide and as high as `window`, anchored at the window's lower left
    // and lower right corners, added to `parent` at kZOrder. Both null (nothing added) when
    // either cannot be made or the parent is null.
    static SideBars add(engine::Node* parent, float width, const engine::Size& window);
};
