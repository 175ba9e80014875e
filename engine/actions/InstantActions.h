// Instant actions: each does its effect once, in its update, and is done after its first step.
// Show, Hide, Place (set the position), RemoveSelf (take the target out of its parent) and
// CallFunction (run a function object).
// Relies on actions/Action.h and the Node interface. GL thread only.
// Each create answers an autoreleased action that has not been started.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    void update(float t) override;
};

class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 m_position;
};

// Removes the target from its parent, with or without cleanup. With cleanup the target's actions
// stop, this one and the sequence around it included; the target stays alive until the step
// returns.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    bool m_cleanup = true;
};

// Runs the function (which may be empty) when it is reached. The function may stop any action,
// this one and its sequence included, run it again, or remove nodes.
class CallFunction : public InstantAction {
public:
    static CallFunction* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunction* clone() const override;
    void update(float t) override;

protected:
    std::function<void()> m_function;
};
using CallFunc = CallFunction;

}  // namespace engine
