// The grooming step kinds on the kit's test layout with headless GL: erase and paint measured by
// pixel counts, the soap grid's rules, the timed fade, the comb's 128 moves; and the tool helpers:
// a stroke over one region of a shared step, the clipper's two sounds, a tool's animation
// repeated while held, a tool taken out of its store.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/kit/ChoiceStep.h"
#include "grooming/kit/CombStep.h"
#include "grooming/kit/HeldLoop.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/RazorSound.h"
#include "grooming/kit/RegionSet.h"
#include "grooming/kit/SceneParts.h"
#include "grooming/kit/SoapStep.h"
#include "grooming/kit/TapStep.h"
#include "grooming/kit/TimedStep.h"
#include "grooming/kit/ToolStore.h"
#include "scene/mask/MaskRenderUtils.h"
#include "services/Common.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Node;
using engine::Vec2;

class StepKindsGL : public GameFixture {
protected:
    StepKindsGL() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        engine::Scene* scene = engine::Scene::create();
        layout = XFLayerJson::create("test/json/kit_scene.json");
        ASSERT_NE(layout, nullptr);
        layout->setIgnoreAnchorPointForPosition(false);
        layout->setAnchorPoint(Vec2(0.5f, 0.5f));
        const engine::Size win = app.director()->getWinSize();
        layout->setPosition(Vec2(win.width / 2, win.height / 2));
        scene->addChild(layout);
        app.director()->runWithScene(scene);
        app.step();
    }
    XFSprite* sprite(const char* name) const { return layout->getSubSprite(name); }
    // Sounds on the virtual audio backend, so that they end as their files do on the stepped clock.
    static void useVirtualAudio() {
        engine::AudioEngine::end();
        ASSERT_TRUE(engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>()));
    }
    void TearDown() override {
        Common::sound.stopAllSounds();
        GameFixture::TearDown();
    }
    // A working point (24 x 24, like a tool's "touch_node") at a world point.
    engine::Node* pointAt(const Vec2& world) {
        if (!point) {
            point = XFLayer::create();
            point->setContentSize(engine::Size(24, 24));
            point->setIgnoreAnchorPointForPosition(false);
            point->setAnchorPoint(Vec2(0.5f, 0.5f));
            layout->addChild(point);
        }
        point->setPosition(layout->convertToNodeSpace(world));
        return point;
    }
    // A sprite of w x h opaque pixels drawn into the step's canvas at its lower-left corner
    // `corner` (canvas space): exactly those pixels are stroked.
    void strokeBlock(MaskStep& step, float x, float y, int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ASSERT_TRUE(image->initWithRawData(w, h, pixels.data(), false));
        const std::string file = app.writableFolder() + "block" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        ASSERT_TRUE(image->saveToFile(file));
        XFSprite* block = XFSprite::create(file);
        block->setAnchorPoint(Vec2(0, 0));
        step.canvas()->beginDraw();
        step.canvas()->drawSprite(block, Vec2(x, y));
        step.canvas()->endDraw();
        if (step.kind() == MaskStep::Kind::Erase) {
            MaskRenderUtils::RQrender(step.texture(), step.canvas(), step.rect());
        } else {
            MaskRenderUtils::RQrender(step.texture(), step.canvas(), step.target(), step.rect());
        }
    }

    engine::HeadlessApp app;
    XFLayerJson* layout = nullptr;
    engine::Node* point = nullptr;
};

TEST_F(StepKindsGL, EraseProgressIsOneMinusRemainingOverInitialWithTheBoundaryIncluded) {
    MaskStep step;
    ASSERT_TRUE(step.setUp(MaskStep::Kind::Erase, sprite("target_erase"), 4));
    EXPECT_EQ(step.initialCount(), 400);
    EXPECT_FALSE(sprite("target_erase")->isVisible());
    ASSERT_NE(step.textureSprite(), nullptr);
    EXPECT_TRUE(step.textureSprite()->isVisible());
    EXPECT_FLOAT_EQ(step.progress(), 0);

    strokeBlock(step, 0, 0, 10, 20);  // the left half
    EXPECT_FLOAT_EQ(step.progress(), 0.5f);
    EXPECT_FALSE(step.reached(0.9f));
    strokeBlock(step, 0, 0, 17, 20);  // 340 of 400: 0.85
    EXPECT_FALSE(step.reached(0.9f));
    strokeBlock(step, 0, 0, 18, 20);  // 360 of 400: exactly the threshold counts
    EXPECT_EQ(MaskRenderUtils::getNotAlphaPixelCount(step.texture()), 40);
    EXPECT_TRUE(step.reached(0.9f)) << step.progress();
}

TEST_F(StepKindsGL, PaintShowsTheRegionOnlyInsideItsShape) {
    MaskStep step;
    XFSprite* region = sprite("target_paint");
    ASSERT_TRUE(step.setUp(MaskStep::Kind::Paint, region, 0));
    const int initial = step.initialCount();
    EXPECT_GT(initial, 1000);
    EXPECT_LT(initial, 40 * 40);  // a disc, not its box
    EXPECT_FLOAT_EQ(step.progress(), 0);
    strokeBlock(step, 0, 0, 40, 40);  // the whole box
    EXPECT_FLOAT_EQ(step.progress(), 1.0f);
    // The corner outside the disc stayed empty.
    engine::RefPtr<engine::Image> image(step.texture()->newImage(false));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->data()[3], 0);
}

// A paint step whose colour is picked while painting: strokes reveal the source given last, the
// regions of one tool sum their counts, and a cleared step starts again from nothing.
TEST_F(StepKindsGL, APaintSourceChangesWhatStrokesRevealAndClearStartsAfresh) {
    MaskStep paint;
    XFSprite* region = sprite("target_paint");
    ASSERT_TRUE(paint.setUp(MaskStep::Kind::Paint, region, 0));
    XFSprite* red = XFSprite::create("test/kit/erase.png");  // pink, over the disc's middle
    red->setPosition(region->getPosition());
    red->setVisible(false);
    region->getParent()->addChild(red);
    paint.setPaintSource(red);
    const engine::Rect box = scripted::worldBox(paint.textureSprite());
    const Vec2 centre(box.getMidX(), box.getMidY());
    paint.begin(centre - Vec2(10, 0));
    for (int i = 0; i <= 10; ++i) paint.move(centre + Vec2(2.0f * i - 10, 0));
    paint.end(centre + Vec2(10, 0));
    ASSERT_GT(paint.count(), 50);
    engine::RefPtr<engine::Image> image(paint.texture()->newImage(false));
    const size_t middle = (static_cast<size_t>(image->height() / 2) * image->width() + image->width() / 2) * 4;
    EXPECT_GT(image->data()[middle], 200);  // the source's pink, not the region's blue

    MaskStep erase;
    ASSERT_TRUE(erase.setUp(MaskStep::Kind::Erase, sprite("target_erase"), 4));
    EXPECT_FLOAT_EQ(MaskStep::progressOf({&paint}), paint.progress());
    EXPECT_FLOAT_EQ(MaskStep::progressOf({&erase}), 0);
    EXPECT_LT(MaskStep::progressOf({}), 0);
    MaskStep notSetUp;
    EXPECT_LT(MaskStep::progressOf({&paint, &notSetUp}), 0);

    paint.clear();
    EXPECT_EQ(paint.count(), 0);
    EXPECT_FLOAT_EQ(paint.progress(), 0);
}

TEST_F(StepKindsGL, AnUnmeasurableStepNeverFinishesAndLogsOnce) {
    const size_t lines = app.logLines("XFUtils").size();
    MaskStep notSetUp;
    EXPECT_LT(notSetUp.progress(), 0);
    EXPECT_FALSE(notSetUp.reached(0));
    for (int i = 0; i < 3; ++i) {
        notSetUp.progress();
        notSetUp.reached(0);
    }
    EXPECT_EQ(app.logLines("XFUtils").size(), lines + 1) << "one line for the step however often it is asked";
}

TEST_F(StepKindsGL, TheSoapGridCountsBodyCellsOnceAndSkipsWhatItMust) {
    SoapStep soap;
    XFSprite* mask = sprite("soap_mask");
    ASSERT_TRUE(soap.setUp(mask, layout, 5));
    EXPECT_FALSE(mask->isVisible());
    // The top-left 60 x 60 of the 150 x 150 mask is transparent: 6 x 6 cells of 10 x 10.
    EXPECT_EQ(soap.bodyCells(), 225 - 36);
    auto at = [&](float x, float y) { return mask->convertToWorldSpace(Vec2(x, y)); };
    struct Case {
        const char* what;
        Vec2 local;
        bool bubble;
        int visited;
    };
    const Case cases[] = {
        {"a body cell", Vec2(105, 25), true, 1},
        {"closer than the square root of 5", Vec2(106, 26), false, 1},
        {"the square root of 5 away", Vec2(107, 26), true, 1},
        {"outside the mask", Vec2(-1, 25), false, 1},
        {"a transparent cell", Vec2(5, 145), false, 1},
        {"a revisit of a counted cell", Vec2(101, 21), true, 1},
        {"the right edge counts in the edge cell", Vec2(150, 0), true, 2},
    };
    for (const Case& c : cases) {
        const int before = soap.bubbleCount();
        EXPECT_EQ(soap.addBubble(at(c.local.x, c.local.y), nullptr), c.bubble) << c.what;
        EXPECT_EQ(soap.bubbleCount(), before + (c.bubble ? 1 : 0)) << c.what;
        EXPECT_NEAR(soap.progress(), c.visited / static_cast<float>(soap.bodyCells()), 1e-6) << c.what;
    }
    EXPECT_EQ(soap.grid()[14], 1);
    EXPECT_EQ(soap.grid()[15], 0);
    EXPECT_EQ(soap.bubbleLayer()->getChildrenCount(), 4u);

    // The rinse takes the bubbles inside the washing part while it overlaps the wash area.
    engine::Node* area = layout->getSubLayer("wash_area");
    app.step(30);
    EXPECT_EQ(soap.wash(area, area), 4);
    EXPECT_EQ(soap.bubbleCount(), 0);
    app.step(30);
    EXPECT_EQ(soap.bubbleLayer()->getChildrenCount(), 0u);
}

TEST_F(StepKindsGL, ASoapMaskWithoutBodyCellsNeverFinishes) {
    SoapStep soap;
    XFSprite* clear = XFSprite::create("base/none.png");
    layout->addChild(clear);
    ASSERT_TRUE(soap.setUp(clear, layout, 1));
    EXPECT_EQ(soap.bodyCells(), 0);
    EXPECT_LT(soap.progress(), 0);
    EXPECT_FALSE(soap.reached(0));
}

TEST_F(StepKindsGL, TheTimedFadeIsHalfWayAfterOneSecondAndDoneAboveOneNinetyNine) {
    XFSprite* dry = sprite("fur_dry");
    XFSprite* wet = sprite("fur_wet");
    dry->setOpacity(0);
    TimedStep timed;
    timed.setUp(dry, {wet});
    // Not working: nothing runs.
    EXPECT_FALSE(timed.update(1.0f / 60, dry));
    EXPECT_EQ(dry->getOpacity(), 0);
    timed.setWorking(true);
    int frames = 0;
    for (; frames < 60; ++frames) ASSERT_FALSE(timed.update(1.0f / 60, dry));
    EXPECT_TRUE(dry->isVisible());
    EXPECT_EQ(dry->getOpacity(), 127);
    EXPECT_EQ(wet->getOpacity(), 128);
    bool reached = false;
    for (; frames < 200 && !reached; ++frames) reached = timed.update(1.0f / 60, dry);
    EXPECT_TRUE(reached);
    EXPECT_EQ(frames, 95);  // the first frame above 199: 95 / 60 s × 127.5
    EXPECT_EQ(dry->getOpacity(), 255);
    EXPECT_FALSE(timed.update(1.0f / 60, dry)) << "reached once";
    app.step(8);
    EXPECT_EQ(wet->getOpacity(), 0);
}

TEST_F(StepKindsGL, AStepTextureFadesOnlyAfterItsDelay) {
    MaskStep step;
    ASSERT_TRUE(step.setUp(MaskStep::Kind::Erase, sprite("target_erase"), 4));
    Node* shown = step.textureSprite();
    ASSERT_NE(shown, nullptr);
    kit::fadeTexture(step, 0.5f, 1.0f);
    app.step(54);  // 0.9 s: still waiting
    EXPECT_EQ(shown->getOpacity(), 255);
    app.step(21);  // 1.25 s: half faded
    EXPECT_NEAR(shown->getOpacity(), 128, 10);
    app.step(20);  // past 1.5 s
    EXPECT_EQ(shown->getOpacity(), 0);
    EXPECT_TRUE(shown->isCascadeOpacityEnabled());
}

// A timed step told to wait for full opacity is reached at 255 (2 s of work), not above 199.
TEST_F(StepKindsGL, ATimedStepCanWaitForFullOpacity) {
    XFSprite* dry = sprite("fur_dry");
    dry->setOpacity(0);
    TimedStep timed;
    timed.setUp(dry);
    timed.setDoneAbove(254);
    int frames = 0;
    bool reached = false;
    for (; frames < 200 && !reached; ++frames) reached = timed.advance(1.0f / 60);
    EXPECT_TRUE(reached);
    // 2 s of 1/60 s frames: the float sum may need the 121st frame to pass 2.0.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_NEAR(timed.seconds(), 2.0f, 0.02f);
    EXPECT_EQ(dry->getOpacity(), 255);
}

// A choice kept after its drop leaves the copy where it lies (the scene owns it now) and the item
// hidden; nothing is left to keep afterwards.
TEST_F(StepKindsGL, AKeptChoiceLeavesItsCopyWhereItLies) {
    ChoiceStep choice;
    XFSprite* item = sprite("target_paint");
    item->setTag(2);
    ASSERT_TRUE(choice.beginDrag(item, layout, 999, scripted::worldOf(item) + Vec2(40, 0)));
    Node* copy = choice.copy();
    ASSERT_NE(copy, nullptr);
    app.step(10);
    EXPECT_EQ(choice.keep(), copy);
    EXPECT_FALSE(choice.isDragging());
    EXPECT_EQ(choice.chosen(), 3);
    EXPECT_FALSE(item->isVisible());
    app.step(30);
    EXPECT_EQ(copy->getParent(), layout);
    EXPECT_EQ(copy->getOpacity(), 255) << "a kept copy does not fade";
    EXPECT_EQ(choice.keep(), nullptr);
}

// An erase step reset after strokes has its whole target again; a cut-out block is gone.
TEST_F(StepKindsGL, AnEraseStepResetDrawsItsTargetAgain) {
    MaskStep erase;
    ASSERT_TRUE(erase.setUp(MaskStep::Kind::Erase, sprite("target_erase"), 4));
    strokeBlock(erase, 0, 0, 10, 20);
    ASSERT_LT(erase.count(), erase.initialCount());
    erase.reset();
    EXPECT_EQ(erase.count(), erase.initialCount());
    EXPECT_FLOAT_EQ(erase.progress(), 0);
    EXPECT_FALSE(sprite("target_erase")->isVisible()) << "the target stays hidden";
    MaskStep paint;
    ASSERT_TRUE(paint.setUp(MaskStep::Kind::Paint, sprite("target_paint"), 0));
    strokeBlock(paint, 0, 0, 10, 10);
    paint.reset();
    EXPECT_EQ(paint.count(), 0) << "a paint step starts from nothing";
}

TEST_F(StepKindsGL, OneHundredTwentyEightCombMovesMakeTheStyleOpaque) {
    XFSprite* style = sprite("style");
    XFSprite* old = sprite("fur_old");
    CombStep comb;
    comb.setUp(style, old);
    CombStep::Result first = comb.combOnce();
    EXPECT_TRUE(first.first);
    EXPECT_EQ(style->getOpacity(), 2);
    for (int i = 2; i <= 127; ++i) ASSERT_FALSE(comb.combOnce().reached) << i;
    EXPECT_EQ(style->getOpacity(), 254);
    EXPECT_EQ(old->getOpacity(), 1);
    EXPECT_TRUE(comb.combOnce().reached);
    EXPECT_EQ(style->getOpacity(), 255);
    EXPECT_EQ(old->getOpacity(), 0);
    EXPECT_FALSE(comb.combOnce().combed);
    // Away from the head nothing is combed.
    CombStep other;
    other.setUp(old, nullptr);
    EXPECT_FALSE(other.comb(sprite("target_erase"), layout->getSubLayer("head_area"), Vec2(1, 1)).combed);
}

TEST_F(StepKindsGL, ARegionTakesTheStrokeOnlyWhileThePointIsOverItAndBeginsAfreshOnComingBack) {
    MaskStep region;
    XFSprite* target = layout->getSubSprite("fur_old");  // 60 x 60
    ASSERT_TRUE(region.setUp(MaskStep::Kind::Erase, target, 0.25f));  // a 6-point pen
    const engine::Rect box = scripted::worldBox(target);
    const float y = box.getMidY();
    region.begin(Vec2(box.getMinX() - 100, y));

    // Far from the region: no stroke, nothing drawing.
    EXPECT_FALSE(RegionSet::moveOverRegion(region, pointAt(Vec2(box.getMinX() - 100, y)), Vec2(1, 1), Vec2(1, 1)));
    EXPECT_FALSE(region.canvas()->isTouchDrawing());
    // Over its left edge, then away, then back over its right edge: the middle stays.
    for (float x = box.getMinX() + 4; x <= box.getMinX() + 14; x += 2)
        EXPECT_TRUE(RegionSet::moveOverRegion(region, pointAt(Vec2(x, y)), Vec2(1, 1), Vec2(1, 1)));
    EXPECT_TRUE(region.canvas()->isTouchDrawing());
    const float left = region.progress();
    EXPECT_GT(left, 0.0f);
    EXPECT_FALSE(
        RegionSet::moveOverRegion(region, pointAt(Vec2(box.getMidX(), box.getMaxY() + 60)), Vec2(1, 1), Vec2(1, 1)));
    EXPECT_FALSE(region.canvas()->isTouchDrawing());
    for (float x = box.getMaxX() - 14; x <= box.getMaxX() - 4; x += 2)
        EXPECT_TRUE(RegionSet::moveOverRegion(region, pointAt(Vec2(x, y)), Vec2(1, 1), Vec2(1, 1)));
    // The right stroke cuts about what the left one did; a streak across the middle would cut
    // several times more.
    const float right = region.progress() - left;
    EXPECT_GT(right, 0.0f);
    EXPECT_LT(right, 2 * left) << "no streak joins the two strokes across the middle";
}

TEST_F(StepKindsGL, TheClipperHumsAwayFromTheFurAndBuzzesOverIt) {
    useVirtualAudio();
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "buzz looping" : "buzz once");
        RazorSound razor(looping);
        razor.grab();
        EXPECT_TRUE(Common::sound.isPlaying(RazorSound::kIdle));
        EXPECT_FALSE(Common::sound.isPlaying(RazorSound::kAction));
        razor.over(true);
        EXPECT_TRUE(Common::sound.isPlaying(RazorSound::kAction));
        EXPECT_TRUE(Common::sound.isPlaying(RazorSound::kIdle)) << "the hum goes on under the buzz";
        // Past the longest buzz file (2.6 s): only a looping buzz still sounds.
        app.step(200);
        EXPECT_EQ(Common::sound.isPlaying(RazorSound::kAction), looping);
        razor.over(false);
        EXPECT_FALSE(Common::sound.isPlaying(RazorSound::kAction));
        EXPECT_TRUE(Common::sound.isPlaying(RazorSound::kIdle));
        razor.release();
        EXPECT_FALSE(Common::sound.isPlaying(RazorSound::kIdle));
        EXPECT_FALSE(Common::sound.isPlaying(RazorSound::kAction));
    }
}

TEST_F(StepKindsGL, ATakenToolStandsInTheStageHiddenWithItsPlaceSaved) {
    XFLayer* store = XFLayer::create();
    store->setPosition(Vec2(300, 200));
    store->setScale(2);
    layout->addChild(store);
    XFSprite* tool = XFSprite::create("test/kit/tool.png");
    ASSERT_NE(tool, nullptr);
    store->addChild(tool);
    takeToolFromStore(tool, layout, Vec2(900, 400), 999999);
    EXPECT_EQ(tool->getParent(), layout);
    EXPECT_EQ(tool->getLocalZOrder(), 999999);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_NEAR(scripted::worldOf(tool).x, 900, 0.01);
    EXPECT_NEAR(scripted::worldOf(tool).y, 400, 0.01);
    EXPECT_EQ(tool->getSavedPosition(), tool->getPosition());
}


TEST_F(StepKindsGL, AHeldToolRepeatsItsAnimationAndSoundUntilItIsLetGo) {
    useVirtualAudio();
    XFSkeletonAnimation* bottle = XFSkeletonAnimation::createWithFile("game/p003_parrot/sk/bottle");
    ASSERT_NE(bottle, nullptr);
    layout->addChild(bottle);
    bool current = true;
    HeldLoop spray("Tool:water02", "aniActiom", "aniIdle");
    spray.setUp(bottle, [&] { return current; });
    spray.press();
    EXPECT_EQ(bottle->getPlayingAnimationName(), "aniActiom");
    EXPECT_TRUE(Common::sound.isPlaying("Tool:water02"));
    // The spray lasts 0.5 s: after three of them it is still spraying.
    app.step(95);
    EXPECT_EQ(bottle->getPlayingAnimationName(), "aniActiom");
    EXPECT_TRUE(Common::sound.isPlaying("Tool:water02"));
    // Without the guard a completion sprays no more.
    current = false;
    app.step(35);
    EXPECT_TRUE(bottle->isSkeletonAniCompleted());
    current = true;
    spray.press();
    spray.release();
    EXPECT_FALSE(Common::sound.isPlaying("Tool:water02"));
    EXPECT_EQ(bottle->getPlayingAnimationName(), "aniIdle");
    app.step(70);
    EXPECT_NE(bottle->getPlayingAnimationName(), "aniActiom") << "no spray after the release";

    // Let go without stopping: the running snip ends, no new one starts.
    spray.press(false);
    spray.release(false);
    EXPECT_EQ(bottle->getPlayingAnimationName(), "aniActiom");
    app.step(35);
    EXPECT_TRUE(bottle->isSkeletonAniCompleted());
}

using TapStepTest = GameFixture;

TEST_F(TapStepTest, ReachesOnTheLastNewTap) {
    engine::RefPtr<engine::Node> a(engine::Node::create()), b(engine::Node::create());
    TapStep tap;
    tap.setUp(2);
    EXPECT_FALSE(tap.tap(a.get()));
    EXPECT_FALSE(tap.tap(a.get()));
    EXPECT_TRUE(tap.tap(b.get()));
    EXPECT_FALSE(tap.tap(b.get()));
    EXPECT_EQ(tap.tapped(), 2);
}

}  // namespace
