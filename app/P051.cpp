/*
 * Runs a wide scrolling scene whose state lives in the background's x position and a few flags.
 * init builds the layout, wires the doors and picks a start position from GameSaveData;
 * gotoGameScene completes the entry after the transition. Touches on the layout pass through
 * onSceneTouchAble, onSceneWillMoveTo and onSceneTouchEnded, which drag the background and then
 * spring back, snap or flick. Moves that must not be interrupted hold m_busy, which refuses new
 * drags, until their closing callback clears it. Doors have three handlers of their own, and their
 * completion listeners do the scene switch.
 */
#include "app/P051.h"

#include <cstdio>

#include "app/PopGift.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/switcher/Loading.h"
#include "services/Common.h"
#include "services/GameSaveData.h"
#include "services/PetTable.h"
#include "services/TQAudioController.h"

namespace {
PLoader s_p051Loader(game_number::kPetHouse, &P051::createSceneNode, &P051::asyncLoadSceneResource);

constexpr const char* kBackground = "bg";
constexpr const char* kFreeLeft = "freeMoveLeftPos";
constexpr const char* kFreeRight = "freeMoveRightPos";
constexpr const char* kAlbumDoor = "albumroom_album";
constexpr int kClickTrack = 1;

using xftext::numbered;

// lrand48() as a fraction of 2^31, in [0, 1).
double randomFraction() { return static_cast<double>(engine::lrand48()) / 2147483648.0; }
}  // namespace

engine::Node* P051::createSceneNode(void* data) {
    auto* scene = new P051();
    scene->setUserData(data);
    scene->autorelease();
    scene->init();
    return scene;
}

void P051::asyncLoadSceneResource() {
    XFLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, XFPreloadCallback());
}

std::string P051::getAniName(int tag) {
    const PetRow* pet = pet_table::at(tag);
    return pet ? pet->voice : std::string();
}

P051::P051() = default;

P051::~P051() {
    m_petsOnShow.clear();
    m_newPetMarks.clear();
}

bool P051::init() {
    if (!PBase::init()) return false;
    m_roomIndex = kRoomFree;
    m_busy = false;
    // Must be set before initSceneJson, which derives the rest limits from it. An area 1024 wide
    // gives 256, one of 1280 gives 256 - 128 = 128.
    m_scrollMargin = 256 - (m_areaSize.width - 1024) * 0.5f;
    initSceneJson(kLayoutFile);
    initGameInto();
    initAlbumInto();
    initShowRoomLineBtn();
    initCameraLight();
    initGift();
    initShowPets();
    if (m_sceneLayout) {
        for (const PetRow& pet : pet_table::kPets)
            if (engine::Node* particles = m_sceneLayout->getSubNode(numbered("Particlepos_p%03d", pet.number)))
                particles->setVisible(false);
    }
    GameSaveData* save = GameSaveData::getInstance();
    // The flag is consumed here so that it works once. Storing (-1, -1) serves as a non-zero
    // marker that makes gotoGameScene skip the animated snap and the welcome line.
    if (save->getisFinishGame()) {
        m_inPetsRoom = true;
        m_roomIndex = kRoomPets;
        save->setisFinishGame(false);
        save->setIntoPos(engine::Vec2(-1, -1));
        setRoomToOneScene(kRoomPets, false);
    } else if (m_background) {
        // (0, 0) stands for no saved position. The value is not cleared here because gotoGameScene
        // still tests it.
        const engine::Vec2 door = save->getIntoPos();
        if (door != engine::Vec2(0, 0)) m_background->setPosition(door);
    }
    showHeartBoartAction();
    return true;
}

XFLayerJson* P051::initSceneJson(const std::string& file) {
    XFLayerJson* layout = PBase::initSceneJson(file);
    if (!layout) return nullptr;
    layout->noClickMoveEffect();
    layout->setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onSceneTouchAble(n, e); });
    layout->setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onSceneWillMoveTo(n, e); });
    layout->setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onSceneTouchEnded(n, e); });
    m_background = layout->getSubLayer(kBackground);
    if (!m_background) return layout;
    // With the area from 0 to 1024, a margin of 256 and a background 3000 wide, the left limit is
    // -256 and the right one 0 - 3000 + 1024 + 256 = -1720. A larger x shows more of the left
    // part.
    m_leftRestLimit = m_areaRect.getMinX() - m_scrollMargin;
    m_background->setPositionX(m_leftRestLimit);
    m_rightRestLimit = m_areaRect.getMinX() - m_background->getContentSize().width + m_areaSize.width + m_scrollMargin;
    // A fresh entry keeps this position until gotoGameScene, whose animated snap sets out from
    // here.
    setRoomToOneScene(kRoomPets, false);
    return layout;
}

void P051::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    gotoGameScene();
    playSelectedGameSound();
    showLineBtnParticle(static_cast<float>(8 + XFUtils::randomInt(3)));
}

void P051::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    if (getHeartBoard()) getHeartBoard()->setVisible(false);
}

void P051::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    if (getHeartBoard()) getHeartBoard()->setVisible(true);
}

void P051::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    if (m_inPetsRoom) XFUtils::hideAds();
}

float P051::worldX(const std::string& name) const {
    engine::Node* node = m_sceneLayout ? m_sceneLayout->getSubNode(name) : nullptr;
    if (!node || !node->getParent()) return 0;
    // The position is relative to the parent, so the parent converts it. The result holds for the
    // current scroll position only.
    return node->getParent()->convertToWorldSpace(node->getPosition()).x;
}

// ---------------------------------------------------------------- entry

void P051::gotoGameScene() {
    GameSaveData* save = GameSaveData::getInstance();
    if (save->getIntoPos() != engine::Vec2(0, 0)) {
        save->setIntoPos(engine::Vec2(0, 0));
    } else {
        setRoomToOneScene(m_roomIndex, true);
        Common::sound.play("narrator:girl_scene01");
    }
    m_entered = true;
    // Arriving directly in the pets' room bypasses autoMoveRoomMain, so its effects on pets, menu
    // and ads are repeated here.
    if (m_roomIndex == kRoomPets) {
        showPetsMoveAction(true);
        moveMenu(true);
        XFUtils::hideAds();
        Common::sound.play("narrator:girl_scene04");
    }
}

void P051::playSelectedGameSound() {
    runActionDelay(static_cast<float>(20 + XFUtils::randomInt(10)), [this] {
        // Re-armed before the test, so the reminder keeps cycling in the pets' room and is merely
        // silent there.
        playSelectedGameSound();
        if (!m_inPetsRoom) Common::sound.play("narrator:girl_scene02");
    });
}

// ---------------------------------------------------------------- snapping

void P051::runScroll(engine::FiniteTimeAction* move) {
    if (!m_background || !move) return;
    // The tag lets onSceneTouchAble stop a running flick. Moves started directly with runAction
    // lack it and rely on m_busy to keep drags away.
    move->setTag(kScrollActionTag);
    m_background->runAction(move);
}

void P051::setRoomToOneScene(roomSceneIdx room, bool animated) {
    engine::Node* anchor = m_sceneLayout ? m_sceneLayout->getSubNode(numbered("roomNode%02d", room)) : nullptr;
    if (!anchor || !m_background) return;
    const float middle = m_areaRect.getMidX();
    const std::string name = numbered("roomNode%02d", room);
    if (!animated) {
        // The anchor shifts with the background: standing at 900 with the middle at 512, it needs
        // a move of -388.
        m_background->setPositionX(m_background->getPositionX() + middle - worldX(name));
        return;
    }
    if (getHeartBoard()) getHeartBoard()->setEnabled(false);
    m_busy = true;
    // Where the anchor stands with the background at the work area's left edge.
    const float startX = m_leftRestLimit + m_scrollMargin;
    const float savedX = m_background->getPositionX();
    // Placed at startX just long enough to measure the anchor, because the relative second move
    // begins there. An anchor at 1300 with the middle at 512 gives a MoveBy of -788.
    m_background->setPositionX(startX);
    const float anchorX = worldX(name);
    m_background->setPositionX(savedX);
    m_background->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.0f, engine::Vec2(startX, m_background->getPositionY())),
         engine::EaseBackOut::create(engine::MoveBy::create(2.0f, engine::Vec2(middle - anchorX, 0))),
         engine::CallFunction::create([this] {
             m_busy = false;
             if (getHeartBoard()) getHeartBoard()->setEnabled(true);
         })}));
}

void P051::autoMoveRoomMain(bool intoRoom, float seconds) {
    // Read before m_inPetsRoom changes, as the closing callback needs the old value to tell a
    // change of room from settling within it.
    const bool wasInRoom = m_inPetsRoom;
    m_busy = true;
    float target = 0;
    if (intoRoom) {
        target = m_areaRect.getMidX() - worldX(numbered("roomNode%02d", kRoomPets));
        m_inPetsRoom = true;
        m_atFreeAreaEnd = false;
        XFUtils::hideAds();
        moveMenu(true);
        const double r = randomFraction();
        // Speaks only if the drag began outside the room, and then in two cases out of five: one
        // line below 0.2, the other below 0.4, otherwise silence.
        if (m_inPetsRoomAtTouchStart != m_inPetsRoom) {
            if (r < 0.2)
                Common::sound.play("narrator:girl_scene04");
            else if (r < 0.4)
                Common::sound.play("narrator:girl_scene05");
        }
    } else {
        // Brings the free area's right marker to the right edge of the work area, the resting
        // place from which a further drag enters the pets' room.
        target = m_areaRect.getMaxX() - worldX(kFreeRight);
        m_inPetsRoom = false;
        m_atFreeAreaEnd = true;
        Common::showAds(false);
        moveMenu(false);
    }
    if (!m_background) return;
    m_background->runAction(
        engine::Sequence::create({engine::EaseSineOut::create(engine::MoveBy::create(seconds, engine::Vec2(target, 0))),
                                  engine::CallFunction::create([this, wasInRoom, intoRoom] {
                                      m_busy = false;
                                      if (!(wasInRoom && m_inPetsRoom)) showPetsMoveAction(intoRoom);
                                  })}));
}

void P051::autoMoveRoom(int offset) {
    const roomSceneIdx room = m_roomIndex + offset;
    const std::string name = numbered("roomNode%02d", room);
    // The layout sets the range: without an anchor for the room nothing changes, not even
    // m_roomIndex. From room 2, an offset of 1 looks for roomNode03.
    if (!m_sceneLayout || !m_sceneLayout->getSubNode(name) || !m_background) return;
    m_busy = true;
    m_roomIndex = room;
    m_background->runAction(engine::Sequence::create({engine::EaseSineOut::create(engine::MoveBy::create(
                                                          0.3f, engine::Vec2(m_areaRect.getMidX() - worldX(name), 0))),
                                                      engine::CallFunction::create([this] { m_busy = false; })}));
}

void P051::moveMenu(bool aside) {
    if (!m_popupMenu) return;
    m_popupMenu->stopActionByTag(kMenuActionTag);
    // Both targets derive from the saved position, not the current one, so repeated calls do not
    // push the menu further out.
    const engine::Vec2 saved = m_popupMenu->getSavedPosition();
    if (aside) {
        engine::Action* move = engine::MoveTo::create(0.5f, saved - engine::Vec2(200, 0));
        move->setTag(kMenuActionTag);
        m_popupMenu->runAction(move);
    } else {
        m_popupMenu->runAction(engine::MoveTo::create(0.5f, saved));
    }
}

// ---------------------------------------------------------------- scene drag

bool P051::onSceneTouchAble(engine::Node*, XFTouchEvent* event) {
    if (m_busy || m_photoStrip.isBusy() || m_photoStrip.isClosing() || !m_background || !event || !event->touch) return false;
    if (m_popGift && m_popGift->getNoMove()) return false;
    m_inPetsRoomAtTouchStart = m_inPetsRoom;
    m_background->stopActionByTag(kScrollActionTag);
    m_lastTouch = event->touch->getLocation();
    m_touchDownX = m_lastTouch.x;
    return true;
}

bool P051::onSceneWillMoveTo(engine::Node*, XFTouchEvent* event) {
    if (!m_background || !event || !event->touch) return false;
    const engine::Vec2 touch = event->touch->getLocation();
    // Follows the finger by its step since the last event, then clamps. With limits of -256 and
    // -1720 and a margin of 256, x stays between -1976 and 0.
    float x = m_background->getPositionX() + touch.x - m_lastTouch.x;
    if (x >= m_leftRestLimit + m_scrollMargin)
        x = m_leftRestLimit + m_scrollMargin;
    else if (x <= m_rightRestLimit - m_scrollMargin)
        x = m_rightRestLimit - m_scrollMargin;
    m_background->setPositionX(x);
    // Updated even when x was clamped, so reversing the finger moves the background at once.
    m_lastTouch = touch;
    return false;
}

void P051::onSceneTouchEnded(engine::Node*, XFTouchEvent* event) {
    if (!m_background || !event || !event->touch) return;
    const float x = m_background->getPositionX();
    const float d = event->touch->getLocation().x - m_touchDownX;
    const int64_t t = event->elapsedMs;
    const float c = t < kQuickReleaseMs ? kQuickReleaseDistance : kSlowReleaseDistance;
    if (x > m_leftRestLimit || x < m_rightRestLimit) {
        const float limit = x > m_leftRestLimit ? m_leftRestLimit : m_rightRestLimit;
        // A release at -100 with the left limit at -256 moves by -156. m_busy keeps touches out,
        // since stopping this sequence early would lose the callback that clears the flag.
        m_busy = true;
        runScroll(engine::Sequence::create(
            {engine::EaseSineOut::create(engine::MoveBy::create(0.3f, engine::Vec2(limit - x, 0))),
             engine::CallFunction::create([this] { m_busy = false; })}));
        return;
    }
    // Here a leftward drag of at least c enters the room and a shorter one settles back at the
    // end; a rightward drag falls through to the flick.
    if (m_atFreeAreaEnd && !m_inPetsRoom) {
        if (d <= -c) {
            autoMoveRoomMain(true, 0.3f);
            return;
        }
        if (d < 0) {
            autoMoveRoomMain(false, 0.3f);
            return;
        }
    } else if (!m_atFreeAreaEnd && m_inPetsRoom) {
        // Only a rightward drag of at least c leaves the room; other releases centre it again.
        autoMoveRoomMain(!(d >= c), 0.3f);
        return;
    }
    const float s = static_cast<float>(t) / 1000.0f + 0.5f;
    // Equals 2 * d * (s - 1) / (s * s), so the sign turns at s = 1, a release after 500 ms. For d
    // = 100 and t = 200, s is 0.7 and v about -122, giving a flick of about 122 onward. A slower
    // release gives v the sign of d and ends here.
    const float v = 2 * d / s - 0.5f * (4 * d / (s * s));
    if (v * d > 0) return;
    // Cleared before checkIsFreeArea, which sets m_atFreeAreaEnd again when the flick reaches the
    // end.
    m_atFreeAreaEnd = false;
    m_inPetsRoom = false;
    const std::pair<float, float> flick = checkIsFreeArea(-v);
    engine::IntervalAction* move = engine::MoveBy::create(0.5f, engine::Vec2(flick.first, 0));
    if (flick.second == 0)
        runScroll(engine::EaseSineOut::create(move));
    else
        runScroll(engine::EaseBackOut::create(move));
}

std::pair<float, float> P051::checkIsFreeArea(float dx) {
    if (!m_background) return {dx, 0};
    const float x = m_background->getPositionX();
    // Tries the move, reads both markers and puts the background back, so the caller can still
    // animate from the old position.
    m_background->setPositionX(x + dx);
    const float left = worldX(kFreeLeft);
    const float right = worldX(kFreeRight);
    m_background->setPositionX(x);
    const float areaLeft = m_areaRect.getMinX();
    const float areaRight = m_areaRect.getMaxX();
    // If dx 300 would carry the left marker 80 past the area's left edge, the result is 220 with
    // an overshoot of -80. A non-zero overshoot makes the caller choose the back easing.
    if (left > areaLeft) return {dx - (left - areaLeft), -(left - areaLeft)};
    if (right < areaRight) {
        m_atFreeAreaEnd = true;
        m_inPetsRoom = false;
        return {dx + (areaRight - right), areaRight - right};
    }
    return {dx, 0};
}

// ---------------------------------------------------------------- doors

void P051::wireDoor(XFSkeletonAnimation* door, int tag) {
    door->setTag(tag);
    door->noClickMoveEffect();
    // Not swallowed: the house's own drag sees the same touch.
    door->setTouchSwallowsTouches(false);
    door->setOnTouchAble([this](engine::Node* n, XFTouchEvent* e) { return onGameIntoTouchAble(n, e); });
    door->setOnWillMoveTo([this](engine::Node* n, XFTouchEvent* e) { return onGameIntoWillMoveTo(n, e); });
    door->setOnTouchEnded([this](engine::Node* n, XFTouchEvent* e) { onGameIntoTouchEnded(n, e); });
    // Stops everything, so callers must start the idle animation after this call.
    door->stopAllAnimation();
}

void P051::initGameInto() {
    if (!m_sceneLayout) return;
    for (int i = 0; i < kDoorCount; ++i) {
        const GameNumber game = pet_table::kPets[i].number;
        XFSkeletonAnimation* door = m_sceneLayout->getSubSkeleton(numbered("ani_before_%03d", game));
        if (!door) continue;
        // The tag is the row index in the pet table, which getAniName later turns into a sound
        // group.
        wireDoor(door, i);
        door->playAnimation("aniIdle", false, 0);
        // Idle is played without looping, so each end comes here and draws the next animation:
        // about one time in ten the special one, otherwise idle again.
        door->setCompleteListener([this, door, i, game](int track, int) {
            if (track == 0) {
                if (randomFraction() <= 0.1) {
                    door->playAnimation("aniSpecial", false, 0);
                    // The animal keeps quiet until the entry is done and while the welcome line
                    // plays. For row 0 the sound is rabbit:rabbit_02.
                    if (m_entered && !Common::sound.isPlaying("narrator:girl_scene01")) {
                        const std::string animal = getAniName(i);
                        Common::sound.play(animal + ":" + animal + "_02");
                    }
                } else {
                    door->playAnimation("aniIdle", false, 0);
                }
            } else if (track == kClickTrack) {
                door->playAnimation("aniIdle", false, 0);
                runActionDelay(0.5f, [game] { Loading::gotoScene(game, nullptr, false); });
            }
        });
    }
}

void P051::initAlbumInto() {
    XFSkeletonAnimation* album = m_sceneLayout ? m_sceneLayout->getSubSkeleton(kAlbumDoor) : nullptr;
    if (!album) return;
    wireDoor(album, kAlbumTag);
    album->playAnimation("aniIdle", true, 0);
    album->setCompleteListener([this, album](int track, int) {
        // This idle loops by itself, so track 0 needs no handling.
        if (track != kClickTrack) return;
        album->playAnimation("aniIdle", true, 0);
        runActionDelay(0.5f, [] { Loading::gotoScene(game_number::kAlbum, nullptr, false); });
    });
}

bool P051::onGameIntoTouchAble(engine::Node*, XFTouchEvent*) {
    // Refused once a door was chosen, or a second tap could start another scene change during the
    // click animation and delay.
    if (m_doorOpening) return false;
    m_tapNotMoved = true;
    return true;
}

bool P051::onGameIntoWillMoveTo(engine::Node* node, XFTouchEvent* event) {
    if (event && event->isDragOut(30, 50, 10)) {
        // Cleared before the touch is ended, so that if this leads to onGameIntoTouchEnded it does
        // not count as a tap.
        m_tapNotMoved = false;
        if (XFBase* base = XFBase::convertToXFBase(node)) base->endThisTouch(event->touch);
    }
    return false;
}

void P051::onGameIntoTouchEnded(engine::Node* node, XFTouchEvent*) {
    auto* door = dynamic_cast<XFSkeletonAnimation*>(node);
    if (!m_tapNotMoved || !door || m_doorOpening) return;
    const int tag = door->getTag();
    // The album door's tag is a game number, not a table row, so it has no animal voice.
    if (tag != kAlbumTag) {
        const std::string animal = getAniName(tag);
        Common::sound.play(animal + ":" + animal + "_01");
    }
    Common::sound.play("Common:itemGrab");
    door->stopAllAnimation();
    m_doorOpening = true;
    // Lets the next visit open at this spot: init restores it and gotoGameScene clears it.
    if (m_background) GameSaveData::getInstance()->setIntoPos(m_background->getPosition());
    door->playAnimation("aniClick", false, kClickTrack);
}
