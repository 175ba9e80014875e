// ArrowTip: a step's guidance arrow nudging beside its tool or sidebar. `playArrowTip` shows the
// arrow and starts the nudge after `delay` (repeated, a 3 s pause and a 1 s turn, the hint
// starting over when it was already playing); `stopArrowTip` stops it. Both accept a missing arrow.
// Relies on scene/hints (TipArrowSprite). GL thread only.
#pragma once

#include "scene/hints/TipArrowSprite.h"

inline void playArrowTip(TipArrowSprite* arrow, float delay) {
    if (!arrow) return;
    arrow->stopTipAni();
    arrow->setVisible(true);
    arrow->playTipAni(kTQAniArrowNudge, true, delay, 3.0f, 1.0f);
}

inline void stopArrowTip(TipArrowSprite* arrow) {
    if (arrow) arrow->stopTipAni();
}
