// The parrot scene's own rules, each from the step it belongs to: its registration, the paths
// that must change nothing (a table), the wing hint that comes back after every pause, the wing
// copies painted only on the current part, the tail chosen by tap or by a drop on the body, and
// the look saved with choices never made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/grooming/ParrotFixture.h"
#include "engine/io/SavedSettings.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// Plays single steps of the parrot scene with a scripted finger and reads the result from the
// scene's getters, its nodes and the saved settings. The step tests share one order: startAt or
// the table's step number puts the scene at a step, a wait lets the sidebar arrive, then a drag or
// tap acts and a release ends it. The wait matters because the sidebars begin parked beyond the
// right edge. The saving and dress-up tests play no step and call the scene directly.
class ParrotSceneGL : public ParrotFixture {};

TEST_F(ParrotSceneGL, RegisteredUnderGameThreeWithoutPreloadAndEveryToolParked) {
    PLoader* loader = PLoader::getLoader(game_number::kParrot);
    EXPECT_EQ(loader->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(scene->getGameNumber(), game_number::kParrot);
    const float right = scene->visibleRect().getMaxX();
    for (const char* name :
         {"layer_scissors", "spray_light", "file", "layer_sidebar_hairstyle", "layer_sidebar_nail",
          "layer_sidebar_spray", "layer_sidebar_tailstyle", "layer_sidebar_eyeshadow", "layer_sidebar_eyelash"}) {
        SCOPED_TRACE(name);
        // Compared in world space, so the offsets of parent layers count too.
        EXPECT_GT(scripted::worldOf(scene->node(name)).x, right);
    }
    EXPECT_FALSE(scene->node("layer_toolsPos")->isVisible());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(scene->node("Parrot_head_color0" + std::to_string(n))->getOpacity(), 0);
    EXPECT_TRUE(scene->node("Parrot_tail00")->isVisible());
    // An unpainted wing part reads "0", unlike an unchosen tail, which reads -1.
    EXPECT_EQ(scene->getWingColours(), std::vector<std::string>(4, "0"));
}

// Moves that must change nothing: no hearts, the step unchanged, nothing painted.
TEST_F(ParrotSceneGL, PathsThatChangeNothing) {
    // `step` is where the scene stands before `act` runs; `unchanged` adds what is particular to
    // the row, so a row with nothing particular to look at returns true.
    struct Case {
        const char* what;
        int step;
        std::function<void()> act;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"a step number past the show", 12, [&] { scene->nextStep(); }, [&] { return scene->getStep() == 12; }},
        {"a negative step number", -1, [&] { scene->nextStep(); }, [&] { return scene->getStep() == -1; }},
        {"the check during the hairstyle", 3, [&] { scene->checkFinishState(1); }, [] { return true; }},
        {"the check during the tail", 8, [&] { scene->checkFinishState(1); }, [] { return true; }},
        {"the check before any eyeshadow", 9, [&] { scene->checkFinishState(1); },
         [&] { return !scene->getNextButton()->isVisible(); }},
        {"a hairstyle dragged upwards brings no comb", 3,
         [&] {
             // A fatal assertion inside a lambda leaves the lambda and not the test: the failure
             // is recorded, but `unchanged` can still be asked afterwards.
             ASSERT_TRUE(waitReady(scene->node("layer_sidebar_hairstyle"), "the sidebar"));
             run(0.6);
             dragItem(scene->node("hairstyle02"), Vec2(0, 150));
             player.release();
         },
         [&] { return !scene->comb()->isVisible() && scene->node("hairstyle02")->isVisible(); }},
        {"a polish pen dragged to the right paints nothing", 6,
         [&] {
             ASSERT_TRUE(waitReady(scene->node("layer_sidebar_nail"), "the sidebar"));
             run(0.6);
             dragItem(scene->node("polish_pen02"), Vec2(120, 0));
             player.release();
             run(0.3);
         },
         [&] { return !scene->brush()->isVisible() && scene->polishStep(1, 0).progress() <= 0; }},
        {"a tail dropped away from the body is not chosen", 8,
         [&] {
             Node* tails = scene->node("layer_sidebar_tailstyle");
             ASSERT_TRUE(waitReady(tails, "the sidebar"));
             dragItem(tails->getChildByName("Parrot_tail03"), Vec2(0, 250));
             player.release();
             run(0.3);
         },
         [&] { return scene->getTail() == -1 && !scene->getNextButton()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNothingChanges(c.step, c.act, c.unchanged);
    }
}

TEST_F(ParrotSceneGL, TheWingHintComesBackAfterEveryPause) {
    startAt(7);
    ASSERT_TRUE(player.waitUntil([&] { return scene->isWingTipShown(); }, 400, "the wing hint"));
    Node* part = scene->node("Parrot_wing02_01");
    const float rest = part->getScale();
    int passes = 0;
    bool inPass = false;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        app.step();
        // The 3 % margin keeps small changes of scale from counting as a bounce: with a rest scale
        // of 1.0 the part must pass 1.03.
        const bool bouncing = part->getScale() > rest * 1.03f;
        // Counts the change from resting to bouncing, so a bounce that lasts many frames adds one.
        // Passes near 3, 7, 11 and 15 s give four.
        if (bouncing && !inPass) ++passes;
        inPass = bouncing;
    }
    // 3 s wait, then a 1 s pass every 4 s (pass and pause): three or four passes in 16 s.
    EXPECT_GE(passes, 3);
}

TEST_F(ParrotSceneGL, OnlyTheCurrentWingPartTakesTheSprayAndTheFirstPartsPayNothing) {
    startAt(7);
    Node* sidebar = scene->node("layer_sidebar_spray");
    ASSERT_TRUE(waitReady(sidebar, "the spray sidebar", 400));
    run(0.6);
    dragItem(scene->node("spray03"));
    ASSERT_TRUE(scene->colourSpray()->isVisible());
    // Over the third part while the first is current: nothing.
    sweepWith(scene->colourSpray(), scripted::worldBox(scene->node("Parrot_wing02_03")), 24);
    run(0.1);
    // The arguments are the wing part and the colour, both from zero, so spray03 is colour 2. "At
    // most zero" also admits a negative progress, which a MaskStep reports before it is set up.
    EXPECT_LE(scene->wingStep(0, 2).progress(), 0.0f);
    EXPECT_LE(scene->wingStep(2, 2).progress(), 0.0f);
    // Read before the first part is painted, so that a heart paid at any moment of the stroke or
    // the hold shows as a difference.
    const int before = hearts();
    // The sweep's condition asks for 0.92, a little above the 0.9 asserted next.
    sweepWith(scene->colourSpray(), scripted::worldBox(scene->node("Parrot_wing02_01")), 20,
              [&] { return scene->wingStep(0, 2).reached(0.92f); });
    ASSERT_TRUE(scene->wingStep(0, 2).reached(0.9f));
    // The finger stays down for 2.1 s so that a delayed payment would have time to arrive before
    // the hearts are compared.
    player.hold(2.1);
    EXPECT_EQ(hearts(), before) << "only the fourth part pays";
    player.release();
    EXPECT_EQ(scene->getWingPart(), 1);
    // The colour is kept as text under the part's index: part 0, spray03, "2".
    EXPECT_EQ(scene->getWingColours()[0], "2");
    EXPECT_TRUE(scene->wingCopy(0, 2)->isVisible());
}

TEST_F(ParrotSceneGL, ATapChoosesATailAndASecondChoiceBringsTheFirstBack) {
    startAt(8);
    Node* tails = scene->node("layer_sidebar_tailstyle");
    ASSERT_TRUE(waitReady(tails, "the tail sidebar"));
    // Looked up inside the sidebar because the body holds a node of the same name, and a search
    // from the scene finds that one first.
    Node* first = tails->getChildByName("Parrot_tail01");
    Node* third = tails->getChildByName("Parrot_tail03");
    player.tap(first);
    // Tails are numbered from zero while their nodes count from 01: Parrot_tail01 is 0 and
    // Parrot_tail03 is 2.
    EXPECT_EQ(scene->getTail(), 0);
    EXPECT_TRUE(scene->node("Parrot_tail01")->isVisible()) << "the skeleton in the body comes first";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    dragItem(third, Vec2(-500, 0));
    player.maxStep = 20;
    // The release must come over the body for the drop to choose; a tail let go elsewhere leaves
    // the choice as it was.
    player.moveFingerTo(scripted::worldOf(scene->node("layer_body")));
    player.release();
    EXPECT_EQ(scene->getTail(), 2);
    EXPECT_TRUE(first->isVisible());
    // The tail shown at the start stays hidden after the second choice; what returns is the first
    // choice's sidebar item.
    EXPECT_FALSE(scene->node("Parrot_tail00")->isVisible());
}

TEST_F(ParrotSceneGL, ChoicesNeverMadeAreSavedAsMinusOne) {
    scene->saveGameDataWheFinish();
    auto& saved = engine::SavedSettings::getInstance();
    for (const char* key : {"parrotHairIndex", "parrotZhijia", "parrotYanjiemao", "parrotYanying", "parrotTail"}) {
        SCOPED_TRACE(key);
        // The fallback 99 differs from the expected -1, so a key that was never written fails
        // here.
        EXPECT_EQ(saved.getInt(key, 99), -1);
    }
    EXPECT_EQ(saved.getString("parrotYumao", ""), "0:0:0:0");
    EXPECT_EQ(saved.getString("parrotClothes", ""), "0:0:0:0");
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kParrot);
}

TEST_F(ParrotSceneGL, ADressUpItemShowsEveryPartOfItsCategoryAndItemZeroTakesThemOff) {
    // The first argument is the category, the second the item: item 4 of category 1 must put
    // parrot_cloth04 on all three cloth parts.
    scene->checkClothIsDone(1, 4);
    for (const char* part : {"cloth_parrot_clothA", "cloth_parrot_clothB", "cloth_parrot_clothC"}) {
        SCOPED_TRACE(part);
        // The file name is read through XFSprite, so the node is cast first, and the null
        // assertion stops the test before the pointer is used.
        auto* sprite = dynamic_cast<XFSprite*>(scene->node(part));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_NE(sprite->getSpriteFileName().find("parrot_cloth04"), std::string::npos);
    }
    scene->checkClothIsDone(1, 0);
    EXPECT_FALSE(scene->node("cloth_parrot_clothB")->isVisible());
    // Categories count from 1 but the list of choices from 0, so category 1 is entry 0. Taking the
    // item off stores "0".
    EXPECT_EQ(scene->getClothChoices()[0], "0");
    scene->checkClothIsDone(4, 2);
    EXPECT_TRUE(scene->node("cloth_parrot_shoeA")->isVisible());
    EXPECT_TRUE(scene->node("cloth_parrot_shoeB")->isVisible());
}

}  // namespace
