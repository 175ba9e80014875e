// RabbitFixture: the rabbit's scene (game 1) on the grooming fixture, with the rabbit's own moves:
// the entry through the scene switcher as the pet house's first door makes it, and one helper per
// step that waits for its tool, plays it through the real dispatcher as a child would and either
// holds still for the once-a-second check before the release or releases on the move that
// reaches the goal (no frame between, so no check sees the goal). The hearts each step paid are
// kept per step. Header-only; shared by the rabbit's journey, its negative paths and the whole-game
// journey (RabbitPlay, on the rabbit scene the pet house's door led to).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P001.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "services/Common.h"
#include "support/GroomingFixture.h"

namespace rabbit {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Hearts of steps 1 to 8 as the scene's table gives them; a step pays its value give or take 5.
constexpr int kHearts[] = {15, 15, 25, 20, 15, 15, 20, 25};
// The rabbit's voices on the way (they play: the sound table has their rows).
constexpr const char* kVoices[] = {"rabbit:rabbit_03", "rabbit:rabbit_04", "rabbit:rabbit_05", "rabbit:rabbit_06"};

// How a check-paid step ends: held still for the check, or released on the move that reaches it.
enum class Release { AfterCheck, AtOnce };

// The rabbit's moves on either base: the fixture's own scene (RabbitFixture) or a rabbit scene
// the running game switched to (RabbitPlay, for the whole-game journey).
template <class Base>
class RabbitMoves : public Base {
public:
    using Base::Base;
    using Base::app;
    using Base::hearts;
    using Base::player;
    using Base::run;
    using Base::runningGame;
    using Base::scene;
    using Base::waitStep;
    using Base::shown;

    std::map<int, int> paid;  // step -> hearts paid while its helper ran

    Node* n(const std::string& name) const { return scene->node(name); }
    Rect box(const std::string& name) const { return scripted::worldBox(n(name)); }
    static Vec2 mid(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

    // As the pet house's first door does: the switch to game 1. The fixture's scene becomes the
    // one the switch made (the one SetUp made is marked, so that it is not taken for it).
    bool enterFromDoor() {
        if (scene) scene->setStep(-7);
        Loading::gotoScene(game_number::kRabbit, nullptr, false);
        const bool entered = player.waitUntil(
            [&] {
                auto* running = dynamic_cast<P001*>(runningGame());
                if (!running || running->getStep() < 1) return false;
                scene = running;
                return true;
            },
            1800, "the rabbit's scene behind the door");
        return entered && waitTool("layer_scissors");
    }

    // No black dip over the scene (it takes every touch while it lasts).
    bool clear() const {
        for (Node* child : scene->getChildren())
            if (child->getLocalZOrder() == PBase::kLoadingBlackZ && child->getOpacity() > 0) return false;
        return true;
    }
    // The tool enabled, shown, inside the visible part of the window, at rest and with no black
    // dip over it.
    bool waitTool(const std::string& name, int frames = 900) {
        Vec2 last(-1e6f, -1e6f);
        const Rect window = scene->visibleRect();
        return player.waitUntil(
            [&] {
                Node* tool = n(name);
                const Vec2 now = scripted::worldOf(tool);
                const bool still = now.distance(last) < 0.01f;
                last = now;
                return tool && tool->isVisible() && scripted::isEnabled(tool) && clear() && still &&
                       window.intersectsRect(box(name));
            },
            frames, name + " ready");
    }

    // Every voice that has sounded in this scene (its record holds an effect).
    static bool heard(const std::string& key) {
        const ConParam* record = Common::sound.findConParam(key);
        return record && record->effectId >= 0;
    }

    // Sweeps `point` (the finger when null) over the box in rows like ScriptedPlayer::sweep,
    // measuring after every move event before the frame is stepped; answers true as soon as
    // `reached` holds, with no frame stepped since.
    bool sweepUntil(Node* point, const Rect& area, float spacing, const std::function<bool()>& reached) {
        const Vec2 offset = point ? scripted::worldOf(point) - player.finger() : Vec2();
        Vec2 finger = player.finger();
        const int rows = std::max(1, static_cast<int>(area.size.height / spacing + 0.999f));
        for (int r = 0; r <= rows; ++r) {
            const float y = area.getMinY() + std::min(area.size.height, r * spacing);
            const float x0 = r % 2 == 0 ? area.getMinX() : area.getMaxX();
            const float x1 = r % 2 == 0 ? area.getMaxX() : area.getMinX();
            for (const Vec2& to : {Vec2(x0, y) - offset, Vec2(x1, y) - offset}) {
                const Vec2 d = to - finger;
                const int steps = std::max(1, static_cast<int>(d.length() / player.maxStep + 0.999f));
                const Vec2 from = finger;
                for (int i = 1; i <= steps; ++i) {
                    finger = from + d * (static_cast<float>(i) / steps);
                    app.touchMove(0, finger);
                    if (reached()) return true;
                    app.step();
                }
            }
        }
        return false;
    }

    // A check-paid step: the working point swept over the box to the goal (a little past it when
    // holding), then the hold or not, the release, and the hearts noted.
    void checkPaidStep(int step, Node* point, const Rect& area, float spacing, float goal,
                       const std::function<float()>& progress, Release release) {
        const int before = hearts();
        if (release == Release::AfterCheck) {
            // A little past the goal, measured after each row (the finger alone: after each move).
            if (point) {
                player.sweep(point, area, spacing, [&] { return progress() >= goal + 0.02f; });
            } else {
                sweepUntil(nullptr, area, spacing, [&] { return progress() >= goal + 0.02f; });
            }
            player.hold(1.2);
        } else {
            sweepUntil(point, area, spacing, [&] { return progress() >= goal; });
        }
        ASSERT_GE(progress(), goal) << "step " << step << " reached its goal";
        player.release();
        app.step(2);
        paid[step] = hearts() - before;
    }

    // ---- the steps, 1 to 8
    void cut(Release release) {
        ASSERT_TRUE(waitTool("layer_scissors"));
        player.press(scripted::worldOf(n("ani_scissors")));
        checkPaidStep(1, GroomingScene::workingPoint(n("layer_scissors")), box("rabbit_body01_hair01"), 45,
                      P001::kCutGoal, [&] { return scene->cutStep().progress(); }, release);
        EXPECT_EQ(scene->getStep(), 2);
    }
    void soap(Release release) {
        ASSERT_TRUE(waitTool("ball"));
        player.press(n("ball"));
        // The bubbles come where the finger is: the finger itself sweeps the mask.
        const Rect mask = scripted::worldBox(scene->soapStep().mask());
        const Rect rows(mask.origin + Vec2(0, 6), engine::Size(mask.size.width, mask.size.height - 12));
        checkPaidStep(2, nullptr, rows, 18, P001::kSoapGoal, [&] { return scene->soapStep().progress(); }, release);
        EXPECT_EQ(scene->getStep(), 3);
    }
    // The nozzle keeps its offset to the finger; its washing part sweeps the soaped body until no
    // bubble is left. Answers the bubbles left when the hearts came.
    int rinse() {
        int leftAtHearts = -1;
        [&] {
            ASSERT_TRUE(waitTool("ani_nozzle"));
            const int before = hearts();
            player.press(n("ani_nozzle"));
            Node* con = n("ani_nozzle")->getChildByName("nozzle_con");
            const Rect mask = scripted::worldBox(scene->soapStep().mask());
            player.maxStep = 30;
            player.movePointTo(con, mask.origin);
            player.maxStep = 8;
            sweepUntil(con, Rect(mask.getMinX() - 20, mask.getMinY() - 20, mask.size.width + 40, mask.size.height + 40),
                       24, [&] {
                           if (leftAtHearts < 0 && hearts() > before) leftAtHearts = scene->soapStep().bubbleCount();
                           return scene->soapStep().bubbleCount() == 0;
                       });
            EXPECT_EQ(scene->soapStep().bubbleCount(), 0);
            player.release();
            app.step(2);
            paid[3] = hearts() - before;
            EXPECT_EQ(scene->getStep(), 4);
        }();
        return leftAtHearts;
    }
    // A timed step: the tool held over the target for `seconds` (hearts while held; the
    // target opaque), then released.
    void holdOver(int step, const std::string& tool, const std::string& target, double seconds = 1.8) {
        ASSERT_TRUE(waitTool(tool));
        const int before = hearts();
        player.press(n(tool));
        player.maxStep = 30;
        player.movePointTo(GroomingScene::workingPoint(n(tool)), mid(box(target)));
        player.maxStep = 8;
        player.hold(seconds);
        EXPECT_EQ(n(target)->getOpacity(), 255) << target;
        EXPECT_GT(hearts(), before) << tool << " pays while held";
        player.release();
        app.step(2);
        paid[step] = hearts() - before;
    }
    void dry() { holdOver(4, "layer_hairdrier", "rabbit_body01_hair04"); }
    void spray() { holdOver(6, "spray_color", "rabbit_body02"); }
    void shave(Release release) {
        ASSERT_TRUE(waitStep(5));
        ASSERT_TRUE(waitTool("layer_clipper"));
        Node* clipper = n("layer_clipper");
        player.press(clipper);
        Node* point = GroomingScene::workingPoint(clipper);
        const Rect fur = scripted::worldBox(scene->shaveStep().textureSprite());
        player.maxStep = 30;
        player.movePointTo(point, fur.origin);
        player.maxStep = 8;
        checkPaidStep(5, point, fur, 36, P001::kShaveGoal, [&] { return scene->shaveStep().progress(); }, release);
        EXPECT_EQ(scene->getStep(), 6);
    }
    // Pen `pen` (0 to 2) taken from the sidebar onto its own tattoo place, which it then paints.
    void tattoo(int pen, Release release) {
        ASSERT_TRUE(waitStep(7));
        ASSERT_TRUE(waitTool("layer_sidebar_tattoo"));
        Node* tool = n("pen_0" + std::to_string(pen + 1));
        player.press(tool);
        // The first move makes the pen's drag marker where the pen is and paints nothing; the pen
        // grows and, from the next move on, follows the marker under the finger.
        player.moveFingerTo(player.finger() + Vec2(-8, 0));
        player.hold(0.2);
        player.moveFingerTo(player.finger() + Vec2(-8, 0));
        player.hold(0.1);
        Node* point = GroomingScene::workingPoint(tool);
        const Rect place = scripted::worldBox(scene->tattooStep(pen).target());
        player.maxStep = 30;
        player.movePointTo(point, mid(place));
        player.maxStep = 8;
        ASSERT_EQ(scene->getChosenTattoo(), pen) << "the pen chose its own place";
        player.movePointTo(point, place.origin);
        checkPaidStep(7, point, place, 10, P001::kTattooGoal, [&] { return scene->tattooStep(pen).progress(); },
                      release);
        EXPECT_EQ(scene->getStep(), 8);
    }
    // Lens item `number` (1 to 4) of side "L" or "R" dropped on that eye.
    void lens(int number, const std::string& side) {
        ASSERT_TRUE(waitTool("layer_sidebar_eyeball"));
        player.press(n("contactlenses0" + std::to_string(number) + "_" + side));
        player.maxStep = 20;
        player.moveFingerTo(mid(box("contactlenses" + side)));
        player.hold(0.2);
        player.release();
        app.step(20);
    }
    // The dress-up view reached: the drop area placed and the camera button shown.
    bool waitDressUp() {
        return player.waitUntil(
            [&] {
                return scene->getClothDropArea() != nullptr && scene->getGetPhotoButton() &&
                       scene->getGetPhotoButton()->isVisible() && clear();
            },
            900, "the dress-up");
    }
    // The dress-up's camera button, then the album once it has come.
    void takePhoto() {
        ASSERT_EQ(this->dressUp().cameraButton(), scene->albumCameraButton()) << "the camera button found by touch";
        Base::takePhoto();
    }
};

class RabbitFixture : public RabbitMoves<GroomingFixture<P001>> {
protected:
    // `frame`: the window's size in pixels.
    explicit RabbitFixture(const engine::Size& frame = engine::Size(1363, 768))
        : RabbitMoves<GroomingFixture<P001>>(game_number::kRabbit, std::string(PETSALON_TEST_DATA) + "/grooming",
                                            frame) {}
};

// The rabbit's moves on a harness and a rabbit scene someone else made.
using RabbitPlay = RabbitMoves<GroomingMoves<P001>>;

}  // namespace rabbit
