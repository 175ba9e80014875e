/*
 * Creates, fills, refilters and deletes the GL object behind one engine texture. Both initWithData
 * and the image replacement build a complete new object through makeObject before releaseObject
 * drops the old one, so a failed upload leaves the old object in place. The object's name is
 * stored with the context epoch it was made in, and deletion goes ahead only while that epoch is
 * current.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/GLState.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
const char* kTag = "Texture";
}

Texture::Texture() = default;

Texture::~Texture() { releaseObject(); }

void Texture::releaseObject() {
    if (!m_name) return;
    // Copied to locals because the posted task may run after this Texture is destroyed, so it must
    // not touch members. A name from an earlier epoch is skipped: in a new context the same number
    // may belong to another texture.
    const uint32_t name = m_name;
    const uint64_t epoch = m_epoch;
    m_name = 0;
    if (isGLThread()) {
        if (epoch == gl::contextEpoch() && gl::hasContext()) gl::deleteTexture(name);
        return;
    }
    postToGLThread([name, epoch] {
        if (epoch == gl::contextEpoch() && gl::hasContext()) gl::deleteTexture(name);
    });
}

uint32_t Texture::makeObject(const uint8_t* rgba, int width, int height) {
    ENGINE_ASSERT_GL_THREAD();
    if (!gl::hasContext()) {
        log(kLogError, kTag, "no GL context");
        return 0;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        logf(kLogError, kTag, "size %dx%d refused", width, height);
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    gl::bindTexture2D(name);
    // With no mipmaps the minifying filter must be a plain one; GL's default would leave the
    // texture incomplete. GLES2 also requires clamp to edge for sizes that are not powers of two.
    const GLint filter = m_smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed. With an alignment of 8 left set, a 3-pixel row of 12 bytes would be
    // read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

bool Texture::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        log(kLogError, kTag, "no image to upload");
        return false;
    }
    return initWithData(image->data(), image->width(), image->height(), image->hasPremultipliedAlpha());
}

bool Texture::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    const uint32_t name = makeObject(rgba, width, height);
    if (!name) return false;
    releaseObject();
    m_name = name;
    m_epoch = gl::contextEpoch();
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    return true;
}

bool Texture::updateWithData(int x, int y, int width, int height, const uint8_t* rgba) {
    ENGINE_ASSERT_GL_THREAD();
    if (!m_name || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width ||
        y + height > m_height) {
        logf(kLogError, kTag, "update (%d, %d, %d, %d) outside %dx%d", x, y, width, height, m_width, m_height);
        return false;
    }
    gl::bindTexture2D(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void Texture::setSmooth(bool smooth) {
    // Before the first upload the choice is just remembered; makeObject applies it.
    m_smooth = smooth;
    if (!m_name) return;
    gl::bindTexture2D(m_name);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool Texture::xf_replaceTextureFromImage(Image* image) {
    if (!image || image->isEmpty()) {
        log(kLogError, kTag, "no image to replace the texture from");
        return false;
    }
    if ((image->width() != m_width || image->height() != m_height) && !m_mismatchLogged) {
        logf(kLogWarn, kTag, "replacing a %dx%d texture from a %dx%d image", m_width, m_height, image->width(),
             image->height());
        m_mismatchLogged = true;
    }
    const bool smooth = m_smooth;
    // makeObject takes its filter from m_smooth, so linear is set before the call and the earlier
    // value put back on failure.
    m_smooth = true;
    const uint32_t name = makeObject(image->data(), image->width(), image->height());
    if (!name) {
        m_smooth = smooth;
        return false;
    }
    releaseObject();
    m_name = name;
    m_epoch = gl::contextEpoch();
    return true;
}

}  // namespace engine
