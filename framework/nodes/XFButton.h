// XFButton: the framework's button: an image view with an optional title label, a click sound, a
// click animation, an idle animation that runs while the button is on screen, and a jump.
// Relies on XFSpriteImageView, engine/scene (Label), engine/actions and XFUtils (sound effects).
// GL thread only.
//
// Scale targets are multiples of the scale the button saves when its enter transition finishes
// (getSavedScale). Action tags: kTagClickWobble, kTagIdle, kTagJump, kTagPress, kTagBounce.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "framework/nodes/XFSpriteImageView.h"

namespace engine {
class Label;
}

class XFButton : public XFSpriteImageView {
public:
    enum ClickAniType {
        kClickAniNone = 0,
        // Scale wobble after the click; a click during a wobble is dropped.
        kClickAniScale = 1,
        // Squash while the finger is on the button, bounce on release or when it leaves.
        kClickAniPress = 2,
    };
    enum NormalAniType {
        kNormalAniNone = 0,
        // Scale wobble after every 5 s pause.
        kNormalAniWobble = 1,
        // Down to 0.8 and back, 1 s each way.
        kNormalAniPulse = 2,
        // x and y squash to 0.95 in turn, 1 s each.
        kNormalAniSquash = 3,
    };

    static constexpr int kTagClickWobble = 6387;
    static constexpr int kTagIdle = 6388;
    static constexpr int kTagJump = 6389;
    static constexpr int kTagPress = 6390;
    static constexpr int kTagBounce = 6391;

    // Class-wide defaults every new button starts from.
    static void setDefaultClickAniType(int type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(int type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& key) { s_defaultClickSoundName = key; }

    // Autoreleased, or null when the image does not load.
    static XFButton* create(const std::string& file);
    // Without an image.
    static XFButton* create();
    XFButton();

    // Press-down on type 2, then the base decides.
    bool doEventTouchAble(engine::Node* node, XFTouchEvent* event) override;
    // Wobble and sound first; a click during a running wobble is dropped.
    void doEventClick(engine::Node* node, XFTouchEvent* event) override;
    // Type 2: squash or bounce as the finger enters or leaves; a type-2 button never moves.
    bool doEventWillMoveTo(engine::Node* node, XFTouchEvent* event) override;
    // Type 2: the release bounce.
    void doEventTouchEnded(engine::Node* node, XFTouchEvent* event) override;

    virtual int getClickAniType() const { return m_clickAniType; }
    virtual int getNormalAniType() const { return m_normalAniType; }
    virtual const std::string& getClickSoundName() const { return m_clickSoundName; }
    // A sound key of XFUtils' effect registry; empty plays nothing.
    virtual void setClickSoundName(const std::string& key) { m_clickSoundName = key; }
    // Type 2 on a running button also makes it move-able (it then receives drag steps).
    void setClickAniType(int type);
    // Restarts the idle animation on a running button.
    void setNormalAniType(int type);
    bool isPressed() const { return m_pressed; }

    void playNormalAni();
    // False (and nothing) while a wobble runs.
    bool playClickAniScale();
    void playJumpAni();

    // ---- title
    // Creates the plain label when missing; shown only for a non-empty text.
    void setTitle(const std::string& text);
    // Create the label from a font file or a system font, only when there is none yet.
    void setTitle(const std::string& text, const std::string& fontFile, float size, const engine::Color3B& color);
    void setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                            const engine::Color3B& color);
    void setTitleFont(const std::string& fontFile);
    void setTitleColor(const engine::Color3B& color);
    void setTitleFontSize(float size);
    engine::Label* getTitleControl();

    void onEnterTransitionDidFinish() override;
    void setContentSize(const engine::Size& size) override;

private:
    static int s_defaultClickAniType;
    static int s_defaultNormalAniType;
    static std::string s_defaultClickSoundName;

    void runPressDown();
    void runBounce();
    void ensureTitle();
    void placeTitle(engine::Label* label);

    engine::RefPtr<engine::Label> m_title;
    std::string m_clickSoundName;
    int m_clickAniType = 0;
    int m_normalAniType = 0;
    bool m_pressed = false;
};
