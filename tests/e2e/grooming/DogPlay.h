// DogPlay: the dog played as a child would, from entering its scene to the album's "next", on a
// harness and a dog scene that someone else made: the dog's own journey test (its fixture's
// scene) or the whole-game journey (the scene the pet house's door led to). The third beard and
// clothes other than the first, the hearts of each step (and the earned count following the
// balance), the clipper's sounds by where it is, the look as chosen, the saved keys. It also holds
// what only the dog has, which the dog's scene tests use through DogFixture: the boxes of its
// multi-region steps, the scissors' three regions cut in turn with the check's pauses between
// them, the perm button and the beard combed in over the head area. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/SavedSettings.h"
#include "engine/scene/Node.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P004.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "support/GroomingFixture.h"

class DogPlay : public GroomingMoves<P004> {
public:
    using GroomingMoves<P004>::GroomingMoves;

    static int earned() { return engine::SavedSettings::getInstance().getInt("gotedHeartNum", 0); }
    // The hearts a step paid, with the earned count moving by the same amount.
    static void expectStep(int paid, int earnedBefore, int table, const std::string& what) {
        expectPaid(paid, table, what);
        EXPECT_EQ(earned() - earnedBefore, paid) << what << ": the earned count follows the balance";
    }

    static engine::Rect joined(const std::vector<engine::Rect>& boxes) {
        engine::Rect all = boxes.front();
        for (const engine::Rect& b : boxes) all = all.unionWithRect(b);
        return all;
    }
    // The four shaving regions' boxes joined.
    static engine::Rect legsBoxOf(P004* dog) {
        std::vector<engine::Rect> boxes;
        for (int i = 0; i < P004::kLegRegions; ++i) boxes.push_back(scripted::worldBox(dog->legStep(i).target()));
        return joined(boxes);
    }
    engine::Rect legsBox() const { return legsBoxOf(scene); }
    bool overAnyLeg(engine::Node* tool) {
        engine::Node* point = GroomingScene::workingPoint(tool);
        for (int i = 0; i < P004::kLegRegions; ++i)
            if (GameUtils::isNodeIntersectOtherNode(point, scene->legStep(i).target(), engine::Vec2(1, 1),
                                                    engine::Vec2(1, 1)))
                return true;
        return false;
    }

    // The scissors held over the three regions in turn; after each region the finger stays
    // still until the check has moved on to the next (`holdLast`: also after the third, so the
    // check pays). The scissors stay held. On the moves `m` (these or a dog fixture's).
    static void cutRegions(GroomingMoves<P004>& m, engine::Node* scissors, bool holdLast) {
        for (int r = 0; r < P004::kCutRegions; ++r) {
            SCOPED_TRACE("cut region " + std::to_string(r + 1));
            m.sweepWith(scissors, scripted::worldBox(m.scene->cutStep(r).target()), 24,
                        [&] { return m.scene->cutStep(r).reached(0.93f); });
            EXPECT_TRUE(m.scene->cutStep(r).reached(0.9f));
            if (r + 1 < P004::kCutRegions || holdLast)
                m.player.waitUntil([&] { return m.scene->getCutIndex() == r + 1; }, 90,
                                   "the check to finish the region");
        }
    }
    void cutRegions(engine::Node* scissors, bool holdLast) { cutRegions(*this, scissors, holdLast); }

    // Waits for the perm button to have come in and be tappable (on the moves `m`).
    static bool waitPermButton(GroomingMoves<P004>& m) {
        engine::Node* layer = m.scene->node("layer_machine_button");
        return m.player.waitUntil(
            [&] {
                return scripted::isEnabled(layer) && layer->getNumberOfRunningActionsByTag(99989) == 0 &&
                       scripted::worldOf(layer).y > m.scene->visibleRect().getMinY() + 150;
            },
            600, "the perm button");
    }
    // Waits for the perm button to be tappable and taps it (on the moves `m`).
    static void tapPermButton(GroomingMoves<P004>& m) {
        ASSERT_TRUE(waitPermButton(m));
        m.player.tap(m.scene->node("machine_button"));
    }
    void tapPermButton() { tapPermButton(*this); }

    // Picks beard style `n` (1 to 4) from the sidebar and combs it in with the comb's working
    // point over the head area until it is full; the finger stays down.
    void combBeard(int n) {
        engine::Node* sidebar = scene->node("layer_sidebar_hairstyle");
        ASSERT_TRUE(waitReady(sidebar, "the beard sidebar", 600));
        engine::Node* item = sidebar->getChildByName("hairstyle0" + std::to_string(n));
        player.press(item, 2);
        player.maxStep = 6;
        player.moveFingerTo(player.finger() + engine::Vec2(-6, 0));
        run(0.25);
        ASSERT_TRUE(scene->comb()->isVisible()) << "the comb comes out of the style";
        engine::Node* beard = scene->node("dog_beard_0" + std::to_string(n));
        const engine::Vec2 offset = scripted::worldOf(GroomingScene::workingPoint(scene->comb())) - player.finger();
        const engine::Rect head = scripted::worldBox(beard);
        player.maxStep = 30;
        player.moveFingerTo(engine::Vec2(head.getMidX(), head.getMidY()) - offset);
        player.maxStep = 8;
        for (int i = 0; i < 200 && beard->getOpacity() < 255; ++i)
            player.moveFingerTo(player.finger() + engine::Vec2(i % 2 ? 4 : -4, 0));
    }

    // The first item of the category, from `from`, that costs no hearts.
    static int freeItem(int category, int from = 1) {
        return GroomingMoves<P004>::freeItem(game_number::kDog, category, from);
    }

    // Every step from the stains to the album's "next"; `beforeNext` runs once the dress-up's
    // photo is in the album strip, before "next" is tapped.
    void journey(const std::function<void()>& beforeNext = {}) {
        using engine::Node;
        using engine::Vec2;
        const engine::Rect visible = scene->visibleRect();
        for (const char* tool : {"layer_brush", "layer_clipper", "layer_bottle", "layer_scissors", "layer_woodenBrush"})
            EXPECT_GT(scripted::worldOf(scene->node(tool)).x, visible.getMaxX()) << tool << " waits past the edge";
        EXPECT_FALSE(scene->node("dog_hair_done")->isVisible());

        // 1: the brush scrubs the mud off the chest.
        Node* brush = scene->node("layer_brush");
        ASSERT_TRUE(waitReady(brush, "the brush"));
        EXPECT_EQ(scene->getStep(), 1);
        shot("dog-start");
        int before = earned();
        expectStep(toolStep(
                       brush, scripted::worldBox(scene->stainStep().target()),
                       [&] { return scene->stainStep().reached(0.96f); }, 30),
                   before, 15, "brush");
        EXPECT_TRUE(Common::sound.isPlaying("narrator:girl")) << "the step's particle speaks";
        EXPECT_EQ(scene->getStep(), 2);

        // 2: the clipper shaves the legs and the flanks, humming away from the fur and buzzing on it.
        Node* clipper = scene->node("layer_clipper");
        ASSERT_TRUE(waitReady(clipper, "the clipper"));
        before = earned();
        const int heartsBefore = hearts();
        player.press(clipper);
        const engine::Rect legs = legsBox();
        player.maxStep = 30;
        player.movePointTo(GroomingScene::workingPoint(clipper), Vec2(legs.getMidX(), legs.getMaxY() + 40));
        player.maxStep = 8;
        player.moveFingerTo(player.finger() + Vec2(4, 0));
        ASSERT_FALSE(overAnyLeg(clipper));
        EXPECT_TRUE(Common::sound.isPlaying("Tool:razor_idle"));
        EXPECT_FALSE(Common::sound.isPlaying("Tool:razor_action"));
        bool actionOffFur = false;
        bool silentOnFur = false;
        for (int pass = 0; pass < 3 && scene->shavedProgress() < 0.92f; ++pass) {
            sweepWith(clipper, legs, 24, [&] { return scene->shavedProgress() >= 0.92f; });
            // Each move's sound, read after the move: working over a region, humming elsewhere.
            for (const Vec2& p : {Vec2(legs.getMinX() - 60, legs.getMidY()),
                                  Vec2(scripted::worldBox(scene->legStep(0).target()).getMidX(),
                                       scripted::worldBox(scene->legStep(0).target()).getMidY())}) {
                player.movePointTo(GroomingScene::workingPoint(clipper), p);
                // The handler sees where the clipper was before the move: one more small move.
                player.moveFingerTo(player.finger() + Vec2(0, 1));
                const bool over = overAnyLeg(clipper);
                const bool action = Common::sound.isPlaying("Tool:razor_action");
                if (!over && action) actionOffFur = true;
                if (over && !action) silentOnFur = true;
                EXPECT_TRUE(Common::sound.isPlaying("Tool:razor_idle"));
            }
        }
        EXPECT_FALSE(actionOffFur) << "the working sound stops off the fur";
        EXPECT_FALSE(silentOnFur) << "the working sound plays over the fur";
        EXPECT_GE(scene->shavedProgress(), 0.9f);
        player.hold(1.1);
        const int clipperPaid = hearts() - heartsBefore;
        player.release();
        EXPECT_FALSE(Common::sound.isPlaying("Tool:razor_idle"));
        EXPECT_FALSE(Common::sound.isPlaying("Tool:razor_action"));
        expectStep(clipperPaid, before, 15, "clipper");
        EXPECT_EQ(scene->getStep(), 3);

        // 3: the bottle wets the face; it cannot be taken twice while held.
        Node* bottle = scene->node("layer_bottle");
        ASSERT_TRUE(waitReady(bottle, "the bottle"));
        before = earned();
        expectStep(toolStep(
                       bottle, scripted::worldBox(scene->waterStep().target()),
                       [&] { return scene->waterStep().reached(0.92f); }, 40),
                   before, 25, "bottle");
        EXPECT_EQ(scene->getStep(), 4);

        // 4: the scissors trim the fringe, the long beard and the top hair in turn.
        Node* scissors = scene->node("layer_scissors");
        ASSERT_TRUE(waitReady(scissors, "the scissors"));
        EXPECT_GT(scene->node("tips_1")->getNumberOfRunningActions(), 0u) << "the first ring blinks";
        before = earned();
        int startHearts = hearts();
        player.press(scissors);
        cutRegions(scissors, true);
        player.hold(0.2);
        const int cutPaid = hearts() - startHearts;
        EXPECT_TRUE(Common::sound.isPlaying("narrator:girl"));
        player.release();
        expectStep(cutPaid, before, 20, "scissors");
        EXPECT_EQ(scene->getStep(), 5);

        // 5: the wooden brush dyes the top hair.
        Node* wooden = scene->node("layer_woodenBrush");
        ASSERT_TRUE(waitReady(wooden, "the wooden brush", 600));
        shot("dog-mid");
        before = earned();
        expectStep(
            toolStep(
                wooden, scripted::worldBox(scene->dyeSprite()), [&] { return scene->dyeStep().reached(0.92f); }, 20),
            before, 15, "wooden brush");
        EXPECT_EQ(scene->getStep(), 6);

        // 6: one tap on the perm machine's button curls the hair.
        before = earned();
        startHearts = hearts();
        tapPermButton();
        EXPECT_TRUE(scene->node("dog_hair_done")->isVisible());
        EXPECT_FALSE(scene->node("dog_hair_uncut")->isVisible());
        ASSERT_TRUE(waitStep(7, 600));
        EXPECT_TRUE(Common::sound.isPlaying("narrator:girl"));
        expectStep(hearts() - startHearts, before, 15, "perm");

        // 7: the third beard is combed in.
        before = earned();
        startHearts = hearts();
        combBeard(3);
        EXPECT_EQ(scene->node("dog_beard_03")->getOpacity(), 255);
        EXPECT_EQ(scene->node("dog_beard_uncut")->getOpacity(), 0);
        for (int n : {1, 2, 4}) EXPECT_EQ(scene->node("dog_beard_0" + std::to_string(n))->getOpacity(), 0);
        const int combPaid = hearts() - startHearts;
        player.release();
        expectStep(combPaid, before, 20, "comb");
        EXPECT_EQ(scene->getHairstyle(), 2);
        EXPECT_EQ(scene->getStep(), 8);

        // 8: the show stage, then the dress-up.
        ASSERT_TRUE(player.waitUntil([&] { return scene->node("layer_bg_show")->isVisible(); }, 400, "the show"));
        run(1.2);
        shot("dog-show");
        for (const char* part : {"ani_dog_mouse", "ani_dog_tail"})
            EXPECT_FALSE(scene->skeleton(part)->getPlayingAnimationName().empty()) << part << " moves on the stage";
        ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 400, "the dress-up"));
        run(0.5);
        // One free item of every category, each other than the first where the wardrobe allows.
        const std::vector<int> worn = {freeItem(1), freeItem(2, 2), freeItem(3, 4), freeItem(4, 2)};
        for (int c = 1; c <= 4; ++c) wear(c, worn[static_cast<size_t>(c - 1)]);
        for (const char* part : {"cloth_dog_cloth_h", "cloth_dog_cloth_q", "cloth_dog_head", "cloth_dog_necklace",
                                 "cloth_dog_shoe_01", "cloth_dog_shoe_02", "cloth_dog_shoe_03", "cloth_dog_shoe_04"})
            EXPECT_TRUE(scene->node(part)->isVisible()) << part;
        std::vector<std::string> chosen;
        std::string look;
        for (int item : worn) {
            chosen.push_back(std::to_string(item));
            look += (look.empty() ? "" : ":") + chosen.back();
        }
        EXPECT_EQ(scene->getClothChoices(), chosen);

        // The camera, then the album's "next".
        EXPECT_EQ(dressUp().cameraButton(), scene->albumCameraButton()) << "the camera button found by touch";
        nextThroughAlbum(beforeNext);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto& saved = engine::SavedSettings::getInstance();
        EXPECT_EQ(saved.getInt("dogHair", -9), 1);
        EXPECT_EQ(saved.getInt("dogHuzhi", -9), 2);
        EXPECT_EQ(saved.getString("dogClothes", ""), look);
        EXPECT_TRUE(saved.getBool("p004Played", false));
        EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kDog);
    }
};
