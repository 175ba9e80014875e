// Private helpers of the framework node classes: the clock, node visibility and the world scale
// and rotation of a node. They stand in for the matching XFUtils helpers until those are
// available to this folder, and then forward to them. Not for use outside framework/.
// Relies on engine/base (Clock, Random), engine/audio and engine/scene (Node). GL thread only.
#pragma once

#include <cstdint>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace xf_support {

// Milliseconds of the engine's monotonic clock.
inline int64_t millisecond() { return engine::clock().nowMs(); }

// 0 when n is 0, else the next lrand48 value modulo n.
inline int randomInt(int n) { return n == 0 ? 0 : static_cast<int>(engine::lrand48() % n); }

inline void stopEffect(int id) { engine::AudioEngine::stop(id); }

// The node and every ancestor are visible (false for null).
inline bool isVisibleInParent(const engine::Node* node) {
    if (!node) return false;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Products of the x and y scales over the node and its ancestors ((1, 1) for null).
inline engine::Vec2 worldScale(const engine::Node* node) {
    engine::Vec2 s(1, 1);
    for (const engine::Node* n = node; n; n = n->getParent()) {
        s.x *= n->getScaleX();
        s.y *= n->getScaleY();
    }
    return s;
}

// Sums of the x and y rotation skews over the node and its ancestors.
inline engine::Vec2 worldRotationXY(const engine::Node* node) {
    engine::Vec2 r;
    for (const engine::Node* n = node; n; n = n->getParent()) {
        r.x += n->getRotationSkewX();
        r.y += n->getRotationSkewY();
    }
    return r;
}

}  // namespace xf_support
