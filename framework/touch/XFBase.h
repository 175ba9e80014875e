// XFBase: the behaviour every framework node carries beside its engine node (XFLayer, XFSprite and
// the classes built on them). Two halves in one class:
// - touch (XFBase.cpp): registration with the event dispatcher, which touches a node accepts,
//   click versus drag, dragging the node, double click, two-finger pinch and twist, the pressed
//   effect, ending a touch from code, and the callbacks raised with an XFTouchEvent;
// - state and actions (XFBaseStateAndActions.cpp): canned actions (fades into the children, move in and out,
//   delays, repeats), saved copies of node properties, enable and grey modes, following another
//   node, conversions between node spaces, user data, copying properties and cloning.
// Relies on engine/scene (Node), engine/events (dispatcher, listeners, touches), engine/director
// (director, scheduler, view), engine/actions and the XFUtils helpers. GL thread only.
//
// A node class derives from its engine node class first and from XFBase second (so the engine
// node outlives the XFBase part during destruction), calls doOnEnter() first thing in its engine
// enter hook and doOnExit() first thing in its exit hook.
//
// Safety rules beyond the plain flow:
// - every touch handler holds a reference to its node for the length of the call, so a callback
//   may remove (and release) its own node;
// - a node that owns the one moving touch hands it back when it leaves the running scene and when
//   it is destroyed, whatever its auto-registration;
// - the destructor removes every listener the node still has;
// - the followed node and the nodes of the show and hide actions are held weakly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/touch/XFTouchEvent.h"

namespace engine {
class Action;
class Event;
class EventListenerCustom;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

using XFTouchAbleCallback = std::function<bool(engine::Node*, XFTouchEvent*)>;
using XFTouchCallback = std::function<void(engine::Node*, XFTouchEvent*)>;
using XFSelectedCallback = std::function<void(engine::Node*, bool)>;

class XFBase {
public:
    // Kinds answered by getXFInstanceType().
    enum XFInstanceType {
        kXFTypeNone = 0,
        kXFTypeSprite = 1,
        kXFTypeLayer = 2,
        kXFTypeSkeleton = 3,
        kXFTypeSprite3D = 4
    };

    // Custom event: every node with a touch listener ends its touch in progress.
    static constexpr const char* kEventInterstitialStarted = "_tqInterstitialStartedXFBase";
    // Local z meaning "the source node's own local z" in cloneToNode.
    static constexpr int kCloneKeepLocalZ = -99999;
    // Opacity codes of runActionFadeTo.
    static constexpr int kFadeToCurrentOpacity = -1;
    static constexpr int kFadeToSavedOpacity = -2;

    // The id of the touch that last began on a framework node and has not ended; -1 when none.
    static int s_globalMovingTouchId;

    XFBase();
    virtual ~XFBase();
    XFBase(const XFBase&) = delete;
    XFBase& operator=(const XFBase&) = delete;

    // The engine node carrying this part (never null for a constructed node class).
    engine::Node* nodeInstance() const;
    // The framework part of a node; null for null or a plain engine node.
    static XFBase* convertToXFBase(engine::Node* node);
    // 1 sprite, 2 layer, 3 skeleton, 4 3D sprite, 0 otherwise (plain nodes and null).
    static int nodeXFInstanceType(engine::Node* node);
    virtual int getXFInstanceType() const { return kXFTypeNone; }

    // ================================================================ touch: hooks
    // The base versions call the matching callback; touch-able and will-move-to answer true when
    // their callback is empty.
    virtual bool doEventTouchAble(engine::Node* node, XFTouchEvent* event);
    virtual void doEventClick(engine::Node* node, XFTouchEvent* event);
    virtual void doEventDblClick(engine::Node* node, XFTouchEvent* event);
    virtual bool doEventWillMoveTo(engine::Node* node, XFTouchEvent* event);
    virtual void doEventMoving(engine::Node* node, XFTouchEvent* event);
    virtual void doEventMoveEnded(engine::Node* node, XFTouchEvent* event);
    virtual void doEventSelected(engine::Node* node, bool selected);
    virtual void doEventTouchEnded(engine::Node* node, XFTouchEvent* event);
    virtual void doEventTouchCancelled(engine::Node* node, XFTouchEvent* event);
    // Node classes call these from their engine enter and exit hooks (before the engine's own).
    virtual void doOnEnter();
    virtual void doOnExit();

    // ================================================================ touch: configuration
    virtual int64_t getDoubleClickSpeed() const { return m_doubleClickSpeed; }
    virtual void setDoubleClickSpeed(int64_t ms) { m_doubleClickSpeed = ms; }
    virtual bool getClickEffect() const { return m_clickEffect; }
    virtual void setClickEffect(bool on) { m_clickEffect = on; }
    virtual bool getHorizontalMove() const { return m_horizontalMove; }
    virtual void setHorizontalMove(bool on) { m_horizontalMove = on; }
    virtual bool getVerticalMove() const { return m_verticalMove; }
    virtual void setVerticalMove(bool on) { m_verticalMove = on; }
    virtual bool getMoveEffect() const { return m_moveEffect; }
    virtual void setMoveEffect(bool on) { m_moveEffect = on; }
    // Bounds of the dragged position in the parent's space; zero width and height: unbounded.
    virtual engine::Rect getMoveAbleRect() const { return m_moveAbleRect; }
    virtual void setMoveAbleRect(const engine::Rect& rect) { m_moveAbleRect = rect; }
    virtual float getZoomMinScale() const { return m_zoomMinScale; }
    virtual void setZoomMinScale(float scale) { m_zoomMinScale = scale; }
    virtual float getZoomMaxScale() const { return m_zoomMaxScale; }
    virtual void setZoomMaxScale(float scale) { m_zoomMaxScale = scale; }
    virtual bool getEffectOpacityEnabled() const { return m_effectOpacityEnabled; }
    virtual void setEffectOpacityEnabled(bool on) { m_effectOpacityEnabled = on; }
    virtual uint8_t getEffectOpacity() const { return m_effectOpacity; }
    virtual void setEffectOpacity(uint8_t opacity) { m_effectOpacity = opacity; }
    virtual bool getEffectColorEnabled() const { return m_effectColorEnabled; }
    virtual void setEffectColorEnabled(bool on) { m_effectColorEnabled = on; }
    virtual engine::Color3B getEffectColor() const { return m_effectColor; }
    virtual void setEffectColor(const engine::Color3B& color) { m_effectColor = color; }
    virtual bool getTouchOneNodeOnce() const { return m_touchOneNodeOnce; }
    virtual void setTouchOneNodeOnce(bool on) { m_touchOneNodeOnce = on; }

    // ================================================================ touch: registration
    // Adds the missing listeners of the kinds asked for (and, with the one-by-one listener, the
    // listener of kEventInterstitialStarted): fixed priority when the touch priority is not 0,
    // else scene-graph priority on the node.
    virtual void addTouchEventListener(bool oneByOne, bool allAtOnce);
    // With auto-registration on: addTouchEventListener(click- or move-able, zoom- or rotate-able).
    virtual void autoAddTouchEventListener();
    // Removes and forgets all three listeners.
    virtual void removeTouchEventListener();
    void setAutoRegisterTouchEventListener(bool on, bool withChildren);
    bool isAutoRegisterTouchEventListener() const { return m_autoRegister; }
    // Refused (nothing changes) while the priority is 0 and a listener exists.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchSwallowsTouches(bool swallow);
    bool isTouchSwallowsTouches() const { return m_swallowTouches; }
    bool hasTouchEventListener() const { return m_oneByOne || m_allAtOnce; }

    // ================================================================ touch: abilities
    // Turning an ability on registers the listeners when the node is running; turning it off
    // removes nothing (the listener stays and refuses touches).
    void setClickAble(bool on);
    void setMoveAble(bool on);
    // Also makes the node click-able; `reanchor` is shared by zoom and rotate.
    void setZoomAble(bool on, bool reanchor = false);
    void setRotateAble(bool on, bool reanchor = false);
    bool isClickAble() const { return m_clickAble; }
    bool isMoveAble() const { return m_moveAble; }
    bool isZoomAble() const { return m_zoomAble; }
    bool isRotateAble() const { return m_rotateAble; }
    void setRelativeMove(bool on) { m_relativeMove = on; }
    bool isRelativeMove() const { return m_relativeMove; }
    // Off (the default): a node that is hidden, or clipped away where the touch lands by an
    // enclosing clipping XFLayer, takes no touch. On: it is touched where it lies.
    void setInvisibleTouchAble(bool on) { m_invisibleTouchAble = on; }
    bool isInvisibleTouchAble() const { return m_invisibleTouchAble; }

    // ================================================================ touch: area
    void setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace);
    engine::Rect getCustomizeTouchRect() const { return m_customTouchRect; }
    bool hasCustomizeTouchRect() const { return m_customTouchRectOn; }
    void cancelCustomizeTouchRect() { m_customTouchRectOn = false; }
    // A hole in the custom area (same space as the area).
    void setCustomizeHollowTouchRect(const engine::Rect& rect);
    engine::Rect getCustomizeHollowTouchRect() const { return m_hollowTouchRect; }
    void cancelCustomizeHollowTouchRect() { m_hollowTouchRectOn = false; }
    virtual bool containsTouchLocation(engine::Touch* touch);

    // ================================================================ touch: pressed look
    // The image variant shown while pressed or selected: separator and suffix (a separator
    // starting with "|" makes the suffix a whole file name); `async` is passed to the reload.
    void setSelectedSpriteSuffix(const std::string& separator, const std::string& suffix, bool async);
    void setSelectedFileName(const std::string& name) { setSelectedSpriteSuffix("|", name, false); }
    bool hasSelectedSpriteSuffix() const { return !m_selectedSeparator.empty(); }
    const std::string& getSelectedSpriteSeparator() const { return m_selectedSeparator; }
    const std::string& getSelectedSpriteSuffix() const { return m_selectedSuffix; }
    // The disabled look, applied by the sprite classes.
    void setDisabledSpriteSuffix(const std::string& separator, const std::string& suffix);
    void setDisabledFileName(const std::string& name) { setDisabledSpriteSuffix("|", name); }
    bool hasDisabledSpriteSuffix() const { return !m_disabledSeparator.empty(); }
    const std::string& getDisabledSpriteSeparator() const { return m_disabledSeparator; }
    const std::string& getDisabledSpriteSuffix() const { return m_disabledSuffix; }
    void setNormalFileName(const std::string& name) { m_normalFileName = name; }
    const std::string& getNormalFileName() const { return m_normalFileName; }
    // Effect off: no click or move effect, no colour or opacity change, white and 255.
    void noClickMoveEffect();
    // Effect on with grey and opacity 180.
    void defaultClickMoveEffect();
    // Stores the selection, shows or clears the pressed look and raises the selected callback.
    void setIsSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // ================================================================ touch: from code
    // The release runs on the next tick with a copy of the touch (callbacks included); the
    // finger's later moves and real release are ignored. Null: nothing.
    void endThisTouch(engine::Touch* touch);
    // Ends the touch at once without callbacks. The touch may be null.
    void cancelThisTouch(engine::Touch* touch);
    bool isClick() const { return m_isClick; }
    void setIsClick(bool click) { m_isClick = click; }
    bool isTouching() const { return m_touching; }
    int getCurrentTouchId() const { return m_currentTouchId; }

    // ================================================================ touch: callbacks
    // Setting a will-move-to, moving or move-ended callback makes the node move-able exactly
    // while one of them is set; a click or double-click callback likewise click-able.
    void setOnTouchAble(XFTouchAbleCallback cb) { m_onTouchAble = std::move(cb); }
    void setOnWillMoveTo(XFTouchAbleCallback cb);
    void setOnMoving(XFTouchCallback cb);
    void setOnMoveEnded(XFTouchCallback cb);
    void setOnClick(XFTouchCallback cb);
    const XFTouchCallback& getOnClick() const { return m_onClick; }
    void setOnDoubleClick(XFTouchCallback cb);
    void setOnTouchEnded(XFTouchCallback cb) { m_onTouchEnded = std::move(cb); }
    void setOnTouchCancelled(XFTouchCallback cb) { m_onTouchCancelled = std::move(cb); }
    void setOnSelected(XFSelectedCallback cb) { m_onSelected = std::move(cb); }

    // ================================================================ touch: handlers
    // Called by the listeners; public so that subclasses and tests can drive them.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    virtual int getAnimationActionTag() const { return m_animationActionTag; }
    virtual void setAnimationActionTag(int tag) { m_animationActionTag = tag; }

    // ================================================================ node classes fill these
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual engine::Size getContentScaleSize() = 0;
    virtual engine::Rect getContentRectInWorld() = 0;
    virtual engine::Rect getContentRectInNode() = 0;
    // A new node of the same class (autoreleased), or null when it cannot be made.
    virtual XFBase* clone(bool withCallbacks, bool clonePlainNodes) = 0;
    virtual void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) = 0;

    // ================================================================ services: colour
    // Sets the value on the node and, unless the node cascades it, on every child (framework
    // children recursively through this operation, plain children by their setter).
    virtual void setOpacityAndChildren(uint8_t opacity);
    virtual void setColorAndChildren(const engine::Color3B& color);

    // ================================================================ services: actions
    // Durations and delays in seconds. `opacity` is 0..255 or a code (kFadeTo...). `depth` limits
    // how many levels below the node are made visible; the fade reaches the whole subtree.
    virtual void runActionFadeTo(float duration, int opacity, float delay = 0, bool show = true, int depth = 0,
                                 bool stopActions = true);
    virtual void runActionFadeIn(float duration, float delay = 0, bool show = true, int depth = 0,
                                 bool stopActions = true);
    virtual void runActionFadeInCurrentOpacity(float duration, float delay = 0, bool show = true, int depth = 0,
                                               bool stopActions = true);
    virtual void runActionFadeInSavedOpacity(float duration, float delay = 0, bool show = true, int depth = 0,
                                             bool stopActions = true);
    virtual void runActionFadeOut(float duration, float delay = 0, bool hide = true, int depth = 0,
                                  bool stopActions = true);
    virtual void runActionMoveIn(float duration, const engine::Vec2& offset, float delay = 0);
    // The node ends hidden at the position it had before.
    virtual void runActionMoveOut(float duration, const engine::Vec2& offset, float delay = 0);
    virtual void runActionMoveTo(float duration, const engine::Vec2& position, float delay = 0);
    virtual void runActionDelayRemoveSelf(float delay);
    // The usual way to run code later on a node; removing the node with clean-up cancels it.
    // Each answers the action run (owned by the node's action manager).
    virtual engine::Action* runActionDelay(float delay, std::function<void()> callback);
    virtual engine::Action* runActionRepeat(float interval, unsigned int times, std::function<void()> callback);
    virtual engine::Action* runActionRepeatForever(float interval, std::function<void()> callback);

    // ================================================================ services: saved properties
    void saveCurrentPosition();
    void saveCurrentScale();
    void saveCurrentRotation();
    void saveCurrentZOrder();
    void saveCurrentGlobalZOrder();
    void saveCurrentVisible();
    void saveCurrentOpacity();
    // With children: the whole framework subtree.
    void saveCurrentEnabled(bool withChildren);
    // Position, rotation, scale, local z, global z, visible, enabled (this node) and opacity.
    void saveCurrentProperties();
    // Above 0 s animated, otherwise at once.
    void restoreSavedPosition(float duration = 0);
    void restoreSavedScale(float duration = 0);
    void restoreSavedRotation(float duration = 0);
    void restoreSavedOpacity(float duration = 0);
    // Sequence: enable (before), delay, move to the saved position, enable (after), callback.
    void restoreSavedPosition(float duration, bool enabledBefore, bool enabledAfter, bool withChildren, float delay,
                              std::function<void()> callback);
    void restoreSavedZOrder();
    void restoreSavedGlobalZOrder();
    void restoreSavedVisible();
    // With children: the whole framework subtree.
    void restoreSavedEnabled(bool withChildren);
    // With children: the direct framework children only.
    void setSavedEnabled(bool enabled, bool withChildren);

    const engine::Vec2& getSavedPosition() const { return m_savedPosition; }
    void setSavedPosition(const engine::Vec2& p) { m_savedPosition = p; }
    float getSavedScale() const { return m_savedScaleX; }
    float getSavedScaleX() const { return m_savedScaleX; }
    float getSavedScaleY() const { return m_savedScaleY; }
    void setSavedScaleX(float s) { m_savedScaleX = s; }
    void setSavedScaleY(float s) { m_savedScaleY = s; }
    float getSavedRotation() const { return m_savedRotation; }
    void setSavedRotation(float r) { m_savedRotation = r; }
    int getSavedZOrder() const { return m_savedZOrder; }
    void setSavedZOrder(int z) { m_savedZOrder = z; }
    int getSavedGlobalZOrder() const { return m_savedGlobalZOrder; }
    void setSavedGlobalZOrder(int z) { m_savedGlobalZOrder = z; }
    bool getSavedVisible() const { return m_savedVisible; }
    void setSavedVisible(bool v) { m_savedVisible = v; }
    uint8_t getSavedOpacity() const { return m_savedOpacity; }
    void setSavedOpacity(uint8_t o) { m_savedOpacity = o; }
    bool getSavedEnabled() const { return m_savedEnabled; }

    // ================================================================ services: modes
    // Stores the flag; with children, the whole framework subtree. The look is the sprite
    // classes' business (the disabled image).
    virtual void setEnabled(bool enabled, bool withChildren = false);
    virtual bool isEnabled() const { return m_enabled; }
    // Grey drawing of the node; with children, framework children recursively and plain sprite
    // children.
    virtual void setGrayEnabled(bool gray, bool withChildren = false);
    virtual bool isGrayEnabled() const { return m_grayEnabled; }

    // ================================================================ services: following
    // Follows `node` every frame (position plus offset, optionally scale and rotation); null
    // stops. The followed node is held weakly: once it is destroyed following stops.
    void followNode(engine::Node* node, const engine::Vec2& offset = engine::Vec2(), bool followScale = false,
                    bool followRotation = false);
    engine::Node* getFollowingNode() const;

    // ================================================================ services: spaces
    // Need a parent (nothing happens without one).
    void setPositionWorld(const engine::Vec2& world);
    void setPositionFromNode(engine::Node* other);
    engine::Vec2 getPositionWorld() const;
    engine::Vec2 getPositionInNode(engine::Node* other) const;
    engine::Vec2 getPositionFromNode(engine::Node* other) const;
    engine::Vec2 getScaleFromNode(engine::Node* other) const;
    engine::Vec2 getScaleInNode(engine::Node* other) const;
    float getRotationFromNode(engine::Node* other) const;
    engine::Vec2 getRotationFromNodeXY(engine::Node* other) const;
    float getRotationInNode(engine::Node* other) const;
    engine::Vec2 getRotationInNodeXY(engine::Node* other) const;

    // ================================================================ services: user data
    void setUserTag(float tag) { m_userTag = tag; }
    float getUserTag() const { return m_userTag; }
    void setUserString(const std::string& s) { m_userString = s; }
    const std::string& getUserString() const { return m_userString; }
    // Retained while held.
    void setUserRef(engine::Ref* ref) { m_userRef = ref; }
    engine::Ref* getUserRef() const { return m_userRef.get(); }

    // ================================================================ services: cloning
    static void copyProperties(XFBase* from, XFBase* to, bool withCallbacks);
    // Clones each framework child (and, with clonePlainNodes, the plain kinds that can be
    // copied) into `to`, keeping local z and tag.
    static void cloneSubNodes(engine::Node* from, engine::Node* to, bool withCallbacks, bool clonePlainNodes);
    // A clone placed in `target` so that it looks the same on screen; localZ kCloneKeepLocalZ keeps
    // the source's local z. Null when the clone cannot be made or the target is null.
    XFBase* cloneToNode(engine::Node* target, int localZ, bool withCallbacks, bool clonePlainNodes);

protected:
    // Pressed look on or off (selected suffix image, colour, opacity).
    void setEffect(bool on);
    bool showsPressedEffect() const;
    // Back to idle; hands back the moving touch when this node owns it.
    void resetTouchState();
    XFTouchEvent makeTouchEvent(engine::Touch* touch);
    engine::Vec2 toParentSpace(const engine::Vec2& world) const;
    void followUpdate();

private:
    void recomputeClickAble();
    void recomputeMoveAble();
    void onInterstitialStarted();
    void releaseOwnership();

    mutable engine::Node* m_node = nullptr;  // cached cross-cast of this

    // ---- touch configuration
    bool m_clickAble = false;
    bool m_moveAble = false;
    bool m_zoomAble = false;
    bool m_rotateAble = false;
    bool m_pinchReanchor = false;
    bool m_swallowTouches = true;
    int m_touchPriority = 0;
    bool m_autoRegister = true;
    bool m_invisibleTouchAble = false;
    bool m_touchOneNodeOnce = true;
    bool m_relativeMove = true;
    bool m_horizontalMove = true;
    bool m_verticalMove = true;
    engine::Rect m_moveAbleRect;
    int64_t m_doubleClickSpeed = 250;
    float m_zoomMinScale = 0.5f;
    float m_zoomMaxScale = 2.0f;
    bool m_clickEffect = true;
    bool m_moveEffect = true;
    bool m_effectOpacityEnabled = true;
    uint8_t m_effectOpacity = 200;
    bool m_effectColorEnabled = true;
    engine::Color3B m_effectColor;
    engine::Rect m_customTouchRect;
    bool m_customTouchRectOn = false;
    bool m_customTouchRectInNode = false;
    engine::Rect m_hollowTouchRect;
    bool m_hollowTouchRectOn = false;
    std::string m_selectedSeparator, m_selectedSuffix;
    bool m_selectedAsync = false;
    std::string m_disabledSeparator, m_disabledSuffix;
    std::string m_normalFileName;

    // ---- touch state
    bool m_touching = false;
    bool m_touchEndedByCode = false;
    bool m_twoFinger = false;
    bool m_multiTouchSeen = false;
    bool m_isClick = false;
    bool m_selected = false;
    int m_currentTouchId = -1;
    int m_firstTouchId = -1;
    int m_secondTouchId = -1;
    engine::Vec2 m_touchDownNodePosition;
    engine::Vec2 m_touchDownPoint, m_touchDownWorld;
    engine::Vec2 m_previousPoint, m_previousWorld;
    engine::Vec2 m_directionAnchor;
    engine::Vec2 m_maxAbsDelta;
    int64_t m_touchDownTime = 0;
    bool m_lastHorizontal = false, m_lastVertical = false;
    bool m_firstMove = true;
    int64_t m_lastClickTime = 0;
    double m_previousDistance = 0;
    double m_previousAngle = 0;
    unsigned m_endTouchCounter = 0;

    engine::RefPtr<engine::EventListenerTouchOneByOne> m_oneByOne;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_allAtOnce;
    engine::RefPtr<engine::EventListenerCustom> m_interstitialListener;

    XFTouchAbleCallback m_onTouchAble, m_onWillMoveTo;
    XFTouchCallback m_onMoving, m_onMoveEnded, m_onClick, m_onDoubleClick, m_onTouchEnded, m_onTouchCancelled;
    XFSelectedCallback m_onSelected;

    // ---- services
    engine::Vec2 m_savedPosition;
    float m_savedScaleX = 1, m_savedScaleY = 1;
    float m_savedRotation = 0;
    int m_savedZOrder = 0;
    int m_savedGlobalZOrder = 0;
    bool m_savedVisible = true;
    uint8_t m_savedOpacity = 255;
    bool m_savedEnabled = true;
    engine::WeakPtr<engine::Node> m_following;
    bool m_followScheduled = false;
    engine::Vec2 m_followOffset;
    bool m_followScale = false, m_followRotation = false;
    bool m_enabled = true;
    bool m_grayEnabled = false;
    float m_userTag = -1;
    std::string m_userString;
    engine::RefPtr<engine::Ref> m_userRef;
    int m_animationActionTag = 0;

    friend class XFTouchEvent;
};
