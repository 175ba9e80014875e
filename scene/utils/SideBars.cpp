// The white bars of a wide screen.
#include "scene/utils/SideBars.h"

#include "engine/scene/LayerColor.h"

// Both layers are created before either is attached, so a failed creation leaves the parent
// untouched and both pointers null.
SideBars SideBars::add(engine::Node* parent, float width, const engine::Size& window) {
    SideBars bars;
    if (!parent) return bars;
    const engine::Color4B white(255, 255, 255, 255);
    engine::LayerColor* left = engine::LayerColor::create(white, width, window.height);
    engine::LayerColor* right = engine::LayerColor::create(white, width, window.height);
    if (!left || !right) return bars;
    left->setIgnoreAnchorPointForPosition(false);
    left->setAnchorPoint(engine::Vec2(0, 0));
    left->setPosition(0, 0);
    parent->addChild(left, kZOrder);
    right->setIgnoreAnchorPointForPosition(false);
    // Anchored by its lower right corner, the bar extends inward: in a window 1663 wide, a
    // 150-wide bar covers x 1513 to 1663.
    right->setAnchorPoint(engine::Vec2(1, 0));
    right->setPosition(window.width, 0);
    parent->addChild(right, kZOrder);
    bars.left = left;
    bars.right = right;
    return bars;
}
