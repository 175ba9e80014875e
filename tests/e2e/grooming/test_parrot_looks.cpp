// What the parrot's scene shows: each tool's working point on the part that works (read from the
// screen under the point), the crest clear of the heart board in the zoomed steps, the wet sheen
// over the feathers it wets, the pupils under the lids while the eyes are shut, and the pens and
// sprays of the scrolling sidebars side by side, a held one still in its place.
#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/ParrotFixture.h"
#include "e2e/grooming/ScreenChecks.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/scroll/XFScrollLayer.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using screen_checks::Rgb;

constexpr Rgb kTool{138, 164, 200};
constexpr Rgb kNozzle{107, 127, 156};
constexpr Rgb kBlade{216, 224, 234};
constexpr Rgb kRasp{232, 200, 176};
constexpr Rgb kFourthPolish{75, 200, 106};

class ParrotLooks : public ParrotFixture {
protected:
    Node* n(const std::string& name) const { return scene->node(name); }
};

TEST_F(ParrotLooks, EachToolWorksFromItsWorkingPart) {
    struct Case {
        int step;
        const char* tool;
        const char* item;  // the sidebar item the tool is dragged out of, or null
        Rgb part;
    };
    const Case cases[] = {
        {1, "layer_bottle", nullptr, kTool},          // the nozzle
        {2, "layer_scissors", nullptr, kBlade},       // the blades
        {4, "spray_light", nullptr, kNozzle},         // the nozzle (the colour sprays are the same can)
        {5, "file", nullptr, kRasp},                  // the rasp
        {6, "nail_polish", "polish_pen04", kFourthPolish},  // the brush's tuft
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        TearDown();
        SetUp();
        startAt(c.step);
        Node* tool = n(c.tool);
        if (c.item) {
            Node* sidebar = n(c.step == 6 ? "layer_sidebar_nail" : "layer_sidebar_spray");
            ASSERT_TRUE(waitReady(sidebar, "the sidebar", 600));
            run(0.6);
            dragItem(n(c.item));
            run(0.3);
        } else {
            ASSERT_TRUE(waitReady(tool, c.tool, 600));
        }
        EXPECT_TRUE(screen_checks::near(screen_checks::underWorkingPoint(app, tool), c.part));
        player.release();
    }
}

TEST_F(ParrotLooks, TheCrestStaysClearOfTheHeartBoardInTheZoomedSteps) {
    // The step, and the tool or sidebar that comes once its zoom has ended.
    const std::pair<int, const char*> steps[] = {
        {1, "layer_bottle"}, {2, "layer_scissors"}, {3, "layer_sidebar_hairstyle"}, {4, "spray_light"},
        {7, "layer_sidebar_spray"}, {8, "layer_sidebar_tailstyle"}, {9, "layer_sidebar_eyeshadow"}};
    for (const auto& [step, arrives] : steps) {
        SCOPED_TRACE(step);
        // Each zoom starts from the one before, as in play (the first comes with the scene).
        if (step > 1) {
            scene->setStep(step);
            scene->nextStep();
        }
        ASSERT_TRUE(waitReady(n(arrives), arrives, 600));
        run(0.2);
        EXPECT_TRUE(screen_checks::clearOfBoard(scene, scripted::worldBox(n("Parrot_head_B"))));
    }
}

TEST_F(ParrotLooks, TheWetSheenLiesOverTheFeathersItWets) {
    startAt(1);
    Node* bottle = n("layer_bottle");
    ASSERT_TRUE(waitReady(bottle, "the bottle"));
    player.press(bottle);
    const Rect belly = scripted::worldBox(scene->waterStep().target());
    sweepWith(bottle, belly, 40, [&] { return scene->waterStep().reached(0.95f); });
    player.hold(0.2);
    // The sheen's own colour in the middle of the belly, not the feathers' green.
    EXPECT_TRUE(screen_checks::near(screen_checks::colourAt(app, Vec2(belly.getMidX() + 3, belly.getMidY() + 3)),
                                    Rgb{163, 216, 245}, 30));
    player.release();
}

TEST_F(ParrotLooks, ShutEyesCoverThePupils) {
    startAt(1);
    XFSkeletonAnimation* eyes = scene->getEyeSkeleton();
    ASSERT_NE(eyes, nullptr);
    Node* pupil = n("Parrot_eye_l");
    ASSERT_TRUE(waitReady(n("layer_bottle"), "the bottle"));  // the zoom has ended
    eyes->stopAllActions();
    const Vec2 at = scripted::worldOf(pupil);
    // Open: the pupil's ink; shut (the blink's middle): the lid over it.
    eyes->playAnimation("aniBlink1", false);
    run(0.35);
    EXPECT_TRUE(screen_checks::near(screen_checks::colourAt(app, at), Rgb{59, 51, 85}, 30)) << "open";

    eyes->playAnimation("aniBlink1", false);
    app.step(2);
    EXPECT_FALSE(screen_checks::near(screen_checks::colourAt(app, at), Rgb{59, 51, 85}, 30)) << "shut";
}

TEST_F(ParrotLooks, PensAndSpraysStandApartAndAHeldOneKeepsItsPlace) {
    for (const auto& [step, stem] : {std::pair<int, std::string>{6, "polish_pen"}, {7, "spray"}}) {
        SCOPED_TRACE(stem);
        TearDown();
        SetUp();
        startAt(step);
        Node* sidebar = n(step == 6 ? "layer_sidebar_nail" : "layer_sidebar_spray");
        ASSERT_TRUE(waitReady(sidebar, "the sidebar", 600));
        run(0.6);
        for (int i = 1; i < P003::kColours; ++i) {
            const Rect upper = scripted::worldBox(n(stem + "0" + std::to_string(i)));
            const Rect lower = scripted::worldBox(n(stem + "0" + std::to_string(i + 1)));
            EXPECT_LT(lower.getMaxY(), upper.getMinY()) << i << " and " << i + 1 << " overlap";
        }
        Node* held = n(stem + "02");
        dragItem(held);
        EXPECT_TRUE(held->isVisible()) << "the held one's place stays filled";
        EXPECT_GT(held->getOpacity(), 0);
        EXPECT_LT(held->getOpacity(), 255) << "faded while its tool is out";
        player.release();
    }
}

}  // namespace
