/*
 * Directs drawing into a texture by way of a framebuffer object. The public begin, clear and end
 * are the submission side: they count open passes, move the director's matrices, then either call
 * onBegin, onClear and onEnd directly or queue lambdas that do. Those three are the execution
 * side, where the GL state to restore is read and kept in m_saved. initWithSize must succeed
 * first, since it builds the texture, the optional depth-stencil buffer and the framebuffer.
 * Reading back goes straight to GL and sees just what has already been executed.
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/render/GLState.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
const char* kTag = "RenderTexture";

// Matches by prefix, so GL_QCOM_tiled_rendering counts. glGetString returns null without a current
// context, and strstr must not be given that.
bool hasQcomExtension() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_QCOM");
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return create(width, height, PixelFormat::RGBA8888, 0);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, uint32_t depthStencilFormat) {
    auto* rt = new RenderTexture();
    // A failed init is deleted directly because autorelease has not been called yet; the
    // destructor then frees the GL objects made before the failure.
    if (!rt->initWithSize(width, height, format, depthStencilFormat)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    // GL names belong to the context that made them. Once the context has been replaced, the same
    // number may name another object, so nothing is deleted unless the epoch still matches.
    if (m_epoch != gl::contextEpoch() || !gl::hasContext()) return;
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format, uint32_t depthStencilFormat) {
    ENGINE_ASSERT_GL_THREAD();
    (void)format;  // RGBA8888 is the only format
    if (depthStencilFormat != 0 && depthStencilFormat != kDepth24Stencil8) {
        logf(kLogError, kTag, "depth-stencil format 0x%x refused", depthStencilFormat);
        return false;
    }
    RefPtr<Texture> texture = RefPtr<Texture>::adopt(new Texture());
    if (!texture->initWithData(nullptr, width, height, true)) return false;
    m_texture = texture;
    m_width = width;
    m_height = height;
    // Set before the renderbuffer and framebuffer are generated, so that after a later failure the
    // destructor's epoch check passes and the renderbuffer is deleted.
    m_epoch = gl::contextEpoch();
    if (depthStencilFormat) {
        GLint previous = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
        glGenRenderbuffers(1, &m_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    }
    if (!makeFramebuffer()) return false;
    // New contents are transparent black, not whatever the driver left.
    onClear(0, 0, 0, 0);
    return true;
}

// Builds and checks the new framebuffer before giving up the old one: when it is incomplete, m_fbo
// keeps its former value and false is returned. On the first call m_fbo is 0 and there is nothing
// to replace.
bool RenderTexture::makeFramebuffer() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->name(), 0);
    if (m_depthStencil) {
        // One packed buffer is attached at two points, since core GLES2 has no combined
        // depth-stencil attachment.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is acted on, so success and failure both leave the caller's
    // binding in place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logf(kLogError, kTag, "framebuffer incomplete (0x%x)", status);
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    m_fbo = fbo;
    return true;
}

Mat4 RenderTexture::projection() const {
    // One unit is one pixel, given the viewport onBegin sets: in a 256 x 128 texture, (0, 0) is
    // the corner of the first pixel in GL's bottom row and (256, 128) is the opposite corner.
    return Mat4::ortho(0, float(m_width), 0, float(m_height), -1024, 1024);
}

Renderer* RenderTexture::renderer() const { return m_renderer ? m_renderer : Renderer::getInstance(); }

// Reads the target from GL when it runs, not when begin was called, so in queue mode it captures
// what the commands before it left bound. If B begins while A is open, B's entry holds A's
// framebuffer and B's end returns to A.
void RenderTexture::onBegin() {
    Saved saved;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.projection = gl::projection();
    m_saved.push_back(saved);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
    gl::setProjection(projection());
}

void RenderTexture::onEnd() {
    // end() checks m_openCount at submission; this is the matching check at execution, where
    // back() on an empty vector would be undefined.
    if (m_saved.empty()) {
        log(kLogError, kTag, "end without a begin");
        return;
    }
    const Saved saved = m_saved.back();
    m_saved.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    gl::setProjection(saved.projection);
}

// Binds its own target and puts the former one back, so it needs no open pass and leaves m_saved
// alone. The values are used as given: for premultiplied contents, half-transparent red is (0.5,
// 0, 0, 0.5).
void RenderTexture::onClear(float r, float g, float b, float a) {
    GLint previous = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
    glClearColor(r, g, b, a);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (m_depthStencil) {
        glClearDepthf(1);
        glClearStencil(0);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

Sprite* RenderTexture::sprite() {
    // When no sprite could be made, m_sprite stays null and the next call tries again.
    if (!m_sprite && m_texture) {
        m_sprite = Sprite::createWithTexture(m_texture.get());
        if (m_sprite) {
            m_sprite->setFlippedY(true);
            m_sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        }
    }
    return m_sprite.get();
}

void RenderTexture::begin() {
    ENGINE_ASSERT_GL_THREAD();
    ++m_openCount;
    if (Director* director = Director::peekInstance()) {
        // The director's stacks change now even in queue mode, because node visits use them while
        // submitting. The GL projection changes separately, in onBegin.
        director->pushMatrix(MatrixStack::Projection);
        director->loadMatrix(MatrixStack::Projection, projection());
        director->pushMatrix(MatrixStack::ModelView);
        director->loadIdentityMatrix(MatrixStack::ModelView);
    }
    if (!m_queued) {
        onBegin();
        return;
    }
    // The lambda's reference keeps this object alive until the renderer has run and dropped the
    // command, even if the caller releases it in the same frame.
    RefPtr<RenderTexture> self(this);
    Renderer* r = renderer();
    // The group is opened first so that onBegin lands inside it. The renderer's sort is stable, so
    // draws queued in the group at the same z run after it.
    r->pushGroup(m_globalZ);
    r->addCustom(m_globalZ, [self] { self->onBegin(); });
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    ENGINE_ASSERT_GL_THREAD();
    if (!m_queued) {
        onClear(r, g, b, a);
        return;
    }
    RefPtr<RenderTexture> self(this);
    // Goes into the renderer's current queue: right after begin() that is this texture's group,
    // outside any group it is the main queue.
    renderer()->addCustom(m_globalZ, [self, r, g, b, a] { self->onClear(r, g, b, a); });
}

void RenderTexture::end() {
    ENGINE_ASSERT_GL_THREAD();
    if (m_openCount <= 0) {
        log(kLogError, kTag, "end without a begin");
        return;
    }
    --m_openCount;
    if (Director* director = Director::peekInstance()) {
        director->popMatrix(MatrixStack::ModelView);
        director->popMatrix(MatrixStack::Projection);
    }
    if (!m_queued) {
        onEnd();
        return;
    }
    RefPtr<RenderTexture> self(this);
    Renderer* r = renderer();
    // Queued before popGroup so that it is part of the group; after it, the restore would land in
    // the enclosing queue.
    r->addCustom(m_globalZ, [self] { self->onEnd(); });
    r->popGroup();
}

bool RenderTexture::readImage(Image* image) const {
    ENGINE_ASSERT_GL_THREAD();
    if (!image || image->isEmpty() || !m_texture || !m_fbo) return false;
    if (hasQcomExtension()) {
        // Some Qualcomm drivers need the tiled contents resolved before a read; nothing to do on
        // the drivers this runs on, which lack the extension.
        log(kLogDebug, kTag, "GL_QCOM present: no resolve step implemented");
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes width * height * 4 bytes, so the image's buffer must hold four bytes per pixel.
    glReadPixels(0, 0, image->width(), image->height(), GL_RGBA, GL_UNSIGNED_BYTE, image->data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

Image* RenderTexture::newImage(bool flip) const {
    Image* image = Image::create();
    if (!image->initWithRawData(m_width, m_height, nullptr, true) || !readImage(image)) return nullptr;
    if (flip) {
        const size_t row = static_cast<size_t>(m_width) * 4;
        std::vector<uint8_t> swap(row);
        uint8_t* data = image->data();
        // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change
        // places, and row 2 stays where it is.
        for (int y = 0; y < m_height / 2; ++y) {
            uint8_t* top = data + static_cast<size_t>(y) * row;
            uint8_t* bottom = data + static_cast<size_t>(m_height - 1 - y) * row;
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
    }
    return image;
}

void RenderTexture::xf_renderTextureChanged() {
    ENGINE_ASSERT_GL_THREAD();
    if (!m_texture) return;
    // An attachment refers to the texture object it was made with, so a replaced GL object needs
    // to be attached again under its current name.
    makeFramebuffer();
}

}  // namespace engine
