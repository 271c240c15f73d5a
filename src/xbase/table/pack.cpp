// Pack: removes the records marked deleted by moving the live ones forward over them
// and cutting the file behind the last one.
//
// A live record is only ever written over a deleted record or over a live record that
// already has its new place, so at every moment each live record is in the file. When a
// read or write fails part-way, the places the move had taken over are marked deleted
// again and the file is not cut: every live record stays, exactly once.

#include "xbase/table/index_calls.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

constexpr std::uint8_t kEndOfFileMarker = 0x1A;

bool Reopen(WorkArea& area, ShareMode mode)
{
    CloseDbf(area.table);
    area.table.shareMode = mode;
    area.lockState = LockState::None;             // closing the file gave up its locks
    area.lockedRecords.clear();
    return OpenDbf(area.table);
}

struct Compaction {
    std::int32_t liveCount = 0;
    std::int32_t writePosition = 0;  // 0 until the first deleted record
    std::int32_t failedAt = 0;       // record whose move failed, 0 when all moved
};

Compaction MoveLiveRecordsForward(TableDescriptor& table)
{
    Compaction pass;
    const std::int32_t count = table.recordCount;
    for (std::int32_t n = 1; n <= count; ++n) {
        if (!GetDbfRecord(table, n)) {
            pass.failedAt = n;
            return pass;
        }
        if (table.record[0] == '*') {
            if (pass.writePosition == 0)
                pass.writePosition = n;
            continue;
        }
        ++pass.liveCount;
        if (pass.writePosition == 0)
            continue;
        if (!PutDbfRecord(table, pass.writePosition)) {
            pass.failedAt = n;
            return pass;
        }
        ++pass.writePosition;
    }
    return pass;
}

// Records from the write position up to the failed one are deleted records or copies of
// live records already moved; marking them deleted leaves every live record once.
void MarkTakenOverPlacesDeleted(TableDescriptor& table, const Compaction& pass)
{
    if (pass.writePosition == 0)
        return;
    table.record.assign(table.record.size(), ' ');
    table.record[0] = '*';
    for (std::int32_t n = pass.writePosition; n < pass.failedAt; ++n)
        PutDeleteFlag(table, n);
}

void CutFileBehind(WorkArea& area, std::int32_t liveCount)
{
    TableDescriptor& table = area.table;
    table.recordCount = liveCount;
    table.state = FileState::Appended;
    if (!FlushFile(table))
        return;   // the old count stays on disk, so the records must stay as well
    const std::uint64_t end = table.recordOffset(liveCount + 1);
    DiscardReadAhead(table);
    ErrorCode code = table.file.truncate(end);
    if (code == 0) {
        std::size_t done = 0;
        const std::uint8_t marker = kEndOfFileMarker;
        code = table.file.writeAt(end, &marker, 1, &done);
        if (code == 0 && done != 1)
            code = errc::kWriteFault;
    }
    if (code != 0)
        ReportError(code, "Fehler beim Packen von " + TableName(area));
}

void PositionAfterPack(WorkArea& area)
{
    TableDescriptor& table = area.table;
    if (table.recordCount > 0 && ReadRecordInto(area, 1)) {
        table.bof = table.eof = false;
        return;
    }
    ClearFieldBuffer(area);
    table.recNo = 0;
    table.bof = table.eof = true;
}

struct SavedPosition {
    std::int32_t recNo;
    bool bof;
    bool eof;
};

// Another user keeps the table: it is opened shared again on the record it was on.
void ReturnToSharedUse(WorkArea& area, SavedPosition saved)
{
    if (!Reopen(area, ShareMode::Shared)) {
        CloseArea();
        return;
    }
    if (saved.eof || !ReadRecordInto(area, saved.recNo))
        PlaceAtEndOfFile(area);
    area.table.bof = saved.bof;
}

bool PackOpenTable(WorkArea& area, int areaNo)
{
    TableDescriptor& table = area.table;
    const bool writeThrough = dbfSettings().writeThrough;
    dbfSettings().writeThrough = false;
    const Compaction pass = MoveLiveRecordsForward(table);
    if (pass.failedAt != 0)
        MarkTakenOverPlacesDeleted(table, pass);
    else
        CutFileBehind(area, pass.liveCount);
    dbfSettings().writeThrough = writeThrough;
    PositionAfterPack(area);
    if (pass.failedAt != 0)
        return false;
    if (IndexesToMaintain(areaNo))
        return IndexReindex(areaNo);
    return true;
}

} // namespace

bool Pack()
{
    WorkArea* area = OpenAreaFor("Pack");
    if (area == nullptr || area->table.recordCount < 1)
        return false;
    const bool wasShared = area->table.shareMode == ShareMode::Shared;
    const SavedPosition saved{area->table.recNo, area->table.bof, area->table.eof};
    if (wasShared && !Reopen(*area, ShareMode::Exclusive)) {
        ReturnToSharedUse(*area, saved);
        return false;
    }
    auto afterMove = std::move(area->afterMove);
    area->afterMove = nullptr;
    bool packed = PackOpenTable(*area, CurrentAreaNumber());
    area->afterMove = std::move(afterMove);
    if (wasShared && !Reopen(*area, ShareMode::Shared)) {
        ReportError(LastErrorCode(), "Datenbank kann nicht Sharable wiedergeöffnet werden. " + TableName(*area) + " [Pack]");
        CloseArea();
        return false;
    }
    if (wasShared)
        PositionAfterPack(*area);
    return RunAfterMove(*area, "Pack") && packed;
}

} // namespace xbase
