// recalc: the program's recalculation over a reading table, from outside the program.

#include "bookkeeping/core/recalc_file.h"
#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"

namespace pelumo_db {

int RecalcCommand(const Args& args, std::ostream&)
{
    CommandArgs a("recalc", args, {});
    a.expectPositional(1, 1);
    std::string message;
    if (!bookkeeping::RecalculateDataFile(a.at(0), message))
        throw DataError(message);
    return 0;
}

} // namespace pelumo_db
