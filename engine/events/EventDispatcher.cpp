/*
 * Keeps the listeners in one flat list in registration order and, for each event, turns it into a
 * sorted snapshot that the handlers are then called from. Handlers can therefore add, remove or
 * re-prioritise listeners in mid-dispatch without disturbing the loop. Each snapshot entry pairs a
 * listener with its registration number, and stillActive checks that pair again just before a
 * call. Touch claims are stored in the one-by-one listeners themselves, while m_touchesDown
 * remembers the touches so that cancelAllTouches can replay them as cancelled. Removals pass
 * through unregister, which resets the listener's fields and makes older snapshot entries stale.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

const char* const kTag = "engine";

using OneByOne = EventListenerTouchOneByOne;

}  // namespace

EventDispatcher* EventDispatcher::create() { return createAutoreleased<EventDispatcher>(); }

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// ---- registration ----

bool EventDispatcher::registerListener(EventListener* listener, Node* node, bool sceneGraph, int fixedPriority) {
    ENGINE_ASSERT_GL_THREAD();
    if (!listener) {
        log(kLogWarn, kTag, "EventDispatcher: null listener refused");
        return false;
    }
    // The number lives in the listener, so this also catches one that is registered with another
    // dispatcher.
    if (listener->m_registration != 0) {
        log(kLogWarn, kTag, "EventDispatcher: listener is already registered");
        return false;
    }
    listener->m_dispatcher = this;
    // Numbers are not reused. If a handler removes a listener registered as 5 and adds it again as
    // 9, the running dispatch still holds 5 and skips it until the next event.
    listener->m_registration = m_nextRegistration++;
    // The raw pointer outlives the node as a plain value: non-null here with an expired m_node
    // means the node was destroyed, while null means there never was one.
    listener->m_nodeRaw = node;
    listener->m_node = node;
    listener->m_sceneGraph = sceneGraph;
    listener->m_fixedPriority = fixedPriority;
    m_listeners.emplace_back(listener);
    return true;
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log(kLogWarn, kTag, "EventDispatcher: scene-graph listener without a node refused");
        return false;
    }
    return registerListener(listener, node, true, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority, Node* owner) {
    // snapshot puts negative priorities before the scene graph and everything else after it, so 0
    // would have no place of its own.
    if (fixedPriority == 0) {
        log(kLogWarn, kTag, "EventDispatcher: fixed priority 0 refused");
        return false;
    }
    return registerListener(listener, owner, false, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, callback);
    // Priority 1 runs after the scene-graph listeners and before fixed priorities of 2 and up.
    if (!listener || !addEventListenerWithFixedPriority(listener, 1)) return nullptr;
    return listener;
}

// Expects a listener that is in m_listeners; the public removers check or collect that first.
void EventDispatcher::unregister(EventListener* listener) {
    // The caller's snapshot (if any) keeps the listener alive; this reference covers the rest
    // of this function only.
    RefPtr<EventListener> keep(listener);
    listener->m_dispatcher = nullptr;
    // Zero differs from the number in every snapshot entry, which stops further calls in a
    // dispatch that is still running.
    listener->m_registration = 0;
    listener->m_nodeRaw = nullptr;
    listener->m_node.reset();
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        // Without this, a listener added again later would still own touches from its earlier
        // registration.
        static_cast<OneByOne*>(listener)->m_claimedIds.clear();
    }
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    // Erasing in place keeps the others in registration order, which decides ties in snapshot.
    if (it != m_listeners.end()) m_listeners.erase(it);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    ENGINE_ASSERT_GL_THREAD();
    if (!hasEventListener(listener)) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    ENGINE_ASSERT_GL_THREAD();
    if (!target) return;
    // Collected first because unregister erases from m_listeners, which would invalidate the
    // loop's iterators. The raw pointers hold because the list still retains each listener until
    // its turn.
    std::vector<EventListener*> doomed;
    for (const auto& l : m_listeners) {
        // Only addresses are compared, so a listener whose node is already gone does no harm here.
        if (l->m_nodeRaw == target) doomed.push_back(l.get());
    }
    for (EventListener* l : doomed) unregister(l);
    if (recursive) {
        const std::vector<Node*> children = target->getChildren();
        for (Node* child : children) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    ENGINE_ASSERT_GL_THREAD();
    std::vector<EventListener*> doomed;
    for (const auto& l : m_listeners) {
        if (l->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(l.get())->getEventName() == name) {
            doomed.push_back(l.get());
        }
    }
    for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
    // The loop reads the list afresh on each pass instead of holding an iterator across the erase.
    // The destructor comes through here too, so the thread rule also covers destruction.
    ENGINE_ASSERT_GL_THREAD();
    while (!m_listeners.empty()) unregister(m_listeners.back().get());
}

bool EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT_GL_THREAD();
    if (!hasEventListener(listener)) {
        log(kLogWarn, kTag, "EventDispatcher: setPriority on an unknown listener");
        return false;
    }
    if (listener->m_sceneGraph) {
        log(kLogWarn, kTag, "EventDispatcher: setPriority on a scene-graph listener refused");
        return false;
    }
    if (fixedPriority == 0) {
        log(kLogWarn, kTag, "EventDispatcher: fixed priority 0 refused");
        return false;
    }
    // The registration number stays the same, so a dispatch under way still calls the listener, at
    // its old place; the new order applies from the next snapshot.
    listener->m_fixedPriority = fixedPriority;
    return true;
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && listener->m_registration != 0 && listener->m_dispatcher == this;
}

// ---- ordering ----

void EventDispatcher::dropDeadListeners() {
    // Runs at the start of each snapshot. Until then a listener with a destroyed node stays in the
    // list, but stillActive already rejects it.
    std::vector<EventListener*> dead;
    for (const auto& l : m_listeners) {
        if (l->m_nodeRaw && l->m_node.expired()) dead.push_back(l.get());
    }
    for (EventListener* l : dead) unregister(l);
}

namespace {

// Numbers the nodes of a tree in visit order: children of negative local z, the node, the rest.
void numberVisitOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // The split at z 0 below relies on the children being in local z order, so they are sorted
    // before they are read.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberVisitOrder(children[i], order);
    // The map's size serves as the next number. A parent with children at z -1, 0 and 2 gives:
    // child -1 is 0, the parent 1, child 0 is 2, child 2 is 3. Sorted descending, the child at 2
    // is asked first and the one at -1 last.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberVisitOrder(children[i], order);
}

}  // namespace

std::vector<EventDispatcher::Entry> EventDispatcher::snapshot(
    const std::function<bool(const EventListener*)>& wanted) {
    dropDeadListeners();

    std::vector<Entry> entries;
    std::vector<Node*> roots;
    for (const auto& l : m_listeners) {
        // m_enabled is not tested here but by stillActive just before the call, so a listener
        // enabled by an earlier handler still gets the current event.
        if (!wanted(l.get())) continue;
        if (l->m_sceneGraph) {
            Node* node = l->m_node.get();
            if (!node || !node->isRunning()) continue;
            Node* root = node;
            while (root->getParent()) root = root->getParent();
            // Each tree is numbered once, however many listeners it holds. With fixed listeners
            // only, roots stays empty and no tree is walked.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        entries.push_back(Entry{l, l->m_registration});
    }

    std::unordered_map<const Node*, size_t> order;
    // The numbering continues from one root to the next, so nodes of separate trees never share a
    // number.
    for (Node* root : roots) numberVisitOrder(root, order);

    struct Key {
        int group;  // 0: fixed below 0, 1: scene graph, 2: fixed above 0
        int fixedPriority;
        float globalZ;
        size_t visit;
    };
    std::vector<std::pair<Key, Entry>> keyed;
    keyed.reserve(entries.size());
    for (Entry& e : entries) {
        const EventListener* l = e.listener.get();
        // The default key is for fixed listeners; scene-graph ones replace it below.
        Key key{l->m_fixedPriority < 0 ? 0 : 2, l->m_fixedPriority, 0.f, 0};
        if (l->m_sceneGraph) {
            const Node* node = l->m_node.get();
            key = Key{1, 0, node->getGlobalZOrder(), order.count(node) ? order.at(node) : 0};
        }
        keyed.emplace_back(key, std::move(e));
    }
    // The sort must be stable so that equal keys keep registration order. Fixed -5 and -1, node A
    // (global z 0, visit 3), node B (global z 1, visit 0) and fixed 2 come out as -5, -1, B, A, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const Key& ka = a.first;
        const Key& kb = b.first;
        if (ka.group != kb.group) return ka.group < kb.group;
        if (ka.group != 1) return ka.fixedPriority < kb.fixedPriority;
        if (ka.globalZ != kb.globalZ) return ka.globalZ > kb.globalZ;
        return ka.visit > kb.visit;
    });
    entries.clear();
    for (auto& k : keyed) entries.push_back(std::move(k.second));
    return entries;
}

bool EventDispatcher::stillActive(const Entry& entry) {
    const EventListener* l = entry.listener.get();
    // The number is compared, not just tested for zero, so a listener removed and added again
    // during the dispatch does not pass as the old entry.
    if (l->m_registration != entry.registration || !l->m_enabled) return false;
    if (!l->m_nodeRaw) return true;
    const Node* node = l->m_node.get();
    if (!node) return false;
    return !l->m_sceneGraph || node->isRunning();
}

// ---- touches ----

bool EventDispatcher::claims(const EventListenerTouchOneByOne* listener, int touchId) {
    const std::vector<int>& ids = listener->m_claimedIds;
    return std::find(ids.begin(), ids.end(), touchId) != ids.end();
}

bool EventDispatcher::ownedBySwallower(int touchId) const {
    // Disabled listeners count as well: a disabled swallower gets no moves, yet its touch is still
    // withheld from the all-at-once listeners.
    for (const auto& l : m_listeners) {
        if (l->getType() != EventListener::Type::TouchOneByOne) continue;
        const auto* one = static_cast<const OneByOne*>(l.get());
        if (one->m_swallow && claims(one, touchId)) return true;
    }
    return false;
}

// Claims are erased before any handler runs. The claimants are handed back only so the caller can
// match them against its snapshot; null means nobody is to be told.
bool EventDispatcher::endClaims(int touchId, std::vector<EventListener*>* claimants) {
    bool swallowed = false;
    for (const auto& l : m_listeners) {
        if (l->getType() != EventListener::Type::TouchOneByOne) continue;
        auto* one = static_cast<OneByOne*>(l.get());
        auto it = std::find(one->m_claimedIds.begin(), one->m_claimedIds.end(), touchId);
        if (it == one->m_claimedIds.end()) continue;
        one->m_claimedIds.erase(it);
        swallowed = swallowed || one->m_swallow;
        if (claimants) claimants->push_back(one);
    }
    return swallowed;
}

void EventDispatcher::dispatchTouchEvent(TouchPhase phase, const std::vector<Touch*>& touches) {
    dispatchTouches(phase, touches, false);
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches, bool force) {
    ENGINE_ASSERT_GL_THREAD();
    std::vector<RefPtr<Touch>> held;  // the caller's touches stay valid whatever a handler does
    std::vector<Touch*> list;
    for (Touch* t : touches) {
        if (!t) continue;
        held.emplace_back(t);
        list.push_back(t);
    }
    if (list.empty()) return;
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

    if (!m_enabled && !force) {
        if (ending) {
            for (Touch* t : list) {
                // No handler is called here, but without this cleanup the claim would survive into
                // the time after re-enabling. A touch that begins while disabled is not recorded
                // at all.
                endClaims(t->getId(), nullptr);
                m_touchesDown.erase(t->getId());
            }
        }
        return;
    }

    // A handler may drop the last outside reference to the dispatcher; this one keeps the members
    // valid until the function returns.
    RefPtr<EventDispatcher> self(this);
    // One snapshot serves both kinds of touch listener and all touches of the event.
    const std::vector<Entry> listeners = snapshot([](const EventListener* l) {
        return l->getType() == EventListener::Type::TouchOneByOne ||
               l->getType() == EventListener::Type::TouchAllAtOnce;
    });
    EventTouch event(phase, list);
    std::vector<Touch*> unowned;

    for (Touch* t : list) {
        const int id = t->getId();
        bool owned = false;
        if (phase == TouchPhase::Began) {
            // A new touch-down with this id: whatever claimed the id before is stale.
            endClaims(id, nullptr);
            // Recorded before the first handler, so a cancelAllTouches called from inside one
            // includes this touch.
            m_touchesDown[id] = *t;
            for (const Entry& e : listeners) {
                if (e.listener->getType() != EventListener::Type::TouchOneByOne || !stillActive(e)) continue;
                auto* one = static_cast<OneByOne*>(e.listener.get());
                if (!one->onTouchBegan || !one->onTouchBegan(t, &event)) continue;
                // A listener removed by its own handler keeps no claim; its swallowing answer
                // still ends the offer, so the touch does not fall through to what lies below.
                if (one->m_registration == e.registration && !claims(one, id)) one->m_claimedIds.push_back(id);
                // Say A claims without swallowing, B claims and swallows, and C comes after them:
                // A and B both hold the touch, C is not asked, and the all-at-once listeners do
                // not see it.
                if (one->m_swallow) {
                    owned = true;
                    break;
                }
            }
        } else if (phase == TouchPhase::Moved) {
            // Only ids already known are updated; a plain assignment would add a touch whose start
            // was never recorded.
            if (m_touchesDown.count(id)) m_touchesDown[id] = *t;
            // Decided before the handlers run, so a swallower that removes itself during this move
            // still keeps it from the all-at-once listeners.
            owned = ownedBySwallower(id);
            for (const Entry& e : listeners) {
                if (e.listener->getType() != EventListener::Type::TouchOneByOne || !stillActive(e)) continue;
                auto* one = static_cast<OneByOne*>(e.listener.get());
                // The claim is looked up again for each call because an earlier handler may have
                // ended it, for instance through cancelAllTouches.
                if (claims(one, id) && one->onTouchMoved) one->onTouchMoved(t, &event);
            }
        } else {
            m_touchesDown.erase(id);
            std::vector<EventListener*> claimants;
            // The id is forgotten and its claims ended before the handlers run, so a nested
            // cancelAllTouches does not report this touch a second time. A disabled claimant loses
            // its claim without a call.
            owned = endClaims(id, &claimants);
            for (const Entry& e : listeners) {
                if (e.listener->getType() != EventListener::Type::TouchOneByOne || !stillActive(e)) continue;
                if (std::find(claimants.begin(), claimants.end(), e.listener.get()) == claimants.end()) continue;
                auto* one = static_cast<OneByOne*>(e.listener.get());
                auto& handler = phase == TouchPhase::Ended ? one->onTouchEnded : one->onTouchCancelled;
                if (handler) handler(t, &event);
            }
        }
        if (!owned) unowned.push_back(t);
    }

    if (unowned.empty()) return;
    for (const Entry& e : listeners) {
        // With touches 1 and 2 in the event and 1 owned by a swallower, each listener here gets a
        // list holding only 2. The event object still carries both.
        if (e.listener->getType() != EventListener::Type::TouchAllAtOnce || !stillActive(e)) continue;
        auto* all = static_cast<EventListenerTouchAllAtOnce*>(e.listener.get());
        const auto& handler = phase == TouchPhase::Began   ? all->onTouchesBegan
                              : phase == TouchPhase::Moved ? all->onTouchesMoved
                              : phase == TouchPhase::Ended ? all->onTouchesEnded
                                                           : all->onTouchesCancelled;
        if (handler) handler(unowned, &event);
    }
}

void EventDispatcher::cancelAllTouches() {
    ENGINE_ASSERT_GL_THREAD();
    // Copies: the caller's touch objects may be long gone, and handlers may change the map.
    std::vector<Touch> down;
    for (const auto& kv : m_touchesDown) down.push_back(kv.second);
    // Pointers are taken only once the vector is complete, since growing it would move its
    // elements.
    std::vector<Touch*> list;
    for (Touch& t : down) list.push_back(&t);
    // Forced, so claims end and handlers hear of it even while disabled. The cancelled branch also
    // removes the ids from m_touchesDown.
    dispatchTouches(TouchPhase::Cancelled, list, true);
}

// ---- keys and custom events ----

void EventDispatcher::dispatchKeyEvent(KeyCode code, bool pressed) {
    ENGINE_ASSERT_GL_THREAD();
    if (!m_enabled) return;
    RefPtr<EventDispatcher> self(this);
    const std::vector<Entry> listeners =
        snapshot([](const EventListener* l) { return l->getType() == EventListener::Type::Keyboard; });
    EventKeyboard event(code, pressed);
    for (const Entry& e : listeners) {
        // Checked per call, since an earlier handler may have removed or disabled this listener.
        if (!stillActive(e)) continue;
        auto* key = static_cast<EventListenerKeyboard*>(e.listener.get());
        const auto& handler = pressed ? key->onKeyPressed : key->onKeyReleased;
        if (handler) handler(code, &event);
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    // The event lives on the stack and is gone when the dispatch returns, so handlers must not
    // keep the pointer.
    EventCustom event(name, data);
    dispatchCustomEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(EventCustom* event) {
    ENGINE_ASSERT_GL_THREAD();
    if (!event) return;
    RefPtr<EventDispatcher> self(this);
    const std::string name = event->getEventName();
    const std::vector<Entry> listeners = snapshot([&name](const EventListener* l) {
        return l->getType() == EventListener::Type::Custom &&
               static_cast<const EventListenerCustom*>(l)->getEventName() == name;
    });
    // A handler may dispatch further custom events; each nested call works on its own snapshot and
    // finishes before this loop goes on.
    for (const Entry& e : listeners) {
        if (!stillActive(e)) continue;
        auto* custom = static_cast<EventListenerCustom*>(e.listener.get());
        if (custom->m_callback) custom->m_callback(event);
    }
}

}  // namespace engine
