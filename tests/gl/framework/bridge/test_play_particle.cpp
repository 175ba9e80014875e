/*
 * Plays a particle file on a node through XFUtils::playParticle and checks its name, place, order,
 * scale and rotation, then whether it outlives five seconds of frames. Each test builds a headless
 * app and runs a scene before it adds the parent node. One passes both flags as true on an
 * XFLayer, the other passes both as false on a plain node.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"

using engine::HeadlessApp;
using engine::Vec2;

namespace {
HeadlessApp::Options withGL() {
    HeadlessApp::Options o;
    o.withGL = true;
    return o;
}
}  // namespace

// A pack particle played on a framework layer sits at the centre of its content, named after
// its file, and goes away by itself once it has finished.
using PlayParticle = GameFixture;

TEST_F(PlayParticle, AtTheCentreNamedAfterItsFileAndRemovedWhenDone) {
    HeadlessApp app(withGL());
    engine::Scene* scene = engine::Scene::create();
    app.director()->runWithScene(scene);
    XFLayer* layer = XFLayer::create();
    ASSERT_TRUE(layer);
    layer->setContentSize(engine::Size(200, 100));
    scene->addChild(layer);
    engine::ParticleSystemQuad* particle =
        XFUtils::playParticle("particles/cloth.plist", layer, 7, true, true, Vec2(), 2.0f, 30.0f);
    ASSERT_TRUE(particle);
    EXPECT_EQ(layer->getChildByName("particles/cloth.plist"), particle);
    EXPECT_EQ(particle->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(particle->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(particle->getRotation(), 30.0f);
    const engine::Rect content = layer->getContentRectInNode();
    // The expected spot comes from the layer's own content rectangle, so the Vec2() argument does
    // not decide the place here.
    EXPECT_EQ(particle->getPosition(), Vec2(content.getMidX(), content.getMidY()));
    // These 300 frames outlast the effect. Afterwards it is looked up by name only, as the raw
    // pointer may no longer be valid.
    app.step(60 * 5);
    EXPECT_EQ(layer->getChildByName("particles/cloth.plist"), nullptr);
}

TEST_F(PlayParticle, PlacedAtThePositionOnAPlainNodeAndRefusedWithoutAFile) {
    HeadlessApp app(withGL());
    engine::Scene* scene = engine::Scene::create();
    app.director()->runWithScene(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::ParticleSystemQuad* particle =
        XFUtils::playParticle("particles/cloth.plist", node, 0, false, false, Vec2(12, 34), 1.0f, 0.0f);
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->getPosition(), Vec2(12, 34));
    app.step(60 * 5);
    EXPECT_EQ(node->getChildByName("particles/cloth.plist"), particle);  // kept: no auto removal
    // A file that is missing and a null parent both answer nullptr.
    EXPECT_EQ(XFUtils::playParticle("particles/none.plist", node, 0, true, true, Vec2(), 1, 0), nullptr);
    EXPECT_EQ(XFUtils::playParticle("particles/cloth.plist", nullptr, 0, true, true, Vec2(), 1, 0), nullptr);
}
