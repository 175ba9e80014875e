/*
 * Builds the frame a scene stands on and runs the parts that react to entering, leaving, the back
 * key, the popup menu and the ads. init computes the work area first, then the two menu layers,
 * then the parts that hang on them, so that order has to stay. Much of the behaviour branches on
 * getGameNumber: the pet house gets a popup menu, other scenes a back button, and both leave
 * through Loading::gotoScene. The ads bar polls the platform and pushes the menu layers aside,
 * while the menus slide on their own. All these movements start from saved positions, which must
 * therefore be recorded while a node is at rest.
 */
#include "scene/base/PBase.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "scene/base/P051Flags.h"
#include "scene/base/PrincessBulk.h"
#include "scene/looks/PetShows.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/TestGameMenu.h"
#include "services/Common.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"
#include "services/PetTable.h"

// The extern declaration in PBase.h gives this constant external linkage; a plain const at
// namespace scope would be visible in this file only.
const bool DEBUG_APP = false;
bool g_isForVersionCode = false;

namespace {

// Sent to the host from the two scenes that hand over the back key: the pet house and the home
// page.
constexpr int kBridgeBackKey = 16;
// Store links for the more-games and award dialogs.
constexpr const char* kMoreGamesLink = "market://search?q=pub:Tovra";
constexpr const char* kAwardPageLink = "https://www.tovra.example/award";

}  // namespace

PBase::PBase() = default;

PBase::~PBase() = default;

// Keeps null out of the action lists passed to Sequence, so callers of the hide methods may leave
// their action out.
engine::CallFunction* PBase::orNothing(engine::CallFunction* action) {
    return action ? action : engine::CallFunction::create([] {});
}

bool PBase::init() {
    if (!XFLayer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    m_winSize = director->getWinSize();
    if (Common::isWideScreenDevice()) {
        // The work area is the design area in the middle of the window; the scene itself fills
        // the window beside it (no bars cover what stands at the work area's edges).
        m_areaSize = engine::Size(Common::kDesignWidth, Common::kDesignHeight);
        // The spare width is split evenly: a window 240 units wider than the design area gives an
        // origin of 120. The height is taken to match, so the vertical origin stays 0.
        m_originX = (m_winSize.width - Common::kDesignWidth) * 0.5f;
        m_originY = 0;
    } else {
        m_areaSize = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        m_originX = origin.x;
        m_originY = origin.y;
    }
    // Later placement reads its edges from this rectangle, so it has to be set before the init
    // calls below.
    m_areaRect = engine::Rect(m_originX, m_originY, m_areaSize.width, m_areaSize.height);

    m_menuLayer = XFLayer::create();
    // The ads bar shifts this layer relative to the saved position and later returns it there, so
    // the position must be saved before initAdsBanner makes its first refresh.
    m_menuLayer->saveCurrentPosition();
    addChild(m_menuLayer, 1000);
    m_menuLayer2 = XFLayer::create();
    m_menuLayer2->saveCurrentPosition();
    addChild(m_menuLayer2, 1000);

    if (getGameNumber() == game_number::kPetHouse) {
        // Above the menu layers: the popup menu is a toolbar too, and its home button would
        // otherwise take the back key; in the pet house the key always goes to the host.
        if (TQToolbar* key = TQToolbar::createBackKey([] { XFUtils::callaction_void(kBridgeBackKey, ""); }))
            addChild(key, 1001);
    }
    // The steps from here on may use the work area and both menu layers, but not the scene layout:
    // initSceneJson is a separate call, and m_sceneLayout is null until a scene makes it.
    initPhotoLayer();
    initPopupMenu();
    initAdsBanner();
    initNextButton();
    initWin32ResetButton();
    initScore();
    initHeartBoard();
    initGetPhotoBtn();
    initEyeFollow();
    return true;
}

// ---------------------------------------------------------------- identity

std::string PBase::getGameName() {
    return Common::getGameName(getGameNumber());
}

std::string PBase::getGameNameId() {
    const PetRow* pet = pet_table::find(getGameNumber());
    return pet ? pet->nameId : "";
}

bool PBase::isMiniGame() {
    return game_number::isGroomingScene(getGameNumber());
}

int PBase::getGameType() {
    const PetRow* pet = pet_table::find(getGameNumber());
    return pet ? pet->gameType : 0;
}

// ---------------------------------------------------------------- layout

XFLayerJson* PBase::initSceneJson(const std::string& file) {
    // The first layout that loads is kept: a later call returns it even for another file name.
    // After a failed load the pointer is still null, so another call tries again.
    if (m_sceneLayout) return m_sceneLayout;
    m_sceneLayout = XFLayerJson::create(file);
    if (!m_sceneLayout) return nullptr;
    // Makes the anchor count in the position, so that the layout's centre, not its corner, lands
    // on the window's centre.
    m_sceneLayout->setIgnoreAnchorPointForPosition(false);
    m_sceneLayout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_sceneLayout->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_sceneLayout, 0);
    // Needs m_sceneLayout to be set, as the gift items are looked up through it.
    initShowGiftsItems();
    return m_sceneLayout;
}

engine::Node* PBase::initAnimalLayer(const std::string& name) {
    // Call it after initSceneJson; before that the result is null. Each call replaces the earlier
    // animal layer, also with null when there is no layout.
    m_animalLayer = m_sceneLayout ? m_sceneLayout->getSubNode(name) : nullptr;
    return m_animalLayer;
}

void PBase::initShowGiftsItems() { PetShows::initShowGiftsItems(m_sceneLayout, getGameNumber()); }

void PBase::refreshPetShows(XFSkeletonAnimation* skeleton, int pet) { PetShows::refreshPetShows(skeleton, pet); }

// ---------------------------------------------------------------- life cycle

void PBase::onEnterTransitionDidFinish() {
    XFLayer::onEnterTransitionDidFinish();
    const int number = getGameNumber();
    // The clock starts once the transition is over, so the transition's own time is not counted.
    m_startMillis = XFUtils::millisecond();
    GameSaveData::getInstance()->setGameLoading(number);
    if (number != game_number::kHomePage) {
        showGameAds();
        if (isMiniGame()) {
            char key[32];
            // The number is padded to two digits: scene 7 plays "narrator:girl_game07", scene 12
            // "narrator:girl_game12".
            std::snprintf(key, sizeof key, "narrator:girl_game%02d", number);
            const std::string narrator = key;
            // The lambda holds its own copy of the string, because the key buffer is gone by the
            // time the delay ends.
            runActionDelay(0.5f, [narrator] { Common::sound.play(narrator); });
        }
    }
    playGameBgMusic();
    if (isMiniGame()) {
        // Counts entries into grooming scenes, not finished games; those are counted in
        // pGameFinish.
        GameSaveData* save = GameSaveData::getInstance();
        save->setCharBoostGameCount(save->getCharBoostGameCount() + 1);
    }
    runActionDelay(0.1f, [] {
        XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        engine::Director::getInstance()->purgeCachedData();
    });
}

void PBase::onExit() {
    // Stored for every scene that leaves through this method, so the next scene can tell where the
    // player came from.
    GameSaveData::getInstance()->setLastGameNumber(getGameNumber());
    XFLayer::onExit();
    XFUtils::hideAds();
}

void PBase::showGameAds() {
    // The ad depends on the bar: a scene that overrides initAdsBanner and builds none asks for no
    // ad here.
    if (m_adsBar) Common::showAds(false);
}

void PBase::playGameBgMusic() {
    const GameNumber number = getGameNumber();
    const PetRow* pet = pet_table::find(number);
    // The table's music is only the starting value; the switch replaces it for the album, home
    // page and pet house. A scene with neither leaves key null, and then no call is made and
    // whatever is playing goes on.
    const char* key = pet ? pet->music : nullptr;
    switch (number) {
        case game_number::kAlbum: key = "BGM:003"; break;
        case game_number::kHomePage:
        case game_number::kPetHouse: key = "BGM:001"; break;
        default: break;
    }
    if (key) Common::sound.playBackgroundMusic(key, -1);
}

void PBase::pGameFinish() {
    Common::sound.stopAllSounds();
    // Advances the saved count as well as reading it, so call it once for each finished game. The
    // twelfth finish reports "time12"; if it also opens day 3, "day3" follows, written into the
    // same buffer after the first event has been sent.
    const GameSaveData::FinishedGame finished = GameSaveData::getInstance()->countFinishedGame();
    char value[32];
    std::snprintf(value, sizeof value, "time%d", finished.count);
    XFUtils::umengEvent1("gameTime", value);
    if (finished.newDay) {
        std::snprintf(value, sizeof value, "day%d", finished.day);
        XFUtils::umengEvent1("gameDay", value);
    }
}

// The answer is true on every path; only the side effects differ. In the pet house a pending
// ShowChartBoost flag is used up first and ends the call, and being offline ends it too. In both
// cases s_fromWelcomeScene keeps its value for a later call.
bool PBase::showGameVideo() {
    const int number = getGameNumber();
    if (!isMiniGame() && number != game_number::kPetHouse) return true;
    GameSaveData* save = GameSaveData::getInstance();
    if (number == game_number::kPetHouse && save->getShowChartBoost()) {
        save->setShowChartBoost(false);
        return true;
    }
    if (!XFUtils::isNetworkAvailable()) return true;
    if (number == game_number::kPetHouse && P051Flags::s_fromWelcomeScene)
        P051Flags::s_fromWelcomeScene = false;
    else
        engine::logf(engine::kLogInfo, "PBase", "game video skipped in scene %d", number);
    return true;
}

// ---------------------------------------------------------------- back button and popup menu

void PBase::initPopupMenu() {
    // The two menus exclude each other: the pet house has no back button, and elsewhere
    // m_popupMenu stays null, which turns the popup methods below into no-ops.
    if (getGameNumber() != game_number::kPetHouse) {
        initBackButton();
        return;
    }
    if (m_popupMenu) return;
    m_popupMenu = TQPopupMenu::create([this](engine::Node* node, XFTouchEvent* event) { onPopupMenuClick(node, event); });
    if (!m_popupMenu) return;
    m_popupMenu->setAutoCloseMenu(true);
    // Ordered by the scene graph like its rows (touch priority 0): a fixed priority above 0 would
    // offer the touch only after every node of the scene, and the pet house's drag takes it first.
    if (XFButton* main = m_popupMenu->setMainButton("button/menu.png", m_originX + 60, m_areaRect.getMaxY() - 60,
                                                    kTagMenuMain, 1, "_", "click", 0, 0)) {
        main->setClickAniType(2);
        main->noClickMoveEffect();
    }
    // The buttons that stay out while the menu is closed stand in a row at the top, beside the
    // main button, and every other button opens downwards: the closed menu keeps to the band at
    // the top of the window, above the house's signs and doors, which scroll under it.
    std::vector<XFButton*> row;
    // The row may hold null entries; the loop after it skips them, so a button that could not be
    // made does not stop the others.
    row.push_back(m_popupMenu->addVerticalButton("button/home.png", kTagMenuHome, 1, "_", "click", 0));
    row.push_back(m_popupMenu->addVerticalButton("button/music_on.png", kTagMenuMusic, 1, "", "", 0));
    row.push_back(m_popupMenu->addVerticalButton("button/camera.png", kTagMenuCamera, 1, "_", "click", 0));
    const std::string store = XFUtils::getPlatformStoreName();
    if (store != "Huawei_InTouch" && store != "China_Telecom")
        row.push_back(m_popupMenu->addVerticalButton("button/rate.png", kTagMenuRate, 1, "_", "click", 0));
    if (XFUtils::isMoreGameEnabled())
        row.push_back(m_popupMenu->addFixedHorizontalButton("button/moregame.png", kTagMenuMoreGame, 1, "_", "click", 0));
    if (!g_isForVersionCode)
        row.push_back(m_popupMenu->addFixedHorizontalButton("button/show.png", kTagMenuShow, 1, "_", "click", 0));
    for (XFButton* button : row) {
        if (!button) continue;
        button->setClickAniType(2);
        button->noClickMoveEffect();
    }
    // This is the rest position that showPopupMenu returns to and hidePopupMenu measures from, so
    // it must be saved before the first slide.
    m_popupMenu->saveCurrentPosition();
    m_menuLayer->addChild(m_popupMenu, 1000);
}

void PBase::initBackButton() {
    if (m_backButton) return;
    m_backButton = XFSprite::create("button/home.png");
    if (m_backButton) {
        m_backButton->setScale(TO_SCALE_HEIGHT);
        m_backButton->setAnchorPoint(engine::Vec2(0, 1));
        // With the anchor at the top left, the sprite's corner sits 10 units inside the area. For
        // a window 640 high and a vertical origin of 0, its top edge is at 630.
        m_backButton->setPosition(m_originX + 10, m_winSize.height - m_originY - 10);
        m_backButton->setOnClick([this](engine::Node* node, XFTouchEvent* event) { onBackButtonClick(node, event); });
        m_backButton->noClickMoveEffect();
        m_backButton->setSelectedSpriteSuffix("_", "click", false);
        m_menuLayer->addChild(m_backButton, 1000);
    }
    // The key listener is created even if the sprite failed to load, but its handler then returns
    // at once. It also follows the sprite's enabled state, so disabling the button silences the
    // key.
    TQToolbar* key = TQToolbar::createBackKey([this] {
        if (!m_backButton || !m_backButton->isEnabled()) return;
        if (getGameNumber() == game_number::kHomePage)
            XFUtils::callaction_void(kBridgeBackKey, "");
        else
            onBackButtonClick(nullptr, nullptr);
    });
    if (key) addChild(key);
}

void PBase::onBackButtonClick(engine::Node*, XFTouchEvent*) {
    // Sprite taps and the back key both arrive here and pass the same gate, which keeps a quick
    // second press from queuing another scene change.
    if (!XFUtils::canClick("", 500)) return;
    Common::sound.play("Common:button");
    runActionDelay(0.3f, [] { Loading::gotoScene(game_number::kPetHouse, nullptr, true); });
}

void PBase::hideBackButton() {
    if (!m_backButton) return;
    // Disabling matters beyond touch: the back-key handler checks this state, so the key stops
    // working together with the sprite.
    m_backButton->setEnabled(false);
    m_backButton->setVisible(false);
}

void PBase::onBackNoClick(engine::Node*, XFTouchEvent*) {
    // Restores touch and the back key only; visibility is left as it was.
    if (m_backButton) m_backButton->setEnabled(true);
}

void PBase::onPopupMenuClick(engine::Node* node, XFTouchEvent*) {
    if (!node) return;
    // Tags without a case, such as the music button's, fall through to default and cause nothing
    // here.
    switch (node->getTag()) {
        case kTagMenuMain:
        case kTagMenuBack: Common::sound.play("Common:button"); break;
        case kTagMenuHome:
            Common::sound.play("Common:button");
            runActionDelay(0.3f, [] { Loading::gotoScene(game_number::kHomePage, nullptr, false); });
            break;
        case kTagMenuCamera:
            if (XFUtils::canClick("camera", 2000)) showSnapshot(nullptr);
            break;
        case kTagMenuRate: showInfoDialog(); break;
        case kTagMenuMoreGame: {
            if (DEBUG_APP) {
                TestGameMenu::show();
                break;
            }
            // A template without this row gives an empty id instead of a null dereference; the
            // award branch below does the same.
            const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem("Google:THIS_APP_ID");
            XFUtils::showMoreGameDialog(row ? row->value.c_str() : "", kMoreGamesLink);
            break;
        }
        case kTagMenuShow: {
            const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem("Google:THIS_APP_ID");
            XFUtils::showAwardDialog(row ? row->value.c_str() : "", kAwardPageLink);
            break;
        }
        default: break;
    }
}

void PBase::hidePopupMenu(engine::CallFunction* action) {
    // Without a menu the action is not run either, so a caller must not count on it to continue
    // its own flow.
    if (!m_popupMenu) return;
    // Input goes off before the slide starts, whereas showPopupMenu turns it on only after its
    // slide has ended. The menu therefore takes no touches while it moves.
    m_popupMenu->setEnabled(false, true);
    // Drops a show still in progress, whose last step would otherwise enable the menu after it had
    // been hidden. The closing action of an interrupted hide is dropped too and will not run.
    m_popupMenu->stopAllActions();
    // Measured from the saved position, not the current one, so repeated or interrupted hides do
    // not drift: a menu saved at x 0 ends at -150 each time.
    const engine::Vec2 target = m_popupMenu->getSavedPosition() - engine::Vec2(150, 0);
    m_popupMenu->runAction(engine::Sequence::create(
        {engine::EaseQuadraticOut::create(engine::MoveTo::create(0.5f, target)), orNothing(action)}));
}

void PBase::showPopupMenu() {
    if (!m_popupMenu) return;
    // Needed because setPopupMenuVisible(false) may have hidden the menu; hidePopupMenu itself
    // only moves it and leaves it visible.
    m_popupMenu->setVisible(true);
    m_popupMenu->stopAllActions();
    TQPopupMenu* menu = m_popupMenu;
    m_popupMenu->runAction(engine::Sequence::create(
        {engine::EaseQuadraticOut::create(engine::MoveTo::create(0.5f, m_popupMenu->getSavedPosition())),
         engine::CallFunction::create([menu] { menu->setEnabled(true, true); })}));
}

void PBase::setPopupMenuEnable(bool enabled) {
    if (m_popupMenu) m_popupMenu->setEnabled(enabled, true);
}

void PBase::setPopupMenuVisible(bool visible) {
    if (m_popupMenu) m_popupMenu->setVisible(visible);
}

void PBase::showPopupMenu2() {
    // Nothing in these methods assigns m_popupMenu2, so they do nothing until it is set. Whoever
    // sets it must also save its rest position, since the slide ends there.
    if (!m_popupMenu2) return;
    m_popupMenu2->setVisible(true);
    m_popupMenu2->stopAllActions();
    XFSprite* menu = m_popupMenu2;
    m_popupMenu2->runAction(engine::Sequence::create(
        {engine::EaseQuadraticOut::create(engine::MoveTo::create(0.5f, m_popupMenu2->getSavedPosition())),
         engine::CallFunction::create([menu] { menu->setEnabled(true, true); })}));
}

void PBase::hidePopupMenu2(engine::CallFunction* action) {
    if (!m_popupMenu2) return;
    m_popupMenu2->setEnabled(false, true);
    m_popupMenu2->stopAllActions();
    const engine::Vec2 target = m_popupMenu2->getSavedPosition() - engine::Vec2(150, 0);
    m_popupMenu2->runAction(engine::Sequence::create(
        {engine::EaseQuadraticOut::create(engine::MoveTo::create(0.5f, target)), orNothing(action)}));
}

void PBase::setPopupMenu2Enable(bool enabled) {
    if (m_popupMenu2) m_popupMenu2->setEnabled(enabled, true);
}

// ---------------------------------------------------------------- ads bar

void PBase::initAdsBanner() {
    if (m_adsBar) return;
    const float barHeight = Common::getAdsSize().height;
    // Spans the whole window rather than the work area, so on a wide screen it also covers the
    // sides.
    m_adsBar = engine::LayerColor::create(engine::Color4B(110, 110, 110, 125), m_winSize.width, barHeight);
    if (!m_adsBar) return;
    m_adsBar->setIgnoreAnchorPointForPosition(false);
    m_adsBar->setAnchorPoint(engine::Vec2(0, 1));
    // The anchor is the bar's top edge. With the area's top at 640 and a bar 50 high, y is 695 and
    // the bar covers 645 to 695, just out of the area.
    m_adsBar->setPosition(0, m_areaRect.getMaxY() + barHeight + 5);
    m_adsBarShown = false;
    addChild(m_adsBar, 8000);
    // Matches an ad that is already up without a slide, before the regular check begins.
    refreshAdBanner(0);
    // The check runs on the bar itself and polls every 0.2 s; its moves last just as long, so one
    // is due to end about when the next check comes.
    engine::Action* check = engine::RepeatForever::create(engine::Sequence::create(
        {engine::Delay::create(0.2f), engine::CallFunction::create([this] { refreshAdBanner(0.2f); })}));
    check->setTag(kTagAdsCheck);
    m_adsBar->runAction(check);
}

// Acts only when the ad's visibility differs from m_adsBarShown; otherwise a call changes nothing,
// which makes the constant polling cheap. An ad that switches edges while it stays visible is not
// noticed, so the change methods below go through a hidden state.
void PBase::refreshAdBanner(float duration) {
    if (!m_adsBar) return;
    const bool visible = XFUtils::isAdsReallyVisible();
    const bool top = XFUtils::getAdsLastPosY() == -1;
    const float barHeight = m_adsBar->getContentSize().height;
    auto move = [duration](engine::Node* node, const engine::Vec2& target) {
        // Stops only an earlier move. Stopping all actions would also end the repeating check that
        // runs on the bar.
        node->stopAllActionsByTag(kTagAdsMove);
        engine::Action* action = engine::MoveTo::create(duration, target);
        action->setTag(kTagAdsMove);
        node->runAction(action);
    };
    const engine::Vec2 outAbove(0, m_areaRect.getMaxY() + barHeight + 5);
    const engine::Vec2 outBelow(0, m_areaRect.getMinY() - 5);
    if (visible && !m_adsBarShown) {
        m_adsBarShown = true;
        if (top) {
            m_adsBar->setPosition(outAbove);
            move(m_adsBar, engine::Vec2(0, m_areaRect.getMaxY()));
            // A top bar pushes only the first menu layer: a height of 50 moves it 60 below its
            // saved position. A bottom bar raises the second layer by the same amount instead.
            move(m_menuLayer, m_menuLayer->getSavedPosition() - engine::Vec2(0, barHeight + 10));
        } else {
            m_adsBar->setPosition(outBelow);
            move(m_adsBar, engine::Vec2(0, m_areaRect.getMinY() + barHeight));
            move(m_menuLayer2, m_menuLayer2->getSavedPosition() + engine::Vec2(0, barHeight + 10));
        }
    } else if (!visible && m_adsBarShown) {
        m_adsBarShown = false;
        // The bar leaves the way it came: above when it sits at the top, else below.
        const bool shownAtTop = m_adsBar->getPositionY() > m_areaRect.getMidY();
        move(m_adsBar, shownAtTop ? outAbove : outBelow);
        // Both layers are sent home because the flag does not record which one was moved; for the
        // other one the move leads to where it already is.
        move(m_menuLayer, m_menuLayer->getSavedPosition());
        move(m_menuLayer2, m_menuLayer2->getSavedPosition());
    }
}

void PBase::changeAdsTop() {
    // Already at the top, for which the platform reports -1, so nothing needs to move.
    if (XFUtils::getAdsLastPosY() == -1) return;
    XFUtils::hideAds();
    // This refresh lets the bar register that the ad is gone and clears m_adsBarShown. Only then
    // can the refresh after showAds take the entering branch and place the bar at the new edge.
    refreshAdBanner(0);
    Common::showAds(true);
    refreshAdBanner(0);
}

void PBase::changeAdsBottom() {
    if (XFUtils::getAdsLastPosY() != -1) return;
    XFUtils::hideAds();
    refreshAdBanner(0);
    Common::showAds(false);
    refreshAdBanner(0);
}

float PBase::GetAdsH() {
    // Gives the bar's height whether or not it is on screen; 0 means there is no bar.
    return m_adsBar ? m_adsBar->getContentSize().height : 0;
}

void PBase::initWin32ResetButton() {
    if (!DEBUG_APP) return;
    XFButton* restart = XFButton::create("store/button_001.png");
    if (restart) {
        restart->setOpacity(150);
        restart->setTitle("Restart");
        const engine::Size size = restart->getContentScaleSize();
        // The two buttons stack from the bottom right corner. If both are 80 high, this one is
        // centred 170 above the area's bottom edge and the next 260, which leaves a gap of 10.
        restart->setPosition(m_areaRect.getMaxX() - 10 - size.width * 0.5f,
                             m_areaRect.getMinY() + 10 + size.height * 0.5f + 120);
        restart->setOnClick([this](engine::Node*, XFTouchEvent*) { Loading::gotoScene(getGameNumber(), nullptr, false); });
        m_menuLayer->addChild(restart, 1000);
    }
    XFButton* menu = XFButton::create("store/button_002.png");
    if (menu) {
        menu->setOpacity(150);
        menu->setTitle("Show Menu");
        const engine::Size size = menu->getContentScaleSize();
        menu->setPosition(m_areaRect.getMaxX() - 10 - size.width * 0.5f,
                          m_areaRect.getMinY() + 20 + size.height * 1.5f + 120);
        menu->setOnClick([](engine::Node*, XFTouchEvent*) { TestGameMenu::show(); });
        m_menuLayer->addChild(menu, 1000);
    }
}
