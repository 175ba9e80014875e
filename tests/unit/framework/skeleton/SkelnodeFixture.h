// A running scene in a headless app (no GL: atlas pages get no texture) and the rig fixture:
// bones root, arm at (100, 50) and tip; slots body (root), badge (arm), turned (tip, a rotated
// region) and bare (no attachment); skins default and blue; animations slide (1 s: the arm
// moves 100 to the right, "hit" keys at 0.25 "a" and 0.75 "b") and hold (0.5 s).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "framework/touch/XFBase.h"

namespace skelnode_test {

inline std::string dataPath(const std::string& name) { return std::string(PETSALON_TEST_DATA) + "/skelnode/" + name; }
inline std::string rigJson() { return dataPath("rig.json"); }
inline std::string rigAtlas() { return dataPath("rig.atlas"); }

}  // namespace skelnode_test

class SkelnodeFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void TearDown() override {
        engine::Atlas::setPageTextureHook(nullptr);
        GameFixture::TearDown();
    }

    // A rig node from the shared cache, added to the scene.
    XFSkeletonAnimation* addRig() {
        XFSkeletonAnimation* node =
            XFSkeletonAnimation::createWithFile(skelnode_test::rigJson(), skelnode_test::rigAtlas(), 1);
        EXPECT_TRUE(node);
        if (node) m_scene->addChild(node);
        return node;
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};
