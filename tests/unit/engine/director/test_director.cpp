/*
 * Drives a Director through a headless harness, one app.step per frame, and checks what happens in
 * which frame. Scenes, actions and callbacks write short words to a shared Journal, and comparing
 * the joined text checks both the calls and their order. The tests cover the phases of a frame,
 * scene replacement with and without a fade, stopping, pausing and ending, and the hooks and
 * matrix stacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/director/FadeTransition.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/HeadlessApp.h"
#include "unit/engine/scene/Journal.h"

using namespace engine;
using testutil::Journal;
using testutil::RecScene;

namespace {

// Never reports itself done, so it steps in each frame that runs actions. The journal pointer must
// be set before the first step.
struct ProbeAction : Action {
    Journal* journal = nullptr;
    Action* clone() const override { return nullptr; }
    void step(float) override { journal->add("action"); }
    bool isDone() const override { return false; }
};

// Writes from its destructor, which makes the moment the autorelease pool lets go of it visible in
// the journal.
struct DrainProbe : Ref {
    Journal* journal = nullptr;
    ~DrainProbe() override { journal->add("drained"); }
};

int count(const Journal& j, const std::string& line) {
    return static_cast<int>(std::count(j.lines.begin(), j.lines.end(), line));
}

// Counts touch-downs that reach a fixed listener.
struct TouchCounter {
    int began = 0;
    // The handler keeps a pointer to this counter, so the counter must stay in place while touches
    // can arrive. Priority -1 puts it ahead of scene-graph listeners, and the comma expression
    // counts the touch before claiming it.
    explicit TouchCounter(EventDispatcher* dispatcher) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) { return ++began, true; };
        dispatcher->addEventListenerWithFixedPriority(listener, -1);
    }
};

class DirectorTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the harness, whose teardown still writes to it
    HeadlessApp app;
    Director* director() { return app.director(); }
    // Runs a first scene and clears the journal.
    RecScene* start(const char* name = "A") {
        RecScene* scene = RecScene::create(name, &journal);
        director()->runWithScene(scene);
        // The scene enters during this step. Clearing afterwards drops its enter lines, so a
        // test's journal holds just what the test itself causes.
        app.step();
        journal.clear();
        return scene;
    }
};

TEST_F(DirectorTest, PhaseOrderOfOneFrame) {
    RecScene* a = start();
    RecScene* b = RecScene::create("B", &journal);
    // Keeps b valid until the timer hands it to the director and for the comparison at the end.
    RefPtr<RecScene> holdB(b);

    auto* action = new ProbeAction();
    action->journal = &journal;
    a->runAction(action);
    // Gives up the count from new; the running action is kept alive by the reference runAction
    // took.
    action->release();
    director()->getScheduler()->scheduleUpdate(a, 0, false, [this](float) { journal.add("update"); });
    a->scheduleOnce(
        [this, b](float) {
            journal.add("timer");
            director()->replaceScene(b);
        },
        0, "swap");
    director()->runOnGLThread([this] { journal.add("posted"); });
    director()->setRenderHook([this, b](Node* root) { journal.add(root == b ? "render:B" : "render:other"); });
    auto* probe = new DrainProbe();
    probe->journal = &journal;
    // The pool now owns the probe, so its line marks the drain within the frame.
    probe->autorelease();

    // Posted functions come first, then actions, updates and timers, then the scene swap, drawing
    // and the drain. A replacement asked for by a timer is therefore already on screen in the same
    // frame.
    app.step();
    EXPECT_EQ(journal.joined(),
              "posted action update timer A.exitStart A.exit A.cleanup B.enter B.entered render:B drained");
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60.0f);
}

TEST_F(DirectorTest, PlainReplacementLastRequestWins) {
    RecScene* a = start();
    RecScene* b = RecScene::create("B", &journal);
    RecScene* c = RecScene::create("C", &journal);
    bool bDestroyed = false;
    b->onDestroy = [&] { bDestroyed = true; };
    director()->replaceScene(b);
    // A request is only stored until the next frame, so this one takes the place of b, whose last
    // reference goes without b.enter ever being written.
    director()->replaceScene(c);
    EXPECT_EQ(director()->getRunningScene(), a) << "the old scene answers until the swap";
    app.step();
    EXPECT_EQ(journal.joined(), "A.exitStart A.exit A.cleanup C.enter C.entered");
    EXPECT_TRUE(bDestroyed) << "the overridden request is released without entering";
    EXPECT_EQ(director()->getRunningScene(), c);
}

TEST_F(DirectorTest, FadeLifeCycleFrameByFrame) {
    RecScene* a = start();
    RecScene* b = RecScene::create("B", &journal);
    int bTicks = 0;
    // Scheduled before b has entered, so it stays silent until the swap.
    b->schedule([&](float) { ++bTicks; }, "tick");
    TouchCounter touches(director()->getEventDispatcher());
    auto* fade = FadeTransition::create(0.8f, b);
    ASSERT_NE(fade, nullptr);
    // Keeps the fade alive until the timer uses it and while its overlay is examined below.
    RefPtr<FadeTransition> holdFade(fade);
    // The timer runs in frame 1 and the swap follows in that same frame, so frame 1 is time zero
    // of the fade.
    a->scheduleOnce([this, fade](float) { director()->replaceScene(fade); }, 0, "go");

    // frame -> the life-cycle calls of that frame; 0.8 s at 1/60 s is 48 frames after the swap.
    const std::map<int, std::string> expected = {
        {1, "A.exitStart B.enter"},
        {50, "A.exit A.cleanup B.entered"},
    };
    for (int frame = 1; frame <= 55; ++frame) {
        journal.clear();
        app.step();
        auto it = expected.find(frame);
        // The journal is cleared before each step, so this also proves that the frames missing
        // from the map make no life-cycle calls.
        EXPECT_EQ(journal.joined(), it == expected.end() ? "" : it->second) << "frame " << frame;
        const bool fading = frame < 50;
        EXPECT_EQ(director()->isInTransition(), fading) << "frame " << frame;
        EXPECT_EQ(director()->getEventDispatcher()->isEnabled(), !fading) << "frame " << frame;
        // The director answers with the incoming scene from the first frame on, not with the
        // transition.
        EXPECT_EQ(director()->getRunningScene(), b) << "frame " << frame;
        if (frame == 1) {
            EXPECT_EQ(fade->getOverlay()->getOpacity(), 0);
        }
        // Frame 13 is 12 frames after the swap, or 0.2 s. That is half of the 0.4 s darkening, and
        // half of 255 rounds to 128.
        if (frame == 13) {
            EXPECT_FALSE(fade->isShowingInScene());
            EXPECT_EQ(fade->getOverlay()->getOpacity(), 128);
        }
        if (frame == 25) {
            // Half-way: full black, and the incoming scene is the one under it from now on.
            EXPECT_EQ(fade->getOverlay()->getOpacity(), 255);
            EXPECT_TRUE(fade->isShowingInScene());
        }
        // 48 frames after the swap the overlay is clear again, yet the transition only finishes in
        // the next frame.
        if (frame == 49) {
            EXPECT_EQ(fade->getOverlay()->getOpacity(), 0);
        }
        // The touches after frames 10 and 49 fall inside the fade and are dropped; the one after
        // frame 51 is the single touch counted.
        if (frame == 10 || frame == 49 || frame == 51) {
            app.touchDown(0, Vec2(100, 100));
            app.touchUp(0);
        }
    }
    EXPECT_EQ(touches.began, 1) << "touches are refused from the swap to the end of the fade";
    // Frame 1 has run its timers before b enters, so b ticks in frames 2 to 55, which makes 54.
    EXPECT_EQ(bTicks, 54) << "the incoming scene's timers run during the fade";
}

TEST_F(DirectorTest, AReplacementDuringAFadeCompletesItFirst) {
    start();
    RecScene* b = RecScene::create("B", &journal);
    director()->replaceScene(FadeTransition::create(0.8f, b));
    // Ten frames leave the fade far from its end.
    app.step(10);
    journal.clear();
    director()->replaceScene(RecScene::create("C", &journal));
    // One frame first finishes the fade, so A leaves and B is fully entered, and then swaps B for
    // C. B gets its complete set of calls, and the dispatcher is switched on again.
    app.step();
    EXPECT_EQ(journal.joined(), "A.exit A.cleanup B.entered B.exitStart B.exit B.cleanup C.enter C.entered");
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, StoppedFramesRunNothingAndRestartWithZeroDelta) {
    RecScene* a = start();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 1.0f, "second");
    // Half of the timer's one second passes here; the other half has to come from frames after the
    // restart.
    app.step(30);
    director()->stopAnimation();
    int posted = 0;
    director()->runOnGLThread([&] { ++posted; });
    app.step(600);  // the host keeps calling the loop: 10 s of clock
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 0);
    director()->startAnimation();
    // The first frame after the restart has a delta of 0, so it runs the waiting function but adds
    // nothing to the timer. Counting the 10 s stop would have fired it here.
    app.step();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.0f);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(ticks, 0) << "no catch-up after the stop";
    app.step(30);
    // 30 frames before the stop and 30 after it make up the full second.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, PauseHoldsTimersButKeepsDrawing) {
    RecScene* a = start();
    int ticks = 0, drawn = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    director()->setRenderHook([&](Node*) { ++drawn; });
    director()->pause();
    app.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(drawn, 10);
    director()->resume();
    // The first frame after resume has a delta of 0, yet a timer without an interval still runs in
    // it.
    app.step();
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.0f);
}

TEST_F(DirectorTest, EndInsideATouchHandlerCompletesTheFrameAndExitsOnce) {
    RecScene* a = start();
    int frameWork = 0;
    a->schedule([&](float) { ++frameWork; }, "work");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        // Ending from inside a handler is only a request: the scene must survive the rest of the
        // dispatch, so the exit waits for the next frame.
        director()->end();
        return true;
    };
    ASSERT_TRUE(director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a));
    app.touchDown(0, Vec2(10, 10));
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(journal.joined(), "");
    app.step();
    EXPECT_EQ(frameWork, 1) << "the frame runs to its end";
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(journal.joined(), "A.exitStart A.exit A.cleanup");
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Frames, a second end, a late scene and the teardown must not make A exit again or let
    // another scene in.
    app.step(5);
    director()->end();
    director()->runWithScene(RecScene::create("late", &journal));
    app.teardown();
    EXPECT_EQ(count(journal, "A.exit"), 1);
    EXPECT_EQ(count(journal, "late.enter"), 0) << "an ended director shows nothing";
}

// End hooks run once, in order, after the scene has exited; a director destroyed without an
// end runs the ones still registered.
TEST_F(DirectorTest, EndHooksRunOnceAfterTheSceneExits) {
    start();
    std::vector<std::string> ran;
    // Copies the journal as it stands when the hook runs, which proves that the exit calls were
    // written before it.
    director()->addEndHook([&] { ran.push_back("first after " + journal.joined()); });
    const int removed = director()->addEndHook([&] { ran.push_back("removed"); });
    director()->addEndHook([&] {
        ran.push_back("second");
        // A hook added while hooks are running is not called in that round. It stays registered, a
        // second end does not run it, and it runs when the director is destroyed.
        director()->addEndHook([&] { ran.push_back("added while ending"); });
    });
    // A null hook is refused with the id 0.
    EXPECT_EQ(director()->addEndHook(nullptr), 0);
    director()->removeEndHook(removed);
    app.step();
    EXPECT_TRUE(ran.empty());
    director()->end();
    app.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first after A.exitStart A.exit A.cleanup", "second"}));
    director()->end();
    app.step();
    EXPECT_EQ(ran.size(), 2u);
    Director::resetInstance();
    EXPECT_EQ(ran.back(), "added while ending");

    ran.clear();
    director()->addEndHook([&] { ran.push_back("never ended"); });
    Director::resetInstance();
    EXPECT_EQ(ran, std::vector<std::string>{"never ended"});
}

TEST_F(DirectorTest, PurgeHooksAndStacks) {
    int purged = 0;
    const int id = director()->addPurgeHook([&] { ++purged; });
    director()->purgeCachedData();
    director()->removePurgeHook(id);
    director()->purgeCachedData();
    EXPECT_EQ(purged, 1);

    Director* d = director();
    d->pushMatrix(MatrixStack::ModelView);
    d->multiplyMatrix(MatrixStack::ModelView, Mat4::translation(5, 0));
    d->multiplyMatrix(MatrixStack::ModelView, Mat4::scaling(2, 2));
    // The scaling applies first: (1, 1) becomes (2, 2), then the translation makes it (7, 2). The
    // other order would give (12, 2).
    EXPECT_TRUE(d->getMatrix(MatrixStack::ModelView).transformPoint(Vec2(1, 1)).fuzzyEquals(Vec2(7, 2), 1e-6f));
    d->popMatrix(MatrixStack::ModelView);
    d->popMatrix(MatrixStack::ModelView);  // the last one stays
    EXPECT_EQ(d->getMatrixDepth(MatrixStack::ModelView), 1u);
    EXPECT_TRUE(d->getMatrix(MatrixStack::ModelView) == Mat4::identity());
    // The 2D projection maps the window corners to clip space.
    const Mat4& p = d->getMatrix(MatrixStack::Projection);
    EXPECT_TRUE(p.transformPoint(Vec2(1363, 768)).fuzzyEquals(Vec2(1, 1), 1e-5f));
    EXPECT_TRUE(p.transformPoint(Vec2(0, 0)).fuzzyEquals(Vec2(-1, -1), 1e-5f));
}

TEST_F(DirectorTest, ForegroundEventReachesListeners) {
    int heard = 0;
    director()->getEventDispatcher()->addCustomEventListener(Director::kEventComeToForeground,
                                                             [&](EventCustom*) { ++heard; });
    director()->notifyEnterForeground();
    // No frame has run in between, so the listener was called within the notification itself.
    EXPECT_EQ(heard, 1);
}

}  // namespace
