// Horizontal and vertical scroll layers driven by scripted touches: drags, flicks and bounces
// in free mode, page flips in page mode, damping past the ends, entries clicked versus dragged,
// pausing, page counts and empty layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFLayer.h"
#include "framework/scroll/XFScrollLayer.h"

using engine::Vec2;

namespace {

// Drives scroll layers with scripted fingers and checks where they come to rest. row() and
// column() build six entries in a window 300 long, and drag() plays one gesture whose clock time
// decides between a slow release and a flick. Frames stepped after the release let the layer
// settle, bounce or flip before its position is read. In free mode a row moves between -195 and
// 100 and a column between 100 and 395; page mode moves by whole windows of 300. Clicked entry
// numbers are gathered in `clicks`, which shows whether a gesture counted as a tap.
class ScrollFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // A 300 x 100 row at (100, 100) of six 90 x 90 entries 100 apart (content 595 wide, two pages).
    XFHScrollLayer* row(bool pageMode) {
        XFHScrollLayer* layer = XFHScrollLayer::create();
        layer->setContentSize(engine::Size(300, 100));
        layer->setPosition(100, 100);
        // Entry 5 starts at 505 and ends at 595, which gives the content width. Entries come
        // before initWithSubNodes(), which builds the list from the children already present.
        for (int i = 0; i < 6; ++i) addEntry(layer, Vec2(5 + 100.0f * i, 5), i);
        layer->setPageMode(pageMode);
        layer->initWithSubNodes(true);
        m_scene->addChild(layer);
        m_app.step();
        return layer;
    }

    // A 100 x 300 column at (100, 100), entries from the top down (content 595 high).
    XFVScrollLayer* column(bool pageMode) {
        XFVScrollLayer* layer = XFVScrollLayer::create();
        layer->setContentSize(engine::Size(100, 300));
        layer->setPosition(100, 100);
        // Entry 0 covers y 205 to 295, just below the top of the window; entry 5 starts at -295,
        // and from there to the top at 300 is 595.
        for (int i = 0; i < 6; ++i) addEntry(layer, Vec2(5, 205 - 100.0f * i), i);
        layer->setPageMode(pageMode);
        layer->initWithSubNodes(true);
        m_scene->addChild(layer);
        m_app.step();
        return layer;
    }

    void addEntry(XFLayer* parent, const Vec2& at, int number) {
        XFLayer* entry = XFLayer::create();
        entry->setContentSize(engine::Size(90, 90));
        entry->setPosition(at);
        // The number is captured by value, so each entry reports its own and not the loop's last
        // one.
        entry->setOnClick([this, number](engine::Node*, XFTouchEvent*) { clicks.push_back(number); });
        parent->addChild(entry);
    }

    // Down, one move by `delta` after `ms`, release; then `settle` seconds of frames.
    void drag(const Vec2& from, const Vec2& delta, int64_t ms, double settle = 0.5) {
        m_app.touchDown(1, from);
        // Time passes between the touch and the move, since the elapsed time decides whether the
        // release is a flick and how far it carries.
        m_app.advanceClock(ms);
        m_app.touchMove(1, from + delta);
        m_app.touchUp(1);
        // Turns seconds into frames at 60 per second, rounded: 0.5 gives 30, 0.25 gives 15, and 0
        // steps no frame, so the caller can look at the movement midway.
        m_app.step(int(settle * 60 + 0.5));
    }

    // Declared first so that it outlives the scene reference below.
    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<int> clicks;
};

}  // namespace

TEST_F(ScrollFixture, FreeReleaseFlicksByElapsedTimeAndSettles) {
    XFHScrollLayer* layer = row(false);
    // The content is 595 - 300 = 295 longer than the window, so the row can move 295 to the left
    // of its start.
    EXPECT_FLOAT_EQ(layer->getMinPosition(), 100 - 295);
    EXPECT_FLOAT_EQ(layer->getMaxPosition(), 100);
    struct Case {
        int64_t ms;
        float dx, x;
    };
    // From 100, the drag leaves the layer at 100 + dx; the flick adds (200 / ms) x dx.
    const Case cases[] = {
        {150, -40, 100 - 40 - 40},      // k 1
        {250, -40, 100 - 40},           // k 0: a move to where it is
        {100, -40, 100 - 40 - 80},      // k 2
        {10, -30, 100 - 30},            // 30 is no flick
        {300, -60, 100 - 60},           // too slow to flick
    };
    for (const Case& c : cases) {
        // Each case starts from the same place, because the expected x is counted from 100.
        layer->setPositionX(100);
        int stops = 0;
        // Refers to this pass's counter, so a new callback has to be installed before each drag.
        layer->setOnScrollStoped([&](XFScrollLayer*) { ++stops; });
        drag(Vec2(200, 150), Vec2(c.dx, 0), c.ms);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.x) << c.ms << " ms, " << c.dx;
        EXPECT_FLOAT_EQ(layer->getPositionY(), 100);
        // The stop is reported once even where the layer has no distance left to cover.
        EXPECT_EQ(stops, 1) << c.ms << " ms, " << c.dx;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollFixture, FlickPastAnEndOvershootsByFiftyThenSettles) {
    XFHScrollLayer* layer = row(false);
    // Both drags alone stay inside the range (-100 and -150); it is the flick, 20 times the
    // distance, that would carry the layer far past -195.
    for (float dx : {-200.0f, -250.0f}) {
        layer->setPositionX(100);
        // A settle time of 0 leaves the animation untouched, so the next step can stop at its
        // turning point.
        drag(Vec2(350, 150), Vec2(dx, 0), 10, 0);
        m_app.step(1, 0.09);  // with the 10 ms of the drag: the length of the way out
        EXPECT_NEAR(layer->getPositionX(), layer->getMinPosition() - 50, 1e-3) << dx;
        // 20 frames are a third of a second, enough for the way back.
        m_app.step(20);
        EXPECT_FLOAT_EQ(layer->getPositionX(), layer->getMinPosition()) << dx;
    }
    // Released beyond the start without a flick: back in 0.2 s.
    layer->setPositionX(100);
    // 400 ms is too slow for a flick, and the 15 frames that follow cover the 0.2 s return.
    drag(Vec2(150, 150), Vec2(40, 0), 400, 0.25);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 100);
}

TEST_F(ScrollFixture, DragPastAnEndIsDamped) {
    XFHScrollLayer* layer = row(false);
    layer->setPositionX(layer->getMinPosition() - 50);
    const float before = layer->getPositionX();
    m_app.touchDown(1, Vec2(200, 150));
    // The finger moves back towards the valid range, and the damping applies in this direction
    // too: -245 becomes -240.
    m_app.touchMove(1, Vec2(210, 150));
    EXPECT_FLOAT_EQ(layer->getPositionX(), before + 5) << "10 points at 50 beyond move 5";
    m_app.touchUp(1);
}

TEST_F(ScrollFixture, EntriesAreClickedByATapAndNotByADrag) {
    XFHScrollLayer* layer = row(false);
    m_app.touchDown(1, Vec2(250, 150));  // entry 1
    // No move between down and up makes this a tap. Entry 1 covers x 205 to 295 on screen while
    // the layer stands at 100.
    m_app.touchUp(1);
    m_app.step(30);
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_FLOAT_EQ(layer->getPositionX(), 100);

    drag(Vec2(250, 150), Vec2(-60, 0), 400);
    EXPECT_EQ(clicks, std::vector<int>{1}) << "a drag clicks nothing";
    EXPECT_FLOAT_EQ(layer->getPositionX(), 40);
    // The entry moved with the layer: the same screen point is now entry 2.
    m_app.touchDown(1, Vec2(250, 150));
    m_app.touchUp(1);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    // Finds the item again through its node; the tag is the entry's index.
    EXPECT_EQ(layer->getItem(layer->getItem(2)->getContentNode())->getContentNode()->getTag(), 2);
}

TEST_F(ScrollFixture, PageModeFlipsBeyondAHundredPoints) {
    // The trailing underscore keeps the local from hiding the fixture's row() method.
    XFHScrollLayer* row_ = row(true);
    ASSERT_FLOAT_EQ(row_->getPageCount(), 2);
    std::vector<std::pair<int, int>> changes;
    row_->setOnPageChange([&](engine::Node*, int current, int previous) { changes.push_back({current, previous}); });
    // The limit itself doesn't flip: the layer returns, and no page change is reported, as the
    // list of changes below shows.
    drag(Vec2(350, 150), Vec2(-100, 0), 400);
    EXPECT_FLOAT_EQ(row_->getCurrentPage(), 0) << "exactly 100 shows the page again";
    EXPECT_FLOAT_EQ(row_->getPositionX(), 100);
    drag(Vec2(350, 150), Vec2(-150, 0), 400);
    EXPECT_FLOAT_EQ(row_->getCurrentPage(), 1);
    // Pages sit a whole window apart, so page 1 rests at -200, although free mode would stop this
    // row at -195.
    EXPECT_FLOAT_EQ(row_->getPositionX(), 100 - 300);
    drag(Vec2(150, 150), Vec2(150, 0), 400);
    EXPECT_FLOAT_EQ(row_->getCurrentPage(), 0);
    // Pairs hold the current page first, then the previous one.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));
    // The column overlaps the row's area, so the row leaves before the column is touched.
    row_->removeFromParent();

    XFVScrollLayer* col = column(true);
    ASSERT_FLOAT_EQ(col->getPageCount(), 2);
    drag(Vec2(150, 150), Vec2(0, 150), 400);
    EXPECT_FLOAT_EQ(col->getCurrentPage(), 1) << "up scrolls on";
    EXPECT_FLOAT_EQ(col->getPositionY(), 100 + 300);
    drag(Vec2(150, 350), Vec2(0, -150), 400);
    EXPECT_FLOAT_EQ(col->getCurrentPage(), 0) << "down goes back";
    EXPECT_FLOAT_EQ(col->getPositionY(), 100);
}

TEST_F(ScrollFixture, ShowPageClampsOrWrapsAndLastShowsTheEnd) {
    XFHScrollLayer* layer = row(true);
    layer->showPage(-1, true, false);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 0);
    layer->showPage(5, true, false);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 1);
    // From here an index outside the pages wraps round instead of being clamped; with two pages,
    // -1 becomes 1 and 2 becomes 0.
    layer->setIsPageScrollAni(false);
    layer->showPage(-1, true, false);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 1) << "wraps to the last page";
    layer->showPage(2, true, false);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 0) << "wraps to the first page";

    XFVScrollLayer* col = column(false);
    col->showLast(false, false);
    // For a column the end of the content is at the maximum position, since it scrolls by moving
    // up.
    EXPECT_FLOAT_EQ(col->getPositionY(), col->getMaxPosition());
    EXPECT_FLOAT_EQ(col->getMaxPosition(), 100 + 295);
}

TEST_F(ScrollFixture, FreeColumnScrollsUpAndBouncesAtTheTop) {
    XFVScrollLayer* layer = column(false);
    drag(Vec2(150, 150), Vec2(0, 80), 400);
    EXPECT_FLOAT_EQ(layer->getPositionY(), 180);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 100);
    // 120 points down from 180 would pass the start at 100, so the release has to bring the layer
    // back.
    drag(Vec2(150, 250), Vec2(0, -120), 400, 0.25);
    EXPECT_FLOAT_EQ(layer->getPositionY(), 100) << "back to the start";
    // Entry 0 covers y 305 to 395 only when the layer is back at 100, so the click also confirms
    // the position.
    m_app.touchDown(1, Vec2(150, 350));  // the first entry, at the top
    m_app.touchUp(1);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(ScrollFixture, PausedLayerNeitherDragsNorSettlesUntilResumed) {
    XFHScrollLayer* layer = row(false);
    layer->pauseScroll();
    EXPECT_TRUE(layer->isScrollPaused());
    drag(Vec2(200, 150), Vec2(-50, 0), 400);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 100);
    layer->resumeScroll();
    EXPECT_TRUE(layer->isScrollPaused()) << "resumes 0.1 s later";
    // 8 frames take about 0.13 s, just over the delay of 0.1 s.
    m_app.step(8);
    EXPECT_FALSE(layer->isScrollPaused());
    drag(Vec2(200, 150), Vec2(-50, 0), 400);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 50);
}

TEST_F(ScrollFixture, ALayerPausedDuringADragStaysWhereItIs) {
    XFVScrollLayer* layer = column(false);
    m_app.touchDown(1, Vec2(150, 250));
    m_app.touchMove(1, Vec2(150, 240));
    // Taken after the first move, so that the drag is under way when the pause arrives.
    const Vec2 before = layer->getPosition();
    layer->pauseScroll();
    m_app.touchMove(1, Vec2(-300, 200));
    m_app.touchMove(1, Vec2(-400, 150));
    EXPECT_EQ(layer->getPosition(), before) << "the paused list does not jump to the finger";
    m_app.touchUp(1);
    m_app.step(30);
    EXPECT_EQ(layer->getPosition(), before);
}

TEST_F(ScrollFixture, PageCountRoundsUpOnlyPastFivePercent) {
    struct Case {
        float contentWidth, pages;
    };
    // Five percent of a 300 wide page is 15 points. 612 is 12 over two pages and stays at 2, 618
    // is 18 over and becomes 3, and 14 is too little for even one page.
    for (const Case& c : {Case{612, 2}, Case{618, 3}, Case{14, 0}, Case{300, 1}}) {
        XFHScrollLayer* layer = XFHScrollLayer::create();
        layer->setContentSize(engine::Size(300, 100));
        XFLayer* entry = XFLayer::create();
        entry->setContentSize(engine::Size(c.contentWidth, 10));
        layer->addChild(entry);
        layer->initWithSubNodes(false);
        EXPECT_FLOAT_EQ(layer->getPageCount(), c.pages) << c.contentWidth;
    }
}

TEST_F(ScrollFixture, EmptyLayersStayPut) {
    for (bool horizontal : {true, false}) {
        // The casts give both branches one common type, which the conditional operator needs.
        XFScrollLayer* layer = horizontal ? static_cast<XFScrollLayer*>(XFHScrollLayer::create())
                                          : static_cast<XFScrollLayer*>(XFVScrollLayer::create());
        layer->setContentSize(engine::Size(300, 300));
        layer->setPosition(100, 100);
        layer->initWithSubNodes(true);
        m_scene->addChild(layer);
        m_app.step();
        // Covers a page before, at and after the only position an empty layer has.
        for (float page : {-1.0f, 0.0f, 1.0f}) layer->showPage(page, true, true);
        drag(Vec2(200, 200), Vec2(-60, -60), 100);
        EXPECT_EQ(layer->getPosition(), Vec2(100, 100));
        EXPECT_EQ(layer->getCurrentPageFirstItem(), nullptr);
        // An index without an entry gives null, so callers must test the result.
        EXPECT_EQ(layer->getItem(3), nullptr);
        layer->removeFromParent();
    }
}
