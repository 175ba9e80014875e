/*
 * Defines the flag and registers a scene-scope reset that sets it false.
 */
#include "scene/base/P051Flags.h"
#include "framework/reset/GameReset.h"

bool P051Flags::s_fromWelcomeScene = false;

namespace {
const bool s_reset = game_reset::add(game_reset::kScene, "P051Flags", [] { P051Flags::s_fromWelcomeScene = false; });
}  // namespace
