#include "engine/testing/HeadlessApp.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Threads.h"
#include "engine/director/Director.h"
#include "engine/events/KeyCode.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/platform/BridgeTransport.h"
#include "engine/platform/View.h"

namespace engine {

namespace {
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
    markGLThread();
    setClock(&m_clock);
    m_previousSink = setLogSink(&m_log);

    m_folder = makeTemporaryFolder();
    m_previousWritable = Files::getInstance().writablePath();
    if (!m_folder.empty()) Files::getInstance().setWritablePath(m_folder);
    m_previousRoot = Files::getInstance().resourceRoot();
    m_previousSearchPaths = Files::getInstance().getSearchPaths();
    Files::getInstance().setResourceRoot(options.resourceRoot.empty() ? PETSALON_DEFAULT_ASSET_DIR
                                                                       : options.resourceRoot);
    Files::getInstance().setSearchPaths({""});

    // A fresh settings store, virtual audio that follows the manual clock, a scripted host.
    SavedSettings::getInstance().open(m_folder + "/UserDefault.sqlite");
    AudioEngine::end();
    AudioEngine::setBackend(std::make_unique<VirtualAudioBackend>());
    m_host = std::make_unique<ScriptedTransport>(m_folder + "/tmp/");
    setBridgeTransport(m_host.get());

    // Whatever an earlier test left behind goes first.
    Director::resetInstance();
    AutoreleasePool::drain();
    runPostedFunctions();

    m_view = View::create(options.frame);
    if (!m_view) m_view = View::create(Size(1363, 768));
    m_view->setDesignResolutionSize(options.design, View::policyForFrame(options.frame));
    // The render module makes the headless GL context here, before the director uses the view.
    Director::getInstance()->setOpenGLView(m_view.get());
}

HeadlessApp::~HeadlessApp() { teardown(); }

Director* HeadlessApp::director() const { return Director::getInstance(); }

void HeadlessApp::teardown() {
    if (m_tornDown) return;
    m_tornDown = true;

    if (Director* d = Director::peekInstance()) {
        // No further frame: a stopped director completes a requested end at once, so timers
        // and hooks that refer to a finished test's locals never run again.
        d->stopAnimation();
        d->end();
        d->mainLoop();
    }
    AudioEngine::end();
    // Work still posted runs against the ended director, not a later test's.
    runPostedFunctions();
    AutoreleasePool::drain();
    Director::resetInstance();
    AutoreleasePool::drain();
    // Something released above may have asked for a director again.
    Director::resetInstance();
    m_view.reset();
    // The render module destroys the headless GL context here.

    setBridgeTransport(nullptr);
    setBridgeReplyHandler(nullptr);
    SavedSettings::getInstance().close();
    Files::getInstance().setResourceRoot(m_previousRoot);
    Files::getInstance().setSearchPaths(m_previousSearchPaths);
    Files::getInstance().setWritablePath(m_previousWritable);
    setLogSink(m_previousSink);
    setClock(nullptr);
    if (!m_folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
}

void HeadlessApp::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        m_clock.advanceSeconds(dt);
        Director::getInstance()->mainLoop();
    }
}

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

void HeadlessApp::advanceClock(int64_t ms) { m_clock.advanceMs(ms); }

// ---------------------------------------------------------------------------------------- input

Vec2 HeadlessApp::toPixels(const Vec2& design) const { return m_view->convertToWindowPixels(design); }

Vec2 HeadlessApp::lastPixels(int id) const {
    auto it = m_lastPixels.find(id);
    return it != m_lastPixels.end() ? it->second : Vec2::ZERO;
}

void HeadlessApp::inject(Phase phase, const std::vector<std::pair<int, Vec2>>& pixelTouches) {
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

void HeadlessApp::touchDownPixels(int id, const Vec2& pixels) { inject(Phase::Began, {{id, pixels}}); }
void HeadlessApp::touchMovePixels(int id, const Vec2& pixels) { inject(Phase::Moved, {{id, pixels}}); }
void HeadlessApp::touchUpPixels(int id, const Vec2& pixels) { inject(Phase::Ended, {{id, pixels}}); }

void HeadlessApp::keyBack() {
    m_view->handleKey(KeyCode::Back, true);
    m_view->handleKey(KeyCode::Back, false);
}

void HeadlessApp::keyMenu() {
    m_view->handleKey(KeyCode::Menu, true);
    m_view->handleKey(KeyCode::Menu, false);
}

std::vector<std::string> HeadlessApp::logLines(const std::string& tag) const { return m_log.texts(tag); }

}  // namespace engine
