/*
 * Builds a test scene from one layout file and connects its buttons and draggable picture to
 * handlers. The scene is registered through a static loader object, and initSceneJson does the
 * wiring once the base class has built the layout. Album and camera requests answer later through
 * callbacks that hold the scene weakly, and both end in showPickedPhoto. For the camera, the
 * picture is first moved onto a temporary layer, captured and put back.
 */
#include "spare/P100.h"

#include <algorithm>

#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/switcher/PLoader.h"
#include "scene/utils/GameUtils.h"

namespace {

using engine::Node;
using engine::Vec2;

// Used for both the preload and the build, so that the two stay on the same file.
constexpr const char* kLayoutFile = "game/json/p100_test.json";

// Constructed during static initialisation; it ties the game number to the functions that build
// the scene and preload its layout.
PLoader s_loader(game_number::kDeveloperTest, &P100::createSceneNode, &P100::asyncLoadSceneResource);

}  // namespace

Node* P100::createSceneNode(void*) { return create(); }

void P100::asyncLoadSceneResource() { XFLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, {}); }

P100* P100::create() {
    auto* scene = new P100();
    scene->autorelease();
    scene->init();
    return scene;
}

bool P100::init() {
    if (!PBase::init()) return false;
    // The result is not needed here: a missing layout does not fail init, and the handlers that
    // use m_sceneLayout test it first.
    initSceneJson(kLayoutFile);
    return true;
}

XFLayerJson* P100::initSceneJson(const std::string& file) {
    XFLayerJson* layout = PBase::initSceneJson(file);
    if (!layout) return nullptr;
    layout->noClickMoveEffect();
    using Handler = void (P100::*)(Node*, XFTouchEvent*);
    // Pairs layout names with member functions, so a further button needs just one more entry. A
    // name that the layout lacks is skipped in the loop.
    const std::pair<const char*, Handler> buttons[] = {
        {"zoomBtn", &P100::onZoomBtnClicked},
        {"bodyBtn", &P100::onBodyBtnClicked},
        {"albumBtn", &P100::onAlbumBtnClicked},
        {"cameraBtn", &P100::onCameraBtnClicked},
        {"imageCloseBtn", &P100::onImageCloseBtnClicked},
    };
    for (const auto& entry : buttons) {
        // A plain copy: C++17 lambdas cannot capture a structured binding (clang refuses it).
        const Handler handler = entry.second;
        XFButton* button = layout->getSubButton<XFButton>(entry.first);
        if (!button) continue;
        // Tag 0 is the "not zoomed" state that onZoomBtnClicked expects on the first click.
        button->setTag(0);
        button->setOnClick(
            [this, handler = handler](Node* node, XFTouchEvent* event) { (this->*handler)(node, event); });
    }
    if (XFSprite* picture = layout->getSubSprite("touchingSp")) {
        picture->setOnTouchAble([](Node*, XFTouchEvent*) { return true; });
        picture->setOnMoving([this](Node* node, XFTouchEvent* event) { onPetTouchMove(node, event); });
        picture->setOnTouchEnded([this](Node* node, XFTouchEvent* event) { onPetTouchEnd(node, event); });
    }
    return layout;
}

void P100::onZoomBtnClicked(Node* node, XFTouchEvent*) {
    if (!node || !m_sceneLayout) return;
    Node* layer = m_sceneLayout->getSubLayer("zoomLayer");
    // The button's tag holds the toggle state: 0 zooms in and becomes 1, and the next click zooms
    // out and sets it back to 0.
    if (node->getTag() == 0) {
        node->setTag(1);
        layerZoomAndMove(layer, m_sceneLayout->getSubNode("zoomPosOff"), 1.0f, 1.0f, nullptr, true);
    } else {
        node->setTag(0);
        layerZoomResume(layer, 1.0f);
    }
}

void P100::onPetTouchMove(Node* node, XFTouchEvent*) {
    auto* picture = dynamic_cast<XFSprite*>(node);
    Node* parent = node ? node->getParent() : nullptr;
    if (!picture || !parent) return;
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Rect content = picture->getContentRectInWorld();
    // The limit applies to the middle of the visible content, not to the node's position, so the
    // anchor point does not shift it.
    const Vec2 centre(content.getMidX(), content.getMidY());
    Vec2 limited = centre;
    // With origin 0 and a visible height of 640, y stays within 10 to 630. The lower bound is
    // applied last and wins if the area is too small for both margins.
    limited.y = std::max(std::min(limited.y, origin.y + size.height - kEdgeMargin), origin.y + kEdgeMargin);
    limited.x = std::max(std::min(limited.x, origin.x + size.width - kEdgeMargin), origin.x + kEdgeMargin);
    if (limited == centre) return;
    // Only the correction is added to the node's world position: a centre at x 970 with a limit of
    // 950 moves the node by -20. The sum is then turned back into the parent's space.
    const Vec2 world = parent->convertToWorldSpace(node->getPosition()) + (limited - centre);
    node->setPosition(parent->convertToNodeSpace(world));
}

void P100::showPickedPhoto(const char* file) {
    if (!m_sceneLayout || !file) return;
    XFSprite* photo = m_sceneLayout->getSubSprite("imageSp");
    Node* area = m_sceneLayout->getSubLayer("imageArea");
    if (!photo || !area) return;
    photo->loadSpriteTexture(file, false, true);
    // Undoes the shrinking done for an earlier photo before the new one is fitted to the area.
    photo->setScale(1);
    resetImageScale(photo, area->getContentSize().width, area->getContentSize().height);
    m_sceneLayout->playAnimation("imageIn", false, false, nullptr, {});
}

void P100::onAlbumBtnClicked(Node*, XFTouchEvent*) {
    // The bridge keeps its one pending callback until the next request replaces it: a weak
    // hold, so that a scene left while the picker is open (or after it answered) is freed.
    engine::WeakPtr<P100> self(this);
    XFUtils::selectPhotoFromDeviceAlbum(
        1,
        [self](int result, const char* file) {
            P100* scene = self.get();
            // Only result 1 brings a photo, and the weak pointer gives null once the scene is
            // gone.
            if (result != 1 || !scene) return;
            XFUtils::releaseLastScreenShot();
            scene->showPickedPhoto(file);
        },
        false, this);
}

void P100::onCameraBtnClicked(Node*, XFTouchEvent*) {
    if (!m_sceneLayout) return;
    XFUtils::releaseLastScreenShot();
    engine::Director* director = engine::Director::getInstance();
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    XFSprite* picture = m_sceneLayout->getSubSprite("touchingSp");
    std::string path;
    // Without a cover or a picture the capture is skipped, but the camera is still requested
    // below.
    if (cover && picture && picture->getParent()) {
        cover->setContentSize(director->getVisibleSize());
        cover->setIgnoreAnchorPointForPosition(false);
        cover->setAnchorPoint(Vec2(0.5f, 0.5f));
        const engine::Size layoutSize = m_sceneLayout->getContentSize();
        // With the anchor point in the middle and no longer ignored, this centres the cover: a
        // 1000 by 600 layout puts it at (500, 300).
        cover->setPosition(Vec2(layoutSize.width / 2, layoutSize.height / 2));
        m_sceneLayout->addChild(cover);
        // Holds the parent while the picture is away from it. The z order is noted as well,
        // because the move back passes 0 and the old value has to be restored afterwards.
        engine::RefPtr<Node> formerParent(picture->getParent());
        const int formerZ = picture->getLocalZOrder();
        GameUtils::layerChange(picture, cover, 0);
        XFUtils::captureScreen(cover, true);
        GameUtils::layerChange(picture, formerParent.get(), 0);
        picture->setLocalZOrder(formerZ);
        // Only after the picture has gone back to its parent, as it would otherwise leave the
        // scene together with the cover.
        cover->removeFromParent();
        path = XFUtils::saveLastScreenShot(false, false);
    }
    engine::WeakPtr<P100> self(this);
    XFUtils::showARCamera(
        1, path.c_str(), true, true, false, true,
        [self](int result, const char* file) {
            P100* scene = self.get();
            if (result == 1 && scene) scene->showPickedPhoto(file);
        },
        false, nullptr, this);
}

void P100::onImageCloseBtnClicked(Node*, XFTouchEvent*) {
    // Plays the closing animation only; the sprite keeps its texture until the next photo is
    // loaded.
    if (m_sceneLayout) m_sceneLayout->playAnimation("imageout", false, false, nullptr, {});
}
