/*
 * Connects the command-line tool to the engine's error handling. An engine failure surfaces in one
 * of two ways: the installed fatal-report handler prints the report, closes the tables and exits
 * with the engine's status, or RequireEngine turns a failed call into a CliError when raising is
 * off. ExclusiveTable opens one table for one command. A command calls close on success so that an
 * error while closing is reported; the destructor closes quietly, for example while an exception
 * is leaving the command.
 */
#include "tools/engine_session.h"

#include <cstdlib>
#include <iostream>

#include "tools/cli_error.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

// Tables changed before the error keep their records: their header is written before
// the process ends. Errors while closing are only recorded.
void CloseTablesAfterFatalError()
{
    // The static flag stops a fatal report raised during CloseAllAreas from entering the close a
    // second time.
    static bool closing = false;
    if (closing)
        return;
    closing = true;
    xbase::ErrorRaisingOff quiet;
    xbase::CloseAllAreas();
}

} // namespace

std::string ReportForTerminal(const std::string& report)
{
    std::string text;
    text.reserve(report.size());
    for (std::size_t i = 0; i < report.size(); ++i) {
        // Only a CR directly followed by LF is dropped, so "a\r\nb" becomes "a\nb" and a lone CR
        // stays.
        if (report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n')
            continue;
        text += report[i];
    }
    return text;
}

void InstallFatalReportHandler()
{
    xbase::SetFatalReportHandler([](xbase::ErrorCode code, const std::string& report) {
        // Standard output is flushed first so that whatever the command already printed appears
        // before the report.
        std::cout.flush();
        std::cerr << ReportForTerminal(report) << std::endl;
        CloseTablesAfterFatalError();
        std::exit(xbase::ExitStatusFor(code));
    });
}

void RequireEngine(bool ok)
{
    if (ok)
        return;
    const xbase::ErrorCode code = xbase::LastErrorCode();
    // A false result with no recorded error counts as no failure, which is why callers clear the
    // last error before calls that may answer false, such as Pack on an empty table.
    if (code == 0)
        return;
    throw CliError(xbase::ExitStatusFor(code), ReportForTerminal(xbase::ErrorReportText()));
}

ExclusiveTable::ExclusiveTable(const std::string& fileName)
{
    xbase::ClearLastError();
    RequireEngine(xbase::Select(0));
    RequireEngine(xbase::USE(fileName + " EXCLUSIVE"));
    // open_ is set only when the area really holds an open table, so the destructor and close act
    // only on a table that was opened.
    open_ = xbase::CurrentArea().isOpen();
    RequireEngine(open_);
}

ExclusiveTable::~ExclusiveTable()
{
    if (!open_)
        return;
    xbase::ErrorRaisingOff quiet;
    xbase::CloseArea();
}

void ExclusiveTable::openIndexes(const std::vector<std::string>& indexFiles)
{
    // The first file goes into order 1, which Set_Order_To(1) then makes the controlling order.
    int order = 1;
    for (const std::string& file : indexFiles)
        RequireEngine(xbase::SetIndexTo(file, order++));
    if (!indexFiles.empty())
        RequireEngine(xbase::Set_Order_To(1));
}

void ExclusiveTable::close()
{
    if (!open_)
        return;
    open_ = false;
    xbase::ClearLastError();
    xbase::CloseArea();
    RequireEngine(xbase::LastErrorCode() == 0);
}

} // namespace pelumo_db
