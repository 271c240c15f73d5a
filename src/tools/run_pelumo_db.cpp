/*
 * Dispatches a parsed command line to the function registered under the command's name. A CliError
 * becomes a message on the error stream and the process's exit status. Global options and the
 * fatal-report handler are set up only once the name is known to exist, just before the command
 * runs.
 */
#include <map>

#include "tools/cli_error.h"
#include "tools/cli_options.h"
#include "tools/commands.h"
#include "tools/engine_session.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

using CommandFunction = int (*)(const Args&, std::ostream&);

const std::map<std::string, CommandFunction>& CommandTable()
{
    // Built once, on first use, as a function-local static; a command is found only by its exact
    // name.
    static const std::map<std::string, CommandFunction> commands = {
        {"info", InfoCommand},       {"create", CreateCommand}, {"dump", DumpCommand},
        {"append", AppendCommand},   {"replace", ReplaceCommand}, {"delete", DeleteCommand},
        {"recall", RecallCommand},   {"pack", PackCommand},     {"eval", EvalCommand},
        {"index", IndexCommand},     {"find", FindCommand},     {"check", CheckCommand},
        {"recalc", RecalcCommand},
        {"forecast", ForecastCommand}, {"import", ImportCommand},
    };
    return commands;
}

int RunCommand(const CommandLine& line, std::ostream& out)
{
    // Help is answered before any lookup, so it needs no valid command name.
    if (line.help) {
        out << UsageText();
        return 0;
    }
    const auto& commands = CommandTable();
    auto it = commands.find(line.command);
    if (it == commands.end())
        throw UsageError("Unbekannter Befehl: " + line.command);
    ApplyGlobalOptions(line.global);
    InstallFatalReportHandler();
    const int status = it->second(line.args, out);
    out.flush();
    return status;
}

} // namespace

int RunPelumoDb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        return RunCommand(ParseCommandLine(args), out);
    } catch (const CliError& e) {
        // Output is flushed before the message so that partial results come ahead of the error
        // text.
        out.flush();
        err << e.what() << '\n';
        // Only a usage error also prints the usage text.
        if (e.exitCode() == kExitUsage)
            err << UsageText();
        return e.exitCode();
    }
}

} // namespace pelumo_db
