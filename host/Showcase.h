// The desktop program's --showcase option: opens the developer's showcase of the spare
// components instead of the first scene. Relies on SpareShowcase and XFUtils (the bridge is
// started so the showcase's intro video request is answered by the desktop host).
#pragma once

namespace engine {
class Scene;
}

// True when the arguments hold "--showcase"; it is removed from them (argc shrinks).
bool takeShowcaseOption(int& argc, char** argv);
// Starts the bridge and answers the showcase scene (autoreleased).
engine::Scene* startShowcase();
