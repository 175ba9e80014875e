#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Threads.h"
#include "unit/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        markGLThread();
        setClock(&m_clock);
        setLogSink(&m_log);
        installBackend();
        // 50 MPEG-1 frames at 48 kHz: exactly 1.2 s.
        ASSERT_TRUE(audiotest::writeFile(m_effect, audiotest::frames({10, 128, 48000, false}, 50)));
        ASSERT_TRUE(audiotest::writeFile(m_short, audiotest::frames({10, 128, 48000, false}, 10)));
        ASSERT_TRUE(audiotest::writeFile(m_junk, std::vector<uint8_t>(500, 0x42)));
    }
    void TearDown() override {
        AudioEngine::end();
        setLogSink(nullptr);
        setClock(nullptr);
    }

    void installBackend() {
        auto backend = std::make_unique<VirtualAudioBackend>();
        m_backend = backend.get();
        ASSERT_TRUE(AudioEngine::setBackend(std::move(backend)));
    }

    // Plays and waits for the decode, so the sound is playing at the current clock reading.
    int playReady(const std::string& file, bool loop = false, float volume = 1.0f, bool ignoreMaster = false) {
        const int id = AudioEngine::play(file, loop, volume, ignoreMaster);
        EXPECT_GT(id, 0);
        EXPECT_EQ(audiotest::waitWhileInitialising(id), AudioEngine::kPlaying);
        return id;
    }

    float gainOf(int id) const {
        const VirtualAudioBackend::VoiceRecord* v = m_backend->voice(id);
        return v ? v->gain : std::numeric_limits<float>::quiet_NaN();
    }

    ManualClock m_clock;
    CapturingLogSink m_log;
    VirtualAudioBackend* m_backend = nullptr;
    audiotest::TempDir m_dir;
    const std::string m_effect = m_dir.file("effect.mp3");
    const std::string m_short = m_dir.file("short.mp3");
    const std::string m_junk = m_dir.file("junk.mp3");
};

}  // namespace

TEST_F(AudioEngineTest, StatesFollowTheClock) {
    const int effect = playReady(m_effect);
    const int looped = playReady(m_short, true);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration(effect), 1.2);
    EXPECT_EQ(m_backend->voice(looped)->loop, true);

    // Pause for a while in the middle: paused time does not count.
    m_clock.advanceSeconds(0.5);
    AudioEngine::pause(effect);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::kPaused);
    EXPECT_TRUE(m_backend->voice(effect)->paused);
    m_clock.advanceSeconds(10);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::kPaused);
    AudioEngine::resume(effect);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::kPlaying);
    EXPECT_FALSE(m_backend->voice(effect)->paused);

    // 0.7 s left, in frames of 1/60 s: still playing after 41 frames, over at the 42nd.
    for (int frame = 1; frame <= 42; ++frame) {
        m_clock.advanceSeconds(1.0 / 60);
        const int expected = frame < 42 ? AudioEngine::kPlaying : AudioEngine::kUnknown;
        ASSERT_EQ(AudioEngine::getState(effect), expected) << "frame " << frame;
    }
    EXPECT_EQ(m_backend->voice(effect), nullptr);  // the backend let go of it
    EXPECT_EQ(AudioEngine::getState(looped), AudioEngine::kPlaying);
    m_clock.advanceSeconds(3600);
    EXPECT_EQ(AudioEngine::getState(looped), AudioEngine::kPlaying);

    AudioEngine::stop(looped);
    EXPECT_EQ(m_backend->voiceCount(), 0u);

    // Stopped, ended and never-issued ids answer as unknown and ignore every call.
    for (int id : {effect, looped, 0, -1, 9999}) {
        AudioEngine::pause(id);
        AudioEngine::resume(id);
        AudioEngine::setVolume(id, 0.5f);
        AudioEngine::stop(id);
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kUnknown) << id;
        EXPECT_EQ(AudioEngine::getVolume(id), 0.0f) << id;
        EXPECT_EQ(AudioEngine::getDuration(id), -1.0) << id;
    }
    EXPECT_EQ(m_backend->voiceCount(), 0u);
}

TEST_F(AudioEngineTest, AnEffectEndsAtItsDurationExactly) {
    const int id = playReady(m_effect);
    m_clock.advanceMs(1199);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kPlaying);
    m_clock.advanceMs(1);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kUnknown);
}

TEST_F(AudioEngineTest, IdsStartAtOneAndAreNeverReused) {
    std::vector<int> ids;
    ids.push_back(playReady(m_short));
    AudioEngine::stop(ids.back());
    ids.push_back(playReady(m_short));
    m_clock.advanceSeconds(5);  // ends by itself
    ids.push_back(playReady(m_short));
    AudioEngine::end();
    installBackend();
    ids.push_back(playReady(m_short));
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_GE(ids.front(), 1);
}

TEST_F(AudioEngineTest, MasterVolumeRules) {
    // Before the engine has started setAllVolume does nothing.
    AudioEngine::setAllVolume(0.3f, AudioEngine::kInvalidId);
    const int music = playReady(m_short, true, 0.8f, true);
    const int effect = playReady(m_effect, false, 0.5f);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.5f);

    // The exempt id keeps its gain; everything else gets own volume x master.
    AudioEngine::setAllVolume(0.4f, music);
    EXPECT_FLOAT_EQ(gainOf(music), 0.8f);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.2f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.5f);

    // An invalid exempt id reaches the music too: ignoreMaster is not remembered.
    AudioEngine::setAllVolume(0.4f, AudioEngine::kInvalidId);
    EXPECT_FLOAT_EQ(gainOf(music), 0.32f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.8f);

    // play and setVolume: times master, or alone with ignoreMaster.
    const int spared = playReady(m_effect, false, 0.6f, true);
    EXPECT_FLOAT_EQ(gainOf(spared), 0.6f);
    AudioEngine::setVolume(spared, 0.7f, false);
    EXPECT_FLOAT_EQ(gainOf(spared), 0.28f);
    AudioEngine::setVolume(spared, 0.7f, true);
    EXPECT_FLOAT_EQ(gainOf(spared), 0.7f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(spared), 0.7f);

    // Clamping of play, setVolume and setAllVolume; NaN counts as 0.
    struct Case {
        float in;
        float own;
    };
    const Case cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    AudioEngine::setAllVolume(2.0f, AudioEngine::kInvalidId);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.5f);  // master clamped to 1
    for (const Case& c : cases) {
        const int id = playReady(m_short, true, c.in);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), c.own) << c.in;
        EXPECT_FLOAT_EQ(gainOf(id), c.own) << c.in;
        AudioEngine::setVolume(effect, c.in);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), c.own) << c.in;
        AudioEngine::stop(id);
    }
    AudioEngine::setVolume(effect, 0.5f);
    AudioEngine::setAllVolume(-3.0f, AudioEngine::kInvalidId);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.0f);
    // A muted master is inherited by every later play.
    EXPECT_FLOAT_EQ(gainOf(playReady(m_short)), 0.0f);

    // setAllVolumeValue stores as given and re-applies nothing.
    AudioEngine::setAllVolumeValue(1.7f);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.0f);
    EXPECT_FLOAT_EQ(gainOf(playReady(m_short, false, 0.5f)), 0.85f);
    AudioEngine::setVolume(effect, 0.5f);
    EXPECT_FLOAT_EQ(gainOf(effect), 0.85f);
}

TEST_F(AudioEngineTest, MasterValueStoredBeforeTheStartIsUsed) {
    AudioEngine::setAllVolumeValue(0.0f);  // what a muted effect player does before its first play
    EXPECT_FLOAT_EQ(gainOf(playReady(m_short, false, 0.9f)), 0.0f);
}

TEST_F(AudioEngineTest, PauseResumeAndStopAllButSomeIds) {
    const int a = playReady(m_short, true), b = playReady(m_short, true), c = playReady(m_short, true);
    AudioEngine::pause(c);
    AudioEngine::pauseAllExcept(a);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kPlaying);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPaused);
    AudioEngine::resumeAllExcept(c);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPlaying);
    EXPECT_EQ(AudioEngine::getState(c), AudioEngine::kPaused);
    AudioEngine::pauseAll();
    for (int id : {a, b, c}) EXPECT_TRUE(m_backend->voice(id)->paused);
    AudioEngine::resumeAll();
    for (int id : {a, b, c}) EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kPlaying);
    AudioEngine::stopAllExcept(std::vector<int>{});
    EXPECT_EQ(m_backend->voiceCount(), 0u);

    struct Case {
        std::vector<int> keep;  // indexes into the four sounds, or -1 for a stale id
    };
    const Case cases[] = {{{}}, {{1}}, {{0, 2}}, {{3, 1, -1}}, {{-1}}};
    for (const Case& cs : cases) {
        std::vector<int> ids;
        for (int i = 0; i < 4; ++i) ids.push_back(playReady(m_short, true));
        std::vector<int> keep;
        for (int k : cs.keep) keep.push_back(k < 0 ? a : ids[k]);
        AudioEngine::stopAllExcept(keep);
        for (int i = 0; i < 4; ++i) {
            const bool kept = std::find(cs.keep.begin(), cs.keep.end(), i) != cs.keep.end();
            EXPECT_EQ(AudioEngine::getState(ids[i]), kept ? AudioEngine::kPlaying : AudioEngine::kUnknown)
                << "sound " << i << " with " << cs.keep.size() << " kept";
        }
        AudioEngine::stopAllExcept(AudioEngine::kInvalidId);
        EXPECT_EQ(m_backend->voiceCount(), 0u);
    }

    const int x = playReady(m_short, true), y = playReady(m_short, true);
    AudioEngine::stopAllExcept(y);
    EXPECT_EQ(AudioEngine::getState(x), AudioEngine::kUnknown);
    EXPECT_EQ(AudioEngine::getState(y), AudioEngine::kPlaying);
}

TEST_F(AudioEngineTest, AtMostThirtyTwoVoicesAndTheRefusalIsLoggedOnceASecond) {
    std::vector<int> ids;
    for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ids.push_back(playReady(m_effect, i == 0));
    auto refusals = [&] { return m_log.countContaining("voices are busy"); };

    EXPECT_EQ(AudioEngine::play(m_effect), -1);
    EXPECT_EQ(AudioEngine::play(m_effect), -1);
    EXPECT_EQ(refusals(), 1);
    m_clock.advanceMs(999);
    // A paused sound still holds its voice.
    AudioEngine::pause(ids[1]);
    EXPECT_EQ(AudioEngine::play(m_effect), -1);
    EXPECT_EQ(refusals(), 1);
    m_clock.advanceMs(1);  // a second after the first refusal; the effects run until 1.2 s
    EXPECT_EQ(AudioEngine::play(m_effect), -1);
    EXPECT_EQ(refusals(), 2);

    // A stopped sound frees its voice at once.
    AudioEngine::stop(ids[2]);
    EXPECT_GT(AudioEngine::play(m_effect), 0);
    EXPECT_EQ(AudioEngine::play(m_effect), -1);

    // Ended sounds free theirs: the loop and the paused one are left, plus the last play.
    m_clock.advanceSeconds(0.2);
    EXPECT_EQ(m_backend->voiceCount(), static_cast<size_t>(AudioEngine::kMaxVoices));  // retired at the next call
    EXPECT_GT(AudioEngine::play(m_effect), 0);
    EXPECT_EQ(m_backend->voiceCount(), 4u);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 4);
}

TEST_F(AudioEngineTest, MissingAndUndecodableFilesAnswerMinusOne) {
    EXPECT_EQ(AudioEngine::play(m_dir.file("absent.mp3")), -1);
    EXPECT_EQ(m_log.countContaining("no such sound file"), 1);
    AudioEngine::preload(m_dir.file("absent.mp3"));
    EXPECT_EQ(m_log.countContaining("no such sound file"), 2);

    // Undecodable: the first play is initialising until the decoder gives up; later plays
    // are refused at once.
    const int first = AudioEngine::play(m_junk);
    EXPECT_GT(first, 0);
    EXPECT_EQ(audiotest::waitWhileInitialising(first), AudioEngine::kUnknown);
    EXPECT_EQ(AudioEngine::play(m_junk), -1);
    EXPECT_EQ(m_backend->voiceCount(), 0u);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 0);
}

TEST_F(AudioEngineTest, UncacheStopsTheFilesSoundsOnly) {
    const int a = playReady(m_effect), b = playReady(m_short, true);
    AudioEngine::uncache(m_effect);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kUnknown);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPlaying);
    EXPECT_GT(playReady(m_effect), 0);  // decoded again
    AudioEngine::uncacheAll();
    EXPECT_EQ(m_backend->voiceCount(), 0u);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 0);
    EXPECT_GT(playReady(m_short), 0);
}

TEST_F(AudioEngineTest, SetBackendIsRefusedOnceStartedAndEndReleasesEverything) {
    EXPECT_EQ(AudioEngine::backendName(), "");
    AudioEngine::preload(m_short);
    EXPECT_EQ(AudioEngine::backendName(), "virtual");
    EXPECT_FALSE(AudioEngine::setBackend(std::make_unique<VirtualAudioBackend>()));
    playReady(m_short, true);
    playReady(m_effect, true);
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::backendName(), "");
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 0);
    // Master volume is back to 1 after a restart.
    installBackend();
    AudioEngine::setAllVolumeValue(0.5f);
    AudioEngine::end();
    installBackend();
    EXPECT_FLOAT_EQ(gainOf(playReady(m_short, false, 0.5f)), 0.5f);
}

TEST_F(AudioEngineTest, ABackendsEndNoticeRetiresOnlyThatSound) {
    const int a = playReady(m_short, true), b = playReady(m_short, true);
    AudioEngine::voiceEnded(a);
    AudioEngine::voiceEnded(a);     // a late duplicate
    AudioEngine::voiceEnded(9999);  // never issued
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kUnknown);
    EXPECT_EQ(m_backend->voice(a), nullptr);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPlaying);
}
