// The test harness: a fresh director on a view of a given frame size and design resolution, a
// manual clock, a capturing log sink and a temporary writable folder; frames stepped explicitly;
// touches and keys injected as the host would. Relies on base/, director/, platform/ (View),
// events/ and io/ (Files, for the writable folder). GL thread only (the thread that made it);
// one HeadlessApp at a time.
//
// Teardown (the destructor, or teardown() earlier) runs in a fixed order: the director ends without
// running another frame (the scene exits and is cleaned up once), functions still posted run, the autorelease pool
// drains, the director is destroyed, then the clock, log sink and writable folder are restored and the temporary folder
// is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/ScriptedTransport.h"

namespace engine {

class Director;
class View;

class HeadlessApp {
public:
    struct Options {
        Size frame{1363, 768};
        Size design{1363, 768};
        // Echo captured log lines to stderr.
        bool echoLog = false;
        // The asset pack the files resolve against; empty: the build's generated pack.
        std::string resourceRoot;
    };

    // What runUntil answers: converts to bool; `message` says why it stopped at the cap.
    struct RunResult {
        bool reached = false;
        int frames = 0;
        std::string message;
        explicit operator bool() const { return reached; }
    };

    HeadlessApp();
    explicit HeadlessApp(const Options& options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director* director() const;
    View* view() const { return m_view.get(); }
    ManualClock& clock() { return m_clock; }
    CapturingLogSink& logSink() { return m_log; }
    // The temporary writable folder (with a trailing slash); removed at teardown.
    const std::string& writableFolder() const { return m_folder; }
    // The scripted host behind the bridge; its temporary folder is inside writableFolder().
    ScriptedTransport& host() { return *m_host; }

    // Advances the clock by dt and runs one director frame, `frames` times.
    void step(int frames = 1, double dt = 1.0 / 60.0);
    // Steps until `predicate` holds (checked before each frame), at most `maxFrames` frames.
    RunResult runUntil(const std::function<bool()>& predicate, int maxFrames, double dt = 1.0 / 60.0);
    // Moves the clock without running frames.
    void advanceClock(int64_t ms);

    // ---- input (dispatched at once) ----
    // Points in design units.
    void touchDown(int id, const Vec2& point);
    void touchMove(int id, const Vec2& point);
    // At the touch's last point.
    void touchUp(int id);
    void touchUp(int id, const Vec2& point);
    void touchCancel(int id);
    void touchCancel(int id, const Vec2& point);
    // Several touches in one event; points in design units.
    void touchesDown(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMove(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesUp(const std::vector<std::pair<int, Vec2>>& touches);
    // Points in frame pixels (top-left origin).
    void touchDownPixels(int id, const Vec2& pixels);
    void touchMovePixels(int id, const Vec2& pixels);
    void touchUpPixels(int id, const Vec2& pixels);
    // Press and release.
    void keyBack();
    void keyMenu();

    // ---- observation ----
    // Texts of captured lines with the tag (all lines for an empty tag).
    std::vector<std::string> logLines(const std::string& tag = "") const;
    long liveObjects(ObjectKind kind) const { return LiveObjects::count(kind); }

    // The fixed-order teardown; the destructor calls it. Safe to call twice.
    void teardown();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void inject(Phase phase, const std::vector<std::pair<int, Vec2>>& pixelTouches);
    Vec2 toPixels(const Vec2& design) const;
    Vec2 lastPixels(int id) const;

    Options m_options;
    ManualClock m_clock;
    CapturingLogSink m_log;
    LogSink* m_previousSink = nullptr;
    std::string m_folder;
    std::string m_previousWritable;
    std::string m_previousRoot;
    std::vector<std::string> m_previousSearchPaths;
    std::unique_ptr<ScriptedTransport> m_host;
    RefPtr<View> m_view;
    std::map<int, Vec2> m_lastPixels;  // last point of each touch down
    bool m_tornDown = false;
    // The render module adds the headless GL context here: made after the view, destroyed
    // after the director and before the clock is restored.
};

}  // namespace engine
