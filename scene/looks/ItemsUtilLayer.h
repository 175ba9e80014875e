// ItemsUtilLayer: the dress-up wardrobe at the end of every grooming scene. Four category boxes
// at the left edge; tapping one opens it into a scrolling list of the category's clothes, read
// from the clothes catalogue (AnimalCloth) and the saved per-item codes "lockType_p%03d_%02d".
// An item goes on the pet when it is dragged out of the list onto the pet or tapped; an item
// whose code is 10 or more costs that many hearts and is sold through a confirmation dialog
// (PopDialog) whose "yes" pays through the heart balance (HeartBalance). How an item looks on the pet is the
// scene's business: the wardrobe hands every choice to the scene through two callbacks and keeps
// only its own list state (the chosen item of each category).
// Relies on the layout "game/json/ItemsLayer_json.json" (XFLayerJson), XFBase touch callbacks,
// the clothes catalogue, GameSaveData's list helpers, HeartBalance (one store transaction per
// purchase), the sound controller, the message table, PopDialog and GameUtils. GL thread
// only.
//
// Saved codes are read leniently: a saved list shorter than the catalogue row is completed from
// the row's codes, an entry that is not a whole number reads as the catalogue's code, and entries
// past the row are ignored but kept when the list is written again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "services/HeartBalance.h"

namespace engine {
class ClippingNode;
class Node;
}  // namespace engine

class AnimalCloth;
class PopDialog;
class XFLayerJson;

class ItemsUtilLayer : public XFLayer {
public:
    // Asked when a dragged or tapped item cell is released: true when the cell lies on the pet,
    // after the scene has put the item (category = the cell's user tag, index = its tag) on.
    using DropTest = std::function<bool(engine::Node*, XFTouchEvent*)>;
    // Puts the tapped free item (category = user tag, index = tag) on the pet.
    using ClickHandler = std::function<void(engine::Node*, XFTouchEvent*)>;
    // Stands in for the purchase dialog (tests): `buttons` 0 offers "ok" only, any other value
    // "yes" and "no"; `icon` "" shows no icon; a price below 10 shows no badge. `sure` is what
    // "yes" runs; "no" and "ok" only close. It may call `sure` later.
    using PurchaseDialog = std::function<void(int buttons, const std::string& text, const std::string& icon, int price,
                                              const std::function<void()>& sure)>;

    // Action tags.
    static constexpr int kIconScaleTag = 1;
    static constexpr int kListBounceTag = 20170301;
    // A code of at least this many hearts is a price; every smaller code is a free item.
    static constexpr int kMinPrice = 10;

    // Allocates and initialises the wardrobe for the scene node (not retained; the scene owns
    // the wardrobe) and game number 1 to 6. Autoreleased, or null when the layer or its layout
    // cannot be made (one log line).
    static ItemsUtilLayer* create(engine::Node* scene, int gameNumber);
    virtual bool init(engine::Node* scene, int gameNumber);

    void setItemIsMoveRight(DropTest test) { m_dropTest = std::move(test); }
    void setItemClicked(ClickHandler handler) { m_clickHandler = std::move(handler); }
    // Replaces the PopDialog that confirms purchases by `dialog`; an empty function restores it.
    void setPurchaseDialog(PurchaseDialog dialog) { m_purchaseDialog = std::move(dialog); }
    // Run after a purchase has changed "heartNum", so that the heart board shows it; a scene
    // node that is a PBase has its board refreshed (updateHeartCallBack(0)) without it.
    void setOnHeartsChanged(std::function<void()> callback) { m_onHeartsChanged = std::move(callback); }

    // Slides the panel in (0.3 s) and enables it.
    void layerRunInAction();
    // Disables the panel and slides it off the left edge (0.3 s).
    void layerRunOutAction();
    // Drops both scene callbacks.
    void resetLayer();

    // Opens category 1 to 4 (what a touch ending on its box does); nothing while busy or when it
    // is already open.
    void openCategory(int category);
    // Closes the open box; nothing while busy or when no box is open.
    void resumeBox();
    // Refills the list for the current category.
    void updateLayer();
    // Marks the chosen cells: a chosen cell shows only its background and is disabled.
    void updateLayerItem();
    // Offers the cell's item for `price` hearts, or says that the hearts do not suffice. The
    // PopDialog is made on first use, added to the scene node at z 999998 and kept; later offers
    // refill and show it again. Its "yes" pays through buyItem(). Nothing is shown when the
    // dialog cannot be made (one log line).
    void popDialog(engine::Node* cell, int price);
    // The purchase dialog, once made (null before the first offer or with a stand-in).
    PopDialog* getPopDialog() const { return m_popDialog.get(); }

    // ---- state
    int getGameNumber() const { return m_gameNumber; }
    // 0 while no box is open, else 1 to 4.
    int getCurrentCategory() const { return m_category; }
    bool isBusy() const { return m_busy; }
    // The chosen item of category 1 to 4 (0, the undo cell, at creation); 0 outside 1 to 4.
    int getChosenItem(int category) const;
    XFLayerJson* getLayout() const { return m_layout.get(); }
    // The node holding the item cells of the open category (cell tag = item index).
    engine::Node* getListContent() const { return m_listContent.get(); }
    float getScrollUpperBound() const { return m_scrollUpper; }

    // ---- saved codes
    // The codes of the category's items, one per catalogue item (see the reading rule above);
    // empty when the catalogue has no such row.
    static std::vector<std::string> getItemCodes(int gameNumber, int category);
    // The integer a code stands for; 0 for text that is not a whole number.
    static int codeValue(const std::string& code);
    // The clothes choices (entry c - 1 the item number of category c) with "0" in every category
    // whose chosen item is still unpaid, so that an item only tried on is never saved as worn.
    // Every scene passes its choices through this before writing them to the game state (the
    // kit's GroomingScene::clothesToSave).
    static std::vector<std::string> removeUnpaidClothes(int gameNumber, std::vector<std::string> choices);
    // Sells item `cellTag` (1-based) of the category for `price` hearts in one store transaction:
    // the hearts (HeartBalance::spend, with its spending mark), the item's code "0" in its saved
    // list and the "getClothByHeart" count (its new value in `bought` when paid) land together
    // or not at all. kFailed also when the catalogue has no such item.
    static HeartBalance::Spend buyItem(int gameNumber, int category, int cellTag, int price, int* bought);

protected:
    ItemsUtilLayer() = default;

private:
    // Item cell callbacks.
    bool onItemTouchAble(engine::Node* cell, XFTouchEvent* event);
    bool onItemWillMoveTo(engine::Node* cell, XFTouchEvent* event);
    void onItemTouchEnded(engine::Node* cell, XFTouchEvent* event);
    // List window callbacks.
    bool onListTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onListWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onListTouchEnded(engine::Node* node, XFTouchEvent* event);

    void scrollLayerRunInAction();
    float scrollLayerRunOutAction();
    void beginItemDrag(engine::Node* cell);
    void applyChoice(engine::Node* cell);
    void returnCell(engine::Node* cell);
    void pay();
    // Writes "0" as the code of the cell's item into the saved list of the current category;
    // false when the catalogue has no such item.
    bool resetLockType(int cellTag);
    static bool unlockItem(int gameNumber, int category, int cellTag);
    void showBoxIcon(XFSprite* sprite, const std::string& file);
    XFSprite* cellSprite(engine::Node* cell, const char* name) const;
    void playSound(const char* key);

    engine::Node* m_scene = nullptr;
    engine::RefPtr<PopDialog> m_popDialog;
    engine::RefPtr<XFLayerJson> m_layout;
    engine::RefPtr<XFLayer> m_detailLayer;
    engine::RefPtr<XFLayer> m_scrollBgLayer;
    engine::RefPtr<engine::ClippingNode> m_clipper;
    engine::RefPtr<XFLayer> m_panel;
    engine::RefPtr<XFSprite> m_listContent;
    float m_scrollUpper = 0;
    float m_scrollLower = 0;
    engine::RefPtr<XFSprite> m_openBoxDown;
    engine::RefPtr<XFSprite> m_openBoxUp;
    engine::RefPtr<XFSprite> m_openBoxBack;
    DropTest m_dropTest;
    ClickHandler m_clickHandler;
    PurchaseDialog m_purchaseDialog;
    std::function<void()> m_onHeartsChanged;
    int m_chosen[4] = {0, 0, 0, 0};
    int m_gameNumber = 0;
    int m_category = 0;
    bool m_busy = false;
    engine::Vec2 m_lastListTouch;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_grabSoundPlayed = false;
    // The purchase on offer: price and cell (the balance is read again when it is paid).
    int m_pendingPrice = 0;
    engine::RefPtr<engine::Node> m_pendingCell;
};
