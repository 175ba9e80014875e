// Decoded pictures in RGBA8888: PNG (libpng) and JPEG (libjpeg) decoding and encoding, TIFF
// decoding (libtiff, for the images particle plists embed), premultiplied alpha, and the
// process-wide premultiplication switch.
// Pixel (x, y) is at byte (x + y * width) * 4, row 0 the top row.
// Relies on libpng, libjpeg, libtiff, engine/io/Files (reading resolved names, atomic writes) and
// engine/base/Log.
// Threads: an Image is used by one thread at a time; decoding may run on any thread (the
// texture loader and workers decode). The switch is per thread, guarded by one process-wide lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, Tiff };

    // Autoreleased empty image (GL thread; workers use new and RefPtr::adopt).
    static Image* create();

    // Decodes a file found through Files::fullPath, premultiplied unless the calling thread
    // has the switch off. False (logged once) for a missing, unreadable or undecodable file;
    // the image is then left empty.
    bool initWithImageFile(const std::string& path);
    bool initWithImageFile(const std::string& path, bool premultiply);
    // Decodes PNG or JPEG bytes (recognised by signature).
    bool initWithData(const uint8_t* data, size_t length);
    bool initWithData(const uint8_t* data, size_t length, bool premultiply);
    // Decodes the first picture of TIFF bytes (either byte order, any of libtiff's codecs and
    // photometric kinds), from memory. False (logged once with libtiff's reason) for anything
    // else, a size outside the accepted range, or damaged data; the image is then left empty.
    bool initWithTiffData(const uint8_t* data, size_t length, bool premultiply);
    // True when the bytes start with a TIFF header ("II*\0" or "MM\0*").
    static bool isTiff(const uint8_t* data, size_t length);
    // Width x height of a PNG file found through Files::fullPath, from its header alone (no
    // decoding); 0 for a missing or short file or anything that is not PNG. Any thread.
    static uint64_t pngPixelsOfFile(const std::string& path);
    // Copies width x height RGBA pixels (null data: zero-filled) and records the flag as given.
    // False for a non-positive or oversized size.
    bool initWithRawData(int width, int height, const uint8_t* rgba, bool premultiplied);

    uint8_t* data() { return m_data.data(); }
    const uint8_t* data() const { return m_data.data(); }
    size_t dataLength() const { return m_data.size(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_data.empty(); }
    // True for premultiplied data and for images without an alpha channel.
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // The format the image was decoded from (Unknown for raw data).
    Format fileFormat() const { return m_format; }

    // Writes the bytes as they are (no un-premultiplying), in the format of the extension
    // (.png, .jpg or .jpeg, any case); .jpg drops alpha, and so does .png when toRGB is set.
    // Atomic: a temporary in the same folder renamed over the path. False, logged once, for an
    // empty image, an unknown extension or any write failure (the old file then stays).
    bool saveToFile(const std::string& path, bool toRGB = false) const;

    // Encoders, for the writer and tests. Empty on failure.
    std::vector<uint8_t> encodePng(bool withAlpha) const;
    std::vector<uint8_t> encodeJpeg(int quality = 90) const;

    // The premultiplication switch. Off: waits for and takes the process-wide lock, then images
    // decoded on this thread keep straight alpha. On: restores premultiplication on this
    // thread and releases the lock. Off while already off (or on while on) on the same thread
    // changes nothing. Never call it while holding the texture cache's lock.
    static void setPremultipliedAlphaEnabled(bool enabled);
    // Whether loads requested on the calling thread premultiply.
    static bool premultiplyOnThisThread();

    // c' = (c * a + 127) / 255 on every pixel; marks the image premultiplied.
    static void premultiply(uint8_t* rgba, size_t pixels);

private:
    bool decodePng(const uint8_t* data, size_t length, bool premultiplyAlpha);
    bool decodeJpeg(const uint8_t* data, size_t length);

    std::vector<uint8_t> m_data;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    Format m_format = Format::Unknown;
};

}  // namespace engine
