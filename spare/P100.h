// P100: the developer's test scene (game number 16, "TestJson"): a draggable picture kept inside
// the visible area, a zoom toggle, and buttons that load a photo from the device album or from
// the augmented-reality camera into a frame. Only the developer scene picker leads here (it is
// offered only when DEBUG_APP is true). Everything it touches lives in "game/json/p100_test.json".
// Relies on scene/base (PBase), scene/utils (GameUtils) and XFUtils's album, camera and
// screenshot requests. GL thread only.
#pragma once

#include "scene/base/PBase.h"

class P100 : public PBase {
public:
    // The picture's centre stays this far inside the visible area.
    static constexpr float kEdgeMargin = 10.0f;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    static P100* create();

    bool init() override;
    XFLayerJson* initSceneJson(const std::string& file) override;
    GameNumber getGameNumber() override { return game_number::kDeveloperTest; }

    void onZoomBtnClicked(engine::Node* node, XFTouchEvent* event);
    void onBodyBtnClicked(engine::Node*, XFTouchEvent*) {}
    void onAlbumBtnClicked(engine::Node* node, XFTouchEvent* event);
    void onCameraBtnClicked(engine::Node* node, XFTouchEvent* event);
    void onImageCloseBtnClicked(engine::Node* node, XFTouchEvent* event);
    void onPetTouchMove(engine::Node* node, XFTouchEvent* event);
    void onPetTouchEnd(engine::Node*, XFTouchEvent*) {}
    bool onSceneTouchAble(engine::Node*, XFTouchEvent*) { return true; }
    bool onSceneWillMoveTo(engine::Node*, XFTouchEvent*) { return false; }
    void onSceneTouchEnded(engine::Node*, XFTouchEvent*) {}

private:
    // A photo file chosen by the host into the frame: scale 1, shrunk to fit "imageArea", shown.
    void showPickedPhoto(const char* file);
};
