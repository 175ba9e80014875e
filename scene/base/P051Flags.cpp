#include "scene/base/P051Flags.h"

bool P051Flags::s_fromWelcomeScene = false;
