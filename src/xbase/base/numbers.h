#pragma once
// Numbers to text and back, with the engine's decimal separator.

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// Right-aligned in width characters with the given decimals; a wider result is not cut.
std::string NumberToText(double value, int width, int decimals);
std::string IntToText(long value, int width);
// Inverse of NumberToText for texts in the engine's current form; empty text is 0.
double TextToNumber(std::string_view text);
// A number as a record holds it: blanks around, "." as decimal point whatever the engine's
// form; an empty, "*"-filled or otherwise unreadable field is 0.
double RecordTextToNumber(std::string_view text);
// The same number straight into a 6-byte real, the bytes DoubleToReal48(RecordTextToNumber
// (text)) gives. Returns the decimal those bytes stand for, the value Real48ToDecimal finds
// for them, when the text tells it (a plain number of at most 11 significant digits);
// otherwise NaN.
double RecordTextToReal48(std::string_view text, std::uint8_t* bytes);
// The field integer of the same text, ToFieldInteger(RecordTextToNumber(text)), without a
// double for the plain whole numbers records mostly hold.
std::int32_t RecordTextToFieldInteger(std::string_view text);

// Half away from zero: 0 for 0, otherwise trunc(x + 0.5 * sign(x)).
long RoundHalfAway(double x);
// value rounded half away from zero to the given decimals, as stored in a record.
double RoundToDecimals(double value, int decimals);

} // namespace xbase
