// TQModalDialog: mask, content, show and close animations, the back key and taps outside.
#include "framework/dialogs/TQModalDialog.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"

using engine::Node;
using engine::Rect;

namespace {

// Runs a dialog as a hidden layer that show reveals and close hides again. init saves the
// content's scale and enabled state; show restores the enabled state and animates the content from
// the saved scale while the mask fades in. The content's enabled flag doubles as the guard of
// close, which clears it before calling out and then starts the closing actions. The back key and
// the optional tap outside both end in invokeOrClose, which presses a button of the content or
// closes the dialog.
Rect windowRect() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return Rect(0, 0, win.width, win.height);
}

}  // namespace

TQModalDialog* TQModalDialog::create(XFBase* content, bool autoRemove) {
    return engine::createAutoreleased<TQModalDialog>(content, autoRemove);
}

TQModalDialog::TQModalDialog() = default;
TQModalDialog::~TQModalDialog() = default;

bool TQModalDialog::init(XFBase* content, bool autoRemove) {
    if (!content) {
        xflog::logLine("TQModalDialog::init", "no content");
        return false;
    }
    if (!XFLayer::init()) return false;
    m_maskOpacity = 150;
    m_maskDuration = 0.5f;
    m_autoRemove = autoRemove;
    m_shown = false;
    setVisible(false);

    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(windowRect(), false);

    m_mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    addChild(m_mask.get(), kMaskZ);

    m_content = content;
    // This reference keeps the content alive; m_content is a plain pointer to the same object and
    // is good only as long as this is held.
    m_contentNode = content->nodeInstance();
    content->saveCurrentScale();
    content->saveCurrentPosition();
    content->saveCurrentRotation();
    content->setClickAble(true);
    content->noClickMoveEffect();
    content->setTouchSwallowsTouches(true);
    // The enabled state must be saved before the next line disables the content, or show would
    // restore a disabled content and close would then refuse to run.
    content->saveCurrentEnabled(true);
    content->setEnabled(false, true);
    addChild(m_contentNode.get(), kContentZ);

    setKeyEscapeClose(true);
    return true;
}

void TQModalDialog::show(int type) {
    // A dialog that is closing stays visible until its delayed hide, so a show during that time is
    // ignored as well.
    if (isVisible()) return;
    m_showType = type;
    m_shown = false;
    // The content stays hidden until the Show action of the animation reveals it, so it is not
    // seen at its old size first.
    m_contentNode->setVisible(false);
    m_content->restoreSavedEnabled(true);
    setVisible(true);

    // The window in this layer's space. (Mapping through the mask's own transform would count
    // the mask's previous placement twice on a later show.)
    const Rect area = engine::rectApplyTransform(windowRect(), getWorldToNodeTransform());
    m_mask->setContentSize(area.size);
    m_mask->setPosition(area.origin);

    doShowMaskLayer();
    doShowAnimation(type);
}

void TQModalDialog::doShowMaskLayer() {
    // A fade still running from the opposite direction would go on changing the opacity beside the
    // new one. The new fade starts from whatever opacity the mask has reached.
    m_mask->stopAllActions();
    m_mask->runAction(engine::FadeTo::create(m_maskDuration, m_maskOpacity));
}

void TQModalDialog::doHideMaskLayer() {
    m_mask->stopAllActions();
    m_mask->runAction(engine::FadeTo::create(m_maskDuration, 0));
}

// Starts at half the saved scale. With a saved scale of 1 the scale type goes 0.5, 1.2, 0.8, 1 in
// 0.4 s, and the fade type eases from 0.5 to 1 in 0.5 s. The shown callback is the last step of
// the sequence, so a close that stops the node's actions earlier also cancels it.
void TQModalDialog::doShowAnimation(int type) {
    Node* node = m_contentNode.get();
    const float sx = m_content->getSavedScaleX();
    const float sy = m_content->getSavedScaleY();
    node->stopAllActions();
    node->setScale(sx * 0.5f, sy * 0.5f);
    engine::WeakPtr<TQModalDialog> self(this);
    auto shown = engine::CallFunction::create([self] {
        if (TQModalDialog* dialog = self.get()) dialog->onDialogShown();
    });
    if (type == kTQModalDialogAnimationFade) {
        m_content->runActionFadeInSavedOpacity(0.3f);
        node->runAction(engine::Sequence::create(
            {engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy)), shown}));
    } else if (type == kTQModalDialogAnimationScale) {
        m_content->runActionFadeInSavedOpacity(0.3f);
        node->runAction(engine::Sequence::create({engine::Show::create(),
                                                  engine::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
                                                  engine::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f),
                                                  engine::ScaleTo::create(0.1f, sx, sy), shown}));
    }
}

void TQModalDialog::onDialogShown() {
    m_shown = true;
    if (m_onShown) {
        // Called through a copy, because the callback may set a new one and so destroy the
        // function that is still running. The on-close callback is handled the same way.
        const TQModalDialogCallback callback = m_onShown;
        callback(this);
    }
}

void TQModalDialog::close(int type) {
    if (!m_content || !m_content->isEnabled()) return;
    // The on-close callback may remove the dialog; the close still runs to its end.
    engine::RefPtr<TQModalDialog> keep(this);
    // Disabling comes before the callback, so a close called from inside it returns at once
    // instead of closing twice.
    m_content->setEnabled(false, true);
    // Must come before doCloseHide, whose delayed hide and removal run on this same layer and
    // would be cancelled too.
    stopAllActions();
    doHideMaskLayer();
    doEventClosed();
    doCloseHide();
    doCloseAnimation(type == -1 ? m_showType : type);
}

void TQModalDialog::doEventClosed() {
    if (m_onClose) {
        const TQModalDialogCallback callback = m_onClose;
        callback(this);
    }
}

void TQModalDialog::doCloseHide() {
    // The 0.6 s outlast the content's own closing sequences of 0.5 s and 0.4 s, so the layer does
    // not vanish in the middle of them. The removal runs as a separate action beside this one.
    runAction(engine::Sequence::create({engine::Delay::create(0.6f), engine::Hide::create()}));
    if (m_autoRemove) {
        runAction(engine::Sequence::create({engine::Delay::create(0.7f), engine::RemoveSelf::create(true)}));
    }
}

// Other types only stop the content's actions, and it stays in view until the layer hides. The
// scale left at the end does not matter, since doShowAnimation sets it again from the saved one.
void TQModalDialog::doCloseAnimation(int type) {
    Node* node = m_contentNode.get();
    const float sx = m_content->getSavedScaleX();
    const float sy = m_content->getSavedScaleY();
    node->stopAllActions();
    if (type == kTQModalDialogAnimationFade) {
        m_content->runActionFadeOut(0.2f, 0.3f);
        node->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::FadeOut::create(0.5f),
                                    engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))}),
             engine::Hide::create()}));
    } else if (type == kTQModalDialogAnimationScale) {
        m_content->runActionFadeOut(0.2f, 0.2f);
        node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                                  engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                                  engine::Hide::create()}));
    }
}

void TQModalDialog::invokeOrClose() {
    engine::RefPtr<TQModalDialog> keep(this);
    XFBase* button = nullptr;
    // The first tag that yields a button wins, even if that button has no callback; the second tag
    // is then not tried.
    for (int tag : {kTagBack, kTagClose}) {
        button = XFBase::convertToXFBase(XFUtils::findChildByTag(m_contentNode.get(), tag));
        if (button) break;
    }
    if (!button || !button->getOnClick()) {
        close(-1);
        return;
    }
    Node* node = button->nodeInstance();
    // A button that has a callback but is disabled or hidden blocks the request: it is not pressed
    // and the dialog does not close.
    if (button->isEnabled() && XFUtils::isVisibleInParent(node)) {
        engine::RefPtr<Node> hold(node);
        const XFTouchCallback callback = button->getOnClick();
        // The event is null here, unlike in a real tap, so button callbacks in a dialog must not
        // rely on it. The node is held because the callback may remove it.
        callback(node, nullptr);
    }
}

bool TQModalDialog::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch || !isVisible() || !isEnabled()) return false;
    // A touch on the content is left to the content, which init made clickable and swallowing.
    // Only touches outside it go on to the layer's own click handling.
    if (m_content->containsTouchLocation(touch)) return false;
    return XFLayer::touchBegan(touch, event);
}

void TQModalDialog::setOnClickOutside(const XFTouchCallback& callback) {
    setOnClick(callback);
    // Clearing the click callback also clears click-ability; the layer must keep taking the
    // touches outside the content, or they would reach the nodes under the dialog.
    setClickAble(true);
}

void TQModalDialog::setClickOutsideClose(bool close) {
    if (close) {
        // The dialog stores this callback itself, so a strong reference would form a cycle and
        // keep it alive for good.
        engine::WeakPtr<TQModalDialog> self(this);
        setOnClickOutside([self](Node*, XFTouchEvent*) {
            if (TQModalDialog* dialog = self.get()) dialog->invokeOrClose();
        });
    } else {
        // An empty callback turns closing off, yet touches outside are still taken by the layer.
        setOnClickOutside(XFTouchCallback());
    }
}

void TQModalDialog::setKeyEscapeClose(bool close) {
    if (close) {
        // A second request keeps the existing bar, so one press of the back key is not handled by
        // two bars.
        if (m_backKeyBar) return;
        engine::WeakPtr<TQModalDialog> self(this);
        m_backKeyBar = TQToolbar::createBackKey([self] {
            if (TQModalDialog* dialog = self.get()) dialog->invokeOrClose();
        });
        if (m_backKeyBar) addChild(m_backKeyBar.get(), -1);
    } else if (m_backKeyBar) {
        m_backKeyBar->removeFromParent();
        m_backKeyBar = nullptr;
    }
}
