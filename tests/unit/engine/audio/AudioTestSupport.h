// Helpers for the audio tests: MPEG layer III frames built in memory (valid headers, zero
// payload), temporary folders and files, and waiting for the engine's decoder.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/GLThreadQueue.h"

namespace audiotest {

struct FrameSpec {
    int version = 10;  // 10 MPEG-1, 20 MPEG-2, 25 MPEG-2.5
    int bitrateKbps = 128;
    int sampleRate = 44100;
    bool mono = false;
};

inline int bitrateIndex(const FrameSpec& f) {
    static const int v1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int v2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    const int* table = f.version == 10 ? v1 : v2;
    for (int i = 1; i < 15; ++i)
        if (table[i] == f.bitrateKbps) return i;
    return 15;
}

inline int rateIndex(const FrameSpec& f) {
    static const int v1[] = {44100, 48000, 32000}, v2[] = {22050, 24000, 16000}, v25[] = {11025, 12000, 8000};
    const int* table = f.version == 10 ? v1 : f.version == 20 ? v2 : v25;
    for (int i = 0; i < 3; ++i)
        if (table[i] == f.sampleRate) return i;
    return 3;
}

inline int frameBytes(const FrameSpec& f, bool padding) {
    const int samples = f.version == 10 ? 1152 : 576;
    return samples / 8 * f.bitrateKbps * 1000 / f.sampleRate + (padding ? 1 : 0);
}

// One frame: header, then zeros.
inline std::vector<uint8_t> frame(const FrameSpec& f, bool padding = false) {
    std::vector<uint8_t> out(frameBytes(f, padding), 0);
    const int versionBits = f.version == 10 ? 3 : f.version == 20 ? 2 : 0;
    out[0] = 0xFF;
    out[1] = static_cast<uint8_t>(0xE0 | versionBits << 3 | 1 << 1 | 1);  // layer III, no CRC
    out[2] = static_cast<uint8_t>(bitrateIndex(f) << 4 | rateIndex(f) << 2 | (padding ? 2 : 0));
    out[3] = static_cast<uint8_t>((f.mono ? 3 : 0) << 6);
    return out;
}

inline std::vector<uint8_t> frames(const FrameSpec& f, int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> one = frame(f);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// A Xing ("Xing") or Info ("Info") tag frame; a negative count leaves the frame-count flag off.
inline std::vector<uint8_t> tagFrame(const FrameSpec& f, long count, const char* tag = "Xing") {
    std::vector<uint8_t> out = frame(f);
    const size_t sideInfo = f.version == 10 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    uint8_t* p = out.data() + 4 + sideInfo;
    std::memcpy(p, tag, 4);
    p[7] = count >= 0 ? 1 : 0;
    const uint32_t n = count >= 0 ? static_cast<uint32_t>(count) : 0;
    p[8] = uint8_t(n >> 24), p[9] = uint8_t(n >> 16), p[10] = uint8_t(n >> 8), p[11] = uint8_t(n);
    return out;
}

inline void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A fresh folder under /tmp, removed with its files by the destructor.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/petsalon-audio-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "/tmp";
    }
    ~TempDir() {
        if (m_path != "/tmp") std::system(("rm -rf '" + m_path + "'").c_str());
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Polls the engine (and runs posted functions) until the sound leaves the initialising state
// or a real-time deadline passes. Answers the state it saw last.
inline int waitWhileInitialising(int id, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int state = engine::AudioEngine::getState(id);
    while (state == engine::AudioEngine::kInitialising && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::runPostedFunctions();
        state = engine::AudioEngine::getState(id);
    }
    return state;
}

// Waits (real time) until something has been posted to the GL thread.
inline bool waitForPosted(double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::pendingPostedFunctions() == 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace audiotest
