/*
 * Drives XFUtils against the harness's scripted host and checks both directions of the bridge.
 * Outgoing calls are read back as recorded requests, answers to direct questions are set
 * beforehand with setAnswer, and late replies are pushed in with reply. Most late replies take
 * effect only when frames run, so the tests alternate reply and step and look at the result on
 * both sides of the step. start opens a session, and resetState followed by start plays the next
 * launch while the saved settings stay.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Node.h"
#include "framework/bridge/XFUtilsTimer.h"
#include "unit/framework/bridge/XFUtilsFixture.h"

using engine::BridgeRequest;
using Kind = engine::BridgeRequest::Kind;

namespace {

// The expected form of one request. The tag matters only for Callback requests; in the other rows
// its 0 is never compared.
struct Sent {
    Kind kind;
    int code;
    int tag;
    std::string text;
};

// Builds the text shown when a row fails. Kind appears as its enum number, and an empty list gives
// an empty text, which then reads as "got" followed by nothing.
std::string describe(const std::vector<BridgeRequest>& requests) {
    std::string out;
    for (const BridgeRequest& r : requests) {
        out += "[" + std::to_string(static_cast<int>(r.kind)) + " " + std::to_string(r.code) + " " +
               std::to_string(r.tag) + " '" + r.text + "'] ";
    }
    return out;
}

// For rows that look only at the request sent; no reply is delivered there, so the callback never
// has to do anything.
const XFActionCallback kNoop = [](int, const char*) {};

// Records the custom events of the given names with their payload as text ("-" without one).
class EventRecorder {
public:
    // Each listener captures this, so a recorder has to stay at one address while it is
    // registered. The name is captured by value because the caller's list is usually a temporary.
    explicit EventRecorder(const std::vector<std::string>& names) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string& name : names) {
            m_listeners.push_back(dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom* e) {
                // The cast is unchecked: it relies on the recorded events carrying either an
                // engine::Value or no user data.
                const auto* value = static_cast<const engine::Value*>(e->getUserData());
                std::string payload = "-";
                // The "#" keeps an integer payload apart from a text with the same digits: the
                // number 7 is recorded as "#7", the text "42" as "42".
                if (value)
                    payload = value->type() == engine::Value::Type::Int ? "#" + value->asString() : value->asString();
                events.push_back(name + "=" + payload);
            }));
        }
    }
    // Uses peekInstance because the Director may already be gone, and then there is no dispatcher
    // to remove the listeners from.
    ~EventRecorder() {
        if (engine::Director* d = engine::Director::peekInstance()) {
            for (auto* l : m_listeners) d->getEventDispatcher()->removeEventListener(l);
        }
    }
    std::vector<std::string> events;

private:
    std::vector<engine::EventListenerCustom*> m_listeners;
};

}  // namespace

// Every request: the call the host receives, its code, tag and exact text. Null arguments are
// sent as empty texts.
TEST_F(XFUtilsTest, EveryRequestSendsItsCodeAndText) {
    // Needed for the showAds and updateMoreGameData rows, which send nothing before start.
    XFUtils::start();
    struct Row {
        const char* name;
        std::function<void()> call;
        std::vector<Sent> sent;
    };
    const engine::Rect r1(1, 2, 3, 4), r2(5, 6, 7, 8);
    // A row lists all requests of its call, in order. Most calls send one, but updateMoreGameData
    // with a null or "debug_appid" id first shows an error message (code 7) and still sends code
    // 21, and promptForRating adds an analytics event (code 43). Separators belong to the request:
    // message texts are joined with "|", banner values with ",". In the three-button row a null
    // button is left out, giving "T|m|b1|b3", while a null field elsewhere usually stays as an
    // empty place, as in "to|sub||p.jpg".
    const std::vector<Row> rows = {
        {"openURL", [] { XFUtils::openURL("http://a/b"); }, {{Kind::Void, 1, 0, "http://a/b"}}},
        {"openURL null", [] { XFUtils::openURL(nullptr); }, {{Kind::Void, 1, 0, ""}}},
        {"openMarrowby null",
         [] { XFUtils::openMarrowby(nullptr); },
         {{Kind::Void, 1, 0, "https://tovra.example/games"}}},
        {"openMarrowby", [] { XFUtils::openMarrowby("x"); }, {{Kind::Void, 1, 0, "x"}}},
        {"sendEMail", [] { XFUtils::sendEMail("to", "sub", nullptr, "p.jpg"); }, {{Kind::Void, 2, 0, "to|sub||p.jpg"}}},
        {"yes/no", [] { XFUtils::showMessageYesNo("t", 5, kNoop); }, {{Kind::Callback, 3, 5, "t"}}},
        {"yes/no title", [] { XFUtils::showMessageYesNo("T", "t", 5, kNoop); }, {{Kind::Callback, 3, 5, "T|t"}}},
        {"yes/no null title", [] { XFUtils::showMessageYesNo(nullptr, "t", 5, kNoop); }, {{Kind::Callback, 3, 5, "t"}}},
        {"message", [] { XFUtils::showMessage("hi"); }, {{Kind::Callback, 7, -1, "hi"}}},
        {"message title", [] { XFUtils::showMessage("T", "hi"); }, {{Kind::Callback, 7, -1, "T|hi"}}},
        {"message null", [] { XFUtils::showMessage(nullptr, nullptr); }, {{Kind::Callback, 7, -1, ""}}},
        {"sharePhoto", [] { XFUtils::sharePhoto("p", "c", "t"); }, {{Kind::Void, 8, 0, "t|p|c"}}},
        {"facebookUploadPhoto",
         [] { XFUtils::facebookUploadPhoto("p", nullptr, nullptr); },
         {{Kind::Void, 8, 0, "|p|"}}},
        {"richSharePhoto", [] { XFUtils::richSharePhoto("p", "c", "a", "b"); }, {{Kind::Void, 8, 0, "|p|c"}}},
        {"showAds",
         [] { XFUtils::showAds("id", 'B', 10, 20, 300, 50, 0, engine::Vec2(1, 2)); },
         {{Kind::Void, 12, 0, "B,10,20,300,50,id,1,2"}}},
        {"showAds null, negatives",
         [] { XFUtils::showAds(nullptr, 'T', -1, -2, 0, -5, 0, engine::Vec2(0, 0)); },
         {{Kind::Void, 12, 0, "T,-1,-2,0,-5,,0,0"}}},
        {"hideAds", [] { XFUtils::hideAds(); }, {{Kind::Void, 13, 0, ""}}},
        {"moreGameButton",
         [] { XFUtils::showMoreGameButton(1, 2, 3, 4, "a.png", nullptr, 0, 'L'); },
         {{Kind::Void, 19, 0, "1,2,3,4,L,a.png,"}}},
        {"hideMoreGameButton", [] { XFUtils::hideMoreGameButton(); }, {{Kind::Void, 20, 0, ""}}},
        {"updateMoreGameData", [] { XFUtils::updateMoreGameData("d", true, "app"); }, {{Kind::Void, 21, 0, "d,1,app"}}},
        {"updateMoreGameData null id",
         [] { XFUtils::updateMoreGameData(nullptr, false, nullptr); },
         {{Kind::Callback, 7, -1, "ERROR|please set APPID"}, {Kind::Void, 21, 0, ",0,"}}},
        {"updateMoreGameData debug id",
         [] { XFUtils::updateMoreGameData("d", true, "debug_appid"); },
         {{Kind::Callback, 7, -1, "ERROR|please set APPID"}, {Kind::Void, 21, 0, "d,1,debug_appid"}}},
        {"checkRating", [] { XFUtils::checkRatingOnStartup("a", "b", "c", true); }, {{Kind::Void, 22, 0, "a,b,c,1"}}},
        {"firstTimeRating", [] { XFUtils::firstTimeRating("a", nullptr, "c"); }, {{Kind::Void, 22, 0, "a,,c,0"}}},
        {"promptForRating",
         [] { XFUtils::promptForRating("a", "b", "c", false); },
         {{Kind::Void, 23, 0, "a,b,c,0"}, {Kind::Void, 43, 0, "initiativeRate"}}},
        {"moreGameFolder", [] { XFUtils::setMoreGameFolder("f/"); }, {{Kind::Void, 24, 0, "f/"}}},
        {"moreGameDialog", [] { XFUtils::showMoreGameDialog("a", "b"); }, {{Kind::Void, 25, 0, "a,b"}}},
        {"3 buttons", [] { XFUtils::showMessage3Button("t", 2, kNoop); }, {{Kind::Callback, 27, 2, "t"}}},
        {"3 buttons, two given",
         [] { XFUtils::showMessage3Button("T", "m", "b1", nullptr, "b3", 2, kNoop); },
         {{Kind::Callback, 27, 2, "T|m|b1|b3"}}},
        {"3 buttons null title",
         [] { XFUtils::showMessage3Button(nullptr, "m", "b1", "b2", nullptr, 1, kNoop); },
         {{Kind::Callback, 27, 1, "|m|b1|b2"}}},
        {"award", [] { XFUtils::showAwardDialog("a", "b"); }, {{Kind::Void, 29, 0, "a|b"}}},
        {"AR camera",
         [] { XFUtils::showARCamera(4, "x", true, false, true, false, kNoop, true, "e"); },
         {{Kind::Callback, 30, 4, "x|1|0|1|0|1|e"}}},
        {"AR camera nulls",
         [] { XFUtils::showARCamera(4, nullptr, false, false, false, false, kNoop, false, nullptr); },
         {{Kind::Callback, 30, 4, "|0|0|0|0|0|"}}},
        {"album",
         [] { XFUtils::selectPhotoFromDeviceAlbum(6, kNoop, true); },
         {{Kind::Callback, 30, 6, "|0|0|0|0|0|OPEN_ALBUM,1"}}},
        {"camera",
         [] { XFUtils::selectPhotoFromDeviceCamera(6, kNoop, false); },
         {{Kind::Callback, 30, 6, "|0|0|0|0|0|OPEN_CAMERA,0"}}},
        {"interstitial", [] { XFUtils::showChartboost(kChartboostResume); }, {{Kind::Void, 31, 0, "2"}}},
        {"prepare full screen", [] { XFUtils::prepareAdsFullScreen(nullptr); }, {{Kind::Void, 41, 0, ""}}},
        {"full screen", [] { XFUtils::showAdsFullScreen(); }, {{Kind::Void, 42, 0, ""}}},
        {"analytics",
         [] {
             XFUtils::umengEvent("n", {"a", "b"});
         },
         {{Kind::Void, 43, 0, "n,a,b"}}},
        {"analytics 0", [] { XFUtils::umengEvent0("n"); }, {{Kind::Void, 43, 0, "n"}}},
        {"analytics 1 null", [] { XFUtils::umengEvent1("n", nullptr); }, {{Kind::Void, 43, 0, "n,"}}},
        {"record",
         [] { XFUtils::talkingStartRecord(1, 2, 3, true, 4.5f, 9, kNoop); },
         {{Kind::Callback, 45, 9, "1.000000,2.000000,3.000000,1,4.500000"}}},
        {"stop record", [] { XFUtils::talkingStopRecord(); }, {{Kind::Void, 46, 0, ""}}},
        {"play last", [] { XFUtils::talkingStartPlayLast(0.5f, 3, kNoop); }, {{Kind::Callback, 47, 3, "0.500000"}}},
        {"stop playing", [] { XFUtils::talkingStopPlaying(true); }, {{Kind::Void, 48, 0, "1"}}},
        {"clear notifications", [] { XFUtils::clearAllLocalNotifications(); }, {{Kind::Void, 49, 0, ""}}},
        {"notification",
         [] { XFUtils::addLocalNotification("t", 60, true, nullptr); },
         {{Kind::Void, 50, 0, "t|60.000000|1|"}}},
        {"parents", [] { XFUtils::showForParentDialog("a", nullptr); }, {{Kind::Void, 63, 0, "a|"}}},
        {"dialog clicks", [] { XFUtils::setMoreGameDialogClickCallbackEnabled(false); }, {{Kind::Void, 83, 0, "0"}}},
        {"rate clicks", [] { XFUtils::setRateClickCallbackEnabled(true); }, {{Kind::Void, 86, 0, "1"}}},
        {"more-games events", [] { XFUtils::setMoreGameEventCallbackEnabled(); }, {{Kind::Void, 89, 0, ""}}},
        {"video",
         [&] { XFUtils::playVideo("v.mp4", kNoop, nullptr, r1, r2); },
         {{Kind::Callback, 90, 0, "v.mp4||1,2,3,4|5,6,7,8"}}},
        {"offerwall", [] { XFUtils::showOfferwall(); }, {{Kind::Void, 92, 0, ""}}},
        {"offerwall reward", [] { XFUtils::checkOfferwallRewardOnStartup(); }, {{Kind::Void, 96, 0, ""}}},
        {"parent control", [] { XFUtils::setChartboostParentControlEnabled(); }, {{Kind::Void, 97, 0, ""}}},
        {"verification", [] { XFUtils::showVerificationDialog(7); }, {{Kind::Void, 108, 0, "7"}}},
        {"vibrate", [] { XFUtils::playVibrateEffect(); }, {{Kind::Void, 117, 0, ""}}},
        {"impact", [] { XFUtils::playUIImpactFeedback(2); }, {{Kind::Void, 133, 0, "2"}}},
        {"cross interstitial", [] { XFUtils::showTovraCrossInterstitial(); }, {{Kind::Void, 135, 0, ""}}},
        {"request permissions",
         [] {
             // The list is joined with commas into "1,3"; the single-number form below sends just
             // "4".
             XFUtils::requestAndroidPermission({1, 3});
         },
         {{Kind::Void, 6001, 0, "1,3"}}},
        {"request permission", [] { XFUtils::requestAndroidPermission(4); }, {{Kind::Void, 6001, 0, "4"}}},
        {"back", [] { XFUtils::backPressed(); }, {{Kind::RetString, 32, 0, ""}}},
        {"ads visible", [] { XFUtils::isAdsVisible(); }, {{Kind::RetString, 36, 0, ""}}},
        {"temporary folder", [] { XFUtils::getTemporaryFolderPath(); }, {{Kind::RetString, 40, 0, ""}}},
        {"ads really visible", [] { XFUtils::isAdsReallyVisible(); }, {{Kind::RetString, 57, 0, ""}}},
        {"network", [] { XFUtils::isNetworkAvailable(); }, {{Kind::RetString, 64, 0, ""}}},
        {"more games enabled", [] { XFUtils::isMoreGameEnabled(); }, {{Kind::RetString, 79, 0, ""}}},
        {"uptime", [] { XFUtils::getSystemUptime(); }, {{Kind::RetString, 80, 0, ""}}},
        {"offerwall ready", [] { XFUtils::isOfferwallReady(); }, {{Kind::RetString, 93, 0, ""}}},
        {"ads size", [] { XFUtils::getAdsSize('B'); }, {{Kind::RetString, 102, 0, "B"}}},
        {"wifi", [] { XFUtils::isWifiNetworkAvailable(); }, {{Kind::RetString, 104, 0, ""}}},
        {"os name", [] { XFUtils::getDeviceOSFullname(); }, {{Kind::RetString, 106, 0, ""}}},
        {"style device type", [] { XFUtils::getTelwynStyleDeviceType(); }, {{Kind::RetString, 107, 0, ""}}},
        {"localized", [] { XFUtils::getLocalizedString("k"); }, {{Kind::RetString, 114, 0, "k"}}},
        {"localized null", [] { XFUtils::getLocalizedString(nullptr); }, {{Kind::RetString, 114, 0, ""}}},
        {"interstitial ready", [] { XFUtils::isInterstitialReady(3); }, {{Kind::RetString, 118, 0, ""}}},
        {"native version", [] { XFUtils::setTovraNativeAndroidVersion(5); }, {{Kind::RetString, 136, 0, "5"}}},
        {"has permissions",
         [] {
             // Asks with the same comma text as the request does. An empty list still reaches the
             // host, as an empty text.
             XFUtils::hasAndroidPermission({1, 2});
         },
         {{Kind::RetString, 6000, 0, "1,2"}}},
        {"has permission", [] { XFUtils::hasAndroidPermission(4); }, {{Kind::RetString, 6000, 0, "4"}}},
        {"no permissions", [] { XFUtils::hasAndroidPermission(std::vector<int>{}); }, {{Kind::RetString, 6000, 0, ""}}},
    };
    for (const Row& row : rows) {
        // Drops what earlier rows sent, so that a row is compared with its own requests alone.
        host().clearRequests();
        row.call();
        const std::vector<BridgeRequest>& got = host().requests();
        // Equal sizes are required first, which also keeps the loop from indexing past the end of
        // row.sent. The loop stops at the first difference.
        bool same = got.size() == row.sent.size();
        for (size_t i = 0; same && i < got.size(); ++i) {
            same = got[i].kind == row.sent[i].kind && got[i].code == row.sent[i].code &&
                   got[i].text == row.sent[i].text && (got[i].kind != Kind::Callback || got[i].tag == row.sent[i].tag);
        }
        // An EXPECT and not an ASSERT, so one wrong row is named and the remaining rows still run.
        EXPECT_TRUE(same) << row.name << ": got " << describe(got);
    }
    // Counted over the whole table: requesting permission 4 logs this line once, and asking
    // whether permission 4 is held must not log it again.
    EXPECT_EQ(logCount("XFUtils Request Android Permission : 4."), 1);
}

// Cached names are asked again until the host gives a non-empty one.
TEST_F(XFUtilsTest, CachedNamesAreAskedUntilNotEmpty) {
    struct Row {
        int code;
        std::function<std::string()> read;
    };
    // Each name has a cache of its own: the second row still reads "" at first, although the row
    // before it has cached "Pixel".
    const std::vector<Row> rows = {
        {33, [] { return XFUtils::getDeviceType(); }},
        {78, [] { return XFUtils::getPlatformStoreName(); }},
        {126, [] { return XFUtils::getTovraChannel(); }},
    };
    for (const Row& row : rows) {
        // An empty answer must not be cached, or a host that learns the name late would never be
        // asked again.
        host().setAnswer(row.code, "");
        EXPECT_EQ(row.read(), "");
        EXPECT_EQ(row.read(), "");
        host().setAnswer(row.code, "Pixel");
        EXPECT_EQ(row.read(), "Pixel");
        host().setAnswer(row.code, "Other");
        EXPECT_EQ(row.read(), "Pixel");
        // Four reads but three requests: two got an empty answer, the third got "Pixel", and the
        // fourth came from the cache, which is why "Other" is never seen.
        EXPECT_EQ(host().requestsWithCode(row.code).size(), 3u) << row.code;
    }
}

// How replies read: yes/no texts, numbers and sizes; anything unexpected reads as the empty
// reply's value.
TEST_F(XFUtilsTest, ReplyTextsAndBadNumbersReadAsTheirEmptyValue) {
    // read turns every result into text, so that flags, numbers and sizes fit in one table.
    struct Row {
        int code;
        const char* answer;
        std::function<std::string()> read;
        const char* expected;
    };
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto size = [](engine::Size s) { return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)); };
    // The flags do not share one rule. Code 32 takes "1" and even "1abc" as yes and an empty reply
    // as no; code 79 is yes for an empty or odd reply and no for "0"; code 36 wants a capital "Y";
    // code 93 wants "1" and reads "Y" as no. For the uptime the whole text must be a number in
    // range, so "12x" gives 0, and 123456789012 shows that more than 32 bits are kept. For a size,
    // one bad half empties both: "12,x" gives 0x0.
    const std::vector<Row> rows = {
        {32, "", [&] { return b(XFUtils::backPressed()); }, "false"},
        {32, "1", [&] { return b(XFUtils::backPressed()); }, "true"},
        {32, "1abc", [&] { return b(XFUtils::backPressed()); }, "true"},
        {32, "0", [&] { return b(XFUtils::backPressed()); }, "false"},
        {79, "", [&] { return b(XFUtils::isMoreGameEnabled()); }, "true"},
        {79, "no", [&] { return b(XFUtils::isMoreGameEnabled()); }, "true"},
        {79, "0", [&] { return b(XFUtils::isMoreGameEnabled()); }, "false"},
        {36, "Y", [&] { return b(XFUtils::isAdsVisible()); }, "true"},
        {36, "y", [&] { return b(XFUtils::isAdsVisible()); }, "false"},
        {64, "", [&] { return b(XFUtils::isNetworkAvailable()); }, "false"},
        {93, "1", [&] { return b(XFUtils::isOfferwallReady()); }, "true"},
        {93, "Y", [&] { return b(XFUtils::isOfferwallReady()); }, "false"},
        {118, "1", [&] { return b(XFUtils::isInterstitialReady(1)); }, "true"},
        {6000, "Y", [&] { return b(XFUtils::hasAndroidPermission(1)); }, "true"},
        {6000, "N", [&] { return b(XFUtils::hasAndroidPermission(1)); }, "false"},
        {80, "", [] { return std::to_string(XFUtils::getSystemUptime()); }, "0"},
        {80, "abc", [] { return std::to_string(XFUtils::getSystemUptime()); }, "0"},
        {80, "12x", [] { return std::to_string(XFUtils::getSystemUptime()); }, "0"},
        {80, "99999999999999999999999", [] { return std::to_string(XFUtils::getSystemUptime()); }, "0"},
        {80, "123456789012", [] { return std::to_string(XFUtils::getSystemUptime()); }, "123456789012"},
        {102, "{320,50}", [&] { return size(XFUtils::getAdsSize('B')); }, "320x50"},
        {102, "12,x", [&] { return size(XFUtils::getAdsSize('B')); }, "0x0"},
        {102, "{a,b}", [&] { return size(XFUtils::getAdsSize('B')); }, "0x0"},
        {102, "", [&] { return size(XFUtils::getAdsSize('B')); }, "0x0"},
        {102, ",", [&] { return size(XFUtils::getAdsSize('B')); }, "0x0"},
    };
    for (const Row& row : rows) {
        host().setAnswer(row.code, row.answer);
        EXPECT_EQ(row.read(), row.expected) << row.code << " '" << row.answer << "'";
    }
}

// The host answers in pixels of the real view. A frame of 2726x1536 is twice the 1363x768 design
// size, so 640x100 reads as 320x50, and design2RuntimeW goes the other way, from 10 to 20.
TEST_F(XFUtilsTest, AdsSizeIsInDesignUnitsOnAScaledView) {
    engine::HeadlessApp::Options options;
    options.frame = engine::Size(2726, 1536);
    // The harness stands on process-wide objects such as the Director, so the fixture's own
    // harness ends before the scaled one is built.
    app.teardown();
    engine::HeadlessApp scaled(options);
    // Clears what the bridge kept from the first harness before it is used with the second.
    XFUtils::resetState();
    scaled.host().setAnswer(102, "{640,100}");
    const engine::Size s = XFUtils::getAdsSize('B');
    EXPECT_FLOAT_EQ(s.width, 320);
    EXPECT_FLOAT_EQ(s.height, 50);
    EXPECT_EQ(XFUtils::design2RuntimeW(10), 20);
}

// Both calls pass the same version, so only the host's answer makes the difference: "N" leaves the
// rule off, "Y" turns it on. What is saved is the mark 1, not the version 2.
TEST_F(XFUtilsTest, NativeVersionIsSavedOnlyOnYes) {
    host().setAnswer(136, "N");
    XFUtils::setTovraNativeAndroidVersion(2);
    EXPECT_FALSE(XFUtils::isUseNewAndroidAdRule());
    host().setAnswer(136, "Y");
    XFUtils::setTovraNativeAndroidVersion(2);
    EXPECT_TRUE(XFUtils::isUseNewAndroidAdRule());
    EXPECT_EQ(engine::SavedSettings::getInstance().getInt("IsNewTovraAndroidNativeVersion", 0), 1);
}

// The first-run record over three launches.
TEST_F(XFUtilsTest, FirstRunKeysAcrossLaunches) {
    // Before start both questions answer yes. start ends the install run at once, while
    // isFirstRunAfterInstall stays true for the rest of that session. Had the second start counted
    // as a launch, it would already be false here.
    EXPECT_TRUE(XFUtils::isInstallRun());
    EXPECT_TRUE(XFUtils::isFirstRunAfterInstall());
    XFUtils::start();
    XFUtils::start();  // a second call does nothing
    EXPECT_FALSE(XFUtils::isInstallRun());
    EXPECT_TRUE(XFUtils::isFirstRunAfterInstall());
    // Forgets the session but not the saved settings, which is how the next start can tell that
    // this is a later launch.
    XFUtils::resetState();  // next launch
    XFUtils::start();
    EXPECT_FALSE(XFUtils::isInstallRun());
    EXPECT_FALSE(XFUtils::isFirstRunAfterInstall());
}

// A call made too early is refused as a whole: it logs its own name, sends no request and ends the
// Director. The end is checked after a frame has run.
TEST_F(XFUtilsTest, RequestsThatNeedStartEndTheDirectorBeforeIt) {
    XFUtils::showAds("id", 'B', 0, 0, 10, 10, 0, engine::Vec2());
    EXPECT_EQ(logCount("showAds: please call ::start"), 1);
    EXPECT_TRUE(host().requestsWithCode(12).empty());
    XFUtils::updateMoreGameData("d", true, "app");
    EXPECT_EQ(logCount("updateMoreGameData: please call ::start"), 1);
    EXPECT_TRUE(host().requestsWithCode(21).empty());
    app.step();
    EXPECT_TRUE(app.director()->isEnded());
}

TEST_F(XFUtilsTest, DisabledAdsSendNothingButKeepTheBannerY) {
    XFUtils::start();
    XFUtils::setAdsDisabled(true);
    // The host would say ready, so the false below can only come from the disabled state. The
    // empty request list also shows that the host was not even asked.
    host().setAnswer(118, "1");
    XFUtils::showAds("id", 'B', 0, 77, 10, 10, 0, engine::Vec2());
    XFUtils::showChartboost(1);
    XFUtils::prepareAdsFullScreen("x");
    XFUtils::showAdsFullScreen();
    EXPECT_FALSE(XFUtils::isInterstitialReady(1));
    EXPECT_TRUE(host().requests().empty()) << describe(host().requests());
    // The position is stored although the banner was not sent, so code that lays itself out around
    // the banner can still read it.
    EXPECT_EQ(XFUtils::getAdsLastPosY(), 77);
}

TEST_F(XFUtilsTest, InterstitialPacing) {
    std::vector<int> shownAt;
    for (int call = 1; call <= 7; ++call) {
        // Cleared on each pass, so that a request with code 31 means this very call showed the
        // interstitial.
        host().clearRequests();
        XFUtils::showChartboost(3, false, false, 2);
        if (!host().requestsWithCode(31).empty()) shownAt.push_back(call);
    }
    // With n = 3, calls 1 and 2 only count, call 3 shows and the count restarts, so call 6 is the
    // next. Call 7 leaves a count of one behind for the forced call below.
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
    // A forced call shows at once and restarts the count; n of 0 shows only forced calls.
    host().clearRequests();
    // Of these three calls only the forced one sends a request; the two with n = 0 stay silent.
    XFUtils::showChartboost(3, true, false, 2);
    XFUtils::showChartboost(0, false, false, 2);
    XFUtils::showChartboost(0, false, false, 2);
    EXPECT_EQ(host().requestsWithCode(31).size(), 1u);
}

TEST_F(XFUtilsTest, InterstitialOnStartupAndPlayButton) {
    // During the first session after installation nothing shows at start-up.
    XFUtils::start();
    XFUtils::showChartboostOnAppStartup(false, true, false, 1);
    EXPECT_TRUE(host().requestsWithCode(31).empty());
    XFUtils::resetState();
    XFUtils::start();  // second launch
    // This call and the next differ only in their first argument: true holds the interstitial back
    // even on the second launch, false lets it show.
    XFUtils::showChartboostOnAppStartup(true, true, false, 1);
    EXPECT_TRUE(host().requestsWithCode(31).empty());
    XFUtils::showChartboostOnAppStartup(false, true, false, 1);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(host().requestsWithCode(31).size(), 1u);
    EXPECT_EQ(host().requestsWithCode(31)[0].text, "1");

    // The first press ever shows nothing; the next after 3 s shows; one within 3 s is ignored.
    host().clearRequests();
    XFUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_TRUE(host().requestsWithCode(31).empty());
    // The default passed is true, so reading false proves that the first press saved the key.
    EXPECT_FALSE(engine::SavedSettings::getInstance().getBool("isFirstPlay", true));
    // 3001 ms is just past the 3 s limit, so the second press shows. The third comes only 1000 ms
    // later and is ignored, which leaves one request in all.
    app.advanceClock(3001);
    XFUtils::showChartboostOnPlayButton(false, true, false, 1);
    app.advanceClock(1000);
    XFUtils::showChartboostOnPlayButton(false, true, false, 1);
    EXPECT_EQ(host().requestsWithCode(31).size(), 1u);
}

TEST_F(XFUtilsTest, PermissionListTextsRoundTrip) {
    EXPECT_EQ(XFUtils::permission2Str({}), "");
    EXPECT_EQ(XFUtils::permission2Str({1, 22, 3}), "1,22,3");
    // An empty text gives an empty list, not a list holding one 0. Empty places are skipped as
    // well, so "1,,3," reads as {1, 3} and would be written back as "1,3".
    EXPECT_EQ(XFUtils::str2Permission(""), std::vector<int>{});
    EXPECT_EQ(XFUtils::str2Permission("1,22,3"), (std::vector<int>{1, 22, 3}));
    EXPECT_EQ(XFUtils::str2Permission("1,,3,"), (std::vector<int>{1, 3}));
}

// ------------------------------------------------------------------------------------ replies

TEST_F(XFUtilsTest, UnhandledReplyReachesThePendingCallbackOnTheNextFrame) {
    XFUtils::start();
    std::vector<std::string> got;
    XFUtils::showMessageYesNo("q", 1,
                              [&](int result, const char* text) { got.push_back(std::to_string(result) + text); });
    // The remembered type is the code of the last callback request, 3 for a yes/no message.
    EXPECT_EQ(XFUtils::getLastActionCallbackType(), 3);
    // reply only leaves the result waiting. The callback runs inside the next frame, hence the
    // empty list before step and the entry after it.
    host().reply(1, "Y", 3);
    EXPECT_TRUE(got.empty());
    app.step();
    EXPECT_EQ(got, std::vector<std::string>{"1Y"});
    // The callback stays set and is called again for the next reply.
    host().reply(0, "N", 3);
    app.step();
    EXPECT_EQ(got, (std::vector<std::string>{"1Y", "0N"}));
    // Nothing more arrives without a reply.
    app.step(5);
    EXPECT_EQ(got.size(), 2u);
}

// One place holds the waiting reply, so within a frame "second" replaces "first". A handled type
// such as 121 takes another path and neither fills nor clears that place.
TEST_F(XFUtilsTest, OnlyTheLastUnhandledReplyOfAFrameIsDeliveredAndHandledOnesNeverAre) {
    XFUtils::start();
    std::vector<std::string> got;
    XFUtils::showMessage3Button("q", 1,
                                [&](int result, const char* text) { got.push_back(std::to_string(result) + text); });
    host().reply(1, "first", 0);
    host().reply(2, "second", 0);
    host().reply(3, "failed", 121);  // handled: does not touch the waiting delivery
    app.step();
    EXPECT_EQ(got, std::vector<std::string>{"2second"});
    host().reply(4, "x", 121);
    // Ten frames outlast the 0.1 s delay of the handled type's event, so a callback made along
    // with that event would be caught here as well.
    app.step(10);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(XFUtilsTest, ShowMessageEmptiesThePendingCallback) {
    XFUtils::start();
    int calls = 0;
    XFUtils::showMessageYesNo("q", 1, [&](int, const char*) { ++calls; });
    // A plain message is itself a callback request, with tag -1, so it takes over the pending
    // place with an empty callback. The reply that follows then finds nothing to call.
    XFUtils::showMessage("notice");
    EXPECT_EQ(XFUtils::getLastActionCallbackType(), 7);
    host().reply(1, "Y", 0);
    app.step(2);
    EXPECT_EQ(calls, 0);
    // A new callback is set first, so that the silence below is due to clearActionCallback and not
    // to the earlier message.
    XFUtils::showMessageYesNo("q", 1, [&](int, const char*) { ++calls; });
    XFUtils::clearActionCallback();
    host().reply(1, "Y", 0);
    app.step(2);
    EXPECT_EQ(calls, 0);
}

// A late reply for an owner that has gone is dropped with a log line.
TEST_F(XFUtilsTest, ReplyForAGoneOwnerIsDropped) {
    XFUtils::start();
    int calls = 0;
    {
        engine::RefPtr<engine::Node> dialog(engine::Node::create());
        // The last argument names the owner. The lambda holds only a raw pointer, which does not
        // keep the node alive, so the bridge has to notice by itself that the owner has gone.
        XFUtils::showMessageYesNo(
            "q", 1,
            [&calls, raw = dialog.get()](int, const char*) {
                ++calls;
                raw->setTag(5);  // would touch freed memory if it ran
            },
            dialog.get());
        // create leaves a reference in the autorelease pool. Draining drops that one, and the
        // RefPtr drops the last at the closing brace, so the node is really freed before the reply
        // comes.
        engine::AutoreleasePool::drain();
    }
    host().reply(1, "Y", 3);
    app.step();
    EXPECT_EQ(calls, 0);
    // Counted once here; the reply for the living owner below must reach its callback.
    EXPECT_EQ(logCount("owner gone, reply dropped"), 1);

    // An owner that lives gets its call.
    engine::RefPtr<engine::Node> alive(engine::Node::create());
    XFUtils::showMessageYesNo(
        "q", 1, [&](int, const char*) { ++calls; }, alive.get());
    host().reply(1, "Y", 3);
    app.step();
    EXPECT_EQ(calls, 1);
}

// A reply that arrives after the owner went away between the reply and the frame is dropped too.
TEST_F(XFUtilsTest, OwnerGoneBeforeTheDeliveryFrame) {
    XFUtils::start();
    int calls = 0;
    auto* dialog = engine::Node::create();
    // Holds the node by hand, so that the test can choose the moment it dies: after the reply,
    // before the frame.
    dialog->retain();
    XFUtils::showMessageYesNo(
        "q", 1, [&](int, const char*) { ++calls; }, dialog);
    host().reply(1, "Y", 3);
    // The owner was alive when the reply arrived, so a check made only at that moment would pass.
    // It goes with this release and the drain, and the check at delivery has to catch it.
    dialog->release();
    engine::AutoreleasePool::drain();
    app.step();
    EXPECT_EQ(calls, 0);
}

TEST_F(XFUtilsTest, CallbackMayMakeANewRequestInsideItself) {
    XFUtils::start();
    std::vector<std::string> got;
    // A named function declared outside the first callback, which captures it by reference; it
    // therefore outlives both deliveries.
    std::function<void(int, const char*)> second = [&](int, const char* text) {
        got.push_back(std::string("2:") + text);
    };
    XFUtils::showMessageYesNo("q", 1, [&](int, const char* text) {
        got.push_back(std::string("1:") + text);
        // This replaces the pending callback while the first one is still running. The line after
        // it uses the first callback's captures and text again, so the bridge must keep both alive
        // until the call returns.
        XFUtils::showMessage3Button("next", 2, second);
        got.push_back(std::string("1 still has ") + text);
    });
    host().reply(1, "Y", 3);
    app.step();
    // The type is now 27, from the request made inside the callback; finishing the first delivery
    // must not clear it.
    EXPECT_EQ(XFUtils::getLastActionCallbackType(), 27);
    host().reply(2, "B", 27);
    app.step();
    EXPECT_EQ(got, (std::vector<std::string>{"1:Y", "1 still has Y", "2:B"}));
}

TEST_F(XFUtilsTest, UnhandledReplyWithoutCallbackIsDroppedSilently) {
    XFUtils::start();
    host().reply(1, "Y", 3);
    app.step(3);
    // Unlike a reply whose owner has gone, a reply that nobody waits for writes no log line at
    // all.
    EXPECT_TRUE(app.logLines("XFUtils").empty());
}

TEST_F(XFUtilsTest, NamedEventsAreDispatchedAtOnce) {
    XFUtils::start();
    // Type 56 text is split at the first comma into event name and value: "myEvent,a,b" gives the
    // value "a,b". An empty value still makes an event, recorded as "myEvent=", while a text with
    // no name or no comma records nothing. The value stays text, so 42 has no "#".
    EventRecorder recorder({"tqMoreGameEvent", "myEvent"});
    int calls = 0;
    XFUtils::showMessageYesNo("q", 1, [&](int, const char*) { ++calls; });
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        {"myEvent,42", {"myEvent=42"}},
        {"tqMoreGameEvent,show", {"tqMoreGameEvent=show"}},
        {"myEvent,", {"myEvent="}},
        {"myEvent,a,b", {"myEvent=a,b"}},
        {",value", {}},
        {"noComma", {}},
        {"", {}},
    };
    for (const auto& row : rows) {
        recorder.events.clear();
        host().reply(0, row.first, 56);
        // Compared without running a frame, since these events do not wait for one.
        EXPECT_EQ(recorder.events, row.second) << row.first;
    }
    app.step(2);
    // The frames run only now, to show that a named event leaves no delivery behind for the
    // pending callback.
    EXPECT_EQ(calls, 0);
}

TEST_F(XFUtilsTest, ResultFifteenOnlyPurgesTextures) {
    XFUtils::start();
    int purges = 0;
    const int hook = app.director()->addPurgeHook([&] { ++purges; });
    EventRecorder recorder({"ev", "tqMoreGameEvent"});
    int calls = 0;
    XFUtils::showMessageYesNo("q", 1, [&](int, const char*) { ++calls; });
    // Result 15 goes before the type. With another result these three replies would dispatch "ev",
    // dispatch tqMoreGameEvent and run the callback; here each does nothing but purge, which gives
    // 3.
    host().reply(15, "ev,1", 56);
    host().reply(15, "", 68);
    host().reply(15, "", 3);
    // Ten frames are enough for a delayed event or a waiting callback to show up if one had been
    // queued.
    app.step(10);
    EXPECT_EQ(purges, 3);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(calls, 0);
    // The hook refers to a local counter, so it is removed before that counter goes out of scope.
    app.director()->removePurgeHook(hook);
}

// Handled types dispatch their events 0.1 s later (six frames of 1/60 s), never at once.
TEST_F(XFUtilsTest, HandledTypesDispatchTheirEventsAfterATenthOfASecond) {
    XFUtils::start();
    // The reply of type 6002 carries only "Y" or "N". The numbers in its event come from this last
    // request: "2,5" when granted, an empty text when refused.
    XFUtils::requestAndroidPermission({2, 5});
    struct Row {
        int result;
        const char* text;
        int type;
        std::vector<std::string> events;
    };
    // The source of the payload depends on the type: 68 to 70 send a fixed word, 91 sends the
    // result as an integer (7 becomes "#7"), and 121 and 122 pass the reply's text on.
    const std::vector<Row> rows = {
        {0, "", 68, {"tqMoreGameEvent=show"}},
        {0, "", 69, {"tqMoreGameEvent=close"}},
        {0, "", 70, {"tqMoreGameEvent=selected"}},
        {7, "", 91, {"tqOfferwallNotifi=#7"}},
        {0, "why", 121, {"tqInterstitialFailNotif=why"}},
        {0, "banner", 122, {"tqAdsClick=banner"}},
        {0, "Y", 6002, {"tqAndroidPermissionNotif=2,5"}},
        {0, "N", 6002, {"tqAndroidPermissionNotif="}},
    };
    EventRecorder recorder(
        {"tqMoreGameEvent", "tqOfferwallNotifi", "tqInterstitialFailNotif", "tqAdsClick", "tqAndroidPermissionNotif"});
    int calls = 0;
    // Set only to prove that handled types never reach a pending callback.
    XFUtils::showMessageYesNo("q", 1, [&](int, const char*) { ++calls; });
    for (const Row& row : rows) {
        recorder.events.clear();
        host().reply(row.result, row.text, row.type);
        // Five frames are about 83 ms, still short of 0.1 s; the sixth reaches it. Each row's
        // event has thus fired before the next row clears the recorder.
        app.step(5);
        EXPECT_TRUE(recorder.events.empty()) << row.type;
        app.step();
        EXPECT_EQ(recorder.events, row.events) << row.type;
    }
    EXPECT_EQ(calls, 0);
}

// Both entry points draw from one running number, so the calls get keys 1 and 2 and neither
// replaces the other. Expecting exactly these keys relies on the count starting afresh for the
// test.
TEST_F(XFUtilsTest, DelayedCallsAreKeyedByARunningNumber) {
    int ran = 0;
    XFUtils::delayExecute(0.5f, [&](float) { ++ran; });
    XFUtilsTimer::delayExecute(0.1f, [&](float) { ran += 10; });
    engine::Scheduler* scheduler = app.director()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled("_utilsTimer1", XFUtilsTimer::peekInstance()));
    EXPECT_TRUE(scheduler->isScheduled("_utilsTimer2", XFUtilsTimer::peekInstance()));
    // Six frames make 0.1 s and add 10. With the next 24 frames 0.5 s has passed and the other
    // call adds 1, giving 11. The 60 frames after that add nothing, as each call runs once and its
    // key is then free.
    app.step(6);
    EXPECT_EQ(ran, 10);
    app.step(24);
    EXPECT_EQ(ran, 11);
    app.step(60);
    EXPECT_EQ(ran, 11);
    EXPECT_FALSE(scheduler->isScheduled("_utilsTimer1", XFUtilsTimer::peekInstance()));
}

// Type 16 needs neither a text nor a pending callback; the end is checked after one frame.
TEST_F(XFUtilsTest, TypeSixteenEndsTheGame) {
    XFUtils::start();
    host().reply(0, "", 16);
    app.step();
    EXPECT_TRUE(app.director()->isEnded());
}
