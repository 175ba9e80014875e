// TQToolbar: buttons, the music switch and the hardware keys.
#include "framework/dialogs/TQToolbar.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFButton.h"
#include "framework/reset/GameReset.h"

using engine::Node;

// Shared by all toolbars, so that one key press heard by several of them is acted on once.
bool TQToolbar::s_backKeyEnabled = true;
int64_t TQToolbar::s_lastBackKeyTime = 0;
int64_t TQToolbar::s_lastMenuKeyTime = 0;

namespace {
// The constant exists for its initialiser, which registers the reset when the program loads. The
// reset also turns the back key on again, in case it was left disabled.
const bool s_reset = game_reset::add(game_reset::kFramework, "TQToolbar", [] {
    TQToolbar::resetKeyTimes();
    TQToolbar::setBackKeyEnabled(true);
});
}  // namespace

TQToolbar* TQToolbar::create(const XFTouchCallback& clickCallback) {
    return engine::createAutoreleased<TQToolbar>(clickCallback);
}

// With an empty click callback and no buttons, a back key finds no candidate and goes straight to
// the function.
TQToolbar* TQToolbar::createBackKey(const std::function<void()>& function) {
    TQToolbar* bar = create(XFTouchCallback());
    if (bar) bar->setOnBackKey(function);
    return bar;
}

TQToolbar::TQToolbar() = default;
TQToolbar::~TQToolbar() = default;

// With 0 stored, the next press is accepted as soon as the clock reads more than 800.
void TQToolbar::resetKeyTimes() {
    s_lastBackKeyTime = 0;
    s_lastMenuKeyTime = 0;
}

// The layer is initialised first; if that fails, no listener is registered.
bool TQToolbar::init(const XFTouchCallback& clickCallback) {
    if (!XFLayer::init()) return false;
    auto* listener = engine::EventListenerKeyboard::create();
    // The listener is bound to this node and goes with it, so `this` outlives every call.
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) { onKeyReleased(static_cast<int>(code)); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_clickCallback = clickCallback;
    return true;
}

XFButton* TQToolbar::addButton(const std::string& picture, float x, float y, int tag, float scale,
                               const std::string& separator, const std::string& suffix, int z, int touchPriority) {
    XFButton* button = XFButton::create(picture);
    if (!button) {
        xflog::logLine("TQToolbar::addButton", picture);
        return nullptr;
    }
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    button->setSelectedSpriteSuffix(separator, suffix, false);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    // The button is this toolbar's child, so the toolbar is alive whenever the button is clicked
    // through it; a button taken out of the toolbar simply stops reporting.
    engine::WeakPtr<TQToolbar> self(this);
    button->setOnClick([self](Node* node, XFTouchEvent* event) {
        if (TQToolbar* bar = self.get()) bar->onMenuButtonClick(node, event);
    });
    addChild(button, z);
    return button;
}

// The cast also gives null when the tagged child is of another type.
XFButton* TQToolbar::getButtonByTag(int tag) const { return dynamic_cast<XFButton*>(getChildByTag(tag)); }

XFButton* TQToolbar::getBackKeyButton() const {
    // The order of the list is the priority: with both 3104 and 3105 present, 3105 is pressed.
    for (int tag : {kTagBack, kTagBackAlt, kTagClose}) {
        if (XFButton* button = getButtonByTag(tag)) return button;
    }
    return nullptr;
}

// Only stores the names. A button already on screen changes at the next musicButtonStatus, which
// runs on entering and on a music click.
void TQToolbar::setMusicButtonFile(const std::string& onPicture, const std::string& offPicture) {
    m_musicOnPicture = onPicture;
    m_musicOffPicture = offPicture;
}

void TQToolbar::musicButtonStatus() {
    XFButton* button = getButtonByTag(kTagMusic);
    if (!button) return;
    std::string picture;
    if (XFUtils::getIsBGMusicMute()) {
        picture = m_musicOffPicture.empty() ? kDefaultMusicOff : m_musicOffPicture;
    } else {
        picture = m_musicOnPicture.empty() ? kDefaultMusicOn : m_musicOnPicture;
    }
    button->loadSpriteTexture(picture, false, true);
}

// The mute switches and picture change before the callback runs, so the callback already sees the
// new state.
void TQToolbar::onMenuButtonClick(Node* node, XFTouchEvent* event) {
    // A callback may remove this toolbar; it stays alive until the click is handled.
    engine::RefPtr<TQToolbar> keep(this);
    if (node && node->getTag() == kTagMusic) {
        // The music switch alone decides the new value for both. If music plays while effects are
        // muted, a click mutes both and the next click turns both on.
        const bool mute = !XFUtils::getIsBGMusicMute();
        XFUtils::setIsBGMusicMute(mute);
        XFUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    if (m_clickCallback) {
        // Copied so that the callable survives if the callback leads to m_clickCallback being
        // replaced.
        const XFTouchCallback callback = m_clickCallback;
        callback(node, event);
    }
}

void TQToolbar::onKeyReleased(int keyCode) {
    // Tested before any time is stored, so a hidden toolbar does not use up the press.
    if (!XFUtils::isVisibleInParent(this)) return;
    if (keyCode == static_cast<int>(engine::KeyCode::Back)) {
        onBackKey();
    } else if (keyCode == static_cast<int>(engine::KeyCode::Menu)) {
        onMenuKey();
    }
}

void TQToolbar::onBackKey() {
    if (!s_backKeyEnabled) return;
    XFButton* candidate = getBackKeyButton();
    // A toolbar with nothing to do leaves the shared time alone, so the press stays available to
    // another toolbar.
    if (!candidate && !m_onBackKey) return;
    const int64_t now = XFUtils::millisecond();
    // After a press accepted at 10000, one at 10800 is still a repeat and one at 10801 counts.
    // Ignored presses do not move the stored time, so they do not lengthen the wait.
    if (now - s_lastBackKeyTime <= kKeyRepeatMs) return;
    // Stored before the enabled test: a disabled candidate (say a dialog that is closing) still
    // takes the press, so the toolbar underneath does not act on it.
    s_lastBackKeyTime = now;
    engine::RefPtr<TQToolbar> keep(this);
    if (candidate && candidate->isEnabled() && (m_invisibleBackKey || XFUtils::isVisibleInParent(candidate))) {
        onMenuButtonClick(candidate, nullptr);
    }
    // Runs after the button's click, and also when the candidate was disabled or hidden. The
    // reference held above keeps this member valid if the click removed the toolbar.
    if (m_onBackKey) {
        const std::function<void()> function = m_onBackKey;
        function();
    }
}

// Has its own stored time, so a recent back key does not block it, and it does not depend on
// s_backKeyEnabled.
void TQToolbar::onMenuKey() {
    const int64_t now = XFUtils::millisecond();
    if (now - s_lastMenuKeyTime <= kKeyRepeatMs) return;
    s_lastMenuKeyTime = now;
    XFUtils::callaction_void(kActionMenuKey, "");
}

void TQToolbar::onEnter() {
    XFLayer::onEnter();
    // Picks up a mute switch that was changed elsewhere while this toolbar was off the stage.
    musicButtonStatus();
}
