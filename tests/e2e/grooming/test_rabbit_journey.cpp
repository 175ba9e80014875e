// The rabbit groomed as a child plays it, with headless GL through the real dispatcher: from the
// switch to game 1 that the pet house's first door makes, through the nine steps (scissors, soap
// ball, shower, drier, clipper, spray, the first tattoo pen, two lenses, the show and the
// dress-up with a free bag), the camera and the album's "next", back to the pet house, where the
// rabbit is on show. Non-zero choices everywhere; the hearts of every step in range,
// the voices heard on the way, and the stage against reference images at the start, after the cut
// and on the show stage; on the normal window, a wide one and a narrow one.
#include <gtest/gtest.h>

#include "app/P051.h"
#include "e2e/grooming/RabbitFixture.h"
#include "engine/io/SavedSettings.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/nodes/XFLayer.h"
#include "services/GameSaveData.h"

namespace {

using namespace rabbit;

// The window the journey is played on: the players read every place from the nodes and the
// visible rectangle. The reference images are of the normal window.
struct Window {
    const char* name;
    engine::Size frame;
    bool shots;
};

class RabbitJourney : public RabbitFixture, public testing::WithParamInterface<Window> {
protected:
    RabbitJourney() : RabbitFixture(GetParam().frame) { takeShots = GetParam().shots; }
};

TEST_P(RabbitJourney, FromThePetHouseDoorThroughTheNineStepsBackToThePetHouse) {
    auto& saved = engine::SavedSettings::getInstance();
    const int start = hearts();
    ASSERT_TRUE(enterFromDoor());
    EXPECT_TRUE(scene->isBlinking());
    // The shower head hangs from its top: parked, all of it waits above the window.
    EXPECT_GE(box("ani_nozzle").getMinY(), scene->visibleRect().getMaxY());
    shot("rabbit_start");

    // 1 and 2: the long fur cut, the rabbit soaped in the bathroom.
    cut(Release::AfterCheck);
    ASSERT_FALSE(HasFatalFailure());
    run(1.3);  // the scissors have gone; the cut coat shows before the dip to the bathroom
    shot("rabbit_cut");
    soap(Release::AfterCheck);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(n("layer_bg_bathroom")->isVisible());
    EXPECT_FALSE(n("layer_bg")->isVisible());
    EXPECT_FALSE(n("rabbit_body01_hair02")->isVisible());
    EXPECT_TRUE(n("rabbit_body01_hair03")->isVisible());

    // 3: the rinse pays once at most ten bubbles are left and moves on with none.
    const int leftAtHearts = rinse();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(leftAtHearts, 0);
    EXPECT_LE(leftAtHearts, P001::kRinseHeartsAtMost);

    // 4 to 6: dried, shaved back in the main room, dyed; the eyes change with the dye.
    dry();
    ASSERT_FALSE(HasFatalFailure());
    shave(Release::AfterCheck);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(n("layer_bg")->isVisible());
    EXPECT_FALSE(n("layer_bg_bathroom")->isVisible());
    spray();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitStep(7));
    EXPECT_EQ(scene->getEyeSkeleton()->getSkeleton()->skin()->name(), "skin02");
    EXPECT_EQ(n("rabbit_mouse02")->getOpacity(), 255);

    // 7: the first pen's tattoo, saved as soon as it is done.
    tattoo(0, Release::AfterCheck);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(saved.getInt("rabbitTaiji", 0), 1);
    EXPECT_TRUE(n("tattoo_01")->isVisible());

    // 8: the second lens on the left eye, the third on the right, confirmed with the next button.
    lens(2, "L");
    lens(3, "R");
    EXPECT_EQ(scene->getLensChoices()[0], 2);
    EXPECT_EQ(scene->getLensChoices()[1], 3);
    EXPECT_FALSE(n("contactlenses02_L")->isVisible()) << "a lens in use stays out of the sidebar";
    paid[8] = pressNext();
    EXPECT_EQ(scene->getStep(), 9);

    // 9: the show stage, then the dress-up with the first bag (free).
    ASSERT_TRUE(player.waitUntil([&] { return scene->getAnimalLayer()->getParent() == scene->layer("layer_bg_show"); },
                                 300, "the show stage"));
    run(1.2);
    shot("rabbit_show");
    ASSERT_TRUE(waitDressUp());
    EXPECT_TRUE(n("rabbit_body02_front")->isVisible());
    run(0.5);
    wear(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(n("cloth_rabbit_bag")->isVisible());
    EXPECT_EQ(scene->getClothChoices()[0], "1");

    for (const char* voice : kVoices) EXPECT_TRUE(heard(voice)) << voice;
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        expectPaid(paid[step], kHearts[step - 1], "hearts");
    }
    int sum = 0;
    for (const auto& [step, amount] : paid) sum += amount;
    EXPECT_EQ(hearts() - start, sum) << "no hearts outside the steps";

    // Nothing of the look but the tattoo is saved before the album's "next".
    EXPECT_FALSE(saved.getBool("p001Played", false));
    EXPECT_EQ(saved.getInt("rabbitMeitongL", 0), 0);
    takePhoto();
    ASSERT_FALSE(HasFatalFailure());
    dressUp().tapAlbumNext();
    EXPECT_TRUE(saved.getBool("p001Played", false));
    EXPECT_EQ(saved.getInt("rabbitTaiji", 0), 1);
    EXPECT_EQ(saved.getInt("rabbitMeitongL", 0), 2);
    EXPECT_EQ(saved.getInt("rabbitMeitongR", 0), 3);
    EXPECT_EQ(saved.getString("rabbitClothes", ""), "1:0:0:0");
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), game_number::kRabbit);

    // The pet house, with the rabbit on show.
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    auto* house = dynamic_cast<P051*>(runningGame());
    ASSERT_NE(house, nullptr);
    XFLayer* shown = house->getSceneLayout()->getSubLayer("showPetLayer06");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_NE(dynamic_cast<XFSkeletonAnimation*>(shown->getChildByName("petSk")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, RabbitJourney,
                         testing::Values(Window{"normal", engine::Size(1363, 768), true},
                                         Window{"wide", engine::Size(2340, 1080), false},
                                         Window{"narrow", engine::Size(1024, 768), false}),
                         [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
