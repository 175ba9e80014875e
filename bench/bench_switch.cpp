// Scene switches as a child makes them: the home page's play button to the pet house, each of the
// six pet-house doors to its grooming scene, the pet house to the album, and a grooming scene's
// "next" to the pet house. The game runs headless with GL in a 1363x768 frame on the generated
// pack, launched by its own application object. The fades and the loading animation before the
// load phase run on the harness's stepped clock; from the load phase on, the game runs as the
// desktop host runs it: one frame per 1/60 s of the real clock, the game's clock following it, the
// preloader's workers and the texture loader working meanwhile.
//
// Timed (manual time): from the loading screen's release of the caches, where its preload starts,
// to the end of the frame in which the next scene was made. The loading screen shows the next
// scene no sooner than 1000 ms after its load phase began, so ratio_to_floor = that time / 1000 ms
// should stay at most 1. preload_ms is the part up to the last completion event of the preload
// (0 for a scene without one), create_ms the rest (the scene's creation and its frame).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/GameApplication.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/reset/GameReset.h"
#include "scene/base/PBase.h"
#include "scene/switcher/Loading.h"
#include "services/GameNumbers.h"
#include "services/GameSaveData.h"
#include "services/PetTable.h"

using namespace engine;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kFrameCap = 60 * 60;

double msBetween(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

template <class T>
T* runningChild(HeadlessApp& app) {
    Scene* scene = app.director()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

bool settledIn(HeadlessApp& app, GameNumber n) {
    PBase* game = runningChild<PBase>(app);
    return game && game->getGameNumber() == n && game->isRunning() && !app.director()->isInTransition() &&
           !Loading::s_isLoading;
}

// The game launched to its home page, on a fresh store.
struct Game {
    HeadlessApp app;
    std::unique_ptr<GameApplication> application;

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.withGL = true;
        return o;
    }
    Game() : app(options()) {
        game_reset::resetAll();
        app.host().setAnswer(78, "GOOGLE_PLAY");
        app.host().setAnswer(126, "GOOGLE_PLAY");
        application = std::make_unique<GameApplication>();
        if (application->launch()) settle(game_number::kHomePage);
    }
    ~Game() {
        application.reset();
        game_reset::resetAll();
    }
    bool settle(GameNumber n) {
        const bool ok = static_cast<bool>(app.runUntil([&] { return settledIn(app, n); }, kFrameCap));
        app.step(60);
        return ok;
    }
    // Untimed: switches on the stepped clock and lets the scene settle.
    bool goTo(GameNumber n) {
        if (settledIn(app, n)) return true;
        Loading::gotoScene(n, nullptr, false);
        return settle(n);
    }

    struct Times {
        double totalMs = 0;
        double preloadMs = 0;
    };
    // The timed switch to `to` (see the top of the file); false when it did not complete.
    bool timedSwitch(GameNumber to, Times& times) {
        Loading::gotoScene(to, nullptr, false);
        Loading* loading = nullptr;
        app.runUntil(
            [&] {
                loading = runningChild<Loading>(app);
                return loading && loading->getLoadStartTime() != 0;
            },
            kFrameCap);
        if (!loading || loading->getLoadStartTime() == 0) return false;
        RefPtr<Loading> keep(loading);

        Director* director = app.director();
        SteadyClock::time_point released{}, completed{};
        bool wasReleased = false, wasCompleted = false;
        const int hook = director->addPurgeHook([&] {
            released = SteadyClock::now();
            wasReleased = true;
        });
        EventListenerCustom* completion =
            director->getEventDispatcher()->addCustomEventListener(XFLayerJsonPreload::kCompleteNotification,
                                                                   [&](EventCustom*) {
                                                                       completed = SteadyClock::now();
                                                                       wasCompleted = true;
                                                                   });
        glFinish();
        const auto frame = std::chrono::microseconds(static_cast<long>(director->getFrameInterval() * 1e6));
        SteadyClock::time_point last = SteadyClock::now(), next = last;
        int frames = 0;
        for (; frames < kFrameCap && !loading->hasCreatedNextScene(); ++frames) {
            next += frame;
            std::this_thread::sleep_until(next);
            const SteadyClock::time_point now = SteadyClock::now();
            app.step(1, std::chrono::duration<double>(now - last).count());
            // As the window's buffer swap would: the frame is done when its pixels are.
            glFinish();
            last = now;
        }
        const SteadyClock::time_point made = SteadyClock::now();
        director->removePurgeHook(hook);
        director->getEventDispatcher()->removeEventListener(completion);
        if (!loading->hasCreatedNextScene() || !wasReleased) return false;
        times.totalMs = msBetween(released, made);
        times.preloadMs = wasCompleted ? msBetween(released, completed) : 0;
        return settle(to);
    }
};

// The state a child leaves behind pressing "next" in a grooming scene after grooming every pet:
// all six shown in the pet house, the pets' room entered.
void finishGrooming(PBase* scene) {
    for (const PetRow& pet : pet_table::kPets) SavedSettings::getInstance().setBool(pet.playedKey, true);
    scene->saveGameDataWheFinish();
    GameSaveData::getInstance()->setisFinishGame(true);
    GameSaveData::getInstance()->setCanResetShowPetsState(true);
}

void BM_Switch(benchmark::State& st, GameNumber from, GameNumber to) {
    Game game;
    if (!settledIn(game.app, game_number::kHomePage)) {
        st.SkipWithError("the game did not reach its home page");
        return;
    }
    double total = 0, preload = 0;
    for (auto _ : st) {
        if (!game.goTo(from)) {
            st.SkipWithError("the scene to switch from did not settle");
            return;
        }
        if (game_number::isGroomingScene(from) && to == game_number::kPetHouse)
            finishGrooming(runningChild<PBase>(game.app));
        Game::Times times;
        if (!game.timedSwitch(to, times)) {
            st.SkipWithError("the switch did not complete");
            return;
        }
        st.SetIterationTime(times.totalMs / 1000.0);
        total += times.totalMs;
        preload += times.preloadMs;
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["ratio_to_floor"] = total / n / 1000.0;
    st.counters["preload_ms"] = preload / n;
    st.counters["create_ms"] = (total - preload) / n;
}

// Every switch a child makes, registered from one table.
struct SwitchCase {
    const char* name;
    GameNumber from, to;
};
const SwitchCase kSwitches[] = {
    {"home_to_pet_house", game_number::kHomePage, game_number::kPetHouse},
    {"door_to_rabbit", game_number::kPetHouse, game_number::kRabbit},
    {"door_to_poodle", game_number::kPetHouse, game_number::kPoodle},
    {"door_to_parrot", game_number::kPetHouse, game_number::kParrot},
    {"door_to_dog", game_number::kPetHouse, game_number::kDog},
    {"door_to_cat", game_number::kPetHouse, game_number::kCat},
    {"door_to_panda", game_number::kPetHouse, game_number::kPanda},
    {"pet_house_to_album", game_number::kPetHouse, game_number::kAlbum},
    {"next_to_pet_house", game_number::kPanda, game_number::kPetHouse},
};
const bool kRegistered = [] {
    for (const SwitchCase& c : kSwitches)
        benchmark::RegisterBenchmark((std::string("BM_Switch/") + c.name).c_str(), BM_Switch, c.from, c.to)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
