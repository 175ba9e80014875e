// Layout timelines: every frame kind at its frame, named ranges, looping with last-frame
// callbacks, trimmed and relative plays, and nested layouts animating with their parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/framework/layout/LayoutFixture.h"
#include "engine/actions/timeline/Frame.h"
#include "engine/actions/timeline/Timeline.h"
#include "engine/io/Files.h"
#include "framework/layout/XFActionTimeline.h"
#include "framework/layout/XFLayerJson2x.h"

using engine::Node;
using engine::Vec2;

namespace {

class LayoutTimeline : public LayoutFixture {
protected:
    // Steps of 1/60 s, one editor frame each.
    void frames(int n) { m_app.step(n); }
};

TEST_F(LayoutTimeline, FrameZeroIsShownOnLoad) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getActionTimeline(), nullptr);
    EXPECT_EQ(layout->getSubNode("a")->getLocalZOrder(), 10);
    EXPECT_EQ(layout->getSubNode("plain")->getPosition(), Vec2(5, 5));
    // The template is never run itself.
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
}

TEST_F(LayoutTimeline, EachFrameKindActsAtItsFrame) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    Node* a = layout->getSubNode("a");
    Node* b = layout->getSubNode("b");
    Node* plain = layout->getSubNode("plain");
    std::vector<std::string> events;
    XFActionTimeline* copy = layout->playAllAnimation(true, false, nullptr, [&](XFActionTimeline* t) {
        t->setFrameEventCallback([&events, t](engine::Frame* f) {
            events.push_back(static_cast<engine::EventFrame*>(f)->getEvent() + "@" +
                             std::to_string(t->getCurrentFrame()));
        });
    });
    ASSERT_NE(copy, nullptr);

    frames(9);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(b->getOpacity(), 255);  // before the first alpha frame nothing changes
    frames(1);                        // frame 10
    EXPECT_FALSE(a->isVisible());
    EXPECT_FLOAT_EQ(a->getPositionX(), 10);  // linear towards (30, 60)
    EXPECT_FLOAT_EQ(a->getPositionY(), 20);
    EXPECT_FLOAT_EQ(plain->getPositionX(), 15);  // plain nodes are driven through their user data
    frames(5);                                   // 15: the colour frame without tween before it held white
    EXPECT_EQ(a->getColor(), engine::Color3B(10, 20, 30));
    frames(5);  // 20
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(events, std::vector<std::string>{"hit@20"});
    frames(10);                             // 30: scale and skews at their key values, anchor too
    EXPECT_FLOAT_EQ(a->getScaleX(), 2.0f);  // 2.005 cut to 2
    EXPECT_FLOAT_EQ(a->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(a->getRotationSkewX(), 90);
    EXPECT_EQ(a->getAnchorPoint(), Vec2(1, 0.5f));
    frames(5);  // 35: a frame without tween holds its value
    EXPECT_EQ(a->getPosition(), Vec2(30, 60));
    frames(5);  // 40
    EXPECT_EQ(a->getLocalZOrder(), 99);
    frames(5);  // 45: alpha halfway from 255 to 0
    EXPECT_NEAR(b->getOpacity(), 127, 1);
    frames(15);  // 60: the end; the run ends itself
    EXPECT_EQ(a->getPosition(), Vec2(100, 100));
    EXPECT_EQ(b->getOpacity(), 0);
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 0u);
}

TEST_F(LayoutTimeline, EasingAndTextureFramesAreRead) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    XFActionTimeline* timeline = layout->getActionTimeline();
    std::vector<std::string> properties;
    const engine::Frame* scale = nullptr;
    const engine::Frame* skew = nullptr;
    std::vector<std::string> textures;
    for (const auto& t : timeline->getTimelines()) {
        for (const auto& f : t->getFrames()) {
            if (dynamic_cast<engine::ScaleFrame*>(f.get()) && !scale) scale = f.get();
            if (dynamic_cast<engine::RotationSkewFrame*>(f.get()) && !skew) skew = f.get();
            if (auto* tex = dynamic_cast<engine::TextureFrame*>(f.get())) textures.push_back(tex->getTextureName());
        }
    }
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(skew, nullptr);
    // "Points" on the frame itself give the Bezier numbers; "EasingData" the tween type.
    EXPECT_EQ(scale->getEasingParams(), (std::vector<float>{0.25f, 0.1f, 0.25f, 1.0f}));
    EXPECT_EQ(skew->getTweenType(), 5);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0], engine::Files::getInstance().fullPath("anim.json"));
    EXPECT_EQ(textures[1], "sheet_frame.png");
    // An unknown property gives a timeline without frames.
    size_t empty = 0;
    for (const auto& t : timeline->getTimelines()) empty += t->getFrames().empty();
    EXPECT_EQ(empty, 1u);
}

TEST_F(LayoutTimeline, NamedRangesDurationsAndUnknownNames) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("a"), 0.5f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration(""), 1.0f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("nothing"), 0.0f);
    layout->getActionTimeline()->setSpeed(2);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("a"), 0.25f);
    layout->getActionTimeline()->setSpeed(1);

    EXPECT_EQ(layout->playAnimation("nothing", true, false, nullptr, {}), nullptr);
    EXPECT_EQ(logCount("no animation named \"nothing\""), 1);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);

    // Range "b" starts at 31: the position jumps there at once.
    XFActionTimeline* copy = layout->playAnimation("b", true, false, nullptr, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getStartFrame(), 31);
    EXPECT_EQ(copy->getEndFrame(), 60);
    EXPECT_EQ(layout->getSubNode("a")->getPosition(), Vec2(30, 60));
}

TEST_F(LayoutTimeline, LoopingRunsCallLastFrameOncePerLoop) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    int loops = 0;
    XFActionTimeline* copy = layout->playAnimation("a", true, true, nullptr, {});
    ASSERT_NE(copy, nullptr);
    copy->setLastFrameCallback([&] { ++loops; });
    frames(90);  // three loops of 30 frames
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(copy->isDone());
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);

    // A run that does not loop calls it once and ends.
    int once = 0;
    XFActionTimeline* single = layout->playAnimation("a", true, false, nullptr, {});
    single->setLastFrameCallback([&] { ++once; });
    frames(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 0u);
}

TEST_F(LayoutTimeline, PlaysBesideEachOtherUnlessStopped) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    layout->playAnimation("a", false, true, nullptr, {});
    layout->playAnimation("a", false, true, nullptr, {});
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 2u);
    layout->playAnimation("a", true, true, nullptr, {});
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);
    layout->stopAllAnimation();
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 0u);
}

TEST_F(LayoutTimeline, TargetBindsEveryTimeline) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    Node* target = layout->getSubNode("idle");
    XFActionTimeline* copy = layout->playAnimation("a", true, false, target, {});
    ASSERT_NE(copy, nullptr);
    for (const auto& t : copy->getTimelines()) EXPECT_EQ(t->getNode(), target);
    EXPECT_EQ(target->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);
    // The layer's own stop leaves copies run by other targets alone.
    layout->stopAllAnimation();
    EXPECT_EQ(target->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);
}

TEST_F(LayoutTimeline, TrimmedPlays) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    const size_t all = layout->getActionTimeline()->getTimelines().size();
    // Range "a" (0..30): the alpha timeline of "b" (frames 40, 50) is left out of the copy, so
    // "b" keeps its opacity while the copy plays; frames of the kept timelines stay.
    Node* b = layout->getSubNode("b");
    b->setOpacity(99);
    XFActionTimeline* only = layout->playAnimationOnly("a", true, false, nullptr, {});
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->getTimelines().size(), all - 1);
    EXPECT_EQ(layout->getActionTimeline()->getTimelines().size(), all);
    frames(30);
    EXPECT_EQ(b->getOpacity(), 99);

    XFActionTimeline* framesOnly = layout->playAnimationFramesOnly("a", true, false, nullptr, {});
    ASSERT_NE(framesOnly, nullptr);
    for (const auto& t : framesOnly->getTimelines())
        for (const auto& f : t->getFrames()) EXPECT_LE(f->getFrameIndex(), 30);
}

TEST_F(LayoutTimeline, RelativePlayMovesPositionFrames) {
    XFLayerJson* layout = load("anim.json");
    ASSERT_NE(layout, nullptr);
    Node* target = layout->getSubNode("idle");
    target->setPosition(Vec2(100, 50));
    XFActionTimeline* copy = layout->playAnimationRelative(target, "a", true, false, {});
    ASSERT_NE(copy, nullptr);
    frames(10);
    // Every position timeline drives the target; in range "a" the moving one goes from (0, 0)
    // to (30, 60), now from where the target stood.
    EXPECT_EQ(target->getPosition(), Vec2(110, 70));
    // The template keeps its own key frames.
    auto* first =
        dynamic_cast<engine::PositionFrame*>(layout->getActionTimeline()->getTimelines()[0]->getFrames()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));
}

TEST_F(LayoutTimeline, NestedLayoutsAnimateWithTheirParent) {
    XFLayerJson* layout = load("anim_parent.json");
    ASSERT_NE(layout, nullptr);
    XFLayerJson* looping = layout->getSubLayerJson("looping");
    XFLayerJson* cut = layout->getSubLayerJson("cut");
    XFLayerJson* single = layout->getSubLayerJson("single");
    ASSERT_TRUE(looping && cut && single);

    layout->playAnimation("all", true, true, nullptr, {});
    frames(10);
    // The looping nested layout plays its whole timeline; its node moves with it.
    EXPECT_FLOAT_EQ(looping->getSubNode("mover")->getPositionX(), 10);
    // A single-frame entry shows that frame, paused.
    EXPECT_FLOAT_EQ(single->getSubNode("mover")->getPositionX(), 20);

    frames(40);  // frame 50: the cut entry asks for "slide" (0..30) with 10 outer frames left
    auto* cutCopy = static_cast<XFActionTimeline*>(cut->getActionByTag(kXFActionTimelineTag));
    ASSERT_NE(cutCopy, nullptr);
    EXPECT_EQ(cutCopy->getStartFrame(), 0);
    EXPECT_EQ(cutCopy->getEndFrame(), 10);

    // Ten more loops of the parent (ending at its frame 40) leave at most one running copy per
    // nested layout.
    frames(590);
    EXPECT_EQ(looping->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);
    EXPECT_EQ(cut->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 0u);
    EXPECT_LE(single->getNumberOfRunningActionsByTag(kXFActionTimelineTag), 1u);
}

}  // namespace
