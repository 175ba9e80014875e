// The developer's showcase builds every spare component on one screen, runs frames with its
// physics, gauges and characters moving, and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/drawing/XFCanvas.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/Chef.h"
#include "spare/Guest.h"
#include "spare/Joystick.h"
#include "spare/ProgressDefault.h"
#include "spare/ProgressPointer.h"
#include "spare/ProgressSpecial.h"
#include "spare/ProgressVertical.h"
#include "spare/RQClippingNode.h"
#include "spare/SpareShowcase.h"
#include "spare/ThinkBubble.h"
#include "engine/scene/Label.h"
#include "framework/nodes/XFSprite.h"

namespace {

class ShowcaseTest : public sparetest::SpareGL {};

// Counts the root and all its descendants. The cast also matches derived classes, so a Guest
// counts as a Model too. The root must not be null.
template <class T>
int countOf(engine::Node* root) {
    int n = dynamic_cast<T*>(root) ? 1 : 0;
    for (engine::Node* child : root->getChildren()) n += countOf<T>(child);
    return n;
}

TEST_F(ShowcaseTest, PlacesEveryComponentAndDraws) {
    m_app.director()->replaceScene(SpareShowcase::createScene());
    m_app.step(120);
    engine::Node* scene = m_app.director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(countOf<Guest>(scene), 2);
    EXPECT_EQ(countOf<Chef>(scene), 1);
    // Two guests and one chef leave one further model.
    EXPECT_EQ(countOf<Model>(scene), 4);  // the guests and the chef are models too
    EXPECT_GE(countOf<ThinkBubble>(scene), 3);
    EXPECT_EQ(countOf<Joystick>(scene), 1);
    EXPECT_EQ(countOf<ProgressDefault>(scene), 1);
    EXPECT_EQ(countOf<ProgressVertical>(scene), 1);
    EXPECT_EQ(countOf<ProgressPointer>(scene), 1);
    EXPECT_EQ(countOf<ProgressSpecial>(scene), 1);
    EXPECT_EQ(countOf<RQClippingNode>(scene), 1);
    EXPECT_EQ(countOf<XFCanvas>(scene), 1);
    int drawn = 0;
    const std::vector<uint8_t> px = m_app.screenPixels();
    // Starts at the fourth byte and steps by four, so only alpha is read and each pixel that is
    // not fully transparent adds one.
    for (size_t i = 3; i < px.size(); i += 4) drawn += px[i] != 0;
    EXPECT_GT(drawn, 100000);

    // The button opens the intro video scene, which asks the host for the video.
    XFUtils::start();
    // The point is fixed and must lie on the button, so it has to follow if the showcase moves the
    // button.
    tap(engine::Vec2(1180, 700));
    m_app.step(3);
    EXPECT_EQ(m_app.host().requestsWithCode(90).size(), 1u);
}

// Searches depth first, testing a node before its children, and returns null when nothing matches.
template <class T>
T* firstOf(engine::Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (engine::Node* child : root->getChildren())
        if (T* t = firstOf<T>(child)) return t;
    return nullptr;
}
// Same search order as firstOf, so with duplicate names the first one met wins.
engine::Node* named(engine::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* n = named(child, name)) return n;
    return nullptr;
}
// The node's own rectangle in world space (rotations of every ancestor included).
engine::Rect worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The limits start inverted so that the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Under rotation any corner can be the outermost, so all four are converted. A 100 x 50 node
    // turned by 90 degrees gives a box 50 wide and 100 high. Children that reach outside the node
    // are not included.
    for (const engine::Vec2& c : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                  engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 w = node->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// What a developer reads on the showcase: dark captions on a light ground, the intro-video
// button whole inside the window with its caption clear of the vertical gauge.
TEST_F(ShowcaseTest, CaptionsReadAndTheVideoButtonStandsWhole) {
    m_app.director()->replaceScene(SpareShowcase::createScene());
    m_app.step(120);
    engine::Node* scene = m_app.director()->getRunningScene();
    int black = 0;
    const std::vector<uint8_t> px = m_app.screenPixels();
    // A pixel is dark only when red, green and blue are all below 24.
    for (size_t i = 0; i + 3 < px.size(); i += 4) black += px[i] < 24 && px[i + 1] < 24 && px[i + 2] < 24;
    // Dividing by 4 gives pixels and by 20 a twentieth of them, so for 1363 x 768 pixels fewer
    // than 52339 may be dark.
    EXPECT_LT(black, static_cast<int>(px.size() / 4 / 20)) << "the ground is dark under the dark captions";

    engine::Label* caption = nullptr;
    // Only direct children of the scene's first child are searched, so a caption nested deeper
    // would not be found. There is no break, so the last match is kept.
    for (engine::Node* child : scene->getChildren()[0]->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            if (label->getString() == "Intro video") caption = label;
    ASSERT_NE(caption, nullptr);
    ProgressVertical* gauge = firstOf<ProgressVertical>(scene);
    ASSERT_NE(gauge, nullptr);
    // The comparison uses the bar inside the gauge, not the gauge node's own rectangle.
    engine::Node* bar = named(gauge, "progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(worldBox(caption).intersectsRect(worldBox(bar))) << "the vertical gauge crosses the caption";
    // The button is recognised only by its local z order of 7. Another sprite with that order,
    // later in the same list, would be taken instead.
    XFSprite* button = nullptr;
    for (engine::Node* child : scene->getChildren()[0]->getChildren())
        if (auto* sprite = dynamic_cast<XFSprite*>(child))
            if (sprite->getLocalZOrder() == 7) button = sprite;
    ASSERT_NE(button, nullptr);
    const engine::Rect box = worldBox(button);
    // The edges themselves are allowed. The limits are written out as numbers and must change
    // together with the window size.
    EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= 1363 && box.getMinY() >= 0 && box.getMaxY() <= 768)
        << "the button is cut by the window's edge";
    EXPECT_FALSE(worldBox(caption).intersectsRect(box));
}

}  // namespace
