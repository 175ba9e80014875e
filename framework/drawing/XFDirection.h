// The direction of a stroke segment, shared by the canvas and its pens. Relies on engine/base
// (Vec2). Threads: any.
#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

namespace xfdrawing {

// Direction of the vector from a to b in degrees, counter-clockwise from +x, in [0, 360).
inline double directionDegrees(const engine::Vec2& a, const engine::Vec2& b) {
    constexpr double kPi = 3.14159265358979323846;
    double d = std::atan2(double(b.y - a.y), double(b.x - a.x)) * 180.0 / kPi;
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

}  // namespace xfdrawing
