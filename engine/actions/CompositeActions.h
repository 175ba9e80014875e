// Actions made of actions: Sequence (parts one after another), Spawn (parts together), Repeat
// (n times, n up to 2^32 - 1) and RepeatForever.
// Composites drive their parts by time. A step whose dt spans several parts finishes each with its
// final update and runs every instant part it passes, once and in order; zero-duration parts all
// complete in one step. Sequence starts each part when it is reached; Repeat starts its inner
// action again at every repetition and covers as many whole repetitions as a step's dt (a
// zero-duration inner action repeats once per step). A part may choose its duration when it
// starts (a random delay); the composite's duration follows.
// Relies on actions/Action.h. GL thread only.
// Each create answers an autoreleased action that has not been started, or null (one log line)
// for a missing part.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public IntervalAction {
public:
    // Null parts are left out (one log line).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    bool init(const std::vector<FiniteTimeAction*>& parts);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    void stop() override;

    size_t partCount() const { return m_parts.size(); }

protected:
    void advance(double dt);
    void refreshDuration();

    std::vector<RefPtr<FiniteTimeAction>> m_parts;
    size_t m_current = 0;
    bool m_partStarted = false;
    double m_partTime = 0;  // time given to the current part
    double m_advanced = 0;  // time given to the whole sequence
};

class Spawn : public IntervalAction {
public:
    // Null parts are left out (one log line).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    bool init(const std::vector<FiniteTimeAction*>& parts);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    void stop() override;

protected:
    void advance(double dt);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        double time = 0;
        bool finished = false;
    };
    std::vector<Part> m_parts;
    double m_advanced = 0;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    unsigned int getTimes() const { return m_times; }
    // Whole repetitions completed in this run.
    unsigned int completedRepetitions() const { return m_count; }

protected:
    void advance(double dt);
    void refreshDuration();

    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    bool m_forever = false;
    unsigned int m_count = 0;
    bool m_innerStarted = false;
    double m_innerTime = 0;
    double m_advanced = 0;
};

// Repeats until stopped; never done. Its duration is that of one repetition.
class RepeatForever : public Repeat {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    RepeatForever* clone() const override;
};

}  // namespace engine
