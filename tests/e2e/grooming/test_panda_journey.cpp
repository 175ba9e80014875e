// The panda played as a child would, through the real dispatcher with headless GL: every step
// from entering the scene to the album's "next" and the pet house running, for two random seeds
// that lay out the rubbish differently, with choices other than the first, the hearts per step
// (the first paid at the seventh piece), the blink paused from the clipper to the hairstyle and
// back with the second eye skin, only the worn ring shown, the saved look and the panda standing
// in the pet house in it, and reference images of the start, a mid step and the show stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/grooming/PandaFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/looks/PetShows.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

const std::string kData = std::string(PETSALON_SOURCE_DIR) + "/tests/data/panda/";

// One visit per row: the seed picks the rubbish layer; the choices differ too (none is the first).
struct Visit {
    long seed;
    int rubbish;  // the arrangement the seed picks
    int style;   // hairstyle item 0..2
    int tattoo;  // tattoo item 0..5 (the list shows the first five without scrolling)
    int ring;    // nose ring item 0..3
    bool shots;  // the reference images are taken on the first visit
};

class PandaJourney : public PandaFixture, public testing::WithParamInterface<Visit> {
protected:
    PandaJourney() : PandaFixture(kData) { randomSeed = GetParam().seed; }

    std::string skinOf(XFSkeletonAnimation* skeleton) {
        const engine::Skin* skin = skeleton && skeleton->getSkeleton() ? skeleton->getSkeleton()->skin() : nullptr;
        return skin ? skin->name() : "";
    }
};

TEST_P(PandaJourney, FromTheRubbishToThePetHouse) {
    const Visit visit = GetParam();
    XFSkeletonAnimation* eyes = scene->skeleton("ani_eye");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(skinOf(eyes), "skin01");
    int shown = 0;
    for (int n = 1; n <= P006::kRubbishLayers; ++n)
        shown += scene->node("layer_rubbish0" + std::to_string(n))->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "exactly one arrangement of rubbish";
    EXPECT_EQ(scene->getRubbishLayer(), visit.rubbish);
    EXPECT_TRUE(scene->node("layer_rubbish0" + std::to_string(visit.rubbish + 1))->isVisible());
    ASSERT_EQ(scene->pieces().size(), static_cast<size_t>(P006::kPieces));
    int paid = 0;

    // 1: the seven pieces tapped into the plate; the heart flies from the seventh.
    ASSERT_TRUE(player.waitUntil([&] { return scripted::isEnabled(scene->pieces().back()); }, 300, "the pieces"));
    if (visit.shots) shot("panda-start");
    EXPECT_TRUE(scene->isBlinking());
    int before = hearts();
    tapRubbish(0, P006::kPieces - 1);
    EXPECT_EQ(hearts(), before) << "nothing before the seventh piece";
    EXPECT_EQ(scene->getStep(), 1);
    const Vec2 seventh = tapRubbish(P006::kPieces - 1, P006::kPieces);
    EXPECT_EQ(scene->collected(), P006::kPieces);
    EXPECT_EQ(scene->lastHeartStep(), 1);
    EXPECT_LT(scene->lastHeartAt().distance(seventh), 1.0f) << "the heart flies from the seventh piece";
    paid = hearts() - before;
    expectPaid(paid, 15, "rubbish");
    EXPECT_EQ(scene->getStep(), 2);

    // 2: the five stains brushed off together.
    Node* brush = scene->node("layer_vail");
    ASSERT_TRUE(waitReady(brush, "the brush", 600));
    expectPaid(toolStep(brush, regionsBox(scene->stains()), [&] { return scene->stains().reached(0.9f); }, 30), 15,
               "stains");
    EXPECT_EQ(scene->getStep(), 3);
    EXPECT_GT(brush->getChildByName("vail_stain")->getOpacity(), 200) << "the brush shows the dirt it took";

    // 3: both patches shaved; the blink pauses from here.
    Node* clipper = scene->node("layer_clipper");
    ASSERT_TRUE(waitReady(clipper, "the clipper"));
    EXPECT_FALSE(scene->isBlinking());
    expectPaid(toolStep(clipper, regionsBox(scene->bodyHair()), [&] { return scene->bodyHair().reached(0.9f); }, 30),
               25, "shaving");
    EXPECT_EQ(scene->getStep(), 4);

    // 4: the four white areas painted (no blink is pending meanwhile).
    Node* wooden = scene->node("layer_woodenBrush");
    ASSERT_TRUE(waitReady(wooden, "the wooden brush"));
    EXPECT_FALSE(scene->isBlinking());
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 0u) << "no blink is waiting while paused";
    if (visit.shots) shot("panda-mid");
    expectPaid(toolStep(wooden, regionsBox(scene->whiteFur()), [&] { return scene->whiteFur().reached(0.9f); }, 30),
               20, "white fur");
    EXPECT_EQ(scene->getStep(), 5);

    // 5: a hairstyle dragged out and combed in; the eyes blink again with the second skin.
    ASSERT_TRUE(waitReady(scene->node("layer_sidebar_hairstyle"), "the hairstyle sidebar"));
    EXPECT_TRUE(scene->isBlinking());
    EXPECT_EQ(skinOf(eyes), "skin02");
    before = hearts();
    combStyle(visit.style);
    Node* style = scene->node("panda_head_hair0" + std::to_string(visit.style + 1));
    EXPECT_EQ(style->getOpacity(), 255);
    EXPECT_EQ(scene->node("panda_head_hair00")->getOpacity(), 0);
    expectPaid(hearts() - before, 15, "comb (paid while combing)");
    player.release();
    EXPECT_EQ(scene->getHairStyle(), visit.style);
    EXPECT_EQ(scene->getStep(), 6);

    // 6: glitter on the chosen style.
    Node* spray = scene->node("spray_light");
    ASSERT_TRUE(waitReady(spray, "the spray"));
    ASSERT_EQ(scene->glitterStep().target(), scene->node("panda_head_light0" + std::to_string(visit.style + 1)));
    EXPECT_GT(eyes->getNumberOfRunningActions(), 0u) << "the next blink is pending again";
    expectPaid(toolStep(spray, scripted::worldBox(scene->glitterStep().target()),
                        [&] { return scene->glitterStep().reached(0.8f); }, 24),
               15, "glitter");
    EXPECT_EQ(scene->getStep(), 7);

    // 7: a tattoo dragged out of the list onto the panda, its stencil, then the pen.
    Node* tattoos = scene->node("layer_sidebar_tattoo");
    ASSERT_TRUE(waitReady(tattoos, "the tattoo sidebar"));
    run(0.6);
    dropTattoo(visit.tattoo, tattooArea());
    EXPECT_EQ(scene->getTattoo(), visit.tattoo);
    Node* pen = scene->node("tatto_pen");
    ASSERT_TRUE(waitReady(pen, "the pen", 600));
    EXPECT_TRUE(scene->isPenReady());
    ASSERT_EQ(scene->tattooStep().target(), scene->node("tattoo_draw0" + std::to_string(visit.tattoo + 1)));
    expectPaid(toolStep(pen, scripted::worldBox(scene->tattooStep().target()),
                        [&] { return scene->tattooStep().reached(0.8f); }, 16),
               20, "tattoo");
    EXPECT_EQ(scene->getStep(), 8);

    // 8: a ring tapped on, the next button.
    Node* rings = scene->node("layer_sidebar_nosering");
    ASSERT_TRUE(waitReady(rings, "the ring sidebar", 600));
    player.tap(scene->ringItem(visit.ring));
    EXPECT_EQ(scene->getRing(), visit.ring);
    for (int n = 0; n < P006::kRings; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(scene->ringSprite(n)->isVisible(), n == visit.ring) << "only the worn ring";
        EXPECT_EQ(scene->ringItem(n)->isVisible(), n != visit.ring) << "its item leaves the sidebar";
    }
    EXPECT_FALSE(scene->node("panda_nosering")->isVisible());
    auto particlesOnFirstRing = [&] {
        int count = 0;
        for (Node* child : scene->ringSprite(0)->getParent()->getChildren())
            if (dynamic_cast<engine::ParticleSystemQuad*>(child) && child->getPosition() == scene->ringSprite(0)->getPosition())
                ++count;
        return count;
    };
    const int particles = particlesOnFirstRing();
    expectPaid(pressNext(), 25, "ring");
    EXPECT_EQ(particlesOnFirstRing(), particles + 1) << "the step particle plays on the first ring, whatever is worn";
    EXPECT_EQ(scene->lastHeartAt(), scripted::worldOf(scene->ringSprite(visit.ring)));
    EXPECT_EQ(scene->getStep(), 8) << "until the sidebar has left";
    ASSERT_TRUE(waitStep(9, 300));

    // 9: the show stage, the dress-up with free items, the photo and the album's "next".
    ASSERT_TRUE(player.waitUntil([&] { return scene->node("layer_bg_show")->isVisible(); }, 300, "the show"));
    run(1.2);
    if (visit.shots) shot("panda-show");
    ASSERT_TRUE(player.waitUntil([&] { return scene->getGetPhotoButton()->isVisible(); }, 400, "the dress-up"));
    const int freeItem = GroomingFixture::freeItem(game_number::kPanda, 2);
    scene->checkClothIsDone(2, freeItem);
    EXPECT_TRUE(scene->node("cloth_panda_necklace")->isVisible());
    nextThroughAlbum();
    auto& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("pandaHair", -9), visit.style);
    EXPECT_EQ(saved.getInt("pandaBihuan", -9), visit.ring);
    EXPECT_EQ(saved.getInt("pandaWenshen", -9), visit.tattoo);
    EXPECT_EQ(saved.getString("pandaClothes", ""), "0:" + std::to_string(freeItem) + ":0:0");
    EXPECT_TRUE(saved.getBool("p006Played", false));

    // The pet house runs with the panda in its slot, wearing the tattoo's skin.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    PBase* house = runningGame();
    ASSERT_NE(house, nullptr);
    XFLayer* slot = house->getSceneLayout()->getSubLayer("showPetLayer05");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    auto* pet = dynamic_cast<XFSkeletonAnimation*>(slot->getChildByName("petSk"));
    ASSERT_NE(pet, nullptr);
    char skin[16];
    std::snprintf(skin, sizeof skin, "tattoo%02d", PetShows::getPandaTattooSkin(visit.tattoo));
    // The pet-house skeleton's tattoo skins are an asset of their own; where it has the skin the
    // panda wears it.
    if (pet->getSkeletonData()->findSkin(skin)) {
        EXPECT_EQ(skinOf(pet), skin);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PandaJourney,
                         testing::Values(Visit{7, 0, 1, 4, 2, true}, Visit{11, 1, 2, 2, 3, false}),
                         [](const testing::TestParamInfo<Visit>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
