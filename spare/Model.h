// Model: an on-screen character: one skeleton facing left or right, picked by a model number from
// fixed path tables (layout files for the full characters 0 to 6, skeleton files for the girl and
// the boy, 8 and 9, and for the bare skeleton characters), an optional ground shadow, an optional
// thought bubble, taps on the skeleton reported to a click callback, and named animations played
// a number of times before going back to idle. The base of Chef and Guest.
// Relies on XFLayer, XFLayerJson, XFSkeletonAnimation, XFSprite and ThinkBubble. GL thread only.
//
// Model numbers outside a table's valid rows make the initialisation fail (create answers null,
// one log line) instead of reading past the table.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"
#include "spare/ThinkBubble.h"

class XFLayerJson;
class XFSkeletonAnimation;
class XFSprite;
class XFTouchEvent;

class Model : public XFLayer {
public:
    static constexpr int kGirl = 8;
    static constexpr int kBoy = 9;
    using ChefClickCallback = std::function<void(int)>;

    // The full character (layout models 0 to 6, skeleton models 8 and 9); null when the number
    // is not one of them or a file cannot be read. Autoreleased.
    static Model* create(int modelNumber);
    // A bare skeleton character (0 to 10; with second, the second skeleton of 0 to 7 and 10,
    // and the character starts invisible). Autoreleased; null as above.
    static Model* create(int modelNumber, bool second);
    bool init(int modelNumber);
    bool init(int modelNumber, bool second);

    // The path tables: main and second skeleton (".json" paths; "" when the row has none, or for
    // a number outside the table) and the layout file of the layout models.
    static std::string skeletonFile(int modelNumber, bool second);
    static std::string layoutFile(int modelNumber);

    virtual const std::string& getModelName() const { return m_modelName; }
    virtual void setModelName(const std::string& name) { m_modelName = name; }
    virtual XFSkeletonAnimation* getSkeleton() const { return m_skeleton; }
    virtual void setSkeleton(XFSkeletonAnimation* skeleton) { m_skeleton = skeleton; }
    virtual int getModelNO() const { return m_modelNumber; }
    virtual void setModelNO(int number) { m_modelNumber = number; }
    virtual bool getIsLeft() const { return m_isLeft; }
    virtual void setIsLeft(bool left) { m_isLeft = left; }
    // A node the owner associates with the character (not retained).
    virtual engine::Node* getOwned() const { return m_owned; }
    virtual void setOwned(engine::Node* node) { m_owned = node; }

    void setToLeft();
    void setToRight();
    void turnSide();
    // "aniIdle" looping on track 0 when the skeleton has it.
    void playAniIdle();
    // Plays the animation looping on track 1 and goes back to idle when it has completed `times`
    // loops; a skeleton without the animation keeps its current one.
    void playAnimateByName(const std::string& name, int times);
    void showShadow();
    void hideShadow();
    XFSprite* getShadow() const { return m_shadow; }
    XFLayerJson* getLayout() const { return m_layout; }

    ThinkBubble* getBubble() const { return m_bubble.get(); }
    void removeBubble();
    // A seat bubble at the layout node "bubble_stand_pos".
    void showStandBubble();
    // A mirrored face bubble at "bubble_sit_pos", shown or hidden.
    void showHappyBubble(bool visible);
    // A face bubble on the skeleton at `node`'s place, scaled by 1 / scale.
    void showFaceBubble(engine::Node* node, float scale);
    void setChefClickCallBack(ChefClickCallback callback) { m_chefClick = std::move(callback); }
    // Receives the bubble's kind after a bubble click; nothing here.
    virtual void pSceneDoAction(int kind);

    // Touch handlers of the skeleton's framework part.
    bool onSkeletonTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSkeletonWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSkeletonTouchEnded(engine::Node* node, XFTouchEvent* event);
    void skeletonClicked();
    void onThinkBubbleClicked(engine::Node* node, XFTouchEvent* event);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

protected:
    bool initSkeletonModel(int modelNumber);
    bool initLayoutModel(int modelNumber);
    void attachTouchHandlers();
    // Removes any bubble, then a new one of kind at factor with the click callback; null on failure.
    ThinkBubble* replaceBubble(int kind, float factor);
    void placeAtLayoutNode(ThinkBubble* bubble, const char* nodeName);

    XFLayerJson* m_layout = nullptr;  // child
    std::string m_modelName;
    XFSkeletonAnimation* m_skeleton = nullptr;  // child (of the layout for layout models)
    engine::RefPtr<ThinkBubble> m_bubble;
    engine::Vec2 m_touchDownPoint;
    ChefClickCallback m_chefClick;
    int m_modelNumber = 0;
    bool m_isLeft = false;
    engine::Node* m_owned = nullptr;
    XFSprite* m_shadow = nullptr;  // child
    // The guest's tip bubble; untouched here.
    engine::RefPtr<ThinkBubble> m_tipBubble;
    int m_completedLoops = 0;
};
