// The decoder thread against the GL thread: a backend whose decode waits at a gate makes the
// in-between moments (file still decoding, result not yet picked up) happen on cue.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Threads.h"
#include "unit/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// The test drives the decoder through this gate: `entered` says that a decode has begun, `decoded`
// that it has finished, and between the two the decode stays blocked for as long as the gate is
// shut. The counters are atomic because one thread writes them while another polls them.
class GatedBackend : public VirtualAudioBackend {
public:
    std::shared_ptr<AudioClip> decode(const std::string& path, const std::vector<uint8_t>& bytes) override {
        // Counted before the wait, so a test can tell that a decode is in flight while it is still
        // held.
        m_entered.fetch_add(1);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate covers a gate that was opened before the decode arrived, as well as
            // spurious wake-ups. The lock is dropped before the real decode, so setGate never
            // waits for decoding.
            m_cv.wait(lock, [this] { return m_open; });
        }
        auto clip = VirtualAudioBackend::decode(path, bytes);
        m_decoded.fetch_add(1);
        return clip;
    }
    // The gate stays as it is set: once open it lets later decodes straight through until it is
    // shut again. A decode already past the wait is not called back.
    void setGate(bool open) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = open;
        }
        m_cv.notify_all();
    }
    int entered() const { return m_entered.load(); }
    int decoded() const { return m_decoded.load(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Shut at first, so a test that never opens the gate sees its files stay undecoded.
    bool m_open = false;
    std::atomic<int> m_entered{0};
    std::atomic<int> m_decoded{0};
};

class AudioDecoderTest : public testing::Test {
protected:
    void SetUp() override {
        markGLThread();
        setClock(&m_clock);
        setLogSink(&m_log);
        runPostedFunctions();  // nothing left over from earlier tests
        auto backend = std::make_unique<GatedBackend>();
        // The engine takes ownership on the next line. This plain pointer is good only until
        // AudioEngine::end().
        m_backend = backend.get();
        ASSERT_TRUE(AudioEngine::setBackend(std::move(backend)));
        ASSERT_TRUE(audiotest::writeFile(m_file, audiotest::frames({10, 128, 48000, false}, 50)));
    }
    // The gate has to open first, or a decode still waiting there would keep end() from returning.
    // Posted functions run after the join, when the decoder can add no more, and while the log
    // sink and clock are still installed.
    void TearDown() override {
        if (m_backend) m_backend->setGate(true);  // end() joins the decoder
        AudioEngine::end();
        runPostedFunctions();
        setLogSink(nullptr);
        setClock(nullptr);
    }

    // Measures real time, because m_clock moves only when a test advances it. After ten seconds it
    // gives up and returns false, so a stuck decoder fails the test instead of hanging it.
    bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ManualClock m_clock;
    CapturingLogSink m_log;
    GatedBackend* m_backend = nullptr;
    audiotest::TempDir m_dir;
    // Built from m_dir, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string m_file = m_dir.file("sound.mp3");
};

}  // namespace

TEST_F(AudioDecoderTest, UncacheDuringPreloadDropsTheLateResult) {
    AudioEngine::preload(m_file);
    // Without this wait uncache could run before the decode had begun, and the test would miss the
    // case it is about.
    ASSERT_TRUE(waitUntil([&] { return m_backend->entered() == 1; }));
    AudioEngine::uncache(m_file);
    m_backend->setGate(true);
    ASSERT_TRUE(audiotest::waitForPosted());
    runPostedFunctions();  // the late result arrives and must not refill the cache

    // Shut again so that the second decode is held too. Had the late result refilled the cache,
    // play would need no decode and `entered` would stay at 1.
    m_backend->setGate(false);
    const int id = AudioEngine::play(m_file);
    ASSERT_GT(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kInitialising);  // decoding again
    ASSERT_TRUE(waitUntil([&] { return m_backend->entered() == 2; }));
    m_backend->setGate(true);
    EXPECT_EQ(audiotest::waitWhileInitialising(id), AudioEngine::kPlaying);
    // Two full decodes: the one whose result was dropped and the one that was played.
    EXPECT_EQ(m_backend->decoded(), 2);
}

TEST_F(AudioDecoderTest, UncacheStopsSoundsStillWaitingForTheirFile) {
    const int waiting = AudioEngine::play(m_file);
    ASSERT_GT(waiting, 0);
    AudioEngine::uncache(m_file);
    // The sound is gone at once, while its decode is still held at the gate. The same check after
    // the posted functions have run shows that the finished decode does not bring it back.
    EXPECT_EQ(AudioEngine::getState(waiting), AudioEngine::kUnknown);
    m_backend->setGate(true);
    ASSERT_TRUE(audiotest::waitForPosted());
    runPostedFunctions();
    EXPECT_EQ(AudioEngine::getState(waiting), AudioEngine::kUnknown);
    EXPECT_EQ(m_backend->voiceCount(), 0u);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 0);
}

TEST_F(AudioDecoderTest, AnInitialisingSoundKeepsWhatWasDoneToItAndStartsFromTheFrameLoop) {
    const int a = AudioEngine::play(m_file, false, 0.8f);
    const int b = AudioEngine::play(m_file, true, 0.5f);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kInitialising);
    // The length is not known before the decode, and -1 stands for that.
    EXPECT_EQ(AudioEngine::getDuration(a), -1.0);
    AudioEngine::pause(b);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPaused);
    // No id is exempt, so both waiting sounds take the master volume: 0.8 x 0.5 = 0.4 for the
    // first and 0.5 x 0.5 = 0.25 for the second, as checked on their voices below.
    AudioEngine::setAllVolume(0.5f, AudioEngine::kInvalidId);
    m_clock.advanceSeconds(5);  // time spent decoding does not count as played

    m_backend->setGate(true);
    ASSERT_TRUE(audiotest::waitForPosted());
    runPostedFunctions();  // the decoder's notice alone starts them, without another audio call
    ASSERT_NE(m_backend->voice(a), nullptr);
    EXPECT_FLOAT_EQ(m_backend->voice(a)->gain, 0.4f);
    EXPECT_FALSE(m_backend->voice(a)->paused);
    ASSERT_NE(m_backend->voice(b), nullptr);
    EXPECT_FLOAT_EQ(m_backend->voice(b)->gain, 0.25f);
    EXPECT_TRUE(m_backend->voice(b)->paused);

    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kPlaying);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration(a), 1.2);
    // 1.1 s of 1.2 s. If the five seconds before the start had counted, the sound would be over by
    // now.
    m_clock.advanceSeconds(1.1);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::kPlaying);
    AudioEngine::resume(b);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::kPlaying);
}

TEST_F(AudioDecoderTest, EndWithDecodesQueuedJoinsCleanly) {
    for (int i = 0; i < 5; ++i) {
        const std::string file = m_dir.file("queued" + std::to_string(i) + ".mp3");
        ASSERT_TRUE(audiotest::writeFile(file, audiotest::frames({10, 128, 48000, false}, 5)));
        AudioEngine::play(file);
    }
    // The first decode is held at the gate, so the other files are still waiting their turn when
    // end() is called.
    ASSERT_TRUE(waitUntil([&] { return m_backend->entered() == 1; }));
    m_backend->setGate(true);
    AudioEngine::end();
    // TearDown opens the gate through this pointer if it is set, and the backend it pointed to no
    // longer exists.
    m_backend = nullptr;  // ended with the engine
    EXPECT_EQ(LiveObjects::count(ObjectKind::Voice), 0);
    runPostedFunctions();  // late notices find the engine stopped
    EXPECT_EQ(AudioEngine::backendName(), "");
}
