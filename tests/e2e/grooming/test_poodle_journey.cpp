// The poodle's journey: from entering the scene through its eleven steps, the show stage and the
// dress-up to the album's "next", with non-zero choices, hearts per step in range and every key
// the pet house reads; reference images of the start, a mid step and the show stage.
#include "e2e/grooming/PoodlePlay.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "services/Common.h"

namespace {

using namespace poodle;


class PoodleJourney : public PoodleGL {
protected:
    explicit PoodleJourney(engine::Size frame = engine::Size(1363, 768)) : PoodleGL(frame) {}
    // Hearts paid while `play` runs: each step's row value (15 to 25) plus -5 to +5.
    template <class Play>
    int paid(Play play) {
        const int before = hearts();
        play();
        return hearts() - before;
    }
    void expectPaid(int step, int amount, int rowValue) {
        EXPECT_GE(amount, rowValue - 5) << "step " << step;
        EXPECT_LE(amount, rowValue + 5) << "step " << step;
    }
};

TEST_F(PoodleJourney, FromTheFirstCutToThePetHouse) {
    player.hold(0.2);
    EXPECT_TRUE(app.compareReference("start", app.screenImage(), 12));
    shot("01-start");

    // 1: scissors, paid by the check while the finger rests.
    expectPaid(1, paid([&] {
                   cutTufts();
                   player.hold(1.1);
               }),
               15);
    shot("02-cut");
    player.release();
    EXPECT_EQ(scene->getStep(), 2);

    expectPaid(2, paid([&] {
                   shavePatches();
                   player.hold(1.1);
               }),
               15);
    player.release();
    EXPECT_EQ(scene->getStep(), 3);

    // 3: the third brush fixes the colour.
    expectPaid(3, paid([&] {
                   dyeWith(2);
                   player.hold(1.1);
               }),
               25);
    EXPECT_EQ(scene->getDyeColour(), 2);
    shot("03-dyed");
    EXPECT_TRUE(app.compareReference("dyed", app.screenImage(), 12));
    player.release();
    EXPECT_EQ(scene->getStep(), 4);

    expectPaid(4, paid([&] {
                   soap();
                   player.hold(1.1);
               }),
               20);
    shot("04-soaped");
    player.release();
    EXPECT_EQ(scene->getStep(), 5);

    // 5: the rinse pays at the move that washes the last bubble.
    expectPaid(5, paid([&] { rinse(); }), 15);
    EXPECT_EQ(scene->soap().bubbleCount(), 0);
    player.release();
    EXPECT_EQ(scene->getStep(), 6);

    expectPaid(6, paid([&] { dry(); }), 15);
    shot("06-dried");
    player.release();
    EXPECT_EQ(scene->getStep(), 7);

    // 7: the second style, combed in.
    expectPaid(7, paid([&] { combStyle(1); }), 20);
    EXPECT_TRUE(scene->comb().isReached());
    shot("07-combed");
    player.release();
    EXPECT_EQ(scene->getStep(), 8);

    expectPaid(8, paid([&] {
                   curl();
                   player.hold(1.1);
               }),
               25);
    player.release();
    EXPECT_EQ(scene->getStep(), 9);

    // 9 and 10 on this window: only moves on the eye paint.
    makeUp(false, 2);
    player.release();
    expectPaid(9, paid([&] { tapNext(); }), 15);
    ASSERT_TRUE(waitStep(10));
    makeUp(true, 1);
    player.release();
    expectPaid(10, paid([&] { tapNext(); }), 15);
    EXPECT_EQ(scene->getStep(), 11);
    ASSERT_TRUE(player.waitUntil([&] { return scene->getClothDropArea() != nullptr; }, 600, "the dress-up"));
    EXPECT_EQ(scene->getEyeSkeleton()->getSkeleton()->skin()->name(), "2_3");
    scene->checkClothIsDone(1, 1);
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    player.hold(0.9);
    XFSprite* next = scene->album()->getSubSprite("next");
    player.tap(next);
    player.tap(next);
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("poodleHairIndex", -1), 1);
    EXPECT_EQ(saved.getInt("poodleHairSkin", -1), 2);
    EXPECT_EQ(saved.getInt("poodleYanying", -1), 2);
    EXPECT_EQ(saved.getInt("poodleYanjiemao", -1), 1);
    EXPECT_EQ(saved.getString("poodleClothes", ""), "1:0:0:0");
    EXPECT_TRUE(saved.getBool("p002Played", false));
    player.hold(0.35);
    EXPECT_TRUE(Loading::s_isLoading);
}

// The eye make-up on a wide window (every applicator move paints), the show stage, the dress-up
// and the save.
class PoodleJourneyWide : public PoodleJourney {
protected:
    PoodleJourneyWide() : PoodleJourney(engine::Size(2340, 1080)) {}
};

TEST_F(PoodleJourneyWide, FromTheEyeMakeUpToTheSavedLook) {
    // Steps 1 to 8 played with the third colour and the second style.
    scene->startAt(9, 2, 1);
    // 9 and 10: the third eyeshadow and the second eyelash, confirmed with the next button; the
    // hearts of both at the next button.
    makeUp(false, 2);
    player.release();
    shot("09-eyeshadow");
    expectPaid(9, paid([&] { tapNext(); }), 15);
    ASSERT_TRUE(waitStep(10));
    makeUp(true, 1);
    player.release();
    expectPaid(10, paid([&] { tapNext(); }), 15);
    EXPECT_EQ(scene->getStep(), 11);

    // 11: the show stage wears the make-up skin and the curled tail.
    XFSkeletonAnimation* eyes = scene->getEyeSkeleton();
    ASSERT_TRUE(player.waitUntil([&] { return scene->getAnimalLayer()->getParent() == scene->layer("layer_bg_show"); },
                                 240, "the show stage"));
    player.hold(1.2);
    shot("11-show");
    EXPECT_TRUE(app.compareReference("show", app.screenImage(), 12));
    EXPECT_EQ(eyes->getSkeleton()->skin()->name(), "2_3");
    EXPECT_TRUE(scene->node("ani_tail")->isVisible());
    EXPECT_FALSE(scene->node("fur_tail05")->isVisible());
    ASSERT_TRUE(player.waitUntil([&] { return scene->getClothDropArea() != nullptr; }, 300, "the dress-up"));

    // Dress-up: a free bag and shoes 1.
    scene->checkClothIsDone(1, 1);
    scene->checkClothIsDone(4, 1);
    EXPECT_TRUE(scene->node("cloth_poodle_shoeC")->isVisible());
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    player.hold(0.9);
    XFSprite* next = scene->album()->getSubSprite("next");
    player.tap(next);
    player.tap(next);
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    EXPECT_EQ(saved.getInt("poodleHairIndex", -1), 1);
    EXPECT_EQ(saved.getInt("poodleHairSkin", -1), 2);
    EXPECT_EQ(saved.getInt("poodleYanying", -1), 2);
    EXPECT_EQ(saved.getInt("poodleYanjiemao", -1), 1);
    EXPECT_EQ(saved.getString("poodleClothes", ""), "1:0:0:1");
    EXPECT_TRUE(saved.getBool("p002Played", false));
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kPoodle);
    player.hold(0.35);
    EXPECT_TRUE(Loading::s_isLoading);
}

}  // namespace
