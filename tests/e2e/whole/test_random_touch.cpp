// The random-touch player over every scene that exists, one test per scene: the game launched,
// then rounds of random play in the scene (a round is a minute of the game's clock in a long run,
// shorter in the test suite's short run). Each round starts the scene afresh from an empty store
// holding 500 hearts, through the scene switcher, lets it settle, and counts the engine's live
// objects (nodes, textures, render textures, skeleton data, voices, actions, event listeners) and
// the scheduler's callbacks (timers and updates); the counts of the first and of the last round
// must not differ by growth. When play leaves the scene (a door, the back
// button), the player brings it back once the other scene has settled. A crash or a sanitizer
// report ends the program; a game that ends, or a switch that never settles, fails the test.
//
// The environment sets a run: PETSALON_SOAK_SECONDS (play per scene, game seconds; default 12),
// PETSALON_SOAK_ROUND (seconds per round; default 60, at most half the play), PETSALON_SOAK_SEED
// (default: drawn; the seed is printed at the start of every run and named by every failure;
// scripts/test sets a fixed one). scripts/soak runs long ones and prints a replay line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/whole/GameSession.h"
#include "e2e/whole/RandomPlayer.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "scene/base/P051Flags.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "services/GameSaveData.h"

namespace {

using engine::ObjectKind;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

constexpr std::array<ObjectKind, 7> kKinds = {ObjectKind::Node,         ObjectKind::Texture, ObjectKind::RenderTexture,
                                              ObjectKind::SkeletonData, ObjectKind::Voice,   ObjectKind::Action,
                                              ObjectKind::EventListener};
// The live objects by kind, then the scheduled callbacks.
constexpr size_t kCounted = kKinds.size() + 1;
constexpr const char* kCountedNames[kCounted] = {"nodes",  "textures", "render textures",    "skeleton data",
                                                 "voices", "actions",  "event listeners", "scheduled callbacks"};

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : " ") + key;
    return text;
}

struct Sample {
    double minute = 0;  // game minutes into the run when it was taken
    std::array<long, kCounted> live{};
    size_t cached = 0;  // textures held by the texture cache
    std::vector<std::string> timers;  // the keys of the scheduler's timers
    std::string text() const {
        std::ostringstream out;
        for (size_t k = 0; k < kCounted; ++k) out << (k ? ", " : "") << kCountedNames[k] << " " << live[k];
        out << " (" << cached << " textures cached)";
        return out.str();
    }
};

class RandomTouch : public ::testing::TestWithParam<GameNumber> {
protected:
    RandomTouch() : app(whole::sessionOptions()), session(app) {}
    void SetUp() override { ASSERT_TRUE(app.hasGL()); }

    // The scene afresh, from an empty store, settled and quiet; then its live objects.
    Sample freshRound(GameNumber game, uint64_t seed, double minute) {
        // A switch under way finishes first (the game never cuts one short), so that no preload
        // of it lands in the caches after the next switch has emptied them.
        EXPECT_TRUE(app.runUntil([] { return !Loading::s_isLoading; }, 60 * 60) && settleLoads())
            << "a switch that never ends (seed " << seed << ")";
        app.director()->replaceScene(engine::Scene::create());
        app.step(3);
        Common::sound.stopAllSounds();
        Loading::s_isLoading = false;
        P051Flags::s_fromWelcomeScene = false;
        GameSaveData::getInstance()->setIntoPos(engine::Vec2(0, 0));
        GameSaveData::getInstance()->setisFinishGame(false);
        TQToolbar::setBackKeyEnabled(true);
        whole::GameSession::freshStore();
        engine::SavedSettings::getInstance().setInt("heartNum", 500);
        app.host().clearRequests();
        app.logSink().clear();
        srand48(static_cast<long>(seed % 100000));
        EXPECT_TRUE(session.goTo(game)) << "game " << game << " settles at the start of a round";
        session.run(3);
        // A scene may preload what its doors lead to, or load a picture in the background:
        // counted once that work is done, as the preloader's check timer lives only while a
        // request is in flight, and a texture loaded late would count as one more.
        EXPECT_TRUE(settleLoads()) << "a preload or a picture's load that never ends (seed " << seed << ")";
        Common::sound.stopAllSounds();
        app.step(2);
        // The font atlases are a cache for the process's life, one per font size a label has
        // asked for: their page textures are dropped (a label's next draw uploads its page
        // again), so that only textures something else holds are counted.
        engine::FontAtlas::releaseTextures();
        // And the textures only the cache holds, as every scene switch drops them: a button's
        // pressed picture, loaded at its first press, is not a texture the scene keeps.
        engine::TextureCache::getInstance().removeUnused();
        Sample s;
        s.minute = minute;
        for (size_t k = 0; k < kKinds.size(); ++k) s.live[k] = app.liveObjects(kKinds[k]);
        const engine::Scheduler* scheduler = app.director()->getScheduler();
        s.live[kKinds.size()] = static_cast<long>(scheduler->timerCount() + scheduler->updateCount());
        s.cached = engine::TextureCache::getInstance().size();
        s.timers = scheduler->timerKeys();
        return s;
    }

    // Frames until the preloader is idle and no picture is loading. Their workers run on real
    // time, which frames without drawing outrun: each frame waits a moment, up to 60 s in all.
    bool settleLoads() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!XFLayerJsonPreload::getInstance()->isIdle() || engine::TextureCache::getInstance().isLoading()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    engine::HeadlessApp app;
    whole::GameSession session;
};

TEST_P(RandomTouch, PlaysWithoutCrashStallOrGrowth) {
    const GameNumber game = GetParam();
    const double seconds = static_cast<double>(std::max(2L, envNumber("PETSALON_SOAK_SECONDS", 12)));
    const double round = std::min(static_cast<double>(std::max(1L, envNumber("PETSALON_SOAK_ROUND", 60))), seconds / 2);
    const uint64_t seed = static_cast<uint64_t>(envNumber("PETSALON_SOAK_SEED", static_cast<long>(std::random_device{}() % 1000000)));
    std::printf("random touch: scene %s, seed %llu, %.0f s of play in rounds of %.0f s\n", whole::sceneName(game),
                static_cast<unsigned long long>(seed), seconds, round);
    std::fflush(stdout);
    SCOPED_TRACE("random touch seed " + std::to_string(seed) + " (PETSALON_SOAK_SEED replays it)");
    const auto wallStart = std::chrono::steady_clock::now();

    ASSERT_TRUE(session.launchToHomePage());
    GameApplication* application = session.application();
    whole::RandomPlayer player(
        app, seed, [application] { application->enterBackground(); }, [application] { application->enterForeground(); });

    std::vector<Sample> samples;
    const int roundFrames = static_cast<int>(round * 60);
    const int rounds = std::max(2, static_cast<int>(seconds / round + 0.5));
    for (int r = 0; r < rounds && !HasFailure(); ++r) {
        samples.push_back(freshRound(game, seed, r * round / 60));
        player.requestsCleared();
        std::printf("  round %d: %s\n", r + 1, samples.back().text().c_str());
        std::fflush(stdout);
        int played = 0;
        int elsewhere = 0;  // frames another game (or none) has run
        while (played < roundFrames) {
            const int frames = player.playOne();
            played += frames;
            ASSERT_FALSE(app.director()->isEnded()) << "the game ended (seed " << seed << ")";
            if (session.runningNumber() == game) {
                elsewhere = 0;
                continue;
            }
            elsewhere += frames;
            const GameNumber other = session.runningNumber();
            if (other > 0 && session.settledIn(other) && elsewhere > 5 * 60) {
                // Play led to another scene: back to the one under test, as its door would.
                ASSERT_TRUE(session.goTo(game)) << "back from game " << other << " (seed " << seed << ")";
                elsewhere = 0;
            }
            ASSERT_LT(elsewhere, 60 * 60) << "no scene settled for a minute (seed " << seed << ")";
        }
    }
    if (HasFailure()) return;
    samples.push_back(freshRound(game, seed, rounds * round / 60));
    const Sample& first = samples[1 < samples.size() - 1 ? 1 : 0];
    const Sample& last = samples.back();
    const whole::RandomPlayer::Counts& c = player.counts();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "random touch: scene %s, seed %llu: %.1f game minutes (%.0f s wall), %ld frames, %ld taps, %ld drags "
        "(%ld cancelled), %ld pinches, %ld back keys, %ld background trips, %ld photo answers\n"
        "  live objects after the first minute: %s\n  live objects after the last minute:  %s\n",
        whole::sceneName(game), static_cast<unsigned long long>(seed), c.frames / 3600.0, wall, c.frames, c.taps,
        c.drags, c.cancels, c.pinches, c.backs, c.trips, c.photos, first.text().c_str(), last.text().c_str());
    for (size_t k = 0; k < kCounted; ++k) {
        EXPECT_LE(last.live[k], first.live[k])
            << kCountedNames[k] << " grew between the first and the last minute of " << whole::sceneName(game)
            << " (seed " << seed << "): " << first.live[k] << " -> " << last.live[k]
            << (k == kCounted - 1 ? "; timers first: " + joined(first.timers) + "; last: " + joined(last.timers) : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomTouch, ::testing::ValuesIn(whole::reachableScenes()),
                         [](const ::testing::TestParamInfo<GameNumber>& info) {
                             return std::string(whole::sceneName(info.param));
                         });

}  // namespace
