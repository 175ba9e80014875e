// ScriptedPlayer: plays a scene as a child would, through the real touch dispatcher of a
// HeadlessApp: presses a tool, drives its working point over a target's box in rows, holds still
// for the once-a-second check, releases, and waits for what the scene does next with a frame cap
// (a wait that runs out fails the test with what it waited for). It also reads nodes by layout
// name. Header-only; every scene test includes it.
//
// Promises: one move event at most every `maxStep` points (8 by default) with one frame between
// events; sweep rows at most `spacing` apart, each row crossing the whole box; the finger is moved
// so that the working point, not the finger, follows the path (the offset between them is
// measured after the press, once the tool has moved under the finger).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/touch/XFBase.h"

namespace scripted {

inline engine::Vec2 worldOf(engine::Node* node) {
    if (!node) return engine::Vec2();
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The node's bounding box in world space.
inline engine::Rect worldBox(engine::Node* node) {
    if (!node || !node->getParent()) return engine::Rect();
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 b =
        node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

inline bool isEnabled(engine::Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    return base && base->isEnabled();
}

// Where a finger touches a node: the middle of its touch area (its own touch rectangle where it
// has one, else its content), in world space.
inline engine::Vec2 touchPoint(engine::Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) {
        const engine::Rect box = worldBox(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    if (base->hasCustomizeTouchRect()) {
        const engine::Rect r = base->getCustomizeTouchRect();
        const engine::Vec2 middle(r.getMidX(), r.getMidY());
        const engine::Vec2 world = node->convertToWorldSpace(middle);
        engine::Touch probe(0, world);
        // The rectangle is in the node's space or in the world's.
        return base->containsTouchLocation(&probe) ? world : middle;
    }
    const engine::Rect r = base->getContentRectInWorld();
    return engine::Vec2(r.getMidX(), r.getMidY());
}

// The first node named `name` in the tree under `node` (itself included), depth first.
inline engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

// A button of a scene's album strip ("next", "back"): looked for from the strip's first photo
// outwards, so that it is found before a scene node of the same name.
inline engine::Node* stripButton(engine::Node* scene, const std::string& name) {
    engine::Node* photo = findByName(scene, "copy01");
    for (engine::Node* up = photo ? photo->getParent() : nullptr; up; up = up->getParent())
        if (engine::Node* found = findByName(up, name)) return found;
    return nullptr;
}

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::HeadlessApp& app, int touchId = 0) : m_app(app), m_id(touchId) {}

    float maxStep = 8.0f;

    // Steps frames until the predicate holds; after `maxFrames` it fails the test with `what`.
    bool waitUntil(const std::function<bool()>& predicate, int maxFrames, const std::string& what) {
        const engine::HeadlessApp::RunResult result = m_app.runUntil(predicate, maxFrames);
        if (!result) ADD_FAILURE() << "gave up waiting for " << what << " after " << maxFrames << " frames";
        return static_cast<bool>(result);
    }
    bool waitSeconds(double seconds) {
        m_app.step(static_cast<int>(seconds * 60 + 0.5));
        return true;
    }

    // Touch down at a world point and hold `frames` frames (a tool moves under the finger in 0.1 s).
    void press(const engine::Vec2& world, int frames = 7) {
        m_finger = world;
        m_down = true;
        m_path.clear();
        m_app.touchDown(m_id, world);
        m_app.step(frames);
    }
    // Presses the middle of a node.
    void press(engine::Node* node, int frames = 7) {
        const engine::Rect box = worldBox(node);
        press(engine::Vec2(box.getMidX(), box.getMidY()), frames);
    }
    // Moves the finger to a world point in steps of at most maxStep, one frame apart.
    void moveFingerTo(const engine::Vec2& to) {
        const engine::Vec2 d = to - m_finger;
        const int steps = std::max(1, static_cast<int>(std::ceil(d.length() / maxStep)));
        const engine::Vec2 from = m_finger;
        for (int i = 1; i <= steps; ++i) {
            m_finger = from + d * (static_cast<float>(i) / steps);
            m_app.touchMove(m_id, m_finger);
            m_path.push_back(m_finger);
            m_app.step();
        }
    }
    // Moves so that `point` (a node that follows the finger, such as a tool's working point)
    // lands on the world point.
    void movePointTo(engine::Node* point, const engine::Vec2& to) { moveFingerTo(to - (worldOf(point) - m_finger)); }

    // Drives `point` over the box in serpentine rows `spacing` apart (the first row on the box's
    // bottom edge, the last on its top), stopping early when `done` holds after a row.
    void sweep(engine::Node* point, const engine::Rect& box, float spacing, const std::function<bool()>& done = {}) {
        const engine::Vec2 offset = worldOf(point) - m_finger;
        const int rows = std::max(1, static_cast<int>(std::ceil(box.size.height / spacing)));
        for (int r = 0; r <= rows; ++r) {
            const float y = box.getMinY() + std::min(box.size.height, r * spacing);
            const bool leftToRight = r % 2 == 0;
            const engine::Vec2 a(leftToRight ? box.getMinX() : box.getMaxX(), y);
            const engine::Vec2 b(leftToRight ? box.getMaxX() : box.getMinX(), y);
            moveFingerTo(a - offset);
            moveFingerTo(b - offset);
            if (done && done()) return;
        }
    }
    // Keeps the finger still for `seconds` (the check runs once a second).
    void hold(double seconds) { m_app.step(static_cast<int>(seconds * 60 + 0.5)); }
    void release() {
        if (!m_down) return;
        m_app.touchUp(m_id, m_finger);
        m_down = false;
        m_app.step();
    }
    // Down and up at once at a point or a node's middle.
    void tap(const engine::Vec2& world) {
        m_app.touchDown(m_id, world);
        m_app.step();
        m_app.touchUp(m_id, world);
        m_app.step();
    }
    void tap(engine::Node* node) {
        const engine::Rect box = worldBox(node);
        tap(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    engine::Vec2 finger() const { return m_finger; }
    // The finger's points since the last press.
    const std::vector<engine::Vec2>& path() const { return m_path; }

private:
    engine::HeadlessApp& m_app;
    int m_id;
    engine::Vec2 m_finger;
    bool m_down = false;
    std::vector<engine::Vec2> m_path;
};

// Reads nodes of a layout by name.
class LayoutReader {
public:
    explicit LayoutReader(XFLayerJson* layout) : m_layout(layout) {}
    engine::Node* node(const std::string& name) const { return m_layout ? m_layout->getSubNode(name) : nullptr; }
    engine::Rect box(const std::string& name) const { return worldBox(node(name)); }
    bool visible(const std::string& name) const {
        engine::Node* n = node(name);
        return n && n->isVisible();
    }
    int opacity(const std::string& name) const {
        engine::Node* n = node(name);
        return n ? n->getOpacity() : -1;
    }
    bool enabled(const std::string& name) const { return isEnabled(node(name)); }

private:
    XFLayerJson* m_layout;
};

}  // namespace scripted
