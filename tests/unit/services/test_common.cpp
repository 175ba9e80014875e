/*
 * Checks how the layout helpers of Common answer for different frame sizes, and how scene names
 * and numbers convert into each other. The layout test builds a new view for each frame, hands it
 * to the Director singleton and then asks Common, so that singleton is the state the answers
 * depend on. TearDown discards it before the base fixture is torn down. The name and number checks
 * only compare tables and set up no view.
 */
#include "unit/services/ServicesTestSupport.h"
#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "services/Common.h"

using servicestest::ServicesTest;

namespace {

class CommonTest : public ServicesTest {
protected:
    void TearDown() override {
        engine::Director::resetInstance();
        ServicesTest::TearDown();
    }
    // A view of the frame with the design resolution and policy the launch picks.
    static void useFrame(float width, float height) {
        const engine::Size frame(width, height);
        engine::View* view = engine::View::create(frame);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(engine::Size(1363, 768), engine::View::policyForFrame(frame));
        engine::Director::getInstance()->setOpenGLView(view);
        engine::AutoreleasePool::drain();  // the director holds the view now
    }
};

TEST_F(CommonTest, WideScreensWorkInACentredDesignArea) {
    struct Case {
        float width, height;
        bool wide;
    };
    const Case cases[] = {
        {2048, 1536, false}, {2560, 1440, false}, {1440, 2560, false}, {1363, 768, false},
        {2340, 1080, true},  {1080, 2340, true},  {2400, 1080, true},
    };
    for (const Case& c : cases) {
        useFrame(c.width, c.height);
        EXPECT_EQ(Common::isWideScreenDevice(), c.wide) << c.width << "x" << c.height;
        engine::Director* director = engine::Director::getInstance();
        // The portrait wide frame, 1080x2340, has only its flag checked. In landscape the
        // 1363-unit design area is centred: a window 1663 units wide would put its origin at (1663
        // - 1363) * 0.5 = 150.
        if (c.wide && c.width > c.height) {
            const engine::Size window = director->getWinSize();
            EXPECT_EQ(Common::getVisibleSize(), engine::Size(1363, 768));
            EXPECT_FLOAT_EQ(Common::getVisibleOrigin().x, (window.width - 1363) * 0.5f);
            EXPECT_FLOAT_EQ(Common::getVisibleOrigin().y, 0);
            EXPECT_GT(Common::getVisibleOrigin().x, 0);
        } else if (!c.wide) {
            EXPECT_EQ(Common::getVisibleSize(), director->getVisibleSize());
            EXPECT_EQ(Common::getVisibleOrigin(), director->getVisibleOrigin());
        }
    }
    // The last frame was a wide one, so an answer kept from it would be true here.
    engine::Director::resetInstance();
    EXPECT_FALSE(Common::isWideScreenDevice()) << "no window yet";
}

TEST_F(CommonTest, SceneNamesAndNumbers) {
    const std::pair<int, const char*> names[] = {
        {1, "P001"},       {6, "P006"},      {7, "P021Finish"}, {8, "P022Album"}, {9, "P024Gift"},
        {10, "P010"},      {11, "P011"},     {12, "HomePage"},  {13, "P051"},     {14, "Loading01"},
        {15, "Loading02"}, {16, "TestJson"}, {100, "P100"},     {1234, "P1234"},  {0, "P000"},
    };
    for (const auto& n : names) EXPECT_EQ(Common::getGameName(n.first), n.second) << n.first;

    // P051 gives 13, not 51, because it is the name of scene 13. Unlisted names yield the digits
    // after the P: reading stops at another character, no digits give 0, and an oversized value
    // ends at the int maximum.
    const std::pair<const char*, int> numbers[] = {
        {"P051", 13},  {"HomePage", 12}, {"P010", 10},
        {"P100", 100}, {"P7x", 7},       {"Px", 0},
        {"", 0},       {"P", 0},         {"P99999999999999", 2147483647},
    };
    for (const auto& n : numbers) EXPECT_EQ(Common::getGameNumber(n.first), n.second) << n.first;

    for (int number = 0; number <= 16; ++number) {
        EXPECT_EQ(Common::isNeedShowCharboost(number), number >= 1 && number <= 6) << number;
    }
}

}  // namespace
