// Every step of the panda let go of at an awkward moment (at once, mid-drag, after a still hold)
// and then finished, through the real dispatcher: no release leaves a step that cannot be ended.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/grooming/PandaFixture.h"
#include "e2e/grooming/PandaPlay.h"
#include "e2e/grooming/ReleaseMoves.h"

namespace {

using Moves = GroomingMoves<P006>;
using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr int kStyle = 1;
constexpr int kTattoo = 4;
constexpr int kRing = 2;

using PandaRelease = StepRelease<PandaFixture>;

// Presses `item` and lets go at `when`: at once, 150 points to the left, or after a still hold
// over `target`.
void pressAndLetGo(Moves& m, Node* item, const Vec2& target, LetGo when) {
    m.player.press(item, 3);
    m.player.maxStep = 16;
    if (when == LetGo::MidDrag) m.player.moveFingerTo(m.player.finger() + Vec2(-150, 0));
    if (when == LetGo::AfterHold) {
        m.player.moveFingerTo(target);
        m.player.hold(1.1);
    }
    m.player.release();
    m.run(0.6);
}

Node* chosenStyle(P006* panda) { return panda->node("panda_head_hair0" + std::to_string(kStyle + 1)); }

// The hairstyle combed in: with the comb still out, or with the style dragged out again.
void combTheStyle(Moves& m) {
    Node* comb = m.scene->comb();
    if (comb->isVisible() && scripted::isEnabled(comb)) {
        m.player.press(comb);
        for (int i = 0; i < 12 && chosenStyle(m.scene)->getOpacity() < 255; ++i)
            m.sweepWith(comb, scripted::worldBox(chosenStyle(m.scene)), 20,
                        [&] { return chosenStyle(m.scene)->getOpacity() == 255; });
    } else {
        PandaPlay::combStyle(m, kStyle);
    }
    m.player.release();
}

std::vector<ReleaseCase<P006>> pandaCases() {
    std::vector<ReleaseCase<P006>> cases;
    // 1: the rubbish tapped into the plate.
    addEveryMoment<P006>(
        cases, 1,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(
                m.player.waitUntil([&] { return scripted::isEnabled(m.scene->pieces().back()); }, 300, "the pieces"));
            Node* plate = m.scene->node("layer_nipper_plate");
            pressAndLetGo(m, m.scene->pieces().front(), scripted::worldOf(plate), when);
        },
        [](Moves& m) {
            for (Node* piece : m.scene->pieces())
                if (piece->isVisible() && scripted::isEnabled(piece)) {
                    m.player.tap(piece);
                    m.run(0.1);
                }
        });
    addToolStep<P006>(
        cases, 2, "layer_vail", [](P006* p) { return PandaPlay::regionsBox(p->stains()); },
        [](P006* p) { return p->stains().reached(0.9f); }, 30);
    addToolStep<P006>(
        cases, 3, "layer_clipper", [](P006* p) { return PandaPlay::regionsBox(p->bodyHair()); },
        [](P006* p) { return p->bodyHair().reached(0.9f); }, 30);
    addToolStep<P006>(
        cases, 4, "layer_woodenBrush", [](P006* p) { return PandaPlay::regionsBox(p->whiteFur()); },
        [](P006* p) { return p->whiteFur().reached(0.9f); }, 30);

    // 5: a hairstyle dragged out of its sidebar turns into the comb, which combs it in.
    addEveryMoment<P006>(
        cases, 5,
        [](Moves& m, LetGo when) {
            Node* styles = m.scene->node("layer_sidebar_hairstyle");
            ASSERT_TRUE(m.waitReady(styles, "the hairstyle sidebar"));
            m.run(0.6);
            m.dragItem(styles->getChildByName("hairstyle0" + std::to_string(kStyle + 1)));
            ASSERT_TRUE(m.scene->comb()->isVisible());
            letGoOver(m, m.scene->comb(), scripted::worldBox(chosenStyle(m.scene)), when);
        },
        combTheStyle);

    // 6: glitter over the style combed in.
    addEveryMoment<P006>(
        cases, 6,
        [](Moves& m, LetGo when) {
            letGoOfTool(m, m.scene->node("spray_light"), scripted::worldBox(m.scene->glitterStep().target()), when);
        },
        [](Moves& m) {
            Node* spray = m.scene->node("spray_light");
            ASSERT_TRUE(m.waitReady(spray, "the spray", 600));
            m.toolStep(
                spray, scripted::worldBox(m.scene->glitterStep().target()),
                [&] { return m.scene->glitterStep().reached(0.8f); }, 24);
        },
        [](Moves& m) {
            m.startAt(5);
            PandaPlay::combStyle(m, kStyle);
            m.player.release();
        });

    // 7: a tattoo dragged from its list onto the belly, then drawn with the pen.
    addEveryMoment<P006>(
        cases, 7,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(m.waitReady(m.scene->node("layer_sidebar_tattoo"), "the tattoo sidebar"));
            m.run(0.6);
            m.showInList(m.scene->tattooItem(kTattoo));
            pressAndLetGo(m, m.scene->tattooItem(kTattoo), PandaPlay::tattooArea(m.scene), when);
        },
        [](Moves& m) {
            if (!m.scene->isPenReady()) PandaPlay::dropTattoo(m, kTattoo, PandaPlay::tattooArea(m.scene));
            Node* pen = m.scene->node("tatto_pen");
            ASSERT_TRUE(m.waitReady(pen, "the pen", 600));
            m.toolStep(
                pen, scripted::worldBox(m.scene->tattooStep().target()),
                [&] { return m.scene->tattooStep().reached(0.8f); }, 16);
        });

    // 8: a nose ring from its sidebar, then the next button.
    addEveryMoment<P006>(
        cases, 8,
        [](Moves& m, LetGo when) {
            ASSERT_TRUE(m.waitReady(m.scene->node("layer_sidebar_nosering"), "the ring sidebar", 600));
            pressAndLetGo(m, m.scene->ringItem(kRing), scripted::worldOf(m.scene->node("deco_nose")), when);
        },
        [](Moves& m) {
            if (m.scene->getRing() != kRing) m.player.tap(m.scene->ringItem(kRing));
            EXPECT_EQ(m.scene->getRing(), kRing);
            m.pressNext();
        });
    return cases;
}

TEST_P(PandaRelease, TheStepCanBeFinishedAfterALetGoAtAnyMoment) {
    playReleaseCases<P006>(
        *this, [this] { fresh(); }, pandaCases(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Steps, PandaRelease, testing::Range(1, 9), stepName);

}  // namespace
