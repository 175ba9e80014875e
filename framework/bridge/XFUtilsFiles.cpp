// The utilities of XFUtils: dates, tap debouncing, scene switching, files and folders, strings,
// design-to-screen conversion, geometry and node-tree helpers, device facts and Bezier paths.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FadeTransition.h"
#include "engine/io/Files.h"
#include "engine/platform/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

namespace xfutils_detail {
UtilityState& utilities() {
    static UtilityState state;
    return state;
}
}  // namespace xfutils_detail

namespace {

constexpr float kPi = 3.14159265358979f;

std::string formatLocalTime(const char* format) {
    const std::tm local = engine::clock().localTime();
    char buffer[32];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

std::string zeroPadded(int number, int width) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%0*d", std::max(0, std::min(width, 32)), number);
    return buffer;
}

struct ViewMetrics {
    float ox = 0;
    float oy = 0;
    float sx = 1;
    float sy = 1;
};

ViewMetrics viewMetrics() {
    ViewMetrics m;
    engine::Director* director = engine::Director::peekInstance();
    engine::View* view = director ? director->getOpenGLView() : nullptr;
    if (!view) return m;
    m.ox = view->getViewportRect().origin.x;
    m.oy = view->getViewportRect().origin.y;
    m.sx = view->getScaleX();
    m.sy = view->getScaleY();
    return m;
}

int alignedOrigin(float origin, float scale, float value, int alignment) {
    float result = origin + scale * value;
    if (alignment == kXFAlignmentTwice) result += origin;
    if (alignment == kXFAlignmentNoOrigin) result -= origin;
    return static_cast<int>(result);
}

// Folder entries that could name something outside the listed folder are not files of it.
bool isPlainEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// ------------------------------------------------------------------------------------ dates, taps, scenes

std::string XFUtils::getSystemYMDHMS() { return formatLocalTime("%Y%m%d%H%M%S"); }

std::string XFUtils::getSystemYMD() { return formatLocalTime("%Y%m%d"); }

bool XFUtils::canClick(const std::string& name, int64_t milliseconds) {
    const int64_t now = millisecond();
    auto& taps = utilities().taps;
    const auto it = taps.find(name);
    if (it == taps.end()) {
        taps.emplace(name, now);
        return true;
    }
    if (now - it->second <= milliseconds) return false;
    it->second = now;
    return true;
}

void XFUtils::showScene(engine::Scene* scene, float seconds) {
    engine::Director* director = engine::Director::peekInstance();
    if (!director || !scene) return;
    if (seconds != 0) {
        director->replaceScene(engine::FadeTransition::create(seconds, scene));
    } else {
        director->replaceScene(scene);
    }
}

void XFUtils::showScene(engine::Scene* transition) {
    engine::Director* director = engine::Director::peekInstance();
    if (director && transition) director->replaceScene(transition);
}

// ------------------------------------------------------------------------------------ files

bool XFUtils::fileExists(const std::string& path) { return engine::Files::getInstance().exists(path); }

int XFUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()); }

bool XFUtils::copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    out.flush();
    return static_cast<bool>(out);
}

std::string XFUtils::getWritableFolderPath(const std::string& subfolder) {
    std::string path = engine::Files::getInstance().writablePath();
    if (subfolder.empty()) return path;
    std::string sub = subfolder;
    if (sub.back() != '/') sub += '/';
    path += sub;
    engine::Files::getInstance().createDirectory(path);
    return path;
}

std::string XFUtils::getCachesFolderPath(const std::string& subfolder) { return getWritableFolderPath(subfolder); }

void XFUtils::getFolderFiles(const std::string& path, std::vector<std::string>& list, const std::string& suffix,
                             int sortMode) {
    if (!startWith(path, "/data/data/")) {
        const std::string reply = callaction_retstr(28, (path + "|" + suffix).c_str());
        size_t start = 0;
        for (size_t bar = reply.find('|'); bar != std::string::npos; bar = reply.find('|', start)) {
            const std::string name = reply.substr(start, bar - start);
            start = bar + 1;
            if (!isPlainEntryName(name)) {
                engine::logf(kLogDebug, kTag, "%s: %s", "getFolderFiles",
                             "skipped a name that is not a plain file name");
                continue;
            }
            list.push_back(path + "/" + name);
        }
    } else {
        DIR* dir = opendir(path.c_str());
        if (!dir) return;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.empty() || name[0] == '.') continue;
            struct stat info {};
            const std::string full = path + "/" + name;
            if (stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
            if (endWith(name, suffix)) list.push_back(full);
        }
        closedir(dir);
    }
    if (sortMode == 1) {
        std::sort(list.begin(), list.end());
    } else if (sortMode == 2) {
        std::reverse(list.begin(), list.end());
    }
}

std::vector<std::string> XFUtils::createFileList(const std::string& prefix, int count, int first, int width) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back((prefix + zeroPadded(first + i, width) + ".png").substr(0, 99));
    return list;
}

void XFUtils::deleteFileList(std::vector<std::string>& list, int count) {
    const size_t n = std::min(list.size(), static_cast<size_t>(std::max(count, 0)));
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string XFUtils::createFileName(const std::string& prefix, int number, int width, const char* ending) {
    const std::string end = ending ? std::string(ending).substr(0, 15) : std::string(".png");
    return prefix + (zeroPadded(number, width) + end).substr(0, 29);
}

std::string XFUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int width) {
    return prefix + zeroPadded(a, width) + "-" + zeroPadded(b, width) + ".png";
}

std::string XFUtils::getFilePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string XFUtils::getFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int XFUtils::getFileNameNo(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // Only a dot after the last slash is the extension's.
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    return std::atoi(path.substr(slash + 1, dot - slash - 1).c_str());
}

// ------------------------------------------------------------------------------------ strings

bool XFUtils::replace(std::string& textRef, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    const size_t at = textRef.find(from);
    if (at == std::string::npos) return false;
    textRef.replace(at, from.size(), to);
    return true;
}

std::string XFUtils::replace(const std::string& source, const std::string& from, const std::string& to) {
    std::string copy = source;
    replace(copy, from, to);
    return copy;
}

void XFUtils::replaceAll(std::string& textRef, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    if (to.find(from) == std::string::npos) {
        while (replace(textRef, from, to)) {
        }
        return;
    }
    // A replacement that holds the searched text would never run out: one pass instead.
    size_t at = 0;
    while ((at = textRef.find(from, at)) != std::string::npos) {
        textRef.replace(at, from.size(), to);
        at += to.size();
    }
}

std::string XFUtils::replaceAll(const std::string& source, const std::string& from, const std::string& to) {
    std::string copy = source;
    replaceAll(copy, from, to);
    return copy;
}

void XFUtils::stringAddInt(std::string& textRef, int number, int width) { textRef += zeroPadded(number, width); }

std::string XFUtils::stringAddInt(const std::string& source, int number, int width) {
    return source + zeroPadded(number, width);
}

void XFUtils::split(const std::string& source, const std::string& separators, std::vector<std::string>& list) {
    if (separators.empty()) {
        list.push_back(source);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t at = source.find_first_of(separators, start);
        if (at == std::string::npos) {
            if (start < source.size()) list.push_back(source.substr(start));
            return;
        }
        list.push_back(source.substr(start, at - start));
        start = source.find_first_not_of(separators, at);
        if (start == std::string::npos) return;
    }
}

bool XFUtils::startWith(const std::string& source, const std::string& prefix) {
    return source.size() >= prefix.size() && source.compare(0, prefix.size(), prefix) == 0;
}

bool XFUtils::endWith(const std::string& source, const std::string& suffix) {
    return source.size() >= suffix.size() && source.compare(source.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool XFUtils::equals(const std::string& a, const std::string& b) { return a == b; }

void XFUtils::parsePositionCString(const std::string& source, float& x, float& y) {
    const size_t comma = source.find(',');
    if (comma == std::string::npos || source.size() < 2) return;
    x = static_cast<float>(std::atof(source.substr(1, comma - 1).c_str()));
    const size_t last = source.size() - 1;
    y = static_cast<float>(std::atof(comma + 1 < last ? source.substr(comma + 1, last - comma - 1).c_str() : ""));
}

void XFUtils::parsePositionString(const std::string& source, float& x, float& y) { parsePositionCString(source, x, y); }

engine::Color3B XFUtils::parseColorString(const std::string& source) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = source.find('|'); bar != std::string::npos; bar = source.find('|', start)) {
        parts.push_back(source.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(source.substr(start));
    if (parts.size() < 3) return engine::Color3B(0, 0, 0);
    auto channel = [](const std::string& s) { return static_cast<uint8_t>(std::atoi(s.c_str()) % 256); };
    return engine::Color3B(channel(parts[0]), channel(parts[1]), channel(parts[2]));
}

void XFUtils::parseIntString(const std::string& source, std::vector<int>& list) {
    size_t start = 0;
    while (start <= source.size()) {
        size_t comma = source.find(',', start);
        if (comma == std::string::npos) comma = source.size();
        const std::string piece = source.substr(start, comma - start);
        if (!piece.empty()) list.push_back(std::atoi(piece.c_str()));
        start = comma + 1;
    }
}

// ------------------------------------------------------------------------------------ design to screen

int XFUtils::design2RuntimeX(float x, int alignment) {
    const ViewMetrics m = viewMetrics();
    return alignedOrigin(m.ox, m.sx, x, alignment);
}

int XFUtils::design2RuntimeY(float y, int alignment) {
    const ViewMetrics m = viewMetrics();
    return alignedOrigin(m.oy, m.sy, y, alignment);
}

int XFUtils::design2RuntimeW(float w) { return static_cast<int>(viewMetrics().sx * w); }

int XFUtils::design2RuntimeH(float h) { return static_cast<int>(viewMetrics().sy * h); }

float XFUtils::runtime2DesignW(float w) { return w / viewMetrics().sx; }

float XFUtils::runtime2DesignH(float h) { return h / viewMetrics().sy; }

// ------------------------------------------------------------------------------------ geometry

void XFUtils::zoomRect(engine::Rect& rect, float factor) {
    const float cx = rect.origin.x + rect.size.width / 2;
    const float cy = rect.origin.y + rect.size.height / 2;
    rect.size.width *= factor;
    rect.size.height *= factor;
    rect.origin.x = cx - rect.size.width / 2;
    rect.origin.y = cy - rect.size.height / 2;
}

float XFUtils::radianToDegree(float r) { return r * 57.29578f; }

float XFUtils::degreeToRadian(float d) { return d * 0.017453292f; }

float XFUtils::twoPointRadian(const engine::Vec2& p, const engine::Vec2& q) {
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    if (dy == 0) return 0;
    if (dx == 0) return kPi / 2;
    return std::atan(dy / dx);
}

float XFUtils::twoPointRadianNormal(const engine::Vec2& p, const engine::Vec2& q) {
    float angle = twoPointRadian(p, q);
    if (p.x > q.x && p.y <= q.y && angle < 0) {
        angle += 2 * kPi;
    } else if (p.x <= q.x && (p.y <= q.y || angle < 0)) {
        angle += kPi;
    }
    return angle;
}

float XFUtils::twoPointDegreeNormal(const engine::Vec2& p, const engine::Vec2& q) {
    return twoPointRadianNormal(p, q) * 57.29578f;
}

float XFUtils::subDegree(float a, float b) {
    const float d = a - b;
    if (d < -180) return d + 360;
    if (d < 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}

engine::Rect XFUtils::calculateAABBInWorld(const engine::Node* node) {
    if (!node) return engine::Rect::ZERO;
    const engine::Rect box = node->getBoundingBox();
    if (!node->getParent()) return box;
    return engine::rectApplyTransform(box, node->getParent()->getNodeToWorldTransform());
}

engine::Rect XFUtils::combineAABBInWorld(const engine::Rect& rect, const engine::Node* node) {
    if (!node) return rect;
    return rect.unionWithRect(calculateAABBInWorld(node));
}

engine::Rect XFUtils::combineAABBInWorld(const std::vector<const engine::Node*>& nodes) {
    if (nodes.empty() || !nodes[0]) return engine::Rect::ZERO;
    engine::Rect box = calculateAABBInWorld(nodes[0]);
    for (size_t i = 1; i < nodes.size() && nodes[i]; ++i) box = combineAABBInWorld(box, nodes[i]);
    return box;
}

std::vector<engine::Vec2*>* XFUtils::cloneCcpArray(const std::vector<engine::Vec2*>* list) {
    auto* copy = new std::vector<engine::Vec2*>();
    if (!list) return copy;
    copy->reserve(list->size());
    for (const engine::Vec2* point : *list) {
        if (point) copy->push_back(new engine::Vec2(*point));
    }
    return copy;
}

void XFUtils::clearCcpArray(std::vector<engine::Vec2*>* list) {
    if (!list) return;
    for (engine::Vec2* point : *list) delete point;
    list->clear();
}

void XFUtils::releaseCcpArray(std::vector<engine::Vec2*>* list) {
    clearCcpArray(list);
    delete list;
}

void XFUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    const engine::Vec2 old = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    engine::Vec2 position = node->getPosition();
    position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
}

void XFUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    if (!node->isIgnoreAnchorPointForPosition()) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 point(size.width * anchor.x, size.height * anchor.y);
        node->setPosition(node->getNodeToParentTransform().transformPoint(point));
    }
    node->setAnchorPoint(anchor);
}

engine::Node* XFUtils::findChildByTag(engine::Node* node, int tag) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findChildByTag(child, tag)) return found;
    }
    return nullptr;
}

engine::Node* XFUtils::findChildByNameStartWith(engine::Node* node, const std::string& prefix) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (startWith(child->getName(), prefix)) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findChildByNameStartWith(child, prefix)) return found;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------ device facts

bool XFUtils::isIPhone5() {
    int& cached = utilities().iPhone5;
    if (cached == -2) cached = getDeviceType() == "iPhone5" ? 1 : 0;
    return cached == 1;
}

bool XFUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

bool XFUtils::isLowPerformanceDevice() {
    int& cached = utilities().lowPerformance;
    if (cached == -2) {
        const std::string type = getDeviceType();
        cached = type == "iPhone" || startWith(type, "Android") ? 1 : 0;
    }
    return cached == 1;
}

bool XFUtils::isIosLowPerformanceDevice() {
    int& cached = utilities().iosLowPerformance;
    if (cached == -1) {
        const std::string type = getDeviceType();
        cached = type == "iPad1" || type == "iPhone" ? 1 : 0;
    }
    return cached == 1;
}

bool XFUtils::isIosLowPerformanceDeviceIPad2() {
    const std::string type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2";
}

bool XFUtils::isIosLowPerformanceDeviceIPad2Mini1() {
    const std::string type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2" || type == "iPadMini1";
}

// ------------------------------------------------------------------------------------ Bezier paths

namespace {

// Reads the file's points and its curves as indices into them; out-of-range indices are dropped.
bool loadBezier(const std::string& file, std::vector<XFUtils::BezierPoint>& all,
                std::vector<std::vector<size_t>>& curves) {
    const engine::ValueMap root = engine::Files::getInstance().readValueMap(file);
    const auto points = root.find("points");
    const auto curveList = root.find("curves");
    if (points == root.end() || curveList == root.end()) {
        engine::logf(kLogDebug, kTag, "%s: %s", "readBezier", ("no points or curves in " + file).c_str());
        return false;
    }
    for (const engine::Value& entry : points->second.asValueVector()) {
        std::vector<std::string> parts;
        const std::string s = entry.asString();
        size_t start = 0;
        for (size_t bar = s.find('|'); bar != std::string::npos; bar = s.find('|', start)) {
            parts.push_back(s.substr(start, bar - start));
            start = bar + 1;
        }
        parts.push_back(s.substr(start));
        XFUtils::BezierPoint point;
        if (parts.size() > 0) XFUtils::parsePositionCString(parts[0], point.anchor.x, point.anchor.y);
        if (parts.size() > 1) XFUtils::parsePositionCString(parts[1], point.in.x, point.in.y);
        if (parts.size() > 2) XFUtils::parsePositionCString(parts[2], point.out.x, point.out.y);
        all.push_back(point);
    }
    bool skipped = false;
    for (const engine::Value& entry : curveList->second.asValueVector()) {
        std::vector<int> indices;
        XFUtils::parseIntString(entry.asString(), indices);
        std::vector<size_t> curve;
        for (int index : indices) {
            if (index < 0 || static_cast<size_t>(index) >= all.size()) {
                skipped = true;
                continue;
            }
            curve.push_back(static_cast<size_t>(index));
        }
        curves.push_back(curve);
    }
    if (skipped) engine::logf(kLogDebug, kTag, "%s: %s", "readBezier", ("index out of range in " + file).c_str());
    return true;
}

}  // namespace

std::vector<std::vector<XFUtils::BezierPoint>> XFUtils::preReadBezierPlist(const std::string& file) {
    std::vector<BezierPoint> all;
    std::vector<std::vector<size_t>> indices;
    std::vector<std::vector<BezierPoint>> curves;
    if (!loadBezier(file, all, indices)) return curves;
    for (const std::vector<size_t>& curve : indices) {
        std::vector<BezierPoint> points;
        for (size_t index : curve) points.push_back(all[index]);
        curves.push_back(points);
    }
    return curves;
}

std::vector<std::vector<engine::Action*>> XFUtils::readBezierActionPlist(const std::string& file, float duration,
                                                                         bool closed) {
    std::vector<BezierPoint> all;
    std::vector<std::vector<size_t>> indices;
    std::vector<std::vector<engine::Action*>> result;
    if (!loadBezier(file, all, indices)) return result;
    for (const std::vector<size_t>& curve : indices) {
        std::vector<engine::Action*> actions;
        if (!curve.empty()) {
            actions.push_back(engine::Place::create(all[curve[0]].anchor));
            for (size_t i = 1; i < curve.size(); ++i) {
                engine::BezierConfig config;
                const size_t index = curve[i];
                if (closed && i + 1 == curve.size()) {
                    config.endPosition = all.front().anchor;
                    config.controlPoint1 = all.back().out;
                    config.controlPoint2 = all.front().in;
                } else {
                    // The entry stored before this point in the file, whatever curve it is on.
                    config.endPosition = all[index].anchor;
                    config.controlPoint1 = all[index > 0 ? index - 1 : 0].out;
                    config.controlPoint2 = all[index].in;
                }
                actions.push_back(engine::BezierTo::create(duration, config));
            }
        }
        result.push_back(actions);
    }
    return result;
}

void XFUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& start, const engine::Vec2& c1,
                             const engine::Vec2& c2, const engine::Vec2& end, float spacing, int samples) {
    samples = std::max(samples, 2);
    spacing = std::max(spacing, 1.0f);
    auto at = [&](float t) {
        const float u = 1 - t;
        return start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t);
    };
    float length = 0;
    engine::Vec2 previous = start;
    for (int i = 0; i < samples; ++i) {
        const engine::Vec2 p = at(static_cast<float>(i) / static_cast<float>(samples));
        length += previous.distance(p);
        previous = p;
    }
    const int n = static_cast<int>(length / spacing);
    for (int i = 0; i < n; ++i) out.push_back(at(static_cast<float>(i) / static_cast<float>(n)));
}

std::vector<std::vector<engine::Vec2>> XFUtils::readBezierPonitsFromPlist(const std::string& file, float spacing,
                                                                          int samples) {
    std::vector<std::vector<engine::Vec2>> result;
    for (const std::vector<BezierPoint>& curve : preReadBezierPlist(file)) {
        std::vector<engine::Vec2> points;
        if (curve.size() > 1) {
            for (size_t i = 0; i + 1 < curve.size(); ++i) {
                getPointVector(points, curve[i].anchor, curve[i].out, curve[i + 1].in, curve[i + 1].anchor, spacing,
                               samples);
            }
            points.push_back(curve.back().anchor);
        }
        result.push_back(points);
    }
    return result;
}
