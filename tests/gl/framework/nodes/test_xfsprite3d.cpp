// The framework's model sprite on the headless screen: touches through the real dispatcher hit
// by ray against its box (its own, a custom one, through a moved camera), the debug box lines
// against a reference image, animations as actions, and clones.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/DrawNode3D.h"
#include "framework/nodes/XFSprite3D.h"

using engine::AABB;
using engine::Color4B;
using engine::HeadlessApp;
using engine::Vec3;

namespace {

const char* kModel = "game/common/model/cube.obj";
const char* kTexture = "game/common/model/cube.png";

// A 64 x 64 screen and scene; the pack's unit cube scaled to 20 around (32.5, 32.5), so its box
// covers x and y 22.5..42.5 in the window.
class XFSprite3DGL : public ::testing::Test {
protected:
    XFSprite3DGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(64, 64);
        o.design = engine::Size(64, 64);
        o.withGL = true;
        o.referenceFolder = PETSALON_TEST_DATA "/framework_nodes/";
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        XFBase::s_globalMovingTouchId = -1;
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    XFSprite3D* cube(engine::Camera* camera = nullptr) {
        XFSprite3D* model = XFSprite3D::create(kModel, kTexture, camera);
        if (!model) return nullptr;
        model->setScale(20);
        model->setPosition(32.5f, 32.5f);
        m_scene->addChild(model);
        return model;
    }

    // Presses and releases at the point; true when the model's click callback ran.
    bool tap(XFSprite3D* model, engine::Vec2 point) {
        bool clicked = false;
        model->setOnClick([&clicked](engine::Node*, XFTouchEvent*) { clicked = true; });
        m_app.touchDown(1, point);
        m_app.touchUp(1);
        model->setOnClick([](engine::Node*, XFTouchEvent*) {});
        return clicked;
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(XFSprite3DGL, TouchesHitByRayAgainstTheModelBoxOrTheCustomBox) {
    XFSprite3D* model = cube();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getModelFileName(), kModel);
    EXPECT_EQ(model->getModelTextureFileName(), kTexture);
    EXPECT_EQ(model->getModelBoxSize(), Vec3(1, 1, 1));
    EXPECT_EQ(model->getXFInstanceType(), XFBase::kXFTypeSprite3D);

    EXPECT_TRUE(tap(model, {32, 32})) << "the middle of the box";
    EXPECT_TRUE(tap(model, {24, 41})) << "inside, near a corner";
    EXPECT_FALSE(tap(model, {10, 10})) << "outside the box";
    EXPECT_FALSE(tap(model, {44, 32})) << "just right of the box";

    // A custom box one unit to the upper right (world 42.5..62.5) replaces the model's.
    model->setCustomizeTouchAABB(AABB(Vec3(0.5f, 0.5f, -0.5f), Vec3(1.5f, 1.5f, 0.5f)));
    EXPECT_TRUE(tap(model, {52, 52}));
    EXPECT_FALSE(tap(model, {32, 32}));
    model->cancelCustomizeTouchAABB();
    EXPECT_TRUE(tap(model, {32, 32}));

    // Hidden meshes leave the touch box.
    model->getMeshByIndex(0)->setVisible(false);
    EXPECT_TRUE(model->getTouchAABB().isEmpty());
    EXPECT_FALSE(tap(model, {32, 32}));
}

TEST_F(XFSprite3DGL, TheRayComesFromTheModelsOwnCamera) {
    // A camera moved 20 to the left of the window: window x 52 looks at world x 32.
    engine::Camera* camera = engine::Camera::createOrthographic(64, 64, -1024, 1024);
    ASSERT_NE(camera, nullptr);
    camera->setViewMatrix(engine::Mat4::translation(20, 0, 0));
    XFSprite3D* model = cube(camera);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getCamera3d(), camera);
    EXPECT_TRUE(tap(model, {52, 32}));
    EXPECT_FALSE(tap(model, {32, 32}));
    model->setCamera3d(nullptr);
    EXPECT_TRUE(tap(model, {32, 32})) << "without its own camera the default one casts";
}

TEST_F(XFSprite3DGL, DebugLinesOutlineTheTouchBoxInGreen) {
    XFSprite3D* model = cube();
    ASSERT_NE(model, nullptr);
    model->setDebugDrawEnabled(true);
    ASSERT_NE(model->getDebugDrawNode(), nullptr);
    EXPECT_EQ(model->getDebugDrawNode()->vertexCount(), 24u) << "twelve edges";
    m_app.step();
    EXPECT_TRUE(m_app.compareReference("sprite3d-debug-box", m_app.screenImage()));
    EXPECT_EQ(m_app.pixelAt(22, 63 - 32), Color4B(0, 255, 0, 255)) << "the left edge";

    // The lines follow a custom box from the next frame on.
    model->setCustomizeTouchAABB(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(12, 63 - 32), Color4B(0, 255, 0, 255));
    EXPECT_NE(m_app.pixelAt(22, 63 - 32), Color4B(0, 255, 0, 255));

    model->setDebugDrawEnabled(false);
    EXPECT_EQ(model->getDebugDrawNode(), nullptr);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(12, 63 - 32), Color4B(0, 0, 0, 255));
}

TEST_F(XFSprite3DGL, AnimationsRunAsRepeatedActions) {
    XFSprite3D* model = cube();
    ASSERT_NE(model, nullptr);
    engine::Action* twice = model->playAnimation(0, 0.5f, 2, false);
    ASSERT_NE(twice, nullptr);
    engine::Action* forever = model->playAnimation(kModel, "spin", 0.25f, 0.5f, 0, false);
    ASSERT_NE(forever, nullptr);
    EXPECT_EQ(model->getNumberOfRunningActions(), 2u);
    m_app.step(66);  // 1.1 s
    EXPECT_EQ(model->getNumberOfRunningActions(), 1u) << "two runs of 0.5 s are over, the endless one is not";

    // stopOthers leaves only the new one running.
    model->playAnimation(0, 0.5f, 1, true);
    EXPECT_EQ(model->getNumberOfRunningActions(), 1u);

    EXPECT_EQ(model->playAnimation("game/common/model/missing.obj", "spin", 0, 1, 1, false), nullptr);
    EXPECT_EQ(m_app.logLines("XFUtils").size(), 1u);
}

TEST_F(XFSprite3DGL, CloneReloadsTheFilesAndKeepsTheBoxAndTheDebugLines) {
    XFSprite3D* model = cube();
    ASSERT_NE(model, nullptr);
    const AABB custom(Vec3(0, 0, 0), Vec3(2, 2, 2));
    model->setCustomizeTouchAABB(custom);
    model->setDebugDrawEnabled(true);
    XFBase* base = model->clone(false, true);
    auto* copy = dynamic_cast<XFSprite3D*>(base);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getModelFileName(), kModel);
    EXPECT_EQ(copy->getModelTextureFileName(), kTexture);
    EXPECT_EQ(copy->getScale(), 20.f);
    EXPECT_TRUE(copy->hasCustomizeTouchAABB());
    EXPECT_EQ(copy->getTouchAABB().max, custom.max);
    ASSERT_NE(copy->getDebugDrawNode(), nullptr);
    EXPECT_NE(copy->getDebugDrawNode(), model->getDebugDrawNode());
    EXPECT_EQ(copy->getChildrenCount(), 1u) << "one debug node, not a copy of the source's beside its own";
    EXPECT_EQ(XFSprite3D::create("game/common/model/missing.obj", nullptr), nullptr);
}

}  // namespace
