/*
 * Lays out a work area's field buffer and reads and writes its length-prefixed text slots.
 * SlotSize gives the byte count for each field kind. LayOutFieldBuffer places the slots one after
 * another behind a single leading byte, records each offset, resets the per-slot marks and
 * decimals, and zeroes either the caller's buffer or an owned one. Text slots hold a length byte
 * followed by the characters, and the text helpers clamp that length to the capacity they are
 * given.
 */
#include "xbase/table/field_slot.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "xbase/table/table.h"

namespace xbase {

std::size_t SlotSize(const FieldInfo& field)
{
    switch (SlotKindOf(field)) {
    // One length byte plus up to length characters, so a C(10) field takes 11 bytes.
    case SlotKind::Text: return std::size_t{field.length} + 1;
    case SlotKind::Date: return kDateSlotText + 1;
    case SlotKind::Real: return 6;
    case SlotKind::Logical: return 1;
    case SlotKind::Integer:
    case SlotKind::Memo: return 4;
    }
    return 0;
}

std::size_t FieldBufferSize(const std::vector<FieldInfo>& fields)
{
    // Starts at 1 for the leading byte that holds the deletion flag, so a table with one C(10) and
    // one L field needs 1 + 11 + 1 = 13 bytes.
    std::size_t size = 1;
    for (const FieldInfo& field : fields)
        size += SlotSize(field);
    return size;
}

void LayOutFieldBuffer(WorkArea& area)
{
    area.fieldBufferOffsets.clear();
    std::size_t offset = 1;
    for (const FieldInfo& field : area.table.fields) {
        area.fieldBufferOffsets.push_back(static_cast<std::uint16_t>(offset));
        offset += SlotSize(field);
    }
    area.fieldBufferSize = offset;
    // The zeroed slots count as assigned until the first record is read.
    area.slotMarks.assign(area.fieldBufferOffsets.size(), area.recordMark);
    area.assignedMarks.assign(area.fieldBufferOffsets.size(), area.recordMark);
    area.slotDecimals.assign(area.fieldBufferOffsets.size(), std::numeric_limits<double>::quiet_NaN());
    // A buffer supplied by the caller counts as held from the start, so every record read decodes
    // all slots into it.
    area.callerHoldsBuffer = area.callerBuffer != nullptr;
    if (area.callerBuffer == nullptr)
        area.fieldBuffer.assign(offset, 0);
    else
        std::memset(area.callerBuffer, 0, offset);
    area.swapBuffer.assign(offset, 0);
}

std::string LoadText(const std::uint8_t* slot, std::size_t capacity)
{
    return std::string(SlotText(slot, capacity));
}

std::string_view SlotText(const std::uint8_t* slot, std::size_t capacity)
{
    // The stored length byte is trusted only up to capacity.
    const std::size_t length = std::min<std::size_t>(slot[0], capacity);
    return {reinterpret_cast<const char*>(slot + 1), length};
}

void StoreText(std::uint8_t* slot, std::string_view text, std::size_t capacity)
{
    const std::size_t length = std::min(text.size(), capacity);
    slot[0] = static_cast<std::uint8_t>(length);
    std::memcpy(slot + 1, text.data(), length);
}

} // namespace xbase
