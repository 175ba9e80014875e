// The poodle's steps let go of at any moment and then finished: every step from the scissors to
// the eyelash with a release right after the tool or item reaches its target, one in the middle
// of a drag and one after a hold, each followed by the step played to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/ReleaseMoments.h"
#include "grooming/P002.h"
#include "support/GroomingFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using release_moments::StepPlay;

// Helpers and the table of step rows for the parameterised test below. The rows are built once
// from the running scene and keep pointers to some of its nodes, so they belong to that scene.
class PoodleRelease : public GroomingFixture<P002> {
protected:
    PoodleRelease() : GroomingFixture<P002>(game_number::kPoodle) {}

    Node* n(const std::string& name) const { return scene->node(name); }
    static Vec2 mid(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }
    static Node* point(Node* tool) { return GroomingScene::workingPoint(tool); }
    // Starts from the first region's box and grows it over the others, so the list must hold at
    // least one region. The sweeps then cross the gaps between regions as well.
    static Rect boxOf(const std::vector<MaskStep*>& regions) {
        Rect box = scripted::worldBox(regions.front()->textureSprite());
        for (MaskStep* r : regions) box = box.unionWithRect(scripted::worldBox(r->textureSprite()));
        return box;
    }
    // The applicator of a make-up box, a direct child of the scene's layout (its name is also a
    // make-up target's, deeper in the layout).
    Node* applicator(bool lash, int index) const {
        // The index counts from zero: (false, 2) gives "eyeshadow03" and (true, 1) gives
        // "eyelash02".
        const std::string name = std::string(lash ? "eyelash0" : "eyeshadow0") + std::to_string(index + 1);
        return scene->getSceneLayout()->getChildByName(name);
    }
    // Enabled, shown, inside the window and at rest.
    bool atRest(Node* tool) const {
        // A null tool counts as not at rest. One running action is tolerated, two or more are not.
        // A tool whose point lies outside the window fails even when it is shown and enabled.
        return tool && tool->isVisible() && scripted::isEnabled(tool) &&
               scene->visibleRect().containsPoint(scripted::worldOf(tool)) && tool->getNumberOfRunningActions() <= 1;
    }
    // ASSERT_TRUE leaves just this helper on a timeout, so a caller has to check HasFatalFailure
    // before it presses the tool. The tool must exist, since its name is read before the wait
    // begins.
    void waitAtRest(Node* tool) {
        ASSERT_TRUE(player.waitUntil([&] { return atRest(tool); }, 900, tool->getName()));
    }
    // Moves the tool's working point, not the finger, to the middle of the target. The step limit
    // is raised for the approach and is 8 afterwards, whatever it was before.
    void onto(Node* tool, const Rect& target) {
        player.maxStep = 30;
        player.movePointTo(point(tool), mid(target));
        player.maxStep = 8;
    }
    // Stops a third of the way in from the left edge at mid height. After onto() this is a real
    // drag: on a box from x = 300 that is 90 wide, the point goes from 345 back to 330.
    void some(Node* tool, const Rect& box) {
        player.movePointTo(point(tool), Vec2(box.getMinX() + box.size.width / 3, box.getMidY()));
    }
    // Sweeps up to six times and asks for the box before each pass, so a target that has moved is
    // followed. Work already done needs no sweep, and the last done() call counts what the sixth
    // pass achieved.
    bool all(Node* tool, const std::function<Rect()>& box, float spacing, const std::function<bool()>& done) {
        for (int i = 0; i < 6 && !done(); ++i) sweepWith(tool, box(), spacing, done);
        return done();
    }

    // One row per step, in the order of play from 1 to 10. The lambdas run after this function has
    // returned, so they capture by value; boxes and progress are read when a row runs, not when it
    // is built.
    std::vector<StepPlay> steps() {
        std::vector<StepPlay> rows;
        // A tool pressed where it waits (a brush: in its sidebar or where it rests), brought onto the
        // target and swept over it.
        auto toolRow = [&](const char* what, int step, const char* tool, std::function<Rect()> target, float spacing,
                           std::function<bool()> done) {
            StepPlay row;
            row.what = what;
            row.step = step;
            // Copies the target and done functions, which are parameters of toolRow and end with
            // its call. The tool is looked up by name on each use.
            row.take = [=] {
                waitAtRest(n(tool));
                // A failed wait has only returned from waitAtRest; without this check the press
                // would go to a tool that is not ready.
                if (testing::Test::HasFatalFailure()) return;
                player.press(n(tool));
                // The first move makes the follower a dragged brush is carried by.
                player.moveFingerTo(player.finger() + Vec2(-8, 0));
                onto(n(tool), target());
            };
            row.some = [=] { some(n(tool), target()); };
            row.all = [=] { return all(n(tool), target, spacing, done); };
            rows.push_back(row);
        };
        // The regions count as finished at a share below 1, and each tool row has its own: 0.97
        // here, 0.8 for the clipper, 0.93 for the brush and the curler.
        toolRow("the scissors", 1, "layer_scissors", [=] { return boxOf(scene->scissorsRegions()); }, 10,
                [=] { return MaskStep::progressOf(scene->scissorsRegions()) >= 0.97f; });
        toolRow("the clipper", 2, "layer_clipper", [=] { return boxOf(scene->clipperRegions()); }, 12,
                [=] { return MaskStep::progressOf(scene->clipperRegions()) >= 0.8f; });
        toolRow("the third brush", 3, "brush03", [=] { return boxOf(scene->dyeRegions()); }, 10,
                [=] { return MaskStep::progressOf(scene->dyeRegions()) >= 0.93f; });
        {
            // The ball's bubbles come at the finger: rows through the middles of the grid's cells.
            StepPlay row;
            row.what = "the soap ball";
            row.step = 4;
            auto mask = [=] { return scripted::worldBox(scene->soap().mask()); };
            row.take = [=] {
                waitAtRest(n("ball"));
                if (testing::Test::HasFatalFailure()) return;
                player.press(n("ball"));
                player.maxStep = 30;
                player.moveFingerTo(mid(mask()));
                player.maxStep = 8;
            };
            // A quarter of the mask's width to the right: from the middle, where take left the
            // finger, to three quarters of the way across.
            row.some = [=] { player.moveFingerTo(player.finger() + Vec2(mask().size.width / 4, 0)); };
            row.all = [=] {
                const Rect box = mask();
                const float spacing = box.size.height / 15;
                // Progress is checked between passes, not between rows, so a pass that has begun
                // is finished. At most two passes are made.
                for (int pass = 0; pass < 2 && !scene->soap().reached(0.92f); ++pass)
                    for (int r = 0; r <= 15; ++r) {
                        // Half a spacing puts each row in the middle of its cell. With a height of
                        // 300 the spacing is 20 and the rows lie at 10, 30 and so on to 290; the
                        // sixteenth would fall at 310 and is held at 299, inside the mask.
                        const float y = box.getMinY() + std::min(box.size.height - 1, r * spacing + spacing / 2);
                        // Even rows run left to right and odd rows right to left, so the finger
                        // goes from one row to the next along the same side. The one-unit inset
                        // keeps both ends inside the box.
                        player.moveFingerTo(Vec2(r % 2 ? box.getMaxX() - 1 : box.getMinX() + 1, y));
                        player.moveFingerTo(Vec2(r % 2 ? box.getMinX() + 1 : box.getMaxX() - 1, y));
                    }
                return scene->soap().reached(0.92f);
            };
            rows.push_back(row);
        }
        {
            StepPlay row;
            row.what = "the nozzle";
            row.step = 5;
            Node* nozzle = n("ani_nozzle");
            Node* con = nozzle->getChildByName("nozzle_con");
            // The mask's box widened by 40 on each side, so the head passes beyond the edges: a
            // 300 by 200 mask gives a 380 by 280 area.
            auto wash = [=] {
                const Rect m = scripted::worldBox(scene->soap().mask());
                return Rect(m.getMinX() - 40, m.getMinY() - 40, m.size.width + 80, m.size.height + 80);
            };
            row.take = [=] {
                // It hangs from above the window's top, its head in view.
                const float hangs = scene->visibleRect().getMaxY() + 180;
                // atRest would not do here, as it wants the tool's point inside the window and
                // this one waits 180 above the top edge. The height must match to within 1, which
                // also waits out the nozzle's way down.
                ASSERT_TRUE(player.waitUntil(
                    [&] {
                        return nozzle->isVisible() && scripted::isEnabled(nozzle) &&
                               std::fabs(GroomingScene::worldPosition(nozzle).y - hangs) < 1;
                    },
                    900, "the nozzle"));
                player.press(nozzle);
                player.maxStep = 30;
                player.movePointTo(con, Vec2(wash().getMinX(), wash().getMidY()));
                player.maxStep = 8;
            };
            row.some = [=] { player.movePointTo(con, Vec2(wash().getMidX(), wash().getMidY())); };
            row.all = [=] {
                for (int i = 0; i < 4 && scene->soap().bubbleCount() > 0; ++i) {
                    // Each pass starts again from the area's lower left corner, and the sweep ends
                    // early once no bubble is left.
                    player.movePointTo(con, wash().origin);
                    player.sweep(con, wash(), 25, [=] { return scene->soap().bubbleCount() == 0; });
                }
                return scene->soap().bubbleCount() == 0;
            };
            rows.push_back(row);
        }
        {
            // The drier held over each region in turn until every one is dry.
            StepPlay row;
            row.what = "the drier";
            row.step = 6;
            Node* drier = n("layer_hairdrier");
            auto region = [=](int i) { return scripted::worldBox(scene->drySprite(i)); };
            row.take = [=] {
                waitAtRest(drier);
                if (testing::Test::HasFatalFailure()) return;
                player.press(drier);
                onto(drier, region(0));
            };
            row.some = [=] { player.movePointTo(point(drier), mid(region(0)) + Vec2(20, 0)); };
            row.all = [=] {
                player.maxStep = 40;
                // Holds the drier over one region until its sprite is fully opaque or the wait
                // runs out. A timeout is not reported here; the loop after it checks all regions
                // again and decides the result.
                for (int i = 0; i < P002::kDryRegions; ++i) {
                    player.movePointTo(point(drier), mid(region(i)));
                    app.runUntil([&] { return scene->drySprite(i)->getOpacity() == 255; }, 240);
                }
                player.maxStep = 8;
                for (int i = 0; i < P002::kDryRegions; ++i)
                    if (scene->drySprite(i)->getOpacity() < 255) return false;
                return true;
            };
            row.end = [=] { player.release(); };
            rows.push_back(row);
        }
        {
            // The second style dragged out of its list (or its comb taken where it rests) and combed in.
            StepPlay row;
            row.what = "the comb";
            row.step = 7;
            Node* comb = n("hairstyle_comb");
            // Styles count from zero here and from one in the node names, so styleSprite(1)
            // belongs to "hairstyle02", the item dragged out below.
            auto head = [=] { return scripted::worldBox(scene->styleSprite(1)); };
            row.take = [=] {
                // After an earlier release the comb may be lying ready in the scene, and is then
                // picked up directly. Otherwise the style has to be dragged from the list first,
                // which brings the comb out.
                if (atRest(comb)) {
                    player.press(comb);
                } else {
                    Node* sidebar = n("layer_sidebar_hairstyle");
                    ASSERT_TRUE(player.waitUntil([&] { return atRest(sidebar); }, 900, "the styles"));
                    run(0.6);
                    dragItem(n("hairstyle02"), Vec2(-200, 0));
                    ASSERT_TRUE(comb->isVisible()) << "the comb came out of the style";
                }
                onto(comb, head());
            };
            row.some = [=] { player.moveFingerTo(player.finger() + Vec2(12, 0)); };
            row.all = [=] {
                player.maxStep = 4;
                // Strokes 12 units right and 12 back, so the finger ends where it began and the
                // comb stays over the style. The limit of 80 strokes keeps a comb that makes no
                // progress from looping forever.
                for (int i = 0; i < 80 && !scene->comb().isReached(); ++i) {
                    player.moveFingerTo(player.finger() + Vec2(12, 0));
                    player.moveFingerTo(player.finger() - Vec2(12, 0));
                }
                player.maxStep = 8;
                return scene->comb().isReached();
            };
            row.end = [=] { player.release(); };
            rows.push_back(row);
        }
        toolRow("the curler", 8, "layer_juanmaoqi", [=] { return boxOf(scene->curlRegions()); }, 10,
                [=] { return MaskStep::progressOf(scene->curlRegions()) >= 0.93f; });
        for (int lash = 0; lash < 2; ++lash) {
            StepPlay row;
            row.what = lash ? "the eyelash" : "the eyeshadow";
            row.step = 9 + lash;
            // Zero-based choice: the third eyeshadow for step 9 and the second eyelash for step
            // 10. The same k picks the box, the applicator and the eye region, which must agree.
            const int k = lash ? 1 : 2;
            auto target = [=] { return scripted::worldBox(scene->eyeRegion(lash == 1, k).textureSprite()); };
            row.take = [=] {
                Node* sidebar = n(lash ? "layer_sidebar_eyelash" : "layer_sidebar_eyeshadow");
                ASSERT_TRUE(player.waitUntil([&] { return atRest(sidebar); }, 900, "the make-up"));
                run(0.3);
                player.press(n(std::string(lash ? "eyelash_box0" : "eyeshadow_box0") + std::to_string(k + 1)));
                player.maxStep = 20;
                // The box is pressed, but the applicator does the painting: a short drag to the
                // left and a hold bring it out, and the assertion checks that before it is moved
                // to the eye.
                player.moveFingerTo(player.finger() - Vec2(30, 0));
                player.hold(0.3);
                ASSERT_TRUE(applicator(lash == 1, k)->isVisible());
                onto(applicator(lash == 1, k), target());
            };
            row.some = [=] { some(applicator(lash == 1, k), target()); };
            row.all = [=] {
                Node* tool = applicator(lash == 1, k);
                player.movePointTo(point(tool), target().origin);
                // A single sweep from the region's corner with no early stop; progress above 0.3
                // is enough for the row to count as done.
                player.sweep(point(tool), target(), 10);
                return scene->eyeRegion(lash == 1, k).progress() > 0.3f;
            };
            // Called now, while the row is built; the function it returns is what runs at the
            // row's end.
            row.end = release_moments::releaseAndNext(*this);
            rows.push_back(row);
        }
        return rows;
    }
};

class PoodleReleaseMoments : public PoodleRelease, public testing::WithParamInterface<release_moments::Moment> {};

TEST_P(PoodleReleaseMoments, EveryStepCanBeFinishedAfterTheRelease) {
    // The closing check waits for step 11, the one after the eyelash, so the last row must really
    // have moved the scene on.
    release_moments::playAll(*this, steps(), GetParam(), [this] { return waitStep(11); });
}

// Makes one test for each entry of kMoments, each playing all ten steps with the release at that
// moment.
INSTANTIATE_TEST_SUITE_P(Release, PoodleReleaseMoments, testing::ValuesIn(release_moments::kMoments),
                         release_moments::testName);

}  // namespace
