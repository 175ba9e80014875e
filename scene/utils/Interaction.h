// Interaction: ready-made animations that scenes put on their nodes: press and release squeezes
// (change), breathing and wobbling (idle), pop-ins and fade-ins (show), shrink-outs and fade-outs
// (hide), attention-getters (tip), eased moves and a drop from above (move) and rising "+n" labels
// (score). Each preset runs as one engine action carrying a fixed tag (InteractionActionTag), by
// which it is asked about and stopped; Interaction keeps no state of its own.
// Relies on engine/actions, engine/scene (Node, Label), engine/director (window size), the
// framework parts of nodes (XFBase: saved scale and rotation, fades; XFSprite: image variants)
// the sound controller and sound table (the cue of a delayed linear move) and UnionData for the
// Default variants. GL thread only.
//
// Common rules:
// - every operation but move and score does nothing (answering 0 or false) for a null node or a
//   node without a framework part; move and score need only a node;
// - start and end callbacks are call-function actions, not retained by the caller's pointer: a
//   copy runs inside the preset; null means nothing runs;
// - "scale to k" is a scale to (saved x scale * k, saved y scale * k) of the framework part;
// - nothing takes effect inside the call except what a preset sets "at once": the rest, showing
//   the node included, happens from the next frame on;
// - a preset with a start delay keeps its action until the delay has passed (the waiting action
//   has its own tag); stopping the waiting action drops it.
// Default variants: an argument counts only when its UnionData is not null and carries the
// expected tag (a float for durations and delays, a point for points, and so on); otherwise the
// documented default applies. The UnionData values stay the caller's.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "scene/utils/UnionData.h"

namespace engine {
class CallFunction;
class Node;
}  // namespace engine

enum InteractionActionTag {
    kInteractionTagChange = 100000,
    kInteractionTagIdleWaiting = 99999,
    kInteractionTagIdle = 99998,
    kInteractionTagShow = 99997,
    kInteractionTagHide = 99996,
    kInteractionTagTipWaiting = 99995,
    kInteractionTagTip0 = 99994,
    kInteractionTagTip1 = 99993,
    kInteractionTagTip2 = 99992,
    kInteractionTagTip3 = 99991,
    kInteractionTagTip45 = 99990,
    kInteractionTagMove = 99989,
    kInteractionTagTip6 = 99988,
};

// Kinds of each preset; the operations take them as plain integers.
enum TQAniTypeChange { TQAniTypeChangePress = 0, TQAniTypeChangeRelease = 1 };
enum TQAniTypeIdle { TQAniTypeIdleBreathe = 0, TQAniTypeIdlePulse = 1, TQAniTypeIdleJelly = 2 };
enum TQAniTypeShow {
    TQAniTypeShowPop = 0,
    TQAniTypeShowFadeIn = 1,
    TQAniTypeShowShrinkIn = 2,
    TQAniTypeShowJellyPop = 3,
    TQAniTypeShowPopToScale = 4
};
enum TQAniTypeHide {
    TQAniTypeHideShrinkAway = 0,
    TQAniTypeHideFadeOut = 1,
    TQAniTypeHideGrowAndFade = 2,
    TQAniTypeHidePulseAndHide = 3
};
enum TQAniTypeTip {
    TQAniTypeTipBounce = 0,
    TQAniTypeTipBlinkDown = 1,
    TQAniTypeTipImageBlink = 2,
    TQAniTypeTipBlinkUp = 3,
    TQAniTypeTipShake = 4,
    TQAniTypeTipSwing = 5,
    TQAniTypeTipGlow = 6
};
enum TQAniTypeMove { TQAniTypeMoveEase = 0, TQAniTypeMoveSlow = 1, TQAniTypeMoveLinear = 2, TQAniTypeMoveEase3 = 3, TQAniTypeMoveDrop = 4 };
enum TQAniTypeScore { TQAniTypeScoreRise = 0, TQAniTypeScoreRiseSlow = 1 };

class Interaction {
public:
    // Where hide's target point means "stay where you are".
    static const engine::Vec2 kNoTarget;
    static constexpr const char* kDefaultScoreFont = "fonts/textnum.fnt";
    // Played when a delayed linear move starts, when the sound table has it.
    static constexpr const char* kDelayedMoveSound = "Common:sfx_02";

    // ---- change (tag 100000): a running change is stopped and the saved scale put back first.
    // Answers the preset's duration (delay included).
    static float change(engine::Node* node, int kind, float delay, float factor, engine::CallFunction* end);
    static float changeDefault(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* factor = nullptr,
                               UnionData* end = nullptr);
    static bool isChange(engine::Node* node);

    // ---- idle (tag 99998, 99999 while waiting for its delay): repeats for ever; `action` runs at
    // the end of every cycle.
    static void idle(engine::Node* node, int kind, float delay, float factor, engine::CallFunction* action);
    static void idleDefault(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* factor = nullptr,
                            UnionData* action = nullptr);
    static bool isIdle(engine::Node* node);
    // Stops both tags and puts the saved scale back.
    static void stopIdle(engine::Node* node);

    // ---- show (tag 99997): `factor` scales the durations (kind 4: the scale to reach), `fade`
    // the fade-in's length (kind 1). Answers the preset's duration (delay included).
    static float show(engine::Node* node, int kind, float delay, float factor, float fade,
                      engine::CallFunction* start = nullptr, engine::CallFunction* end = nullptr);
    static float showDefault(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* factor = nullptr,
                             UnionData* fade = nullptr, UnionData* start = nullptr, UnionData* end = nullptr);
    static float showWithStartFunc(engine::Node* node, int kind, engine::CallFunction* start);
    static float showWithEndFunc(engine::Node* node, int kind, engine::CallFunction* end);
    static bool isShow(engine::Node* node);

    // ---- hide (tag 99996): the node ends hidden, and removed from its parent (with cleanup)
    // when `remove` is set. `duration` halved is the animation's length (kind 3: the scale to
    // reach). `target` is where kind 0 shrinks to; kNoTarget: in place. Answers the duration.
    static float hide(engine::Node* node, int kind, float delay, float duration, const engine::Vec2& target,
                      bool remove, engine::CallFunction* start = nullptr, engine::CallFunction* end = nullptr);
    static float hideDefault(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* duration = nullptr,
                             UnionData* target = nullptr, UnionData* remove = nullptr, UnionData* start = nullptr,
                             UnionData* end = nullptr);
    static float hideWithStartFunc(engine::Node* node, int kind, engine::CallFunction* start);
    static float hideWithEndFunc(engine::Node* node, int kind, engine::CallFunction* end);
    static bool isHide(engine::Node* node);

    // ---- tip (tags 99994 to 99988 by kind, 99995 while waiting): stops any running tip first.
    // `count` below 1 means 3 (kinds 4 and 5: 4). With `forever` the tip repeats after `pause`
    // seconds. Kind 2 needs an XFSprite (other nodes get nothing).
    static void tip(engine::Node* node, int kind, float delay, int count, bool forever, float pause, float duration,
                    engine::CallFunction* start = nullptr, engine::CallFunction* end = nullptr);
    static void tipDefault(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* count = nullptr,
                           UnionData* forever = nullptr, UnionData* pause = nullptr, UnionData* duration = nullptr,
                           UnionData* start = nullptr, UnionData* end = nullptr);
    static void tipNotRepeat(engine::Node* node, int kind, UnionData* delay = nullptr, UnionData* count = nullptr,
                             UnionData* pause = nullptr, UnionData* duration = nullptr, UnionData* start = nullptr,
                             UnionData* end = nullptr);
    static void tipWithStartFunc(engine::Node* node, int kind, engine::CallFunction* start);
    static void tipWithEndFunc(engine::Node* node, int kind, engine::CallFunction* end);
    static bool isTip(engine::Node* node);
    // Stops the waiting tip, then the first running tip found, and undoes what it changed.
    static void stopTip(engine::Node* node);

    // ---- move (tag 99989, also while waiting): any node. Stops a running or waiting move first.
    // Moves to target + offset in `duration` (the kind's default when not above 0) times `speed`.
    // Answers the move's duration plus the delay when there is one; 0 for a null node.
    static float move(engine::Node* node, int kind, const engine::Vec2& target, float delay, float duration,
                      const engine::Vec2& offset, float speed, engine::CallFunction* start = nullptr,
                      engine::CallFunction* end = nullptr);
    static float moveDefault(engine::Node* node, int kind, const engine::Vec2& target, UnionData* delay = nullptr,
                             UnionData* duration = nullptr, UnionData* offset = nullptr, UnionData* speed = nullptr,
                             UnionData* start = nullptr, UnionData* end = nullptr);
    static float moveWithStartFunc(engine::Node* node, int kind, const engine::Vec2& target,
                                   engine::CallFunction* start);
    static float moveWithEndFunc(engine::Node* node, int kind, const engine::Vec2& target, engine::CallFunction* end);
    static float moveDelayWithEndFunc(engine::Node* node, int kind, const engine::Vec2& target, float delay,
                                      engine::CallFunction* end);
    static bool isMove(engine::Node* node);

    // ---- score: `count` labels "+value" (no sign below 1) rise from the node's position plus
    // the offset, in the node's parent, one after another, and remove themselves. Nothing for a
    // null node, a node without a parent or a font that cannot be opened (one log line).
    static void score(engine::Node* node, int kind, const engine::Vec2& offset, const std::string& font, int value,
                      int count, engine::CallFunction* start = nullptr);
    static void scoreDefault(engine::Node* node, int kind, UnionData* offset = nullptr, UnionData* font = nullptr,
                             UnionData* value = nullptr, UnionData* count = nullptr, UnionData* start = nullptr);
};
