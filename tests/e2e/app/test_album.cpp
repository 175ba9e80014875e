// The photo album scene on the generated asset pack with headless GL: built from saved lists,
// a drawer photo dropped on the book, a full book, the trash's 150-point rule for drawer and page
// photos, taps on transparent pixels, the tip-dialog rule, photos whose files are gone and
// damaged saved lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/P022.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/dialogs/PopAlbum.h"
#include "scene/switcher/Loading.h"
#include "services/GameSaveData.h"

namespace {

using engine::Node;
using engine::Vec2;

// Runs the album scene on lists and photo files that each test prepares. A test first fills the
// settings with set and the temporary folder with writePhoto, then calls enter, which builds the
// scene from them. In the lists a positive entry names a photo, while 0 and -1 hold none. A photo
// node carries its number as its user string, and the tests use that to tell photos apart.
class AlbumGL : public GameFixture {
protected:
    AlbumGL() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        // Must come after the reset and before the first writePhoto, which needs the temporary
        // folder made here.
        startBridge();
        // A fixed seed makes whatever draws on the C library's generator repeat from run to run;
        // scattered values are still checked as ranges.
        srand48(7);
    }

    static void set(const std::string& key, const std::string& value) {
        engine::SavedSettings::getInstance().setString(key, value);
    }
    static std::string saved(const std::string& key) { return engine::SavedSettings::getInstance().getString(key, ""); }
    // The name is appended without a separator, so the folder path has to end in one.
    static std::string temporary(const std::string& name) { return XFUtils::getTemporaryFolderPath() + name; }

    // An opaque 320 x 180 photo in the temporary folder.
    static void writePhoto(const std::string& name) {
        std::vector<uint8_t> pixels(320 * 180 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // The red value varies along the rows so that the picture is not one flat colour;
            // alpha stays at 255 throughout.
            pixels[i] = static_cast<uint8_t>(i % 251);
            pixels[i + 1] = 120;
            pixels[i + 2] = 200;
            pixels[i + 3] = 255;
        }
        engine::RefPtr<engine::Image> image(engine::Image::create());
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(image && image->initWithRawData(320, 180, pixels.data(), false));
        ASSERT_TRUE(image->saveToFile(temporary(name))) << name;
    }

    // Each call builds a new scene from the lists as they are saved at that moment, so a second
    // call in a test acts as the next visit. Null when the scene cannot be made.
    P022* enter() {
        engine::Scene* root = engine::Scene::create();
        P022* scene = P022::create();
        if (!scene) return nullptr;
        root->addChild(scene);
        app.director()->runWithScene(root);
        // One frame, so that the new scene is running before a test looks at it.
        app.step();
        return scene;
    }
    // The added half rounds to the nearest frame: 1.2 s makes 72 frames, and a product just below
    // a whole number does not lose one.
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }

    std::vector<XFLayer*> drawerPhotos(P022* scene) {
        std::vector<XFLayer*> photos;
        for (Node* child : scene->getSavedLayer()->getChildren())
            if (auto* photo = dynamic_cast<XFLayer*>(child)) photos.push_back(photo);
        return photos;
    }
    // Page photos: the template's clones in the layout that carry a slot number.
    std::vector<XFLayer*> pagePhotos(P022* scene) {
        // The photos come in the order of the layout's children, which need not be the slot order,
        // so a test with several pages matches them by user string.
        std::vector<XFLayer*> photos;
        for (Node* child : scene->getSceneLayout()->getChildren()) {
            auto* photo = dynamic_cast<XFLayer*>(child);
            if (photo && photo->getChildByName("picture") && !photo->getUserString().empty()) photos.push_back(photo);
        }
        return photos;
    }
    // A position is given in the parent's space, so it is the parent that converts it; the node
    // must have one.
    static Vec2 world(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // The centre of a photo (the template is 200 x 140 from its lower-left corner).
    static Vec2 centre(Node* photo) { return photo->convertToWorldSpace(Vec2(100, 70)); }

    // A drag in steps of at most 8 points with a frame between moves.
    void drag(const Vec2& from, const Vec2& to, bool release = true) {
        app.touchDown(0, from);
        app.step();
        const Vec2 d = to - from;
        // A drag of 100 points gives 12 + 1 = 13 steps of about 7.7 points. Very short drags still
        // make two moves.
        const int steps = std::max(2, static_cast<int>(d.length() / 8) + 1);
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = from + d * (static_cast<float>(i) / steps);
            // Points on the way are rounded to whole numbers, but the last one is exactly `to`, so
            // the drop point stays exact.
            app.touchMove(0, i == steps ? to : Vec2(std::round(p.x), std::round(p.y)));
            app.step();
        }
        // Without the release the finger stays down, and the test can move it further and lift it
        // itself.
        if (release) {
            app.touchUp(0, to);
            app.step();
        }
    }

    engine::HeadlessApp app;
};

TEST_F(AlbumGL, BuildsTheDrawerAndThePagesFromTheSavedLists) {
    set("saveImages", "3:0:2:-1:0:0:0:0");
    set("showImages", "1:0:3:0:0:0");
    writePhoto("save_3.png");
    writePhoto("save_2.png");
    writePhoto("show_1.png");
    writePhoto("show_3.png");
    // The arguments are the slot counted from 0, the picture's and the photo's rotation, the
    // picture's and the photo's scale, then x and y, as the checks below show. Index 2 therefore
    // belongs to photo 3.
    GameSaveData::getInstance()->saveShowImageInfos(0, 10, 20, 0.5f, 0.9f, 300, 400);
    GameSaveData::getInstance()->saveShowImageInfos(2, -5, -12, 0.75f, 1.0f, 600, 250);

    P022* scene = enter();
    ASSERT_NE(scene, nullptr);
    // Of the eight drawer entries only 3 and 2 name photos; the zeros and the -1 do not count.
    EXPECT_EQ(scene->getSavedCount(), 2);
    EXPECT_EQ(scene->getShownCount(), 2);

    std::vector<XFLayer*> drawer = drawerPhotos(scene);
    ASSERT_EQ(drawer.size(), 2u);
    // The list has eight entries: photo 3 at index 0 gets 8 - 0 = 8, and photo 2 at index 2 gets 8
    // - 2 = 6.
    for (XFLayer* photo : drawer) {
        // Newer photos lie on top: list length minus the entry's index.
        EXPECT_EQ(photo->getLocalZOrder(), photo->getUserString() == "3" ? 8 : 6);
        // Drawer photos lie scattered, so position and tilt are checked against their limits of 20
        // points and 15 degrees and not against exact values.
        EXPECT_LE(std::abs(photo->getPositionX()), 20.0f);
        EXPECT_LE(std::abs(photo->getPositionY()), 20.0f);
        auto* picture = dynamic_cast<XFSprite*>(photo->getChildByName("picture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
        EXPECT_LE(std::abs(picture->getRotation()), 15.0f);
        // The user object is the image whose pixels decide whether a touch hits the photo.
        EXPECT_NE(photo->getUserObject(), nullptr);
    }

    std::vector<XFLayer*> pages = pagePhotos(scene);
    ASSERT_EQ(pages.size(), 2u);
    // Picks the pages by number, since their order is not given.
    XFLayer* first = pages[0]->getUserString() == "1" ? pages[0] : pages[1];
    XFLayer* third = first == pages[0] ? pages[1] : pages[0];
    EXPECT_EQ(third->getUserString(), "3");
    EXPECT_EQ(first->getPosition(), Vec2(300, 400));
    EXPECT_FLOAT_EQ(first->getRotation(), 20);
    EXPECT_FLOAT_EQ(first->getScale(), 0.9f);
    auto* picture = dynamic_cast<XFSprite*>(first->getChildByName("picture"));
    // The picture turns and scales inside its photo, separately: 10 degrees and 0.5 here, against
    // 20 degrees and 0.9 for the photo around it.
    EXPECT_FLOAT_EQ(picture->getRotation(), 10);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
    EXPECT_EQ(third->getPosition(), Vec2(600, 250));
    EXPECT_FLOAT_EQ(third->getRotation(), -12);
    EXPECT_TRUE(first->isZoomAble());
    EXPECT_TRUE(first->isRotateAble());
    EXPECT_FLOAT_EQ(first->getZoomMinScale(), 0.8f);
    EXPECT_FLOAT_EQ(first->getZoomMaxScale(), 1.0f);
}

// The dialog needs both lists empty, while the drawer looks at its own list alone; the middle
// case, with a page photo only, shows neither.
TEST_F(AlbumGL, TheTipDialogOpensOnlyForAnEmptyAlbumAndTheDrawerOnlyWithDrawerPhotos) {
    struct Case {
        const char* save;
        const char* show;
        bool dialog;
        bool drawerOpens;
    };
    const Case cases[] = {
        {"0:0:0:0:0:0:0:0", "0:0:0:0:0:0", true, false},
        {"0:0:0:0:0:0:0:0", "1:0:0:0:0:0", false, false},
        {"1:0:0:0:0:0:0:0", "0:0:0:0:0:0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save) + " / " + c.show);
        set("saveImages", c.save);
        set("showImages", c.show);
        // Both files exist in every case, so the outcome depends on the lists and not on what lies
        // in the folder.
        writePhoto("save_1.png");
        writePhoto("show_1.png");
        P022* scene = enter();
        ASSERT_NE(scene, nullptr);
        // Read right after entering, before the drawer has had time to slide.
        const Vec2 closed = scene->getDrawer()->getPosition();
        run(0.4);
        // Still too early at 0.4 s; the dialog is expected only by the second look, 1.6 s after
        // entering.
        EXPECT_EQ(scene->getTipDialog(), nullptr);
        run(1.2);
        // A dialog that exists but is hidden counts as not shown.
        EXPECT_EQ(scene->getTipDialog() != nullptr && scene->getTipDialog()->isVisible(), c.dialog);
        // An open drawer stands 300 points to the left of its closed place.
        EXPECT_EQ(scene->getDrawer()->getPosition(), c.drawerOpens ? closed - Vec2(300, 0) : closed);
        std::filesystem::remove(temporary("save_1.png"));
        std::filesystem::remove(temporary("show_1.png"));
    }
}

TEST_F(AlbumGL, ADrawerPhotoDroppedOnTheBookTakesAPageSlotAndWritesItsFile) {
    set("saveImages", "2:1:0:0:0:0:0:0");
    writePhoto("save_1.png");
    writePhoto("save_2.png");
    P022* scene = enter();
    ASSERT_NE(scene, nullptr);
    run(1.2);  // the drawer is open
    // The newer photo lies on top.
    XFLayer* photo = nullptr;
    // Photo 2 is the one to drag because it covers photo 1; a touch aimed at the lower one could
    // land on the upper.
    for (XFLayer* p : drawerPhotos(scene))
        if (p->getUserString() == "2") photo = p;
    ASSERT_NE(photo, nullptr);

    const Vec2 book = world(scene->getBookArea()) + Vec2(380, 260);
    drag(centre(photo), book);
    // Leaves time for the drop to finish before the lists are read.
    run(0.8);

    // The photo takes the first free page and with it that page's number: drawer photo 2 becomes
    // page photo 1, and its file is show_1.png.
    EXPECT_EQ(saved("showImages"), "1:0:0:0:0:0");
    // Entry 2 is gone and 1 has moved to the front. The list keeps its eight entries, with a -1
    // that stands for no photo.
    EXPECT_EQ(saved("saveImages"), "1:-1:0:0:0:0:0:0");
    EXPECT_TRUE(XFUtils::fileExists(temporary("show_1.png")));
    EXPECT_EQ(scene->getSavedCount(), 1);
    std::vector<XFLayer*> pages = pagePhotos(scene);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getUserString(), "1");
    GameSaveData* save = GameSaveData::getInstance();
    // Placement is saved under the slot counted from 0, so page 1 is read back with index 0.
    EXPECT_NEAR(save->getShowImagePosX(0), pages[0]->getPositionX(), 0.01);
    EXPECT_NEAR(save->getShowImagePosY(0), pages[0]->getPositionY(), 0.01);
    EXPECT_NEAR(save->getShowImageSScale(0), 0.5, 0.01);
    // The drawer opened again for the photo left in it.
    EXPECT_EQ(scene->getDrawer()->getPosition(), scene->getDrawer()->getSavedPosition() - Vec2(300, 0));

    // The next visit shows the page photo where it was placed.
    const Vec2 placed = pages[0]->getPosition();
    // The position was copied before this call, because the new scene takes the place of the one
    // that owns the old photo nodes.
    P022* again = enter();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(pagePhotos(again).size(), 1u);
    EXPECT_NEAR(pagePhotos(again)[0]->getPositionX(), placed.x, 0.01);
    EXPECT_NEAR(pagePhotos(again)[0]->getPositionY(), placed.y, 0.01);
    EXPECT_EQ(again->getSavedCount(), 1);
}

TEST_F(AlbumGL, AFullBookRefusesThePhotoAndPhotoTouchesForTwoSeconds) {
    set("saveImages", "1:0:0:0:0:0:0:0");
    set("showImages", "1:2:3:4:5:6");
    writePhoto("save_1.png");
    for (int i = 1; i <= 6; ++i) {
        writePhoto("show_" + std::to_string(i) + ".png");
        // Slot i is saved at index i - 1, and the six photos stand side by side from x = 300 to x
        // = 800.
        GameSaveData::getInstance()->saveShowImageInfos(i - 1, 0, 0, 0.5f, 1.0f, 200.0f + 100 * i, 500);
    }
    P022* scene = enter();
    ASSERT_NE(scene, nullptr);
    run(1.2);
    XFLayer* photo = drawerPhotos(scene).at(0);
    const Vec2 book = world(scene->getBookArea()) + Vec2(380, 100);
    drag(centre(photo), book);
    // The refusal starts with the drop itself, before any further time is stepped.
    EXPECT_TRUE(scene->isTipsBusy());
    run(0.5);
    // The tip layer fades in, so after half a second a nearly full opacity is enough.
    EXPECT_GT(scene->getSceneLayout()->getSubLayer("layer_tips")->getOpacity(), 200);
    // A refused drop leaves both lists as they were and the photo visible in the drawer.
    EXPECT_EQ(saved("saveImages"), "1:0:0:0:0:0:0:0");
    EXPECT_EQ(saved("showImages"), "1:2:3:4:5:6");
    EXPECT_TRUE(photo->isVisible());

    XFLayer* page = pagePhotos(scene).at(0);
    engine::Touch touch(1, centre(page));
    XFTouchEvent event;
    event.touch = &touch;
    // The handlers are called directly, so the refusal is the scene's own answer and does not
    // depend on which node a real touch would reach.
    EXPECT_FALSE(scene->onShowImageTouchAble(page, &event));
    EXPECT_FALSE(scene->onSaveImageTouchAble(photo, &event));
    run(1.6);  // 2.1 s after the drop
    EXPECT_FALSE(scene->isTipsBusy());
    EXPECT_TRUE(scene->onShowImageTouchAble(page, &event));
    // Ends the touch accepted just above, so that the scene is not left with a photo in hand.
    scene->onShowImageTouchEnded(page, &event);
}

TEST_F(AlbumGL, TheTrashTakesPhotosAtOneHundredFiftyPointsAndNotAtOneHundredFiftyOne) {
    for (const float distance : {150.0f, 151.0f}) {
        SCOPED_TRACE(distance);
        // The limit belongs to the trash: exactly 150 points is taken, 151 is not.
        const bool taken = distance <= 150.0f;
        set("saveImages", "1:0:0:0:0:0:0:0");
        set("showImages", "1:0:0:0:0:0");
        writePhoto("save_1.png");
        writePhoto("show_1.png");
        GameSaveData::getInstance()->saveShowImageInfos(0, 0, 0, 0.5f, 1.0f, 500, 300);
        P022* scene = enter();
        ASSERT_NE(scene, nullptr);
        run(1.2);
        const Vec2 bin = world(scene->getTrashFront());

        // A drawer photo: the distance is its proxy's.
        XFLayer* photo = drawerPhotos(scene).at(0);
        Vec2 down = photo->convertToWorldSpace(Vec2(100, 70));
        // Whole coordinates, like the rounded moves of drag, keep fractions out of the distance
        // set up below.
        down = Vec2(std::round(down.x), std::round(down.y));
        // Part of the way, then the last move puts the proxy at the distance asked for.
        const Vec2 halfway = down + Vec2(-200, -100);
        drag(down, halfway, false);
        // The photo's user ref holds the proxy while it is being dragged, so it is fetched after
        // the drag has begun and with the finger still down.
        auto* proxy = dynamic_cast<Node*>(photo->getUserRef());
        ASSERT_NE(proxy, nullptr);
        // The proxy moves by as much as the finger, so the finger goes on by what the proxy still
        // lacks. With the bin at (900, 100) and the proxy at (700, 300), a distance of 150 needs a
        // move of (350, -200).
        app.touchMove(0, halfway + (bin + Vec2(distance, 0) - world(proxy)));
        app.step();
        // Checks the set-up itself: if the proxy were elsewhere, the results below would say
        // nothing about the limit.
        EXPECT_FLOAT_EQ(world(proxy).distance(bin), distance);
        EXPECT_EQ(scene->isTrashHover(), taken);
        run(0.3);
        // The trash grows to 1.1 while a photo within reach hovers over it; the frames before this
        // give the scaling time to finish.
        EXPECT_NEAR(scene->getTrash()->getScale(), taken ? 1.1f : 1.0f, 1e-4);
        app.touchUp(0);
        run(0.6);
        // Throwing away the only drawer photo leaves a list of zeros; a photo let go too far away
        // keeps its entry.
        EXPECT_EQ(saved("saveImages"), taken ? "0:0:0:0:0:0:0:0" : "1:0:0:0:0:0:0:0");
        EXPECT_EQ(scene->getSavedCount(), taken ? 0 : 1);
        EXPECT_NEAR(scene->getTrash()->getScale(), 1.0f, 1e-4);

        // A page photo: the distance is its own.
        XFLayer* page = pagePhotos(scene).at(0);
        // This photo was saved without rotation and at scale 1, so its centre is simply (100, 70)
        // from its position.
        const Vec2 pageDown = world(page) + Vec2(100, 70);
        const Vec2 pageHalfway = pageDown + Vec2(100, -100);
        drag(pageDown, pageHalfway, false);
        // The same reckoning as for the proxy, but a page photo is dragged itself, so its own
        // position counts.
        app.touchMove(0, pageHalfway + (bin + Vec2(distance, 0) - world(page)));
        app.step();
        EXPECT_FLOAT_EQ(world(page).distance(bin), distance);
        EXPECT_EQ(scene->isTrashHover(), taken);
        app.touchUp(0);
        run(0.6);
        EXPECT_EQ(saved("showImages"), taken ? "0:0:0:0:0:0" : "1:0:0:0:0:0");
        // The page photo leaves the layout as well as the list, and only when it was within 150
        // points.
        EXPECT_EQ(pagePhotos(scene).size(), taken ? 0u : 1u);
    }
}

TEST_F(AlbumGL, TouchesOnTransparentPixelsOrOutsideThePhotoImageAreRefused) {
    set("saveImages", "1:0:0:0:0:0:0:0");
    writePhoto("save_1.png");
    P022* scene = enter();
    ASSERT_NE(scene, nullptr);
    run(1.2);
    XFLayer* photo = drawerPhotos(scene).at(0);
    auto* image = dynamic_cast<engine::Image*>(photo->getUserObject());
    ASSERT_NE(image, nullptr);
    struct Case {
        Vec2 local;
        bool accepted;
    };
    // The frame's rounded corner is transparent (1), a point beside the image lies outside it (-1).
    const Case cases[] = {{Vec2(1, 1), false}, {Vec2(-4, 70), false}, {Vec2(100, 70), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.x);
        // The point is given in the photo's own space and converted, so the photo's scatter in the
        // drawer does not matter.
        engine::Touch touch(0, photo->convertToWorldSpace(c.local));
        XFTouchEvent event;
        event.touch = &touch;
        EXPECT_EQ(scene->onSaveImageTouchAble(photo, &event), c.accepted);
        // Only an accepted touch is ended; a refused one has started nothing.
        if (c.accepted) scene->onSaveImageTouchEnded(photo, &event);
    }
}

TEST_F(AlbumGL, APhotoWhoseFileIsGoneIsTakenOutOfItsList) {
    set("saveImages", "3:2:1:0:0:0:0:0");
    set("showImages", "1:2:0:0:0:0");
    writePhoto("save_2.png");
    writePhoto("save_1.png");
    writePhoto("show_2.png");
    P022* scene = enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSavedCount(), 2);
    EXPECT_EQ(scene->getShownCount(), 1);
    for (XFLayer* photo : drawerPhotos(scene)) EXPECT_NE(photo->getUserString(), "3");
    // The drawer list closes the gap: without 3 the entries 2 and 1 move up and a 0 fills the end.
    // In the page list the place of an entry is its slot, so 1 becomes 0 and 2 stays second.
    EXPECT_EQ(saved("saveImages"), "2:1:0:0:0:0:0:0");
    EXPECT_EQ(saved("showImages"), "0:2:0:0:0:0");
    EXPECT_EQ(app.logLines("XFUtils").size() >= 2, true);
}

// Each case must open without failing and show just the photos that can be read. An entry is
// passed over when it is no number or names a photo that has no file, such as 99.
TEST_F(AlbumGL, DamagedListsOpenTheAlbumAndAreMendedByTheNextWrite) {
    struct Case {
        const char* save;
        const char* show;
        int drawer;
        int pages;
    };
    const Case cases[] = {
        // A short page list is read as far as it goes: pages 1 and 2 show their photos.
        {"1:x:../../etc/passwd", "1:2", 1, 2},
        {"1:99:-7:0:0:0:0:0:0:0", "4:0:0:0:0:0", 1, 0},
        {"", "nan:1e9:3:3:3:3", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save) + " / " + c.show);
        set("saveImages", c.save);
        set("showImages", c.show);
        writePhoto("save_1.png");
        writePhoto("show_1.png");
        writePhoto("show_2.png");
        // The log grows over all the cases, so each case compares with the count before its own
        // scene.
        const size_t logsBefore = app.logLines("XFUtils").size();
        P022* scene = enter();
        ASSERT_NE(scene, nullptr);
        run(1.2);
        EXPECT_EQ(scene->getSavedCount(), c.drawer);
        EXPECT_EQ(scene->getShownCount(), c.pages);
        EXPECT_EQ(pagePhotos(scene).size(), static_cast<size_t>(c.pages));
        EXPECT_GT(app.logLines("XFUtils").size(), logsBefore);
        // The next write saves a list the album reads back whole.
        const std::string slot = GameSaveData::getInstance()->getShowImageNameIndex();
        // An empty answer would mean that no free page slot was found; none of these cases fills
        // the book.
        EXPECT_FALSE(slot.empty());
        std::vector<std::string> pages;
        GameSaveData::split(saved("showImages"), ":", pages);
        EXPECT_GE(pages.size(), 6u);
        // A page entry is either 0 or the number of its own slot: the second place may hold 0 or
        // 2, nothing else.
        for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(pages[i] == "0" || pages[i] == std::to_string(i + 1)) << pages[i];
        // Called for its write: it makes the drawer list be saved, which is then read back.
        GameSaveData::getInstance()->getLastImageSaveShowIndex("save", true);
        std::vector<std::string> drawer;
        GameSaveData::split(saved("saveImages"), ":", drawer);
        EXPECT_GE(drawer.size(), 8u);
        // The two markers are tested first. std::stoi throws on an entry that does not start with
        // a number, so leftover text fails the test too.
        for (const std::string& entry : drawer) EXPECT_TRUE(entry == "0" || entry == "-1" || std::stoi(entry) >= 1);
    }
}

}  // namespace
