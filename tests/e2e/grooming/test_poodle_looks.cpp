// What the poodle's scene shows: each tool's working point on the part that works (read from the
// screen under the point), the head clear of the heart board in the first step's zoom, and the
// pupils on the whites while the eyes are open.
#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/ScreenChecks.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P002.h"
#include "support/GroomingFixture.h"

namespace {

using engine::Node;
using screen_checks::Rgb;

class PoodleLooks : public GroomingFixture<P002> {
protected:
    PoodleLooks() : GroomingFixture<P002>(game_number::kPoodle) {}
    Node* n(const std::string& name) const { return scene->node(name); }
};

TEST_F(PoodleLooks, EachToolWorksFromItsWorkingPart) {
    struct Case {
        int step;
        const char* tool;
        Rgb part;
    };
    const Case cases[] = {
        {3, "brush03", Rgb{165, 180, 232}},          // the bristles, in its sidebar
        {6, "layer_hairdrier", Rgb{138, 164, 200}},  // the nozzle
        {8, "layer_juanmaoqi", Rgb{138, 164, 200}},  // the curler's barrel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        TearDown();
        SetUp();
        startAt(c.step);
        Node* tool = n(c.tool);
        ASSERT_TRUE(waitReady(c.step == 3 ? n("layer_sidebar_brush") : tool, c.tool, 600));
        run(0.3);
        EXPECT_TRUE(screen_checks::near(screen_checks::underWorkingPoint(app, tool), c.part));
    }
}

TEST_F(PoodleLooks, TheFirstStepShowsTheWholeHeadBelowTheHeartBoard) {
    ASSERT_TRUE(waitReady(n("layer_scissors"), "the scissors"));
    run(0.2);
    const engine::Rect head = scripted::worldBox(n("fur_head02"));
    EXPECT_TRUE(screen_checks::clearOfBoard(scene, head));
}

TEST_F(PoodleLooks, OpenEyesShowTheirPupils) {
    ASSERT_TRUE(waitReady(n("layer_scissors"), "the scissors"));  // the zoom has ended
    XFSkeletonAnimation* eyes = scene->getEyeSkeleton();
    ASSERT_NE(eyes, nullptr);
    eyes->stopAllActions();
    eyes->playAnimation("aniBlink1", false);
    run(0.4);
    for (const char* pupil : {"eyeball_l", "eyeball_r"}) {
        SCOPED_TRACE(pupil);
        EXPECT_TRUE(screen_checks::near(screen_checks::colourAt(app, scripted::worldOf(n(pupil))), Rgb{59, 51, 85}, 30));
    }
}

}  // namespace
