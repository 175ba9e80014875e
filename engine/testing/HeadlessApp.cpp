/*
 * Runs the engine inside a test process: the constructor swaps the process-wide services (clock,
 * log sink, files, settings, audio, bridge) for controlled ones, and teardown puts them back or
 * shuts them down. Time moves only when a test steps frames or advances the clock. Touches of
 * every kind pass through one injection routine, which also counts input so that pixel reads know
 * when the last drawn screen is out of date. Pixel reads need the GL context; without it they
 * return empty results. Reference comparison works on a given image and leaves its evidence in a
 * separate folder.
 */
#include "engine/testing/HeadlessApp.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/BridgeTransport.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/platform/View.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
// Creates a unique folder and returns it with a trailing slash, or "" when that fails. mkdtemp
// overwrites the six X characters in place, which is why the pattern is a writable string: under
// /tmp the result looks like /tmp/petsalon-test-a1B2c3/.
std::string makeTemporaryFolder() {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = base + "/petsalon-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        logf(kLogError, "engine", "HeadlessApp: no temporary folder under %s", base.c_str());
        return "";
    }
    return pattern + "/";
}
}  // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options()) {}

HeadlessApp::HeadlessApp(const Options& options) : m_options(options), m_log(options.echoLog) {
    // The constructing thread becomes the GL thread, so it is marked before anything below can ask
    // which thread it is on.
    markGLThread();
    setClock(&m_clock);
    m_previousSink = setLogSink(&m_log);

    m_folder = makeTemporaryFolder();
    // The writable path, resource root and search paths are each read before they are replaced;
    // teardown restores these saved values.
    m_previousWritable = Files::getInstance().writablePath();
    if (!m_folder.empty()) Files::getInstance().setWritablePath(m_folder);
    m_previousRoot = Files::getInstance().resourceRoot();
    m_previousSearchPaths = Files::getInstance().getSearchPaths();
    Files::getInstance().setResourceRoot(options.resourceRoot.empty() ? PETSALON_DEFAULT_ASSET_DIR
                                                                       : options.resourceRoot);
    Files::getInstance().setSearchPaths({""});

    // A fresh settings store, virtual audio that follows the manual clock, a scripted host.
    SavedSettings::getInstance().open(m_folder + "/UserDefault.sqlite");
    // The running audio engine is ended first, so the virtual backend is installed with nothing
    // still playing through the previous one.
    AudioEngine::end();
    AudioEngine::setBackend(std::make_unique<VirtualAudioBackend>());
    m_host = std::make_unique<ScriptedTransport>(m_folder + "/tmp/");
    setBridgeTransport(m_host.get());

    // Whatever an earlier test left behind goes first; the random sequences (particles among
    // their users) start as in a new process.
    resetRandomState();
    // Order matters: resetting the director can leave objects in the autorelease pool, the drain
    // frees them, and functions posted up to then run before this harness has a view.
    Director::resetInstance();
    AutoreleasePool::drain();
    runPostedFunctions();

    HeadlessGL* gl = nullptr;
    if (options.withGL) {
        const int w = static_cast<int>(options.frame.width), h = static_cast<int>(options.frame.height);
        gl = HeadlessGL::open(w, h);
        // The context is shared by successive harnesses, so it has to take this one's frame size.
        // If it cannot, the harness carries on without GL.
        if (gl && !gl->setFrameSize(w, h)) gl = nullptr;
        if (gl) m_view = HeadlessView::create(options.frame);
        // True only when both the context and its view exist; every GL path below tests this flag.
        m_gl = gl && m_view;
    }
    // Without GL a plain view stands in, first with the requested frame and then with a fixed
    // size, so that input and coordinate conversion still have a view to work with.
    if (!m_view) m_view = View::create(options.frame);
    if (!m_view) m_view = View::create(Size(1363, 768));
    m_view->setDesignResolutionSize(options.design, View::policyForFrame(options.frame));
    Director::getInstance()->setOpenGLView(m_view.get());
    if (m_gl) {
        attachFrameRenderer(Director::getInstance(), gl->framebuffer());
        // With drawEveryFrame off, stepped frames skip the screen and drawScreenIfStale draws it
        // on demand when pixels are read.
        Renderer::getInstance()->setScreenDrawing(options.drawEveryFrame);
    }
}

HeadlessApp::~HeadlessApp() { teardown(); }

Director* HeadlessApp::director() const { return Director::getInstance(); }

// Runs once: the flag makes the destructor's call a no-op after an explicit teardown, and it also
// stops later pixel reads from redrawing. The steps go from the users of a service to the service
// itself, so the director ends before the view goes, and the log sink and clock are given back
// near the end.
void HeadlessApp::teardown() {
    if (m_tornDown) return;
    m_tornDown = true;

    // peekInstance does not create a director just to end it.
    if (Director* d = Director::peekInstance()) {
        // No further frame: a stopped director completes a requested end at once, so timers
        // and hooks that refer to a finished test's locals never run again.
        d->stopAnimation();
        d->end();
        d->mainLoop();
    }
    AudioEngine::end();
    // Work still posted runs against the ended director, not a later test's; so do the results
    // of texture loads still on the loader thread (bounded: a decode takes milliseconds).
    runPostedFunctions();
    // At most 5000 waits of at least one millisecond, so about five seconds before a stuck load is
    // given up. Posted functions run in each round because finished loads deliver their results
    // through them.
    for (int i = 0; i < 5000 && TextureCache::getInstance().isLoading(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runPostedFunctions();
    }
    AutoreleasePool::drain();
    // Drained before and after: the first drain lets pooled objects go while the director still
    // exists, the second frees whatever the reset itself put in the pool.
    Director::resetInstance();
    AutoreleasePool::drain();
    // Something released above may have asked for a director again.
    Director::resetInstance();
    // Sheet frames hold their page textures; nothing of this harness uses them any more.
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    // The director was given a bare pointer to this view, so the view may go only after the
    // director has been reset.
    m_view.reset();
    if (m_gl) {
        // The context stays for the next harness; what this one queued and cached goes.
        Renderer::getInstance()->render();
        // The flag lives in the shared renderer and the constructor may have switched it off; the
        // next user finds it on again.
        Renderer::getInstance()->setScreenDrawing(true);
        TextureCache::getInstance().removeAll();
        FontAtlas::releaseTextures();
        runPostedFunctions();
        AutoreleasePool::drain();
    }

    // The bridge holds a bare pointer to m_host, which dies with this object, so it is cleared
    // here.
    setBridgeTransport(nullptr);
    setBridgeReplyHandler(nullptr);
    // Closed before the folder is deleted below, since the store's file was opened there.
    SavedSettings::getInstance().close();
    Files::getInstance().setResourceRoot(m_previousRoot);
    Files::getInstance().setSearchPaths(m_previousSearchPaths);
    Files::getInstance().setWritablePath(m_previousWritable);
    // The sink and the clock are members of this object; the globals must stop pointing at them
    // before they are destroyed.
    setLogSink(m_previousSink);
    setClock(nullptr);
    if (!m_folder.empty()) {
        // The error code keeps remove_all from throwing, which matters because teardown also runs
        // from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
}

// The clock moves before each frame, so the frame already sees the new time. step(3, 0.5) runs
// three frames and moves the clock by 1.5 seconds; zero or a negative count does nothing.
void HeadlessApp::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        m_clock.advanceSeconds(dt);
        Director::getInstance()->mainLoop();
    }
}

// Tests the condition before the first frame and again after each one, so a condition that already
// holds costs no frame. With maxFrames 2 it is tested up to three times around two frames. An
// empty predicate simply runs all the frames and reports that the condition was not reached.
HeadlessApp::RunResult HeadlessApp::runUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
    RunResult result;
    for (; result.frames <= maxFrames; ++result.frames) {
        if (predicate && predicate()) {
            result.reached = true;
            return result;
        }
        if (result.frames == maxFrames) break;
        step(1, dt);
    }
    result.message = "runUntil: the condition did not hold within " + std::to_string(maxFrames) + " frames";
    return result;
}

// Moves time without running a frame; the director notices at the next step.
void HeadlessApp::advanceClock(int64_t ms) { m_clock.advanceMs(ms); }

// ---------------------------------------------------------------------------------------- input

Vec2 HeadlessApp::toPixels(const Vec2& design) const { return m_view->convertToWindowPixels(design); }

// The place where the finger was last put, in window pixels; zero for an id that is not down.
Vec2 HeadlessApp::lastPixels(int id) const {
    auto it = m_lastPixels.find(id);
    return it != m_lastPixels.end() ? it->second : Vec2::ZERO;
}

// All touch helpers end here, with positions already in window pixels. Began and Moved remember
// each finger's position, Ended and Cancelled forget it. The whole list goes to the view in one
// call, so several fingers arrive as one event.
void HeadlessApp::inject(Phase phase, const std::vector<std::pair<int, Vec2>>& pixelTouches) {
    // Input can change what is shown without a frame passing, so it counts towards staleness.
    ++m_inputs;
    std::vector<int> ids;
    std::vector<Vec2> points;
    for (const auto& t : pixelTouches) {
        ids.push_back(t.first);
        points.push_back(t.second);
        if (phase == Phase::Began || phase == Phase::Moved) {
            m_lastPixels[t.first] = t.second;
        } else {
            m_lastPixels.erase(t.first);
        }
    }
    switch (phase) {
        case Phase::Began:
            m_view->handleTouchesBegin(ids, points);
            break;
        case Phase::Moved:
            m_view->handleTouchesMove(ids, points);
            break;
        case Phase::Ended:
            m_view->handleTouchesEnd(ids, points);
            break;
        case Phase::Cancelled:
            m_view->handleTouchesCancel(ids, points);
            break;
    }
}

void HeadlessApp::touchDown(int id, const Vec2& point) { inject(Phase::Began, {{id, toPixels(point)}}); }
void HeadlessApp::touchMove(int id, const Vec2& point) { inject(Phase::Moved, {{id, toPixels(point)}}); }
// The stored position is read while the argument is built, before inject erases it. After
// touchDown(1, a) and touchMove(1, b), touchUp(1) therefore lifts at b.
void HeadlessApp::touchUp(int id) { inject(Phase::Ended, {{id, lastPixels(id)}}); }
void HeadlessApp::touchUp(int id, const Vec2& point) { inject(Phase::Ended, {{id, toPixels(point)}}); }
void HeadlessApp::touchCancel(int id) { inject(Phase::Cancelled, {{id, lastPixels(id)}}); }
void HeadlessApp::touchCancel(int id, const Vec2& point) { inject(Phase::Cancelled, {{id, toPixels(point)}}); }

namespace {
std::vector<std::pair<int, Vec2>> convertAll(const std::vector<std::pair<int, Vec2>>& touches, const View& view) {
    std::vector<std::pair<int, Vec2>> out;
    for (const auto& t : touches) out.emplace_back(t.first, view.convertToWindowPixels(t.second));
    return out;
}
}  // namespace

void HeadlessApp::touchesDown(const std::vector<std::pair<int, Vec2>>& t) {
    inject(Phase::Began, convertAll(t, *m_view));
}
void HeadlessApp::touchesMove(const std::vector<std::pair<int, Vec2>>& t) {
    inject(Phase::Moved, convertAll(t, *m_view));
}
void HeadlessApp::touchesUp(const std::vector<std::pair<int, Vec2>>& t) {
    inject(Phase::Ended, convertAll(t, *m_view));
}

// The pixel variants skip the design-to-window conversion, so they can also hit points outside the
// design area.
void HeadlessApp::touchDownPixels(int id, const Vec2& pixels) { inject(Phase::Began, {{id, pixels}}); }
void HeadlessApp::touchMovePixels(int id, const Vec2& pixels) { inject(Phase::Moved, {{id, pixels}}); }
void HeadlessApp::touchUpPixels(int id, const Vec2& pixels) { inject(Phase::Ended, {{id, pixels}}); }

// Press and release are delivered back to back with no frame between them; a test must step to see
// effects that need one.
void HeadlessApp::keyBack() {
    ++m_inputs;
    m_view->handleKey(KeyCode::Back, true);
    m_view->handleKey(KeyCode::Back, false);
}

void HeadlessApp::keyMenu() {
    ++m_inputs;
    m_view->handleKey(KeyCode::Menu, true);
    m_view->handleKey(KeyCode::Menu, false);
}

std::vector<std::string> HeadlessApp::logLines(const std::string& tag) const { return m_log.texts(tag); }

// --------------------------------------------------------------------------------------- pixels

namespace {
// Reverses the row order in place, since GL delivers the bottom row first. Rows must be tightly
// packed, four bytes per pixel. With height 5, rows 0 and 4 and rows 1 and 3 change places, and
// the middle row stays.
void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.begin(), swap.end(), bottom);
    }
}
}  // namespace

// Redraws only if the director, its frame count or the input count has changed since the last
// on-demand drawing. With drawEveryFrame on there is nothing to do, as stepped frames have drawn
// the screen already.
void HeadlessApp::drawScreenIfStale() const {
    if (!m_gl || m_options.drawEveryFrame || m_tornDown) return;
    Director* director = Director::peekInstance();
    if (!director) return;
    if (director == m_drawnDirector && director->getTotalFrames() == m_drawnFrame && m_inputs == m_drawnInput) return;
    Renderer* renderer = Renderer::getInstance();
    renderer->setScreenDrawing(true);
    director->redraw();
    renderer->setScreenDrawing(false);
    m_drawnDirector = director;
    // Read after the redraw, so the stored key still matches should redrawing itself advance the
    // count.
    m_drawnFrame = director->getTotalFrames();
    m_drawnInput = m_inputs;
}

// RGBA bytes with the top row first; empty without GL.
std::vector<uint8_t> HeadlessApp::screenPixels() const {
    HeadlessGL* gl = m_gl ? HeadlessGL::instance() : nullptr;
    if (!gl) return {};
    drawScreenIfStale();
    std::vector<uint8_t> rgba = gl->readScreen();
    flipRows(rgba, gl->width(), gl->height());
    return rgba;
}

Image* HeadlessApp::screenImage() const {
    HeadlessGL* gl = m_gl ? HeadlessGL::instance() : nullptr;
    if (!gl) return nullptr;
    const std::vector<uint8_t> rgba = screenPixels();
    Image* image = Image::create();
    if (!image->initWithRawData(gl->width(), gl->height(), rgba.data(), true)) return nullptr;
    return image;
}

std::vector<uint8_t> HeadlessApp::renderTexturePixels(RenderTexture* rt) const {
    if (!m_gl || !rt) return {};
    Image* image = rt->newImage(true);
    if (!image) return {};
    return std::vector<uint8_t>(image->data(), image->data() + image->dataLength());
}

// Counts y from the top, as screenPixels does. Without GL, or outside the screen, the result is
// transparent black, which a caller cannot tell from a pixel of that value.
Color4B HeadlessApp::pixelAt(int x, int y) const {
    HeadlessGL* gl = m_gl ? HeadlessGL::instance() : nullptr;
    if (!gl || x < 0 || y < 0 || x >= gl->width() || y >= gl->height()) return Color4B(0, 0, 0, 0);
    drawScreenIfStale();
    uint8_t p[4] = {};
    GLint previous = 0;
    // The current framebuffer binding is put back after the read, so drawing that relies on it is
    // not disturbed.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: on a screen 768 high, y 0 reads row 767.
    glReadPixels(x, gl->height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Compares the image with a stored PNG and reports the outcome in the result. A missing reference
// or a different size counts as a mismatch, and the actual image is saved for inspection; a full
// match writes no file.
HeadlessApp::CompareResult HeadlessApp::compareReference(const std::string& name, const Image* image,
                                                         int tolerance) const {
    CompareResult result;
    if (!image || image->isEmpty()) {
        result.message = "compareReference(" + name + "): no image";
        return result;
    }
    std::string folder = m_options.referenceFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // An absolute name bypasses the reference folder. With folder "refs", the name "menus/main"
    // leads to refs/menus/main.png.
    const std::string referencePath = (Files::isAbsolutePath(name) ? "" : folder) + name + ".png";

    const char* update = std::getenv("PETSALON_UPDATE_REFERENCES");
    // In update mode the image becomes the reference and nothing is compared; matched then only
    // says that the file was written. Any value other than exactly 1 leaves the mode off.
    if (update && std::string(update) == "1") {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path(), ec);
        result.matched = image->saveToFile(referencePath);
        result.message = result.matched ? "reference written: " + referencePath : "cannot write " + referencePath;
        return result;
    }

    std::string diffs = m_options.diffFolder;
    if (diffs.empty()) {
        std::error_code ec;
        // This lies outside the harness's own temporary folder, so teardown does not delete the
        // images.
        diffs = std::filesystem::temp_directory_path(ec).string() + "/petsalon-diffs";
    }
    if (diffs.back() != '/') diffs += '/';
    // Only the last part of the name is used: "menus/main" writes main.actual.png and
    // main.diff.png.
    const std::string base = diffs + std::filesystem::path(name).filename().string();
    auto writeActual = [&] {
        std::error_code ec;
        std::filesystem::create_directories(diffs, ec);
        image->saveToFile(base + ".actual.png");
    };

    RefPtr<Image> reference = RefPtr<Image>::adopt(new Image());
    if (!std::filesystem::exists(referencePath) || !reference->initWithImageFile(referencePath, false)) {
        writeActual();
        result.message = "no reference " + referencePath + " (actual image: " + base + ".actual.png)";
        return result;
    }
    // The loop below uses one index for both images, so equal sizes are required before it starts.
    if (reference->width() != image->width() || reference->height() != image->height()) {
        writeActual();
        result.message = "size " + std::to_string(image->width()) + "x" + std::to_string(image->height()) +
                         " differs from the reference's " + std::to_string(reference->width()) + "x" +
                         std::to_string(reference->height()) + " (actual image: " + base + ".actual.png)";
        return result;
    }
    const size_t pixels = static_cast<size_t>(image->width()) * image->height();
    std::vector<uint8_t> diff(pixels * 4);
    int firstX = -1, firstY = -1;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* a = image->data() + i * 4;
        const uint8_t* b = reference->data() + i * 4;
        bool same = true;
        // Each channel, alpha included, must lie within the tolerance. With tolerance 2, 100
        // against 102 passes and 100 against 103 does not.
        for (int c = 0; c < 4; ++c) same = same && std::abs(int(a[c]) - int(b[c])) <= tolerance;
        uint8_t* d = diff.data() + i * 4;
        if (same) {
            // Half the average brightness, at most 127, so red differences stand out: 200, 100, 60
            // gives 360 / 6 = 60.
            const uint8_t grey = static_cast<uint8_t>((a[0] + a[1] + a[2]) / 6);
            d[0] = d[1] = d[2] = grey;
        } else {
            if (result.differingPixels == 0) {
                // Turns the running index into column and row: at width 100, index 250 is (50, 2).
                firstX = static_cast<int>(i % image->width());
                firstY = static_cast<int>(i / image->width());
            }
            ++result.differingPixels;
            d[0] = 255;
            d[1] = d[2] = 0;
        }
        // Opaque throughout, so a difference in alpha alone still shows as red.
        d[3] = 255;
    }
    if (result.differingPixels == 0) {
        result.matched = true;
        return result;
    }
    writeActual();
    RefPtr<Image> diffImage = RefPtr<Image>::adopt(new Image());
    diffImage->initWithRawData(image->width(), image->height(), diff.data(), true);
    diffImage->saveToFile(base + ".diff.png");
    result.message = std::to_string(result.differingPixels) + " pixels differ from " + referencePath +
                     ", the first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) +
                     "); diff: " + base + ".diff.png";
    return result;
}

}  // namespace engine
