#include "xbase/base/real48.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace xbase {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << kFractionBits;
constexpr std::uint8_t kSignBit = 0x80;
// A 40-bit mantissa never needs more digits to be told apart from its neighbours.
constexpr int kMaxDecimalDigits = 14;

void StoreFraction(std::uint64_t fraction, std::uint8_t* bytes)
{
    for (int i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
}

void StoreLargest(bool negative, std::uint8_t* bytes)
{
    bytes[0] = 0xFF;
    StoreFraction(kFractionLimit - 1, bytes);
    if (negative)
        bytes[5] |= kSignBit;
}

void StoreNormal(int exponent, std::uint64_t fraction, bool negative, std::uint8_t* bytes)
{
    if (fraction == kFractionLimit) {   // rounding carried into the hidden bit
        fraction = 0;
        ++exponent;
    }
    if (exponent > 0xFF) {
        StoreLargest(negative, bytes);
        return;
    }
    bytes[0] = static_cast<std::uint8_t>(exponent);
    StoreFraction(fraction, bytes);
    if (negative)
        bytes[5] |= kSignBit;
}

} // namespace

double Real48ToDouble(const std::uint8_t* bytes)
{
    if (bytes[0] == 0)
        return 0.0;
    std::uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[i];
    const double mantissa = 1.0 + static_cast<double>(fraction) / static_cast<double>(kFractionLimit);
    const double magnitude = std::ldexp(mantissa, bytes[0] - kExponentBias);
    return (bytes[5] & kSignBit) ? -magnitude : magnitude;
}

// The shortest decimal that the same six bytes stand for.
double Real48ToDecimal(const std::uint8_t* bytes)
{
    const double value = Real48ToDouble(bytes);
    for (int digits = 1; digits <= kMaxDecimalDigits; ++digits) {
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
        double decimal = value;
        std::from_chars(text, written.ptr, decimal, std::chars_format::scientific);
        std::uint8_t again[6];
        DoubleToReal48(decimal, again);
        if (std::memcmp(again, bytes, sizeof again) == 0)
            return decimal;
    }
    return value;
}

void DoubleToReal48(double value, std::uint8_t* bytes)
{
    std::memset(bytes, 0, 6);
    if (value == 0.0 || std::isnan(value))
        return;
    const bool negative = value < 0;
    if (std::isinf(value)) {
        StoreLargest(negative, bytes);
        return;
    }
    int binaryExponent = 0;
    // |value| = m * 2^binaryExponent with m in [0.5, 1), so the hidden 1 sits at 2m.
    const double m = std::frexp(std::fabs(value), &binaryExponent);
    const int exponent = binaryExponent - 1 + kExponentBias;
    const auto fraction = static_cast<std::uint64_t>(std::llround((2.0 * m - 1.0) * static_cast<double>(kFractionLimit)));
    if (exponent + (fraction == kFractionLimit ? 1 : 0) < 1)
        return;                         // below the smallest magnitude: zero
    StoreNormal(exponent, fraction, negative, bytes);
}

// The bits below the leading 1 are the fraction; those past the 39 kept are rounded half
// away from zero, as llround does in DoubleToReal48.
void IntegerToReal48(std::uint64_t magnitude, bool negative, std::uint8_t* bytes)
{
    std::memset(bytes, 0, 6);
    if (magnitude == 0)
        return;
    const int top = std::bit_width(magnitude) - 1;
    const std::uint64_t below = magnitude - (std::uint64_t{1} << top);
    std::uint64_t fraction = 0;
    if (top <= kFractionBits) {
        fraction = below << (kFractionBits - top);
    } else {
        const int dropped = top - kFractionBits;
        fraction = (below + (std::uint64_t{1} << (dropped - 1))) >> dropped;
    }
    StoreNormal(top + kExponentBias, fraction, negative, bytes);
}

} // namespace xbase
