// The developer's showcase builds every spare component on one screen, runs frames with its
// physics, gauges and characters moving, and draws.
#include <gtest/gtest.h>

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

namespace {

class ShowcaseTest : public sparetest::SpareGL {};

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
    for (size_t i = 3; i < px.size(); i += 4) drawn += px[i] != 0;
    EXPECT_GT(drawn, 100000);

    // The button opens the intro video scene, which asks the host for the video.
    XFUtils::start();
    tap(engine::Vec2(1290, 720));
    m_app.step(3);
    EXPECT_EQ(m_app.host().requestsWithCode(90).size(), 1u);
}

}  // namespace
