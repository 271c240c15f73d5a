#pragma once
// The global options in front of the command and the split into command and arguments.

#include <optional>
#include <string>
#include <vector>

namespace pelumo_db {

struct GlobalOptions {
    std::optional<int> dateForm;   // unset: the form of the user's language
    bool century = true;
    int epoch = 1970;
};

struct CommandLine {
    bool help = false;   // --help or -h: the usage, nothing else
    GlobalOptions global;
    std::string command;
    std::vector<std::string> args;
};

// args without the program name; throws a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The engine's start-up settings as the program makes them, then the user's choices.
void ApplyGlobalOptions(const GlobalOptions& options);

// Whole decimal number or a usage error naming what it was meant to be.
int ParseWholeNumber(const std::string& text, const std::string& what);

std::string UsageText();

} // namespace pelumo_db
