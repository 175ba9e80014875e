/*
 * Keeps one surfaceless OpenGL ES 2 context for the process and draws into a framebuffer object
 * that stands in for the window. The static entry builds the object, whose init picks a config,
 * makes the context current, tells the GL state layer about it and only then makes the screen.
 * Resizing goes through the same screen builder, which swaps the new screen in only once it is
 * complete. Every call that reaches GL needs this context current on the calling thread.
 */
#include "engine/testing/HeadlessGL.h"

#include <string>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/GLState.h"

namespace engine {

namespace {

// Owned here: set only after a complete init, cleared by close(), so a failed open leaves it null
// and the next call starts from nothing.
HeadlessGL* s_instance = nullptr;

const char* kTag = "HeadlessGL";

// Matches whole space-separated names, since one extension name can be the start of another.
// Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the hit at 0 ends before '_'
// and is passed over; the hit at 19 ends the string and counts. A null list, which EGL returns
// when it has no client extensions to report, gives false.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all(list);
    const std::string want(name);
    size_t pos = 0;
    while ((pos = all.find(want, pos)) != std::string::npos) {
        const size_t end = pos + want.size();
        const bool startOk = pos == 0 || all[pos - 1] == ' ';
        const bool endOk = end == all.size() || all[end] == ' ';
        if (startOk && endOk) return true;
        pos = end;
    }
    return false;
}

}  // namespace

// The size matters only when the context is first made; with one already open it is ignored.
HeadlessGL* HeadlessGL::open(int width, int height) {
    if (s_instance) {
        s_instance->makeCurrentAgain();
        return s_instance;
    }
    auto* gl = new HeadlessGL();
    if (!gl->init(width, height)) {
        // The destructor releases whatever init reached, because init stores each handle as soon
        // as it exists.
        delete gl;
        return nullptr;
    }
    s_instance = gl;
    return s_instance;
}

HeadlessGL* HeadlessGL::instance() { return s_instance; }

void HeadlessGL::close() {
    delete s_instance;
    s_instance = nullptr;
}

bool HeadlessGL::init(int width, int height) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        log(kLogError, kTag, "EGL lacks the surfaceless platform");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log(kLogError, kTag, "eglGetPlatformDisplayEXT is missing");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        logf(kLogError, kTag, "cannot initialise the surfaceless display (0x%x)", eglGetError());
        return false;
    }
    // Stored before the remaining steps so that a later failure still terminates the display.
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log(kLogError, kTag, "cannot bind the GLES API");
        return false;
    }

    // Configs come sorted with deeper colour first (10-10-10-2), so pick by the sizes we want.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE,   8, EGL_GREEN_SIZE, 8,
                             EGL_BLUE_SIZE,       8,                  EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                             EGL_STENCIL_SIZE,    8,                  EGL_NONE};
    EGLint count = 0;
    // This first call only counts the matches. The surface type is EGL_DONT_CARE because EGL's
    // default asks for window support, which a context without a surface has no use for.
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0) {
        log(kLogError, kTag, "no ES2 config with RGBA8, depth 24, stencil 8");
        return false;
    }
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    EGLConfig chosen = nullptr;
    for (EGLint i = 0; i < count && !chosen; ++i) {
        EGLint r = 0, a = 0, d = 0, s = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &d);
        eglGetConfigAttrib(display, configs[i], EGL_STENCIL_SIZE, &s);
        // The sizes requested from EGL are minimums, so a config with 16-bit channels could match
        // too; the equality tests on red, alpha and stencil turn it down. Depth may be deeper than
        // 24.
        if (r == 8 && a == 8 && d >= 24 && s == 8) chosen = configs[i];
    }
    if (!chosen) {
        log(kLogError, kTag, "no config with exactly 8-bit red and alpha");
        return false;
    }
    m_config = chosen;

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, chosen, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logf(kLogError, kTag, "cannot create an ES 2 context (0x%x)", eglGetError());
        return false;
    }
    m_context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        logf(kLogError, kTag, "cannot make the context current without a surface (0x%x)", eglGetError());
        return false;
    }
    // Must come before makeScreen, which already binds its texture through the gl:: state layer.
    markGLThread();
    gl::contextCreated();
    if (!makeScreen(width, height)) return false;
    bindScreen();
    return true;
}

HeadlessGL::~HeadlessGL() {
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    // Order matters: the screen's objects can be deleted only while the context is current, and
    // its texture goes through the gl:: layer, so that is told of the end afterwards. The context
    // is released before it is destroyed, since EGL puts off destroying a current one.
    if (m_context) {
        destroyScreen();
        gl::contextDestroyed();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(m_context));
    }
    if (display) eglTerminate(display);
}

// Builds the new screen beside the old one and replaces it last, so a failure leaves the members
// and the old screen untouched. On success the new framebuffer stays bound.
bool HeadlessGL::makeScreen(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        logf(kLogError, kTag, "frame size %dx%d refused", width, height);
        return false;
    }
    GLuint color = 0, depthStencil = 0, fbo = 0;
    glGenTextures(1, &color);
    gl::bindTexture2D(color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ES 2 samples a texture whose sides are not powers of two, such as 1363x768, only with
    // clamped edges and a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // Core ES 2 has no combined depth-stencil attachment point, so the one packed renderbuffer is
    // attached twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logf(kLogError, kTag, "screen framebuffer incomplete (0x%x)", status);
        // Back to the previous screen, or to 0 on the first build, before the incomplete one is
        // deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &depthStencil);
        gl::deleteTexture(color);
        return false;
    }
    // Storage allocated without data has undefined contents; the clear makes a fresh screen
    // predictable.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // These queries describe the bound framebuffer, so they must run while the new one is bound.
    GLint bits[6] = {};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    glGetIntegerv(GL_DEPTH_BITS, &bits[4]);
    glGetIntegerv(GL_STENCIL_BITS, &bits[5]);
    m_attributes = {bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]};

    // Has to precede the assignments, because it deletes what the members name and zeroes them. On
    // the first build they are 0 and nothing happens.
    destroyScreen();
    m_fbo = fbo;
    m_color = color;
    m_depthStencil = depthStencil;
    m_width = width;
    m_height = height;
    // The former framebuffer name is now gone, so the default target must be registered again
    // after each rebuild.
    gl::setDefaultTarget(m_fbo, 0, 0, width, height);
    return true;
}

void HeadlessGL::destroyScreen() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
    if (m_color) gl::deleteTexture(m_color);
    m_fbo = m_depthStencil = m_color = 0;
}

bool HeadlessGL::setFrameSize(int width, int height) {
    // An unchanged size returns at once: the contents are not cleared and the screen is not
    // rebound.
    if (width == m_width && height == m_height) return true;
    if (!makeScreen(width, height)) {
        bindScreen();
        return false;
    }
    bindScreen();
    return true;
}

void HeadlessGL::makeCurrentAgain() {
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    EGLContext context = static_cast<EGLContext>(m_context);
    // Both must hold: EGL may still have this context current while the gl:: layer has been told
    // its context ended, and the reverse.
    if (gl::hasContext() && eglGetCurrentContext() == context) return;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        logf(kLogError, kTag, "cannot make the context current again (0x%x)", eglGetError());
        return;
    }
    markGLThread();
    gl::contextCreated();
    gl::setDefaultTarget(m_fbo, 0, 0, m_width, m_height);
    bindScreen();
}

void HeadlessGL::bindScreen() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
}

std::vector<uint8_t> HeadlessGL::readScreen() const {
    // Four bytes a pixel, so 1363x768 takes 4,187,136; the cast makes the product size_t from the
    // first factor.
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // This setting stays at 1 after the call; only the framebuffer binding is put back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace engine
