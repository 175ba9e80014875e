// P003: the parrot scene (game 3). Eleven steps on one stage: the bottle wets the body feathers
// (paint), the scissors trim them (erase, a cut every 50 points of travel), a head style is picked
// and combed in, glitter is sprayed over it (paint), six claws are filed (erase) and polished in a
// colour picked from a pen (paint), the four wing parts are sprayed one after the other in colours
// picked from hue copies of each part (paint), a tail is chosen (tap or drop, next button), an
// eyeshadow and an eyelash are painted on (next button each), then the show stage and the
// dress-up; the album's "next" saves the look.
// Relies on the grooming kit (GroomingScene and its step kinds), scene/color (hue copies),
// scene/looks (the wing colour table the pet house shares) and the game state. GL thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "grooming/kit/CombStep.h"
#include "grooming/kit/GlitterSpray.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/SidebarDrag.h"
#include "grooming/kit/StyleComb.h"

class XFScrollLayer;
class XFSprite;
class XFSkeletonAnimation;

class P003 : public GroomingScene, public GroomingEntries<P003> {
public:
    static constexpr int kClaws = 6;
    static constexpr int kColours = 6;
    static constexpr int kWingParts = 4;
    static constexpr int kTails = 3;
    static constexpr int kEyeshadows = 6;
    static constexpr int kEyelashes = 3;
    // Painted pixels above which a colour counts as begun (its sidebar leaves, the next button shows).
    static constexpr int kBegunPixels = 50;
    static constexpr float kGoal = 0.9f;

    static constexpr const char* kLayout = "game/json/p003_parrot.json";

    bool init() override;
    GameNumber getGameNumber() override { return game_number::kParrot; }
    bool blinksFromStart() const override { return false; }
    void beforeFirstStep() override;
    void nextStep() override;
    void checkFinishState(float dt) override;
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override;
    void saveGameDataWheFinish() override;
    void applyCloth(int category, int item) override;

    // ---- read by the tests
    int getHairIndex() const { return m_styleComb.chosen(); }
    int getPolishColour() const { return m_polishColour; }
    int getSprayColour() const { return m_sprayColour; }
    int getWingPart() const { return m_wingPart; }
    int getTail() const { return m_tail; }
    int getEyeshadow() const { return m_eyeshadow; }
    int getEyelash() const { return m_eyelash; }
    bool isWingTipShown() const { return m_wingTip; }
    const std::vector<std::string>& getWingColours() const { return m_wingColours; }
    MaskStep& waterStep() { return m_water; }
    MaskStep& hairStep() { return m_hair; }
    MaskStep& glitterStep() { return m_glitter.paint(); }
    MaskStep& clawStep(int claw) { return m_claws[static_cast<size_t>(claw)]; }
    MaskStep& polishStep(int colour, int claw) { return m_polish[static_cast<size_t>(colour * kClaws + claw)]; }
    MaskStep& wingStep(int part, int colour) { return m_wings[static_cast<size_t>(part * kColours + colour)]; }
    MaskStep& eyeshadowStep(int n) { return m_shadows[static_cast<size_t>(n)]; }
    MaskStep& eyelashStep(int n) { return m_lashes[static_cast<size_t>(n)]; }
    XFSprite* wingCopy(int part, int colour) const {
        return m_wingCopies[static_cast<size_t>(part * kColours + colour)];
    }
    engine::Node* colourSpray() const { return m_spray; }
    engine::Node* comb() const { return m_comb; }
    engine::Node* brush() const { return m_brush; }
    engine::Node* applicator(bool lash, int n) const {
        return lash ? m_lashTools[static_cast<size_t>(n)] : m_shadowTools[static_cast<size_t>(n)];
    }

private:
    // The tool goes back onto the item it came from; the item shows again and may be picked.
    void returnToItem(engine::Node* tool, engine::Node* item, engine::Node* sidebar, bool* pickable);
    // The tool as one of its own after its sidebar left: back to its place, swing 3 s later.
    void toolStaysOut(engine::Node* tool, float duration);
    // The release of a colour tool taken out of a sidebar item (the nail polish, a wing spray): it
    // stays out once its sidebar has left, goes back onto the item when it was dragged out of it,
    // or else the item may be picked again. Answers whether it goes back onto the item.
    bool releaseFromSidebar(engine::Node* tool, engine::Node* item, engine::Node* sidebar, bool dragged,
                            bool sidebarOut, bool& pickable);
    void moveToolToRoot(engine::Node* tool, engine::Node* sidebar);
    engine::Vec2 scaleProduct(const char* anchor) const;

    // step set-ups
    void initFace();
    void initBodyHair();
    void initParrotHeadLight();
    void initAllFiles();
    void initNailpolish();
    void initSpray();
    void initEyeMakeup(bool lash);

    // steps 1 and 2
    bool onBottleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBottleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBottleTouchEnded(engine::Node* node, XFTouchEvent* event);
    void setBottleCompleteListener(int, int);
    bool onScissorsTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onScissorsWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onScissorsTouchEnded(engine::Node* node, XFTouchEvent* event);
    void setScissorsCompleteListener(int, int);
    // step 3
    bool onHairstyleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleCombTouchEnded(engine::Node* node, XFTouchEvent* event);
    void combMove(CombStep::Result result);
    void endHairstyle();
    void playHairFingerTip();
    // step 4
    bool onSpraylightTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSpraylightWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSpraylightTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 5
    bool onFileTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onFileWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onFileTouchEnded(engine::Node* node, XFTouchEvent* event);
    float filedProgress();
    // step 6
    bool onPolishPenTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onPolishPenWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onPolishPenTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onNailpolishTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNailpolishWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNailpolishTouchEnded(engine::Node* node, XFTouchEvent* event);
    void polishClaws(float toolFactor, const engine::Vec2& layerFactor, const engine::Vec2& clawFactor);
    void polishCounts(int* painted, int* initial);
    void sendNailSidebarOut();
    void endNailpolish();
    // step 7
    bool onSprayLayerTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSprayLayerWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSprayLayerTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onSprayTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSprayWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSprayTouchEnded(engine::Node* node, XFTouchEvent* event);
    int isCompleteDyeing(bool& done, bool& begun);
    void sprayWing(const engine::Vec2& copyFactor);
    void sendSpraySidebarOut();
    void stopWingTips();
    void startWingTip();
    void finishWingPart();
    void stopSprayParticles();
    // step 8
    bool onParrottailTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onParrottailWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onParrottailTouchEnded(engine::Node* node, XFTouchEvent* event);
    void showTail(engine::Node* item);
    // steps 9 and 10
    bool onEyeTouchAble(bool lash, engine::Node* node, XFTouchEvent* event);
    bool onEyeWillMoveTo(bool lash, engine::Node* node, XFTouchEvent* event);
    void onEyeTouchEnded(bool lash, engine::Node* node, XFTouchEvent* event);
    void stopEyeHints(bool lash);
    void checkEye(bool lash);
    // step 11
    void showStage();

    // scene-wide
    bool m_bottleDone = false, m_hairDone = false, m_glitterDone = false, m_fileDone = false, m_polishDone = false,
         m_wingDone = false;
    bool m_wingTip = false;
    engine::Node* m_body = nullptr;
    engine::Node* m_toolsRoot = nullptr;  // the layout's root, where dragged tools live
    // step 1
    engine::Node* m_bottle = nullptr;
    XFSkeletonAnimation* m_bottleSkeleton = nullptr;
    bool m_spraying = true;
    MaskStep m_water;
    // step 2
    engine::Node* m_scissors = nullptr;
    XFSkeletonAnimation* m_scissorsSkeleton = nullptr;
    bool m_scissorsHeld = false;
    MaskStep m_hair;
    // step 3
    std::vector<engine::Node*> m_styles;
    engine::Node* m_hairSidebar = nullptr;
    engine::Node* m_comb = nullptr;
    bool m_fingerTipShown = false;
    StyleComb m_styleComb;
    // step 4
    engine::Node* m_glitterSpray = nullptr;
    GlitterSpray m_glitter;
    // step 5
    engine::Node* m_file = nullptr;
    std::array<MaskStep, kClaws> m_claws;
    // step 6
    engine::Node* m_nailSidebar = nullptr;
    engine::Node* m_brush = nullptr;
    int m_polishColour = -1;
    bool m_penPickable = true, m_nailSidebarOut = false;
    std::array<MaskStep, kColours * kClaws> m_polish;
    SidebarDrag m_penDrag;
    // step 7
    engine::Node* m_spraySidebar = nullptr;
    engine::Node* m_spray = nullptr;
    std::vector<engine::Node*> m_sprayParticles;
    int m_sprayColour = -1;
    int m_wingPart = 0;
    bool m_sprayPickable = true, m_spraySidebarOut = false;
    std::array<XFSprite*, kWingParts * kColours> m_wingCopies{};
    std::array<MaskStep, kWingParts * kColours> m_wings;
    std::vector<std::string> m_wingColours;
    SidebarDrag m_sprayDrag;
    // step 8
    engine::Node* m_tailSidebar = nullptr;
    std::vector<XFSkeletonAnimation*> m_tails;
    int m_tail = -1;
    bool m_tailPickable = true;
    engine::RefPtr<engine::Node> m_tailCopy;
    bool m_tailOverBody = false;
    // steps 9 and 10
    engine::Node* m_shadowSidebar = nullptr;
    engine::Node* m_lashSidebar = nullptr;
    std::vector<engine::Node*> m_shadowTools, m_lashTools;
    std::array<MaskStep, kEyeshadows> m_shadows;
    std::array<MaskStep, kEyelashes> m_lashes;
    std::vector<engine::Node*> m_shadowHints, m_lashHints;
    int m_eyeshadow = -1, m_eyelash = -1, m_shownEyeshadow = -1, m_shownEyelash = -1;
    bool m_shadowPickable = true, m_lashPickable = true;
    SidebarDrag m_shadowDrag, m_lashDrag;
};
