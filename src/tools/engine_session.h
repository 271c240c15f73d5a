#pragma once
// pelumo-db's link to the engine: the fatal-report handler, the exit code for an engine
// error, and a table opened exclusively for the length of one command.

#include <string>
#include <vector>

#include "xbase/base/errors.h"

namespace pelumo_db {

// An engine error ends pelumo-db as it ends the program: report text on standard error,
// the engine code as exit code.
void InstallFatalReportHandler();
// The report text with the engine's CR LF turned into the line break of a terminal.
std::string ReportForTerminal(const std::string& report);

// For the case that raising is off: a failed engine call becomes a CliError with the
// engine's code and report text.
void RequireEngine(bool ok);

class ExclusiveTable {
public:
    explicit ExclusiveTable(const std::string& fileName);
    ~ExclusiveTable();
    ExclusiveTable(const ExclusiveTable&) = delete;
    ExclusiveTable& operator=(const ExclusiveTable&) = delete;

    // Opens the indexes into orders 1, 2, ...; the first one controls the order.
    void openIndexes(const std::vector<std::string>& indexFiles);
    // Closes with the header written; a failure is an engine error.
    void close();

private:
    bool open_ = false;
};

} // namespace pelumo_db
