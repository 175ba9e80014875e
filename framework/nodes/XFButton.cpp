/*
 * A button that layers scale and move animations, a click sound and a centred title over
 * XFSpriteImageView's touch hooks. Each animation carries a tag, so that one can stop or detect
 * another, and scale targets are multiples of the saved scale, so that an interrupted animation
 * does not shift the base. The idle loop starts once the enter transition has finished; touch
 * animations stop it, and the click wobble and the release bounce start it again as their last
 * step. The title label is made on first need and centred again whenever the content size changes.
 */
#include "framework/nodes/XFButton.h"

#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"
#include "framework/bridge/XFUtils.h"
#include "framework/reset/GameReset.h"

using engine::FiniteTimeAction;
using engine::ScaleTo;

// Copied into each button by its constructor, so a change affects only buttons made afterwards.
int XFButton::s_defaultClickAniType = 0;
int XFButton::s_defaultNormalAniType = 0;
std::string XFButton::s_defaultClickSoundName;

namespace {
// The flag exists only for its initialiser, which registers the function during static
// initialisation.
const bool s_reset = game_reset::add(game_reset::kFramework, "XFButton", [] {
    XFButton::setDefaultClickAniType(0);
    XFButton::setDefaultNormalAniType(0);
    XFButton::setDefaultClickSoundName("");
});
}  // namespace

namespace {

// Scale steps of `seconds` each to the factors given, all times the base scale.
std::vector<FiniteTimeAction*> scaleSteps(float base, std::initializer_list<float> factors, float seconds) {
    std::vector<FiniteTimeAction*> steps;
    for (float f : factors) steps.push_back(ScaleTo::create(seconds, f * base));
    return steps;
}

}  // namespace

XFButton* XFButton::create(const std::string& file) {
    return engine::createAutoreleasedWith(new XFButton(),
                                          [&](XFButton* object) { return object->initWithFile(file, true); });
}

XFButton* XFButton::create() { return engine::createAutoreleased<XFButton>(); }

XFButton::XFButton()
    : m_clickSoundName(s_defaultClickSoundName),
      m_clickAniType(s_defaultClickAniType),
      m_normalAniType(s_defaultNormalAniType) {
    keepContentSize(true);
}

// ------------------------------------------------------------------------------- animations

void XFButton::playNormalAni() {
    // Stopping first lets this be called again without stacking loops, and lets a type without a
    // case below simply end the current one.
    stopActionByTag(kTagIdle);
    const float s = getSavedScale();
    engine::Sequence* loop = nullptr;
    switch (m_normalAniType) {
        case kNormalAniWobble: {
            // One round lasts 5.6 seconds: a 5 second rest, then six steps of 0.1.
            std::vector<FiniteTimeAction*> parts{engine::Delay::create(5)};
            for (FiniteTimeAction* step : scaleSteps(s, {1.2f, 1, 1.15f, 1, 1.1f, 1}, 0.1f)) parts.push_back(step);
            loop = engine::Sequence::create(parts);
            break;
        }
        case kNormalAniPulse:
            loop = engine::Sequence::create({ScaleTo::create(1, 0.8f * s), ScaleTo::create(1, s)});
            break;
        case kNormalAniSquash:
            // Width and height take turns at 95 percent, one second each, so one axis grows back
            // while the other shrinks.
            loop = engine::Sequence::create({ScaleTo::create(1, 0.95f * s, s), ScaleTo::create(1, s, 0.95f * s)});
            break;
        default:
            return;
    }
    engine::Action* action = engine::RepeatForever::create(loop);
    action->setTag(kTagIdle);
    runAction(action);
}

// Answers false while an earlier wobble, 0.6 seconds long, is still running; doEventClick uses
// that to drop the click.
bool XFButton::playClickAniScale() {
    if (getActionByTag(kTagClickWobble)) return false;
    stopActionByTag(kTagIdle);
    stopActionByTag(kTagJump);
    std::vector<FiniteTimeAction*> parts = scaleSteps(getSavedScale(), {1.2f, 1, 1.15f, 1, 1.1f, 1}, 0.1f);
    // Runs after the last step has reached the saved scale, so the idle loop starts from the base.
    parts.push_back(engine::CallFunction::create([this] { playNormalAni(); }));
    engine::Action* action = engine::Sequence::create(parts);
    action->setTag(kTagClickWobble);
    runAction(action);
    return true;
}

void XFButton::playJumpAni() {
    stopActionByTag(kTagIdle);
    // The offsets 5, -5, -5 and 5 add up to 0, so each 1.2 second hop ends where it began and
    // repeating it does not drift. Three hops and the rest make a round of 6.6 seconds.
    auto* hop = engine::Sequence::create(
        {engine::MoveBy::create(0.3f, engine::Vec2(0, 5)), engine::MoveBy::create(0.3f, engine::Vec2(0, -5)),
         engine::MoveBy::create(0.3f, engine::Vec2(0, -5)), engine::MoveBy::create(0.3f, engine::Vec2(0, 5))});
    auto* round = engine::Sequence::create({engine::Repeat::create(hop, 3), engine::Delay::create(3)});
    engine::Action* action = engine::RepeatForever::create(round);
    action->setTag(kTagJump);
    runAction(action);
}

void XFButton::runPressDown() {
    const float s = getSavedScale();
    // Wider and flatter: a saved scale of 1 goes to 1.1 across and 0.8 down.
    engine::Action* action = ScaleTo::create(0.1f, 1.1f * s, 0.8f * s);
    action->setTag(kTagPress);
    runAction(action);
}

void XFButton::runBounce() {
    engine::Action* action = engine::Sequence::create(scaleSteps(getSavedScale(), {1.2f, 1, 1.12f, 1, 1.05f, 1}, 0.1f));
    action->setTag(kTagBounce);
    runAction(action);
}

void XFButton::setClickAniType(int type) {
    m_clickAniType = type;
    // Before the node is running nothing more is needed, since onEnterTransitionDidFinish makes
    // the same call for the press type.
    if (type == kClickAniPress && isRunning()) setMoveAble(true);
}

void XFButton::setNormalAniType(int type) {
    m_normalAniType = type;
    if (isRunning()) playNormalAni();
}

void XFButton::onEnterTransitionDidFinish() {
    XFSpriteImageView::onEnterTransitionDidFinish();
    // Must come before playNormalAni, which computes its targets from the saved scale.
    saveCurrentScale();
    playNormalAni();
    if (m_clickAniType == kClickAniPress) setMoveAble(true);
}

// ------------------------------------------------------------------------------- touch hooks

bool XFButton::doEventTouchAble(engine::Node* node, XFTouchEvent* event) {
    if (m_clickAniType == kClickAniPress) {
        // The idle loop and a bounce left from the previous touch also drive the scale, and would
        // fight the press-down.
        stopActionByTag(kTagIdle);
        stopActionByTag(kTagBounce);
        m_pressed = true;
        runPressDown();
    }
    return XFSpriteImageView::doEventTouchAble(node, event);
}

void XFButton::doEventClick(engine::Node* node, XFTouchEvent* event) {
    // A click during the wobble ends here, without sound and without reaching the base class, so
    // quick repeated taps count once per wobble.
    if (m_clickAniType == kClickAniScale && !playClickAniScale()) return;
    if (!m_clickSoundName.empty()) XFUtils::playEffect(m_clickSoundName, false, 1.0f);
    XFSpriteImageView::doEventClick(node, event);
}

bool XFButton::doEventWillMoveTo(engine::Node* node, XFTouchEvent* event) {
    if (m_clickAniType != kClickAniPress) return XFSpriteImageView::doEventWillMoveTo(node, event);
    // A missing event counts as outside. Only a change of side starts an animation: after a touch
    // down, moves inside, outside, outside, inside give nothing, a bounce, nothing and a
    // press-down.
    const bool inside = event && containsTouchLocation(event->touch);
    if (inside && !m_pressed) {
        m_pressed = true;
        stopActionByTag(kTagBounce);
        runPressDown();
    } else if (!inside && m_pressed) {
        m_pressed = false;
        stopActionByTag(kTagBounce);
        runBounce();
    }
    XFSpriteImageView::doEventWillMoveTo(node, event);
    // The base hook still runs, but its answer is dropped: with the press type every move is
    // answered with false.
    return false;
}

void XFButton::doEventTouchEnded(engine::Node* node, XFTouchEvent* event) {
    // m_pressed is false once the finger has slid off, and then the bounce has already been
    // started by doEventWillMoveTo.
    if (m_clickAniType == kClickAniPress && m_pressed) {
        stopActionByTag(kTagBounce);
        const float s = getSavedScale();
        // Three shrinking overshoots, 1.2, 1.1 and 1.05 times the base, over 0.54 seconds in all,
        // then the idle loop again.
        engine::Action* action = engine::Sequence::create({ScaleTo::create(0.07f, 1.2f * s), ScaleTo::create(0.1f, s),
                                                           ScaleTo::create(0.08f, 1.1f * s), ScaleTo::create(0.1f, s),
                                                           ScaleTo::create(0.09f, 1.05f * s), ScaleTo::create(0.1f, s),
                                                           engine::CallFunction::create([this] { playNormalAni(); })});
        action->setTag(kTagBounce);
        runAction(action);
    }
    XFSpriteImageView::doEventTouchEnded(node, event);
}

// ------------------------------------------------------------------------------- title

void XFButton::placeTitle(engine::Label* label) {
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

// Makes an empty, hidden label, so that font, size and colour can be set before there is a text;
// setTitle shows it once the text is not empty. m_title stays null if the label cannot be made, so
// callers check it again.
void XFButton::ensureTitle() {
    if (m_title) return;
    m_title = engine::Label::create();
    if (!m_title) return;
    m_title->setVisible(false);
    placeTitle(m_title.get());
    getProtectedNode()->addChild(m_title.get(), 1);
}

void XFButton::setTitle(const std::string& text) {
    ensureTitle();
    if (!m_title) return;
    m_title->setString(text);
    m_title->setVisible(!text.empty());
}

void XFButton::setTitle(const std::string& text, const std::string& fontFile, float size,
                        const engine::Color3B& color) {
    // Applies only while there is no label: one made earlier, even the hidden one from
    // ensureTitle, keeps its text and font.
    if (m_title) return;
    m_title = engine::Label::createWithTTF(text, fontFile, size);
    if (!m_title) return;
    m_title->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    placeTitle(m_title.get());
    getProtectedNode()->addChild(m_title.get(), 1);
}

void XFButton::setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                                  const engine::Color3B& color) {
    if (m_title) return;
    m_title = engine::Label::createWithSystemFont(text, fontName, size);
    if (!m_title) return;
    m_title->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    placeTitle(m_title.get());
    getProtectedNode()->addChild(m_title.get(), 1);
}

void XFButton::setTitleFont(const std::string& fontFile) {
    ensureTitle();
    if (!m_title) return;
    // Edits a copy of the current configuration, so the size and other settings survive the change
    // of font file.
    engine::FontConfig config = m_title->getFontConfig();
    config.fontFilePath = fontFile;
    m_title->setFontConfig(config);
}

void XFButton::setTitleColor(const engine::Color3B& color) {
    ensureTitle();
    if (m_title) m_title->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

void XFButton::setTitleFontSize(float size) {
    ensureTitle();
    if (!m_title) return;
    engine::FontConfig config = m_title->getFontConfig();
    if (!config.fontFilePath.empty()) {
        // A label with a font file gets whole sizes only, the fraction being cut off: 23.7 becomes
        // 23. A system font takes the size as given.
        config.fontSize = static_cast<float>(static_cast<int>(size));
        m_title->setFontConfig(config);
    } else {
        m_title->setSystemFontSize(size);
    }
}

// Never shows the label itself: one made here stays hidden until setTitle gives it a text. The
// result is null if no label could be made.
engine::Label* XFButton::getTitleControl() {
    ensureTitle();
    return m_title.get();
}

void XFButton::setContentSize(const engine::Size& size) {
    // The base class goes first, because placeTitle reads the size back through getContentSize.
    XFSpriteImageView::setContentSize(size);
    if (m_title) placeTitle(m_title.get());
}
