#pragma once
// Numbers as they stand in records: right-aligned fixed-point text with a point, rounded
// half away from zero, and the field filled with '*' when the text does not fit.

#include <cstdint>
#include <string>

namespace xbase {

std::string FormatRecordNumber(double value, int width, int decimals);
// The record text of a 6-byte real: the text FormatRecordNumber gives for the shortest
// decimal the bytes stand for (Real48ToDecimal), found without that search whenever the
// real lies clearly away from a rounding tie of the field's decimals.
std::string FormatReal48(const std::uint8_t* bytes, int width, int decimals);
// The value as the 32-bit integer of a field without decimals, rounded half away.
std::int32_t ToFieldInteger(double value);

} // namespace xbase
