// The developer test scene with headless GL: the zoom toggle, the picture kept inside the visible
// area, and photos from the album picker and the camera answered by the scripted host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "scene/switcher/Loading.h"
#include "spare/P100.h"

namespace {

using engine::Node;
using engine::Vec2;

// The fixture runs the P100 scene under a plain root scene in a headless app, with the bridge
// started first so that the photo buttons can send requests. The scene and layout pointers are
// borrowed from the running node tree. A test that replaces the root has to repoint them or look
// the new nodes up itself.
class DeveloperSceneGL : public GameFixture {
protected:
    DeveloperSceneGL() : app(glOptions()) {}
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        startBridge();
        engine::Scene* root = engine::Scene::create();
        scene = P100::create();
        ASSERT_NE(scene, nullptr);
        root->addChild(scene);
        app.director()->runWithScene(root);
        app.step();
        layout = scene->getSceneLayout();
        ASSERT_NE(layout, nullptr);
    }
    // Turns seconds into whole frames at 60 a second. The cast truncates, so the added 0.5 rounds
    // to the nearest frame: 2.2 s gives 132 frames and 0.5 s gives 30.
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }

    // Every byte is 200, so the photos differ only in size, which is all the fitting checks depend
    // on. The first factor is cast to size_t so that the whole product is computed in that type.
    std::string writePhoto(const std::string& name, int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
        engine::RefPtr<engine::Image> image(engine::Image::create());
        EXPECT_TRUE(image->initWithRawData(w, h, pixels.data(), false));
        const std::string path = XFUtils::getTemporaryFolderPath() + name;
        EXPECT_TRUE(image->saveToFile(path));
        return path;
    }
    // The middle of the world rectangle does not depend on the anchor point, so it serves both as
    // the place to touch and as the value to compare with the visible area.
    static Vec2 centreOf(XFSprite* s) {
        const engine::Rect r = s->getContentRectInWorld();
        return Vec2(r.getMidX(), r.getMidY());
    }

    engine::HeadlessApp app;
    P100* scene = nullptr;
    XFLayerJson* layout = nullptr;
};

TEST_F(DeveloperSceneGL, TwoTapsOnZoomZoomInAndBackOut) {
    Node* button = layout->getSubNode("zoomBtn");
    Node* zoomLayer = layout->getSubLayer("zoomLayer");
    ASSERT_TRUE(button && zoomLayer);
    scene->onZoomBtnClicked(button, nullptr);
    // The tag is the toggle's state and flips at once, while the scale needs the following frames
    // to reach its end value.
    EXPECT_EQ(button->getTag(), 1);
    run(2.2);
    EXPECT_FLOAT_EQ(zoomLayer->getScale(), 1.5f);
    scene->onZoomBtnClicked(button, nullptr);
    EXPECT_EQ(button->getTag(), 0);
    run(1.2);
    EXPECT_FLOAT_EQ(zoomLayer->getScale(), 1.0f);
}

TEST_F(DeveloperSceneGL, TheDraggedPictureStopsTenPointsInsideTheVisibleArea) {
    XFSprite* picture = layout->getSubSprite("touchingSp");
    ASSERT_NE(picture, nullptr);
    const Vec2 origin = app.director()->getVisibleOrigin();
    const engine::Size size = app.director()->getVisibleSize();
    struct Case {
        Vec2 drag;
        // A member pointer lets one loop check x for the sideways drags and y for the vertical
        // ones.
        float Vec2::*axis;
        float expected;
    };
    const Case cases[] = {
        {Vec2(-2000, 0), &Vec2::x, origin.x + 10},
        {Vec2(2000, 0), &Vec2::x, origin.x + size.width - 10},
        {Vec2(0, 2000), &Vec2::y, origin.y + size.height - 10},
        {Vec2(0, -2000), &Vec2::y, origin.y + 10},
    };
    for (const Case& c : cases) {
        // The picture is not put back between cases, so its centre is read again each time. The
        // second case starts at the left limit and has to cross the visible width less 20 to reach
        // the right one, which the drag of 2000 must exceed.
        const Vec2 start = centreOf(picture);
        app.touchDown(0, start);
        app.step();
        // Forty moves with a frame after each carry the finger 50 units at a time.
        for (int i = 1; i <= 40; ++i) {
            app.touchMove(0, start + c.drag * (i / 40.0f));
            app.step();
        }
        app.touchUp(0);
        app.step();
        EXPECT_NEAR(centreOf(picture).*c.axis, c.expected, 0.01) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(DeveloperSceneGL, AnAlbumPhotoFitsTheFrameAndACancelledPickChangesNothing) {
    XFSprite* photo = layout->getSubSprite("imageSp");
    Node* area = layout->getSubLayer("imageArea");
    ASSERT_TRUE(photo && area);
    const std::string big = writePhoto("pick_big.png", 800, 300);
    const std::string small = writePhoto("pick_small.png", 100, 80);

    scene->onAlbumBtnClicked(nullptr, nullptr);
    ASSERT_EQ(app.host().requestsWithCode(30).size(), 1u);
    // The path is a real photo even here, so only the leading 0 tells the scene that the pick was
    // cancelled.
    app.host().reply(0, big, 0);
    run(1.0);
    EXPECT_EQ(area->getOpacity(), 0);
    EXPECT_FLOAT_EQ(photo->getScale(), 1.0f);

    scene->onAlbumBtnClicked(nullptr, nullptr);
    app.host().reply(1, big, 0);
    run(0.5);
    // The 800 wide photo is shrunk to a width of 400, a scale of 0.5, which makes its height 150.
    EXPECT_FLOAT_EQ(photo->getScaleX(), 400.0f / 800.0f);
    EXPECT_EQ(area->getOpacity(), 255);

    scene->onAlbumBtnClicked(nullptr, nullptr);
    app.host().reply(1, small, 0);
    run(0.5);
    // A 100 x 80 photo is not enlarged, and the 0.5 left by the previous photo must not carry
    // over.
    EXPECT_FLOAT_EQ(photo->getScale(), 1.0f);
    scene->onImageCloseBtnClicked(nullptr, nullptr);
    run(0.5);
    EXPECT_EQ(area->getOpacity(), 0);
}

TEST_F(DeveloperSceneGL, TheCameraSendsTheCapturedPictureAndShowsWhatComesBack) {
    XFSprite* picture = layout->getSubSprite("touchingSp");
    Node* parent = picture->getParent();
    const int z = picture->getLocalZOrder();
    const Vec2 position = picture->getPosition();
    scene->onCameraBtnClicked(nullptr, nullptr);
    // No frame runs between the click and these checks, so the handler itself must leave the
    // picture with its old parent, order and position.
    EXPECT_EQ(picture->getParent(), parent);
    EXPECT_EQ(picture->getLocalZOrder(), z);
    EXPECT_EQ(picture->getPosition(), position);
    const std::vector<engine::BridgeRequest> sent = app.host().requestsWithCode(30);
    ASSERT_EQ(sent.size(), 1u);
    // The path is the text before the first bar; without a bar, substr returns the whole text.
    const std::string path = sent[0].text.substr(0, sent[0].text.find('|'));
    EXPECT_TRUE(XFUtils::fileExists(path)) << sent[0].text;
    app.host().reply(1, writePhoto("camera.png", 200, 100), 0);
    run(0.5);
    EXPECT_EQ(layout->getSubLayer("imageArea")->getOpacity(), 255);
}

// The bridge keeps its one pending callback until the next request: a scene left with the
// picker or the camera open, or after their answer, is still freed with its nodes.
TEST_F(DeveloperSceneGL, ASceneLeftWithAPhotoRequestPendingIsFreed) {
    for (const bool camera : {false, true}) {
        SCOPED_TRACE(camera ? "camera" : "album");
        // A weak pointer watches the scene without keeping it alive.
        engine::WeakPtr<P100> gone(scene);
        if (camera) {
            scene->onCameraBtnClicked(nullptr, nullptr);
        } else {
            scene->onAlbumBtnClicked(nullptr, nullptr);
        }
        // Counted while the old scene still stands, so a leaked scene would show as its nodes on
        // top of the new ones.
        const long nodes = app.liveObjects(engine::ObjectKind::Node);
        engine::Scene* root = engine::Scene::create();
        P100* next = P100::create();
        root->addChild(next);
        app.director()->replaceScene(root);
        app.step(3);
        EXPECT_TRUE(gone.expired());
        EXPECT_LE(app.liveObjects(engine::ObjectKind::Node), nodes + 2) << "only the new scene's nodes";
        // A late answer to the old scene's request reaches nobody.
        app.host().reply(1, writePhoto("late.png", 40, 40), 0);
        app.step(2);
        EXPECT_EQ(next->getSceneLayout()->getSubLayer("imageArea")->getOpacity(), 0);
        // The second pass clicks on the scene that is now running. The layout member still belongs
        // to the first one, so this test does not use it.
        scene = next;
    }
}

}  // namespace
