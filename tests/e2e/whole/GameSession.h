// GameSession: the whole game as a phone runs it, headless with GL on the generated asset pack,
// for the tests that play across scenes (the whole-game journey, the random-touch player, the
// kill trial). It launches the game's own application object on the scripted host (answering as
// a phone on the store and channel "GOOGLE_PLAY"), tells which game runs, switches scenes
// through the scene switcher as the game's buttons do, and relaunches the game in the same
// process as a new process would find it: the scenes gone, every singleton and static of the
// game back at its launch state, the saved-settings store closed and opened again, the files of
// the temporary folder kept. A session in a new process takes the store and temporary folder
// an earlier one left (useStoreIn). Header-only.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameApplication.h"
#include "e2e/app/AppFixture.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/reset/GameReset.h"
#include "scene/base/PBase.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "services/Common.h"
#include "services/GameNumbers.h"
#include "services/TQAudioController.h"

namespace whole {

// Harness options of a whole-game run: the normal window, headless GL.
inline engine::HeadlessApp::Options sessionOptions() {
    engine::HeadlessApp::Options o;
    o.frame = engine::Size(1363, 768);
    o.withGL = true;
    return o;
}

// The scenes a child can reach, in the order the game offers them, with the names their tests
// carry.
struct SceneEntry {
    GameNumber number;
    const char* name;
};
constexpr SceneEntry kScenes[] = {
    {game_number::kHomePage, "home_page"}, {game_number::kPetHouse, "pet_house"}, {game_number::kAlbum, "album"},
    {game_number::kRabbit, "rabbit"},      {game_number::kPoodle, "poodle"},      {game_number::kParrot, "parrot"},
    {game_number::kDog, "dog"},            {game_number::kCat, "cat"},            {game_number::kPanda, "panda"},
    {game_number::kDeveloperTest, "developer_test"},
};

// Those whose registry record exists (the others are not built yet).
inline std::vector<GameNumber> reachableScenes() {
    std::vector<GameNumber> found;
    for (const SceneEntry& scene : kScenes)
        if (PLoader::getLoader(scene.number)) found.push_back(scene.number);
    return found;
}

inline const char* sceneName(GameNumber n) {
    for (const SceneEntry& scene : kScenes)
        if (scene.number == n) return scene.name;
    return "unknown";
}

class GameSession {
public:
    explicit GameSession(engine::HeadlessApp& app) : m_app(app) {}
    ~GameSession() { shutDown(); }

    engine::HeadlessApp& app() { return m_app; }
    GameApplication* application() const { return m_application.get(); }

    // Launches the game's application object (the splash runs; the home page follows at 3 s).
    bool launch() {
        AppFixture::resetGameState();
        m_app.host().setAnswer(78, "GOOGLE_PLAY");
        m_app.host().setAnswer(126, "GOOGLE_PLAY");
        m_application = std::make_unique<GameApplication>();
        if (!m_application->launch()) return false;
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
        return true;
    }
    // Launches and runs until the home page has entered and its play button is in.
    bool launchToHomePage() {
        if (!launch()) return false;
        if (!waitForGame(game_number::kHomePage, 8 * 60)) return false;
        run(2.5);
        return true;
    }

    void run(double seconds) { m_app.step(static_cast<int>(seconds * 60 + 0.5)); }

    // The running scene's game (its first PBase child); null while the splash or the loading
    // screen shows.
    PBase* runningGame() const {
        engine::Scene* scene = m_app.director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* game = dynamic_cast<PBase*>(child)) return game;
        return nullptr;
    }
    template <class T>
    T* running() const {
        return dynamic_cast<T*>(runningGame());
    }
    // The running game's number, or -1.
    GameNumber runningNumber() const {
        PBase* game = runningGame();
        return game ? game->getGameNumber() : -1;
    }
    // Game `n` runs, entered, with no transition or switch under way.
    bool settledIn(GameNumber n) const {
        PBase* game = runningGame();
        return game && game->getGameNumber() == n && game->isRunning() && !m_app.director()->isInTransition() &&
               !Loading::s_isLoading;
    }
    // Steps until game `n` has settled in (the layout preload runs on worker threads in real
    // time, so a loaded machine may need many frames).
    bool waitForGame(GameNumber n, int maxFrames = 40 * 60) {
        return static_cast<bool>(m_app.runUntil([&] { return settledIn(n); }, maxFrames));
    }
    // Switches to game `n` as the game's doors and buttons do and waits until it has settled in.
    bool goTo(GameNumber n, int maxFrames = 40 * 60) {
        m_app.runUntil([] { return !Loading::s_isLoading; }, maxFrames);
        Loading::gotoScene(n, nullptr, false);
        return waitForGame(n, maxFrames);
    }

    // Ends the running game as a killed process would leave it: the scenes gone, then every
    // singleton and static of the game back at its launch state and the store closed.
    void shutDown() {
        if (!m_application && !m_app.director()->getRunningScene()) return;
        m_app.director()->replaceScene(engine::Scene::create());
        m_app.step(3);
        m_application.reset();
        Common::sound.stopAllSounds();
        game_reset::resetAll();
        AppFixture::resetGameState();
        engine::SavedSettings::getInstance().close();
        m_app.director()->purgeCachedData();
    }
    // A new launch after shutDown, on the same store and temporary folder.
    bool relaunch() {
        shutDown();
        return launch();
    }

    // The store, the temporary folder and the writable folder of the harness whose writable
    // folder is `folder` (an earlier process's), for this process's launch.
    static void useStoreIn(engine::HeadlessApp& app, std::string folder) {
        if (!folder.empty() && folder.back() != '/') folder += '/';
        engine::Files::getInstance().setWritablePath(folder);
        engine::SavedSettings::getInstance().open(folder + engine::SavedSettings::kDefaultFileName);
        app.host().setAnswer(40, folder + "tmp/");
    }
    // The store the game opens by default, emptied (its journal files too) and reopened.
    static void freshStore() {
        engine::SavedSettings& store = engine::SavedSettings::getInstance();
        store.open();
        const std::string path = store.path();
        store.close();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix, ignored);
        store.open(path);
    }

private:
    engine::HeadlessApp& m_app;
    std::unique_ptr<GameApplication> m_application;
};

}  // namespace whole
