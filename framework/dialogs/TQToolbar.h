// TQToolbar: a layer of framework buttons that also owns the hardware keys. The back key presses
// the button that stands for going back (tag 3103, else 3105, else 3104) and/or runs a back-key
// function; the menu key is passed to the host (action 16). A button tagged 3102 is the music
// switch: a click flips both saved mute switches and swaps its picture. Every modal dialog owns a
// button-less toolbar for its back key; TQPopupMenu builds on this class.
//
// The engine hands a key release to every active keyboard listener, top-most node first, and
// cannot swallow it. So the time of the last accepted back key (and menu key) is class-wide: one
// press acts on the first visible toolbar that takes it, and every other toolbar sees a repeat.
// Presses within 800 ms of the last accepted one are ignored.
//
// Relies on XFLayer, XFButton, engine/events (keyboard listener) and XFUtils (clock, mute
// switches, the bridge). GL thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/nodes/XFLayer.h"

class XFButton;

class TQToolbar : public XFLayer {
public:
    // Button tags with a meaning.
    static constexpr int kTagPopupMain = 3101;
    static constexpr int kTagMusic = 3102;
    static constexpr int kTagBack = 3103;
    static constexpr int kTagClose = 3104;
    static constexpr int kTagBackAlt = 3105;
    // Key presses within this many milliseconds of the last accepted one are repeats.
    static constexpr int64_t kKeyRepeatMs = 800;
    // The bridge action the menu key sends.
    static constexpr int kActionMenuKey = 16;
    static constexpr const char* kDefaultMusicOn = "button/music_def_on.png";
    static constexpr const char* kDefaultMusicOff = "button/music_def_off.png";

    // Autoreleased, or null when initialisation fails. The callback (may be empty) hears every
    // button click.
    static TQToolbar* create(const XFTouchCallback& clickCallback);
    // A toolbar without buttons or click callback whose back key runs `function`.
    static TQToolbar* createBackKey(const std::function<void()>& function);

    TQToolbar();
    ~TQToolbar() override;

    // A click on one of the toolbar's buttons: 3102 flips the mute switches and refreshes the
    // music picture; then the click callback runs (when set) with the node and the event (which
    // is null for a back-key press).
    virtual void onMenuButtonClick(engine::Node* node, XFTouchEvent* event);
    // Initialises the layer, registers the keyboard listener, stores the click callback.
    using XFLayer::init;
    virtual bool init(const XFTouchCallback& clickCallback);

    // A button made from `picture`, at (x, y) with the scale and tag, whose pressed picture is
    // the separator and suffix variant, swallowing touches at the given touch priority (0: the
    // scene graph's), added at z. Its click goes to onMenuButtonClick. Null (nothing added, one
    // log line) when the picture does not load.
    XFButton* addButton(const std::string& picture, float x, float y, int tag, float scale,
                        const std::string& separator, const std::string& suffix, int z, int touchPriority);
    // The child with the tag when it is an XFButton; null otherwise.
    XFButton* getButtonByTag(int tag) const;

    // Pictures of the music button; an empty text means the default picture.
    void setMusicButtonFile(const std::string& onPicture, const std::string& offPicture);
    // With a 3102 button: shows the off picture while music is muted, the on picture otherwise.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    // When set, the back key presses its button even while the button is hidden.
    void setInvisibleBackKey(bool flag) { m_invisibleBackKey = flag; }
    bool isInvisibleBackKey() const { return m_invisibleBackKey; }
    // Class-wide: the scene switcher turns every toolbar's back key off during a change of scene.
    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
    static bool isBackKeyEnabled() { return s_backKeyEnabled; }
    // Forgets the last accepted key times (a fresh director, or a test starting over).
    static void resetKeyTimes();
    // Runs on every accepted back key, whether or not a button was pressed.
    void setOnBackKey(const std::function<void()>& function) { m_onBackKey = function; }

    // The back-key candidate: the button tagged 3103, else 3105, else 3104; null when none.
    XFButton* getBackKeyButton() const;

    // Engine hooks.
    void onKeyReleased(int keyCode) override;
    void onEnter() override;

protected:
    virtual void onBackKey();
    virtual void onMenuKey();

    XFTouchCallback m_clickCallback;
    std::function<void()> m_onBackKey;
    std::string m_musicOnPicture;
    std::string m_musicOffPicture;
    bool m_invisibleBackKey = false;

private:
    static bool s_backKeyEnabled;
    static int64_t s_lastBackKeyTime;
    static int64_t s_lastMenuKeyTime;
};
