// The kill trial: the headless game plays scripted in a child process and the parent kills it
// with SIGKILL while it writes the store. The play rotates through three parts: the pet house's
// gift box bought and flying in, a drawer photo placed on the album's page, and the rabbit's cut
// and soap steps paid with a photo of the rabbit kept for the album, every move a touch through
// the dispatcher; each trial's child starts at the next part. The child reports the start and
// end of every store write and each statement inside one, holding each statement a moment
// (KillProgress::watchWrites); the parent aims the kill at a random write of the play (the first
// to the twelfth, a few parts in at most), a random instant after it starts, so most kills land
// inside a write and some just after. The trial fails when fewer than a quarter land inside, or
// when a child is not killed at the write it was aimed at (the store not written during play).
// After every kill the parent checks what was left: the saved settings open without being moved
// aside, every saved list parses, the hearts are not negative, no gift is owned twice, the gift
// count agrees with the gifts owned, hearts earned minus hearts spent equal the balance, and the
// hearts spent since the last kill paid for the gifts got since, each at a box's price (every
// gift paid for is owned, none owned unpaid, none lost). The next child is the relaunch: it
// launches on the same store and temporary folder, enters the album (which takes out of its
// lists the photos whose file is missing) and checks that no photo list points at a missing file
// before it plays. Every 25 trials the saves start afresh (500 hearts earned, no gifts, two
// drawer photos), so that purchases and photos keep coming.
//
// PETSALON_KILL_TRIALS sets the number of kills (default 9, three in each part; scripts/soak --kill
// runs 300).
// The children build their own headless GL context, so the parent must not hold one: when an
// earlier test of this process opened it, the trial runs in a fresh copy of this program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/P022.h"
#include "app/P051.h"
#include "app/PopGift.h"
#include "e2e/grooming/RabbitFixture.h"
#include "e2e/whole/GameSession.h"
#include "engine/base/Ref.h"
#include "engine/io/SavedSettings.h"
#include "engine/testing/HeadlessGL.h"
#include "engine/render/Image.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/touch/XFBase.h"
#include "framework/nodes/XFLayer.h"
#include "grooming/P001.h"
#include "services/GameSaveData.h"
#include "services/HeartBalance.h"
#include "unit/services/KillTrials.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartHearts = 500;
constexpr int kTrialsPerSave = 25;
// A kill is aimed at one of the first kAimedWrites writes of a child's play, at most
// kAimDelayUs after the write starts; each statement of a write is held up to kStatementPauseUs
// (twice the aim's range, so that about four kills in five land inside).
constexpr int kAimedWrites = 12;
constexpr unsigned kAimDelayUs = 1500;
constexpr unsigned kStatementPauseUs = 3000;
// The prices a gift box can have.
constexpr int kLowestPrice = 200;
constexpr int kHighestPrice = 300;

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }

struct Folders {
    std::string root;       // with a trailing '/'
    std::string storePath;  // the saved settings
    std::string temporary;  // the host's temporary folder (the photos), with a trailing '/'
};

Folders makeFolders() {
    Folders f;
    f.root = (fs::temp_directory_path() / ("kill_trial_" + std::to_string(::getpid()))).string() + "/";
    f.storePath = f.root + "store.sqlite";
    f.temporary = f.root + "tmp/";
    return f;
}

// The saves as a new player's, with hearts to spend and two photos kept in the album's drawer.
void freshSaves(const Folders& f) {
    std::error_code ignored;
    fs::remove_all(f.root, ignored);
    fs::create_directories(f.temporary, ignored);
    store().open(f.storePath);
    // The start hearts count as earned, so that earned minus spent is the balance throughout.
    store().setInt(HeartBalance::kKeyBalance, kStartHearts);
    store().setInt(HeartBalance::kKeyEarned, kStartHearts);
    store().setInt(HeartBalance::kKeyEarnMark, kStartHearts + HeartBalance::kMarkStep);
    store().setString("saveImages", "2:1:0:0:0:0:0:0");
    store().close();
    std::vector<uint8_t> pixels(320 * 180 * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = static_cast<uint8_t>(i % 200);
    for (const char* name : {"save_1.png", "save_2.png"}) {
        engine::RefPtr<engine::Image> image(engine::Image::create());
        if (!image->initWithRawData(320, 180, pixels.data(), false) || !image->saveToFile(f.temporary + name))
            ADD_FAILURE() << "the drawer photo " << name << " could not be written";
    }
    // No frame runs in this process to drain the pool the images went to.
    engine::AutoreleasePool::drain();
}

// A whole number or decimal that fills the text.
bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// The saved lists the game writes, split at ':'.
const char* const kLists[] = {"gotGifts",        "saveImages",        "showImages",       "posXs",
                              "posYs",           "layerRotations",    "layerScales",      "spriteRotations",
                              "spriteScales",    "giftsPrice",        "giftsSkin",        "showPetsPosX",
                              "showPetsPosY",    "showPetsZOrder",    "rabbitImageCaches", "poodleImageCaches",
                              "parrotImageCaches", "rabbitClothes",   "poodleClothes",    "parrotClothes",
                              "parrotYumao"};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        out.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return out;
        start = colon + 1;
    }
}

// What is wrong with the open store ("" when nothing is); with `files`, also the photo lists
// against the temporary folder.
std::string problemsOf(const Folders& f, bool files) {
    std::string problems;
    auto add = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    for (const char* key : kLists) {
        const std::string value = store().getString(key, "");
        if (value.empty()) continue;
        for (const std::string& entry : split(value))
            if (!isNumber(entry)) add(std::string(key) + " = \"" + value + "\" does not parse");
    }
    for (const char* key : {"heartNum", "gotedHeartNum", "costHeartNum"})
        if (store().getInt(key, 0) < 0) add(std::string(key) + " is negative: " + std::to_string(store().getInt(key, 0)));
    std::set<std::string> gifts;
    int owned = 0;
    for (const std::string& gift : split(store().getString("gotGifts", "0"))) {
        if (gift == "0") continue;
        ++owned;
        if (!gifts.insert(gift).second) add("gift " + gift + " owned twice");
    }
    if (store().getInt("gotGiftCount", 0) != owned)
        add("gotGiftCount " + std::to_string(store().getInt("gotGiftCount", 0)) + " for " + std::to_string(owned) +
            " gifts owned");
    if (files) {
        const std::pair<const char*, const char*> lists[] = {{"saveImages", "save_"}, {"showImages", "show_"}};
        for (const auto& list : lists) {
            for (const std::string& entry : split(store().getString(list.first, ""))) {
                if (!isNumber(entry) || std::atoi(entry.c_str()) <= 0) continue;
                const std::string file = f.temporary + list.second + entry + ".png";
                if (!fs::exists(file)) add(std::string(list.first) + " points at a missing " + file);
            }
        }
    }
    return problems;
}

// The hearts and gifts of the open store, as a kill left them.
struct Ledger {
    int balance = 0, earned = 0, spent = 0;
    std::set<std::string> gifts;

    static Ledger ofStore() {
        Ledger l;
        l.balance = store().getInt(HeartBalance::kKeyBalance, 0);
        l.earned = store().getInt(HeartBalance::kKeyEarned, 0);
        l.spent = store().getInt(HeartBalance::kKeySpent, 0);
        for (const std::string& gift : split(store().getString("gotGifts", "0")))
            if (gift != "0") l.gifts.insert(gift);
        return l;
    }
    // What does not add up against the ledger `before` the child played ("" when all does).
    std::string problemsSince(const Ledger& before) const {
        std::string problems;
        auto add = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
        if (earned - spent != balance)
            add("earned " + std::to_string(earned) + " - spent " + std::to_string(spent) + " is not the balance " +
                std::to_string(balance));
        int got = 0;
        for (const std::string& gift : before.gifts)
            if (!gifts.count(gift)) add("gift " + gift + " was owned and is lost");
        for (const std::string& gift : gifts) got += before.gifts.count(gift) ? 0 : 1;
        // The play buys nothing but gifts: what was spent paid for the gifts got, each a box.
        const int paid = spent - before.spent;
        if (paid < got * kLowestPrice || paid > got * kHighestPrice)
            add(std::to_string(paid) + " hearts spent for " + std::to_string(got) + " gifts got");
        return problems;
    }
};

// The store after a kill, opened as the next launch opens it; `ledger` is the hearts and gifts
// before the child played, and becomes what the kill left.
std::string problemsAfterKill(const Folders& f, Ledger* ledger) {
    std::string problems;
    if (!store().open(f.storePath)) problems = "the store does not open";
    for (const auto& entry : fs::directory_iterator(f.root))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            problems += "the store was moved aside: " + entry.path().filename().string();
    if (problems.empty()) {
        problems = problemsOf(f, false);
        const Ledger now = Ledger::ofStore();
        const std::string unbalanced = now.problemsSince(*ledger);
        problems += (problems.empty() || unbalanced.empty() ? "" : "; ") + unbalanced;
        *ledger = now;
    }
    store().close();
    return problems;
}

// The ledger of the store at `path`.
Ledger ledgerAt(const std::string& path) {
    store().open(path);
    const Ledger l = Ledger::ofStore();
    store().close();
    return l;
}

// ---- the child: the relaunch and its checks, then scripted play until the kill

class Child {
public:
    explicit Child(const Folders& f) : m_folders(f), m_app(whole::sessionOptions()), m_session(m_app) {}

    // The scripted play in the order it rotates through, from `first` on: the kill comes while
    // the first one plays, at a random instant of it.
    enum Part { kGift = 0, kPhoto = 1, kGroom = 2, kParts = 3 };

    // Exit codes: 0 never (the child is killed), 30 + n a failed check or move (`n` says which).
    int run(servicestest::KillProgress& progress, int first, unsigned seed) {
        m_app.host().setAnswer(40, m_folders.temporary);
        if (!store().open(m_folders.storePath)) return 30;
        if (!m_session.launch() || !m_session.waitForGame(game_number::kHomePage, 8 * 60)) return 31;
        // The relaunch: the album takes out the photos whose file is gone.
        if (!m_session.goTo(game_number::kAlbum)) return 32;
        m_session.run(0.5);
        const std::string problems = problemsOf(m_folders, true);
        if (!problems.empty()) {
            std::fprintf(stderr, "kill trial: at the relaunch: %s\n", problems.c_str());
            return 33;
        }
        progress.ready();
        progress.watchWrites(seed, kStatementPauseUs);
        for (int part = first;; part = (part + 1) % kParts) {
            const bool played = part == kGift ? buyGift() : part == kPhoto ? placePhoto() : groomAndKeepPhoto();
            if (!played) return 34 + part;
            progress.step();
        }
    }

private:
    // The heart board's dialog and its first box, when the hearts are enough; the gift's flight.
    bool buyGift() {
        if (!m_session.goTo(game_number::kPetHouse)) return false;
        P051* house = m_session.running<P051>();
        if (!house) return false;
        m_session.run(3.5);  // the welcome snap
        XFLayerJson* board = house->getHeartBoard();
        engine::Node* hearts = board ? board->getSubLayer("heartLayer") : nullptr;
        if (!hearts) return false;
        tap(centreOf(hearts));
        m_session.run(1.2);
        PopGift* dialog = house->getPopGift();
        if (!dialog || !dialog->getLayout()) return true;  // every gift got: no dialog
        XFLayer* box = dialog->getLayout()->getSubLayer("boxLayer01");
        if (!box) return false;
        const engine::Rect r = box->getContentRectInWorld();
        tap(engine::Vec2(r.getMidX(), r.getMidY()));
        m_session.run(4.5);  // the box opens, the gift flies into the house and lands
        return true;
    }

    // The album's first drawer photo dragged onto the book.
    bool placePhoto() {
        if (!m_session.goTo(game_number::kAlbum)) return false;
        P022* album = m_session.running<P022>();
        if (!album) return false;
        m_session.run(1.2);
        if (!album->getSavedLayer() || album->getSavedLayer()->getChildrenCount() == 0) return true;
        auto* photo = dynamic_cast<XFLayer*>(album->getSavedLayer()->getChildren().front());
        if (!photo) return true;
        const engine::Vec2 from = photo->convertToWorldSpace(engine::Vec2(100, 70));
        const engine::Rect book = album->getBookArea()->getBoundingBox();
        const engine::Vec2 to =
            album->getBookArea()->getParent()->convertToWorldSpace(engine::Vec2(book.getMidX(), book.getMidY()));
        m_app.touchDown(0, from);
        for (int i = 1; i <= 40; ++i) {
            m_app.step();
            m_app.touchMove(0, from + (to - from) * (i / 40.0f));
        }
        m_app.touchUp(0, to);
        m_session.run(0.6);
        return true;
    }

    // The rabbit's first two steps, paid, then a photo of the rabbit kept for the album.
    bool groomAndKeepPhoto() {
        rabbit::RabbitPlay play(m_app);
        if (!play.enterFromDoor()) return false;
        play.cut(rabbit::Release::AfterCheck);
        play.soap(rabbit::Release::AfterCheck);
        if (::testing::Test::HasFatalFailure()) return false;
        // The camera button brought in early (it comes with the dress-up) and tapped; the photo's
        // keep button in the album strip tapped.
        P001* scene = play.scene;
        scene->showGetPhotoBtn();
        m_session.run(0.8);
        XFButton* camera = scene->albumCameraButton();
        if (!camera) return false;
        // The middle of the button's own touch rectangle, (-136, -364, 193, 446) in its space.
        tap(camera->convertToWorldSpace(engine::Vec2(-40, -141)));
        m_session.run(0.9);
        engine::Node* keep = scripted::findByName(scene, "copy01");
        if (keep) keep = keep->getChildByName("photos_icon");
        XFBase* kept = keep ? XFBase::convertToXFBase(keep) : nullptr;
        if (!kept) return false;  // the camera's tap took no photo
        // The keep button is spent once the photo is kept; a tap while the strip still slides in
        // is not taken, so it is tapped again.
        for (int attempt = 0; attempt < 10 && kept->isEnabled(); ++attempt) {
            tap(centreOf(keep));
            m_session.run(0.3);
        }
        m_session.run(0.3);
        return !kept->isEnabled();
    }

    // A finger down and up at `point`, a frame apart, through the dispatcher.
    void tap(const engine::Vec2& point) {
        m_app.touchDown(0, point);
        m_app.step();
        m_app.touchUp(0, point);
        m_app.step();
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    Folders m_folders;
    engine::HeadlessApp m_app;
    whole::GameSession m_session;
};

TEST(KillTrial, ScriptedPlayKilledInsideItsWritesLeavesASoundSave) {
    if (engine::HeadlessGL::instance()) {
        // This process already holds a GL context: run the trial in a fresh copy.
        EXPECT_EQ(servicestest::runInFreshCopy("KillTrial.*"), 0);
        return;
    }
    const char* env = std::getenv("PETSALON_KILL_TRIALS");
    const int trials = env ? std::max(1, std::atoi(env)) : 9;
    const unsigned seed = std::random_device{}();
    const Folders folders = makeFolders();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> aimedWrite(1, kAimedWrites);
    std::uniform_int_distribution<unsigned> aimedDelay(0, kAimDelayUs);
    const auto started = std::chrono::steady_clock::now();
    int killed = 0, confirmedSteps = 0, sound = 0, inside = 0, writes = 0;
    int killedIn[Child::kParts] = {};
    Ledger ledger;
    std::printf("kill trial: %d kills, seed %u, in %s\n", trials, seed, folders.root.c_str());
    std::fflush(stdout);
    for (int trial = 0; trial < trials; ++trial) {
        if (trial % kTrialsPerSave == 0) {
            freshSaves(folders);
            ledger = ledgerAt(folders.storePath);
        }
        const int part = trial % Child::kParts;
        servicestest::KillAim aim;
        aim.write = aimedWrite(random);
        aim.delay = std::chrono::microseconds(aimedDelay(random));
        const servicestest::KillResult result = servicestest::killAtWrite(
            [&](servicestest::KillProgress& progress) {
                Child child(folders);
                ::_exit(child.run(progress, part, seed + static_cast<unsigned>(trial) + 1));
            },
            aim);
        ASSERT_TRUE(result.killed) << "trial " << trial << ": the child exited with " << result.exitCode
                                   << " before the kill (30 + n: a check or a move failed)";
        ASSERT_GE(result.writesStarted, aim.write)
            << "trial " << trial << ": the play wrote the store " << result.writesStarted << " times, not "
            << aim.write << ", before the kill";
        ++killed;
        confirmedSteps += result.confirmed;
        writes += result.writesStarted;
        if (result.confirmed == 0) ++killedIn[part];
        if (result.insideWrite()) ++inside;
        const std::string problems = problemsAfterKill(folders, &ledger);
        EXPECT_EQ(problems, "") << "trial " << trial << ", killed " << aim.delay.count() << " us into write "
                                << aim.write << (result.insideWrite() ? " (inside it)" : " (after it)");
        if (problems.empty()) ++sound;
        static const char* const kPartNames[] = {"the gift", "the album photo", "the rabbit"};
        std::printf("  trial %d: from %s, killed %lld us into write %d, %s (%d statements done), after %d parts\n",
                    trial + 1, kPartNames[part], static_cast<long long>(aim.delay.count()), aim.write,
                    result.insideWrite() ? "inside it" : "after it",
                    result.statementsPerWrite.empty() ? 0 : result.statementsPerWrite.back(), result.confirmed);
        std::fflush(stdout);
    }
    store().open(folders.storePath);
    const int hearts = store().getInt("heartNum", 0);
    const std::string gifts = store().getString("gotGifts", "0");
    const std::string saved = store().getString("saveImages", "");
    const std::string shown = store().getString("showImages", "");
    store().close();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kill trial: %d kills (seed %u) in %.0f s: %d left a sound save; killed while playing the gift %d, the "
        "album photo %d, the rabbit %d times; %d writes and %d parts done in all; the last save: %d hearts, gifts "
        "%s, drawer %s, pages %s\n",
        killed, seed, wall, sound, killedIn[0], killedIn[1], killedIn[2], writes, confirmedSteps, hearts,
        gifts.c_str(), saved.c_str(), shown.c_str());
    std::printf("kill trial: kills inside a write: %d of %d\n", inside, killed);
    EXPECT_GE(inside * 4, killed) << "fewer than a quarter of the kills landed inside a store write";
    std::error_code ignored;
    fs::remove_all(folders.root, ignored);
}

}  // namespace
