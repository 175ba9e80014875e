// Every step of the cat let go of at an awkward moment (at once, mid-drag, after a still hold)
// and then finished, through the real dispatcher: no release leaves a step that cannot be ended.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/grooming/CatFixture.h"
#include "e2e/grooming/CatPlay.h"
#include "e2e/grooming/ReleaseMoves.h"

namespace {

using Moves = GroomingMoves<P005>;
using engine::Node;
using engine::Rect;

using CatRelease = StepRelease<CatFixture>;

Rect boxOf(Node* node) { return scripted::worldBox(node); }

// The item is a child of the sidebar's "ScrollView", not of the sidebar itself. The sidebar and
// its ScrollView must exist, as each lookup is used for the next; an item that isn't found comes
// back null. The lens sidebar in step 7 is not read this way: its lenses are direct children.
Node* listItem(P005* cat, const char* sidebar, const char* item) {
    return cat->node(sidebar)->getChildByName("ScrollView")->getChildByName(item);
}

// Step 4 played to its end: the file over both paws.
void fileThePaws(Moves& m) {
    // Handed to the step 5 cases as their preparation, so that the polish goes on paws already
    // filed to the same 0.9 share that ends step 4.
    m.startAt(4);
    Node* file = m.scene->node("file");
    ASSERT_TRUE(m.waitReady(file, "the file", 600));
    m.toolStep(
        file, CatPlay::pawsBoxOf(m.scene), [&] { return m.scene->filedProgress() >= 0.9f; }, 26);
}

// Step 8 played to its end: the third stencil laid and confirmed.
void layTheStencil(Moves& m) {
    // The preparation of the step 9 cases: both of their moves read getPlacedStencil(), which
    // needs a stencil laid beforehand.
    m.startAt(8);
    ASSERT_TRUE(CatPlay::waitSidebarBy(m, "layer_sidebar_tattoo"));
    m.player.tap(listItem(m.scene, "layer_sidebar_tattoo", "tattoo03"));
    m.run(0.6);
    m.pressNext();
}

// Lists the cases in step order. Boxes and end conditions are functions of the scene, not values,
// because they have to be read from the scene being played and not when the list is built. Steps 5
// to 9 spell out two moves each: the awkward let-go, then the finish, which has to cope with
// whatever state the let-go left.
std::vector<ReleaseCase<P005>> catCases() {
    std::vector<ReleaseCase<P005>> cases;
    addToolStep<P005>(
        cases, 1, "layer_bottle", [](P005* c) { return boxOf(c->waterStep().target()); },
        [](P005* c) { return c->waterStep().reached(0.8f); }, 36);
    addToolStep<P005>(
        cases, 2, "layer_scissors", [](P005* c) { return boxOf(c->cutStep().target()); },
        [](P005* c) { return c->cutStep().reached(0.9f); }, 56);
    addToolStep<P005>(
        cases, 3, "layer_clipper", [](P005* c) { return boxOf(c->shaveStep().target()); },
        [](P005* c) { return c->shaveStep().reached(0.9f); }, 56);
    addToolStep<P005>(
        cases, 4, "file", [](P005* c) { return CatPlay::pawsBoxOf(c); },
        [](P005* c) { return c->filedProgress() >= 0.9f; }, 26);

    // 5: the brush out of the fifth pen over the paws.
    addEveryMoment<P005>(
        cases, 5,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(CatPlay::waitSidebarBy(m, "layer_sidebar_nail"));
            m.dragItem(m.scene->node("polish_pen05"));
            letGoOver(m, m.scene->brush(), CatPlay::pawsBoxOf(m.scene), when);
        },
        [](Moves& m) {
            Node* brush = m.scene->brush();
            // After the let-go the brush may still be out and can be picked up again; otherwise
            // the pen is dragged once more to bring it out. Either way the finger is down for the
            // sweep below.
            if (brush->isVisible() && scripted::isEnabled(brush))
                m.player.press(brush);
            else
                m.dragItem(m.scene->node("polish_pen05"));
            m.sweepWith(brush, CatPlay::pawsBoxOf(m.scene), 11, [&] { return m.scene->polishedProgress() >= 0.92f; });
            m.player.hold(1.1);
            m.player.release();
        },
        fileThePaws);

    // 6: the fifth eyeshadow over the eyes, then the next button.
    addEveryMoment<P005>(
        cases, 6,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(CatPlay::waitSidebarBy(m, "layer_sidebar_eyemakeup"));
            m.dragItem(listItem(m.scene, "layer_sidebar_eyemakeup", "item05"));
            ASSERT_NE(m.scene->shadowCopy(), nullptr);
            // Shadow steps count from 0, so item05 belongs to step 4.
            letGoOver(m, m.scene->shadowCopy(), boxOf(m.scene->shadowStep(4).target()), when);
        },
        [](Moves& m) {
            // The item is dragged out afresh whatever the let-go did, and the copy is read again
            // after that, not kept from the first move.
            m.dragItem(listItem(m.scene, "layer_sidebar_eyemakeup", "item05"));
            ASSERT_NE(m.scene->shadowCopy(), nullptr);
            MaskStep& shadow = m.scene->shadowStep(4);
            m.sweepWith(m.scene->shadowCopy(), boxOf(shadow.target()), 20, [&] { return shadow.count() > 400; });
            m.player.hold(1.1);
            m.player.release();
            m.pressNext();
        });

    // 7: a lens on each pupil, then the next button.
    addEveryMoment<P005>(
        cases, 7,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(m.waitReady(m.scene->node("layer_sidebar_eyeball"), "the lens sidebar", 600));
            m.player.press(m.scene->node("layer_sidebar_eyeball")->getChildByName("contactlenses03_L"), 3);
            Node* pupil = m.scene->node("contactlenses_L");
            m.player.maxStep = 16;
            // At once, neither branch runs and the lens is released where it was pressed. Mid-drag
            // ends 200 units above the pupil, after a hold right on it.
            if (when == LetGo::MidDrag) m.player.moveFingerTo(scripted::worldOf(pupil) + engine::Vec2(0, -200));
            if (when == LetGo::AfterHold) {
                m.player.moveFingerTo(scripted::worldOf(pupil));
                m.player.hold(1.1);
            }
            m.player.release();
            m.run(0.6);
        },
        [](Moves& m) {
            // The two pupils get different lenses, 03 on the left and 02 on the right.
            CatPlay::dropLensBy(m, "contactlenses03_L", "contactlenses_L");
            CatPlay::dropLensBy(m, "contactlenses02_L", "contactlenses_R");
            m.pressNext();
        });

    // 8: a stencil laid on the tattoo spot, then the next button.
    addEveryMoment<P005>(
        cases, 8,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(CatPlay::waitSidebarBy(m, "layer_sidebar_tattoo"));
            m.player.press(listItem(m.scene, "layer_sidebar_tattoo", "tattoo03"), 3);
            m.player.maxStep = 16;
            if (when == LetGo::MidDrag) m.player.moveFingerTo(m.player.finger() + engine::Vec2(-150, 0));
            if (when == LetGo::AfterHold) {
                m.player.moveFingerTo(scripted::worldOf(m.scene->node("layer_tattoo")));
                m.player.hold(1.1);
            }
            m.player.release();
            m.run(0.6);
        },
        [](Moves& m) {
            Node* stencil = listItem(m.scene, "layer_sidebar_tattoo", "tattoo03");
            // The let-go may already have laid the stencil, so the tap is made only when none is
            // placed and the item is still in the list. The assertion below covers both paths
            // before "next" is pressed.
            if (!m.scene->getPlacedStencil() && stencil->isVisible()) {
                m.player.tap(stencil);
                m.run(0.6);
            }
            ASSERT_NE(m.scene->getPlacedStencil(), nullptr);
            m.pressNext();
        });

    // 9: the spray held over the stencil for 2 s.
    addEveryMoment<P005>(
        cases, 9,
        [](Moves& m, LetGo when) { letGoOfTool(m, m.scene->node("spray"), boxOf(m.scene->getPlacedStencil()), when); },
        [](Moves& m) {
            Node* spray = m.scene->node("spray");
            ASSERT_TRUE(m.waitReady(spray, "the spray", 600));
            m.player.press(spray);
            m.player.maxStep = 20;
            // The spray's working point, not the finger, is brought over the stencil.
            m.player.movePointTo(GroomingScene::workingPoint(spray), scripted::worldOf(m.scene->getPlacedStencil()));
            m.player.hold(2.2);
            m.player.release();
        },
        layTheStencil);
    return cases;
}

TEST_P(CatRelease, TheStepCanBeFinishedAfterALetGoAtAnyMoment) {
    playReleaseCases<P005>(
        *this, [this] { fresh(); }, catCases(), GetParam());
}

// The range's end is exclusive: 1 to 9, the steps listed in catCases(). A case added for a step 10
// would need the bound raised to 11.
INSTANTIATE_TEST_SUITE_P(Steps, CatRelease, testing::Range(1, 10), stepName);

}  // namespace
