/*
 * Decodes PNG and JPEG data into RGBA pixels, four bytes each, and encodes them back. Loading a
 * file reads its bytes and goes on to initWithData, which picks the decoder by the leading bytes
 * and not by the file name; saving picks the encoder by the extension. Whether PNG colours are
 * multiplied by alpha comes from the caller or, in the shorter overloads, from a per-thread
 * switch. The decoders fill local buffers and assign the members once decoding has succeeded.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

const char* kTag = "Image";
// Keeps decoded buffers to a size every caller can index with 32-bit arithmetic.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
constexpr int kMaxSide = 16384;

// The sides are checked before the 64-bit product, so it cannot overflow. 16384 x 4096 is exactly
// 2^26 and passes; 16384 x 4097 does not. An accepted image takes at most 2^28 bytes as RGBA.
bool sizeAccepted(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Held by the thread that is in straight mode, for as long as t_straight is true on it.
std::mutex s_switchLock;
thread_local bool t_straight = false;

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegError {
    // Must stay the first member: jpegErrorExit casts libjpeg's pointer to it back to JpegError.
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // Lands in the setjmp branch of the running decode or encode, which frees libjpeg's state and
    // returns false.
    longjmp(error->jump, 1);
}

// Drops warnings, so data libjpeg only warns about still decodes.
void jpegSilence(j_common_ptr, int) {}

// Kept free of C++ objects with destructors: longjmp skips them.
bool decodeJpegInto(const uint8_t* data, size_t length, std::vector<uint8_t>& out, int& width, int& height,
                    char* failure) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegSilence;
    error.message[0] = '\0';
    // Set before the first libjpeg call that can fail. The pixels live in the caller's vector,
    // passed by reference, so a jump out of the loop below does not lose them.
    if (setjmp(error.jump)) {
        std::snprintf(failure, JMSG_LENGTH_MAX, "%s", error.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks default output settings, and before the start,
    // which uses them. libjpeg-turbo fills alpha with 255 in this format.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is final once decompression has started; it is checked before the buffer is
    // allocated.
    if (!sizeAccepted(info.output_width, info.output_height)) {
        std::snprintf(failure, JMSG_LENGTH_MAX, "size %ux%u refused", info.output_width, info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    out.resize(static_cast<size_t>(width) * height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.data() + static_cast<size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// With *memory null on entry jpeg_mem_dest allocates the output itself, and the caller frees it
// with free(). The alpha byte of the input is ignored.
bool encodeJpegInto(const uint8_t* rgba, int width, int height, int quality, unsigned char** memory,
                    unsigned long* size) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegSilence;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, memory, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // Needs in_color_space set first, since the defaults are derived from it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + static_cast<size_t>(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Returns the lower-case text after the last dot: "a/Shot.PNG" gives "png". A dot in a directory
// name does not count, so "v1.2/shot" gives an empty string.
std::string lowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

// Switching to straight alpha takes a lock that is kept until the same thread switches back, so
// one thread at a time is in that mode and a second one waits. Repeated calls do nothing, as
// t_straight shows whether this thread holds the mutex. Threads that stay in the default mode go
// on without waiting.
void Image::setPremultipliedAlphaEnabled(bool enabled) {
    if (!enabled) {
        if (t_straight) return;
        s_switchLock.lock();
        t_straight = true;
    } else {
        if (!t_straight) return;
        t_straight = false;
        s_switchLock.unlock();
    }
}

bool Image::premultiplyOnThisThread() { return !t_straight; }

// Works in place and rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A second
// run would darken that to 50, so it must run once per image. At alpha 0 the colours become 0.
void Image::premultiply(uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 255) continue;
        rgba[0] = static_cast<uint8_t>((rgba[0] * a + 127) / 255);
        rgba[1] = static_cast<uint8_t>((rgba[1] * a + 127) / 255);
        rgba[2] = static_cast<uint8_t>((rgba[2] * a + 127) / 255);
    }
}

bool Image::initWithImageFile(const std::string& path) { return initWithImageFile(path, premultiplyOnThisThread()); }

bool Image::initWithImageFile(const std::string& path, bool premultiply) {
    const std::vector<uint8_t> bytes = Files::getInstance().readBytes(path);
    if (bytes.empty()) {
        logf(kLogError, kTag, "cannot read \"%s\"", path.c_str());
        return false;
    }
    return initWithData(bytes.data(), bytes.size(), premultiply);
}

bool Image::initWithData(const uint8_t* data, size_t length) {
    return initWithData(data, length, premultiplyOnThisThread());
}

namespace {
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}  // namespace

// Reads only the first 24 bytes, to learn the pixel count without decoding: 1024 x 512 gives
// 524288. Answers 0 when the file cannot be opened, is shorter than that or has another signature.
// The size limits are not applied here.
uint64_t Image::pngPixelsOfFile(const std::string& path) {
    const std::string full = Files::getInstance().fullPath(path);
    if (full.empty()) return 0;
    // The signature, then the IHDR chunk's length, type, width and height.
    uint8_t header[24] = {};
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return 0;
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got != sizeof header || std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0) return 0;
    // Most significant byte first, as PNG stores numbers: 00 00 04 00 is 1024. In 64 bits the
    // product of two 32-bit sides cannot overflow.
    auto be32 = [&](int at) {
        return static_cast<uint64_t>(header[at]) << 24 | static_cast<uint64_t>(header[at + 1]) << 16 |
               static_cast<uint64_t>(header[at + 2]) << 8 | header[at + 3];
    };
    return be32(16) * be32(20);
}

bool Image::initWithData(const uint8_t* data, size_t length, bool premultiply) {
    // Cleared first, so data of an unknown kind or a failed decode leaves an empty image and not
    // the previous one.
    m_data.clear();
    m_width = m_height = 0;
    m_premultiplied = false;
    m_format = Format::Unknown;
    if (data && length >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return decodePng(data, length, premultiply);
    if (data && length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return decodeJpeg(data, length);
    log(kLogError, kTag, "data is neither PNG nor JPEG");
    return false;
}

bool Image::decodePng(const uint8_t* data, size_t length, bool premultiplyAlpha) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        logf(kLogError, kTag, "PNG: %s", image.message);
        return false;
    }
    if (!sizeAccepted(image.width, image.height)) {
        logf(kLogError, kTag, "PNG: size %ux%u refused", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // Has to be read before format is overwritten to ask libpng for RGBA.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        logf(kLogError, kTag, "PNG: %s", image.message);
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_data = std::move(pixels);
    if (hasAlpha && premultiplyAlpha) premultiply(m_data.data(), m_data.size() / 4);
    // An opaque image counts as premultiplied whatever was asked, since at alpha 255 both forms
    // are the same.
    m_premultiplied = !hasAlpha || premultiplyAlpha;
    m_format = Format::Png;
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t length) {
    char failure[JMSG_LENGTH_MAX] = {};
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!decodeJpegInto(data, length, pixels, width, height, failure)) {
        logf(kLogError, kTag, "JPEG: %s", failure);
        return false;
    }
    m_data = std::move(pixels);
    m_width = width;
    m_height = height;
    m_premultiplied = true;
    m_format = Format::Jpeg;
    return true;
}

// A non-null rgba must hold width x height x 4 bytes; null gives a transparent black image. A
// refused size leaves the image as it was.
bool Image::initWithRawData(int width, int height, const uint8_t* rgba, bool premultiplied) {
    if (!sizeAccepted(width, height)) {
        logf(kLogError, kTag, "raw size %dx%d refused", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_data.assign(static_cast<size_t>(width) * height * 4, 0);
    if (rgba) std::memcpy(m_data.data(), rgba, m_data.size());
    m_premultiplied = premultiplied;
    m_format = Format::Unknown;
    return true;
}

std::vector<uint8_t> Image::encodePng(bool withAlpha) const {
    std::vector<uint8_t> out;
    if (m_data.empty()) return out;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    std::vector<uint8_t> rgb;
    const void* source = m_data.data();
    if (withAlpha) {
        image.format = PNG_FORMAT_RGBA;
    } else {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<size_t>(m_width) * m_height * 3);
        for (size_t i = 0, n = static_cast<size_t>(m_width) * m_height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &m_data[i * 4], 3);
        source = rgb.data();
    }
    // The first call has no buffer and only answers the size needed; the second writes, and the
    // vector is then cut to the size reported.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr) || size == 0) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

std::vector<uint8_t> Image::encodeJpeg(int quality) const {
    std::vector<uint8_t> out;
    if (m_data.empty()) return out;
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    if (encodeJpegInto(m_data.data(), m_width, m_height, std::clamp(quality, 1, 100), &memory, &size))
        out.assign(memory, memory + size);
    std::free(memory);
    return out;
}

// toRGB matters for PNG only, as JPEG has no alpha. Encoding finishes before the file is written,
// so a failed encode leaves an existing file untouched.
bool Image::saveToFile(const std::string& path, bool toRGB) const {
    if (m_data.empty()) {
        logf(kLogError, kTag, "nothing to save to \"%s\"", path.c_str());
        return false;
    }
    const std::string ext = lowerExtension(path);
    std::vector<uint8_t> bytes;
    if (ext == "png")
        bytes = encodePng(!toRGB);
    else if (ext == "jpg" || ext == "jpeg")
        bytes = encodeJpeg();
    else {
        logf(kLogError, kTag, "unknown image extension in \"%s\"", path.c_str());
        return false;
    }
    if (bytes.empty()) {
        logf(kLogError, kTag, "cannot encode \"%s\"", path.c_str());
        return false;
    }
    if (!Files::getInstance().writeFileAtomic(path, bytes)) {
        logf(kLogError, kTag, "cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
