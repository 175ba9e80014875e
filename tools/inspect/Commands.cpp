/*
 * Holds what the subcommands share: the table that ties a name and usage text to its run function,
 * the number format, and the loading of a plist whose errors are reported here, so a caller just
 * returns its failure status.
 */
#include "Commands.h"

#include <cstdio>

#include "engine/io/Files.h"
#include "engine/io/Plist.h"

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

std::string num(float v) {
    char text[32];
    // "%g" keeps at most six significant digits, so even "-1.17549e-38" fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool readPlistDictFile(const char* kind, const std::string& file, engine::Value& root, std::ostream& err) {
    const std::vector<uint8_t> bytes = engine::Files::getInstance().readBytes(file);
    if (bytes.empty()) {
        err << "petsalon-inspect: cannot read " << kind << " " << file << ": missing or empty file\n";
        return false;
    }
    std::string error;
    // A null root means the parse failed and error says why; any other non-map value parsed well,
    // so the message below needs its own text. root is overwritten in both cases.
    root = engine::parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error, file.c_str());
    if (root.isNull() || root.type() != engine::Value::Type::Map) {
        err << "petsalon-inspect: cannot read " << kind << " " << file << ": "
            << (root.isNull() ? error : std::string("the top value is not a dict")) << "\n";
        return false;
    }
    return true;
}

}  // namespace inspect
