/*
 * Runs the index module's checker against a table opened exclusively, with engine errors kept from
 * raising. If the checker lists nothing but the engine recorded an error, that error's report
 * becomes the only problem. Every problem then gets the index file's base name in front.
 */
#include "tools/index_check.h"

#include "tools/engine_session.h"
#include "xbase/base/errors.h"
#include "xbase/ndx/check.h"
#include "xbase/base/os_file.h"

namespace pelumo_db {

std::vector<std::string> CheckIndexAgainstTable(const std::string& tableFile,
                                                const std::string& indexFile)
{
    ExclusiveTable open(tableFile);
    std::vector<std::string> problems;
    {
        // A damaged index is a finding of check, not the end of the program.
        xbase::ErrorRaisingOff quiet;
        xbase::ClearLastError();
        problems = xbase::CheckIndex(indexFile);
        if (problems.empty() && xbase::LastErrorCode() != 0)
            problems.push_back(ReportForTerminal(xbase::ErrorReportText()));
    }
    for (auto& problem : problems)
        problem = xbase::BaseName(indexFile) + ": " + problem;
    // Closed explicitly so that an error while closing the table is reported and not swallowed by
    // the destructor.
    open.close();
    return problems;
}

} // namespace pelumo_db
