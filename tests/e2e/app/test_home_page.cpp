// The home page after the launch: its toolbar by store name and edition, the timed entries, and
// the play button that works only after its entry and switches once to the pet house.
#include "AppFixture.h"
#include "app/P050.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

namespace {

// Drives the launched game on the fixture's stepped clock and reads the results from the running
// P050 and from process-wide state: the edition flag, the mute switches and the loading flag. The
// splash gives way to the home page at about 3 s, so a test that calls launch() must run past that
// before it looks for the page. Toolbar variants are built directly as extra pages, while taps go
// to the page on screen. Host answers have to be in place before the code that first asks for
// them.
class HomePage : public AppFixture {
protected:
    // Yields null for a missing home or layout, so a test's ASSERT reports it before any skeleton
    // is dereferenced.
    XFSkeletonAnimation* skeleton(P050* home, const char* name) {
        return home && home->getSceneLayout() ? home->getSceneLayout()->getSubSkeleton(name) : nullptr;
    }
};

TEST_F(HomePage, ToolbarFollowsTheStoreNameAndTheEdition) {
    struct Case {
        const char* store;
        bool edition;
        bool forParents, award, info;
    };
    // The two GOOGLE_PLAY rows differ only in the edition, which isolates its effect: the award
    // button goes while the other two stay.
    const Case cases[] = {
        {"GOOGLE_PLAY", false, true, true, true},
        {"China_Telecom", true, false, false, false},
        {"Huawei_InTouch", false, true, true, false},
        {"GOOGLE_PLAY", true, true, false, true},
    };
    launch();
    run(3.2);
    ASSERT_NE(runningScene<P050>(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + (c.edition ? " edition" : ""));
        // The store name is kept from its first answer, so without this reset every row would
        // still see the launch's store.
        XFUtils::resetState();
        app.host().setAnswer(78, c.store);
        // Set by hand because no launch runs for this page; that also allows an edition under
        // GOOGLE_PLAY, as in the last row.
        g_isForVersionCode = c.edition;
        P050* page = P050::createHomePage(nullptr);
        TQToolbar* bar = page->getToolbar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getButtonByTag(P050::kTagForParents) != nullptr, c.forParents);
        EXPECT_EQ(bar->getButtonByTag(P050::kTagAward) != nullptr, c.award);
        EXPECT_EQ(bar->getButtonByTag(P050::kTagInfo) != nullptr, c.info);
        XFButton* music = bar->getButtonByTag(P050::kTagMusic);
        ASSERT_NE(music, nullptr) << "the music switch is always there";
        const engine::Rect area = page->getAreaRect();
        // The music switch sits beside the parents' button or takes the corner. With that button
        // at x 1000 and 80 wide, it is expected at 1000 - 80 - 10 = 910.
        if (XFButton* parents = bar->getButtonByTag(P050::kTagForParents)) {
            EXPECT_FLOAT_EQ(music->getPositionX(), parents->getPositionX() - parents->getContentSize().width - 10);
        } else {
            EXPECT_FLOAT_EQ(music->getPositionX(), area.getMaxX() - 15);
        }
        EXPECT_FLOAT_EQ(music->getPositionY(), area.getMaxY() - 15);
    }
}

TEST_F(HomePage, TheMusicSwitchFlipsBothMuteSwitchesAndItsPicture) {
    launchToHomePage();
    P050* home = runningScene<P050>();
    ASSERT_NE(home, nullptr);
    XFButton* music = home->getToolbar()->getButtonByTag(P050::kTagMusic);
    ASSERT_NE(music, nullptr);
    // The checks compare texture pointers, so the button must show the cache's own entry for the
    // file.
    auto texture = [](const char* file) { return engine::TextureCache::getInstance().find(file).get(); };
    EXPECT_FALSE(XFUtils::getIsBGMusicMute());
    EXPECT_EQ(music->getScale9Sprite()->getSprite()->getTexture(), texture("button/uiButton015.png"));
    tap(centreOf(music));
    EXPECT_TRUE(XFUtils::getIsBGMusicMute());
    EXPECT_TRUE(XFUtils::getIsEffectMute());
    EXPECT_EQ(music->getScale9Sprite()->getSprite()->getTexture(), texture("button/uiButton016.png"));
    tap(centreOf(music));
    EXPECT_FALSE(XFUtils::getIsBGMusicMute());
    EXPECT_FALSE(XFUtils::getIsEffectMute());
    EXPECT_EQ(music->getScale9Sprite()->getSprite()->getTexture(), texture("button/uiButton015.png"));
}

TEST_F(HomePage, ChinaTelecomSetsTheEditionAtLaunch) {
    // Must come before launch(), which already asks for the store and settles the edition.
    app.host().setAnswer(78, "China_Telecom");
    launch();
    EXPECT_TRUE(g_isForVersionCode);
    EXPECT_TRUE(XFUtils::isAdsDisabled());
}

TEST_F(HomePage, EntriesComeInTurnAndThePlayButtonSwitchesOnceAfterItsEntry) {
    launch();
    // Counted from the launch, the checks fall at 3.05, 3.6, 4.1 and 4.6 s, so each entry has a
    // window of about half a second.
    run(3.05);
    P050* home = runningScene<P050>();
    ASSERT_NE(home, nullptr);
    XFSkeletonAnimation* panda = skeleton(home, "ani_panda");
    XFSkeletonAnimation* title = skeleton(home, "ani_title");
    XFSkeletonAnimation* button = skeleton(home, "ani_button");
    ASSERT_TRUE(panda && title && button);
    EXPECT_FALSE(panda->isVisible());
    run(0.55);
    EXPECT_TRUE(panda->isVisible());
    EXPECT_FALSE(title->isVisible());
    run(0.5);
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(button->isVisible());
    run(0.5);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->getPlayingAnimationName(1), "aniIn");
    tap(centreOf(button));  // during its entry: nothing
    EXPECT_NE(button->getPlayingAnimationName(1), "aniClick");
    run(0.7);  // "aniIn" (0.6 s) has ended
    // Kept from before the first tap, so both taps land on one spot whatever the click animation
    // does to the skeleton's bounds.
    const engine::Vec2 p = centreOf(button);
    tap(p);
    EXPECT_EQ(button->getPlayingAnimationName(1), "aniClick");
    EXPECT_TRUE(P051Flags::s_fromWelcomeScene);
    tap(p);  // a second tap does nothing more
    // With 0.4 s for the click animation and 0.7 s of delay the switch is due at 1.1 s, between
    // the checks at 1.0 and 1.2 s.
    run(0.4 + 0.6);
    EXPECT_FALSE(Loading::s_isLoading);
    run(0.2);
    EXPECT_TRUE(Loading::s_isLoading) << "0.7 s after the click animation ended";
    EXPECT_EQ(count(31), 0) << "the channel GOOGLE_PLAY asks for no interstitial";
    EXPECT_TRUE(engine::SavedSettings::getInstance().getBool("isFirstPlay", true));
}

// At the launch's language 1 the title, the play button and the parents' button read Chinese.
TEST_F(HomePage, LooksLikeItsReference) {
    launchToHomePage();
    // Stops before the image comparison if the localised pictures would come from another folder.
    ASSERT_EQ(engine::Files::getInstance().getSearchPaths().front(), "zh-cn/");
    run(1.0);
    engine::Image* shot = app.screenImage();
    const auto result = app.compareReference(std::string(PETSALON_TEST_DATA) + "/app/home_page", shot, 8);
    EXPECT_TRUE(result) << result.message;
}

}  // namespace
