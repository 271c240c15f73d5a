// File and record locks. They take operating-system byte-range locks only while the
// table is open for sharing and locking is enabled; otherwise every request succeeds.
// The locked bytes lie above 2^30, beyond any real table data, so that other readers of
// the file are never blocked.

#include <algorithm>

#include "xbase/table/table_support.h"

namespace xbase {

namespace {

// The file lock is the single byte just above this base. Record n's lock starts at the base plus
// that record's file offset, so each record locks its own bytes.
constexpr std::uint64_t kLockBase = 0x40000000;
constexpr std::uint64_t kFileLockOffset = kLockBase + 1;
constexpr std::uint64_t kFileLockLength = 1;

struct Range {
    std::uint64_t offset;
    std::uint64_t length;
};

Range RecordRange(const TableDescriptor& table, std::int32_t n)
{
    return {kLockBase + table.recordOffset(n), table.recordLength};
}

// One attempt plus the configured retries; when they are used up the lock-failed
// callback may ask for another round.
bool AcquireRange(WorkArea& area, Range range)
{
    const TableSettings& settings = tableSettings();
    for (;;) {
        // With lockRetries 3 there are four attempts per round, and a negative setting gives one.
        // Nothing in this loop waits between attempts.
        for (int attempt = 0; attempt <= std::max(settings.lockRetries, 0); ++attempt)
            if (area.table.file.lockRange(range.offset, range.length) == 0)
                return true;
        // After a failed round, a lockFailed callback that returns true starts another round; a
        // missing callback or false ends in failure.
        if (!settings.lockFailed || !settings.lockFailed())
            return false;
    }
}

bool HoldsRecord(const WorkArea& area, std::int32_t n)
{
    // Linear search over the held record numbers.
    return std::find(area.lockedRecords.begin(), area.lockedRecords.end(), n) != area.lockedRecords.end();
}

// Another process holds the range when we cannot take it ourselves for a moment.
bool HeldElsewhere(WorkArea& area, Range range)
{
    // Probes by taking the lock and releasing it at once; failing to take it is read as another
    // process holding it.
    if (area.table.file.lockRange(range.offset, range.length) != 0)
        return true;
    area.table.file.unlockRange(range.offset, range.length);
    return false;
}

ErrorCode ReleaseAll(WorkArea& area)
{
    // Unlocks the file lock if it is held and then every record lock, going on past failures; the
    // last nonzero code is returned.
    ErrorCode failure = 0;
    if (area.lockState == LockState::File)
        failure = area.table.file.unlockRange(kFileLockOffset, kFileLockLength);
    for (const std::int32_t n : area.lockedRecords) {
        const Range range = RecordRange(area.table, n);
        if (const ErrorCode code = area.table.file.unlockRange(range.offset, range.length); code != 0)
            failure = code;
    }
    return failure;
}

bool UnlockFailed(const WorkArea& area, ErrorCode code)
{
    return Fail(code, "Fehler beim Entsperren der Datei " + TableName(area) + " in Bereich "
                          + std::to_string(CurrentAreaNumber()));
}

} // namespace

bool LocksTakeEffect(const WorkArea& area) { return IsSharedOpen(area) && tableSettings().lockingEnabled; }

bool ALock()
{
    WorkArea* area = OpenAreaFor("ALock");
    if (area == nullptr)
        return false;
    // A file lock already held makes repeat calls succeed, but while only record locks are held
    // the file lock is refused.
    if (area->lockState == LockState::File)
        return true;
    if (area->lockState == LockState::Records)
        return false;
    // When locks take no effect, the state still changes, so the bookkeeping matches the shared
    // case.
    if (LocksTakeEffect(*area) && !AcquireRange(*area, {kFileLockOffset, kFileLockLength}))
        return false;
    area->lockState = LockState::File;
    return true;
}

bool RLock()
{
    WorkArea* area = OpenAreaFor("RLock");
    if (area == nullptr)
        return false;
    const std::int32_t n = area->table.recNo;
    // Only the current record, numbered 1 to recordCount, can be locked; any other position fails
    // without a report.
    if (n < 1 || n > area->table.recordCount)
        return false;
    if (HoldsRecord(*area, n))
        return true;
    const int limit = tableSettings().maxRecordLocks;
    // A limit of 0 or less means no cap. With a limit of 2, locking a third distinct record fails
    // with a report.
    if (limit > 0 && static_cast<int>(area->lockedRecords.size()) >= limit)
        return Fail(errc::kOutOfRange, "Anzahl der gesperrten Datensätze zu groß [RLOCK]");
    if (LocksTakeEffect(*area) && !AcquireRange(*area, RecordRange(area->table, n)))
        return false;
    area->lockedRecords.push_back(n);
    if (area->lockState != LockState::File)        // the file lock stays until Unlock
        area->lockState = LockState::Records;
    return true;
}

bool UnlockRec(std::int32_t n)
{
    WorkArea* area = OpenAreaFor("UnlockRec");
    if (area == nullptr)
        return false;
    const auto found = std::find(area->lockedRecords.begin(), area->lockedRecords.end(), n);
    if (found == area->lockedRecords.end())
        return Fail(errc::kRecordNotLocked, "Record not locked. [UnlockRec(" + std::to_string(n) + ")]");
    area->lockedRecords.erase(found);
    // The state falls back to None only when the last record lock goes and no file lock is held.
    if (area->lockedRecords.empty() && area->lockState == LockState::Records)
        area->lockState = LockState::None;
    // The bookkeeping is updated before the operating-system unlock, so a record whose unlock
    // fails is still forgotten.
    if (!LocksTakeEffect(*area))
        return true;
    const Range range = RecordRange(area->table, n);
    if (const ErrorCode code = area->table.file.unlockRange(range.offset, range.length); code != 0)
        return UnlockFailed(*area, code);
    return true;
}

bool Unlock()
{
    WorkArea* area = OpenAreaFor("Unlock");
    if (area == nullptr)
        return false;
    const ErrorCode code = LocksTakeEffect(*area) ? ReleaseAll(*area) : 0;
    // The lock state and record list are cleared even when a release failed.
    area->lockState = LockState::None;
    area->lockedRecords.clear();
    if (code != 0)
        return UnlockFailed(*area, code);
    return true;
}

bool IsLocked(std::int32_t n)
{
    WorkArea* area = OpenAreaFor("IsLocked");
    if (area == nullptr)
        return false;
    // The area's own locks answer without touching the file. Only in shared locking mode, with a
    // valid record number, does a probe ask about other processes.
    if (area->lockState == LockState::File || HoldsRecord(*area, n))
        return true;
    if (!LocksTakeEffect(*area) || n < 1 || n > area->table.recordCount)
        return false;
    return HeldElsewhere(*area, RecordRange(area->table, n));
}

} // namespace xbase
