// Test helpers: a journal of life-cycle calls and a node that writes to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testutil {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void clear() { lines.clear(); }
};

// Writes "<name>.<hook>" before running the engine's handling of each life-cycle hook, so the
// journal shows the order in which hooks were called. `onEnterHook` runs after the enter.
template <class Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name, Journal* journal) {
        auto* n = new Recording();
        n->m_label = name;
        n->m_journal = journal;
        if (!n->init()) {
            delete n;
            return nullptr;
        }
        n->autorelease();
        return n;
    }
    ~Recording() override {
        if (onDestroy) onDestroy();
    }
    void onEnter() override {
        m_journal->add(m_label + ".enter");
        Base::onEnter();
        if (onEnterHook) onEnterHook();
    }
    void onEnterTransitionDidFinish() override {
        m_journal->add(m_label + ".entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_journal->add(m_label + ".exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        m_journal->add(m_label + ".exit");
        Base::onExit();
    }
    void cleanup() override {
        m_journal->add(m_label + ".cleanup");
        Base::cleanup();
    }
    std::function<void()> onEnterHook;
    std::function<void()> onDestroy;

private:
    std::string m_label;
    Journal* m_journal = nullptr;
};

using RecNode = Recording<engine::Node>;
using RecScene = Recording<engine::Scene>;

}  // namespace testutil
