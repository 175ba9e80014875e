// PBase: the base of every scene of the game (grooming scenes, album, home page, pet house,
// developer scene). Its initialisation builds the frame all scenes share: the working area (the
// design area in the middle of a wide window, which the scene fills beside it), two menu layers, the back button (or the pet house's popup
// menu), the ads bar, the next button, the camera and album layers, the praise words, the heart
// board, the get-photo button and the eye-follow layer. It also offers the scenes their staging
// services (tools sliding in and out, zooming a layer onto a node, dipping through black, hint
// finger, particles, count-down, praise words, side boards) and the hearts they earn.
// The photo, album, snapshot and info-dialog operations live in PBasePhotos.cpp; the heart board
// is a HeartBoard of its own (PBaseHearts.cpp forwards to it).
// Relies on framework/ (XFLayer, XFSprite, XFButton, XFLayerJson, XFSkeletonAnimation,
// TQToolbar, TQPopupMenu, XFUtils), services/ (Common, GameSaveData, the sound controller, the
// heart and message tables) and scene/ (Loading, GameUtils, Interaction, UnionData, PrincessBulk,
// ParticleSystemQuadEx). Threads: GL thread only, like every node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/base/Geometry.h"
#include "framework/nodes/XFLayer.h"
#include "scene/base/HeartBoard.h"
#include "scene/base/PBasePhotoStrip.h"
#include "scene/switcher/PLoader.h"

namespace engine {
class LayerColor;
}
class XFButton;
class XFLayerJson;
class XFSprite;
class XFTouchEvent;
class TQPopupMenu;
class ParticleSystemQuadEx;
class PrincessBulk;

// Developer builds: the restart and scene-picker buttons, and the picker behind "more games".
// False in the game.
extern const bool DEBUG_APP;
// The store edition without the "show" button; set at launch when the store is "China_Telecom".
extern bool g_isForVersionCode;

class XFSkeletonAnimation;

class PBase : public XFLayer {
public:
    // Action tags of the ads bar: its 0.2 s check and its moves.
    static constexpr int kTagAdsCheck = 2547;
    static constexpr int kTagAdsMove = 2548;
    // Button tags of the popup menu (3101 to 3105 are the framework's).
    static constexpr int kTagMenuMain = 3101;
    static constexpr int kTagMenuMusic = 3102;
    static constexpr int kTagMenuBack = 3103;
    static constexpr int kTagMenuHome = 3105;
    static constexpr int kTagMenuCamera = 109;
    static constexpr int kTagMenuRate = 111;
    static constexpr int kTagMenuMoreGame = 125;
    static constexpr int kTagMenuShow = 132;
    // The z of the black layer of loadingBlack.
    static constexpr int kLoadingBlackZ = 1000899;

    PBase();
    ~PBase() override;

    // Builds the frame (in the order above). False only when the layer base fails; then nothing
    // else is built.
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ---- identity
    virtual GameNumber getGameNumber() = 0;
    std::string getGameName();
    // The pet table's analytics id ("p001_rabbit" … "p006_panda") for a pet's scene, else empty.
    std::string getGameNameId();
    // The grooming scenes (the pet table's numbers).
    bool isMiniGame();
    // The pet table's game type (1 for the rabbit, poodle and parrot, 2 for the others), else 0.
    int getGameType();

    // ---- layout
    // Loads the scene's layout once (anchor centre, window centre, z 0) and then shows the owned
    // gift items. Answers the layout (null when the file does not load).
    virtual XFLayerJson* initSceneJson(const std::string& file);
    // Takes the layout's sub-layer of that name as the animal layer (null without one).
    engine::Node* initAnimalLayer(const std::string& name);
    void initShowGiftsItems();
    // Dresses a pet's skeleton in the look the game state saved for pet 1 to 6.
    void refreshPetShows(XFSkeletonAnimation* skeleton, int pet);

    // ---- life-cycle hooks for the scenes (empty in the base)
    virtual void startGame() {}
    virtual void pauseGame() {}
    virtual void resumeGame() {}
    virtual void showGameAds();
    virtual void playGameBgMusic();
    virtual void pGameFinish();
    virtual void saveGameDataWheFinish() {}
    // Does something only in the grooming scenes and the pet house; answers true.
    bool showGameVideo();

    // ---- back button, back key and popup menu
    virtual void initPopupMenu();
    void initBackButton();
    virtual void onPopupMenuClick(engine::Node* node, XFTouchEvent* event);
    void showPopupMenu();
    // Null action: one that does nothing. Nothing without a menu.
    void hidePopupMenu(engine::CallFunction* action);
    void setPopupMenuEnable(bool enabled);
    void setPopupMenuVisible(bool visible);
    void showPopupMenu2();
    void hidePopupMenu2(engine::CallFunction* action);
    void setPopupMenu2Enable(bool enabled);
    virtual void hideBackButton();
    // Node and event may be null (the back key).
    virtual void onBackButtonClick(engine::Node* node, XFTouchEvent* event);
    virtual void onBackYesClick(engine::Node*, XFTouchEvent*) {}
    virtual void onBackNoClick(engine::Node* node, XFTouchEvent* event);

    // ---- ads bar
    virtual void initAdsBanner();
    void refreshAdBanner(float duration);
    void changeAdsTop();
    void changeAdsBottom();
    float GetAdsH();
    void initWin32ResetButton();

    // ---- staging and tool movement. Start is in the node's parent space, end in world space
    // (converted when called). Kind 0 plays "Common:itemIn", 1 "Common:UI4", others nothing. A null
    // node does nothing; a null action is one that does nothing.
    void moveInItem(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, float delay,
                    float duration, engine::CallFunction* action, int kind);
    // As moveInItem with back-in easing; the sound starts later (0.4 s kind 0, 0.5 s kind 1) and
    // the node stays shown.
    void moveOutItem(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, float delay,
                     float duration, engine::CallFunction* action, int kind);
    // Zooms `layer` to `node`'s scale with `node` moving to the centre of the working area. A
    // hidden node only runs the action.
    void layerZoomAndMove(engine::Node* layer, engine::Node* node, float duration, float delay,
                          engine::CallFunction* action, bool withSound);
    // As layerZoomAndMove with `node` landing at `landing` (world) instead of the centre.
    void layerZoomAndMoveTo(engine::Node* layer, engine::Node* node, const engine::Vec2& landing, float duration,
                            float delay, engine::CallFunction* action, bool withSound);
    // Back to the position and scale saved by layerZoomAndMove.
    void layerZoomResume(engine::Node* layer, float duration);
    // A black layer over everything fades in, runs `middle`, fades out and runs `end`.
    void loadingBlack(float fadeDuration, engine::CallFunction* middle, engine::CallFunction* end, float delay);
    // Shrinks (never enlarges) a sprite so that its unscaled content fits width x height.
    void resetImageScale(engine::Node* sprite, float width, float height);

    // ---- next button, get-photo button, camera button
    void initNextButton();
    void showNextButton();
    void hideNextButton();
    virtual void onNextButtonClick(engine::Node* node, XFTouchEvent* event);
    bool onNextButtonTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNextButtonWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNextButtonTouchEnded(engine::Node* node, XFTouchEvent* event);
    void playNextTip(float delay);
    void stopNextTip();
    void addNextButtonTip();
    void removeNextButtonTip();
    void updateNextButtonPosition(const engine::Vec2& offset);
    void initGetPhotoBtn();
    void showGetPhotoButton();
    void showGetPhotoBtn();
    void initPhotoButton(const engine::Vec2& position);
    void showPhotoButton();
    void hidePhotoButton();

    // ---- hints and effects
    void initFingerTip();
    void playFingerTip(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float pause, bool forever,
                       int count, float last);
    void playFingerTipRound(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float pause,
                            bool forever, int count, float speed);
    void stopFingerTip();
    void initEyeFollow();
    void setEyeSprite(XFSprite* left, XFSprite* right, float largestOffset);
    void setEyeFollowPos(XFTouchEvent* event);
    void endEyeFollow();
    // "particles/<name>.plist" on the node (z 999999, with its sound); null when it cannot play.
    ParticleSystemQuadEx* playParticle(engine::Node* node, const std::string& name, const engine::Vec2& offset);
    void playParticle(float delay, engine::Node* node, const std::string& name, const engine::Vec2& offset);
    void playSmallStepParticle1(engine::Node* node, const engine::Vec2& offset, bool withSound);
    void playSmallStepParticle1(float delay, engine::Node* node, const engine::Vec2& offset);
    void playSmallStepParticle2(engine::Node* node, const engine::Vec2& offset);
    void playSmallStepParticle2(float delay, engine::Node* node, const engine::Vec2& offset);
    void playStepParticle(engine::Node* node, const engine::Vec2& offset);
    void playStepParticle(float delay, engine::Node* node, const engine::Vec2& offset);
    void playFinishParticle(engine::Node* node, const engine::Vec2& offset);
    void playFinishParticle(float delay, engine::Node* node, const engine::Vec2& offset);
    void playEndParticle(engine::Node* node, const engine::Vec2& offset);
    void playEndParticle(float delay, engine::Node* node, const engine::Vec2& offset);
    virtual void countDownAction(const engine::Vec2& position);
    virtual void onCountDownActionFinish() {}
    void initScore();
    void showScore(const engine::Vec2& position, engine::CallFunction* action, float scale);
    void playLabelTip(engine::Node* node);
    void initBoardLayer(engine::Node* layer);
    void moveBoardLayerIn(engine::Node* layer, float delay, float duration, engine::CallFunction* action);
    void moveBoardLayerOut(engine::Node* layer, float delay, float duration, engine::CallFunction* action);
    int64_t getCostMillisecond();
    float getCostSecond();
    float getCostMinute();

    // ---- hearts (the board and the paying live in m_hearts; the balance in HeartBalance)
    virtual void initHeartBoard();
    // Pays the hearts of `step` (1-based) and flies a heart from the world point to the board.
    // A step outside 1 … the scene's table entries does nothing.
    virtual void createHeart(const engine::Vec2& point, int step);
    // Shows the saved balance; `added` >= 1 also floats "+added".
    virtual void updateHeart(int added);
    void updateHeartCallBack(int added);
    virtual bool onHeartTouchAble(engine::Node* node, XFTouchEvent* event);
    virtual bool onHeartWillMoveTo(engine::Node* node, XFTouchEvent* event);
    virtual void onHeartTouchEnded(engine::Node* node, XFTouchEvent* event);

    // ---- photos, album strip, snapshot and info dialogs (PBasePhotos.cpp)
    void initPhotoLayer();
    void onGetPhotoLayerBtnClicked(engine::Node* node, XFTouchEvent* event);
    bool onGetPhotoLayerTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onGetPhotoLayerWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onGetPhotoLayerTouchEnded(engine::Node* node, XFTouchEvent* event);
    void onGetPhotoLayerBackNextClicked(engine::Node* node, XFTouchEvent* event);
    void onPhotoLayerItemCloseClicked(engine::Node* node, XFTouchEvent* event);
    void onPhotoLayerItemShareClicked(engine::Node* node, XFTouchEvent* event);
    void onPhotoLayerItemSaveClicked(engine::Node* node, XFTouchEvent* event);
    std::string getImageCachesName();
    std::string getCaptureModeName();
    // `picture` may be null.
    virtual void showShowSnapshot(const char* picture);
    virtual void showSnapshot(const char* picture);
    virtual void onSnapshotClick(engine::Node* node, XFTouchEvent* event);
    virtual void onSnapshotBefore();
    virtual void onSnapshotAfter();
    virtual void onSnapshotClosed();
    virtual void showInfoDialog();
    virtual void onClickPhotoButton(engine::Node* node, XFTouchEvent* event);
    void onGetPhotoBtnClicked(engine::Node* node, XFTouchEvent* event);

    // ---- read access for the scenes and tests
    const engine::Size& getWinSize() const { return m_winSize; }
    const engine::Size& getAreaSize() const { return m_areaSize; }
    const engine::Rect& getAreaRect() const { return m_areaRect; }
    float getOriginX() const { return m_originX; }
    float getOriginY() const { return m_originY; }
    XFLayer* getMenuLayer() const { return m_menuLayer; }
    XFLayer* getMenuLayer2() const { return m_menuLayer2; }
    XFLayerJson* getSceneLayout() const { return m_sceneLayout; }
    TQPopupMenu* getPopupMenu() const { return m_popupMenu; }
    engine::LayerColor* getAdsBar() const { return m_adsBar; }
    bool isAdsBarShown() const { return m_adsBarShown; }
    XFLayerJson* getHeartBoard() const { return m_hearts.getBoard(); }
    XFButton* getGetPhotoButton() const { return m_getPhotoButton; }
    XFSprite* getBackButton() const { return m_backButton; }
    XFSprite* getNextButton() const { return m_nextButton; }
    ParticleSystemQuadEx* getNextParticles() const { return m_nextParticles; }
    XFButton* getCameraButton() const { return m_cameraButton; }
    XFSprite* getFingerSprite() const { return m_fingerSprite; }
    XFLayerJson* getScoreLayout() const { return m_scoreLayout; }
    PrincessBulk* getEyeFollow() const { return m_eyeFollow; }
    const std::vector<std::string>& getHeartStepValues() const { return m_hearts.getStepValues(); }

protected:
    // The action itself, or one that does nothing when it is null.
    static engine::CallFunction* orNothing(engine::CallFunction* action);
    void showCountDownNumber(const engine::Vec2& position);

    // Every node pointer is non-owning (children of the scene); every pointer starts null and
    // every flag false.
    engine::Size m_winSize;
    engine::Size m_areaSize;
    engine::Rect m_areaRect;
    float m_originX = 0;
    float m_originY = 0;
    XFLayer* m_menuLayer = nullptr;
    XFLayer* m_menuLayer2 = nullptr;
    XFLayerJson* m_sceneLayout = nullptr;
    TQPopupMenu* m_popupMenu = nullptr;
    XFSprite* m_popupMenu2 = nullptr;
    engine::LayerColor* m_adsBar = nullptr;
    bool m_adsBarShown = false;
    HeartBoard m_hearts;  // the heart board and the hearts per step
    XFButton* m_getPhotoButton = nullptr;
    engine::Node* m_animalLayer = nullptr;
    XFLayerJson* m_cameraLayout = nullptr;
    XFLayer* m_cameraButtonLayer = nullptr;
    // The album, its strip of photos and the strip's drag.
    PBasePhotoStrip m_photoStrip;
    bool m_photoSaved = false;
    XFSprite* m_countDownSprite = nullptr;
    XFSprite* m_backButton = nullptr;
    int64_t m_startMillis = 0;
    XFSprite* m_nextButton = nullptr;
    ParticleSystemQuadEx* m_nextParticles = nullptr;
    XFButton* m_cameraButton = nullptr;
    XFSprite* m_fingerSprite = nullptr;
    XFLayerJson* m_scoreLayout = nullptr;
    float m_scoreScales[4] = {1, 1, 1, 1};
    PrincessBulk* m_eyeFollow = nullptr;

};
