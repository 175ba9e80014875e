// The scene-graph node: tree, identity, placement, transforms and space conversions, colour and
// opacity with cascading, the life cycle (enter, exit, cleanup), per-node scheduling and actions.
// Relies on base/, the director's scheduler and action manager, and the event dispatcher (which
// drops a node's listeners when it is destroyed). GL thread only.
//
// Conventions: design units, origin bottom-left, y up; rotation in degrees, clockwise-positive.
// Node-to-parent = translate(position [+ anchor offset when the anchor is ignored]) x
// rotation/skew x scale x translate(-anchor in points).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// Flags passed down a visit.
enum : uint32_t { kFlagTransformDirty = 1u, kFlagContentSizeDirty = 2u };

// Ownership: a parent retains its children; the user object is retained (unless it is the node
// itself). Destruction releases the children (from a copy of the list), stops the node's
// actions, unschedules its timers and removes the listeners bound to it. Bad arguments (null
// child, a child that already has a parent, cycles) change nothing and log one line.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // ---- tree ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders children by local z, then order of arrival.
    virtual void sortAllChildren();

    Node* getParent() const { return m_parent; }
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    // Direct children only, first match.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // ---- identity ----
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    // Retained, unless it is the node itself.
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object);

    // ---- placement ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    // Normalised position in the parent's content size (resolved when added, without a parent).
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Answers the x scale.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Sets both rotation skews; answers rotation skew x.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationX; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return m_rotationX; }
    float getRotationSkewY() const { return m_rotationY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return m_globalZOrder; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    bool isRunning() const { return m_running; }

    // ---- transforms ----
    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle through node-to-parent.
    virtual Rect getBoundingBox() const;

    // ---- colour ----
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // Displayed = own x parent's displayed / 255 when the parent cascades, else own.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // Called when cascading is switched off: children show their own values again.
    virtual void disableCascadeOpacity();
    virtual void disableCascadeColor();
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return m_cameraMask; }

    // ---- drawing ----
    // Draws this node and its children: children with negative z, itself, the others.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Without a parent transform: the node's local transform under the top of the model-view stack.
    void visit();
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Helpers for overriding visits.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    const Mat4& getModelViewTransform() const { return m_modelViewTransform; }

    // ---- life cycle ----
    // Enter: running, actions and timers resumed, then the children enter in order.
    // Enter-transition-finished and exit-transition-start: the node, then its children.
    // Exit: actions and timers paused, not running, then the children exit.
    // Removal from a running parent: exit-transition-start, exit, then cleanup when asked.
    // Every traversal walks a retained snapshot of the children and skips a child that was
    // removed meanwhile, so callbacks may change the tree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops all actions and timers of the subtree.
    virtual void cleanup();
    virtual void update(float dt);

    // ---- scheduling (paused until the node is running) ----
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses and resumes this node's actions and timers.
    void pause();
    void resume();

    // ---- actions (paused until the node is running) ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

protected:
    void insertChild(Node* child, int localZOrder);
    void childrenAlloc();
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;  // retained
    bool m_reorderChildDirty = false;
    unsigned m_orderOfArrival = 0;

    std::string m_name;
    int m_tag = kInvalidTag;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    bool m_ignoreAnchorPointForPosition = false;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotationX = 0, m_rotationY = 0;
    float m_skewX = 0, m_skewY = 0;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    bool m_visible = true;
    bool m_running = false;
    bool m_enterTransitionFinished = false;

    mutable Mat4 m_transform;
    mutable bool m_transformDirty = true;  // m_transform needs recomputing
    bool m_transformUpdated = true;        // changed since the last visit
    bool m_contentSizeDirty = true;        // changed since the last visit
    Vec2 m_normalizedPosition;
    bool m_pendingNormalizedPosition = false;
    Mat4 m_modelViewTransform;

    uint8_t m_realOpacity = 255, m_displayedOpacity = 255;
    Color3B m_realColor, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;
    unsigned short m_cameraMask = 1;

    LiveCounter<ObjectKind::Node> m_live;
};

}  // namespace engine
