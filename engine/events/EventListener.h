// Event listeners: reference-counted objects holding the callbacks one kind of event is handed
// to. A listener is registered with one dispatcher at a time (EventDispatcher.h), which retains
// it while registered. Relies on base/Ref.h and Event.h. GL thread only.
//
// Callbacks are plain function objects and may be empty (an empty began never claims).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return m_type; }

    // A disabled listener receives nothing; it stays registered and keeps its claims.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // True from a successful add until the listener is removed (or its node is destroyed).
    bool isRegistered() const { return m_registration != 0; }
    // The scene-graph node or the owner of a fixed listener; null when there is none or it is gone.
    Node* getAssociatedNode() const { return m_node.get(); }
    // True for a scene-graph listener.
    bool isSceneGraphPriority() const { return m_registration != 0 && m_sceneGraph; }
    // The fixed priority of a registered fixed listener; 0 for scene-graph or unregistered ones.
    int getFixedPriority() const { return m_registration != 0 ? m_fixedPriority : 0; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    LiveCounter<ObjectKind::EventListener> m_live;

    // Registration, kept by the dispatcher.
    EventDispatcher* m_dispatcher = nullptr;
    uint64_t m_registration = 0;  // 0: not registered; otherwise unique per add
    Node* m_nodeRaw = nullptr;    // for matching a target, never dereferenced
    WeakPtr<Node> m_node;
    bool m_sceneGraph = false;
    int m_fixedPriority = 0;
};

// One touch at a time. onTouchBegan answers whether the listener claims the touch; only a
// claimant receives the moved, ended and cancelled calls of that touch id. A claim by a
// swallowing listener (the default) ends the offer of that touch to later listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool m_swallow = true;
    std::vector<int> m_claimedIds;
};

// All touches of an event at once, minus those a swallowing one-by-one listener owns; called
// after the one-by-one listeners of the same event, and not at all when no touch is left.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    bool init() { return true; }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

// Key presses and releases; every active keyboard listener gets every key event.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Custom events of one name.
class EventListenerCustom : public EventListener {
public:
    // Null (with a log line) for an empty name.
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    EventListenerCustom() : EventListener(Type::Custom) {}
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return m_eventName; }

private:
    friend class EventDispatcher;
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

}  // namespace engine
