// A gift purchase under a real kill: a child process launches the game on a shared store, opens
// the gift-box dialog from the heart board and taps a box; the parent kills it with SIGKILL inside
// the purchase's store write. A first child taps and lets the purchase land, reporting its writes:
// the purchase's is the one write of several statements (the hearts, the counters and the gift
// together). Every trial's child reports its writes too, holding each statement a moment, and the
// parent kills it a random instant after that write starts; most kills land inside it (between
// its statements), some just after, and the trial fails when fewer than a quarter land inside.
// After each kill the store holds the hearts and the gift together (paid and owned, or neither):
// hearts earned minus hearts spent equal the balance, the hearts spent pay for the gifts owned,
// and "giftId" is 0 once paid. A second child then launches on the same store, as the next launch
// would: the gift's decoration shows, and one more purchase pays once for a gift not owned before.
// The children build their own headless GL context, so the parent must not hold one: when an
// earlier test of this process opened it, the trials run in a fresh copy of this program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/P051.h"
#include "app/PopGift.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "services/GiftManager.h"
#include "services/HeartBalance.h"
#include "unit/services/KillTrials.h"

namespace {

constexpr int kStartHearts = 500;
constexpr int kPrice = 200;  // every box of the killed purchase
// How long each statement of a write is held at most, in microseconds.
constexpr unsigned kStatementPauseUs = 3000;

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

// The game on `path`, in the pet house with the dialog open. Null when something is missing.
struct Game {
    explicit Game(const std::string& path) : app(options()) {
        store().open(path);
        pendingAtLaunch = store().getInt("giftId", -1);
        app.host().setAnswer(78, "GOOGLE_PLAY");
        app.host().setAnswer(126, "GOOGLE_PLAY");
        application = std::make_unique<GameApplication>();
        if (!application->launch()) return;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(P051::createSceneNode(nullptr));
        app.director()->replaceScene(scene);
        app.step(2);
        for (engine::Node* child : app.director()->getRunningScene()->getChildren())
            if (auto* p = dynamic_cast<P051*>(child)) house = p;
        if (!house) return;
        app.step(210);
        // The heart board tapped: the gift-box dialog opens.
        XFLayerJson* board = house->getHeartBoard();
        engine::Node* hearts = board ? board->getSubLayer("heartLayer") : nullptr;
        if (!hearts) return;
        const engine::Rect r = hearts->getBoundingBox();
        const engine::Vec2 at = hearts->getParent()->convertToWorldSpace(engine::Vec2(r.getMidX(), r.getMidY()));
        app.touchDown(0, at);
        app.step();
        app.touchUp(0, at);
        app.step(72);
        dialog = house->getPopGift();
    }
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o;
        o.frame = engine::Size(1363, 768);
        o.withGL = true;
        return o;
    }
    engine::Vec2 firstBox() const {
        const engine::Rect r = dialog->getLayout()->getSubLayer("boxLayer01")->getContentRectInWorld();
        return engine::Vec2(r.getMidX(), r.getMidY());
    }
    bool decorationShows(int gift) const {
        char name[16];
        std::snprintf(name, sizeof name, "item%02d", gift);
        engine::Node* item = house->getSceneLayout()->getSubNode(name);
        return item && item->isVisible();
    }
    engine::HeadlessApp app;
    std::unique_ptr<GameApplication> application;
    P051* house = nullptr;
    PopGift* dialog = nullptr;
    int pendingAtLaunch = -1;  // "giftId" before the dialog draws the next gift
};

// The start hearts count as earned, so that earned minus spent is the balance throughout.
void prepareStore(const std::string& path) {
    std::filesystem::remove(path);
    store().open(path);
    store().setInt(HeartBalance::kKeyBalance, kStartHearts);
    store().setInt(HeartBalance::kKeyEarned, kStartHearts);
    store().setInt(HeartBalance::kKeyEarnMark, kStartHearts + HeartBalance::kMarkStep);
    store().setString("giftsPrice", "200:200:200");
    store().close();
}

// The owned gift numbers after the leading "0".
std::vector<int> owned() {
    std::vector<int> gifts;
    for (const std::string& entry : GiftManager::getGotedGifts())
        if (entry != "0") gifts.push_back(std::atoi(entry.c_str()));
    return gifts;
}

// Exit codes of the next-launch child: 0 when every check holds.
int nextLaunch(const std::string& path) {
    Game game(path);
    if (!game.dialog) return 10;
    const int hearts = HeartBalance::balance();
    const std::vector<int> before = owned();
    if (game.pendingAtLaunch != 0 && !before.empty()) return 11;
    for (int gift : before)
        if (!game.decorationShows(gift)) return 12;
    // The prices are drawn again once a bought box has reached the middle of the screen.
    const int price = std::atoi(game.dialog->getLayout()->getSubLayer("boxLayer01")->getUserString().c_str());
    const engine::Vec2 box = game.firstBox();
    game.app.touchDown(0, box);
    game.app.step();
    game.app.touchUp(0, box);
    game.app.step();
    const std::vector<int> after = owned();
    if (price < 200 || HeartBalance::balance() != hearts - price) return 13;
    if (after.size() != before.size() + 1) return 14;
    for (int gift : before)
        if (gift == after.back()) return 15;
    if (store().getInt("giftId", -1) != 0) return 16;
    return 0;
}

// The child of a trial: the box pressed, then (watching the store's writes) released, and the
// game played on at the frame rate until the kill; with `frames`, it exits after that many.
[[noreturn]] void buyFirstBox(const std::string& path, servicestest::KillProgress& progress, unsigned seed,
                              int frames = -1) {
    Game game(path);
    if (!game.dialog) ::_exit(1);
    const engine::Vec2 box = game.firstBox();
    game.app.touchDown(0, box);
    game.app.step();
    progress.ready();
    progress.watchWrites(seed, kStatementPauseUs);
    game.app.touchUp(0, box);
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {  // the flight
        game.app.step();
        ::usleep(16000);
    }
    ::_exit(0);
}

// What is wrong with the hearts and gifts of the store after a kill ("" when nothing is).
std::string balanceProblems() {
    std::string problems;
    auto add = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    const int hearts = HeartBalance::balance();
    const int earned = store().getInt(HeartBalance::kKeyEarned, 0);
    const int spent = store().getInt(HeartBalance::kKeySpent, 0);
    const size_t gifts = owned().size();
    if (earned - spent != hearts)
        add("earned " + std::to_string(earned) + " - spent " + std::to_string(spent) + " is not the balance " +
            std::to_string(hearts));
    if (spent != kPrice * static_cast<int>(gifts))
        add(std::to_string(spent) + " hearts spent for " + std::to_string(gifts) + " gifts owned");
    if (gifts > 1) add(std::to_string(gifts) + " gifts owned after one purchase");
    if (gifts == 1 && store().getInt("giftId", -1) != 0) add("a gift owned and still pending");
    return problems;
}

TEST(GiftKill, APurchaseKilledInsideItsWritePaysOnceAndOwnsItsGift) {
    if (engine::HeadlessGL::instance()) {
        // This process already holds a GL context: run the trials in a fresh copy.
        EXPECT_EQ(servicestest::runInFreshCopy("GiftKill.*"), 0);
        return;
    }
    const char* env = std::getenv("PETSALON_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 10;
    const std::string path =
        std::filesystem::temp_directory_path() / ("gift_kill_" + std::to_string(::getpid()) + ".sqlite");
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // The purchase let land once: its write is the one of several statements.
    prepareStore(path);
    const servicestest::KillResult dry = servicestest::watchWrites(
        [&](servicestest::KillProgress& progress) { buyFirstBox(path, progress, seed, 5); });
    ASSERT_EQ(dry.exitCode, 0) << "the purchase without a kill failed";
    const auto widest = std::max_element(dry.statementsPerWrite.begin(), dry.statementsPerWrite.end());
    ASSERT_NE(widest, dry.statementsPerWrite.end()) << "the purchase wrote nothing";
    EXPECT_GT(*widest, 1) << "the purchase is not one write: each of its statements lands alone";
    const int purchase = static_cast<int>(widest - dry.statementsPerWrite.begin()) + 1;
    // From its start to two thirds of its statements' longest pauses (a little past the write's
    // usual length): most kills land inside it, some after its commit.
    std::uniform_int_distribution<unsigned> instant(0, static_cast<unsigned>(*widest) * kStatementPauseUs * 2 / 3);
    std::uniform_int_distribution<int> anyWrite(1, dry.writesStarted);
    int paid = 0, unpaid = 0, inside = 0, insidePurchase = 0;
    std::printf("gift kill: seed %u; the purchase is write %d of %d after the tap, %d statements\n", seed, purchase,
                dry.writesStarted, *widest);
    for (int trial = 0; trial < trials; ++trial) {
        prepareStore(path);
        servicestest::KillAim aim;
        aim.write = *widest > 1 ? purchase : anyWrite(random);
        aim.delay = std::chrono::microseconds(instant(random));
        const servicestest::KillResult result = servicestest::killAtWrite(
            [&](servicestest::KillProgress& progress) { buyFirstBox(path, progress, seed + trial + 1); }, aim);
        ASSERT_TRUE(result.killed) << "trial " << trial;
        ASSERT_GE(result.writesStarted, aim.write) << "trial " << trial << ": the purchase's write never started";
        if (result.insideWrite()) ++inside;
        if (result.insideWrite() && result.writesStarted == purchase) ++insidePurchase;

        store().open(path);
        const int hearts = HeartBalance::balance();
        const std::vector<int> gifts = owned();
        const std::string problems = balanceProblems();
        store().close();
        EXPECT_EQ(problems, "") << "trial " << trial << ", killed " << aim.delay.count() << " us into write "
                                << aim.write << (result.insideWrite() ? " (inside it)" : " (after it)");
        if (gifts.empty()) {
            ++unpaid;
            EXPECT_EQ(hearts, kStartHearts) << "trial " << trial;
        } else {
            ++paid;
            EXPECT_EQ(hearts, kStartHearts - kPrice) << "trial " << trial;
        }
        EXPECT_EQ(servicestest::runChild([&] { return nextLaunch(path); }), 0) << "trial " << trial;
    }
    std::printf("gift kill: kills inside a write: %d of %d (inside the purchase's: %d); paid and owned %d, neither %d\n",
                inside, trials, insidePurchase, paid, unpaid);
    EXPECT_GE(insidePurchase * 4, trials) << "fewer than a quarter of the kills landed inside the purchase's write";
    std::filesystem::remove(path);
}

}  // namespace
