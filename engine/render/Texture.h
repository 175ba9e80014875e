// A GL texture: its name, pixel size (equal to its content size), format and premultiplied
// flag; uploads from images and raw bytes, sub-rectangle updates, filtering, and replacing its
// GL object from an image. Clamp to edge, no mipmaps (any size). The first image row goes to
// texture row 0, so v = 0 is the image's top.
// Relies on GLES2, GLState and Image.
// Threads: GL thread only, except release: a texture freed on another thread has its GL object
// deleted on the GL thread (posted).
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888 };

class Texture : public Ref {
public:
    Texture();
    ~Texture() override;

    // Uploads the image (RGBA8888) at its size; the flag follows the image. False for a null
    // or empty image (logged) or when the GL object cannot be made.
    bool initWithImage(Image* image);
    // Uploads width x height RGBA bytes (null: undefined contents, for render targets).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    // Replaces a rectangle of pixels (x, y in texture rows from row 0). False when the
    // rectangle leaves the texture or there is no GL object.
    bool updateWithData(int x, int y, int width, int height, const uint8_t* rgba);
    // Linear (true, the default) or nearest filtering.
    void setSmooth(bool smooth);
    bool isSmooth() const { return m_smooth; }

    // A new GL object from the image's RGBA bytes at the image's size, linear, clamp to edge;
    // the old object is deleted. The recorded size, format and flag stay as they were (a size
    // mismatch is logged once). False for a null or empty image.
    bool xf_replaceTextureFromImage(Image* image);

    uint32_t name() const { return m_name; }
    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    PixelFormat pixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

private:
    uint32_t makeObject(const uint8_t* rgba, int width, int height);
    void releaseObject();

    uint32_t m_name = 0;
    uint64_t m_epoch = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_smooth = true;
    bool m_mismatchLogged = false;
    LiveCounter<ObjectKind::Texture> m_live;
};

}  // namespace engine
