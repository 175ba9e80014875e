// The desktop program: the game in an SDL2 window on Linux, with a desktop stand-in for the
// host's Java half. It launches the game's application object (splash, home page, pet house);
// minimising and restoring the window are the app's background and foreground.
// Options: --size WxH (window pixels, default 1363x768), --frames N (quit after N frames, for
// smoke tests), --assets DIR (the asset pack; default: the build's pack beside the program's
// folder), --showcase (the spare components' showcase instead of the game), --pick FILE (the
// image the album picker and the camera answer with; without it a sample picture of the pack),
// --help. The saved store and the game's photo files live in the user's data folder
// (DesktopFolders.h), whatever the current folder is.
#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "DesktopFolders.h"
#include "DesktopTransport.h"
#include "Showcase.h"
#include "app/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/io/Files.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/GLView.h"
#include "engine/render/FrameRenderer.h"

using namespace engine;

namespace {
struct Options {
    int width = 1363;
    int height = 768;
    long frames = -1;
    std::string assets;
    std::string pick;
    bool help = false;
};

const char* const kUsage =
    "usage: petsalon-desktop [--size WxH] [--frames N] [--assets DIR] [--pick FILE] [--showcase] [--help]\n"
    "  --size WxH     window size in pixels (default 1363x768)\n"
    "  --frames N     quit after N frames\n"
    "  --assets DIR   the asset pack (default: the build's pack)\n"
    "  --pick FILE    the image file the album picker and the camera answer with\n"
    "                 (without it, a sample picture of the asset pack)\n"
    "  --showcase     the spare components' showcase instead of the game\n"
    "  --help         this text\n"
    "keys and mouse:\n"
    "  left button    a finger on the screen (press, drag, release)\n"
    "  Ctrl + click   puts a second finger down where clicked, or lifts it again\n"
    "                 (with the first finger: pinch and twist)\n"
    "  Escape         the back key\n"
    "  F1             the menu key\n"
    "  minimise       the game goes to the background; restoring brings it back\n"
    "files:\n"
    "  the saved game and the photos in $XDG_DATA_HOME/petsalon/\n"
    "  (~/.local/share/petsalon/ without XDG_DATA_HOME), private to the user\n";

// The generated pack sits in the build folder, one level above the program's own folder.
std::string defaultAssetFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "assets";
    std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/../assets";
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
        } else if (a == "--assets" && i + 1 < argc) {
            o.assets = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--pick" && i + 1 < argc) {
            o.pick = argv[++i];
        } else if (a == "--help") {
            o.help = true;
        } else {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    const bool showcase = takeShowcaseOption(argc, argv);
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.pick.empty()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(options.pick, error)) {
            std::fprintf(stderr, "petsalon-desktop: no image file at %s\n", options.pick.c_str());
            return 2;
        }
        options.pick = std::filesystem::absolute(options.pick, error).string();
    }
    const std::string assets = options.assets.empty() ? defaultAssetFolder() : options.assets;
    if (!Files::getInstance().isDirectory(assets)) {
        std::fprintf(stderr, "petsalon-desktop: no asset pack at %s\n", assets.c_str());
        return 1;
    }
    Files::getInstance().setResourceRoot(assets);
    // The saved store and the photo files: the user's own data folder, not the current folder.
    const std::string data = desktop_folders::dataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string files = data + desktop_folders::kFilesFolder;
    std::string error;
    if (data.empty()) {
        std::fputs("petsalon-desktop: no data folder: neither XDG_DATA_HOME nor HOME is an absolute path\n", stderr);
        return 1;
    }
    if (!desktop_folders::makePrivateFolder(data, &error) || !desktop_folders::makePrivateFolder(files, &error)) {
        std::fprintf(stderr, "petsalon-desktop: %s\n", error.c_str());
        return 1;
    }
    Files::getInstance().setWritablePath(data);
    // The game's application object answers the GL context attributes before the window opens.
    GameApplication application;
    SdlWindow window;
    if (!window.open("Tovra Game", options.width, options.height, &error, application.glContextAttrs())) {
        std::fprintf(stderr, "petsalon-desktop: %s\n", error.c_str());
        return 1;
    }
    markGLThread();

    DesktopTransport host(files);
    host.setPickedFile(options.pick.empty() ? DesktopTransport::samplePicture(assets) : options.pick);
    setBridgeTransport(&host);

    Director* director = Director::getInstance();
    const Size frame(static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight()));
    View* view = GLView::create(frame);
    director->setOpenGLView(view);
    attachFrameRenderer(director, 0);
    if (showcase) {
        view->setDesignResolutionSize(Size(1363, 768), View::policyForFrame(frame));
        director->runWithScene(startShowcase());
    } else if (!application.launch()) {
        // The view is ready: the game sets the design resolution and runs its first scene.
        std::fprintf(stderr, "petsalon-desktop: the game did not launch\n");
        return 1;
    }

    bool running = true;
    SdlWindowCallbacks callbacks;
    callbacks.touches = [&](TouchPhase phase, const std::vector<WindowTouch>& touches) {
        std::vector<int> ids;
        std::vector<Vec2> points;
        for (const auto& t : touches) {
            ids.push_back(t.id);
            points.push_back(t.pixel);
        }
        switch (phase) {
            case TouchPhase::Began: view->handleTouchesBegin(ids, points); break;
            case TouchPhase::Moved: view->handleTouchesMove(ids, points); break;
            case TouchPhase::Ended: view->handleTouchesEnd(ids, points); break;
            case TouchPhase::Cancelled: view->handleTouchesCancel(ids, points); break;
        }
    };
    callbacks.back = [&] { director->getEventDispatcher()->dispatchKeyEvent(KeyCode::Back, false); };
    callbacks.menu = [&] { director->getEventDispatcher()->dispatchKeyEvent(KeyCode::Menu, false); };
    callbacks.background = [&] { application.enterBackground(); };
    callbacks.foreground = [&] { application.enterForeground(); };
    callbacks.quit = [&] { running = false; };

    long frames = 0;
    auto next = std::chrono::steady_clock::now();
    while (running && !director->isEnded() && (options.frames < 0 || frames < options.frames)) {
        window.pollEvents(callbacks);
        director->mainLoop();
        window.swap();
        ++frames;
        next += std::chrono::microseconds(static_cast<long>(director->getFrameInterval() * 1e6));
        std::this_thread::sleep_until(next);
        if (std::chrono::steady_clock::now() > next + std::chrono::milliseconds(100)) next = std::chrono::steady_clock::now();
    }
    director->end();
    director->mainLoop();
    AudioEngine::end();
    setBridgeTransport(nullptr);
    window.close();
    return 0;
}
