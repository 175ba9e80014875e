// The home page on a 4:3 window (1024 x 768: the design's sides are cut off), once its entries
// are done: the panda, the title and the play button stand whole inside the visible rectangle.
#include "AppFixture.h"
#include "app/P050.h"
#include "engine/director/Director.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

namespace {

class HomePageNarrow : public AppFixture {
protected:
    HomePageNarrow() : AppFixture(engine::Size(1024, 768)) {}
};

TEST_F(HomePageNarrow, ThePandaTitleAndPlayButtonStandWholeInTheVisibleRectangle) {
    launchToHomePage();
    P050* home = runningScene<P050>();
    ASSERT_NE(home, nullptr);
    run(1.0);
    const engine::Rect visible(app.director()->getVisibleOrigin(), app.director()->getVisibleSize());
    for (const char* name : {"ani_panda", "ani_title", "ani_button"}) {
        XFSkeletonAnimation* skeleton = home->getSceneLayout()->getSubSkeleton(name);
        ASSERT_NE(skeleton, nullptr) << name;
        const engine::Rect box = skeleton->getContentRectInWorld();
        EXPECT_TRUE(box.getMinX() >= visible.getMinX() && box.getMaxX() <= visible.getMaxX() &&
                    box.getMinY() >= visible.getMinY() && box.getMaxY() <= visible.getMaxY())
            << name << " (" << box.getMinX() << ", " << box.getMinY() << ") - (" << box.getMaxX() << ", "
            << box.getMaxY() << ") outside the visible (" << visible.getMinX() << " .. " << visible.getMaxX() << ")";
    }
}

}  // namespace
