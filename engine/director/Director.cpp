/*
 * Drives each frame and holds what it needs: scheduler, action manager, event dispatcher, scenes
 * and two matrix stacks. mainLoop() measures the time step, runs posted functions, updates the
 * scheduler, applies a scene change, draws, and drains the autorelease pool. Scene requests only
 * fill m_nextScene, and end() only sets a flag; both are acted on at fixed points of the frame, so
 * a callback does not tear down the scene it is running in. During a fade, m_transition is drawn
 * while m_runningScene already names the incoming scene.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/director/FadeTransition.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* s_instance = nullptr;
}

// The constructor marks the calling thread as the GL thread, so the first call must come from that
// thread; creation takes no lock.
Director* Director::getInstance() {
    if (!s_instance) s_instance = new Director();
    return s_instance;
}

// Unlike getInstance(), never creates a director, so null is a normal answer.
Director* Director::peekInstance() { return s_instance; }

void Director::resetInstance() {
    Director* d = s_instance;
    if (!d) return;
    d->runEndHooks();
    // Scenes released below must not reach back into a half-destroyed director.
    s_instance = nullptr;
    delete d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(RefPtr<ActionManager>::adopt(new ActionManager())),
      m_eventDispatcher(RefPtr<EventDispatcher>::adopt(new EventDispatcher())),
      m_modelView(1),
      m_projection(1) {
    markGLThread();
    ActionManager* actions = m_actionManager.get();
    // The lambda keeps a plain pointer, valid because m_actionManager holds the object; replacing
    // that member would require scheduling again.
    m_scheduler->scheduleUpdate(actions, Scheduler::kPrioritySystem, false,
                                [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    // Members are destroyed after this body, so the scenes and the view are let go while the
    // scheduler, action manager and dispatcher still exist.
    m_nextScene.reset();
    m_transition.reset();
    m_runningScene.reset();
    m_view.reset();
}

// ------------------------------------------------------------------------------------ the loop

void Director::mainLoop() {
    ENGINE_ASSERT_GL_THREAD();
    if (m_ended) return;
    if (!m_animating) {
        // With the animation stopped no frame will run, so a pending end() is carried out here.
        if (m_endRequested) shutdown();
        return;
    }
    // Makes redraw() do nothing if it is called from inside the frame.
    m_inFrame = true;

    const int64_t now = clock().nowNs();
    if (m_nextDeltaZero) {
        m_deltaTime = 0;
        m_nextDeltaZero = false;
    } else {
        // A clock that steps backwards counts as 0. A gap of 20,000,000 ns gives 0.02 s.
        m_deltaTime = static_cast<float>(std::max<int64_t>(0, now - m_lastFrameNs) / 1e9);
    }
    // Stored even when the step was forced to zero, so the next step is measured from this frame.
    m_lastFrameNs = now;
    ++m_totalFrames;

    runPostedFunctions();
    // Pausing stops scheduled updates only; posted functions, scene changes and drawing go on.
    if (!m_paused) m_scheduler->update(m_deltaTime);
    // Placed after the update, so a replaceScene() made there already shows in this frame's
    // drawing.
    setNextScene();

    drawScene();

    m_inFrame = false;
    if (m_endRequested) shutdown();
    // Last, so objects autoreleased during the frame, including its shutdown, stay valid until
    // here.
    AutoreleasePool::drain();
}

void Director::drawScene() {
    Node* root = m_transition ? static_cast<Node*>(m_transition.get()) : m_runningScene.get();
    if (!root) return;
    // Keeps the root alive if visiting it or the render hook drops the director's own reference.
    RefPtr<Node> hold(root);
    root->visit();
    if (m_renderHook) m_renderHook(root);
}

void Director::redraw() {
    ENGINE_ASSERT_GL_THREAD();
    if (m_ended || m_inFrame) return;
    drawScene();
}

void Director::startAnimation() {
    m_animating = true;
    // The time spent stopped must not arrive as one large step in the first frame.
    m_nextDeltaZero = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::setFrameInterval(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) {
        logf(kLogWarn, "engine", "Director::setFrameInterval: %f refused", seconds);
        return;
    }
    m_frameInterval = seconds;
}

void Director::pause() { m_paused = true; }

void Director::resume() {
    if (!m_paused) return;
    m_paused = false;
    m_nextDeltaZero = true;
}

// ---------------------------------------------------------------------------------- the scenes

void Director::runWithScene(Scene* scene) {
    if (m_ended) return;
    if (!scene) {
        log(kLogWarn, "engine", "Director::runWithScene: null scene");
        return;
    }
    // Only the first scene starts the animation; with one running or waiting, the call acts as a
    // replacement.
    if (m_runningScene || m_nextScene) {
        replaceScene(scene);
        return;
    }
    m_nextScene = scene;
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (m_ended) return;
    if (!scene) {
        log(kLogWarn, "engine", "Director::replaceScene: null scene");
        return;
    }
    // The last request wins; an earlier one is released without entering.
    m_nextScene = scene;
}

Scene* Director::getRunningScene() const { return m_runningScene.get(); }

bool Director::isInTransition() const { return m_transition != nullptr; }

void Director::enableInput(bool enabled) { m_eventDispatcher->setEnabled(enabled); }

void Director::finishTransition() {
    // Moving the pointer out first makes isInTransition() false for code run by finish(), and a
    // second call returns at once.
    RefPtr<FadeTransition> fade = std::move(m_transition);
    if (!fade) return;
    fade->finish();
    enableInput(true);
}

void Director::setNextScene() {
    if (m_transition) {
        // A replacement requested during a fade completes that fade first.
        if (m_nextScene || m_transition->hasReachedEnd()) {
            finishTransition();
        } else if (!m_paused) {
            m_transition->advance(m_deltaTime);
        }
    }
    if (!m_nextScene) return;

    // Leaves m_nextScene empty, so a request made by the callbacks below is kept for the next
    // frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    if (auto* fade = dynamic_cast<FadeTransition*>(next.get())) {
        m_transition = fade;
        enableInput(false);
        // The local reference keeps the old scene alive while start() receives it as a plain
        // pointer. Input stays off until finishTransition().
        RefPtr<Scene> outgoing = std::move(m_runningScene);
        m_runningScene = fade->getInScene();
        fade->start(outgoing.get());
        return;
    }

    // The old scene goes through its whole exit sequence before the new one enters.
    if (RefPtr<Scene> old = std::move(m_runningScene)) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    // `next` holds its own reference, so the scene survives even if its callbacks make the
    // director drop it.
    next->onEnter();
    // The scene may have asked for another replacement or an end in its enter; it still
    // finishes entering.
    next->onEnterTransitionDidFinish();
}

void Director::end() {
    if (m_ended) return;
    m_endRequested = true;
}

void Director::shutdown() {
    m_endRequested = false;
    // A scene still waiting is released without entering, then any fade is completed so that the
    // incoming scene can be taken down as the running one.
    m_nextScene.reset();
    finishTransition();
    if (RefPtr<Scene> scene = std::move(m_runningScene)) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    // Comes after the director has let go of its scene, so the purge hooks no longer find it held
    // here.
    purgeCachedData();
    runEndHooks();
    m_animating = false;
    m_ended = true;
}

int Director::addEndHook(std::function<void()> hook) { return m_endHooks.add(std::move(hook)); }

void Director::removeEndHook(int id) { m_endHooks.remove(id); }

void Director::runEndHooks() {
    // Taken out first: each runs once, and hooks added meanwhile wait for the next call.
    const auto hooks = std::move(m_endHooks.entries);
    // A moved-from vector has an unspecified content; clearing makes it surely empty.
    m_endHooks.entries.clear();
    for (const auto& entry : hooks) entry.second();
}

// ------------------------------------------------------------------------------------ services

void Director::setOpenGLView(View* view) {
    if (view == m_view.get()) return;
    m_view = view;
    // Must follow the assignment, because the projection reads the window size from m_view.
    if (m_view) setProjection2D();
}

Size Director::getWinSize() const { return m_view ? m_view->getWindowSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO; }

void Director::runOnGLThread(std::function<void()> fn) { postToGLThread(std::move(fn)); }

int Director::HookList::add(std::function<void()> hook) {
    // An empty function is not stored, and 0 is answered instead of an id.
    if (!hook) return 0;
    const int id = nextId++;
    entries.emplace_back(id, std::move(hook));
    return id;
}

void Director::HookList::remove(int id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.first == id; }),
                  entries.end());
}

int Director::addPurgeHook(std::function<void()> hook) { return m_purgeHooks.add(std::move(hook)); }

void Director::removePurgeHook(int id) { m_purgeHooks.remove(id); }

void Director::purgeCachedData() {
    // A hook may add or remove hooks.
    const auto hooks = m_purgeHooks.entries;
    // Runs over a copy, so a hook removed by an earlier one in the same pass still runs this time.
    for (const auto& entry : hooks) entry.second();
}

void Director::notifyEnterForeground() { m_eventDispatcher->dispatchCustomEvent(kEventComeToForeground); }

// -------------------------------------------------------------------------------------- matrices

std::vector<Mat4>& Director::stack(MatrixStack s) { return s == MatrixStack::ModelView ? m_modelView : m_projection; }

const std::vector<Mat4>& Director::stack(MatrixStack s) const {
    return s == MatrixStack::ModelView ? m_modelView : m_projection;
}

void Director::pushMatrix(MatrixStack s) {
    auto& st = stack(s);
    // Duplicates the top, so later multiplications build on the current transform and popMatrix()
    // restores it.
    st.push_back(st.back());
}

void Director::popMatrix(MatrixStack s) {
    auto& st = stack(s);
    // getMatrix() and the load calls use back(), which needs at least one element.
    if (st.size() <= 1) {
        log(kLogWarn, "engine", "Director::popMatrix: the last matrix of a stack stays");
        return;
    }
    st.pop_back();
}

void Director::loadIdentityMatrix(MatrixStack s) { stack(s).back().setIdentity(); }
void Director::loadMatrix(MatrixStack s, const Mat4& m) { stack(s).back() = m; }
// The new matrix goes on the right: with column vectors it acts before the transforms already
// there, so nested ones compose from parent to child.
void Director::multiplyMatrix(MatrixStack s, const Mat4& m) { stack(s).back() = stack(s).back() * m; }
const Mat4& Director::getMatrix(MatrixStack s) const { return stack(s).back(); }
size_t Director::getMatrixDepth(MatrixStack s) const { return stack(s).size(); }

void Director::setProjection2D() {
    const Size win = getWinSize();
    // For a 960 x 640 window, x spans 0..960 and y spans 0..640 from the bottom up. Only the top
    // of each stack is overwritten.
    loadMatrix(MatrixStack::Projection, Mat4::ortho(0, win.width, 0, win.height, -1024, 1024));
    loadIdentityMatrix(MatrixStack::ModelView);
}

}  // namespace engine
