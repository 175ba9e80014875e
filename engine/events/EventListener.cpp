/*
 * Builds the listener objects as autoreleased references, so a caller that wants to keep one must
 * register or retain it.
 */
#include "engine/events/EventListener.h"

#include "engine/base/Log.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    // Tested before either field is set; this failure is what makes create answer null. An empty
    // callback is accepted, and the dispatcher simply skips it when the event arrives.
    if (eventName.empty()) {
        log(kLogWarn, "engine", "EventListenerCustom: empty event name refused");
        return false;
    }
    m_eventName = eventName;
    m_callback = callback;
    return true;
}

}  // namespace engine
