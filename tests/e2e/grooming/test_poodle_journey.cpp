// The poodle's journey: from entering the scene through its eleven steps, the show stage and the
// dress-up to the album's "next" and the pet house running with the poodle on show, with non-zero
// choices, hearts per step in range and every key the pet house reads; reference images of the
// start, a mid step and the show stage. The steps are PoodleMoves::journey, which the whole-game
// journey plays too.
#include "app/P051.h"
#include "e2e/grooming/PoodlePlay.h"
#include "framework/nodes/XFLayer.h"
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
};

TEST_F(PoodleJourney, FromTheFirstCutToThePetHouse) {
    journey();
    ASSERT_FALSE(HasFatalFailure());

    // The pet house runs, with the poodle on show in its slot, wearing its picture.
    P051* house = nullptr;
    ASSERT_TRUE(player.waitUntil(
        [&] {
            engine::Scene* running = app.director()->getRunningScene();
            for (engine::Node* child : running ? running->getChildren() : std::vector<engine::Node*>())
                if (!house) house = dynamic_cast<P051*>(child);
            return house && house->isRunning() && !Loading::s_isLoading;
        },
        2400, "the pet house"));
    player.hold(3.0);
    int slot = 0;
    while (slot < P051::kShowPetSlots && P051::showPetGame(slot) != game_number::kPoodle) ++slot;
    ASSERT_LT(slot, P051::kShowPetSlots);
    XFLayer* shown = house->getSceneLayout()->getSubLayer("showPetLayer0" + std::to_string(slot + 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible()) << "the groomed poodle is on show";
    EXPECT_NE(dynamic_cast<XFSkeletonAnimation*>(shown->getChildByName("petSk")), nullptr);
    EXPECT_TRUE(XFUtils::fileExists(P051::showPetFile(game_number::kPoodle))) << "its picture";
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
    wear(1, 1);
    wear(4, 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(scene->node("cloth_poodle_shoeC")->isVisible());
    photoAndNext("1:0:0:1");
}

}  // namespace
