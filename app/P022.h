// P022: the photo album scene (game number 8, layout "game/json/p022_album.json"). The photos the
// player kept from the photo strips lie scattered in a drawer that slides in from the right; a
// photo dragged onto the book's pages stays there with its place, turn and size, one dragged
// into the trash is deleted, one dropped back on the drawer returns to it. Photos on the pages
// can be moved, turned and pinched, or thrown away as well. A full book (six photos) refuses new
// ones with the "aniTips" hint; an album without any photo opens its tip dialog.
// Relies on scene/base (PBase), scene/dialogs (PopAlbum), scene/utils (GameUtils), the game
// state's album lists and page transforms (GameSaveData), the photo files of the temporary
// folder and XFUtils's screenshot helpers. GL thread only.
//
// Photo files: drawer photos are "<temp>save_<number>.png", page photos "<temp>show_<slot>.png".
// An entry whose file is missing when the album is built is taken out of its list (as trashing
// it would) with one log line, so it never holds a slot with a blank photo.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "scene/base/PBase.h"

class PopAlbum;
class XFButton;

class P022 : public PBase {
public:
    // The trash takes a photo whose world position lies within this distance of its opening.
    static constexpr float kTrashDistance = 150.0f;
    // How far the drawer slides to the left when it opens.
    static constexpr float kDrawerTravel = 300.0f;
    // A full book keeps photo touches away while its hint plays.
    static constexpr float kTipsBusySeconds = 2.0f;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    static P022* create();

    P022();
    ~P022() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    GameNumber getGameNumber() override { return game_number::kAlbum; }

    void initSavedLayer();
    void initShowLayer();
    // Pressed look off, twist and pinch on (zoom limits 0.8 to 1.0) and the page photo handlers.
    void registerShowImageTouching(XFLayer* photo);

    // ---- the drawer
    void boxLayerRunInAction();
    void boxLayerRunOutAction();
    void onBoxBtnClicked(engine::Node* node, XFTouchEvent* event);

    // ---- drawer photos
    bool onSaveImageTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSaveImageWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSaveImageTouchEnded(engine::Node* node, XFTouchEvent* event);

    // ---- page photos
    bool onShowImageTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onShowImageWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onShowImageTouchEnded(engine::Node* node, XFTouchEvent* event);

    // The narrator's album line every 15 to 30 s, for as long as the scene runs.
    void playRandomInEffect();

    // ---- read access for tests
    XFLayer* getDrawer() const { return m_drawer; }
    XFLayer* getSavedLayer() const { return m_savedLayer; }
    XFLayer* getTrash() const { return m_trash; }
    XFSprite* getTrashFront() const { return m_trashFront; }
    XFLayer* getBookArea() const { return m_bookArea; }
    XFLayer* getBoxArea() const { return m_boxArea; }
    PopAlbum* getTipDialog() const { return m_tipDialog; }
    int getSavedCount() const { return m_savedCount; }
    int getShownCount() const { return m_shownCount; }
    bool isTipsBusy() const { return m_tipsBusy; }
    bool isTrashHover() const { return m_trashHover; }
    bool isDrawerMoving() const { return m_drawerMoving; }

private:
    // A clone of the layout's photo template, or null.
    XFLayer* clonePhotoTemplate(engine::Node* parent);
    // The trash grows while a dragged photo (its world position given) hovers within
    // kTrashDistance of its opening and shrinks back when it leaves.
    void updateTrashHover(const engine::Vec2& world);
    void resetTrashScale();
    // The photo moves into the trash, shrinks, turns and jumps into its opening in 0.2 s; `done`
    // runs 0.2 s later.
    void throwIntoTrash(engine::Node* photo, std::function<void()> done);
    // A drawer photo that did not find a place: back at its place at once, its proxy fades out.
    void returnToDrawer(XFLayer* photo, engine::Node* proxy);
    void placeOnPage(XFLayer* photo, engine::Node* proxy, const std::string& slot);
    void playBookFullTips();
    void openDrawerAfterEntering();

    XFLayer* m_drawer = nullptr;
    XFButton* m_drawerButton = nullptr;
    PopAlbum* m_tipDialog = nullptr;
    XFLayer* m_bookArea = nullptr;
    XFLayer* m_boxArea = nullptr;
    XFLayer* m_savedLayer = nullptr;
    bool m_trashHover = false;
    XFLayer* m_trash = nullptr;
    XFSprite* m_trashFront = nullptr;
    float m_trashScale = 1.0f;
    int m_zCounter = 0;
    bool m_tipsBusy = false;
    engine::Vec2 m_grabOffset;
    int m_shownCount = 0;
    int m_savedCount = 0;
    bool m_drawerMoving = false;
};
