#pragma once
// Small conversions shared by the operators and functions of the evaluator. None of them
// allocates: they run for every record of an index build.

#include <cstddef>

namespace xbase {

// Out-of-range and non-finite values become the nearest limit (NaN becomes 0), so that
// no conversion of a wild number is undefined.
long ClampToLong(double value, long lowest, long highest);

// Leading blanks skipped, then an optional sign, digits and one decimal point; whatever
// follows is ignored. No digits at all is 0.
double ParseNumberPrefix(const char* text, std::size_t length);

// Halves away from zero; decimals may be negative (tens, hundreds, ...).
double RoundHalfAway(double value, int decimals);

// Right-aligned with "." as decimal point; wider than width gives width "*" characters.
// Writes into out (room for width characters) and returns the length.
std::size_t FormatStr(double value, int width, int decimals, char* out);

// Reports error 358 and returns the stand-in quotient the evaluation goes on with.
double DivisionByZero();

} // namespace xbase
