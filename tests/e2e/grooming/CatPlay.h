// CatPlay: the cat played as a child would, from entering its scene to the album's "next", on a
// harness and a cat scene that someone else made: the cat's own journey test (its fixture's
// scene) or the whole-game journey (the scene the pet house's door led to). Colours and choices
// other than the first (the saved defaults are 0), the hearts of each step, the polish colour
// table, the eye skin, the lens textures, the stencil drawn and the saved look. Also the cat's own
// moves its fixture shares: the popup's paws as one box, a lens dropped on a pupil, a sidebar
// waited for. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/SavedSettings.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P005.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "services/GameSaveData.h"
#include "support/GroomingFixture.h"

class CatPlay : public GroomingMoves<P005> {
public:
    using GroomingMoves<P005>::GroomingMoves;

    // Both paws of the popup (the file's sweep).
    static engine::Rect pawsBoxOf(P005* cat) {
        const engine::Rect left = scripted::worldBox(cat->pawStep(0).target());
        const engine::Rect right = scripted::worldBox(cat->pawStep(1).target());
        return engine::Rect(left.origin.x, left.origin.y, right.getMaxX() - left.origin.x,
                            std::max(left.size.height, right.size.height));
    }
    // A lens item of the lens sidebar dropped on a pupil, by the moves of `m`.
    static void dropLensBy(GroomingMoves<P005>& m, const char* item, const char* eye) {
        m.player.press(m.scene->node("layer_sidebar_eyeball")->getChildByName(item), 3);
        m.player.maxStep = 16;
        m.player.moveFingerTo(scripted::worldOf(m.scene->node(eye)));
        m.run(0.2);
        m.player.moveFingerTo(scripted::worldOf(m.scene->node(eye)));
        m.player.release();
        m.run(0.4);
    }
    // Waits, by the moves of `m`, for a sidebar to arrive and its scroll view to settle.
    static bool waitSidebarBy(GroomingMoves<P005>& m, const char* name) {
        if (!m.waitReady(m.scene->node(name), name, 600)) return false;
        m.run(0.6);
        return true;
    }
    // The name of the skin a skeleton wears ("" when none).
    static std::string skinOf(XFSkeletonAnimation* sk) {
        const engine::Skin* skin = sk && sk->getSkeleton() ? sk->getSkeleton()->skin() : nullptr;
        return skin ? skin->name() : "";
    }

    engine::Rect pawsBox() const { return pawsBoxOf(scene); }
    void dropLens(const char* item, const char* eye) { dropLensBy(*this, item, eye); }
    bool waitSidebar(const char* name) { return waitSidebarBy(*this, name); }

    // Every step from the bottle to the album's "next"; `beforeNext` runs once the dress-up's
    // photo is in the album strip, before "next" is tapped.
    void journey(const std::function<void()>& beforeNext = {}) {
        using engine::Node;
        using engine::Vec2;
        const engine::Rect visible = scene->visibleRect();
        for (const char* tool : {"layer_scissors", "layer_clipper", "file", "spray", "layer_sidebar_nail"})
            EXPECT_GT(scripted::worldOf(scene->node(tool)).x, visible.getMaxX()) << tool << " waits past the edge";
        EXPECT_LT(scripted::worldBox(scene->node("layer_pop")).getMaxY(), visible.getMinY()) << "the popup waits below";
        const int start = hearts();
        std::vector<int> paid;

        // 1: the bottle wets the belly.
        Node* bottle = scene->node("layer_bottle");
        ASSERT_TRUE(waitReady(bottle, "the bottle"));
        shot("cat-start");
        paid.push_back(toolStep(
            bottle, scripted::worldBox(scene->waterStep().target()), [&] { return scene->waterStep().reached(0.8f); },
            36));
        expectPaid(paid.back(), 15, "bottle");
        EXPECT_EQ(scene->getStep(), 2);

        // 2: the scissors cut the ruff.
        Node* scissors = scene->node("layer_scissors");
        ASSERT_TRUE(waitReady(scissors, "the scissors"));
        paid.push_back(toolStep(
            scissors, scripted::worldBox(scene->cutStep().target()), [&] { return scene->cutStep().reached(0.9f); },
            56));
        expectPaid(paid.back(), 15, "scissors");
        EXPECT_EQ(scene->getStep(), 3);

        // 3: the clipper shaves the haunches.
        Node* clipper = scene->node("layer_clipper");
        ASSERT_TRUE(waitReady(clipper, "the clipper"));
        paid.push_back(toolStep(
            clipper, scripted::worldBox(scene->shaveStep().target()), [&] { return scene->shaveStep().reached(0.9f); },
            56));
        expectPaid(paid.back(), 25, "clipper");
        EXPECT_EQ(scene->getStep(), 4);

        // 4: the popup comes up and the file files both paws.
        Node* file = scene->node("file");
        ASSERT_TRUE(waitReady(file, "the file", 600));
        EXPECT_NEAR(scripted::worldOf(scene->node("layer_pop")).y, visible.getMidY(), 1.0f);
        paid.push_back(toolStep(
            file, pawsBox(), [&] { return scene->filedProgress() >= 0.9f; }, 26));
        expectPaid(paid.back(), 20, "file");
        EXPECT_EQ(scene->getStep(), 5);
        shot("cat-mid");

        // 5: colour 4 (its overlay and nail are colour number 6) on both paws.
        ASSERT_TRUE(waitSidebar("layer_sidebar_nail"));
        int before = hearts();
        dragItem(scene->node("polish_pen05"));
        EXPECT_EQ(scene->getPolishIndex(), 4);
        EXPECT_TRUE(scene->brush()->isVisible()) << "the brush comes out of the pen";
        sweepWith(scene->brush(), pawsBox(), 11, [&] { return scene->polishedProgress() >= 0.92f; });
        EXPECT_TRUE(scene->isPolishColourFixed());
        EXPECT_GE(scene->polishedProgress(), 0.9f);
        player.hold(1.1);
        player.release();
        paid.push_back(hearts() - before);
        expectPaid(paid.back(), 15, "polish");
        EXPECT_EQ(scene->getStep(), 6);
        EXPECT_TRUE(scene->node("nail06")->isVisible()) << "colour 4 shows colour number 6";
        for (int k : {1, 2, 3, 4, 5}) EXPECT_FALSE(scene->node("nail0" + std::to_string(k))->isVisible()) << k;
        for (int side = 0; side < 2; ++side) {
            auto* paw = dynamic_cast<XFSprite*>(scene->node(side ? "paws02_R" : "paws02_L"));
            ASSERT_NE(paw, nullptr);
            EXPECT_EQ(paw->getTexture(), dynamic_cast<XFSprite*>(scene->colourStep(4, side).target())->getTexture());
        }

        // 6: the fifth eyeshadow over the eyes; the next button shows while it paints.
        ASSERT_TRUE(waitSidebar("layer_sidebar_eyemakeup"));
        EXPECT_FALSE(scene->skeleton("ani_makeup")->isVisible());
        Node* shadowItem =
            scene->node("layer_sidebar_eyemakeup")->getChildByName("ScrollView")->getChildByName("item05");
        ASSERT_NE(shadowItem, nullptr);
        dragItem(shadowItem);
        ASSERT_NE(scene->shadowCopy(), nullptr);
        MaskStep& shadow = scene->shadowStep(4);
        const engine::Rect eyes = scripted::worldBox(shadow.target());
        sweepWith(scene->shadowCopy(), eyes, 20, [&] { return shadow.count() > 400; });
        EXPECT_EQ(scene->getShadowActive(), 4);
        player.hold(1.1);
        EXPECT_TRUE(scene->getNextButton()->isVisible()) << "shown by the check while painting";
        player.release();
        paid.push_back(pressNext());
        expectPaid(paid.back(), 15, "eyeshadow");
        ASSERT_TRUE(waitStep(7));
        run(0.7);
        EXPECT_TRUE(scene->skeleton("ani_makeup")->isVisible());
        EXPECT_EQ(skinOf(scene->skeleton("ani_makeup")), "makeup05");
        EXPECT_EQ(scene->getEyeshadowChoice(), 4);

        // 7: lens 3 on the left eye, lens 2 on the right.
        Node* lenses = scene->node("layer_sidebar_eyeball");
        ASSERT_TRUE(waitReady(lenses, "the lens sidebar", 600));
        dropLens("contactlenses03_L", "contactlenses_L");
        dropLens("contactlenses02_L", "contactlenses_R");
        EXPECT_EQ(scene->getLensChoice(0), 3);
        EXPECT_EQ(scene->getLensChoice(1), 2);
        for (int side = 0; side < 2; ++side) {
            auto* pupil = dynamic_cast<XFSprite*>(scene->node(side ? "contactlenses_R" : "contactlenses_L"));
            ASSERT_NE(pupil, nullptr);
            const std::string lens =
                std::string("game/p005_cat/contactlenses/contactlenses0") + (side ? "2" : "3") + ".png";
            EXPECT_EQ(pupil->getSpriteFileName(), lens);
        }
        paid.push_back(pressNext());
        expectPaid(paid.back(), 20, "lenses");

        // 8: the third stencil, tapped.
        ASSERT_TRUE(waitStep(8));
        ASSERT_TRUE(waitSidebar("layer_sidebar_tattoo"));
        Node* stencil = scene->node("layer_sidebar_tattoo")->getChildByName("ScrollView")->getChildByName("tattoo03");
        player.tap(stencil);
        run(0.6);
        EXPECT_EQ(scene->getTattooIndex(), 2);
        ASSERT_NE(scene->getPlacedStencil(), nullptr);
        EXPECT_FALSE(stencil->isVisible());
        EXPECT_EQ(pressNext(), 0) << "the stencil pays nothing";

        // 9: the spray over the stencil for 2 s draws the third tattoo.
        Node* spray = scene->node("spray");
        ASSERT_TRUE(waitReady(spray, "the spray", 600));
        before = hearts();
        player.press(spray);
        player.maxStep = 20;
        player.movePointTo(GroomingScene::workingPoint(spray), scripted::worldOf(scene->getPlacedStencil()));
        player.hold(2.2);
        EXPECT_TRUE(scene->isSprayDone());
        EXPECT_EQ(scene->getStep(), 9) << "the step ends at the release";
        player.release();
        paid.push_back(hearts() - before);
        expectPaid(paid.back(), 25, "spray");
        EXPECT_EQ(scene->node("tattoo_draw03")->getOpacity(), 255);
        EXPECT_EQ(scene->node("tattoo_draw02")->getOpacity(), 0);

        ASSERT_EQ(paid.size(), 8u);
        int total = 0;
        for (int p : paid) total += p;
        EXPECT_GE(total, 110);
        EXPECT_LE(total, 190);
        EXPECT_EQ(hearts() - start, total);

        // 10: the show stage, then the dress-up.
        ASSERT_TRUE(player.waitUntil([&] { return scene->node("layer_bg_show")->isVisible(); }, 600, "the show"));
        run(1.2);
        shot("cat-show");
        ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 400, "the dress-up"));
        const int cloth = freeItem(game_number::kCat, 1, 2), head = freeItem(game_number::kCat, 2, 1),
                  necklace = freeItem(game_number::kCat, 3, 2), tail = freeItem(game_number::kCat, 4, 3);
        wear(1, cloth);
        wear(2, head);
        wear(3, necklace);
        wear(4, tail);
        EXPECT_TRUE(scene->node("cloth_cat_cloth_shang1")->isVisible());
        EXPECT_TRUE(scene->node("cloth_cat_head_qian")->isVisible());
        EXPECT_TRUE(scene->node("cloth_cat_necklace")->isVisible());
        EXPECT_EQ(skinOf(scene->skeleton("ani_cat_tail")), "tail0" + std::to_string(tail));

        nextThroughAlbum(beforeNext);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto& saved = engine::SavedSettings::getInstance();
        EXPECT_EQ(saved.getInt("catZhijia", -9), 4);
        EXPECT_EQ(saved.getInt("catYanying", -9), 4);
        EXPECT_EQ(saved.getInt("catMeitongL", -9), 3);
        EXPECT_EQ(saved.getInt("catMeitongR", -9), 2);
        EXPECT_EQ(saved.getInt("catTaiji", -9), 3);
        const std::string clothes = std::to_string(cloth) + ":" + std::to_string(head) + ":" +
                                    std::to_string(necklace) + ":" + std::to_string(tail);
        EXPECT_EQ(saved.getString("catClothes", ""), clothes);
        EXPECT_TRUE(saved.getBool("p005Played", false));
        EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kCat);
    }
};
