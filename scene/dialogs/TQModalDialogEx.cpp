// TQModalDialogEx: the show and close animation kinds, the dialog sounds and the button pop-in.
#include "scene/dialogs/TQModalDialogEx.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "services/Common.h"

using engine::CallFunction;
using engine::Delay;
using engine::FiniteTimeAction;
using engine::Node;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

namespace {

const char* const kShowSound = "Common:popup";
const char* const kCloseSound = "Common:close";

float winHeight() { return engine::Director::getInstance()->getWinSize().height; }

FiniteTimeAction* easeOut(engine::IntervalAction* action) { return engine::EaseOut::create(action, 1.0f); }
FiniteTimeAction* easeIn(engine::IntervalAction* action) { return engine::EaseIn::create(action, 1.0f); }
FiniteTimeAction* sineOut(engine::IntervalAction* action) { return engine::EaseSineOut::create(action); }
FiniteTimeAction* sineIn(engine::IntervalAction* action) { return engine::EaseSineIn::create(action); }

}  // namespace

TQModalDialogEx* TQModalDialogEx::create(XFBase* content, bool autoRemove) {
    TQModalDialogEx* dialog = engine::createAutoreleased<TQModalDialogEx>(content, autoRemove);
    // The step between two buttons in playButtonShowAni, in seconds; set here, after init has
    // succeeded.
    if (dialog) dialog->m_addButtonInterval = 0.2f;
    return dialog;
}

bool TQModalDialogEx::init(XFBase* content, bool autoRemove) {
    if (!TQModalDialog::init(content, autoRemove)) return false;
    m_onCloseDone = nullptr;
    m_soundOn = true;
    return true;
}

void TQModalDialogEx::show(int kind) {
    TQModalDialog::show(kind);
    // Replaces any mask action the base call started: the mask waits m_maskDuration, then fades to
    // m_maskOpacity over one second. The base call has to come first, or its own mask action would
    // run beside this one.
    m_mask->stopAllActions();
    m_mask->runAction(Sequence::create({Delay::create(m_maskDuration), engine::FadeTo::create(1.0f, m_maskOpacity)}));
}

void TQModalDialogEx::close(int kind) { TQModalDialog::close(kind); }

void TQModalDialogEx::onDialogShown() { TQModalDialog::onDialogShown(); }

void TQModalDialogEx::onDialogClosedDone() {
    if (m_onCloseDone) {
        // The copy stays valid while it runs, even if the callback clears or replaces
        // m_onCloseDone or lets go of the dialog. No member is touched after the call.
        const TQModalDialogCallback callback = m_onCloseDone;
        callback(this);
    }
}

// Common start of show and close. Running actions are stopped before the position is read, so it
// no longer moves. The scales are the saved ones, not the current ones, because an interrupted
// animation may have left the node at a part of its size; the position is the node's current one.
TQModalDialogEx::AnimationStart TQModalDialogEx::beginAnimation(const char* sound) {
    if (m_soundOn) Common::sound.play(sound);
    Node* node = m_contentNode.get();
    node->stopAllActions();
    return AnimationStart{node, m_content->getSavedScaleX(), m_content->getSavedScaleY(), node->getPosition(),
                          node->getContentSize().height / 2};
}

// Wraps a member function as the last step of a sequence. The content node runs the action, so it
// may fire when the dialog is gone; the weak pointer turns that into a no-op.
FiniteTimeAction* TQModalDialogEx::callOnDialog(void (TQModalDialogEx::*step)()) {
    engine::WeakPtr<TQModalDialogEx> self(this);
    return CallFunction::create([self, step] {
        if (TQModalDialogEx* dialog = self.get()) (dialog->*step)();
    });
}

// Each kind prepares the node, starts its fade if it has one, and runs a sequence whose last step
// reports the dialog as shown. Kinds that set m_maskDuration give it the length of their
// animation, and show() reads it for the mask.
void TQModalDialogEx::doShowAnimation(int kind) {
    const AnimationStart start = beginAnimation(kShowSound);
    Node* node = start.node;
    const float sx = start.sx, sy = start.sy, halfHeight = start.halfHeight;
    const Vec2 at = start.at;
    auto shown = [this] { return callOnDialog(&TQModalDialogEx::onDialogShown); };
    auto fadeIn = [this](float seconds) { m_content->runActionFadeInSavedOpacity(seconds, 0, true, 0, false); };
    auto run = [node](std::initializer_list<FiniteTimeAction*> parts) { node->runAction(Sequence::create(parts)); };

    switch (kind) {
        case 1:
        case 2:
            TQModalDialog::doShowAnimation(kind);
            break;
        case 3:
            // Fade and mask wait match the two scale steps, 0.15 + 0.15 s. With a saved scale of
            // 0.8 the content swells to 0.88 and settles at 0.8.
            m_maskDuration = 0.3f;
            fadeIn(0.3f);
            run({engine::Show::create(), easeOut(ScaleTo::create(0.15f, sx * 1.1f, sy * 1.1f)),
                 easeOut(ScaleTo::create(0.15f, sx, sy)), shown()});
            break;
        case 4:
            node->setScale(0);
            run({engine::Show::create(), easeOut(ScaleTo::create(0.25f, sx * 1.1f, sy * 1.1f)),
                 easeOut(ScaleTo::create(0.25f, sx, sy)), shown()});
            break;
        case 5:
            m_maskDuration = 0.2f;
            node->setScale(sx * 1.5f, sy * 1.5f);
            fadeIn(0.2f);
            run({engine::Show::create(), easeOut(ScaleTo::create(0.2f, sx, sy)), shown()});
            break;
        case 6:
        case 7: {
            // 6 drops in from above the window, 7 rises from below it; both overshoot by 50.
            const float from = kind == 6 ? winHeight() + halfHeight + 10 : -halfHeight - 10;
            // In a window 640 high with content 400 high, resting at y 320, kind 6 starts at 640 +
            // 200 + 10 = 850, drops to 270 and comes back up 50 to 320. The second move must undo
            // exactly this overshoot, or the content would rest off its place.
            const float overshoot = kind == 6 ? -50.0f : 50.0f;
            node->setPosition(at.x, from);
            node->setScale(sx, sy);
            run({engine::Show::create(), sineOut(engine::MoveTo::create(0.3f, Vec2(at.x, at.y + overshoot))),
                 sineOut(engine::MoveBy::create(0.2f, Vec2(0, -overshoot))), shown()});
            break;
        }
        case 8:
            m_maskDuration = 0.4f;
            // Starts as a small flat strip, widens to 0.9 of the width at a fifth of the height,
            // then opens to full size; 0.23 + 0.17 s equals the fade.
            node->setScale(sx * 0.3f, sy * 0.05f);
            fadeIn(0.4f);
            run({engine::Show::create(), sineIn(ScaleTo::create(0.23f, sx * 0.9f, sy * 0.2f)),
                 sineOut(ScaleTo::create(0.17f, sx, sy)), shown()});
            break;
        case 9:
            m_maskDuration = 0.5f;
            fadeIn(0.5f);
            // The sequence moves nothing; the delay only holds the shown step back until the fade
            // is over.
            run({engine::Show::create(), Delay::create(0.5f), shown()});
            break;
        case 10:
            // beginAnimation has just started the show sound, and this kind is silent.
            // onDialogShown runs inside this call and not as an action, so its handler has
            // finished before the buttons are animated.
            Common::sound.stop(kShowSound);
            node->setVisible(true);
            onDialogShown();
            break;
        // Any other value starts no content animation and reports nothing as shown, so callers
        // have to pass 1 to 10.
        default:
            break;
    }
    playButtonShowAni();
}

// Counterpart of doShowAnimation. The done step stands last in each sequence because its callback
// may let go of the dialog.
void TQModalDialogEx::doCloseAnimation(int kind) {
    const AnimationStart start = beginAnimation(kCloseSound);
    Node* node = start.node;
    const float sx = start.sx, sy = start.sy, halfHeight = start.halfHeight;
    const Vec2 at = start.at;
    auto done = [this] { return callOnDialog(&TQModalDialogEx::onDialogClosedDone); };
    auto fadeOut = [this](float seconds, float after) { m_content->runActionFadeOut(seconds, after, false, 0, false); };
    auto run = [node](std::initializer_list<FiniteTimeAction*> parts) { node->runAction(Sequence::create(parts)); };

    switch (kind) {
        case 1:
            // Both fade numbers add up to 0.4 s, the length of the two scale steps, so fade and
            // shrinking end together.
            fadeOut(0.2f, 0.2f);
            run({ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f), ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                 engine::Hide::create(), done()});
            break;
        case 2:
            fadeOut(0.2f, 0.3f);
            // Fade and shrinking run side by side, and the hide waits until both have taken their
            // 0.5 s.
            run({engine::Spawn::create(
                     {engine::FadeOut::create(0.5f), engine::EaseBackIn::create(ScaleTo::create(0.5f, 0.5f))}),
                 engine::Hide::create(), done()});
            break;
        case 3:
            fadeOut(0.3f, 0);
            // A show that was cut short may have left a part-way scale; closing starts from the
            // saved one.
            node->setScale(sx, sy);
            run({easeIn(ScaleTo::create(0.15f, sx * 1.1f, sy * 1.1f)), easeIn(ScaleTo::create(0.15f, sx, sy)),
                 engine::Hide::create(), done()});
            break;
        case 4:
            fadeOut(0.5f, 0);
            node->setScale(sx, sy);
            run({easeIn(ScaleTo::create(0.15f, sx * 1.1f, sy * 1.1f)), easeIn(ScaleTo::create(0.15f, 0)),
                 engine::Hide::create(), done()});
            break;
        case 5:
            fadeOut(0.2f, 0);
            node->setScale(sx, sy);
            run({easeIn(ScaleTo::create(0.2f, sx * 1.5f, sy * 1.5f)), engine::Hide::create(), done()});
            break;
        case 6:
        case 7: {
            // Back out the way the show came in; the content stays visible off screen.
            const float to = kind == 6 ? winHeight() + halfHeight + 10 : -halfHeight - 10;
            // Leans 50 the opposite way before leaving: from y 320 in a window 640 high, with
            // content 400 high, kind 6 goes to 270 and then to 850. The node stays there, so the
            // resting position has to be restored before the next show, as PopDialog::show does.
            const float dip = kind == 6 ? -50.0f : 50.0f;
            node->setScale(sx, sy);
            run({sineOut(engine::MoveBy::create(0.2f, Vec2(0, dip))),
                 sineOut(engine::MoveTo::create(0.3f, Vec2(at.x, to))), done()});
            break;
        }
        case 8:
            fadeOut(0.4f, 0);
            node->setScale(sx, sy);
            // The show of kind 8 backwards, with its two durations swapped: flattened first, then
            // shrunk to the strip.
            run({sineIn(ScaleTo::create(0.17f, sx * 0.9f, sy * 0.2f)),
                 sineOut(ScaleTo::create(0.23f, sx * 0.3f, sy * 0.05f)), done()});
            break;
        case 9:
            node->setScale(sx, sy);
            fadeOut(0.5f, 0);
            run({Delay::create(0.5f), engine::Hide::create(), done()});
            break;
        case 10:
            // Silent like the show of kind 10, and the closed callback runs before this function
            // returns.
            Common::sound.stop(kCloseSound);
            node->setVisible(false);
            onDialogClosedDone();
            break;
        default:
            break;
    }
}

// Pops the named buttons in one after another. It needs content that is an XFLayerJson and does
// nothing for other content or an empty list.
void TQModalDialogEx::playButtonShowAni() {
    if (m_aniButtons.empty()) return;
    auto* layout = dynamic_cast<XFLayerJson*>(m_contentNode.get());
    if (!layout) return;
    for (size_t k = 0; k < m_aniButtons.size(); ++k) {
        XFSprite* button = layout->getSubSprite(m_aniButtons[k]);
        // A missing button still uses up its turn, because the delay is computed from k.
        if (!button) continue;
        const float sx = button->getSavedScaleX();
        const float sy = button->getSavedScaleY();
        // The button stays invisible at scale 0 until its delay is over: with an interval of 0.2
        // the first starts after 0.2 s, the second after 0.4 s, the third after 0.6 s. The saved
        // scales are the target, as the current one may be 0 from an earlier run.
        button->setScale(0);
        button->runAction(Sequence::create({Delay::create(0.2f + static_cast<float>(k) * m_addButtonInterval),
                                            easeOut(ScaleTo::create(0.15f, sx * 1.1f, sy * 1.1f)),
                                            easeOut(ScaleTo::create(0.15f, sx, sy))}));
    }
}

XFLayerJson* TQModalDialogEx::createCentredLayout(const std::string& path) {
    XFLayerJson* layout = XFLayerJson::create(path);
    if (!layout) return nullptr;  // the layout reader has logged why
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(win.width / 2, win.height / 2);
    // Must follow setPosition: this is the place restoreSavedPosition returns the layout to before
    // PopDialog and PopAlbum show it again.
    layout->saveCurrentPosition();
    return layout;
}

// Makes the dialog modal for touches: it accepts one anywhere in the window and swallows it, so
// nodes below do not react. The move handler refuses, so the dialog cannot be dragged, and the
// empty end handler gives a touch beside the buttons no effect.
void TQModalDialogEx::takeEveryTouch() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setTouchSwallowsTouches(true);
    setOnTouchAble([](Node*, XFTouchEvent*) { return true; });
    setOnWillMoveTo([](Node*, XFTouchEvent*) { return false; });
    setOnTouchEnded([](Node*, XFTouchEvent*) {});
    noClickMoveEffect();
    setCustomizeTouchRect(engine::Rect(0, 0, win.width, win.height), false);
}
