// TQModalDialogEx: the game's modal dialog on top of the framework's TQModalDialog: ten show and
// ten close animation kinds of the content, the dialog sounds ("Common:popup" on show,
// "Common:close" on close, both switchable), a pop-in of listed buttons after the show animation
// and a callback once the close animation has finished. The message dialogs and the gift-box
// dialog build on it.
//
// Show kinds: 1 and 2 are the framework's; 3 pops (scale 1.1 and back) with a fade; 4 grows from
// nothing; 5 shrinks from 1.5 with a fade; 6 drops in from above the window; 7 rises from below;
// 8 stretches open; 9 fades in; 10 appears at once. Close kinds mirror them (6 and 7 leave the
// content off screen without hiding it, so a later show of kind 6 or 7 starts from where it
// is). A kind outside 1..10 animates nothing, and then the dialog neither reports itself shown
// nor runs the close-done callback.
//
// Relies on TQModalDialog, XFLayerJson (the listed buttons are sprites of a layout content),
// engine/actions and the sound controller (Common::sound). GL thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/TQModalDialog.h"

class XFLayerJson;
namespace engine {
class FiniteTimeAction;
}

class TQModalDialogEx : public TQModalDialog {
public:
    // A dialog around `content`, autoreleased, with a pop-in interval of 0.2 s; null when
    // initialisation fails (a null content).
    static TQModalDialogEx* create(XFBase* content, bool autoRemove);

    void doShowAnimation(int kind) override;
    void doCloseAnimation(int kind) override;
    void onDialogShown() override;
    using TQModalDialog::init;
    // The framework dialog's init, then no close-done callback and the sounds on. Subclasses
    // call it from their own initialisation.
    bool init(XFBase* content, bool autoRemove) override;
    using TQModalDialog::show;
    // The framework show, then the mask waits for the mask duration (as the show animation set
    // it) and fades to the mask opacity over 1 s.
    void show(int kind) override;
    void close(int kind = -1) override;
    // Runs the close-done callback with the dialog, when one is set. The close animations call
    // it as their last step.
    virtual void onDialogClosedDone();

    void setOnDialogCloseDone(const TQModalDialogCallback& callback) { m_onCloseDone = callback; }
    // Seconds between the pop-ins of two listed buttons.
    void setAddButtonInterval(float seconds) { m_addButtonInterval = seconds; }
    float getAddButtonInterval() const { return m_addButtonInterval; }
    // Appends the name of a sprite of the content layout that pops in after the show animation.
    void addAniButton(const std::string& name) { m_aniButtons.push_back(name); }
    const std::vector<std::string>& getAniButtons() const { return m_aniButtons; }
    // The k-th listed button (from 0) starts at scale 0 and, after 0.2 + k x interval seconds,
    // scales to 1.1 times its saved scale and back. Names the layout lacks are skipped.
    void playButtonShowAni();

protected:
    // For the message dialogs: the layout file built, anchored at its centre, placed at the
    // window's centre and that position saved; null (one log line) when it cannot be built.
    static XFLayerJson* createCentredLayout(const std::string& path);
    // For the message dialogs: the dialog's own touch set-up, which takes every touch in the
    // window (outside its content) while shown and does nothing with it.
    void takeEveryTouch();

    std::vector<std::string> m_aniButtons;
    float m_addButtonInterval = 0.2f;
    // The show and close sounds play while on.
    bool m_soundOn = true;
    TQModalDialogCallback m_onCloseDone;

private:
    // What both animation kinds start from: the sound played (when on), the content node stopped,
    // its saved scale, its place and half its height.
    struct AnimationStart {
        engine::Node* node;
        float sx;
        float sy;
        engine::Vec2 at;
        float halfHeight;
    };
    AnimationStart beginAnimation(const char* sound);
    // An action that calls `step` on the dialog when it runs, if the dialog still lives.
    engine::FiniteTimeAction* callOnDialog(void (TQModalDialogEx::*step)());
};
