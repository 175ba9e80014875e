// The parrot's steps let go of at any moment and then finished: the crest's comb released after
// the style was dropped on the crest and held (the comb is taken up again and combs the style in),
// and every step from the bottle to the eyelash with a release right after the tool or item
// reaches its target, one in the middle of a drag and one after a hold, each followed by the
// step played to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/ParrotFixture.h"
#include "e2e/grooming/ReleaseMoments.h"
#include "grooming/kit/SceneParts.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

class ParrotRelease : public ParrotFixture {
protected:
    Node* n(const std::string& name) const { return scene->node(name); }
    Rect head() const { return scripted::worldBox(n("touch_layer_head")); }
    bool styleCombed() const { return n("Parrot_head_color03")->getOpacity() == 255; }
    static Vec2 mid(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

    // The working point of `tool` brought onto the middle of `target`, the finger down.
    void onto(Node* tool, const Rect& target) {
        player.maxStep = 30;
        player.movePointTo(GroomingScene::workingPoint(tool), mid(target));
        player.maxStep = 8;
    }
    // A tool of its own pressed where it waits and brought onto the target.
    void pressOnto(Node* tool, const std::function<Rect()>& target) {
        ASSERT_TRUE(waitReady(tool, tool->getName().c_str(), 600));
        player.press(tool);
        onto(tool, target());
    }
    // The tool pressed where it rests when it is out on its own, else dragged out of `item`.
    void toolOrItem(Node* tool, Node* sidebar, Node* item, const std::function<Rect()>& target) {
        if (tool->isVisible() && scripted::isEnabled(tool)) {
            pressOnto(tool, target);
            return;
        }
        ASSERT_TRUE(waitReady(sidebar, sidebar->getName().c_str(), 600));
        run(0.6);
        dragItem(item);
        ASSERT_TRUE(tool->isVisible()) << "the tool came out of " << item->getName();
        onto(tool, target());
    }
    // A stroke over a third of the target's width through its middle.
    void some(Node* tool, const std::function<Rect()>& target) {
        const Rect box = target();
        player.movePointTo(GroomingScene::workingPoint(tool), Vec2(box.getMinX() + box.size.width / 3, box.getMidY()));
    }
    // Rows over the target until `done` (a few sweeps at most).
    bool all(Node* tool, const std::function<Rect()>& target, float spacing, const std::function<bool()>& done) {
        for (int i = 0; i < 6 && !done(); ++i) sweepWith(tool, target(), spacing, done);
        return done();
    }

    // The steps from the bottle to the eyelash; the choices are the journey's.
    std::vector<release_moments::StepPlay> steps() {
        using release_moments::StepPlay;
        std::vector<StepPlay> rows;
        auto toolRow = [&](const char* what, int step, const char* tool, std::function<Rect()> target, float spacing,
                           std::function<bool()> done) {
            StepPlay row;
            row.what = what;
            row.step = step;
            row.take = [=] { pressOnto(n(tool), target); };
            row.some = [=] { some(n(tool), target); };
            row.all = [=] { return all(n(tool), target, spacing, done); };
            rows.push_back(row);
        };
        toolRow("the bottle", 1, "layer_bottle", [=] { return scripted::worldBox(scene->waterStep().target()); }, 40,
                [=] { return scene->waterStep().reached(0.92f); });
        toolRow("the scissors", 2, "layer_scissors", [=] { return scripted::worldBox(scene->hairStep().target()); }, 60,
                [=] { return scene->hairStep().reached(0.92f); });
        {
            StepPlay row;
            row.what = "the comb";
            row.step = 3;
            auto crest = [=] { return head(); };
            row.take = [=] { toolOrItem(scene->comb(), n("layer_sidebar_hairstyle"), n("hairstyle03"), crest); };
            row.some = [=] { some(scene->comb(), crest); };
            row.all = [=] { return all(scene->comb(), crest, 20, [=] { return styleCombed(); }); };
            rows.push_back(row);
        }
        toolRow("the glitter", 4, "spray_light", [=] { return scripted::worldBox(scene->glitterStep().target()); }, 28,
                [=] { return scene->glitterStep().reached(0.92f); });
        auto claws = [=] { return clawsBox(); };
        toolRow("the file", 5, "file", claws, 24, [=] {
            int left = 0, initial = 0;
            for (int j = 0; j < P003::kClaws; ++j) {
                left += static_cast<int>((1 - scene->clawStep(j).progress()) * scene->clawStep(j).initialCount());
                initial += scene->clawStep(j).initialCount();
            }
            return 1 - static_cast<float>(left) / initial >= 0.92f;
        });
        {
            StepPlay row;
            row.what = "the polish";
            row.step = 6;
            row.take = [=] { toolOrItem(scene->brush(), n("layer_sidebar_nail"), n("polish_pen04"), claws); };
            row.some = [=] { some(scene->brush(), claws); };
            row.all = [=] {
                return all(scene->brush(), claws, 24, [=] {
                    int painted = 0, initial = 0;
                    for (int j = 0; j < P003::kClaws; ++j) {
                        MaskStep& s = scene->polishStep(3, j);
                        painted += static_cast<int>(std::max(0.0f, s.progress()) * s.initialCount());
                        initial += s.initialCount();
                    }
                    return static_cast<float>(painted) / initial >= 0.93f;
                });
            };
            rows.push_back(row);
        }
        const int colours[] = {1, 4, 2, 5};
        for (int p = 0; p < P003::kWingParts; ++p) {
            StepPlay row;
            row.what = "wing part " + std::to_string(p + 1);
            row.step = 7;
            const int colour = colours[p];
            auto part = [=] { return scripted::worldBox(n("Parrot_wing02_0" + std::to_string(p + 1))); };
            row.take = [=] {
                ASSERT_TRUE(player.waitUntil([=] { return scene->getWingPart() == p; }, 600, "the wing part"));
                toolOrItem(scene->colourSpray(), n("layer_sidebar_spray"), n("spray0" + std::to_string(colour + 1)),
                           part);
                EXPECT_EQ(scene->getSprayColour(), colour);
            };
            row.some = [=] { some(scene->colourSpray(), part); };
            row.all = [=] {
                return all(scene->colourSpray(), part, 20, [=] { return scene->wingStep(p, colour).reached(0.93f); });
            };
            row.ended = [=] { return scene->getWingPart() > p || scene->getStep() > 7; };
            rows.push_back(row);
        }
        {
            StepPlay row;
            row.what = "the tail";
            row.step = 8;
            // The first tail the sidebar shows (the worn one leaves it) dragged onto the body.
            row.take = [=] {
                Node* tails = n("layer_sidebar_tailstyle");
                ASSERT_TRUE(waitReady(tails, "the tail sidebar"));
                Node* item = nullptr;
                for (int t = 1; t <= P003::kTails && !item; ++t) {
                    Node* candidate = tails->getChildByName("Parrot_tail0" + std::to_string(t));
                    if (candidate && candidate->isVisible() && scripted::isEnabled(candidate)) item = candidate;
                }
                ASSERT_NE(item, nullptr);
                player.press(item, 2);
                player.maxStep = 20;
                player.moveFingerTo(mid(scripted::worldBox(n("deco_body"))));
                player.maxStep = 8;
            };
            row.some = [=] { player.moveFingerTo(player.finger() + Vec2(30, 0)); };
            row.all = [=] { return true; };
            row.end = release_moments::releaseAndNext(*this);
            rows.push_back(row);
        }
        for (int lash = 0; lash < 2; ++lash) {
            StepPlay row;
            row.what = lash ? "the eyelash" : "the eyeshadow";
            row.step = 9 + lash;
            const int k = lash ? 2 : 4;
            auto target = [=] {
                MaskStep& s = lash ? scene->eyelashStep(k) : scene->eyeshadowStep(k);
                return scripted::worldBox(s.target());
            };
            auto tool = [=] { return scene->applicator(lash == 1, k); };
            row.take = [=] {
                Node* sidebar = n(lash ? "layer_sidebar_eyelash" : "layer_sidebar_eyeshadow");
                ASSERT_TRUE(waitReady(sidebar, "the eye sidebar", 600));
                run(0.6);
                dragItem(n(lash ? "eyelash_box03" : "eyeshadow_box05"));
                ASSERT_TRUE(tool()->isVisible());
                onto(tool(), target());
            };
            row.some = [=] { some(tool(), target); };
            row.all = [=] {
                MaskStep& s = lash ? scene->eyelashStep(k) : scene->eyeshadowStep(k);
                return all(tool(), target, 30, [&s] { return s.progress() > 0.3f; });
            };
            row.end = release_moments::releaseAndNext(*this);
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(ParrotRelease, TheCombDroppedOnTheCrestHeldAndLetGoIsTakenUpAgain) {
    startAt(3);
    ASSERT_TRUE(waitReady(n("layer_sidebar_hairstyle"), "the hairstyle sidebar"));
    run(0.6);
    dragItem(n("hairstyle03"));
    Node* comb = scene->comb();
    ASSERT_TRUE(comb->isVisible());
    // Dropped on the crest: a few strokes there, then held still for about a second and let go.
    const Rect crest = head();
    player.maxStep = 20;
    player.movePointTo(GroomingScene::workingPoint(comb), Vec2(crest.getMidX(), crest.getMidY()));
    player.maxStep = 8;
    player.moveFingerTo(player.finger() + Vec2(24, 0));
    player.moveFingerTo(player.finger() - Vec2(24, 0));
    ASSERT_GT(n("Parrot_head_color03")->getOpacity(), 0) << "the drop combed";
    player.hold(1.0);
    player.release();
    run(1.0);
    EXPECT_EQ(scene->getStep(), 3);
    EXPECT_TRUE(comb->isVisible());
    EXPECT_TRUE(scene->visibleRect().containsPoint(scripted::worldOf(comb))) << "the comb rests on screen";

    // Taken up again where it rests and stroked over the crest until the style is combed in.
    const int before = hearts();
    player.press(comb);
    EXPECT_GT(comb->getScale(), kit::savedScale(comb)) << "the comb was picked up";
    for (int i = 0; i < 12 && !styleCombed(); ++i) sweepWith(comb, head(), 20, [&] { return styleCombed(); });
    EXPECT_TRUE(styleCombed());
    player.release();
    expectPaid(hearts() - before, 25, "comb");
    EXPECT_TRUE(waitStep(4));
    EXPECT_EQ(scene->getHairIndex(), 2);
}

class ParrotReleaseMoments : public ParrotRelease, public testing::WithParamInterface<release_moments::Moment> {};

TEST_P(ParrotReleaseMoments, EveryStepCanBeFinishedAfterTheRelease) {
    release_moments::playAll(*this, steps(), GetParam(), [this] { return waitStep(11); });
}

INSTANTIATE_TEST_SUITE_P(Release, ParrotReleaseMoments, testing::ValuesIn(release_moments::kMoments),
                         release_moments::testName);

}  // namespace
