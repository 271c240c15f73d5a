// Pack: removes the records marked deleted. The live records are written to a new file
// beside the table, which is made durable and then takes the table's name by rename, so
// that a process ending at any moment leaves under that name either the old table, deleted
// records and all, or the packed one, never a mix. A new file left half-written by such an
// end carries a name no table has and is overwritten by the next Pack.
//
// Both files stay held exclusively until the rename is done, and the work area goes on
// with the new file's handle: no other user can open the table in between.

#include <utility>

#include "xbase/table/index_calls.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

constexpr std::size_t kCopyBlockSize = 256 * 1024;

std::string PackingFileName(const std::string& tableFile) { return tableFile + ".packing"; }

std::string PackContext(const WorkArea& area) { return "Fehler beim Packen von " + TableName(area); }

ErrorCode WriteBytesAt(OsFile& file, std::uint64_t offset, const std::uint8_t* bytes, std::size_t size)
{
    std::size_t done = 0;
    const ErrorCode code = file.writeAt(offset, bytes, size, &done);
    if (code != 0)
        return code;
    return done == size ? 0 : errc::kDiskWriteError;
}

// The new file: the old header with its field descriptors, the live records in their
// order, then the count, date and end-of-file marker the file layer stamps on commit.
class PackedFile {
public:
    PackedFile(const TableDescriptor& old, const std::string& tableFile)
    {
        table_.fileName = PackingFileName(tableFile);
        table_.header = old.header;
        table_.memo = old.memo;
        table_.versionForm = old.versionForm;
        table_.headerLength = old.headerLength;
        table_.recordLength = old.recordLength;
        table_.fieldCount = old.fieldCount;
        table_.shareMode = ShareMode::Exclusive;
        table_.state = FileState::Appended;
        pending_.reserve(kCopyBlockSize + old.recordLength);
    }

    ~PackedFile()
    {
        if (table_.file.isOpen())
            discard();
    }

    PackedFile(const PackedFile&) = delete;
    PackedFile& operator=(const PackedFile&) = delete;

    // A file a killed Pack left behind is removed first; nobody else can be using it while
    // the table is held exclusively.
    ErrorCode begin(TableDescriptor& old)
    {
        std::vector<std::uint8_t> header(old.headerLength);
        std::size_t done = 0;
        ErrorCode code = old.file.readAt(0, header.data(), header.size(), &done);
        if (code == 0 && done < header.size())
            code = errc::kDiskReadError;
        if (code == 0 && FileExists(table_.fileName))
            code = RemoveFile(table_.fileName);
        if (code == 0)
            code = table_.file.create(table_.fileName);
        if (code == 0)
            code = WriteBytesAt(table_.file, 0, header.data(), header.size());
        return code;
    }

    ErrorCode add(const std::vector<std::uint8_t>& record)
    {
        pending_.insert(pending_.end(), record.begin(), record.begin() + table_.recordLength);
        ++table_.recordCount;
        return pending_.size() >= kCopyBlockSize ? writePending() : 0;
    }

    const std::string& fileName() const { return table_.fileName; }
    TableDescriptor& table() { return table_; }

    void discard()
    {
        table_.file.close();
        RemoveFile(table_.fileName);
    }

    ErrorCode writePending()
    {
        const std::uint64_t offset = table_.recordOffset(table_.recordCount + 1) - pending_.size();
        const ErrorCode code = WriteBytesAt(table_.file, offset, pending_.data(), pending_.size());
        pending_.clear();
        return code;
    }

private:
    TableDescriptor table_;
    std::vector<std::uint8_t> pending_;
};

// Copies every live record; with indexes to maintain, each live record's keys are built
// on the way, so a key that cannot be computed stops the Pack before the table changes.
bool CopyLiveRecords(WorkArea& area, int areaNo, PackedFile& packed)
{
    TableDescriptor& table = area.table;
    const bool checkKeys = IndexesToMaintain(areaNo);
    for (std::int32_t n = 1; n <= table.recordCount; ++n) {
        if (!GetDbfRecord(table, n))
            return false;
        if (table.record[0] == '*')
            continue;
        if (checkKeys) {
            DecodeRecord(area);
            if (!IndexKeysComputable(areaNo))
                return false;
        }
        if (const ErrorCode code = packed.add(table.record); code != 0)
            return Fail(code, PackContext(area));
    }
    if (const ErrorCode code = packed.writePending(); code != 0)
        return Fail(code, PackContext(area));
    // Count, date, end-of-file marker and the system's buffers: the file is complete on disk.
    return CommitDbf(packed.table());
}

enum class Outcome { Unchanged, Packed, PackedNotDurable };

// The work area goes on with the new file's handle, whose exclusive hold came with it; the
// old file, now nameless, is let go.
Outcome PutInPlace(WorkArea& area, PackedFile& packed, const std::string& tableFile)
{
    TableDescriptor& table = area.table;
    const ErrorCode code = ReplaceFile(packed.fileName(), tableFile);
    if (code != 0 && FileExists(packed.fileName())) {
        Fail(code, PackContext(area));
        return Outcome::Unchanged;
    }
    TableDescriptor& fresh = packed.table();
    std::swap(table.file, fresh.file);
    fresh.file.close();
    table.header = fresh.header;
    table.recordCount = fresh.recordCount;
    table.writeBehind.countOnDisk = fresh.recordCount;   // what later writes may fall back to
    table.state = FileState::Open;
    DiscardReadAhead(table);
    if (code != 0) {
        Fail(code, PackContext(area));
        return Outcome::PackedNotDurable;
    }
    return Outcome::Packed;
}

Outcome PackOpenTable(WorkArea& area, int areaNo)
{
    // What the table holds so far is on disk first: it is what a failed Pack leaves.
    if (!CommitDbf(area.table))
        return Outcome::Unchanged;
    // A rename onto a symbolic link would replace the link and leave its file unpacked.
    const std::string tableFile = LinkTarget(area.table.fileName);
    PackedFile packed(area.table, tableFile);
    if (const ErrorCode code = packed.begin(area.table); code != 0) {
        Fail(code, PackContext(area));
        return Outcome::Unchanged;
    }
    if (!CopyLiveRecords(area, areaNo, packed))
        return Outcome::Unchanged;
    return PutInPlace(area, packed, tableFile);
}

bool Reopen(WorkArea& area, ShareMode mode)
{
    CloseDbf(area.table);
    area.table.shareMode = mode;
    area.lockState = LockState::None;             // closing the file gave up its locks
    area.lockedRecords.clear();
    return OpenDbf(area.table);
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

// A Pack that changed nothing leaves the area on the record it was on.
void ReturnTo(WorkArea& area, SavedPosition saved)
{
    if (saved.eof || !ReadRecordInto(area, saved.recNo))
        PlaceAtEndOfFile(area);
    else
        area.table.eof = false;
    area.table.bof = saved.bof;
}

// Another user keeps the table: it is opened shared again on the record it was on.
void ReturnToSharedUse(WorkArea& area, SavedPosition saved)
{
    if (!Reopen(area, ShareMode::Shared)) {
        CloseArea();
        return;
    }
    ReturnTo(area, saved);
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
    const int areaNo = CurrentAreaNumber();
    auto afterMove = std::move(area->afterMove);
    area->afterMove = nullptr;
    const Outcome outcome = PackOpenTable(*area, areaNo);
    bool packed = outcome == Outcome::Packed;
    if (outcome != Outcome::Unchanged) {
        PositionAfterPack(*area);
        if (IndexesToMaintain(areaNo))
            packed = IndexReindex(areaNo) && packed;
    }
    area->afterMove = std::move(afterMove);
    if (wasShared && !Reopen(*area, ShareMode::Shared)) {
        ReportError(LastErrorCode(), "Datenbank kann nicht Sharable wiedergeöffnet werden. " + TableName(*area) + " [Pack]");
        CloseArea();
        return false;
    }
    if (outcome == Outcome::Unchanged)
        ReturnTo(*area, saved);
    else if (wasShared)
        PositionAfterPack(*area);
    return RunAfterMove(*area, "Pack") && packed;
}

} // namespace xbase
