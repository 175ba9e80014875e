// TIFF decoding for Image: libtiff reads the bytes through client procedures over memory, and
// its RGBA interface converts every photometric kind and bit depth to 8-bit RGBA with associated
// (premultiplied) alpha. libtiff's messages go to the log through the handle's own handlers, so
// decoding on several threads at once stays apart.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

const char* kTag = "Image";
// The same ceiling as the other decoders.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
constexpr uint32_t kMaxSide = 16384;
// No single allocation of libtiff's above what a picture of the largest accepted size needs.
constexpr tmsize_t kMaxAlloc = tmsize_t(kMaxPixels) * 4;

struct MemoryFile {
    const uint8_t* data;
    toff_t size;
    toff_t at;
    std::string error;  // libtiff's first error
};

tmsize_t readProc(thandle_t handle, void* out, tmsize_t n) {
    auto* f = static_cast<MemoryFile*>(handle);
    if (n <= 0 || f->at >= f->size) return 0;
    const toff_t left = f->size - f->at;
    const toff_t take = std::min<toff_t>(toff_t(n), left);
    std::memcpy(out, f->data + f->at, size_t(take));
    f->at += take;
    return tmsize_t(take);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = f->at;
    if (whence == SEEK_END) base = f->size;
    // Offsets are unsigned (a step back wraps round); a position past the end is allowed and
    // reads there give nothing.
    f->at = base + offset;
    return f->at;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

int errorHandler(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* f = static_cast<MemoryFile*>(user);
    if (f->error.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof(text), format, args);
        f->error = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int warningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

bool Image::isTiff(const uint8_t* data, size_t length) {
    if (!data || length < 4) return false;
    return (data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
           (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42);
}

bool Image::initWithTiffData(const uint8_t* data, size_t length, bool premultiplyAlpha) {
    m_data.clear();
    m_width = m_height = 0;
    m_premultiplied = false;
    m_format = Format::Unknown;
    auto fail = [](const std::string& why) {
        logf(kLogError, kTag, "TIFF: %s", why.c_str());
        return false;
    };
    if (!isTiff(data, length)) return fail("no TIFF header");

    MemoryFile file{data, toff_t(length), 0, std::string()};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return fail("out of memory");
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAlloc);
    TIFFOpenOptionsSetErrorHandlerExtR(options, errorHandler, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, warningHandler, &file);
    // "m": never map the (memory) file.
    TIFF* tif = TIFFClientOpenExt("embedded", "rm", &file, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                                  unmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return fail(file.error.empty() ? "cannot be opened" : file.error);

    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || int64_t(width) * height > kMaxPixels) {
        TIFFClose(tif);
        char text[64];
        std::snprintf(text, sizeof(text), "size %ux%u refused", width, height);
        return fail(text);
    }
    char why[1024] = {};
    if (!TIFFRGBAImageOK(tif, why)) {
        TIFFClose(tif);
        return fail(why[0] ? why : "not a picture libtiff can convert");
    }
    std::vector<uint32_t> raster(size_t(width) * height);
    const int ok = TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0);
    uint16_t extra = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
    const bool hasAlpha = extra > 0;
    TIFFClose(tif);
    if (!ok || !file.error.empty()) return fail(file.error.empty() ? "damaged picture data" : file.error);

    m_data.resize(raster.size() * 4);
    for (size_t i = 0; i < raster.size(); ++i) {
        const uint32_t p = raster[i];
        uint8_t* out = &m_data[i * 4];
        out[0] = uint8_t(TIFFGetR(p));
        out[1] = uint8_t(TIFFGetG(p));
        out[2] = uint8_t(TIFFGetB(p));
        out[3] = uint8_t(TIFFGetA(p));
        // The RGBA interface hands back associated alpha; a straight-alpha load divides it out.
        if (hasAlpha && !premultiplyAlpha && out[3] != 0 && out[3] != 255) {
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(std::min(255, (out[c] * 255 + out[3] / 2) / out[3]));
        }
    }
    m_width = int(width);
    m_height = int(height);
    m_premultiplied = !hasAlpha || premultiplyAlpha;
    m_format = Format::Tiff;
    return true;
}

}  // namespace engine
