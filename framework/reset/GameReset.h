// The game's reset registry: every singleton and static of the game (framework, services, scene
// and the layers above) registers one function that puts its state back to the launch state, and
// resetAll() runs them all. Used by a restart of the game in the same process and by the tests
// between two tests. The engine's own state is not here (the engine test harness resets it).
// Relies on nothing of the game but the framework's log line (framework/bridge/XFLog.h).
//
// Registration: from a static initialiser of the owner's source file, in any order (the registry
// is made on first use), e.g.
//     const bool s_reset = game_reset::add(game_reset::kServices, "GameSaveData", [] { GameSaveData::destroy(); });
// Threads: registration runs during static initialisation; resetAll() on the GL thread, with no
// other thread using game state.
#pragma once

#include <string>
#include <vector>

namespace game_reset {

// The layer of a registered owner. resetAll() resets the highest layer first, so an owner's reset
// may still call the layers below it while they hold their state.
enum Layer {
    kFramework = 0,
    kServices = 1,
    kScene = 2,
    kApp = 3,
    kGrooming = 4,
    kSpare = 5,
};

using ResetFunction = void (*)();

// Registers `function` under `name` (a static text) for `layer`. Answers true, so that the call
// can initialise a static. A name already registered is replaced (the function is the same owner's).
// A null function or name is refused (false, one log line).
bool add(Layer layer, const char* name, ResetFunction function);

// Runs every registered function, highest layer first and, within a layer, by name. A call made
// while a reset runs (a reset that ends up in resetAll again) does nothing.
void resetAll();

// "layer:name" of each registration, in the order resetAll() runs them (for tests and tools).
std::vector<std::string> registered();

}  // namespace game_reset
