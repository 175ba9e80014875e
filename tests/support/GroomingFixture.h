// GroomingFixture: one grooming scene, created through its registry record, running in a headless
// GL app with a scripted player, and (GroomingMoves) the moves every scene test makes: wait for a tool to be
// ready, jump to a step, sweep a tool's working point over a box, scroll a sidebar's list to an
// item and drag the item out, play a whole tool step (press, sweep, hold for the check, release)
// and read the hearts it paid, press the next button, dress the pet and take the photo by touch
// (DressUpPlayer), and compare the screen with a reference. Header-only; a scene's tests
// derive from GroomingFixture<TheScene> and add only what is their scene's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/nodes/XFSprite.h"
#include "framework/scroll/XFScrollLayer.h"
#include "grooming/kit/GroomingScene.h"
#include "scene/base/PBase.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "support/DressUpPlayer.h"
#include "support/ScriptedPlayer.h"

// The moves themselves, on a harness and a scene that someone else made: a scene fixture's, or a
// grooming scene the running game switched to (the whole-game journey plays each pet through its
// scene this way).
template <class SceneClass>
class GroomingMoves {
public:
    explicit GroomingMoves(engine::HeadlessApp& harness, SceneClass* played = nullptr)
        : app(harness), player(harness), scene(played) {}

    static int hearts() { return engine::SavedSettings::getInstance().getInt("heartNum", 0); }
    void run(double seconds) { app.step(static_cast<int>(seconds * 60 + 0.5)); }

    // On screen, enabled and no longer moving in (the kit's move-in actions carry tag 99989).
    bool ready(engine::Node* tool) {
        if (!tool || !scripted::isEnabled(tool) || !tool->isVisible()) return false;
        return scripted::worldOf(tool).x < scene->visibleRect().getMaxX() - 40 &&
               tool->getNumberOfRunningActionsByTag(99989) == 0;
    }
    bool waitReady(engine::Node* tool, const char* what, int frames = 480) {
        return player.waitUntil([&] { return ready(tool); }, frames, what);
    }
    bool waitStep(int step, int frames = 900) {
        return player.waitUntil([&] { return scene->getStep() == step; }, frames, "step " + std::to_string(step));
    }
    // Jumps to a step: the step number set and its tool or sidebar brought in.
    void startAt(int step) {
        run(0.1);
        scene->setStep(step);
        scene->nextStep();
    }

    // Brings the working point onto the box's corner, then sweeps the box in rows `spacing` apart
    // until `done` holds.
    void sweepWith(engine::Node* tool, const engine::Rect& box, float spacing, const std::function<bool()>& done = {}) {
        engine::Node* point = GroomingScene::workingPoint(tool);
        player.maxStep = 30;
        player.movePointTo(point, box.origin);
        player.maxStep = 16;
        player.sweep(point, box, spacing, done);
    }
    // Scrolls the sidebar list holding `item` until the item's middle shows, as a child does: the
    // list is pressed beside its items, dragged slowly and let go. Nothing for an item outside a
    // clipped list or already in view.
    void showInList(engine::Node* item) {
        XFScrollLayer* list = nullptr;
        for (engine::Node* n = item ? item->getParent() : nullptr; n && !list; n = n->getParent())
            list = dynamic_cast<XFScrollLayer*>(n);
        if (!list || !list->isClipAreaEnabled()) return;
        const engine::Rect area = list->clipAreaInWorld();
        const float middle = scripted::worldBox(item).getMidY();
        constexpr float kInside = 40;
        float by = 0;
        if (middle < area.getMinY() + kInside) by = area.getMinY() + kInside - middle;
        if (middle > area.getMaxY() - kInside) by = area.getMaxY() - kInside - middle;
        if (by == 0) return;
        player.press(engine::Vec2(area.getMinX() + 10, area.getMidY()), 2);
        player.maxStep = 10;
        player.moveFingerTo(player.finger() + engine::Vec2(0, by));
        player.hold(0.5);
        player.release();
        run(1.5);
    }
    // Drags a sidebar item by `by` (to the left by default: the drag-out sidebar items wait for),
    // scrolling its list first when the item is out of view.
    void dragItem(engine::Node* item, const engine::Vec2& by = engine::Vec2(-120, 0)) {
        showInList(item);
        player.press(item, 2);
        player.maxStep = 10;
        player.moveFingerTo(player.finger() + by);
        run(0.3);
    }
    // A whole tool step: press, sweep the box until `reached`, hold for the check (or release at
    // once when `hold` is false), release. Answers the hearts paid.
    int toolStep(engine::Node* tool, const engine::Rect& box, const std::function<bool()>& reached, float spacing,
                 bool hold = true) {
        const int before = hearts();
        player.press(tool);
        sweepWith(tool, box, spacing, reached);
        EXPECT_TRUE(reached()) << "the sweep reached the step's goal";
        if (hold) player.hold(1.1);
        const int paid = hearts() - before;
        player.release();
        return paid;
    }
    // A step's pay is its table value give or take 5.
    static void expectPaid(int paid, int table, const std::string& what) {
        EXPECT_GE(paid, table - 5) << what;
        EXPECT_LE(paid, table + 5) << what;
    }
    // Waits for the next button to finish appearing and presses it; answers the hearts paid.
    int pressNext() {
        EXPECT_TRUE(
            player.waitUntil([&] { return scripted::isEnabled(scene->getNextButton()); }, 120, "the next button"));
        const int before = hearts();
        player.tap(scene->getNextButton());
        return hearts() - before;
    }
    // The dress-up by touch (support/DressUpPlayer.h): item `item` of wardrobe category
    // `category` put on (bought through the dialog when priced).
    void wear(int category, int item) { dressUp().wear(category, item); }
    // The camera button tapped and the album strip waited for.
    void takePhoto() { dressUp().takePhoto(); }
    // The photo taken and the album's "next" tapped: the look is saved and the pet house follows.
    // `beforeNext` runs once the photo is in the album strip, before "next" is tapped.
    void nextThroughAlbum(const std::function<void()>& beforeNext = {}) {
        scripted::DressUpPlayer dress = dressUp();
        dress.takePhoto();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (beforeNext) beforeNext();
        dress.tapAlbumNext();
    }
    scripted::DressUpPlayer dressUp() { return scripted::DressUpPlayer(app, player, scene); }
    static bool shown(engine::Node* node) { return scripted::shown(node); }
    // The first item of a wardrobe category that costs no hearts (a priced item only tried on is
    // saved as "0").
    static int freeItem(GameNumber game, int category, int from = 1) {
        const std::vector<std::string> codes = ItemsUtilLayer::getItemCodes(game, category);
        int item = from;
        // Item n's code is the (n - 1)th.
        while (item < static_cast<int>(codes.size()) &&
               ItemsUtilLayer::codeValue(codes[static_cast<size_t>(item - 1)]) >= ItemsUtilLayer::kMinPrice)
            ++item;
        return item;
    }
    // The heart count, the particles and the flying hearts vary between runs: up to `slack`
    // pixels may differ beyond the colour tolerance.
    void shot(const std::string& name, int slack = 10000) {
        if (!takeShots) return;
        const engine::HeadlessApp::CompareResult result = app.compareReference(name, app.screenImage(), 24);
        EXPECT_TRUE(result || (result.differingPixels > 0 && result.differingPixels < slack))
            << name << ": " << result.message;
    }

    // The game scene the director runs now (the scene's first `PBase` child; null when none, as
    // while the loading scene shows).
    PBase* runningGame() const {
        engine::Scene* running = app.director()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* game = dynamic_cast<PBase*>(child)) return game;
        return nullptr;
    }
    // Steps frames until game `game` runs (the pet house is preloaded on the worker threads, so
    // this may take many frames). The fixture's `scene` is gone once another game runs.
    bool waitForGame(GameNumber game, int frames = 1800) {
        const bool reached = player.waitUntil(
            [&] {
                PBase* running = runningGame();
                return running && running->getGameNumber() == game;
            },
            frames, "game " + std::to_string(game));
        if (reached) scene = nullptr;
        return reached;
    }

    engine::HeadlessApp& app;
    scripted::ScriptedPlayer player;
    SceneClass* scene = nullptr;
    // False: shot() compares nothing (a run without the suite's reference images).
    bool takeShots = true;
};

// Owns the harness of a GroomingFixture; a base of its own so that the harness is made before the
// moves that use it.
struct GroomingHarness {
    explicit GroomingHarness(const engine::HeadlessApp::Options& options) : ownedApp(options) {}
    engine::HeadlessApp ownedApp;
};

template <class SceneClass>
class GroomingFixture : public GameFixture, private GroomingHarness, public GroomingMoves<SceneClass> {
protected:
    // `references`: the folder of the suite's reference images ("" when it takes none).
    // `frame`: the window's size in pixels (the design size stays 1363 x 768).
    explicit GroomingFixture(GameNumber game, const std::string& references = "",
                             const engine::Size& frame = engine::Size(1363, 768))
        : GroomingHarness(options(references, frame)), GroomingMoves<SceneClass>(ownedApp), m_game(game) {}

    static engine::HeadlessApp::Options options(const std::string& references,
                                                const engine::Size& frame = engine::Size(1363, 768)) {
        engine::HeadlessApp::Options o = glOptions();
        o.referenceFolder = references;
        o.frame = frame;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(ownedApp.hasGL());
        startBridge();
        Loading::s_isLoading = false;
        TQToolbar::setBackKeyEnabled(true);
        TQToolbar::resetKeyTimes();
        engine::srand48(randomSeed);
        PLoader* loader = PLoader::getLoader(m_game);
        ASSERT_NE(loader, nullptr) << "game " << m_game << " is registered";
        engine::Scene* root = engine::Scene::create();
        this->scene = dynamic_cast<SceneClass*>(loader->getCreateSceneSelector()(nullptr));
        ASSERT_NE(this->scene, nullptr) << "game " << m_game << " makes the expected scene class";
        root->addChild(this->scene);
        ownedApp.director()->runWithScene(root);
        ownedApp.step();
    }

    // A fresh scene at `step`, then `act` and 1.1 s: nothing is paid, the step stays and
    // `unchanged` holds (the paths a table of cases walks that must change nothing).
    void expectNothingChanges(int step, const std::function<void()>& act, const std::function<bool()>& unchanged) {
        SetUp();
        this->startAt(step);
        const int before = this->hearts();
        act();
        this->run(1.1);
        EXPECT_EQ(this->hearts(), before);
        EXPECT_EQ(this->scene->getStep(), step);
        EXPECT_TRUE(unchanged());
    }
    // The random seed set before the scene is made (a suite may pick another in its constructor).
    long randomSeed = 7;

private:
    GameNumber m_game;
};
