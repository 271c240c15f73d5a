// append, replace, delete, recall and pack: the record changes. Every value is checked
// before the first byte is written, so a refused command leaves the table as it was.

#include "tools/cli_error.h"
#include "tools/cli_options.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "tools/engine_session.h"
#include "tools/value_parsing.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

const ArgSpec kIndexListSpec = {{}, {}, {"--index"}};

std::vector<std::string> ArgsFrom(const CommandArgs& a, std::size_t first)
{
    const auto& p = a.positional();
    return {p.begin() + static_cast<std::ptrdiff_t>(first), p.end()};
}

std::int32_t RecordNumber(const std::string& text)
{
    const int n = ParseWholeNumber(text, "Die Satznummer");
    if (n < 1)
        throw UsageError("Die Satznummer muss mindestens 1 sein.");
    return n;
}

void AssignAll(const std::vector<FieldAssignment>& assignments)
{
    for (const auto& assignment : assignments)
        AssignFieldValue(assignment);
}

int ChangeDeletionFlag(const Args& args, const char* command, bool (*change)())
{
    CommandArgs a(command, args, {});
    a.expectPositional(2, 2);
    const std::int32_t recNo = RecordNumber(a.at(1));
    ExclusiveTable open(a.at(0));
    RequireEngine(xbase::GO(recNo));   // outside the table: the engine's error 212
    RequireEngine(change());
    open.close();
    return 0;
}

} // namespace

int AppendCommand(const Args& args, std::ostream&)
{
    CommandArgs a("append", args, kIndexListSpec);
    a.expectPositional(1, kAnyCount);
    ExclusiveTable open(a.at(0));
    open.openIndexes(a.list("--index"));
    const auto assignments = ParseAssignments(ArgsFrom(a, 1));
    xbase::ClearRecord();
    AssignAll(assignments);
    RequireEngine(xbase::Append());
    open.close();
    return 0;
}

int ReplaceCommand(const Args& args, std::ostream&)
{
    CommandArgs a("replace", args, kIndexListSpec);
    a.expectPositional(2, kAnyCount);
    const std::int32_t recNo = RecordNumber(a.at(1));
    ExclusiveTable open(a.at(0));
    open.openIndexes(a.list("--index"));
    const auto assignments = ParseAssignments(ArgsFrom(a, 2));
    RequireEngine(xbase::GO(recNo));   // outside the table: the engine's error 212
    AssignAll(assignments);
    RequireEngine(xbase::Replace());
    open.close();
    return 0;
}

int DeleteCommand(const Args& args, std::ostream&)
{
    return ChangeDeletionFlag(args, "delete", xbase::DeleteRec);
}

int RecallCommand(const Args& args, std::ostream&)
{
    return ChangeDeletionFlag(args, "recall", xbase::RecallRec);
}

int PackCommand(const Args& args, std::ostream&)
{
    CommandArgs a("pack", args, kIndexListSpec);
    a.expectPositional(1, 1);
    ExclusiveTable open(a.at(0));
    open.openIndexes(a.list("--index"));
    // Pack answers false for an empty table without an error: nothing to do.
    xbase::ClearLastError();
    RequireEngine(xbase::Pack());
    open.close();
    return 0;
}

} // namespace pelumo_db
