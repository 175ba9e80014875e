// XFBase, touch half: registration, hit test, the one-finger flow (click, drag, double click),
// the two-finger flow (pinch, twist), the pressed effect and ending touches from code.
#include "framework/touch/XFBase.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/View.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"
#include "framework/reset/GameReset.h"

using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

// Id of the finger that holds the one moving touch, shared by all instances; -1 means none.
// touchBegan claims it and releaseOwnership gives it back. While it is held, a node with
// m_touchOneNodeOnce refuses other fingers.
int XFBase::s_globalMovingTouchId = -1;

namespace {
// The constant is there for its initialiser, which registers the callback during static
// initialisation. An id left over from before a reset would make nodes with m_touchOneNodeOnce
// refuse other fingers.
const bool s_reset = game_reset::add(game_reset::kFramework, "XFBase", [] { XFBase::s_globalMovingTouchId = -1; });
}  // namespace

namespace {

// A finger counts as a click while it stays inside this square around its touch-down point.
constexpr float kClickSlop = 15.0f;
// A drag step longer than this along an axis sets that axis's direction flag.
constexpr float kDirectionStep = 20.0f;
constexpr double kDegreesPerRadian = 57.29578;

// Where an enclosing layer clips a node away (a list item scrolled past its panel), the node is
// not seen, so a touch there does not reach it either.
bool insideEnclosingClips(const Node* node, const Vec2& world) {
    // The walk starts at the parent, so the node's own clip area is not tested. One clipping layer
    // that misses the point is enough to fail, and ancestors that are not an XFLayer are passed
    // over.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        const auto* layer = dynamic_cast<const XFLayer*>(n);
        if (layer && layer->isClipAreaEnabled() && !layer->clipAreaInWorld().containsPoint(world)) return false;
    }
    return true;
}

// Null when peekInstance answers no director. The callers test for it, so a node can still be
// destroyed or leave its scene at that time.
engine::EventDispatcher* dispatcherOrNull() {
    engine::Director* director = engine::Director::peekInstance();
    return director ? director->getEventDispatcher() : nullptr;
}

// Direction of the vector in degrees, counter-clockwise from +x, in [0, 360).
double directionDegrees(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;  // coincident fingers have no direction
    // The absolute values give an angle from 0 to 90, and the signs below place it in its
    // quadrant: (1, 1) gives 45, (-1, 1) gives 135, (-1, -1) gives 225 and (1, -1) gives 315. With
    // dx 0 the floating-point division yields infinity, and atan turns that into 90.
    const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * kDegreesPerRadian;
    if (dx >= 0 && dy >= 0) return a;
    if (dx < 0 && dy >= 0) return 180 - a;
    if (dx < 0) return 180 + a;
    return a == 0 ? 0 : 360 - a;
}

// Limits the magnitude to [minScale, maxScale], keeping the sign (zero counts as positive).
float clampScale(float value, float minScale, float maxScale) {
    // A node mirrored by a negative scale stays mirrored while pinched: with limits 0.5 and 2, -3
    // becomes -2 and -0.1 becomes -0.5.
    const float sign = value < 0 ? -1.0f : 1.0f;
    const float magnitude = std::fabs(value);
    if (magnitude < minScale) return sign * minScale;
    if (magnitude > maxScale) return sign * maxScale;
    return value;
}

}  // namespace

// ------------------------------------------------------------------------------- touch record

bool XFTouchEvent::isClick() const { return base && base->isClick(); }
// Writes through to the node, not to this record. A hook that passes false calls off the click of
// this press, because touchMoved tests the distance only while the flag is still true and
// touchEnded reads it afterwards.
void XFTouchEvent::setIsClick(bool click) {
    if (base) base->setIsClick(click);
}

// Compares the slope of the drag with ratio / band. Ratio 30 and band 20 ask for |x| / |y| above
// 1.5, so (60, 10) passes with 6 and (60, 50) fails with 1.2. A y of zero answers true before the
// division, even when x is zero too.
bool XFTouchEvent::horizontalRatio(float ratio, float band) const {
    const float across = std::fabs(startDeltaWorld.y);
    if (across == 0) return true;
    return std::fabs(startDeltaWorld.x) / across > ratio / band;
}

bool XFTouchEvent::verticalRatio(float ratio, float band) const {
    const float across = std::fabs(startDeltaWorld.x);
    if (across == 0) return true;
    return std::fabs(startDeltaWorld.y) / across > ratio / band;
}

// maxAbsDelta keeps the widest excursion of the whole press, so a finger that once strayed 25
// vertically fails a band of 20 even after coming back. With ratio 30, band 20 and distance 50, a
// straight drag to (-60, 10) passes all three tests.
bool XFTouchEvent::isDragOutLeft(float ratio, float band, float distance) const {
    return startDeltaWorld.x < -distance && maxAbsDelta.y < band && horizontalRatio(ratio, band);
}
bool XFTouchEvent::isDragOutRight(float ratio, float band, float distance) const {
    return startDeltaWorld.x > distance && maxAbsDelta.y < band && horizontalRatio(ratio, band);
}
bool XFTouchEvent::isDragOutLeftRight(float ratio, float band, float distance) const {
    return std::fabs(startDeltaWorld.x) > distance && maxAbsDelta.y < band && horizontalRatio(ratio, band);
}
bool XFTouchEvent::isDragOutUp(float ratio, float band, float distance) const {
    return startDeltaWorld.y > distance && maxAbsDelta.x < band && verticalRatio(ratio, band);
}
bool XFTouchEvent::isDragOutDown(float ratio, float band, float distance) const {
    return startDeltaWorld.y < -distance && maxAbsDelta.x < band && verticalRatio(ratio, band);
}
bool XFTouchEvent::isDragOutUpDown(float ratio, float band, float distance) const {
    return std::fabs(startDeltaWorld.y) > distance && maxAbsDelta.x < band && verticalRatio(ratio, band);
}
bool XFTouchEvent::isDragOut(float ratio, float band, float distance) const {
    return isDragOutLeftRight(ratio, band, distance) || isDragOutUpDown(ratio, band, distance);
}

// ------------------------------------------------------------------------------- life

XFBase::XFBase() : m_effectColor(128, 128, 128) {}

XFBase::~XFBase() {
    // The listeners call back into this object: none may outlive it.
    if (engine::EventDispatcher* dispatcher = dispatcherOrNull()) {
        if (m_oneByOne) dispatcher->removeEventListener(m_oneByOne.get());
        if (m_allAtOnce) dispatcher->removeEventListener(m_allAtOnce.get());
        if (m_interstitialListener) dispatcher->removeEventListener(m_interstitialListener.get());
    }
    // A node destroyed in mid-press would otherwise leave its finger's id claimed for good.
    releaseOwnership();
}

Node* XFBase::nodeInstance() const {
    // XFBase reaches its Node by a cross-cast, which works only on the complete object: during
    // XFBase's own constructor it yields null. A null result is not kept, so the next call tries
    // again.
    if (!m_node) m_node = dynamic_cast<Node*>(const_cast<XFBase*>(this));
    return m_node;
}

XFBase* XFBase::convertToXFBase(Node* node) { return node ? dynamic_cast<XFBase*>(node) : nullptr; }

int XFBase::nodeXFInstanceType(Node* node) {
    XFBase* base = convertToXFBase(node);
    return base ? base->getXFInstanceType() : kXFTypeNone;
}

// ------------------------------------------------------------------------------- hooks

bool XFBase::doEventTouchAble(Node* node, XFTouchEvent* event) {
    // No handler counts as consent, so a node accepts touches without one; doEventWillMoveTo
    // defaults in the same way.
    return m_onTouchAble ? m_onTouchAble(node, event) : true;
}
void XFBase::doEventClick(Node* node, XFTouchEvent* event) {
    if (m_onClick) m_onClick(node, event);
}
void XFBase::doEventDblClick(Node* node, XFTouchEvent* event) {
    if (m_onDoubleClick) m_onDoubleClick(node, event);
}
bool XFBase::doEventWillMoveTo(Node* node, XFTouchEvent* event) {
    return m_onWillMoveTo ? m_onWillMoveTo(node, event) : true;
}
void XFBase::doEventMoving(Node* node, XFTouchEvent* event) {
    if (m_onMoving) m_onMoving(node, event);
}
void XFBase::doEventMoveEnded(Node* node, XFTouchEvent* event) {
    if (m_onMoveEnded) m_onMoveEnded(node, event);
}
void XFBase::doEventSelected(Node* node, bool selected) {
    if (m_onSelected) m_onSelected(node, selected);
}
void XFBase::doEventTouchEnded(Node* node, XFTouchEvent* event) {
    if (m_onTouchEnded) m_onTouchEnded(node, event);
}
void XFBase::doEventTouchCancelled(Node* node, XFTouchEvent* event) {
    if (m_onTouchCancelled) m_onTouchCancelled(node, event);
}

void XFBase::doOnEnter() { autoAddTouchEventListener(); }

void XFBase::doOnExit() {
    // A node leaving the scene never keeps the one moving touch, registered or not.
    if (m_autoRegister) {
        resetTouchState();
        removeTouchEventListener();
    } else {
        // With automatic registration off, the listeners stay as the caller set them, and only the
        // claim on the moving touch is given up.
        releaseOwnership();
    }
}

// ------------------------------------------------------------------------------- registration

void XFBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
    engine::EventDispatcher* dispatcher = dispatcherOrNull();
    Node* node = nodeInstance();
    if (!dispatcher || !node) return;
    auto add = [&](engine::EventListener* listener) {
        // Priority 0 stands for scene-graph order; any other value registers the listener with
        // that fixed priority.
        if (m_touchPriority != 0) {
            dispatcher->addEventListenerWithFixedPriority(listener, m_touchPriority, node);
        } else {
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        }
    };
    // A kind whose pointer is already set is skipped, so the repeated calls from doOnEnter and the
    // ability setters add nothing twice.
    if (oneByOne && !m_oneByOne) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(m_swallowTouches);
        listener->onTouchBegan = [this](Touch* t, engine::Event* e) { return touchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, engine::Event* e) { touchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, engine::Event* e) { touchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, engine::Event* e) { touchCancelled(t, e); };
        add(listener);
        m_oneByOne = listener;
        // Goes with the one-finger listener, because it ends a press and only touchBegan starts
        // one.
        if (!m_interstitialListener) {
            m_interstitialListener = dispatcher->addCustomEventListener(
                kEventInterstitialStarted, [this](engine::EventCustom*) { onInterstitialStarted(); });
        }
    }
    if (allAtOnce && !m_allAtOnce) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t, engine::Event* e) { touchesBegan(t, e); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& t, engine::Event* e) { touchesMoved(t, e); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t, engine::Event* e) { touchesEnded(t, e); };
        listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, engine::Event* e) {
            touchesCancelled(t, e);
        };
        add(listener);
        m_allAtOnce = listener;
    }
}

void XFBase::autoAddTouchEventListener() {
    if (!m_autoRegister) return;
    // This only adds. An ability switched off later leaves its listener registered, and touchBegan
    // or touchesBegan then turns the touch down by the flags.
    addTouchEventListener(m_clickAble || m_moveAble, m_zoomAble || m_rotateAble);
}

void XFBase::removeTouchEventListener() {
    if (engine::EventDispatcher* dispatcher = dispatcherOrNull()) {
        if (m_interstitialListener) dispatcher->removeEventListener(m_interstitialListener.get());
        if (m_oneByOne) dispatcher->removeEventListener(m_oneByOne.get());
        if (m_allAtOnce) dispatcher->removeEventListener(m_allAtOnce.get());
    }
    // Cleared even when there is no dispatcher: addTouchEventListener takes a set pointer as
    // registered and would skip a later add.
    m_interstitialListener.reset();
    m_oneByOne.reset();
    m_allAtOnce.reset();
}

// Sets the flag without adding or removing listeners; it is read at the next enter, exit or
// ability change. The recursion stops at a child that is not an XFBase, so nodes below a plain
// child are not reached.
void XFBase::setAutoRegisterTouchEventListener(bool on, bool withChildren) {
    m_autoRegister = on;
    if (!withChildren) return;
    for (Node* child : nodeInstance()->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) base->setAutoRegisterTouchEventListener(on, true);
    }
}

void XFBase::setTouchPriority(int priority) {
    // Listeners already registered in scene-graph order keep it: the call is ignored and the value
    // is not stored. Without listeners the value is kept for the next registration.
    if (m_touchPriority == 0 && hasTouchEventListener()) return;
    m_touchPriority = priority;
    engine::EventDispatcher* dispatcher = dispatcherOrNull();
    if (!dispatcher) return;
    if (priority != 0) {
        if (m_oneByOne) dispatcher->setPriority(m_oneByOne.get(), priority);
        if (m_allAtOnce) dispatcher->setPriority(m_allAtOnce.get(), priority);
        return;
    }
    // Fixed priorities cannot be 0: back to scene-graph order means registering again.
    const bool oneByOne = bool(m_oneByOne), allAtOnce = bool(m_allAtOnce);
    if (m_oneByOne) dispatcher->removeEventListener(m_oneByOne.get());
    if (m_allAtOnce) dispatcher->removeEventListener(m_allAtOnce.get());
    m_oneByOne.reset();
    m_allAtOnce.reset();
    // m_touchPriority is already 0 here, which makes the add choose scene-graph order. The two
    // flags were read before the resets, so only the kinds that were in use come back.
    addTouchEventListener(oneByOne, allAtOnce);
}

void XFBase::setTouchSwallowsTouches(bool swallow) {
    const bool changed = swallow != m_swallowTouches;
    m_swallowTouches = swallow;
    if (changed && m_oneByOne) m_oneByOne->setSwallowTouches(swallow);
}

// ------------------------------------------------------------------------------- abilities

void XFBase::setClickAble(bool on) {
    m_clickAble = on;
    // A node that is not running yet gets its listeners from doOnEnter instead.
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void XFBase::setMoveAble(bool on) {
    m_moveAble = on;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void XFBase::setZoomAble(bool on, bool reanchor) {
    m_zoomAble = on;
    m_pinchReanchor = reanchor;
    // A pinch needs a one-finger press beneath it: touchesBegan works only while m_touching is
    // set, and touchBegan sets that only on a clickable or movable node. m_zoomAble is stored
    // first, so that the registration inside setClickAble adds the two-finger listener too.
    if (on) setClickAble(true);
}

void XFBase::setRotateAble(bool on, bool reanchor) {
    m_rotateAble = on;
    // The flag is shared with setZoomAble, so the later of the two calls decides for both
    // gestures.
    m_pinchReanchor = reanchor;
    if (on) setClickAble(true);
}

// Derives the ability from the handlers alone, so clearing the last one turns clicking off even
// after setClickAble(true). recomputeMoveAble does the same for moving.
void XFBase::recomputeClickAble() { setClickAble(bool(m_onClick) || bool(m_onDoubleClick)); }
void XFBase::recomputeMoveAble() { setMoveAble(bool(m_onWillMoveTo) || bool(m_onMoving) || bool(m_onMoveEnded)); }

void XFBase::setOnWillMoveTo(XFTouchAbleCallback cb) {
    m_onWillMoveTo = std::move(cb);
    recomputeMoveAble();
}
void XFBase::setOnMoving(XFTouchCallback cb) {
    m_onMoving = std::move(cb);
    recomputeMoveAble();
}
void XFBase::setOnMoveEnded(XFTouchCallback cb) {
    m_onMoveEnded = std::move(cb);
    recomputeMoveAble();
}
void XFBase::setOnClick(XFTouchCallback cb) {
    m_onClick = std::move(cb);
    recomputeClickAble();
}
void XFBase::setOnDoubleClick(XFTouchCallback cb) {
    m_onDoubleClick = std::move(cb);
    recomputeClickAble();
}

// ------------------------------------------------------------------------------- area

void XFBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace) {
    m_customTouchRect = rect;
    m_customTouchRectInNode = inNodeSpace;
    m_customTouchRectOn = true;
}

void XFBase::setCustomizeHollowTouchRect(const engine::Rect& rect) {
    m_hollowTouchRect = rect;
    m_hollowTouchRectOn = true;
}

// The hollow rectangle is read only when a custom rectangle is on, and in the same space as that
// one. With custom (0, 0, 100, 100) and hollow (40, 40, 20, 20), the point (10, 10) hits and (50,
// 50) does not.
bool XFBase::containsTouchLocation(Touch* touch) {
    if (!touch) return false;
    Node* node = nodeInstance();
    const Vec2 world = touch->getLocation();
    if (!m_customTouchRectOn) return getContentRectInNode().containsPoint(node->convertToNodeSpace(world));
    const Vec2 p = m_customTouchRectInNode ? node->convertToNodeSpace(world) : world;
    if (!m_customTouchRect.containsPoint(p)) return false;
    return !(m_hollowTouchRectOn && m_hollowTouchRect.containsPoint(p));
}

// ------------------------------------------------------------------------------- pressed look

void XFBase::setSelectedSpriteSuffix(const std::string& separator, const std::string& suffix, bool async) {
    m_selectedSeparator = separator;
    m_selectedSuffix = suffix;
    m_selectedAsync = async;
}

void XFBase::setDisabledSpriteSuffix(const std::string& separator, const std::string& suffix) {
    m_disabledSeparator = separator;
    m_disabledSuffix = suffix;
}

void XFBase::noClickMoveEffect() {
    m_clickEffect = false;
    m_moveEffect = false;
    m_effectOpacityEnabled = false;
    m_effectColorEnabled = false;
    // Restored at once: with the flags cleared, setEffect no longer touches colour or opacity, and
    // a node caught in mid-press would stay tinted.
    setColorAndChildren(engine::Color3B::WHITE);
    setOpacityAndChildren(255);
}

void XFBase::defaultClickMoveEffect() {
    m_clickEffect = true;
    m_moveEffect = true;
    m_effectOpacityEnabled = true;
    m_effectColorEnabled = true;
    m_effectColor = engine::Color3B(128, 128, 128);
    m_effectOpacity = 180;
}

void XFBase::setIsSelected(bool selected) {
    // The hook may drop the last outside reference to the node; the hold keeps this object alive
    // until the method returns. The touch handlers below hold it for the same reason.
    RefPtr<Node> hold(nodeInstance());
    m_selected = selected;
    setEffect(selected);
    doEventSelected(hold.get(), selected);
}

bool XFBase::showsPressedEffect() const {
    const bool suffix = hasSelectedSpriteSuffix();
    return (m_clickAble && (m_clickEffect || suffix)) || (m_moveAble && (m_moveEffect || suffix));
}

void XFBase::setEffect(bool on) {
    if (hasSelectedSpriteSuffix()) {
        if (on) {
            loadSpriteTextureAddSuffix(m_selectedSeparator, m_selectedSuffix, m_selectedAsync);
        } else {
            loadSpriteTextureRemoveSuffix(m_selectedSeparator, m_selectedAsync);
        }
    }
    // Switching off sets white and full opacity, not the values the node had before the press.
    if (m_effectColorEnabled) setColorAndChildren(on ? m_effectColor : engine::Color3B::WHITE);
    if (m_effectOpacityEnabled) setOpacityAndChildren(on ? m_effectOpacity : 255);
}

// ------------------------------------------------------------------------------- state

void XFBase::releaseOwnership() {
    // The ids are compared so that a node cannot give up a claim made for another finger. This
    // must run before m_currentTouchId becomes -1, or the claim would stay.
    if (m_currentTouchId != -1 && s_globalMovingTouchId == m_currentTouchId) s_globalMovingTouchId = -1;
}

// Leaves m_touchEndedByCode and the second finger's id alone; touchBegan sets both afresh.
void XFBase::resetTouchState() {
    releaseOwnership();
    m_currentTouchId = -1;
    m_touching = false;
    m_multiTouchSeen = false;
    m_twoFinger = false;
    m_previousDistance = 0;
    m_previousAngle = 0;
}

Vec2 XFBase::toParentSpace(const Vec2& world) const {
    Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// Not a plain read: each call also widens m_maxAbsDelta. lastDelta is measured from
// m_previousWorld, so the event must be made before the handler records the new point. A null
// touch falls back to the last recorded position.
XFTouchEvent XFBase::makeTouchEvent(Touch* touch) {
    XFTouchEvent event;
    const Vec2 world = touch ? touch->getLocation() : m_previousWorld;
    Node* parent = nodeInstance()->getParent();
    const Vec2 point = parent ? parent->convertToNodeSpace(world) : m_previousPoint;
    event.position = point;
    event.startDelta = point - m_touchDownPoint;
    event.startDeltaWorld = world - m_touchDownWorld;
    m_maxAbsDelta.x = std::fmax(m_maxAbsDelta.x, std::fabs(event.startDeltaWorld.x));
    m_maxAbsDelta.y = std::fmax(m_maxAbsDelta.y, std::fabs(event.startDeltaWorld.y));
    event.maxAbsDelta = m_maxAbsDelta;
    event.lastDelta = world - m_previousWorld;
    event.anchorDelta = world - m_directionAnchor;
    event.elapsedMs = XFUtils::millisecond() - m_touchDownTime;
    event.touch = touch;
    event.base = this;
    return event;
}

// ------------------------------------------------------------------------------- one finger

bool XFBase::touchBegan(Touch* touch, engine::Event*) {
    if (!touch) return false;
    RefPtr<Node> hold(nodeInstance());
    Node* node = hold.get();
    if (!m_clickAble && !m_moveAble) return false;
    if (!m_enabled) return false;
    // m_invisibleTouchAble lifts both this test and the clip test below it.
    if (!m_invisibleTouchAble && !XFUtils::isVisibleInParent(node)) return false;
    if (!m_invisibleTouchAble && !insideEnclosingClips(node, touch->getLocation())) return false;
    if (s_globalMovingTouchId != -1 && s_globalMovingTouchId != touch->getId() && m_touchOneNodeOnce) return false;
    // One press at a time: a further finger is refused here and can take part only through the
    // two-finger listener.
    if (m_touching) return false;
    if (m_multiTouchSeen) return false;
    if (!containsTouchLocation(touch)) return false;

    const Vec2 world = touch->getLocation();
    // The press is recorded in full before the hook is asked, because the event handed to the hook
    // is built from these fields.
    m_currentTouchId = touch->getId();
    m_firstTouchId = touch->getId();
    m_touchEndedByCode = false;
    m_touching = true;
    s_globalMovingTouchId = touch->getId();
    m_secondTouchId = -1;
    m_touchDownNodePosition = node->getPosition();
    m_touchDownPoint = m_previousPoint = toParentSpace(world);
    m_touchDownWorld = m_previousWorld = m_directionAnchor = world;
    m_maxAbsDelta = Vec2();
    m_previousDistance = 0;
    m_previousAngle = 0;
    m_firstMove = true;
    m_isClick = true;
    m_touchDownTime = XFUtils::millisecond();

    XFTouchEvent event = makeTouchEvent(touch);
    const bool accepted = doEventTouchAble(node, &event);
    // A hook may accept and still end the press through endThisTouch or cancelThisTouch. The state
    // is undone in either case but the hook's answer is returned, and the guards in touchMoved and
    // touchEnded drop whatever follows.
    if (!accepted || m_touchEndedByCode) {
        releaseOwnership();
        m_currentTouchId = -1;
        m_touching = false;
        m_multiTouchSeen = false;
        return accepted;
    }
    if (showsPressedEffect()) setEffect(true);
    return true;
}

void XFBase::touchMoved(Touch* touch, engine::Event*) {
    if (!touch) return;
    RefPtr<Node> hold(nodeInstance());
    Node* node = hold.get();
    const Vec2 world = touch->getLocation();
    const Vec2 point = toParentSpace(world);
    auto recordPrevious = [&] {
        m_previousPoint = point;
        m_previousWorld = world;
    };
    // A touch already ended (from code, or by leaving the scene) only tracks the finger.
    if (m_twoFinger || m_touchEndedByCode || !m_touching) {
        // Tracking must go on here. During a pinch m_previousWorld is the first finger's place
        // that touchesMoved measures from, and after the pinch the next drag step starts from it
        // instead of jumping.
        recordPrevious();
        return;
    }
    if (m_isClick) {
        // Once false the flag is not tested again, so a finger that returns to its starting point
        // does not regain the click. Each axis counts by itself: an offset of (14, 14) is still a
        // click, (15, 0) is not.
        m_isClick = !m_multiTouchSeen && std::fabs(world.x - m_touchDownWorld.x) < kClickSlop &&
                    std::fabs(world.y - m_touchDownWorld.y) < kClickSlop;
    }
    if (m_moveAble) {
        XFTouchEvent event = makeTouchEvent(touch);
        const Vec2 step = world - m_previousWorld;
        // Small steps keep the earlier direction: a step of 25 in x sets the flag, 10 leaves it as
        // it is and -25 clears it.
        bool horizontal = m_lastHorizontal, vertical = m_lastVertical;
        if (step.x > kDirectionStep) horizontal = true;
        if (step.x < -kDirectionStep) horizontal = false;
        if (step.y > kDirectionStep) vertical = true;
        if (step.y < -kDirectionStep) vertical = false;
        // A turn on either axis moves the anchor to the point before this step, so the anchorDelta
        // of later events counts from the turn. The first step is left out because the flags still
        // come from an earlier press.
        if (!m_firstMove && (horizontal != m_lastHorizontal || vertical != m_lastVertical)) {
            m_directionAnchor = m_previousWorld;
        }
        m_lastHorizontal = horizontal;
        m_lastVertical = vertical;
        m_firstMove = false;

        // With both axes off the node is not moved here and doEventWillMoveTo is not asked; the
        // moving hook just receives the finger's point.
        if (!m_horizontalMove && !m_verticalMove) {
            event.position = point;
            doEventMoving(node, &event);
        } else {
            Vec2 proposal;
            // Relative mode adds the last finger step to wherever the node is now, so position
            // changes made elsewhere during the drag are kept. The other mode starts from the
            // touch-down place: a node at x 100 with the finger gone from 40 to 70 is proposed at
            // 130, whatever happened in between.
            if (m_relativeMove) {
                proposal = node->getPosition();
                if (m_horizontalMove) proposal.x += point.x - m_previousPoint.x;
                if (m_verticalMove) proposal.y += point.y - m_previousPoint.y;
            } else {
                proposal = m_touchDownNodePosition;
                if (m_horizontalMove) proposal.x += point.x - m_touchDownPoint.x;
                if (m_verticalMove) proposal.y += point.y - m_touchDownPoint.y;
            }
            const engine::Rect& r = m_moveAbleRect;
            // One nonzero side is enough to turn the limits on, and both axes are then clamped. A
            // rectangle at (0, 50) sized 300 by 0 lets x run from 0 to 300 and pins y at 50.
            if (r.size.width != 0 || r.size.height != 0) {
                proposal.x = std::fmin(std::fmax(proposal.x, r.getMinX()), r.getMaxX());
                proposal.y = std::fmin(std::fmax(proposal.y, r.getMinY()), r.getMaxY());
            }
            event.position = proposal;
            // The hook can refuse, switch moving off or end the touch, and each of these leaves
            // the node in place. The finger is recorded all the same, so relative mode does not
            // make up the refused step later.
            if (!doEventWillMoveTo(node, &event) || !m_moveAble || m_touchEndedByCode) {
                recordPrevious();
                return;
            }
            node->setPosition(proposal);
            doEventMoving(node, &event);
        }
    }
    // A node that can only be clicked loses its pressed look once the finger has left the click
    // square; a movable one keeps it until the touch ends.
    if (m_clickAble && !m_moveAble && !m_isClick && (m_clickEffect || hasSelectedSpriteSuffix())) {
        setEffect(m_selected);
    }
    recordPrevious();
}

void XFBase::touchEnded(Touch* touch, engine::Event*) {
    if (m_touchEndedByCode || !m_touching) return;
    RefPtr<Node> hold(nodeInstance());
    Node* node = hold.get();
    if (showsPressedEffect()) setEffect(m_selected);
    XFTouchEvent event = makeTouchEvent(touch);
    // m_enabled is tested again because the node may have been disabled during the press.
    if (m_clickAble && m_isClick && !m_multiTouchSeen && m_enabled) {
        const int64_t now = XFUtils::millisecond();
        // With a limit of 300 ms, clicks ending at 1000 and 1250 are 250 apart, so the second is a
        // double click; the click hook has already run for the first. Without a double-click
        // handler both are plain clicks.
        if (now - m_lastClickTime <= m_doubleClickSpeed && m_onDoubleClick) {
            doEventDblClick(node, &event);
        } else {
            doEventClick(node, &event);
        }
        m_lastClickTime = now;
    }
    // A node that is also clickable reports a move end only when the press was no click; one that
    // is only movable reports it for every press.
    if (m_moveAble && (!m_isClick || !m_clickAble)) doEventMoveEnded(node, &event);
    // Cleared before the last hook, which therefore finds the node free for a new press.
    releaseOwnership();
    m_touching = false;
    m_multiTouchSeen = false;
    m_currentTouchId = -1;
    doEventTouchEnded(node, &event);
}

void XFBase::touchCancelled(Touch* touch, engine::Event* e) {
    RefPtr<Node> hold(nodeInstance());
    xflog::logLine("touchCancelled", "touch cancelled");
    XFTouchEvent event = makeTouchEvent(touch);
    // The cancel hook sees the press still recorded. touchEnded then clears it and runs the ended
    // hook, unless the touch was already over.
    doEventTouchCancelled(hold.get(), &event);
    touchEnded(touch, e);
}

// ------------------------------------------------------------------------------- two fingers

void XFBase::touchesBegan(const std::vector<Touch*>& touches, engine::Event*) {
    // touchBegan must have started a press first. Only touchBegan sets m_secondTouchId back to -1,
    // so one press takes a single second finger.
    if (!m_touching || !(m_zoomAble || m_rotateAble) || m_secondTouchId != -1) return;
    RefPtr<Node> hold(nodeInstance());
    Node* node = hold.get();
    Touch* second = nullptr;
    for (Touch* t : touches) {
        if (t && t->getId() != m_firstTouchId) {
            second = t;
            break;
        }
    }
    if (!second) return;
    m_secondTouchId = second->getId();
    m_twoFinger = true;
    m_multiTouchSeen = true;
    m_isClick = false;
    if (!m_pinchReanchor || node->isIgnoreAnchorPointForPosition()) return;
    const engine::Size size = node->getContentSize();
    // A node without area has no point to put its anchor on: it keeps anchor and place.
    if (size.width == 0 || size.height == 0) return;
    const Vec2 a = node->convertToNodeSpace(m_previousWorld);
    const Vec2 b = node->convertToNodeSpace(second->getLocation());
    const Vec2 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The midpoint is converted to world space while the old anchor still applies. Position and
    // anchor then name the same point, so the node stays where it is and scales or turns about the
    // spot between the fingers. In a 200 by 100 node, a midpoint of (50, 75) gives the anchor
    // (0.25, 0.75).
    node->setPosition(toParentSpace(node->convertToWorldSpace(mid)));
    node->setAnchorPoint(Vec2(mid.x / size.width, mid.y / size.height));
}

void XFBase::touchesMoved(const std::vector<Touch*>& touches, engine::Event*) {
    if (!m_touching || !m_twoFinger || m_touchEndedByCode) return;
    Touch* second = nullptr;
    for (Touch* t : touches) {
        if (t && t->getId() == m_secondTouchId) second = t;
    }
    if (!second) return;
    RefPtr<Node> hold(nodeInstance());
    Node* node = hold.get();
    // The first finger comes from what touchMoved recorded last, so only the second one is looked
    // up in the list.
    const Vec2 f1 = m_previousWorld;
    const Vec2 f2 = second->getLocation();
    const double dx = double(f2.x) - f1.x, dy = double(f2.y) - f1.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Zero means no distance yet: the first move of a pinch only records one, and scaling starts
    // with the next.
    if (m_previousDistance == 0) {
        m_previousDistance = distance;
        return;
    }
    if (m_zoomAble) {
        const float width = engine::Director::getInstance()->getWinSize().width;
        // Spreading the fingers by half the window width doubles the scale. In a window 1000 wide,
        // going from 200 to 250 gives 1 + 2 x 50 / 1000 = 1.1.
        const float factor = width > 0 ? float(1 + 2 * (distance - m_previousDistance) / width) : 1.0f;
        const float sx = node->getScaleX(), sy = node->getScaleY();
        const float newX = clampScale(sx * factor, m_zoomMinScale, m_zoomMaxScale);
        if (sx == sy) {
            node->setScale(newX);
        } else {
            node->setScale(newX, clampScale(sy * factor, m_zoomMinScale, m_zoomMaxScale));
        }
    }
    if (m_rotateAble) {
        const double angle = directionDegrees(dx, dy);
        if (m_previousAngle != 0) {
            // The node's rotation runs against the counter-clockwise finger angle, hence the
            // minus. Crossing the +x axis works out as well: from 350 to 10 the difference is
            // -340, so a rotation of 100 becomes 440 and then 80, the expected 20 less.
            double rotation = node->getRotation() - (angle - m_previousAngle);
            if (rotation > 360) {
                rotation -= 360;
            } else if (rotation < 0) {
                rotation += 360;
            }
            node->setRotation(float(rotation));
        }
        m_previousAngle = angle;
    }
    m_previousDistance = distance;
}

void XFBase::touchesEnded(const std::vector<Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // Any lifted finger ends the pinch. m_multiTouchSeen stays set, so the rest of the press
    // cannot become a click, but the first finger can go on dragging.
    m_twoFinger = false;
    m_previousDistance = 0;
    m_previousAngle = 0;
}

void XFBase::touchesCancelled(const std::vector<Touch*>& touches, engine::Event* e) {
    xflog::logLine("touchesCancelled", "touches cancelled");
    touchesEnded(touches, e);
}

// ------------------------------------------------------------------------------- from code

void XFBase::endThisTouch(Touch* touch) {
    if (!touch) return;
    Node* node = nodeInstance();
    // Set at once, so that moves and a real touch end arriving before the timer are ignored.
    // m_touching stays true meanwhile, which makes touchBegan refuse a new finger.
    m_touchEndedByCode = true;
    // The timer runs after this call has returned, so it keeps a copy of its own and does not
    // depend on the caller's Touch.
    RefPtr<Touch> copy = RefPtr<Touch>::adopt(new Touch(*touch));
    const std::string key = "EndTouchId" + std::to_string(++m_endTouchCounter);
    node->schedule(
        [this, copy](float) {
            RefPtr<Node> hold(nodeInstance());
            // Lowered only to get past the guard in touchEnded. Raising it again makes later
            // events of the same finger count as ended until the next touchBegan.
            m_touchEndedByCode = false;
            touchEnded(copy.get(), nullptr);
            m_touchEndedByCode = true;
        },
        0, 0, 0, key);
}

// Unlike endThisTouch this acts immediately and runs no click, move or ended hook. The flag it
// sets survives resetTouchState, so events still arriving for the finger are ignored.
void XFBase::cancelThisTouch(Touch*) {
    RefPtr<Node> hold(nodeInstance());
    if (showsPressedEffect()) setEffect(m_selected);
    m_touchEndedByCode = true;
    resetTouchState();
}

void XFBase::onInterstitialStarted() {
    if (!m_touching || m_touchEndedByCode) return;
    engine::Director* director = engine::Director::peekInstance();
    engine::View* view = director ? director->getOpenGLView() : nullptr;
    if (!view) return;
    const std::vector<Touch*> down = view->touchesDown();
    Touch* chosen = nullptr;
    for (Touch* t : down) {
        if (t && t->getId() == m_currentTouchId) chosen = t;
    }
    // When the finger of this press is not among those down, the first one stands in: touchEnded
    // uses the touch only to fill the event for the hooks.
    if (!chosen && !down.empty()) chosen = down.front();
    if (chosen) endThisTouch(chosen);
}
