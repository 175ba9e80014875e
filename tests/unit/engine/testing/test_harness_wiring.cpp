#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/BridgeTransport.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

// The harness gives every test the generated pack, a fresh settings store inside its own
// folder, virtual audio and a scripted host, and puts everything back afterwards.
TEST(HeadlessAppWiring, PackSettingsAudioAndHostAreTheTestsOwn) {
    std::string folder;
    {
        HeadlessApp app;
        folder = app.writableFolder();
        EXPECT_NE(Files::getInstance().fullPath("lang_probe.png"), "");
        EXPECT_NE(Files::getInstance().fullPath("configXml/MessageTemplate.xml"), "");
        EXPECT_EQ(SavedSettings::getInstance().getInt("heartNum", -1), -1);
        EXPECT_TRUE(SavedSettings::getInstance().setInt("heartNum", 12));
        EXPECT_EQ(SavedSettings::getInstance().path().rfind(folder, 0), 0u);
        EXPECT_EQ(bridgeTransport().actionRetString(40, ""), folder + "/tmp/");
        EXPECT_EQ(app.host().requestsWithCode(40).size(), 1u);
        // Virtual audio follows the manual clock: a pack sound plays, then ends.
        const int id = AudioEngine::play("sound/000.mp3", false, 1.0f, false);
        ASSERT_GT(id, 0);
        for (int i = 0; i < 2000 && AudioEngine::getState(id) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.step(0);
        }
        EXPECT_EQ(AudioEngine::getState(id), 1);
        app.step(60 * 30);
        EXPECT_EQ(AudioEngine::getState(id), -1);
    }
    HeadlessApp second;
    EXPECT_NE(second.writableFolder(), folder);
    EXPECT_EQ(SavedSettings::getInstance().getInt("heartNum", -1), -1);
}

// Each harness starts the random sequences as a new process does, so a test's particles and
// draws do not depend on what ran before it in the same process.
TEST(HeadlessAppWiring, RandomSequencesStartAfreshWithEachHarness) {
    resetRandomState();
    const long firstDraw = engine::lrand48();
    const double firstParticle = random01();
    {
        HeadlessApp app;
        EXPECT_EQ(engine::lrand48(), firstDraw);
        EXPECT_EQ(random01(), firstParticle);
        engine::srand48(99);
        for (int i = 0; i < 10; ++i) random01();
    }
    HeadlessApp second;
    EXPECT_EQ(engine::lrand48(), firstDraw);
    EXPECT_EQ(random01(), firstParticle);
}
