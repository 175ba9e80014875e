// The front end run headless with GL on the generated asset pack: a fresh director, the scripted
// host with the answers of a phone on the store and channel "GOOGLE_PLAY", the game's own
// application object launched on the stepped clock, and helpers to find the running scene, tap
// and drag in design points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/P051.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "scene/base/P051Flags.h"
#include "scene/base/PBase.h"
#include "scene/switcher/Loading.h"
#include "services/Common.h"
#include "services/ConfigLanguageSetting.h"
#include "services/GameSaveData.h"
#include "services/TQAudioController.h"

class AppFixture : public ::testing::Test {
public:
    // Clears the process-wide state a launch or a scene leaves behind.
    static void resetGameState() {
        // The sound controller forgets its records and files with the bridge's sound state, so
        // that neither a sound of an earlier test nor a file the bridge no longer knows is kept.
        Common::sound.stopAllSounds();
        Common::sound.clearAllExcept(std::vector<std::string>());
        XFUtils::resetState();
        Loading::s_isLoading = false;
        TQToolbar::setBackKeyEnabled(true);
        TQToolbar::resetKeyTimes();
        P051Flags::s_fromWelcomeScene = false;
        g_isForVersionCode = false;
        GameSaveData::getInstance()->setIntoPos(engine::Vec2(0, 0));
        GameSaveData::getInstance()->setisFinishGame(false);
        // The launch sets the language; the next test reads it afresh from its own settings.
        ConfigLanguageSetting::release();
        TO_SCALE_WIDTH = TO_SCALE_HEIGHT = 1.0f;
    }

protected:
    explicit AppFixture(engine::Size frame = engine::Size(1363, 768)) : app(options(frame)) {}
    static engine::HeadlessApp::Options options(engine::Size frame) {
        engine::HeadlessApp::Options o;
        o.frame = frame;
        o.withGL = true;
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        resetGameState();
        app.host().setAnswer(78, "GOOGLE_PLAY");
        app.host().setAnswer(126, "GOOGLE_PLAY");
    }
    void TearDown() override {
        application.reset();
        resetGameState();
    }
    void launch() {
        application = std::make_unique<GameApplication>();
        ASSERT_TRUE(application->launch());
    }
    // Launches and runs until the home page is shown and its play button has entered.
    void launchToHomePage() {
        launch();
        run(3.1);
        ASSERT_NE(runningScene<PBase>(), nullptr);
        run(2.5);
    }
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }
    // Shows a new pet house (after a launch, made first when there was none) and lets it enter.
    P051* enterPetHouse() {
        if (!application) launch();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(P051::createSceneNode(nullptr));
        app.director()->replaceScene(scene);
        app.step(2);
        return runningScene<P051>();
    }

    // The running scene's first child of that type (null when none).
    template <class T>
    T* runningScene() const {
        engine::Scene* scene = app.director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    void tap(const engine::Vec2& p) {
        app.touchDown(0, p);
        app.step();
        app.touchUp(0, p);
        app.step();
    }
    // Down at `from`, `steps` moves to `to`, one frame each, released at `to` after `ms` in all.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps, int64_t ms) {
        app.touchDown(0, from);
        const double dt = static_cast<double>(ms) / 1000.0 / steps;
        for (int i = 1; i <= steps; ++i) {
            app.step(1, dt);
            app.touchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
        }
        app.touchUp(0, to);
        app.step();
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        auto* base = dynamic_cast<XFBase*>(node);
        const engine::Rect r = base->getContentRectInWorld();
        return engine::Vec2(r.getMidX(), r.getMidY());
    }
    int count(int code) { return static_cast<int>(app.host().requestsWithCode(code).size()); }

    engine::HeadlessApp app;
    std::unique_ptr<GameApplication> application;
};
