// PandaPlay: the panda played as a child would, from the rubbish to the album's "next", on a
// harness and a panda scene that someone else made: the panda's own journey test (its fixture's
// scene) or the whole-game journey (the scene the pet house's door led to). The rubbish is the
// arrangement the running scene shows, whatever seed picked it; the hairstyle, tattoo and ring are
// the chosen ones (none the first by default). The hearts per step (the first paid at the seventh
// piece), the blink paused from the clipper to the hairstyle and back with the second eye skin,
// only the worn ring shown, the saved look. Header-only.
//
// The panda's own moves (the boxes of the regions a tool works together, the rubbish tapped piece
// by piece, a tattoo dragged onto the panda, a style combed in) are static here on any panda
// moves, so that the panda's scene tests (PandaFixture) play them with their own player.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/SavedSettings.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P006.h"
#include "support/GroomingFixture.h"

class PandaPlay : public GroomingMoves<P006> {
public:
    using GroomingMoves<P006>::GroomingMoves;
    using Moves = GroomingMoves<P006>;

    // The choices made on the way (none is the first).
    int style = 1;   // hairstyle item 0..2
    int tattoo = 4;  // tattoo item 0..5 (the list shows the first five without scrolling)
    int ring = 2;    // nose ring item 0..3

    // The skin a skeleton wears ("" when none).
    static std::string skinOf(XFSkeletonAnimation* skeleton) {
        const engine::Skin* skin = skeleton && skeleton->getSkeleton() ? skeleton->getSkeleton()->skin() : nullptr;
        return skin ? skin->name() : "";
    }
    // The world boxes of a region set's targets joined.
    static engine::Rect regionsBox(RegionSet& regions) {
        engine::Rect box;
        for (int n = 0; n < regions.size(); ++n) {
            const engine::Rect r = scripted::worldBox(regions.at(n).target());
            box = n == 0 ? r : box.unionWithRect(r);
        }
        return box;
    }
    // Taps the pieces `from` to `to` - 1 of the chosen rubbish layer; answers the world place of
    // the last one as it was tapped.
    static engine::Vec2 tapRubbish(Moves& m, int from, int to) {
        engine::Vec2 last;
        for (int n = from; n < to; ++n) {
            engine::Node* piece = m.scene->pieces()[static_cast<size_t>(n)];
            last = scripted::worldOf(piece);
            m.player.tap(piece);
            m.run(0.1);
        }
        return last;
    }
    // Drags tattoo item n out of the list to the left, then to `to` (world), and lets go.
    static void dropTattoo(Moves& m, int n, const engine::Vec2& to) {
        m.dragItem(m.scene->tattooItem(n));
        m.player.maxStep = 20;
        m.player.moveFingerTo(to);
        m.player.release();
    }
    // Drags hairstyle item n out of its sidebar (the comb appears) and combs until the style is
    // opaque; the finger stays down.
    static void combStyle(Moves& m, int n) {
        engine::Node* styles = m.scene->node("layer_sidebar_hairstyle");
        ASSERT_TRUE(m.waitReady(styles, "the hairstyle sidebar"));
        m.run(0.6);
        m.dragItem(styles->getChildByName("hairstyle0" + std::to_string(n + 1)));
        ASSERT_TRUE(m.scene->comb()->isVisible());
        engine::Node* chosen = m.scene->node("panda_head_hair0" + std::to_string(n + 1));
        for (int i = 0; i < 12 && chosen->getOpacity() < 255; ++i)
            m.sweepWith(m.scene->comb(), scripted::worldBox(chosen), 20, [&] { return chosen->getOpacity() == 255; });
    }
    // The middle of the tattoo's drop area.
    static engine::Vec2 tattooArea(P006* panda) {
        const engine::Rect box = scripted::worldBox(panda->node("touch_layer_tatoo"));
        return engine::Vec2(box.getMidX(), box.getMidY());
    }

    // Every step from the rubbish to the album's "next" and the saved look; `beforeNext` runs once
    // the dress-up's photo is in the album strip, before "next" is tapped.
    void journey(const std::function<void()>& beforeNext = {}) {
        using engine::Node;
        using engine::Vec2;
        XFSkeletonAnimation* eyes = scene->skeleton("ani_eye");
        ASSERT_NE(eyes, nullptr);
        EXPECT_EQ(skinOf(eyes), "skin01");
        // The arrangement shown is the scene's choice (the seed is the caller's business).
        int shown = 0, visible = -1;
        for (int n = 0; n < P006::kRubbishLayers; ++n) {
            if (!scene->node("layer_rubbish0" + std::to_string(n + 1))->isVisible()) continue;
            ++shown;
            visible = n;
        }
        EXPECT_EQ(shown, 1) << "exactly one arrangement of rubbish";
        EXPECT_EQ(scene->getRubbishLayer(), visible) << "the pieces are those of the arrangement shown";
        ASSERT_EQ(scene->pieces().size(), static_cast<size_t>(P006::kPieces));
        for (Node* piece : scene->pieces()) {
            ASSERT_NE(piece, nullptr);
            EXPECT_TRUE(piece->getParent() &&
                        piece->getParent() == scene->node("layer_rubbish0" + std::to_string(visible + 1)))
                << "a piece of the arrangement shown";
        }

        // 1: the seven pieces tapped into the plate; the heart flies from the seventh.
        ASSERT_TRUE(player.waitUntil([&] { return scripted::isEnabled(scene->pieces().back()); }, 300, "the pieces"));
        shot("panda-start");
        EXPECT_TRUE(scene->isBlinking());
        int before = hearts();
        tapRubbish(*this, 0, P006::kPieces - 1);
        EXPECT_EQ(hearts(), before) << "nothing before the seventh piece";
        EXPECT_EQ(scene->getStep(), 1);
        const Vec2 seventh = tapRubbish(*this, P006::kPieces - 1, P006::kPieces);
        EXPECT_EQ(scene->collected(), P006::kPieces);
        EXPECT_EQ(scene->lastHeartStep(), 1);
        EXPECT_LT(scene->lastHeartAt().distance(seventh), 1.0f) << "the heart flies from the seventh piece";
        expectPaid(hearts() - before, 15, "rubbish");
        EXPECT_EQ(scene->getStep(), 2);

        // 2: the five stains brushed off together.
        Node* brush = scene->node("layer_vail");
        ASSERT_TRUE(waitReady(brush, "the brush", 600));
        expectPaid(toolStep(brush, regionsBox(scene->stains()), [&] { return scene->stains().reached(0.9f); }, 30),
                   15, "stains");
        EXPECT_EQ(scene->getStep(), 3);
        EXPECT_GT(brush->getChildByName("vail_stain")->getOpacity(), 200) << "the brush shows the dirt it took";

        // 3: both patches shaved; the blink pauses from here.
        Node* clipper = scene->node("layer_clipper");
        ASSERT_TRUE(waitReady(clipper, "the clipper"));
        EXPECT_FALSE(scene->isBlinking());
        expectPaid(
            toolStep(clipper, regionsBox(scene->bodyHair()), [&] { return scene->bodyHair().reached(0.9f); }, 30), 25,
            "shaving");
        EXPECT_EQ(scene->getStep(), 4);

        // 4: the four white areas painted (no blink is pending meanwhile).
        Node* wooden = scene->node("layer_woodenBrush");
        ASSERT_TRUE(waitReady(wooden, "the wooden brush"));
        EXPECT_FALSE(scene->isBlinking());
        EXPECT_EQ(eyes->getNumberOfRunningActions(), 0u) << "no blink is waiting while paused";
        shot("panda-mid");
        expectPaid(
            toolStep(wooden, regionsBox(scene->whiteFur()), [&] { return scene->whiteFur().reached(0.9f); }, 30), 20,
            "white fur");
        EXPECT_EQ(scene->getStep(), 5);

        // 5: a hairstyle dragged out and combed in; the eyes blink again with the second skin.
        ASSERT_TRUE(waitReady(scene->node("layer_sidebar_hairstyle"), "the hairstyle sidebar"));
        EXPECT_TRUE(scene->isBlinking());
        EXPECT_EQ(skinOf(eyes), "skin02");
        before = hearts();
        combStyle(*this, style);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        Node* combed = scene->node("panda_head_hair0" + std::to_string(style + 1));
        EXPECT_EQ(combed->getOpacity(), 255);
        EXPECT_EQ(scene->node("panda_head_hair00")->getOpacity(), 0);
        expectPaid(hearts() - before, 15, "comb (paid while combing)");
        player.release();
        EXPECT_EQ(scene->getHairStyle(), style);
        EXPECT_EQ(scene->getStep(), 6);

        // 6: glitter on the chosen style.
        Node* spray = scene->node("spray_light");
        ASSERT_TRUE(waitReady(spray, "the spray"));
        ASSERT_EQ(scene->glitterStep().target(), scene->node("panda_head_light0" + std::to_string(style + 1)));
        // A blink plays for 0.3 s with nothing pending; its end queues the next one.
        EXPECT_TRUE(eyes->getNumberOfRunningActions() > 0 || !eyes->isSkeletonAniCompleted(0))
            << "the eyes blink again: a blink plays or the next is pending";
        expectPaid(toolStep(spray, scripted::worldBox(scene->glitterStep().target()),
                            [&] { return scene->glitterStep().reached(0.8f); }, 24),
                   15, "glitter");
        EXPECT_EQ(scene->getStep(), 7);

        // 7: a tattoo dragged out of the list onto the panda, its stencil, then the pen.
        Node* tattoos = scene->node("layer_sidebar_tattoo");
        ASSERT_TRUE(waitReady(tattoos, "the tattoo sidebar"));
        run(0.6);
        dropTattoo(*this, tattoo, tattooArea(scene));
        EXPECT_EQ(scene->getTattoo(), tattoo);
        Node* pen = scene->node("tatto_pen");
        ASSERT_TRUE(waitReady(pen, "the pen", 600));
        EXPECT_TRUE(scene->isPenReady());
        ASSERT_EQ(scene->tattooStep().target(), scene->node("tattoo_draw0" + std::to_string(tattoo + 1)));
        expectPaid(toolStep(pen, scripted::worldBox(scene->tattooStep().target()),
                            [&] { return scene->tattooStep().reached(0.8f); }, 16),
                   20, "tattoo");
        EXPECT_EQ(scene->getStep(), 8);

        // 8: a ring tapped on, the next button.
        Node* rings = scene->node("layer_sidebar_nosering");
        ASSERT_TRUE(waitReady(rings, "the ring sidebar", 600));
        player.tap(scene->ringItem(ring));
        EXPECT_EQ(scene->getRing(), ring);
        for (int n = 0; n < P006::kRings; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(scene->ringSprite(n)->isVisible(), n == ring) << "only the worn ring";
            EXPECT_EQ(scene->ringItem(n)->isVisible(), n != ring) << "its item leaves the sidebar";
        }
        EXPECT_FALSE(scene->node("panda_nosering")->isVisible());
        auto particlesOnFirstRing = [&] {
            int count = 0;
            for (Node* child : scene->ringSprite(0)->getParent()->getChildren())
                if (dynamic_cast<engine::ParticleSystemQuad*>(child) &&
                    child->getPosition() == scene->ringSprite(0)->getPosition())
                    ++count;
            return count;
        };
        const int particles = particlesOnFirstRing();
        expectPaid(pressNext(), 25, "ring");
        EXPECT_EQ(particlesOnFirstRing(), particles + 1) << "the step particle plays on the first ring, whatever is worn";
        EXPECT_EQ(scene->lastHeartAt(), scripted::worldOf(scene->ringSprite(ring)));
        EXPECT_EQ(scene->getStep(), 8) << "until the sidebar has left";
        ASSERT_TRUE(waitStep(9, 300));

        // 9: the show stage, the dress-up with free items, the photo and the album's "next".
        ASSERT_TRUE(player.waitUntil([&] { return scene->node("layer_bg_show")->isVisible(); }, 300, "the show"));
        run(1.2);
        shot("panda-show");
        ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 400, "the dress-up"));
        const int freeItem = Moves::freeItem(game_number::kPanda, 2);
        wear(2, freeItem);
        EXPECT_TRUE(scene->node("cloth_panda_necklace")->isVisible());
        nextThroughAlbum(beforeNext);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto& saved = engine::SavedSettings::getInstance();
        EXPECT_EQ(saved.getInt("pandaHair", -9), style);
        EXPECT_EQ(saved.getInt("pandaBihuan", -9), ring);
        EXPECT_EQ(saved.getInt("pandaWenshen", -9), tattoo);
        EXPECT_EQ(saved.getString("pandaClothes", ""), "0:" + std::to_string(freeItem) + ":0:0");
        EXPECT_TRUE(saved.getBool("p006Played", false));
    }
};
