// P005: the cat scene (game 5). Ten steps on one stage: the bottle wets the belly (paint), the
// scissors cut the ruff (erase), the clipper shaves the haunches (erase), a popup with both paws
// slides in where the file files the long nails (erase) and a polish brush taken out of one of
// six pens paints both paws (paint), an eyeshadow is painted over the eyes and turned into a skin
// of the eye skeleton (next button), contact lenses are dropped on the pupils (next button), a
// stencil is laid on the belly (tap or drop, next button) and the spray reveals its drawing over
// 2 s of spraying; then the show stage and the dress-up; the album's "next" saves the look.
// Relies on the grooming kit (GroomingScene and its step kinds), scene/hints (the stencil hint
// arrow) and the game state. GL thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "grooming/kit/ChoiceStep.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/SidebarDrag.h"
#include "grooming/kit/TimedStep.h"

class TipArrowSprite;
class XFScrollLayer;
class XFSprite;
class XFSkeletonAnimation;

class P005 : public GroomingScene, public GroomingEntries<P005> {
public:
    static constexpr int kSides = 2;  // 0 "L", 1 "R"
    static constexpr int kColours = 6;
    static constexpr int kEyeshadows = 6;
    static constexpr int kLenses = 4;
    static constexpr int kTattoos = 5;
    // Painted pixels above which a colour counts as begun (the polish colour is fixed, the next
    // button of the eyeshadow shows).
    static constexpr int kBegunPixels = 50;
    static constexpr float kWaterGoal = 0.8f;
    static constexpr float kGoal = 0.9f;

    // The polish colour number k shown for colour c (the overlay and the nail sprite).
    static int colourNumber(int colour);

    static constexpr const char* kLayout = "game/json/p005_cat.json";

    bool init() override;
    GameNumber getGameNumber() override { return game_number::kCat; }
    bool blinksFromStart() const override { return false; }
    bool hasFrameHook() const override { return true; }
    void onEnterTransitionDidFinish() override;
    void nextStep() override;
    void checkFinishState(float dt) override;
    void updateFrame(float dt) override;
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override;
    void saveGameDataWheFinish() override;
    void applyCloth(int category, int item) override;

    // ---- read by the tests
    int getPolishIndex() const { return m_polishIndex; }
    bool isPolishColourFixed() const { return m_polishColorFixed; }
    int getEyeshadowChoice() const { return m_eyeshadowChoice; }
    int getShadowActive() const { return m_shadowActive; }
    int getShadowApplied() const { return m_shadowApplied; }
    int getLensChoice(int side) const { return m_lensChoices[static_cast<size_t>(side)]; }
    engine::Node* getLensItem(int side) const { return m_lensItems[static_cast<size_t>(side)]; }
    int getTattooIndex() const { return m_tattooIndex; }
    engine::Node* getPlacedStencil() const { return m_placedStencil.get(); }
    bool isStencilSwapping() const { return m_stencilSwapping; }
    bool isSprayDone() const { return m_sprayDone; }
    float getSprayTime() const { return m_spray.seconds(); }
    bool isEarTwitching() const { return m_earEnabled; }
    TipArrowSprite* tattooArrow() const { return m_tattooArrow; }
    MaskStep& waterStep() { return m_water; }
    MaskStep& cutStep() { return m_cut; }
    MaskStep& shaveStep() { return m_shave; }
    MaskStep& pawStep(int side) { return m_paws[static_cast<size_t>(side)]; }
    MaskStep& colourStep(int colour, int side) { return m_colours[static_cast<size_t>(colour * kSides + side)]; }
    MaskStep& shadowStep(int n) { return m_shadows[static_cast<size_t>(n)]; }
    MaskStep& baseStep() { return m_base; }
    // The file's progress over both paws, and the polish's over both overlays of the colour.
    float filedProgress();
    float polishedProgress();
    engine::Node* brush() const { return m_polishBrush; }
    engine::Node* shadowCopy() const { return m_shadowDrag.copy(); }
    engine::Node* lensCopy() const { return m_lensDrag.copy(); }
    engine::Node* stencilCopy() const { return m_stencilDrag.copy(); }
    engine::Node* clipperArea() const { return m_clipperArea; }
    // The clipper's working point is over "clipperArea" (placed and scaled as the move does).
    bool clipperOverArea();

private:
    void setEarCompleteListener(int trackIndex, int loopCount);
    // A measured step is over at the release: the texture fades, the tool leaves, then nextStep.
    void finishToolStep(engine::Node* tool, MaskStep& step, float fade, float extra, float delay);

    // set-ups
    void initWaterStep();
    void initCutStep();
    void initShaveStep();
    void initAllSnail();
    void initNailpolish();
    void initEyeshadow();

    // steps 1 to 3
    bool onBottleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBottleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBottleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onScissorsTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onScissorsWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onScissorsTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onClipperTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onClipperWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onClipperTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 4
    bool onFileTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onFileWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onFileTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 5
    bool onPolishPenTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onPolishPenWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onPolishPenTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onNailpolishTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNailpolishWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNailpolishTouchEnded(engine::Node* node, XFTouchEvent* event);
    void polishMove();
    void fixPolishColour();
    int polishPainted();
    void finishPolish(bool fromPen);
    // step 6
    bool onEyeshadowTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onEyeshadowWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onEyeshadowTouchEnded(engine::Node* node, XFTouchEvent* event);
    void spriteFadeInOut(engine::Node* node, float delay);
    void spriteStopFadeInOut(engine::Node* node);
    void stopAllEyeShadow();
    void checkShadow();
    // step 7
    bool onEyeBallTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onEyeBallWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onEyeBallTouchEnded(engine::Node* node, XFTouchEvent* event);
    // steps 8 and 9
    bool onTattooTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onTattooWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onTattooTouchEnded(engine::Node* node, XFTouchEvent* event);
    void tapStencil(engine::Node* item);
    void dropStencil(engine::Node* item, engine::Node* copy);
    bool onSprayTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSprayWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSprayTouchEnded(engine::Node* node, XFTouchEvent* event);
    void playButtonArrowTip3(float delay);
    void stopButtonArrowTip3();
    void completeSpray();
    engine::Node* sprayParticle() const;
    // step 10
    void showStage();

    bool m_earEnabled = false;
    XFSkeletonAnimation* m_makeupSkeleton = nullptr;
    XFSkeletonAnimation* m_earSkeleton = nullptr;
    XFSkeletonAnimation* m_tailSkeleton = nullptr;
    bool m_waterDone = false, m_cutDone = false, m_shaveDone = false, m_fileDone = false, m_polishDone = false;
    bool m_sprayDone = false;
    engine::Node* m_cat = nullptr;
    engine::Node* m_root = nullptr;  // the layout's root, where copies and carried tools live
    // steps 1 to 3
    engine::Node* m_bottleLayer = nullptr;
    MaskStep m_water;
    engine::Node* m_scissorsLayer = nullptr;
    bool m_scissorsHeld = false;
    MaskStep m_cut;
    engine::Node* m_clipperLayer = nullptr;
    engine::Node* m_clipperArea = nullptr;
    MaskStep m_shave;
    // step 4
    engine::Node* m_popLayer = nullptr;
    engine::Node* m_nailPop = nullptr;
    engine::Node* m_fileSprite = nullptr;
    std::array<MaskStep, kSides> m_paws;
    // step 5
    engine::Node* m_nailSidebar = nullptr;
    int m_polishIndex = -1;
    engine::Node* m_polishBrush = nullptr;
    std::array<MaskStep, kColours * kSides> m_colours;
    bool m_polishColorFixed = false;
    SidebarDrag m_penDrag;
    // step 6
    engine::Node* m_eyeShadowArea = nullptr;
    int m_eyeshadowChoice = 0;
    engine::Node* m_eyeSidebar = nullptr;
    std::array<engine::Node*, kEyeshadows> m_shadowHints{};
    std::array<MaskStep, kEyeshadows> m_shadows;
    MaskStep m_base;
    engine::Node* m_shadowItem = nullptr;
    int m_shadowActive = -1, m_shadowStarted = -1, m_shadowApplied = -1;
    ChoiceStep m_shadowDrag;
    // step 7
    std::array<int, kSides> m_lensChoices{};
    std::array<engine::Node*, kSides> m_lensItems{};
    engine::Node* m_lensSidebar = nullptr;
    XFSprite* m_lensLeft = nullptr;
    XFSprite* m_lensRight = nullptr;
    ChoiceStep m_lensDrag;
    // steps 8 and 9
    engine::Node* m_tattooSidebar = nullptr;
    engine::Node* m_tattooLayer = nullptr;
    engine::RefPtr<engine::Node> m_placedStencil;
    engine::Node* m_placedItem = nullptr;  // the sidebar item of the stencil lying on the area
    bool m_stencilSwapping = false;
    TipArrowSprite* m_tattooArrow = nullptr;
    int m_tattooIndex = -1;
    ChoiceStep m_stencilDrag;
    engine::Node* m_spraySprite = nullptr;
    TimedStep m_spray;
    // step 10
    engine::Node* m_clothDropArea = nullptr;
};
