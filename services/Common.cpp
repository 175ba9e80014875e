/*
 * Answers screen metrics, translates between game numbers and scene names, and forwards ad
 * requests to the platform bridge. The size and origin helpers both branch on the wide-screen
 * test, so they always describe the same area. Both name look-ups fill one shared map on first
 * use.
 */
#include "services/Common.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "engine/director/Director.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "services/ContentTemplates.h"
#include "services/GameNumbers.h"
#include "services/PetTable.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

std::map<int, std::string> Common::s_gameNamesMap;

namespace {

void fillNames() {
    if (!Common::s_gameNamesMap.empty()) return;
    Common::s_gameNamesMap = {
        {game_number::kFinish, "P021Finish"},  {game_number::kAlbum, "P022Album"},
        {game_number::kGift, "P024Gift"},      {game_number::kHomePage, "HomePage"},
        {game_number::kPetHouse, "P051"},      {game_number::kLoading1, "Loading01"},
        {game_number::kLoading2, "Loading02"}, {game_number::kDeveloperTest, "TestJson"},
    };
    // Assigned after the fixed entries, so a pet row with an already listed number would replace
    // that name.
    for (const PetRow& pet : pet_table::kPets) Common::s_gameNamesMap[pet.number] = pet.sceneName;
}

}  // namespace

bool Common::isWideScreenDevice() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float longer = std::max(window.width, window.height);
    // Comparing longer with shorter makes the test independent of orientation. The design area
    // itself, 1363 / 768 = 1.775, stays just below 16/9 = 1.778 and does not count as wide.
    const float shorter = std::min(window.width, window.height);
    if (shorter <= 0) return false;
    return longer / shorter > 16.0f / 9.0f;
}

engine::Size Common::getVisibleSize() {
    if (isWideScreenDevice()) return engine::Size(kDesignWidth, kDesignHeight);
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 Common::getVisibleOrigin() {
    if (isWideScreenDevice()) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // A window 1663 wide gives (1663 - 1363) * 0.5 = 150 as the left edge.
        return engine::Vec2((window.width - kDesignWidth) * 0.5f, 0);
    }
    return engine::Director::getInstance()->getVisibleOrigin();
}

std::string Common::getGameName(int number) {
    fillNames();
    auto it = s_gameNamesMap.find(number);
    // Using find keeps unknown numbers out of the map, which getGameNumber searches by name.
    return it == s_gameNamesMap.end() ? xftext::numbered("P%03d", number) : it->second;
}

int Common::getGameNumber(const std::string& name) {
    fillNames();
    for (const auto& entry : s_gameNamesMap) {
        if (entry.second == name) return entry.first;
    }
    long number = 0;
    // Reached only for names not in the map, so "P021Finish" gives its game number, not 21. An
    // empty name skips the loop and gives 0.
    for (size_t i = 1; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        number = std::min<long>(number * 10 + (name[i] - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

void Common::showAds(bool flag) {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem("Google:GOOGLE_ADS_ID");
    // Copied at once because a later table refill deletes the row; a missing row gives an empty ad
    // unit.
    const std::string adUnit = row ? row->value : std::string();
    XFUtils::showAds(adUnit.c_str(), '5', -2, flag ? -1 : -2, 0, 0, 0, engine::Vec2(0, 0));
}

// A last y of -1 is the code showAds(bool) sends for the top; any other value selects the bottom.
void Common::showAds() { showAds(XFUtils::getAdsLastPosY() == -1); }

engine::Size Common::getAdsSize() { return XFUtils::getAdsSize('5'); }

void Common::showChartBoost(int location, bool force, bool force2) { XFUtils::showChartboost(1, force, force2, location); }

void Common::showChartBoostOnPlayButton() { XFUtils::showChartboostOnPlayButton(true, true, true, 1); }

bool Common::isNeedShowCharboost(int number) { return game_number::isGroomingScene(number); }
