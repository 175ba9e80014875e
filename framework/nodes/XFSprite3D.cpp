/*
 * Loads a model together with its texture and camera, hit-tests touches against a box in model
 * space, and runs model animations as engine actions. The box measured over the meshes at load
 * time feeds the size and content-rectangle methods, while touch tests and the debug lines both go
 * through getTouchAABB, so what is drawn is what can be hit. The file names and camera kept by
 * initWith are what clone uses to build the copy. Debug drawing relies on the scheduled update:
 * switching it on schedules the node, and each update draws the box afresh.
 */
#include "framework/nodes/XFSprite3D.h"

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/io/Files.h"
#include "framework/nodes/DrawNode3D.h"

using engine::AABB;
using engine::Rect;
using engine::Vec3;

namespace {

// The class name is put in front of the text, so a missing file a.b is logged as "XFSprite3D: no
// animation file a.b".
void logFailure(const std::string& what) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "XFSprite3D", what.c_str());
}

// Corners in the order DrawNode3D::drawCube joins them: c0..c3 the front face (z max), c4..c7
// the back face, c0 facing c7, c1 facing c6, c2 facing c5, c3 facing c4.
void boxCorners(const AABB& box, Vec3 out[8]) {
    const Vec3& lo = box.min;
    const Vec3& hi = box.max;
    // A box from (0,0,0) to (1,2,3) gives c0 = (0,2,3) and c7 = (0,2,0): facing corners differ
    // only in z. Changing this order would make drawCube join the wrong corners.
    out[0] = Vec3(lo.x, hi.y, hi.z);
    out[1] = Vec3(lo.x, lo.y, hi.z);
    out[2] = Vec3(hi.x, lo.y, hi.z);
    out[3] = Vec3(hi.x, hi.y, hi.z);
    out[4] = Vec3(hi.x, hi.y, lo.z);
    out[5] = Vec3(hi.x, lo.y, lo.z);
    out[6] = Vec3(lo.x, lo.y, lo.z);
    out[7] = Vec3(lo.x, hi.y, lo.z);
}

}  // namespace

XFSprite3D* XFSprite3D::create(const std::string& modelFile, engine::Camera* camera) {
    return create(modelFile, std::string(), camera);
}

XFSprite3D* XFSprite3D::create(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera) {
    auto* sprite = new XFSprite3D();
    // The sprite is not in the autorelease pool yet, so a failed init can delete it directly;
    // autorelease must stay after this check.
    if (!sprite->initWith(modelFile, textureFile, camera)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

XFSprite3D::XFSprite3D() = default;

XFSprite3D::~XFSprite3D() = default;

bool XFSprite3D::initWith(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera) {
    if (!init() || !initWithFile(modelFile, textureFile)) return false;
    m_modelFile = modelFile;
    m_textureFile = textureFile;
    // Merges the boxes of all meshes once, at load: meshes spanning x 0..2 and 1..5 give 0..5.
    // Meshes changed later do not alter this box, unlike the one from getAABB.
    for (size_t i = 0; i < getMeshCount(); ++i) m_modelBox.merge(getMeshByIndex(i)->getAABB());
    m_camera = camera;
    return true;
}

Vec3 XFSprite3D::getModelBoxSize() const {
    // Without any mesh extents there is nothing to subtract, so a default vector is answered.
    if (m_modelBox.isEmpty()) return Vec3();
    return m_modelBox.max - m_modelBox.min;
}

// ------------------------------------------------------------------------------- touch

void XFSprite3D::setCustomizeTouchAABB(const AABB& box) {
    // The box is copied and switched on by a separate flag; cancelling clears only the flag, and
    // getTouchAABB then falls back to the meshes.
    m_customBox = box;
    m_customBoxOn = true;
}

AABB XFSprite3D::getTouchAABB() const { return m_customBoxOn ? m_customBox : getAABB(); }

bool XFSprite3D::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    // The local reference holds the camera for the length of the test. With neither an own nor a
    // default camera there is no ray, and the touch misses.
    engine::RefPtr<engine::Camera> camera(m_camera ? m_camera.get() : engine::Camera::getDefaultCamera());
    if (!camera) return false;
    const engine::Vec2 point = touch->getLocation();
    // Depths 0 and 1 give the points under the touch on the near and far planes; the line from one
    // to the other is the ray in world space.
    const Vec3 nearPoint = camera->unproject(point, 0);
    const Vec3 farPoint = camera->unproject(point, 1);
    const engine::Ray ray(nearPoint, (farPoint - nearPoint).normalized());
    // The touch box is in model space, so it is brought into world space to meet the ray there.
    return ray.intersects(getTouchAABB().transformed(getNodeToWorldTransform()));
}

// ------------------------------------------------------------------------------- animation

engine::Action* XFSprite3D::playAnimation(const std::string& animationFile, const std::string& name, float from,
                                          float duration, int repeats, bool stopOthers) {
    // Models carry no animation data here, so the name picks nothing; the file must exist.
    (void)name;
    const std::string& file = animationFile.empty() ? m_modelFile : animationFile;
    if (!engine::Files::getInstance().exists(file)) {
        logFailure("no animation file " + file);
        return nullptr;
    }
    engine::ModelAnimation* animation = engine::ModelAnimation::create(from, duration);
    if (!animation) return nullptr;
    // Testing for values below 1 first also keeps negatives away from the unsigned cast, where -1
    // would become a huge repeat count.
    engine::Action* action = repeats < 1
                                 ? static_cast<engine::Action*>(engine::RepeatForever::create(animation))
                                 : static_cast<engine::Action*>(engine::Repeat::create(animation, unsigned(repeats)));
    if (!action) return nullptr;
    // Other actions are stopped only once the new one exists, so a missing file or a failed
    // creation leaves the running ones untouched.
    if (stopOthers) stopAllActions();
    return runAction(action);
}

engine::Action* XFSprite3D::playAnimation(float from, float duration, int repeats, bool stopOthers) {
    return playAnimation(std::string(), std::string(), from, duration, repeats, stopOthers);
}

// ------------------------------------------------------------------------------- debug lines

void XFSprite3D::setDebugDrawEnabled(bool enabled) {
    // Asking for the current state does nothing, which keeps a second draw node from being added
    // over the first.
    if (enabled == isDebugDrawEnabled()) return;
    if (enabled) {
        m_debugDraw = DrawNode3D::create();
        if (!m_debugDraw) return;
        addChild(m_debugDraw);
        // Draws at once, so the box is there before the first scheduled update.
        redrawDebugBox();
        scheduleUpdate();
    } else {
        unscheduleUpdate();
        // The pointer takes no reference of its own, so it is cleared together with the removal;
        // it also serves as the on/off state.
        removeChild(m_debugDraw);
        m_debugDraw = nullptr;
    }
}

void XFSprite3D::redrawDebugBox() {
    if (!m_debugDraw) return;
    // Old lines go first, so an empty box leaves nothing drawn. The corners need no transform
    // because the draw node is a child and inherits this node's.
    m_debugDraw->clear();
    const AABB box = getTouchAABB();
    if (box.isEmpty()) return;
    Vec3 corners[8];
    boxCorners(box, corners);
    m_debugDraw->drawCube(corners, engine::Color4F(0, 1, 0, 1));
}

void XFSprite3D::update(float dt) {
    // The engine's update runs first, so the box is read after it.
    engine::Sprite3D::update(dt);
    redrawDebugBox();
}

// ------------------------------------------------------------------------------- geometry

Rect XFSprite3D::getContentRectInNode() {
    // The z extent is dropped: a box from (-1,0,-2) to (3,5,2) gives origin (-1,0) and size 4 by
    // 5.
    if (m_modelBox.isEmpty()) return Rect();
    return Rect(m_modelBox.min.x, m_modelBox.min.y, m_modelBox.max.x - m_modelBox.min.x,
                m_modelBox.max.y - m_modelBox.min.y);
}

Rect XFSprite3D::getContentRectInWorld() {
    return engine::rectApplyTransform(getContentRectInNode(), getNodeToWorldTransform());
}

engine::Size XFSprite3D::getContentScaleSize() {
    const Rect r = getContentRectInNode();
    // The absolute value keeps a mirrored model's size positive: width 4 at scale -2 gives 8. Only
    // this node's own scale counts, not its parents'.
    return engine::Size(r.size.width * std::fabs(getScaleX()), r.size.height * std::fabs(getScaleY()));
}

// ------------------------------------------------------------------------------- cloning

XFBase* XFSprite3D::clone(bool withCallbacks, bool clonePlainNodes) {
    // The model is loaded again from its files, while the camera is shared and retained by both.
    XFSprite3D* copy = create(m_modelFile, m_textureFile, m_camera.get());
    if (!copy) return nullptr;
    XFBase::copyProperties(this, copy, withCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    // Box and flag are copied directly, because the setter would switch on a custom box that is
    // cancelled here.
    copy->m_customBox = m_customBox;
    copy->m_customBoxOn = m_customBoxOn;
    // The debug node is not a node kind that clones; the copy makes its own below.
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    if (isDebugDrawEnabled()) copy->setDebugDrawEnabled(true);
    return copy;
}

// ------------------------------------------------------------------------------- engine hooks

void XFSprite3D::onEnter() {
    // The framework's hook runs before the engine's, on entering as on leaving.
    doOnEnter();
    engine::Sprite3D::onEnter();
}

void XFSprite3D::onExit() {
    doOnExit();
    engine::Sprite3D::onExit();
}
