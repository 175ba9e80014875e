// The cat scene's own rules, each from the step it belongs to: its registration with a preload and
// its parked tools; the paths that must pay nothing (a table: each check-paid step released at
// once after its goal); a release below the goal that brings the tool back; the clipper's area
// tested with size factors that undo the clipper's scale, (1, 1) and (2, 0.5); the polish colour
// table and the mirrored right overlay; the nail list kept still under a held pen; the
// eyeshadow that only paints after reaching the eye area, also on a 2340 x 1080 window; lenses
// dropped on an eye that wears one; stencils tapped and dropped; the spray time summed over
// touches; and the album's "back", which saves nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/CatFixture.h"
#include "engine/io/SavedSettings.h"
#include "framework/nodes/XFButton.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/hints/TipArrowSprite.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

class CatSceneGL : public CatFixture {
protected:
    Node* scrollItem(const char* sidebar, const char* item) {
        Node* bar = scene->node(sidebar);
        Node* scroll = bar ? bar->getChildByName("ScrollView") : nullptr;
        return scroll ? scroll->getChildByName(item) : nullptr;
    }
    // Presses the spray and holds its working point over the stencil for `seconds`.
    void sprayFor(double seconds) {
        Node* spray = scene->node("spray");
        player.press(spray);
        player.maxStep = 20;
        player.movePointTo(GroomingScene::workingPoint(spray), scripted::worldOf(scene->getPlacedStencil()));
        player.hold(seconds);
    }
    // Steps 8 and 9 up to the spray: stencil `item` tapped, the next button pressed.
    void layStencilAndWaitForTheSpray(const char* item) {
        startAt(8);
        ASSERT_TRUE(waitSidebar("layer_sidebar_tattoo"));
        player.tap(scrollItem("layer_sidebar_tattoo", item));
        run(0.6);
        pressNext();
        ASSERT_TRUE(waitReady(scene->node("spray"), "the spray", 600));
    }
    // Step 6 with the eye sidebar in.
    void startEyeshadow() {
        startAt(6);
        ASSERT_TRUE(waitSidebar("layer_sidebar_eyemakeup"));
    }
};

TEST_F(CatSceneGL, RegisteredUnderGameFiveWithItsPreloadAndEveryToolParked) {
    PLoader* loader = PLoader::getLoader(game_number::kCat);
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(loader->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(scene->getGameNumber(), game_number::kCat);
    const Rect visible = scene->visibleRect();
    for (const char* name : {"layer_bottle", "layer_scissors", "layer_clipper", "file", "spray", "layer_sidebar_nail",
                             "layer_sidebar_eyemakeup", "layer_sidebar_eyeball", "layer_sidebar_tattoo"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(scripted::worldOf(scene->node(name)).x, visible.getMaxX());
    }
    EXPECT_NEAR(scripted::worldOf(scene->node("layer_pop")).x, visible.getMidX(), 0.5f);
    EXPECT_LT(scripted::worldBox(scene->node("layer_pop")).getMaxY(), visible.getMinY());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(scene->node("nail0" + std::to_string(n))->isVisible()) << n;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(scene->node("tattoo_draw0" + std::to_string(n))->getOpacity(), 0) << n;
    EXPECT_FALSE(scene->node("nail_polish")->isVisible());
    ASSERT_NE(scene->tattooArrow(), nullptr);
    EXPECT_FALSE(scene->tattooArrow()->isVisible());
    EXPECT_EQ(scene->getLensChoice(0), 0);
    EXPECT_EQ(scene->getTattooIndex(), -1);
    EXPECT_EQ(scene->getClothChoices(), std::vector<std::string>(4, "0"));
}

// Each check-paid step, released at once after reaching its goal: the step moves on unpaid, and
// the next checks no longer look at it.
TEST_F(CatSceneGL, AFastReleaseAfterTheGoalMovesOnWithoutHearts) {
    struct Fast {
        const char* what;
        int step;
        const char* tool;
        std::function<Rect()> box;
        std::function<bool()> reached;
        float spacing;
        const char* penFirst;  // the pen the brush is taken from, or null
    };
    const Fast table[] = {
        {"bottle", 1, "layer_bottle", [&] { return scripted::worldBox(scene->waterStep().target()); },
         [&] { return scene->waterStep().reached(0.8f); }, 36, nullptr},
        {"scissors", 2, "layer_scissors", [&] { return scripted::worldBox(scene->cutStep().target()); },
         [&] { return scene->cutStep().reached(0.9f); }, 56, nullptr},
        {"clipper", 3, "layer_clipper", [&] { return scripted::worldBox(scene->shaveStep().target()); },
         [&] { return scene->shaveStep().reached(0.9f); }, 56, nullptr},
        {"file", 4, "file", [&] { return pawsBox(); }, [&] { return scene->filedProgress() >= 0.9f; }, 26, nullptr},
        {"polish", 5, nullptr, [&] { return pawsBox(); }, [&] { return scene->polishedProgress() >= 0.9f; }, 11,
         "polish_pen02"},
    };
    for (const Fast& row : table) {
        SCOPED_TRACE(row.what);
        SetUp();
        startAt(row.step);
        // The check runs by hand after the release (its timing must not pay during the sweep).
        scene->unschedule("groomingCheck");
        const int before = hearts();
        if (row.penFirst) {
            ASSERT_TRUE(waitSidebar("layer_sidebar_nail"));
            dragItem(scrollItem("layer_sidebar_nail", row.penFirst));
            sweepWith(scene->brush(), row.box(), row.spacing, row.reached);
            ASSERT_TRUE(row.reached());
            player.release();
        } else {
            Node* tool = scene->node(row.tool);
            ASSERT_TRUE(waitReady(tool, row.what, 600));
            toolStep(tool, row.box(), row.reached, row.spacing, false);
        }
        EXPECT_EQ(scene->getStep(), row.step + 1);
        scene->checkFinishState(1);
        run(1.5);
        scene->checkFinishState(1);
        EXPECT_EQ(hearts(), before);
    }
}

TEST_F(CatSceneGL, AReleaseBelowTheGoalBringsTheToolBack) {
    startAt(1);
    Node* bottle = scene->node("layer_bottle");
    ASSERT_TRUE(waitReady(bottle, "the bottle"));
    const int before = hearts();
    const Vec2 home = XFBase::convertToXFBase(bottle)->getSavedPosition();
    const float scale = bottle->getScale();
    player.press(bottle);
    player.movePointTo(GroomingScene::workingPoint(bottle), scripted::worldOf(scene->waterStep().target()));
    player.moveFingerTo(player.finger() + Vec2(-30, 0));
    player.release();
    run(0.3);
    EXPECT_EQ(scene->getStep(), 1);
    EXPECT_GT(scene->waterStep().progress(), 0.0f);
    EXPECT_LT(scene->waterStep().progress(), 0.8f);
    EXPECT_NEAR(bottle->getPositionX(), home.x, 0.5);
    EXPECT_NEAR(bottle->getPositionY(), home.y, 0.5);
    EXPECT_NEAR(bottle->getScale(), scale, 0.01);
    EXPECT_TRUE(scripted::isEnabled(bottle));
    run(1.1);
    EXPECT_EQ(hearts(), before);
}

// The clipper's working point is tested against "clipperArea" with size factors 1 over the
// clipper's scale: at scale (1, 1) the factors are (1, 1), at (0.5, 2) they are (2, 0.5), and the
// point's hit box is its own 24 x 24 either way.
TEST_F(CatSceneGL, TheClipperAreaTestUndoesTheClippersScaleWithItsSizeFactors) {
    startAt(3);
    Node* clipper = scene->node("layer_clipper");
    ASSERT_TRUE(waitReady(clipper, "the clipper"));
    // Upright and still (the idle swing tilts the box).
    GameUtils::stopToolAnimation(clipper);
    clipper->setRotation(0);
    scene->clipperOverArea();
    const Rect area = scripted::worldBox(scene->clipperArea());
    struct Case {
        Vec2 scale;
        Vec2 point;  // where the working point's centre goes
        bool over;
    };
    const float midY = area.getMidY();
    const float midX = area.getMidX();
    const Case cases[] = {
        // factors (1, 1): a 24 x 24 box, 12 either side
        {Vec2(1, 1), Vec2(area.getMinX() - 9, midY), true},
        {Vec2(1, 1), Vec2(area.getMinX() - 14, midY), false},
        {Vec2(1, 1), Vec2(midX, area.getMaxY() + 20), false},
        {Vec2(1, 1), Vec2(midX, area.getMaxY() + 9), true},
        // factors (2, 0.5): the clipper's 12 x 48 box becomes 24 x 24 again
        {Vec2(0.5f, 2), Vec2(area.getMinX() - 9, midY), true},
        {Vec2(0.5f, 2), Vec2(area.getMinX() - 14, midY), false},
        {Vec2(0.5f, 2), Vec2(midX, area.getMaxY() + 20), false},
        {Vec2(0.5f, 2), Vec2(midX, area.getMaxY() + 9), true},
    };
    Node* point = GroomingScene::workingPoint(clipper);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << "," << c.scale.y << " at " << c.point.x << ","
                                        << c.point.y);
        clipper->setScale(c.scale.x, c.scale.y);
        const Vec2 shift = c.point - scripted::worldOf(point);
        clipper->setPosition(clipper->getPosition() + clipper->getParent()->convertToNodeSpace(shift) -
                             clipper->getParent()->convertToNodeSpace(Vec2()));
        EXPECT_NEAR(scripted::worldOf(point).x, c.point.x, 0.5f);
        EXPECT_EQ(scene->clipperOverArea(), c.over);
    }
}

TEST_F(CatSceneGL, ShavingOutsideTheClipperAreaStillErases) {
    startAt(3);
    Node* clipper = scene->node("layer_clipper");
    ASSERT_TRUE(waitReady(clipper, "the clipper"));
    // The area shrunk to nothing far away: no move is over it.
    scene->clipperArea()->setContentSize(engine::Size(1, 1));
    player.press(clipper);
    sweepWith(clipper, scripted::worldBox(scene->shaveStep().target()), 56);
    EXPECT_FALSE(Common::sound.isPlaying("Tool:razor_action"));
    EXPECT_GT(scene->shaveStep().progress(), 0.3f);
    player.release();
}

TEST_F(CatSceneGL, ThePolishColourTableAndTheMirroredRightPaw) {
    const int numbers[] = {1, 2, 3, 4, 6, 5};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(P005::colourNumber(c), numbers[c]);
        for (int side = 0; side < 2; ++side) {
            auto* overlay = dynamic_cast<XFSprite*>(scene->colourStep(c, side).target());
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->getSpriteFileName(), "game/p005_cat/color/color0" + std::to_string(numbers[c]) + ".png");
            EXPECT_FLOAT_EQ(overlay->getScaleX(), side ? -1.0f : 1.0f);
        }
    }
}

TEST_F(CatSceneGL, APenThatPaintedNothingGoesBackAndAnotherColourCanBeChosen) {
    startAt(5);
    ASSERT_TRUE(waitSidebar("layer_sidebar_nail"));
    Node* pen = scrollItem("layer_sidebar_nail", "polish_pen03");
    dragItem(pen);
    EXPECT_EQ(scene->getPolishIndex(), 2);
    // Carried about above the popup, never over it.
    player.moveFingerTo(player.finger() + Vec2(-200, 250));
    player.release();
    run(0.5);
    EXPECT_FALSE(scene->isPolishColourFixed());
    EXPECT_TRUE(pen->isVisible());
    EXPECT_TRUE(scripted::isEnabled(pen));
    EXPECT_FALSE(scene->brush()->isVisible());
    const Rect left = scripted::worldBox(scene->colourStep(2, 0).target());
    // Another colour, painted well past 50 pixels: fixed, the sidebar leaves.
    dragItem(scrollItem("layer_sidebar_nail", "polish_pen06"));
    EXPECT_EQ(scene->getPolishIndex(), 5);
    sweepWith(scene->brush(), left, 11, [&] { return scene->colourStep(5, 0).count() > 2000; });
    run(1.1);
    EXPECT_TRUE(scene->isPolishColourFixed()) << "fixed by the check while the pen paints";
    player.release();
    run(1.2);
    EXPECT_GT(scripted::worldOf(scene->node("layer_sidebar_nail")).x, scene->visibleRect().getMaxX());
}

// A held pen keeps its list still: the finger moving along the nail list carries the pen, and
// the pens left in the list stay where they were.
TEST_F(CatSceneGL, TheNailListKeepsStillWhileAPenIsHeld) {
    startAt(5);
    ASSERT_TRUE(waitSidebar("layer_sidebar_nail"));
    auto* list = dynamic_cast<XFScrollLayer*>(scene->node("layer_sidebar_nail")->getChildByName("ScrollView"));
    ASSERT_NE(list, nullptr);
    Node* other = scrollItem("layer_sidebar_nail", "polish_pen01");
    const Vec2 before = scripted::worldOf(other);
    player.press(scrollItem("layer_sidebar_nail", "polish_pen03"), 2);
    EXPECT_TRUE(list->isScrollPaused());
    player.maxStep = 8;
    for (const Vec2& along : {Vec2(0, -160), Vec2(0, 220), Vec2(-40, -60)}) {
        player.moveFingerTo(player.finger() + along);
        run(0.2);
        EXPECT_EQ(scripted::worldOf(other), before) << "moved by " << along.x << ", " << along.y;
    }
    player.release();
    run(0.5);
    EXPECT_EQ(scripted::worldOf(other), before);
}

// Eyeshadow: dragged out, it paints only after reaching the eye area; the next button shows only
// from the check during a painting drag. (The scene's once-a-second check is taken off the
// scheduler here and run by hand, so that its timing cannot decide the outcome.)
void eyeshadowRules(P005* scene, scripted::ScriptedPlayer& player, const std::function<void(double)>& run) {
    scene->unschedule("groomingCheck");
    Node* item = scene->node("layer_sidebar_eyemakeup")->getChildByName("ScrollView")->getChildByName("item03");
    player.press(item, 2);
    player.maxStep = 10;
    player.moveFingerTo(player.finger() + Vec2(-60, 0));
    run(0.2);
    ASSERT_NE(scene->shadowCopy(), nullptr);
    EXPECT_EQ(scene->getEyeshadowChoice(), 2);
    // Down the sidebar's edge, right of the eye area: nothing is chosen or painted.
    player.moveFingerTo(Vec2(player.finger().x, scene->visibleRect().getMinY() + 60));
    EXPECT_EQ(scene->getShadowActive(), -1);
    EXPECT_LE(scene->shadowStep(2).count(), 0);
    // Onto the eyes: the first overlapping move activates, the next ones paint.
    const Rect eyes = scripted::worldBox(scene->shadowStep(2).target());
    player.maxStep = 16;
    player.movePointTo(GroomingScene::workingPoint(scene->shadowCopy()), Vec2(eyes.getMidX(), eyes.getMidY()));
    EXPECT_EQ(scene->getShadowActive(), 2);
    player.sweep(GroomingScene::workingPoint(scene->shadowCopy()), eyes, 20,
                 [&] { return scene->shadowStep(2).count() > 300; });
    EXPECT_GT(scene->shadowStep(2).count(), 50);
    player.release();
    run(0.3);
    scene->checkFinishState(1);
    run(0.6);
    EXPECT_FALSE(scene->getNextButton()->isVisible()) << "no drag in progress";
    EXPECT_EQ(scene->getShadowApplied(), 2);
    EXPECT_TRUE(item->isVisible());
    // Painting again, the check shows it.
    player.press(item, 2);
    player.moveFingerTo(player.finger() + Vec2(-60, 0));
    run(0.2);
    player.movePointTo(GroomingScene::workingPoint(scene->shadowCopy()), Vec2(eyes.getMidX(), eyes.getMidY()));
    player.movePointTo(GroomingScene::workingPoint(scene->shadowCopy()), Vec2(eyes.getMinX() + 10, eyes.getMidY()));
    scene->checkFinishState(1);
    run(0.6);
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    player.release();
}

TEST_F(CatSceneGL, TheEyeshadowPaintsOnlyOnceItReachedTheEyes) {
    startEyeshadow();
    eyeshadowRules(scene, player, [this](double s) { run(s); });
}

class CatSceneWide : public CatFixture {
protected:
    CatSceneWide() : CatFixture("", engine::Size(2340, 1080)) {}
};

TEST_F(CatSceneWide, TheEyeMakeUpWorksTheSameOnA2340x1080Window) {
    ASSERT_TRUE(Common::isWideScreenDevice());
    startAt(6);
    ASSERT_TRUE(waitSidebar("layer_sidebar_eyemakeup"));
    // The zoom puts the eyes in the middle of the visible area, and the area on them.
    const Rect eyes = scripted::worldBox(scene->shadowStep(2).target());
    const Rect area = scripted::worldBox(scene->node("eyeShadowArea"));
    EXPECT_TRUE(area.containsPoint(Vec2(eyes.getMidX(), eyes.getMidY())));
    eyeshadowRules(scene, player, [this](double s) { run(s); });
}

TEST_F(CatSceneGL, ALensOnAnEyeThatWearsOneBringsItsItemBackAndEitherItemFitsEitherEye) {
    startAt(7);
    Node* lenses = scene->node("layer_sidebar_eyeball");
    ASSERT_TRUE(waitReady(lenses, "the lens sidebar", 600));
    Node* first = lenses->getChildByName("contactlenses01_R");
    Node* second = lenses->getChildByName("contactlenses04_L");
    dropLens("contactlenses01_R", "contactlenses_L");
    EXPECT_EQ(scene->getLensChoice(0), 1) << "an R item fits the left eye";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    dropLens("contactlenses04_L", "contactlenses_L");
    EXPECT_EQ(scene->getLensChoice(0), 4);
    EXPECT_TRUE(first->isVisible()) << "the replaced lens comes back";
    EXPECT_FALSE(second->isVisible());
    // Dropped beside both eyes: nothing changes.
    player.press(lenses->getChildByName("contactlenses02_L"), 3);
    player.moveFingerTo(scripted::worldOf(scene->node("contactlenses_L")) + Vec2(0, -200));
    player.release();
    run(0.5);
    EXPECT_EQ(scene->getLensChoice(1), 0);
    EXPECT_TRUE(lenses->getChildByName("contactlenses02_L")->isVisible());
    // One eye only: the other is saved as 0.
    scene->saveGameDataWheFinish();
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("catMeitongL", -9), 4);
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("catMeitongR", -9), 0);
}

TEST_F(CatSceneGL, StencilsTappedAndDroppedReplaceEachOther) {
    startAt(8);
    ASSERT_TRUE(waitSidebar("layer_sidebar_tattoo"));
    Node* one = scrollItem("layer_sidebar_tattoo", "tattoo01");
    Node* two = scrollItem("layer_sidebar_tattoo", "tattoo02");
    Node* four = scrollItem("layer_sidebar_tattoo", "tattoo04");
    player.tap(one);
    EXPECT_TRUE(scene->isStencilSwapping());
    EXPECT_EQ(scene->getTattooIndex(), 0);
    // A second tap while the swap fades is refused.
    player.tap(two);
    EXPECT_EQ(scene->getTattooIndex(), 0);
    run(0.6);
    EXPECT_FALSE(scene->isStencilSwapping());
    EXPECT_FALSE(one->isVisible());
    Node* laid = scene->getPlacedStencil();
    ASSERT_NE(laid, nullptr);
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    // Dragged onto the area: the first stencil goes back to its item.
    dragItem(four);
    ASSERT_NE(scene->stencilCopy(), nullptr);
    EXPECT_FALSE(scene->tattooArrow()->isVisible()) << "the arrow only hints while no stencil lies there";
    player.maxStep = 16;
    player.moveFingerTo(scripted::worldOf(scene->node("layer_tattoo")));
    player.release();
    run(0.5);
    EXPECT_EQ(scene->getTattooIndex(), 3);
    EXPECT_NE(scene->getPlacedStencil(), laid);
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(four->isVisible());
    // Dropped outside: it goes back and nothing changes.
    dragItem(two);
    player.moveFingerTo(Vec2(200, 700));
    player.release();
    run(0.5);
    EXPECT_EQ(scene->getTattooIndex(), 3);
    EXPECT_TRUE(two->isVisible());
}

TEST_F(CatSceneGL, TheSprayTimeAddsUpOverTouchesAndTheStepEndsAtTheRelease) {
    layStencilAndWaitForTheSpray("tattoo05");
    Node* drawing = scene->node("tattoo_draw05");
    const int before = hearts();
    sprayFor(1.0);
    player.release();
    run(0.5);
    const int partial = drawing->getOpacity();
    EXPECT_GT(partial, 100);
    EXPECT_LT(partial, 255);
    EXPECT_FALSE(scene->isSprayDone());
    run(1.0);
    EXPECT_EQ(drawing->getOpacity(), partial) << "the partial drawing stays";
    sprayFor(1.2);
    EXPECT_TRUE(scene->isSprayDone());
    EXPECT_EQ(drawing->getOpacity(), 255);
    EXPECT_NEAR(scene->getSprayTime(), 2.0f, 0.1f);
    EXPECT_EQ(scene->getStep(), 9) << "held: the step goes on";
    expectPaid(hearts() - before, 25, "spray");
    player.release();
    EXPECT_TRUE(waitStep(10, 300));
}

TEST_F(CatSceneGL, TheAlbumsBackSavesNothingOfTheLook) {
    startAt(10);
    ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 600, "the dress-up"));
    // A drop before the dress-up view had no area; now a tap still chooses.
    scene->checkClothIsDone(3, 2);
    scene->checkClothIsDone(4, 0);
    EXPECT_TRUE(scene->node("cloth_cat_necklace")->isVisible());
    auto* tail = scene->skeleton("ani_cat_tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getSkeleton()->skin()->name(), "tail00");
    scene->checkClothIsDone(3, 0);
    EXPECT_FALSE(scene->node("cloth_cat_necklace")->isVisible());
    EXPECT_EQ(dynamic_cast<XFSprite*>(scene->node("cloth_cat_necklace"))->getSpriteFileName(),
              "game/common/cloth/p005/item/cat_necklace00.png");
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    run(0.9);
    XFSprite* back = scene->albumButton("back");
    ASSERT_NE(back, nullptr);
    player.tap(back);
    run(0.5);
    auto& saved = engine::SavedSettings::getInstance();
    for (const char* key : {"catZhijia", "catYanying", "catMeitongL", "catMeitongR", "catTaiji"})
        EXPECT_EQ(saved.getInt(key, -9), -9) << key;
    EXPECT_EQ(saved.getString("catClothes", "none"), "none");
    EXPECT_FALSE(saved.getBool("p005Played", false));
}

TEST_F(CatSceneGL, AWardrobeDropBeforeTheDressUpViewIsRefused) {
    EXPECT_EQ(scene->getClothDropArea(), nullptr);
    Node* anything = scene->node("layer_cat");
    EXPECT_FALSE(scene->isClothItemMoveRight(anything, nullptr));
    EXPECT_EQ(scene->getClothChoices()[0], "0");
}

}  // namespace
