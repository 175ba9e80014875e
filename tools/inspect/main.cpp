/*
 * Looks up the first argument in the command table and runs the match with the remaining
 * arguments, giving it stdout for the report and stderr for errors. Unless --log comes first, a
 * sink that drops log lines is installed beforehand. The command's result becomes the exit code; a
 * missing or unknown command gives 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/base/Log.h"

namespace {

// The readers' own log lines would mix with the report: they go to stderr only when asked.
class QuietSink : public engine::LogSink {
public:
    void write(int, const std::string&, const std::string&) override {}
};

int usage(std::ostream& err) {
    err << "usage: petsalon-inspect [--log] COMMAND ARGS\n";
    for (const inspect::Command& c : inspect::commands()) err << "  petsalon-inspect " << c.name << " " << c.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    QuietSink quiet;
    if (!args.empty() && args[0] == "--log") {
        args.erase(args.begin());
    } else {
        engine::setLogSink(&quiet);
    }
    if (args.empty()) return usage(std::cerr);
    for (const inspect::Command& c : inspect::commands()) {
        if (args[0] == c.name) {
            const int rc = c.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
            // The quiet sink is a local of main, so it is detached before it goes out of scope.
            engine::setLogSink(nullptr);
            return rc;
        }
    }
    std::cerr << "petsalon-inspect: unknown command " << args[0] << "\n";
    return usage(std::cerr);
}
