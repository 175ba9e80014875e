// P050: the home page (game number 12, layout "game/json/p050_homepage.json"). A panda, the title
// and the play button enter one after the other; a toolbar by store name offers the for-parents
// page, the award page, the information dialog and the music switch; the play button leads, once
// its entry has ended and only once, to the pet house through the scene switcher.
// The splash builds it directly; later the scene switcher builds it through its registry record.
// Relies on PBase, TQToolbar, XFSkeletonAnimation, XFUtils, Loading, the sound controller and the
// common table's "Google:THIS_APP_ID". GL thread only.
#pragma once

#include "scene/base/PBase.h"

class TQToolbar;

class P050 : public PBase {
public:
    static constexpr const char* kLayoutFile = "game/json/p050_homepage.json";
    // Toolbar button tags.
    static constexpr int kTagForParents = 131;
    static constexpr int kTagAward = 132;
    static constexpr int kTagInfo = 126;
    static constexpr int kTagMusic = 3102;
    static constexpr int kToolbarZ = 10;

    // Registry factory: builds and initialises the home page with the user data (autoreleased).
    static engine::Node* createSceneNode(void* data);
    // The same, typed; the splash uses it. Null only when allocation of the layer fails.
    static P050* createHomePage(void* data);
    // Registry preload: the layout on the preloader's workers.
    static void asyncLoadSceneResource();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    GameNumber getGameNumber() override { return game_number::kHomePage; }
    XFLayerJson* initSceneJson(const std::string& file) override;

    void initToolbar();
    void onToolbarClick(engine::Node* node, XFTouchEvent* event);
    void onStartGameBtnClicked(engine::Node* node, XFTouchEvent* event);

    TQToolbar* getToolbar() const { return m_toolbar; }

private:
    void playPandaIn();
    void playTitleIn();
    void playButtonIn();

    TQToolbar* m_toolbar = nullptr;
};
