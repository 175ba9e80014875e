// The pet house's popup menu played with the finger: a tap on its main button opens it (the
// scene's drag must not take that touch first), and each of its items does what it stands for:
// home to the home page, the music switch, the camera's snapshot dialog, the rate item's info
// dialog, and the more-games and show requests to the host.
#include <algorithm>
#include <functional>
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
