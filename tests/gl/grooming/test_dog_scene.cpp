// The dog scene's own rules, each from the step it belongs to: its registration and the stage it
// starts with, the releases that move a step on without paying it (a table), the releases below
// the goal that send the tool home (a table), the scissors' regions taken in turn, the perm
// button's single tap, a beard style put back before it reached the head, the dress-up parts and
// the drop area, and the back button that saves nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/DogFixture.h"
#include "engine/io/SavedSettings.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "scene/hints/TipArrowSprite.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Adds to DogFixture what the tests with several rows need: control over when the periodic check
// runs, and a new scene for a row, since the body of one TEST_F is otherwise given a single scene.
class DogSceneGL : public DogFixture {
protected:
    // The once-a-second check held back and let run again: a release "before the check has seen
    // the goal", made certain instead of left to the frame it falls on.
    void holdCheck() { scene->unschedule("groomingCheck"); }
    // Puts the check back under the key that holdCheck removes, so the two can be paired any
    // number of times. The scene pointer is copied to a local first: the callback then stays bound
    // to the scene it is scheduled on, where a captured this would read the member anew at each
    // call. The one-second interval starts again from here.
    void resumeCheck() {
        P004* dog = scene;
        scene->schedule([dog](float dt) { dog->checkFinishState(dt); }, 1.0f, "groomingCheck");
    }
    // A fresh scene at the step, its tool ready.
    Node* freshAt(int step, const char* tool) {
        // GoogleTest has run SetUp once before the body, so this call replaces that scene. Node
        // pointers taken from an earlier scene must not be used after it.
        SetUp();
        startAt(step);
        Node* node = scene->node(tool);
        // An ASSERT_ macro returns without a value and does not compile in a function that returns
        // a Node, hence EXPECT_: after a timeout the caller still gets the tool and goes on.
        EXPECT_TRUE(waitReady(node, tool, 600));
        return node;
    }
};

TEST_F(DogSceneGL, RegisteredUnderGameFourWithoutPreloadAndTheStageWaiting) {
    PLoader* loader = PLoader::getLoader(game_number::kDog);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(scene->getGameNumber(), game_number::kDog);
    const Rect visible = scene->visibleRect();
    for (const char* name : {"layer_brush", "layer_clipper", "layer_bottle", "layer_scissors", "layer_woodenBrush",
                             "layer_sidebar_hairstyle"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(scripted::worldOf(scene->node(name)).x, visible.getMaxX());
    }
    EXPECT_GT(scripted::worldOf(scene->node("layer_machine")).y, visible.getMaxY());
    // The top edge of the box is compared here, so no part of the button shows. The checks above
    // compare a single point of the node.
    EXPECT_LT(scripted::worldBox(scene->node("layer_machine_button")).getMaxY(), visible.getMinY());
    for (int n = 1; n <= P004::kBeards; ++n) {
        Node* beard = scene->node("dog_beard_0" + std::to_string(n));
        // The beards are hidden by opacity and not by visibility, because combing fades a style
        // in: a beard set invisible here would stay unseen however far its opacity rose.
        EXPECT_TRUE(beard->isVisible());
        EXPECT_EQ(beard->getOpacity(), 0);
    }
    EXPECT_FALSE(scene->node("dog_hair_done")->isVisible());
    EXPECT_FALSE(scene->node("hairstyle_comb")->isVisible());
    EXPECT_TRUE(scene->node("red")->isVisible());
    EXPECT_FALSE(scene->node("green")->isVisible());
    ASSERT_NE(scene->hairArrow(), nullptr);
    ASSERT_NE(scene->clothArrow(), nullptr);
    EXPECT_FALSE(scene->hairArrow()->isVisible());
    EXPECT_FALSE(scene->clothArrow()->isVisible());
    for (const char* cloth : {"cloth_dog_cloth_h", "cloth_dog_cloth_q", "cloth_dog_head", "cloth_dog_necklace",
                              "cloth_dog_shoe_01", "cloth_dog_shoe_04"})
        EXPECT_FALSE(scene->node(cloth)->isVisible()) << cloth;
    // One entry for each dress-up category, "0" meaning nothing worn. Category k is found at index
    // k - 1.
    EXPECT_EQ(scene->getClothChoices(), std::vector<std::string>(4, "0"));
}

// A release that reaches the goal before the check has seen it: the step moves on, no hearts.
TEST_F(DogSceneGL, ReleasingAtTheGoalBeforeTheCheckMovesOnWithoutHearts) {
    struct Case {
        const char* what;
        int step;
        const char* tool;
        std::function<void(Node*)> work;
    };
    // The rows are built once, before the loop makes its scenes. The lambdas capture this, so
    // scene is read when work runs and is the one freshAt has just made; a scene pointer copied
    // into a row would be out of date.
    const Case cases[] = {
        {"brush", 1, "layer_brush",
         [&](Node* t) {
             sweepWith(t, scripted::worldBox(scene->stainStep().target()), 30,
                       [&] { return scene->stainStep().reached(0.96f); });
         }},
        {"clipper", 2, "layer_clipper",
         [&](Node* t) { sweepWith(t, legsBox(), 24, [&] { return scene->shavedProgress() >= 0.92f; }); }},
        {"bottle", 3, "layer_bottle",
         [&](Node* t) {
             sweepWith(t, scripted::worldBox(scene->waterStep().target()), 40,
                       [&] { return scene->waterStep().reached(0.92f); });
         }},
        {"scissors, the third region", 4, "layer_scissors",
         [&](Node* t) {
             // The loop has held the check, but the scissors pass from one region to the next
             // through it, so it has to run while they cut. It is held again before work returns,
             // so that the release comes first, as in the other rows.
             resumeCheck();
             cutRegions(t, false);
             holdCheck();
         }},
        {"wooden brush", 5, "layer_woodenBrush",
         [&](Node* t) {
             sweepWith(t, scripted::worldBox(scene->dyeSprite()), 20, [&] { return scene->dyeStep().reached(0.92f); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* tool = freshAt(c.step, c.tool);
        // Read after freshAt, so that nothing that happened while the scene was being brought to
        // its step counts as pay for this row.
        const int before = hearts();
        holdCheck();
        player.press(tool);
        c.work(tool);
        player.release();
        // Nothing runs between the release and this line, so the release itself must move the step
        // on.
        EXPECT_EQ(scene->getStep(), c.step + 1);
        resumeCheck();
        // Longer than the one-second interval, so the resumed check fires at least once and a late
        // payment would show.
        run(1.5);
        EXPECT_EQ(hearts(), before) << "the step is not paid afterwards";
    }
}

// A release below the goal: the tool goes home and can be taken again; the step stays.
TEST_F(DogSceneGL, ReleasingBelowTheGoalSendsTheToolHome) {
    struct Case {
        const char* what;
        int step;
        const char* tool;
        const char* target;
    };
    const Case cases[] = {
        {"brush", 1, "layer_brush", "dog_stain"},
        {"clipper", 2, "layer_clipper", "leg_01_1"},
        {"bottle", 3, "layer_bottle", "dog_waterStain"},
        {"scissors on the first region", 4, "layer_scissors", "dog_face_cut"},
        {"wooden brush", 5, "layer_woodenBrush", "dog_hair_uncut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* tool = freshAt(c.step, c.tool);
        XFBase* toolBase = XFBase::convertToXFBase(tool);
        // The saved position is in the parent's space and the tool is compared in world space
        // later, so it is converted here, before the press moves or enlarges anything.
        const Vec2 home = tool->getParent()->convertToWorldSpace(toolBase->getSavedPosition());
        const float scale = tool->getScale();
        const int before = hearts();
        player.press(tool);
        const Rect box = scripted::worldBox(scene->node(c.target));
        // A strip one unit high, against a stroke spacing of 30, makes the tool work along one
        // edge of the target and leaves the rest untouched, which keeps the step below its goal.
        sweepWith(tool, Rect(box.origin.x, box.origin.y, box.size.width, 1), 30);
        player.release();
        // Has to be asked before any time runs: 0.3 seconds later the bottle is back and expected
        // to be enabled like the other tools.
        if (c.step == 3) {
            EXPECT_FALSE(scripted::isEnabled(tool)) << "the bottle is taken only once it is back";
        }
        run(0.3);
        EXPECT_EQ(scene->getStep(), c.step);
        EXPECT_NEAR(scripted::worldOf(tool).x, home.x, 0.5f);
        EXPECT_NEAR(scripted::worldOf(tool).y, home.y, 0.5f);
        EXPECT_NEAR(tool->getScale(), scale, 0.001f);
        EXPECT_TRUE(scripted::isEnabled(tool));
        // Together with the 0.3 seconds above this passes a full interval of the check, which must
        // not pay for the partial work either.
        run(1.1);
        EXPECT_EQ(hearts(), before);
    }
}

TEST_F(DogSceneGL, TheScissorsCutOnlyTheCurrentRegionAndStayWhereTheLastOneIsLeftUnfinished) {
    startAt(4);
    Node* scissors = scene->node("layer_scissors");
    ASSERT_TRUE(waitReady(scissors, "the scissors", 600));
    player.press(scissors);
    // The beard before the fringe: nothing.
    sweepWith(scissors, scripted::worldBox(scene->cutStep(1).target()), 24);
    // The scissors are held for longer than the check's interval, so the check runs while they are
    // still in use and has its chance to move the region on wrongly.
    player.hold(1.1);
    EXPECT_FLOAT_EQ(scene->cutStep(1).progress(), 0);
    EXPECT_FLOAT_EQ(scene->cutStep(0).progress(), 0);
    EXPECT_EQ(scene->getCutIndex(), 0);
    player.release();
    run(0.3);

    // Fringe and beard cut; the top hair only begun: the scissors stay at the release point.
    player.press(scissors);
    for (int r = 0; r < 2; ++r) {
        sweepWith(scissors, scripted::worldBox(scene->cutStep(r).target()), 24,
                  [&] { return scene->cutStep(r).reached(0.93f); });
        // Reaching 0.93 does not change the index by itself; the check does so afterwards, hence
        // the wait. It is an ASSERT_ because a sweep over the next region cuts nothing until the
        // index has moved.
        ASSERT_TRUE(player.waitUntil([&] { return scene->getCutIndex() == r + 1; }, 90, "the next region"));
        // Regions count from 0 and rings from 1: after region 0 the next region is 1 and its ring
        // is tips_2, after region 1 it is tips_3.
        EXPECT_GT(scene->node("tips_" + std::to_string(r + 2))->getNumberOfRunningActions(), 0u)
            << "the next ring blinks";
    }
    const Rect hair = scripted::worldBox(scene->cutStep(2).target());
    sweepWith(scissors, Rect(hair.origin.x, hair.origin.y, hair.size.width, 1), 30);
    player.release();
    const Vec2 left = scripted::worldOf(scissors);
    run(0.5);
    EXPECT_EQ(scene->getStep(), 4);
    // Exact equality is meant: the scissors must not move at all, unlike a release on the first
    // region, which sends them home.
    EXPECT_EQ(scripted::worldOf(scissors), left);
    EXPECT_TRUE(scripted::isEnabled(scissors));

    // Taken again and the top hair finished: the step ends at the release.
    player.press(scissors, 7);
    sweepWith(scissors, hair, 24, [&] { return scene->cutStep(2).reached(0.93f); });
    player.release();
    EXPECT_EQ(scene->getStep(), 5);
}

TEST_F(DogSceneGL, ThePermButtonTakesOneTapAndTheHairCurlsAtOnce) {
    startAt(6);
    const int before = hearts();
    tapPermButton();
    EXPECT_TRUE(scene->node("dog_hair_done")->isVisible()) << "before the machine has run";
    EXPECT_FALSE(scene->node("dog_hair_uncut")->isVisible());
    EXPECT_FALSE(scene->dyeSprite()->isVisible());
    EXPECT_FALSE(scene->node("red")->isVisible());
    EXPECT_TRUE(scene->node("green")->isVisible());
    EXPECT_TRUE(Common::sound.isPlaying("Tool:perm"));
    run(0.3);
    // A second tap while the machine is running. It must neither start the perm again nor add a
    // second payment, which the heart count at the end shows.
    player.tap(scene->node("machine_button"));
    ASSERT_TRUE(waitStep(7, 600));
    EXPECT_FALSE(Common::sound.isPlaying("Tool:perm"));
    expectPaid(hearts() - before, 15, "perm, paid once");
}

TEST_F(DogSceneGL, AStyleLetGoBeforeTheHeadGoesBackAndAnyStyleMayBePickedAgain) {
    startAt(7);
    Node* sidebar = scene->node("layer_sidebar_hairstyle");
    ASSERT_TRUE(waitReady(sidebar, "the beard sidebar", 600));
    EXPECT_TRUE(scene->isHintFingerRunning());
    Node* second = sidebar->getChildByName("hairstyle02");
    const Vec2 place = scripted::worldOf(second);
    dragItem(second, Vec2(-60, 0));
    EXPECT_TRUE(scene->comb()->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(scene->isHintFingerRunning()) << "the finger stops while a style is dragged";
    player.release();
    run(0.3);
    EXPECT_TRUE(second->isVisible());
    // The place was read before the drag, so this also catches a style that becomes visible again
    // where it was dropped.
    EXPECT_EQ(scripted::worldOf(second), place);
    EXPECT_FALSE(scene->comb()->isVisible());
    EXPECT_TRUE(scene->isHintFingerRunning()) << "the finger comes back";
    EXPECT_EQ(scene->node("dog_beard_02")->getOpacity(), 0);
    EXPECT_TRUE(scripted::isEnabled(sidebar));

    // Another style, combed until the sidebar leaves, then with the comb held on its own.
    const int before = hearts();
    player.press(sidebar->getChildByName("hairstyle04"), 2);
    player.moveFingerTo(player.finger() + Vec2(-6, 0));
    run(0.25);
    Node* beard = scene->node("dog_beard_04");
    // The comb acts with its working point, not where the finger is. Subtracting this offset
    // brings that point onto the head: if it lies 50 to the right of the finger, the finger stops
    // 50 left of the head's centre.
    const Vec2 offset = scripted::worldOf(GroomingScene::workingPoint(scene->comb())) - player.finger();
    const Rect head = scripted::worldBox(beard);
    player.maxStep = 30;
    player.moveFingerTo(Vec2(head.getMidX(), head.getMidY()) - offset);
    player.maxStep = 8;
    // Even turns go 4 left and odd ones 4 right, so the finger swings on the spot. Twenty turns
    // are few enough to leave the beard half faded in, which the opacity checks below rely on.
    for (int i = 0; i < 20; ++i) player.moveFingerTo(player.finger() + Vec2(i % 2 ? 4 : -4, 0));
    player.release();
    // The choice counts from 0, so hairstyle04 is stored as 3 and fades in dog_beard_04.
    EXPECT_EQ(scene->getHairstyle(), 3);
    EXPECT_GT(beard->getOpacity(), 0);
    EXPECT_LT(beard->getOpacity(), 255);
    // The sum comes to 254 minus the visible opacity. With an inner value of 100.4 the style shows
    // 100 and the old beard 255 - 100.4 = 154.6, cut to 154. It holds while the inner value has a
    // fraction.
    EXPECT_EQ(scene->node("dog_beard_uncut")->getOpacity(), 252 - (beard->getOpacity() - 2))
        << "the old beard takes 255 minus the style's opacity before it is cut to a whole number";
    run(1.2);
    EXPECT_GT(scripted::worldOf(sidebar).x, scene->visibleRect().getMaxX()) << "the sidebar has left";
    Node* comb = scene->comb();
    ASSERT_TRUE(waitReady(comb, "the comb"));
    const float combScale = comb->getScale();
    player.press(comb);
    EXPECT_NEAR(comb->getScale(), combScale * 1.2f, 0.01f) << "the comb held on its own grows by a fifth";
    // Measured anew, because the comb has been taken at another point and has grown, so the
    // earlier offset no longer fits.
    const Vec2 combOffset = scripted::worldOf(GroomingScene::workingPoint(comb)) - player.finger();
    player.maxStep = 30;
    player.moveFingerTo(Vec2(head.getMidX(), head.getMidY()) - combOffset);
    player.maxStep = 8;
    // Stops as soon as the beard is opaque; the limit of 200 turns makes a comb that does nothing
    // fail at the next check instead of looping for ever.
    for (int i = 0; i < 200 && beard->getOpacity() < 255; ++i)
        player.moveFingerTo(player.finger() + Vec2(i % 2 ? 4 : -4, 0));
    EXPECT_EQ(beard->getOpacity(), 255);
    EXPECT_EQ(scene->node("dog_beard_uncut")->getOpacity(), 0);
    // Counted from before the first combing, so the two separate goes with the comb must bring one
    // payment between them, and bring it before the release.
    expectPaid(hearts() - before, 20, "comb");
    player.release();
    EXPECT_EQ(scene->getStep(), 8);
}

TEST_F(DogSceneGL, ADressUpItemShowsEveryPartOfItsCategoryAndItemZeroTakesThemOff) {
    scene->checkClothIsDone(4, 3);
    for (int k = 1; k <= 4; ++k) {
        auto* shoe = dynamic_cast<XFSprite*>(scene->node("cloth_dog_shoe_0" + std::to_string(k)));
        ASSERT_NE(shoe, nullptr);
        EXPECT_TRUE(shoe->isVisible());
        // The item picks the picture and the part its ending: item 3 on the second shoe gives
        // dog_shoe03_02.
        EXPECT_NE(shoe->getSpriteFileName().find("dog_shoe03_0" + std::to_string(k)), std::string::npos);
    }
    scene->checkClothIsDone(1, 2);
    EXPECT_TRUE(scene->node("cloth_dog_cloth_h")->isVisible());
    EXPECT_TRUE(scene->node("cloth_dog_cloth_q")->isVisible());
    scene->checkClothIsDone(4, 0);
    EXPECT_FALSE(scene->node("cloth_dog_shoe_02")->isVisible());
    // Taking the shoes off sets the fourth entry back to "0" and leaves the clothes of category 1
    // at item 2.
    EXPECT_EQ(scene->getClothChoices(), (std::vector<std::string>{"2", "0", "0", "0"}));
}

TEST_F(DogSceneGL, ADropCountsOnTheDogWithinTheDropAreaEnlargedByAQuarter) {
    Node* area = scene->node("checkClothArea");
    const Rect box = scripted::worldBox(area);
    XFSprite* item = XFSprite::create("game/common/cloth/p004/item/dog_head02.png");
    ASSERT_NE(item, nullptr);
    // The positions below come from a world box and are set in the scene's space, which agrees as
    // long as the scene itself is neither moved nor scaled.
    scene->addChild(item);
    item->setTag(2);
    item->setUserTag(2);
    const float w = item->getBoundingBox().size.width;
    // Just right of the area: inside the quarter more, then beyond it.
    item->setPosition(Vec2(box.getMaxX() + box.size.width * 0.1f + w / 2, box.getMidY()));
    // The gap runs from the area's right edge to the item's left edge. A quarter more width is an
    // eighth on either side: for an area 200 wide that is 25, so a gap of 20 counts and the later
    // one of 40 does not.
    EXPECT_TRUE(scene->isClothItemMoveRight(item, nullptr));
    EXPECT_EQ(scene->getClothChoices()[1], "2");
    item->setPosition(Vec2(box.getMaxX() + box.size.width * 0.2f + w / 2, box.getMidY()));
    EXPECT_FALSE(scene->isClothItemMoveRight(item, nullptr));
}

TEST_F(DogSceneGL, TheBackButtonInTheDressUpSavesNothingOfTheLook) {
    startAt(8);
    ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 600, "the dress-up"));
    // Something is put on first, so that there is a look that could have been saved.
    scene->checkClothIsDone(1, 1);
    scene->onBackButtonClick(nullptr, nullptr);
    run(1.0);
    auto& saved = engine::SavedSettings::getInstance();
    // The default "unset" tells a key that was never written from one written with an empty or
    // zero look.
    for (const char* key : {"dogHair", "dogHuzhi", "dogClothes"})
        EXPECT_EQ(saved.getString(key, "unset"), "unset") << key;
    EXPECT_FALSE(saved.getBool("p004Played", false));
}

}  // namespace
