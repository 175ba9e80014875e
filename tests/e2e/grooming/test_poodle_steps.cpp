// The poodle's steps where they differ from the other scenes: the drier that moves on at 204 with
// no hearts and dries the chest and the back as one, the curler refused during its leave, the
// wide-screen make-up rule, and the releases that must not move a step on.
#include "e2e/grooming/PoodlePlay.h"
#include "services/Common.h"

namespace {

using namespace poodle;

class PoodleSteps : public PoodleGL {};

TEST_F(PoodleSteps, TheDrierMovesOnAtTwoHundredFourWithoutHearts) {
    scene->startAt(6, 1);
    Node* drier = n("layer_hairdrier");
    ASSERT_TRUE(waitArrived(drier, "the drier"));
    // Dried almost to the end: every region at 204 or more, none at 255.
    const uint8_t almost[P002::kDryRegions] = {204, 230, 216, 250, 204, 254, 216};
    for (int i = 0; i < P002::kDryRegions; ++i) scene->setDried(i, almost[i]);
    const int before = hearts();
    player.press(drier);  // where it waits, away from the coat
    player.hold(1.1);
    EXPECT_EQ(hearts(), before);
    player.release();
    EXPECT_EQ(scene->getStep(), 7);
    EXPECT_FALSE(scene->isStepDone(6));
    for (int i = 0; i < P002::kDryRegions; ++i) EXPECT_EQ(scene->drySprite(i)->getOpacity(), 255) << i;
    player.hold(1.5);
    EXPECT_EQ(hearts(), before);

    // One region below 204 keeps the step.
    TearDown();
    SetUp();
    scene->startAt(6, 1);
    drier = n("layer_hairdrier");
    ASSERT_TRUE(waitArrived(drier, "the drier"));
    for (int i = 0; i < P002::kDryRegions; ++i) scene->setDried(i, i == 3 ? 150 : 255);
    player.press(drier);
    player.release();
    EXPECT_EQ(scene->getStep(), 6);
}

TEST_F(PoodleSteps, TheCurlerCannotBeGrabbedAgainWhileItLeaves) {
    scene->startAt(8, 3);
    Node* curler = n("layer_juanmaoqi");
    ASSERT_TRUE(waitArrived(curler, "the curler"));
    sweepWith(curler, boxOf(scene->curlRegions()), 10,
              [&] { return MaskStep::progressOf(scene->curlRegions()) >= 0.93f; });
    player.release();
    EXPECT_EQ(scene->getStep(), 9);
    EXPECT_FALSE(scripted::isEnabled(curler));
    player.hold(0.5);
    const float scale = curler->getScale();
    player.press(scripted::worldOf(curler));
    EXPECT_FLOAT_EQ(curler->getScale(), scale) << "the grab was refused";
    player.release();
    EXPECT_EQ(scene->getStep(), 9);
}

// Releases that must not end their step: below the goal the tool goes home and the step stays.
TEST_F(PoodleSteps, ReleasesBelowTheGoalKeepTheStep) {
    struct Case {
        const char* what;
        int step;
        const char* tool;
        float share;  // of the regions' box height swept before the release
    };
    const Case cases[] = {
        {"scissors over a third of the tufts", 1, "layer_scissors", 0.3f},
        {"a soap ball over a few cells", 4, "ball", 0.0f},
        {"a nozzle that leaves bubbles", 5, "ani_nozzle", 0.0f},
        {"a curler over a corner", 8, "layer_juanmaoqi", 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        scene->startAt(c.step, 0);
        Node* tool = n(c.tool);
        if (c.step == 5) {
            scene->soap().addBubble(scripted::worldOf(scene->soap().mask()), n("ball"));
            const float hangs = scene->visibleRect().getMaxY() + 180;
            ASSERT_TRUE(player.waitUntil(
                [&] {
                    return scripted::isEnabled(tool) && std::fabs(GroomingScene::worldPosition(tool).y - hangs) < 1;
                },
                600, "the nozzle"));
        } else {
            ASSERT_TRUE(waitArrived(tool, c.tool, 600));
        }
        const Rect box = c.step == 1   ? boxOf(scene->scissorsRegions())
                         : c.step == 8 ? boxOf(scene->curlRegions())
                                       : scripted::worldBox(scene->soap().mask());
        if (c.step == 5) {
            player.press(tool);  // held above the coat, away from the bubble
        } else {
            sweepWith(tool, Rect(box.origin, engine::Size(box.size.width, box.size.height * c.share)), 10);
        }
        player.hold(1.1);
        player.release();
        EXPECT_EQ(scene->getStep(), c.step);
        player.hold(0.3);
        EXPECT_TRUE(scripted::isEnabled(tool));
    }
}

// The make-up paints wherever the applicator is only on a window wider than 16:9.
class PoodleWide : public PoodleGL {
protected:
    PoodleWide() : PoodleGL(engine::Size(2340, 1080)) {}
};

void paintOffTheEye(PoodleGL& t, PoodleScene* scene, scripted::ScriptedPlayer& player) {
    scene->startAt(9, 0);
    Node* sidebar = scene->node("layer_sidebar_eyeshadow");
    ASSERT_TRUE(player.waitUntil(
        [&] {
            return scripted::isEnabled(sidebar) &&
                   GroomingScene::worldPosition(sidebar).x < scene->visibleRect().getMaxX() &&
                   !sidebar->getNumberOfRunningActions();
        },
        600, "the eyeshadows"));
    player.press(scene->node("eyeshadow_box02"));
    player.maxStep = 8;
    // Down the sidebar's edge, far from the eye.
    for (int i = 0; i < 6; ++i) player.moveFingerTo(player.finger() - Vec2(8, 8));
    (void)t;
}

TEST_F(PoodleWide, EveryApplicatorMoveChoosesTheColourOnAWideWindow) {
    ASSERT_TRUE(Common::isWideScreenDevice());
    paintOffTheEye(*this, scene, player);
    EXPECT_EQ(scene->getChosenEyeshadow(), 1);
    player.release();
}

TEST_F(PoodleSteps, OnlyMovesOnTheEyeChooseTheColourOnANarrowWindow) {
    ASSERT_FALSE(Common::isWideScreenDevice());
    paintOffTheEye(*this, scene, player);
    EXPECT_EQ(scene->getChosenEyeshadow(), -1);
    player.release();
}

}  // namespace
