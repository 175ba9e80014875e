// The event dispatcher: hands touch, key and custom events to the registered listeners in
// priority order. Relies on base/, the listeners (EventListener.h) and the node tree
// (scene/Node.h: running state, global z, children order). GL thread only.
//
// Order of listeners for every event:
//   1. fixed priorities below 0, ascending;
//   2. scene-graph listeners, top-most node first: higher global z first, then later in visit
//      order (so a parent comes after its children of non-negative local z and before those of
//      negative local z); the visit order is computed from the tree at dispatch time;
//   3. fixed priorities above 0, ascending.
// Ties keep registration order. A scene-graph listener is active only while its node is
// running; a fixed listener is always active. Disabled listeners receive nothing.
//
// Changes during a dispatch: a listener added acts from the next event; a removed one gets
// nothing more at once, stays alive until the dispatch returns and loses its claims silently.
// A listener whose node (scene-graph node or fixed owner) has been destroyed is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();
    EventDispatcher() = default;
    ~EventDispatcher() override;
    bool init() { return true; }

    // Registration. The dispatcher retains the listener until it is removed. Each answers false
    // (one log line) and changes nothing for a null listener or node, a listener already
    // registered (here or with another dispatcher), or fixed priority 0.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `owner` (optional) only ties the listener's life to a node: it goes when the node does.
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority, Node* owner = nullptr);
    // A custom listener with fixed priority 1. Answers the listener (owned by the dispatcher),
    // or null for an empty name.
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                const std::function<void(EventCustom*)>& callback);

    // Unknown or null listeners are ignored.
    void removeEventListener(EventListener* listener);
    // Every listener bound to the node (scene-graph node or fixed owner); with `recursive`, also
    // those of its descendants.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    // Fixed listeners only; false (one log line) for a scene-graph or unknown listener or 0.
    bool setPriority(EventListener* listener, int fixedPriority);

    // One touch event. One-by-one listeners first: a began touch is offered in priority order
    // until a swallowing listener claims it; moved, ended and cancelled go to that id's
    // claimants only, and ended and cancelled end the claims. Then each all-at-once listener
    // gets the touches no swallowing listener owns (no call when none is left). Claims are kept
    // by touch id. Null touches are skipped.
    void dispatchTouchEvent(TouchPhase phase, const std::vector<Touch*>& touches);
    // Every active keyboard listener, in priority order; never swallowed.
    void dispatchKeyEvent(KeyCode code, bool pressed);
    // Synchronous: every active listener of that name, in priority order. Dispatched even while
    // the dispatcher is disabled.
    void dispatchCustomEvent(const std::string& name, void* data = nullptr);
    void dispatchCustomEvent(EventCustom* event);
    // Sends cancelled for every touch that is down: to each claimant, then to the all-at-once
    // listeners (same rules as a dispatched cancel); every claim ends.
    void cancelAllTouches();

    // Disabled, touch and key events are dropped (a touch that ends meanwhile still ends its
    // claims, silently). Custom events still go out.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Whether the listener is registered here.
    bool hasEventListener(const EventListener* listener) const;

private:
    struct Entry {
        RefPtr<EventListener> listener;
        uint64_t registration;
    };

    bool registerListener(EventListener* listener, Node* node, bool sceneGraph, int fixedPriority);
    void unregister(EventListener* listener);
    // The registered listeners `wanted` accepts that are active now, in priority order.
    std::vector<Entry> snapshot(const std::function<bool(const EventListener*)>& wanted);
    // Whether the entry may still be called: same registration, enabled, node alive, and for a
    // scene-graph listener its node running.
    static bool stillActive(const Entry& entry);
    void dropDeadListeners();
    // `force` delivers even while the dispatcher is disabled.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches, bool force);
    // Ends every claim on the id; answers whether a swallowing listener held one.
    bool endClaims(int touchId, std::vector<EventListener*>* claimants);
    bool ownedBySwallower(int touchId) const;
    static bool claims(const EventListenerTouchOneByOne* listener, int touchId);

    std::vector<RefPtr<EventListener>> m_listeners;  // registration order
    std::map<int, Touch> m_touchesDown;              // a copy of the last state seen per id
    uint64_t m_nextRegistration = 1;
    bool m_enabled = true;
};

}  // namespace engine
