// Helpers many scenes share: the screen metrics of the 1363 x 768 design area (wide screens work
// in a centred design-size area), scene names by game number and back, the banner and
// interstitial ad requests, the preload of the common sounds, the game's one sound controller
// and the global scale factors of the visible area.
// Relies on engine::Director (window and visible size), the common table (ad unit), the sound
// table and controller, and the platform bridge (XFUtils) for ads. Threads: GL thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "services/SoundTemplate.h"
#include "services/TQAudioController.h"

// The visible size divided by the design size; 1.0 until the launch sets them.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

class Common {
public:
    static constexpr float kDesignWidth = 1363.0f;
    static constexpr float kDesignHeight = 768.0f;

    // True when the window's longer side over its shorter side exceeds 16/9 (strictly).
    // False without a window.
    static bool isWideScreenDevice();
    // 1363 x 768 on a wide screen, else the director's visible size.
    static engine::Size getVisibleSize();
    // The left edge of the centred design area on a wide screen, else the director's visible origin.
    static engine::Vec2 getVisibleOrigin();

    // "P001" to "P006", "P021Finish", "P022Album", "P024Gift", "HomePage", "P051", "Loading01",
    // "Loading02", "TestJson" for 1 to 9 and 12 to 16; "P" and the number in at least three
    // digits for every other number (10 gives "P010").
    static std::string getGameName(int number);
    // The number named so, else the leading decimal number after the first character ("P010"
    // gives 10; no digit there gives 0).
    static int getGameNumber(const std::string& name);

    // The banner at the top (flag) or the bottom position code.
    static void showAds(bool flag);
    // The banner again at the position it had last.
    static void showAds();
    static engine::Size getAdsSize();
    static void showChartBoost(int location, bool force, bool force2);
    static void showChartBoostOnPlayButton();
    // True for the grooming scenes (1 to 6).
    static bool isNeedShowCharboost(int number);

    // Registers the files of every "Common" sound with the effect player (in key order).
    static void loadCommonEffect();

    static std::map<int, std::string> s_gameNamesMap;
    // The game's one sound controller; every scene plays, stops and tests its sounds through it.
    // Lives from library load to exit (made on first use, see soundController).
    static TQAudioControllerT<SoundTemplate>& sound;
    // The instance behind `sound`, for code that may run before static initialisation is done.
    static TQAudioControllerT<SoundTemplate>& soundController();
};
