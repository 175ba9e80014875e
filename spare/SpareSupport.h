// Small helpers the spare components share: skeleton nodes from a ".json" path (the atlas beside
// it), the framework's failure log line, and the gauges' layout handling (the layout centred in
// the window at the screen's height scale, its bar sprite turned into a bar progress timer, a
// layout range played with a last-frame action). Relies on XFSkeletonAnimation, XFLayerJson,
// the engine's progress timer and engine/base/Log. GL thread only.
#pragma once

#include <functional>
#include <string>

class XFLayer;
class XFLayerJson;
class XFSkeletonAnimation;
namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

namespace spare {
// Autoreleased; null (logged by the skeleton cache) when the files cannot be read. `json` ends in
// ".json"; the atlas has the same stem and ".atlas".
XFSkeletonAnimation* createSkeleton(const std::string& json);
// One debug line, tag "XFUtils", "%s: %s".
void logFailure(const char* where, const std::string& message);

// The gauge layout read from `file`, anchored at its centre, placed at the window's centre,
// scaled by TO_SCALE_HEIGHT and added to `gauge` at z 0; null (logged) when it cannot be read.
XFLayerJson* addGaugeLayout(engine::Node* gauge, const char* file);
// Replaces the layout's sprite "bar" with a bar progress timer on the same picture (midpoint
// (0, 0), rate (1, 0), at the bar's position and z, 0 percent) added to `progress`; null
// (logged) without the bar or the sub-layer.
engine::ProgressTimer* replaceBarWithTimer(XFLayerJson* layout, XFLayer* progress);
// Plays the layout's range once and runs `atEnd` on its last frame (at once when it cannot play).
void playLayoutRange(XFLayerJson* layout, const char* range, const std::function<void()>& atEnd);
}  // namespace spare
