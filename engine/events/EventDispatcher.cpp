#include "engine/events/EventDispatcher.h"

namespace engine {

EventDispatcher* EventDispatcher::create() { return createAutoreleased<EventDispatcher>(); }

EventDispatcher::~EventDispatcher() {}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) { return false; }
bool EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int, Node*) { return false; }
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string&,
                                                             const std::function<void(EventCustom*)>&) {
    return nullptr;
}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeCustomEventListeners(const std::string&) {}
void EventDispatcher::removeAllEventListeners() {}
bool EventDispatcher::setPriority(EventListener*, int) { return false; }
void EventDispatcher::dispatchTouchEvent(TouchPhase, const std::vector<Touch*>&) {}
void EventDispatcher::dispatchKeyEvent(KeyCode, bool) {}
void EventDispatcher::dispatchCustomEvent(const std::string&, void*) {}
void EventDispatcher::dispatchCustomEvent(EventCustom*) {}
void EventDispatcher::cancelAllTouches() {}
bool EventDispatcher::hasEventListener(const EventListener*) const { return false; }

}  // namespace engine
