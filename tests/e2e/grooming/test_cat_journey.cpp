// The cat played as a child would, through the real dispatcher with headless GL: every step from
// entering the scene to the album's "next" and the pet house running, with colours and choices
// other than the first (the saved defaults are 0), the hearts of each step, the polish colour
// table, the eye skin, the lens textures, the stencil drawn, the saved look and the cat in the
// pet house; reference images of the start, a mid step and the show stage. And the switch into
// the cat through the loading screen, which waits for the cat's preload before making the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/grooming/CatFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/cat/";

class CatGL : public CatFixture {
protected:
    CatGL() : CatFixture(kData) {}
};

std::string skinOf(XFSkeletonAnimation* sk) {
    const engine::Skin* skin = sk && sk->getSkeleton() ? sk->getSkeleton()->skin() : nullptr;
    return skin ? skin->name() : "";
}

TEST_F(CatGL, TheJourneyFromTheBottleToThePetHouse) {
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
        bottle, scripted::worldBox(scene->waterStep().target()), [&] { return scene->waterStep().reached(0.8f); }, 36));
    expectPaid(paid.back(), 15, "bottle");
    EXPECT_EQ(scene->getStep(), 2);

    // 2: the scissors cut the ruff.
    Node* scissors = scene->node("layer_scissors");
    ASSERT_TRUE(waitReady(scissors, "the scissors"));
    paid.push_back(toolStep(
        scissors, scripted::worldBox(scene->cutStep().target()), [&] { return scene->cutStep().reached(0.9f); }, 56));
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
    Node* shadowItem = scene->node("layer_sidebar_eyemakeup")->getChildByName("ScrollView")->getChildByName("item05");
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
    scene->checkClothIsDone(1, cloth);
    scene->checkClothIsDone(2, head);
    scene->checkClothIsDone(3, necklace);
    scene->checkClothIsDone(4, tail);
    EXPECT_TRUE(scene->node("cloth_cat_cloth_shang1")->isVisible());
    EXPECT_TRUE(scene->node("cloth_cat_head_qian")->isVisible());
    EXPECT_TRUE(scene->node("cloth_cat_necklace")->isVisible());
    EXPECT_EQ(skinOf(scene->skeleton("ani_cat_tail")), "tail0" + std::to_string(tail));

    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    run(0.9);
    XFSprite* next = scene->albumButton("next");
    ASSERT_NE(next, nullptr);
    player.tap(next);
    auto& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("catZhijia", -9), 4);
    EXPECT_EQ(saved.getInt("catYanying", -9), 4);
    EXPECT_EQ(saved.getInt("catMeitongL", -9), 3);
    EXPECT_EQ(saved.getInt("catMeitongR", -9), 2);
    EXPECT_EQ(saved.getInt("catTaiji", -9), 3);
    const std::string clothes = std::to_string(cloth) + ":" + std::to_string(head) + ":" + std::to_string(necklace) +
                                ":" + std::to_string(tail);
    EXPECT_EQ(saved.getString("catClothes", ""), clothes);
    EXPECT_TRUE(saved.getBool("p005Played", false));
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kCat);

    // The pet house runs and shows the cat.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse, 2400));
    PBase* house = runningGame();
    ASSERT_NE(house, nullptr);
    XFLayer* slot = house->getSceneLayout()->getSubLayer("showPetLayer02");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_NE(dynamic_cast<XFSkeletonAnimation*>(slot->getChildByName("petSk")), nullptr);
}

// The loading screen asks for the cat's layout ahead and makes the scene only once the
// preloader has reported every request it started as complete.
TEST_F(CatGL, TheLoadingScreenWaitsForTheCatsPreloadBeforeMakingTheScene) {
    PLoader* loader = PLoader::getLoader(game_number::kCat);
    ASSERT_NE(loader->getAsyncLoadSceneSelector(), nullptr);
    int starts = 0, completes = 0;
    engine::EventDispatcher* events = app.director()->getEventDispatcher();
    events->addCustomEventListener(XFLayerJsonPreload::kStartNotification, [&](engine::EventCustom*) { ++starts; });
    events->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification,
                                   [&](engine::EventCustom*) { ++completes; });
    P005* first = scene;
    Loading::gotoScene(game_number::kCat, nullptr, false);
    int startsAtCreation = -1, completesAtCreation = -1;
    const bool made = player.waitUntil(
        [&] {
            PBase* running = runningGame();
            if (running && running != first && dynamic_cast<P005*>(running)) {
                startsAtCreation = starts;
                completesAtCreation = completes;
                return true;
            }
            return false;
        },
        2400, "the new cat scene");
    ASSERT_TRUE(made);
    EXPECT_GE(startsAtCreation, 1) << "the cat's layout was preloaded";
    EXPECT_EQ(completesAtCreation, startsAtCreation) << "every request completed before the scene was made";
    scene = dynamic_cast<P005*>(runningGame());
    EXPECT_TRUE(player.waitUntil([&] { return scene->getStep() == 1; }, 600, "the first step"));
}

}  // namespace
