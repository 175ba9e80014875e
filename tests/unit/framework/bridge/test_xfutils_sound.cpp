/*
 * Checks the sound side of XFUtils: the registry of effects, playback control, the single music
 * track, mute switches, ad interruptions and volume fades. Short generated files are played
 * through a virtual audio backend, so a test can compare the state XFUtils reports with the gain
 * that reaches the voice. Sounds decode asynchronously, which is why ids normally pass through a
 * waiting helper before anything is asserted. Mute settings live in saved settings as well as in
 * memory, and ads and fades advance with the app's frames, so tests step the app by exact counts.
 */
#include <sys/stat.h>

#include <limits>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/SavedSettings.h"
#include "unit/engine/audio/AudioTestSupport.h"
#include "unit/framework/bridge/XFUtilsFixture.h"

using engine::AudioEngine;

namespace {

// Adds a private sound folder and a backend whose voices can be inspected. The base SetUp runs
// first, because everything else builds on its app.
class XFUtilsSoundTest : public XFUtilsTest {
protected:
    void SetUp() override {
        XFUtilsTest::SetUp();
        // The engine is shut down before the backend is replaced, so no sound started on the old
        // one carries over.
        AudioEngine::end();
        auto backend = std::make_unique<engine::VirtualAudioBackend>();
        // Taken before the move empties the unique_ptr. From then on the audio engine owns the
        // backend and this pointer only observes it.
        m_backend = backend.get();
        ASSERT_TRUE(AudioEngine::setBackend(std::move(backend)));
        // Two folders let files with the same base name, and so the same registry key, exist side
        // by side.
        ASSERT_EQ(mkdir((m_dir.path() + "/a").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((m_dir.path() + "/b").c_str(), 0755), 0);
        // 50 frames at 48 kHz: 1.2 s.
        for (const char* name : {"btn.mp3", "a/same.mp3", "b/same.mp3", "music.mp3", "other.mp3"}) {
            ASSERT_TRUE(audiotest::writeFile(m_dir.file(name), audiotest::frames({10, 128, 48000, false}, 50)));
        }
    }

    std::string file(const char* name) const { return m_dir.file(name); }

    // Plays through the registry and waits for the decode.
    int ready(int id) {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_GT(id, 0);
        audiotest::waitWhileInitialising(id);
        return id;
    }

    // Returns what the backend plays, which can differ from the volume that was asked for, for
    // instance while muted. Without a voice it gives NaN, which equals nothing, so a vanished
    // sound cannot pass for a silent one.
    float gain(int id) const {
        const auto* v = m_backend->voice(id);
        return v ? v->gain : std::numeric_limits<float>::quiet_NaN();
    }

    audiotest::TempDir m_dir;
    engine::VirtualAudioBackend* m_backend = nullptr;
};

}  // namespace

TEST_F(XFUtilsSoundTest, RegistryKeysDuplicatesAndMissingFiles) {
    XFUtils::addEffect(file("btn.mp3"));
    EXPECT_EQ(XFUtils::getEffectIndexByKey("btn"), 0);
    XFUtils::addEffect(file("btn.mp3"));  // a duplicate entry
    XFUtils::addEffectOnce(file("btn.mp3"));
    XFUtils::addEffect(file("a/same.mp3"));
    XFUtils::addEffect(file("b/same.mp3"));
    // btn takes indices 0 and 1, and addEffectOnce adds nothing, so the first "same" lands at 2.
    // The second one sits at 3, yet a key finds the earliest entry.
    EXPECT_EQ(XFUtils::getEffectIndexByKey("same"), 2);
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("same"), file("a/same.mp3"));
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("none"), "");

    XFUtils::addEffect(file("missing.mp3"));
    EXPECT_EQ(logCount("WARNING addEffect: Not found sound file: " + file("missing.mp3")), 1);
    // A file that cannot be found is not registered at all, so later lookups and plays by its key
    // fail with -1 instead of reaching the audio engine.
    EXPECT_EQ(XFUtils::getEffectIndexByKey("missing"), -1);
    EXPECT_EQ(XFUtils::playEffect("missing"), -1);
    EXPECT_EQ(XFUtils::playEffect("none"), -1);
    EXPECT_EQ(XFUtils::playEffectByIndex(99), -1);
    EXPECT_EQ(XFUtils::playEffectForceByIndex(-1), -1);

    // The key is the text between the last slash and the last dot after it: "d/e.f.mp3" gives
    // "e.f", and the dot in the folder of "a.b/c" does not count.
    for (const auto& row : std::vector<std::pair<std::string, std::string>>{
             {"sound/razor_action_2.mp3", "razor_action_2"}, {"x", "x"}, {"a.b/c", "c"}, {"d/e.f.mp3", "e.f"}}) {
        EXPECT_EQ(XFUtils::getEffectKeyByFileName(row.first), row.second) << row.first;
    }

    XFUtils::clearAllEffect();
    EXPECT_EQ(XFUtils::playEffect("btn"), -1);
    EXPECT_EQ(XFUtils::playEffect("same"), -1);
}

// A custom key keeps its own path when another entry is dropped.
TEST_F(XFUtilsSoundTest, ClearingKeepsKeysPairedWithTheirPaths) {
    XFUtils::addEffect("k", file("a/same.mp3"));
    XFUtils::addEffect(file("b/same.mp3"));
    XFUtils::addEffect(file("btn.mp3"));
    // The list names paths, not keys, so "k" goes because its path is absent. It was the first
    // entry, so the others move up; if keys and paths did not move together, "same" would now
    // point to the wrong file.
    XFUtils::clearAllEffectExcept({file("b/same.mp3"), file("btn.mp3")});
    EXPECT_EQ(XFUtils::getEffectIndexByKey("k"), -1);
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("same"), file("b/same.mp3"));
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("btn"), file("btn.mp3"));
}

TEST_F(XFUtilsSoundTest, EffectStatesAndControl) {
    XFUtils::addEffect(file("btn.mp3"));
    const int id = ready(XFUtils::playEffect("btn"));
    EXPECT_TRUE(XFUtils::isEffectPlaying(id));
    EXPECT_TRUE(XFUtils::isEffectPlayingOrPaused(id));
    XFUtils::pauseEffect(id);
    EXPECT_TRUE(XFUtils::isEffectPaused(id));
    EXPECT_FALSE(XFUtils::isEffectPlaying(id));
    // Paused counts here but not in isEffectPlaying, so callers can tell a held sound from a
    // finished one.
    EXPECT_TRUE(XFUtils::isEffectPlayingOrPaused(id));
    XFUtils::resumeEffect(id);
    EXPECT_TRUE(XFUtils::isEffectPlaying(id));
    XFUtils::stopEffect(id);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(id));

    // Stopping, pausing and resuming every effect spares the music.
    const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3")));
    const int a = ready(XFUtils::playEffect("btn"));
    // Looped, because the file lasts only 1.2 s and the sound must still be alive for the checks
    // further down.
    const int b = ready(XFUtils::playEffect("btn", true));
    XFUtils::pauseAllEffect();
    EXPECT_TRUE(XFUtils::isEffectPaused(a));
    EXPECT_TRUE(XFUtils::isEffectPlaying(music));
    XFUtils::resumeAllEffect();
    EXPECT_TRUE(XFUtils::isEffectPlaying(a));
    XFUtils::stopAllEffectExcept(b);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(a));
    EXPECT_TRUE(XFUtils::isEffectPlaying(b));
    XFUtils::stopAllEffect();
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(b));
    EXPECT_TRUE(XFUtils::isEffectPlaying(music));
    // Unlike pauseAllEffect, this pair reaches the music too.
    XFUtils::pauseSound3x();
    EXPECT_TRUE(XFUtils::isEffectPaused(music));
    XFUtils::resumeSound();
    EXPECT_TRUE(XFUtils::isEffectPlaying(music));
    // Without music every sound stops.
    XFUtils::stopBackgroundMusic();
    const int c = ready(XFUtils::playEffect("btn", true));
    // With no music id left to spare, the same call has to take every sound down.
    XFUtils::stopAllEffect();
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(c));
}

TEST_F(XFUtilsSoundTest, MusicKeepsItsIdForTheSameFileAndSwitchesForAnother) {
    const int first = ready(XFUtils::playBackgroundMusic(file("music.mp3"), 0.5f));
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), first);
    EXPECT_FLOAT_EQ(gain(first), 0.5f);
    // Asking for the track that is already playing changes nothing: the id stays and the new
    // volume of 0.9 is ignored. Use setBackgroundMusicVolume to change it.
    EXPECT_EQ(XFUtils::playBackgroundMusic(file("music.mp3"), 0.9f), first);
    EXPECT_FLOAT_EQ(XFUtils::getBackgroundMusicVolume(), 0.5f);
    const int second = ready(XFUtils::playBackgroundMusic(file("other.mp3")));
    EXPECT_NE(second, first);
    // There is one music track at a time, so starting another file stops the previous one.
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(first));
    XFUtils::pauseBackgroundMusic();
    EXPECT_TRUE(XFUtils::isEffectPaused(second));
    XFUtils::resumeBackgroundMusic();
    XFUtils::setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(gain(second), 0.25f);
    XFUtils::stopBackgroundMusic();
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), -1);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(second));
    // A stopped track starts again.
    EXPECT_NE(ready(XFUtils::playBackgroundMusic(file("other.mp3"))), second);
}

TEST_F(XFUtilsSoundTest, MuteSwitchesSilenceAndPersist) {
    XFUtils::addEffect(file("btn.mp3"));
    const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3"), 0.8f));
    const int live = ready(XFUtils::playEffect("btn", true, 0.6f));

    XFUtils::setIsEffectMute(true);
    EXPECT_FLOAT_EQ(gain(live), 0);
    EXPECT_FLOAT_EQ(gain(music), 0.8f);
    // Starting while muted still gives a valid id and a running voice at gain 0. The requested 0.7
    // is remembered and comes back on unmuting, just as 0.6 does for the sound that was already
    // playing.
    const int muted = ready(XFUtils::playEffect("btn", true, 0.7f));
    EXPECT_GT(muted, 0);
    EXPECT_FLOAT_EQ(gain(muted), 0);
    XFUtils::setIsEffectMute(false);
    EXPECT_FLOAT_EQ(gain(live), 0.6f);
    EXPECT_FLOAT_EQ(gain(muted), 0.7f);
    EXPECT_FLOAT_EQ(gain(music), 0.8f);

    XFUtils::setIsBGMusicMute(true);
    EXPECT_FLOAT_EQ(gain(music), 0);
    // A volume set during the mute is stored but not heard; unmuting then brings 0.4, not the
    // older 0.8.
    XFUtils::setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(gain(music), 0);
    XFUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(gain(music), 0.4f);

    // Saved: a later launch reads them back.
    XFUtils::setIsBGMusicMute(true);
    XFUtils::setIsEffectMute(true);
    // The default of 0 is the opposite of the expected value, so a key that was never written
    // fails the check.
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("isBGMusicMute", 0), 1);
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("isEffectMute", 0), 1);
    // Drops the state in memory, so the getters below have to go back to the saved settings.
    XFUtils::resetState();
    EXPECT_TRUE(XFUtils::getIsBGMusicMute());
    EXPECT_TRUE(XFUtils::getIsEffectMute());
    const int again = ready(XFUtils::playBackgroundMusic(file("other.mp3"), 0.9f));
    EXPECT_FLOAT_EQ(gain(again), 0);
}

TEST_F(XFUtilsSoundTest, UnmuteOnAFreshStartStillSavesTheKey) {
    engine::SavedSettings::getInstance().setInt("isBGMusicMute", 1);
    engine::SavedSettings::getInstance().setInt("isEffectMute", 1);
    // Nothing has read the saved value yet. A setter that compared against an unloaded default and
    // returned early on "no change" would leave the 1 in place, and the sound would be muted again
    // at the next launch.
    XFUtils::setIsBGMusicMute(false);
    XFUtils::setIsEffectMute(false);
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("isBGMusicMute", 1), 0);
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("isEffectMute", 1), 0);
}

TEST_F(XFUtilsSoundTest, GameSoundAroundAdsRespectsTheMuteSwitches) {
    XFUtils::addEffect(file("btn.mp3"));
    // The mute switches in force during the pause, and the gains expected once it ends.
    struct Row {
        bool musicMute;
        bool effectMute;
        float musicAfter;
        float effectAfter;
    };
    for (const Row& row : std::vector<Row>{
             {false, false, 0.8f, 0.5f}, {true, false, 0, 0.5f}, {false, true, 0.8f, 0}, {true, true, 0, 0}}) {
        XFUtils::setIsBGMusicMute(row.musicMute);
        XFUtils::setIsEffectMute(row.effectMute);
        const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3"), 0.8f));
        const int effect = ready(XFUtils::playEffect("btn", true, 0.5f));
        XFUtils::pauseGameSound();
        EXPECT_FLOAT_EQ(gain(music), 0);
        EXPECT_FLOAT_EQ(gain(effect), 0);
        // Resuming must not simply restore the old volumes: a channel the player has muted stays
        // at 0, while the other returns to 0.8 or 0.5.
        XFUtils::resumeGameSound();
        EXPECT_FLOAT_EQ(gain(music), row.musicAfter) << row.musicMute << row.effectMute;
        EXPECT_FLOAT_EQ(gain(effect), row.effectAfter) << row.musicMute << row.effectMute;
        // Each row needs new sounds; music left playing would keep its id and its state from the
        // previous row.
        XFUtils::stopBackgroundMusic();
        XFUtils::stopAllEffect();
    }
}

// Reply 119: silence at once, animation stopped, the started events only 0.1 s after 120
// restarts it, and sound back with 120.
TEST_F(XFUtilsSoundTest, FullScreenAdStartAndClose) {
    XFUtils::start();
    XFUtils::addEffect(file("btn.mp3"));
    const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3"), 0.8f));
    const int effect = ready(XFUtils::playEffect("btn", true, 0.5f));
    std::vector<std::string> events;
    auto* dispatcher = app.director()->getEventDispatcher();
    for (const char* name :
         {"_tqInterstitialStartedXFBase", "tqInterstitialStartedNotif", "tqInterstitialClosedNotif"}) {
        // The listener captures events by reference, so it must be removed before the test ends.
        // The name is a pointer to a literal and is copied. Events without user data are recorded
        // as "-".
        dispatcher->addCustomEventListener(name, [&events, name](engine::EventCustom* e) {
            const auto* v = static_cast<const engine::Value*>(e->getUserData());
            events.push_back(std::string(name) + "=" + (v ? v->asString() : "-"));
        });
    }
    host().reply(0, "inter", 119);
    EXPECT_FLOAT_EQ(gain(music), 0);
    EXPECT_FLOAT_EQ(gain(effect), 0);
    EXPECT_FALSE(app.director()->isAnimating());
    // Half a second of frames, far more than the 0.1 s delay, yet nothing fires because the delay
    // does not run while the animation is stopped.
    app.step(30);
    EXPECT_TRUE(events.empty());

    host().reply(0, "closed", 120);
    EXPECT_TRUE(app.director()->isAnimating());
    EXPECT_FLOAT_EQ(gain(music), 0.8f);
    EXPECT_FLOAT_EQ(gain(effect), 0.5f);
    // Six frames give five steps of 1/60 s, about 0.083 s, which is still short of 0.1. The
    // seventh frame reaches it.
    app.step(6);  // the first frame after the restart has dt 0
    EXPECT_TRUE(events.empty());
    app.step();
    // The order matters to listeners: both started events arrive before the closed one, although
    // the close reply came in before any of them was sent.
    EXPECT_EQ(events, (std::vector<std::string>{"_tqInterstitialStartedXFBase=-", "tqInterstitialStartedNotif=inter",
                                                "tqInterstitialClosedNotif=closed"}));
    dispatcher->removeCustomEventListeners("_tqInterstitialStartedXFBase");
    dispatcher->removeCustomEventListeners("tqInterstitialStartedNotif");
    dispatcher->removeCustomEventListeners("tqInterstitialClosedNotif");
}

TEST_F(XFUtilsSoundTest, ReplyTypesThatPauseAndResumeSound) {
    XFUtils::start();
    const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3"), 0.8f));
    // Reply 94 silences, and both 76 and 95 bring the sound back. The second round also shows that
    // the pause works again after a resume.
    for (int resumeType : {76, 95}) {
        host().reply(0, "", 94);
        EXPECT_FLOAT_EQ(gain(music), 0);
        host().reply(0, "", resumeType);
        EXPECT_FLOAT_EQ(gain(music), 0.8f);
    }
}

TEST_F(XFUtilsSoundTest, FadesStepEveryFrameAndFinish) {
    XFUtils::addEffect(file("btn.mp3"));
    // Looped, so the sound outlasts the fades and a stop can only come from the code under test.
    const int id = ready(XFUtils::playEffect("btn", true, 1.0f));
    int done = 0;
    // Runs over half a second down to 0. The false means the effect is not stopped at the end, and
    // the returned key names the timer, numbered upwards with each fade.
    const std::string key = XFUtils::setEffectVolumeFadeTo(id, 0.5f, 0.0f, 0.0f, false, [&] { ++done; });
    EXPECT_EQ(key, "_effectTimer1");
    app.step();  // first step: reads the start volume
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
    app.step(15);  // 0.25 s
    // Fifteen steps of 1/60 s are half of the duration, so a linear fade stands at 0.5.
    EXPECT_NEAR(AudioEngine::getVolume(id), 0.5f, 1e-4);
    app.step(15);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
    EXPECT_EQ(done, 1);
    // Silent but alive, since stopping at the end was not requested; the callback has run once and
    // must not run again.
    EXPECT_TRUE(XFUtils::isEffectPlaying(id));
    app.step(10);
    EXPECT_EQ(done, 1);

    // A fade-out of the music stops it through the music path; a broken fade stays put.
    const int music = ready(XFUtils::playBackgroundMusic(file("music.mp3")));
    // A fade of zero length still works through the frames, so its effect shows only after
    // stepping. The missing callback is allowed, and the music id must be cleared along with the
    // sound.
    EXPECT_EQ(XFUtils::stopEffectFadeOut(music, 0, 0, nullptr), "_effectTimer2");
    app.step(2);
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), -1);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(music));

    // The first fade left the volume at 0, so it is raised again to give the next one something to
    // lower.
    AudioEngine::setVolume(id, 1.0f);
    const std::string broken = XFUtils::setEffectVolumeFadeTo(id, 1.0f, 0.0f, 0.0f, true, [&] { ++done; });
    // The first frame only reads the start volume, and 31 more cover about 0.52 of the second,
    // leaving roughly 0.48. That is why the held value must lie above 0.4.
    app.step(32);
    XFUtils::breakEffectVolumeFade(broken);
    const float heldAt = AudioEngine::getVolume(id);
    // 90 frames are longer than the rest of the fade, so a timer still running would have reached
    // 0, stopped the effect and called back. Breaking the fade cancels all three.
    app.step(90);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), heldAt);
    EXPECT_GT(heldAt, 0.4f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(XFUtils::isEffectPlaying(id));
}
