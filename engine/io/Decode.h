// Decoding of the text and compressed payloads that asset files embed: base64 text (with
// whitespace and line breaks in it) and zlib or gzip streams, inflated with a ceiling on the
// output so a small hostile file cannot claim unbounded memory.
// Relies on zlib and the standard library.
// Threads: any thread; calls share nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes base64 (the standard alphabet, '=' padding optional). Spaces, tabs and line breaks
// are skipped. False (and `out` emptied) on any other character, on data after the padding, or
// on a length that leaves a single dangling character.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);

enum class Compression { None, Zlib, Gzip };

// What the first bytes say: 1F 8B is gzip; 78 followed by a byte that makes the big-endian
// 16-bit header a multiple of 31 is zlib; anything else None.
Compression detectCompression(const uint8_t* data, size_t size);

// Inflates a complete zlib or gzip stream (`compression` must not be None) into `out`. False
// (and `out` emptied) when the stream is damaged or truncated, or when the output would exceed
// `maxOutput` bytes; `error` then says which, when given.
bool inflateBytes(const uint8_t* data, size_t size, Compression compression, size_t maxOutput,
                  std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace engine
