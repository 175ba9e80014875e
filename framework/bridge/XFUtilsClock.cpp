// The clock, random numbers, node visibility, world scale and rotation, file-name suffixes and
// the capture state of XFUtils.
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

int64_t XFUtils::millisecond() { return engine::clock().nowMs(); }

void XFUtils::randomize() { engine::srand48(static_cast<long>(engine::clock().wallSeconds())); }

int XFUtils::randomInt(int n) {
    if (n == 0) return 0;
    return static_cast<int>(engine::lrand48() % n);
}

bool XFUtils::isVisibleInParent(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

engine::Vec2 XFUtils::getNodeToWorldScale(const engine::Node* node) {
    engine::Vec2 scale(1, 1);
    for (const engine::Node* n = node; n; n = n->getParent()) {
        scale.x *= n->getScaleX();
        scale.y *= n->getScaleY();
    }
    return scale;
}

float XFUtils::getNodeToWorldRotation(const engine::Node* node) { return getNodeToWorldRotationXY(node).x; }

engine::Vec2 XFUtils::getNodeToWorldRotationXY(const engine::Node* node) {
    engine::Vec2 rotation(0, 0);
    for (const engine::Node* n = node; n; n = n->getParent()) {
        rotation.x += n->getRotationSkewX();
        rotation.y += n->getRotationSkewY();
    }
    return rotation;
}

namespace {

// The extension dot: the last "." after the last "/".
size_t extensionDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::string::npos;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot) return std::string::npos;
    return dot;
}

}  // namespace

std::string XFUtils::removeFileSuffix(const std::string& path, const std::string& separator) {
    if (separator.empty()) return path;
    const size_t mark = path.find_last_of(separator);
    const size_t dot = extensionDot(path);
    if (mark == std::string::npos || dot == std::string::npos || mark > dot) return path;
    if (path.find('/', mark) != std::string::npos) return path;
    return path.substr(0, mark) + path.substr(dot);
}

std::string XFUtils::addFileSuffix(const std::string& path, const std::string& separator, const std::string& suffix) {
    const std::string base = removeFileSuffix(path, separator);
    const size_t dot = extensionDot(base);
    if (dot == std::string::npos) return base;
    return base.substr(0, dot) + separator + suffix + base.substr(dot);
}

std::string XFUtils::addFileSuffix(const std::string& path, const std::string& separator, int number) {
    return addFileSuffix(path, separator, std::to_string(number));
}

bool XFUtils::isCapturing() { return utilities().capturing; }

bool XFUtils::isCapturePixels() { return utilities().capturePixels; }

engine::Vec2 XFUtils::getCaptureOffset() { return utilities().captureOffset; }

void XFUtils::setCaptureState(bool capturing, bool pixels, const engine::Vec2& offset) {
    UtilityState& u = utilities();
    u.capturing = capturing;
    u.capturePixels = pixels;
    u.captureOffset = offset;
}
