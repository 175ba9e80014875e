/*
 * Small helpers that take the null checks off their callers. Those for framework nodes go through
 * XFBase::convertToXFBase and do nothing, or answer a neutral value, when it gives null; those for
 * textures skip a step that has no texture sprite.
 */
#include "grooming/kit/SceneParts.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/bridge/XFText.h"
#include "framework/touch/XFBase.h"
#include "grooming/kit/MaskStep.h"

namespace kit {

using engine::Node;
using engine::Vec2;

std::string numbered(const char* format, int n) { return xftext::numbered(format, n); }

std::string numbered(const char* format, int n, const char* text) {
    // snprintf cuts the result at 159 characters plus the terminator. The format must take an int
    // first and then a string.
    char out[160];
    std::snprintf(out, sizeof out, format, n, text);
    return out;
}

std::string numbered(const char* format, int a, int b) {
    char out[160];
    std::snprintf(out, sizeof out, format, a, b);
    return out;
}

engine::CallFunction* call(std::function<void()> f) {
    // Calling an empty std::function throws, so a lambda that does nothing takes its place.
    return engine::CallFunction::create(f ? std::move(f) : std::function<void()>([] {}));
}

void enableNode(Node* node, bool on, bool withChildren) {
    if (XFBase* b = XFBase::convertToXFBase(node)) b->setEnabled(on, withChildren);
}

void keepPlace(Node* node) {
    XFBase* b = XFBase::convertToXFBase(node);
    if (!b) return;
    // Later restores return to what is saved here, so the node must already have its resting
    // position, scale and rotation.
    b->saveCurrentPosition();
    b->saveCurrentScale();
    b->saveCurrentRotation();
    b->noClickMoveEffect();
}

float savedScale(Node* node) {
    XFBase* b = XFBase::convertToXFBase(node);
    return b ? b->getSavedScale() : 1.0f;
}

void showTexture(MaskStep& step, bool on) {
    if (Node* shown = step.textureSprite()) shown->setVisible(on);
}

void fadeTexture(MaskStep& step, float duration, float delay) {
    Node* shown = step.textureSprite();
    if (!shown) return;
    shown->setCascadeOpacityEnabled(true);
    engine::FiniteTimeAction* fade = engine::FadeOut::create(duration);
    // With a delay of 0.3 and a duration of 0.5 the texture is gone after 0.8 s.
    shown->runAction(delay > 0 ? engine::Sequence::create({engine::DelayTime::create(delay), fade}) : fade);
}

}  // namespace kit
