// TQModalDialog: the modal container every dialog builds on: one framework content node over a
// black dimming mask. While the dialog is visible its layer takes every touch that the content
// does not contain (so nothing under the dialog is touched, and a tap outside reaches the
// click-outside callback). It has a show and a close animation, closes by a tap outside (when
// asked) or by the back key, and reports when it has shown and when it closes.
//
// The back key (through a button-less TQToolbar child) and a tap outside with click-outside
// closing both run invokeOrClose: the content's button tagged 3103, else 3104, is pressed; a
// dialog with neither closes.
//
// The content is disabled from creation until show and again from close, so a second close does
// nothing. close hides the dialog 0.6 s later and, with auto-remove, removes it 0.7 s later.
//
// Relies on XFLayer, XFBase, TQToolbar, engine/scene (LayerColor), engine/actions and XFUtils.
// GL thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

namespace engine {
class LayerColor;
}
class TQToolbar;
class TQModalDialog;

enum TQModalDialogAnimationType {
    kTQModalDialogAnimationScale = 1,
    kTQModalDialogAnimationFade = 2,
};

using TQModalDialogCallback = std::function<void(TQModalDialog*)>;

class TQModalDialog : public XFLayer {
public:
    static constexpr int kContentZ = 100;
    static constexpr int kMaskZ = 1;
    static constexpr int kTagBack = 3103;
    static constexpr int kTagClose = 3104;

    // Autoreleased, or null when initialisation fails (a null content).
    static TQModalDialog* create(XFBase* content, bool autoRemove);
    TQModalDialog();
    ~TQModalDialog() override;

    // Hooks, in the order a close runs them.
    // The on-close callback, at the start of the close (before the animation).
    virtual void doEventClosed();
    // Presses the content's 3103 (else 3104) button when it is enabled and visible; closes the
    // dialog when there is no such button or it has no click callback.
    virtual void invokeOrClose();
    // Hides the dialog 0.6 s later; with auto-remove, removes it 0.7 s later.
    virtual void doCloseHide();
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    // Marks the dialog shown and runs the on-shown callback.
    virtual void onDialogShown();
    virtual void doShowMaskLayer();
    virtual void doHideMaskLayer();
    using XFLayer::init;
    virtual bool init(XFBase* content, bool autoRemove);
    // Takes only touches outside the content, and only while visible and enabled.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;

    // Nothing when already visible. Types 1 and 2 animate the content in; other types fade the
    // mask in and leave the content hidden, and the dialog never reports itself shown.
    void show(TQModalDialogAnimationType type) { show(static_cast<int>(type)); }
    virtual void show(int type);
    // -1: the type of the last show. Nothing while the content is disabled (never shown, or a
    // close already under way).
    virtual void close(int type = -1);

    void setOnDialogShown(const TQModalDialogCallback& callback) { m_onShown = callback; }
    void setOnDialogClose(const TQModalDialogCallback& callback) { m_onClose = callback; }
    // The dialog layer's click callback: a tap outside the content. It shares the one callback
    // with setClickOutsideClose, so the later call wins.
    void setOnClickOutside(const XFTouchCallback& callback);
    void setClickOutsideClose(bool close);
    // On: a back-key bar whose back key runs invokeOrClose (acting only while the dialog is
    // visible, repeats within 800 ms ignored); off: the bar is removed.
    void setKeyEscapeClose(bool close);
    void setMaskOpacity(uint8_t opacity) { m_maskOpacity = opacity; }
    void setMaskDuration(float seconds) { m_maskDuration = seconds; }
    uint8_t getMaskOpacity() const { return m_maskOpacity; }
    float getMaskDuration() const { return m_maskDuration; }

    XFBase* getContentNode() const { return m_content; }
    engine::LayerColor* getMaskLayer() const { return m_mask.get(); }
    TQToolbar* getBackKeyBar() const { return m_backKeyBar.get(); }
    // The dialog is visible.
    bool isShowing() const { return isVisible(); }
    // Visible, and its show animation has finished.
    bool isShown() const { return isVisible() && m_shown; }
    int getShowType() const { return m_showType; }
    bool isAutoRemove() const { return m_autoRemove; }

protected:
    XFBase* m_content = nullptr;
    engine::RefPtr<engine::Node> m_contentNode;
    engine::RefPtr<engine::LayerColor> m_mask;
    engine::RefPtr<TQToolbar> m_backKeyBar;
    uint8_t m_maskOpacity = 150;
    float m_maskDuration = 0.5f;
    bool m_autoRemove = false;
    bool m_shown = false;
    int m_showType = 0;
    TQModalDialogCallback m_onShown;
    TQModalDialogCallback m_onClose;
};
