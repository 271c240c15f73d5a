/*
 * Checks DoubleToReal48 and Real48ToDouble: the six bytes of known values, round trips within a
 * relative error of 2^-40 with the sign kept, and what comes back for values too small, too large
 * or not a number.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "xbase/base/real48.h"

using namespace xbase;

namespace {

// Returns the six bytes by value, so each expectation compares a whole array.
std::array<std::uint8_t, 6> Encode(double value)
{
    std::array<std::uint8_t, 6> bytes{};
    DoubleToReal48(value, bytes.data());
    return bytes;
}

} // namespace

TEST(Real48, KnownValuesHaveTheirBytes)
{
    EXPECT_EQ(Encode(0.0), (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Encode(1.0), (std::array<std::uint8_t, 6>{129, 0, 0, 0, 0, 0}));
    // Byte 0 grows by one per power of two, 129 for 1.0 and 130 for 2.0, and the sign is the top
    // bit of byte 5.
    EXPECT_EQ(Encode(-2.0), (std::array<std::uint8_t, 6>{130, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Encode(0.75), (std::array<std::uint8_t, 6>{128, 0, 0, 0, 0, 0x40}));
    // 234.5 = 1.11010101b * 2^7: the fraction bits 1101010 fill byte 5, the last 1 tops byte 4.
    EXPECT_EQ(Encode(234.5), (std::array<std::uint8_t, 6>{136, 0, 0, 0, 0x80, 0x6A}));
}

TEST(Real48, ValuesSurviveTheRoundTripWithinTheFortyBitMantissa)
{
    for (const double value : {1.0, -1.0, 0.1, 234.5, -12345.67, 3.14159265358979, 1e-30, 9.87654321e25,
                               99999999.99, -0.005}) {
        const auto bytes = Encode(value);
        const double back = Real48ToDouble(bytes.data());
        EXPECT_NEAR(back, value, std::fabs(value) * std::ldexp(1.0, -40)) << value;
        EXPECT_EQ(back < 0, value < 0) << value;
    }
}

TEST(Real48, OutOfRangeValuesSaturateOrVanish)
{
    // 1e-45 and NaN come back as 0; 1e300 saturates between 1.7e38 and 1.8e38, and minus infinity
    // gives its negative.
    EXPECT_EQ(Real48ToDouble(Encode(1e-45).data()), 0.0);
    EXPECT_EQ(Real48ToDouble(Encode(std::nan("")).data()), 0.0);
    const double largest = Real48ToDouble(Encode(1e300).data());
    EXPECT_GT(largest, 1.7e38);
    EXPECT_LT(largest, 1.8e38);
    EXPECT_EQ(Real48ToDouble(Encode(-INFINITY).data()), -largest);
}
