// P001: the rabbit's grooming scene (game 1). Nine steps on the grooming kit: cut the long fur with
// the scissors (erase), soap the body with the ball and rinse the bubbles with the shower nozzle
// (in the bathroom), dry with the hair drier (timed), shave with the clipper (erase), dye with
// the colour spray (timed), paint one of three tattoos with a pen (paint), put lenses on the eyes
// (choice, confirmed with the next button), then the show stage and the dress-up.
// Saves: "rabbitTaiji" when the tattoo is done; the lenses and the clothes through the album's
// "next" (saveGameDataWheFinish).
// Relies on grooming/kit (GroomingScene and the step kinds), scene/ (PBase, GameUtils,
// Interaction) and services/ (GameSaveData, the sound controller). GL thread only.
#pragma once

#include <array>
#include <string>

#include "grooming/kit/ChoiceStep.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/SoapStep.h"
#include "grooming/kit/TimedStep.h"

class P001 : public GroomingScene, public GroomingEntries<P001> {
public:
    static constexpr const char* kLayout = "game/json/p001_rabbit.json";
    static constexpr float kCutGoal = 0.9f;
    static constexpr float kSoapGoal = 0.8f;
    static constexpr int kRinseHeartsAtMost = 10;
    static constexpr float kShaveGoal = 0.95f;
    static constexpr float kTattooGoal = 0.9f;

    bool init() override;
    GameNumber getGameNumber() override { return game_number::kRabbit; }

    void nextStep() override;
    void checkFinishState(float dt) override;
    void updateFrame(float dt) override;
    bool hasFrameHook() const override { return true; }
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override;
    void saveGameDataWheFinish() override;
    void applyCloth(int category, int item) override;

    // Read access for the tests.
    const std::array<int, 2>& getLensChoices() const { return m_lens; }
    int getChosenTattoo() const { return m_chosenTattoo; }
    SoapStep& soapStep() { return m_soap; }
    MaskStep& cutStep() { return m_cut; }
    MaskStep& shaveStep() { return m_shave; }
    MaskStep& tattooStep(int region) { return m_tattoo[static_cast<size_t>(region)]; }

private:
    void wireTools();
    void initEyeshadow();
    void initShaveStep();
    void showChangedColorBodyHair();
    void showChangedColorBodyHair2();
    void completeHairDrier();
    void completeSpray();
    void showDressUp();

    bool onScissorsTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onScissorsWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onScissorsTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onBallTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBallWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBallTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onNozzleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNozzleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNozzleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairDrierTouchAble(engine::Node* node, XFTouchEvent* event);
    void onHairDrierTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onClipperTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onClipperWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onClipperTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onSprayTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSprayWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSprayTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onEyeshadowTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onEyeshadowWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onEyeshadowTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onEyeBallTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onEyeBallWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onEyeBallTouchEnded(engine::Node* node, XFTouchEvent* event);

    void playLoop(const char* key);
    void placeBodyArea(engine::Node* scaleFrom);
    // The pen's drag marker: made on its first move, dropped when the pen is back.
    void dropPenMarker(engine::Node* pen);

    bool m_cutDone = false;
    bool m_soapDone = false;
    bool m_rinseHeartsPaid = false;
    bool m_drierDone = false;
    bool m_shaveDone = false;
    bool m_sprayDone = false;
    bool m_tattooDone = false;
    bool m_scissorsHeld = false;

    engine::Node* m_scissors = nullptr;
    engine::Node* m_ball = nullptr;
    engine::Node* m_nozzle = nullptr;
    engine::Node* m_drier = nullptr;
    engine::Node* m_clipper = nullptr;
    engine::Node* m_spray = nullptr;
    engine::Node* m_tattooBar = nullptr;
    engine::Node* m_lensBar = nullptr;
    engine::Node* m_tips = nullptr;

    MaskStep m_cut;
    MaskStep m_shave;
    SoapStep m_soap;
    TimedStep m_dry;
    TimedStep m_dye;
    std::array<MaskStep, 3> m_tattoo;
    std::array<engine::Node*, 3> m_tattooHints{};
    engine::Node* m_penInUse = nullptr;
    int m_chosenTattoo = -1;
    bool m_penHasLeft = false;

    ChoiceStep m_lensDrag;
    std::array<int, 2> m_lens{{0, 0}};
    std::array<engine::Node*, 2> m_lensInUse{};
    std::array<XFSprite*, 2> m_eyes{};
};
