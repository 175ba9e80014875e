// The kit's sidebar drag on the kit's test layout: the tool shows and follows the follower under
// the finger while the item hides (or stays faded); the end removes the follower; the return puts
// the item back.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/kit/SidebarDrag.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::Vec2;

TEST(SidebarDragGL, TheToolFollowsTheFingerAndGoesBackOntoTheItem) {
    engine::HeadlessApp::Options o;
    o.withGL = true;
    engine::HeadlessApp app(o);
    ASSERT_TRUE(app.hasGL());
    engine::Scene* scene = engine::Scene::create();
    XFLayerJson* layout = XFLayerJson::create("test/json/kit_scene.json");
    ASSERT_NE(layout, nullptr);
    scene->addChild(layout);
    app.director()->runWithScene(scene);
    app.step();
    XFSprite* item = layout->getSubSprite("cloth_kit_bag");
    XFSprite* tool = XFSprite::create("test/kit/tool.png");
    layout->addChild(tool);
    tool->setVisible(false);
    tool->saveCurrentPosition();
    item->saveCurrentPosition();
    item->saveCurrentScale();
    const Vec2 home = scripted::worldOf(item);

    SidebarDrag drag;
    drag.begin(item, tool, layout, 99, 1.0f);
    ASSERT_TRUE(drag.active());
    EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(tool->isEnabled());
    app.step(15);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.0f) << "grown to the tool's scale";
    drag.move(home + Vec2(-200, 50));
    app.step(2);
    EXPECT_NEAR(scripted::worldOf(tool).x, home.x - 200, 0.5);
    EXPECT_NEAR(scripted::worldOf(tool).y, home.y + 50, 0.5);

    EXPECT_TRUE(drag.end());
    EXPECT_FALSE(drag.active());
    EXPECT_FALSE(drag.end()) << "a second end finds nothing";
    drag.move(home);
    app.step(2);
    EXPECT_NEAR(scripted::worldOf(tool).x, home.x - 200, 0.5) << "no longer following";

    bool arrived = false;
    SidebarDrag::returnToItem(tool, item, [&] { arrived = true; });
    app.step(12);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());

    // An item of a list of like items stays in its place, faded, and comes back opaque.
    drag.begin(item, tool, layout, 99, 1.0f, SidebarDrag::Item::Fades);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getOpacity(), SidebarDrag::kTakenOpacity);
    drag.end();
    SidebarDrag::returnToItem(tool, item, nullptr);
    app.step(12);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getOpacity(), 255);
}

}  // namespace
