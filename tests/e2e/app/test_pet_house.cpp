// The pet house: its three ways in, the scroll margin of the work area, drags against the rest
// limits with the bounce, the release rules at the free area's end and in the pets' room, the
// flick, and the doors (a tap opens one door once; a sideways drag scrolls instead).
#include "AppFixture.h"
#include "app/P051.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"
#include "services/TQAudioController.h"

namespace {

class PetHouse : public AppFixture {
protected:
    explicit PetHouse(engine::Size frame = engine::Size(1363, 768)) : AppFixture(frame) {}
    P051* enter() { return enterPetHouse(); }
    // Back through a door: the background stands where it stood at the tap.
    P051* enterAt(float x) {
        GameSaveData::getInstance()->setIntoPos(engine::Vec2(x, 0));
        return enter();
    }
    XFSkeletonAnimation* door(P051* house, int n) {
        char name[32];
        std::snprintf(name, sizeof name, "ani_before_%03d", n);
        return house->getSceneLayout()->getSubSkeleton(name);
    }
    // The background's x that centres the named node in the work area.
    static float centredX(P051* house, const char* name) {
        return house->getBackground()->getPositionX() + house->getAreaRect().getMidX() - house->worldX(name);
    }
    float bgX(P051* house) { return house->getBackground()->getPositionX(); }
    // Whether the scene switcher was asked for that game number: the loading screen heads for it,
    // or, while no scene is registered under it, says so and heads for the pet house instead.
    bool switchAskedFor(GameNumber number) {
        if (!Loading::s_isLoading) return false;
        if (!PLoader::getLoader(number))
            return app.logSink().countContaining("going to the pet house from " + std::to_string(number)) == 1;
        for (engine::Node* child : app.director()->getRunningScene()->getChildren())
            if (auto* loading = dynamic_cast<Loading*>(child)) return loading->getTargetGameNumber() == number;
        return false;
    }
};

TEST_F(PetHouse, ThreeWaysIn) {
    // Fresh: room 4 centred at first, then an animated snap to room 2 that keeps drags off.
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->getRoomIndex(), P051::kRoomFree);
    EXPECT_TRUE(house->isBusy());
    EXPECT_TRUE(house->isEntered());
    run(3.1);
    EXPECT_FALSE(house->isBusy());
    EXPECT_NEAR(house->worldX("roomNode02"), house->getAreaRect().getMidX(), 0.5);
    EXPECT_FALSE(house->isInPetsRoom());

    // Back from a finished grooming scene: the pets' room, the menu aside.
    GameSaveData::getInstance()->setisFinishGame(true);
    house = enter();
    EXPECT_TRUE(house->isInPetsRoom());
    EXPECT_EQ(house->getRoomIndex(), P051::kRoomPets);
    EXPECT_FALSE(GameSaveData::getInstance()->getisFinishGame());
    EXPECT_EQ(GameSaveData::getInstance()->getIntoPos(), engine::Vec2(0, 0)) << "reset by the entry";
    EXPECT_FALSE(house->isBusy());
    EXPECT_NEAR(house->worldX("roomNode04"), house->getAreaRect().getMidX(), 0.5);
    run(0.6);
    EXPECT_FLOAT_EQ(house->getPopupMenu()->getPositionX(), house->getPopupMenu()->getSavedPosition().x - 200);

    // Back through a door: where the background stood, no snap.
    house = enterAt(-1234);
    EXPECT_FLOAT_EQ(bgX(house), -1234);
    EXPECT_EQ(GameSaveData::getInstance()->getIntoPos(), engine::Vec2(0, 0));
    run(3.1);
    EXPECT_FLOAT_EQ(bgX(house), -1234);
    EXPECT_FALSE(house->isInPetsRoom());
}

TEST_F(PetHouse, DragStopsAtTheLimitPlusMarginAndSpringsBack) {
    P051* house = enterAt(-200);
    ASSERT_NE(house, nullptr);
    EXPECT_FLOAT_EQ(house->getScrollMargin(), 86.5f);
    EXPECT_FLOAT_EQ(house->getLeftRestLimit(), house->getAreaRect().getMinX() - 86.5f);
    // Pulled far to the right, the background stops at the limit plus the margin; released
    // there, it springs back to the limit in 0.3 s.
    app.touchDown(0, engine::Vec2(300, 300));
    app.step();
    app.touchMove(0, engine::Vec2(900, 300));
    app.step();
    EXPECT_FLOAT_EQ(bgX(house), house->getLeftRestLimit() + house->getScrollMargin());
    app.touchUp(0, engine::Vec2(900, 300));
    app.step();
    EXPECT_TRUE(house->isBusy());
    drag(engine::Vec2(300, 300), engine::Vec2(200, 300), 3, 100);  // refused while springing back
    run(0.3);
    EXPECT_FALSE(house->isBusy());
    EXPECT_FLOAT_EQ(bgX(house), house->getLeftRestLimit());
}

TEST_F(PetHouse, ReleaseRulesAtTheFreeAreaEndAndInThePetsRoom) {
    struct Case {
        bool startInRoom;
        float dx;
        int64_t ms;
        bool inRoomAfter;
    };
    const Case cases[] = {
        {false, -40, 300, false}, {false, -60, 300, true}, {false, -60, 700, false},
        {false, -256, 700, true}, {true, 30, 300, true},   {true, 300, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " in " + std::to_string(c.ms) + " ms" +
                     (c.startInRoom ? " from the room" : ""));
        P051* house = enterAt(-200);
        ASSERT_NE(house, nullptr);
        house->autoMoveRoomMain(c.startInRoom, 0.1f);
        run(0.2);
        ASSERT_EQ(house->isInPetsRoom(), c.startInRoom);
        ASSERT_EQ(house->isAtFreeAreaEnd(), !c.startInRoom);
        drag(engine::Vec2(700, 300), engine::Vec2(700 + c.dx, 300), 6, c.ms);
        run(0.4);
        EXPECT_EQ(house->isInPetsRoom(), c.inRoomAfter);
        EXPECT_EQ(house->isAtFreeAreaEnd(), !c.inRoomAfter);
        if (c.inRoomAfter) {
            EXPECT_NEAR(house->worldX("roomNode04"), house->getAreaRect().getMidX(), 0.5);
        } else {
            EXPECT_NEAR(house->worldX("freeMoveRightPos"), house->getAreaRect().getMaxX(), 0.5);
        }
    }
}

TEST_F(PetHouse, AQuickReleaseFlicksOnASlowOneStops) {
    P051* house = enterAt(-1000);
    ASSERT_NE(house, nullptr);
    drag(engine::Vec2(800, 300), engine::Vec2(700, 300), 6, 200);
    const float released = bgX(house);
    EXPECT_NEAR(released, -1100, 10);
    run(0.6);
    EXPECT_LT(bgX(house), released - 50) << "a quick release slides on the same way";
    const float before = bgX(house);
    drag(engine::Vec2(800, 300), engine::Vec2(700, 300), 6, 700);
    run(0.6);
    EXPECT_NEAR(bgX(house), before - 100, 0.01) << "a slow release stops where it is";
}

TEST_F(PetHouse, ADoorTapOpensItsSceneASidewaysDragScrollsInstead) {
    struct Case {
        float dx;
        bool opens;
    };
    for (const Case c : {Case{20, false}, Case{8, true}}) {
        SCOPED_TRACE(c.dx);
        Loading::s_isLoading = false;
        P051* house = enterAt(-200);
        XFSkeletonAnimation* rabbit = door(house, 1);
        ASSERT_NE(rabbit, nullptr);
        const engine::Vec2 p = centreOf(rabbit);
        drag(p, p + engine::Vec2(c.dx, 0), 4, 150);
        app.step(2);
        EXPECT_EQ(house->isDoorOpening(), c.opens);
        EXPECT_EQ(rabbit->getPlayingAnimationName(1) == "aniClick", c.opens);
        if (!c.opens) {
            EXPECT_GT(bgX(house), -200 + c.dx - 0.01) << "the house scrolled with the finger";
            continue;
        }
        EXPECT_NEAR(GameSaveData::getInstance()->getIntoPos().x, -200 + c.dx, 0.01) << "where it stood at the tap";
        run(0.6 + 0.4);
        EXPECT_FALSE(Loading::s_isLoading);
        run(0.2);
        EXPECT_TRUE(Loading::s_isLoading) << "0.5 s after the click animation";
    }
}

TEST_F(PetHouse, OneTapOpensOneDoorOnly) {
    P051* house = enterAt(-200);
    XFSkeletonAnimation* first = door(house, 1);
    XFSkeletonAnimation* second = door(house, 2);
    ASSERT_TRUE(first && second);
    tap(centreOf(first));
    EXPECT_EQ(first->getPlayingAnimationName(1), "aniClick");
    tap(centreOf(second));
    EXPECT_NE(second->getPlayingAnimationName(1), "aniClick");
    run(1.2);
    EXPECT_TRUE(switchAskedFor(game_number::kRabbit));
    EXPECT_FALSE(switchAskedFor(game_number::kPoodle));
}

TEST_F(PetHouse, EachDoorLeadsToItsSceneAndTheAlbumDoorToTheAlbum) {
    struct Case {
        const char* node;
        GameNumber target;
    };
    const Case cases[] = {{"ani_before_004", game_number::kDog},
                          {"ani_before_006", game_number::kPanda},
                          {"albumroom_album", game_number::kAlbum}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Loading::s_isLoading = false;
        app.logSink().clear();
        P051* house = enterAt(-200);
        XFSkeletonAnimation* skeleton = house->getSceneLayout()->getSubSkeleton(c.node);
        ASSERT_NE(skeleton, nullptr);
        // Scroll the door into the middle of the work area first.
        house->getBackground()->setPositionX(house->getBackground()->getPositionX() + house->getAreaRect().getMidX() -
                                             house->worldX(c.node));
        app.step();
        tap(centreOf(skeleton));
        EXPECT_EQ(skeleton->getPlayingAnimationName(1), "aniClick");
        run(1.2);
        EXPECT_TRUE(switchAskedFor(c.target));
    }
}

TEST_F(PetHouse, EnteringThePetsRoomPlaysOneOfTwoLinesOneTimeInFive) {
    P051* house = enterAt(-200);
    ASSERT_NE(house, nullptr);
    int seen[3] = {0, 0, 0};  // line 04, line 05, none
    for (long seed = 1; seed <= 40; ++seed) {
        house->autoMoveRoomMain(false, 0.05f);
        run(0.1);
        Common::sound.stopAllSounds();
        engine::srand48(seed);
        const double r = static_cast<double>(engine::lrand48()) / 2147483648.0;
        engine::srand48(seed);
        house->autoMoveRoomMain(true, 0.05f);  // the drag began outside the room
        const int expected = r < 0.2 ? 0 : r < 0.4 ? 1 : 2;
        ++seen[expected];
        EXPECT_EQ(Common::sound.isPlaying("narrator:girl_scene04"), expected == 0) << seed;
        EXPECT_EQ(Common::sound.isPlaying("narrator:girl_scene05"), expected == 1) << seed;
        run(0.1);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(PetHouse, TheNarratorSpeaksAgainEveryTwentyToThirtySecondsOutsideThePetsRoom) {
    // Seconds from the entry at which "narrator:girl_scene02" was heard starting.
    auto starts = [this](double seconds) {
        std::vector<double> out;
        bool was = Common::sound.isPlaying("narrator:girl_scene02");  // a line still going on
        for (int frame = 0; frame < seconds * 60; ++frame) {
            app.step();
            const bool now = Common::sound.isPlaying("narrator:girl_scene02");
            if (now && !was) out.push_back(frame / 60.0);
            was = now;
        }
        return out;
    };
    P051* house = enterAt(-200);
    ASSERT_NE(house, nullptr);
    const std::vector<double> heard = starts(61);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_GE(heard[0], 19.9);
    EXPECT_LE(heard[0], 30.1);
    EXPECT_GE(heard[1] - heard[0], 19.9);
    EXPECT_LE(heard[1] - heard[0], 30.1);

    GameSaveData::getInstance()->setisFinishGame(true);
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(starts(31).empty()) << "silent in the pets' room";
}

class PetHouseNarrow : public PetHouse {
protected:
    PetHouseNarrow() : PetHouse(engine::Size(1024, 768)) {}
};

TEST_F(PetHouseNarrow, TheMarginGrowsOnANarrowWorkArea) {
    P051* house = enterAt(-1);
    ASSERT_NE(house, nullptr);
    EXPECT_FLOAT_EQ(house->getAreaSize().width, 1024);
    EXPECT_FLOAT_EQ(house->getScrollMargin(), 256);
}

}  // namespace

namespace {

// At the launch's language 1 the signs and the doors' name plates read Chinese.
TEST_F(PetHouse, LooksLikeItsReference) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(engine::Files::getInstance().getSearchPaths().front(), "zh-cn/");
    run(3.5);  // past the snap to room 2
    engine::Image* shot = app.screenImage();
    const auto result = app.compareReference(std::string(PETSALON_TEST_DATA) + "/app/pet_house", shot, 8);
    EXPECT_TRUE(result) << result.message;
}

}  // namespace
