// The rabbit's steps let go of at any moment and then finished: every step from the scissors to
// the lenses with a release right after the tool or item reaches its target, one in the middle of
// a drag and one after a hold, each followed by the step played to its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/RabbitFixture.h"
#include "e2e/grooming/ReleaseMoments.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using release_moments::StepPlay;
using rabbit::RabbitFixture;

class RabbitRelease : public RabbitFixture {
protected:
    Node* point(const std::string& tool) const { return GroomingScene::workingPoint(n(tool)); }
    // The tool pressed where it waits and its working point brought onto the target's middle.
    void pressOnto(const std::string& tool, const Rect& target, const std::string& pressed = "") {
        ASSERT_TRUE(waitTool(tool));
        player.press(pressed.empty() ? scripted::worldOf(n(tool)) : scripted::worldOf(n(pressed)));
        player.maxStep = 30;
        player.movePointTo(point(tool), mid(target));
        player.maxStep = 8;
    }
    // A stroke over a third of the target's width through its middle (`tool` empty: the finger).
    void some(const std::string& tool, const Rect& box) {
        const Vec2 to(box.getMinX() + box.size.width / 3, box.getMidY());
        if (tool.empty()) {
            player.moveFingerTo(to);
        } else {
            player.movePointTo(point(tool), to);
        }
    }
    // Rows over the box until `done` (a few sweeps at most; `tool` empty: the finger sweeps).
    bool all(const std::string& tool, const std::function<Rect()>& box, float spacing,
             const std::function<bool()>& done) {
        for (int i = 0; i < 6 && !done(); ++i) {
            const Rect b = box();
            if (tool.empty()) {
                sweepUntil(nullptr, b, spacing, done);
            } else {
                player.movePointTo(point(tool), b.origin);
                player.sweep(point(tool), b, spacing, done);
            }
        }
        return done();
    }
    // Held over the target's middle until `done`, for 4 s at most.
    bool holdUntil(const std::function<bool()>& done) { return app.runUntil(done, 240) && done(); }

    std::vector<StepPlay> steps() {
        std::vector<StepPlay> rows;
        auto toolRow = [&](const char* what, int step, const std::string& tool, std::function<Rect()> target,
                           float spacing, std::function<bool()> done, const std::string& pressed = "",
                           const std::string& sweeping = "") {
            StepPlay row;
            row.what = what;
            row.step = step;
            row.take = [=] { pressOnto(tool, target(), pressed); };
            row.some = [=] { some(sweeping, target()); };
            row.all = [=] { return all(sweeping, target, spacing, done); };
            rows.push_back(row);
        };
        toolRow("the scissors", 1, "layer_scissors", [=] { return box("rabbit_body01_hair01"); }, 45,
                [=] { return scene->cutStep().progress() >= P001::kCutGoal + 0.02f; }, "ani_scissors",
                "layer_scissors");
        // The soap's bubbles come where the finger is: the finger itself sweeps the mask.
        toolRow("the soap ball", 2, "ball", [=] { return scripted::worldBox(scene->soapStep().mask()); }, 18,
                [=] { return scene->soapStep().progress() >= P001::kSoapGoal + 0.02f; });
        {
            StepPlay row;
            row.what = "the shower";
            row.step = 3;
            auto wash = [=] {
                const Rect m = scripted::worldBox(scene->soapStep().mask());
                return Rect(m.getMinX() - 20, m.getMinY() - 20, m.size.width + 40, m.size.height + 40);
            };
            Node* nozzle = n("ani_nozzle");
            Node* con = nozzle->getChildByName("nozzle_con");
            row.take = [=] {
                ASSERT_TRUE(waitTool("ani_nozzle"));
                player.press(nozzle);
                const Rect m = wash();
                player.maxStep = 30;
                player.movePointTo(con, Vec2(m.getMinX(), m.getMidY()));
                player.maxStep = 8;
            };
            row.some = [=] { player.movePointTo(con, Vec2(wash().getMidX(), wash().getMidY())); };
            row.all = [=] {
                for (int i = 0; i < 4 && scene->soapStep().bubbleCount() > 0; ++i) {
                    player.movePointTo(con, wash().origin);
                    player.sweep(con, wash(), 24, [=] { return scene->soapStep().bubbleCount() == 0; });
                }
                return scene->soapStep().bubbleCount() == 0;
            };
            rows.push_back(row);
        }
        auto timed = [&](const char* what, int step, const std::string& tool, const std::string& target) {
            StepPlay row;
            row.what = what;
            row.step = step;
            row.take = [=] { pressOnto(tool, box(target)); };
            row.some = [=] { player.movePointTo(point(tool), mid(box(target)) + Vec2(20, 0)); };
            row.all = [=] { return holdUntil([=] { return n(target)->getOpacity() == 255; }); };
            rows.push_back(row);
        };
        timed("the drier", 4, "layer_hairdrier", "rabbit_body01_hair04");
        toolRow("the clipper", 5, "layer_clipper", [=] { return scripted::worldBox(scene->shaveStep().textureSprite()); },
                36, [=] { return scene->shaveStep().progress() >= P001::kShaveGoal + 0.02f; }, "", "layer_clipper");
        timed("the colour spray", 6, "spray_color", "rabbit_body02");
        {
            StepPlay row;
            row.what = "the first tattoo pen";
            row.step = 7;
            auto place = [=] { return scripted::worldBox(scene->tattooStep(0).target()); };
            row.take = [=] {
                ASSERT_TRUE(waitTool("pen_01"));
                player.press(n("pen_01"));
                // The first move makes the pen's drag marker; from the next on the pen follows it.
                player.moveFingerTo(player.finger() + Vec2(-8, 0));
                player.hold(0.2);
                player.moveFingerTo(player.finger() + Vec2(-8, 0));
                player.hold(0.1);
                player.maxStep = 30;
                player.movePointTo(point("pen_01"), mid(place()));
                player.maxStep = 8;
            };
            row.some = [=] { some("pen_01", place()); };
            row.all = [=] {
                return all("pen_01", place, 10,
                           [=] { return scene->tattooStep(0).progress() >= P001::kTattooGoal + 0.02f; });
            };
            rows.push_back(row);
        }
        {
            StepPlay row;
            row.what = "a lens";
            row.step = 8;
            // The first lens the sidebar shows for the left eye, dropped on it.
            row.take = [=] {
                ASSERT_TRUE(waitTool("layer_sidebar_eyeball"));
                Node* lens = nullptr;
                for (int i = 1; i <= 4 && !lens; ++i) {
                    Node* candidate = n("contactlenses0" + std::to_string(i) + "_L");
                    if (candidate->isVisible() && scripted::isEnabled(candidate)) lens = candidate;
                }
                ASSERT_NE(lens, nullptr);
                player.press(lens);
                player.maxStep = 20;
                player.moveFingerTo(mid(box("contactlensesL")));
                player.maxStep = 8;
            };
            row.some = [=] { player.moveFingerTo(player.finger() + Vec2(4, 0)); };
            row.all = [=] { return true; };
            row.end = release_moments::releaseAndNext(*this);
            rows.push_back(row);
        }
        return rows;
    }
};

class RabbitReleaseMoments : public RabbitRelease, public testing::WithParamInterface<release_moments::Moment> {};

TEST_P(RabbitReleaseMoments, EveryStepCanBeFinishedAfterTheRelease) {
    release_moments::playAll(*this, steps(), GetParam(), [this] { return waitDressUp(); });
}

INSTANTIATE_TEST_SUITE_P(Release, RabbitReleaseMoments, testing::ValuesIn(release_moments::kMoments),
                         release_moments::testName);

}  // namespace
