// The game reset registry: what registers, the order resets run in, refused registrations, and
// owners of every layer put back to their launch state by one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/reset/GameReset.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/touch/XFBase.h"
#include "scene/base/P051Flags.h"
#include "scene/switcher/Loading.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/SoundTemplate.h"
#include "services/TQAudioController.h"

namespace {

// Proves that game state held in static variables returns to its launch values through the reset
// registry. The fixture starts an app with a running scene, dirty() changes statics and loads a
// sound, and expectLaunchState() reads the same places back after a reset. The remaining tests
// look at the registry itself: its names, its order and what it refuses. Because the state is
// static, a value left dirty would outlive the test that wrote it.
class GameReset : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app.director()->runWithScene(engine::Scene::create());
        app.step();
    }

    // Leaves state behind in owners of every layer.
    static void dirty() {
        // Each value written here must differ from the one expectLaunchState() wants (7 against
        // -1, 12 against 0), otherwise a reset that does nothing would pass.
        XFBase::s_globalMovingTouchId = 7;
        XFScrollLayer::s_scheduleNo = 12;
        XFCanvas::s_useRenderQueueMode = false;
        TQToolbar::setBackKeyEnabled(false);
        Common::sound.preloadOne("Common:button");
        Loading::s_isLoading = true;
        Loading::s_loadingType = 3;
        P051Flags::s_fromWelcomeScene = true;
    }

    static void expectLaunchState() {
        EXPECT_EQ(XFBase::s_globalMovingTouchId, -1);
        EXPECT_EQ(XFScrollLayer::s_scheduleNo, 0);
        EXPECT_TRUE(XFCanvas::s_useRenderQueueMode);
        EXPECT_TRUE(TQToolbar::isBackKeyEnabled());
        // The controller's record and its file list went with the effect player's files.
        EXPECT_EQ(Common::sound.findConParam("Common:button"), nullptr);
        EXPECT_TRUE(Common::sound.registeredFiles().empty());
        EXPECT_FALSE(Common::sound.isTickScheduled());
        EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::rowCount(), 0u);
        EXPECT_FALSE(Loading::s_isLoading);
        // The launch value is 2, so a reset that merely zeroes the field fails here.
        EXPECT_EQ(Loading::s_loadingType, 2);
        EXPECT_FALSE(P051Flags::s_fromWelcomeScene);
    }

    engine::HeadlessApp app;
};

TEST_F(GameReset, EveryOwnerIsRegisteredAndTheHighestLayerResetsFirst) {
    const std::vector<std::string> names = game_reset::registered();
    for (const char* owner :
         {"0:XFUtils", "0:XFBase", "0:XFButton", "0:XFCanvas", "0:XFScrollLayer", "0:TQToolbar", "0:PhysicsLoader",
          "0:XFSkeletonDataCache", "1:Common::sound", "1:GameSaveData", "1:ConfigLanguageSetting", "1:SoundTemplate",
          "1:ContentTemplates", "1:MessageTemplate", "2:Loading", "2:P051Flags", "2:HSLSprGenerator"}) {
        // Only presence is checked, so further owners may register without breaking the test.
        EXPECT_NE(std::find(names.begin(), names.end(), owner), names.end()) << owner;
    }
    // Layers from the highest down, names in order within a layer.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Compares the layer as a single character, which holds for one-digit layers: "2:Loading"
        // sorts before "1:SoundTemplate".
        if (a[0] != b[0]) return a[0] > b[0];
        return a < b;
    }));
}

TEST_F(GameReset, OneCallPutsEveryLayerBackAndTheFrameworkResetIsTheSame) {
    dirty();
    // Shows that dirty() really loaded something; without it the empty checks after the reset
    // would prove nothing.
    ASSERT_NE(Common::sound.findConParam("Common:button"), nullptr);
    ASSERT_GT(ConfigDataTemplate<SoundTemplate>::rowCount(), 0u);
    game_reset::resetAll();
    expectLaunchState();

    // Dirtied again, since the first reset left nothing for the second entry point to undo.
    dirty();
    XFUtils::resetState();
    expectLaunchState();
}

TEST_F(GameReset, ARegistrationWithoutNameOrFunctionIsRefused) {
    const std::vector<std::string> before = game_reset::registered();
    EXPECT_FALSE(game_reset::add(game_reset::kScene, nullptr, [] {}));
    EXPECT_FALSE(game_reset::add(game_reset::kScene, "Nothing", nullptr));
    EXPECT_EQ(game_reset::registered(), before);
    int lines = 0;
    // Each matching line adds 1, so the two refusals must log one line apiece.
    for (const std::string& line : app.logLines("XFUtils")) lines += line.find("game_reset::add") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

}  // namespace
