// Photos on the generated asset pack with headless GL: a photo taken into the album strip, kept
// and deleted; the ring keeps the right numbers through keep, delete and a second close; tags
// left to the scene; two taps in one frame; dragging and swiping the strip; the album's back and
// next; the snapshot and info dialogs opened and closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQModalDialog.h"
#include "framework/dialogs/TQSnapshotLayerJson.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "scene/base/PBase.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/GameNumbers.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;


// A scene on the base with its number chosen by the test, and read access to the album state.
class PhotoScene : public PBase {
public:
    // Gives the base the layout and pet layer that a real grooming scene would have, so the album
    // and the snapshots have something to picture. Returns null when init fails; the scene is then
    // deleted directly, since it joins the autorelease pool only at the end.
    static PhotoScene* create(GameNumber number) {
        auto* scene = new PhotoScene(number);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        // The layout has to be loaded first, since the pet layer named in the next call is a node
        // of it.
        scene->initSceneJson(std::string(PETSALON_TEST_DATA) + "/photos/scene.json");
        scene->initAnimalLayer("layer_animal");
        scene->autorelease();
        return scene;
    }
    GameNumber getGameNumber() override { return m_number; }
    // As a grooming scene saves its look (GroomingScene::clothesToSave): the unpaid clothes
    // taken off, then the pet's clothes written.
    void saveGameDataWheFinish() override {
        // Counted ahead of the early return, so tests that set no clothes can still tell whether
        // the album asked for a save.
        ++saves;
        if (clothes.empty()) return;
        GameSaveData::getInstance()->setPetClothes(m_number, ItemsUtilLayer::removeUnpaidClothes(m_number, clothes));
    }

    bool busy() const { return m_photoStrip.isBusy(); }
    float stripMaxX() const { return m_photoStrip.getMaxX(); }
    int photoCount() const { return m_photoStrip.getItemCount(); }
    XFLayerJson* album() const { return m_photoStrip.getLayout(); }
    XFLayer* strip() const { return m_photoStrip.getStrip(); }
    // Finds a photo by its place when the strip was built, counted from 1. The name stays with the
    // photo: after the first two are deleted, the third is still item 3. Gives null once the photo
    // is gone.
    Node* item(int i) const {
        char name[8];
        std::snprintf(name, sizeof name, "copy%02d", i);
        return strip()->getChildByName(name);
    }
    // Gives null for a photo that is gone instead of searching below a null node.
    Node* button(int i, const char* name) const { return item(i) ? item(i)->getChildByName(name) : nullptr; }
    XFSprite* albumButton(const char* name) const { return album()->getSubSprite(name); }

    int saves = 0;
    // The dress-up choices the scene holds (one per category; none: no clothes saved).
    std::vector<std::string> clothes;

private:
    explicit PhotoScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

class PhotosGL : public GameFixture {
protected:
    PhotosGL() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        startBridge();
    }

    // Starts the scene as the running scene's child and steps one frame so that it enters. A null
    // result means that init failed, and the tests assert on it before going on.
    PhotoScene* start(GameNumber number) {
        engine::Scene* root = engine::Scene::create();
        PhotoScene* scene = PhotoScene::create(number);
        if (!scene) return nullptr;
        root->addChild(scene);
        app.director()->runWithScene(root);
        app.step();
        return scene;
    }
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }
    // A key that was never written reads as an empty string, so it cannot pass for a ring such as
    // 0:0:0:0.
    static std::string saved(const std::string& key) { return engine::SavedSettings::getInstance().getString(key, ""); }
    std::string temporary(const std::string& name) { return XFUtils::getTemporaryFolderPath() + name; }
    // A photo from tap to the end of the flash.
    void takePhoto(PhotoScene* scene) {
        // Calls the button's handler directly, so no touch has to hit the button. The wait that
        // follows outlasts the flash, during which the album refuses further input.
        scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
        run(0.9);
    }

    engine::HeadlessApp app;
};

TEST_F(PhotosGL, APhotoIsTakenIntoTheStripKeptAndDeleted) {
    PhotoScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->album(), nullptr);
    EXPECT_FALSE(scene->album()->isVisible());

    takePhoto(scene);
    // The ring has four places, newest number first, with 0 for an empty one. The first photo
    // takes number 1, which is also the number in its file name.
    EXPECT_EQ(saved("rabbitImageCaches"), "1:0:0:0");
    EXPECT_TRUE(XFUtils::fileExists(temporary("rabbit_cache_1.png")));
    EXPECT_TRUE(scene->album()->isVisible());
    EXPECT_EQ(scene->album()->getOpacity(), 255);
    ASSERT_NE(scene->item(1), nullptr);
    EXPECT_EQ(scene->item(2), nullptr);
    EXPECT_EQ(scene->photoCount(), 1);
    // The strip can travel one slot of 446 for each photo after the first, so a single photo
    // leaves it no room to move.
    EXPECT_FLOAT_EQ(scene->stripMaxX(), 0);
    Node* slot = scene->strip()->getChildByName("photoPos1");
    EXPECT_EQ(scene->item(1)->getPosition(), slot->getPosition());
    auto* label = dynamic_cast<engine::Label*>(scene->button(1, "close")->getChildByName("btnLb"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->getString().empty());

    // Keep: the strip photo leaves the ring and is written as a saved photo, once.
    Node* keep = scene->button(1, "photos_icon");
    scene->onPhotoLayerItemSaveClicked(keep, nullptr);
    const std::string saveRing = saved("saveImages");
    // Just the newest entry is compared: the saved photo's number, which is also the one in
    // save_1.png.
    EXPECT_EQ(saveRing.substr(0, 2), "1:");
    EXPECT_TRUE(XFUtils::fileExists(temporary("save_1.png")));
    // Keeping moves the photo from one list to the other: it leaves the ring but stays on the
    // strip until it is deleted.
    EXPECT_EQ(saved("rabbitImageCaches"), "0:0:0:0");
    // With the button disabled, a second tap cannot write the same photo again.
    EXPECT_FALSE(XFBase::convertToXFBase(keep)->isEnabled());

    // Delete: the last photo closes the album and the scene's buttons come back.
    scene->getBackButton()->setVisible(false);
    scene->onPhotoLayerItemCloseClicked(scene->button(1, "close"), nullptr);
    EXPECT_TRUE(scene->busy());
    run(0.7);
    EXPECT_FALSE(scene->busy());
    EXPECT_FALSE(scene->album()->isVisible());
    // The album fades out as it closes, so its opacity must be full again or the next photo would
    // open an unseen album.
    EXPECT_EQ(scene->album()->getOpacity(), 255);
    EXPECT_EQ(scene->item(1), nullptr);
    EXPECT_TRUE(scene->getBackButton()->isVisible());
    EXPECT_EQ(saved("rabbitImageCaches"), "0:0:0:0");
    // Deleting from the strip after keeping leaves the saved photo alone.
    EXPECT_EQ(saved("saveImages"), saveRing);
}

TEST_F(PhotosGL, TwoTapsInOneFrameTakeOnePhotoAndTheFlashHoldsTheButtons) {
    PhotoScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    // Compared with its own earlier value, so the test does not depend on what the saved list
    // holds at the start.
    const std::string keptBefore = saved("saveImages");
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    // No frame has run since the first call, so the album must already count as busy from the tap
    // itself and not from the start of the flash.
    scene->onGetPhotoLayerBtnClicked(nullptr, nullptr);
    EXPECT_TRUE(scene->busy());
    // The ring is written in the tap, before any frame; a second photo would have made it 2:1:0:0.
    EXPECT_EQ(saved("poodleImageCaches"), "1:0:0:0");
    run(0.2);  // the strip is built, the flash still runs
    ASSERT_NE(scene->item(1), nullptr);
    EXPECT_EQ(scene->item(2), nullptr);
    EXPECT_EQ(scene->photoCount(), 1);
    EXPECT_FALSE(scene->albumButton("back")->isEnabled());

    // During the flash the item buttons and strip drags do nothing.
    scene->onPhotoLayerItemCloseClicked(scene->button(1, "close"), nullptr);
    scene->onPhotoLayerItemSaveClicked(scene->button(1, "photos_icon"), nullptr);
    EXPECT_FALSE(scene->onGetPhotoLayerTouchAble(nullptr, nullptr));
    // Together with the 0.2 s above this makes 0.8 s from the tap, by which time the flash has
    // ended and the buttons work again.
    run(0.6);
    EXPECT_FALSE(scene->busy());
    EXPECT_TRUE(scene->albumButton("back")->isEnabled());
    EXPECT_TRUE(scene->albumButton("next")->isEnabled());
    EXPECT_NE(scene->item(1), nullptr);
    EXPECT_EQ(saved("poodleImageCaches"), "1:0:0:0");
    // The save and delete calls made during the flash must leave no trace, not even a late one
    // once the flash is over.
    EXPECT_EQ(saved("saveImages"), keptBefore);
}

TEST_F(PhotosGL, TheRingNeverLosesTheWrongPhoto) {
    PhotoScene* scene = start(5);
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i) takePhoto(scene);
    // The photo on the strip called item 1 is the newest, number 3; item 2 is number 2 and item 3
    // is number 1.
    ASSERT_EQ(saved("catImageCaches"), "3:2:1:0");
    ASSERT_EQ(scene->photoCount(), 3);
    EXPECT_FLOAT_EQ(scene->stripMaxX(), 2 * 446);

    // Keep, then delete the same photo: it leaves the ring once and takes no other with it.
    scene->onPhotoLayerItemSaveClicked(scene->button(1, "photos_icon"), nullptr);
    // Number 3 goes out of the ring and the others move up a place.
    EXPECT_EQ(saved("catImageCaches"), "2:1:0:0");
    scene->onPhotoLayerItemCloseClicked(scene->button(1, "close"), nullptr);
    // Item 1 is number 3, which is no longer in the ring. Removing whatever stands in the first
    // place instead would lose number 2, a photo still on the strip.
    EXPECT_EQ(saved("catImageCaches"), "2:1:0:0");
    run(0.7);

    // Deleting the middle photo moves the later one right by a slot and keeps its number.
    const Vec2 before = scene->item(3)->getPosition();
    scene->onPhotoLayerItemCloseClicked(scene->button(2, "close"), nullptr);
    // Item 2 was number 2, so number 1 is what remains, and it is still shown by item 3.
    EXPECT_EQ(saved("catImageCaches"), "1:0:0:0");
    run(0.7);
    // Older photos lie to the left, so closing a gap moves them right by one slot width.
    EXPECT_NEAR(scene->item(3)->getPositionX(), before.x + 446, 0.01);
    // The photo carries its ring number as its user string, which neither the move nor the other
    // deletions may change.
    EXPECT_EQ(XFBase::convertToXFBase(scene->item(3))->getUserString(), "1");
    EXPECT_TRUE(scene->album()->isVisible());
    EXPECT_EQ(scene->photoCount(), 1);
}

TEST_F(PhotosGL, TagsOnTheStripAndItsPhotosStayTheScenesOwn) {
    PhotoScene* scene = start(5);
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i) takePhoto(scene);
    ASSERT_EQ(scene->photoCount(), 3);
    // The album neither counts nor numbers its photos by node tags: a scene may use them.
    scene->strip()->setTag(42);
    // The values 42 and 101 to 103 match no count and no photo number here, so an album that read
    // or wrote tags would show wrong results below.
    for (int i = 1; i <= 3; ++i) scene->item(i)->setTag(100 + i);
    const float x2 = scene->item(2)->getPositionX();
    const float x3 = scene->item(3)->getPositionX();

    scene->onPhotoLayerItemCloseClicked(scene->button(1, "close"), nullptr);
    run(0.7);
    // The count comes from the album's own record, not from the strip's tag of 42.
    EXPECT_EQ(scene->photoCount(), 2);
    EXPECT_EQ(scene->item(1), nullptr);
    // Both remaining photos lie beyond the deleted one, so both move by one slot and keep the
    // distance between them.
    EXPECT_NEAR(scene->item(2)->getPositionX(), x2 + 446, 0.01);
    EXPECT_NEAR(scene->item(3)->getPositionX(), x3 + 446, 0.01);
    EXPECT_EQ(scene->strip()->getTag(), 42);
    EXPECT_EQ(scene->item(2)->getTag(), 102);
    EXPECT_TRUE(scene->album()->isVisible());
}

TEST_F(PhotosGL, TheStripDragsWithinItsLimitsAndASwipeCarriesItOn) {
    PhotoScene* scene = start(4);
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 4; ++i) takePhoto(scene);
    // Four photos give three slots of travel, 1338, the right limit used in the cases below.
    ASSERT_FLOAT_EQ(scene->stripMaxX(), 3 * 446);
    XFLayer* strip = scene->strip();
    const Vec2 grab(681, 120);  // below the photos

    // One drag: where the strip starts, how far the finger moves and after how long, and where the
    // strip must be before and after the lift.
    struct Case {
        float startX;
        float dragBy;
        double holdSeconds;
        float draggedX;  // while the finger is down
        float restX;     // after the release settles
    };
    // The strip may be pulled 50 past either limit and then returns: from 0 a drag of 3000 stops
    // at 1388 and settles at 1338. Inside the limits it follows the finger exactly, so 446 and a
    // drag of 100 give 546.
    const Case cases[] = {
        {0, 3000, 0.0, 1388, 1338},       // past the right end: 50 over, then back
        {1338, -3000, 0.0, -50, 0},       // past the left end
        {446, 100, 0.2, 546, 546 + 122},  // a quick swipe carries it on (2d/t - 2d/t², t = 0.7)
        {446, 100, 0.6, 546, 546},        // a slow one leaves it where it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startX << " by " << c.dragBy);
        // Settling from the previous case may still be running and would overwrite the start
        // position set next.
        strip->stopAllActions();
        strip->setPositionX(c.startX);
        app.touchDown(1, grab);
        // The hold makes the difference between a swipe and a slow drag: the same 100 units carry
        // on after 0.2 s but not after 0.6 s. A hold of 0 steps no frame.
        run(c.holdSeconds);
        app.touchMove(1, grab + Vec2(c.dragBy, 0));
        // Checked without stepping a frame: the strip follows the finger within the move event
        // itself.
        EXPECT_NEAR(strip->getPositionX(), c.draggedX, 0.5);
        app.touchUp(1);
        run(0.4);
        EXPECT_NEAR(strip->getPositionX(), c.restX, 1.0);
    }
}

TEST_F(PhotosGL, BackClosesTheAlbumAndNextFinishesAGroomingSceneOnce) {
    PhotoScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    takePhoto(scene);
    EXPECT_FALSE(scene->getBackButton()->isVisible());
    scene->onGetPhotoLayerBackNextClicked(scene->albumButton("back"), nullptr);
    EXPECT_TRUE(scene->busy());
    // While the album fades out it refuses drags, just as it does during the flash.
    EXPECT_FALSE(scene->onGetPhotoLayerTouchAble(nullptr, nullptr));
    run(0.6);
    EXPECT_FALSE(scene->album()->isVisible());
    EXPECT_FALSE(scene->busy());
    EXPECT_TRUE(scene->getBackButton()->isVisible());
    // Going back is not finishing: the look is not saved and the pet does not count as played.
    EXPECT_EQ(scene->saves, 0);
    EXPECT_FALSE(engine::SavedSettings::getInstance().getBool("p001Played", false));

    // The album must open again after being closed with back, so the same scene is used for next.
    takePhoto(scene);
    scene->onGetPhotoLayerBackNextClicked(scene->albumButton("next"), nullptr);
    EXPECT_EQ(scene->saves, 1);
    // Next is disabled in the click itself, so a second tap before the scene changes cannot save
    // twice.
    EXPECT_FALSE(scene->albumButton("next")->isEnabled());
    // The played mark and the finished flag are set at the click, before the switch starts.
    EXPECT_TRUE(engine::SavedSettings::getInstance().getBool("p001Played", false));
    EXPECT_TRUE(GameSaveData::getInstance()->getisFinishGame());
    run(0.4);
    EXPECT_TRUE(Loading::s_isLoading);
    // The album stays busy while the switch runs, which keeps its buttons from acting on a scene
    // that is about to go.
    EXPECT_TRUE(scene->busy());
}

// An item tried on but not paid for is never saved as worn by the album's next; once paid it is.
TEST_F(PhotosGL, NextSavesTheLookWithoutClothesThatAreNotPaidFor) {
    engine::SavedSettings::getInstance().remove("lockType_p001_01");  // item 3 of category 1 costs 15
    // The unpaid pass has to come first, because the paid one writes the lock setting that the
    // first needs to be absent.
    for (bool paid : {false, true}) {
        if (paid) engine::SavedSettings::getInstance().setString("lockType_p001_01", "0:0:0");
        PhotoScene* scene = start(1);
        ASSERT_NE(scene, nullptr);
        // One choice for each category, where 0 means nothing worn. Item 3 of the first category
        // is the one whose payment changes between the passes.
        scene->clothes = {"3", "2", "0", "5"};
        takePhoto(scene);
        scene->onGetPhotoLayerBackNextClicked(scene->albumButton("next"), nullptr);
        ASSERT_EQ(scene->saves, 1);
        // Just the first category may differ: 3 becomes 0 when unpaid, while 2, 0 and 5 come
        // through unchanged in both passes.
        EXPECT_EQ(GameSaveData::getInstance()->getRabbitClothes(),
                  (std::vector<std::string>{paid ? "3" : "0", "2", "0", "5"}))
            << (paid ? "paid" : "tried on only");
    }
}

TEST_F(PhotosGL, InThePetHouseNextClosesTheAlbumLikeBack) {
    PhotoScene* scene = start(13);
    ASSERT_NE(scene, nullptr);
    takePhoto(scene);
    // The pet house keeps a ring of its own, under a different key from those of the pets.
    EXPECT_EQ(saved("mainSceneImageCaches"), "1:0:0:0");
    ASSERT_NE(scene->item(1), nullptr);
    EXPECT_FALSE(scene->albumButton("back")->isVisible());
    scene->onGetPhotoLayerBackNextClicked(scene->albumButton("next"), nullptr);
    run(0.6);
    EXPECT_FALSE(scene->album()->isVisible());
    // There is no pet to finish here, so next neither saves a look nor leaves the scene.
    EXPECT_EQ(scene->saves, 0);
    EXPECT_FALSE(Loading::s_isLoading);
}

// ---------------------------------------------------------------- snapshot and info dialogs

template <class T>
T* dialogIn(engine::Scene* root) {
    if (!root) return nullptr;
    // Dialogs are added to the running scene itself, beside the PhotoScene, so looking at the
    // root's direct children is enough. Null means that no dialog of that type is open.
    for (Node* child : root->getChildren())
        if (auto* dialog = dynamic_cast<T*>(child)) return dialog;
    return nullptr;
}

TEST_F(PhotosGL, TheSnapshotDialogOpensOverACaptureAndCloses) {
    PhotoScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    const size_t children = scene->getChildrenCount();
    scene->showSnapshot(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);  // the corner icon went again
    engine::Scene* root = app.director()->getRunningScene();
    auto* dialog = dialogIn<TQSnapshotLayerJson>(root);
    ASSERT_NE(dialog, nullptr);
    auto* text1 = dialog->getLayerJson()->getSubLabel("text1");
    ASSERT_NE(text1, nullptr);
    EXPECT_FALSE(text1->getString().empty());
    // Lets the dialog finish opening before its buttons are used.
    run(1.0);

    // Share and album save reach the host; two album saves within 2 s save once.
    app.host().clearRequests();
    scene->onSnapshotClick(dialog->getLayerJson()->getSubNode("button1"), nullptr);
    EXPECT_EQ(app.host().requestsWithCode(8).size(), 1u);
    scene->onSnapshotClick(dialog->getLayerJson()->getSubNode("button3"), nullptr);
    scene->onSnapshotClick(dialog->getLayerJson()->getSubNode("button3"), nullptr);
    // No frame runs between the two album taps, so the second falls inside the 2 s guard and a
    // single request goes out.
    EXPECT_EQ(app.host().requestsWithCode(17).size(), 1u);

    app.keyBack();
    run(2.0);
    // The dialog must be gone from the running scene, not just hidden, once its closing has run.
    EXPECT_EQ(dialogIn<TQSnapshotLayerJson>(root), nullptr);
}

TEST_F(PhotosGL, TheShowDialogSendsTheShowMailOnlyWhenAnsweredYes) {
    PhotoScene* scene = start(1);
    ASSERT_NE(scene, nullptr);
    scene->showShowSnapshot(nullptr);
    auto* dialog = dialogIn<TQSnapshotLayerJson>(app.director()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getLayerJson()->getSubLabel("text4"), nullptr);
    EXPECT_FALSE(dialog->getLayerJson()->getSubLabel("text4")->getString().empty());
    run(1.0);
    Node* show = dialog->getLayerJson()->getSubNode("button4");
    ASSERT_NE(show, nullptr);

    // The answer comes back from the host as text: 1 declines and sends nothing, 2 agrees and
    // sends one mail. Declining comes first, which also shows that the button can be used again
    // afterwards.
    const struct {
        const char* answer;
        size_t mails;
    } cases[] = {{"1", 0}, {"2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        app.host().clearRequests();
        scene->onSnapshotClick(show, nullptr);
        // The tap only asks the question; the mail waits for the host's reply below.
        ASSERT_EQ(app.host().requestsWithCode(27).size(), 1u);
        app.host().reply(1, c.answer, 0);
        run(0.2);
        const std::vector<engine::BridgeRequest> mails = app.host().requestsWithCode(2);
        ASSERT_EQ(mails.size(), c.mails);
        if (c.mails) {
            const std::string& text = mails[0].text;
            // Three separators make four fields in the mail request, and one of them names the
            // screenshot file.
            EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 3);
            EXPECT_NE(text.find("screenshot.jpg"), std::string::npos);
        }
    }
}

TEST_F(PhotosGL, ThePetSnapshotOpensTheDialogOfTheStoreEdition) {
    PhotoScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    engine::Scene* root = app.director()->getRunningScene();
    const bool edition = g_isForVersionCode;
    // The first two cases differ in the edition alone, so the show button depends on it. In the
    // last the host reports failure with 0, and no dialog may open.
    const struct {
        bool storeEdition;
        int result;
        const char* button4;  // null: the plain dialog, without a show button
        bool opens;
    } cases[] = {{false, 1, "button4", true}, {true, 1, nullptr, true}, {false, 0, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.storeEdition << " result " << c.result);
        g_isForVersionCode = c.storeEdition;
        app.host().clearRequests();
        Node* animalParent = scene->getSceneLayout()->getSubNode("layer_animal")->getParent();
        scene->onGetPhotoBtnClicked(nullptr, nullptr);
        // Picturing the pet must leave its layer under the same parent as before, already when the
        // click returns and not just after the host's answer.
        EXPECT_EQ(scene->getSceneLayout()->getSubNode("layer_animal")->getParent(), animalParent);
        ASSERT_EQ(app.host().requestsWithCode(30).size(), 1u);
        // The dialog opens on this reply, not on the click; the path names the picture that the
        // host is said to have written.
        app.host().reply(c.result, XFUtils::getTemporaryFolderPath() + "screenshot.png", 0);
        run(0.1);
        auto* dialog = dialogIn<TQSnapshotLayerJson>(root);
        ASSERT_EQ(dialog != nullptr, c.opens);
        // Nothing was opened in the failed case, so there is nothing to close.
        if (!dialog) continue;
        EXPECT_EQ(dialog->getLayerJson()->getSubNode("button4") != nullptr, c.button4 != nullptr);
        run(1.0);
        app.keyBack();
        run(2.0);
        // The next case looks for a dialog of the same type in the same scene and would find this
        // one if it were still there.
        ASSERT_EQ(dialogIn<TQSnapshotLayerJson>(root), nullptr);
    }
    g_isForVersionCode = edition;
}

TEST_F(PhotosGL, TheInfoDialogHidesLikeUsAndClosesByButtonOrBackKey) {
    PhotoScene* scene = start(13);
    ASSERT_NE(scene, nullptr);
    engine::Scene* root = app.director()->getRunningScene();
    // Two rounds in one scene, first closing by the button and then by the back key; the second
    // round also shows that the dialog can be opened again.
    for (int byKey = 0; byKey < 2; ++byKey) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        scene->showInfoDialog();
        auto* dialog = dialogIn<TQModalDialog>(root);
        ASSERT_NE(dialog, nullptr);
        auto* layout = dynamic_cast<XFLayerJson*>(dialog->getContentNode());
        ASSERT_NE(layout, nullptr);
        EXPECT_FALSE(layout->getSubNode("like_us")->isVisible());
        auto* text = dynamic_cast<engine::Label*>(layout->getSubNode("rate_us")->getChildByName("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->getString().empty());
        run(1.0);
        // Closing is tried only after the opening animation has ended and the dialog reports
        // itself as shown.
        EXPECT_TRUE(dialog->isShown());
        if (byKey) {
            app.keyBack();
        } else {
            XFBase* close = layout->getSubBase("close");
            ASSERT_NE(close, nullptr);
            // Runs the button's own click handler with the node it belongs to, as a tap would,
            // without having to hit it on the screen.
            close->getOnClick()(close->nodeInstance(), nullptr);
        }
        run(1.5);
        EXPECT_EQ(dialogIn<TQModalDialog>(root), nullptr);
    }
}

}  // namespace
