#pragma once
// Work areas and the procedural table operations. Every operation works on the current
// work area; the component selects its own area before each call.
//
// Field buffer (typed copy of the current record): byte 0 the deletion flag, then per field
//   C  length byte + up to length characters (code page of the file)     length + 1
//   D  length byte + date text of the current date form (<= 10)          11
//   N/F with decimals: 6-byte real                                       6
//   N/F without decimals: signed 32-bit integer                          4
//   L  boolean byte                                                      1
//   M  signed 32-bit memo block number                                   4

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf/dbf.h"

namespace xbase {

struct CompiledExpr;

constexpr int kWorkAreaCount = 33;

// What an area holds locked: the whole file (for appending) or single records.
enum class LockState : std::uint8_t { None, File, Records };

struct WorkArea {
    TableDescriptor table;
    std::string alias;
    bool exclusive = false;
    std::vector<std::uint8_t> fieldBuffer;           // unused while callerBuffer is set
    std::uint8_t* callerBuffer = nullptr;            // field buffer handed to USE
    std::size_t fieldBufferSize = 0;
    std::vector<std::uint16_t> fieldBufferOffsets;   // per field (index 0 = field 1)
    std::vector<std::uint8_t> swapBuffer;
    // A move only reads the record's bytes; a field enters its slot when first asked for. A
    // slot holds its field's value while its mark equals recordMark, so that reading a
    // record costs one increment however many fields the table has.
    std::vector<std::uint64_t> slotMarks;            // per field, like fieldBufferOffsets
    // A slot was given a value since the record was read while its mark here equals
    // recordMark; only such slots can differ from the stored bytes when the record is
    // rewritten, unless the caller holds the buffer.
    std::vector<std::uint64_t> assignedMarks;        // per field, like fieldBufferOffsets
    std::uint64_t recordMark = 1;
    // Per field with a 6-byte real: the decimal its slot stands for when decoding told it,
    // NaN otherwise, so that reading an amount needs no search for its shortest decimal.
    std::vector<double> slotDecimals;
    // The caller reads the buffer's bytes itself (its own buffer given to USE, or an address
    // from FieldAddress), at any time: every read then fills every slot at once.
    bool callerHoldsBuffer = false;
    CompiledExpr* filterExpr = nullptr;
    std::function<bool()> filterCallback;
    CompiledExpr* whileExpr = nullptr;
    std::function<bool()> whileCallback;
    std::function<void()> afterMove;
    LockState lockState = LockState::None;
    std::vector<std::int32_t> lockedRecords;

    bool isOpen() const { return table.isOpen(); }
    std::uint8_t* buffer() { return callerBuffer ? callerBuffer : fieldBuffer.empty() ? nullptr : fieldBuffer.data(); }
};

// Process-wide switches of the table layer.
struct TableSettings {
    bool hideDeleted = false;
    bool lockingEnabled = true;
    int lockRetries = 0;
    std::function<bool()> lockFailed;
    bool indexMaintenance = true;
    int maxRecordLocks = 0;                          // 0 = no limit
    char trueChar = 'Y';
    char falseChar = 'N';
    ShareMode sharedMode = ShareMode::Shared;
};
TableSettings& tableSettings();

// Work areas --------------------------------------------------------------------------
bool Select(int n);                // 1..33; 0 = first empty area
int CurrentAreaNumber();
WorkArea& CurrentArea();
WorkArea& Area(int n);             // 1..33
int FindAreaByAlias(std::string_view alias);   // 0 when none
bool USE(std::string_view command, void* buffer = nullptr, std::size_t size = 0);
void CloseArea();                  // closes the table of the current area, if any
void CloseAllAreas();

// Positioning -------------------------------------------------------------------------
bool GoTop();
bool GoBottom();
bool SKIP(std::int32_t n = 1);
bool GO(std::int32_t n);
bool dBOF();
bool dEOF();
std::int32_t RecNo();
std::int32_t RecCount();
int RecSize();

// Record changes ----------------------------------------------------------------------
bool Append();
bool Replace();
bool DeleteRec();
bool RecallRec();
bool Pack();
// Writes what the header owes (count, date, end-of-file marker) and hands the table's bytes
// to the system: the end of a command, after which a killed process loses nothing.
bool Commit();
void ClearRecord();
bool Deleted();                    // deletion flag of the field buffer

// Filter and while condition ----------------------------------------------------------
bool Set_Filter_To(std::string_view expression);
void SetFilterCallback(std::function<bool()> callback);
bool IsFilterOn();
bool Set_While_To(std::string_view expression);
void SetWhileCallback(std::function<bool()> callback);
bool IsWhileOn();
void SetAfterMoveCallback(std::function<void()> callback);
// Whether the area's current record shows: not deleted while deleted records are hidden,
// and within the filter. Every walk over the records, in any order, steps over the rest.
bool RecordVisible(WorkArea& area);

// Field metadata and values (field numbers 1-based) -----------------------------------
int FieldCount();
std::string Field(int n);
int FieldNo(std::string_view name);
char FieldType(int n);
int FieldLen(int n);
int FieldDec(int n);
std::uint8_t* FieldAddress(int n); // 0 = deletion flag
std::string SField(int n);         // display text, code page of the file
// The code page the current area's table keeps its text and field names in; text is
// converted with it on the way to and from UTF-8, never inside the engine, whose fields,
// expressions and index keys work on the stored bytes.
CodePage TableCodePage();

// Size of the field buffer for a table's fields.
std::size_t FieldBufferSize(const std::vector<FieldInfo>& fields);

// Typed access to the field buffer of the current area (no type checks beyond the
// field number; the component adds the kind checks).
std::string GetFieldText(int n);           // C: full width; D: the date text
void SetFieldText(int n, std::string_view text);   // C cut/padded; D date text
double GetFieldNumber(int n);              // N/F (either form), M block
void SetFieldNumber(int n, double value);
bool GetFieldLogical(int n);
void SetFieldLogical(int n, bool value);

// Record <-> field buffer, used after every read and before every write. After
// DecodeRecord the buffer stands for the record image just read: the deletion flag at once,
// each field when it is first asked for.
void DecodeRecord(WorkArea& area);
// Every field of the record in its slot, for code that copies or keeps the whole buffer.
void DecodeWholeRecord(WorkArea& area);
// After the whole buffer was written from elsewhere (a saved record put back), every slot
// holds an assigned value that no later look at the record may overwrite.
void MarkFieldBufferAssigned(WorkArea& area);
void EncodeRecord(WorkArea& area);
// For a rewrite of a record that was read: a field whose slot still holds what its stored
// bytes decode to keeps those bytes, so that values the typed buffer cannot hold exactly
// (wide numbers, "?" logicals, a foreign program's padding) survive a change of another field.
void EncodeChangedFields(WorkArea& area);

// Locks -------------------------------------------------------------------------------
bool ALock();
bool RLock();
bool UnlockRec(std::int32_t n);
bool Unlock();
bool IsLocked(std::int32_t n);
// Whether lock requests of this area reach the system: only for a table opened for sharing
// while locking is on; otherwise every lock is granted at once.
bool LocksTakeEffect(const WorkArea& area);

} // namespace xbase
