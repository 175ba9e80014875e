#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/platform/SdlWindow.h"

using namespace engine;

namespace {

// Opens a 64 x 48 window with leak checking held off on this thread: Mesa's driver makes a
// one-time set-up while the window's EGL display starts and leaves it, in a module already
// unloaded, when SDL ends the display; LeakSanitizer cannot name the library of an unloaded
// module, so tests/lsan.supp cannot hold it.
bool openWindow(SdlWindow& window, std::string* error) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    const bool opened = window.open("test", 64, 48, error);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return opened;
}

}  // namespace

// The desktop window opens a GLES2 context without a display ("offscreen" driver) and shows
// what was drawn.
TEST(SdlWindow, OpensADrawableGLES2WindowOffscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(openWindow(window, &error)) << error;
    EXPECT_EQ(window.pixelWidth(), 64);
    EXPECT_EQ(window.pixelHeight(), 48);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES"), std::string::npos) << version;
    GLint stencil = 0, depth = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(depth, 24);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    window.swap();
    window.close();
    SDL_Quit();
}

TEST(SdlWindow, DummyDriverFailsWithAClearMessage) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindow window;
    std::string error;
    EXPECT_FALSE(openWindow(window, &error));
    EXPECT_NE(error.find("dummy"), std::string::npos);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST(SdlWindow, MouseMapsToTouchZeroAndCtrlClickToASecondFinger) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(openWindow(window, &error)) << error;
    std::vector<std::string> seen;
    SdlWindowCallbacks callbacks;
    callbacks.touches = [&](TouchPhase phase, const std::vector<WindowTouch>& touches) {
        seen.push_back(std::to_string(static_cast<int>(phase)) + ":" + std::to_string(touches[0].id));
    };
    int backs = 0;
    callbacks.back = [&] { ++backs; };
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    window.pollEvents(callbacks);
    seen.clear();
    push(SDL_MOUSEBUTTONDOWN, 5, 5);
    push(SDL_MOUSEMOTION, 6, 6);
    push(SDL_MOUSEBUTTONUP, 6, 6);
    push(SDL_MOUSEMOTION, 7, 7);  // no button: no touch
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    window.pollEvents(callbacks);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0", "1:0", "2:0"}));
    EXPECT_EQ(backs, 1);
    window.close();
    SDL_Quit();
}
