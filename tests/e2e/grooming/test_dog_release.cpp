// Every step of the dog let go of at an awkward moment (at once, mid-drag, after a still hold)
// and then finished, through the real dispatcher: no release leaves a step that cannot be ended.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/grooming/DogFixture.h"
#include "e2e/grooming/DogPlay.h"
#include "e2e/grooming/ReleaseMoves.h"

namespace {

using Moves = GroomingMoves<P004>;
using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr int kBeard = 3;

using DogRelease = StepRelease<DogFixture>;

Rect boxOf(Node* node) { return scripted::worldBox(node); }

// The beard style pressed in its sidebar and dragged a little: the comb comes out of it.
void pickBeard(Moves& m) {
    Node* sidebar = m.scene->node("layer_sidebar_hairstyle");
    ASSERT_TRUE(m.waitReady(sidebar, "the beard sidebar", 600));
    m.player.press(sidebar->getChildByName("hairstyle0" + std::to_string(kBeard)), 2);
    m.player.maxStep = 6;
    m.player.moveFingerTo(m.player.finger() + Vec2(-6, 0));
    m.run(0.25);
    ASSERT_TRUE(m.scene->comb()->isVisible()) << "the comb comes out of the style";
}

std::vector<ReleaseCase<P004>> dogCases() {
    std::vector<ReleaseCase<P004>> cases;
    addToolStep<P004>(
        cases, 1, "layer_brush", [](P004* d) { return boxOf(d->stainStep().target()); },
        [](P004* d) { return d->stainStep().reached(0.96f); }, 30);
    addToolStep<P004>(
        cases, 2, "layer_clipper", [](P004* d) { return DogPlay::legsBoxOf(d); },
        [](P004* d) { return d->shavedProgress() >= 0.92f; }, 24);
    addToolStep<P004>(
        cases, 3, "layer_bottle", [](P004* d) { return boxOf(d->waterStep().target()); },
        [](P004* d) { return d->waterStep().reached(0.92f); }, 40);

    // 4: the scissors over the three regions in turn.
    addEveryMoment<P004>(
        cases, 4,
        [](Moves& m, LetGo when) {
            letGoOfTool(m, m.scene->node("layer_scissors"), boxOf(m.scene->cutStep(0).target()), when);
        },
        [](Moves& m) {
            Node* scissors = m.scene->node("layer_scissors");
            ASSERT_TRUE(m.waitReady(scissors, "the scissors", 600));
            m.player.press(scissors);
            DogPlay::cutRegions(m, scissors, true);
            m.player.hold(0.2);
            m.player.release();
        });
    addToolStep<P004>(
        cases, 5, "layer_woodenBrush", [](P004* d) { return boxOf(d->dyeSprite()); },
        [](P004* d) { return d->dyeStep().reached(0.92f); }, 20);

    // 6: the perm machine's button: pressed and let go off it, or held, before the tap.
    addEveryMoment<P004>(
        cases, 6,
        [](Moves& m, LetGo when) {
            Node* layer = m.scene->node("layer_machine_button");
            ASSERT_TRUE(m.player.waitUntil(
                [&] {
                    return scripted::isEnabled(layer) && layer->getNumberOfRunningActionsByTag(99989) == 0 &&
                           scripted::worldOf(layer).y > m.scene->visibleRect().getMinY() + 150;
                },
                600, "the perm button"));
            if (when == LetGo::AtOnce) return;  // the finish taps it
            m.player.press(m.scene->node("machine_button"), 3);
            m.player.maxStep = 16;
            if (when == LetGo::MidDrag) m.player.moveFingerTo(m.player.finger() + Vec2(0, 200));
            if (when == LetGo::AfterHold) m.player.hold(1.1);
            m.player.release();
            m.run(0.6);
        },
        [](Moves& m) {
            if (!m.scene->node("dog_hair_done")->isVisible()) DogPlay::tapPermButton(m);
            EXPECT_TRUE(m.scene->node("dog_hair_done")->isVisible());
        });

    // 7: a beard style dragged out of its sidebar turns into the comb, which combs it in.
    addEveryMoment<P004>(
        cases, 7,
        [](Moves& m, LetGo when) {
            pickBeard(m);
            if (testing::Test::HasFatalFailure()) return;
            letGoOver(m, m.scene->comb(), boxOf(m.scene->node("dog_beard_0" + std::to_string(kBeard))), when);
        },
        [](Moves& m) {
            Node* comb = m.scene->comb();
            if (comb->isVisible() && scripted::isEnabled(comb)) {
                m.player.press(comb);
            } else {
                pickBeard(m);
                if (testing::Test::HasFatalFailure()) return;
            }
            Node* beard = m.scene->node("dog_beard_0" + std::to_string(kBeard));
            const Rect head = boxOf(beard);
            m.player.maxStep = 30;
            m.player.movePointTo(GroomingScene::workingPoint(comb), Vec2(head.getMidX(), head.getMidY()));
            m.player.maxStep = 8;
            for (int i = 0; i < 200 && beard->getOpacity() < 255; ++i)
                m.player.moveFingerTo(m.player.finger() + Vec2(i % 2 ? 4 : -4, 0));
            m.player.release();
        });
    return cases;
}

TEST_P(DogRelease, TheStepCanBeFinishedAfterALetGoAtAnyMoment) {
    playReleaseCases<P004>(
        *this, [this] { fresh(); }, dogCases(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Steps, DogRelease, testing::Range(1, 8), stepName);

}  // namespace
