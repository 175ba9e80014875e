/*
 * Keeps a tree of retained children and carries placement, colour, drawing and life cycle through
 * it. Setters only mark state as dirty; matrices are rebuilt when asked for and children are
 * sorted when visited, while displayed colour and opacity are pushed down at once. Adding a child
 * to a running node makes it enter immediately, and removal runs exit, cleanup and release in that
 * order. Callbacks may change the tree at these points, so walks that run them use a retained
 * snapshot. Timers and actions live in the director's scheduler and action manager, keyed by the
 * node and paused while it is not running.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {

// One counter for all nodes. It gives siblings with equal z a fixed order, the later one on top.
unsigned s_globalOrderOfArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Children held for the length of a traversal, so callbacks may change the tree.
std::vector<RefPtr<Node>> snapshotOf(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

// A parent value of 255 leaves the own value unchanged. The product is computed as int and rounded
// down: 128 under 128 gives 16384 / 255 = 64.
uint8_t scaleByte(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); }

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node set as its own user object was never retained by setUserObject, so it must not be
    // released here.
    if (m_userObject && m_userObject != this) m_userObject->release();
    m_userObject = nullptr;

    // The director may already be gone when the last nodes die, so it is only peeked at, and each
    // service is checked before it is told to forget this node.
    if (Director* director = Director::peekInstance()) {
        if (EventDispatcher* dispatcher = director->getEventDispatcher()) {
            dispatcher->removeEventListenersForTarget(this);
        }
        if (ActionManager* actions = director->getActionManager()) actions->removeAllActionsFromTarget(this);
        if (Scheduler* s = director->getScheduler()) s->unscheduleAllForTarget(this);
    }

    // Work on our own copy: a child's destructor may remove a sibling from this node.
    std::vector<Node*> children;
    children.swap(m_children);
    // All parent links are cut before the first release, so a child that outlives this node, or
    // looks up its parent while dying, does not reach a half-destroyed one.
    for (Node* child : children) child->m_parent = nullptr;
    // Balances the retain in insertChild.
    for (Node* child : children) child->release();
}

bool Node::init() { return true; }

// ---------------------------------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    if (!child) {
        log(kLogWarn, "engine", "Node::addChild: null child");
        return;
    }
    // Keeps the z order the child already has.
    addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log(kLogWarn, "engine", "Node::addChild: null child");
        return;
    }
    if (child->m_parent) {
        log(kLogWarn, "engine", "Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log(kLogWarn, "engine", "Node::addChild: a node cannot be its own child");
        return;
    }
    // Attaching an ancestor below its own descendant would close a loop, and walks along the
    // parent links, such as the one for the world transform, would never end.
    for (const Node* p = this; p; p = p->m_parent) {
        if (p == child) {
            log(kLogWarn, "engine", "Node::addChild: the child is an ancestor of this node");
            return;
        }
    }
    // The enter callbacks below may remove the child and with it the tree's reference, yet the
    // child is still read afterwards.
    RefPtr<Node> hold(child);
    insertChild(child, localZOrder);
    if (child->m_pendingNormalizedPosition) {
        // The parent link now exists, so the same setter resolves the stored fraction at once:
        // (0.5, 0.25) in a parent of 200 by 100 becomes (100, 25).
        child->m_pendingNormalizedPosition = false;
        child->setNormalizedPosition(child->m_normalizedPosition);
    }
    // 255 and white are the neutral values: without cascading, the child shows its own opacity and
    // colour.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
    // If this node is not running yet, the child enters later, together with it, from onEnter.
    if (m_running) {
        child->onEnter();
        // The child's enter may have removed it again.
        if (m_enterTransitionFinished && child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log(kLogWarn, "engine", "Node::addChild: null child");
        return;
    }
    // A child that has a parent is refused by the call below, so its tag must stay untouched as
    // well.
    if (!child->m_parent) child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log(kLogWarn, "engine", "Node::addChild: null child");
        return;
    }
    // As with the tag, a child that will be refused keeps its name.
    if (!child->m_parent) child->m_name = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the child list; detachChild or the destructor gives it back.
    child->retain();
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = s_globalOrderOfArrival++;
    child->markTransformDirty();
    // The child is simply appended; its proper place is found by sortAllChildren at the next
    // visit.
    m_reorderChildDirty = true;
}

// Reserves room only; the list stays as it is.
void Node::childrenAlloc() { m_children.reserve(4); }

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // While detachChild runs its callbacks, the child still names this node as parent but has left
    // the list. A second removal from such a callback ends here.
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Out of the list first, so a callback below that removes the child again finds nothing.
    // The parent link stays until the callbacks are done.
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    // The exit pair runs only for a running child, mirroring the enter pair.
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and timers survive, paused by onExit, and go on when it
    // is added to a running parent again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // This may delete the child, so it comes last.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (tag == kInvalidTag) {
        log(kLogWarn, "engine", "Node::removeChildByTag: invalid tag");
        return;
    }
    // Only the first match is removed; others with the same tag stay.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (name.empty()) {
        log(kLogWarn, "engine", "Node::removeChildByName: empty name");
        return;
    }
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const auto children = snapshotOf(m_children);
    // An exit callback may already have removed a sibling or moved it elsewhere, hence the parent
    // check. Children added by such callbacks are not in the snapshot and stay.
    for (const auto& child : children) {
        if (child->m_parent == this) removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) {
        log(kLogWarn, "engine", "Node::reorderChild: not a child of this node");
        return;
    }
    child->m_localZOrder = localZOrder;
    // The fresh arrival number puts the child above siblings of equal z, even when its z does not
    // change. setLocalZOrder, in contrast, keeps the old number.
    child->m_orderOfArrival = s_globalOrderOfArrival++;
    m_reorderChildDirty = true;
}

void Node::sortAllChildren() {
    // Any number of additions and z changes between two visits costs one sort.
    if (!m_reorderChildDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        // Lower z comes first, then earlier arrival. Children given as (z, arrival) of (1, 5), (0,
        // 9) and (1, 3) end up as (0, 9), (1, 3), (1, 5).
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    // Looks at direct children only. With a shared tag, the first in the current list order wins,
    // and sorting can change that order.
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

void Node::setUserObject(Ref* object) {
    if (object == m_userObject) return;
    // The new object is retained before the old one is released, in case the old one holds the
    // last reference to it. The node itself is not retained, since it would then keep itself alive
    // for good.
    if (object && object != this) object->retain();
    Ref* old = m_userObject;
    m_userObject = object;
    if (old && old != this) old->release();
}

// ----------------------------------------------------------------------------------- placement

void Node::markTransformDirty() {
    // Two flags because they are cleared at different times: the first when the matrix is rebuilt,
    // the second when a visit has reported the change. Asking for the matrix between frames
    // therefore does not hide the move from the next visit.
    m_transformDirty = true;
    m_transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (position == m_position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& p) {
    if (!m_parent) {
        // Resolved against the parent's size when the node is added.
        m_normalizedPosition = p;
        m_pendingNormalizedPosition = true;
        return;
    }
    const Size& size = m_parent->getContentSize();
    // Resolved once into a plain position; a later resize of the parent does not move the node.
    setPosition(Vec2(p.x * size.width, p.y * size.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == m_anchorPoint) return;
    m_anchorPoint = anchor;
    // The anchor in points is a product of anchor and content size, so both setters have to
    // refresh it. It also shifts the matrix, hence the dirty mark.
    m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchorPointForPosition) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    // Reported to the whole subtree as a flag at the next visit.
    m_contentSizeDirty = true;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    // Equal angles turn the node rigidly; setting only one of them shears it.
    m_rotationX = m_rotationY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    m_rotationX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    m_rotationY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    // The order is kept in the parent's list, so it is the parent that has to sort again.
    if (m_parent) m_parent->m_reorderChildDirty = true;
}

// Plays no part in sorting siblings, so nothing is marked dirty.
void Node::setGlobalZOrder(float z) { m_globalZOrder = z; }

void Node::setVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    // While the node was hidden, visit() skipped it and it missed its ancestors' change flags.
    // Marking it makes the next visit report a change to the whole subtree.
    if (visible) markTransformDirty();
}

// ---------------------------------------------------------------------------------- transforms

const Mat4& Node::getNodeToParentTransform() const {
    // The matrix is kept until a setter marks it dirty, so repeated calls in one frame are cheap.
    if (!m_transformDirty) return m_transform;

    // Linear part: rotation skews (clockwise-positive, so the angles are negated for the
    // counter-clockwise maths), then plain skews, then scale. Rotation skew x turns the y axis,
    // rotation skew y the x axis.
    const float rx = -degreesToRadians(m_rotationX);
    const float ry = -degreesToRadians(m_rotationY);
    // A rotation of 90 gives cosines of 0 and sines of -1: the x axis maps to (0, -1) and the y
    // axis to (1, 0), a clockwise quarter turn with y up.
    const float cx = std::cos(rx), sx = std::sin(rx);
    const float cy = std::cos(ry), sy = std::sin(ry);
    // Rotation: x axis -> (cy, sy), y axis -> (-sx, cx).
    float a = cy, b = sy, c = -sx, d = cx;
    if (m_skewX != 0 || m_skewY != 0) {
        // Skew: x axis -> (1, tan skewY), y axis -> (tan skewX, 1).
        const float tx = std::tan(degreesToRadians(m_skewX));
        const float ty = std::tan(degreesToRadians(m_skewY));
        // The skew is multiplied in on the right, so it acts on a point before the rotation does.
        // Results go to new names because each line still needs the old values.
        const float a2 = a + c * ty, b2 = b + d * ty;
        const float c2 = a * tx + c, d2 = b * tx + d;
        a = a2, b = b2, c = c2, d = d2;
    }
    // Scaling whole columns applies the scale first, along the node's own axes.
    a *= m_scaleX, b *= m_scaleX;
    c *= m_scaleY, d *= m_scaleY;

    Vec2 origin = m_position;
    // Adding the anchor here cancels its subtraction below when the node is not turned, skewed or
    // scaled. For a 100 by 50 node with a centred anchor at (10, 20), the translation is (-40, -5)
    // normally and (10, 20) with the anchor ignored.
    if (m_ignoreAnchorPointForPosition) origin += m_anchorPointInPoints;
    const Vec2 ap = m_anchorPointInPoints;
    // Chosen so that the anchor point lands exactly on the origin whatever the linear part is;
    // rotation and scale thus happen around the anchor.
    const float tx = origin.x - (a * ap.x + c * ap.y);
    const float ty = origin.y - (b * ap.x + d * ap.y);

    Mat4& m = m_transform;
    m.setIdentity();
    // Columns lie one after another: the x axis in 0 and 1, the y axis in 4 and 5, the translation
    // in 12 and 13.
    m.m[0] = a, m.m[1] = b;
    m.m[4] = c, m.m[5] = d;
    m.m[12] = tx, m.m[13] = ty;
    m_transformDirty = false;
    return m_transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor is multiplied in from the left, nearest first. The product is not cached, so
    // every call walks up to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the bottom-left corner: in a 100 by 50 node with a
    // centred anchor, the node-space point (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the zero point instead of being read.
    if (!touch) return Vec2::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    if (!touch) return Vec2::ZERO;
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers the node's own content size; children are
    // not counted.
    return rectApplyTransform(Rect(0, 0, m_contentSize.width, m_contentSize.height), getNodeToParentTransform());
}

// -------------------------------------------------------------------------------------- colour

void Node::setOpacity(uint8_t opacity) {
    // The value that was set is kept apart from the displayed one, so it survives changes in the
    // parent: 128 under a parent displayed at 128 shows as 64 and returns to 128 once the parent
    // is at 255.
    m_realOpacity = opacity;
    updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = scaleByte(m_realOpacity, parentOpacity);
    // The walk down stops at a node that does not cascade; its children do not depend on it.
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled on its own, with white as the neutral parent colour.
    m_displayedColor = Color3B(scaleByte(m_realColor.r, parentColor.r), scaleByte(m_realColor.g, parentColor.g),
                               scaleByte(m_realColor.b, parentColor.b));
    if (m_cascadeColor) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == m_cascadeOpacity) return;
    m_cascadeOpacity = enabled;
    if (enabled) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    } else {
        // The children lose the parent's share and show their own opacity again.
        disableCascadeOpacity();
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == m_cascadeColor) return;
    m_cascadeColor = enabled;
    if (enabled) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    } else {
        disableCascadeColor();
    }
}

void Node::disableCascadeOpacity() {
    for (Node* child : m_children) child->updateDisplayedOpacity(255);
}

void Node::disableCascadeColor() {
    for (Node* child : m_children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    // Written once, not inherited: children added later keep their own mask.
    m_cameraMask = mask;
    if (applyChildren) {
        for (Node* child : m_children) child->setCameraMask(mask, true);
    }
}

// ------------------------------------------------------------------------------------- drawing

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // Flags gather on the way down, so a change in any ancestor reaches all visited descendants.
    uint32_t flags = parentFlags;
    if (m_transformUpdated) flags |= kFlagTransformDirty;
    if (m_contentSizeDirty) flags |= kFlagContentSizeDirty;
    m_modelViewTransform = parentTransform * getNodeToParentTransform();
    // Cleared only after being copied into the flags, so one change is reported in one visit.
    m_transformUpdated = false;
    m_contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hides the whole subtree. The dirty marks stay set for the visit after the node is shown
    // again.
    if (!m_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);

    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStack::ModelView);
    // Keeps the director's matrix in step with the node being drawn; the pop at the end restores
    // the caller's matrix.
    director->loadMatrix(MatrixStack::ModelView, m_modelViewTransform);

    // Must come before the snapshot, as the loops below rely on ascending z.
    sortAllChildren();
    const auto children = snapshotOf(m_children);
    size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it; the second loop
    // goes on from the same index. With z values -1, 0 and 2, the order is -1, the node, 0, 2.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) {
        // Drawing a sibling may have removed this child. The snapshot keeps it alive, but it is no
        // longer drawn here.
        if (children[i]->m_parent == this) children[i]->visit(renderer, m_modelViewTransform, flags);
    }
    draw(renderer, m_modelViewTransform, flags);
    for (; i < children.size(); ++i) {
        if (children[i]->m_parent == this) children[i]->visit(renderer, m_modelViewTransform, flags);
    }

    director->popMatrix(MatrixStack::ModelView);
}

void Node::visit() {
    Director* director = Director::getInstance();
    // Held by value, because the visit pushes onto the same stack.
    const Mat4 top = director->getMatrix(MatrixStack::ModelView);
    visit(director->getRenderer(), top, kFlagTransformDirty);
}

void Node::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)renderer;
    (void)transform;
    (void)flags;
}

// ---------------------------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their callbacks enters through
    // addChild. The check on m_running below keeps a child from entering twice.
    m_running = true;
    resume();
    const auto children = snapshotOf(m_children);
    for (const auto& child : children) {
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so a child added from a callback below gets its own notice from addChild; it is
    // not in the snapshot.
    m_enterTransitionFinished = true;
    const auto children = snapshotOf(m_children);
    for (const auto& child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    // Changes no state: the nodes are still running, and onExit follows separately.
    const auto children = snapshotOf(m_children);
    for (const auto& child : children) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks does not enter
    // a node that is leaving.
    m_running = false;
    m_enterTransitionFinished = false;
    const auto children = snapshotOf(m_children);
    for (const auto& child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    // Drops actions and timers for the whole subtree, whether or not the nodes are running.
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = snapshotOf(m_children);
    for (const auto& child : children) child->cleanup();
}

void Node::update(float dt) { (void)dt; }

// ---------------------------------------------------------------------------------- scheduling

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// Something scheduled on a node that is not running starts out paused, and the resume in onEnter
// sets it going. The same holds for timers and actions below.
void Node::scheduleUpdateWithPriority(int priority) { scheduler()->scheduleUpdate(this, priority, !m_running); }

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    // The shorter forms all end in the five-argument overload, so the paused rule is kept in one
    // place.
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

// The key is looked up together with this node, so different nodes can use the same key.
void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::pause() {
    // Timers and actions stop together. This touches only this node; children are paused by their
    // own onExit.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// ------------------------------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log(kLogWarn, "engine", "Node::runAction: null action");
        return nullptr;
    }
    // Returned to the caller, so that creating, starting and storing an action fit in one
    // expression.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The action alone identifies what to stop; this node is not passed along.
    if (action) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (tag == kInvalidTag) {
        log(kLogWarn, "engine", "Node::stopActionByTag: invalid tag");
        return;
    }
    // Limited to this node's actions, unlike a search over all targets.
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (tag == kInvalidTag) {
        log(kLogWarn, "engine", "Node::stopAllActionsByTag: invalid tag");
        return;
    }
    actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    // A lookup with the invalid tag quietly finds nothing, while the stopping calls above log a
    // warning.
    if (tag == kInvalidTag) return nullptr;
    return actionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return actionManager()->getNumberOfRunningActionsByTag(this, tag);
}

}  // namespace engine
