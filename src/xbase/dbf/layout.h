#pragma once
// Byte positions and little-endian fields of the dBASE III file, shared by the files
// that create, open and update tables.

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase::dbf_layout {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::uint8_t kHeaderTerminator = 0x0D;
constexpr std::uint8_t kEndOfFile = 0x1A;
constexpr std::size_t kMaxFields = 255;
constexpr std::size_t kMaxNameLength = 10;

// Header bytes of the normal form.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kYearAt = 1;
constexpr std::size_t kRecordCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;
constexpr std::size_t kStampedBytes = 8;   // version, date and record count
constexpr std::size_t kCodePageMarkAt = 29;

// Descriptor bytes.
constexpr std::size_t kTypeAt = 11;
constexpr std::size_t kLengthAt = 16;
constexpr std::size_t kDecimalsAt = 17;

// The old form with a two-byte record count.
constexpr std::size_t kOldHeaderLength = 521;
constexpr std::size_t kOldCountAt = 1;
constexpr std::size_t kOldMonthAt = 3;
constexpr std::size_t kOldRecordLengthAt = 6;
constexpr std::size_t kOldDescriptorsAt = 8;
constexpr std::size_t kOldDescriptorSize = 16;
constexpr std::size_t kOldMaxFields = 32;
constexpr std::size_t kOldLengthAt = 12;
constexpr std::size_t kOldDecimalsAt = 15;

constexpr std::uint8_t kMemoBit = 0x80;

inline std::uint16_t GetU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t GetU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void PutU16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32(std::uint8_t* bytes, std::uint32_t value)
{
    PutU16(bytes, static_cast<std::uint16_t>(value));
    PutU16(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

inline bool IsFieldType(char type)
{
    return type == 'C' || type == 'D' || type == 'F' || type == 'L' || type == 'M' || type == 'N';
}

// A byte as problem reports show it: "0x0D".
inline std::string HexByte(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
}

// Text of the message that a file is no table: fileName + " ist keine dBASE-Datenbank.".
inline std::string NotATable(const std::string& fileName) { return fileName + " ist keine dBASE-Datenbank."; }

} // namespace xbase::dbf_layout
