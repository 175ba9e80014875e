// The director: the one frame loop, the running scene and its replacement (plain or through a
// fade), the scheduler, action manager and event dispatcher it owns, the view, the model-view and
// projection stacks, and the hooks other modules register (render hook, cache purges, end).
// Relies on base/, scene/ (Node, Scene), director/ (Scheduler, FadeTransition), actions/
// (ActionManager), events/ (EventDispatcher) and platform/ (View). Renderer is only forward-declared.
// GL thread only, except runOnGLThread (any thread).
//
// One mainLoop() call:
//   1. nothing when ended or stopped;
//   2. dt = now - previous frame (0 on the first frame after runWithScene or startAnimation);
//   3. functions posted with runOnGLThread run in posting order;
//   4. the scheduler pass (the action manager first);
//   5. a pending scene replacement takes effect (a running fade advances here);
//   6. the running scene is visited, then the render hook runs;
//   7. a requested end() takes effect; the autorelease pool drains.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FadeTransition;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

enum class MatrixStack { ModelView, Projection };

class Director {
public:
    // Custom event dispatched when the host returns to the foreground.
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";

    // Made on first use; lives until resetInstance().
    static Director* getInstance();
    // The instance when one exists, else null (never creates one; destructors use it).
    static Director* peekInstance();
    // Destroys the instance (the harness does this at teardown, after end()). The running and
    // pending scenes are released without further life-cycle calls. End hooks that have not run
    // yet run first, while the instance is still the current one.
    static void resetInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- frame loop ----
    void mainLoop();
    // Step 6 alone: the running scene (or the fade) visited and the render hook run, with no
    // clock, posted function, scheduler pass or scene change: the picture of the state as it is
    // now. For a harness that reads the screen after frames it did not draw. Nothing when ended
    // or inside a frame.
    void redraw();
    // dt of the frame running or last run, in seconds.
    float getDeltaTime() const { return m_deltaTime; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    // Frames run again from the next mainLoop; that frame's dt is 0.
    void startAnimation();
    // No frame runs until startAnimation (input still reaches the dispatcher).
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    // Stored for the host's pacing; 1/60 s by default. Values <= 0 are refused (log).
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return m_frameInterval; }
    // The scheduler pass is skipped and a fade holds while paused; frames are still drawn.
    // Resume gives dt 0.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void setStatsDisplay(bool show) { m_statsDisplay = show; }
    bool isStatsDisplay() const { return m_statsDisplay; }

    // ---- scenes ----
    // Shows the first scene at the next frame and starts the animation. With a scene already
    // running (or requested) it acts as replaceScene. Null: refused (log).
    void runWithScene(Scene* scene);
    // Records the request (retained); it takes effect at step 5 of the next frame. Of several
    // requests the last wins; the others are released without entering. A FadeTransition
    // (a Scene) fades through black. Null: refused (log).
    void replaceScene(Scene* scene);
    // The running scene; during a fade the incoming one. Null before the first frame.
    Scene* getRunningScene() const;
    // True from the swap to the end of a fade.
    bool isInTransition() const;

    // After the frame in progress (or the next one when called between frames): the running
    // scene exits and is cleaned up, caches are purged, the end hooks run, isEnded() turns true.
    // While the animation is stopped, the next mainLoop call does this without running a frame.
    // Later calls do nothing.
    void end();
    bool isEnded() const { return m_ended; }
    // Modules whose threads use engine services register what stops them. Each hook runs once,
    // in registration order, when the director ends (or is destroyed without ending), on the GL
    // thread; a hook may add hooks, which run when the director is destroyed. Answers an id for
    // removeEndHook (0 for an empty function, which is ignored).
    int addEndHook(std::function<void()> hook);
    void removeEndHook(int id);

    // ---- services ----
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    // The view is retained. Setting one loads the 2D projection for its window size.
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return m_view.get(); }
    // Not owned; null until the render module sets it.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    // Called after the visit with the node that was visited (the running scene or the fade).
    void setRenderHook(std::function<void(Node* scene)> hook) { m_renderHook = std::move(hook); }

    // Window size (design units), visible size and origin; zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Any thread: runs `fn` on the GL thread at the start of the next frame.
    void runOnGLThread(std::function<void()> fn);

    // Other modules register what they drop on a purge (unused textures, frames, glyphs).
    // Answers an id for removePurgeHook.
    int addPurgeHook(std::function<void()> hook);
    void removePurgeHook(int id);
    void purgeCachedData();

    // The host calls this on return to the foreground; dispatches kEventComeToForeground.
    void notifyEnterForeground();

    // ---- matrix stacks (each starts as one identity) ----
    void pushMatrix(MatrixStack stack);
    // Refuses to pop the last matrix (log).
    void popMatrix(MatrixStack stack);
    void loadIdentityMatrix(MatrixStack stack);
    void loadMatrix(MatrixStack stack, const Mat4& m);
    // top = top x m
    void multiplyMatrix(MatrixStack stack, const Mat4& m);
    const Mat4& getMatrix(MatrixStack stack) const;
    size_t getMatrixDepth(MatrixStack stack) const;
    // Loads an orthographic projection of the window size (origin bottom-left).
    void setProjection2D();

private:
    Director();
    ~Director();

    void setNextScene();
    void drawScene();
    void finishTransition();
    void enableInput(bool enabled);
    void shutdown();
    void runEndHooks();
    std::vector<Mat4>& stack(MatrixStack s);
    const std::vector<Mat4>& stack(MatrixStack s) const;

    std::unique_ptr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<EventDispatcher> m_eventDispatcher;
    RefPtr<View> m_view;
    Renderer* m_renderer = nullptr;
    std::function<void(Node*)> m_renderHook;

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    RefPtr<FadeTransition> m_transition;

    std::vector<Mat4> m_modelView;
    std::vector<Mat4> m_projection;

    // Functions registered by id (purges, end).
    struct HookList {
        std::vector<std::pair<int, std::function<void()>>> entries;
        int nextId = 1;
        int add(std::function<void()> hook);
        void remove(int id);
    };
    HookList m_purgeHooks;
    HookList m_endHooks;

    int64_t m_lastFrameNs = 0;
    bool m_nextDeltaZero = true;
    float m_deltaTime = 0;
    uint64_t m_totalFrames = 0;
    double m_frameInterval = 1.0 / 60.0;
    bool m_animating = false;
    bool m_paused = false;
    bool m_statsDisplay = false;
    bool m_inFrame = false;
    bool m_endRequested = false;
    bool m_ended = false;
};

}  // namespace engine
