// XFTouchEvent: the record handed to every touch callback of a framework node: where the finger
// is (in the node's parent space), how far it has gone since touch-down and since the last point,
// the largest distances so far, the time since touch-down, the touch and the node's framework
// part, plus tests of the drag direction. Relies on engine/base/Geometry.h and engine/events/Touch.h.
// GL thread only.
//
// A record lives only for the one callback it is handed to: callbacks must not keep the pointer.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {
class Touch;
}

class XFBase;

class XFTouchEvent {
public:
    // Parent-space point of the touch; during a drag step, the node's proposed position.
    engine::Vec2 position;
    // Touch point minus touch-down point, parent space and world space.
    engine::Vec2 startDelta;
    engine::Vec2 startDeltaWorld;
    // Largest absolute x and y of startDeltaWorld during this touch.
    engine::Vec2 maxAbsDelta;
    // World point minus the previous world point.
    engine::Vec2 lastDelta;
    // World point minus the direction anchor (where the drag last changed direction).
    engine::Vec2 anchorDelta;
    // Milliseconds since touch-down.
    int64_t elapsedMs = 0;
    engine::Touch* touch = nullptr;
    XFBase* base = nullptr;

    // Read and write the node's "still a click" flag: setting it false keeps the release from
    // clicking.
    bool isClick() const;
    void setIsClick(bool click);

    // Direction tests on the world deltas since touch-down. `ratio` / `band` is the least
    // along-axis to cross-axis ratio, `band` the largest cross-axis excursion so far and
    // `distance` the least along-axis distance. Comparisons are strict; a zero cross-axis delta
    // passes the ratio test.
    bool isDragOutLeft(float ratio, float band, float distance) const;
    bool isDragOutRight(float ratio, float band, float distance) const;
    bool isDragOutLeftRight(float ratio, float band, float distance) const;
    bool isDragOutUp(float ratio, float band, float distance) const;
    bool isDragOutDown(float ratio, float band, float distance) const;
    bool isDragOutUpDown(float ratio, float band, float distance) const;
    // Left-right, or else up-down.
    bool isDragOut(float ratio, float band, float distance) const;

private:
    bool horizontalRatio(float ratio, float band) const;
    bool verticalRatio(float ratio, float band) const;
};
