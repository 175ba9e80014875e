/*
 * Sends touches, keys and custom events through an EventDispatcher and compares the recorded calls
 * with the exact list expected. The fixture builds listeners that write their name, the phase and
 * the touch ids, over a node tree whose root has been entered by hand. The tests fix the calling
 * order, claiming and swallowing of touches, and what happens when listeners or nodes go away
 * during a dispatch. After each test the fixture checks that no listener has been left alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// A standalone dispatcher over a small running tree; every callback appends to `calls`.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // Frees what earlier tests left in the pool, so that the listener count taken next is a
        // steady baseline.
        AutoreleasePool::drain();
        m_listenersBefore = LiveObjects::count(ObjectKind::EventListener);
        m_dispatcher = RefPtr<EventDispatcher>::adopt(new EventDispatcher());
        m_root = Node::create();
        // Makes the root running without a scene. Nodes added below it then run as well, which
        // their listeners need to be active.
        m_root->onEnter();
    }
    void TearDown() override {
        // Each step drops one group of owners: the dispatcher's registrations, the tree, the
        // dispatcher and finally the pool. Counting before the drain would still include listeners
        // that only the pool holds.
        m_dispatcher->removeAllEventListeners();
        m_root->onExit();
        m_root.reset();
        m_dispatcher.reset();
        AutoreleasePool::drain();
        EXPECT_EQ(LiveObjects::count(ObjectKind::EventListener), m_listenersBefore) << "listeners leaked";
    }
    long m_listenersBefore = 0;

    // The parent holds the new node, so the returned pointer stays good after a drain until the
    // node leaves its parent.
    Node* child(Node* parent, int localZ = 0) {
        Node* n = Node::create();
        parent->addChild(n, localZ);
        return n;
    }

    // claim is the answer of the began handler. A listener that claims a touch gets its later
    // phases, and with swallow it also keeps the touch from the listeners after it.
    EventListenerTouchOneByOne* oneByOne(const std::string& name, bool claim, bool swallow = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            calls.push_back(name + " began " + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) { calls.push_back(name + " moved " + std::to_string(t->getId())); };
        l->onTouchEnded = [this, name](Touch* t, Event*) { calls.push_back(name + " ended " + std::to_string(t->getId())); };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            calls.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        return l;
    }

    // Writes one entry per call with the ids of the touches it was given, such as "all began 1 2",
    // so a test can see both how touches are grouped and which were held back.
    EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                for (Touch* t : touches) ids += " " + std::to_string(t->getId());
                calls.push_back(name + " " + phase + ids);
            };
        };
        l->onTouchesBegan = record("began");
        l->onTouchesMoved = record("moved");
        l->onTouchesEnded = record("ended");
        l->onTouchesCancelled = record("cancelled");
        return l;
    }

    EventListenerKeyboard* keyboard(const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode, Event*) { calls.push_back(name + " pressed"); };
        l->onKeyReleased = [this, name](KeyCode code, Event*) {
            calls.push_back(name + (code == KeyCode::Back ? " released back" : " released"));
        };
        return l;
    }

    void touch(TouchPhase phase, std::vector<Touch*> touches) { m_dispatcher->dispatchTouchEvent(phase, touches); }

    // Empties the record while returning it, so that each check sees only the calls made since the
    // last one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    RefPtr<EventDispatcher> m_dispatcher;
    RefPtr<Node> m_root;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Tree (local z in brackets, arrival order top to bottom):
//   root
//   +- top      global z 1
//   +- a [0]    +- a1 [-1]   +- a2 [1]
//   +- b [0]    +- b1 [0]    +- b11 [0]
// Visit order: root, top, a1, a, a2, b, b1, b11; `top` wins on global z.
// Listeners count as live objects until the dispatcher and everyone else let them go.
TEST_F(Dispatch, LiveListenersAreCountedUntilTheyGo) {
    m_dispatcher->addCustomEventListener("counted", [](EventCustom*) {});
    // Takes away the pool's reference, so the listener counted next is alive through the
    // dispatcher alone.
    AutoreleasePool::drain();
    EXPECT_EQ(LiveObjects::count(ObjectKind::EventListener), m_listenersBefore + 1) << "held by the dispatcher";
    m_dispatcher->removeCustomEventListeners("counted");
    AutoreleasePool::drain();
    EXPECT_EQ(LiveObjects::count(ObjectKind::EventListener), m_listenersBefore);
}

TEST_F(Dispatch, PriorityOrderIsTheSameForKeysTouchesAndCustomEvents) {
    Node* top = child(m_root.get());
    top->setGlobalZOrder(1);
    Node* a = child(m_root.get());
    Node* a1 = child(a, -1);
    Node* a2 = child(a, 1);
    Node* b = child(m_root.get());
    Node* b1 = child(b);
    Node* b11 = child(b1);
    // Not added to the tree, so it is missing from the expected list although its registration
    // succeeds.
    Node* detached = Node::create();  // never running: its listener is inactive

    // Registered in a scrambled order; the order of registration only breaks ties.
    struct Reg {
        const char* name;
        Node* node;  // scene-graph when set, else fixed
        int fixed;
    };
    // Negative fixed priorities come before the scene graph and positive ones after it, lower
    // numbers first.
    const std::vector<Reg> regs = {
        {"fixed100", nullptr, 100}, {"a", a, 0},        {"fixed5-first", nullptr, 5}, {"b11", b11, 0},
        {"root", m_root.get(), 0},  {"a1", a1, 0},      {"fixed-5", nullptr, -5},     {"top", top, 0},
        {"b", b, 0},                {"a2", a2, 0},      {"fixed5-second", nullptr, 5}, {"b1", b1, 0},
        {"b1-second", b1, 0},       {"detached", detached, 0},
    };
    // Scene-graph listeners run in reverse visit order, so what is drawn last is asked first: b11,
    // b1, b, a2, a, a1, root. The two on b1 and the two with priority 5 keep their order of
    // registration.
    const Calls expected = {"fixed-5", "top", "b11", "b1", "b1-second", "b", "a2", "a", "a1", "root",
                            "fixed5-first", "fixed5-second", "fixed100"};

    // Registers the same table with whatever kind of listener make builds, which lets one expected
    // list serve keys, touches and custom events.
    auto registerAll = [&](const std::function<EventListener*(const std::string&)>& make) {
        for (const Reg& r : regs) {
            EventListener* l = make(r.name);
            const bool ok = r.node ? m_dispatcher->addEventListenerWithSceneGraphPriority(l, r.node)
                                   : m_dispatcher->addEventListenerWithFixedPriority(l, r.fixed);
            // ASSERT_TRUE leaves only this lambda, not the test.
            ASSERT_TRUE(ok) << r.name;
        }
    };
    // Keeps the text before the first space: "fixed-5 released back" becomes "fixed-5". The names
    // in the table must therefore contain no space.
    auto names = [](const Calls& raw) {
        Calls out;
        for (const std::string& c : raw) out.push_back(c.substr(0, c.find(' ')));
        return out;
    };

    registerAll([&](const std::string& n) { return keyboard(n); });
    m_dispatcher->dispatchKeyEvent(KeyCode::Back, false);
    const Calls keyCalls = take();
    EXPECT_EQ(names(keyCalls), expected);
    EXPECT_EQ(keyCalls.front(), "fixed-5 released back");
    m_dispatcher->removeAllEventListeners();

    // Claims without swallowing: the began offer runs through everyone in the same order.
    registerAll([&](const std::string& n) { return oneByOne(n, true, false); });
    Touch t(1, Vec2(10, 10));
    touch(TouchPhase::Began, {&t});
    EXPECT_EQ(names(take()), expected);
    // Each active listener claimed the touch, so each is told of its end, in the same order as
    // before.
    touch(TouchPhase::Ended, {&t});
    EXPECT_EQ(names(take()), expected);
    m_dispatcher->removeAllEventListeners();

    registerAll([&](const std::string& n) {
        return EventListenerCustom::create("ping", [this, n](EventCustom*) { calls.push_back(n); });
    });
    m_dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(take(), expected);
    m_dispatcher->dispatchCustomEvent("other");
    EXPECT_TRUE(take().empty());

    // The order follows the tree as it is at dispatch time: `a` moves above `b`.
    m_root->reorderChild(a, 1);
    m_dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(take(), (Calls{"fixed-5", "top", "a2", "a", "a1", "b11", "b1", "b1-second", "b", "root",
                             "fixed5-first", "fixed5-second", "fixed100"}));
}

TEST_F(Dispatch, RefusedRegistrationsChangeNothingAndLogOnce) {
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    Node* n = child(m_root.get());
    // These two are registered correctly and serve as the targets of the refused calls; the end of
    // the test shows that neither has changed.
    auto* registered = keyboard("registered");
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(registered, 3));
    auto* sceneGraph = keyboard("scene");
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(sceneGraph, n));

    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    const std::vector<Case> cases = {
        {"null listener", [&] { return m_dispatcher->addEventListenerWithFixedPriority(nullptr, 1); }},
        {"null node", [&] { return m_dispatcher->addEventListenerWithSceneGraphPriority(keyboard("x"), nullptr); }},
        {"fixed priority 0", [&] { return m_dispatcher->addEventListenerWithFixedPriority(keyboard("x"), 0); }},
        {"added twice", [&] { return m_dispatcher->addEventListenerWithSceneGraphPriority(registered, n); }},
        {"priority 0", [&] { return m_dispatcher->setPriority(registered, 0); }},
        {"priority of a scene-graph listener", [&] { return m_dispatcher->setPriority(sceneGraph, 4); }},
        {"priority of an unknown listener", [&] { return m_dispatcher->setPriority(keyboard("x"), 4); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so exactly one line has to come from that refusal.
        sink.clear();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(sink.lines().size(), 1u) << c.what;
    }
    setLogSink(previous);
    EXPECT_EQ(m_dispatcher->addCustomEventListener("", [](EventCustom*) {}), nullptr);
    // The refused change to 0 has left the priority as it was.
    EXPECT_EQ(registered->getFixedPriority(), 3);

    m_dispatcher->dispatchKeyEvent(KeyCode::Menu, true);
    // One entry each: the refused second registration did not add the listener again under the
    // node.
    EXPECT_EQ(take(), (Calls{"scene pressed", "registered pressed"}));
}

// The first finger is claimed and swallowed by the node's own one-by-one listener; the second is
// claimed by nobody that swallows, so the all-at-once listener sees it alone (a pinch).
TEST_F(Dispatch, SwallowedFirstFingerLeavesOnlyTheSecondToAllAtOnce) {
    Node* n = child(m_root.get());
    auto* own = oneByOne("own", true);
    // Replaces the handler so that only touch 1 is claimed. Swallowing needs a claim, so touch 2
    // passes on although this listener is set to swallow.
    own->onTouchBegan = [this](Touch* t, Event*) {
        calls.push_back("own began " + std::to_string(t->getId()));
        return t->getId() == 1;
    };
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(own, n));
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce("pinch"), n));
    // Claims without swallowing, so the touch still reaches the pinch listener.
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(oneByOne("below", true, false), 5));
    AutoreleasePool::drain();

    Touch first(1, Vec2(1, 1)), second(2, Vec2(5, 5));
    touch(TouchPhase::Began, {&first});
    EXPECT_EQ(take(), (Calls{"own began 1"}));  // swallowed: no offer below, nothing left for the pinch
    touch(TouchPhase::Began, {&second});
    // One-by-one listeners are asked before the all-at-once ones. That is why "below" at fixed
    // priority 5 comes ahead of "pinch" on a node.
    EXPECT_EQ(take(), (Calls{"own began 2", "below began 2", "pinch began 2"}));

    // Claims follow the id, not the object: fresh touch objects for the move.
    Touch firstMoved(1, Vec2(2, 2)), secondMoved(2, Vec2(6, 6));
    // Both touches come in one call, but each one-by-one listener is given only the touch it
    // claimed, and the swallowed one is left out of the pinch.
    touch(TouchPhase::Moved, {&firstMoved, &secondMoved});
    EXPECT_EQ(take(), (Calls{"own moved 1", "below moved 2", "pinch moved 2"}));
    touch(TouchPhase::Ended, {&firstMoved, &secondMoved});
    EXPECT_EQ(take(), (Calls{"own ended 1", "below ended 2", "pinch ended 2"}));
    touch(TouchPhase::Moved, {&firstMoved});  // claims ended with the touch
    // Nobody holds a claim on touch 1 any more, so nothing keeps it from the all-at-once listener.
    EXPECT_EQ(take(), (Calls{"pinch moved 1"}));
}

// A began handler removes its own listener and adds another on the same node.
TEST_F(Dispatch, ListenerRemovedAndAddedInsideBegan) {
    Node* n = child(m_root.get());
    auto* old = oneByOne("old", true, false);
    auto* replacement = oneByOne("new", true);
    // The replacement is not registered until the handler runs, so without this reference the
    // drain below would free it. The release at the end of the test gives it back.
    replacement->retain();
    old->onTouchBegan = [this, old, replacement, n](Touch* t, Event*) {
        calls.push_back("old began " + std::to_string(t->getId()));
        // The handler is running inside the listener it removes. The dispatcher must therefore
        // keep its reference until the dispatch is over, which the count of 1 recorded below
        // confirms.
        m_dispatcher->removeEventListener(old);
        EXPECT_FALSE(old->isRegistered());
        EXPECT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(replacement, n));
        // Still alive here although the dispatcher held the only reference.
        calls.push_back("old still alive " + std::to_string(old->referenceCount()));
        return true;
    };
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(old, n));
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(oneByOne("below", true, false), 5));
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 6));
    AutoreleasePool::drain();
    WeakPtr<EventListener> oldWeak(old);

    Touch t1(1, Vec2()), t2(2, Vec2());
    touch(TouchPhase::Began, {&t1, &t2});
    // The new listener is offered neither touch of this dispatch, and the removed one is not asked
    // about touch 2. Nobody swallows, so "all" gets both touches.
    EXPECT_EQ(take(), (Calls{"old began 1", "old still alive 1", "below began 1", "below began 2", "all began 1 2"}));
    EXPECT_TRUE(oldWeak.expired());  // freed once the dispatch returned

    touch(TouchPhase::Moved, {&t1, &t2});
    // The claim of the old listener went with it and does not pass to the new one, which hears
    // nothing of touches that began before it was added.
    EXPECT_EQ(take(), (Calls{"below moved 1", "below moved 2", "all moved 1 2"}));

    Touch t3(3, Vec2());
    touch(TouchPhase::Began, {&t3});
    // For a fresh touch the replacement is first in line; it claims and swallows, so the others
    // get nothing.
    EXPECT_EQ(take(), (Calls{"new began 3"}));
    replacement->release();
}

// A handler destroys a node whose listeners come later in the same dispatch: once with a
// standalone dispatcher (which learns of it at dispatch time) and once with the director's (which
// the node's destructor tells at once).
TEST_F(Dispatch, ListenerDestroyedWithItsNodeDuringDispatch) {
    for (bool director : {false, true}) {
        SCOPED_TRACE(director ? "director's dispatcher" : "standalone dispatcher");
        m_dispatcher->removeAllEventListeners();
        // The director's dispatcher is shared, so the pointer adds a reference; for a new one
        // adopt takes over the existing count.
        m_dispatcher = director ? RefPtr<EventDispatcher>(Director::getInstance()->getEventDispatcher())
                                : RefPtr<EventDispatcher>::adopt(new EventDispatcher());
        Node* upper = child(m_root.get());
        // The higher global z puts the killer ahead of the victim, so the node dies while the
        // victim is still waiting for its turn.
        upper->setGlobalZOrder(1);
        Node* doomed = child(m_root.get());
        Node* doomedChild = child(doomed);
        auto* killer = oneByOne("killer", true, false);
        killer->onTouchEnded = [this, doomed](Touch*, Event*) {
            calls.push_back("killer ended");
            // Frees doomed and its child in the middle of the dispatch; after the drain below,
            // nothing else holds them.
            doomed->removeFromParent();  // the parent held the last reference
        };
        ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(killer, upper));
        auto* victim = oneByOne("victim", true, false);
        auto* victimKeys = keyboard("victim keys");
        ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(victim, doomedChild));
        // The node given as third argument owns this fixed-priority listener, so the listener goes
        // with the node although its place in the order does not depend on the tree.
        ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(victimKeys, 7, doomed));
        ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(allAtOnce("all"), m_root.get()));
        AutoreleasePool::drain();
        WeakPtr<Node> doomedWeak(doomed);
        WeakPtr<EventListener> victimWeak(victim), victimKeysWeak(victimKeys);

        Touch t(1, Vec2());
        touch(TouchPhase::Began, {&t});
        EXPECT_EQ(take(), (Calls{"killer began 1", "victim began 1", "all began 1"}));
        touch(TouchPhase::Ended, {&t});
        EXPECT_TRUE(doomedWeak.expired());
        // The victim had claimed the touch and is still skipped, while the listeners after it get
        // their call.
        EXPECT_EQ(take(), (Calls{"killer ended", "all ended 1"}));

        // The expiry of the listeners is checked after this dispatch, since the standalone
        // dispatcher notices a dead node only when it dispatches.
        m_dispatcher->dispatchKeyEvent(KeyCode::Back, false);
        EXPECT_TRUE(take().empty());
        EXPECT_TRUE(victimWeak.expired());
        EXPECT_TRUE(victimKeysWeak.expired());
        // Leaves only the root for the second round.
        upper->removeFromParent();
    }
}

TEST_F(Dispatch, CancelAllTouchesReachesClaimantsAndAllAtOnceThenEndsClaims) {
    Node* n = child(m_root.get());
    auto* own = oneByOne("own", true);
    // Claims and swallows touch 1 alone, so touches 2 and 3 reach the all-at-once listener.
    own->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(own, n));
    // Runs first and claims each touch without swallowing it, so it should hear of every touch
    // that is cancelled.
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(oneByOne("watcher", true, false), -1));
    ASSERT_TRUE(m_dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 1));

    Touch t1(1, Vec2()), t2(2, Vec2()), t3(3, Vec2());
    touch(TouchPhase::Began, {&t1, &t2, &t3});
    // Touch 3 is lifted before the cancel, so it must not appear among the cancelled ones.
    touch(TouchPhase::Ended, {&t3});
    take();

    m_dispatcher->cancelAllTouches();
    // Claimants are told touch by touch, then the all-at-once listener gets what was not
    // swallowed, which is touch 2 only.
    EXPECT_EQ(take(), (Calls{"watcher cancelled 1", "own cancelled 1", "watcher cancelled 2", "all cancelled 2"}));
    touch(TouchPhase::Moved, {&t1});
    // The claim on touch 1 ended with the cancel, so a later move is no longer held back.
    EXPECT_EQ(take(), (Calls{"all moved 1"}));
    m_dispatcher->cancelAllTouches();  // nothing is down any more
    EXPECT_TRUE(take().empty());
}

TEST_F(Dispatch, DisabledDispatcherDropsTouchesAndKeysButNotCustomEvents) {
    Node* n = child(m_root.get());
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("own", true), n));
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(keyboard("keys"), n));
    // Handed over as an untyped pointer. The handler casts it back to int, so sender and listener
    // have to agree on the type, and the value must live until the dispatch returns.
    int data = 42;
    m_dispatcher->addCustomEventListener("note", [this](EventCustom* e) {
        calls.push_back(e->getEventName() + " " + std::to_string(*static_cast<int*>(e->getUserData())));
    });

    Touch t(1, Vec2());
    touch(TouchPhase::Began, {&t});
    take();
    m_dispatcher->setEnabled(false);
    touch(TouchPhase::Moved, {&t});
    touch(TouchPhase::Ended, {&t});  // lifted during a transition: the claim ends silently
    m_dispatcher->dispatchKeyEvent(KeyCode::Back, false);
    m_dispatcher->dispatchCustomEvent("note", &data);
    // Only the custom event arrives; the move, the lift and the key are dropped while the
    // dispatcher is off.
    EXPECT_EQ(take(), (Calls{"note 42"}));

    m_dispatcher->setEnabled(true);
    // The lift was still noted while the dispatcher was off, so no touch is down and there is
    // nothing to cancel.
    m_dispatcher->cancelAllTouches();
    touch(TouchPhase::Moved, {&t});
    EXPECT_TRUE(take().empty());
    m_dispatcher->removeCustomEventListeners("note");
    m_dispatcher->dispatchCustomEvent("note", &data);
    EXPECT_TRUE(take().empty());
}

// Listener switches: disabled listeners and listeners of nodes that are not running get nothing.
TEST_F(Dispatch, InactiveListenersReceiveNothing) {
    Node* n = child(m_root.get());
    auto* keys = keyboard("keys");
    ASSERT_TRUE(m_dispatcher->addEventListenerWithSceneGraphPriority(keys, n));
    // set applies a state and reset undoes it; delivered tells whether a key should arrive in
    // between. An invisible node still receives keys, as only running and enabled count here.
    struct Case {
        const char* what;
        std::function<void()> set, reset;
        bool delivered;
    };
    const std::vector<Case> cases = {
        {"disabled listener", [&] { keys->setEnabled(false); }, [&] { keys->setEnabled(true); }, false},
        {"node exited", [&] { n->onExit(); }, [&] { n->onEnter(); }, false},
        {"node invisible", [&] { n->setVisible(false); }, [&] { n->setVisible(true); }, true},
    };
    for (const Case& c : cases) {
        c.set();
        m_dispatcher->dispatchKeyEvent(KeyCode::Back, false);
        EXPECT_EQ(take().size(), c.delivered ? 1u : 0u) << c.what;
        // The next dispatch must deliver exactly once, so each switch can be undone and leaving
        // and entering again does not double the listener.
        c.reset();
        m_dispatcher->dispatchKeyEvent(KeyCode::Back, false);
        EXPECT_EQ(take().size(), 1u) << c.what;
    }
}

}  // namespace
