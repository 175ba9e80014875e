// Guest: a customer character who walks, sits, eats, drinks and reacts, with a second "front"
// guest (the parts that must cover food and cups) that follows it and plays the same animations,
// voice lines numbered per character, and thought and tip bubbles.
// Relies on Model, ThinkBubble, XFSkeletonAnimation, GameUtils (sounds that skip a key still
// playing) and the sound controller. GL thread only.
//
// Ownership: the guest holds a reference to its front guest; when the guest is destroyed the
// front stops following, leaves its parent and is released.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "spare/Model.h"

class XFSprite;
namespace engine {
class TrackEntry;
}

class Guest : public Model {
public:
    static constexpr int kVoiceEat = 11;
    static constexpr int kVoiceHello = 12;
    static constexpr int kVoiceEnd = 13;

    // The bare skeleton character of the model (the second skeleton, invisible, when front is
    // set). Autoreleased; null on failure.
    static Guest* create(int modelNumber, bool front);
    ~Guest() override;

    // "Npc" + the model number in two digits (model 10 uses 04) + ":" + the voice in three.
    static std::string voiceKey(int modelNumber, int voice);

    // Holds `front` (null allowed), clears its cup slot and makes it follow this guest.
    void setSKFront(Guest* front);
    Guest* getSKFront() const { return m_front.get(); }
    bool isFront() const { return m_isFront; }
    void clearDrink();

    // Each answers the seconds of the first animation it plays (playAnimationEat: twice
    // "aniEating"); 0 when the skeleton lacks it.
    float playAnimationReadySit();
    float playAnimationHappySit();
    float playAnimationIdleSit();
    float playAnimationSit();
    float playAnimationEat(bool second);
    float playAnimationDrink(bool second, XFSprite* cup);
    float playAnimationScore();
    float playAnimationScoreEnd();
    float playAnimationWalk();
    float playAnimationHappy();
    float playAnimationHello(bool withVoice);
    // Model 3 only.
    void playAnimationWalkBack();
    void playAnimationIdle();

    void playAnimationSound(int voice);
    void stopAnimationSound(int voice);
    void stopAllAnimationSound();
    void addAnimationName(const std::string& name, bool loop);
    float getAnimationDuration(const std::string& name) const;

    // A thought bubble of `kind` at the world point, keeping its size on a scaled or mirrored
    // guest. Nothing for a front guest.
    void creatThinkBubble(const engine::Vec2& worldPoint, int kind);
    // A seat bubble at the last bubble position, replacing the previous tip bubble.
    void createTipBubble();
    void showBubble();
    void hideBubble();
    void setThinkBubbleType(int kind);
    void setThinkBubbleTag(int tag);
    ThinkBubble* getBubble() const { return m_guestBubble.get(); }
    ThinkBubble* getTipBubble() const { return m_tipBubble.get(); }
    void removeBubble();
    void doThinkBubbleClickAction();

    void setHaveStory(bool on) { m_haveStory = on; }
    bool isHaveStory() const { return m_haveStory; }
    void setShownStory() { m_shownStory = true; }
    bool isShownStory() const { return m_shownStory; }
    void setIsEnd(bool on) { m_isEnd = on; }
    bool getIsEnd() const { return m_isEnd; }
    void setFoodType(int type) { m_foodType = type; }
    int getFoodType() const { return m_foodType; }

private:
    // What the front guest does with one animation call.
    enum class FrontLook { Node, Skeleton, Hidden, SkeletonHidden };
    float firstThen(const char* first, bool loop, std::initializer_list<const char*> then, const char* last,
                    FrontLook look);
    void applyFront(FrontLook look);
    engine::TrackEntry* queueOn(XFSkeletonAnimation* skeleton, const char* first, bool loop,
                                std::initializer_list<const char*> then, const char* last);
    ThinkBubble* makeCompensatedBubble(int kind, const engine::Vec2& position, bool positionIsWorld);

    bool m_haveStory = false;
    bool m_shownStory = false;
    bool m_isEnd = false;
    bool m_isFront = false;
    engine::RefPtr<Guest> m_front;
    int m_foodType = 0;
    engine::RefPtr<ThinkBubble> m_guestBubble;
    engine::Vec2 m_bubblePosition;
    bool m_eatVoicePending = false;
};
