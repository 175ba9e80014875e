// A gift purchase under a real kill: a child process launches the game on a shared store, opens
// the gift-box dialog from the heart board and taps a box; the parent kills it with SIGKILL at a
// random instant between the tap and 2 s after it (the box is still flying). A second child then
// launches on the same store, as the next launch would: the hearts and the gift agree (paid and
// owned, or neither), "giftId" is 0, an owned gift's decoration shows, and one more purchase pays
// once for a gift not owned before.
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
        house->onHeartTouchEnded(nullptr, nullptr);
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

void prepareStore(const std::string& path) {
    std::filesystem::remove(path);
    store().open(path);
    store().setInt("heartNum", kStartHearts);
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

TEST(GiftKill, APurchaseKilledAtRandomInstantsPaysOnceAndOwnsItsGift) {
    if (engine::HeadlessGL::instance()) {
        // This process already holds a GL context: run the trials in a fresh copy.
        EXPECT_EQ(servicestest::runInFreshCopy("GiftKill.*"), 0);
        return;
    }
    const char* env = std::getenv("PETSALON_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 10;
    const std::string path =
        std::filesystem::temp_directory_path() / ("gift_kill_" + std::to_string(::getpid()) + ".sqlite");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> instant(0, 2000);
    int paid = 0, unpaid = 0;
    for (int trial = 0; trial < trials; ++trial) {
        prepareStore(path);
        const int ms = instant(random);
        const servicestest::KillResult result = servicestest::killDuringWork(
            [&](servicestest::KillProgress& progress) {
                Game game(path);
                if (!game.dialog) ::_exit(1);
                const engine::Vec2 box = game.firstBox();
                game.app.touchDown(0, box);
                game.app.step();
                progress.ready();
                game.app.touchUp(0, box);
                for (;;) {  // the flight, at the frame rate, until the kill
                    game.app.step();
                    ::usleep(16000);
                }
            },
            std::chrono::milliseconds(ms));
        ASSERT_TRUE(result.killed) << "trial " << trial;

        store().open(path);
        const int hearts = HeartBalance::balance();
        const std::vector<int> gifts = owned();
        const int pending = store().getInt("giftId", -1);
        store().close();
        if (hearts == kStartHearts - kPrice) {
            ++paid;
            EXPECT_EQ(gifts.size(), 1u) << "trial " << trial << " at " << ms << " ms";
            EXPECT_EQ(pending, 0) << "trial " << trial;
        } else {
            ++unpaid;
            EXPECT_EQ(hearts, kStartHearts) << "trial " << trial << " at " << ms << " ms";
            EXPECT_TRUE(gifts.empty()) << "trial " << trial;
        }
        EXPECT_EQ(servicestest::runChild([&] { return nextLaunch(path); }), 0) << "trial " << trial << " at " << ms << " ms";
    }
    std::printf("gift kill trials: %d, paid and owned %d, neither %d\n", trials, paid, unpaid);
    std::filesystem::remove(path);
}

}  // namespace
