#pragma once
// Key bytes as they are stored in an NDX file and the order in which they are compared.
// Character keys: unsigned byte order. Numeric and date keys: little-endian IEEE doubles
// compared by value.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace xbase {

// How one index turns texts and numbers into stored keys.
struct KeyFormat {
    char typeLetter = 'C';     // C, D, F or N
    int keyLength = 0;
    bool fromCallback = false;
    bool descending = false;   // callback indexes only
    bool soundex = false;      // callback indexes only

    bool isCharacter() const { return typeLetter == 'C'; }
};

// Lower case, umlauts spelled out ("ae", "oe", "ue", "ss"), cut back to the input length.
std::string NormalizeCharKey(std::string_view text);
std::string SoundexCode(std::string_view text);
std::string EncodeNumberKey(double value);
double DecodeNumberKey(const std::uint8_t* key);

// <0, 0, >0 like memcmp: unsigned byte order, eight bytes at a time. A search compares
// the sought key with a few stored keys on every level of the tree, and for keys of a
// dozen bytes a call into the C library costs more than the comparison itself.
inline int CompareKeyBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                x = __builtin_bswap64(x);
                y = __builtin_bswap64(y);
            }
            return x < y ? -1 : 1;
        }
    }
    for (; i < length; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// <0, 0, >0 like memcmp, for two stored keys of the format. A NaN, which only an index of
// another program can hold (ours refuse such keys), sorts before every number, where a sort
// of the stored bit patterns puts the NaN a failed computation gives, and equals only
// another NaN: a search for a number never stops on it.
int CompareKeys(const KeyFormat& format, const std::uint8_t* a, const std::uint8_t* b);
// Compares only the first prefixLength bytes of a character key (the whole key otherwise).
bool KeyStartsWith(const KeyFormat& format, const std::uint8_t* stored, const std::string& search,
                   int prefixLength);

// A character key from an expression result or a callback, ready to store or to search.
std::string MakeCharacterKey(const KeyFormat& format, std::string_view raw);

} // namespace xbase
