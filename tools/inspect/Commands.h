// petsalon-inspect: a developer's tool that prints what the engine's readers make of a file.
// Each subcommand is one entry in the table of Commands.cpp; a new reader adds a source file
// with its run function and one table line.
// Relies on the petsalon library (the engine readers inside it). Single-threaded.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace inspect {

struct Command {
    const char* name;
    const char* usage;  // arguments after the name
    // Prints the summary line first, then the details, to `out`. Answers the exit status;
    // on a file it cannot read it prints one line to `err` and answers non-zero.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<Command>& commands();

// A number as "%g" writes it.
std::string num(float v);

// Reads the file as a property list whose top value is a dict. False after one line on `err`
// ("cannot read KIND FILE: why") when it is missing, empty, not a plist or not a dict.
bool readPlistDictFile(const char* kind, const std::string& file, engine::Value& root, std::ostream& err);

int runSkeleton(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runAtlas(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPlist(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runParticles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPhysics(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace inspect
