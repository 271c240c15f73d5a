// Record image <-> field buffer. Runs after every read and before every write, so the
// field buffer always holds the typed values of the record image.

#include <algorithm>
#include <array>
#include <cstring>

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

void DecodeField(const TableDescriptor& table, const FieldInfo& field, std::uint8_t* slot)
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
        DoubleToReal48(RecordTextToNumber(bytes), slot);
        break;
    case SlotKind::Integer:
    case SlotKind::Memo:
        StoreInteger(slot, ToFieldInteger(RecordTextToNumber(bytes)));
        break;
    case SlotKind::Logical:
        slot[0] = !bytes.empty() && IsTrueLetter(bytes[0]);
        break;
    }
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
    case SlotKind::Real: return FormatRecordNumber(Real48ToDecimal(slot), field.length, field.decimals);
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
    case SlotKind::Text: return LoadText(slot, field.length) == LoadText(decoded.data(), field.length);
    case SlotKind::Date: return LoadText(slot, kDateSlotText) == LoadText(decoded.data(), kDateSlotText);
    case SlotKind::Logical: return (slot[0] != 0) == (decoded[0] != 0);
    default: return std::memcmp(slot, decoded.data(), SlotSize(field)) == 0;
    }
}

enum class EncodedFields { All, Changed };

void EncodeFields(WorkArea& area, EncodedFields which)
{
    TableDescriptor& table = area.table;
    const std::uint8_t* buffer = area.buffer();
    if (buffer == nullptr || table.record.empty())
        return;
    table.record[0] = buffer[0] ? kDeletedMark : ' ';
    for (std::size_t i = 0; i < table.fields.size() && i < area.fieldBufferOffsets.size(); ++i) {
        const FieldInfo& field = table.fields[i];
        const std::uint8_t* slot = buffer + area.fieldBufferOffsets[i];
        if (which == EncodedFields::All || !SlotHoldsStoredValue(table, field, slot))
            PutFieldBytes(table, field, EncodeField(field, slot));
    }
}

} // namespace

void DecodeRecord(WorkArea& area)
{
    TableDescriptor& table = area.table;
    std::uint8_t* buffer = area.buffer();
    if (buffer == nullptr)
        return;
    buffer[0] = !table.record.empty() && table.record[0] == kDeletedMark;
    for (std::size_t i = 0; i < table.fields.size() && i < area.fieldBufferOffsets.size(); ++i)
        DecodeField(table, table.fields[i], buffer + area.fieldBufferOffsets[i]);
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
    for (std::size_t i = 0; i < area.table.fields.size() && i < area.fieldBufferOffsets.size(); ++i)
        ClearField(area.table.fields[i], buffer + area.fieldBufferOffsets[i]);
}

void ClearRecord()
{
    if (WorkArea* area = OpenAreaFor("ClearRecord"))
        ClearFieldBuffer(*area);
}

} // namespace xbase
