// The photo card a camera tap brings, as the child sees it: its share, keep and delete buttons
// on the card with their labels and their coloured faces on them, and a photo that shows the
// scene, not the camera's flash.
#include <algorithm>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"

namespace {

using engine::Node;
using engine::Rect;

// The world bounding box of a rectangle in the node's space (rotation and scale of every
// ancestor included); the node's own rectangle by default.
Rect worldBox(Node* node, Rect local = Rect()) {
    if (local.size.width == 0 && local.size.height == 0) local.size = node->getContentSize();
    const engine::Vec2 corners[] = {local.origin, {local.getMaxX(), local.getMinY()}, {local.getMinX(), local.getMaxY()},
                                    {local.getMaxX(), local.getMaxY()}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& c : corners) {
        const engine::Vec2 w = node->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
bool inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}
std::string text(const Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") - (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}
Node* findNamed(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findNamed(child, name)) return found;
    return nullptr;
}

class PhotoCard : public AppFixture {
protected:
    using AppFixture::AppFixture;
    // The pet house with its photo corner in the middle of the window.
    P051* enterPhotoCorner() {
        P051* house = enterPetHouse();
        if (!house) return nullptr;
        run(3.5);
        XFLayer* bg = house->getBackground();
        bg->setPositionX(bg->getPositionX() + house->getAreaRect().getMidX() - house->worldX("backdrop_pic"));
        app.step();
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath());
        return house;
    }
    // Taps the corner's camera line ("Cam") as a child does and waits until the card has landed.
    Node* takePhoto(P051* house) {
        Node* line = house->getSceneLayout()->getSubNode("lineButton_01");
        if (!line) return nullptr;
        tap(line->getParent()->convertToWorldSpace(line->getPosition()));
        run(2.5);
        return findNamed(app.director()->getRunningScene(), "copy01");
    }
};

TEST_F(PhotoCard, ItsButtonsAndTheirLabelsSitOnTheCard) {
    P051* house = enterPhotoCorner();
    ASSERT_NE(house, nullptr);
    Node* card = takePhoto(house);
    ASSERT_NE(card, nullptr) << "the tap on the camera line took no photo";
    Node* frame = card->getChildByName("deco_frame");
    ASSERT_NE(frame, nullptr);
    const Rect cardBox = worldBox(frame);
    for (const char* name : {"share_icon", "photos_icon", "close"}) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<XFLayer*>(card->getChildByName(name));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        const Rect buttonBox = worldBox(button);
        EXPECT_TRUE(inside(buttonBox, cardBox)) << text(buttonBox) << " outside the card " << text(cardBox);
        // The coloured face is drawn where the button is (the layer draws its protected node,
        // the face's parent, in its own space).
        Node* face = button->getProtectedNode()->getChildByTag(kXFLayerJsonBackgroundTag);
        ASSERT_NE(face, nullptr);
        const Rect faceBox = worldBox(button, face->getBoundingBox());
        EXPECT_TRUE(inside(faceBox, buttonBox) && inside(buttonBox, faceBox))
            << "face " << text(faceBox) << ", button " << text(buttonBox);
        int labels = 0;
        for (Node* child : button->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label || !label->isVisible()) continue;
            ++labels;
            EXPECT_FALSE(label->getString().empty());
            EXPECT_TRUE(inside(worldBox(label), buttonBox)) << text(worldBox(label)) << " off " << text(buttonBox);
        }
        EXPECT_EQ(labels, 1);
    }
}

// A scene on the scene base numbered as the rabbit's, on a small layout: a red square where the
// camera's flash bursts.
class FlashScene : public PBase {
public:
    static FlashScene* create() {
        auto* scene = new FlashScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->initSceneJson(std::string(PETSALON_TEST_DATA) + "/photos/scene.json");
        scene->autorelease();
        return scene;
    }
    GameNumber getGameNumber() override { return game_number::kRabbit; }
};

// A grooming scene takes its photo 0.1 s after the tap, while the flash skeleton plays: the photo
// shows the scene under it, not the burst.
TEST_F(PhotoCard, ThePhotoShowsTheSceneWithoutTheFlash) {
    launch();
    engine::Scene* root = engine::Scene::create();
    FlashScene* scene = FlashScene::create();
    ASSERT_NE(scene, nullptr);
    root->addChild(scene);
    app.director()->replaceScene(root);
    app.step(2);
    std::filesystem::create_directories(XFUtils::getTemporaryFolderPath());
    scene->showGetPhotoBtn();
    run(0.8);
    Node* shutter = findNamed(scene, "cameraBtnLayer");
    ASSERT_NE(shutter, nullptr);
    shutter = shutter->getChildByName("Button");
    ASSERT_NE(shutter, nullptr);
    tap(centreOf(shutter));
    run(1.0);
    engine::RefPtr<engine::Image> photo(engine::Image::create());
    ASSERT_TRUE(photo->initWithImageFile(XFUtils::getTemporaryFolderPath() + "rabbit_cache_1.png", false));
    ASSERT_EQ(photo->width(), 1363);
    // Points of the square inside the burst's reach (its centre is the window's), top row first.
    for (const engine::Vec2 p : {engine::Vec2(650, 300), engine::Vec2(700, 400), engine::Vec2(560, 450)}) {
        const uint8_t* px = photo->data() + (static_cast<int>(768 - p.y) * photo->width() + static_cast<int>(p.x)) * 4;
        EXPECT_NEAR(px[0], 200, 6) << p.x << ", " << p.y;
        EXPECT_NEAR(px[1], 40, 6) << p.x << ", " << p.y;
        EXPECT_NEAR(px[2], 40, 6) << p.x << ", " << p.y;
    }
}

}  // namespace

namespace {

class WidePhotoCard : public PhotoCard {
protected:
    WidePhotoCard() : PhotoCard(engine::Size(2340, 1080)) {}
};

int brightness(engine::Color4B c) { return c.r + c.g + c.b; }

// On a window wider than the design, the card's shade dims the scene to the window's edges: the
// columns beside the design area darken as much as its middle does.
TEST_F(WidePhotoCard, TheShadeDimsTheWholeWindow) {
    P051* house = enterPhotoCorner();
    ASSERT_NE(house, nullptr);
    const int y = 1000;  // on the floor, below the card
    const int columns[] = {4, 1170, 2335};
    int before[3];
    for (int i = 0; i < 3; ++i) before[i] = brightness(app.pixelAt(columns[i], y));
    ASSERT_NE(takePhoto(house), nullptr) << "the tap on the camera line took no photo";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("column " + std::to_string(columns[i]));
        const int after = brightness(app.pixelAt(columns[i], y));
        EXPECT_LT(after * 10, before[i] * 6) << "the shade leaves the scene bright there: " << before[i] << " -> "
                                             << after;
    }
}

}  // namespace
