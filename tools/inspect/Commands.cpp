#include "Commands.h"

namespace inspect {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"skeleton", "FILE.json [FILE.atlas]", runSkeleton},
        {"atlas", "FILE.atlas", runAtlas},
        {"plist", "FILE.plist", runPlist},
        {"particles", "FILE.plist", runParticles},
        {"physics", "FILE.plist", runPhysics},
        {"layout", "FILE.json", runLayout},
    };
    return table;
}

}  // namespace inspect
