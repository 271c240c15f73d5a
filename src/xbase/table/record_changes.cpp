// Append, Replace, DeleteRec and RecallRec: the field buffer reaches the file; Commit
// completes the file on disk.

#include <algorithm>

#include "xbase/table/deferred_writes.h"
#include "xbase/table/index_calls.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

bool HoldsRecordLock(const WorkArea& area, std::int32_t n)
{
    return std::find(area.lockedRecords.begin(), area.lockedRecords.end(), n) != area.lockedRecords.end();
}

// In shared use only a record locked through RLock may be changed.
bool MayChangeRecord(const WorkArea& area)
{
    return !IsSharedOpen(area) || HoldsRecordLock(area, area.table.recNo);
}

// Writes the encoded field buffer as record n and reads back what was written. The keys
// of the maintained indexes are built first, so that a key that cannot be computed leaves
// the file untouched instead of a record its indexes miss.
bool WriteFieldBuffer(WorkArea& area, std::int32_t n, void (*encode)(WorkArea&), bool maintain)
{
    encode(area);
    if (maintain && !IndexKeysComputable(CurrentAreaNumber()))
        return false;
    if (!PutDbfRecord(area.table, n))
        return false;
    DecodeRecord(area);
    return true;
}

// The old key values come from the record as it is in the file; the edited field buffer
// waits in the swap buffer meanwhile, every field in it, since the fields nobody asked for
// stand for the record as it was read, which the file may no longer hold.
bool StoreOldKeys(WorkArea& area, int areaNo)
{
    if (area.swapBuffer.size() < area.fieldBufferSize)
        return Fail(errc::kInternalError, TableName(area) + " Tausch-Puffer ist NIL. [REPLACE]");
    DecodeWholeRecord(area);
    std::uint8_t* buffer = area.buffer();
    std::copy(buffer, buffer + area.fieldBufferSize, area.swapBuffer.begin());
    const bool stored = ReadRecordInto(area, area.table.recNo) && IndexStoreKeys(areaNo);
    std::copy(area.swapBuffer.begin(), area.swapBuffer.begin() + static_cast<std::ptrdiff_t>(area.fieldBufferSize), buffer);
    MarkFieldBufferAssigned(area);
    return stored;
}

bool WriteDeletionFlag(bool deleted, const char* operation)
{
    WorkArea* area = OpenAreaFor(operation);
    if (area == nullptr)
        return false;
    TableDescriptor& table = area->table;
    if (!MayChangeRecord(*area))
        return Fail(errc::kRecordNotLocked, TableName(*area) + " Datensatz nicht gesperrt [" + operation + "]");
    if (table.recNo < 1 || table.recNo > table.recordCount)
        return Fail(errc::kInvalidOperation, TableName(*area) + " at EOF [" + operation + "]");
    area->buffer()[0] = deleted ? 1 : 0;
    table.record[0] = deleted ? '*' : ' ';
    CommandWrites writes(*area);
    const bool written = PutDeleteFlag(table, table.recNo);
    return writes.end() && written;
}

} // namespace

bool Append()
{
    WorkArea* area = OpenAreaFor("Append");
    if (area == nullptr)
        return false;
    TableDescriptor& table = area->table;
    if (LocksTakeEffect(*area) && area->lockState != LockState::File)
        return Fail(errc::kAccessDenied, "Datei muß gesperrt sein zum Anhängen: " + TableName(*area) + " [APPEND]");
    const int areaNo = CurrentAreaNumber();
    const bool maintain = IndexesToMaintain(areaNo);
    if (maintain && !IndexLockSemaphore(areaNo))
        return false;
    CommandWrites writes(*area);
    bool written = WriteFieldBuffer(*area, table.recordCount + 1, EncodeRecord, maintain);
    if (written && maintain)
        written = IndexAppendKey(areaNo);
    if (maintain)
        IndexUnlockSemaphore(areaNo);
    if (!writes.end() || !written)
        return false;
    table.bof = table.eof = false;
    return RunAfterMove(*area, "Append");
}

bool Replace()
{
    WorkArea* area = OpenAreaFor("Replace");
    if (area == nullptr)
        return false;
    TableDescriptor& table = area->table;
    if (table.recNo < 1)
        return Fail(errc::kOutOfRange, "Datenbank " + QuotedTableName(*area) + " ist leer. [REPLACE]");
    if (table.eof || table.recNo > table.recordCount)
        return Fail(errc::kOutOfRange, "Datenbank " + QuotedTableName(*area) + " bei EOF angelangt. [REPLACE]");
    if (!MayChangeRecord(*area))
        return Fail(errc::kRecordNotLocked, "Record #" + std::to_string(table.recNo) + " in " + TableName(*area) + " [REPLACE]");
    const int areaNo = CurrentAreaNumber();
    const bool maintain = tableSettings().indexMaintenance && IndexesToMaintain(areaNo);
    if (maintain && !IndexLockSemaphore(areaNo))
        return false;
    CommandWrites writes(*area);
    bool written = !maintain || StoreOldKeys(*area, areaNo);
    written = written && WriteFieldBuffer(*area, table.recNo, EncodeChangedFields, maintain);
    if (written && maintain)
        written = IndexUpdateKeys(areaNo);
    if (maintain)
        IndexUnlockSemaphore(areaNo);
    return writes.end() && written && RunAfterMove(*area, "Replace");
}

bool Commit()
{
    WorkArea* area = OpenAreaFor("Commit");
    return area != nullptr && CommitDbf(area->table);
}

bool DeleteRec() { return WriteDeletionFlag(true, "DeleteRec"); }

bool RecallRec() { return WriteDeletionFlag(false, "RecallRec"); }

} // namespace xbase
