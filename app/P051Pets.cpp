// P051's pets on show: every groomed pet stands in the pets' room in its saved look, first as
// the picture of its last capture; when the view enters the room the pets walk up to their spots,
// come alive as skeletons and are captured again. The player drags pets into the placement
// areas; a pet placed in area 2 or 3 keeps its position and z-order in the game state, a drop on
// area 1 sends it back to its spot and forgets the placement.
#include <cstdio>

#include "app/P051.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "services/TQAudioController.h"

using xftext::numbered;
using engine::Node;
using engine::Vec2;

namespace {

constexpr int kDragZ = 333;
constexpr int kAreaCount = 3;

// A missing layout or node yields the origin instead of an error.
Vec2 positionOf(XFLayerJson* layout, const std::string& name) {
    Node* node = layout ? layout->getSubNode(name) : nullptr;
    return node ? node->getPosition() : Vec2();
}

}  // namespace

// Slots count from 0, and a slot without a pet gives game number 0.
int P051::showPetGame(int slot) {
    const PetRow* pet = pet_table::inShowSlot(slot);
    return pet ? pet->number : 0;
}

// Game 3 maps to showPets_03.png in the temporary folder; capShowPets writes its capture under
// this name.
std::string P051::showPetFile(int game) {
    return XFUtils::getTemporaryFolderPath() + numbered("showPets_%02d.png", game);
}

void P051::initShowPets() {
    m_newPetMarks.clear();
    GameSaveData* save = GameSaveData::getInstance();
    std::vector<bool> played;
    for (int slot = 0; slot < kShowPetSlots; ++slot) {
        played.push_back(save->isPetPlayed(showPetGame(slot)));
        m_newPetMarks.push_back(0);
    }
    // The flag is read and cleared in one go, so it affects just this build. It is used up even if
    // the layout turns out to be missing.
    const bool canReset = save->getCanResetShowPetsState();
    save->setCanResetShowPetsState(false);
    m_petsOnShow.clear();
    if (!m_sceneLayout) return;
    for (int slot = 0; slot < kShowPetSlots; ++slot) {
        XFLayer* layer = m_sceneLayout->getSubLayer(numbered("showPetLayer%02d", slot + 1));
        if (!layer) continue;
        auto* sk = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("petSk"));
        // A pet that is hidden here also stays out of m_petsOnShow, so the later move and capture
        // steps pass over it.
        if (!played[slot] || !sk) {
            layer->setVisible(false);
            continue;
        }
        const int game = showPetGame(slot);
        refreshPetShows(sk, game);
        const std::string animal = pet_table::find(game)->voice;
        // The sound key is built from the voice name: "cat" would become "cat:cat_02". The
        // listener below reads it back from the skeleton.
        sk->setUserString(animal + ":" + animal + "_02");
        sk->playAnimation("aniIdle", false, 0);
        // Neither animation loops, so each end on track 0 chooses the next one and keeps the pet
        // moving. The draw is scaled by 2 to the power 31, and values up to 0.1 pick the special
        // animation, about one time in ten.
        sk->setCompleteListener([this, sk](int track, int) {
            if (track != 0) return;
            if (static_cast<double>(engine::lrand48()) / 2147483648.0 <= 0.1) {
                sk->playAnimation("aniSpecial", false, 0);
                // Pets stay silent until the view has entered the scene, and they do not talk over
                // the narrator line.
                if (m_entered && !Common::sound.isPlaying("narrator:girl_scene01"))
                    Common::sound.play(sk->getUserString());
            } else {
                sk->playAnimation("aniIdle", false, 0);
            }
        });
        layer->setPosition(positionOf(m_sceneLayout, numbered("petDownPos%02d", slot + 1)));
        // The tag carries the slot and the user tag the placement: 0 for a pet at its own spot, 1
        // for one the player has placed. The move and drop handlers rely on both.
        layer->setTag(slot);
        layer->setUserTag(0);
        // This scale is the base for the enlargement during a drag and for the return afterwards.
        layer->saveCurrentScale();
        layer->noClickMoveEffect();
        layer->setMoveAble(true);
        layer->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onShowPetTouchAble(n, e); });
        layer->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onShowPetWillMoveTo(n, e); });
        layer->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onShowPetTouchEnded(n, e); });
        const Vec2 saved = save->getShowPetsPosition(slot);
        // A saved position of (0, 0) stands for no placement; a drop on area 1 writes exactly that
        // value.
        if (saved != Vec2(0, 0)) {
            layer->setUserTag(1);
            layer->setPosition(saved);
            layer->setLocalZOrder(save->getShowPetsZOrder(slot));
        } else if (canReset) {
            // Only pets without a placement are marked, and only in a build that found the flag
            // set. The mark is used up by the first drop in area 2 or 3.
            m_newPetMarks[slot] = 1;
        }
        m_petsOnShow.push_back(layer);
    }
}

// On entry, placed pets come alive where they stand, while the others first rise to their upper
// spots. On leaving, the unplaced ones are set back to their lower spots, ready to rise again, and
// the placed ones stay.
void P051::showPetsMoveAction(bool moveIn) {
    for (XFLayer* layer : m_petsOnShow) {
        if (moveIn && layer->getUserTag() != 0) {
            capShowPets(layer, false);
        } else if (moveIn) {
            const Vec2 spot = positionOf(m_sceneLayout, numbered("petUpPos%02d", layer->getTag() + 1));
            layer->runAction(
                engine::Sequence::create({engine::EaseBackOut::create(engine::MoveTo::create(0.5f, spot)),
                                          engine::CallFunction::create([this, layer] { capShowPets(layer, true); })}));
        } else if (layer->getUserTag() == 0) {
            layer->setPosition(positionOf(m_sceneLayout, numbered("petDownPos%02d", layer->getTag() + 1)));
        }
    }
}

void P051::capShowPets(XFLayer* layer, bool withFinger) {
    GameSaveData::getInstance()->setFinishGameIdx(0);
    auto* sk = layer ? dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("petSk")) : nullptr;
    // A visible skeleton means the pet has already come alive, so repeated entries neither capture
    // it again nor bring the finger back.
    if (!sk || sk->isVisible()) return;
    // The old picture has to go before the capture, or it would be in the new one.
    if (Node* picture = layer->getChildByName("showPet")) picture->removeFromParent();
    sk->setVisible(true);
    if (Node* shadow = layer->getChildByName("shadow")) shadow->setVisible(true);
    sk->stopAllAnimation();
    if (Node* area = layer->getChildByName("capArea")) {
        // The rectangle comes from a child of the layer, so it is in the layer's own space. The
        // file is written only when the capture succeeds, and the skeleton's tag supplies the game
        // number in its name.
        if (XFUtils::captureScreen(layer, engine::Rect(area->getPosition(), area->getContentSize()), false))
            XFUtils::saveLastScreenShot(showPetFile(sk->getTag()), false, true);
    }
    // Starting idle on track 0 also sets the listener's cycle of idle and special animations going
    // again.
    sk->playAnimation("aniIdle", false, 0);
    Node* particleAt = layer->getChildByName("parPos");
    if (particleAt) {
        GameUtils::playParticle(particleAt, "particles/vary01.plist", Vec2(), 999999, false);
        GameUtils::playParticle(particleAt, "particles/vary02.plist", Vec2(), 999999, false);
    }
    Node* end = m_sceneLayout ? m_sceneLayout->getSubNode("finger_endpos") : nullptr;
    if (!withFinger || !end || !end->getParent() || !particleAt) return;
    XFSprite* finger = XFSprite::create("game/common/finger.png");
    if (!finger) return;
    // The anchor is the picture's top left corner, so that corner follows the path.
    finger->setAnchorPoint(Vec2(0, 1));
    finger->setOpacity(0);
    end->getParent()->addChild(finger, 999);
    // The finger shares a parent with its end point, so the start is converted into that parent's
    // space to make both ends comparable.
    finger->setPosition(end->getParent()->convertToNodeSpace(layer->convertToWorldSpace(particleAt->getPosition())));
    GameUtils::playFingerTip(finger, finger->getPosition(), end->getPosition(), 0, 0, false, 3, 500);
}

// ---------------------------------------------------------------- dragging a pet

bool P051::onShowPetTouchAble(Node* node, XFTouchEvent*) {
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (!layer) return false;
    // Position and z-order are saved before the pet is raised, because a drop outside the areas
    // restores them.
    layer->saveCurrentPosition();
    layer->setSavedZOrder(layer->getLocalZOrder());
    layer->setLocalZOrder(kDragZ);
    // The factor applies to the saved scale and not the current one, so repeated grabs do not add
    // up: a pet at 0.8 goes to 0.88 each time.
    layer->runAction(engine::ScaleTo::create(0.1f, layer->getSavedScale() * 1.1f));
    if (Node* shadow = layer->getChildByName("shadow")) shadow->setVisible(false);
    Common::sound.play("Common:itemGrab");
    return true;
}

bool P051::onShowPetWillMoveTo(Node*, XFTouchEvent*) { return true; }

void P051::onShowPetTouchEnded(Node* node, XFTouchEvent*) {
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (!layer || !m_sceneLayout) return;
    // The pet cannot be grabbed while it settles. Each of the three outcomes below ends its
    // sequence by enabling it again, and a new outcome must do the same.
    layer->setEnabled(false);
    // This ends the enlargement from the grab, which would otherwise compete with the scaling
    // back.
    layer->stopAllActions();
    if (Node* shadow = layer->getChildByName("shadow")) {
        shadow->setVisible(true);
        shadow->setOpacity(0);
        shadow->runAction(engine::FadeIn::create(1.2f));
    }
    int area = 0;
    Node* areaNode = nullptr;
    // The areas are tried in order and the first hit wins, so area 1 takes precedence where areas
    // overlap. The test uses the pet's position, not the finger's.
    for (int i = 1; i <= kAreaCount && !area; ++i) {
        Node* candidate = m_sceneLayout->getSubNode(numbered("petArea%02d", i));
        if (!candidate || !candidate->getParent() || !layer->getParent()) continue;
        const Vec2 p =
            candidate->getParent()->convertToNodeSpace(layer->getParent()->convertToWorldSpace(layer->getPosition()));
        if (GameUtils::isPointInsideNode(p, candidate, engine::Size(1, 1))) {
            area = i;
            areaNode = candidate;
        }
    }
    auto enable = engine::CallFunction::create([layer] { layer->setEnabled(true); });
    if (!areaNode) {
        layer->runAction(
            engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(0.1f, layer->getSavedPosition()),
                                                             engine::ScaleTo::create(0.1f, layer->getSavedScale())}),
                                      engine::CallFunction::create([layer] {
                                          // The z-order is restored only after the return, so the
                                          // pet stays in front of the others on its way back.
                                          layer->restoreSavedZOrder();
                                          layer->setEnabled(true);
                                      })}));
        return;
    }
    // The pet takes the z-order of its area before anything is saved. Saving first would store the
    // drag value 333.
    layer->setLocalZOrder(areaNode->getLocalZOrder());
    const int slot = layer->getTag();
    GameSaveData* save = GameSaveData::getInstance();
    if (area != 1) {
        save->setShowPetsPosition(layer->getPosition(), slot);
        save->setShowPetsZOrder(layer->getLocalZOrder(), slot);
        // The first placement of a newly marked pet triggers the line button hints at once;
        // clearing the mark keeps later drops from doing so.
        if (slot >= 0 && slot < static_cast<int>(m_newPetMarks.size()) && m_newPetMarks[slot] > 0) {
            m_newPetMarks[slot] = 0;
            showLineBtnParticle(0);
        }
        layer->setUserTag(1);
        layer->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, layer->getSavedScale()), enable}));
        return;
    }
    // Writing the origin makes the next initShowPets treat the pet as unplaced.
    save->setShowPetsPosition(Vec2(0, 0), slot);
    save->setShowPetsZOrder(0, slot);
    layer->setUserTag(0);
    const Vec2 spot = positionOf(m_sceneLayout, numbered("petUpPos%02d", slot + 1));
    layer->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(0.1f, layer->getSavedScale()),
                                                         engine::MoveTo::create(0.1f, spot)}),
                                  enable}));
}
