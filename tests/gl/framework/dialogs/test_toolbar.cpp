// Toolbars: the back key's candidate and repeat filter, the shared accepted-key time that lets
// several toolbars act once (top-most first), hidden toolbars, the menu key, the music switch.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/bridge/XFUtils.h"
#include "gl/framework/dialogs/ToolbarFixture.h"

using engine::Vec2;

namespace {

// This picture has to load, because addButton gives no button without one.
const char* const kPicture = "button/home.png";

class ToolbarGL : public ToolbarFixture {
protected:
    // Adds a bar that journals its clicks under the given name. Without a parent it goes straight
    // onto the scene, where a higher z puts it nearer the top and so earlier in line for a key.
    TQToolbar* addToolbar(const std::string& name, int z = 0, engine::Node* parent = nullptr) {
        TQToolbar* bar = TQToolbar::create(journalClicks(name));
        (parent ? parent : m_scene.get())->addChild(bar, z);
        return bar;
    }
};

TEST_F(ToolbarGL, BackKeyRepeatsWithin800MsAreIgnored) {
    struct Case {
        int64_t gapMs;
        size_t presses;
    };
    // The limit belongs to the repeats: 800 ms after an accepted press is still ignored, 801 ms is
    // accepted.
    for (const Case c : {Case{500, 1}, Case{800, 1}, Case{801, 2}, Case{900, 2}}) {
        SCOPED_TRACE(c.gapMs);
        // The time of the last accepted key is shared by all toolbars and outlives each bar.
        // Without the reset, the first press of a case, sent after 0 ms, would count as a repeat
        // of the case before.
        TQToolbar::resetKeyTimes();
        journal.clear();
        TQToolbar* bar = addToolbar("bar");
        ASSERT_NE(bar->addButton(kPicture, 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0), nullptr);
        backAfter(0);
        backAfter(c.gapMs);
        EXPECT_EQ(journal.size(), c.presses);
        if (!journal.empty()) {
            EXPECT_EQ(journal[0], "bar 3103 key");
        }
        // A bar left on the scene would compete for the presses of the next case.
        bar->removeFromParent();
    }
}

TEST_F(ToolbarGL, BackKeyCandidateOrderAndBackKeyFunction) {
    TQToolbar* bar = addToolbar("bar");
    int backKeyRuns = 0;
    bar->setOnBackKey([&] { ++backKeyRuns; });
    // Buttons are added from the weakest candidate to the strongest, so each press goes to the
    // newest one: 3103 wins over 3105, and 3105 over 3104.
    bar->addButton(kPicture, 100, 100, TQToolbar::kTagClose, 1, "_", "click", 0, 0);
    // The 1000 ms between presses are above the 800 ms limit, so none is dropped as a repeat.
    backAfter(1000);
    bar->addButton(kPicture, 200, 100, TQToolbar::kTagBackAlt, 1, "_", "click", 0, 0);
    backAfter(1000);
    bar->addButton(kPicture, 300, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"bar 3104 key", "bar 3105 key", "bar 3103 key"}));
    // The function runs with every accepted press, beside the button.
    EXPECT_EQ(backKeyRuns, 3);
}

TEST_F(ToolbarGL, HiddenOrDisabledCandidateIsNotPressedButTheFunctionRuns) {
    TQToolbar* bar = addToolbar("bar");
    int backKeyRuns = 0;
    bar->setOnBackKey([&] { ++backKeyRuns; });
    XFButton* back = bar->addButton(kPicture, 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);

    back->setVisible(false);
    backAfter(1000);
    EXPECT_TRUE(journal.empty());
    // From here on a hidden button may be pressed by the back key as well.
    bar->setInvisibleBackKey(true);
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"bar 3103 key"}));

    journal.clear();
    // The button is now hidden and disabled. The switch above lifts only the first obstacle, so
    // the press does not reach it.
    back->setEnabled(false);
    backAfter(1000);
    EXPECT_TRUE(journal.empty());
    // All three presses ran the function, including the two that pressed no button.
    EXPECT_EQ(backKeyRuns, 3);
}

TEST_F(ToolbarGL, OnePressActsOnTheTopMostVisibleToolbarOnly) {
    TQToolbar* menu = addToolbar("menu", 0);
    menu->addButton(kPicture, 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);
    // A dialog above it, holding a button-less toolbar with a back-key function.
    XFLayer* dialog = XFLayer::create();
    m_scene->addChild(dialog, 10);
    int dialogBacks = 0;
    // This bar has no button at all. The function alone is enough for it to take the press.
    TQToolbar* dialogBar = TQToolbar::createBackKey([&] { ++dialogBacks; });
    dialog->addChild(dialogBar);
    // A toolbar that has neither a candidate nor a function does not take the press.
    addToolbar("empty", 20);

    // The press passes "empty" at z 20 first. That bar must not record it as accepted, or the
    // dialog's bar would see a repeat and stay silent.
    backAfter(1000);
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_TRUE(journal.empty());

    // Inside a hidden dialog the bar ignores the key: the menu underneath gets it.
    dialog->setVisible(false);
    // The bar itself is still visible, only its parent is hidden, so visibility counts along the
    // whole chain of parents.
    backAfter(1000);
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_EQ(journal, (Journal{"menu 3103 key"}));
}

TEST_F(ToolbarGL, DisabledCandidateOnTopTakesThePressAsARepeatForThoseBelow) {
    TQToolbar* below = addToolbar("below", 0);
    below->addButton(kPicture, 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);
    TQToolbar* above = addToolbar("above", 10);
    // A disabled button is still a candidate, unlike no button at all: its bar records the press
    // as accepted without clicking. The bar below then sees the same press 0 ms later and drops
    // it.
    above->addButton(kPicture, 300, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0)->setEnabled(false);
    backAfter(1000);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToolbarGL, BackKeysOffClassWide) {
    TQToolbar* bar = addToolbar("bar");
    bar->addButton(kPicture, 100, 100, TQToolbar::kTagBack, 1, "_", "click", 0, 0);
    TQToolbar::setBackKeyEnabled(false);
    backAfter(1000);
    EXPECT_TRUE(journal.empty());
    // The switch is static and would stay off for tests that run later in the same process. The
    // checks before it are EXPECTs, so a failure there still reaches this line.
    TQToolbar::setBackKeyEnabled(true);
    backAfter(1000);
    EXPECT_EQ(journal, (Journal{"bar 3103 key"}));
}

TEST_F(ToolbarGL, MenuKeyGoesToTheHostOncePerPressEvenWithSeveralToolbars) {
    addToolbar("one");
    addToolbar("two", 5);
    m_app.host().clearRequests();
    m_app.advanceClock(1000);
    m_app.keyMenu();
    // Only 500 ms after the accepted press, so it is dropped and the count stays at 1.
    m_app.advanceClock(500);
    m_app.keyMenu();
    EXPECT_EQ(m_app.host().requestsWithCode(TQToolbar::kActionMenuKey).size(), 1u);
    // Now 900 ms after the dropped press and 1400 ms after the accepted one, so the key counts
    // again. The list was not cleared, hence 2 in total.
    m_app.advanceClock(900);
    m_app.keyMenu();
    EXPECT_EQ(m_app.host().requestsWithCode(TQToolbar::kActionMenuKey).size(), 2u);
}

TEST_F(ToolbarGL, MusicButtonFlipsBothMuteSwitchesAndItsPicture) {
    TQToolbar* bar = addToolbar("bar");
    XFButton* music = bar->addButton(TQToolbar::kDefaultMusicOn, 200, 200, TQToolbar::kTagMusic, 1, "_", "click", 0, 0);
    ASSERT_NE(music, nullptr);
    m_app.step();

    // One tap sets both switches, music and effects, and the second tap below clears both.
    tap(Vec2(200, 200));
    EXPECT_TRUE(XFUtils::getIsBGMusicMute());
    EXPECT_TRUE(XFUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), TQToolbar::kDefaultMusicOff);

    m_app.step(60);
    tap(Vec2(200, 200));
    EXPECT_FALSE(XFUtils::getIsBGMusicMute());
    EXPECT_FALSE(XFUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), TQToolbar::kDefaultMusicOn);
    // The click callback hears the music button too.
    EXPECT_EQ(journal, (Journal{"bar 3102", "bar 3102"}));
}

TEST_F(ToolbarGL, MusicPictureFollowsTheSavedSwitchOnEntering) {
    // Set before the bar exists, so no click can have changed the picture.
    XFUtils::setIsBGMusicMute(true);
    TQToolbar* bar = TQToolbar::create(nullptr);
    bar->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    XFButton* music = bar->addButton("button/music_on.png", 200, 200, TQToolbar::kTagMusic, 1, "_", "click", 0, 0);
    // The button was added with the "on" picture. Joining the running scene swaps it at once,
    // without a frame in between.
    m_scene->addChild(bar);
    EXPECT_EQ(music->getSpriteFileName(), "button/music_off.png");
}

// The failed button must leave no trace: the tag finds nothing, and the back key has no candidate
// to press.
TEST_F(ToolbarGL, AButtonWhosePictureDoesNotLoadIsNotAdded) {
    TQToolbar* bar = addToolbar("bar");
    EXPECT_EQ(bar->addButton("button/missing.png", 0, 0, TQToolbar::kTagBack, 1, "_", "click", 0, 0), nullptr);
    EXPECT_EQ(bar->getButtonByTag(TQToolbar::kTagBack), nullptr);
    backAfter(1000);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
