/*
 * Applies a one-off effect to the target node, or runs a stored function, entirely inside update,
 * whose progress argument is ignored. What create is given ends up in members through init, and
 * clone passes those members to create again, so a copy repeats the same effect. The node actions
 * do nothing without a target.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}
Place* Place::clone() const { return create(m_position); }
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }
void RemoveSelf::update(float) {
    // With cleanup this stops us (m_target becomes null): touch nothing after the call.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunction* CallFunction::create(std::function<void()> function) {
    return createAutoreleased<CallFunction>(std::move(function));
}
bool CallFunction::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}
// The function object is copied: values it captured become separate in the clone, while captured
// pointers and references still lead to the same objects.
CallFunction* CallFunction::clone() const { return create(m_function); }
void CallFunction::update(float) {
    // Calling an empty std::function would throw. Use no member after the call, since the function
    // may stop this action.
    if (m_function) m_function();
}

}  // namespace engine
