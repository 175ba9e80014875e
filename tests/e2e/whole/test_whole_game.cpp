// The whole game as a child plays it, in one run: the launch, the splash, the home page and its
// play button, the pet house; each pet whose scene exists entered through its door, groomed
// through its scene to its saved look by the scene's own journey player, and shown in the pet
// house; a gift bought with the hearts earned; the photo kept in the first pet's dress-up placed
// on the album's page; a trip to the background long enough for a new session; and a relaunch
// (the same store and temporary folder, as a new process finds them) that shows every pet, the
// gift and the photo where they were left.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/P022.h"
#include "app/P050.h"
#include "app/P051.h"
#include "app/PopGift.h"
#include "e2e/grooming/CatPlay.h"
#include "e2e/grooming/DogPlay.h"
#include "e2e/grooming/PandaPlay.h"
#include "e2e/grooming/ParrotPlay.h"
#include "e2e/grooming/PoodlePlay.h"
#include "e2e/grooming/RabbitJourney.h"
#include "e2e/whole/GameSession.h"
#include "engine/io/SavedSettings.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P001.h"
#include "grooming/P002.h"
#include "grooming/P003.h"
#include "grooming/P005.h"
#include "services/GameSaveData.h"
#include "services/HeartBalance.h"

namespace {

using engine::Node;
using engine::Vec2;

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

// Plays the running grooming scene from its first step to the album's "next"; `beforeNext` runs
// once the dress-up's photo is in the album strip.
using GroomPlay = void (*)(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext);

void groomRabbit(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* rabbit = dynamic_cast<P001*>(scene);
    ASSERT_NE(rabbit, nullptr);
    EXPECT_GT(rabbit::playToSavedLook(app, rabbit, beforeNext), 0);
}

void groomPoodle(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* poodle = dynamic_cast<P002*>(scene);
    ASSERT_NE(poodle, nullptr);
    poodle::PoodleMoves<P002> play(app, poodle);
    play.references = false;
    play.journey(beforeNext);
}

void groomParrot(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* parrot = dynamic_cast<P003*>(scene);
    ASSERT_NE(parrot, nullptr);
    ParrotPlay play(app, parrot);
    play.takeShots = false;
    play.journey(beforeNext);
}

void groomDog(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* dog = dynamic_cast<P004*>(scene);
    ASSERT_NE(dog, nullptr);
    DogPlay play(app, dog);
    play.takeShots = false;
    play.journey(beforeNext);
}

void groomCat(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* cat = dynamic_cast<P005*>(scene);
    ASSERT_NE(cat, nullptr);
    CatPlay play(app, cat);
    play.takeShots = false;
    play.journey(beforeNext);
}

void groomPanda(engine::HeadlessApp& app, PBase* scene, const std::function<void()>& beforeNext) {
    auto* panda = dynamic_cast<P006*>(scene);
    ASSERT_NE(panda, nullptr);
    PandaPlay play(app, panda);
    play.takeShots = false;
    play.journey(beforeNext);
}

// The pets a child grooms, in the order of their games. A pet whose scene lands is one line here:
// its game, its name, its pet-house door and its scene's journey player (a function like those
// above).
struct Pet {
    GameNumber game;
    const char* name;
    const char* door;  // the pet house's door skeleton
    GroomPlay groom;
};
const Pet kPets[] = {
    {game_number::kRabbit, "rabbit", "ani_before_001", &groomRabbit},
    {game_number::kPoodle, "poodle", "ani_before_002", &groomPoodle},
    {game_number::kParrot, "parrot", "ani_before_003", &groomParrot},
    {game_number::kDog, "dog", "ani_before_004", &groomDog},
    {game_number::kCat, "cat", "ani_before_005", &groomCat},
    {game_number::kPanda, "panda", "ani_before_006", &groomPanda},
};

class WholeGame : public ::testing::Test {
protected:
    WholeGame() : app(whole::sessionOptions()), session(app) {}
    void SetUp() override { ASSERT_TRUE(app.hasGL()); }

    void tap(const Vec2& p) {
        app.touchDown(0, p);
        app.step();
        app.touchUp(0, p);
        app.step();
    }
    static Vec2 centreOf(Node* node) {
        const engine::Rect r = XFBase::convertToXFBase(node)->getContentRectInWorld();
        return Vec2(r.getMidX(), r.getMidY());
    }
    // Down at `from`, moves one frame apart to `to`, released there.
    void drag(const Vec2& from, const Vec2& to, int steps) {
        app.touchDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            app.step();
            app.touchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
        }
        app.touchUp(0, to);
        app.step();
    }
    // The house scrolled so that the node stands in the middle of its work area, then tapped.
    void tapInHouse(P051* house, const char* name) {
        Node* node = house->getSceneLayout()->getSubNode(name);
        ASSERT_NE(node, nullptr) << name;
        house->getBackground()->setPositionX(house->getBackground()->getPositionX() + house->getAreaRect().getMidX() -
                                             house->worldX(name));
        app.step();
        tap(centreOf(node));
    }
    // The pet's layer on show in the house (null when it is not shown).
    static XFLayer* petOnShow(P051* house, GameNumber game) {
        for (int slot = 0; slot < P051::kShowPetSlots; ++slot) {
            if (P051::showPetGame(slot) != game) continue;
            char name[24];
            std::snprintf(name, sizeof name, "showPetLayer%02d", slot + 1);
            auto* layer = dynamic_cast<XFLayer*>(house->getSceneLayout()->getSubNode(name));
            return layer && layer->isVisible() ? layer : nullptr;
        }
        return nullptr;
    }
    // The home page's play button, then the pet house once its entry is over.
    P051* playToPetHouse() {
        EXPECT_TRUE(session.waitForGame(game_number::kHomePage, 8 * 60)) << "the home page after the splash";
        session.run(2.5);
        P050* home = session.running<P050>();
        if (!home) return nullptr;
        tap(centreOf(home->getSceneLayout()->getSubSkeleton("ani_button")));
        EXPECT_TRUE(session.waitForGame(game_number::kPetHouse)) << "the pet house after the play button";
        session.run(3.5);  // a fresh entry's snap to the room
        return session.running<P051>();
    }
    // Keeps the album strip's first photo (its keep button) for the album's drawer.
    void keepStripPhoto() {
        PBase* scene = session.runningGame();
        ASSERT_NE(scene, nullptr);
        Node* item = scripted::findByName(scene, "copy01");
        ASSERT_NE(item, nullptr) << "the dress-up's photo in the strip";
        Node* keep = item->getChildByName("photos_icon");
        ASSERT_NE(keep, nullptr);
        tap(scripted::worldOf(keep));
        EXPECT_EQ(store().getString("saveImages", "").substr(0, 2), "1:") << "the photo kept for the album";
    }

    engine::HeadlessApp app;
    whole::GameSession session;
};

TEST_F(WholeGame, AChildPlaysEveryPetAndFindsEverythingWhereItWasLeftAfterARelaunch) {
    // 1. Launch, splash, home page, play button, pet house.
    ASSERT_TRUE(session.launch());
    P051* house = playToPetHouse();
    ASSERT_NE(house, nullptr);

    // 2. Each pet through its door, groomed to its saved look, then shown in the house.
    bool photoKept = false;
    for (const Pet& pet : kPets) {
        SCOPED_TRACE(pet.name);
        if (!PLoader::getLoader(pet.game)) continue;
        const int heartsBefore = HeartBalance::balance();
        tapInHouse(house, pet.door);
        ASSERT_TRUE(session.waitForGame(pet.game)) << "the door leads to the pet's scene";
        pet.groom(app, session.runningGame(), [&] {
            if (photoKept) return;
            keepStripPhoto();
            photoKept = true;
        });
        ASSERT_FALSE(HasFatalFailure());
        char played[16];
        std::snprintf(played, sizeof played, "p%03dPlayed", pet.game);
        EXPECT_TRUE(store().getBool(played, false));
        EXPECT_GT(HeartBalance::balance(), heartsBefore) << "the steps paid hearts";
        ASSERT_TRUE(session.waitForGame(game_number::kPetHouse)) << "back in the pet house";
        house = session.running<P051>();
        session.run(2.0);  // the pets walk in; the new one's picture is taken
        EXPECT_NE(petOnShow(house, pet.game), nullptr) << "the groomed pet on show";
        EXPECT_TRUE(XFUtils::fileExists(P051::showPetFile(pet.game))) << "its picture";
        session.run(2.0);
    }
    ASSERT_TRUE(photoKept);

    // 3. A gift bought with the hearts earned; it flies into the house and stays.
    const int hearts = HeartBalance::balance();
    tap(centreOf(house->getHeartBoard()->getSubLayer("heartLayer")));
    session.run(1.2);
    PopGift* dialog = house->getPopGift();
    ASSERT_NE(dialog, nullptr);
    XFLayer* box = dialog->getLayout()->getSubLayer("boxLayer01");
    const int price = std::atoi(box->getUserString().c_str());
    ASSERT_GE(hearts, price) << "the grooming paid enough for a box";
    tap(centreOf(box));
    const int gift = dialog->getBoughtGiftId();
    ASSERT_GE(gift, 1);
    EXPECT_EQ(HeartBalance::balance(), hearts - price);
    session.run(9.0);
    char item[16];
    std::snprintf(item, sizeof item, "item%02d", gift);
    EXPECT_TRUE(house->getSceneLayout()->getSubNode(item)->isVisible()) << "the gift in the house";

    // 4. The album: the kept photo from the drawer onto the book, then back to the house.
    tapInHouse(house, "albumroom_album");
    ASSERT_TRUE(session.waitForGame(game_number::kAlbum));
    P022* album = session.running<P022>();
    session.run(1.2);
    ASSERT_EQ(album->getSavedLayer()->getChildrenCount(), 1u) << "the kept photo in the drawer";
    auto* photo = dynamic_cast<XFLayer*>(album->getSavedLayer()->getChildren().front());
    ASSERT_NE(photo, nullptr);
    const engine::Rect book = album->getBookArea()->getBoundingBox();
    const Vec2 onBook =
        album->getBookArea()->getParent()->convertToWorldSpace(Vec2(book.getMidX(), book.getMidY()));
    drag(photo->convertToWorldSpace(Vec2(100, 70)), onBook, 60);
    session.run(0.6);
    EXPECT_EQ(store().getString("showImages", ""), "1:0:0:0:0:0");
    const float photoX = GameSaveData::getInstance()->getShowImagePosX(0);
    const float photoY = GameSaveData::getInstance()->getShowImagePosY(0);
    tap(centreOf(album->getBackButton()));
    ASSERT_TRUE(session.waitForGame(game_number::kPetHouse));

    // 5. The background for 70 s: a new session when the game comes back.
    app.host().clearRequests();
    session.application()->enterBackground();
    app.advanceClock(70000);
    session.application()->enterForeground();
    session.run(2.2);
    EXPECT_EQ(app.host().requestsWithCode(21).size(), 1u) << "the new session's requests";

    // 6. A relaunch on the same saves: the pets, the gift and the photo where they were left.
    const int heartsLeft = HeartBalance::balance();
    ASSERT_TRUE(session.relaunch());
    house = playToPetHouse();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(HeartBalance::balance(), heartsLeft);
    for (const Pet& pet : kPets) {
        if (!PLoader::getLoader(pet.game)) continue;
        EXPECT_NE(petOnShow(house, pet.game), nullptr) << pet.name << " on show after the relaunch";
    }
    EXPECT_TRUE(house->getSceneLayout()->getSubNode(item)->isVisible()) << "the gift after the relaunch";
    tapInHouse(house, "albumroom_album");
    ASSERT_TRUE(session.waitForGame(game_number::kAlbum));
    album = session.running<P022>();
    session.run(1.2);
    EXPECT_EQ(album->getSavedLayer()->getChildrenCount(), 0u) << "the drawer is empty";
    EXPECT_EQ(album->getShownCount(), 1) << "the photo on its page";
    EXPECT_FLOAT_EQ(GameSaveData::getInstance()->getShowImagePosX(0), photoX);
    EXPECT_FLOAT_EQ(GameSaveData::getInstance()->getShowImagePosY(0), photoY);
}

}  // namespace
