// The headless GL backend for tests and CI: an OpenGL ES 2 context on Mesa's surfaceless EGL
// platform, current without a surface, drawing into an offscreen "screen" (a framebuffer object
// of the frame size: an RGBA8 colour texture plus a packed depth 24 / stencil 8 renderbuffer).
// Relies on EGL (EGL_MESA_platform_surfaceless through eglGetPlatformDisplayEXT), GLES2 and
// render/GLState (the default target it registers).
// Threads: one context per process, opened, used and closed on one thread, which becomes the GL
// thread when the context opens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/GLView.h"

namespace engine {

// The view of the headless screen.
using HeadlessView = GLView;

class HeadlessGL {
public:
    // What the chosen config and the screen offer (for checks).
    struct Attributes {
        int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    };

    // The process's context, opened on the first call at the given frame size (later calls
    // answer it at its size; use setFrameSize to change the size). Null, with one log line, when
    // EGL, the config, the context or the screen cannot be made. Marks the calling thread as
    // the GL thread and leaves the screen bound, with its viewport. A later call after another
    // context of the process (a window's) was current makes this one current again, as a new
    // context for the GL state caches, with the screen as the default target.
    static HeadlessGL* open(int width, int height);
    // The open context, or null.
    static HeadlessGL* instance();
    // Destroys the screen and the context. GL objects still alive afterwards are never deleted
    // (their names belong to the old context).
    static void close();

    // Rebuilds the screen at a new size (contents cleared to transparent black). False for
    // sizes outside 1..the GL limit, the old screen kept.
    bool setFrameSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The screen's framebuffer object and colour texture.
    uint32_t framebuffer() const { return m_fbo; }
    uint32_t colorTexture() const { return m_color; }
    // Binds the screen and sets the viewport to the whole frame.
    void bindScreen() const;
    Attributes attributes() const { return m_attributes; }

    // The screen's RGBA bytes, GL row order (bottom row first). Restores the framebuffer binding.
    std::vector<uint8_t> readScreen() const;

    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

private:
    HeadlessGL() = default;
    ~HeadlessGL();
    bool init(int width, int height);
    void makeCurrentAgain();
    bool makeScreen(int width, int height);
    void destroyScreen();

    void* m_display = nullptr;
    void* m_context = nullptr;
    void* m_config = nullptr;
    int m_width = 0;
    int m_height = 0;
    uint32_t m_fbo = 0;
    uint32_t m_color = 0;
    uint32_t m_depthStencil = 0;
    Attributes m_attributes;
};

}  // namespace engine
