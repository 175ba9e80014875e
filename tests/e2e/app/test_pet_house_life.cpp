// The pet house's photo corner, heart board hint and gifts: the backdrop cycle, the hint
// thresholds, the camera photo without its props, the gift-box dialog (prices, too few hearts,
// a drag that buys nothing, the all-got message), a purchase that owns its gift at the payment,
// the gift's flight and the decoration that is still there when the house is built again.
#include <algorithm>
#include <filesystem>

#include "AppFixture.h"
#include "app/P051.h"
#include "app/PopGift.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/dialogs/PopDialog.h"
#include "services/GiftManager.h"
#include "services/HeartBalance.h"

namespace {

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

class PetHouseLife : public AppFixture {
protected:
    P051* enter() { return enterPetHouse(); }
    engine::Node* node(P051* house, const std::string& name) { return house->getSceneLayout()->getSubNode(name); }
    // Taps the heart board and lets the dialog drop in.
    PopGift* openGifts(P051* house) {
        // The touch goes through the real input path to the board's "heartLayer". The result is
        // whatever getPopGift() holds after the wait, so callers assert it is not null before
        // using it.
        engine::Node* heart = house->getHeartBoard()->getSubLayer("heartLayer");
        tap(centreOf(heart));
        run(1.2);
        return house->getPopGift();
    }
    XFLayer* boxLayer(PopGift* dialog, int n) {
        return dialog->getLayout()->getSubLayer(n == 1 ? "boxLayer01" : n == 2 ? "boxLayer02" : "boxLayer03");
    }
    // Gathers the texts of the host requests with code 43. A test that wants only its own events
    // calls clearRequests() first, as the purchase test does just before it pays.
    std::vector<std::string> events() {
        std::vector<std::string> texts;
        for (const auto& request : app.host().requestsWithCode(43)) texts.push_back(request.text);
        return texts;
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Writes the owned gifts in their saved form: ownAll(3) stores "0:1:2:3" and a count of 3. The
    // leading 0 is there even when nothing is owned, so it is not counted. Call it before enter(),
    // so that the house is built with these gifts.
    static void ownAll(int upTo) {
        std::string got = "0";
        for (int n = 1; n <= upTo; ++n) got += ":" + std::to_string(n);
        store().setString("gotGifts", got);
        store().setInt("gotGiftCount", upTo);
    }
};

TEST(PetHouseTables, BoardIndexWrapsAndSkipsBackdropOneForTheVersionCode) {
    struct Case {
        int current;
        bool versionCode;
        // The indexes run from 0 to 13, so 13 wraps to 0 in both modes. With the version code on,
        // 0 would lead to 1 and therefore goes on to 2, while 1 itself still moves to 2 in the
        // normal way.
        int next;
    } const cases[] = {{0, false, 1}, {12, false, 13}, {13, false, 0}, {0, true, 2}, {13, true, 0}, {1, true, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(P051::nextBoardIndex(c.current, c.versionCode), c.next) << c.current << " " << c.versionCode;
}

TEST(PetHouseTables, HintThresholds) {
    const std::vector<std::string> prices{"225", "200", "300"};
    // The argument is not a plain index into the prices: 0 gives 200, the lowest price, although
    // the first entry is 225. -1 gives the sum, 225 + 200 + 300 = 725, and the unknown value 5
    // gives 0.
    EXPECT_EQ(P051::heartHintThreshold(prices, 0), 200);
    EXPECT_EQ(P051::heartHintThreshold(prices, -1), 725);
    EXPECT_EQ(P051::heartHintThreshold(prices, 5), 0);
}

TEST_F(PetHouseLife, TheHintPulsesOnlyFromItsThreshold) {
    struct Case {
        int showHearts, hearts;
        // The threshold itself counts as reached: 199 hearts stay quiet and 200 pulse. With
        // showHearts at -1 all three prices together are needed, so 700 is still too few and 725
        // is enough.
        bool pulses;
    } const cases[] = {{0, 199, false}, {0, 200, true}, {-1, 700, false}, {-1, 725, true}};
    for (const Case& c : cases) {
        // The settings are written before enter() in each round, because the hint is checked on
        // the freshly built house without running any time.
        store().setString("giftsPrice", "225:200:300");
        store().setInt("showHearts", c.showHearts);
        store().setInt("heartNum", c.hearts);
        P051* house = enter();
        ASSERT_NE(house, nullptr);
        engine::Node* tips = house->getHeartBoard()->getSubNode("tips");
        engine::Node* mark = house->getHeartBoard()->getSubNode("new");
        EXPECT_EQ(tips->isVisible(), c.pulses) << c.showHearts << " " << c.hearts;
        EXPECT_EQ(mark->getNumberOfRunningActions() > 0, c.pulses) << c.showHearts << " " << c.hearts;
    }
}

TEST_F(PetHouseLife, TheCurtainCycleShowsTheNextBackdropAndSavesIt) {
    store().setInt("boardIndex", 99);  // out of range: backdrop 0
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    run(3.5);
    auto* pic = dynamic_cast<XFSprite*>(node(house, "backdrop_pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_NE(pic->getTexture(), nullptr);
    // The handlers are called directly, in the order of a real press: first the question whether
    // the touch may begin, then its end. The 2 seconds afterwards let the curtain cycle finish
    // before the next press.
    house->onLineBtnTouchAble(nullptr, nullptr);
    house->onLineBtnTouchEnded(node(house, "lineButton_02"), nullptr);
    run(2.0);
    // The fallback of -1 tells a missing setting from a saved 0. The out-of-range 99 was shown as
    // backdrop 0, so the first cycle saves 1 and the second saves 2.
    EXPECT_EQ(store().getInt("boardIndex", -1), 1);
    house->onLineBtnTouchAble(nullptr, nullptr);
    house->onLineBtnTouchEnded(node(house, "lineButton_02"), nullptr);
    run(2.0);
    EXPECT_EQ(store().getInt("boardIndex", -1), 2);
}

TEST_F(PetHouseLife, ACameraTapTakesOnePhotoWithoutTheProps) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    GameSaveData::getInstance()->setIntoPos(engine::Vec2(0, 0));
    // Centre the photo corner.
    house->getBackground()->setPositionX(house->getBackground()->getPositionX() + house->getAreaRect().getMidX() -
                                         house->worldX("backdrop_pic"));
    run(3.5);
    // Centred a second time, because the snap after a fresh entry can move the background during
    // the wait.
    house->getBackground()->setPositionX(house->getBackground()->getPositionX() + house->getAreaRect().getMidX() -
                                         house->worldX("backdrop_pic"));
    app.step();
    // The photo is written to this folder and read back from it below, so the folder must exist
    // before the shutter is pressed.
    std::filesystem::create_directories(XFUtils::getTemporaryFolderPath());
    const std::string before = store().getString(house->getImageCachesName() + "ImageCaches", "");
    house->onLineBtnTouchAble(nullptr, nullptr);
    house->onLineBtnTouchEnded(node(house, "lineButton_01"), nullptr);
    // Checked before any time runs: the light and the camera have to show as soon as the touch
    // ends. The second that follows is for the photo to be taken and saved.
    EXPECT_TRUE(node(house, "cameraLightLayer")->isVisible());
    EXPECT_TRUE(node(house, "backdrop_camera01")->isVisible());
    run(1.0);
    const std::string ring = store().getString(house->getImageCachesName() + "ImageCaches", "");
    EXPECT_EQ(ring, "1:0:0:0") << "one photo (was " << before << ")";
    const std::string file = XFUtils::getTemporaryFolderPath() + house->getImageCachesName() + "_cache_1.png";
    engine::RefPtr<engine::Image> photo(engine::Image::create());
    ASSERT_TRUE(photo->initWithImageFile(file)) << file;
    const auto result = app.compareReference(std::string(PETSALON_TEST_DATA) + "/app/pet_house_photo", photo.get(), 8);
    EXPECT_TRUE(result) << result.message;
}

TEST_F(PetHouseLife, GiftPurchases) {
    store().setString("giftsPrice", "225:200:300");
    store().setInt("heartNum", 225);
    // Chosen so that one purchase crosses the spending mark: 100 + 225 = 325 passes 300, which
    // sends the heartPay300 event and moves the mark on to 600. The 225 hearts match the first
    // box's price exactly.
    store().setInt("costHeartNum", 100);
    store().setInt("costHeartMax", 300);
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    run(3.5);

    // Two taps within a second: the second is refused before it reaches the dialog.
    EXPECT_TRUE(house->onHeartTouchAble(nullptr, nullptr));
    EXPECT_FALSE(house->onHeartTouchAble(nullptr, nullptr));
    // Waits out the one-second refusal; otherwise the tap inside openGifts() would be turned down
    // as well.
    run(1.1);
    PopGift* dialog = openGifts(house);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getisPop());
    EXPECT_TRUE(dialog->getCanTouch());
    int dialogs = 0;
    // Each comparison adds 1 for a child that is a PopGift, so the sum shows that the accepted and
    // refused touches before the tap left no second dialog behind.
    for (engine::Node* child : house->getChildren()) dialogs += dynamic_cast<PopGift*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1);

    // Too few hearts for the 300 box: the message, nothing paid.
    tap(centreOf(boxLayer(dialog, 3)));
    ASSERT_NE(dialog->getNotEnoughDialog(), nullptr);
    EXPECT_TRUE(dialog->getNotEnoughDialog()->isVisible());
    EXPECT_EQ(HeartBalance::balance(), 225);
    EXPECT_EQ(store().getString("gotGifts", "0"), "0");
    // The message has to be gone before the next step, since the following drag and tap are aimed
    // at the first box beneath it.
    dialog->getNotEnoughDialog()->close(-1);
    run(1.0);

    // A 40-point drag off the first box buys nothing.
    const engine::Vec2 box1 = centreOf(boxLayer(dialog, 1));
    drag(box1, box1 + engine::Vec2(40, 0), 8, 300);
    EXPECT_EQ(HeartBalance::balance(), 225);
    EXPECT_EQ(store().getString("gotGifts", "0"), "0");

    // The exact price: 0 hearts left, the gift owned at once, the spending mark passed.
    app.host().clearRequests();
    tap(box1);
    EXPECT_EQ(HeartBalance::balance(), 0);
    // The dialog picks the gift, so the test reads its number back and builds every later name
    // from it; gift 7, for example, is the node "item07".
    const int gift = dialog->getBoughtGiftId();
    ASSERT_GE(gift, 1);
    EXPECT_TRUE(GiftManager::checkGiftIsHave(std::to_string(gift)));
    // A stored 0 means no gift is waiting; the fallback of -1 would reveal a setting that was
    // never written.
    EXPECT_EQ(store().getInt("giftId", -1), 0);
    EXPECT_EQ(store().getInt("gotGiftCount", 0), 1);
    EXPECT_EQ(store().getInt("costHeartNum", 0), 325);
    EXPECT_EQ(store().getInt("costHeartMax", 0), 600);
    EXPECT_TRUE(contains(events(), "heartToPay,heartPay300"));
    EXPECT_TRUE(contains(events(), "giftUnlock,gift" + std::to_string(gift)));
    EXPECT_TRUE(dialog->getNoMove());

    // The flight: the decoration appears and stays; the dialog lets go.
    char item[16];
    std::snprintf(item, sizeof item, "item%02d", gift);
    // Owned but not yet shown: the gift is saved at the payment, while its decoration stays hidden
    // until the flight has brought it in.
    EXPECT_FALSE(node(house, item)->isVisible());
    run(9.0);
    EXPECT_TRUE(node(house, item)->isVisible());
    EXPECT_FALSE(dialog->getisPop());
    EXPECT_FALSE(dialog->getNoMove());
    EXPECT_EQ(dialog->getBox(), nullptr);
    EXPECT_EQ(store().getString("giftsPrice", ""), "0") << "new prices at the next opening";
    // With -1 the heart hint waits for the sum of all prices, as the threshold cases above show.
    EXPECT_EQ(store().getInt("showHearts", 0), -1);

    // Built again, the decoration is there.
    house = enter();
    EXPECT_TRUE(node(house, item)->isVisible());
}

TEST_F(PetHouseLife, AllGiftsGotShowTheDoneMessageAndGift25SwapsTheCurtains) {
    ownAll(25);
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    run(3.5);
    EXPECT_TRUE(node(house, "item25")->isVisible());
    // Gift 25 takes the place of the "item25_lv1" node, so exactly one of the two may be visible.
    EXPECT_FALSE(node(house, "item25_lv1")->isVisible());
    EXPECT_TRUE(node(house, "item07")->isVisible());
    PopGift* dialog = openGifts(house);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isAllGot());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(boxLayer(dialog, n)->isVisible());
    EXPECT_TRUE(dialog->getLayout()->getSubNode("done")->isVisible());
}

TEST_F(PetHouseLife, AFlightWithoutABoxLeavesTheHouseUsable) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    run(3.5);
    PopGift* dialog = openGifts(house);
    ASSERT_NE(dialog, nullptr);
    dialog->setNoMove(true);
    // The dialog is locked as if a purchase were under way, but none was made, so there is no box
    // to fly. The checks follow without running time: giftFly() must close the dialog and release
    // the lock by itself.
    house->giftFly();
    EXPECT_FALSE(dialog->getisPop());
    EXPECT_FALSE(dialog->getNoMove());
}

// ---------------------------------------------------------------- pets on show

class PetsOnShow : public PetHouseLife {
protected:
    // Slots count from 0 and the spots from 1, so slot 3 stands at "petUpPos04", just as the
    // rabbit's mark 5 belongs to "petUpPos06".
    static constexpr int kParrotSlot = 3;
    // The parrot has been groomed to the end; the house is entered back from its scene.
    P051* enterFinished() {
        store().setBool("p003Played", true);
        GameSaveData::getInstance()->setCanResetShowPetsState(true);  // as at a launch
        GameSaveData::getInstance()->setisFinishGame(true);
        P051* house = enter();
        run(1.5);  // the walk to the spot
        return house;
    }
    // Finds the pet by its slot tag, not by its place in the list, and returns null when it is not
    // on show.
    XFLayer* parrot(P051* house) {
        for (XFLayer* layer : house->getPetsOnShow())
            if (layer->getTag() == kParrotSlot) return layer;
        return nullptr;
    }
    // A node's position is given in its parent's space, so the parent does the conversion; the
    // node must have one.
    engine::Vec2 worldOf(engine::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    // The middle of a layer of the background (anchored at its bottom left).
    engine::Vec2 middleOf(engine::Node* n) {
        return worldOf(n) + engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2);
    }
    // Drags the pet so that its position lands on the world point.
    void dragPetTo(XFLayer* pet, const engine::Vec2& world) {
        const engine::Vec2 from = middleOf(pet);
        // The finger grabs the middle but moves by the distance the position has to travel. With
        // the position at (100, 50), the middle at (210, 185) and the target (500, 300), it moves
        // by (400, 250) and ends at (610, 435).
        drag(from, from + (world - worldOf(pet)), 10, 400);
        run(0.3);
    }
    engine::Vec2 areaCentre(P051* house, const char* name) { return middleOf(node(house, name)); }
};

TEST_F(PetsOnShow, AFinishedPetWalksInComesAliveAndIsCaptured) {
    store().setBool("p001Played", true);  // the rabbit, finished just now
    GameSaveData::getInstance()->setFinishGameIdx(game_number::kRabbit);
    std::filesystem::create_directories(XFUtils::getTemporaryFolderPath());
    GameSaveData::getInstance()->setCanResetShowPetsState(true);
    GameSaveData::getInstance()->setisFinishGame(true);
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->getPetsOnShow().size(), 1u);
    XFLayer* rabbit = house->getPetsOnShow()[0];
    // Read before any time runs, while the rabbit is still below its spot; the 1.5 seconds that
    // follow cover the walk.
    EXPECT_LT(rabbit->getPositionY(), node(house, "petUpPos06")->getPositionY()) << "on its way";
    run(1.5);
    EXPECT_EQ(rabbit->getPosition(), node(house, "petUpPos06")->getPosition());
    EXPECT_TRUE(rabbit->getChildByName("petSk")->isVisible());
    // The finished game is used up by this one arrival, so its index is back at 0.
    EXPECT_EQ(GameSaveData::getInstance()->getFinishGameIdx(), 0);
    engine::RefPtr<engine::Image> picture(engine::Image::create());
    EXPECT_TRUE(picture->initWithImageFile(P051::showPetFile(game_number::kRabbit)));
    EXPECT_EQ(house->getNewPetMarks()[5], 1) << "new until placed";
}

TEST_F(PetsOnShow, DropsIntoTheAreasAndTheSavedPlacement) {
    P051* house = enterFinished();
    ASSERT_NE(house, nullptr);
    XFLayer* pet = parrot(house);
    ASSERT_NE(pet, nullptr);
    const engine::Vec2 spot = node(house, "petUpPos04")->getPosition();
    ASSERT_EQ(pet->getPosition(), spot);

    // Outside every area: back to where the drag began, nothing saved.
    dragPetTo(pet, areaCentre(house, "petArea03") + engine::Vec2(0, 400));
    EXPECT_EQ(pet->getPosition(), spot);
    // A saved position of (0, 0) stands for no placement.
    EXPECT_EQ(GameSaveData::getInstance()->getShowPetsPosition(kParrotSlot), engine::Vec2(0, 0));

    // Area 2: placed and saved; the first placement of the new pet lights the line particles.
    ASSERT_EQ(house->getNewPetMarks()[kParrotSlot], 1);
    // Any line particle action already running is stopped first, so the one found after the drop
    // must have been started by it.
    house->stopActionByTag(P051::kLineParticleActionTag);
    dragPetTo(pet, areaCentre(house, "petArea02"));
    EXPECT_NEAR(pet->getUserTag(), 1, 1e-6);
    const engine::Vec2 placed = pet->getPosition();
    EXPECT_NEAR(GameSaveData::getInstance()->getShowPetsPosition(kParrotSlot).x, placed.x, 0.01);
    EXPECT_NEAR(GameSaveData::getInstance()->getShowPetsPosition(kParrotSlot).y, placed.y, 0.01);
    EXPECT_EQ(house->getNewPetMarks()[kParrotSlot], 0);
    auto* particles = house->getSceneLayout()->getSubParticle("buttonParticle_pos1");
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isVisible()) << "lit at once";
    EXPECT_NE(house->getActionByTag(P051::kLineParticleActionTag), nullptr) << "and the next burst waits";

    // A second placement (area 3) lights nothing more.
    particles->setVisible(false);
    dragPetTo(pet, areaCentre(house, "petArea03"));
    EXPECT_NEAR(pet->getUserTag(), 1, 1e-6);
    EXPECT_FALSE(particles->isVisible());
    const engine::Vec2 placed3 = pet->getPosition();

    // After a relaunch the pet stands where it was dropped.
    application.reset();
    GameSaveData::getInstance()->setisFinishGame(false);
    house = enter();
    pet = parrot(house);
    ASSERT_NE(pet, nullptr);
    EXPECT_NEAR(pet->getPosition().x, placed3.x, 0.01);
    EXPECT_NEAR(pet->getPosition().y, placed3.y, 0.01);

    // Area 1: back to its spot, the placement forgotten.
    run(3.5);  // past the fresh entry's snap
    // The drag works on window points, so the view is brought to the pets' room first, and one
    // frame is run before the positions are read.
    house->setRoomToOneScene(P051::kRoomPets, false);
    app.step();
    dragPetTo(pet, areaCentre(house, "petArea01"));
    EXPECT_EQ(pet->getPosition(), spot);
    EXPECT_EQ(GameSaveData::getInstance()->getShowPetsPosition(kParrotSlot), engine::Vec2(0, 0));
}

TEST_F(PetsOnShow, NoPlayedPetLeavesTheRoomEmpty) {
    // The finish flag is set but no pet is marked as played, so the flag alone must not bring one
    // in. The wait is as long as the usual walk, which would expose a late arrival.
    GameSaveData::getInstance()->setisFinishGame(true);
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->getPetsOnShow().empty());
    run(1.5);
    for (int i = 1; i <= 6; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "showPetLayer%02d", i);
        EXPECT_FALSE(node(house, name)->isVisible());
    }
}

}  // namespace
