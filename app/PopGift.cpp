// PopGift: building and filling the gift-box dialog, the box taps and the purchase.
#include "app/PopGift.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/dialogs/PopDialog.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/GameSaveData.h"
#include "services/GiftManager.h"
#include "services/HeartBalance.h"
#include "services/MessageTemplate.h"
#include "services/TQAudioController.h"

using engine::Node;
using engine::Vec2;

using xftext::numbered;

namespace {

std::string messageText(const std::string& key) {
    const MessageTemplate* row = ConfigDataTemplate<MessageTemplate>::Tem(key);
    return row ? row->text : std::string();
}

// Serves the box layers and the "done" node alike; a null parent, or a "costLb" child that is
// missing or not a Label, leaves everything as it was.
void setLabelText(Node* parent, const std::string& text) {
    if (!parent) return;
    if (auto* label = dynamic_cast<engine::Label*>(parent->getChildByName("costLb"))) label->setString(text);
}

// Works from the saved scale, not the current one, so quick taps don't add up: a saved 0.8 goes to
// 0.88 on the press and back to 0.8 on the release. Stopping the tagged action first keeps two
// scalings from running against each other.
void scaleBox(XFLayer* layer, float factor) {
    layer->stopActionByTag(PopGift::kScaleActionTag);
    engine::Action* scale = engine::ScaleTo::create(0.1f, layer->getSavedScale() * factor);
    scale->setTag(PopGift::kScaleActionTag);
    layer->runAction(scale);
}

}  // namespace

PopGift* PopGift::create() { return engine::createAutoreleased<PopGift>(); }

PopGift::PopGift() = default;

PopGift::~PopGift() {
    m_giftFly = nullptr;
    m_updateHeart = nullptr;
}

// m_layout is set only after the base init succeeds, and updateData comes last because it does
// nothing while m_layout is null.
bool PopGift::init() {
    engine::RefPtr<XFLayerJson> layout = createCentredLayout(kLayoutFile);
    if (!layout) return false;
    engine::WeakPtr<PopGift> self(this);
    layout->setSubNodeOnClick(
        "closeBtn",
        [self](Node* n, XFTouchEvent* e) {
            if (PopGift* dialog = self.get()) dialog->onCloseBtnClicked(n, e);
        },
        2, 0, true);
    for (int i = 1; i <= kBoxCount; ++i) {
        XFLayer* box = layout->getSubLayer(numbered("boxLayer%02d", i));
        if (!box) continue;
        box->saveCurrentScale();
        box->noClickMoveEffect();
        box->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onBoxTouchAble(n, e); });
        box->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onBoxWillMoveTo(n, e); });
        box->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onBoxTouchEnded(n, e); });
    }
    setVisible(false);
    if (!TQModalDialogEx::init(layout.get(), false)) return false;
    m_layout = layout.get();
    m_layout->noClickMoveEffect();
    m_layout->setOnClick([this](Node* n, XFTouchEvent* e) { onBgClicked(n, e); });
    updateData();
    return true;
}

void PopGift::onEnter() { TQModalDialogEx::onEnter(); }

void PopGift::onEnterTransitionDidFinish() { TQModalDialog::onEnterTransitionDidFinish(); }

// What is written here is what a purchase reads back: onBoxTouchEnded takes the price from the
// layer's user string, and gotGift takes the skin from its tag.
void PopGift::updateData() {
    if (!m_layout) return;
    const int id = GiftManager::getGiftId();
    m_allGot = id == -1;
    Node* done = m_layout->getSubNode("done");
    if (done) done->setVisible(m_allGot);
    if (!m_allGot) {
        GameSaveData* save = GameSaveData::getInstance();
        const std::vector<std::string> prices = save->getGiftsPrice();
        const std::vector<std::string> skins = save->getGiftsSkin();
        for (int i = 0; i < kBoxCount; ++i) {
            XFLayer* layer = m_layout->getSubLayer(numbered("boxLayer%02d", i + 1));
            if (!layer) continue;
            // A list shorter than the boxes is tolerated: a missing price becomes "0", which
            // onBoxTouchEnded won't sell, and a missing skin becomes 0. Saved skins count from
            // zero and skin names from one, so a saved "2" selects "box03".
            const std::string price = i < static_cast<int>(prices.size()) ? prices[i] : "0";
            const int skin = i < static_cast<int>(skins.size()) ? std::atoi(skins[i].c_str()) : 0;
            layer->setVisible(true);
            layer->setUserString(price);
            setLabelText(layer, price);
            layer->setTag(skin);
            if (auto* box = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("box")))
                box->setSkin(numbered("box%02d", skin + 1));
            if (auto* back = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("box_back")))
                back->setSkin(numbered("box%02d", skin + 1));
        }
        return;
    }
    for (int i = 1; i <= kBoxCount; ++i)
        if (XFLayer* layer = m_layout->getSubLayer(numbered("boxLayer%02d", i))) layer->setVisible(false);
    if (done) {
        // The message is left transparent and enlarged here; show plays "aniIn" for this state
        // once the dialog has appeared.
        done->setOpacity(0);
        done->setScale(1.5f);
        setLabelText(done, messageText("gift:done"));
    }
}

// Touch stays locked through the entrance: m_canTouch turns true 0.1 s after the shown callback,
// and both the boxes and the tap beside the panel check it. The weak pointers cover a dialog
// destroyed during either wait.
void PopGift::show() {
    if (!m_layout) return;
    m_layout->setEnabled(false);
    m_canTouch = false;
    m_isPop = true;
    m_layout->restoreSavedPosition();
    engine::WeakPtr<PopGift> self(this);
    setOnDialogShown([self](TQModalDialog*) {
        PopGift* dialog = self.get();
        if (!dialog) return;
        dialog->runActionDelay(0.1f, [self] {
            if (PopGift* d = self.get()) d->m_canTouch = true;
        });
        if (dialog->m_allGot) {
            Common::sound.play("p024:003");
            if (dialog->m_layout) dialog->m_layout->playAnimation("aniIn", false, false, nullptr, nullptr);
        }
    });
    TQModalDialog::show(6);
}

// m_isPop drops 0.1 s after the close is done, except after a purchase, where this close leaves it
// true.
void PopGift::close(int kind) {
    engine::WeakPtr<PopGift> self(this);
    setOnDialogCloseDone([self, kind](TQModalDialog*) {
        PopGift* dialog = self.get();
        if (!dialog) return;
        dialog->runActionDelay(0.1f, [self, kind] {
            if (PopGift* d = self.get())
                if (kind != kClosePurchase) d->m_isPop = false;
        });
    });
    TQModalDialog::close(6);
}

void PopGift::onCloseBtnClicked(Node*, XFTouchEvent*) { close(kCloseButton); }

// The click handler covers the whole layout, so taps on the panel have to be filtered out by
// position.
void PopGift::onBgClicked(Node*, XFTouchEvent* event) {
    if (!m_layout || !event || !event->touch) return;
    Node* panel = m_layout->getSubNode("bg");
    if (panel && GameUtils::isTouchInsideNode(event->touch, panel, engine::Size(1, 1))) return;
    if (m_canTouch) close(kCloseBeside);
}

// ---------------------------------------------------------------- buying a box

bool PopGift::onBoxTouchAble(Node* node, XFTouchEvent*) {
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (!m_canTouch || !layer) return false;
    // A drag mark left from the previous touch would make onBoxTouchEnded ignore this tap.
    m_moved = false;
    scaleBox(layer, 1.1f);
    return true;
}

bool PopGift::onBoxWillMoveTo(Node* node, XFTouchEvent* event) {
    if (event && event->isDragOut(30, 50, 10)) {
        // Set before the touch is ended, so that a touch-ended handler run by that call already
        // sees the drag.
        m_moved = true;
        if (auto* layer = dynamic_cast<XFLayer*>(node)) layer->endThisTouch(event->touch);
    }
    return false;
}

void PopGift::onBoxTouchEnded(Node* node, XFTouchEvent*) {
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (!layer) return;
    char* end = nullptr;
    const long parsed = std::strtol(layer->getUserString().c_str(), &end, 10);
    // The whole string must be a number from 1 to 99999: "120" gives 120, while "12a", "-5",
    // "100000" and an empty string give 0.
    const int price = end && *end == '\0' && parsed > 0 && parsed < 100000 ? static_cast<int>(parsed) : 0;
    // Comes before the drag, price and balance checks, so a tap that buys nothing still brings the
    // box back to size.
    scaleBox(layer, 1.0f);
    if (m_moved) return;
    if (price <= 0) {
        engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "PopGift", "a box without a price buys nothing");
        return;
    }
    // A balance equal to the price is enough. This check only decides whether to show the message;
    // spend below can still refuse.
    if (HeartBalance::balance() < price) {
        if (Common::sound.isPlaying("narrator:girl_gift01")) Common::sound.stop("narrator:girl_gift01");
        Common::sound.play("narrator:girl_gift01");
        // The message dialog is built on first need and shown again on later taps.
        if (!m_notEnough) {
            m_notEnough = PopDialog::create(PopDialog::kButtonsOk, messageText("common:heart"), "", 0);
            if (m_notEnough) addChild(m_notEnough, 999999);
        }
        if (m_notEnough) m_notEnough->show();
        return;
    }
    // The gift is drawn (and saved as pending) first; the payment then owns it in the same
    // transaction that takes the hearts.
    const int gift = GiftManager::getGiftId();
    // With no gift to grant, it leaves before any hearts are taken.
    if (gift <= 0) return;
    // Any result but kPaid stops here, so the bought id, the sound, the heart callback and the
    // flight follow a completed payment only.
    if (HeartBalance::spend(price, [] { return GiftManager::gotOneGift(); }) != HeartBalance::Spend::kPaid) return;
    m_boughtGiftId = gift;
    Common::sound.play("p024:001");
    if (m_updateHeart) m_updateHeart();
    // Keeps the box from being tapped again while it fades; the callback in gotGift enables it
    // once it is hidden.
    layer->setEnabled(false);
    if (auto* box = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("box"))) gotGift(box);
    XFUtils::umengEvent1("giftUnlock", numbered("gift%d", gift).c_str());
}

void PopGift::gotGift(XFSkeletonAnimation* source) {
    m_noMove = true;
    Node* parent = getParent();
    auto* layer = source ? dynamic_cast<XFLayer*>(source->getParent()) : nullptr;
    if (!parent || !layer) return;
    const std::string skin = numbered("box%02d", layer->getTag() + 1);
    const int z = getLocalZOrder();
    // The clones go into the dialog's parent, not the dialog, so they can outlast its closing. The
    // front gets z + 1 and the back z, which keeps the back behind.
    m_box = dynamic_cast<XFSkeletonAnimation*>(source->cloneToNode(parent, z + 1, false, true));
    if (m_box) {
        // Source and clone have different parents, so the position goes through world space to
        // make the clone appear exactly over the original.
        m_box->setPosition(parent->convertToNodeSpace(source->getParent()->convertToWorldSpace(source->getPosition())));
        m_box->setSkin(skin);
    }
    auto* back = dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("box_back"));
    m_boxBack = back ? dynamic_cast<XFSkeletonAnimation*>(back->cloneToNode(parent, z, false, true)) : nullptr;
    if (m_boxBack) {
        if (m_box) m_boxBack->followNode(m_box, Vec2(0, 0), true, true);
        m_boxBack->setSkin(skin);
    }
    layer->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::FadeOut::create(0.3f)), engine::CallFunction::create([layer] {
             // Opacity returns to full in the same callback that hides the layer, so nothing
             // flashes, and a later updateData only has to make it visible.
             layer->setOpacity(255);
             layer->setVisible(false);
             layer->setEnabled(true);
         })}));
    engine::WeakPtr<PopGift> self(this);
    // The wait equals the 0.3 s fade. The clone then rests 0.5 s and travels 0.5 s, so the fly
    // function runs about 1.3 s after gotGift starts, provided the dialog still exists.
    runActionDelay(0.3f, [self] {
        PopGift* dialog = self.get();
        if (!dialog) return;
        dialog->close(kClosePurchase);
        XFSkeletonAnimation* box = dialog->m_box;
        if (!box) return;
        const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        box->runAction(engine::Sequence::create(
            {engine::Delay::create(0.5f),
             engine::MoveTo::create(0.5f, Vec2(origin.x + width * 0.5f, box->getPositionY() - 200)),
             engine::CallFunction::create([self] {
                 PopGift* d = self.get();
                 if (!d || !d->m_giftFly) return;
                 // Prices and skins are reset before the fly call, so an updateData made from it
                 // reads the state after the reset.
                 GameSaveData::getInstance()->resetGiftsPrice();
                 GameSaveData::getInstance()->resetGiftsSkin();
                 // The call runs on a copy, so the function stays alive even if it replaces
                 // m_giftFly or destroys the dialog.
                 const std::function<void()> fly = d->m_giftFly;
                 fly();
             })}));
    });
}
