// P004: the dog scene (game 4). Eight steps on one stage: a brush scrubs the mud stains off the
// chest (erase), a clipper shaves the legs and the flanks (four regions erased together, its hum
// and buzz by where it is), a bottle wets the face (paint), the scissors trim the fringe, the long
// beard and the top hair one after the other (erase, guided by blinking rings), a wooden brush
// dyes the top hair (paint), one tap on the perm machine's button curls it (tap), a beard style
// picked from the sidebar is combed in (comb), then the show stage and the dress-up; the album's
// "next" saves the look. Every step ends by its own measurement or animation: no next button.
// Relies on the grooming kit (GroomingScene and its step kinds), scene/hints (the hint arrows)
// and the game state. GL thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "grooming/kit/CombStep.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/HeldLoop.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/RazorSound.h"
#include "grooming/kit/RegionSet.h"
#include "grooming/kit/SidebarDrag.h"
#include "grooming/kit/TapStep.h"

class TipArrowSprite;
class XFButton;
class XFSprite;
class XFSkeletonAnimation;

class P004 : public GroomingScene, public GroomingEntries<P004> {
public:
    static constexpr int kLegRegions = 4;
    static constexpr int kCutRegions = 3;
    static constexpr int kBeards = 4;

    static constexpr const char* kLayout = "game/json/p004_dog.json";

    P004();
    bool init() override;
    GameNumber getGameNumber() override { return game_number::kDog; }
    void nextStep() override;
    void checkFinishState(float dt) override;
    void saveGameDataWheFinish() override;
    void applyCloth(int category, int item) override;

    // ---- read by the tests
    MaskStep& stainStep() { return m_stain; }
    MaskStep& legStep(int n) { return m_legs.at(n); }
    float shavedProgress();
    MaskStep& waterStep() { return m_water; }
    MaskStep& cutStep(int n) { return m_cuts[static_cast<size_t>(n)]; }
    int getCutIndex() const { return m_cutIndex; }
    MaskStep& dyeStep() { return m_dye; }
    XFSprite* dyeSprite() const { return m_dyeSprite; }
    engine::Node* comb() const { return m_comb; }
    int getHairstyle() const { return m_hairstyle; }
    bool isHintFingerRunning() const { return m_fingerTip; }
    TipArrowSprite* hairArrow() const { return m_arrow1; }
    TipArrowSprite* clothArrow() const { return m_arrow2; }

private:
    // The hint arrows beside the dyed hair (1) and on the body (2): shown and nudging for ever
    // after the first delay, 3 s apart; stopped and hidden.
    void stopCutHints();

    // set-ups
    void initStain();
    void initLeg();
    void initFace();
    void initFaceCut();
    void initHairHead();

    // steps 1 to 3
    bool onBrushTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBrushWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBrushTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onClipperTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onClipperWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onClipperTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onBottleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBottleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBottleTouchEnded(engine::Node* node, XFTouchEvent* event);
    // steps 4 to 6
    bool onScissorsTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onScissorsWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onScissorsTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onWoodenBrushTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onWoodenBrushWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onWoodenBrushTouchEnded(engine::Node* node, XFTouchEvent* event);
    void bringMachineIn();
    bool onMachineButtonTouchAble(engine::Node* node, XFTouchEvent* event);
    void permFinished();
    // step 7
    bool onHairstyleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleCombTouchEnded(engine::Node* node, XFTouchEvent* event);
    // The comb's work on a move; answers whether the beard became full on it.
    bool combBeard();
    void playHairFingerTip();
    void combLeaves();
    void combStaysOut();
    // step 8
    void showStage();

    engine::Node* m_dog = nullptr;
    XFSkeletonAnimation* m_tail = nullptr;
    XFSkeletonAnimation* m_mouth = nullptr;
    bool m_stainDone = false, m_legDone = false, m_waterDone = false, m_cutDone = false, m_dyeDone = false;
    // step 1
    engine::Node* m_brush = nullptr;
    MaskStep m_stain;
    // step 2
    engine::Node* m_clipper = nullptr;
    XFSkeletonAnimation* m_clipperSkeleton = nullptr;
    RegionSet m_legs;
    RazorSound m_razor{true};
    // step 3
    engine::Node* m_bottle = nullptr;
    HeldLoop m_spray{"Tool:water02", "aniActiom", "aniIdle"};
    MaskStep m_water;
    // step 4
    engine::Node* m_scissors = nullptr;
    HeldLoop m_snip{"Tool:scissors", "aniAction"};
    int m_cutIndex = 0;
    std::array<engine::Node*, kCutRegions> m_cutHints{};
    std::array<MaskStep, kCutRegions> m_cuts;
    // step 5
    engine::Node* m_woodenBrush = nullptr;
    XFSprite* m_dyeSprite = nullptr;
    MaskStep m_dye;
    TipArrowSprite* m_arrow1 = nullptr;
    // step 6
    engine::Node* m_machine = nullptr;
    XFSkeletonAnimation* m_machineSkeleton = nullptr;
    engine::Node* m_buttonLayer = nullptr;
    engine::Node* m_button = nullptr;
    engine::Node* m_hairDone = nullptr;
    TapStep m_perm;
    // step 7
    engine::Node* m_hairSidebar = nullptr;
    engine::Node* m_comb = nullptr;
    std::vector<engine::Node*> m_beards;
    bool m_stylePickable = true, m_sidebarGone = false, m_beardDone = false, m_fingerTip = false;
    int m_hairstyle = -1;
    CombStep m_combStep;
    SidebarDrag m_styleDrag;
    // step 2's hint
    TipArrowSprite* m_arrow2 = nullptr;
};
