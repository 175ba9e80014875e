// Small actions that put framework operations inside action sequences: show or hide a given node,
// set the target's local z, enable or disable the target's framework part, set its user tag, stop
// a sound effect, and wait a random time drawn anew at every start.
// Relies on engine/actions, XFBase and the sound helpers. GL thread only.
// Each create answers an autoreleased action that has not been started.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// Shows the node given at creation (not the action's target). The node is held weakly: once it
// is destroyed the action does nothing.
class XFActionShow : public engine::InstantAction {
public:
    static XFActionShow* create(engine::Node* node);
    bool init(engine::Node* node);
    XFActionShow* clone() const override;
    void update(float t) override;

private:
    engine::WeakPtr<engine::Node> m_node;
};

// Hides the node given at creation (not the action's target); held weakly as above.
class XFActionHide : public engine::InstantAction {
public:
    static XFActionHide* create(engine::Node* node);
    bool init(engine::Node* node);
    XFActionHide* clone() const override;
    void update(float t) override;

private:
    engine::WeakPtr<engine::Node> m_node;
};

// Sets the target's local z.
class XFActionSetZOrder : public engine::InstantAction {
public:
    static XFActionSetZOrder* create(int z);
    bool init(int z);
    XFActionSetZOrder* clone() const override;
    void update(float t) override;

private:
    int m_z = 0;
};

// setEnabled(enabled, withChildren) on the target's framework part; a plain target is left alone.
class XFActionSetEnabled : public engine::InstantAction {
public:
    static XFActionSetEnabled* create(bool enabled, bool withChildren);
    bool init(bool enabled, bool withChildren);
    XFActionSetEnabled* clone() const override;
    void update(float t) override;

private:
    bool m_enabled = true;
    bool m_withChildren = false;
};

// setUserTag(tag) on the target's framework part; a plain target is left alone.
class XFActionSetUserTag : public engine::InstantAction {
public:
    static XFActionSetUserTag* create(float tag);
    bool init(float tag);
    XFActionSetUserTag* clone() const override;
    void update(float t) override;

private:
    float m_tag = -1;
};

// Stops the sound effect with that id.
class XFActionStopEffect : public engine::InstantAction {
public:
    static XFActionStopEffect* create(unsigned int id);
    bool init(unsigned int id);
    XFActionStopEffect* clone() const override;
    void update(float t) override;

private:
    unsigned int m_id = 0;
};

// A delay of min + r / 10000 seconds, r a random integer below (max - min) x 10000, drawn anew at
// every start (so each run inside a repeat waits a different time).
class XFActionDelayTimeRandom : public engine::Delay {
public:
    static XFActionDelayTimeRandom* create(float minSeconds, float maxSeconds);
    bool init(float minSeconds, float maxSeconds);
    XFActionDelayTimeRandom* clone() const override;
    void startWithTarget(engine::Node* target) override;
    float getNewDuration() const;

private:
    float m_min = 0, m_max = 0;
};
