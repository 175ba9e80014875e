// ScreenChecks: what the picture of a grooming scene must show, read from the screen and the
// scene's nodes: a world point's screen colour near an expected one, and a box (a pet's head)
// inside the window and clear of the heart board. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "grooming/kit/GroomingScene.h"
#include "support/ScriptedPlayer.h"

namespace screen_checks {

struct Rgb {
    int r, g, b;
};

inline std::string text(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The screen pixel under a world point (the design and the frame are both 1363 x 768 here).
inline engine::Color4B colourAt(const engine::HeadlessApp& app, const engine::Vec2& world) {
    return app.pixelAt(static_cast<int>(world.x), 768 - 1 - static_cast<int>(world.y));
}

// The screen pixel under a tool's working point.
inline engine::Color4B underWorkingPoint(const engine::HeadlessApp& app, engine::Node* tool) {
    return colourAt(app, scripted::worldOf(GroomingScene::workingPoint(tool)));
}

// Each channel within `tolerance` of the expected colour.
inline testing::AssertionResult near(const engine::Color4B& seen, const Rgb& expected, int tolerance = 24) {
    if (std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
        std::abs(seen.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "seen " << text(seen) << ", expected about (" << expected.r << ", "
                                       << expected.g << ", " << expected.b << ")";
}

// The box lies inside the scene's visible rectangle and below the heart board.
inline testing::AssertionResult clearOfBoard(GroomingScene* scene, const engine::Rect& box) {
    XFLayerJson* board = scene->getHeartBoard();
    const engine::Rect boardBox = board ? scripted::worldBox(board->getSubLayer("heartLayer")) : engine::Rect();
    const engine::Rect visible = scene->visibleRect();
    if (box.getMinX() < visible.getMinX() || box.getMaxX() > visible.getMaxX() || box.getMinY() < visible.getMinY() ||
        box.getMaxY() > visible.getMaxY())
        return testing::AssertionFailure() << "the box (" << box.origin.x << ", " << box.origin.y << ", "
                                           << box.size.width << ", " << box.size.height << ") leaves the window";
    if (boardBox.intersectsRect(box))
        return testing::AssertionFailure() << "the box's top " << box.getMaxY() << " reaches the heart board's bottom "
                                           << boardBox.getMinY();
    return testing::AssertionSuccess();
}

}  // namespace screen_checks
