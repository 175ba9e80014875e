/*
 * Checks how a View maps frame pixels to design units and back, how touches given in pixels reach
 * the dispatcher, and the launch, background and foreground calls of Application. Pixels count y
 * down from the top edge, while design units count it up from the bottom, so the frame's pixel (0,
 * 0) lies at the top of the visible design area. The View tests make a View directly where
 * geometry is enough; tests that need a director run inside a HeadlessApp.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/View.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

// The expected values in the tables are rounded decimals, so they are compared with a tolerance.
bool near(const Vec2& a, const Vec2& b, float tol = 0.01f) { return a.fuzzyEquals(b, tol); }
bool near(const Size& a, const Size& b, float tol = 0.01f) {
    return std::fabs(a.width - b.width) <= tol && std::fabs(a.height - b.height) <= tol;
}

TEST(View, ResolutionPolicyTable) {
    // FixedHeight scales by height and widens the window: 1080 / 768 = 1.40625 and 2400 / 1.40625
    // = 1706.667. NoBorder takes the larger of the two ratios and cuts what sticks out evenly on
    // both sides. For 1920 by 1080 the scale is 1920 / 1363 = 1.40866, so 1080 / 1.40866 =
    // 766.6875 rows are visible and the origin is (768 - 766.6875) / 2 = 0.65625. In pixels the
    // viewport starts at -0.65625 * 1.40866 = -0.9244.
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        float scale;
        Size window, visible;
        Vec2 origin;
        Rect viewport;
        Vec2 topLeft, bottomRight;  // frame corners in design units
    } cases[] = {
        {{2400, 1080},
         ResolutionPolicy::FixedHeight,
         1080.f / 768,
         {1706.667f, 768},
         {1706.667f, 768},
         {0, 0},
         {0, 0, 2400, 1080},
         {0, 768},
         {1706.667f, 0}},
        // 2:1 is wide: the full height, a wider window.
        {{1536, 768},
         ResolutionPolicy::FixedHeight,
         1,
         {1536, 768},
         {1536, 768},
         {0, 0},
         {0, 0, 1536, 768},
         {0, 768},
         {1536, 0}},
        // Exactly 16:9 is not wide: no-border, scale by width, 1.3125 design rows cut in total.
        {{1920, 1080},
         ResolutionPolicy::NoBorder,
         1920.f / 1363,
         {1363, 768},
         {1363, 766.6875f},
         {0, 0.65625f},
         {0, -0.9244f, 1920, 1081.849f},
         {0, 767.34375f},
         {1363, 0.65625f}},
        {{1024, 768},
         ResolutionPolicy::NoBorder,
         1,
         {1363, 768},
         {1024, 768},
         {169.5f, 0},
         {-169.5f, 0, 1363, 768},
         {169.5f, 768},
         {1193.5f, 0}},
        {{1363, 768},
         ResolutionPolicy::NoBorder,
         1,
         {1363, 768},
         {1363, 768},
         {0, 0},
         {0, 0, 1363, 768},
         {0, 768},
         {1363, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<View> view = View::create(c.frame);
        // The policy is derived from the frame's shape alone: 2:1 counts as wide and 16:9 does
        // not.
        const ResolutionPolicy policy = View::policyForFrame(c.frame);
        EXPECT_EQ(policy, c.policy) << c.frame.width;
        view->setDesignResolutionSize(Size(1363, 768), policy);
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-5f) << c.frame.width;
        EXPECT_NEAR(view->getScaleY(), c.scale, 1e-5f) << c.frame.width;
        EXPECT_TRUE(near(view->getWindowSize(), c.window)) << c.frame.width;
        EXPECT_TRUE(near(view->getVisibleSize(), c.visible)) << c.frame.width;
        EXPECT_TRUE(near(view->getVisibleOrigin(), c.origin)) << c.frame.width;
        const Rect& vp = view->getViewportRect();
        EXPECT_TRUE(near(vp.origin, c.viewport.origin) && near(vp.size, c.viewport.size)) << c.frame.width;
        EXPECT_TRUE(near(view->convertToDesign(Vec2(0, 0)), c.topLeft)) << c.frame.width;
        EXPECT_TRUE(near(view->convertToDesign(Vec2(c.frame.width, c.frame.height)), c.bottomRight)) << c.frame.width;
        // Goes the other way from the check on the top left corner: the same design point has to
        // land on pixel (0, 0).
        EXPECT_TRUE(near(view->convertToWindowPixels(c.topLeft), Vec2(0, 0))) << c.frame.width;
    }
    // Portrait frames use the same rule on the long side.
    EXPECT_EQ(View::policyForFrame(Size(1080, 2400)), ResolutionPolicy::FixedHeight);
    AutoreleasePool::drain();
}

TEST(View, SetViewportTakesDesignUnits) {
    RefPtr<View> view = View::create(Size(1024, 768));
    view->setDesignResolutionSize(Size(1363, 768), ResolutionPolicy::NoBorder);
    // At scale 1 the left 169.5 design units are cut off, so design x 169.5 is pixel 0. The call
    // returns the rectangle in pixels.
    const Rect px = view->setViewport(169.5f, 0, 1024, 768);
    EXPECT_TRUE(near(px.origin, Vec2(0, 0)) && near(px.size, Size(1024, 768)));
    EXPECT_EQ(view->getCurrentViewport(), px);
    // The test's own reference goes first, so that draining the pool can free the View here and
    // not in a later test.
    view.reset();
    AutoreleasePool::drain();
}

TEST(View, BadSizesAreRefused) {
    // A frame without area gives no View at all.
    EXPECT_EQ(View::create(Size(0, 768)), nullptr);
    RefPtr<View> view = View::create(Size(800, 600));
    // A refused size changes nothing: the View keeps the frame it was created with.
    view->setFrameSize(Size(-1, 5));
    view->setDesignResolutionSize(Size(0, 0), ResolutionPolicy::NoBorder);
    EXPECT_EQ(view->getFrameSize(), Size(800, 600));
    // No design size has been accepted yet, so the design resolution is still the frame size.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800, 600));
    view.reset();
    AutoreleasePool::drain();
}

TEST(View, TouchesReachTheDispatcherInDesignUnitsAndStayInDownOrder) {
    HeadlessApp::Options options;
    options.frame = Size(1024, 768);
    HeadlessApp app(options);
    std::vector<std::pair<int, Vec2>> began;
    std::vector<int> ended;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // The comma expression records the touch and then returns true, which claims it so that
    // onTouchEnded is called for it later.
    listener->onTouchBegan = [&](Touch* t, Event*) { return began.emplace_back(t->getId(), t->getLocation()), true; };
    listener->onTouchEnded = [&](Touch* t, Event*) { ended.push_back(t->getId()); };
    ASSERT_TRUE(app.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1));

    View* view = app.view();
    // The lowest pixel row is design y 0. The scale is 1 and 169.5 units are cut off at the left,
    // so this arrives as (169.5, 0).
    view->handleTouchesBegin({5}, {Vec2(0, 768)});  // bottom-left pixel
    // touchDown takes design units, unlike handleTouchesBegin: (600, 300) reaches the listener
    // unchanged.
    app.touchDown(9, Vec2(600, 300));
    view->handleTouchesBegin({5}, {Vec2(10, 10)});  // already down: skipped
    ASSERT_EQ(began.size(), 2u);
    EXPECT_TRUE(near(began[0].second, Vec2(169.5f, 0)));
    EXPECT_TRUE(near(began[1].second, Vec2(600, 300)));
    std::vector<int> down;
    for (Touch* t : view->touchesDown()) down.push_back(t->getId());
    // Listed in the order the fingers went down; the repeated 5 neither moved nor doubled its
    // entry.
    EXPECT_EQ(down, (std::vector<int>{5, 9}));

    app.touchUp(5);
    view->handleTouchesEnd({42}, {Vec2(1, 1)});  // never went down: skipped
    // Only touch 5 is reported as ended. Touch 9 stays down and is now the first in the list.
    EXPECT_EQ(ended, std::vector<int>{5});
    ASSERT_EQ(view->touchesDown().size(), 1u);
    EXPECT_EQ(view->touchesDown()[0]->getId(), 9);
}

TEST(Application, LanguageFromTheLocale) {
    // The encoding after the dot may be missing, and so may the country, as in "pt". "C" and the
    // empty text fall back to English.
    struct Case {
        const char* locale;
        int language;
    } cases[] = {{"zh_CN.UTF-8", kLanguageChinese}, {"en_US", kLanguageEnglish}, {"ar_SA.UTF-8", kLanguageArabic},
                 {"pt", kLanguagePortuguese},       {"C", kLanguageEnglish},     {"", kLanguageEnglish}};
    for (const Case& c : cases) EXPECT_EQ(Application::languageFromLocale(c.locale), c.language) << c.locale;
    // The override takes the place of whatever the locale would give.
    Application::setLanguageOverride(kLanguageKorean);
    EXPECT_EQ(Application::currentLanguage(), kLanguageKorean);
    Application::setLanguageOverride(-1);
}

TEST(Application, LaunchesOnceAndReturnsToTheForegroundWithTheEvent) {
    HeadlessApp harness;
    struct App : Application {
        std::vector<std::string> calls;
        bool applicationDidFinishLaunching() override { return calls.push_back("launch"), true; }
        void applicationDidEnterBackground() override { calls.push_back("background"); }
        void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    } app;
    // Constructing an Application is enough to make it the one that getInstance returns.
    EXPECT_EQ(Application::getInstance(), &app);
    // The listener writes to the same list as the overrides, so the order between event and
    // callback can be compared.
    harness.director()->getEventDispatcher()->addCustomEventListener(
        Director::kEventComeToForeground, [&](EventCustom*) { app.calls.push_back("event"); });
    EXPECT_TRUE(app.launch());
    // A second launch returns false and does not call applicationDidFinishLaunching again: the
    // list below has one "launch".
    EXPECT_FALSE(app.launch());
    app.enterBackground();
    app.enterForeground();
    // On the way back the event goes out before applicationWillEnterForeground runs.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "event", "foreground"}));
    // App does not override the attributes, so these are the defaults of Application.
    const GLContextAttrs attrs = app.glContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

}  // namespace
