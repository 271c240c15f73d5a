// Record image <-> field buffer. Every read marks the slots as out of date and each field
// is decoded when first asked for, so that a walk over the records pays only for the fields
// it looks at; before every write the slots go back into the record image.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "xbase/base/dates.h"
#include "xbase/table/field_slot.h"
#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

constexpr std::uint8_t kDeletedMark = '*';
constexpr std::size_t kStoredDateLength = 8;

// The field's bytes in the record image, never reaching past it even when a foreign
// header claims a record shorter than its fields.
std::string_view FieldBytes(const TableDescriptor& table, const FieldInfo& field)
{
    const std::size_t size = table.record.size();
    const std::size_t begin = std::min<std::size_t>(field.offset, size);
    const std::size_t length = std::min<std::size_t>(field.length, size - begin);
    return {reinterpret_cast<const char*>(table.record.data() + begin), length};
}

void PutFieldBytes(TableDescriptor& table, const FieldInfo& field, std::string_view text)
{
    const std::size_t size = table.record.size();
    const std::size_t begin = std::min<std::size_t>(field.offset, size);
    const std::size_t length = std::min<std::size_t>(field.length, size - begin);
    std::uint8_t* target = table.record.data() + begin;
    std::memset(target, ' ', length);
    std::memcpy(target, text.data(), std::min(length, text.size()));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Any blank date text, whatever separators and century form it was written with.
bool IsBlankDateText(std::string_view text) { return text.find_first_not_of(" /-.") == std::string_view::npos; }

bool IsTrueLetter(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

constexpr double kDecimalUnknown = std::numeric_limits<double>::quiet_NaN();

// Fills the slot from the stored bytes; gives the decimal a real stands for when the
// stored text tells it, NaN otherwise.
double DecodeField(const TableDescriptor& table, const FieldInfo& field, std::uint8_t* slot)
{
    const std::string_view bytes = FieldBytes(table, field);
    switch (SlotKindOf(field)) {
    case SlotKind::Text:
        StoreText(slot, bytes, field.length);
        break;
    case SlotKind::Date:
        StoreText(slot, IsBlank(bytes) ? EmptyDateText() : DtosToDateText(bytes), kDateSlotText);
        break;
    case SlotKind::Real:
        return RecordTextToReal48(bytes, slot);
    case SlotKind::Integer:
    case SlotKind::Memo:
        StoreInteger(slot, RecordTextToFieldInteger(bytes));
        break;
    case SlotKind::Logical:
        slot[0] = !bytes.empty() && IsTrueLetter(bytes[0]);
        break;
    }
    return kDecimalUnknown;
}

std::string StoredDate(std::string_view dateText)
{
    if (IsBlankDateText(dateText))
        return std::string(kStoredDateLength, ' ');
    std::string stored = DateTextToDtos(dateText);
    stored.resize(kStoredDateLength, ' ');
    return stored;
}

std::string MemoBlockText(std::int32_t block, int width)
{
    return block == 0 ? std::string() : FormatRecordNumber(block, width, 0);
}

std::string EncodeField(const FieldInfo& field, const std::uint8_t* slot)
{
    switch (SlotKindOf(field)) {
    case SlotKind::Text: return LoadText(slot, field.length);
    case SlotKind::Date: return StoredDate(LoadText(slot, kDateSlotText));
    case SlotKind::Real: return FormatReal48(slot, field.length, field.decimals);
    case SlotKind::Integer: return FormatRecordNumber(LoadInteger(slot), field.length, 0);
    case SlotKind::Logical: return slot[0] ? "T" : "F";
    case SlotKind::Memo: return MemoBlockText(LoadInteger(slot), field.length);
    }
    return {};
}

void ClearField(const FieldInfo& field, std::uint8_t* slot)
{
    std::memset(slot, 0, SlotSize(field));
    switch (SlotKindOf(field)) {
    case SlotKind::Text:
        StoreText(slot, std::string(field.length, ' '), field.length);
        break;
    case SlotKind::Date:
        StoreText(slot, EmptyDateText(), kDateSlotText);
        break;
    default:
        break;   // zero bytes are 0, the real 0, false and no memo block
    }
}

// Whether a slot still holds what the field's stored bytes decode to, so that nobody
// assigned it since the record was read.
bool SlotHoldsStoredValue(const TableDescriptor& table, const FieldInfo& field, const std::uint8_t* slot)
{
    std::array<std::uint8_t, kMaxSlotSize> decoded{};
    DecodeField(table, field, decoded.data());
    switch (SlotKindOf(field)) {
    case SlotKind::Text: return SlotText(slot, field.length) == SlotText(decoded.data(), field.length);
    case SlotKind::Date: return SlotText(slot, kDateSlotText) == SlotText(decoded.data(), kDateSlotText);
    case SlotKind::Logical: return (slot[0] != 0) == (decoded[0] != 0);
    default: return std::memcmp(slot, decoded.data(), SlotSize(field)) == 0;
    }
}

enum class EncodedFields { All, Changed };

std::size_t SlotCount(const WorkArea& area)
{
    return std::min(area.table.fields.size(), area.fieldBufferOffsets.size());
}

bool SlotCurrent(const WorkArea& area, std::size_t index) { return area.slotMarks[index] == area.recordMark; }

// A slot nobody asked for since the record was read still stands for the stored bytes, and
// so does one only read from while the engine keeps the buffer to itself, so a rewrite of
// the record keeps them as they are without decoding them again.
bool SlotUntouched(const WorkArea& area, std::size_t index)
{
    return !SlotCurrent(area, index) || (!area.callerHoldsBuffer && area.assignedMarks[index] != area.recordMark);
}

// Whether putting text into the field would leave its stored bytes as they are.
bool StoredBytesAlready(const TableDescriptor& table, const FieldInfo& field, std::string_view text)
{
    const std::string_view bytes = FieldBytes(table, field);
    const std::size_t common = std::min(bytes.size(), text.size());
    return bytes.substr(0, common) == text.substr(0, common) && IsBlank(bytes.substr(common));
}

// A slot given a value is written when that value's text differs from the stored bytes,
// unless the stored bytes decode to the very value (a stored "12.5" stays as it was). A
// recalculation gives most fields the values they hold already, and the text compare
// spares it the decoding.
void PutChangedField(TableDescriptor& table, const FieldInfo& field, const std::uint8_t* slot)
{
    const std::string text = EncodeField(field, slot);
    if (!StoredBytesAlready(table, field, text) && !SlotHoldsStoredValue(table, field, slot))
        PutFieldBytes(table, field, text);
}

void EncodeFields(WorkArea& area, EncodedFields which)
{
    TableDescriptor& table = area.table;
    const std::uint8_t* buffer = area.buffer();
    if (buffer == nullptr || table.record.empty())
        return;
    if (which == EncodedFields::All)
        DecodeWholeRecord(area);
    table.record[0] = buffer[0] ? kDeletedMark : ' ';
    for (std::size_t i = 0; i < SlotCount(area); ++i) {
        const FieldInfo& field = table.fields[i];
        const std::uint8_t* slot = buffer + area.fieldBufferOffsets[i];
        if (which == EncodedFields::All)
            PutFieldBytes(table, field, EncodeField(field, slot));
        else if (!SlotUntouched(area, i))
            PutChangedField(table, field, slot);
    }
}

} // namespace

std::uint8_t* DecodedSlot(WorkArea& area, std::size_t index)
{
    std::uint8_t* slot = area.buffer() + area.fieldBufferOffsets[index];
    if (!SlotCurrent(area, index)) {
        area.slotDecimals[index] = DecodeField(area.table, area.table.fields[index], slot);
        area.slotMarks[index] = area.recordMark;
    }
    return slot;
}

std::uint8_t* AssignedSlot(WorkArea& area, std::size_t index)
{
    area.slotMarks[index] = area.recordMark;
    area.assignedMarks[index] = area.recordMark;
    area.slotDecimals[index] = kDecimalUnknown;
    return area.buffer() + area.fieldBufferOffsets[index];
}

// A caller holding the buffer may have written a real's bytes itself, so only a buffer
// the engine keeps to itself trusts the decimal found while decoding.
double SlotNumber(WorkArea& area, std::size_t index)
{
    const std::uint8_t* slot = DecodedSlot(area, index);
    switch (SlotKindOf(area.table.fields[index])) {
    case SlotKind::Real: {
        const double decimal = area.slotDecimals[index];
        return std::isnan(decimal) || area.callerHoldsBuffer ? Real48ToDecimal(slot) : decimal;
    }
    case SlotKind::Integer:
    case SlotKind::Memo: return LoadInteger(slot);
    default: return 0;
    }
}

void DecodeRecord(WorkArea& area)
{
    std::uint8_t* buffer = area.buffer();
    if (buffer == nullptr)
        return;
    buffer[0] = !area.table.record.empty() && area.table.record[0] == kDeletedMark;
    ++area.recordMark;
    if (area.callerHoldsBuffer)
        DecodeWholeRecord(area);
}

void DecodeWholeRecord(WorkArea& area)
{
    if (area.buffer() == nullptr)
        return;
    for (std::size_t i = 0; i < SlotCount(area); ++i)
        DecodedSlot(area, i);
}

void MarkFieldBufferAssigned(WorkArea& area)
{
    std::fill(area.slotMarks.begin(), area.slotMarks.end(), area.recordMark);
    std::fill(area.assignedMarks.begin(), area.assignedMarks.end(), area.recordMark);
    std::fill(area.slotDecimals.begin(), area.slotDecimals.end(), kDecimalUnknown);
}

void EncodeRecord(WorkArea& area)
{
    EncodeFields(area, EncodedFields::All);
}

void EncodeChangedFields(WorkArea& area)
{
    EncodeFields(area, EncodedFields::Changed);
}

void ClearFieldBuffer(WorkArea& area)
{
    std::uint8_t* buffer = area.buffer();
    if (buffer == nullptr)
        return;
    buffer[0] = 0;
    for (std::size_t i = 0; i < SlotCount(area); ++i)
        ClearField(area.table.fields[i], AssignedSlot(area, i));
}

void ClearRecord()
{
    if (WorkArea* area = OpenAreaFor("ClearRecord"))
        ClearFieldBuffer(*area);
}

} // namespace xbase
