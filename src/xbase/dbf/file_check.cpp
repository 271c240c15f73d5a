// The checks of the records behind a sound header: what a reader would stumble over, and
// what no command can see, such as records hidden behind the end-of-file marker.

#include <algorithm>

#include "xbase/dbf/check.h"
#include "xbase/dbf/layout.h"

namespace xbase {

using namespace dbf_layout;

namespace {

// Caps the invalid deletion flags reported, so a table full of bad flags yields at most 20 lines
// instead of one per record.
constexpr std::size_t kMaxFlagProblems = 20;
// Records read per block: 10000 records are read in blocks of 4096, 4096 and 1808.
constexpr std::size_t kRecordsPerRead = 4096;

// Runs after CheckDbfHeader has loaded headerLength, recordLength and recordCount into the same
// descriptor without a fatal problem; every problem it adds is non-fatal.
class RecordAreaCheck {
public:
    explicit RecordAreaCheck(TableDescriptor& table) : table_(table) {}

    std::vector<DbfProblem> run()
    {
        if (table_.file.size(&fileSize_) != 0)
            return {{"Die Datei " + table_.fileName + " kann nicht gelesen werden.", false, 0, {}}};
        // The count goes through uint32, so a header count that reads as a negative int32 is used
        // and shown as the unsigned value it holds.
        const std::uint64_t count = static_cast<std::uint32_t>(table_.recordCount);
        const std::uint64_t dataEnd = table_.headerLength + count * table_.recordLength;
        // For a file shorter than the counted records, only the whole records in it are scanned,
        // and the end marker is not looked for. With headerLength 98, recordLength 19 and 150
        // bytes, whole is 52 / 19 = 2.
        if (fileSize_ < dataEnd) {
            const std::uint64_t whole = (fileSize_ - table_.headerLength) / table_.recordLength;
            note("Die Satzanzahl im Kopf ist " + std::to_string(count) + ", die Datei enthält aber nur " +
                 std::to_string(whole) + " vollständige Datensätze.");
            checkDeletionFlags(whole);
            return problems_;
        }
        checkDeletionFlags(count);
        checkEndMarker(dataEnd);
        return problems_;
    }

private:
    void note(std::string text) { problems_.push_back({std::move(text), false, 0, {}}); }

    bool readExactly(std::uint64_t offset, std::uint8_t* buffer, std::size_t size)
    {
        std::size_t done = 0;
        return table_.file.readAt(offset, buffer, size, &done) == 0 && done == size;
    }

    void checkDeletionFlags(std::uint64_t records)
    {
        std::vector<std::uint8_t> block;
        std::size_t reported = 0;
        // Scanning stops once 20 flags are reported; a failed or short read ends it without a
        // report.
        for (std::uint64_t first = 1; first <= records && reported < kMaxFlagProblems; first += kRecordsPerRead) {
            const std::uint64_t inBlock = std::min<std::uint64_t>(kRecordsPerRead, records - first + 1);
            block.resize(inBlock * table_.recordLength);
            if (!readExactly(table_.recordOffset(static_cast<std::int32_t>(first)), block.data(), block.size()))
                return;
            for (std::uint64_t i = 0; i < inBlock && reported < kMaxFlagProblems; ++i) {
                // Byte 0 of each record is its deletion flag; only a blank and '*' are accepted.
                const std::uint8_t flag = block[i * table_.recordLength];
                if (flag == ' ' || flag == '*')
                    continue;
                note("Datensatz " + std::to_string(first + i) + ": Die Löschmarkierung " + HexByte(flag) +
                     " ist ungültig.");
                ++reported;
            }
        }
    }

    void checkEndMarker(std::uint64_t dataEnd)
    {
        std::uint8_t marker = 0;
        // Many programs end the file right after the last record; every command reads it.
        if (!readExactly(dataEnd, &marker, 1))
            return;
        if (marker != kEndOfFile)
            note("Hinter dem letzten Datensatz steht " + HexByte(marker) + " statt der Dateiende-Markierung 0x1A.");
        // The read at dataEnd succeeded, so the file is longer than dataEnd and this cannot go
        // below zero. With recordLength 19, 40 bytes after the marker give a note, since at least
        // one more whole record fits there.
        const std::uint64_t extra = fileSize_ - dataEnd - 1;
        if (extra >= table_.recordLength)
            note("Hinter der Dateiende-Markierung stehen noch " + std::to_string(extra) +
                 " Bytes; die Satzanzahl im Kopf (" + std::to_string(table_.recordCount) + ") ist zu klein.");
    }

    TableDescriptor& table_;
    std::uint64_t fileSize_ = 0;
    std::vector<DbfProblem> problems_;
};

} // namespace

std::vector<DbfProblem> CheckDbfFile(const std::string& fileName)
{
    TableDescriptor table;
    table.fileName = TableFileName(fileName);
    // A file that cannot be opened is a fatal problem, reported under the name as given rather
    // than the resolved one.
    if (table.file.open(table.fileName, ShareMode::Shared) != 0)
        return {{"Die Datei " + fileName + " kann nicht gelesen werden.", true, 0, {}}};
    std::vector<DbfProblem> problems = CheckDbfHeader(table);
    // The record area is scanned only behind a header without fatal problems, since the scan
    // relies on the lengths and the count that the header check loaded into table.
    if (std::none_of(problems.begin(), problems.end(), [](const DbfProblem& p) { return p.fatal; })) {
        const std::vector<DbfProblem> records = RecordAreaCheck(table).run();
        problems.insert(problems.end(), records.begin(), records.end());
    }
    return problems;
}

} // namespace xbase
