#include "Commands.h"

namespace inspect {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"skeleton", "FILE.json [FILE.atlas]", runSkeleton},
        {"atlas", "FILE.atlas", runAtlas},
        {"plist", "FILE.plist", runPlist},
        {"particles", "FILE.plist", runParticles},
    };
    return table;
}

}  // namespace inspect
