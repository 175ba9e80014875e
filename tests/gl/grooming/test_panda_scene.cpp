// The panda scene's own rules, each from the step it belongs to: its registration and set-up, the
// releases of the measured steps (below the goal the tool comes back; at the goal before the
// check the step moves on unpaid), the paths that must change nothing (a table), the rubbish
// counted once a piece and holding no reference to itself, the hairstyle given back before
// combing, the tattoo that only leaves the list to the left and lands on its own place, the rings
// swapped by taps and refused away from the nose, and the look saved or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/grooming/PandaFixture.h"
#include "engine/io/SavedSettings.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "scene/utils/Interaction.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

class PandaSceneGL : public PandaFixture {
protected:
    // Steps 5 and 7 up to their tools: a style combed in (step 6 paints its glitter), a tattoo
    // landed (the pen comes in).
    void toGlitter() {
        startAt(5);
        combStyle(1);
        player.release();
    }
    void toPen() {
        startAt(7);
        ASSERT_TRUE(waitReady(scene->node("layer_sidebar_tattoo"), "the tattoo sidebar"));
        run(0.6);
        dropTattoo(2, tattooArea());
    }
};

TEST_F(PandaSceneGL, RegisteredUnderGameSixWithoutPreloadAndSetUp) {
    PLoader* loader = PLoader::getLoader(game_number::kPanda);
    EXPECT_EQ(loader->getAsyncLoadSceneSelector(), nullptr);
    EXPECT_EQ(scene->getGameNumber(), game_number::kPanda);
    const float right = scene->visibleRect().getMaxX();
    for (const char* name : {"layer_vail", "layer_clipper", "layer_woodenBrush", "spray_light", "tatto_pen",
                             "layer_sidebar_hairstyle", "layer_sidebar_tattoo", "layer_sidebar_nosering"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(scripted::worldOf(scene->node(name)).x, right);
    }
    EXPECT_LT(scripted::worldOf(scene->node("layer_nipper_plate")).y, scene->visibleRect().getMinY());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(scene->node("panda_head_hair0" + std::to_string(n))->getOpacity(), 0);
        EXPECT_FALSE(scene->node("panda_head_light0" + std::to_string(n))->isVisible());
    }
    for (int n = 0; n < P006::kRings; ++n) EXPECT_FALSE(scene->ringSprite(n)->isVisible());
    for (int n = 1; n <= P006::kTattoos; ++n) {
        // The name look-up answers the pattern on the panda, not the list item of the same name.
        Node* pattern = scene->node("tattoo0" + std::to_string(n));
        EXPECT_FALSE(pattern->isVisible());
        EXPECT_NE(pattern, scene->tattooItem(n - 1));
    }
    EXPECT_EQ(scene->stains().size(), 5);
    EXPECT_EQ(scene->bodyHair().size(), 2);
    EXPECT_EQ(scene->whiteFur().size(), 4);
    EXPECT_EQ(scene->getClothChoices(), std::vector<std::string>(4, "0"));
}

// Each measured step: a release below the goal brings the tool back and leaves the step; a
// release at the goal before the once-a-second check moves on and pays nothing, then or later.
TEST_F(PandaSceneGL, ReleasesOfTheMeasuredSteps) {
    struct Case {
        const char* what;
        int step;
        const char* tool;
        std::function<void()> prepare;
        std::function<float()> progress;
        std::function<engine::Rect()> box;
        float goal;
        float spacing;
    };
    const Case cases[] = {
        {"stains", 2, "layer_vail", nullptr, [&] { return scene->stains().progress(); },
         [&] { return regionsBox(scene->stains()); }, 0.9f, 30},
        {"shaving", 3, "layer_clipper", nullptr, [&] { return scene->bodyHair().progress(); },
         [&] { return regionsBox(scene->bodyHair()); }, 0.9f, 30},
        {"white fur", 4, "layer_woodenBrush", nullptr, [&] { return scene->whiteFur().progress(); },
         [&] { return regionsBox(scene->whiteFur()); }, 0.9f, 30},
        {"glitter", 6, "spray_light", [&] { toGlitter(); }, [&] { return scene->glitterStep().progress(); },
         [&] { return scripted::worldBox(scene->glitterStep().target()); }, 0.8f, 24},
        {"tattoo", 7, "tatto_pen", [&] { toPen(); }, [&] { return scene->tattooStep().progress(); },
         [&] { return scripted::worldBox(scene->tattooStep().target()); }, 0.8f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.prepare) {
            c.prepare();
        } else {
            startAt(c.step);
        }
        Node* tool = scene->node(c.tool);
        ASSERT_TRUE(waitReady(tool, c.what, 900));
        ASSERT_EQ(scene->getStep(), c.step);
        const Vec2 home = scripted::worldOf(tool);
        int before = hearts();

        // Below the goal: a short stroke, released.
        player.press(tool);
        player.moveFingerTo(player.finger() + Vec2(-40, 0));
        player.release();
        run(1.2);
        EXPECT_LT(c.progress(), c.goal);
        EXPECT_EQ(scene->getStep(), c.step);
        EXPECT_TRUE(ready(tool)) << "the tool is back and enabled";
        EXPECT_LT(scripted::worldOf(tool).distance(home), 1.0f);
        EXPECT_EQ(hearts(), before);

        // At the goal, released before the check can run.
        scene->unschedule("groomingCheck");
        player.press(tool);
        sweepWith(tool, c.box(), c.spacing, [&] { return c.progress() >= c.goal; });
        ASSERT_GE(c.progress(), c.goal);
        player.release();
        P006* s = scene;
        scene->schedule([s](float dt) { s->checkFinishState(dt); }, 1.0f, "groomingCheck");
        run(2.5);
        EXPECT_EQ(scene->getStep(), c.step + 1);
        EXPECT_EQ(hearts(), before) << "released before the check: the step is not paid";
    }
}

// Moves and calls that must change nothing: no hearts, the step unchanged.
TEST_F(PandaSceneGL, PathsThatChangeNothing) {
    struct Case {
        const char* what;
        int step;
        std::function<void()> act;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"a step number past the show", 10, [&] { scene->nextStep(); }, [] { return true; }},
        {"the check during the rubbish", 1, [&] { scene->checkFinishState(1); }, [] { return true; }},
        {"the check during the hairstyle", 5, [&] { scene->checkFinishState(1); }, [] { return true; }},
        {"the check before the pen", 7, [&] { scene->checkFinishState(1); }, [&] { return !scene->isPenReady(); }},
        {"the check during the ring", 8, [&] { scene->checkFinishState(1); },
         [&] { return !scene->getNextButton()->isVisible(); }},
        {"a tattoo moved to the right stays in the list", 7,
         [&] {
             ASSERT_TRUE(waitReady(scene->node("layer_sidebar_tattoo"), "the sidebar"));
             run(0.6);
             dragItem(scene->tattooItem(1), Vec2(120, 0));
             player.release();
             run(0.3);
         },
         [&] { return scene->tattooItem(1)->isVisible() && !scene->node("tattoo02")->isVisible(); }},
        {"a tattoo moved up stays in the list", 7,
         [&] {
             ASSERT_TRUE(waitReady(scene->node("layer_sidebar_tattoo"), "the sidebar"));
             run(0.6);
             dragItem(scene->tattooItem(1), Vec2(0, 100));
             player.release();
             run(0.3);
         },
         [&] { return scene->tattooItem(1)->isVisible() && !scene->node("tattoo02")->isVisible(); }},
        {"a ring dragged away from the nose is not worn", 8,
         [&] {
             ASSERT_TRUE(waitReady(scene->node("layer_sidebar_nosering"), "the sidebar"));
             dragItem(scene->ringItem(2), Vec2(0, -250));
             player.release();
             run(0.5);
         },
         [&] {
             return !scene->ringSprite(2)->isVisible() && scene->ringItem(2)->isVisible() &&
                    !scene->getNextButton()->isVisible();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNothingChanges(c.step, c.act, c.unchanged);
    }
}

TEST_F(PandaSceneGL, APieceCountsOnceAndTheHintMovesToAPieceNotYetTapped) {
    ASSERT_TRUE(player.waitUntil([&] { return scripted::isEnabled(scene->pieces().back()); }, 300, "the pieces"));
    Node* first = scene->pieces().front();
    const Vec2 at = scripted::worldOf(first);
    player.tap(at);
    player.tap(at);
    EXPECT_EQ(scene->collected(), 1);
    EXPECT_EQ(first->getParent(), scene->node("layer_nipper_plate")) << "the piece jumps into the plate";
    run(3.5);
    int tipping = 0;
    for (Node* piece : scene->pieces())
        if (Interaction::isTip(piece)) {
            ++tipping;
            EXPECT_NE(piece, first);
        }
    EXPECT_EQ(tipping, 1);
}

// A tapped piece is marked by the step, not by a reference to itself: once in the plate it is
// held as much as a piece still lying there, so it goes with the scene.
TEST_F(PandaSceneGL, ATappedPieceHoldsNoReferenceToItself) {
    ASSERT_TRUE(player.waitUntil([&] { return scripted::isEnabled(scene->pieces().back()); }, 300, "the pieces"));
    Node* tapped = scene->pieces().front();
    Node* lying = scene->pieces().back();
    ASSERT_NE(tapped, lying);
    const int held = lying->referenceCount();
    player.tap(scripted::worldOf(tapped));
    run(1.0);  // the jump into the plate is over
    ASSERT_EQ(scene->collected(), 1);
    EXPECT_EQ(tapped->getParent(), scene->node("layer_nipper_plate"));
    EXPECT_EQ(tapped->referenceCount(), held);
    EXPECT_EQ(lying->referenceCount(), held);
}

TEST_F(PandaSceneGL, AHairstyleLetGoBeforeCombingComesBackAndAnotherMayBeTaken) {
    startAt(5);
    Node* styles = scene->node("layer_sidebar_hairstyle");
    ASSERT_TRUE(waitReady(styles, "the hairstyle sidebar"));
    run(0.6);
    Node* first = styles->getChildByName("hairstyle01");
    dragItem(first);
    ASSERT_TRUE(scene->comb()->isVisible());
    EXPECT_FALSE(first->isVisible());
    player.release();
    run(0.5);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(scene->comb()->isVisible());
    EXPECT_EQ(scene->node("panda_head_hair01")->getOpacity(), 0);
    // A second style is taken and combed: it is the one chosen.
    combStyle(2);
    player.release();
    EXPECT_EQ(scene->getHairStyle(), 2);
    EXPECT_EQ(scene->node("panda_head_hair01")->getOpacity(), 0);
    EXPECT_EQ(scene->getStep(), 6);
}

TEST_F(PandaSceneGL, ATattooDroppedAwayGoesBackAndOneDroppedOnThePandaLandsOnItsOwnPlace) {
    startAt(7);
    ASSERT_TRUE(waitReady(scene->node("layer_sidebar_tattoo"), "the tattoo sidebar"));
    run(0.6);
    // Dropped beside the panda: back in the list; its outline stays shown without blinking.
    Node* second = scene->tattooItem(1);
    dropTattoo(1, Vec2(150, 650));
    run(0.5);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(scripted::isEnabled(second));
    Node* outline = scene->node("tattoo_line02");
    EXPECT_TRUE(outline->isVisible());
    const uint8_t opacity = outline->getOpacity();
    run(0.5);
    EXPECT_EQ(outline->getOpacity(), opacity) << "no longer blinking";
    // Dropped off-centre inside the drop area: the copy lands on the tattoo's own place.
    dropTattoo(3, tattooArea() + Vec2(60, -60));
    EXPECT_EQ(scene->getTattoo(), 3);
    ASSERT_TRUE(player.waitUntil([&] { return scene->isPenReady(); }, 120, "the landing"));
    EXPECT_TRUE(scene->node("tattoo04")->isVisible());
    auto* copy = dynamic_cast<Node*>(XFBase::convertToXFBase(scene->tattooItem(3))->getUserRef());
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(scripted::worldOf(copy).distance(scripted::worldOf(scene->node("tattoo04_pos"))), 1.0f);
    EXPECT_EQ(scene->tattooStep().target(), scene->node("tattoo_draw04"));
    // The pen paints only on the chosen pattern: strokes over the face leave nothing.
    Node* pen = scene->node("tatto_pen");
    ASSERT_TRUE(waitReady(pen, "the pen", 400));
    player.press(pen);
    sweepWith(pen, scripted::worldBox(scene->node("panda_eyecircle")), 16);
    EXPECT_LE(scene->tattooStep().progress(), 0.05f);
    player.release();
}

TEST_F(PandaSceneGL, TappingAnotherRingSwapsThemAndADropOnTheNoseWearsIt) {
    startAt(8);
    ASSERT_TRUE(waitReady(scene->node("layer_sidebar_nosering"), "the ring sidebar"));
    player.tap(scene->ringItem(0));
    EXPECT_EQ(scene->getRing(), 0);
    EXPECT_TRUE(scene->getNextButton()->isVisible());
    player.tap(scene->ringItem(3));
    EXPECT_EQ(scene->getRing(), 3);
    run(0.6);
    EXPECT_TRUE(scene->ringItem(0)->isVisible()) << "the first ring's item is back in the sidebar";
    EXPECT_FALSE(scene->ringItem(3)->isVisible());
    EXPECT_FALSE(scene->ringSprite(0)->isVisible());
    EXPECT_TRUE(scene->ringSprite(3)->isVisible());
    dragItem(scene->ringItem(1), Vec2(-200, 0));
    player.maxStep = 20;
    player.moveFingerTo(scripted::worldOf(scene->node("touch_layer_nosering")));
    player.release();
    EXPECT_EQ(scene->getRing(), 1);
    EXPECT_TRUE(scene->ringSprite(1)->isVisible());
    EXPECT_FALSE(scene->ringSprite(3)->isVisible());
    run(0.6);
    EXPECT_TRUE(scene->ringItem(3)->isVisible());
}

TEST_F(PandaSceneGL, TheLookIsSavedOnlyByTheAlbumsNext) {
    // Item 0 takes every part of its category off.
    scene->checkClothIsDone(1, 3);
    for (const char* part : {"cloth_panda_cloth_h", "cloth_panda_cloth_q", "cloth_panda_cloth_b"}) {
        SCOPED_TRACE(part);
        auto* sprite = dynamic_cast<XFSprite*>(scene->node(part));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_NE(sprite->getSpriteFileName().find("panda_cloth03"), std::string::npos);
    }
    scene->checkClothIsDone(1, 0);
    EXPECT_FALSE(scene->node("cloth_panda_cloth_q")->isVisible());
    EXPECT_EQ(scene->getClothChoices()[0], "0");
    // The scene's back button leaves without saving the look.
    scene->onBackButtonClick(nullptr, nullptr);
    run(1.0);
    auto& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getString("pandaClothes", "unset"), "unset");
    EXPECT_FALSE(saved.getBool("p006Played", false));
}

TEST_F(PandaSceneGL, SavingWithoutDressingUpWritesFourZeros) {
    scene->saveGameDataWheFinish();
    auto& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getString("pandaClothes", ""), "0:0:0:0");
    EXPECT_EQ(saved.getInt("pandaHair", 99), -1) << "no style was chosen";
    EXPECT_EQ(saved.getInt("pandaBihuan", 99), 0);
    EXPECT_EQ(saved.getInt("pandaWenshen", 99), 0);
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kPanda);
}

}  // namespace
