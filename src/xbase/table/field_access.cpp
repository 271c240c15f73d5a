// Field metadata and typed access to the field buffer of the current area.

#include <algorithm>

#include "xbase/base/dates.h"
#include "xbase/table/field_slot.h"
#include "xbase/base/text.h"
#include "xbase/base/numbers.h"
#include "xbase/base/real48.h"
#include "xbase/base/record_number.h"
#include "xbase/table/table_support.h"

namespace xbase {

namespace {

// The current area and the field, or no field after reporting 215 or 220.
struct FieldRef {
    // Null only in the empty FieldRef of a failed lookup; info points into area->table.fields and
    // index is its 0-based position there.
    WorkArea* area = nullptr;
    const FieldInfo* info = nullptr;
    std::size_t index = 0;
    // A failed lookup returns a default FieldRef, so callers test it with this before touching
    // area or info.
    explicit operator bool() const { return info != nullptr; }
};

// Out of line, so that the texts of the report cost the lookups that succeed nothing.
FieldRef ReportInvalidFieldNumber(const char* operation, int n)
{
    // Reports the operation and the number exactly as passed, then hands back the empty FieldRef
    // that LookUpField returns as its failure.
    ReportError(errc::kInvalidParameter, std::string("Ungültige Feldnr. [") + operation + "(" + std::to_string(n) + ")]");
    return {};
}

// Maps a 1-based field number to the current area's field. For example, n = 3 on a five-field
// table gives index 2, while n = 0 or n = 6 is reported. A lookup with no open area returns empty
// without a field-number report.
FieldRef LookUpField(const char* operation, int n)
{
    WorkArea* area = OpenAreaFor(operation);
    if (area == nullptr)
        return {};
    // The buffer test matters because ValueSlot and NewValueSlot index area->buffer() without
    // checking it.
    if (n < 1 || n > static_cast<int>(area->table.fields.size()) || area->buffer() == nullptr)
        return ReportInvalidFieldNumber(operation, n);
    const auto index = static_cast<std::size_t>(n - 1);
    return {area, &area->table.fields[index], index};
}

// The field's slot holding the current record's value.
std::uint8_t* ValueSlot(const FieldRef& field) { return DecodedSlot(*field.area, field.index); }

// The field's slot about to receive a new value in full.
std::uint8_t* NewValueSlot(const FieldRef& field) { return AssignedSlot(*field.area, field.index); }

bool IsTrueText(std::string_view text)
{
    // Only the first non-blank character counts, in either case. For example, " yes" and "T" are
    // true, and "", "  " and "N" are false.
    text = TrimBlanks(text);
    return !text.empty() && std::string_view("TtYy").find(text[0]) != std::string_view::npos;
}

// SlotNumber decodes the slot on demand; text, date and logical fields give 0.
double FieldNumber(const FieldRef& field) { return SlotNumber(*field.area, field.index); }

std::string NumberDisplayText(const FieldRef& field)
{
    // The field's own width and decimals shape the text; afterwards any '.' becomes the configured
    // separator, so with ',' a value 12.5 shows its decimal point as ','.
    std::string text = FormatRecordNumber(FieldNumber(field), field.info->length, field.info->decimals);
    if (DecimalSeparator() != '.')
        std::replace(text.begin(), text.end(), '.', DecimalSeparator());
    return text;
}

// The caller reads the slots' bytes from now on, whenever it likes.
void HandBufferToCaller(WorkArea& area)
{
    // The flag is set before decoding. From then on, DecodeRecord decodes every slot after each
    // read, and SlotNumber stops trusting the decimal cached while decoding, because the caller
    // may read or write slot bytes directly.
    area.callerHoldsBuffer = true;
    DecodeWholeRecord(area);
}

std::string MemoDisplayText(std::int32_t block)
{
    // Block 0 means no memo; a positive block shows "MEMO" and a negative one "BLOB".
    if (block == 0)
        return "none";
    return block > 0 ? "MEMO" : "BLOB";
}

} // namespace

int FieldCount()
{
    const WorkArea* area = OpenAreaFor("FieldCount");
    // 0 when no area is open.
    return area ? static_cast<int>(area->table.fields.size()) : 0;
}

std::string Field(int n)
{
    const FieldRef field = LookUpField("Field", n);
    return field ? field.info->name : std::string();
}

// Compares names case-insensitively with blanks trimmed on both sides and returns the 1-based
// number of the first match. For example, " name " finds a field stored as "NAME" at index 1 and
// returns 2. Returns 0 when nothing matches, without the report that LookUpField makes for a bad
// number.
int FieldNo(std::string_view name)
{
    const WorkArea* area = OpenAreaFor("FieldNo");
    if (area == nullptr)
        return 0;
    name = TrimBlanks(name);
    for (std::size_t i = 0; i < area->table.fields.size(); ++i)
        if (SameNameIgnoringCase(TrimBlanks(area->table.fields[i].name), name))
            return static_cast<int>(i + 1);
    return 0;
}

char FieldType(int n)
{
    const FieldRef field = LookUpField("FieldType", n);
    // '\0' stands for a failed lookup.
    return field ? field.info->type : '\0';
}

int FieldLen(int n)
{
    const FieldRef field = LookUpField("FieldLen", n);
    return field ? field.info->length : 0;
}

int FieldDec(int n)
{
    const FieldRef field = LookUpField("FieldDec", n);
    return field ? field.info->decimals : 0;
}

// n = 0 hands out the whole field buffer, whose byte 0 is the deletion flag. Any valid n hands out
// that field's slot. Either way the caller holds the buffer from then on, and every slot has been
// decoded.
std::uint8_t* FieldAddress(int n)
{
    if (n == 0) {
        WorkArea* area = OpenAreaFor("FieldAddress");
        if (area == nullptr)
            return nullptr;
        HandBufferToCaller(*area);
        return area->buffer();
    }
    const FieldRef field = LookUpField("FieldAddress", n);
    if (!field)
        return nullptr;
    HandBufferToCaller(*field.area);
    return ValueSlot(field);
}

std::string SField(int n)
{
    const FieldRef field = LookUpField("SField", n);
    if (!field)
        return {};
    // Display text by slot kind: text and date slots as stored, numbers formatted to the field
    // width, logicals as the configured true or false character, memos as their block marker.
    switch (SlotKindOf(*field.info)) {
    case SlotKind::Text: return LoadText(ValueSlot(field), field.info->length);
    case SlotKind::Date: return LoadText(ValueSlot(field), kDateSlotText);
    case SlotKind::Real:
    case SlotKind::Integer: return NumberDisplayText(field);
    case SlotKind::Logical: return std::string(1, ValueSlot(field)[0] ? tableSettings().trueChar : tableSettings().falseChar);
    case SlotKind::Memo: return MemoDisplayText(LoadInteger(ValueSlot(field)));
    }
    return {};
}

bool Deleted()
{
    WorkArea* area = OpenAreaFor("Deleted");
    // Byte 0 of the field buffer is the deletion flag; false when no area is open or there is no
    // buffer.
    return area != nullptr && area->buffer() != nullptr && area->buffer()[0] != 0;
}

std::string GetFieldText(int n)
{
    const FieldRef field = LookUpField("GetFieldText", n);
    if (!field)
        return {};
    // Text and date slots come back as stored; every other kind uses SField's display text.
    switch (SlotKindOf(*field.info)) {
    case SlotKind::Text: return LoadText(ValueSlot(field), field.info->length);
    case SlotKind::Date: return LoadText(ValueSlot(field), kDateSlotText);
    default: return SField(n);
    }
}

void SetFieldText(int n, std::string_view text)
{
    const FieldRef field = LookUpField("SetFieldText", n);
    if (!field)
        return;
    switch (SlotKindOf(*field.info)) {
    case SlotKind::Text: {
        // Cut to the field length, then padded with blanks: "AB" into a C(4) field becomes "AB  ",
        // and "ABCDEF" becomes "ABCD".
        std::string padded(text.substr(0, field.info->length));
        padded.resize(field.info->length, ' ');
        StoreText(NewValueSlot(field), padded, field.info->length);
        break;
    }
    case SlotKind::Date:
        // The date text is stored as given, cut at kDateSlotText characters; nothing here checks
        // its form.
        StoreText(NewValueSlot(field), text, kDateSlotText);
        break;
    case SlotKind::Logical:
        NewValueSlot(field)[0] = IsTrueText(text) ? 1 : 0;
        break;
    default:
        // Numeric and memo fields convert the text and go through SetFieldNumber, which looks
        // field n up again.
        SetFieldNumber(n, RecordTextToNumber(text));
        break;
    }
}

double GetFieldNumber(int n)
{
    const FieldRef field = LookUpField("GetFieldNumber", n);
    // 0 on a failed lookup, the same as a stored zero.
    return field ? FieldNumber(field) : 0;
}

void SetFieldNumber(int n, double value)
{
    const FieldRef field = LookUpField("SetFieldNumber", n);
    if (!field)
        return;
    // N and F fields with decimals take the 6-byte real, integer and memo kinds take a 32-bit
    // integer, and text, date and logical fields ignore the call without a report.
    switch (SlotKindOf(*field.info)) {
    case SlotKind::Real:
        DoubleToReal48(value, NewValueSlot(field));
        break;
    case SlotKind::Integer:
    case SlotKind::Memo:
        StoreInteger(NewValueSlot(field), ToFieldInteger(value));
        break;
    default:
        break;
    }
}

bool GetFieldLogical(int n)
{
    const FieldRef field = LookUpField("GetFieldLogical", n);
    // False for a failed lookup, for a field that is not logical, or for a stored false.
    return field && SlotKindOf(*field.info) == SlotKind::Logical && ValueSlot(field)[0] != 0;
}

void SetFieldLogical(int n, bool value)
{
    const FieldRef field = LookUpField("SetFieldLogical", n);
    // Any other field kind is left as it was, without a report.
    if (field && SlotKindOf(*field.info) == SlotKind::Logical)
        NewValueSlot(field)[0] = value ? 1 : 0;
}

} // namespace xbase
