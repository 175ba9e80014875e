// ParrotFixture: the parrot scene (created through its registry record) running in a headless GL
// app with a scripted player; shared by the parrot's journey and its step tests. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/P003.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "support/ScriptedPlayer.h"

class ParrotFixture : public ::testing::Test {
protected:
    explicit ParrotFixture(const std::string& references = "") : app(options(references)), player(app) {}
    static engine::HeadlessApp::Options options(const std::string& references) {
        engine::HeadlessApp::Options o;
        o.withGL = true;
        o.referenceFolder = references;
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(app.hasGL());
        XFUtils::resetState();
        XFUtils::start();
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
        Loading::s_isLoading = false;
        TQToolbar::setBackKeyEnabled(true);
        TQToolbar::resetKeyTimes();
        srand48(7);
        PLoader* loader = PLoader::getLoader(game_number::kParrot);
        ASSERT_NE(loader, nullptr) << "the parrot is registered";
        engine::Scene* root = engine::Scene::create();
        scene = static_cast<P003*>(loader->getCreateSceneSelector()(nullptr));
        ASSERT_NE(scene, nullptr);
        root->addChild(scene);
        app.director()->runWithScene(root);
        app.step();
    }
    void TearDown() override { XFUtils::resetState(); }
    static int hearts() { return engine::SavedSettings::getInstance().getInt("heartNum", 0); }
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }

    // On screen, enabled and no longer moving in.
    bool ready(engine::Node* tool) {
        if (!scripted::isEnabled(tool) || !tool->isVisible()) return false;
        return scripted::worldOf(tool).x < scene->visibleRect().getMaxX() - 40 &&
               tool->getNumberOfRunningActionsByTag(99989) == 0;
    }
    bool waitReady(engine::Node* tool, const char* what, int frames = 420) {
        return player.waitUntil([&] { return ready(tool); }, frames, what);
    }
    // Jumps to a step: the step number set and its tool or sidebar brought in.
    void startAt(int step) {
        run(0.1);
        scene->setStep(step);
        scene->nextStep();
    }
    // Brings the working point onto the box and sweeps it in rows until `done` holds.
    void sweepWith(engine::Node* tool, const engine::Rect& box, float spacing, const std::function<bool()>& done = {}) {
        engine::Node* point = GroomingScene::workingPoint(tool);
        player.maxStep = 30;
        player.movePointTo(point, box.origin);
        player.maxStep = 16;
        player.sweep(point, box, spacing, done);
    }
    // The six long claws' boxes joined (the file's and the brush's sweep).
    engine::Rect clawsBox() {
        const engine::Rect first = scripted::worldBox(scene->clawStep(0).target());
        const engine::Rect last = scripted::worldBox(scene->clawStep(P003::kClaws - 1).target());
        return engine::Rect(first.origin.x, first.origin.y, last.getMaxX() - first.origin.x, first.size.height);
    }
    // Drags a sidebar item to the left by `distance` (the drag-out the items wait for).
    void dragItem(engine::Node* item, const engine::Vec2& by = engine::Vec2(-120, 0)) {
        player.press(item, 2);
        player.maxStep = 10;
        player.moveFingerTo(player.finger() + by);
        run(0.3);
    }

    engine::HeadlessApp app;
    scripted::ScriptedPlayer player;
    P003* scene = nullptr;
};
