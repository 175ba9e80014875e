// ParrotPlay: the parrot played as a child would, from entering its scene to the album's "next"
// and the switch to the pet house, on a harness and a parrot scene that someone else made: the
// parrot's own journey test (its fixture's scene) or the whole-game journey (the scene the pet
// house's door led to). Colours and choices other than the first, the hearts per step, the wing
// step paid only on its fourth part, the saved look. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/SavedSettings.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P003.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/switcher/Loading.h"
#include "services/GameSaveData.h"
#include "support/GroomingFixture.h"

class ParrotPlay : public GroomingMoves<P003> {
public:
    using GroomingMoves<P003>::GroomingMoves;

    // The six long claws' boxes joined (the file's and the brush's sweep).
    static engine::Rect clawsBoxOf(P003* parrot) {
        const engine::Rect first = scripted::worldBox(parrot->clawStep(0).target());
        const engine::Rect last = scripted::worldBox(parrot->clawStep(P003::kClaws - 1).target());
        return engine::Rect(first.origin.x, first.origin.y, last.getMaxX() - first.origin.x, first.size.height);
    }
    engine::Rect clawsBox() const { return clawsBoxOf(scene); }

    // Every step from the bottle to the album's "next"; `beforeNext` runs once the dress-up's
    // photo is in the album strip, before "next" is tapped.
    void journey(const std::function<void()>& beforeNext = {}) {
        using engine::Node;
        using engine::Vec2;
        const engine::Rect visible = scene->visibleRect();
        EXPECT_GT(scripted::worldOf(scene->node("layer_scissors")).x, visible.getMaxX()) << "tools wait past the edge";
        EXPECT_FALSE(scene->node("layer_toolsPos")->isVisible());

        // 1: the bottle wets the belly feathers.
        Node* bottle = scene->node("layer_bottle");
        ASSERT_TRUE(waitReady(bottle, "the bottle"));
        shot("parrot-start");
        expectPaid(toolStep(
                       bottle, scripted::worldBox(scene->waterStep().target()),
                       [&] { return scene->waterStep().reached(0.9f); }, 40),
                   15, "bottle");
        EXPECT_EQ(scene->getStep(), 2);

        // 2: the scissors trim them.
        Node* scissors = scene->node("layer_scissors");
        ASSERT_TRUE(waitReady(scissors, "the scissors"));
        expectPaid(toolStep(
                       scissors, scripted::worldBox(scene->hairStep().target()),
                       [&] { return scene->hairStep().reached(0.9f); }, 60),
                   15, "scissors");
        EXPECT_EQ(scene->getStep(), 3);

        // 3: the third style is dragged out and combed in.
        Node* style = scene->node("hairstyle03");
        ASSERT_TRUE(waitReady(scene->node("layer_sidebar_hairstyle"), "the hairstyle sidebar"));
        run(0.6);
        int before = hearts();
        dragItem(style);
        EXPECT_TRUE(scene->comb()->isVisible());
        Node* head = scene->node("touch_layer_head");
        for (int i = 0; i < 12 && scene->getStep() == 3; ++i) {
            sweepWith(scene->comb(), scripted::worldBox(head), 20,
                      [&] { return scene->node("Parrot_head_color03")->getOpacity() == 255; });
            if (scene->node("Parrot_head_color03")->getOpacity() == 255) break;
        }
        EXPECT_EQ(scene->node("Parrot_head_color03")->getOpacity(), 255);
        EXPECT_EQ(scene->node("Parrot_head_F")->getOpacity(), 0);
        player.release();
        expectPaid(hearts() - before, 25, "comb");
        EXPECT_EQ(scene->getHairIndex(), 2);
        EXPECT_EQ(scene->getStep(), 4);

        // 4: glitter over the third style.
        Node* glitter = scene->node("spray_light");
        ASSERT_TRUE(waitReady(glitter, "the glitter spray"));
        EXPECT_EQ(scene->glitterStep().target(), scene->node("Parrot_head_light03"));
        expectPaid(toolStep(
                       glitter, scripted::worldBox(scene->glitterStep().target()),
                       [&] { return scene->glitterStep().reached(0.9f); }, 28),
                   20, "glitter");
        EXPECT_EQ(scene->getStep(), 5);

        // 5: the six claws are filed.
        Node* file = scene->node("file");
        ASSERT_TRUE(waitReady(file, "the file"));
        auto filed = [&] {
            int left = 0, initial = 0;
            for (int j = 0; j < P003::kClaws; ++j) {
                left += static_cast<int>((1 - scene->clawStep(j).progress()) * scene->clawStep(j).initialCount());
                initial += scene->clawStep(j).initialCount();
            }
            return 1 - static_cast<float>(left) / initial >= 0.9f;
        };
        expectPaid(toolStep(file, clawsBox(), filed, 24), 15, "file");
        EXPECT_EQ(scene->getStep(), 6);
        shot("parrot-mid");

        // 6: the fourth polish colour on all six claws.
        ASSERT_TRUE(waitReady(scene->node("layer_sidebar_nail"), "the nail sidebar"));
        run(0.6);
        before = hearts();
        dragItem(scene->node("polish_pen04"));
        EXPECT_TRUE(scene->brush()->isVisible());
        EXPECT_EQ(scene->getPolishColour(), 3);
        auto polished = [&] {
            int painted = 0, initial = 0;
            for (int j = 0; j < P003::kClaws; ++j) {
                MaskStep& s = scene->polishStep(3, j);
                painted += static_cast<int>(std::max(0.0f, s.progress()) * s.initialCount());
                initial += s.initialCount();
            }
            return static_cast<float>(painted) / initial >= 0.92f;
        };
        sweepWith(scene->brush(), clawsBox(), 24, polished);
        EXPECT_TRUE(polished());
        player.hold(1.1);
        player.release();
        expectPaid(hearts() - before, 15, "polish");
        EXPECT_EQ(scene->getStep(), 7);

        // 7: four wing parts in four colours; only the fourth pays.
        const int colours[] = {1, 4, 2, 5};
        before = hearts();
        for (int p = 0; p < P003::kWingParts; ++p) {
            SCOPED_TRACE(p + 1);
            ASSERT_TRUE(
                player.waitUntil([&] { return scene->getWingPart() == p && ready(scene->node("layer_sidebar_spray")); },
                                 600, "the spray sidebar"));
            run(0.6);
            dragItem(scene->node(("spray0" + std::to_string(colours[p] + 1)).c_str()));
            EXPECT_EQ(scene->getSprayColour(), colours[p]);
            MaskStep& wing = scene->wingStep(p, colours[p]);
            Node* part = scene->node("Parrot_wing02_0" + std::to_string(p + 1));
            sweepWith(scene->colourSpray(), scripted::worldBox(part), 20, [&] { return wing.reached(0.92f); });
            EXPECT_TRUE(wing.reached(0.9f));
            player.hold(1.1);
            if (p < 3) {
                EXPECT_EQ(hearts(), before) << "no hearts before the fourth part";
            }
            player.release();
        }
        expectPaid(hearts() - before, 20, "wings");
        EXPECT_EQ(scene->getWingColours(), (std::vector<std::string>{"1", "4", "2", "5"}));

        // 8: the second tail, tapped.
        ASSERT_TRUE(player.waitUntil([&] { return scene->getStep() == 8; }, 300, "step 8"));
        Node* tails = scene->node("layer_sidebar_tailstyle");
        ASSERT_TRUE(waitReady(tails, "the tail sidebar"));
        player.tap(tails->getChildByName("Parrot_tail02"));
        EXPECT_EQ(scene->getTail(), 1);
        EXPECT_TRUE(scene->getNextButton()->isVisible());
        expectPaid(pressNext(), 25, "tail");
        EXPECT_EQ(scene->getStep(), 9);

        // 9 and 10: the fifth eyeshadow, the third eyelash.
        for (int lash = 0; lash < 2; ++lash) {
            SCOPED_TRACE(lash ? "eyelash" : "eyeshadow");
            Node* sidebar = scene->node(lash ? "layer_sidebar_eyelash" : "layer_sidebar_eyeshadow");
            ASSERT_TRUE(waitReady(sidebar, "the eye sidebar", 600));
            run(0.6);
            const int n = lash ? 2 : 4;
            dragItem(scene->node(lash ? "eyelash_box03" : "eyeshadow_box05"));
            Node* tool = scene->applicator(lash == 1, n);
            EXPECT_TRUE(tool->isVisible());
            MaskStep& target = lash ? scene->eyelashStep(n) : scene->eyeshadowStep(n);
            sweepWith(tool, scripted::worldBox(target.target()), 30, [&] { return target.progress() > 0.3f; });
            player.release();
            expectPaid(pressNext(), 15, "eye make-up");
        }
        EXPECT_EQ(scene->getEyeshadow(), 4);
        EXPECT_EQ(scene->getEyelash(), 2);
        EXPECT_EQ(scene->getStep(), 11);

        // 11: the show stage; the eye skeleton wears both choices.
        ASSERT_TRUE(player.waitUntil([&] { return scene->node("layer_bg_show")->isVisible(); }, 300, "the show"));
        run(1.2);
        shot("parrot-show");
        XFSkeletonAnimation* eyes = scene->skeleton("ani_parrot_eye");
        EXPECT_TRUE(eyes->isVisible());
        ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 400, "the dress-up"));
        // A free item of the first category (priced ones only tried on are saved as "0").
        const int freeItem = GroomingMoves<P003>::freeItem(game_number::kParrot, 1);
        wear(1, freeItem);
        wear(3, 2);
        EXPECT_TRUE(scene->node("cloth_parrot_clothA")->isVisible());
        EXPECT_TRUE(scene->node("cloth_parrot_necklaceB")->isVisible());

        nextThroughAlbum(beforeNext);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto& saved = engine::SavedSettings::getInstance();
        EXPECT_EQ(saved.getInt("parrotHairIndex", -9), 2);
        EXPECT_EQ(saved.getInt("parrotZhijia", -9), 3);
        EXPECT_EQ(saved.getString("parrotYumao", ""), "1:4:2:5");
        EXPECT_EQ(saved.getInt("parrotTail", -9), 1);
        EXPECT_EQ(saved.getInt("parrotYanying", -9), 4);
        EXPECT_EQ(saved.getInt("parrotYanjiemao", -9), 2);
        const std::vector<std::string> clothes = GameSaveData::getInstance()->getParrotClothes();
        ASSERT_EQ(clothes.size(), 4u);
        EXPECT_EQ(clothes[0], std::to_string(freeItem));
        EXPECT_TRUE(saved.getBool("p003Played", false));
        EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kParrot);
        run(0.35);
        EXPECT_TRUE(Loading::s_isLoading) << "on the way to the pet house";
    }
};
