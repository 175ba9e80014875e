// P051: the pet house (game number 13, layout "game/json/p051_scene.json"), the game's hub. One
// wide background ("bg") scrolls left and right: its left part is a free area with six doors
// into the grooming scenes and the album door, its right part is the pets' room. A drag moves the
// background within its rest limits plus a margin; a release springs back past a limit, snaps
// into or out of the pets' room at the free area's end, or flicks on. A tap on a door plays its
// click animation and then switches to the scene behind it; one door opens per visit.
// Three ways in: fresh (animated snap to room 2 and the welcome line), back from a finished
// grooming scene (the pets' room), and back through a door (where the background stood).
// Relies on PBase (work area, layout, popup menu, heart board), XFSkeletonAnimation, XFTouchEvent,
// GameSaveData (door position, finished flag), Loading, XFUtils and the sound controller.
// GL thread only; every delayed call is an action on the scene or a node and dies with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/base/P051Flags.h"
#include "scene/base/PBase.h"
#include "services/PetTable.h"

class PopGift;
class XFLayer;
class XFSkeletonAnimation;

class P051 : public PBase, public P051Flags {
public:
    static constexpr const char* kLayoutFile = "game/json/p051_scene.json";
    // The room indices the house uses.
    using roomSceneIdx = int;
    static constexpr roomSceneIdx kRoomStart = 1;
    static constexpr roomSceneIdx kRoomFree = 2;
    static constexpr roomSceneIdx kRoomPets = 4;
    // One door a pet of the pet table, in its order.
    static constexpr int kDoorCount = pet_table::kCount;
    // The album door is tagged with the album's game number; door i (0 to 5) with i.
    static constexpr int kAlbumTag = game_number::kAlbum;
    // Tag of the background's scroll actions (stopped by a new drag) and of the menu's move.
    static constexpr int kScrollActionTag = 1;
    static constexpr int kMenuActionTag = 1;
    // Release threshold in points: a quick release (under 500 ms) needs 50, a slow one 256.
    static constexpr float kQuickReleaseDistance = 50;
    static constexpr float kSlowReleaseDistance = 256;
    static constexpr int64_t kQuickReleaseMs = 500;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    // The sound group of a door's animal (the voice of the pet table's row `tag`: "rabbit",
    // "poddle", "parrot", "dog", "cat", "panda" for tags 0 to 5); empty for any other tag.
    static std::string getAniName(int tag);

    P051();
    ~P051() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    GameNumber getGameNumber() override { return game_number::kPetHouse; }
    XFLayerJson* initSceneJson(const std::string& file) override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;
    void onSnapshotClosed() override;

    // (adjusted dx, overshoot) of a flick by dx (see the .cpp).
    std::pair<float, float> checkIsFreeArea(float dx);
    void autoMoveRoomMain(bool intoRoom, float seconds);
    void setRoomToOneScene(roomSceneIdx room, bool animated);
    void autoMoveRoom(int offset);
    void moveMenu(bool aside);
    void gotoGameScene();
    void playSelectedGameSound();

    void initGameInto();
    void initAlbumInto();
    bool onGameIntoTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onGameIntoWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onGameIntoTouchEnded(engine::Node* node, XFTouchEvent* event);

    bool onSceneTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onSceneWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onSceneTouchEnded(engine::Node* node, XFTouchEvent* event);

    // ---- the photo corner (P051PhotoCorner.cpp): backdrops behind the curtains, the camera and
    // curtain line buttons, the camera lights, the line buttons' hint particles.
    static constexpr int kBackdropCount = 14;
    static constexpr int kLineParticleActionTag = 233;
    // The backdrop after `current` (0 to 13): wraps after 13; backdrop 1 is skipped in the
    // version-code build.
    static int nextBoardIndex(int current, bool forVersionCode);
    // The saved "boardIndex", 0 for a value outside 0 to 13 (one log line).
    static int savedBoardIndex();
    void initShowRoomLineBtn();
    void initCameraLight();
    bool onLineBtnTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onLineBtnWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onLineBtnTouchEnded(engine::Node* node, XFTouchEvent* event);
    bool onCameraLightTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onCameraLightWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onCameraLightTouchEnded(engine::Node* node, XFTouchEvent* event);
    void showLineBtnParticle(float delay);
    void hideLineBtnParticle();

    // ---- the pets on show (P051Pets.cpp)
    static constexpr int kShowPetSlots = pet_table::kCount;
    // The game number of a pet slot (the pet table's showSlot: poodle, cat, dog, parrot, panda,
    // rabbit); 0 for a slot no pet has.
    static int showPetGame(int slot);
    // Where a pet's last capture is kept: the temporary folder + "showPets_%02d.png".
    static std::string showPetFile(int game);
    void initShowPets();
    void showPetsMoveAction(bool moveIn);
    void capShowPets(XFLayer* petLayer, bool withFinger);
    bool onShowPetTouchAble(engine::Node* node, XFTouchEvent* event);
    bool onShowPetWillMoveTo(engine::Node* node, XFTouchEvent* event);
    void onShowPetTouchEnded(engine::Node* node, XFTouchEvent* event);
    const std::vector<XFLayer*>& getPetsOnShow() const { return m_petsOnShow; }
    const std::vector<int>& getNewPetMarks() const { return m_newPetMarks; }

    // ---- the heart board hint and the gifts (P051Gifts.cpp)
    // The hearts the hint waits for: the lowest price with showHearts 0, the sum with -1, else 0.
    static int heartHintThreshold(const std::vector<std::string>& prices, int showHearts);
    void showHeartBoartAction();
    void initGift();
    bool onHeartTouchAble(engine::Node* node, XFTouchEvent* event) override;
    bool onHeartWillMoveTo(engine::Node* node, XFTouchEvent* event) override;
    void onHeartTouchEnded(engine::Node* node, XFTouchEvent* event) override;
    void giftFly();
    void autoMoveRoomByGift(float dx, engine::Node* gift, int sceneNumber);
    PopGift* getPopGift() const { return m_popGift; }

    // ---- read access for tests
    XFLayer* getBackground() const { return m_background; }
    float getScrollMargin() const { return m_scrollMargin; }
    float getLeftRestLimit() const { return m_leftRestLimit; }
    float getRightRestLimit() const { return m_rightRestLimit; }
    roomSceneIdx getRoomIndex() const { return m_roomIndex; }
    bool isBusy() const { return m_busy; }
    bool isAtFreeAreaEnd() const { return m_atFreeAreaEnd; }
    bool isInPetsRoom() const { return m_inPetsRoom; }
    bool isEntered() const { return m_entered; }
    bool isDoorOpening() const { return m_doorOpening; }
    // World x of a node of the layout (0 when it is missing).
    float worldX(const std::string& name) const;

private:
    void runScroll(engine::FiniteTimeAction* move);
    // Tag, no pressed effect, no swallowing, the three door handlers, animations stopped.
    void wireDoor(XFSkeletonAnimation* door, int tag);

    engine::Vec2 m_lastTouch;
    float m_scrollMargin = 0;
    float m_touchDownX = 0;
    float m_rightRestLimit = 0;
    float m_leftRestLimit = 0;
    XFLayer* m_background = nullptr;
    roomSceneIdx m_roomIndex = kRoomStart;
    bool m_busy = false;
    bool m_atFreeAreaEnd = false;
    bool m_inPetsRoom = false;
    bool m_inPetsRoomAtTouchStart = false;
    bool m_entered = false;
    bool m_tapNotMoved = false;
    bool m_doorOpening = false;
    PopGift* m_popGift = nullptr;  // a child of the scene once the heart board was tapped
    std::vector<XFLayer*> m_petsOnShow;
    std::vector<int> m_newPetMarks;
};
