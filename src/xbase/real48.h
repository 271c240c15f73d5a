#pragma once
// The 6-byte real of the field buffer: byte 0 biased exponent (bias 129, 0 = zero),
// bytes 1..5 the mantissa below a hidden leading 1, least significant first, sign in
// bit 7 of byte 5.

#include <cstdint>

namespace xbase {

double Real48ToDouble(const std::uint8_t* bytes);
void DoubleToReal48(double value, std::uint8_t* bytes);

} // namespace xbase
