// P002: the poodle's grooming scene (game 2). Eleven steps on the grooming kit: scissors cut four
// tufts and a clipper shaves two patches (erase steps cut every 50 points of travel), one of four
// brushes dyes the coat (paint step; the first brush that paints fixes the colour, whose hue and
// saturation copies every later coat stage uses), a soap ball and a nozzle wash it in the
// bathroom, a drier dries seven regions (the chest and the back as one), a comb raises one of
// four head styles, a curler curls the body, two applicators paint one of three eyeshadows and
// one of three eyelashes (confirmed with the next button), then the show stage and the dress-up.
// The album's "next" saves the look that the pet house shows.
// Relies on grooming/kit (the frame and the step kinds), scene/ (PBase, GameUtils, Interaction,
// HSLSprGenerator, ItemsUtilLayer) and services/ (GameSaveData). GL thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grooming/kit/CombStep.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/SoapStep.h"

class XFSprite;
class XFScrollLayer;

class P002 : public GroomingScene, public GroomingEntries<P002> {
public:
    static constexpr const char* kLayout = "game/json/p002_poodle.json";
    static constexpr int kColours = 4;
    static constexpr int kDyeRegions = 7;
    static constexpr int kDryRegions = 7;
    static constexpr int kCurlRegions = 6;
    static constexpr int kStyles = 4;
    // The hue (degrees) and saturation of each dye colour's copies.
    static const float P002_HSArray[kColours][2];
    // Finger travel between two cuts of the scissors and the clipper.
    static constexpr float kCutTravel = 50.0f;

    bool init() override;
    GameNumber getGameNumber() override { return game_number::kPoodle; }
    XFLayerJson* initSceneJson(const std::string& file) override;

    void nextStep() override;
    void checkFinishState(float) override;
    bool hasFrameHook() const override { return true; }
    // The drier's per-frame work; nothing outside step 6.
    void updateFrame(float dt) override;
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override;
    void applyCloth(int category, int item) override;
    void saveGameDataWheFinish() override;

    // ---- what the scene has chosen (-1 until chosen)
    int getDyeColour() const { return m_dyeColour; }
    int getChosenStyle() const { return m_chosenStyle; }
    int getChosenEyeshadow() const { return m_eye[kShadow].chosen; }
    int getChosenEyelash() const { return m_eye[kLash].chosen; }

    // ---- the steps, for the scene's tests
    std::vector<MaskStep*> scissorsRegions();
    std::vector<MaskStep*> clipperRegions();
    std::vector<MaskStep*> dyeRegions();
    std::vector<MaskStep*> curlRegions();
    SoapStep& soap() { return m_soap; }
    CombStep& comb() { return m_comb; }
    MaskStep& eyeRegion(bool eyelash, int index) { return m_eye[eyelash ? kLash : kShadow].regions[index]; }
    XFSprite* drySprite(int i) const { return m_dry[static_cast<size_t>(i)]; }
    XFSprite* wetSprite(int i) const { return m_wet[static_cast<size_t>(i)]; }
    XFSprite* styleSprite(int i) const { return m_styles[static_cast<size_t>(i)]; }
    XFSprite* dyeSprite(int colour, int region) const {
        return m_dyeColours[static_cast<size_t>(colour)][static_cast<size_t>(region)];
    }
    bool isStepDone(int step) const { return step >= 1 && step <= 8 && m_done[step]; }

protected:
    enum { kShadow = 0, kLash = 1 };
    struct EyeMakeup {
        engine::Node* sidebar = nullptr;
        std::array<engine::Node*, 3> boxes{};
        std::array<engine::Node*, 3> applicators{};
        std::array<MaskStep, 3> regions;
        std::array<engine::Node*, 3> blinks{};
        int chosen = -1;
        int lastApplied = -1;
        bool free = true;
        bool dragging = false;
        const char* sound = "";
    };

    // ---- set-up
    void setUpCutRegions(const char* layer, const std::vector<std::string>& names, float pen,
                         std::vector<MaskStep>& regions);
    void initFurBodyHair();
    void showChangedColorBodyHair();
    void showChangedColorBodyHair2();
    void initHairdrier();
    void initHairStyle();
    void initHairCurl();
    void initEyeMakeup(int kind, const char* sidebar, const char* box, const char* applicator, const char* sound);
    // A sprite of the file laid over the region (its place, anchor, rotation, z + 1) at opacity 0.
    XFSprite* overlay(XFSprite* region, XFSprite* made, bool shown);
    XFSprite* region(const std::string& name) const;

    // ---- tools
    bool onScissorsTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onScissorsWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onScissorsTouchEnded(engine::Node* node, XFTouchEvent* event);
    void setScissorsCompleteListener(int trackIndex, int loopCount);
    bool onClipperTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onClipperWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onClipperTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onBrushTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBrushWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBrushTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onBallTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBallWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBallTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onNozzleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNozzleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNozzleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairDrierTouchAble(engine::Node* node, XFTouchEvent* event);
    void onHairDrierTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleCombTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onCurlTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onCurlWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onCurlTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onEyeTouchAble(int kind, engine::Node* node, XFTouchEvent* event);
    bool onEyeWillMoveTo(int kind, engine::Node* node, XFTouchEvent* event);
    void onEyeTouchEnded(int kind, engine::Node* node, XFTouchEvent* event);

    // ---- shared by the steps
    // The stroke of a cutting tool: at most one segment per kCutTravel points of travel.
    void cutBegin(engine::Node* tool, std::vector<MaskStep>& regions);
    void cutMove(engine::Node* tool, XFTouchEvent* event, std::vector<MaskStep>& regions);
    void cutEnd(engine::Node* tool, std::vector<MaskStep>& regions);
    static void fadeTextures(std::vector<MaskStep>& regions);
    // Combing on the chosen style from any dragged node (an item turned comb, or the comb).
    void combMove();
    void startStyleHint();
    void checkEyeMakeup(int kind);
    void stopEyeBlinks(int kind);
    void showStage();
    void hideShowLook();

    engine::Node* m_fur = nullptr;
    std::array<engine::Node*, 6> m_coat{};
    std::array<engine::Node*, 5> m_earBacks{};
    XFSkeletonAnimation* m_tail = nullptr;

    engine::Node* m_scissors = nullptr;
    engine::Node* m_clipper = nullptr;
    bool m_scissorsHeld = false;
    float m_travel = 0;
    std::vector<MaskStep> m_cuts;   // scissors regions
    std::vector<MaskStep> m_crops;  // clipper regions

    engine::Node* m_brushSidebar = nullptr;
    std::array<std::array<XFSprite*, kDyeRegions>, kColours> m_dyeColours{};
    std::vector<MaskStep> m_dye;
    int m_dyeColour = -1;
    engine::Node* m_brush = nullptr;
    engine::RefPtr<engine::Node> m_brushCopy;
    bool m_brushReady = true;
    bool m_brushParked = false;

    engine::Node* m_ball = nullptr;
    SoapStep m_soap;
    engine::Node* m_nozzle = nullptr;
    engine::Node* m_water = nullptr;
    engine::Node* m_nozzleCon = nullptr;

    engine::Node* m_drier = nullptr;
    engine::Node* m_wind = nullptr;
    bool m_drierWorking = false;
    std::array<float, kDryRegions> m_dryTimes{};
    std::array<XFSprite*, kDryRegions> m_wet{};
    std::array<XFSprite*, kDryRegions> m_dry{};

    engine::Node* m_styleSidebar = nullptr;
    XFScrollLayer* m_styleList = nullptr;
    engine::Node* m_combTool = nullptr;
    std::array<XFSprite*, kStyles> m_styles{};
    std::array<engine::Node*, kStyles> m_styleItems{};
    CombStep m_comb;
    engine::RefPtr<engine::Node> m_styleCopy;
    engine::Node* m_styleItem = nullptr;
    int m_chosenStyle = -1;
    bool m_stylePickable = true;
    bool m_sidebarGone = false;
    bool m_styleDone = false;
    bool m_fingerHint = false;

    engine::Node* m_curler = nullptr;
    std::array<XFSprite*, kCurlRegions> m_curls{};
    std::vector<MaskStep> m_curl;

    std::array<EyeMakeup, 2> m_eye;
    std::array<bool, 9> m_done{};
};
