/*
 * Runs readMp3Info over MP3 streams built in memory and checks the frame count, format and
 * duration it reports. Most streams come from the audiotest frame builders, driven by a FrameSpec;
 * id3v2 puts a tag in front and infoOf hands the bytes to the reader. A duration can be found in
 * two ways, by walking the frames or from the count in a Xing or Info tag, and `fromTag` tells
 * which was used. The remaining tests feed it headers that must be refused and streams cut off at
 * every length.
 */
#include <gtest/gtest.h>

#include "engine/audio/Mp3Info.h"
#include "unit/engine/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::FrameSpec;

namespace {

Mp3Info infoOf(const std::vector<uint8_t>& bytes) { return readMp3Info(bytes.data(), bytes.size()); }

// Makes an ID3v2 tag with `body` bytes after its ten-byte header. The size field leaves out the
// header and holds seven bits per byte, so that no size byte can look like a frame sync: 300 = 2 x
// 128 + 44 is stored as 0, 0, 2, 44. Sizes of 2^28 and more do not fit.
std::vector<uint8_t> id3v2(size_t body) {
    std::vector<uint8_t> tag = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    tag[6] = uint8_t((body >> 21) & 0x7F), tag[7] = uint8_t((body >> 14) & 0x7F);
    tag[8] = uint8_t((body >> 7) & 0x7F), tag[9] = uint8_t(body & 0x7F);
    tag.resize(10 + body, 0xFF);  // a body full of false sync bytes
    return tag;
}

}  // namespace

TEST(Mp3Info, CbrFramesAreSummedForEveryMpegVersion) {
    struct Case {
        FrameSpec spec;
        int count;
        double seconds;
    };
    // Versions 10, 20 and 25 are MPEG 1, 2 and 2.5. A Layer III frame holds 1152 samples in MPEG 1
    // and 576 in the other two, so 50 frames at 48000 Hz last 50 x 1152 / 48000 = 1.2 s.
    const Case cases[] = {
        {{10, 128, 44100, false}, 100, 100 * 1152 / 44100.0},
        {{10, 128, 48000, false}, 50, 1.2},
        {{10, 320, 32000, true}, 7, 7 * 1152 / 32000.0},
        {{20, 64, 22050, true}, 40, 40 * 576 / 22050.0},
        {{20, 160, 24000, false}, 3, 3 * 576 / 24000.0},
        {{25, 32, 8000, false}, 10, 10 * 576 / 8000.0},
        {{25, 8, 11025, true}, 1, 576 / 11025.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.spec.version << " " << c.spec.bitrateKbps << " kbit/s "
                                        << c.spec.sampleRate << " Hz");
        const Mp3Info info = infoOf(audiotest::frames(c.spec, c.count));
        ASSERT_TRUE(info.valid);
        EXPECT_FALSE(info.fromTag);
        EXPECT_EQ(info.frames, c.count);
        EXPECT_EQ(info.sampleRate, c.spec.sampleRate);
        EXPECT_EQ(info.channels, c.spec.mono ? 1 : 2);
        EXPECT_NEAR(info.durationSeconds, c.seconds, 1e-9);
    }
}

TEST(Mp3Info, PaddedFramesId3TagsAndTrailingBytesAreWalkedCorrectly) {
    const FrameSpec spec{10, 128, 44100, false};
    std::vector<uint8_t> bytes = id3v2(300);
    // Junk between the tag and the first frame is scanned over.
    bytes.insert(bytes.end(), {0x00, 0x12, 0xFF, 0x00});
    // Every third frame is padded, 7 of the 20. A padded frame is one byte longer (418 instead of
    // 417 here), so a walk that ignored the padding bit would land beside the next header.
    for (int i = 0; i < 20; ++i) audiotest::append(bytes, audiotest::frame(spec, i % 3 == 0));
    // An ID3v1 tag after the audio ends the walk.
    std::vector<uint8_t> v1(128, 0);
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    audiotest::append(bytes, v1);
    Mp3Info info = infoOf(bytes);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.frames, 20);

    // A truncated last frame is not counted.
    bytes = audiotest::frames(spec, 5);
    const std::vector<uint8_t> one = audiotest::frame(spec);
    // The header announces 417 bytes but only 100 follow.
    audiotest::append(bytes, std::vector<uint8_t>(one.begin(), one.begin() + 100));
    info = infoOf(bytes);
    EXPECT_EQ(info.frames, 5);
}

TEST(Mp3Info, XingOrInfoFrameCountWinsOverTheFramesPresent) {
    struct Case {
        FrameSpec spec;
        const char* tag;
        long count;
    };
    // The tag sits behind the side information, whose size depends on version and channel count,
    // so the cases cover each of the three sizes.
    const Case cases[] = {
        {{10, 128, 44100, false}, "Xing", 500},  // side information of 32 bytes
        {{10, 64, 48000, true}, "Info", 50},     // 17 bytes
        {{20, 64, 22050, false}, "Xing", 1234},  // 17 bytes
        {{25, 32, 8000, true}, "Info", 77},      // 9 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::vector<uint8_t> bytes = audiotest::tagFrame(c.spec, c.count, c.tag);
        // Just three real frames follow, so the expected count can only come from the tag. The
        // first case must report 500 x 1152 / 44100, about 13.06 s.
        audiotest::append(bytes, audiotest::frames(c.spec, 3));
        const Mp3Info info = infoOf(bytes);
        ASSERT_TRUE(info.valid);
        EXPECT_TRUE(info.fromTag);
        EXPECT_EQ(info.frames, c.count);
        const int samples = c.spec.version == 10 ? 1152 : 576;
        EXPECT_NEAR(info.durationSeconds, double(c.count) * samples / c.spec.sampleRate, 1e-9);
    }

    // A tag without the frame-count flag: its own frame is not audio; the rest are summed.
    const FrameSpec spec{10, 128, 44100, false};
    // A count of -1 leaves the flag out. Five frames are in the stream and 4 is the right answer.
    std::vector<uint8_t> bytes = audiotest::tagFrame(spec, -1);
    audiotest::append(bytes, audiotest::frames(spec, 4));
    const Mp3Info info = infoOf(bytes);
    EXPECT_FALSE(info.fromTag);
    EXPECT_EQ(info.frames, 4);
}

TEST(Mp3Info, RejectsWhatIsNotLayerThree) {
    std::vector<uint8_t> layer2 = audiotest::frame({10, 128, 44100, false});
    // The two layer bits are 01 for Layer III and 10 for Layer II; a second byte of 0xFB becomes
    // 0xFD.
    layer2[1] = static_cast<uint8_t>((layer2[1] & ~0x06) | 0x04);  // layer II
    std::vector<uint8_t> reservedVersion = audiotest::frame({10, 128, 44100, false});
    // Version bits 01 are reserved; 0xFB becomes 0xEB.
    reservedVersion[1] = static_cast<uint8_t>((reservedVersion[1] & ~0x18) | 0x08);
    std::vector<uint8_t> freeFormat = audiotest::frame({10, 128, 44100, false});
    // A bitrate index of 0 means free format, where the header does not give the bitrate and so no
    // frame length can be worked out from it.
    freeFormat[2] &= 0x0F;
    std::vector<uint8_t> badRate = audiotest::frame({10, 128, 44100, false});
    // Sample rate index 3 is reserved.
    badRate[2] |= 0x0C;
    // Besides the four altered headers: empty input, headers cut short of four bytes, long runs of
    // a single value, another file format, and a tag with no audio behind it.
    const std::vector<uint8_t> cases[] = {
        {},
        {0xFF},
        {0xFF, 0xFB, 0x90},
        std::vector<uint8_t>(1000, 0xFF),
        std::vector<uint8_t>(1000, 0),
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        layer2,
        reservedVersion,
        freeFormat,
        badRate,
        id3v2(50),
    };
    for (const auto& bytes : cases) {
        const Mp3Info info = infoOf(bytes);
        EXPECT_FALSE(info.valid) << bytes.size() << " bytes";
        EXPECT_EQ(info.durationSeconds, 0);
    }
    // A null pointer must be refused even when the size claims there are bytes.
    EXPECT_FALSE(readMp3Info(nullptr, 10).valid);
}

TEST(Mp3Info, EveryTruncationStaysInsideTheBuffer) {
    // Each prefix lives in its own allocation so that AddressSanitizer sees any read past it.
    const FrameSpec spec{20, 64, 22050, true};
    std::vector<uint8_t> whole = id3v2(20);
    audiotest::append(whole, audiotest::tagFrame(spec, 9));
    audiotest::append(whole, audiotest::frames(spec, 2));
    long lastFrames = 0;
    // Runs from the empty prefix up to and including the whole stream. Short prefixes may be
    // invalid, so only the last valid count is kept; it has to be the 9 from the tag, not the 2
    // frames that follow it.
    for (size_t n = 0; n <= whole.size(); ++n) {
        std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<long>(n));
        prefix.shrink_to_fit();
        const Mp3Info info = infoOf(prefix);
        if (info.valid) lastFrames = info.frames;
    }
    EXPECT_EQ(lastFrames, 9);
}
