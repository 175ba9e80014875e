// The photo side of the scene base: the camera layout and its button, taking a photo into the
// album strip (PBasePhotoStrip holds the strip), an item's share, keep and delete buttons, the
// album's back and next buttons, and the snapshot, pet-snapshot and info dialogs. GL thread only.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQModalDialog.h"
#include "framework/dialogs/TQPopupMenu.h"
#include "framework/dialogs/TQSnapshotLayerJson.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/base/PBase.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/switcher/Loading.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/Interaction.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/ConfigLanguageSetting.h"
#include "services/ContentTemplates.h"
#include "services/GameNumbers.h"
#include "services/GameSaveData.h"
#include "services/MessageTemplate.h"
#include "services/PetTable.h"

using namespace engine;
using namespace std::placeholders;

namespace {

// Both album buttons share onGetPhotoLayerBackNextClicked, which tells them apart by these tags.
constexpr int kTagAlbumBack = 1;
constexpr int kTagAlbumNext = 2;

// Fixed settings of the program: public identifiers and links, not secrets.
constexpr const char* kSocialAppId = "quibbet.petsalon.share";
constexpr const char* kShowSubmissionAddress = "show@quibbet-games.example";
constexpr const char* kSocialPageChinese = "https://social.example.cn/quibbet";
constexpr const char* kSocialPageOther = "https://social.example.com/quibbet";
constexpr const char* kDeviceAlbumFolder = "Quibbet";

constexpr int kTagShowQuestion = 1212;

// A missing row yields an empty text, so a label goes blank and no null row is read.
std::string message(const std::string& key) {
    const MessageTemplate* row = ConfigDataTemplate<MessageTemplate>::Tem(key);
    return row ? row->text : std::string();
}

std::string commonValue(const std::string& key) {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem(key);
    return row ? row->value : std::string();
}

// Number "3" of the pet house gives "mainScene_cache_3.png" in the temporary folder. capturePhoto
// writes to this path and the strip loads from it, so both must build it here.
std::string cacheFilePath(const std::string& cacheName, const std::string& number) {
    return XFUtils::getTemporaryFolderPath() + cacheName + "_cache_" + number + ".png";
}

void setEnabledOf(Node* node, bool enabled) {
    if (XFBase* base = XFBase::convertToXFBase(node)) base->setEnabled(enabled);
}

void setVisibleOf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The buttons of the scene come back once the album has closed.
void showSceneButtonsAfterAlbum(PBase* scene) {
    // Undoes what onGetPhotoLayerBtnClicked hid when the album opened. The pet house had only its
    // popup menu hidden, so it returns early. Elsewhere the particles need resetSystem as well as
    // visibility, because opening the album stopped their emission.
    if (scene->getGameNumber() == game_number::kPetHouse) {
        scene->showPopupMenu();
        return;
    }
    setVisibleOf(scene->getBackButton(), true);
    if (XFButton* photo = scene->getGetPhotoButton()) {
        photo->setVisible(true);
        Interaction::tip(photo, 0, 0, 0, true, 5, 1);
    }
    if (ParticleSystemQuadEx* particles = scene->getNextParticles()) {
        particles->setVisible(true);
        particles->resetSystem();
    }
}

}  // namespace

// ==================================================================== camera and album layouts

std::string PBase::getImageCachesName() {
    // This name both selects the scene's ring of photo numbers in GameSaveData and prefixes the
    // cache files, so reading, writing and deleting must all use the same one. Pet scenes take it
    // from their pet's row.
    const GameNumber number = getGameNumber();
    if (const PetRow* pet = pet_table::find(number)) return pet->name;
    return number == game_number::kPetHouse ? "mainScene" : "";
}

// Names the sublayer of the album layout that serves as the template for each photo on the strip.
// It must match a layer there, or the strip is left unfilled.
std::string PBase::getCaptureModeName() { return getGameNumber() == game_number::kPetHouse ? "mode02" : "mode01"; }

// Builds the camera layout at z 999 and the hidden album at z 1000, so the album covers the
// camera. Either may fail to load: a missing camera layout does not stop the album from being
// built, and within each layout a missing node merely skips its own setup.
void PBase::initPhotoLayer() {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width * 0.5f, win.height * 0.5f);
    const float areaRight = m_areaRect.getMaxX();

    m_cameraLayout = XFLayerJson::create("game/json/finish_camera.json");
    if (m_cameraLayout) {
        m_cameraLayout->setIgnoreAnchorPointForPosition(false);
        m_cameraLayout->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_cameraLayout->setPosition(centre);
        addChild(m_cameraLayout, 999);
        m_cameraButtonLayer = m_cameraLayout->getSubLayer("cameraBtnLayer");
        Node* bg = m_cameraLayout->getSubNode("bg");
        if (m_cameraButtonLayer && bg) {
            const float width = bg->getContentSize().width;
            // The resting place is saved first, then the layer is moved out past the right edge.
            // With areaRight 1024 and a width of 200 it rests at 1024 - 100 - 70 = 854 but starts
            // at 1224. Swapping the steps would save the outside position.
            m_cameraButtonLayer->setPositionX(areaRight - width * 0.5f - 70);
            m_cameraButtonLayer->saveCurrentPosition();
            m_cameraButtonLayer->setPositionX(areaRight + width);
        }
        if (XFButton* button = m_cameraLayout->getSubButton("Button")) {
            button->setCustomizeTouchRect(Rect(-136, -364, 193, 446), true);
            button->setOnClick(std::bind(&PBase::onGetPhotoLayerBtnClicked, this, _1, _2));
        }
    }

    XFLayerJson* album = XFLayerJson::create("game/json/Photograph.json");
    // Handed over even when null, so that the strip answers with null layers and the camera
    // button's handler, which asks it for the layout, simply returns.
    m_photoStrip.setLayout(album);
    if (!album) return;
    album->setIgnoreAnchorPointForPosition(false);
    album->setAnchorPoint(Vec2(0.5f, 0.5f));
    album->setPosition(centre);
    addChild(album, 1000);
    album->setVisible(false);

    // The background receives the touches for the whole strip. Its three hooks pass them on to
    // touchBegan, touchMoved and touchEnded, while its own click and move effects are off so that
    // it does not react itself.
    if (XFLayer* background = m_photoStrip.getBackground()) {
        background->setClickEffect(false);
        background->setMoveEffect(false);
        background->setOnTouchAble(std::bind(&PBase::onGetPhotoLayerTouchAble, this, _1, _2));
        background->setOnWillMoveTo(std::bind(&PBase::onGetPhotoLayerWillMoveTo, this, _1, _2));
        background->setOnTouchEnded(std::bind(&PBase::onGetPhotoLayerTouchEnded, this, _1, _2));
    }
    // The back button slides the strip up out of view and then restores this position, which also
    // undoes any dragging done while the album was open.
    if (XFLayer* strip = m_photoStrip.getStrip()) strip->saveCurrentPosition();

    // The order matters: index 0 gets the back tag and index 1 the next tag.
    const char* names[] = {"back", "next"};
    for (int i = 0; i < 2; ++i) {
        XFSprite* sprite = album->getSubSprite(names[i]);
        if (!sprite) continue;
        sprite->setClickEffect(false);
        sprite->setMoveEffect(false);
        sprite->setSelectedSpriteSuffix("_", "click", false);
        sprite->setLocalZOrder(999999);
        sprite->setTag(i == 0 ? kTagAlbumBack : kTagAlbumNext);
        sprite->setOnClick(std::bind(&PBase::onGetPhotoLayerBackNextClicked, this, _1, _2));
    }
}

// ==================================================================== taking a photo

namespace {

// The scene's capture area into the cache file of `number`. A failed capture or write leaves
// the file as it was.
void capturePhoto(PBase* scene, const std::string& number) {
    // The node's position is taken as the corner of the captured rectangle, converted to world
    // space through its parent. The size is the plain content size, so a scale on the node or its
    // parents is not taken into account.
    XFLayerJson* layout = scene->getSceneLayout();
    Node* area = layout ? layout->getSubNode("captureArea") : nullptr;
    if (!area || !area->getParent()) {
        xflog::logLine("capturePhoto", "no captureArea");
        return;
    }
    const Vec2 world = area->getParent()->convertToWorldSpace(area->getPosition());
    if (!XFUtils::captureScreen(scene, Rect(world, area->getContentSize()), false)) return;
    // Takes no picture argument: it writes the most recent capture, so no other capture may come
    // between it and the one above.
    XFUtils::saveLastScreenShot(cacheFilePath(scene->getImageCachesName(), number), false, true);
}

}  // namespace

// Runs in stages. The tap marks the strip busy, gets the ring and hides the scene's buttons; at
// 0.1 s the strip is filled; at 0.2 s a white flash starts and fades for 0.5 s; its end shows the
// album fully, enables back and next and clears the busy state. The order of the two delays
// matters, since the strip should be filled before the flash uncovers it.
void PBase::onGetPhotoLayerBtnClicked(Node*, XFTouchEvent*) {
    // Busy from the tap until the flash has gone: a second tap, even in the same frame, takes
    // no second ring number and builds no second strip.
    XFLayerJson* album = m_photoStrip.getLayout();
    if (m_photoStrip.isBusy() || !album) return;
    m_photoStrip.setBusy(true);

    album->setVisible(true);
    // The album is visible but nearly transparent, at 1 of 255, while it is being filled. The end
    // of the flash sets it to 255.
    album->setOpacity(1);
    // Hearts stay untouchable while the album is open. Closing it with back, or deleting its last
    // photo, enables them again.
    if (getHeartBoard()) getHeartBoard()->setEnabled(false);
    Common::sound.play("Common:camera");
    if (m_cameraLayout) {
        if (XFSkeletonAnimation* flash = m_cameraLayout->getSubSkeleton("ani_flashlight"))
            flash->playAnimation("aniAct", false);
    }

    // The index in the ring is the slot on the strip, and entry 0 is the number of the photo being
    // taken now. Each call may hand out a new number, so it is made once per tap and the delayed
    // step below works on a copy of the result.
    const std::vector<std::string> ring = GameSaveData::getInstance()->getLastImageCacheIndex(getImageCachesName());
    const bool petHouse = getGameNumber() == game_number::kPetHouse;
    // The pet house is captured within the tap, before its popup menu is hidden further down. The
    // other scenes wait for the 0.1 s step, when their back and photo buttons are already hidden
    // and so stay out of the picture.
    if (petHouse && !ring.empty()) capturePhoto(this, ring[0]);

    runActionDelay(0.1f, [this, album, ring, petHouse] {
        if (!petHouse && !ring.empty()) capturePhoto(this, ring[0]);
        XFLayer* itemTemplate = album->getSubLayer(getCaptureModeName());
        // Leaving here does not lock the album: the busy state is cleared by the separate flash
        // step, which still runs.
        if (!itemTemplate || !m_photoStrip.getStrip()) {
            xflog::logLine("onGetPhotoLayerBtnClicked", "no strip or template");
            return;
        }
        m_photoStrip.clear(ring.size());

        const char* buttons[] = {"share_icon", "photos_icon", "close"};
        const char* texts[] = {"photo:share", "photo:album", "photo:delete"};
        const std::function<void(Node*, XFTouchEvent*)> clicks[] = {
            std::bind(&PBase::onPhotoLayerItemShareClicked, this, _1, _2),
            std::bind(&PBase::onPhotoLayerItemSaveClicked, this, _1, _2),
            std::bind(&PBase::onPhotoLayerItemCloseClicked, this, _1, _2),
        };
        // An entry of "0" stands for a slot without a photo. For a ring of "2", "1", "0", "0" the
        // limit starts at 1338 and drops by 446 twice to 446, which is right for the two photos on
        // slots 0 and 1.
        for (size_t j = 0; j < ring.size(); ++j) {
            if (ring[j] == "0") {
                m_photoStrip.skipSlot();
                continue;
            }
            XFBase* copy = m_photoStrip.addItem(itemTemplate, static_cast<int>(j), ring[j]);
            if (!copy) continue;
            Node* item = copy->nodeInstance();

            for (int b = 0; b < 3; ++b) {
                Node* from = itemTemplate->getChildByName(buttons[b]);
                Node* to = item->getChildByName(buttons[b]);
                if (!from || !to) continue;
                // The text is set on the template's label first, because copyLabel then carries
                // that label over to the copy. The other way round, the copy would get the former
                // text.
                if (auto* label = dynamic_cast<Label*>(from->getChildByName("btnLb")))
                    label->setString(message(texts[b]));
                GameUtils::copyLabel(from, to, "btnLb", Color3B(85, 85, 85));
                if (XFBase* button = XFBase::convertToXFBase(to)) button->setOnClick(clicks[b]);
            }

            // The file may have been rewritten under the same name: load it afresh.
            const std::string file = cacheFilePath(getImageCachesName(), ring[j]);
            TextureCache::getInstance().removeKey(TextureCache::keyFor(file, true));
            auto* picture = dynamic_cast<XFSprite*>(item->getChildByName("picture"));
            Node* pictureArea = item->getChildByName("pictureArea");
            if (picture) {
                picture->loadSpriteTexture(file, false, true);
                if (pictureArea)
                    resetImageScale(picture, pictureArea->getContentSize().width, pictureArea->getContentSize().height);
            }

            // The new photo appears three times as large and turned by -35, then settles into its
            // saved pose. It is laid at 0.1 s and waits 0.6 s, so it starts shrinking at 0.7 s,
            // just as the flash has faded, and lands at 1.2 s.
            if (j == 0) {
                const float scale = copy->getSavedScale();
                const float rotation = copy->getSavedRotation();
                item->setScale(scale * 3);
                item->setRotation(rotation - 35);
                item->runAction(Sequence::create(
                    {Delay::create(0.6f), Spawn::create({EaseBackOut::create(ScaleTo::create(0.5f, scale)),
                                                         EaseBackOut::create(RotateTo::create(0.5f, rotation))})}));
            }
        }
    });

    XFSprite* back = album->getSubSprite("back");
    XFSprite* next = album->getSubSprite("next");
    // Both stay disabled until the flash has ended, so the album cannot be closed while it is
    // still being set up.
    setEnabledOf(back, false);
    setEnabledOf(next, false);
    setVisibleOf(back, true);
    // The two nodes may have different parents, so the position goes through world space. Both
    // need a parent for the conversion; otherwise the node keeps its place.
    auto placeAtWorld = [](Node* node, Node* at) {
        if (!node || !at || !node->getParent() || !at->getParent()) return;
        const Vec2 world = at->getParent()->convertToWorldSpace(at->getPosition());
        node->setPosition(node->getParent()->convertToNodeSpace(world));
    };
    if (petHouse) {
        setPopupMenuVisible(false);
        setVisibleOf(back, false);
        placeAtWorld(next, m_nextButton);
    } else {
        setVisibleOf(m_backButton, false);
        setVisibleOf(m_getPhotoButton, false);
        // Equal anchor points are needed for the album's back button to cover the same spot as the
        // scene's, since only the position is carried over.
        if (back && m_backButton) back->setAnchorPoint(m_backButton->getAnchorPoint());
        placeAtWorld(back, m_backButton);
        placeAtWorld(next, m_nextButton);
        if (m_nextParticles) {
            m_nextParticles->setVisible(false);
            m_nextParticles->stopSystem();
        }
    }

    runActionDelay(0.2f, [this, album] {
        auto* flash = LayerColor::create(Color4B(255, 255, 255, 255), m_areaRect.getMaxX(), m_areaRect.getMaxY());
        if (!flash) return;
        flash->setIgnoreAnchorPointForPosition(false);
        flash->setAnchorPoint(Vec2(0.5f, 0.5f));
        flash->setPosition(Vec2(m_areaRect.getMidX(), m_areaRect.getMidY()));
        Node* parent = album->getParent();
        if (!parent) return;
        // One z step above the album and in the same parent, so the flash covers the photos while
        // they are being laid.
        parent->addChild(flash, album->getLocalZOrder() + 1);
        flash->runAction(
            Sequence::create({EaseSineIn::create(FadeOut::create(0.5f)), CallFunction::create([this, album] {
                                  // End of the opening sequence: from here on the strip can be
                                  // dragged and the photo buttons that check the busy state
                                  // respond.
                                  album->setOpacity(255);
                                  setEnabledOf(album->getSubSprite("back"), true);
                                  setEnabledOf(album->getSubSprite("next"), true);
                                  m_photoStrip.setBusy(false);
                              }),
                              RemoveSelf::create()}));
    });
}

// ==================================================================== dragging the strip

bool PBase::onGetPhotoLayerTouchAble(Node*, XFTouchEvent* event) {
    // The result decides whether a drag starts. The strip refuses while it is busy or closing, so
    // a finger put down during the flash or a delete does not move it.
    if (!event || !event->touch) return false;
    return m_photoStrip.touchBegan(event->touch->getLocation());
}

bool PBase::onGetPhotoLayerWillMoveTo(Node*, XFTouchEvent* event) {
    if (event && event->touch) m_photoStrip.touchMoved(event->touch->getLocation());
    // The strip has already been moved within its own limits, so the answer is false in every case
    // and the background is not to follow the finger.
    return false;
}

void PBase::onGetPhotoLayerTouchEnded(Node*, XFTouchEvent* event) {
    // The time since the touch began goes along because the strip tells a quick swipe from a slow
    // drag by it.
    if (event && event->touch) m_photoStrip.touchEnded(event->touch->getLocation(), event->elapsedMs);
}

// ==================================================================== back and next

void PBase::onGetPhotoLayerBackNextClicked(Node* node, XFTouchEvent*) {
    XFLayerJson* album = m_photoStrip.getLayout();
    if (!node || !album) return;
    // Closing and busy are both set before any animation, which blocks new drags as well as the
    // delete and keep buttons. The pressed button is disabled too, so a second tap cannot start
    // the closing again.
    m_photoStrip.setClosing(true);
    setEnabledOf(node, false);
    m_photoStrip.setBusy(true);

    const bool petHouse = getGameNumber() == game_number::kPetHouse;
    // In the pet house both buttons close the album, since there is no finished look to save and
    // no scene to leave.
    if (node->getTag() == kTagAlbumBack || petHouse) {
        Common::sound.play("Common:close");
        XFLayer* strip = m_photoStrip.getStrip();
        // The button is used again after the 0.5 s animation, so a counted reference keeps it
        // alive until then.
        RefPtr<Node> pressed(node);
        // The album is hidden before the strip jumps back to its saved position, so the jump is
        // not seen. Without a strip there is nothing to animate and the same steps run at once.
        auto closed = [this, album, strip, pressed] {
            album->setVisible(false);
            if (strip) strip->restoreSavedPosition();
            m_photoStrip.setClosing(false);
            m_photoStrip.setBusy(false);
            setEnabledOf(pressed.get(), true);
            showSceneButtonsAfterAlbum(this);
        };
        if (strip) {
            strip->runAction(Sequence::create(
                {EaseBackIn::create(MoveBy::create(0.5f, Vec2(0, 768))), CallFunction::create(closed)}));
        } else {
            closed();
        }
        if (XFLayer* background = m_photoStrip.getBackground()) {
            // The fade ends at zero opacity, so the former value is saved first and put back
            // afterwards; without that the background would be missing the next time the album
            // opens. The hearts are enabled again in the same callback.
            background->saveCurrentOpacity();
            background->runAction(Sequence::create({FadeOut::create(0.5f), CallFunction::create([this, background] {
                                                        background->restoreSavedOpacity();
                                                        if (getHeartBoard()) getHeartBoard()->setEnabled(true);
                                                    })}));
        }
        return;
    }

    // Next in a grooming scene: the look is saved once and the game goes back to the pet house.
    // The album stays busy until the scene changes.
    Common::sound.play("Common:button");
    GameSaveData* data = GameSaveData::getInstance();
    // The pet is marked as played before the save is called, so the save already sees it.
    data->setPetPlayed(getGameNumber());
    saveGameDataWheFinish();
    data->setisFinishGame(true);
    data->setCanResetShowPetsState(true);
    if (isMiniGame()) data->setCharBoostGameCount(data->getCharBoostGameCount() + 1);
    runActionDelay(0.3f, [this] {
        // Reports whether a photo was kept: m_photoSaved becomes true in
        // onPhotoLayerItemSaveClicked. The 0.3 s wait lets the button sound start before the scene
        // changes.
        XFUtils::umengEvent1("photoSaved", m_photoSaved ? "photoSaved_yes" : "photoSaved_no");
        Loading::gotoScene(game_number::kPetHouse, nullptr, true);
    });
}

// ==================================================================== item buttons

void PBase::onPhotoLayerItemCloseClicked(Node* node, XFTouchEvent*) {
    XFLayerJson* album = m_photoStrip.getLayout();
    if (m_photoStrip.isBusy() || !node || !node->getParent() || !album) return;
    Node* item = node->getParent();
    XFBase* itemBase = XFBase::convertToXFBase(item);
    // Must come before layerChange: removeItem looks the photo up among the strip's children, and
    // once it had another parent it would no longer be recognised and nothing would be deleted.
    if (!itemBase || !m_photoStrip.removeItem(item)) return;
    m_photoStrip.setBusy(true);
    // Copied now because the number is still needed below, while the item removes itself at the
    // end of its animation.
    const std::string number = itemBase->getUserString();

    // The item moves from the strip to the album, so it shrinks where it is. As a child of the
    // strip it would be dragged along when the strip glides to its new limit.
    GameUtils::layerChange(item, album, 0);
    item->runAction(Sequence::create(
        {Spawn::create({EaseBackIn::create(ScaleTo::create(0.5f, 0)), FadeOut::create(0.5f)}), RemoveSelf::create()}));

    // removeItem has already lowered the count, so zero means this was the last photo, and the
    // album then closes by itself. The limits are reset because that removal took the right one
    // below zero, and the opacity goes back to 255 only once the album is hidden.
    if (m_photoStrip.getItemCount() < 1) {
        Common::sound.play("Common:close");
        album->runAction(Sequence::create({FadeOut::create(0.5f), CallFunction::create([this, album] {
                                               album->setVisible(false);
                                               album->setOpacity(255);
                                               m_photoStrip.resetLimits();
                                               if (getHeartBoard()) getHeartBoard()->setEnabled(true);
                                               showSceneButtonsAfterAlbum(this);
                                           })}));
    }

    // At 0.6 s this outlasts both the shrinking of the deleted photo and the sliding of the later
    // ones, which take 0.5 s, so the next delete starts from settled positions.
    runActionDelay(0.6f, [this] { m_photoStrip.setBusy(false); });
    GameSaveData::getInstance()->removeImageCacheByIndex(number, getImageCachesName());
}

void PBase::onPhotoLayerItemShareClicked(Node* node, XFTouchEvent*) {
    Common::sound.play("Common:button");
    // The button's parent is the photo. The file its picture was loaded from is shared as it is,
    // so no new capture is made and the frame and buttons are not part of it.
    Node* item = node ? node->getParent() : nullptr;
    auto* picture = item ? dynamic_cast<XFSprite*>(item->getChildByName("picture")) : nullptr;
    if (picture) XFUtils::sharePhoto(picture->getSpriteFileName().c_str(), "", kSocialAppId);
}

// Keeps a photo as a picture of the whole item: it is captured without buttons and upright,
// written to a "save_" file, stamped as saved and taken out of the scene's ring. It stays on the
// strip, so the count and the drag limits do not change.
void PBase::onPhotoLayerItemSaveClicked(Node* node, XFTouchEvent*) {
    if (m_photoStrip.isBusy() || !node || !node->getParent()) return;
    Node* item = node->getParent();
    XFBase* itemBase = XFBase::convertToXFBase(item);
    if (!itemBase) return;

    m_photoSaved = true;
    // A photo is kept once: the button is disabled here and faded out and hidden below.
    setEnabledOf(node, false);
    Common::sound.play("Common:button");
    Common::sound.play("Common:000");

    const std::vector<std::string> ring = GameSaveData::getInstance()->getLastImageSaveShowIndex("save", true);
    Node* closeButton = item->getChildByName("close");
    Node* shareButton = item->getChildByName("share_icon");
    Node* keepButton = item->getChildByName("photos_icon");
    Node* buttons[] = {closeButton, shareButton, keepButton};
    // The buttons are hidden and the tilt is set to 0 for the capture alone, because the rectangle
    // is upright in the item's own space. Both are put back in this same call, before the next
    // frame is drawn.
    for (Node* button : buttons) setVisibleOf(button, false);
    const float rotation = item->getRotation();
    item->setRotation(0);
    Node* capArea = item->getChildByName("capArea");
    const Rect rect = capArea ? Rect(capArea->getPosition(), capArea->getContentSize()) : Rect();
    Texture* captured = capArea ? XFUtils::captureScreen(item, rect, false) : nullptr;
    for (Node* button : buttons) setVisibleOf(button, true);
    item->setRotation(rotation);
    // Both a capture and a number are needed. Without a capture the last screenshot would be some
    // earlier picture, and without a number there is no file name.
    if (captured && !ring.empty())
        XFUtils::saveLastScreenShot(XFUtils::getTemporaryFolderPath() + "save_" + ring[0] + ".png", false, true);

    Node* picture = item->getChildByName("picture");
    if (picture && picture->getParent()) {
        Node* parent = picture->getParent();
        if (XFSprite* stamp = XFSprite::create("game/common/saved.png")) {
            parent->addChild(stamp, picture->getLocalZOrder());
            stamp->setPosition(picture->getPosition());
            // The stamp's final place is saved first, then it is moved to the middle of the
            // screen, converted into the photo's own space. From there it flies back to the saved
            // place while shrinking from 3 to 1 in 0.5 s.
            stamp->saveCurrentPosition();
            const Size win = Director::getInstance()->getWinSize();
            stamp->setPosition(parent->convertToNodeSpace(Vec2(win.width * 0.5f, win.height * 0.5f)));
            stamp->setScale(3);
            stamp->runAction(EaseSineIn::create(
                Spawn::create({ScaleTo::create(0.5f, 1), MoveTo::create(0.5f, stamp->getSavedPosition())})));
        }
    }
    // Share stays usable on a kept photo. Delete goes away along with keep, since the photo's
    // number leaves the ring just below.
    for (Node* button : {closeButton, keepButton}) {
        if (button) button->runAction(Sequence::create({EaseSineOut::create(FadeOut::create(0.5f)), Hide::create()}));
    }
    GameSaveData::getInstance()->removeImageCacheByIndex(itemBase->getUserString(), getImageCachesName());
}

// ==================================================================== snapshot dialogs

void PBase::onSnapshotBefore() {
    // Clears the menu and the ads away before the capture. onSnapshotClosed brings them back when
    // the dialog's close button is tapped, so the two must stay in step.
    setPopupMenuVisible(false);
    setVisibleOf(m_adsBar, false);
    XFUtils::hideAds();
    refreshAdBanner(0);
}

void PBase::onSnapshotAfter() {}

void PBase::onSnapshotClosed() {
    setPopupMenuVisible(true);
    setVisibleOf(m_adsBar, true);
    showGameAds();
    Common::showChartBoost(0, true, false);
}

namespace {

// The picture laid over the scene and the app icon, both put in for one capture.
struct SnapshotDressing {
    // Non-owning: the scene holds both sprites once they are added. A null means that nothing was
    // added, and undress skips it.
    Sprite* picture = nullptr;
    Sprite* icon = nullptr;
};

SnapshotDressing dressForSnapshot(PBase* scene, const char* picture, float iconInset) {
    SnapshotDressing dressing;
    const Rect& area = scene->getAreaRect();
    if (picture) {
        dressing.picture = Sprite::create(picture);
        // The width divides the scale, so an empty picture is dropped. A picture 2048 wide over an
        // area of 1024 gets 0.5; the height follows the same factor and may not fill the area.
        if (dressing.picture && dressing.picture->getContentSize().width > 0) {
            dressing.picture->setScale(area.size.width / dressing.picture->getContentSize().width);
            dressing.picture->setAnchorPoint(Vec2(0, 0));
            dressing.picture->setPosition(Vec2(scene->getOriginX(), scene->getOriginY()));
            scene->addChild(dressing.picture, 9000);
        } else {
            // This sprite was not added to the scene, so the pointer is cleared to keep undress
            // from touching it later.
            dressing.picture = nullptr;
        }
    }
    dressing.icon = Sprite::create("appIcon.png");
    if (dressing.icon) {
        dressing.icon->setScale(TO_SCALE_HEIGHT);
        dressing.icon->setAnchorPoint(Vec2(1, 0));
        // Anchored at its lower right corner and kept 20 from the edges, then shifted left by the
        // inset. With a right edge of 1024 and an inset of 60 it ends at x = 944.
        dressing.icon->setPosition(Vec2(area.getMaxX() - 20, scene->getOriginY() + 20));
        dressing.icon->setPositionX(dressing.icon->getPositionX() - iconInset);
        scene->addChild(dressing.icon, 9000);
    }
    return dressing;
}

void undress(SnapshotDressing& dressing) {
    if (dressing.icon) dressing.icon->removeFromParent();
    if (dressing.picture) {
        // The sprite may go away with its removal, so the texture is held until it has been taken
        // out of the cache. A later picture under the same path is then loaded from its file
        // again.
        RefPtr<Texture> texture(dressing.picture->getTexture());
        dressing.picture->removeFromParent();
        if (texture) TextureCache::getInstance().remove(texture.get());
    }
    dressing = SnapshotDressing();
}

}  // namespace

// The order is fixed: the scene is dressed, captured, and only then covered by the dialog, so the
// dialog is not in its own picture. undress follows the capture and takes the overlay and icon out
// of the live scene. The menu and ads stay hidden until the dialog is closed.
void PBase::showSnapshot(const char* picture) {
    onSnapshotBefore();
    Common::sound.play("Common:camera");
    SnapshotDressing dressing = dressForSnapshot(this, picture, 60);
    Texture* texture = XFUtils::captureScreen(this, true);
    if (TQSnapshotLayerJson* dialog = TQSnapshotLayerJson::snapShow("game/json/snapshot.json", texture, nullptr, 0)) {
        dialog->setOnButtonClick(std::bind(&PBase::onSnapshotClick, this, _1, _2));
        dialog->setButtonLabelString("text1", message("snapshot:share"));
        dialog->setButtonLabelString("text2", message("snapshot:email"));
        dialog->setButtonLabelString("text3", message("snapshot:photos"));
    }
    undress(dressing);
    onSnapshotAfter();
}

void PBase::showShowSnapshot(const char* picture) {
    onSnapshotBefore();
    // The hearts are hidden for the capture alone and come back at the end of this method, while
    // the dialog is still open.
    setVisibleOf(getHeartBoard(), false);
    Common::sound.play("Common:camera");
    SnapshotDressing dressing = dressForSnapshot(this, picture, 80);
    Texture* texture = XFUtils::captureScreen(this, true);
    if (TQSnapshotLayerJson* dialog = TQSnapshotLayerJson::snapShow("game/json/snapshot01.json", texture, nullptr, 0)) {
        dialog->setOnButtonClick(std::bind(&PBase::onSnapshotClick, this, _1, _2));
        dialog->setButtonLabelString("text1", message("snapshot:share"));
        dialog->setButtonLabelString("text2", message("snapshot:email"));
        dialog->setButtonLabelString("text3", message("snapshot:photos"));
        dialog->setButtonLabelString("text4", message("snapshot:show"));
    }
    undress(dressing);
    setVisibleOf(getHeartBoard(), true);
}

void PBase::onSnapshotClick(Node* node, XFTouchEvent*) {
    if (!node) return;
    // Both snapshot dialogs share this handler and are told apart by button name; "button4" is
    // labelled only in the show dialog. Share and both mail branches write the last capture to a
    // file and pass its path on.
    const std::string& name = node->getName();
    if (name == "button1") {
        Common::sound.play("Common:button");
        const std::string path = XFUtils::saveLastScreenShot(true, false);
        XFUtils::sharePhoto(path.c_str(), "", kSocialAppId);
    } else if (name == "button2") {
        Common::sound.play("Common:button");
        // The link replaces each "%s" of the text and the file path is appended directly: "a %s b"
        // with link "L" becomes "a L b" followed by the path. Any separator before the path must
        // therefore be part of the configured text.
        std::string text = XFUtils::replaceAll(commonValue("Google:EMAIL_SHARE"), std::string("%s"),
                                               commonValue("Google:THIS_APP_STORE_URL_LONG"));
        text += XFUtils::saveLastScreenShot(true, false);
        XFUtils::callaction_void(2, text.c_str());
    } else if (name == "button3") {
        // Asked before anything else, so a refused tap makes no sound and stores no second copy.
        if (!XFUtils::canClick("photos", 2000)) return;
        Common::sound.play("Common:button");
        XFUtils::saveLastScreenShotToSystemAlbum(kDeviceAlbumFolder, true, false);
    } else if (name == "button4") {
        Common::sound.play("Common:button");
        const std::string title = message("show:alter_title");
        const std::string text = message("show:alter_text");
        const std::string no = message("common:no");
        const std::string yes = message("common:yes");
        XFUtils::showMessage3Button(
            title.c_str(), text.c_str(), no.c_str(), yes.c_str(), nullptr, kTagShowQuestion,
            [](int, const char* answer) {
                // An answer starting with '2', the second of the two buttons and thus yes, goes
                // on. No answer or another one ends here without a mail.
                if (!answer || answer[0] != '2') return;
                // Four fields joined by "|": address, title, text and picture path. A "|" inside
                // one of the texts would shift the fields after it.
                const std::string mail = std::string(kShowSubmissionAddress) + "|" + message("show:content_title") +
                                         "|" + message("show:content_text") + "|" +
                                         XFUtils::saveLastScreenShot(true, false);
                XFUtils::callaction_void(2, mail.c_str());
            },
            this);
    } else if (name == "close") {
        Common::sound.play("Common:close");
        onSnapshotClosed();
    }
}

void PBase::onClickPhotoButton(Node*, XFTouchEvent*) { showSnapshot(nullptr); }

void PBase::onGetPhotoBtnClicked(Node*, XFTouchEvent*) {
    // Captures the pet alone, hands that picture to the camera, and lays the camera's result over
    // the scene in a snapshot dialog. Both the pet's layer and the scene layout are needed.
    if (!m_animalLayer || !m_sceneLayout) return;
    Common::sound.play("Common:itemGrab");

    const Size win = Director::getInstance()->getWinSize();
    // Alpha 0 leaves everything around the pet transparent, so it can be laid over the camera
    // image.
    auto* frame = LayerColor::create(Color4B(255, 255, 255, 0), win.width, win.height);
    if (!frame) return;
    frame->setIgnoreAnchorPointForPosition(false);
    const Size content = m_sceneLayout->getContentSize();
    frame->setPosition(Vec2(content.width * 0.5f, content.height * 0.5f));
    m_sceneLayout->addChild(frame);

    // The pet changes parents twice, so a reference keeps it alive in between. Its parent and z
    // are read before the first change, since they could not be recovered afterwards.
    RefPtr<Node> animal(m_animalLayer);
    Node* formerParent = animal->getParent();
    const int formerZ = animal->getLocalZOrder();
    GameUtils::layerChange(animal.get(), frame, 0);
    XFUtils::captureScreen(frame, true);
    // The pet must be back with its parent before the frame is removed, or it would leave the
    // scene together with the frame. The z is set again because layerChange was given 0.
    if (formerParent) {
        GameUtils::layerChange(animal.get(), formerParent, 0);
        animal->setLocalZOrder(formerZ);
    }
    frame->removeFromParent();

    const std::string path = XFUtils::saveLastScreenShot(false, false);
    XFUtils::showARCamera(
        1, path.c_str(), true, true, false, true,
        [this](int result, const char* text) {
            // Any result other than 1 ends here and the scene stays as it was. Otherwise the text
            // is the path of the picture that the chosen dialog lays over the scene; the flag
            // decides whether the dialog with the show button is used.
            if (result != 1) return;
            if (g_isForVersionCode) {
                showSnapshot(text);
            } else {
                showShowSnapshot(text);
            }
        },
        false, nullptr, this);
}

// ==================================================================== info dialog

void PBase::showInfoDialog() {
    // Loads the layout, fits its texts, wraps it in a modal dialog, wires the buttons and shows it
    // last. A layout or dialog that cannot be created ends the method, with only the sound having
    // played.
    Common::sound.play("Common:popup");
    XFLayerJson* layout = XFLayerJson::create("game/json/infoDialog.json");
    if (!layout) return;
    const Size win = Director::getInstance()->getWinSize();
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));

    const char* names[] = {"contact_us", "like_us", "rate_us"};
    const char* texts[] = {"info:contact_us", "info:like_us", "info:rate_us"};
    Node* limit = layout->getSubLayer("text_limited");
    for (int i = 0; i < 3; ++i) {
        Node* holder = layout->getSubNode(names[i]);
        auto* label = holder ? dynamic_cast<Label*>(holder->getChildByName("text")) : nullptr;
        if (!label) continue;
        label->setString(message(texts[i]));
        if (!limit) continue;
        const Size box(limit->getContentSize().width * limit->getScaleX(),
                       limit->getContentSize().height * limit->getScaleY());
        const float scale = label->getScale();
        const float width = label->getContentSize().width * scale;
        const float height = label->getContentSize().height * scale;
        // The sizes include the present scale, so a text that already fits is left alone. A label
        // of 200 by 40 at scale 1 in a box of 100 by 30 gives 0.5 by width and 0.75 by height; the
        // smaller one, 0.5, fits both ways. The checks above zero protect the divisions.
        if ((width > box.width || height > box.height) && width > 0 && height > 0) {
            const float byWidth = scale * box.width / width;
            const float byHeight = scale * box.height / height;
            label->setScale(byWidth < byHeight ? byWidth : byHeight);
        }
    }

    // The dialog owns the layout; the callbacks reach it through a weak handle.
    TQModalDialog* dialog = TQModalDialog::create(layout, true);
    if (!dialog) return;
    WeakPtr<TQModalDialog> weak(dialog);
    if (XFBase* close = layout->setSubNodeOnClick(
            "close",
            [weak](Node*, XFTouchEvent*) {
                Common::sound.play("Common:close");
                if (TQModalDialog* d = weak.get()) d->close(-1);
            },
            -1, 0, true)) {
        // Marks the close button with the dialog's own back tag, so the dialog can find it among
        // its nodes.
        close->nodeInstance()->setTag(TQModalDialog::kTagBack);
    }
    layout->setSubNodeOnClick(
        "like_us",
        [](Node*, XFTouchEvent*) {
            Common::sound.play("Common:button");
            XFUtils::openURL(ConfigLanguageSetting::instance()->getCurLanguage() == 1 ? kSocialPageChinese
                                                                                      : kSocialPageOther);
        },
        -1, 0, true);
    layout->setSubNodeOnClick(
        "contact_us",
        [](Node*, XFTouchEvent*) {
            Common::sound.play("Common:button");
            // The configured text and the string returned by the platform call are joined without
            // a separator, so any separator must be part of one of them.
            const std::string text = commonValue("Google:EMAIL_FEEDBACK") + XFUtils::callaction_retstr(18, "");
            XFUtils::callaction_void(2, text.c_str());
        },
        -1, 0, true);
    layout->setSubNodeOnClick(
        "rate_us",
        [](Node*, XFTouchEvent*) {
            Common::sound.play("Common:button");
            const std::string link = commonValue("Google:THIS_APP_STORE_URL");
            XFUtils::promptForRating(nullptr, "", link.c_str(), false);
        },
        -1, 0, true);
    // The button keeps its text and click handler but is not shown, so its branch cannot be
    // reached by a tap.
    setVisibleOf(layout->getSubNode("like_us"), false);

    // Added to the running scene and not to this one, so the dialog appears over whatever is on
    // screen. It gets its parent before show starts the animation.
    if (Scene* running = Director::getInstance()->getRunningScene()) running->addChild(dialog);
    dialog->show(kTQModalDialogAnimationScale);
}
