/*
 * Shared helpers for the table operations: reporting that the current area holds no table, naming
 * the table in messages, failing with a report in one step, moving to the end-of-file position,
 * checking that the after-move callback left the record where it was, and telling whether locks
 * matter.
 */
#include "xbase/table/table_support.h"

namespace xbase {

WorkArea* ReportNoTableOpen(const char* operation)
{
    ReportError(errc::kNoTableOpen, std::string("Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [") + operation
                         + "]  WorkArea = " + std::to_string(CurrentAreaNumber()));
    return nullptr;
}

std::string TableName(const WorkArea& area) { return area.table.fileName; }

std::string QuotedTableName(const WorkArea& area)
{
    std::string quoted(1, '"');
    quoted += TableName(area);
    quoted += '"';
    return quoted;
}

bool Fail(ErrorCode code, const std::string& context)
{
    ReportError(code, context);
    return false;
}

void PlaceAtEndOfFile(WorkArea& area)
{
    ClearFieldBuffer(area);
    // One past the last record, so a table of 5 records puts recNo at 6, and an empty table puts
    // it at 1.
    area.table.recNo = area.table.recordCount + 1;
    area.table.eof = true;
}

bool RunAfterMove(WorkArea& area, const char* operation)
{
    if (!area.afterMove)
        return true;
    // The record number is kept so that any move the callback makes shows up as a mismatch
    // afterwards.
    const std::int32_t before = area.table.recNo;
    area.afterMove();
    if (area.table.recNo != before)
        return Fail(errc::kCyclicRelation, std::string("[") + operation + "]");
    return true;
}

bool IsSharedOpen(const WorkArea& area)
{
    return !area.exclusive && area.table.shareMode == ShareMode::Shared;
}

} // namespace xbase
