// The pet house's popup menu played with the finger: a tap on its main button opens it (the
// scene's drag must not take that touch first), and each of its items does what it stands for:
// home to the home page, the music switch, the camera's snapshot dialog, the rate item's info
// dialog, and the more-games and show requests to the host.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "app/P051.h"
#include "framework/dialogs/TQModalDialog.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/dialogs/TQSnapshotLayerJson.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "scene/switcher/Loading.h"

namespace {

class PetHouseMenu : public AppFixture {
protected:
    explicit PetHouseMenu(engine::Size frame = engine::Size(1363, 768)) : AppFixture(frame) {}
    // A new pet house after its welcome snap.
    P051* enter() {
        P051* house = enterPetHouse();
        run(3.5);
        return house;
    }
    XFButton* button(P051* house, int tag) { return house->getPopupMenu()->getButtonByTag(tag); }
    // Taps the main button and lets the rows move out.
    void openMenu(P051* house) {
        tap(centreOf(button(house, PBase::kTagMenuMain)));
        run(0.4);
    }
    // The running scene's dialog of that type (null when none shows).
    template <class T>
    T* dialog() const {
        for (engine::Node* child : app.director()->getRunningScene()->getChildren())
            if (auto* d = dynamic_cast<T*>(child)) return d->isShowing() ? d : nullptr;
        return nullptr;
    }
};

// The world box of a node's own rectangle (rotation and scale of its ancestors included).
engine::Rect worldBox(engine::Node* node, engine::Rect local = engine::Rect()) {
    if (local.size.width == 0) local.size = node->getContentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& c : {local.origin, engine::Vec2(local.getMaxX(), local.getMinY()),
                                  engine::Vec2(local.getMinX(), local.getMaxY()),
                                  engine::Vec2(local.getMaxX(), local.getMaxY())}) {
        const engine::Vec2 w = node->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Scrolled anywhere between its rest limits, the house slides neither a wall sign nor a door
// (with its name plate) under the closed menu's buttons, and those buttons stay clear of each
// other and of the heart board.
void expectNothingUnderTheClosedMenu(P051* house) {
    std::vector<engine::Rect> buttons;
    for (engine::Node* child : house->getPopupMenu()->getChildren())
        if (dynamic_cast<XFButton*>(child) && child->isVisible()) buttons.push_back(worldBox(child));
    ASSERT_GE(buttons.size(), 3u);
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(buttons[i].intersectsRect(buttons[j]));
    engine::Node* hearts = house->getHeartBoard()->getSubNode("heartLayer");
    ASSERT_NE(hearts, nullptr);
    for (const engine::Rect& b : buttons) EXPECT_FALSE(b.intersectsRect(worldBox(hearts))) << "the heart board";
    XFLayer* bg = house->getBackground();
    std::vector<std::pair<std::string, engine::Node*>> things;
    for (const char* sign : {"deco_sign_salon", "deco_sign_pets"}) things.emplace_back(sign, house->getSceneLayout()->getSubNode(sign));
    for (int n = 1; n <= P051::kDoorCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ani_before_%03d", n);
        things.emplace_back(name, house->getSceneLayout()->getSubNode(name));
    }
    for (float x = house->getRightRestLimit(); x <= house->getLeftRestLimit(); x += 20) {
        bg->setPositionX(x);
        for (const auto& [name, node] : things) {
            ASSERT_NE(node, nullptr) << name;
            // A door is its 260 x 360 frame around the skeleton's origin, the name plate on top.
            const engine::Rect box = name.rfind("ani_", 0) == 0 ? worldBox(node, engine::Rect(-130, -180, 260, 360))
                                                              : worldBox(node);
            for (const engine::Rect& b : buttons)
                ASSERT_FALSE(box.intersectsRect(b)) << name << " under a menu button at background x " << x;
        }
    }
}

class PetHouseMenuNarrow : public PetHouseMenu {
protected:
    PetHouseMenuNarrow() : PetHouseMenu(engine::Size(1024, 768)) {}
};

TEST_F(PetHouseMenu, TheHouseSlidesNothingUnderTheClosedMenu) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    expectNothingUnderTheClosedMenu(house);
}

TEST_F(PetHouseMenuNarrow, TheHouseSlidesNothingUnderTheClosedMenu) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    expectNothingUnderTheClosedMenu(house);
}

TEST_F(PetHouseMenu, ATapOnTheMainButtonOpensTheMenuAndASecondClosesIt) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    TQPopupMenu* menu = house->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    const float backgroundX = house->getBackground()->getPositionX();
    openMenu(house);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_FLOAT_EQ(house->getBackground()->getPositionX(), backgroundX) << "the tap is not a drag of the house";
    // The rows stand out beside the main button, each where a finger finds it.
    for (int tag : {PBase::kTagMenuHome, PBase::kTagMenuMusic, PBase::kTagMenuCamera, PBase::kTagMenuRate}) {
        XFButton* item = button(house, tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_TRUE(item->isVisible()) << tag;
        EXPECT_GT(centreOf(item).distance(centreOf(button(house, PBase::kTagMenuMain))), 50) << tag;
    }
    tap(centreOf(button(house, PBase::kTagMenuMain)));
    run(0.4);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_FALSE(button(house, PBase::kTagMenuHome)->isVisible());
}

TEST_F(PetHouseMenu, EachItemDoesWhatItStandsFor) {
    struct Case {
        const char* name;
        int tag;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"home", PBase::kTagMenuHome,
         [this] {
             run(0.5);
             for (engine::Node* child : app.director()->getRunningScene()->getChildren())
                 if (auto* loading = dynamic_cast<Loading*>(child))
                     return loading->getTargetGameNumber() == game_number::kHomePage;
             return false;
         }},
        {"music", PBase::kTagMenuMusic,
         [] { return XFUtils::getIsBGMusicMute() && XFUtils::getIsEffectMute(); }},
        {"camera", PBase::kTagMenuCamera,
         [this] {
             run(0.5);
             return dialog<TQSnapshotLayerJson>() != nullptr;
         }},
        {"rate", PBase::kTagMenuRate,
         [this] {
             run(0.5);
             auto* info = dialog<TQModalDialog>();
             return info && !dynamic_cast<TQSnapshotLayerJson*>(info);
         }},
        {"more games", PBase::kTagMenuMoreGame, [this] { return count(25) == 1; }},
        {"show", PBase::kTagMenuShow, [this] { return count(29) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XFUtils::setIsBGMusicMute(false);
        XFUtils::setIsEffectMute(false);
        P051* house = enter();
        ASSERT_NE(house, nullptr);
        app.host().clearRequests();
        openMenu(house);
        ASSERT_TRUE(house->getPopupMenu()->isOpened());
        XFButton* item = button(house, c.tag);
        ASSERT_NE(item, nullptr);
        tap(centreOf(item));
        EXPECT_TRUE(c.done());
    }
}

// The info dialog (the rate item) as the child sees it: its frame sits on its buttons, with no
// wide empty band around them or between them.
TEST_F(PetHouseMenu, TheInfoDialogsFrameSitsOnItsButtons) {
    P051* house = enter();
    ASSERT_NE(house, nullptr);
    openMenu(house);
    tap(centreOf(button(house, PBase::kTagMenuRate)));
    run(1.0);
    TQModalDialog* info = dialog<TQModalDialog>();
    ASSERT_NE(info, nullptr);
    auto* layout = dynamic_cast<XFLayerJson*>(info->getContentNode());
    ASSERT_NE(layout, nullptr);
    engine::Node* frame = layout->getSubNode("deco_panel");
    ASSERT_NE(frame, nullptr);
    const engine::Rect box = frame->getBoundingBox();
    std::vector<engine::Rect> buttons;
    for (const char* name : {"contact_us", "like_us", "rate_us"}) {
        engine::Node* b = layout->getSubNode(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->isVisible()) buttons.push_back(b->getBoundingBox());
    }
    ASSERT_EQ(buttons.size(), 2u);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Rect& r : buttons) {
        x0 = std::min(x0, r.getMinX()), y0 = std::min(y0, r.getMinY());
        x1 = std::max(x1, r.getMaxX()), y1 = std::max(y1, r.getMaxY());
    }
    EXPECT_TRUE(x0 >= box.getMinX() && x1 <= box.getMaxX() && y0 >= box.getMinY() && y1 <= box.getMaxY());
    EXPECT_LE(x0 - box.getMinX(), 90);
    EXPECT_LE(box.getMaxX() - x1, 90);
    EXPECT_LE(y0 - box.getMinY(), 70);
    EXPECT_LE(box.getMaxY() - y1, 70);
    const float gap = std::max(buttons[0].getMinY(), buttons[1].getMinY()) -
                      std::min(buttons[0].getMaxY(), buttons[1].getMaxY());
    EXPECT_LE(gap, 50) << "an empty band between the two buttons";
}

}  // namespace
