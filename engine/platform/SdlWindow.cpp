/*
 * Opens a window with a GLES context, tells the engine's GL state about it, and turns SDL events
 * into callbacks. The open method sets the context attributes, creates the window, then the
 * context, and only then registers the drawable as the default target; close undoes this in
 * reverse. The pollEvents method drains the queue on the caller's thread, so callbacks run inside
 * it. Mouse events pass through mouse(), which keeps the state of the two simulated fingers
 * between polls.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include "engine/render/GLState.h"

namespace engine {

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, int width, int height, std::string* error,
                     const GLContextAttrs& attrs) {
    // Reads SDL_GetError before close(), whose own SDL calls could replace the message. It also
    // serves half-finished opens, because close() skips whatever was not created.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        close();
        return false;
    };
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy") {
        if (error) *error = "the SDL 'dummy' video driver has no GL; use X11, Xvfb or SDL_VIDEODRIVER=offscreen";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");
    // SDL reads these attributes when the window and context are created, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return fail("SDL window");
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return fail("GLES2 context");
    SDL_GL_MakeCurrent(m_window, m_context);
    SDL_GL_SetSwapInterval(0);
    gl::contextCreated();
    // Uses the drawable size, not the requested width and height: on a high-DPI screen a window of
    // 800 units may be 1600 pixels wide.
    gl::setDefaultTarget(0, 0, 0, pixelWidth(), pixelHeight());
    return true;
}

void SdlWindow::close() {
    if (m_context) {
        // Runs while the context still exists, before SDL deletes it. Clearing both pointers below
        // makes a second close(), such as the one from the destructor, do nothing.
        gl::contextDestroyed();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
}

// Asks SDL each time, so a resize shows at once; a closed window answers 0.
int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

void SdlWindow::swap() {
    if (m_window) SDL_GL_SwapWindow(m_window);
}

// Touch 0 follows the left button and touch 1 is the resting finger. A Ctrl press does not set
// m_mouseDown, so the motion and release that follow it are ignored unless touch 0 is already
// down.
void SdlWindow::mouse(TouchPhase phase, int x, int y, bool ctrl, const SdlWindowCallbacks& callbacks) {
    if (!callbacks.touches) return;
    const Vec2 p(static_cast<float>(x), static_cast<float>(y));
    if (phase == TouchPhase::Began && ctrl) {
        // Ctrl + click toggles the resting second finger.
        if (m_secondFinger) {
            // Ends the finger where it was put down, not where the second click landed, so it
            // never appears to move.
            callbacks.touches(TouchPhase::Ended, {{1, m_secondPoint}});
            m_secondFinger = false;
        } else {
            m_secondFinger = true;
            m_secondPoint = p;
            callbacks.touches(TouchPhase::Began, {{1, p}});
        }
        return;
    }
    if (phase == TouchPhase::Began) m_mouseDown = true;
    // Drops hover motion and releases that had no matching press.
    if (!m_mouseDown) return;
    if (phase == TouchPhase::Ended) m_mouseDown = false;
    callbacks.touches(phase, {{0, p}});
}

void SdlWindow::pollEvents(const SdlWindowCallbacks& callbacks) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (callbacks.quit) callbacks.quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a finger as a mouse with the id SDL_TOUCH_MOUSEID. Skipping
                // those keeps one finger from arriving as two touches.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    mouse(TouchPhase::Began, e.button.x, e.button.y, (SDL_GetModState() & KMOD_CTRL) != 0, callbacks);
                break;
            case SDL_MOUSEMOTION:
                // Passes false for Ctrl because the key matters only at the press; holding it
                // during a drag changes nothing.
                if (e.motion.which != SDL_TOUCH_MOUSEID) mouse(TouchPhase::Moved, e.motion.x, e.motion.y, false, callbacks);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    mouse(TouchPhase::Ended, e.button.x, e.button.y, false, callbacks);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!callbacks.touches) break;
                const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                                    : TouchPhase::Moved;
                // SDL gives finger positions as fractions of the window, so 0.5 across a drawable
                // of 1280 pixels becomes 640.
                const Vec2 p(e.tfinger.x * static_cast<float>(pixelWidth()),
                             e.tfinger.y * static_cast<float>(pixelHeight()));
                // Finger ids above the mouse's two.
                callbacks.touches(phase, {{static_cast<int>(2 + (e.tfinger.fingerId & 0xFFFF)), p}});
                break;
            }
            case SDL_KEYUP:
                // Acts on release, so holding the key down does not repeat the action.
                if (e.key.keysym.sym == SDLK_ESCAPE && callbacks.back) callbacks.back();
                if (e.key.keysym.sym == SDLK_F1 && callbacks.menu) callbacks.menu();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && callbacks.background) callbacks.background();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && callbacks.foreground) callbacks.foreground();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
