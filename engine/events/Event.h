// The events a listener receives: touches (phase and the touches of the event), keys (code,
// pressed or released) and custom events (name and a caller's data pointer).
// Relies on Touch.h and KeyCode.h. GL thread only.
//
// Events are built by the dispatcher (custom events by whoever dispatches them) and live only
// for the call that hands them over: a listener must not keep the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    virtual ~Event() = default;
    Type getType() const { return m_type; }

protected:
    explicit Event(Type type) : m_type(type) {}

private:
    Type m_type;
};

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, const std::vector<Touch*>& touches)
        : Event(Type::Touch), m_phase(phase), m_touches(touches) {}
    TouchPhase getPhase() const { return m_phase; }
    // Every touch of the event, as dispatched (not only those a listener receives).
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    TouchPhase m_phase;
    std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), m_code(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::Custom), m_name(name), m_userData(userData) {}
    const std::string& getEventName() const { return m_name; }
    // Not owned; whatever the dispatching caller passed.
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    void* m_userData;
};

}  // namespace engine
