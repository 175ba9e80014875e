// The four gauges: the fill gauges' one-way and two-way fills, states, slide-in and the automatic
// fill rate; the pointer gauge's zone timeline with its callbacks and zone sprites; the doneness
// gauge's markers and zone flags.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ProgressTimer.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/ProgressDefault.h"
#include "spare/ProgressPointer.h"
#include "spare/ProgressSpecial.h"
#include "spare/ProgressVertical.h"

using engine::Vec2;

namespace {

// Frame counts convert directly to time: 8 frames are 0.25 s and 32 are one second. Another step
// length would move the frame on which each threshold below is crossed.
constexpr double kDt = 1.0 / 32;  // exact in binary, so the timelines land on their frames

class Gauges : public sparetest::SpareGL {
protected:
    // A null gauge is recorded as a failure and returned, since ASSERT macros cannot be used in a
    // function with a return value. Callers check the pointer before using it.
    template <class T>
    T* place(T* gauge) {
        EXPECT_NE(gauge, nullptr);
        if (gauge) m_scene->addChild(gauge);
        return gauge;
    }
    void frames(int n) { m_app.step(n, kDt); }
};

TEST_F(Gauges, DefaultGaugeFillsOneWayOrTwoWays) {
    ProgressDefault* gauge = place(ProgressDefault::create(m_scene.get()));
    ASSERT_TRUE(gauge);
    int completions = 0;
    gauge->setOnProgressComplete([&] { ++completions; });
    gauge->setPercentage(40);
    frames(8);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 40);
    // The star travels 550 units over the whole bar, so 40 percent puts it at x = 220.
    EXPECT_NEAR(gauge->getProgressStar()->getPositionX(), 0.4f * 550, 0.01f);
    EXPECT_FLOAT_EQ(gauge->getProgressStar()->getPositionY(), 25);
    gauge->setPercentage(30);
    frames(8);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 40) << "the one-way form never lowers";
    // The second argument allows the gauge to go down. The half second is 16 frames, and 20 leave
    // a margin. The star ends at 0 and not at 0.3 * 550 = 165, so it does not mark the level after
    // a lowering.
    gauge->setPercentage(30, true, 0.5f);
    frames(20);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 30);
    EXPECT_FLOAT_EQ(gauge->getProgressStar()->getPositionX(), 0);
    // A duration of 0 takes effect inside the call, so no frame is stepped before the check.
    gauge->setPercentage(10, false, 0);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 10);

    // 150 is capped at 100, and getting there sets kFull and runs the callback. A count of 1 also
    // shows that the earlier stops at 40, 30 and 10 completed nothing.
    gauge->setPercentage(150);
    frames(8);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 100);
    EXPECT_EQ(gauge->getState(), ProgressDefault::kFull);
    EXPECT_EQ(completions, 1);
    gauge->setPercentage(120);
    gauge->addPercentage(5);
    frames(8);
    EXPECT_EQ(completions, 1) << "a full gauge takes no more one-way fills";
}

TEST_F(Gauges, DefaultGaugeShowsOnceAndHidesOnlyWhenFull) {
    ProgressDefault* gauge = place(ProgressDefault::create(m_scene.get()));
    ASSERT_TRUE(gauge);
    int hides = 0;
    gauge->setOnProgressHide([&] { ++hides; });
    // Hidden below the screen; "progressIn" brings it to the middle.
    XFLayer* progress = gauge->getLayout()->getSubLayer("progress");
    const float hiddenY = progress->getPositionY();
    // Half of the 768-unit design height.
    const float shownY = 384;
    EXPECT_LT(hiddenY, 0);
    gauge->showProgress(false);
    EXPECT_TRUE(gauge->isBusy());
    frames(6);
    const float midway = progress->getPositionY();
    EXPECT_GT(midway, hiddenY);
    EXPECT_LT(midway, shownY);
    gauge->showProgress(false);  // while "progressIn" plays: not started again
    // A restarted slide would put the layer back near hiddenY. Standing above midway one frame
    // later shows that the first slide simply went on.
    frames(1);
    EXPECT_GT(progress->getPositionY(), midway);
    frames(10);
    EXPECT_EQ(gauge->getState(), ProgressDefault::kShown);
    EXPECT_FALSE(gauge->isBusy());
    EXPECT_FLOAT_EQ(progress->getPositionY(), shownY);

    gauge->hideProgress();  // not full: nothing
    EXPECT_FALSE(gauge->isBusy());
    gauge->setPercentage(100);
    frames(8);
    gauge->hideProgress();
    frames(20);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(gauge->getState(), ProgressDefault::kHidden);
    // Passing true starts the gauge over. With no frame stepped yet, the percentage is already 0
    // and the layer still waits at hiddenY with the slide under way.
    gauge->showProgress(true);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0);
    EXPECT_FLOAT_EQ(progress->getPositionY(), hiddenY);
    EXPECT_TRUE(gauge->isBusy());
}

TEST_F(Gauges, VerticalGaugeFillsByRateAndByTime) {
    ProgressVertical* gauge = place(ProgressVertical::create(m_scene.get()));
    ASSERT_TRUE(gauge);
    struct RateCase {
        float asked, got;
    };
    // A rate outside the range is replaced by 0.1, not moved to the nearest limit: 2 does not
    // become 1 and -0.5 does not become 0. The value 1 itself is accepted.
    for (const RateCase& c : {RateCase{2, 0.1f}, RateCase{-0.5f, 0.1f}, RateCase{0.5f, 0.5f}, RateCase{1, 1}}) {
        gauge->setScaleRate(c.asked);
        EXPECT_FLOAT_EQ(gauge->getScaleRate(), c.got) << c.asked;
    }
    gauge->setScaleRate(ProgressVertical::kDefaultRate);

    // One second per whole bar.
    gauge->setPercentage(50);
    frames(8);
    EXPECT_NEAR(gauge->getPercentage(), 25, 0.01f);
    frames(8);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 50);
    // In this overload the flag comes before the percentage. Going from 50 down to 0 takes 16
    // frames, and the seventeenth is a margin.
    gauge->setPercentage(true, 0);
    frames(17);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0);

    // The automatic fill: the rate per frame, whatever the frame time; 20,000 frames at the
    // default rate (single-precision sums land within a few frames of it).
    int completions = 0;
    gauge->setOnProgressComplete([&] { ++completions; });
    gauge->updateProcess(1);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0) << "not running yet";
    gauge->runProcess();
    int steps = 0;
    // The update is called directly with frame times that alternate between 0.5 and 0.001 s, to
    // show that they do not matter. 100 percent in 20,000 calls is 0.005 percent a call. The limit
    // of 30,000 ends the loop if the gauge never completes.
    while (!gauge->isComplete() && steps < 30000) {
        gauge->updateProcess(steps % 2 ? 0.5f : 0.001f);
        ++steps;
    }
    EXPECT_NEAR(steps, 20000, 20);
    EXPECT_EQ(completions, 1);
    // Neither another run nor a reset revives a completed gauge: the reset empties the bar, and
    // the update after it adds nothing.
    gauge->runProcess();
    gauge->resetProgress();
    gauge->updateProcess(1);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0) << "complete for good";
}

TEST_F(Gauges, PointerCrossesItsZonesOnce) {
    ProgressPointer* gauge = place(ProgressPointer::create(m_scene.get(), "pointer", 4, 60, 80));
    ASSERT_TRUE(gauge);
    int scores = 0, completions = 0, xPoints = 0, pauses = 0;
    gauge->setOnProgressHaveScore([&] { ++scores; });
    gauge->setOnProgressComplete([&] { ++completions; });
    gauge->setOnProgressXPointFunc([&] { ++xPoints; }, 70);  // inside the zones: never reached
    // 30 percent is reached after 1.2 s, or 38.4 frames, so on frame 39. The callback runs once
    // but the pointer is not held: the later marks still fit an unbroken run of 4 s.
    gauge->setNeedPause(true);
    gauge->setNeedPausePercent(30);
    gauge->setOnProgressPause([&] { ++pauses; });
    gauge->runProgress();
    struct Mark {
        int frames;  // since the start, 32 a second
        int state;
    };
    int done = 0;
    // The pointer covers 25 percent a second. It reaches 60 at frame 76.8, 80 at 102.4 and 100 at
    // 128, so the state changes on frames 77, 103 and 128. Each pair of marks takes the frame
    // before a change and the frame of the change.
    for (const Mark& m :
         {Mark{38, 0}, Mark{39, 0}, Mark{76, 0}, Mark{77, 1}, Mark{102, 1}, Mark{103, 2}, Mark{127, 2}, Mark{128, 3}}) {
        // The marks count from the start of the run, so only the difference from the last one is
        // stepped.
        frames(m.frames - done);
        done = m.frames;
        EXPECT_EQ(gauge->getProgressState(), m.state) << "frame " << m.frames;
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(xPoints, 0);
    EXPECT_FALSE(gauge->isUpdating());
    frames(10);
    EXPECT_FLOAT_EQ(gauge->getCurPercent(), 100);
    EXPECT_FLOAT_EQ(gauge->getPointer()->getPositionX(), gauge->getEndPoint().x);

    // The zone sprites: the late zone covers good..100 of the bar, the great zone great..good.
    const float span = gauge->getEndPoint().x - 0;  // the pointer starts at x 0
    const float w = gauge->getLateZone()->getContentSize().width;
    EXPECT_NEAR(w * gauge->getLateZone()->getScaleX(), span * 0.2f, 0.01f);
    EXPECT_NEAR(w * gauge->getGreatZone()->getScaleX(), span * 0.2f, 0.01f);
    // The great zone is placed by its upper end, 80 percent of the span, and not by the 60 percent
    // where it begins. The width w is read from the late zone and used for both, so the two
    // pictures must be equally wide.
    EXPECT_NEAR(gauge->getGreatZone()->getPositionX(), span * 0.8f, 0.01f);
    EXPECT_EQ(gauge->getLateZone()->getOpacity(), 0);
}

TEST_F(Gauges, PointerXPointBelowTheZonesRunsOnce) {
    ProgressPointer* gauge = place(ProgressPointer::create(m_scene.get(), "pointer", 1, 60, 80));
    ASSERT_TRUE(gauge);
    int xPoints = 0;
    // 20 lies below the zones, which start at 60, so this point does run, unlike the 70 in the
    // test before. In a run of 1 s it is crossed on frame 7, and the 40 frames also carry the
    // pointer to its end.
    gauge->setOnProgressXPointFunc([&] { ++xPoints; }, 20);
    gauge->startUpdate();
    frames(40);
    EXPECT_EQ(xPoints, 1);
    EXPECT_EQ(gauge->getProgressState(), ProgressPointer::kClose);
}

// A pointer gauge of no time (or less) goes straight to the end on its first frame, even one
// that took no time: the pointer of ProgressPointer closes and completes once, the marker of
// ProgressSpecial stops at 100; neither is left short of the end or on a position that is not a
// number.
TEST_F(Gauges, PointerGaugesOfNoTimeGoStraightToTheEnd) {
    for (const float time : {0.0f, -1.0f}) {
        for (const double dt : {0.0, kDt}) {
            SCOPED_TRACE("time " + std::to_string(time) + ", first frame " + std::to_string(dt) + " s");
            ProgressPointer* pointer = place(ProgressPointer::create(m_scene.get(), "pointer", time, 60, 80));
            ProgressSpecial* special = place(ProgressSpecial::create(m_scene.get(), false, time));
            ASSERT_TRUE(pointer && special);
            int completions = 0;
            pointer->setOnProgressComplete([&] { ++completions; });
            pointer->runProgress();
            special->runMark(false);
            // With a time of 0 and a frame of 0 s, dividing elapsed by total time would be 0 / 0,
            // which is not a number; a negative time would give a negative share. Both gauges must
            // be at their end after this single frame.
            m_app.step(1, dt);
            EXPECT_EQ(pointer->getProgressState(), ProgressPointer::kClose);
            EXPECT_FLOAT_EQ(pointer->getCurPercent(), 100);
            EXPECT_FLOAT_EQ(pointer->getPointer()->getPositionX(), pointer->getEndPoint().x);
            EXPECT_FALSE(pointer->isUpdating());
            EXPECT_FLOAT_EQ(special->getPercent(false), 100);
            EXPECT_TRUE(special->isEnd(false));
            // The percentage is final after the first frame, but the marker's picture may still be
            // sliding. Four frames, 0.125 s, let it arrive, and they also show that the completion
            // does not repeat.
            frames(4);
            EXPECT_EQ(completions, 1);
            EXPECT_FLOAT_EQ(special->getMarkSprite(false)->getPositionX(),
                            special->getMarkSprite(false)->getSavedPosition().x + 600);
            // Both gauges are taken out so that the next combination starts without them in the
            // scene.
            pointer->removeFromParent();
            special->removeFromParent();
        }
    }
}

TEST_F(Gauges, SpecialMarkersAndTheirZones) {
    ProgressSpecial* gauge = place(ProgressSpecial::create(m_scene.get(), false, 10));
    ASSERT_TRUE(gauge);
    EXPECT_FALSE(gauge->getMarkSprite(true)->isVisible());
    // runMark(true) on a one-marker gauge starts no marker but schedules the update.
    gauge->runMark(true);
    EXPECT_TRUE(gauge->isUpdating());
    frames(32);
    EXPECT_FLOAT_EQ(gauge->getPercent(false), 0);
    gauge->runMark(false);
    frames(32);
    EXPECT_NEAR(gauge->getPercent(false), 10, 0.01f);  // 10 percent a second
    gauge->pauseMark(false);
    EXPECT_FALSE(gauge->isUpdating());
    frames(32);
    EXPECT_NEAR(gauge->getPercent(false), 10, 0.01f);

    struct Case {
        float percent;
        bool operate, notGood, halfGood, good, goodLater, burnt, end;
    };
    // Each zone includes its lower bound: half good is 50 up to 65, good is 65 up to 85, burnt
    // starts at 85 and the end at 100. The operate flag stays set from 50 on and the later-good
    // flag from 65 on, so they overlap the others. 49.9 and 84.9 test just below a bound.
    const Case cases[] = {
        {0, false, true, false, false, false, false, false},   {49.9f, false, true, false, false, false, false, false},
        {50, true, false, true, false, false, false, false},   {65, true, false, false, true, true, false, false},
        {84.9f, true, false, false, true, true, false, false}, {85, true, false, false, false, true, true, false},
        {100, true, false, false, false, true, true, true},    {120, true, false, false, false, true, true, true},
    };
    // No frame is stepped in this loop, so the flags must follow the percentage at once and not
    // the marker's sliding picture.
    for (const Case& c : cases) {
        gauge->setPercent(c.percent, false);
        EXPECT_EQ(gauge->isInOperateArea(false), c.operate) << c.percent;
        EXPECT_EQ(gauge->isInNotGoodArea(false), c.notGood) << c.percent;
        EXPECT_EQ(gauge->isInHalfGoodArea(false), c.halfGood) << c.percent;
        EXPECT_EQ(gauge->isInGoodArea(false), c.good) << c.percent;
        EXPECT_EQ(gauge->isInGoodLaterArea(false), c.goodLater) << c.percent;
        EXPECT_EQ(gauge->isInBurntArea(false), c.burnt) << c.percent;
        EXPECT_EQ(gauge->isEnd(false), c.end) << c.percent;
    }
    // setPercent(120) puts the marker at 100 with a 0.1 s slide.
    XFSprite* mark = gauge->getMarkSprite(false);
    const float endX = mark->getSavedPosition().x + 600;
    EXPECT_LT(mark->getPositionX(), endX);
    frames(4);
    EXPECT_FLOAT_EQ(mark->getPositionX(), endX);
    // The area is given as a fraction of the bar; 0.65 is the 65 percent at which the good zone
    // starts.
    EXPECT_FLOAT_EQ(gauge->getGoogArea(), 0.65f);
}

TEST_F(Gauges, SpecialTwoMarkersRunApart) {
    ProgressSpecial* gauge = place(ProgressSpecial::create(m_scene.get(), true, 10));
    ASSERT_TRUE(gauge);
    // This sets the second marker's time alone: the total time stays 10 s. After one second the
    // first marker is at 1 / 10 and the second at 1 / 2 of the bar.
    gauge->setTime(2, true);
    EXPECT_FLOAT_EQ(gauge->getTotalTime(), 10);
    gauge->runAllMark();
    frames(32);
    EXPECT_NEAR(gauge->getPercent(false), 10, 0.01f);
    EXPECT_NEAR(gauge->getPercent(true), 50, 0.01f);
    // With false the 5 percent go to both markers: 10 becomes 15 and 50 becomes 55.
    gauge->addPercent(5, false);
    EXPECT_NEAR(gauge->getPercent(false), 15, 0.01f);
    EXPECT_NEAR(gauge->getPercent(true), 55, 0.01f);
    // Two more seconds would add 100 percent to the second marker, which stops at 100 instead of
    // 155. The first only gets from 15 to 35 and so is not at its end.
    frames(64);
    EXPECT_FLOAT_EQ(gauge->getPercent(true), 100);
    EXPECT_TRUE(gauge->isEnd(true));
    EXPECT_FALSE(gauge->isEnd(false));
    gauge->pauseMark(false);
    EXPECT_TRUE(gauge->isUpdating()) << "the second marker still runs (at its end)";
    gauge->pauseMark(true);
    EXPECT_FALSE(gauge->isUpdating());
}

}  // namespace
