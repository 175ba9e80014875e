// The scene base's staging services: tools sliding in and out, zooming a layer onto a node, the
// dip through black, the next, get-photo and camera buttons, the hint finger, eyes that follow
// the finger, particles, the count-down, praise words and side boards.
#include <cstdio>
#include <memory>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/nodes/XFButton.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/bridge/XFUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "scene/base/PBase.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/base/PrincessBulk.h"
#include "scene/utils/UnionData.h"
#include "services/Common.h"
#include "services/MessageTemplate.h"
#include "services/SoundTemplate.h"

namespace {

// The move kinds' sounds: the key, and its start delay when the node moves out.
const char* moveSoundKey(int kind) {
    // The returned keys are string literals, which live as long as the program, so the move
    // lambdas can hold the bare pointer until their delay is over. A kind other than 0 or 1 yields
    // null, and the callers take that as a silent move.
    if (kind == 0) return "Common:itemIn";
    if (kind == 1) return "Common:UI4";
    return nullptr;
}

// The delay is counted from the moment the outward slide starts, not from the call: kind 0 sounds
// 0.4 s into the slide, the others 0.5 s. A kind without a key still gets a value here, but
// moveOutItem checks the key before using it.
float moveOutSoundDelay(int kind) {
    return kind == 0 ? 0.4f : 0.5f;
}

void playDelayed(const std::string& key, float delay) {
    Common::sound.play(key, 0, delay, false, nullptr, 1.0f);
}

// Converts a world point into the space that setPosition and MoveTo work in. A node without a
// parent gets the point back unchanged, so the result can be used either way.
engine::Vec2 worldToParent(engine::Node* node, const engine::Vec2& world) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

XFBase* xf(engine::Node* node) {
    return XFBase::convertToXFBase(node);
}

}  // namespace

// ---------------------------------------------------------------- tool and layer movement

void PBase::moveInItem(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, float delay,
                       float duration, engine::CallFunction* action, int kind) {
    // A null node returns before anything is scheduled, so action does not run in that case; a
    // caller that chains its next step through action has to pass a real node.
    if (!node) return;
    // The two points use different spaces: end is a world point and is converted here, while start
    // goes to Place as it is and so must already be in the parent's space. The conversion happens
    // at call time, so a parent that moves during the delay does not shift the target.
    const engine::Vec2 target = worldToParent(node, end);
    const char* key = moveSoundKey(kind);
    // Place acts at once but Show waits for the delay, so a hidden node is already at its start
    // point when it appears. The sound goes off as the slide begins, and action runs once the node
    // has settled.
    node->runAction(engine::Sequence::create({
        engine::Place::create(start),
        engine::Delay::create(delay),
        engine::Show::create(),
        engine::CallFunction::create([key] {
            if (key) Common::sound.play(key);
        }),
        engine::EaseBackOut::create(engine::MoveTo::create(duration, target)),
        engine::CallFunction::create([] {}),
        orNothing(action),
    }));
}

void PBase::moveOutItem(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end, float delay,
                        float duration, engine::CallFunction* action, int kind) {
    if (!node) return;
    const engine::Vec2 target = worldToParent(node, end);
    const char* key = moveSoundKey(kind);
    const float soundDelay = moveOutSoundDelay(kind);
    // Unlike the inward move, the sound is queued with its own delay when the slide starts, so it
    // falls later in the motion. EaseBackIn pulls back slightly before leaving, the mirror of the
    // overshoot on arrival. The node is not hidden at the end; a caller that wants that does it in
    // action.
    node->runAction(engine::Sequence::create({
        engine::Place::create(start),
        engine::Delay::create(delay),
        engine::Show::create(),
        engine::CallFunction::create([key, soundDelay] {
            if (key) playDelayed(key, soundDelay);
        }),
        engine::EaseBackIn::create(engine::MoveTo::create(duration, target)),
        orNothing(action),
    }));
}

// Lands the node in the middle of the usable area; the rest is left to layerZoomAndMoveTo.
void PBase::layerZoomAndMove(engine::Node* layer, engine::Node* node, float duration, float delay,
                             engine::CallFunction* action, bool withSound) {
    layerZoomAndMoveTo(layer, node, engine::Vec2(m_areaRect.getMidX(), m_areaRect.getMidY()), duration, delay, action,
                       withSound);
}

void PBase::layerZoomAndMoveTo(engine::Node* layer, engine::Node* node, const engine::Vec2& landing, float duration,
                               float delay, engine::CallFunction* action, bool withSound) {
    if (!layer) return;
    // With no visible node to zoom to, the layer stays as it is and action runs at once, without
    // the delay, so a chain of steps still goes on. Nothing is saved on this path, so
    // layerZoomResume would go back to whatever an earlier zoom stored.
    if (!node || !node->isVisible()) {
        layer->runAction(orNothing(action));
        return;
    }
    // The node's own scale doubles as the zoom target: a marker node scaled to 1.8 in the layout
    // makes the layer grow to 1.8.
    const float zoom = node->getScale();
    // Position and scale are stored before the anchor and position are changed below, because
    // layerZoomResume animates back to exactly these values. Each zoom overwrites them, so a
    // second zoom started before a resume makes the zoomed state the one to return to.
    if (XFBase* part = xf(layer)) {
        part->saveCurrentPosition();
        part->saveCurrentScale();
    }
    layer->setIgnoreAnchorPointForPosition(false);
    // The node's world point has to be read before the anchor changes, since every later step is
    // derived from it. With the node at world (250, 200) and a landing of (500, 400), shift
    // becomes (250, 200).
    const engine::Vec2 world = node->convertToWorldSpaceAR(engine::Vec2());
    const engine::Vec2 shift(landing.x - world.x, landing.y - world.y);
    const engine::Vec2 inLayer = layer->convertToNodeSpace(world);
    const engine::Size size = layer->getContentSize();
    // Puts the layer's anchor on the node, so scaling happens around the node and MoveBy alone
    // decides where it ends up. In a 1000 x 800 layer, a node at (250, 200) gives the anchor
    // (0.25, 0.25). The content size is the divisor, so the layer needs a non-zero width and
    // height.
    layer->setAnchorPoint(engine::Vec2(inLayer.x / size.width, inLayer.y / size.height));
    // Changing the anchor alone would make the layer jump; placing the new anchor at the node's
    // world point keeps the picture where it was until the animation starts.
    layer->setPosition(worldToParent(layer, world));
    engine::CallFunction* sound = engine::CallFunction::create([withSound] {
        if (withSound) Common::sound.play("Common:movein");
    });
    // Scaling and moving share the same duration and easing, so the node travels to the landing
    // point while it grows, and both finish together before action runs.
    layer->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        sound,
        engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(duration, zoom)),
                               engine::EaseSineOut::create(engine::MoveBy::create(duration, shift))}),
        orNothing(action),
    }));
}

void PBase::layerZoomResume(engine::Node* layer, float duration) {
    if (!layer) return;
    XFBase* part = xf(layer);
    const engine::Vec2 anchor = layer->getAnchorPoint();
    const engine::Size size = layer->getContentSize();
    // Moves the anchor back to the lower-left corner and takes the same distance off the position,
    // so nothing jumps on screen. With anchor x 0.25, width 1000 and scale 2, the position goes
    // 500 to the left. The anchor stays at (0, 0) afterwards, so the saved position suits layers
    // that are placed by their lower-left corner.
    layer->setAnchorPoint(engine::Vec2(0, 0));
    layer->setPosition(layer->getPosition() - engine::Vec2(anchor.x * size.width * layer->getScaleX(),
                                                           anchor.y * size.height * layer->getScaleY()));
    // Saved values exist only on XFBase nodes. Any other layer has its anchor reset but keeps its
    // current scale and place.
    if (!part) return;
    layer->runAction(engine::Spawn::create({engine::ScaleTo::create(duration, part->getSavedScaleX(),
                                                                    part->getSavedScaleY()),
                                            engine::MoveTo::create(duration, part->getSavedPosition())}));
}

// Runs middle while the screen is fully black, which is the moment to swap content unseen, and end
// after the picture is back. With a delay of 0.5 and a fade of 0.3, middle runs at about 0.8 s and
// end at about 1.1 s. If the black layer can't be created, neither callback runs.
void PBase::loadingBlack(float fadeDuration, engine::CallFunction* middle, engine::CallFunction* end, float delay) {
    engine::LayerColor* black =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), m_winSize.width, m_winSize.height);
    if (!black) return;
    // The colour is opaque, so opacity is set to zero before the layer is added; otherwise the
    // screen would be black during the delay and FadeIn would have nothing to show.
    black->setOpacity(0);
    addChild(black, kLoadingBlackZ);
    black->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::FadeIn::create(fadeDuration),
        orNothing(middle),
        engine::FadeOut::create(fadeDuration),
        orNothing(end),
    }));
}

// Shrinks a sprite to fit a box while keeping its proportions, and never enlarges it. The larger
// overflow ratio wins: a 400 x 300 image in a 200 x 200 box gives 2 and 1.5, so both scales are
// divided by 2 and it shows at 200 x 150 from a scale of 1. The ratios come from the unscaled
// content size, so a second call shrinks the sprite again.
void PBase::resetImageScale(engine::Node* sprite, float width, float height) {
    if (!sprite || width <= 0 || height <= 0) return;
    const engine::Size size = sprite->getContentSize();
    const float rx = size.width / width;
    const float ry = size.height / height;
    if (rx >= ry && rx > 1)
        sprite->setScale(sprite->getScaleX() / rx, sprite->getScaleY() / rx);
    else if (ry > rx && ry > 1)
        sprite->setScale(sprite->getScaleX() / ry, sprite->getScaleY() / ry);
}

// ---------------------------------------------------------------- next button

void PBase::initNextButton() {
    m_nextButton = XFSprite::create("button/next.png");
    if (!m_nextButton) return;
    const engine::Size size = m_nextButton->getContentSize();
    m_nextButton->setScale(TO_SCALE_HEIGHT);
    m_nextButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The centre sits half a button plus 10 inside the top right corner of the usable area, so a
    // button 100 wide has its centre 110 - 50 = 60 from the right edge. The half size is taken
    // from the unscaled image.
    m_nextButton->setPosition(m_originX + m_areaSize.width - size.width * 0.5f - 10,
                              m_originY + m_areaSize.height - size.height * 0.5f - 10);
    m_nextButton->setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onNextButtonTouchAble(n, e); });
    m_nextButton->setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onNextButtonWillMoveTo(n, e); });
    m_nextButton->setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onNextButtonTouchEnded(n, e); });
    // The button starts hidden and disabled. showNextButton makes it appear and enables it only
    // when the entrance has finished.
    m_nextButton->setVisible(false);
    m_nextButton->noClickMoveEffect();
    m_nextButton->setSelectedSpriteSuffix("_", "click", false);
    m_menuLayer->addChild(m_nextButton, 1000);
    m_nextButton->saveCurrentPosition();
    m_nextButton->setEnabled(false);
    // The particles sit one layer below the button and start stopped. They are optional: each
    // later use checks the pointer, so the button works without them.
    m_nextParticles = ParticleSystemQuadEx::create("particles/next.plist", true);
    if (m_nextParticles) {
        m_nextParticles->setPosition(m_nextButton->getPosition());
        m_nextParticles->stopSystem();
        m_menuLayer->addChild(m_nextParticles, 999);
    }
}

void PBase::showNextButton() {
    // Besides visibility, this checks for an entrance already under way. Without these guards a
    // repeated call would push the camera button left a second time, because that move is
    // relative.
    if (!m_nextButton || m_nextButton->isVisible() || Interaction::isShow(m_nextButton)) return;
    // Makes room by sliding the camera button left by the next button's width plus 10;
    // hideNextButton slides it back by the same amount. The two moves have to stay equal and
    // opposite, or the camera button drifts with each show and hide.
    if (m_cameraButton && m_cameraButton->isVisible())
        m_cameraButton->runAction(
            engine::MoveBy::create(0.1f, engine::Vec2(-10 - m_nextButton->getContentSize().width, 0)));
    Common::sound.play("P001:002");
    // The particle system is shared with the get-photo button, whose show method moves it there,
    // so its position is set again on each show.
    if (m_nextParticles) m_nextParticles->setPosition(m_nextButton->getPosition());
    // Enabling, particles and the tip all wait for the end of the entrance, so the button does not
    // react while it is still coming in. The tip is asked for with a delay of 3.
    Interaction::showWithEndFunc(m_nextButton, 0, engine::CallFunction::create([this] {
                                     m_nextButton->setEnabled(true);
                                     if (m_nextParticles) {
                                         m_nextParticles->setVisible(true);
                                         m_nextParticles->resetSystem();
                                     }
                                     playNextTip(3);
                                 }));
}

void PBase::hideNextButton() {
    if (!m_nextButton || Interaction::isHide(m_nextButton) || !m_nextButton->isVisible()) return;
    if (m_cameraButton && m_cameraButton->isVisible())
        m_cameraButton->runAction(
            engine::MoveBy::create(0.1f, engine::Vec2(m_nextButton->getContentSize().width + 10, 0)));
    // The tip is stopped, the button disabled and its running actions dropped before the hide is
    // started. stopAllActions must stay ahead of Interaction::hide, or it could cancel actions
    // that the hide has just put on the button.
    stopNextTip();
    removeNextButtonTip();
    m_nextButton->stopAllActions();
    Interaction::hide(m_nextButton, 1, 0, 1, engine::Vec2(-9999, -9999), false);
    if (m_nextParticles) m_nextParticles->stopSystem();
}

void PBase::onNextButtonClick(engine::Node*, XFTouchEvent*) {
    hideNextButton();
}

bool PBase::onNextButtonTouchAble(engine::Node*, XFTouchEvent*) {
    Common::sound.play("Common:button");
    stopNextTip();
    m_nextButton->setScale(1.1f);
    return true;
}

bool PBase::onNextButtonWillMoveTo(engine::Node* node, XFTouchEvent* event) {
    // A finger that slides off the button gives up its touch at once. onNextButtonTouchEnded tests
    // the same bounds before it clicks, so a press that ends outside the button does nothing.
    if (event && event->touch && !GameUtils::isTouchInsideNode(event->touch, m_nextButton, engine::Size(1, 1)))
        m_nextButton->endThisTouch(event->touch);
    (void)node;
    return false;
}

void PBase::onNextButtonTouchEnded(engine::Node* node, XFTouchEvent* event) {
    m_nextButton->setScale(1.0f);
    if (event && event->touch && GameUtils::isTouchInsideNode(event->touch, m_nextButton, engine::Size(1, 1)))
        onNextButtonClick(node, event);
}

void PBase::playNextTip(float delay) {
    if (m_nextButton) Interaction::tip(m_nextButton, 0, delay, 0, true, 5, 1);
}

void PBase::stopNextTip() {
    if (m_nextButton) Interaction::stopTip(m_nextButton);
}

// Brings the button back to life after removeNextButtonTip: it is enabled again and the tip
// restarts. The particles restart only if the button is visible, so none burn over an empty
// corner, but their position is updated in both cases.
void PBase::addNextButtonTip() {
    if (!m_nextButton) return;
    m_nextButton->setEnabled(true);
    if (m_nextParticles) {
        if (m_nextButton->isVisible()) m_nextParticles->resetSystem();
        m_nextParticles->setPosition(m_nextButton->getPosition());
    }
    // The two values are owned here and freed when the function returns; tipDefault gets plain
    // pointers and does not take ownership.
    std::unique_ptr<UnionData> first(UnionData::create(3.0f));
    std::unique_ptr<UnionData> fourth(UnionData::create(3.0f));
    Interaction::tipDefault(m_nextButton, 0, first.get(), nullptr, nullptr, fourth.get());
}

// Leaves the button on screen but makes it inert, with no particles or tip. hideNextButton uses it
// as part of its cleanup, and addNextButtonTip undoes it.
void PBase::removeNextButtonTip() {
    if (!m_nextButton) return;
    m_nextButton->setEnabled(false);
    if (m_nextParticles) m_nextParticles->stopSystem();
    stopNextTip();
}

void PBase::updateNextButtonPosition(const engine::Vec2& offset) {
    if (!m_nextButton) return;
    m_nextButton->setPosition(m_nextButton->getPosition() + offset);
    // The saved position is renewed along with the real one, so code that returns the button to
    // its saved place uses the shifted spot. The offset is relative, so calls add up.
    m_nextButton->saveCurrentPosition();
    if (m_nextParticles) m_nextParticles->setPosition(m_nextButton->getPosition());
}

// ---------------------------------------------------------------- get-photo and camera buttons

void PBase::initGetPhotoBtn() {
    m_getPhotoButton = XFButton::create("game/common/cameraIcon.png");
    if (!m_getPhotoButton) return;
    m_getPhotoButton->setSelectedSpriteSuffix("_", "click", false);
    m_getPhotoButton->setClickAble(true);
    m_getPhotoButton->setOnClick([this](engine::Node* n, XFTouchEvent* e) { onGetPhotoBtnClicked(n, e); });
    // Starts on the next button's spot, so initNextButton should run first. Without a next button
    // it keeps its default position.
    if (m_nextButton) m_getPhotoButton->setPosition(m_nextButton->getPosition());
    m_getPhotoButton->saveCurrentPosition();
    m_getPhotoButton->setClickAniType(1);
    m_getPhotoButton->setNormalAniType(3);
    m_menuLayer->addChild(m_getPhotoButton, 11);
    m_getPhotoButton->setVisible(false);
}

void PBase::showGetPhotoButton() {
    if (!m_getPhotoButton || m_getPhotoButton->isVisible() || Interaction::isShow(m_getPhotoButton)) return;
    if (m_nextButton) {
        // The height is worked out afresh from the next button on each show, so repeated shows do
        // not add up. If the next button is visible this one goes below it: at y 700 with a height
        // of 80 it lands at 700 - 100 = 600. Otherwise it takes the next button's own height.
        float y = m_nextButton->getPositionY();
        if (m_nextButton->isVisible()) y -= 20 + m_getPhotoButton->getContentSize().height;
        m_getPhotoButton->setPositionY(y);
    }
    Common::sound.play("P001:002");
    // Borrows the next button's particle system, so the effect can mark one of the two buttons at
    // a time.
    if (m_nextParticles) m_nextParticles->setPosition(m_getPhotoButton->getPosition());
    Interaction::showWithEndFunc(m_getPhotoButton, 0, engine::CallFunction::create([this] {
                                     m_getPhotoButton->setEnabled(true);
                                     if (m_nextParticles) {
                                         m_nextParticles->setVisible(true);
                                         m_nextParticles->resetSystem();
                                     }
                                     Interaction::tip(m_getPhotoButton, 0, 0, 0, true, 5, 1);
                                 }));
}

// Slides in the separate camera layer, not the button handled by showGetPhotoButton. The target is
// the layer's saved position, which must have been stored while it stood at its place on screen.
void PBase::showGetPhotoBtn() {
    if (!m_cameraButtonLayer) return;
    engine::Node* layer = m_cameraButtonLayer;
    m_cameraButtonLayer->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_cameraButtonLayer->getSavedPosition())),
        engine::CallFunction::create([layer] {
            // The pulse has no end, so it can't be a step of the sequence and is started as an
            // action of its own once the slide is done. One beat takes 2 s: up to 1.06 and back to
            // 1.
            layer->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(1, 1.06f), engine::ScaleTo::create(1, 1.0f)})));
        }),
    }));
}

void PBase::initPhotoButton(const engine::Vec2& position) {
    if (m_cameraButton) return;
    m_cameraButton = XFButton::create("button/camera.png");
    if (!m_cameraButton) return;
    m_cameraButton->setClickAble(true);
    m_cameraButton->setOnClick([this](engine::Node* n, XFTouchEvent* e) { onClickPhotoButton(n, e); });
    // A position of (0, 0) stands for "use the next button's place", so the real origin can't be
    // asked for while a next button exists. The button is built once; a position passed in a later
    // call is ignored.
    const bool atNext = position.x == 0 && position.y == 0 && m_nextButton;
    m_cameraButton->setPosition(atNext ? m_nextButton->getPosition() : position);
    m_cameraButton->setClickAniType(1);
    m_cameraButton->setNormalAniType(3);
    m_menuLayer->addChild(m_cameraButton, 11);
    m_cameraButton->saveCurrentPosition();
}

void PBase::showPhotoButton() {
    if (!m_cameraButton || m_cameraButton->isVisible()) return;
    if (m_nextButton)
        m_cameraButton->setPositionX(m_nextButton->getPositionX() - m_nextButton->getContentSize().width - 10);
    XFButton* button = m_cameraButton;
    Interaction::showWithEndFunc(m_cameraButton, 0,
                                 engine::CallFunction::create([button] { button->setEnabled(true); }));
}

void PBase::hidePhotoButton() {
    hideNextButton();
}

// ---------------------------------------------------------------- hints and eyes

void PBase::initFingerTip() {
    // Creates the finger on first use. Before the scene layout exists this does nothing, and a
    // later call tries again.
    if (m_fingerSprite || !m_sceneLayout) return;
    m_fingerSprite = XFSprite::create("game/common/finger.png");
    if (!m_fingerSprite) return;
    // With the anchor at the top left, the sprite's position marks that corner of the image, so
    // the points given to the finger tips are where that corner goes. The sprite stays transparent
    // until a tip is played.
    m_fingerSprite->setAnchorPoint(engine::Vec2(0, 1));
    m_fingerSprite->setOpacity(0);
    m_sceneLayout->addChild(m_fingerSprite, 9999999);
}

void PBase::playFingerTip(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float pause,
                          bool forever, int count, float last) {
    initFingerTip();
    if (m_fingerSprite) GameUtils::playFingerTip(m_fingerSprite, from, to, firstDelay, pause, forever, count, last);
}

void PBase::playFingerTipRound(const engine::Vec2& from, const engine::Vec2& to, float firstDelay, float pause,
                               bool forever, int count, float speed) {
    initFingerTip();
    if (m_fingerSprite)
        GameUtils::playFingerTipRound(m_fingerSprite, from, to, firstDelay, pause, forever, count, speed);
}

void PBase::stopFingerTip() {
    if (m_fingerSprite) GameUtils::stopFingerTip(m_fingerSprite);
}

// Until this has run, the other eye methods do nothing, so touch handlers can call them without
// checking. Eyes set before it are not remembered.
void PBase::initEyeFollow() {
    if (m_eyeFollow) return;
    m_eyeFollow = PrincessBulk::create();
    if (m_eyeFollow) addChild(m_eyeFollow);
}

void PBase::setEyeSprite(XFSprite* left, XFSprite* right, float largestOffset) {
    if (m_eyeFollow) m_eyeFollow->setEyeSprite(left, right, largestOffset);
}

void PBase::setEyeFollowPos(XFTouchEvent* event) {
    if (m_eyeFollow) m_eyeFollow->setEyeFollowPos(event);
}

void PBase::endEyeFollow() {
    if (m_eyeFollow) m_eyeFollow->endEyeFollow();
}

// ---------------------------------------------------------------- particles

ParticleSystemQuadEx* PBase::playParticle(engine::Node* node, const std::string& name, const engine::Vec2& offset) {
    if (!node) return nullptr;
    char file[256];
    // Turns a bare effect name into its file, so "correct01" becomes particles/correct01.plist. A
    // path longer than 255 characters would be cut off.
    std::snprintf(file, sizeof(file), "particles/%s.plist", name.c_str());
    return GameUtils::playParticle(node, file, offset, 999999, true);
}

void PBase::playParticle(float delay, engine::Node* node, const std::string& name, const engine::Vec2& offset) {
    if (!node) return;
    // The wait runs on the node itself, so if the node is removed with its actions the pending
    // effect goes too and the captured pointer is not used. The name is copied into the lambda,
    // because the caller's string is often a temporary that is gone before the delay ends.
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::CallFunction::create([this, node, name, offset] {
             playParticle(node, name, offset);
         })}));
}

void PBase::playSmallStepParticle1(engine::Node* node, const engine::Vec2& offset, bool withSound) {
    if (withSound) Common::sound.play("Wispel:tone");
    playParticle(node, "correct01", offset);
}

void PBase::playSmallStepParticle1(float delay, engine::Node* node, const engine::Vec2& offset) {
    playParticle(delay, node, "correct01", offset);
}

void PBase::playSmallStepParticle2(engine::Node* node, const engine::Vec2& offset) {
    playParticle(node, "correct02", offset);
}

void PBase::playSmallStepParticle2(float delay, engine::Node* node, const engine::Vec2& offset) {
    playParticle(delay, node, "correct02", offset);
}

// A null node falls back to the scene layout, as in the other step, finish and end effects. The
// sound belongs to this immediate version; the delayed one below is silent.
void PBase::playStepParticle(engine::Node* node, const engine::Vec2& offset) {
    Common::sound.play("Wispel:tone");
    playParticle(node ? node : m_sceneLayout, "step01", offset);
}

void PBase::playStepParticle(float delay, engine::Node* node, const engine::Vec2& offset) {
    playParticle(delay, node ? node : m_sceneLayout, "step01", offset);
}

void PBase::playFinishParticle(engine::Node* node, const engine::Vec2& offset) {
    engine::Node* target = node ? node : m_sceneLayout;
    char name[16];
    // Starts all six effects, finish_01 to finish_06, at the same offset. The delayed version
    // spreads them over the screen instead.
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "finish_%02d", i);
        playParticle(target, name, offset);
    }
}

// Ignores the offset it is given: effects 1 to 3 start at the lower left corner of the visible
// area and 4 to 6 at the lower right. With an origin of (0, 0) and a width of 1024 that means x 0
// and x 1024. The corners are passed on as offsets for the target node.
void PBase::playFinishParticle(float delay, engine::Node* node, const engine::Vec2&) {
    engine::Node* target = node ? node : m_sceneLayout;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    char name[16];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "finish_%02d", i);
        const engine::Vec2 corner(i <= 3 ? origin.x : origin.x + visible.width, origin.y);
        playParticle(delay, target, name, corner);
    }
}

void PBase::playEndParticle(engine::Node* node, const engine::Vec2& offset) {
    playParticle(node ? node : m_sceneLayout, "finish", offset);
}

void PBase::playEndParticle(float delay, engine::Node* node, const engine::Vec2& offset) {
    playParticle(delay, node ? node : m_sceneLayout, "finish", offset);
}

// ---------------------------------------------------------------- count-down

void PBase::countDownAction(const engine::Vec2& position) {
    // The sprite's tag holds the number on show, and a null sprite means no count is running. The
    // first call shows 3 and sets the tag to 3; each timed call back then shows 2, 1 and go. A
    // call from outside during a count would push it on by one step.
    if (!m_countDownSprite) {
        if (!m_sceneLayout) return;
        m_countDownSprite = XFSprite::create("game/common/count/num3.png");
        if (!m_countDownSprite) return;
        m_countDownSprite->setVisible(false);
        m_countDownSprite->setTag(3);
        // The position is an offset from a point 50 above the middle of the window. It matters on
        // this first pass only; later steps just hand it on.
        m_countDownSprite->setPosition(position.x + m_winSize.width * 0.5f,
                                       position.y + m_winSize.height * 0.5f + 50);
        m_sceneLayout->addChild(m_countDownSprite, 999);
        Common::sound.play("Common:countdown_3");
        showCountDownNumber(position);
        return;
    }
    const int tag = m_countDownSprite->getTag();
    char text[64];
    // Tag 3 loads num2 and plays countdown_2, tag 2 does the same for 1, and tag 1 falls through
    // to the go picture.
    if (tag > 1) {
        std::snprintf(text, sizeof text, "Common:countdown_%d", tag - 1);
        Common::sound.play(text);
        std::snprintf(text, sizeof text, "game/common/count/num%d.png", tag - 1);
        m_countDownSprite->loadSpriteTexture(text, false, true);
        m_countDownSprite->setTag(tag - 1);
        showCountDownNumber(position);
        return;
    }
    Common::sound.play("Common:countdown_go");
    m_countDownSprite->loadSpriteTexture("game/common/count/go.png", false, true);
    m_countDownSprite->setTag(0);
    const float d = Interaction::show(m_countDownSprite, 2, 0, 1, 0.3f);
    m_countDownSprite->runAction(engine::Sequence::create({
        engine::Delay::create(d + 0.6f),
        engine::Hide::create(),
        engine::CallFunction::create([this] {
            // The finish hook runs while the sprite still exists. The member is then cleared
            // before the sprite is removed, so the next countDownAction builds a new sprite and
            // starts again from 3.
            onCountDownActionFinish();
            XFSprite* sprite = m_countDownSprite;
            m_countDownSprite = nullptr;
            if (sprite) sprite->removeFromParent();
        }),
    }));
}

// Shows the current picture, waits for the entrance plus 0.6 s, hides it and calls countDownAction
// for the next number. The two methods take turns this way until the go picture, which schedules
// its own ending.
void PBase::showCountDownNumber(const engine::Vec2& position) {
    const float d = Interaction::show(m_countDownSprite, 2, 0, 1, 0.3f);
    m_countDownSprite->runAction(engine::Sequence::create({
        engine::Delay::create(d + 0.6f),
        engine::Hide::create(),
        engine::CallFunction::create([this, position] { countDownAction(position); }),
    }));
}

// ---------------------------------------------------------------- praise words

void PBase::initScore() {
    if (m_scoreLayout) return;
    m_scoreLayout = XFLayerJson::create("game/json/common.json");
    if (!m_scoreLayout) return;
    // Parked off screen until showScore moves it to the wanted place.
    m_scoreLayout->setPosition(-999, -999);
    addChild(m_scoreLayout, 9999999);
    static const char* const kLabels[4] = {"Goodjob", "Prettygood", "Bravo", "Welldone"};
    // The scales set in the layout are kept because showScore animates the labels' scale and would
    // otherwise lose the designed size. The index follows the order of kLabels, so the list here
    // and the one in showScore must stay the same.
    for (int i = 0; i < 4; ++i)
        if (engine::Node* label = m_scoreLayout->getSubNode(kLabels[i])) m_scoreScales[i] = label->getScale();
}

void PBase::showScore(const engine::Vec2& position, engine::CallFunction* action, float scale) {
    // Without the layout, action still runs, on the scene itself, so a step that waits for the
    // praise is not held up.
    if (!m_scoreLayout) {
        if (action) runAction(action);
        return;
    }
    static const char* const kLabels[4] = {"Goodjob", "Prettygood", "Bravo", "Welldone"};
    m_scoreLayout->setVisible(true);
    m_scoreLayout->setPosition(position);
    // All words are hidden first, since a praise that is cut short by the next one may have left
    // its label visible.
    for (const char* name : kLabels)
        if (engine::Node* label = m_scoreLayout->getSubNode(name)) label->setVisible(false);
    // One index picks the label, its saved scale, the text and the voice, so they always match.
    // Index 2 gives "Bravo", m_scoreScales[2], tips03 and girl_praise03.
    const int r = XFUtils::randomInt(4);
    engine::Node* node = m_scoreLayout->getSubNode(kLabels[r]);
    char key[48];
    std::snprintf(key, sizeof key, "Common:girl_praise%02d", r + 1);
    if (!node) {
        Common::sound.play(key);
        if (action) runAction(action);
        return;
    }
    std::snprintf(key, sizeof key, "commontips:tips%02d", r + 1);
    // Only text labels get their wording from the message table; a missing row leaves the label
    // blank. Other kinds of node are shown as they are.
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::Tem(key);
        label->setString(row ? row->text : "");
    }
    const float saved = m_scoreScales[r];
    // The last run left this label hidden, faded out and 20 higher, so visibility, position and
    // opacity are all reset before it plays again.
    node->setVisible(true);
    node->setPosition(0, 0);
    node->setOpacity(255);
    node->setScale(0.5f * saved * scale * scale);
    // The buffer held the text key in between, so the voice key is built again.
    std::snprintf(key, sizeof key, "Common:girl_praise%02d", r + 1);
    Common::sound.play(key);
    GameUtils::playParticle(node, "particles/commontips.plist", engine::Vec2(), 999999, true);
    node->runAction(engine::Sequence::create({
        engine::Show::create(),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, saved * scale)),
        engine::MoveBy::create(0.5f, engine::Vec2(0, 10)),
        engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, engine::Vec2(0, 10))}),
        engine::Hide::create(),
        orNothing(action),
    }));
}

void PBase::playLabelTip(engine::Node* node) {
    if (!node) return;
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::ScaleTo::create(0.15f, sx * 1.1f), engine::ScaleTo::create(0.15f, sy)}), 2));
}

// ---------------------------------------------------------------- side boards

void PBase::initBoardLayer(engine::Node* layer) {
    if (!layer) return;
    engine::Node* bar = layer->getChildByName("sidebar");
    // Half the width of the child named "sidebar" sets how far the board sits in or out. Without
    // that child it is 0, and both places fall on the edge of the area.
    const float half = bar ? bar->getContentSize().width * 0.5f : 0;
    layer->setPositionX(m_areaRect.getMaxX() - half);
    // The open position is saved first, then the layer is parked outside. With the area's right
    // edge at 1000 and a bar 200 wide, x 900 is saved and the layer waits at 1100.
    if (XFBase* part = xf(layer)) part->saveCurrentPosition();
    layer->setPositionX(m_areaRect.getMaxX() + half);
}

void PBase::moveBoardLayerIn(engine::Node* layer, float delay, float duration, engine::CallFunction* action) {
    if (!layer) return;
    engine::Node* bar = layer->getChildByName("sidebar");
    const float half = bar ? bar->getContentSize().width * 0.5f : 0;
    const engine::Vec2 world(m_areaRect.getMaxX() - half, layer->getPositionY());
    // The target comes from the area's edge each time, not from the position saved by
    // initBoardLayer.
    const engine::Vec2 target = worldToParent(layer, world);
    layer->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::CallFunction::create([] { playDelayed("Common:uiIn", 0.3f); }),
        engine::EaseBackOut::create(engine::MoveTo::create(duration, target)),
        orNothing(action),
    }));
}

void PBase::moveBoardLayerOut(engine::Node* layer, float delay, float duration, engine::CallFunction* action) {
    if (!layer) return;
    engine::Node* bar = layer->getChildByName("sidebar");
    const float half = bar ? bar->getContentSize().width * 0.5f : 0;
    // The mirror of the inward move: the layer goes half a bar beyond the right edge, and its
    // sound is again queued 0.3 s after the slide starts.
    const engine::Vec2 world(m_areaRect.getMaxX() + half, layer->getPositionY());
    const engine::Vec2 target = worldToParent(layer, world);
    layer->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::CallFunction::create([] { playDelayed("Common:uiOut", 0.3f); }),
        engine::EaseBackIn::create(engine::MoveTo::create(duration, target)),
        orNothing(action),
    }));
}

// ---------------------------------------------------------------- cost time

int64_t PBase::getCostMillisecond() {
    // Counts from m_startMillis, so the result means something only once that has been set. The
    // other two build on it: 90500 ms gives 90.5 s and about 1.51 minutes.
    return XFUtils::millisecond() - m_startMillis;
}

float PBase::getCostSecond() {
    return static_cast<float>(getCostMillisecond()) / 1000.0f;
}

float PBase::getCostMinute() {
    return getCostSecond() / 60.0f;
}
