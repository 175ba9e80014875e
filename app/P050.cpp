/*
 * Builds a start screen whose three animated nodes stay hidden until the enter transition has
 * ended. init loads the layout and builds the toolbar; onEnterTransitionDidFinish then schedules
 * three timed entries. Each entry plays on track 1, and that number tells its completion listener
 * when the entry is over. The play button gets its click handler from such a listener, and a click
 * leads through a second listener and a delay to Loading. The entry methods do nothing when the
 * layout or their node is missing.
 */
#include "app/P050.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFButton.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/base/P051Flags.h"
#include "scene/switcher/Loading.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/ContentTemplates.h"
#include "services/TQAudioController.h"

namespace {
PLoader s_p050Loader(game_number::kHomePage, &P050::createSceneNode, &P050::asyncLoadSceneResource);

// Pages and links the host opens for the home page's buttons.
constexpr const char* kForParentsPage = "https://www.tovra.example/parents.html";
constexpr const char* kAwardPage = "https://www.tovra.example/award.html";
constexpr const char* kStoreSearchLink = "market://search?q=pub:Tovra";

constexpr const char* kPanda = "ani_panda";
constexpr const char* kTitle = "ani_title";
constexpr const char* kButton = "ani_button";
// Entry and click animations use this track while the idle loops use track 0, so a listener can
// tell them apart by number alone.
constexpr int kEntryTrack = 1;

// Yields an empty string when the table has no such row. Callers pass appId().c_str() straight
// into a call: the temporary lives until that full expression ends, so the pointer must not be
// kept in a variable.
std::string appId() {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem("Google:THIS_APP_ID");
    return row ? row->value : std::string();
}
}  // namespace

engine::Node* P050::createSceneNode(void* data) { return createHomePage(data); }

P050* P050::createHomePage(void* data) {
    auto* scene = new P050();
    // User data is set before init so that initialisation can already read it.
    scene->setUserData(data);
    scene->autorelease();
    scene->init();
    return scene;
}

void P050::asyncLoadSceneResource() {
    XFLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, XFPreloadCallback());
}

bool P050::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayoutFile);
    initToolbar();
    hideBackButton();
    // The entries start 0.5 to 1.5 seconds after the transition. Left visible, the nodes would
    // stand in place and then jump into their entry animation.
    if (m_sceneLayout) {
        for (const char* name : {kPanda, kTitle, kButton})
            if (engine::Node* node = m_sceneLayout->getSubNode(name)) node->setVisible(false);
    }
    return true;
}

XFLayerJson* P050::initSceneJson(const std::string& file) {
    XFLayerJson* layout = PBase::initSceneJson(file);
    if (layout) layout->noClickMoveEffect();
    return layout;
}

void P050::initToolbar() {
    m_toolbar = TQToolbar::create([this](engine::Node* node, XFTouchEvent* event) { onToolbarClick(node, event); });
    if (!m_toolbar) return;
    const std::string store = XFUtils::getPlatformStoreName();
    const float right = m_areaRect.getMaxX();
    const float top = m_areaRect.getMaxY();
    XFButton* forParents = nullptr;
    if (store != "China_Telecom") {
        forParents =
            m_toolbar->addButton("button/forParents.png", right - 15, top - 15, kTagForParents, 1.0f, "", "", 0, 0);
        // Anchored at its top-right corner, so the 15-point inset holds whatever the image size;
        // the music position below relies on this anchor too.
        if (forParents) forParents->setAnchorPoint(engine::Vec2(1, 1));
    }
    if (!g_isForVersionCode) {
        if (XFButton* award = m_toolbar->addButton("button/uiButton012.png", m_originX + 10, m_originY + 20, kTagAward,
                                                   0.8f, "", "", 0, 0))
            award->setAnchorPoint(engine::Vec2(0, 0));
    }
    if (store != "Huawei_InTouch" && store != "China_Telecom") {
        if (XFButton* info = m_toolbar->addButton("button/uiButton014.png", m_originX + 260, m_originY + 20, kTagInfo,
                                                  1.0f, "", "", 0, 0))
            info->setAnchorPoint(engine::Vec2(0, 0));
    }
    // The music switch is always there: in the top-right corner, or left of the for-parents button.
    float musicX = right - 15;
    // Position minus scaled width is the button's left edge, and 10 more points are the gap. For a
    // button 100 wide at scale 1, musicX is right - 15 - 100 - 10 = right - 125.
    if (forParents)
        musicX = forParents->getPositionX() - forParents->getContentSize().width * forParents->getScaleX() - 10;
    if (XFButton* music =
            m_toolbar->addButton("button/uiButton015.png", musicX, top - 15, kTagMusic, 1.0f, "", "", 0, 0))
        music->setAnchorPoint(engine::Vec2(1, 1));
    m_toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
    addChild(m_toolbar, kToolbarZ);
}

void P050::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Paired with the hide call in onExit, so that the button does not outlast the page.
    XFUtils::showMoreGameButton(-1, -1, 74, 74, appId().c_str(), kStoreSearchLink, 0, '1');
    XFUtils::hideAds();
    // All three delays count from the same moment, so the entries start half a second apart even
    // if an earlier one is still running.
    runActionDelay(0.5f, [this] { playPandaIn(); });
    runActionDelay(1.0f, [this] { playTitleIn(); });
    runActionDelay(1.5f, [this] { playButtonIn(); });
}

void P050::onExit() {
    PBase::onExit();
    XFUtils::hideMoreGameButton();
}

void P050::playPandaIn() {
    XFSkeletonAnimation* panda = m_sceneLayout ? m_sceneLayout->getSubSkeleton(kPanda) : nullptr;
    if (!panda) return;
    Common::sound.play("Common:homepage01");
    panda->setVisible(true);
    panda->playAnimation("aniIn", false, kEntryTrack);
    // Completions of the idle loop arrive with track 0 and return early; without that test a
    // finished loop would stop and restart itself.
    panda->setCompleteListener([panda](int track, int) {
        if (track != kEntryTrack) return;
        panda->stopAllAnimation();
        panda->playAnimation("aniIdle", true, 0);
    });
}

void P050::playTitleIn() {
    XFSkeletonAnimation* title = m_sceneLayout ? m_sceneLayout->getSubSkeleton(kTitle) : nullptr;
    if (!title) return;
    title->setVisible(true);
    title->playAnimation("aniIn", false, kEntryTrack);
    // Idle goes to track 0, so the narrator line in the listener follows the end of the entry and
    // is not repeated by the loop.
    title->addAnimation("aniIdle", true, 0, 0);
    title->setCompleteListener([](int track, int) {
        if (track == kEntryTrack) Common::sound.play("narrator:girl_tittle");
    });
}

void P050::playButtonIn() {
    XFSkeletonAnimation* button = m_sceneLayout ? m_sceneLayout->getSubSkeleton(kButton) : nullptr;
    if (!button) return;
    button->setVisible(true);
    button->playAnimation("aniIn", false, kEntryTrack);
    button->setCompleteListener([this, button](int track, int) {
        if (track != kEntryTrack) return;
        button->addAnimation("aniIdle", true, 0, 0);
        // Assigned only when the entry has ended, so a tap during the entry does not start the
        // game.
        button->setOnClick([this](engine::Node* node, XFTouchEvent* event) { onStartGameBtnClicked(node, event); });
    });
}

void P050::onToolbarClick(engine::Node* node, XFTouchEvent*) {
    if (!node) return;
    // Dispatch is by tag alone, so a new toolbar button needs its own case. kTagMusic has none,
    // and a music tap does nothing here.
    switch (node->getTag()) {
        case kTagForParents:
            Common::sound.play("Common:button");
            XFUtils::showForParentDialog(appId().c_str(), kForParentsPage);
            break;
        case kTagAward:
            XFUtils::showAwardDialog(appId().c_str(), kAwardPage);
            break;
        case kTagInfo:
            showInfoDialog();
            break;
        default:
            break;
    }
}

void P050::onStartGameBtnClicked(engine::Node* node, XFTouchEvent*) {
    auto* button = dynamic_cast<XFSkeletonAnimation*>(node);
    if (!button) return;
    button->stopAllAnimation();
    button->playAnimation("aniClick", false, kEntryTrack);
    // Disabled at once: the click animation and the 0.7-second delay leave time for a second tap,
    // which would schedule another scene change.
    button->setEnabled(false, true);
    Common::sound.play("Common:homepage02");
    const std::string channel = XFUtils::getTovraChannel();
    if (channel != "GOOGLE_PLAY" && channel != "OPPO") XFUtils::showChartboostOnPlayButton(true, true, true, 1);
    button->setCompleteListener([this, button](int track, int) {
        if (track != kEntryTrack) return;
        button->addAnimation("aniIdle", true, 0, 0);
        runActionDelay(0.7f, [] { Loading::gotoScene(game_number::kPetHouse, nullptr, false); });
    });
    // Set during the tap itself, ahead of the delayed scene change, so the flag is already true
    // when the pet house is built.
    P051Flags::s_fromWelcomeScene = true;
}
