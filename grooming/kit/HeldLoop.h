// HeldLoop: a tool's animation and sound that repeat for as long as the tool is held (a spray
// bottle's spray, the scissors' snip). The grab plays the animation once (and the sound, unless
// the scene says otherwise); every completion of the animation plays both again while the tool is
// held and, when the scene gives one, while its guard holds (the step being current). The
// release ends the repeats; `stopNow` also stops the sound and the animation at once and puts the
// rest animation on, where there is one. The held flag starts set, as the scenes have it: the
// tool skeletons play nothing by themselves, so no completion comes before the first grab.
// Relies on framework/skeleton and services/ (the sound controller). GL thread only.
#pragma once

#include <functional>
#include <string>

#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"

class HeldLoop {
public:
    // `rest`: the animation played on an immediate release ("" none).
    HeldLoop(std::string sound, std::string animation, std::string rest = "")
        : m_sound(std::move(sound)), m_animation(std::move(animation)), m_rest(std::move(rest)) {}
    HeldLoop(const HeldLoop&) = delete;
    HeldLoop& operator=(const HeldLoop&) = delete;

    void setUp(XFSkeletonAnimation* skeleton, std::function<bool()> guard = nullptr) {
        m_skeleton = skeleton;
        m_guard = std::move(guard);
        if (skeleton)
            skeleton->setCompleteListener([this](int, int) {
                if (m_held && (!m_guard || m_guard())) play(true);
            });
    }
    void press(bool withSound = true) {
        m_held = true;
        play(withSound);
    }
    void release(bool stopNow = true) {
        m_held = false;
        if (!stopNow) return;
        Common::sound.stop(m_sound);
        if (!m_skeleton) return;
        m_skeleton->stopAllAnimation();
        if (!m_rest.empty()) m_skeleton->playAnimation(m_rest, false);
    }
    bool isHeld() const { return m_held; }

private:
    void play(bool withSound) {
        if (withSound) Common::sound.play(m_sound);
        if (m_skeleton) m_skeleton->playAnimation(m_animation, false);
    }

    std::string m_sound;
    std::string m_animation;
    std::string m_rest;
    XFSkeletonAnimation* m_skeleton = nullptr;
    std::function<bool()> m_guard;
    bool m_held = true;
};
