// The whole game as a child plays it, by touch alone: the launch, the splash, the home page and
// its play button, the pet house; each of the six pets entered through its door (the house
// dragged by a finger until the door is in view), groomed through its scene to its saved look by
// the scene's own journey player (the wardrobe, the camera and the album's "next" touched too),
// and shown in the pet house; a gift bought with the hearts earned; the photo card kept in the
// first pet's dress-up placed on the album's page; a trip to the background long enough for a
// new session; and a relaunch in a new process of this program on the same store and temporary
// folder (the test runs itself again with PETSALON_WHOLE_GAME_STORE naming the folder) that shows
// every pet drawn in the look it had, the gift, and the photo drawn where it was left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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
#include "engine/render/Capture.h"
#include "engine/render/Image.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P001.h"
#include "grooming/P002.h"
#include "grooming/P003.h"
#include "grooming/P005.h"
#include "services/GameSaveData.h"
#include "services/HeartBalance.h"
#include "support/DressUpPlayer.h"
#include "support/PetHouseMoves.h"
#include "support/ScriptedPlayer.h"

extern char** environ;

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

// What the first process leaves for the relaunch to compare: one "key value" line each.
using Expected = std::map<std::string, std::string>;

bool writeExpected(const std::string& file, const Expected& values) {
    std::ofstream out(file);
    for (const auto& [key, value] : values) out << key << ' ' << value << '\n';
    return static_cast<bool>(out);
}

Expected readExpected(const std::string& file) {
    Expected values;
    std::ifstream in(file);
    std::string key, value;
    while (in >> key >> value) values[key] = value;
    return values;
}

// The environment variable that names the folder of the first process's store: set, the test
// is the relaunch.
constexpr const char* kStoreFolderVariable = "PETSALON_WHOLE_GAME_STORE";

// Runs this test again in a new process of this program, with the environment variable naming
// `folder`; its output goes to `log`. Answers the exit status (-1 when it could not run).
int runRelaunch(const std::string& folder, const std::string& log) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The child writes no report over the parent's and runs its one test whatever shard
        // the parent was.
        if (entry.rfind("GTEST_OUTPUT=", 0) == 0 || entry.rfind("GTEST_SHARD", 0) == 0 ||
            entry.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || entry.rfind(kStoreFolderVariable, 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back(std::string(kStoreFolderVariable) + "=" + folder);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::vector<char*> argv = {self.data(), const_cast<char*>(filter.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pet on show drawn on its own as it is dressed: the first frame of its idle animation, at its
// size, unflipped and unturned (where it walks and which way it looks are not its look).
engine::Image* drawLook(XFSkeletonAnimation* pet) {
    const bool visible = pet->isVisible();
    const float sx = pet->getScaleX(), sy = pet->getScaleY(), rotation = pet->getRotation();
    pet->setVisible(true);
    pet->setScale(std::fabs(sx), std::fabs(sy));
    pet->setRotation(0);
    pet->stopAllAnimation();
    pet->setBonesToSetupPose();
    pet->playAnimation("aniIdle", false, 0);
    pet->update(0);
    const engine::Rect box = pet->getBoundingBox();
    const engine::Rect area(box.origin.x - pet->getPositionX(), box.origin.y - pet->getPositionY(),
                            box.size.width, box.size.height);
    engine::Image* image = engine::captureNode(pet, area, false);
    pet->setVisible(visible);
    pet->setScale(sx, sy);
    pet->setRotation(rotation);
    return image;
}

// The pixels of two drawings differing by more than 24 in a channel, or -1 when their sizes differ.
int differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int differing = 0;
    for (size_t i = 0; i + 3 < a.dataLength(); i += 4) {
        bool differs = false;
        for (size_t c = 0; c < 4; ++c) differs = differs || std::abs(a.data()[i + c] - b.data()[i + c]) > 24;
        if (differs) ++differing;
    }
    return differing;
}

class WholeGame : public ::testing::Test {
protected:
    WholeGame() : app(whole::sessionOptions()), session(app), player(app) {}
    void SetUp() override { ASSERT_TRUE(app.hasGL()); }

    void tap(const Vec2& p) { player.tap(p); }
    static Vec2 centreOf(Node* node) { return scripted::touchPoint(node); }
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
    // The node of the house dragged into view by a finger and tapped (support/PetHouseMoves.h).
    void tapInHouse(P051* house, const char* name) { scripted::PetHouseMoves(player, house).tap(name); }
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
    // Keeps the album strip's photo card (its keep button) for the album's drawer.
    void keepStripPhoto() {
        auto* scene = dynamic_cast<GroomingScene*>(session.runningGame());
        ASSERT_NE(scene, nullptr);
        scripted::DressUpPlayer(app, player, scene).keepPhoto();
        EXPECT_EQ(store().getString("saveImages", "").substr(0, 2), "1:") << "the photo kept for the album";
    }
    // The album's photo on its page (the photo layer holding a picture, with its slot).
    static XFLayer* pagePhoto(P022* album) {
        for (Node* child : album->getSceneLayout()->getChildren()) {
            auto* photo = dynamic_cast<XFLayer*>(child);
            if (photo && photo->isVisible() && photo->getChildByName("picture") && photo->getUserString() == "1")
                return photo;
        }
        return nullptr;
    }
    // The photo on the page as drawn: its world place, turn and size, its picture's turn and size.
    static Expected photoPlace(XFLayer* photo) {
        const Vec2 world = scripted::worldOf(photo);
        Node* picture = photo->getChildByName("picture");
        return {{"photoX", std::to_string(world.x)},
                {"photoY", std::to_string(world.y)},
                {"photoRotation", std::to_string(photo->getRotation())},
                {"photoScale", std::to_string(photo->getScale())},
                {"pictureRotation", std::to_string(picture->getRotation())},
                {"pictureScale", std::to_string(picture->getScale())}};
    }
    // Each pet's look as the house draws it, saved to `folder` or compared with what is there.
    void drawLooks(P051* house, const std::string& folder, bool compare) {
        for (const Pet& pet : kPets) {
            SCOPED_TRACE(pet.name);
            XFLayer* layer = petOnShow(house, pet.game);
            ASSERT_NE(layer, nullptr) << "on show";
            auto* sk = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("petSk"));
            ASSERT_NE(sk, nullptr);
            engine::Image* look = drawLook(sk);
            ASSERT_NE(look, nullptr);
            const std::string file = folder + "look_" + pet.name + ".png";
            if (!compare) {
                ASSERT_TRUE(look->saveToFile(file));
                continue;
            }
            engine::RefPtr<engine::Image> before(engine::Image::create());
            ASSERT_TRUE(before->initWithImageFile(file, false)) << file;
            const int differing = differingPixels(*before, *look);
            EXPECT_GE(differing, 0) << "the drawing's size, " << look->width() << " x " << look->height() << " now";
            EXPECT_LE(differing, look->width() * look->height() / 200) << "the pet looks as it did before the relaunch";
            if (differing != 0) look->saveToFile(folder + "look_" + pet.name + ".relaunch.png");
        }
    }

    // The relaunch's part: a new process on the first process's store and temporary folder.
    void relaunchedOn(const std::string& folder);

    engine::HeadlessApp app;
    whole::GameSession session;
    scripted::ScriptedPlayer player;
};

TEST_F(WholeGame, AChildPlaysEveryPetAndFindsEverythingWhereItWasLeftAfterARelaunch) {
    if (const char* folder = std::getenv(kStoreFolderVariable)) {
        relaunchedOn(folder);
        return;
    }

    // 1. Launch, splash, home page, play button, pet house.
    ASSERT_TRUE(session.launch());
    P051* house = playToPetHouse();
    ASSERT_NE(house, nullptr);

    // 2. Each pet through its door, groomed to its saved look, then shown in the house.
    bool photoKept = false;
    int played = 0;
    for (const Pet& pet : kPets) {
        SCOPED_TRACE(pet.name);
        ASSERT_NE(PLoader::getLoader(pet.game), nullptr) << "the pet's scene is registered";
        const int heartsBefore = HeartBalance::balance();
        tapInHouse(house, pet.door);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(session.waitForGame(pet.game)) << "the door leads to the pet's scene";
        pet.groom(app, session.runningGame(), [&] {
            if (photoKept) return;
            keepStripPhoto();
            photoKept = true;
        });
        ASSERT_FALSE(HasFatalFailure());
        char playedKey[16];
        std::snprintf(playedKey, sizeof playedKey, "p%03dPlayed", pet.game);
        EXPECT_TRUE(store().getBool(playedKey, false));
        EXPECT_GT(HeartBalance::balance(), heartsBefore) << "the steps paid hearts";
        ASSERT_TRUE(session.waitForGame(game_number::kPetHouse)) << "back in the pet house";
        house = session.running<P051>();
        session.run(2.0);  // the pets walk in; the new one's picture is taken
        EXPECT_NE(petOnShow(house, pet.game), nullptr) << "the groomed pet on show";
        EXPECT_TRUE(XFUtils::fileExists(P051::showPetFile(pet.game))) << "its picture";
        session.run(2.0);
        ++played;
    }
    ASSERT_EQ(played, 6) << "all six pets played";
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
    ASSERT_FALSE(HasFatalFailure());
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
    XFLayer* onPage = pagePhoto(album);
    ASSERT_NE(onPage, nullptr) << "the photo on its page";
    Expected expected = photoPlace(onPage);
    expected["savedPhotoX"] = std::to_string(GameSaveData::getInstance()->getShowImagePosX(0));
    expected["savedPhotoY"] = std::to_string(GameSaveData::getInstance()->getShowImagePosY(0));
    tap(centreOf(album->getBackButton()));
    ASSERT_TRUE(session.waitForGame(game_number::kPetHouse));
    house = session.running<P051>();

    // 5. The background for 70 s: a new session when the game comes back.
    app.host().clearRequests();
    session.application()->enterBackground();
    app.advanceClock(70000);
    session.application()->enterForeground();
    session.run(2.2);
    EXPECT_EQ(app.host().requestsWithCode(21).size(), 1u) << "the new session's requests";

    // 6. A relaunch in a new process on the same store and temporary folder: the pets in their
    // looks, the gift and the photo where they were left.
    const std::string folder = app.writableFolder();
    expected["hearts"] = std::to_string(HeartBalance::balance());
    expected["gift"] = item;
    drawLooks(house, folder, false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(writeExpected(folder + "expected.txt", expected));
    session.shutDown();
    const std::string log = folder + "relaunch.log";
    const int status = runRelaunch(folder, log);
    const std::string output = fileText(log);
    EXPECT_EQ(status, 0) << "the relaunch in a new process:\n" << output;
    if (status == 0) {
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << "the relaunch ran this test:\n" << output;
    }
    const size_t ran = output.find("[       OK ]");
    if (ran != std::string::npos) std::printf("relaunch: %s\n", output.substr(ran, output.find('\n', ran) - ran).c_str());
}

void WholeGame::relaunchedOn(const std::string& folder) {
    const Expected expected = readExpected(folder + "expected.txt");
    ASSERT_FALSE(expected.empty()) << "what the first process left in " << folder;
    whole::GameSession::useStoreIn(app, folder);
    ASSERT_TRUE(session.launch());
    P051* house = playToPetHouse();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(HeartBalance::balance(), std::stoi(expected.at("hearts")));
    for (const Pet& pet : kPets)
        EXPECT_NE(petOnShow(house, pet.game), nullptr) << pet.name << " on show after the relaunch";
    EXPECT_TRUE(house->getSceneLayout()->getSubNode(expected.at("gift"))->isVisible()) << "the gift after the relaunch";
    drawLooks(house, folder, true);

    tapInHouse(house, "albumroom_album");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(session.waitForGame(game_number::kAlbum));
    P022* album = session.running<P022>();
    session.run(1.2);
    EXPECT_EQ(album->getSavedLayer()->getChildrenCount(), 0u) << "the drawer is empty";
    EXPECT_EQ(album->getShownCount(), 1) << "the photo on its page";
    EXPECT_FLOAT_EQ(GameSaveData::getInstance()->getShowImagePosX(0), std::stof(expected.at("savedPhotoX")));
    EXPECT_FLOAT_EQ(GameSaveData::getInstance()->getShowImagePosY(0), std::stof(expected.at("savedPhotoY")));
    XFLayer* onPage = pagePhoto(album);
    ASSERT_NE(onPage, nullptr) << "the photo drawn on its page";
    for (const auto& [key, value] : photoPlace(onPage))
        EXPECT_NEAR(std::stof(value), std::stof(expected.at(key)), 0.5f) << key << " of the photo on its page";
}

}  // namespace
