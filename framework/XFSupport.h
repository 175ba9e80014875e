// Private helpers of the framework node classes: the clock, random integers, stopping a sound,
// node visibility, the world scale and rotation of a node and the file-name suffixes. They stand in for the matching XFUtils helpers until those are
// available to this folder, and then forward to them. Not for use outside framework/.
// Relies on engine/base (Clock, Random), engine/audio and engine/scene (Node). GL thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFUtils.h"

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

// Only a "." after the last "/" is an extension dot.
inline std::string::size_type extensionDot(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

// Removes the suffix that starts at the last character of `separator` in the file name, up to
// the extension; unchanged without such a character before the extension dot or without one.
inline std::string removeFileSuffix(const std::string& path, const std::string& separator) {
    if (separator.empty()) return path;
    const auto at = path.find_last_of(separator);
    const auto dot = extensionDot(path);
    if (at == std::string::npos || dot == std::string::npos || dot < at) return path;
    if (path.find('/', at) != std::string::npos) return path;
    return path.substr(0, at) + path.substr(dot);
}

// Replaces any old suffix, then puts separator + suffix before the extension (nothing without one).
inline std::string addFileSuffix(const std::string& path, const std::string& separator, const std::string& suffix) {
    const std::string base = removeFileSuffix(path, separator);
    const auto dot = extensionDot(base);
    if (dot == std::string::npos) return base;
    return base.substr(0, dot) + separator + suffix + base.substr(dot);
}

// The screen-capture state (set by the capture for the time of one capture).
inline bool isCapturing() { return XFUtils::isCapturing(); }
inline bool isCapturePixels() { return XFUtils::isCapturePixels(); }
inline engine::Vec2 getCaptureOffset() { return XFUtils::getCaptureOffset(); }

}  // namespace xf_support
