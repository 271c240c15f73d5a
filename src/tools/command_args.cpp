/*
 * Sorts one command's arguments in a single pass from left to right, guided by the ArgSpec. Flags
 * go into a set, a value option takes the next argument, and a list option takes the following
 * arguments up to the next word that looks like an option. An unknown option-like word is a usage
 * error, and everything else is kept as a positional argument in order. The accessors and
 * expectPositional then read the result.
 */
#include "tools/command_args.h"

#include <cctype>

#include "tools/cli_error.h"

namespace pelumo_db {

namespace {

// Options are words after "--"; an expression such as "--3" (twice negated) is an argument.
bool LooksLikeOption(const std::string& arg)
{
    // A letter must follow the dashes, so "--3" and a lone "--" stay positional.
    return arg.size() > 2 && arg.rfind("--", 0) == 0 &&
           std::isalpha(static_cast<unsigned char>(arg[2]));
}

} // namespace

CommandArgs::CommandArgs(const std::string& command, const std::vector<std::string>& args,
                         const ArgSpec& spec)
    : command_(command)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Names in the spec are checked first, and a flag given twice is recorded once.
        if (spec.flags.count(arg)) {
            flags_.insert(arg);
        } else if (spec.valueOptions.count(arg)) {
            if (i + 1 >= args.size())
                throw UsageError("Zur Option " + arg + " fehlt der Wert.");
            // The value is taken even if it looks like an option, and repeats are appended so that
            // value() returns the last one.
            values_[arg].push_back(args[++i]);
        } else if (spec.listOptions.count(arg)) {
            auto& values = values_[arg];
            const std::size_t before = values.size();
            // For example, "--index a.ndx b.ndx --filter x" collects two names and stops at
            // --filter.
            while (i + 1 < args.size() && !LooksLikeOption(args[i + 1]))
                values.push_back(args[++i]);
            // Comparing with the earlier count makes a repeated list option with no values an
            // error too.
            if (values.size() == before)
                throw UsageError("Zur Option " + arg + " fehlt der Wert.");
        } else if (LooksLikeOption(arg)) {
            throw UsageError("Unbekannte Option für " + command_ + ": " + arg);
        } else {
            positional_.push_back(arg);
        }
    }
}

std::string CommandArgs::value(const std::string& name) const
{
    auto it = values_.find(name);
    return it == values_.end() || it->second.empty() ? std::string() : it->second.back();
}

std::vector<std::string> CommandArgs::list(const std::string& name) const
{
    auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>() : it->second;
}

void CommandArgs::expectPositional(std::size_t min, std::size_t max) const
{
    if (positional_.size() < min)
        throw UsageError("Zu wenige Argumente für " + command_ + ".");
    if (positional_.size() > max)
        throw UsageError("Zu viele Argumente für " + command_ + ": " + positional_[max]);
}

} // namespace pelumo_db
