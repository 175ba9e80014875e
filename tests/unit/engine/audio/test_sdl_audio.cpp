// The SDL2_mixer backend on SDL's device-less drivers: the disk driver records what the mixer
// plays into a file, so the test can check that a decoded MP3 actually sounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "unit/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* m_name;
    // Empty means the variable was not set, which the destructor restores with unsetenv. A
    // variable set to an empty string is put back as such.
    std::optional<std::string> m_old;
};

// 16-bit mono PCM WAV holding a sine tone.
std::vector<uint8_t> toneWav(double seconds, double hz, int rate = 44100) {
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    // WAV numbers are little-endian: 0x01020304 is written as 04 03 02 01, whatever the byte order
    // of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Copies exactly four characters, hence the trailing space in "fmt ".
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    text("RIFF"), u32(36 + dataBytes), text("WAVE");
    text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    text("data"), u32(dataBytes);
    // The amplitude of 16000 is about half the 16-bit range, so the tone cannot clip.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(16000 * std::sin(2 * M_PI * hz * i / rate)))));
    return out;
}

bool haveLame() { return std::system("command -v lame > /dev/null 2>&1") == 0; }

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        markGLThread();
        // No manual clock here: the disk driver plays in real time, and the sound's end has to
        // keep pace with it.
        setClock(nullptr);
        setLogSink(&m_log);
    }
    void TearDown() override {
        AudioEngine::end();
        runPostedFunctions();
        setLogSink(nullptr);
    }

    CapturingLogSink m_log;
    audiotest::TempDir m_dir;
};

}  // namespace

TEST_F(SdlAudioTest, WithoutADeviceTheEngineFallsBackToTheVirtualBackend) {
    // Makes SDL fail to open a device. No backend is set either, so play has to choose one itself.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::string file = m_dir.file("a.mp3");
    ASSERT_TRUE(audiotest::writeFile(file, audiotest::frames({10, 128, 48000, false}, 5)));
    const int id = AudioEngine::play(file);
    EXPECT_EQ(AudioEngine::backendName(), "virtual");
    EXPECT_EQ(m_log.countContaining("no sound device"), 1);
    EXPECT_EQ(audiotest::waitWhileInitialising(id), AudioEngine::kPlaying);
}

TEST_F(SdlAudioTest, DiskDriverRecordsTheDecodedTone) {
    if (!haveLame()) GTEST_SKIP() << "lame is not installed";
    const std::string wav = m_dir.file("tone.wav"), mp3 = m_dir.file("tone.mp3"), raw = m_dir.file("out.raw");
    ASSERT_TRUE(audiotest::writeFile(wav, toneWav(0.35, 440)));
    ASSERT_EQ(std::system(("lame --silent --cbr -b 64 -m m '" + wav + "' '" + mp3 + "'").c_str()), 0);

    // Both variables must be in place before play, which starts the engine and with it the
    // backend.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", raw);
    ASSERT_TRUE(AudioEngine::setBackend(std::make_unique<SdlAudioBackend>()));
    const int id = AudioEngine::play(mp3);
    ASSERT_EQ(AudioEngine::backendName(), "sdl");
    ASSERT_EQ(audiotest::waitWhileInitialising(id), AudioEngine::kPlaying);
    // Whole frames cannot give this length: 13 of 1152 samples last about 0.340 s and 14 about
    // 0.366 s, both outside the tolerance.
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.35, 1e-3);  // lame's tag gives the exact length

    // The disk driver plays in real time; give it the tone and a margin.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runPostedFunctions();
    }
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::kUnknown);
    // The engine is ended here and not left to TearDown, so that the device is closed before its
    // output file is read.
    AudioEngine::end();

    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    int peak = 0;
    // Reads the recording as 16-bit samples and leaves out an odd last byte. The copy avoids a
    // misaligned read, and widening to int before abs keeps -32768 in range.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // Half the tone's amplitude of 16000, which leaves room for losses in encoding and mixing but
    // not for silence.
    EXPECT_GT(peak, 8000) << "the recorded output is silent";
}
