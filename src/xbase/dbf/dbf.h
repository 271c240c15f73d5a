#pragma once
// The dBASE III table file: header, field descriptors, records, end-of-file marker,
// and the low-level operations that touch the file directly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "xbase/base/codepage.h"
#include "xbase/base/os_file.h"

namespace xbase {

// A field as given to CreateDbf.
struct FieldDef {
    std::string name;
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
};

// A field as loaded from the descriptor array; offset is inside the record (first field 1).
struct FieldInfo {
    std::string name;
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    std::uint16_t offset = 0;
};

enum class FileState : std::uint8_t { Closed = 0, Open = 1, Rewritten = 2, Appended = 3 };

struct TableDescriptor {
    std::string fileName;
    std::array<std::uint8_t, 32> header{};
    bool memo = false;
    int versionForm = 3;               // 3 normal, 2 the old two-byte-count form
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint8_t fieldCount = 0;
    std::vector<FieldInfo> fields;
    CodePage codePage = CodePage::Cp850;   // of the text in C fields and field names
    FileState state = FileState::Closed;
    std::string lastUpdate;            // MM/DD/YY
    std::int32_t recordCount = 0;
    std::int32_t recNo = 0;
    bool bof = true;
    bool eof = true;
    ShareMode shareMode = ShareMode::Shared;
    OsFile file;
    std::vector<std::uint8_t> record;  // one record image, recordLength bytes

    // Bytes read ahead for sequential record reads. Used only while the table is open
    // exclusively, where no other process can change them; every write updates them.
    struct ReadAhead {
        std::vector<std::uint8_t> bytes;
        std::uint64_t start = 0;
        std::uint64_t lastRead = 0;
    } readAhead;

    // Record writes collected in memory while the table layer defers them, so that a long
    // run of changes reaches the file in a few large writes: one run of bytes from start.
    // Only for a table open exclusively, where nobody else reads the file meanwhile.
    struct WriteBehind {
        bool collecting = false;
        std::vector<std::uint8_t> bytes;
        std::uint64_t start = 0;
        std::int32_t countOnDisk = 0;  // records already in the file when the run began
    } writeBehind;

    bool isOpen() const { return state != FileState::Closed; }
    std::uint64_t recordOffset(std::int32_t n) const {
        return headerLength + static_cast<std::uint64_t>(n - 1) * recordLength;
    }
};

// Process-wide settings of the file layer.
struct DbfSettings {
    std::uint8_t plainVersion = 0;     // 0 = not set
    std::uint8_t memoVersion = 0;
    bool writeThrough = false;
};
DbfSettings& dbfSettings();

// The file a table name stands for: the name as given when it has an extension, else with
// ".DBF", or ".dbf" when only that file exists.
std::string TableFileName(const std::string& given);

// Each returns true on success; failures go through ReportError and leave no file open.
bool CreateDbf(TableDescriptor& table, const std::string& fileName, const std::vector<FieldDef>& fields);
bool OpenDbf(TableDescriptor& table);  // uses table.fileName and table.shareMode
bool GetDbfRecord(TableDescriptor& table, std::int32_t n);
bool PutDbfRecord(TableDescriptor& table, std::int32_t n);
bool PutDeleteFlag(TableDescriptor& table, std::int32_t n);
bool FlushFile(TableDescriptor& table);
// Makes the file on disk complete now: header count and date, the end-of-file marker
// after appends, and the system's buffers. A process that ends abruptly afterwards leaves
// a table that holds every record written so far.
bool CommitDbf(TableDescriptor& table);
// For code that changes the file's length or bytes past the record functions (Pack);
// collected writes must have reached the file before (FlushFile, EndCollectingDbfWrites).
void DiscardReadAhead(TableDescriptor& table);
// Starts collecting record writes in memory (exclusive use only), and ends one change of
// the table: what was collected reaches the file and, after appends, the end-of-file
// marker and the header count, so that a process killed afterwards keeps every record
// that was reported written. A table not collecting is completed all the same.
void CollectDbfWrites(TableDescriptor& table);
bool EndCollectingDbfWrites(TableDescriptor& table);
bool CloseDbf(TableDescriptor& table);

} // namespace xbase
