#pragma once
// The commands of pelumo-db. Each takes the arguments after its name, writes its answer
// to out and returns the exit code; usage and data errors are thrown as CliError, engine
// errors go through the engine's fatal report.

#include <ostream>
#include <string>
#include <vector>

namespace pelumo_db {

using Args = std::vector<std::string>;

int InfoCommand(const Args& args, std::ostream& out);
int CreateCommand(const Args& args, std::ostream& out);
int DumpCommand(const Args& args, std::ostream& out);
int AppendCommand(const Args& args, std::ostream& out);
int ReplaceCommand(const Args& args, std::ostream& out);
int DeleteCommand(const Args& args, std::ostream& out);
int RecallCommand(const Args& args, std::ostream& out);
int PackCommand(const Args& args, std::ostream& out);
int EvalCommand(const Args& args, std::ostream& out);
int IndexCommand(const Args& args, std::ostream& out);
int FindCommand(const Args& args, std::ostream& out);
int CheckCommand(const Args& args, std::ostream& out);
int RecalcCommand(const Args& args, std::ostream& out);
int ForecastCommand(const Args& args, std::ostream& out);
int ImportCommand(const Args& args, std::ostream& out);

// The whole program: global options, command, exit code. err receives usage and data
// errors; engine errors are reported by the fatal-report handler.
int RunPelumoDb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pelumo_db
