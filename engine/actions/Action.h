// Base classes of actions: things that change a node over time, stepped by the ActionManager once
// per frame. Action is the root; FiniteTimeAction adds a duration; IntervalAction runs for that
// duration, turning the time elapsed into a progress 0..1 for update(); InstantAction does its
// effect once, in its update, and is done after its first step. Everything is virtual so game and
// framework code can derive its own actions.
// Relies on base/Ref.h and the Node interface (scene/Node.h). GL thread only.
//
// Life of an action: the manager calls startWithTarget(node) when the action is run, then step(dt)
// once per pass from the next pass on, asks isDone() after every step and calls stop() when it is
// done or removed. A stopped action may be started again (also from its own callback).
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy that has not been started (autoreleased). Composites copy their parts.
    virtual Action* clone() const = 0;

    // Binds the action to its target (not retained) and resets its progress.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds. The base does nothing.
    virtual void step(float dt);
    // Applies the state at progress t (0 start, 1 end; eases may pass values outside).
    virtual void update(float t);
    // Asked after every step; the base answers true.
    virtual bool isDone() const;
    // Ends the run: the target is forgotten. Called once per run by the manager.
    virtual void stop();

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;  // not retained: the manager keeps it alive during a step
    int m_tag = kInvalidTag;
    // Changes at every start and stop, so a composite can tell that a part it was driving stopped
    // or restarted it (a callback stopping its own sequence, a node removed with cleanup).
    unsigned m_runSerial = 0;

private:
    LiveCounter<ObjectKind::Action> m_live;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    // The current duration; an action may choose a new one in startWithTarget (a random delay).
    double getDuration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds < 0 ? 0 : seconds; }

protected:
    double m_duration = 0;
};

// Runs for its duration. Elapsed time accumulates every step's dt, the first step included;
// update() receives elapsed / duration clamped to [0, 1] (1 for a zero duration). Done when the
// elapsed time reaches the duration, allowing 1 microsecond, so 60 steps of 1/60 s end a 1 s action.
class IntervalAction : public FiniteTimeAction {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    IntervalAction* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    double getElapsed() const { return m_elapsed; }
    // elapsed / duration clamped to [0, 1]; exactly 1 once the duration is reached.
    float progress() const;

protected:
    // For init functions: a negative duration becomes 0.
    bool initWithDuration(double seconds);

    double m_elapsed = 0;
};

// Zero duration: its first step calls update(1) and it is done.
class InstantAction : public FiniteTimeAction {
public:
    InstantAction* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    bool m_done = false;
};

using ActionInterval = IntervalAction;
using ActionInstant = InstantAction;

}  // namespace engine
