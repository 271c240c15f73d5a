#pragma once
// The 6-byte real of the field buffer: byte 0 biased exponent (bias 129, 0 = zero),
// bytes 1..5 the mantissa below a hidden leading 1, least significant first, sign in
// bit 7 of byte 5.

#include <cstdint>

namespace xbase {

double Real48ToDouble(const std::uint8_t* bytes);
// The shortest decimal that converts to the same six bytes: 2.675 comes back as 2.675,
// not as 2.67499999999927, so that it rounds to 2.68 as it was entered.
double Real48ToDecimal(const std::uint8_t* bytes);
void DoubleToReal48(double value, std::uint8_t* bytes);
// The same bytes as DoubleToReal48 gives for the integer, magnitude below 2^53, without
// going through a double.
void IntegerToReal48(std::uint64_t magnitude, bool negative, std::uint8_t* bytes);

} // namespace xbase
