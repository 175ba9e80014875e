/*
 * Exercises the scene graph's Node: life-cycle hooks, timers and actions across re-parenting,
 * destruction, child order, opacity and colour cascades, transforms and visiting. Most tests build
 * a small tree, change it and compare either the journal its nodes wrote or the values read back.
 * The fixture resets the Director around each test and counts live nodes, so a leaked node fails
 * the test that made it. Nodes are autoreleased on creation, so a test that needs one to die at a
 * given point drains the pool first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "unit/engine/scene/Journal.h"

using namespace engine;
using testutil::Journal;
using testutil::RecNode;
using testutil::RecScene;

namespace {

// Holds what the tests share: the journal, the current root and the node count at the start.
// Recording nodes keep a plain pointer to the journal, so they must not outlive the fixture.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        // Drained before counting, so that nodes still waiting in the pool from earlier work do
        // not enter the baseline.
        AutoreleasePool::drain();
        m_liveBefore = LiveObjects::count(ObjectKind::Node);
    }
    void TearDown() override {
        // The count is right only once the root, the pool and the Director have let go of their
        // nodes, so it is compared last.
        m_root.reset();
        AutoreleasePool::drain();
        Director::resetInstance();
        EXPECT_EQ(LiveObjects::count(ObjectKind::Node), m_liveBefore) << "nodes leaked";
    }
    // A running root whose enter-transition-finished has run (as a shown scene's).
    RecScene* runningRoot(bool finished = true) {
        // Assigning here releases the root of an earlier round, which lets a test call this once
        // per case.
        m_root = RecScene::create("root", &m_journal);
        m_root->onEnter();
        if (finished) m_root->onEnterTransitionDidFinish();
        // Drops the root's own enter lines, so that expectations start with what the test itself
        // does.
        m_journal.clear();
        return m_root.get();
    }
    // a -> b -> c, not running.
    RecNode* chain() {
        // The pool is all that keeps `a` alive on return, so a caller has to add it to a parent or
        // hold it before the next drain. `b` and `c` are also held by their parents.
        RecNode* a = RecNode::create("a", &m_journal);
        RecNode* b = RecNode::create("b", &m_journal);
        RecNode* c = RecNode::create("c", &m_journal);
        a->addChild(b);
        b->addChild(c);
        return a;
    }
    // Matches whole lines, so "a.exit" does not count "a.exitStart".
    int count(const std::string& line) const {
        return static_cast<int>(std::count(m_journal.lines.begin(), m_journal.lines.end(), line));
    }
    // Asked for on each call, so that no pointer is kept across a Director reset.
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

    Journal m_journal;
    // Declared after the journal and so destroyed before it.
    RefPtr<RecScene> m_root;
    long m_liveBefore = 0;
};

TEST_F(NodeTest, AddingToARunningParentEntersTheSubtreeAtOnce) {
    struct Case {
        bool parentFinished;
        const char* expected;
    } cases[] = {
        {true, "a.enter b.enter c.enter a.entered b.entered c.entered"},
        // The parent's own enter-transition-finished has not run yet (a fade is in progress).
        {false, "a.enter b.enter c.enter"},
    };
    for (const Case& c : cases) {
        RecScene* root = runningRoot(c.parentFinished);
        RecNode* a = chain();
        // The whole subtree enters, parents first, before any node is told that the transition
        // finished. That second round is left out while the root has not had its own.
        root->addChild(a);
        EXPECT_EQ(m_journal.joined(), c.expected);
        EXPECT_TRUE(a->isRunning());
        EXPECT_TRUE(a->getChildren()[0]->getChildren()[0]->isRunning());
        m_journal.clear();
    }
}

TEST_F(NodeTest, RemovalRunsExitsAndCleanupOnlyWhenAsked) {
    struct Case {
        bool cleanup;
        const char* expected;
        bool timersRemain;
    } cases[] = {
        {true, "a.exitStart b.exitStart c.exitStart a.exit b.exit c.exit a.cleanup b.cleanup c.cleanup", false},
        {false, "a.exitStart b.exitStart c.exitStart a.exit b.exit c.exit", true},
    };
    for (const Case& c : cases) {
        RecScene* root = runningRoot();
        // Held here because removal drops the parent's reference while the test still reads the
        // node.
        RefPtr<RecNode> a = chain();
        Node* leaf = a->getChildren()[0]->getChildren()[0];
        root->addChild(a.get());
        // The scheduler is not updated in this test, so the timer does not fire; only whether it
        // stays registered matters.
        leaf->schedule([](float) {}, 1.0f, "tick");
        m_journal.clear();

        a->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(m_journal.joined(), c.expected) << "cleanup=" << c.cleanup;
        EXPECT_EQ(a->getParent(), nullptr);
        EXPECT_FALSE(leaf->isRunning());
        EXPECT_EQ(leaf->isScheduled("tick"), c.timersRemain);
        if (c.timersRemain) {
            // Without cleanup the timer stays registered but paused, which lets it resume when the
            // node enters again.
            EXPECT_TRUE(scheduler()->isTargetPaused(leaf));
        }
        m_journal.clear();
    }
}

TEST_F(NodeTest, ReparentingWithoutCleanupKeepsTimersRunning) {
    RecScene* root = runningRoot();
    // A plain node, so the journal shows the hooks of `a` alone.
    RefPtr<Node> other = Node::create();
    root->addChild(other.get());
    RecNode* a = RecNode::create("a", &m_journal);
    root->addChild(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "every-pass");

    scheduler()->update(1 / 60.f);
    EXPECT_EQ(ticks, 1);

    m_journal.clear();
    // Keeps the node alive between its two parents, when no parent owns it.
    RefPtr<Node> hold(a);
    a->removeFromParentAndCleanup(false);
    scheduler()->update(1 / 60.f);
    EXPECT_EQ(ticks, 1) << "a detached node's timers wait";

    other->addChild(a);
    // No "a.cleanup" stands between the exit and the enter, and cleanup is what would have removed
    // the timer.
    EXPECT_EQ(m_journal.joined(), "a.exitStart a.exit a.enter a.entered");
    scheduler()->update(1 / 60.f);
    EXPECT_EQ(ticks, 2) << "the timer survives re-parenting";
}

TEST_F(NodeTest, ReparentingWithoutCleanupKeepsActionsRunning) {
    RecScene* root = runningRoot();
    RefPtr<Node> other = Node::create();
    root->addChild(other.get());
    RefPtr<Node> a = Node::create();
    root->addChild(a.get());
    // 60 units in one second is one unit per step of 1/60, so 30 steps reach x = 30.
    a->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    for (int i = 0; i < 30; ++i) scheduler()->update(1 / 60.f);
    EXPECT_NEAR(a->getPositionX(), 30, 1e-3f);

    a->removeFromParentAndCleanup(false);
    // Were these ten steps counted, x would read 40. As they are not, the 30 steps after
    // re-parenting end exactly at 60.
    for (int i = 0; i < 10; ++i) scheduler()->update(1 / 60.f);
    EXPECT_NEAR(a->getPositionX(), 30, 1e-3f) << "paused while detached";
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);

    other->addChild(a.get());
    for (int i = 0; i < 30; ++i) scheduler()->update(1 / 60.f);
    EXPECT_NEAR(a->getPositionX(), 60, 1e-3f) << "the move finishes in its new parent";
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);

    // With cleanup the action goes.
    a->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

// Children are removed while the engine is still walking them, in two settings: added to a running
// parent, and entering together with the parent. In both, each node that entered has to exit
// exactly once.
TEST_F(NodeTest, AChildRemovingItselfAndASiblingInsideItsEnterExitsOnce) {
    // Added to a running parent: the sibling is already running.
    {
        RecScene* root = runningRoot();
        RecNode* sibling = RecNode::create("s", &m_journal);
        root->addChild(sibling);
        RecNode* a = RecNode::create("a", &m_journal);
        // The hook runs after the base class's enter, so `a` is already running when it removes
        // itself and gets its full exit sequence. It captures plain pointers, since an owning one
        // would make `a` keep itself alive.
        a->onEnterHook = [root, sibling, a] {
            root->removeChild(sibling, true);
            a->removeFromParentAndCleanup(true);
        };
        root->addChild(a);
        // The exits of `s` fall inside the enter of `a`, and no "a.entered" follows because `a`
        // has left the parent by then.
        EXPECT_EQ(m_journal.joined(),
                  "s.enter s.entered a.enter s.exitStart s.exit s.cleanup a.exitStart a.exit a.cleanup");
        EXPECT_EQ(count("a.exit"), 1);
        EXPECT_EQ(count("s.exit"), 1);
        EXPECT_EQ(count("a.entered"), 0) << "a removed child does not finish entering";
        EXPECT_EQ(root->getChildrenCount(), 0u);
        AutoreleasePool::drain();  // both are freed here
    }
    m_journal.clear();
    // Entering with its parent: the sibling later in the list never enters.
    {
        m_root = RecScene::create("root", &m_journal);
        RecScene* root = m_root.get();
        RecNode* a = RecNode::create("a", &m_journal);
        RecNode* sibling = RecNode::create("s", &m_journal);
        root->addChild(a);
        root->addChild(sibling);
        a->onEnterHook = [root, sibling, a] {
            root->removeChild(sibling, true);
            a->removeFromParentAndCleanup(true);
        };
        // From here a removal drops a child's last lasting reference, so the walk has to cope with
        // children that lose their owner under it.
        AutoreleasePool::drain();  // only the parent holds them now
        root->onEnter();
        root->onEnterTransitionDidFinish();
        // `s` never entered, so it gets cleanup without any exit hooks. The root still finishes
        // its own enter after losing both children.
        EXPECT_EQ(m_journal.joined(), "root.enter a.enter s.cleanup a.exitStart a.exit a.cleanup root.entered");
        EXPECT_EQ(root->getChildrenCount(), 0u);
    }
}

TEST_F(NodeTest, DestructionReleasesChildrenAndStopsTimers) {
    RefPtr<Node> parent = Node::create();
    Node* first = Node::create();
    RecNode* second = RecNode::create("second", &m_journal);
    Node* third = Node::create();
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    // A child's destructor removes a sibling from the same parent.
    second->onDestroy = [third] { third->removeFromParent(); };
    parent->schedule([](float) {}, 0.5f, "t");
    second->scheduleUpdate();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    RefPtr<EventListenerKeyboard> listener = EventListenerKeyboard::create();
    ASSERT_TRUE(dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), second));
    const size_t timersBefore = scheduler()->timerCount();
    // Leaves the parent as sole owner of the three children, so that the reset below destroys them
    // at once.
    AutoreleasePool::drain();

    parent.reset();
    // The drop of one is the timer "t". The per-frame update of `second` is not part of this count
    // and is checked by itself.
    EXPECT_EQ(scheduler()->timerCount(), timersBefore - 1);
    // `second` is freed by now. Its address serves only as a key for the lookup and must not be
    // dereferenced.
    EXPECT_FALSE(scheduler()->isUpdateScheduled(second));
    EXPECT_FALSE(dispatcher->hasEventListener(listener.get())) << "a destroyed node's listeners go";
    scheduler()->update(1 / 60.f);  // nothing dangling is called
}

TEST_F(NodeTest, TreeQueriesAndOrder) {
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 2, "a");
    parent->addChild(b, -1, 7);
    parent->addChild(c, 2, "c");
    parent->sortAllChildren();
    // `b` comes first with z -1; `a` and `c` tie at 2 and stay in the order in which they were
    // added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    parent->reorderChild(a, 2);  // same z, later arrival: after c
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(parent->getChildByName("c"), c);
    EXPECT_EQ(parent->getChildByName(""), nullptr);

    // Refused additions change nothing.
    parent->addChild(a);        // already has a parent
    a->addChild(parent.get());  // would make a cycle
    parent->addChild(parent.get());
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(a->getChildrenCount(), 0u);

    // Its own user object is held without a reference.
    const int before = a->referenceCount();
    // A counted reference to itself would keep the node's count from reaching zero, so it could
    // never be freed.
    a->setUserObject(a);
    EXPECT_EQ(a->referenceCount(), before);
    a->setUserObject(nullptr);
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadePerLevel) {
    // A node's flag governs what it hands to its children: `cascadeA` decides the value of `b`,
    // and `cascadeB` that of `c`. What is handed down is the displayed value, so with both on `c`
    // gets 100 * 100 / 255 = 39, and not 100 * 128 / 255 = 50.
    struct Case {
        bool cascadeA, cascadeB;
        uint8_t a, b, c;
    } cases[] = {
        {false, false, 200, 128, 100},
        {true, false, 200, 100, 100},  // 128 * 200 / 255
        {false, true, 200, 128, 50},   // 100 * 128 / 255
        {true, true, 200, 100, 39},    // 100 * 100 / 255
    };
    for (const Case& k : cases) {
        RefPtr<Node> a = Node::create();
        Node* b = Node::create();
        Node* c = Node::create();
        a->addChild(b);
        b->addChild(c);
        a->setOpacity(200);
        b->setOpacity(128);
        c->setOpacity(100);
        // Switched on after the opacities are set, so enabling the cascade has to push the values
        // down by itself.
        a->setCascadeOpacityEnabled(k.cascadeA);
        b->setCascadeOpacityEnabled(k.cascadeB);
        EXPECT_EQ(a->getDisplayedOpacity(), k.a);
        EXPECT_EQ(b->getDisplayedOpacity(), k.b) << k.cascadeA << k.cascadeB;
        EXPECT_EQ(c->getDisplayedOpacity(), k.c) << k.cascadeA << k.cascadeB;
        // The cascade changes only the displayed value; the node's own one stays as it was set.
        EXPECT_EQ(c->getOpacity(), 100);
    }
    // Later changes travel down, and switching cascading off restores the children's own values.
    RefPtr<Node> a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->setCascadeOpacityEnabled(true);
    a->setCascadeColorEnabled(true);
    b->setOpacity(128);
    a->setOpacity(128);
    a->setColor(Color3B(255, 128, 0));
    b->setColor(Color3B(128, 255, 255));
    // 128 * 128 / 255 is 64 after truncation. The colour works per channel: green is 255 * 128 /
    // 255 = 128, and blue is 255 * 0 / 255 = 0.
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
    EXPECT_EQ(b->getDisplayedColor(), Color3B(128, 128, 0));
    Node* late = Node::create();
    a->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later takes the cascade";
    a->setCascadeOpacityEnabled(false);
    a->setCascadeColorEnabled(false);
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    EXPECT_EQ(b->getDisplayedColor(), Color3B(128, 255, 255));
}

// Compares origin and size one by one within an absolute tolerance, which absorbs the rounding of
// sines and cosines. A NaN in any of them makes the result false, since its comparison fails.
bool rectNear(const Rect& r, const Rect& e, float tol = 1e-3f) {
    return std::fabs(r.origin.x - e.origin.x) <= tol && std::fabs(r.origin.y - e.origin.y) <= tol &&
           std::fabs(r.size.width - e.size.width) <= tol && std::fabs(r.size.height - e.size.height) <= tol;
}

TEST_F(NodeTest, BoundingBoxOfRotatedAnchoredAndNegativelyScaledNodes) {
    // The box is the upright rectangle around the transformed corners, with y pointing up. In the
    // centred case a 100 by 50 node turned about (200, 100) covers 50 by 100, so its origin is
    // (200 - 25, 100 - 50) = (175, 50).
    struct Case {
        const char* what;
        Size size;
        // A negative scale still has to give a positive size: at x = 10 with scale -2 the node
        // spans -190 to 10, so the origin moves and the width is 200.
        Vec2 anchor, position, scale;
        float rotation;
        // When set, the position places the unscaled lower-left corner, while scaling still turns
        // on the anchor. For the last-but-one case that gives x = 10 + 50 - 100 = -40 and y = 10 +
        // 25 - 50 = -15.
        bool ignoreAnchor;
        // At 45 degrees the corner (10, 0) lands at (7.07, -7.07) and (0, 10) at (7.07, 7.07),
        // hence the origin at y = -7.07 and a height of 14.14.
        Rect expected;
    } cases[] = {
        {"plain", {100, 50}, {0, 0}, {10, 20}, {1, 1}, 0, false, {10, 20, 100, 50}},
        {"centred, 90 clockwise", {100, 50}, {0.5f, 0.5f}, {200, 100}, {1, 1}, 90, false, {175, 50, 50, 100}},
        {"mirrored in x", {100, 50}, {0, 0}, {10, 20}, {-2, 1}, 0, false, {-190, 20, 200, 50}},
        {"45 clockwise about a corner",
         {10, 10},
         {0, 0},
         {0, 0},
         {1, 1},
         45,
         false,
         {0, -7.0710678f, 14.142136f, 14.142136f}},
        {"anchor ignored, scaled", {100, 50}, {0.5f, 0.5f}, {10, 10}, {2, 2}, 0, true, {-40, -15, 200, 100}},
        {"flipped in y, top-left anchor, 90 clockwise",
         {100, 50},
         {0, 1},
         {5, 5},
         {1, -1},
         90,
         false,
         {5, -95, 50, 100}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scale.x, c.scale.y);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Rect box = n->getBoundingBox();
        EXPECT_TRUE(rectNear(box, c.expected)) << c.what << ": got (" << box.origin.x << ", " << box.origin.y << ", "
                                               << box.size.width << ", " << box.size.height << ")";
    }
}

TEST_F(NodeTest, RotationIsClockwiseAndEqualSkewsAreARotation) {
    RefPtr<Node> n = Node::create();
    n->setRotation(90);
    // With y up, a clockwise quarter turn takes the x axis to (0, -1) and the y axis to (1, 0).
    EXPECT_TRUE(n->convertToWorldSpace(Vec2(1, 0)).fuzzyEquals(Vec2(0, -1), 1e-5f));
    EXPECT_TRUE(n->convertToWorldSpace(Vec2(0, 1)).fuzzyEquals(Vec2(1, 0), 1e-5f));

    RefPtr<Node> skewed = Node::create();
    skewed->setRotationSkewX(30);
    skewed->setRotationSkewY(30);
    RefPtr<Node> rotated = Node::create();
    rotated->setRotation(30);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(skewed->getNodeToParentTransform().m[i], rotated->getNodeToParentTransform().m[i], 1e-6f);
    }
    // Rotation skew x alone turns only the y axis.
    RefPtr<Node> onlyX = Node::create();
    onlyX->setRotationSkewX(30);
    EXPECT_TRUE(onlyX->convertToWorldSpace(Vec2(1, 0)).fuzzyEquals(Vec2(1, 0), 1e-5f));
    // At 30 degrees the y axis lands on (sin 30, cos 30) = (0.5, 0.866).
    EXPECT_TRUE(onlyX->convertToWorldSpace(Vec2(0, 1)).fuzzyEquals(Vec2(0.5f, 0.8660254f), 1e-5f));
    // The rotation read back is the x value, although the y one was left at 0.
    EXPECT_FLOAT_EQ(onlyX->getRotation(), 30);
}

TEST_F(NodeTest, SpaceConversionsRoundTrip) {
    // The settings of one node in a chain. Both scales have to be non-zero, or the transform has
    // no inverse and no point could come back.
    struct Level {
        Size size;
        Vec2 anchor, position, scale;
        float rotX, rotY, skewX, skewY;
        bool ignoreAnchor;
    };
    const Level plain{{0, 0}, {0, 0}, {0, 0}, {1, 1}, 0, 0, 0, 0, false};
    const Level anchored{{120, 80}, {0.3f, 0.7f}, {40, -12}, {1.5f, 0.5f}, 20, 20, 0, 0, false};
    const Level ignoring{{64, 64}, {0.5f, 0.5f}, {-5, 300}, {1, 1}, -35, -35, 0, 0, true};
    const Level negative{{30, 90}, {1, 0}, {7, 7}, {-1.25f, -3}, 110, 110, 0, 0, false};
    const Level unequal{{50, 20}, {0.5f, 0}, {100, 100}, {2, 1}, 15, -40, 0, 0, false};
    const Level skews{{10, 10}, {0.5f, 0.5f}, {3, 4}, {1, 1}, 0, 0, 25, -10, false};
    const std::vector<std::vector<Level>> chains = {
        {anchored},
        {ignoring},
        {negative},
        {unequal},
        {skews},
        {anchored, negative, unequal},
        {ignoring, skews, negative},
        {plain, unequal, anchored},
    };
    const Vec2 points[] = {{0, 0}, {13, -7}, {100, 250}, {-64, 0.5f}};
    for (size_t ci = 0; ci < chains.size(); ++ci) {
        RefPtr<Node> top = Node::create();
        Node* leaf = nullptr;
        Node* parent = nullptr;
        for (const Level& l : chains[ci]) {
            // The first level uses the node held by `top`; the later ones are owned by their
            // parent once added, so holding `top` keeps the whole chain alive.
            Node* n = parent ? Node::create() : top.get();
            n->setContentSize(l.size);
            n->setAnchorPoint(l.anchor);
            n->setPosition(l.position);
            n->setScale(l.scale.x, l.scale.y);
            n->setRotationSkewX(l.rotX);
            n->setRotationSkewY(l.rotY);
            n->setSkewX(l.skewX);
            n->setSkewY(l.skewY);
            n->setIgnoreAnchorPointForPosition(l.ignoreAnchor);
            if (parent) parent->addChild(n);
            parent = n;
            leaf = n;
        }
        for (const Vec2& p : points) {
            // Going to world space combines every level from the leaf up, and coming back has to
            // undo them all. An error in one level's inverse shows as a shifted point.
            const Vec2 back = leaf->convertToNodeSpace(leaf->convertToWorldSpace(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f) << "chain " << ci;
            EXPECT_NEAR(back.y, p.y, 1e-4f) << "chain " << ci;
            // The AR pair measures from the anchor point and not from the lower-left corner, so
            // both directions have to apply the same offset.
            const Vec2 backAR = leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(p));
            EXPECT_NEAR(backAR.x, p.x, 1e-4f) << "chain " << ci;
            EXPECT_NEAR(backAR.y, p.y, 1e-4f) << "chain " << ci;
        }
    }
}

// Visits walk children with negative z, the node itself, then the rest, under the parent's
// transform, and a child removed during the visit is not visited.
class DrawRecorder : public Node {
public:
    static DrawRecorder* create(const std::string& name, Journal* j) {
        auto* n = new DrawRecorder();
        n->m_label = name;
        n->m_journal = j;
        n->init();
        n->autorelease();
        return n;
    }
    // Records before running the hook, so the node's name is in place before the hook changes the
    // tree. The transform is copied because the test reads it after the visit has ended.
    void draw(Renderer*, const Mat4& transform, uint32_t) override {
        m_journal->add(m_label);
        m_lastTransform = transform;
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;
    Mat4 m_lastTransform;

private:
    std::string m_label;
    Journal* m_journal = nullptr;
};

TEST_F(NodeTest, VisitOrderAndTransforms) {
    RefPtr<DrawRecorder> root = DrawRecorder::create("root", &m_journal);
    DrawRecorder* back = DrawRecorder::create("back", &m_journal);
    DrawRecorder* front = DrawRecorder::create("front", &m_journal);
    DrawRecorder* front2 = DrawRecorder::create("front2", &m_journal);
    DrawRecorder* hidden = DrawRecorder::create("hidden", &m_journal);
    // Added out of z order on purpose: the visit has to put `back` (-1) ahead of the root itself
    // and the others after it.
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(front2, 1);
    root->addChild(hidden, 0);
    hidden->setVisible(false);
    root->setPosition(100, 0);
    front->setPosition(0, 50);
    // `front2` shares the z of `front` and comes after it, so it is removed just before its turn.
    // The root is captured as a plain pointer, since an owning one would form a cycle through
    // `front` and leak both.
    front->onDraw = [root = root.get(), front2] { root->removeChild(front2); };

    Director::getInstance()->pushMatrix(MatrixStack::ModelView);
    // A non-identity base shows that the visit starts from the matrix on the stack and not from
    // scratch.
    Director::getInstance()->loadMatrix(MatrixStack::ModelView, Mat4::translation(0, 10));
    root->visit();
    EXPECT_EQ(m_journal.joined(), "back root front");
    // The offsets add up: (0, 10) from the stack, (100, 0) from the root and (0, 50) from `front`
    // make (100, 60).
    EXPECT_TRUE(front->m_lastTransform.transformPoint(Vec2(0, 0)).fuzzyEquals(Vec2(100, 60), 1e-5f));
    Director::getInstance()->popMatrix(MatrixStack::ModelView);
    // A depth of 1 after the pop shows that the visit popped as many matrices as it pushed.
    EXPECT_EQ(Director::getInstance()->getMatrixDepth(MatrixStack::ModelView), 1u);
}

}  // namespace
