// Positioning: GoTop, GoBottom, SKIP and GO, in index order when an index controls the
// area and in physical order otherwise. Records that are hidden (deleted while deleted
// records are hidden, or outside the filter) are stepped over except by GO.

#include "xbase/table/index_calls.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

enum class Landing { Visible, Hidden, Unreadable };

// An unreadable record (cut short by the end of the file) has been reported; the walk
// treats it as hidden and keeps its place so that it can step on from there.
Landing Visit(WorkArea& area, std::int32_t n)
{
    if (!ReadRecordInto(area, n)) {
        area.table.recNo = n;
        return Landing::Unreadable;
    }
    return RecordVisible(area) ? Landing::Visible : Landing::Hidden;
}

bool InRange(const TableDescriptor& table, std::int32_t n) { return n >= 1 && n <= table.recordCount; }

std::int32_t FirstInOrder(WorkArea& area, int areaNo, bool forward)
{
    if (IndexOrderActive(areaNo))
        return forward ? IndexFirst(areaNo) : IndexLast(areaNo);
    return forward ? 1 : area.table.recordCount;
}

// The next record of the walk, or 0 when the walk has run off its end. Only the last
// record can be cut short by the end of the file, so in physical order an unreadable
// record ends a forward walk.
std::int32_t StepFrom(WorkArea& area, int areaNo, bool forward, Landing landing)
{
    std::int32_t next = 0;
    if (IndexOrderActive(areaNo)) {
        next = forward ? IndexNext(areaNo) : IndexPrior(areaNo);
    } else if (forward) {
        next = landing == Landing::Unreadable ? 0 : area.table.recNo + 1;
    } else {
        next = area.table.recNo - 1;
    }
    return InRange(area.table, next) ? next : 0;
}

// Walks from the first (or last) record in order to the first visible one. Running off
// the end leaves the area at EOF with a cleared field buffer.
bool SeekFirstVisible(WorkArea& area, int areaNo, bool forward)
{
    TableDescriptor& table = area.table;
    table.bof = table.eof = false;
    std::int32_t n = FirstInOrder(area, areaNo, forward);
    while (InRange(table, n)) {
        const Landing landing = Visit(area, n);
        if (landing == Landing::Visible)
            return true;
        n = StepFrom(area, areaNo, forward, landing);
    }
    PlaceAtEndOfFile(area);
    table.bof = !forward;
    return false;
}

struct SkipOutcome {
    bool endReached = false;
    bool whileFailed = false;
    std::int32_t lastVisible = 0;   // going backward: the last visible record left behind
};

SkipOutcome WalkVisible(WorkArea& area, int areaNo, std::int32_t n)
{
    TableDescriptor& table = area.table;
    const bool forward = n > 0;
    SkipOutcome outcome;
    outcome.lastVisible = InRange(table, table.recNo) ? table.recNo : 0;
    std::int32_t counted = 0;
    Landing landing = Landing::Visible;
    while (counted != n) {
        const std::int32_t next = StepFrom(area, areaNo, forward, landing);
        if (next == 0) {
            outcome.endReached = true;
            break;
        }
        landing = Visit(area, next);
        if (landing == Landing::Visible)
            counted += forward ? 1 : -1;
        if (ConditionSet(area.whileCallback, area.whileExpr) && !ConditionHolds(area.whileCallback, area.whileExpr)) {
            outcome.whileFailed = true;
            break;
        }
        if (landing == Landing::Visible && !forward)
            outcome.lastVisible = table.recNo;
    }
    return outcome;
}

void SettleBackwardWhile(WorkArea& area, std::int32_t lastVisible)
{
    if (lastVisible == 0 || !ReadRecordInto(area, lastVisible))
        PlaceAtEndOfFile(area);
    area.table.bof = true;
}

void SettleSkip(WorkArea& area, int areaNo, bool forward, const SkipOutcome& outcome)
{
    if (outcome.endReached && forward) {
        PlaceAtEndOfFile(area);
    } else if (outcome.endReached) {
        SeekFirstVisible(area, areaNo, true);
        area.table.bof = true;
    } else if (outcome.whileFailed && forward) {
        PlaceAtEndOfFile(area);
    } else if (outcome.whileFailed) {
        SettleBackwardWhile(area, outcome.lastVisible);
    }
}

// A filter or while condition runs code of the caller's between the reads, and an index
// decides the order; without them a step forward is plain.
bool PlainStepForward(const WorkArea& area, int areaNo)
{
    return !ConditionSet(area.filterCallback, area.filterExpr) && !ConditionSet(area.whileCallback, area.whileExpr)
           && !IndexOrderActive(areaNo);
}

// SKIP 1 in physical order without conditions, the step of every scan: it mostly lands on
// the very next record. One hidden (deleted) sends the walk on from there as usual, and one
// that cannot be read ends it there, as it ends the walk.
void StepToNext(WorkArea& area, int areaNo)
{
    const std::int32_t next = area.table.recNo + 1;
    if (!InRange(area.table, next)) {
        PlaceAtEndOfFile(area);
        return;
    }
    switch (Visit(area, next)) {
    case Landing::Visible:
        break;
    case Landing::Hidden:
        SettleSkip(area, areaNo, true, WalkVisible(area, areaNo, 1));
        break;
    case Landing::Unreadable:
        PlaceAtEndOfFile(area);
        break;
    }
}

bool RereadCurrent(WorkArea& area)
{
    TableDescriptor& table = area.table;
    if (table.recordCount < 1 || table.eof || !InRange(table, table.recNo)) {
        ClearFieldBuffer(area);
        return true;
    }
    if (ReadRecordInto(area, table.recNo))
        return true;
    PlaceAtEndOfFile(area);
    return false;
}

bool GoToEnd(bool top, const char* operation)
{
    WorkArea* area = OpenAreaFor(operation);
    if (area == nullptr)
        return false;
    if (area->table.recordCount < 1)
        return true;
    SeekFirstVisible(*area, CurrentAreaNumber(), top);
    return RunAfterMove(*area, operation);
}

} // namespace

bool RecordVisible(WorkArea& area)
{
    if (tableSettings().hideDeleted && !area.table.record.empty() && area.table.record[0] == '*')
        return false;
    return !ConditionSet(area.filterCallback, area.filterExpr) || ConditionHolds(area.filterCallback, area.filterExpr);
}

bool GoTop() { return GoToEnd(true, "GoTop"); }

bool GoBottom() { return GoToEnd(false, "GoBottom"); }

bool SKIP(std::int32_t n)
{
    WorkArea* area = OpenAreaFor("SKIP");
    if (area == nullptr)
        return false;
    TableDescriptor& table = area->table;
    if (n == 0)
        return RereadCurrent(*area);
    if (table.recordCount < 1) {
        table.bof = table.eof = true;
        return Fail(errc::kOutOfRange, "Datenbank " + QuotedTableName(*area) + " ist leer. [SKIP]");
    }
    if (n > 0 && table.eof)
        return Fail(errc::kOutOfRange, "Datenbank " + QuotedTableName(*area) + " ist hinter EOF. [SKIP]");
    if (n < 0 && table.bof)
        return true;
    table.bof = table.eof = false;
    const int areaNo = CurrentAreaNumber();
    if (n == 1 && PlainStepForward(*area, areaNo))
        StepToNext(*area, areaNo);
    else
        SettleSkip(*area, areaNo, n > 0, WalkVisible(*area, areaNo, n));
    return RunAfterMove(*area, "SKIP");
}

bool GO(std::int32_t n)
{
    WorkArea* area = OpenAreaFor("GO");
    if (area == nullptr)
        return false;
    TableDescriptor& table = area->table;
    if (!InRange(table, n)) {
        if (table.recordCount < 1) {
            ClearFieldBuffer(*area);
            table.bof = table.eof = true;
        } else {
            PlaceAtEndOfFile(*area);
        }
        return Fail(errc::kOutOfRange, "Ungültige Datensatznr. = " + std::to_string(n) + " Datenbank " + QuotedTableName(*area) + " [GO]");
    }
    if (!ReadRecordInto(*area, n)) {
        PlaceAtEndOfFile(*area);
        return false;
    }
    table.bof = table.eof = false;
    if (IndexOrderActive(CurrentAreaNumber()))
        IndexSync(CurrentAreaNumber());
    return RunAfterMove(*area, "GO");
}

bool dBOF()
{
    const WorkArea* area = OpenAreaFor("dBOF");
    return area != nullptr && area->table.bof;
}

bool dEOF()
{
    const WorkArea* area = OpenAreaFor("dEOF");
    return area != nullptr && area->table.eof;
}

std::int32_t RecNo()
{
    const WorkArea* area = OpenAreaFor("RecNo");
    return area ? area->table.recNo : 0;
}

std::int32_t RecCount()
{
    const WorkArea* area = OpenAreaFor("RecCount");
    return area ? area->table.recordCount : 0;
}

int RecSize()
{
    const WorkArea* area = OpenAreaFor("RecSize");
    return area ? area->table.recordLength : 0;
}

} // namespace xbase
