// PopGift: the gift-box dialog of the pet house. Three boxes, each with a price in hearts and a
// skin (drawn and saved by GameSaveData), or the all-got message once every gift is got. A tap on
// a box the player can pay for buys it: the hearts go and the gift becomes owned in one store
// transaction (HeartBalance::spend with GiftManager::gotOneGift as the grant), so a kill at any
// later instant loses neither; then a clone of the box leaves the dialog for the middle of the
// screen and the gift-fly function (the pet house's flight of the gift) runs. Too few hearts
// shows a one-button message and pays nothing; a tap that turned into a drag buys nothing.
// Relies on TQModalDialogEx, XFLayerJson ("game/json/giftPop.json"), XFSkeletonAnimation,
// PopDialog, GameSaveData, GiftManager, HeartBalance, the sound controller and XFUtils.
// GL thread only; delayed steps are actions on the dialog or the nodes involved.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "scene/dialogs/TQModalDialogEx.h"

class PopDialog;
class XFLayerJson;
class XFSkeletonAnimation;
class XFTouchEvent;

class PopGift : public TQModalDialogEx {
public:
    static constexpr const char* kLayoutFile = "game/json/giftPop.json";
    static constexpr int kBoxCount = 3;
    // Close kinds: the close button, a tap beside the panel, a purchase (stays popped).
    static constexpr int kCloseButton = -1;
    static constexpr int kCloseBeside = 0;
    static constexpr int kClosePurchase = -2;
    static constexpr int kScaleActionTag = 1;

    // Null when the layout cannot be built (one log line).
    static PopGift* create();
    PopGift();
    ~PopGift() override;

    using TQModalDialogEx::init;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    using TQModalDialogEx::show;
    virtual void show();
    void close(int kind) override;

    // Fills the three boxes from the saved prices and skins, or shows the all-got message.
    void updateData();
    void setGiftFlyCallback(const std::function<void()>& callback) { m_giftFly = callback; }
    void setUpdateHeartCallback(const std::function<void()>& callback) { m_updateHeart = callback; }
    // The bought box's flight out of the dialog (the purchase has been paid).
    void gotGift(XFSkeletonAnimation* box);

    bool onBoxTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onBoxWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onBoxTouchEnded(engine::Node* node, XFTouchEvent* event);
    void onCloseBtnClicked(engine::Node* node, XFTouchEvent* event);
    void onBgClicked(engine::Node* node, XFTouchEvent* event);

    // The clone that flies and opens (null when none) and its back, which follows it.
    XFSkeletonAnimation* getBox() const { return m_box; }
    void setBox(XFSkeletonAnimation* box) { m_box = box; }
    XFSkeletonAnimation* getBoxBack() const { return m_boxBack; }
    void setBoxBack(XFSkeletonAnimation* back) { m_boxBack = back; }
    bool getNoMove() const { return m_noMove; }
    void setNoMove(bool on) { m_noMove = on; }
    bool getisPop() const { return m_isPop; }
    void setisPop(bool on) { m_isPop = on; }
    bool getCanTouch() const { return m_canTouch; }
    bool isAllGot() const { return m_allGot; }
    // The gift the last purchase bought and owns (0 before any): the flight shows this one.
    int getBoughtGiftId() const { return m_boughtGiftId; }
    XFLayerJson* getLayout() const { return m_layout; }
    PopDialog* getNotEnoughDialog() const { return m_notEnough; }

private:
    XFSkeletonAnimation* m_box = nullptr;
    XFSkeletonAnimation* m_boxBack = nullptr;
    bool m_noMove = false;
    bool m_isPop = false;
    bool m_canTouch = false;
    bool m_moved = false;
    bool m_allGot = false;
    int m_boughtGiftId = 0;
    XFLayerJson* m_layout = nullptr;  // the content, kept by the dialog
    std::function<void()> m_giftFly;
    std::function<void()> m_updateHeart;
    PopDialog* m_notEnough = nullptr;  // a child of this dialog
};
