// TQSnapshotLayerJson: layout, picture, proportions, timelines and buttons of the photo preview.
#include "framework/dialogs/TQSnapshotLayerJson.h"

#include "engine/actions/timeline/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFActionTimeline.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"

using engine::Node;

namespace {

// Tests the name a node has in the layout. "close" does not match, so the loops over button nodes
// in init and setOnButtonClick pass it by and it is handled on its own.
bool isButtonKey(const std::string& key) { return XFUtils::startWith(key, "button"); }

void refuse(const char* why) { xflog::logLine("TQSnapshotLayerJson::init", why); }

}  // namespace

// The picture is not checked here: a null texture makes init fail, and the null dialog returns
// before anything is added. The dialog joins its parent before show is called. With neither a
// parent nor a running scene it is shown without being added.
TQSnapshotLayerJson* TQSnapshotLayerJson::snapShow(const std::string& layoutFile, engine::Texture* texture,
                                                   Node* parent, int z) {
    auto* dialog = engine::createAutoreleased<TQSnapshotLayerJson>(layoutFile, texture);
    if (!dialog) return nullptr;
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (parent) parent->addChild(dialog, z);
    dialog->show(kTQModalDialogAnimationFade);
    return dialog;
}

// A file that yields no texture takes the same way out as a null picture, through the refusal in
// init.
TQSnapshotLayerJson* TQSnapshotLayerJson::snapShow(const std::string& layoutFile, const std::string& photoFile,
                                                   Node* parent, int z) {
    return snapShow(layoutFile, XFUtils::captureScreenFromFile(photoFile), parent, z);
}

// Every check that can fail here comes before TQModalDialog::init, so a refused dialog never
// receives the layout as content. The order of the scaling steps matters: the photo is stretched,
// mainLayer corrects the stretch, the buttons undo that correction, and only then is the frame
// measured.
bool TQSnapshotLayerJson::init(const std::string& layoutFile, engine::Texture* texture) {
    if (!texture) {
        refuse("no picture");
        return false;
    }
    XFLayerJson* layout = XFLayerJson::create(layoutFile);
    if (!layout) {
        refuse(layoutFile.c_str());
        return false;
    }
    XFLayer* pic = layout->getSubLayer("pic");
    XFLayer* mainLayer = layout->getSubLayer("mainLayer");
    XFSprite* bg = layout->getSubSprite("bg");
    if (!pic || !mainLayer || !bg) {
        refuse("the layout lacks pic, mainLayer or bg");
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A layer places itself by its lower left corner while it ignores its anchor, so this is
    // needed for the 0.5 anchor to put the layout's middle at the window's centre.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(win.width / 2, win.height / 2);

    // The photo, an opaque copy stretched over "pic".
    pic->getProtectedNode()->removeAllChildren();
    XFSprite* picture = XFSprite::createWithTexture(texture);
    if (!picture) {
        refuse("the picture sprite");
        return false;
    }
    // Anchored at its lower left corner, the scaled picture covers "pic" exactly from the origin.
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setBlendFunc(engine::BlendFunc::DISABLE);
    picture->setOpacityModifyRGB(true);
    const engine::Size picSize = pic->getContentSize();
    const engine::Size texSize = picture->getContentSize();
    // Both sizes are divisors just below.
    if (texSize.width <= 0 || texSize.height <= 0) {
        refuse("an empty picture");
        return false;
    }
    // The two factors differ when the photo and "pic" have different proportions. A 1280x720 photo
    // in a 400x300 "pic" gives sx 0.3125 and sy about 0.417, which alone would squeeze the photo
    // sideways.
    const float sx = picSize.width / texSize.width;
    const float sy = picSize.height / texSize.height;
    picture->setScale(sx, sy);
    pic->addChild(picture);

    // "mainLayer" keeps the photo's proportions; the buttons and "close" keep their look.
    const float oldX = mainLayer->getScaleX();
    const float oldY = mainLayer->getScaleY();
    // One axis of mainLayer is changed so that both factors of the photo come out equal. In the
    // 400x300 example scaleX becomes sy / sx, about 1.33, and the photo's width factor is 0.3125 *
    // 1.33, about 0.417, the same as its height factor. A "pic" that is square or taller than wide
    // gets its height corrected instead.
    if (picSize.width > picSize.height) {
        mainLayer->setScaleX(sy / sx);
    } else {
        mainLayer->setScaleY(sx / sy);
    }
    // The inverse of the change just made to mainLayer. With an old scale of 1 and a new scaleX of
    // 1.33, a is 0.75, while b stays 1 because that axis was not touched.
    const float a = oldX / mainLayer->getScaleX();
    const float b = oldY / mainLayer->getScaleY();
    XFSprite* close = layout->getSubSprite("close");
    auto keepLook = [a, b](Node* node) { node->setScale(node->getScaleX() * a, node->getScaleY() * b); };
    if (close) {
        keepLook(close);
        close->setTag(kTagClose);
        // The handler is stored in a sprite of the dialog's own content, so a strong reference to
        // the dialog would be a cycle that keeps both alive.
        engine::WeakPtr<TQSnapshotLayerJson> self(this);
        close->setOnClick([self](Node*, XFTouchEvent*) {
            if (TQSnapshotLayerJson* dialog = self.get()) dialog->close(-1);
        });
    }
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        Node* node = layout->getSubNodeByIndex(i);
        if (node && isButtonKey(layout->getSubKeyByIndex(i))) keepLook(node);
    }

    // A frame larger than the screen shrinks to fit.
    const engine::Rect frame = bg->getContentRectInWorld();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float g = 1;
    if (frame.size.width > visible.width) {
        g = visible.width / frame.size.width;
    } else if (frame.size.height > visible.height) {
        g = visible.height / frame.size.height;
    }
    // The same factor goes to both axes, so the photo keeps the proportions set above. A frame
    // 1600 wide on a 1280 wide screen gives g = 0.8; a frame that fits leaves g at 1.
    mainLayer->setScale(mainLayer->getScaleX() * g, mainLayer->getScaleY() * g);

    // The show, close and mask overrides use m_layout without a null test, so it is set before the
    // base class takes over.
    m_layout = layout;
    m_picture = picture;
    return TQModalDialog::init(layout, true);
}

// The end callback is attached to the timeline that playAnimation returns. When nothing starts,
// atEnd is dropped and never runs, so a step chained in it does not happen either.
bool TQSnapshotLayerJson::playOnce(const std::string& name, std::function<void()> atEnd) {
    XFActionTimeline* timeline = m_layout->playAnimation(name, true, false, nullptr, nullptr);
    if (!timeline) return false;
    timeline->setLastFrameCallback(std::move(atEnd));
    return true;
}

// A chain of two timelines: the last frame of "aniFlash" starts the mask and "aniShow" together,
// and the last frame of "aniShow" reports the dialog as shown. The callbacks hold the dialog
// weakly, and each checks that it still exists.
void TQSnapshotLayerJson::doShowAnimation(int) {
    // A close without auto-remove leaves the layout hidden, so showing the dialog again has to
    // bring it back.
    m_layout->setVisible(true);
    engine::WeakPtr<TQSnapshotLayerJson> self(this);
    playOnce("aniFlash", [self] {
        TQSnapshotLayerJson* dialog = self.get();
        if (!dialog) return;
        dialog->setMaskDuration(dialog->m_layout->getAnimationDuration("aniShow"));
        // The base version is named explicitly because this class overrides doShowMaskLayer with
        // an empty body, which keeps the mask from appearing before the flash is over.
        dialog->TQModalDialog::doShowMaskLayer();
        dialog->playOnce("aniShow", [self] {
            if (TQSnapshotLayerJson* d = self.get()) d->onDialogShown();
        });
    });
}

// The duration has to be set before the base call, so that the mask goes in step with "aniClose".
void TQSnapshotLayerJson::doHideMaskLayer() {
    setMaskDuration(m_layout->getAnimationDuration("aniClose"));
    TQModalDialog::doHideMaskLayer();
}

// What happens at the end depends on auto-remove: the dialog either removes itself or only hides
// its layout and can be shown again.
void TQSnapshotLayerJson::doCloseAnimation(int) {
    engine::WeakPtr<TQSnapshotLayerJson> self(this);
    playOnce("aniClose", [self] {
        TQSnapshotLayerJson* dialog = self.get();
        if (!dialog) return;
        if (dialog->isAutoRemove()) {
            // The short delay keeps the removal out of the timeline's own callback, which is still
            // running here.
            dialog->runActionDelayRemoveSelf(0.1f);
        } else {
            dialog->m_layout->setVisible(false);
        }
    });
}

// The base handling runs first, then the button callback gets the "close" sprite, recognisable by
// its tag kTagClose, with a null event. Callbacks must therefore not rely on the event. A layout
// without "close" reports nothing.
void TQSnapshotLayerJson::doEventClosed() {
    TQModalDialog::doEventClosed();
    XFSprite* close = m_layout->getSubSprite("close");
    if (close && m_buttonCallback) {
        // The copy keeps the callable alive if the callback itself calls setOnButtonClick and
        // replaces the member.
        const XFTouchCallback callback = m_buttonCallback;
        callback(close, nullptr);
    }
}

// The callback is also stored, since doEventClosed reports "close" through it; that sprite's own
// click handler is left as init set it.
void TQSnapshotLayerJson::setOnButtonClick(const XFTouchCallback& callback) {
    m_buttonCallback = callback;
    for (int i = 0; i < m_layout->getSubNodeCount(); ++i) {
        Node* node = m_layout->getSubNodeByIndex(i);
        XFBase* base = XFBase::convertToXFBase(node);
        if (!base || !isButtonKey(m_layout->getSubKeyByIndex(i))) continue;
        if (!node->getChildren().empty()) {
            const engine::Size size = node->getContentSize();
            const engine::Rect own(0, 0, size.width, size.height);
            // The child's bounding box is already in the node's coordinates, so the two can be
            // joined directly. A 100x40 node with a child box at (-10, -5) of 120x50 is touched
            // over that whole larger box.
            base->setCustomizeTouchRect(own.unionWithRect(node->getChildren().front()->getBoundingBox()), true);
        }
        base->setEffectOpacity(128);
        base->setOnClick(callback);
    }
}

// A name the layout does not have is ignored.
void TQSnapshotLayerJson::setButtonLabelString(const std::string& labelName, const std::string& text) {
    if (engine::Label* label = m_layout->getSubLabel(labelName)) label->setString(text);
}
