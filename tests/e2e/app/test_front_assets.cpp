// The front end's layouts hold every node the code names, of the kind the code looks it up as,
// and every skeleton animation the code plays or waits for exists and lasts longer than 0 (a
// click or entry animation that is missing or empty would leave a door or the play button
// waiting for ever).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"

namespace {

struct SkeletonNeed {
    std::string node;
    std::vector<std::string> animations;
};

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void expectSkeletons(XFLayerJson* layout, const std::vector<SkeletonNeed>& needs) {
    for (const SkeletonNeed& need : needs) {
        SCOPED_TRACE(need.node);
        XFSkeletonAnimation* skeleton = layout->getSubSkeleton(need.node);
        ASSERT_NE(skeleton, nullptr);
        const engine::Rect box = skeleton->getContentRectInWorld();
        EXPECT_GT(box.size.width * box.size.height, 0) << "taps go through the skeleton's bounds";
        for (const std::string& name : need.animations) {
            const engine::Animation* animation = skeleton->getAnimation(name);
            ASSERT_NE(animation, nullptr) << name;
            EXPECT_GT(animation->duration(), 0) << name;
        }
    }
}

class FrontAssets : public ::testing::Test {
protected:
    FrontAssets() : app(options()) {}
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o;
        o.withGL = true;
        return o;
    }
    engine::HeadlessApp app;
};

TEST_F(FrontAssets, HomePageLayout) {
    XFLayerJson* layout = XFLayerJson::create("game/json/p050_homepage.json");
    ASSERT_NE(layout, nullptr);
    expectSkeletons(layout, {{"ani_panda", {"aniIn", "aniIdle"}},
                             {"ani_title", {"aniIn", "aniIdle"}},
                             {"ani_button", {"aniIn", "aniIdle", "aniClick"}}});
}

TEST_F(FrontAssets, PetHouseLayout) {
    XFLayerJson* layout = XFLayerJson::create("game/json/p051_scene.json");
    ASSERT_NE(layout, nullptr);
    XFLayer* bg = layout->getSubLayer("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_GT(bg->getContentSize().width, 2 * 1363) << "its width sets the scroll limits";
    ASSERT_NE(layout->getSubLayer("captureArea"), nullptr);
    for (const char* name : {"freeMoveLeftPos", "freeMoveRightPos"})
        EXPECT_NE(layout->getSubNode(name), nullptr) << name;
    for (int room : {1, 2, 4}) EXPECT_NE(layout->getSubNode(numbered("roomNode%02d", room)), nullptr) << room;
    std::vector<SkeletonNeed> needs;
    for (int door = 1; door <= 6; ++door)
        needs.push_back({numbered("ani_before_%03d", door), {"aniIdle", "aniSpecial", "aniClick"}});
    needs.push_back({"albumroom_album", {"aniIdle", "aniClick"}});
    expectSkeletons(layout, needs);
    // The pets' room lies right of the free area, and rooms 2 and 4 can be centred at rest.
    const float right = layout->getSubNode("freeMoveRightPos")->getPositionX();
    EXPECT_GT(layout->getSubNode("roomNode04")->getPositionX(), right);
    EXPECT_LT(layout->getSubNode("roomNode02")->getPositionX(), right);
}

}  // namespace
