// RazorSound: the clipper's two sounds while it is held. "Tool:razor_idle" hums (looping) while the
// clipper is away from the fur and "Tool:razor_action" buzzes while it works over it; the idle hum
// goes on under the buzz. The release stops both. Scenes differ on whether the buzz loops (the
// dog's does, so a long stroke over the fur never falls silent), hence `loopAction`.
// Relies on services/ (the sound controller). GL thread only.
#pragma once

#include "services/Common.h"

class RazorSound {
public:
    static constexpr const char* kIdle = "Tool:razor_idle";
    static constexpr const char* kAction = "Tool:razor_action";

    explicit RazorSound(bool loopAction) : m_loopAction(loopAction) {}

    // The clipper is taken: the idle hum starts.
    void grab() { loop(kIdle); }
    // Every move: whether the clipper works over the fur now.
    void over(bool working) {
        if (working) {
            if (Common::sound.isPlaying(kAction)) return;
            if (m_loopAction) {
                loop(kAction);
            } else {
                Common::sound.play(kAction);
            }
            return;
        }
        Common::sound.stop(kAction);
        if (!Common::sound.isPlaying(kIdle)) loop(kIdle);
    }
    void release() {
        Common::sound.stop(kIdle);
        Common::sound.stop(kAction);
    }

private:
    static void loop(const char* key) { Common::sound.play(key, 0, 0, true, nullptr, 1.0f); }

    bool m_loopAction;
};
