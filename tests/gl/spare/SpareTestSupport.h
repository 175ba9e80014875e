// Shared pieces of the spare-component tests: a headless GL app on the asset pack at the design
// resolution with a running scene, the virtual audio backend and the bridge reset, and helpers
// for touches and slot attachments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "framework/touch/XFBase.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/SoundTemplate.h"

namespace sparetest {

class SpareGL : public ::testing::Test {
protected:
    explicit SpareGL(engine::Size frame = engine::Size(1363, 768), engine::Size design = engine::Size(1363, 768))
        : m_app(options(frame, design)) {}

    static engine::HeadlessApp::Options options(engine::Size frame, engine::Size design) {
        engine::HeadlessApp::Options o;
        o.frame = frame;
        o.design = design;
        o.withGL = true;
        o.referenceFolder = PETSALON_TEST_DATA "/spare/";
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        XFUtils::resetState();
        XFBase::s_globalMovingTouchId = -1;
        ConfigDataTemplate<SoundTemplate>::isInstance = false;
        engine::AudioEngine::end();
        ASSERT_TRUE(engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>()));
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void TearDown() override {
        Common::sound.stopAllSounds();
        XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        XFUtils::resetState();
    }

    // Runs frames for about `seconds` of the stepped clock.
    void run(double seconds, double dt = 1.0 / 60.0) { m_app.step(static_cast<int>(seconds / dt + 0.5), dt); }

    // A tap at `p` (design units), with frames between the phases.
    void tap(const engine::Vec2& p) {
        m_app.touchDown(1, p);
        m_app.step();
        m_app.touchUp(1, p);
        m_app.step(2);
    }

    int logCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_app.logLines()) n += line.find(text) != std::string::npos;
        return n;
    }

    static std::string attachmentOf(XFSkeletonAnimation* skeleton, const std::string& slot) {
        engine::Slot* s = skeleton ? skeleton->findSlot(slot) : nullptr;
        return s && s->attachment() ? s->attachment()->name() : std::string();
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

}  // namespace sparetest
