// P006: the panda scene (game 6). Nine steps on one stage: seven pieces of rubbish tapped into a
// plate (one of three arrangements, picked at random), five stains brushed off (erase), two
// patches of body hair shaved with a clipper (erase), four white areas painted with a wooden
// brush (paint), a hairstyle picked and combed in, glitter sprayed on it (paint), a tattoo dragged
// from a scrolling list onto the panda, where its stencil lands, and drawn with a pen (paint), a
// nose ring put on by a tap or a drop and confirmed with the next button, then the show stage and
// the dress-up; the album's "next" saves the look.
// Relies on the grooming kit (GroomingScene and its step kinds), scene/hints (the arrows) and the
// game state. GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "grooming/kit/ClothTable.h"
#include "grooming/kit/GlitterSpray.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/MaskStep.h"
#include "grooming/kit/RegionSet.h"
#include "grooming/kit/StyleComb.h"
#include "grooming/kit/TapStep.h"
#include "grooming/kit/WornChoice.h"

class TipArrowSprite;
class XFSprite;
class XFSkeletonAnimation;

class P006 : public GroomingScene, public GroomingEntries<P006> {
public:
    static constexpr int kRubbishLayers = 3;
    static constexpr int kPieces = 7;
    static constexpr int kStyles = 3;
    static constexpr int kTattoos = 6;
    static constexpr int kRings = 4;
    static constexpr float kCleanGoal = 0.9f;
    static constexpr float kPaintGoal = 0.8f;

    static constexpr const char* kLayout = "game/json/p006_panda.json";

    bool init() override;
    GameNumber getGameNumber() override { return game_number::kPanda; }
    void beforeFirstStep() override;
    void nextStep() override;
    void checkFinishState(float dt) override;
    void onNextButtonClick(engine::Node* node, XFTouchEvent* event) override;
    void saveGameDataWheFinish() override;
    void applyCloth(int category, int item) override;
    // Remembers where and for which step the last heart was paid (read by the tests).
    void createHeart(const engine::Vec2& point, int step) override;

    // ---- read by the tests
    int getRubbishLayer() const { return m_rubbishLayer; }
    const std::vector<engine::Node*>& pieces() const { return m_pieces; }
    int collected() const { return m_collect.tapped(); }
    RegionSet& stains() { return m_stains; }
    RegionSet& bodyHair() { return m_hair; }
    RegionSet& whiteFur() { return m_white; }
    MaskStep& glitterStep() { return m_glitter.paint(); }
    MaskStep& tattooStep() { return m_tattoo; }
    int getHairStyle() const { return m_styleComb.chosen(); }
    int getTattoo() const { return m_tattooChosen; }
    int getRing() const { return m_ring; }
    bool isPenReady() const { return m_penReady; }
    engine::Node* comb() const { return m_comb; }
    engine::Node* tattooItem(int n) const;
    engine::Node* ringItem(int n) const { return m_ringItems[static_cast<size_t>(n)]; }
    engine::Node* ringSprite(int n) const { return m_rings[static_cast<size_t>(n)]; }
    engine::Vec2 lastHeartAt() const { return m_lastHeartAt; }
    int lastHeartStep() const { return m_lastHeartStep; }

private:
    // set-up
    void initRubbish();
    void initStain();
    void initHair();
    void initFaceWhite();
    void initPandaHeadLight();
    void initTattoo(int tattoo);
    void initArrows();

    // step 1
    bool onRubbishTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onRubbishWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onRubbishTouchEnded(engine::Node* node, XFTouchEvent* event);
    void randomTipRubbish();
    void stopTipRubbish();
    // step 2
    bool onBrushTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBrushWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBrushTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 3
    bool onClipperTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onClipperWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onClipperTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 4
    bool onwoodenBrushTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onwoodenBrushWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onwoodenBrushTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 5
    bool onHairstyleTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onHairstyleCombWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onHairstyleCombTouchEnded(engine::Node* node, XFTouchEvent* event);
    void combWork(engine::Node* dragged);
    void playHairFingerTip();
    void endHairstyle();
    // step 6
    bool onSpraylightTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSpraylightWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSpraylightTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 7
    bool onTattooTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onTattooWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onTattooTouchEnded(engine::Node* node, XFTouchEvent* event);
    void tattooLanded(engine::Node* copy, int tag);
    void stencilAndPen(engine::Node* copy);
    bool ontattopenTouchAble(engine::Node* node, XFTouchEvent* event);
    bool ontattopenWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void ontattopenTouchEnded(engine::Node* node, XFTouchEvent* event);
    // step 8
    bool onNoseringTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onNoseringWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onNoseringTouchEnded(engine::Node* node, XFTouchEvent* event);
    void showNosering(engine::Node* item);
    // step 9
    void showStage();

    engine::Node* m_root = nullptr;  // the layout's root: copies and dragged tools live there
    engine::Node* m_panda = nullptr;
    bool m_brushDone = false, m_hairDone = false, m_whiteDone = false, m_glitterDone = false, m_tattooDone = false;
    engine::Vec2 m_lastHeartAt;
    int m_lastHeartStep = 0;
    // step 1
    int m_rubbishLayer = -1;
    std::vector<engine::Node*> m_pieces;
    engine::Node* m_plate = nullptr;
    TapStep m_collect;
    // step 2
    engine::Node* m_brush = nullptr;
    engine::Node* m_tips = nullptr;
    RegionSet m_stains;
    // step 3
    engine::Node* m_clipper = nullptr;
    XFSkeletonAnimation* m_clipperSkeleton = nullptr;
    RegionSet m_hair;
    // step 4
    engine::Node* m_woodenBrush = nullptr;
    RegionSet m_white;
    TipArrowSprite* m_arrow1 = nullptr;
    TipArrowSprite* m_arrow2 = nullptr;
    // step 5
    std::vector<engine::Node*> m_styles;
    engine::Node* m_hairSidebar = nullptr;
    engine::Node* m_comb = nullptr;
    bool m_fingerTipShown = false;
    StyleComb m_styleComb;
    // step 6
    engine::Node* m_spray = nullptr;
    GlitterSpray m_glitter;
    // step 7
    engine::Node* m_tattooSidebar = nullptr;
    std::vector<engine::Node*> m_tattooLayers;
    engine::Node* m_pen = nullptr;
    int m_tattooChosen = 0;
    bool m_tattooReady = true, m_penReady = false;
    MaskStep m_tattoo;
    engine::RefPtr<engine::Node> m_penMarker;
    // step 8
    engine::Node* m_ringSidebar = nullptr;
    std::vector<engine::Node*> m_ringItems;
    std::vector<engine::Node*> m_rings;
    int m_ring = 0;
    WornChoice m_ringChoice;
    // step 9
    ClothTable m_clothes;
};
