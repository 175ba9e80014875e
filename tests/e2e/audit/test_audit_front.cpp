// The screen audit of the front of the game at each of the three window sizes, played by touch
// from the launch: the home page; the pet house in every room (dragged there by a finger), its
// popup menu opened by its main button and its gift dialog opened by the heart board; and the
// album, entered through its door, with a photo on a page. Every moment is checked by the rules of
// ScreenAudit.h; the pictures and a contact sheet go to <build>/audit/<size>/<scene>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/P022.h"
#include "app/P050.h"
#include "app/P051.h"
#include "app/PopGift.h"
#include "e2e/audit/AuditCamera.h"
#include "e2e/audit/AuditSizes.h"
#include "e2e/whole/GameSession.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

class FrontAudit : public ::testing::TestWithParam<audit::WindowSize> {
protected:
    FrontAudit() : app(options()), session(app), player(app) {}
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o = whole::sessionOptions();
        o.frame = GetParam().frame;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(app.hasGL()); }

    static Vec2 centreOf(Node* node) {
        XFBase* base = XFBase::convertToXFBase(node);
        const Rect r = base ? base->getContentRectInWorld() : scripted::worldBox(node);
        return Vec2(r.getMidX(), r.getMidY());
    }
    // The home page's play button, then the pet house once its entry is over.
    P051* toPetHouse() {
        P050* home = session.running<P050>();
        if (!home) return nullptr;
        player.tap(centreOf(home->getSceneLayout()->getSubSkeleton("ani_button")));
        if (!session.waitForGame(game_number::kPetHouse)) return nullptr;
        session.run(3.5);  // a fresh entry's snap to the room
        return session.running<P051>();
    }
    // The house dragged by a finger until the node stands in the work area's middle third.
    void dragTo(P051* house, const std::string& name) {
        for (int tries = 0; tries < 8; ++tries) {
            const Rect area = house->getAreaRect();
            const float by = area.getMidX() - house->worldX(name);
            if (std::fabs(by) < area.size.width / 6) return;
            const float step = std::max(-500.0f, std::min(500.0f, by));
            const Vec2 from(area.getMidX() - step / 2, area.getMinY() + area.size.height * 0.3f);
            player.press(from, 2);
            player.maxStep = 10;
            player.moveFingerTo(from + Vec2(step, 0));
            player.hold(0.6);  // a slow release stops where it is
            player.release();
            session.run(2.0);
        }
    }
    engine::HeadlessApp app;
    whole::GameSession session;
    scripted::ScriptedPlayer player;
};

TEST_P(FrontAudit, HomePage) {
    audit::AuditCamera camera(app, "home_page", GetParam().name);
    ASSERT_TRUE(session.launchToHomePage());
    camera.take("home-page");
    camera.finish();
}

TEST_P(FrontAudit, PetHouse) {
    audit::AuditCamera camera(app, "pet_house", GetParam().name);
    ASSERT_TRUE(session.launchToHomePage());
    P051* house = toPetHouse();
    ASSERT_NE(house, nullptr);
    // The house's background scrolls under the finger (a door the window cuts comes into view by
    // a drag), and the popup menu, while open, lies over the scene by design.
    camera.know.design = [&] {
        audit::SceneDesign design;
        engine::Node* scene = app.director()->getRunningScene();
        if (engine::Node* bg = house->getSceneLayout()->getSubNode("bg")) design.scrolled.push_back(audit::pathOf(bg, scene));
        if (house->getPopupMenu() && house->getPopupMenu()->isOpened())
            design.overlays.push_back(audit::pathOf(house->getPopupMenu(), scene));
        return design;
    };
    // A fresh entry snaps to the second room.
    camera.take("room-02");
    for (const char* room : {"01", "03", "04"}) {
        dragTo(house, std::string("roomNode") + room);
        camera.take(std::string("room-") + room);
    }
    dragTo(house, "roomNode02");

    // The popup menu by its main button.
    XFButton* menu = house->getPopupMenu() ? house->getPopupMenu()->getButtonByTag(PBase::kTagMenuMain) : nullptr;
    ASSERT_NE(menu, nullptr) << "the popup menu's main button";
    player.tap(centreOf(menu));
    session.run(0.8);
    camera.take("popup-menu");
    EXPECT_TRUE(house->getPopupMenu()->isOpened()) << "the popup menu opened on a tap of its main button";
    if (house->getPopupMenu()->isOpened()) {
        player.tap(centreOf(menu));
        session.run(0.8);
    }

    // The gift dialog by the heart board.
    player.tap(centreOf(house->getHeartBoard()->getSubLayer("heartLayer")));
    session.run(1.2);
    ASSERT_NE(house->getPopGift(), nullptr) << "the gift dialog";
    camera.take("gift-dialog");
    camera.finish();
}

TEST_P(FrontAudit, Album) {
    audit::AuditCamera camera(app, "album", GetParam().name);
    ASSERT_TRUE(session.launchToHomePage());
    // One kept photo in the album's drawer, of a strip photo's size: the home page as the screen
    // shows it.
    engine::SavedSettings::getInstance().setString("saveImages", "1:0:0:0:0:0:0:0");
    engine::Image* screen = app.screenImage();
    ASSERT_NE(screen, nullptr);
    constexpr int kWidth = 320, kHeight = 180;
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* from =
                screen->data() + (static_cast<size_t>(y * screen->height() / kHeight) * screen->width() +
                                  static_cast<size_t>(x * screen->width() / kWidth)) *
                                     4;
            std::copy(from, from + 4, &pixels[(static_cast<size_t>(y) * kWidth + x) * 4]);
        }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    ASSERT_TRUE(image->initWithRawData(kWidth, kHeight, pixels.data(), false));
    ASSERT_TRUE(image->saveToFile(XFUtils::getTemporaryFolderPath() + "save_1.png"));
    P051* house = toPetHouse();
    ASSERT_NE(house, nullptr);
    dragTo(house, "albumroom_album");
    player.tap(centreOf(house->getSceneLayout()->getSubSkeleton("albumroom_album")));
    ASSERT_TRUE(session.waitForGame(game_number::kAlbum)) << "the album door leads to the album";
    session.run(1.2);
    P022* album = session.running<P022>();
    ASSERT_NE(album, nullptr);
    // The photo dragged from the drawer onto the book's left page.
    ASSERT_EQ(album->getSavedLayer()->getChildrenCount(), 1u) << "the kept photo in the drawer";
    Node* photo = album->getSavedLayer()->getChildren().front();
    const Rect book = scripted::worldBox(album->getBookArea());
    player.press(photo->convertToWorldSpace(Vec2(100, 70)), 2);
    player.maxStep = 10;
    player.moveFingerTo(Vec2(book.getMinX() + book.size.width / 4, book.getMidY()));  // the left page
    player.release();
    session.run(0.6);
    EXPECT_EQ(engine::SavedSettings::getInstance().getString("showImages", ""), "1:0:0:0:0:0") << "the photo on a page";
    camera.take("album");
    camera.finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrontAudit, ::testing::ValuesIn(audit::kWindowSizes),
                         [](const ::testing::TestParamInfo<audit::WindowSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
