/*
 * Pairs nodes with the actions that animate them and starts, stops and tests the pairs together.
 * Entry i of both lists forms one pair. Running actions are identified by tag and not by object,
 * so another action with the same tag on that node counts as well.
 */
#include "framework/layout/XFJsonAnimation.h"

#include "engine/actions/Action.h"
#include "engine/actions/Tween.h"
#include "engine/scene/Node.h"

int XFJsonAnimation::tweenTypeToEase(int tweenType) {
    // 1 to 22 share the engine's numbering; the back and bounce eases sit elsewhere there.
    if (tweenType >= engine::kTweenSineIn && tweenType <= engine::kTweenElasticIn) return tweenType;
    // For example, 22 has already come back unchanged, 23 becomes the back-out ease, and 0 or 28
    // ends as linear.
    switch (tweenType) {
        case 23:
            return engine::kTweenBackOut;
        case 24:
            return engine::kTweenBackInOut;
        case 25:
            return engine::kTweenBounceIn;
        case 26:
            return engine::kTweenBounceOut;
        case 27:
            return engine::kTweenBounceInOut;
        default:
            return engine::kTweenLinear;
    }
}

void XFJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
    // Adding only half a pair would shift the two lists against each other.
    if (!node || !action) return;
    m_nodes.emplace_back(node);
    m_actions.emplace_back(action);
}

void XFJsonAnimation::play(bool stopAll) {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        engine::Node* node = m_nodes[i].get();
        engine::Action* action = m_actions[i].get();
        // Stopping comes before running, so a replay does not leave an earlier run with the same
        // tag beside the new one.
        if (stopAll) {
            node->stopAllActions();
        } else {
            node->stopActionByTag(action->getTag());
        }
        node->runAction(action);
    }
}

void XFJsonAnimation::stop() {
    for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->stopActionByTag(m_actions[i]->getTag());
}

bool XFJsonAnimation::isPlaying() const {
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->getNumberOfRunningActionsByTag(m_actions[i]->getTag()) > 0) return true;
    return false;
}
