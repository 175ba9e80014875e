/*
 * Steps the running actions of each target in the order they were added, using a list of entries
 * that owns the slots and a map from target to entry for lookup. Removal marks slots first and
 * leaves the erasing to compact(), which runs at once outside a pass but waits for the end of
 * update() inside one, so the loop's indices hold. Actions are stopped after they are marked, so a
 * stop() that calls back into the manager no longer finds them.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Slot {
    RefPtr<Action> action;
    bool removed = false;
    bool fresh = false;  // added during the current pass: first steps in the next one
};

// Held through unique_ptr so its address stays the same when m_entries grows; the map and the loop
// in update() keep raw pointers to it.
struct ActionManager::Entry {
    Node* target = nullptr;  // null once every action of the target was removed during a pass
    bool paused = false;
    std::vector<Slot> slots;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Release outside the containers: an action's destructor may reach back into the manager.
    std::vector<std::unique_ptr<Entry>> entries = std::move(m_entries);
    m_entries.clear();
    // The map's raw pointers go before the local list frees the entries, so a lookup made from an
    // action's destructor finds nothing instead of a dead entry.
    m_byTarget.clear();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log(kLogWarn, "ActionManager", "addAction: null action or target ignored");
        return;
    }
    // Removing a running action can drop the slot's reference to it, so this one keeps it alive
    // until the new slot holds it.
    RefPtr<Action> keep(action);
    removeAction(action);  // a still-running action restarts instead of running twice

    // Looked up only after the removal, because compact() may have just destroyed this target's
    // entry. The paused argument counts only when an entry is created; an existing entry keeps its
    // own state.
    Entry* entry = findEntry(target);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_byTarget[target] = entry;
    }
    Slot slot;
    slot.action = keep;
    slot.fresh = m_inPass;
    entry->slots.push_back(std::move(slot));
    // Started once its slot is in place, so calls made from startWithTarget() already see the
    // action as running.
    action->startWithTarget(target);
}

namespace {

// Marks the slots chosen by `pick` removed and collects their actions, in order.
template <class Slots, class Pick>
std::vector<RefPtr<Action>> markRemoved(Slots& slots, Pick pick, bool firstOnly) {
    // These references keep the actions alive for stopAll() after compact() has erased their
    // slots.
    std::vector<RefPtr<Action>> taken;
    for (auto& slot : slots) {
        if (slot.removed || !pick(slot.action.get())) continue;
        slot.removed = true;
        taken.push_back(slot.action);
        if (firstOnly) break;
    }
    return taken;
}

void stopAll(const std::vector<RefPtr<Action>>& actions) {
    for (const auto& action : actions) action->stop();
}

}  // namespace

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    auto taken = markRemoved(
        entry->slots, [](Action*) { return true; }, false);
    // Unmapping at once means an action added to the same target later in this pass gets a new
    // entry, while the old one waits with a null target to be dropped.
    m_byTarget.erase(target);
    entry->target = nullptr;
    m_dirty = true;
    if (!m_inPass) compact();
    stopAll(taken);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : m_entries) {
        if (!entry->target) continue;
        auto taken = markRemoved(
            entry->slots, [action](Action* a) { return a == action; }, true);
        if (taken.empty()) continue;
        m_dirty = true;
        if (!m_inPass) compact();
        stopAll(taken);
        return;
    }
}

// Removes only the earliest added match: if three actions share tag 5, the other two keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    auto taken = markRemoved(
        entry->slots, [tag](Action* a) { return a->getTag() == tag; }, true);
    if (taken.empty()) return;
    m_dirty = true;
    if (!m_inPass) compact();
    stopAll(taken);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    auto taken = markRemoved(
        entry->slots, [tag](Action* a) { return a->getTag() == tag; }, false);
    if (taken.empty()) return;
    m_dirty = true;
    if (!m_inPass) compact();
    stopAll(taken);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const auto& slot : entry->slots) {
        if (!slot.removed && slot.action->getTag() == tag) return slot.action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return !s.removed; }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [tag](const Slot& s) { return !s.removed && s.action->getTag() == tag; }));
}

// Does nothing for a target without an entry, and the request is not remembered: a later
// addAction() goes by its own paused argument.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    if (m_inPass) {
        log(kLogWarn, "ActionManager", "update: called from inside a pass, ignored");
        return;
    }
    m_inPass = true;
    // Entries and slots are only appended during the pass, so indices stay valid; entries added
    // during the pass and fresh slots wait for the next pass.
    const size_t entryCount = m_entries.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = m_entries[i].get();
        // The size is read again each time since a step may append slots. If the first of two
        // actions adds a third, the loop reaches index 2, finds it fresh and skips it until the
        // next update.
        for (size_t j = 0; j < entry->slots.size(); ++j) {
            // Tested before every slot, because the previous action's step may have paused the
            // target or removed all its actions.
            if (!entry->target || entry->paused) break;
            if (entry->slots[j].removed || entry->slots[j].fresh) continue;
            // Both references outlast the step, which may drop the other owners of the action or
            // the node. The slot is indexed anew afterwards because an append can move the
            // vector's storage.
            RefPtr<Action> action = entry->slots[j].action;
            RefPtr<Node> target(entry->target);
            action->step(dt);
            if (entry->slots[j].removed) continue;  // removed from inside its own step
            if (action->isDone()) {
                // Marked before stop(), so a removal from inside stop() cannot stop the action
                // twice, and adding it again there creates a separate slot.
                entry->slots[j].removed = true;
                m_dirty = true;
                action->stop();
            }
        }
    }
    // Cleared before compact(), so removals triggered by the objects released there compact for
    // themselves instead of waiting for another pass.
    m_inPass = false;
    for (auto& entry : m_entries) {
        for (auto& slot : entry->slots) slot.fresh = false;
    }
    if (m_dirty) compact();
}

void ActionManager::compact() {
    // Drop removed slots and emptied entries first; release what they held afterwards, once the
    // containers are consistent again (a release may destroy nodes that call back in here).
    std::vector<RefPtr<Action>> released;
    std::vector<std::unique_ptr<Entry>> emptied;
    m_dirty = false;
    for (auto& entry : m_entries) {
        auto& slots = entry->slots;
        for (auto& slot : slots) {
            if (slot.removed) released.push_back(std::move(slot.action));
        }
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }), slots.end());
        if (entry->slots.empty() || !entry->target) {
            // An entry with a null target was unmapped earlier, and the map may now hold a newer
            // entry for that node, so only entries that still have a target erase their key.
            if (entry->target) m_byTarget.erase(entry->target);
            emptied.push_back(std::move(entry));
        }
    }
    // Moving entries into the emptied list left null pointers behind, which are squeezed out here
    // before the two local lists release their contents on return.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
}

}  // namespace engine
