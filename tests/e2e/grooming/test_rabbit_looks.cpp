// What the rabbit's scene shows: each tool's working point on the part that works (read from the
// screen under the point), and the tattoo step's zoom with the tattoo's place and the whole head,
// ears included, below the heart board.
#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/RabbitFixture.h"
#include "e2e/grooming/ScreenChecks.h"

namespace {

using engine::Node;
using engine::Rect;
using rabbit::RabbitFixture;
using screen_checks::Rgb;

class RabbitLooks : public RabbitFixture {};

TEST_F(RabbitLooks, EachToolWorksFromItsWorkingPart) {
    struct Case {
        int step;
        const char* tool;
        Rgb part;
    };
    const Case cases[] = {
        {1, "layer_scissors", Rgb{216, 224, 234}},   // the blades
        {4, "layer_hairdrier", Rgb{124, 147, 180}},  // the nozzle
        {5, "layer_clipper", Rgb{216, 224, 234}},    // the blade
        {6, "spray_color", Rgb{107, 127, 156}},      // the nozzle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        TearDown();
        SetUp();
        if (c.step > 1) startAt(c.step);
        ASSERT_TRUE(waitTool(c.tool));
        EXPECT_TRUE(screen_checks::near(screen_checks::underWorkingPoint(app, n(c.tool)), c.part));
    }
}

TEST_F(RabbitLooks, TheTattooStepShowsTheTattooAndTheWholeHead) {
    run(1.5);
    startAt(7);
    ASSERT_TRUE(waitTool("layer_sidebar_tattoo"));
    Node* stage = n("layer_bg");
    ASSERT_TRUE(player.waitUntil([&] { return stage->getNumberOfRunningActions() == 0; }, 120, "the zoom's end"));
    const Rect place = scripted::worldBox(scene->tattooStep(0).target());
    const Rect rabbit = box("deco_rabbit");
    // From the tattoo's place up to the tips of the ears.
    EXPECT_TRUE(screen_checks::clearOfBoard(
        scene, Rect(place.getMinX(), place.getMinY(), place.size.width, rabbit.getMaxY() - place.getMinY())));
}

}  // namespace
