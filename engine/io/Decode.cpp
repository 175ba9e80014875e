/*
 * Turns base64 text into bytes and inflates gzip or zlib data held in memory. detectCompression
 * looks only at the first two bytes, and its answer can be passed to inflateBytes, which needs to
 * know the wrapper. Both decoders clear the output first and leave it empty on failure, so partial
 * data is never handed back.
 */
#include "engine/io/Decode.h"

#include <zlib.h>

#include <climits>

namespace engine {

namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;  // sextets gathered in the current group
    int padding = 0;
    for (unsigned char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = base64Value(c);
        // Once a '=' has been seen, only more padding or white space may follow.
        if (v < 0 || padding > 0) {
            out.clear();
            return false;
        }
        // Four sextets make 24 bits: "TWFu" gives 19, 22, 5, 46, which is 0x4D616E, the bytes of
        // "Man".
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A trailing group of 2 or 3 sextets carries 1 or 2 bytes; one alone carries none.
    if (count == 1 || padding > 2) {
        // Missing padding is accepted, so "TQ" decodes like "TQ==".
        out.clear();
        return false;
    }
    if (count == 2) {
        // Two sextets hold 12 bits, of which the low 4 are filler: "TQ" gives 1232, and 1232 >> 4
        // is 77, 'M'.
        out.push_back(uint8_t(bits >> 4));
    } else if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return true;
}

Compression detectCompression(const uint8_t* data, size_t size) {
    if (!data || size < 2) return Compression::None;
    if (data[0] == 0x1F && data[1] == 0x8B) return Compression::Gzip;
    // A zlib header read as a big-endian number is a multiple of 31: 0x789C is 30876, or 31 * 996.
    if (data[0] == 0x78 && ((unsigned(data[0]) << 8) | data[1]) % 31 == 0) return Compression::Zlib;
    return Compression::None;
}

bool inflateBytes(const uint8_t* data, size_t size, Compression compression, size_t maxOutput,
                  std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    auto fail = [&](const char* why) {
        out.clear();
        if (error) *error = why;
        return false;
    };
    if (compression == Compression::None) return fail("not a compressed stream");
    if (!data || size == 0) return fail("empty stream");
    // zlib counts its input in a uInt, so a larger size would be cut off by the cast below.
    if (size > UINT_MAX) return fail("stream too large");

    z_stream z{};
    // Adding 16 to the window bits tells zlib to expect a gzip wrapper instead of its own.
    const int windowBits = compression == Compression::Gzip ? 15 + 16 : 15;
    if (inflateInit2(&z, windowBits) != Z_OK) return fail("cannot start inflating");
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);

    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return fail(rc == Z_BUF_ERROR ? "truncated stream" : "damaged stream");
        }
        const size_t produced = sizeof chunk - z.avail_out;
        // Tested before the append, so out never grows past maxOutput however far the stream would
        // expand.
        if (out.size() + produced > maxOutput) {
            inflateEnd(&z);
            return fail("inflated data too large");
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress with input left means the stream cannot go on.
        if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
            inflateEnd(&z);
            return fail("truncated stream");
        }
    }
    inflateEnd(&z);
    return true;
}

}  // namespace engine
