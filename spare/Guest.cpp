/*
 * Plays the guest's animations and, where its front guest is to be seen, queues the same ones on
 * the front so that both stay in step. Most play methods are one call to firstThen, which queues
 * on the guest, sets the front's visibility, queues on the front and returns the first animation's
 * length. Eating and drinking do these steps themselves because they also attach voices or a cup
 * picture. Thought and tip bubbles are children of the guest and share the last remembered bubble
 * position.
 */
#include "spare/Guest.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/skeleton/Animation.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"

namespace {
const char* const kCupSlot = "p070_001";
const char* const kSitKey = "P000:014";
const char* const kDrinkKey = "P103:010";
constexpr float kDrinkSoundDelay = 0.8f;
constexpr int kWalkBackModel = 3;
}  // namespace

Guest* Guest::create(int modelNumber, bool front) {
    auto* guest = new Guest();
    // On failure the object has not been handed to the autorelease pool yet, so a plain delete is
    // right here.
    if (!guest->Model::init(modelNumber, front)) {
        delete guest;
        return nullptr;
    }
    guest->m_isFront = front;
    guest->autorelease();
    return guest;
}

Guest::~Guest() {
    if (m_front) {
        // The front follows this guest, so the link is cut before the guest goes. The reference in
        // m_front keeps the front alive through removeFromParent until it is cleared.
        m_front->followNode(nullptr);
        m_front->removeFromParent();
        m_front = nullptr;
    }
}

std::string Guest::voiceKey(int modelNumber, int voice) {
    char key[32];
    // Model 3 with voice 12 gives "Npc03:012"; model 10 shares the voices of model 4, so voice 11
    // gives "Npc04:011".
    std::snprintf(key, sizeof key, "Npc%02d:%03d", modelNumber == 10 ? 4 : modelNumber, voice);
    return key;
}

void Guest::setSKFront(Guest* front) {
    // A replaced front stops following but is not taken from its parent. Passing the current front
    // again skips this step.
    if (m_front && m_front.get() != front) m_front->followNode(nullptr);
    m_front = front;
    if (!front) return;
    if (XFSkeletonAnimation* skeleton = front->getSkeleton()) skeleton->clearSlotTexture(kCupSlot);
    front->followNode(this, engine::Vec2(0, 0), true, true);
}

void Guest::clearDrink() {
    if (m_front && m_front->getSkeleton()) m_front->getSkeleton()->clearSlotTexture(kCupSlot);
}

// Starts `first` on track 0, queues the `then` names once each and `last` as a loop. The entry
// returned is that of the final `then` name, or of `first` when there are none, and not that of
// `last`. Callers use it to act when the ending starts: for aniEating, aniEating,
// aniEating_end_01, aniIdle_sit it is the entry of aniEating_end_01.
engine::TrackEntry* Guest::queueOn(XFSkeletonAnimation* skeleton, const char* first, bool loop,
                                   std::initializer_list<const char*> then, const char* last) {
    if (!skeleton) return nullptr;
    engine::TrackEntry* entry = skeleton->playAnimation(first, loop, 0);
    for (const char* name : then) entry = skeleton->addAnimation(name, false, 0, 0);
    if (last) skeleton->addAnimation(last, true, 0, 0);
    return entry;
}

// The front node and its skeleton have separate visibility flags, and each look sets just one of
// them. Skeleton therefore does not show a front whose node was hidden by Hidden, and Node does
// not undo SkeletonHidden.
void Guest::applyFront(FrontLook look) {
    if (!m_front) return;
    switch (look) {
        case FrontLook::Node:
            m_front->setVisible(true);
            break;
        case FrontLook::Hidden:
            m_front->setVisible(false);
            break;
        case FrontLook::Skeleton:
            if (m_front->getSkeleton()) m_front->getSkeleton()->setVisible(true);
            break;
        case FrontLook::SkeletonHidden:
            if (m_front->getSkeleton()) m_front->getSkeleton()->setVisible(false);
            break;
    }
}

float Guest::firstThen(const char* first, bool loop, std::initializer_list<const char*> then, const char* last,
                       FrontLook look) {
    queueOn(m_skeleton, first, loop, then, last);
    applyFront(look);
    // For the two hiding looks the front's queue is left as it was; nothing new is played on it.
    if (m_front && (look == FrontLook::Node || look == FrontLook::Skeleton))
        queueOn(m_front->getSkeleton(), first, loop, then, last);
    return getAnimationDuration(first);
}

float Guest::playAnimationReadySit() { return firstThen("aniReady_sit", true, {}, nullptr, FrontLook::Skeleton); }

float Guest::playAnimationHappySit() { return firstThen("aniHappy_sit", false, {}, "aniIdle_sit", FrontLook::Node); }

float Guest::playAnimationIdleSit() { return firstThen("aniIdle_sit", true, {}, nullptr, FrontLook::Skeleton); }

float Guest::playAnimationSit() {
    Common::sound.play(kSitKey);
    return firstThen("aniSit", false, {}, "aniIdle_sit", FrontLook::Node);
}

float Guest::playAnimationEat(bool second) {
    const char* end = second ? "aniEating_end_02" : "aniEating_end_01";
    engine::TrackEntry* endEntry = queueOn(m_skeleton, "aniEating", false, {"aniEating", end}, "aniIdle_sit");
    applyFront(FrontLook::Node);
    if (m_front) queueOn(m_front->getSkeleton(), "aniEating", false, {"aniEating", end}, "aniIdle_sit");
    if (m_skeleton) {
        // Armed anew by each call. "aniEating" is played twice, so without the flag an event in
        // both rounds would start the voice twice.
        m_eatVoicePending = true;
        // Voice 11 at the first "k" of the eating; the listener stays but acts only once.
        m_skeleton->setEventListener([this](int, const engine::SkeletonEvent* event) {
            if (!m_eatVoicePending || !event || !event->data || event->data->name != "k") return;
            m_eatVoicePending = false;
            playAnimationSound(kVoiceEat);
        });
        if (endEntry) m_skeleton->setTrackStartListener(endEntry, [this](int) { playAnimationSound(kVoiceEnd); });
    }
    // The time until the ending starts, not until the guest is idle again: an "aniEating" of 1.5
    // seconds gives 3, with the ending left out.
    return 2 * getAnimationDuration("aniEating");
}

float Guest::playAnimationDrink(bool second, XFSprite* cup) {
    const char* end = second ? "aniEating_end_02" : "aniEating_end_01";
    engine::TrackEntry* endEntry = queueOn(m_skeleton, "aniDrink", false, {end}, "aniIdle_sit");
    if (m_front && m_front->getSkeleton()) {
        XFSkeletonAnimation* frontSkeleton = m_front->getSkeleton();
        frontSkeleton->update(0);
        // The cup is drawn on the front guest, in the slot that setSKFront and clearDrink empty.
        // Without a cup or its texture the slot keeps what it had, and the animation still plays.
        if (cup && cup->getTexture()) frontSkeleton->setSlotTexture(kCupSlot, cup->getTexture());
        applyFront(FrontLook::Node);
        queueOn(frontSkeleton, "aniDrink", false, {end}, "aniIdle_sit");
    }
    if (m_skeleton && endEntry)
        m_skeleton->setTrackStartListener(endEntry, [this](int) { playAnimationSound(kVoiceEnd); });
    // Waits 0.8 seconds after the start of the animation. The action captures nothing of the guest
    // or the cup.
    runActionDelay(kDrinkSoundDelay, [] { GameUtils::playSound(kDrinkKey); });
    return getAnimationDuration("aniDrink");
}

float Guest::playAnimationScore() { return firstThen("aniScore", false, {}, nullptr, FrontLook::Node); }

float Guest::playAnimationScoreEnd() { return firstThen("aniScore_end", false, {}, "aniIdle_sit", FrontLook::Node); }

float Guest::playAnimationWalk() { return firstThen("aniWalk", true, {}, nullptr, FrontLook::Hidden); }

float Guest::playAnimationHappy() { return firstThen("aniHappy", false, {}, "aniIdle", FrontLook::Hidden); }

float Guest::playAnimationHello(bool withVoice) {
    if (withVoice) playAnimationSound(kVoiceHello);
    return firstThen("aniHello", false, {}, "aniIdle", FrontLook::Hidden);
}

void Guest::playAnimationWalkBack() {
    // Other models return here and go on with whatever they were playing.
    if (m_modelNumber != kWalkBackModel) return;
    firstThen("aniWalk_back", true, {}, nullptr, FrontLook::Hidden);
}

void Guest::playAnimationIdle() { firstThen("aniIdle", true, {}, nullptr, FrontLook::SkeletonHidden); }

void Guest::playAnimationSound(int voice) {
    engine::logf(engine::kLogDebug, "XFUtils", "playAnimationSound key = %d", voice);
    Common::sound.play(voiceKey(m_modelNumber, voice));
}

void Guest::stopAnimationSound(int voice) { Common::sound.stop(voiceKey(m_modelNumber, voice)); }

void Guest::stopAllAnimationSound() {
    for (int voice : {kVoiceEat, kVoiceHello, kVoiceEnd}) stopAnimationSound(voice);
    // The drinking sound is stopped apart from the loop because its key is fixed and does not
    // depend on the model number.
    Common::sound.stop(kDrinkKey);
}

void Guest::addAnimationName(const std::string& name, bool loop) {
    if (m_skeleton) m_skeleton->addAnimation(name, loop, 0, 0);
}

float Guest::getAnimationDuration(const std::string& name) const {
    const engine::Animation* animation = m_skeleton ? m_skeleton->getAnimation(name) : nullptr;
    return animation ? animation->duration() : 0.0f;
}

ThinkBubble* Guest::makeCompensatedBubble(int kind, const engine::Vec2& position, bool positionIsWorld) {
    if (m_skeleton) m_skeleton->update(0);
    ThinkBubble* bubble = ThinkBubble::create(kind, 1.0f);
    if (!bubble) return nullptr;
    // Added before it is placed, since a world position can be turned into the guest's own space
    // only once the bubble has its parent.
    addChild(bubble);
    if (positionIsWorld) {
        bubble->setPositionWorld(position);
    } else {
        bubble->setPosition(position);
    }
    // The bubble keeps its size on a scaled guest and reads normally on a mirrored one.
    if (getScaleX() != 0) bubble->setScaleX(1.0f / getScaleX());
    // A guest scaled (-0.5, 0.5) gives the bubble (-2, 2), which comes to (1, 1) on screen if
    // nothing above the guest is scaled. Only x keeps the sign, so only horizontal mirroring is
    // cancelled. A scale of 0 is skipped to avoid dividing by it.
    if (getScaleY() != 0) bubble->setScaleY(std::fabs(1.0f / getScaleY()));
    return bubble;
}

void Guest::creatThinkBubble(const engine::Vec2& worldPoint, int kind) {
    if (m_isFront) return;
    ThinkBubble* bubble = makeCompensatedBubble(kind, worldPoint, true);
    if (!bubble) return;
    m_guestBubble = bubble;
    // Kept in the guest's own space, so a later tip bubble lands at the same place on the guest
    // even if the guest has moved since.
    m_bubblePosition = bubble->getPosition();
}

void Guest::createTipBubble() {
    if (m_isFront) return;
    // The old tip leaves the guest before the new one is made, so there is at most one. The
    // thought bubble is not touched.
    if (m_tipBubble) m_tipBubble->removeFromParent();
    m_tipBubble = makeCompensatedBubble(ThinkBubble::kKindSeat, m_bubblePosition, false);
    if (m_tipBubble) m_tipBubble->showBubble();
}

void Guest::showBubble() {
    if (m_guestBubble) m_guestBubble->showBubble();
}

void Guest::hideBubble() {
    if (m_guestBubble) m_guestBubble->hideBubble();
}

void Guest::setThinkBubbleType(int kind) {
    if (m_guestBubble) m_guestBubble->changeBubble(kind);
}

void Guest::setThinkBubbleTag(int tag) {
    if (m_guestBubble) m_guestBubble->setTag(tag);
}

void Guest::removeBubble() {
    if (m_guestBubble) m_guestBubble->removeFromParent();
    // Once this is null, the show, hide, type and tag calls do nothing. m_bubblePosition survives,
    // so createTipBubble can still use it.
    m_guestBubble = nullptr;
}

void Guest::doThinkBubbleClickAction() {
    // The thought bubble comes first: while one is held, the tip bubble gets no click, even if the
    // thought bubble is hidden.
    if (m_guestBubble) {
        m_guestBubble->doThinkBubbleClickAction();
    } else if (m_tipBubble) {
        m_tipBubble->doThinkBubbleClickAction();
    }
}
