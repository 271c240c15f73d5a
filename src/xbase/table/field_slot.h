#pragma once
// The typed slot a field occupies in the field buffer, and reading and writing its
// 32-bit integers and reals.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "xbase/dbf/dbf.h"

namespace xbase {

struct WorkArea;

enum class SlotKind { Text, Date, Real, Integer, Logical, Memo };

constexpr std::size_t kDateSlotText = 10;
constexpr std::size_t kMaxSlotSize = 256;   // a C field of 255 characters and its length byte

// Asked on every field read, so it lives here where the compiler sees it.
inline SlotKind SlotKindOf(const FieldInfo& field)
{
    switch (field.type) {
    case 'D': return SlotKind::Date;
    case 'N':
    case 'F': return field.decimals > 0 ? SlotKind::Real : SlotKind::Integer;
    case 'L': return SlotKind::Logical;
    case 'M': return SlotKind::Memo;
    default: return SlotKind::Text;
    }
}

std::size_t SlotSize(const FieldInfo& field);

// Offsets of the fields and the buffer itself (unless the caller gave one).
void LayOutFieldBuffer(WorkArea& area);

// Field index's slot (0-based) holding the field's value of the current record, decoded
// now unless it was already; for reading a field or changing part of it.
std::uint8_t* DecodedSlot(WorkArea& area, std::size_t index);
// Field index's slot for a value that replaces all of it: no decode, and from now on the
// slot holds an assigned value.
std::uint8_t* AssignedSlot(WorkArea& area, std::size_t index);
// The number a field's slot holds: the 6-byte real's shortest decimal, or the integer.
double SlotNumber(WorkArea& area, std::size_t index);

// Inline: a field read stores its integer and loads it straight back.
inline std::int32_t LoadInteger(const std::uint8_t* slot)
{
    std::int32_t value = 0;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

inline void StoreInteger(std::uint8_t* slot, std::int32_t value) { std::memcpy(slot, &value, sizeof value); }

// Length-prefixed texts; the length byte never claims more than capacity characters.
std::string LoadText(const std::uint8_t* slot, std::size_t capacity);
// The slot's text where it stands, for a look that keeps no copy.
std::string_view SlotText(const std::uint8_t* slot, std::size_t capacity);
void StoreText(std::uint8_t* slot, std::string_view text, std::size_t capacity);

} // namespace xbase
