// Reading and writing records of an open table, stamping its header and closing it.

#include "xbase/dbf/dbf.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "xbase/dbf/layout.h"

namespace xbase {

using namespace dbf_layout;

namespace {

struct Today {
    int year;
    int month;
    int day;
};

Today TodayFromClock()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

void StampHeader(TableDescriptor& table)
{
    const Today today = TodayFromClock();
    const auto year = static_cast<std::uint8_t>((today.year - 1900) % 256);
    auto& header = table.header;
    const auto count = static_cast<std::uint32_t>(table.recordCount);
    if (table.versionForm == 2) {
        PutU16(&header[kOldCountAt], static_cast<std::uint16_t>(count));
        header[kOldMonthAt] = static_cast<std::uint8_t>(today.month);
        header[kOldMonthAt + 1] = static_cast<std::uint8_t>(today.day);
        header[kOldMonthAt + 2] = year;
        return;
    }
    header[kYearAt] = year;
    header[kYearAt + 1] = static_cast<std::uint8_t>(today.month);
    header[kYearAt + 2] = static_cast<std::uint8_t>(today.day);
    PutU32(&header[kRecordCountAt], count);
}

// --- write-behind --------------------------------------------------------------------
// While the table layer collects writes, records gather in one run of bytes that reaches
// the file as one write: when the run is full or a write lands elsewhere, before any read
// of bytes it holds, before the header is stamped and when the table is closed.
constexpr std::size_t kWriteBehindSize = 256 * 1024;

bool CollectsWrites(const TableDescriptor& table)
{
    return table.writeBehind.collecting && table.shareMode == ShareMode::Exclusive && !dbfSettings().writeThrough;
}

bool HoldsAnyOf(const TableDescriptor::WriteBehind& run, std::uint64_t offset, std::size_t size)
{
    return !run.bytes.empty() && offset < run.start + run.bytes.size() && run.start < offset + size;
}

// Records appended in the run whose bytes did not all reach the file are given up, so that
// the header never promises them; what the file held before the run stays counted.
void ForgetUnwrittenAppends(TableDescriptor& table, std::uint64_t writtenEnd)
{
    const std::uint64_t complete =
        writtenEnd <= table.headerLength ? 0 : (writtenEnd - table.headerLength) / table.recordLength;
    const std::int64_t kept = std::min<std::int64_t>(table.recordCount, static_cast<std::int64_t>(complete));
    table.recordCount = static_cast<std::int32_t>(std::max<std::int64_t>(table.writeBehind.countOnDisk, kept));
}

// Writes the collected run. On failure the read-ahead, which already showed the run's
// bytes, is dropped with the run, and unwritten appends are no longer counted.
ErrorCode FlushWriteBehind(TableDescriptor& table)
{
    auto& run = table.writeBehind;
    ErrorCode code = 0;
    if (!run.bytes.empty()) {
        std::size_t done = 0;
        code = table.file.writeAt(run.start, run.bytes.data(), run.bytes.size(), &done);
        if (code == 0 && done != run.bytes.size())
            code = errc::kDiskWriteError;
        if (code != 0) {
            ForgetUnwrittenAppends(table, run.start + done);
            DiscardReadAhead(table);
        }
        run.bytes.clear();
    }
    run.countOnDisk = table.recordCount;
    return code;
}

ErrorCode ReadFromFile(TableDescriptor& table, std::uint64_t offset, void* buffer, std::size_t size,
                       std::size_t* done)
{
    if (HoldsAnyOf(table.writeBehind, offset, size)) {
        if (const ErrorCode code = FlushWriteBehind(table); code != 0) {
            *done = 0;
            return code;
        }
    }
    return table.file.readAt(offset, buffer, size, done);
}

// --- read-ahead ----------------------------------------------------------------------
// A scan reads one record after the other; one system call per record would cost more
// than decoding it. Random reads (index order, GO) fetch just their record.
constexpr std::size_t kReadAheadSize = 64 * 1024;

bool UsesReadAhead(const TableDescriptor& table) { return table.shareMode == ShareMode::Exclusive; }

bool ServeFromReadAhead(TableDescriptor& table, std::uint64_t offset, std::size_t size)
{
    const auto& ahead = table.readAhead;
    if (offset < ahead.start || offset + size > ahead.start + ahead.bytes.size())
        return false;
    std::memcpy(table.record.data(), ahead.bytes.data() + (offset - ahead.start), size);
    return true;
}

// Fills the window in the direction the reads are going: forward from the record, or
// backward so that the record is the window's last one.
ErrorCode FillReadAhead(TableDescriptor& table, std::uint64_t offset, std::size_t size)
{
    auto& ahead = table.readAhead;
    const bool backward = offset < ahead.lastRead;
    std::uint64_t start = offset;
    if (backward && offset + size > kReadAheadSize)
        start = std::max<std::uint64_t>(table.headerLength, offset + size - kReadAheadSize);
    ahead.bytes.resize(kReadAheadSize);
    std::size_t done = 0;
    const ErrorCode code = ReadFromFile(table, start, ahead.bytes.data(), kReadAheadSize, &done);
    ahead.bytes.resize(code == 0 ? done : 0);
    ahead.start = start;
    return code;
}

bool IsSequentialRead(const TableDescriptor& table, std::uint64_t offset)
{
    const std::uint64_t last = table.readAhead.lastRead;
    return offset == last + table.recordLength || offset + table.recordLength == last;
}

// The read of a scan once the window is filled: the record is among the bytes read ahead.
bool ServedFromReadAhead(TableDescriptor& table, std::uint64_t offset)
{
    if (!UsesReadAhead(table) || !ServeFromReadAhead(table, offset, table.recordLength))
        return false;
    table.readAhead.lastRead = offset;
    return true;
}

// Reads the record at offset, which the read-ahead does not hold, into the record buffer;
// done tells how many bytes arrived.
ErrorCode ReadRecordBytes(TableDescriptor& table, std::uint64_t offset, std::size_t* done)
{
    const std::size_t size = table.recordLength;
    ErrorCode code = 0;
    if (UsesReadAhead(table) && IsSequentialRead(table, offset)) {
        code = FillReadAhead(table, offset, size);
        *done = code == 0 && ServeFromReadAhead(table, offset, size) ? size : 0;
        if (code == 0 && *done == 0)
            code = ReadFromFile(table, offset, table.record.data(), size, done);
    } else {
        code = ReadFromFile(table, offset, table.record.data(), size, done);
    }
    table.readAhead.lastRead = offset;
    return code;
}

// Keeps the read-ahead window equal to the file after a write.
void RefreshReadAhead(TableDescriptor& table, std::uint64_t offset, const void* bytes, std::size_t size)
{
    auto& ahead = table.readAhead;
    const std::uint64_t begin = std::max(offset, ahead.start);
    const std::uint64_t end = std::min<std::uint64_t>(offset + size, ahead.start + ahead.bytes.size());
    if (begin < end)
        std::memcpy(ahead.bytes.data() + (begin - ahead.start),
                    static_cast<const std::uint8_t*>(bytes) + (begin - offset), end - begin);
}

// --- writing ---------------------------------------------------------------------------

// Writes all of size bytes or gives the reason why not (a short write counts as 101).
ErrorCode WriteAll(TableDescriptor& table, std::uint64_t offset, const void* bytes, std::size_t size)
{
    std::size_t done = 0;
    const ErrorCode code = table.file.writeAt(offset, bytes, size, &done);
    RefreshReadAhead(table, offset, bytes, done);
    if (code != 0)
        return code;
    return done == size ? 0 : errc::kDiskWriteError;
}

// Writes the bytes, or adds them to the collected run while the table collects writes.
ErrorCode WriteBytes(TableDescriptor& table, std::uint64_t offset, const void* bytes, std::size_t size)
{
    if (!CollectsWrites(table))
        return WriteAll(table, offset, bytes, size);
    auto& run = table.writeBehind;
    const bool joins = offset >= run.start && offset <= run.start + run.bytes.size();
    if (!run.bytes.empty() && !joins) {
        if (const ErrorCode code = FlushWriteBehind(table); code != 0)
            return code;
    }
    if (run.bytes.empty())
        run.start = offset;
    const std::size_t at = offset - run.start;
    if (run.bytes.size() < at + size)
        run.bytes.resize(at + size);
    std::memcpy(run.bytes.data() + at, bytes, size);
    RefreshReadAhead(table, offset, bytes, size);
    return run.bytes.size() >= kWriteBehindSize ? FlushWriteBehind(table) : 0;
}

// The header is stamped only after the records it counts are in the file.
ErrorCode WriteStamp(TableDescriptor& table)
{
    if (const ErrorCode code = FlushWriteBehind(table); code != 0)
        return code;
    StampHeader(table);
    return WriteAll(table, 0, table.header.data(), kStampedBytes);
}

ErrorCode WriteEndOfFileMarker(TableDescriptor& table)
{
    const std::uint8_t marker = kEndOfFile;
    return WriteBytes(table, table.recordOffset(table.recordCount + 1), &marker, 1);
}

// Writes what was collected and, after appends, the end-of-file marker and the header
// count. When the collected run could not be written, the file still gets the marker and
// the count of the records that did reach it; the first failure is returned.
ErrorCode CompleteFile(TableDescriptor& table)
{
    if (table.state != FileState::Appended)
        return FlushWriteBehind(table);
    ErrorCode code = WriteEndOfFileMarker(table);   // joins the collected records
    if (code == 0)
        code = FlushWriteBehind(table);
    if (code != 0) {
        FlushWriteBehind(table);                    // gives up what is left of the run
        WriteEndOfFileMarker(table);
        WriteStamp(table);
        return code;
    }
    code = WriteStamp(table);
    if (code == 0)
        table.state = FileState::Open;
    return code;
}

void MarkRewritten(TableDescriptor& table)
{
    if (table.state != FileState::Appended)
        table.state = FileState::Rewritten;
}

bool ReportFailure(ErrorCode code, const std::string& context)
{
    ReportError(code, context);
    return false;
}

bool FlushSystemBuffers(TableDescriptor& table)
{
    ErrorCode code = FlushWriteBehind(table);
    if (code == 0)
        code = table.file.flush();
    if (code != 0)
        return ReportFailure(code, "Zurückschreiben (Flush) unmöglich für Datei [FlushFile]");
    return true;
}

// With write-through an append leaves a complete file on disk at once: header count,
// end-of-file marker and the system's buffers.
bool WriteThroughAppend(TableDescriptor& table, const std::string& context)
{
    if (const ErrorCode code = CompleteFile(table); code != 0)
        return ReportFailure(code, context);
    return FlushSystemBuffers(table);
}

std::string PutContext(const TableDescriptor& table)
{
    return "Datei:  " + table.fileName + " [Replace/Append/PutDbfRecord]";
}

std::string DeleteFlagContext(const TableDescriptor& table)
{
    return "Datei:  " + table.fileName + " [DeleteRec/RecallRec]";
}

// The reports of a failed record read, kept apart so that a read that succeeds builds no
// texts and saves no registers for them.
[[gnu::cold, gnu::noinline]] bool ReportReadFailure(const TableDescriptor& table, ErrorCode code)
{
    return ReportFailure(code, "Datei:  " + table.fileName + "  [GetDbfRecord]");
}

[[gnu::cold, gnu::noinline]] bool ReportNoSuchRecord(const TableDescriptor& table, std::int32_t n)
{
    return ReportFailure(errc::kOutOfRange,
                         "Ungültige Datensatznr. = " + std::to_string(n) + " (" + table.fileName + ")  [GetDbfRecord]");
}

// A record the read-ahead does not hold yet: read with the file (and the read-ahead
// filled when the reads go one after the other).
[[gnu::noinline]] bool ReadRecordFromFile(TableDescriptor& table, std::int32_t n)
{
    std::size_t done = 0;
    const ErrorCode code = ReadRecordBytes(table, table.recordOffset(n), &done);
    if (code != 0)
        return ReportReadFailure(table, code);
    if (done < table.recordLength)
        return ReportReadFailure(table, errc::kUnexpectedEnd);
    table.recNo = n;
    return true;
}

// Open, and the record buffer still holds a whole record.
bool IsUsable(const TableDescriptor& table) { return table.isOpen() && table.record.size() >= table.recordLength; }

bool IsExistingRecord(const TableDescriptor& table, std::int32_t n) { return n >= 1 && n <= table.recordCount; }

} // namespace

DbfSettings& dbfSettings()
{
    static DbfSettings settings;
    return settings;
}

void DiscardReadAhead(TableDescriptor& table)
{
    table.readAhead = {};
}

bool GetDbfRecord(TableDescriptor& table, std::int32_t n)
{
    if (!IsUsable(table))
        return ReportReadFailure(table, errc::kFileNotOpen);
    if (!IsExistingRecord(table, n))
        return ReportNoSuchRecord(table, n);
    if (!ServedFromReadAhead(table, table.recordOffset(n)))
        return ReadRecordFromFile(table, n);
    table.recNo = n;
    return true;
}

bool PutDbfRecord(TableDescriptor& table, std::int32_t n)
{
    if (!IsUsable(table))
        return ReportFailure(errc::kFileNotOpen, PutContext(table));
    if (n < 1)
        return ReportFailure(errc::kOutOfRange, PutContext(table));
    const bool append = n > table.recordCount;
    if (append)
        n = table.recordCount + 1;
    if (const ErrorCode code = WriteBytes(table, table.recordOffset(n), table.record.data(), table.recordLength);
        code != 0)
        return ReportFailure(code, PutContext(table));
    // The count grows only once the record is written or collected, so a failed append
    // never makes the header promise a record that is not there (a collected one that
    // later fails to reach the file is given up again).
    if (append) {
        table.recordCount = n;
        table.recNo = n;
        table.state = FileState::Appended;
    } else {
        MarkRewritten(table);
    }
    if (!dbfSettings().writeThrough)
        return true;
    return append ? WriteThroughAppend(table, PutContext(table)) : FlushSystemBuffers(table);
}

bool PutDeleteFlag(TableDescriptor& table, std::int32_t n)
{
    if (!IsUsable(table))
        return ReportFailure(errc::kFileNotOpen, DeleteFlagContext(table));
    if (!IsExistingRecord(table, n))
        return ReportFailure(errc::kOutOfRange, DeleteFlagContext(table));
    if (const ErrorCode code = WriteBytes(table, table.recordOffset(n), table.record.data(), 1); code != 0)
        return ReportFailure(code, DeleteFlagContext(table));
    MarkRewritten(table);
    return dbfSettings().writeThrough ? FlushSystemBuffers(table) : true;
}

bool FlushFile(TableDescriptor& table)
{
    const std::string context = "Datei:  " + table.fileName + " [FlushFile]";
    if (!table.isOpen())
        return ReportFailure(errc::kFileNotOpen, context);
    if (const ErrorCode code = WriteStamp(table); code != 0)
        return ReportFailure(code, context);
    return true;
}

bool CommitDbf(TableDescriptor& table)
{
    const std::string context = "Datei:  " + table.fileName + " [Commit]";
    if (!table.isOpen())
        return ReportFailure(errc::kFileNotOpen, context);
    if (table.state == FileState::Open && table.writeBehind.bytes.empty())
        return true;
    ErrorCode code = CompleteFile(table);
    if (code == 0 && table.state == FileState::Rewritten)
        code = WriteStamp(table);
    if (code != 0)
        return ReportFailure(code, context);
    table.state = FileState::Open;
    return FlushSystemBuffers(table);
}

void CollectDbfWrites(TableDescriptor& table)
{
    auto& run = table.writeBehind;
    if (run.collecting || !table.isOpen() || table.shareMode != ShareMode::Exclusive)
        return;
    run.collecting = true;
    run.countOnDisk = table.recordCount;
    run.bytes.reserve(kWriteBehindSize + table.recordLength);
}

bool EndCollectingDbfWrites(TableDescriptor& table)
{
    // Completed while still collecting, so that the end-of-file marker joins the records.
    const ErrorCode code = table.isOpen() ? CompleteFile(table) : 0;
    table.writeBehind.collecting = false;
    if (code != 0)
        return ReportFailure(code, PutContext(table));
    return true;
}

bool CloseDbf(TableDescriptor& table)
{
    if (!table.isOpen())
        return true;
    const bool rewritten = table.state == FileState::Rewritten;
    ErrorCode code = CompleteFile(table);
    if (code == 0 && rewritten)
        code = WriteStamp(table);
    const ErrorCode closeCode = table.file.close();
    if (code == 0)
        code = closeCode;
    table.state = FileState::Closed;
    DiscardReadAhead(table);
    table.writeBehind = {};
    table.record = {};
    table.fields = {};
    if (code != 0)
        return ReportFailure(code, "Datei:  " + table.fileName + " [CloseDbf(" + table.fileName + ")]");
    return true;
}

} // namespace xbase
