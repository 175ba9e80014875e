// Shared fixture of the sound controller tests: the headless harness (stepped clock, scripted
// host, the generated asset pack) with a running empty scene, a virtual audio backend the test
// can inspect, and a fresh controller per test; the game's state (the sound table and XFUtils
// among it) is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "services/ConfigDataTemplate.h"
#include "services/ConfigLanguageSetting.h"
#include "services/SoundTemplate.h"
#include "services/TQAudioController.h"
#include "unit/engine/audio/AudioTestSupport.h"

class AudioControllerTest : public GameFixture {
protected:
    using Controller = TQAudioControllerT<SoundTemplate>;

    void SetUp() override {
        GameFixture::SetUp();
        engine::AudioEngine::end();
        auto backend = std::make_unique<engine::VirtualAudioBackend>();
        m_backend = backend.get();
        ASSERT_TRUE(engine::AudioEngine::setBackend(std::move(backend)));
        app.director()->runWithScene(engine::Scene::create());
        app.step();
    }

    // Waits for the decode of a started effect; answers the id.
    static int ready(int id) {
        if (id > 0) audiotest::waitWhileInitialising(id);
        return id;
    }

    // Steps the frame loop `seconds` in frames of 0.1 s (one controller tick each).
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 10 + 0.5);
        app.step(frames, 0.1);
    }

    float gain(int id) const {
        const auto* voice = m_backend->voice(id);
        return voice ? voice->gain : std::numeric_limits<float>::quiet_NaN();
    }

    // The file the key's record chose last (its effect key).
    std::string chosen(const std::string& key) const {
        const ConParam* record = sound.findConParam(key);
        return record ? record->effectKey : std::string();
    }

    engine::HeadlessApp app;
    engine::VirtualAudioBackend* m_backend = nullptr;
    Controller sound;
};
