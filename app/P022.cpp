/*
 * Builds the album from two saved lists, one clone of the layout's photo template per entry, and
 * turns drags into changes of those lists. Each photo carries its entry as user string, which
 * names its file and its record. Touch handlers come in threes: the first accepts the touch and
 * resets the drag state, the second follows the finger and updates m_trashHover, the third decides
 * where the photo ends up. A drawer photo is dragged through a proxy clone kept as its user ref,
 * while a page photo moves itself. m_tipsBusy blocks new touches on both kinds, and m_drawerMoving
 * blocks them on drawer photos and the drawer button.
 */
#include "app/P022.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/dialogs/PopAlbum.h"
#include "scene/switcher/PLoader.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/GameSaveData.h"
#include "services/MessageTemplate.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr const char* kLayoutFile = "game/json/p022_album.json";
constexpr const char* kLogTag = "XFUtils";
// The trash's grow and shrink carry this tag so that one replaces the other.
constexpr int kTagTrashScale = 1;
constexpr int kDrawerZ = 100;
constexpr int kTipsZ = 99999;
constexpr int kProxyZ = 999;
constexpr int kTipDialogZ = 999;
constexpr int kPageHeldZ = 100;
// One below kTrashFrontZ, so a thrown photo is drawn behind the front of the trash and seems to
// fall into it.
constexpr int kInTrashZ = 99;
constexpr int kTrashFrontZ = 100;
// Scale of the picture inside a drawer photo; also the value stored for a page photo when its
// picture sprite cannot be found.
constexpr float kPictureScale = 0.5f;
constexpr int kTransparentThreshold = 50;

PLoader s_loader(game_number::kAlbum, &P022::createSceneNode, &P022::asyncLoadSceneResource);

// A key without a row gives an empty text, so the label that shows it goes blank.
std::string message(const std::string& key) {
    const MessageTemplate* row = ConfigDataTemplate<MessageTemplate>::Tem(key);
    return row ? row->text : std::string();
}

// No separator is put between folder and name, so the folder path has to end with one. Kind "save"
// and number "7" give "save_7.png" in that folder.
std::string photoFile(const char* kind, const std::string& number) {
    return XFUtils::getTemporaryFolderPath() + kind + "_" + number + ".png";
}

// lrand48() / 2^31: a draw in [0, 1).
float unitDraw() { return static_cast<float>(lrand48()) / 2147483648.0f; }

// Null when the photo is null, has no child called "picture", or that child is not an XFSprite;
// callers test the result before using it.
XFSprite* pictureOf(Node* photo) { return photo ? dynamic_cast<XFSprite*>(photo->getChildByName("picture")) : nullptr; }

// A node's position is expressed in its parent's space, so it is the parent that converts it.
// Without a parent the position is returned as it is, and a null node gives the zero vector.
Vec2 worldPosition(Node* node) {
    Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : (node ? node->getPosition() : Vec2());
}

}  // namespace

Node* P022::createSceneNode(void*) { return create(); }

// Preloads the same layout file that init() builds the scene from.
void P022::asyncLoadSceneResource() { XFLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, {}); }

P022* P022::create() {
    auto* scene = new P022();
    scene->autorelease();
    scene->init();
    return scene;
}

P022::P022() = default;
P022::~P022() = default;

bool P022::init() {
    if (!PBase::init()) return false;
    XFLayerJson* layout = initSceneJson(kLayoutFile);
    if (!layout) return false;

    if (Node* bg = layout->getSubLayer("layer_bg")) bg->setLocalZOrder(0);
    m_bookArea = layout->getSubLayer("bookArea");
    m_boxArea = layout->getSubLayer("boxArea");
    m_trash = layout->getSubLayer("layer_trash");
    // Taken before the trash has ever grown. Grow and shrink both compute from this value, so the
    // trash comes back to its layout size however often it is hovered.
    if (m_trash) m_trashScale = m_trash->getScale();
    m_trashFront = layout->getSubSprite("trash_front");

    m_drawer = layout->getSubLayer("layer_box");
    if (m_drawer && m_drawer->getParent()) {
        // The area's right edge is a world coordinate and must be brought into the space of the
        // drawer's parent. The result is saved as the closed place, and the open place is derived
        // from it: a closed x of 1363 gives an open x of 1063.
        const Vec2 right = m_drawer->getParent()->convertToNodeSpace(Vec2(getAreaRect().getMaxX(), 0));
        m_drawer->setPositionX(right.x);
        m_drawer->saveCurrentPosition();
        m_drawer->setLocalZOrder(kDrawerZ);
    }
    m_savedLayer = layout->getSubLayer("savedLayer");
    m_drawerButton = layout->getSubButton<XFButton>("Button");
    if (m_drawerButton) {
        m_drawerButton->setOnClick([this](Node* node, XFTouchEvent* event) { onBoxBtnClicked(node, event); });
        // The button's tag holds the drawer's state: 0 for closed, 1 for open. It is switched when
        // a slide starts, so during a slide it already tells where the drawer is going.
        m_drawerButton->setTag(0);
    }

    m_tipsBusy = false;
    if (auto* text = dynamic_cast<engine::Label*>(layout->getSubNode("text_tips")))
        text->setString(message("album:tips"));
    if (Node* tips = layout->getSubLayer("layer_tips")) tips->setLocalZOrder(kTipsZ);

    // Both lists are built here, so their counts are ready when the delayed
    // openDrawerAfterEntering() chooses between the tip dialog and the drawer.
    initSavedLayer();
    initShowLayer();
    return true;
}

// A missing template or parent, or a clone of another type, gives null; the two init methods then
// skip the entry without counting it.
XFLayer* P022::clonePhotoTemplate(Node* parent) {
    XFLayer* source = m_sceneLayout ? m_sceneLayout->getSubLayer("modeLayer") : nullptr;
    if (!source || !parent) return nullptr;
    return dynamic_cast<XFLayer*>(source->cloneToNode(parent, XFBase::kCloneKeepLocalZ, false, true));
}

void P022::initSavedLayer() {
    m_savedCount = 0;
    GameSaveData* save = GameSaveData::getInstance();
    const std::vector<std::string> list = save->getLastImageSaveShowIndex("save", false);
    m_zCounter = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& entry = list[i];
        // These are the two marks passed to removeImageSavedByIndex: "0" for a photo that was
        // trashed or lost its file, "-1" for one that went onto a page. Neither names a drawer
        // photo.
        if (entry == "0" || entry == "-1") continue;
        const std::string file = photoFile("save", entry);
        if (!XFUtils::fileExists(file)) {
            // The system may purge the temporary folder: a photo without its file is taken out of
            // the drawer instead of holding a slot with a blank, untouchable picture.
            engine::logf(3, kLogTag, "%s: %s", "initSavedLayer", ("drawer photo file gone: " + file).c_str());
            // The loop runs over its own copy of the list, so taking an entry out of the saved
            // state does not disturb the iteration.
            save->removeImageSavedByIndex(entry, "0");
            continue;
        }
        XFLayer* photo = clonePhotoTemplate(m_savedLayer);
        if (!photo) continue;
        ++m_savedCount;
        // Earlier entries lie on top: in a list of five the first gets 5 and the last 1. Skipped
        // entries just leave a gap in the numbers.
        photo->setLocalZOrder(static_cast<int>(list.size() - i));
        photo->setPosition(
            Vec2(static_cast<float>(XFUtils::randomInt(40) - 20), static_cast<float>(XFUtils::randomInt(40) - 20)));
        if (XFSprite* picture = pictureOf(photo)) {
            picture->loadSpriteTexture(file, false, true);
            picture->setScale(kPictureScale);
            // Tilts the picture around upright by up to 15 degrees either way: a draw of 0.25
            // gives -7.5, a draw of 0.5 gives 0.
            picture->setRotation(unitDraw() * 30 - 15);
        }
        // The image is what onSaveImageTouchAble() tests for transparent points, so it has to be
        // made after the picture has its texture, scale and tilt.
        photo->setUserObject(GameUtils::createImageFromNode(photo, Vec2(1, 1)).get());
        photo->setUserString(entry);
        // Position and scale saved here are the photo's home in the drawer. Drags that find no new
        // place bring it back to them, so they must be saved after the scatter above.
        photo->saveCurrentPosition();
        photo->saveCurrentScale();
        photo->noClickMoveEffect();
        photo->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onSaveImageTouchAble(n, e); });
        photo->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onSaveImageWillMoveTo(n, e); });
        photo->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onSaveImageTouchEnded(n, e); });
    }
}

void P022::initShowLayer() {
    m_shownCount = 0;
    GameSaveData* save = GameSaveData::getInstance();
    const std::vector<std::string> list = save->getLastImageSaveShowIndex("show", false);
    m_zCounter = static_cast<int>(list.size());
    for (const std::string& entry : list) {
        if (entry == "0") continue;
        // Entries count from 1, the stored transforms from 0: entry "3" uses file "show_3.png" and
        // index 2. Text that is no number makes atoi return 0, hence slot -1, and is skipped like
        // a number above 6.
        const int slot = std::atoi(entry.c_str()) - 1;
        if (slot < 0 || slot >= 6) continue;
        const std::string file = photoFile("show", entry);
        if (!XFUtils::fileExists(file)) {
            engine::logf(3, kLogTag, "%s: %s", "initShowLayer", ("page photo file gone: " + file).c_str());
            save->removeImageShowByIndex(entry);
            continue;
        }
        XFLayer* photo = clonePhotoTemplate(m_sceneLayout);
        if (!photo) continue;
        ++m_shownCount;
        photo->setUserString(entry);
        photo->setPosition(Vec2(save->getShowImagePosX(slot), save->getShowImagePosY(slot)));
        // Two transforms are kept per page photo: the layer's own turn and scale, which twist and
        // pinch change, and those of the picture inside it, which come from its time in the
        // drawer.
        photo->setRotation(save->getShowImageLRotation(slot));
        photo->setScale(save->getShowImageLScale(slot));
        if (XFSprite* picture = pictureOf(photo)) {
            picture->loadSpriteTexture(file, false, true);
            picture->setScale(save->getShowImageSScale(slot));
            picture->setRotation(save->getShowImageSRotation(slot));
        }
        photo->setLocalZOrder(0);
        registerShowImageTouching(photo);
    }
}

// Used for photos restored by initShowLayer() as well as for those placeOnPage() has just made, so
// both kinds react alike. A null photo is ignored.
void P022::registerShowImageTouching(XFLayer* photo) {
    if (!photo) return;
    photo->noClickMoveEffect();
    photo->setRotateAble(true, false);
    photo->setZoomAble(true, false);
    photo->setZoomMinScale(0.8f);
    photo->setZoomMaxScale(1.0f);
    photo->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onShowImageTouchAble(n, e); });
    photo->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onShowImageWillMoveTo(n, e); });
    photo->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onShowImageTouchEnded(n, e); });
}

void P022::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    runActionDelay(0.5f, [this] { openDrawerAfterEntering(); });
    char line[40];
    std::snprintf(line, sizeof line, "narrator:girl_ablum%02d", 2 + XFUtils::randomInt(2));
    Common::sound.play(line);
    playRandomInEffect();
}

// Three cases: an album with no photo in drawer or book shows the tip dialog, one with page photos
// only leaves the drawer closed, and one with drawer photos opens it.
void P022::openDrawerAfterEntering() {
    if (m_savedCount == 0 && m_shownCount == 0) {
        // The dialog is created once and kept in the member; a later call only shows it again.
        if (!m_tipDialog) {
            m_tipDialog = PopAlbum::create();
            if (m_tipDialog) addChild(m_tipDialog, kTipDialogZ);
        }
        if (m_tipDialog) m_tipDialog->show();
        return;
    }
    if (m_savedCount == 0 || !m_drawer) return;
    Common::sound.play("p022:004");
    if (m_drawerButton) m_drawerButton->setTag(1);
    // The drawer is disabled while it slides in and enabled again by the callback at the end of
    // the sequence.
    m_drawer->setEnabled(false);
    const Vec2 open = m_drawer->getSavedPosition() - Vec2(kDrawerTravel, 0);
    XFLayer* drawer = m_drawer;
    drawer->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(0.5f, open)),
        engine::CallFunction::create([drawer] { drawer->setEnabled(true); }),
    }));
}

void P022::onExit() { PBase::onExit(); }

void P022::playRandomInEffect() {
    runActionDelay(15 + unitDraw() * 15, [this] {
        Common::sound.play("narrator:girl_ablum01");
        playRandomInEffect();
    });
}

// ---------------------------------------------------------------------------------- drawer

void P022::onBoxBtnClicked(Node*, XFTouchEvent*) {
    // canClick comes first in the test, so it is also asked for presses that are then refused
    // because the drawer is still moving.
    if (!XFUtils::canClick("p022Box", 500) || m_drawerMoving || !m_drawerButton) return;
    if (m_drawerButton->getTag() == 1) {
        boxLayerRunOutAction();
    } else if (m_drawerButton->getTag() == 0) {
        boxLayerRunInAction();
    }
}

// Opens the drawer. The target is computed from the saved closed place and not from the current
// one, so a call in the middle of a slide or on an open drawer ends at the same spot.
void P022::boxLayerRunInAction() {
    if (!m_drawer) return;
    m_drawerMoving = true;
    Common::sound.play("p022:004");
    if (m_drawerButton) m_drawerButton->setTag(1);
    // Drops a slide still under way together with its callback; otherwise the older callback would
    // clear m_drawerMoving before this slide has ended.
    m_drawer->stopAllActions();
    m_drawer->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(
            engine::MoveTo::create(0.5f, m_drawer->getSavedPosition() - Vec2(kDrawerTravel, 0))),
        engine::CallFunction::create([this] { m_drawerMoving = false; }),
    }));
}

// Closes the drawer, with the saved place itself as target. The tag and m_drawerMoving follow the
// same rules as in boxLayerRunInAction().
void P022::boxLayerRunOutAction() {
    if (!m_drawer) return;
    m_drawerMoving = true;
    Common::sound.play("p022:005");
    if (m_drawerButton) m_drawerButton->setTag(0);
    m_drawer->stopAllActions();
    m_drawer->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_drawer->getSavedPosition())),
        engine::CallFunction::create([this] { m_drawerMoving = false; }),
    }));
}

// ---------------------------------------------------------------------------------- trash

void P022::updateTrashHover(const Vec2& world) {
    if (!m_trash || !m_trashFront) return;
    const float distance = world.distance(worldPosition(m_trashFront));
    // Acts only when the limit is crossed, so the many move events of one drag do not restart the
    // scaling. A distance of exactly 150 still counts as hovering.
    if (distance <= kTrashDistance && !m_trashHover) {
        m_trashHover = true;
        m_trash->stopActionByTag(kTagTrashScale);
        // The size is a multiple of the layout scale and not of the current one, so it never
        // builds up: a layout scale of 1.0 grows to 1.1, even from a half-finished shrink.
        engine::Action* grow = engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, m_trashScale * 1.1f));
        grow->setTag(kTagTrashScale);
        m_trash->runAction(grow);
    } else if (distance > kTrashDistance && m_trashHover) {
        m_trashHover = false;
        resetTrashScale();
    }
}

void P022::resetTrashScale() {
    if (!m_trash) return;
    m_trash->stopActionByTag(kTagTrashScale);
    engine::Action* shrink = engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, m_trashScale));
    shrink->setTag(kTagTrashScale);
    m_trash->runAction(shrink);
}

// Returns without running done when the photo or a trash node is missing. The callers come here
// only with m_trashHover set, which updateTrashHover() does only when both trash nodes exist.
void P022::throwIntoTrash(Node* photo, std::function<void()> done) {
    if (!photo || !m_trash || !m_trashFront) return;
    // The photo must be in the trash layer before its position is read below, because the jump
    // target and height are measured there: a photo at y 200 and a target at y 50 give a height of
    // 150.
    GameUtils::layerChange(photo, m_trash, 0);
    photo->setLocalZOrder(kInTrashZ);
    m_trashFront->setLocalZOrder(kTrashFrontZ);
    const Vec2 target = m_trashFront->getPosition();
    const float height = photo->getPositionY() - target.y;
    // The four actions run side by side. The delay is as long as the others, so done runs when the
    // photo has shrunk away and may remove it.
    photo->runAction(engine::Spawn::create({
        engine::ScaleTo::create(0.2f, 0),
        engine::RotateTo::create(0.2f, 360),
        engine::JumpTo::create(0.2f, target, height, 1),
        engine::Sequence::create({engine::Delay::create(0.2f), engine::CallFunction::create(std::move(done))}),
    }));
}

// ---------------------------------------------------------------------------------- drawer photos

bool P022::onSaveImageTouchAble(Node* node, XFTouchEvent* event) {
    auto* photo = dynamic_cast<XFLayer*>(node);
    // A touch is refused while the full-book hint plays and while the drawer slides, since the
    // photo would move under the finger.
    if (!photo || !event || !event->touch || m_tipsBusy || m_drawerMoving) return false;
    // Both "outside the image" (-1) and "transparent" (1) refuse the touch.
    Vec2 point = photo->convertToNodeSpace(event->touch->getLocation());
    auto* image = dynamic_cast<engine::Image*>(photo->getUserObject());
    if (GameUtils::isTransparentPoint(image, point, kTransparentThreshold) != 0) return false;
    m_trashHover = false;
    Common::sound.play("p022:002");
    photo->setLocalZOrder(++m_zCounter);
    photo->stopAllActions();
    // Based on the saved scale, so grabbing a photo again before it has shrunk back does not make
    // it larger still.
    photo->runAction(engine::ScaleTo::create(0.1f, photo->getSavedScale() * 1.1f));
    // Distance from the photo's position to the finger, in the parent's space: a touch at (120,
    // 80) on a photo at (100, 50) gives (20, 30). Subtracting it later keeps the photo from
    // jumping to the finger.
    m_grabOffset = photo->getParent()->convertToNodeSpace(event->touch->getLocation()) - photo->getPosition();
    return true;
}

// The first move has no proxy yet: it makes one, hides the photo and closes the drawer to clear
// the view of the book. Later moves find the proxy in the user ref and only place it and test it
// against the trash.
bool P022::onSaveImageWillMoveTo(Node* node, XFTouchEvent* event) {
    auto* photo = dynamic_cast<XFLayer*>(node);
    if (!photo || !event || !event->touch) return false;
    photo->stopAllActions();
    Node* proxy = dynamic_cast<Node*>(photo->getUserRef());
    if (!proxy) {
        m_grabOffset = photo->getParent()->convertToNodeSpace(event->touch->getLocation()) - photo->getPosition();
        // The proxy hangs on the scene layout and not in the drawer, so it stays with the finger
        // while the drawer slides away.
        XFBase* clone = photo->cloneToNode(m_sceneLayout, kProxyZ, false, true);
        if (Node* made = clone ? clone->nodeInstance() : nullptr) photo->setUserRef(made);
        photo->setVisible(false);
        boxLayerRunOutAction();
        return true;
    }
    proxy->setPosition(m_sceneLayout->convertToNodeSpace(event->touch->getLocation()) - m_grabOffset);
    updateTrashHover(worldPosition(proxy));
    return true;
}

// The photo is back home and visible at once, but the drawer opens again only after the proxy has
// faded for half a second. The photo keeps its proxy as user ref until then.
void P022::returnToDrawer(XFLayer* photo, Node* proxy) {
    photo->setPosition(photo->getSavedPosition());
    photo->setScale(photo->getSavedScale());
    photo->setVisible(true);
    // Keeps the photo alive until the callback has run, whatever happens to it in its parent
    // during the fade.
    engine::RefPtr<XFLayer> hold(photo);
    proxy->runAction(engine::Sequence::create({
        engine::FadeOut::create(0.5f),
        engine::CallFunction::create([this, hold, proxy] {
            proxy->removeFromParent();
            hold->setUserRef(nullptr);
            boxLayerRunInAction();
        }),
    }));
}

void P022::playBookFullTips() {
    // Both touch-accepting handlers refuse photos while this is set; the delayed call below
    // releases them after kTipsBusySeconds.
    m_tipsBusy = true;
    if (m_sceneLayout) m_sceneLayout->playAnimation("aniTips", false, false, nullptr, {});
    runActionDelay(kTipsBusySeconds, [this] { m_tipsBusy = false; });
}

void P022::placeOnPage(XFLayer* photo, Node* proxy, const std::string& slot) {
    // Counted down before the animation, so the callback's test sees how many photos are left and
    // leaves an emptied drawer closed.
    --m_savedCount;
    // The hidden photo takes over the proxy's place on screen, converted through world space
    // because the two have different parents.
    photo->setPosition(photo->getParent()->convertToNodeSpace(worldPosition(proxy)));
    photo->setVisible(true);
    proxy->removeFromParent();
    photo->setUserRef(nullptr);
    engine::RefPtr<XFLayer> hold(photo);
    // The page photo is cloned only after the drawer photo is back at its saved scale, so the
    // enlargement from the grab is not copied or stored.
    photo->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, photo->getSavedScale()),
        engine::CallFunction::create([this, hold, slot] {
            XFLayer* source = hold.get();
            auto* page = dynamic_cast<XFLayer*>(source->cloneToNode(m_sceneLayout, 0, false, true));
            XFSprite* picture = pictureOf(source);
            if (page) {
                page->setLocalZOrder(0);
                page->setUserString(slot);
                XFSprite* pagePicture = pictureOf(page);
                if (picture && pagePicture) {
                    pagePicture->setRotation(picture->getRotation());
                    pagePicture->setScale(picture->getScale());
                }
                registerShowImageTouching(page);
                const std::string from = photoFile("save", source->getUserString());
                const std::string to = photoFile("show", slot);
                // The drawer file is loaded as the current screenshot and then written out under
                // the page name; if loading fails, the write is not tried.
                if (!XFUtils::captureScreenFromFile(from) || !XFUtils::saveLastScreenShot(to, false, true))
                    engine::logf(3, kLogTag, "%s: %s", "placeOnPage", ("page photo not written: " + to).c_str());
                GameSaveData::getInstance()->saveShowImageInfos(
                    std::atoi(slot.c_str()) - 1, picture ? picture->getRotation() : 0, page->getRotation(),
                    picture ? picture->getScale() : kPictureScale, page->getScale(), page->getPositionX(),
                    page->getPositionY());
            }
            // The drawer number is still the source's user string here, while the page clone
            // already carries its slot.
            GameSaveData::getInstance()->removeImageSavedByIndex(source->getUserString(), "-1");
            source->setUserObject(nullptr);
            source->removeFromParent();
            if (m_savedCount >= 1) boxLayerRunInAction();
        }),
    }));
}

// The outcomes are tested in order: no proxy means a tap without a drag, then come trash, drawer
// area and book area, and whatever is left returns to the drawer. The trash goes by the proxy's
// distance, the two areas by the finger.
void P022::onSaveImageTouchEnded(Node* node, XFTouchEvent* event) {
    auto* photo = dynamic_cast<XFLayer*>(node);
    if (!photo || !event) return;
    photo->stopAllActions();
    Node* proxy = dynamic_cast<Node*>(photo->getUserRef());
    if (!proxy) {
        photo->runAction(engine::Spawn::create({
            engine::ScaleTo::create(0.1f, photo->getSavedScale()),
            engine::MoveTo::create(0.1f, photo->getSavedPosition()),
        }));
        return;
    }
    // The proxy is taken from its parent in several branches below; this reference keeps it valid
    // until the method returns.
    engine::RefPtr<Node> holdProxy(proxy);
    if (m_trashHover) {
        m_trashHover = false;
        --m_savedCount;
        photo->setPosition(photo->getParent()->convertToNodeSpace(worldPosition(proxy)));
        // The photo takes the proxy's size and place before it is shown, so the change from one to
        // the other is not visible.
        photo->setScale(proxy->getScale());
        photo->setVisible(true);
        proxy->removeFromParent();
        photo->setUserRef(nullptr);
        Common::sound.play("p022:001");
        // The entry goes before the animation starts, so leaving the scene during the throw does
        // not bring the photo back.
        GameSaveData::getInstance()->removeImageSavedByIndex(photo->getUserString(), "0");
        engine::RefPtr<XFLayer> hold(photo);
        throwIntoTrash(photo, [this, hold] {
            hold->setUserObject(nullptr);
            hold->removeFromParent();
            Common::sound.play("Tool:333");
            if (m_savedCount >= 1) boxLayerRunInAction();
        });
        resetTrashScale();
        return;
    }
    if (event->touch && GameUtils::isTouchInsideNode(event->touch, m_boxArea, engine::Size(1, 1))) {
        photo->setPosition(photo->getParent()->convertToNodeSpace(worldPosition(proxy)) + m_grabOffset);
        photo->setVisible(true);
        proxy->removeFromParent();
        photo->setUserRef(nullptr);
        boxLayerRunInAction();
        photo->runAction(engine::Spawn::create({
            engine::ScaleTo::create(0.1f, photo->getSavedScale()),
            engine::MoveTo::create(0.1f, photo->getSavedPosition()),
        }));
        return;
    }
    if (event->touch && GameUtils::isTouchInsideNode(event->touch, m_bookArea, engine::Size(1, 1))) {
        Common::sound.play("p022:003");
        // The slot is a number as text, used for the file name and, less one, for the stored
        // transform. An empty text means the book has no free place.
        const std::string slot = GameSaveData::getInstance()->getShowImageNameIndex();
        if (slot.empty()) {
            playBookFullTips();
            returnToDrawer(photo, proxy);
            return;
        }
        placeOnPage(photo, proxy, slot);
        return;
    }
    returnToDrawer(photo, proxy);
}

// ---------------------------------------------------------------------------------- page photos

bool P022::onShowImageTouchAble(Node* node, XFTouchEvent*) {
    auto* photo = dynamic_cast<XFLayer*>(node);
    if (!photo || m_tipsBusy) return false;
    Common::sound.play("p022:002");
    // Remembers where the photo lay before this drag; onShowImageTouchEnded() sends it back there
    // when it is dropped outside the book.
    photo->saveCurrentPosition();
    photo->stopAllActions();
    // Held photos are lifted above the others on the pages; the end of the touch puts them back to
    // 0.
    photo->setLocalZOrder(kPageHeldZ);
    m_trashHover = false;
    return true;
}

bool P022::onShowImageWillMoveTo(Node* node, XFTouchEvent* event) {
    if (!node || !node->getParent()) return false;
    node->stopAllActions();
    // Where the photo is about to be: the framework moves it once this answers.
    updateTrashHover(event ? node->getParent()->convertToWorldSpace(event->position) : worldPosition(node));
    return true;
}

void P022::onShowImageTouchEnded(Node* node, XFTouchEvent* event) {
    auto* photo = dynamic_cast<XFLayer*>(node);
    if (!photo || !event) return;
    photo->setLocalZOrder(0);
    if (m_trashHover) {
        m_trashHover = false;
        Common::sound.play("p022:001");
        // As with drawer photos, the entry is removed before the animation. The scene itself runs
        // the delayed sound, so it does not depend on the photo, which is removed at about the
        // same moment.
        GameSaveData::getInstance()->removeImageShowByIndex(photo->getUserString());
        engine::RefPtr<XFLayer> hold(photo);
        // Nothing is left of it once it has shrunk into the trash.
        throwIntoTrash(photo, [hold] { hold->removeFromParent(); });
        runActionDelay(0.2f, [] { Common::sound.play("Tool:333"); });
        resetTrashScale();
        return;
    }
    if (!event->touch || !GameUtils::isTouchInsideNode(event->touch, m_bookArea, engine::Size(1, 1))) {
        photo->runAction(engine::MoveTo::create(0.1f, photo->getSavedPosition()));
        return;
    }
    // Only the sound depends on this test: any release inside the book stores the transform below,
    // even if the photo was merely turned or pinched.
    if (event->isDragOut(10, 50, 10)) Common::sound.play("p022:003");
    XFSprite* picture = pictureOf(photo);
    // The argument order is picture turn, layer turn, picture scale, layer scale, then position;
    // initShowLayer() reads the same values back. User string "4" writes to index 3.
    GameSaveData::getInstance()->saveShowImageInfos(
        std::atoi(photo->getUserString().c_str()) - 1, picture ? picture->getRotation() : 0, photo->getRotation(),
        picture ? picture->getScale() : kPictureScale, photo->getScale(), photo->getPositionX(), photo->getPositionY());
}
