// Searching by key (Find, FindExact) and putting the index position back on the current
// record (SyncIndex). A search that does not find its key leaves the table at EOF.

#include "xbase/base/codepage.h"
#include "xbase/base/errors.h"
#include "xbase/ndx/module.h"
#include "xbase/table/table.h"

namespace xbase {

namespace {

// Moves forward in index order until a visible record is current; false at index EOF.
bool StepToVisible(int area, NdxIndex& index, std::int32_t recNo)
{
    // Navigation answers 0 at index EOF, which ends the walk with false; a failed record read does
    // too.
    while (recNo != 0) {
        if (!ReadRecordAt(area, recNo))
            return false;
        // A record RecordVisible rejects is skipped by stepping the index, so Find lands on the
        // first visible record at or after the key.
        if (RecordVisible(Area(area)))
            return true;
        recNo = index.next();
    }
    return false;
}

bool FindKey(std::string_view text, bool exact)
{
    const int area = CurrentAreaNumber();
    if (!RequireTable(area, "Find"))
        return false;
    AreaIndexes& indexes = IndexesOf(area);
    // Cleared first so that each early return leaves Found() false.
    indexes.found = false;
    // Order 0 is natural record order, which has no keys to search.
    if (indexes.controlling == 0) {
        ReportError(errc::kInvalidParameter, "Find() mit Index-Ordnung 0 (natürliche Ordnung) nicht erlaubt [Find]");
        return false;
    }
    NdxIndex* index = ControllingIndex(area);
    if (index == nullptr) {
        ReportError(errc::kIndexNotOpen, "Index nicht geöffnet. beim Suchen von " + Cp850ToUtf8(text) + " in " +
                                  Area(area).table.fileName + " [Find]");
        return false;
    }
    int searchLength = 0;
    const std::string key = index->searchKey(text, exact, searchLength);
    const bool positioned = index->seek(key) && !index->eof && StepToVisible(area, *index, index->currentRecNo());
    // Only the first searchLength bytes are compared, so a partial search text matches any key
    // that starts with it.
    indexes.found = positioned && !index->eof && KeyStartsWith(index->format, index->currentKey(), key, searchLength);
    if (!indexes.found) {
        // Both the index and the table go to EOF on a miss, so a following step does not continue
        // from where the search stopped.
        index->eof = true;
        PositionAtEof(area);
    }
    return indexes.found;
}

bool SyncArea(int area)
{
    NdxIndex* index = ControllingIndex(area);
    if (index == nullptr)
        return true;
    WorkArea& table = Area(area);
    const std::int32_t recNo = table.table.recNo;
    // A position outside 1..recordCount, such as recordCount + 1 set by PositionAtEof, has no
    // entry, so the index goes to EOF without searching.
    if (recNo < 1 || recNo > table.table.recordCount) {
        index->eof = true;
        return true;
    }
    std::string key;
    if (!index->buildKey(key, "SyncIndex"))
        return false;
    if (index->seekEntry(key, static_cast<std::uint32_t>(recNo)))
        return true;
    // The damaged tree was already reported during the walk.
    if (index->walkFailed)
        return false;
    // A unique index keeps only the first record of equal keys, so this record may be absent; the
    // index then stands on the key's first entry.
    if (index->anchor.unique) {
        index->seek(key);
        return true;
    }
    ReportError(errc::kDamagedIndex, "Schlüssel: " + QuotedKey(key) + " nicht im Index: " + index->fileName +
                              ". [SyncIndex-1] Record: " + std::to_string(recNo));
    return false;
}

} // namespace

bool ReadRecordAt(int area, std::int32_t recNo)
{
    WorkArea& table = Area(area);
    if (!GetDbfRecord(table.table, recNo))
        return false;
    DecodeRecord(table);
    // The position and flags change only after the read succeeded.
    table.table.recNo = recNo;
    table.table.bof = false;
    table.table.eof = false;
    return true;
}

void PositionAtEof(int area)
{
    WorkArea& table = Area(area);
    ClearRecord();
    // EOF lies one past the last record; in an empty table BOF is set too, as both ends coincide.
    table.table.recNo = table.table.recordCount + 1;
    table.table.eof = true;
    table.table.bof = table.table.recordCount == 0;
}

bool Find(std::string_view key)
{
    return FindKey(key, false);
}

bool FindExact(std::string_view key)
{
    return FindKey(key, true);
}

bool Found()
{
    return IndexesOf(CurrentAreaNumber()).found;
}

bool SyncIndex()
{
    return SyncArea(CurrentAreaNumber());
}

bool SyncIndexOfArea(int area)
{
    return SyncArea(area);
}

} // namespace xbase
