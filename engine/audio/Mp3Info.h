// MP3 duration from frame headers alone, without decoding: MPEG-1, MPEG-2 and MPEG-2.5 layer III.
// When the first frame carries a Xing or Info tag with a frame count, that count gives the
// duration; otherwise every frame from the first valid header to the first break is summed.
// A leading ID3v2 tag is skipped; anything after the last whole frame (an ID3v1 tag, junk, a
// truncated frame) ends the walk. Free-format streams are not understood.
// Relies on the standard library only. Threads: pure functions, callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct Mp3Info {
    bool valid = false;  // at least one whole frame (or a tag with a frame count) was found
    double durationSeconds = 0;
    int sampleRate = 0;    // of the first frame
    int channels = 0;      // of the first frame: 1 or 2
    long frames = 0;       // audio frames counted or announced (a Xing/Info frame is not one)
    bool fromTag = false;  // the frame count came from a Xing/Info tag
};

// One parsed frame header.
struct Mp3FrameHeader {
    int version = 0;  // 10 = MPEG-1, 20 = MPEG-2, 25 = MPEG-2.5
    int bitrateKbps = 0;
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    int frameBytes = 0;  // whole frame including the 4 header bytes
    bool crc = false;    // two CRC bytes follow the header
};

// Reads a layer III header at p (4 bytes). False for anything else, including free format and
// reserved fields.
bool parseMp3FrameHeader(const uint8_t* p, Mp3FrameHeader* out);

// Never reads outside [data, data + size). An invalid result has duration 0.
Mp3Info readMp3Info(const uint8_t* data, size_t size);

}  // namespace engine
