/*
 * Strips the showcase flag from the arguments in place, so the later option parser, which refuses
 * unknown words, does not meet it, and builds the showcase scene.
 */
#include "Showcase.h"

#include <cstring>

#include "framework/bridge/XFUtils.h"
#include "spare/SpareShowcase.h"

bool takeShowcaseOption(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--showcase") == 0) {
            found = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    // "prog --showcase --frames 5" goes from 4 arguments to 3.
    argc = kept;
    return found;
}

engine::Scene* startShowcase() {
    XFUtils::start();
    return SpareShowcase::createScene();
}
