#include "engine/audio/Mp3Info.h"

namespace engine {

namespace {

// Layer III bitrates in kbit/s by index (0 = free format, 15 = invalid).
const int kBitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
const int kBitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
const int kRatesV1[3] = {44100, 48000, 32000};
const int kRatesV2[3] = {22050, 24000, 16000};
const int kRatesV25[3] = {11025, 12000, 8000};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Size of an ID3v2 tag at the start, 0 when there is none (or it is malformed).
size_t id3v2Size(const uint8_t* data, size_t size) {
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
    if (data[3] == 0xFF || data[4] == 0xFF) return 0;
    if ((data[6] | data[7] | data[8] | data[9]) & 0x80) return 0;  // sizes are synch-safe
    size_t body = (size_t(data[6]) << 21) | (size_t(data[7]) << 14) | (size_t(data[8]) << 7) | size_t(data[9]);
    size_t total = 10 + body + ((data[5] & 0x10) ? 10 : 0);  // footer flag
    return total <= size ? total : size;
}

// Frame count of a Xing/Info tag inside the frame at p, or -1 when there is none. When the tag
// carries the encoder's extension ("LAME..."), `trimmed` gets the encoder delay plus the end
// padding in samples: the playable length is frames x samples per frame minus those.
long xingFrameCount(const uint8_t* p, const Mp3FrameHeader& h, long* trimmed) {
    *trimmed = 0;
    size_t sideInfo;
    if (h.version == 10)
        sideInfo = h.channels == 1 ? 17 : 32;
    else
        sideInfo = h.channels == 1 ? 9 : 17;
    const size_t at = 4 + (h.crc ? 2 : 0) + sideInfo;
    if (at + 12 > static_cast<size_t>(h.frameBytes)) return -1;
    const uint8_t* tag = p + at;
    const bool xing = tag[0] == 'X' && tag[1] == 'i' && tag[2] == 'n' && tag[3] == 'g';
    const bool info = tag[0] == 'I' && tag[1] == 'n' && tag[2] == 'f' && tag[3] == 'o';
    if (!xing && !info) return -1;
    const uint32_t flags = bigEndian32(tag + 4);
    if (!(flags & 1)) return 0;  // a tag frame without a count: still not an audio frame
    const long frames = static_cast<long>(bigEndian32(tag + 8));
    // The extension follows the optional fields: byte count, table of contents, quality.
    size_t ext = at + 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    // 9 bytes of encoder name, then 12 bytes of settings, then 12 bits delay and 12 bits padding.
    if (ext + 24 <= static_cast<size_t>(h.frameBytes) && p[ext] == 'L' && p[ext + 1] == 'A' && p[ext + 2] == 'M' &&
        p[ext + 3] == 'E') {
        const uint8_t* d = p + ext + 21;
        const long delay = (static_cast<long>(d[0]) << 4) | (d[1] >> 4);
        const long padding = (static_cast<long>(d[1] & 0x0F) << 8) | d[2];
        if (delay + padding < frames * h.samplesPerFrame) *trimmed = delay + padding;
    }
    return frames;
}

}  // namespace

bool parseMp3FrameHeader(const uint8_t* p, Mp3FrameHeader* out) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    if (versionBits == 1 || layerBits != 1) return false;  // reserved version; layer III only
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;

    Mp3FrameHeader h;
    h.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    h.bitrateKbps = (h.version == 10 ? kBitratesV1 : kBitratesV2)[bitrateIndex];
    h.sampleRate = (h.version == 10 ? kRatesV1 : h.version == 20 ? kRatesV2 : kRatesV25)[rateIndex];
    h.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
    h.samplesPerFrame = h.version == 10 ? 1152 : 576;
    const int padding = (p[2] >> 1) & 1;
    // bytes = samples / 8 * bitrate / rate
    h.frameBytes = (h.samplesPerFrame / 8) * h.bitrateKbps * 1000 / h.sampleRate + padding;
    h.crc = (p[1] & 1) == 0;
    *out = h;
    return true;
}

Mp3Info readMp3Info(const uint8_t* data, size_t size) {
    Mp3Info info;
    if (!data) return info;
    size_t pos = id3v2Size(data, size);

    // The first frame: the first valid header whose frame fits.
    Mp3FrameHeader h;
    for (;; ++pos) {
        if (pos + 4 > size) return info;
        if (parseMp3FrameHeader(data + pos, &h) && pos + static_cast<size_t>(h.frameBytes) <= size) break;
    }
    info.sampleRate = h.sampleRate;
    info.channels = h.channels;

    long trimmed = 0;
    const long tagged = xingFrameCount(data + pos, h, &trimmed);
    if (tagged > 0) {
        info.valid = true;
        info.fromTag = true;
        info.frames = tagged;
        info.durationSeconds =
            static_cast<double>(static_cast<long long>(tagged) * h.samplesPerFrame - trimmed) / h.sampleRate;
        return info;
    }
    if (tagged == 0) pos += h.frameBytes;  // skip the tag frame itself

    // Sum whole frames until the chain breaks.
    double seconds = 0;
    long frames = 0;
    while (pos + 4 <= size && parseMp3FrameHeader(data + pos, &h) && pos + static_cast<size_t>(h.frameBytes) <= size) {
        seconds += static_cast<double>(h.samplesPerFrame) / h.sampleRate;
        ++frames;
        pos += h.frameBytes;
    }
    info.valid = frames > 0;
    info.frames = frames;
    info.durationSeconds = seconds;
    return info;
}

}  // namespace engine
