// The test harness: a fresh director on a view of a given frame size and design resolution, a
// manual clock, a capturing log sink and a temporary writable folder; frames stepped explicitly;
// touches and keys injected as the host would. Relies on base/, director/, platform/ (View),
// events/ and io/ (Files, for the writable folder). GL thread only (the thread that made it);
// one HeadlessApp at a time.
//
// With Options::withGL the process's headless GL context (engine/testing/HeadlessGL) is sized to
// the frame, the view applies viewports with glViewport and frames render into the headless
// screen (when it is read, unless Options::drawEveryFrame); pixels can then be read back and
// compared with reference PNGs. The context lives for
// the whole process (one per process); teardown drops queued commands and cached textures.
//
// Teardown (the destructor, or teardown() earlier) runs in a fixed order: the director ends without
// running another frame (the scene exits and is cleaned up once), functions still posted run (the
// texture loader's pending results included, waited for), the autorelease pool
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
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/testing/ScriptedTransport.h"

namespace engine {

class Director;
class Image;
class RenderTexture;
class View;

class HeadlessApp {
public:
    struct Options {
        Size frame{1363, 768};
        Size design{1363, 768};
        // Echo captured log lines to stderr.
        bool echoLog = false;
        // Headless GL: frames render into the headless screen.
        bool withGL = false;
        // With GL, frames fill their render textures but reach the screen only when it is read:
        // the first read after a frame or an input draws the scene as it is then (what the last
        // frame showed, unless the test changed nodes since). True: every frame is drawn (for
        // timing a whole frame, or a test that reads the screen behind the harness's back).
        bool drawEveryFrame = false;
        // Where compareReference finds "<name>.png" for a relative name (an absolute one is used
        // as it is); PETSALON_UPDATE_REFERENCES=1 in the environment rewrites them instead.
        std::string referenceFolder;
        // Where failed comparisons write "<name>.actual.png" and "<name>.diff.png"; the system's
        // temporary folder plus "petsalon-diffs/" when empty.
        std::string diffFolder;
        // The asset pack the files resolve against; empty: the build's generated pack.
        std::string resourceRoot;
    };

    // What compareReference answers: converts to bool; `message` says what differed.
    struct CompareResult {
        bool matched = false;
        int differingPixels = 0;
        std::string message;
        explicit operator bool() const { return matched; }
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

    // ---- pixels (withGL; empty, null or transparent without it) ----
    bool hasGL() const { return m_gl; }
    // The screen's RGBA bytes, top row first.
    std::vector<uint8_t> screenPixels() const;
    // The same as an image (autoreleased).
    Image* screenImage() const;
    // A render texture's RGBA bytes, top row first. Does not execute the renderer's queue.
    std::vector<uint8_t> renderTexturePixels(RenderTexture* rt) const;
    // The screen pixel at (x, y) in frame pixels, top-left origin.
    Color4B pixelAt(int x, int y) const;
    // Compares the image (top row first, as files are) with the reference "<name>.png", each
    // channel within `tolerance`. On a mismatch writes the actual image and a diff (differing
    // pixels red, the others grey) to the diff folder and names them in the message.
    CompareResult compareReference(const std::string& name, const Image* image, int tolerance = 0) const;

    // The fixed-order teardown; the destructor calls it. Safe to call twice.
    void teardown();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // Draws the current scene into the screen when frames or input came since the last drawing
    // and frames are not drawn anyway.
    void drawScreenIfStale() const;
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
    bool m_gl = false;
    // What the screen showed when last drawn on demand: the director, its frame count and the
    // input count then.
    mutable const Director* m_drawnDirector = nullptr;
    mutable uint64_t m_drawnFrame = 0;
    mutable uint64_t m_drawnInput = 0;
    uint64_t m_inputs = 0;
};

}  // namespace engine
