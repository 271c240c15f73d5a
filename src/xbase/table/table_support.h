#pragma once
// Pieces the table operations share: the open-area check with its error, texts that
// name the table, reading a record into the field buffer, the end-of-file position and
// the after-move step.

#include <cstdint>
#include <string>

#include "xbase/base/errors.h"
#include "xbase/table/table.h"

namespace xbase {

// Reports 215 for the current area, which holds no table, and gives nullptr.
WorkArea* ReportNoTableOpen(const char* operation);

// The current area when it holds a table; otherwise reports 215 and gives nullptr. Every
// move, end test and field read asks this first, so the check itself costs no call.
inline WorkArea* OpenAreaFor(const char* operation)
{
    WorkArea& area = CurrentArea();
    return area.isOpen() ? &area : ReportNoTableOpen(operation);
}

// The table's file name as UTF-8, bare and in double quotes.
std::string TableName(const WorkArea& area);
std::string QuotedTableName(const WorkArea& area);

// Reports and returns false, so that failure paths read as one statement.
bool Fail(ErrorCode code, const std::string& context);

// GetDbfRecord followed by DecodeRecord; false (already reported) when unreadable.
inline bool ReadRecordInto(WorkArea& area, std::int32_t n)
{
    if (!GetDbfRecord(area.table, n))
        return false;
    DecodeRecord(area);
    return true;
}
// Record number record count + 1, EOF set, field buffer cleared.
void PlaceAtEndOfFile(WorkArea& area);
void ClearFieldBuffer(WorkArea& area);

// Runs the area's after-move callback; 224 when it left the area on another record.
bool RunAfterMove(WorkArea& area, const char* operation);

// Whether the table was opened for sharing, so that locks matter.
bool IsSharedOpen(const WorkArea& area);

} // namespace xbase

namespace xbase {

// The filter or while condition for the current record: the callback when set, else the
// compiled expression, else true. Puts back the current area if evaluation moved it.
bool ConditionHolds(const std::function<bool()>& callback, CompiledExpr* expr);
// Whether a condition is set at all; without one every record passes.
inline bool ConditionSet(const std::function<bool()>& callback, const CompiledExpr* expr)
{
    return callback || expr != nullptr;
}
// Hands a compiled condition back to the parser and forgets it.
void DisposeCondition(CompiledExpr*& expr);

} // namespace xbase
