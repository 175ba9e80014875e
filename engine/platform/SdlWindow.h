// The desktop window: an SDL2 window with an OpenGL ES 2.0 context (RGBA 8, depth 24, stencil 8,
// double-buffered, swap interval 0; the caller paces frames). Runs under X11, Xvfb, or the
// "offscreen" video driver; the "dummy" driver has no GL and fails with a clear message.
// Input: left mouse = touch 0; Ctrl + left mouse puts down a second finger (touch 1) that stays
// until the next Ctrl + click, for pinch and twist by hand; SDL finger events map to touches;
// Escape = back, F1 = menu; minimise and restore report background and foreground.
// GL thread (the thread that created it) only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"
#include "engine/events/Touch.h"

struct SDL_Window;

namespace engine {

struct WindowTouch {
    int id;
    Vec2 pixel;  // window pixels, top-left origin, y down
};

struct SdlWindowCallbacks {
    std::function<void(TouchPhase, const std::vector<WindowTouch>&)> touches;
    std::function<void()> back;
    std::function<void()> menu;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
};

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // False with `error` set when no window or GL context can be made. The context's buffers have
    // the bit depths of `attrs` (the application's answer).
    bool open(const std::string& title, int width, int height, std::string* error,
              const GLContextAttrs& attrs = GLContextAttrs());
    void close();
    bool isOpen() const { return m_window != nullptr; }

    // Drawable size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    // Handles every waiting event through the callbacks.
    void pollEvents(const SdlWindowCallbacks& callbacks);
    void swap();

private:
    void mouse(TouchPhase phase, int x, int y, bool ctrl, const SdlWindowCallbacks& callbacks);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_mouseDown = false;
    bool m_secondFinger = false;
    Vec2 m_secondPoint;
};

}  // namespace engine
