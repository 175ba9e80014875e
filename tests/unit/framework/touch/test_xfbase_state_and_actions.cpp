// Node services: fades into children, move in and out, saved properties, enable walks,
// following, space conversions, cloning, and the framework's instant actions.
#include <cmath>
#include <set>

#include "unit/framework/touch/FrameworkFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Random.h"
#include "framework/touch/XFActions.h"

using engine::Node;
using engine::Vec2;

namespace {

using XFBaseStateAndActions = FrameworkFixture;

// A layer that does not cascade opacity passes fades down to its children; `depth` decides how
// far down hidden children are shown.
TEST_F(XFBaseStateAndActions, FadeInReachesChildrenWithDepth) {
    // Depth counts levels below the faded node: 0 shows no hidden descendant, 1 shows the direct
    // children, 2 the grandchildren too. Framework and plain children are treated alike here.
    for (int depth : {0, 1, 2}) {
        SCOPED_TRACE(depth);
        XFLayer* root = layerAt({0, 0});
        root->setCascadeOpacityEnabled(false);
        XFLayer* child = layerAt({0, 0}, root);
        child->setCascadeOpacityEnabled(false);
        XFLayer* grandChild = layerAt({0, 0}, child);
        Node* plain = Node::create();
        root->addChild(plain);
        child->setVisible(false);
        grandChild->setVisible(false);
        plain->setVisible(false);
        root->runActionFadeIn(0.5f, 0, true, depth);
        // Opacity drops to 0 inside the call, before any step, so no frame is drawn with the old
        // opacity.
        EXPECT_EQ(grandChild->getOpacity(), 0);
        // 31 steps are one more than the 0.5 s fade needs, so its last value is in place.
        m_app.step(31);
        EXPECT_EQ(child->isVisible(), depth >= 1);
        EXPECT_EQ(plain->isVisible(), depth >= 1);
        EXPECT_EQ(grandChild->isVisible(), depth >= 2);
        EXPECT_EQ(grandChild->getOpacity(), 255) << "the fade itself reaches the whole subtree";
        EXPECT_EQ(plain->getOpacity(), 255);
        root->removeFromParent();
    }

    // A default layer cascades: it fades itself, and the children follow through cascading.
    XFLayer* root = layerAt({0, 0});
    XFLayer* child = layerAt({0, 0}, root);
    child->setOpacity(255);
    root->runActionFadeIn(0.5f);
    m_app.step(15);
    EXPECT_GT(root->getOpacity(), 0);
    EXPECT_LT(root->getOpacity(), 255);
    // The child's own opacity is untouched; what is drawn is the product with the parent's,
    // divided by 255. With 255 on the child, that equals the parent's value at any moment of the
    // fade.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), root->getOpacity() * 255 / 255);
}

TEST_F(XFBaseStateAndActions, FadeCodesUseCurrentAndSavedOpacity) {
    XFLayer* root = layerAt({0, 0});
    root->setCascadeOpacityEnabled(false);
    XFLayer* a = layerAt({0, 0}, root);
    Node* plain = Node::create();
    root->addChild(plain);
    // 100, 40 and 90 all differ from each other and from 255, so each final opacity tells which
    // source the fade took it from.
    a->setOpacity(100);
    a->setSavedOpacity(40);
    plain->setOpacity(90);

    // The current opacity has to be read before the node is made transparent; the other way round
    // the fade would aim at 0.
    root->runActionFadeInCurrentOpacity(0.2f);
    EXPECT_EQ(a->getOpacity(), 0) << "a code starts from transparent";
    // 13 steps are about 0.217 s, just past the 0.2 s fade.
    m_app.step(13);
    EXPECT_EQ(a->getOpacity(), 100);
    EXPECT_EQ(plain->getOpacity(), 90);

    // The same nodes are faded again: a now ends at its saved 40 although its current opacity was
    // 100.
    root->runActionFadeInSavedOpacity(0.2f);
    m_app.step(13);
    EXPECT_EQ(a->getOpacity(), 40);
    EXPECT_EQ(plain->getOpacity(), 255) << "plain nodes have no saved opacity: 255";
}

TEST_F(XFBaseStateAndActions, FadeOutHides) {
    // A cascading layer fades and hides itself.
    XFLayer* layer = layerAt({0, 0});
    // The last argument asks for hiding at the end, so after 14 steps (0.23 s) the layer is both
    // transparent and invisible.
    layer->runActionFadeOut(0.2f, 0, true);
    m_app.step(14);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_FALSE(layer->isVisible());

    // Without cascading: the layer only hides after delay plus duration; visible plain children
    // fade and hide with the caller's flag, framework children hide only within the depth.
    XFLayer* root = layerAt({0, 0});
    root->setCascadeOpacityEnabled(false);
    XFLayer* child = layerAt({0, 0}, root);
    Node* plain = Node::create();
    root->addChild(plain);
    // Delay and fade together take 0.3 s, which is 18 steps. After 12 steps the root must still
    // show, or the children's fade would be cut off; after 20 it is hidden.
    root->runActionFadeOut(0.2f, 0.1f, true, 0);
    m_app.step(12);
    EXPECT_TRUE(root->isVisible());
    m_app.step(8);
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(plain->isVisible());
    EXPECT_TRUE(child->isVisible()) << "depth 0 does not hide framework children";
    // The child is transparent while its visible flag is still set, so to bring it back its
    // opacity must be raised; setVisible(true) changes nothing.
    EXPECT_EQ(child->getOpacity(), 0);
}

TEST_F(XFBaseStateAndActions, MoveInAndOut) {
    XFLayer* node = layerAt({100, 100});
    // The offset gives the starting point and the present position is the goal: (100, 100) + (300,
    // 0) = (400, 100). Both the jump and the hiding happen at once, so the node is not seen at its
    // goal before it moves in.
    node->runActionMoveIn(0.5f, Vec2(300, 0), 0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(400, 100));
    // 3 steps are 0.05 s, inside the delay of 0.1 s; 8 steps are 0.13 s, past it. The whole run
    // takes 0.6 s, and 38 steps cover that.
    m_app.step(3);
    EXPECT_FALSE(node->isVisible()) << "hidden during the delay";
    m_app.step(5);
    EXPECT_TRUE(node->isVisible());
    m_app.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));

    node->runActionMoveOut(0.5f, Vec2(0, -200));
    m_app.step(15);
    EXPECT_TRUE(node->isVisible());
    EXPECT_LT(node->getPositionY(), 100);
    // 35 steps are 0.58 s, past the 0.5 s move. The node returns to its place as it hides, so that
    // repeated moves out do not carry it further away each time.
    m_app.step(20);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "hidden, back at its place";
}

TEST_F(XFBaseStateAndActions, SavedPropertiesRoundTrip) {
    XFLayer* node = layerAt({10, 20});
    node->setScale(1.5f, 0.5f);
    node->setRotation(30);
    node->setLocalZOrder(7);
    // The saved global z is a whole number, so 3.9 is cut to 3 and the restore below gives 3, not
    // 3.9.
    node->setGlobalZOrder(3.9f);
    node->setOpacity(120);
    node->saveCurrentProperties();
    EXPECT_EQ(node->getSavedGlobalZOrder(), 3);

    // Each property is moved away from its saved value, so a restore that did nothing would be
    // noticed.
    node->setPosition(500, 500);
    node->setScale(1);
    node->setRotation(0);
    node->setLocalZOrder(0);
    node->setGlobalZOrder(0);
    node->setVisible(false);
    node->setOpacity(255);
    node->setEnabled(false);

    // A duration of 0 applies the value within the call, which is why the checks follow without a
    // step.
    node->restoreSavedPosition(0);
    node->restoreSavedRotation(0);
    node->restoreSavedZOrder();
    node->restoreSavedGlobalZOrder();
    node->restoreSavedVisible();
    node->restoreSavedEnabled(false);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(node->getGlobalZOrder(), 3);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->isEnabled());

    node->restoreSavedScale(0);
    EXPECT_EQ(node->getScaleX(), 1.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    node->setScale(1);
    // Scale and opacity run as two actions side by side. After 6 steps (0.1 s) the scale lies
    // between 1 and 1.5; after 14 (0.23 s) it must equal the saved value exactly, without a
    // rounding remainder.
    node->restoreSavedScale(0.2f);
    node->restoreSavedOpacity(0.2f);
    EXPECT_EQ(node->getScaleX(), 1.0f) << "a duration animates";
    m_app.step(6);
    EXPECT_GT(node->getScaleX(), 1.0f);
    EXPECT_LT(node->getScaleX(), 1.5f);
    m_app.step(8);
    EXPECT_EQ(node->getScaleX(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 120);
}

TEST_F(XFBaseStateAndActions, RestoreWithEnableWrapping) {
    XFLayer* node = layerAt({10, 20});
    node->saveCurrentPosition();
    node->setPosition(300, 300);
    bool called = false;
    // The node takes no touches during the move, and the enabling at its end must happen or it
    // would stay disabled. 47 steps are 0.78 s, longer than 0.5 and 0.2 s together.
    node->restoreSavedPosition(0.5f, false, true, false, 0.2f, [&] { called = true; });
    m_app.step(2);
    EXPECT_FALSE(node->isEnabled()) << "disabled while moving back";
    m_app.step(45);
    EXPECT_TRUE(node->isEnabled());
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
}

TEST_F(XFBaseStateAndActions, EnabledWalks) {
    XFLayer* root = layerAt({0, 0});
    XFLayer* child = layerAt({0, 0}, root);
    XFLayer* grandChild = layerAt({0, 0}, child);

    // The walks differ in reach: setSavedEnabled with true stops at the children, while
    // setEnabled, saveCurrentEnabled and restoreSavedEnabled go down to the grandchild.
    root->setSavedEnabled(false, true);
    EXPECT_FALSE(root->getSavedEnabled());
    EXPECT_FALSE(child->getSavedEnabled());
    EXPECT_TRUE(grandChild->getSavedEnabled()) << "one level only";

    root->setEnabled(false, true);
    EXPECT_FALSE(grandChild->isEnabled());
    // Enabling the root alone makes a mixed tree, so the save must record a value for each node:
    // true for the root, false for the two below.
    root->setEnabled(true, false);
    root->saveCurrentEnabled(true);
    EXPECT_TRUE(root->getSavedEnabled());
    EXPECT_FALSE(child->getSavedEnabled());
    EXPECT_FALSE(grandChild->getSavedEnabled());
    // Everything is enabled first, so a false after the restore can come only from the saved
    // values. The root's true must not be copied down.
    root->setEnabled(true, true);
    root->restoreSavedEnabled(true);
    EXPECT_TRUE(root->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(grandChild->isEnabled()) << "the whole subtree";
}

TEST_F(XFBaseStateAndActions, FollowsPositionScaleAndRotation) {
    // The holder is moved, scaled and turned, so copying the leader's local values would give
    // wrong results; the follower needs the leader's place in the scene.
    Node* holder = Node::create();
    holder->setPosition(200, 100);
    holder->setScale(2);
    holder->setRotation(10);
    m_scene->addChild(holder);
    Node* leader = Node::create();
    leader->setPosition(50, 0);
    leader->setScale(1.5f);
    leader->setRotation(20);
    holder->addChild(leader);

    XFLayer* follower = layerAt({0, 0});
    follower->followNode(leader, Vec2(5, 5));
    m_app.step();
    const Vec2 world = holder->convertToWorldSpace(leader->getPosition());
    // The offset is added after the conversion: it stays 5 points and is neither doubled by the
    // holder's scale nor turned with it.
    EXPECT_NEAR(follower->getPositionX(), world.x + 5, 1e-3);
    EXPECT_NEAR(follower->getPositionY(), world.y + 5, 1e-3);
    EXPECT_EQ(follower->getScaleX(), 1.0f) << "scale only when asked";
    EXPECT_EQ(follower->getRotation(), 0.0f);

    follower->followNode(leader, Vec2(), true, true);
    m_app.step();
    // Scales multiply along the parents, 2 * 1.5 = 3, and rotations add up, 10 + 20 = 30. Equal
    // skew on both axes means a plain turn without distortion.
    EXPECT_FLOAT_EQ(follower->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(follower->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(follower->getRotationSkewX(), 30.0f);
    EXPECT_FLOAT_EQ(follower->getRotationSkewY(), 30.0f);

    // With the leader at its parent's origin and no offset, the follower lands on the holder
    // itself, at x 200.
    leader->setPosition(0, 0);
    m_app.step();
    EXPECT_NEAR(follower->getPositionX(), 200, 1e-3);

    // The followed node is held weakly: once it is gone following stops.
    leader->removeFromParent();
    m_app.step();
    EXPECT_EQ(follower->getFollowingNode(), nullptr);
    // One more step runs the follower after its leader is gone, which would fail if the old
    // pointer were still used.
    m_app.step();

    follower->followNode(holder);
    // Null cancels the following before a step has applied it, so the holder's move must not reach
    // the follower.
    follower->followNode(nullptr);
    holder->setPosition(700, 700);
    m_app.step();
    EXPECT_NE(follower->getPosition(), Vec2(700, 700));
}

TEST_F(XFBaseStateAndActions, SpaceConversions) {
    Node* a = Node::create();
    a->setPosition(100, 0);
    // Uneven scale in the parent shows whether the axes are handled separately.
    a->setScale(2, 4);
    a->setRotation(15);
    m_scene->addChild(a);
    XFLayer* node = layerAt({10, 10}, a);
    node->setScale(0.5f);
    node->setRotation(5);
    Node* b = Node::create();
    b->setPosition(300, 300);
    b->setScale(4);
    b->setRotation(40);
    m_scene->addChild(b);

    // The first call gives the local scale that would look like b: 4 / 2 = 2 and 4 / 4 = 1. The
    // second gives the node's scale as seen from b: its scene scale is (1, 2), and divided by 4
    // that is (0.25, 0.5).
    EXPECT_EQ(node->getScaleFromNode(b), Vec2(2, 1));
    EXPECT_EQ(node->getScaleInNode(b), Vec2(0.25f, 0.5f));
    // Rotations follow the same pattern by subtraction: 40 - 15 = 25 to look like b, and 15 + 5 -
    // 40 = -20 seen from b.
    EXPECT_FLOAT_EQ(node->getRotationFromNode(b), 25);
    EXPECT_FLOAT_EQ(node->getRotationInNode(b), -20);
    node->setPositionWorld(Vec2(500, 400));
    const Vec2 w = node->getPositionWorld();
    EXPECT_NEAR(w.x, 500, 1e-3);
    EXPECT_NEAR(w.y, 400, 1e-3);
    // The node is put on b's own origin, so its scene x is 300 and its x within b is 0.
    node->setPositionFromNode(b);
    EXPECT_NEAR(node->getPositionWorld().x, 300, 1e-3);
    EXPECT_NEAR(node->getPositionInNode(b).x, 0, 1e-3);
}

TEST_F(XFBaseStateAndActions, CloneCopiesPropertiesAndChildren) {
    XFLayer* source = layerAt({40, 50});
    source->setContentSize(engine::Size(120, 80));
    source->setName("box");
    source->setUserTag(4);
    source->setUserString("data");
    source->setLocalZOrder(3);
    source->setScale(2);
    source->setCustomizeTouchRect(engine::Rect(1, 2, 3, 4), true);
    int clicks = 0;
    source->setOnClick([&](Node*, XFTouchEvent*) { ++clicks; });
    XFLayer* child = layerAt({5, 5}, source);
    child->setTag(12);
    // A grandchild shows that copying goes on below the first level.
    layerAt({0, 0}, child);
    // Nodes under the protected node are kept apart from the ordinary children, so they do not
    // raise the children count checked below, and clone has to copy them separately.
    source->getProtectedNode()->addChild(XFLayer::create());
    Node* plain = Node::create();
    source->addChild(plain);

    XFBase* copyBase = source->clone(true, true);
    ASSERT_NE(copyBase, nullptr);
    // clone returns the XFBase side of the object; the cast proves that the copy is again an
    // XFLayer.
    auto* copy = dynamic_cast<XFLayer*>(copyBase);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), engine::Size(120, 80));
    EXPECT_EQ(copy->getPosition(), Vec2(40, 50));
    EXPECT_EQ(copy->getName(), "box");
    EXPECT_EQ(copy->getUserTag(), 4);
    EXPECT_EQ(copy->getUserString(), "data");
    EXPECT_TRUE(copy->isClickAble());
    EXPECT_TRUE(copy->hasCustomizeTouchRect());
    ASSERT_EQ(copy->getChildrenCount(), 1u) << "plain nodes of kinds without a copy are skipped";
    EXPECT_EQ(copy->getChildren()[0]->getTag(), 12);
    EXPECT_EQ(copy->getChildren()[0]->getChildrenCount(), 1u);
    ASSERT_TRUE(copy->hasProtectedNode());
    EXPECT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u);

    XFLayer* noCallbacks = dynamic_cast<XFLayer*>(source->clone(false, false));
    ASSERT_NE(noCallbacks, nullptr);
    // Being click-able follows from having a click callback, so a copy made without callbacks does
    // not take clicks.
    EXPECT_FALSE(noCallbacks->isClickAble());

    // Into another parent, looking the same on screen, at the source's own z.
    Node* target = Node::create();
    target->setPosition(10, 10);
    target->setScale(0.5f);
    m_scene->addChild(target);
    // To look unchanged, the copy must undo the target's transform: scale 2 / 0.5 = 4, and
    // position (40 - 10) / 0.5 = 60 by (50 - 10) / 0.5 = 80.
    XFBase* placed = source->cloneToNode(target, XFBase::kCloneKeepLocalZ, true, false);
    ASSERT_NE(placed, nullptr);
    Node* placedNode = placed->nodeInstance();
    EXPECT_EQ(placedNode->getParent(), target);
    EXPECT_EQ(placedNode->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(placedNode->getScaleX(), 4);
    const Vec2 w = target->convertToWorldSpace(placedNode->getPosition());
    EXPECT_NEAR(w.x, 40, 1e-3);
    EXPECT_NEAR(w.y, 50, 1e-3);
    m_app.step();
    bool placedClicked = false;
    placed->setOnClick([&](Node*, XFTouchEvent*) { placedClicked = true; });
    EXPECT_FALSE(placedClicked);
}

TEST_F(XFBaseStateAndActions, InstantActions) {
    XFLayer* a = layerAt({0, 0});
    XFLayer* b = layerAt({0, 0});
    // b runs the action but a is hidden: a node given to create takes the place of the one that
    // runs it.
    b->runAction(XFActionHide::create(a));
    m_app.step();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    b->runAction(XFActionShow::create(a));
    b->runAction(XFActionSetZOrder::create(9));
    b->runAction(XFActionSetEnabled::create(false, false));
    b->runAction(XFActionSetUserTag::create(2.5f));
    // One step is enough for all four actions, since they run side by side and not one after
    // another.
    m_app.step();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(b->getLocalZOrder(), 9);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->getUserTag(), 2.5f);

    // Plain targets are left alone; a node freed before its hide action runs is skipped.
    Node* plain = Node::create();
    m_scene->addChild(plain);
    // This action needs a framework node, so on a plain one it must do nothing instead of failing.
    plain->runAction(XFActionSetEnabled::create(false, true));
    {
        engine::RefPtr<XFLayer> doomed(XFLayer::create());
        b->runAction(XFActionHide::create(doomed.get()));
    }
    // The end of the block drops one reference and the pool drops the one from create, so the
    // layer is destroyed before the step runs the action. The action therefore must not keep a
    // bare pointer to it.
    engine::AutoreleasePool::drain();
    m_app.step();
}

TEST_F(XFBaseStateAndActions, RandomDelayDrawsAtEveryStart) {
    // A fixed seed makes the draws the same in each run, so the check for three distinct values
    // cannot fail by chance.
    engine::srand48(7);
    std::vector<double> durations;
    auto* delay = XFActionDelayTimeRandom::create(1.0f, 1.5f);
    XFLayer* node = layerAt({0, 0});
    std::vector<double> starts;
    // The callback runs right after the delay and notes the duration just used. Repeat starts the
    // same delay object three times, so a draw made once at creation would give three equal
    // values.
    auto* once = engine::Sequence::create(
        {delay, engine::CallFunction::create([&] { starts.push_back(delay->getDuration()); })});
    node->runAction(engine::Repeat::create(once, 3));
    // Three delays below 1.5 s take less than 4.5 s, so 5 s are enough for all of them.
    m_app.step(60 * 5);
    ASSERT_EQ(starts.size(), 3u);
    std::set<double> distinct(starts.begin(), starts.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (double d : starts) {
        EXPECT_GE(d, 1.0);
        EXPECT_LT(d, 1.5);
        // A delay of 1.2345 s, for example, is 2345 steps above the minimum. The tolerance allows
        // for float rounding, which grows when multiplied by 10000.
        const double steps = (d - 1.0) * 10000;
        EXPECT_NEAR(steps, std::round(steps), 0.05) << "steps of 0.0001 s";
    }
    // Equal bounds leave nothing to draw from and must give the bound itself.
    EXPECT_FLOAT_EQ(XFActionDelayTimeRandom::create(0.7f, 0.7f)->getNewDuration(), 0.7f);
}

}  // namespace
