// The keys the game reacts to: the platform's back and menu keys; every other key arrives as
// Other. Relies on nothing. Any thread may use the type.
#pragma once

namespace engine {

enum class KeyCode { Back, Menu, Other };

}  // namespace engine
