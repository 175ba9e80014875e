// The plist subcommand: the value tree the property-list reader makes of a file.
#include "Commands.h"
#include "engine/base/Value.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"

using namespace engine;

namespace inspect {

namespace {

// Each value in the tree adds to exactly one of these, the root included. A dict holding one array
// of two strings gives dicts=1 arrays=1 values=2; a null counts as a value.
struct Counts {
    size_t dicts = 0, arrays = 0, values = 0;
};

void count(const Value& v, Counts& c) {
    if (v.type() == Value::Type::Map) {
        ++c.dicts;
        for (const auto& kv : v.asValueMap()) count(kv.second, c);
    } else if (v.type() == Value::Type::Vector) {
        ++c.arrays;
        for (const Value& e : v.asValueVector()) count(e, c);
    } else {
        ++c.values;
    }
}

// The caller has already written the indent and the key or dash, so this continues the current
// line and ends it. Children go one level deeper: at depth 1 the pad is two spaces and each child
// line starts with four.
void print(const Value& v, int depth, std::ostream& out) {
    const std::string pad(size_t(depth) * 2, ' ');
    switch (v.type()) {
        case Value::Type::Map:
            out << "dict\n";
            for (const auto& kv : v.asValueMap()) {
                out << pad << "  " << kv.first << ": ";
                print(kv.second, depth + 1, out);
            }
            break;
        case Value::Type::Vector:
            out << "array\n";
            for (const Value& e : v.asValueVector()) {
                out << pad << "  - ";
                print(e, depth + 1, out);
            }
            break;
        case Value::Type::Null: out << "null\n"; break;
        case Value::Type::Bool: out << (v.asString() == "true" ? "true" : "false") << "\n"; break;
        // The quotes tell a string from a number: the string 1 prints as "1", the number as a bare
        // 1.
        case Value::Type::String: out << "\"" << v.asString() << "\"\n"; break;
        default: out << v.asString() << "\n"; break;
    }
}

}  // namespace

int runPlist(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: petsalon-inspect plist FILE.plist\n";
        return 2;
    }
    const std::vector<uint8_t> bytes = Files::getInstance().readBytes(args[0]);
    if (bytes.empty()) {
        err << "petsalon-inspect: cannot read plist " << args[0] << ": missing or empty file\n";
        return 1;
    }
    std::string error;
    // The length is passed along because the byte vector has no terminating zero.
    const Value root = parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error, args[0].c_str());
    // A null root is taken as the sign of failure, with the reason in error.
    if (root.isNull()) {
        err << "petsalon-inspect: cannot read plist " << args[0] << ": " << error << "\n";
        return 1;
    }
    Counts c;
    // Counting is a separate pass over the tree so that the totals can be printed before it.
    count(root, c);
    out << "dicts=" << c.dicts << " arrays=" << c.arrays << " values=" << c.values << "\n";
    print(root, 0, out);
    return 0;
}

}  // namespace inspect
