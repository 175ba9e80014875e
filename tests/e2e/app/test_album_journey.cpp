// The album's road from the pet house and back, as a player drives it: the album door, the drawer
// opening with the kept photo, the photo dragged onto the book, and the back button into the pet
// house, which opens where it stood, without its welcome snap or line.
#include <filesystem>
#include <vector>

#include "AppFixture.h"
#include "app/P022.h"
#include "app/P051.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"
#include "services/TQAudioController.h"
#include "support/PetHouseMoves.h"
#include "support/ScriptedPlayer.h"

namespace {

class AlbumJourney : public AppFixture {
protected:
    template <class T>
    T* runUntilScene(double seconds) {
        app.runUntil([this] { return runningScene<T>() != nullptr && !app.director()->isInTransition(); },
                     static_cast<int>(seconds * 60));
        return runningScene<T>();
    }
    static void writePhoto(const std::string& path) {
        std::vector<uint8_t> pixels(320 * 180 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = static_cast<uint8_t>(i % 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ASSERT_TRUE(image->initWithRawData(320, 180, pixels.data(), false));
        ASSERT_TRUE(image->saveToFile(path));
    }
};

TEST_F(AlbumJourney, FromTheAlbumDoorToTheBookAndBackToWhereTheHouseStood) {
    launch();
    std::error_code ignored;
    std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
    engine::SavedSettings& saved = engine::SavedSettings::getInstance();
    saved.setString("saveImages", "1:0:0:0:0:0:0:0");
    writePhoto(XFUtils::getTemporaryFolderPath() + "save_1.png");

    GameSaveData::getInstance()->setIntoPos(engine::Vec2(-200, 0));
    engine::Scene* root = engine::Scene::create();
    root->addChild(P051::createSceneNode(nullptr));
    app.director()->replaceScene(root);
    app.step(2);
    P051* house = runningScene<P051>();
    ASSERT_NE(house, nullptr);
    run(0.6);
    XFSkeletonAnimation* door = house->getSceneLayout()->getSubSkeleton("albumroom_album");
    ASSERT_NE(door, nullptr);
    scripted::ScriptedPlayer finger(app);
    scripted::PetHouseMoves(finger, house).bringIntoView("albumroom_album");
    ASSERT_FALSE(HasFatalFailure());
    const float storedX = house->getBackground()->getPositionX();
    tap(centreOf(door));
    EXPECT_EQ(door->getPlayingAnimationName(1), "aniClick");

    // The album: the drawer opens half a second after the entry with the kept photo.
    P022* album = runUntilScene<P022>(20);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getSavedCount(), 1);
    run(1.2);
    ASSERT_EQ(album->getSavedLayer()->getChildrenCount(), 1u);
    auto* photo = dynamic_cast<XFLayer*>(album->getSavedLayer()->getChildren().front());
    ASSERT_NE(photo, nullptr);
    const engine::Vec2 from = photo->convertToWorldSpace(engine::Vec2(100, 70));
    const engine::Rect book = album->getBookArea()->getBoundingBox();
    const engine::Vec2 to =
        album->getBookArea()->getParent()->convertToWorldSpace(engine::Vec2(book.getMidX(), book.getMidY()));
    drag(from, to, 60, 1000);
    run(0.6);
    EXPECT_EQ(saved.getString("showImages", ""), "1:0:0:0:0:0");
    EXPECT_EQ(saved.getString("saveImages", ""), "-1:0:0:0:0:0:0:0");
    EXPECT_TRUE(XFUtils::fileExists(XFUtils::getTemporaryFolderPath() + "show_1.png"));
    GameSaveData* data = GameSaveData::getInstance();
    EXPECT_NE(data->getShowImagePosX(0), 0);
    EXPECT_NE(data->getShowImagePosY(0), 0);
    EXPECT_FLOAT_EQ(data->getShowImageSScale(0), 0.5f);

    // Back: the pet house opens where it stood, with no snap and no welcome line.
    Common::sound.stopAllSounds();
    tap(centreOf(album->getBackButton()));
    P051* back = nullptr;
    app.runUntil(
        [&] {
            // A new pet house (it may take the old one's address): the album has gone.
            back = runningScene<P051>();
            return !runningScene<P022>() && back && back->isEntered() && !app.director()->isInTransition();
        },
        20 * 60);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getBackground()->getPositionX(), storedX);
    EXPECT_FALSE(back->isBusy());
    EXPECT_FALSE(Common::sound.isPlaying("narrator:girl_scene01"));
}

}  // namespace
