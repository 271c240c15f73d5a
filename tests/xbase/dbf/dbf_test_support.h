#pragma once
// Shared pieces of the table file tests: a fixture with pinned settings and a temporary
// folder, and hand-built header bytes for files that the engine did not write itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/dbf/dbf.h"

namespace dbftest {

using Bytes = std::vector<unsigned char>;

class DbfTest : public testsupport::EngineTest {
protected:
    // Creates "name.dbf" with a date, a numeric (7,2) and a character field.
    std::string CreateReadingTable(const std::string& name = "konto.dbf")
    {
        const std::string path = dir.file(name);
        xbase::TableDescriptor table;
        EXPECT_TRUE(xbase::CreateDbf(table, path, {{"DATUM", 'D', 8, 0}, {"STAND", 'N', 7, 2}, {"NOTIZ", 'C', 20, 0}}));
        return path;
    }

    xbase::TableDescriptor Open(const std::string& path, xbase::ShareMode mode = xbase::ShareMode::Shared)
    {
        xbase::TableDescriptor table;
        table.fileName = path;
        table.shareMode = mode;
        EXPECT_TRUE(xbase::OpenDbf(table)) << xbase::LastErrorContext();
        return table;
    }

    testsupport::TempDir dir;
};

inline void PutU16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

inline std::uint32_t GetU32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// A 32-byte field descriptor of the normal form.
inline Bytes Descriptor(const std::string& name, char type, unsigned length, unsigned decimals = 0)
{
    Bytes bytes(32, 0);
    std::copy(name.begin(), name.end(), bytes.begin());
    bytes[11] = static_cast<unsigned char>(type);
    bytes[16] = static_cast<unsigned char>(length);
    bytes[17] = static_cast<unsigned char>(decimals);
    return bytes;
}

// Header, descriptors and terminator of a normal-form file as another program writes it.
inline Bytes HandBuiltHeader(unsigned char version, std::uint32_t count, unsigned recordLength,
                             const std::vector<Bytes>& descriptors)
{
    Bytes bytes(32, 0);
    bytes[0] = version;
    bytes[1] = 99;   // 1999-12-31
    bytes[2] = 12;
    bytes[3] = 31;
    PutU32(bytes, 4, count);
    PutU16(bytes, 8, static_cast<unsigned>(32 + 32 * descriptors.size() + 1));
    PutU16(bytes, 10, recordLength);
    for (const Bytes& descriptor : descriptors)
        bytes.insert(bytes.end(), descriptor.begin(), descriptor.end());
    bytes.push_back(0x0D);
    return bytes;
}

inline void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Two fields A (C 5) and B (N 3), two records and the end marker; header length 97.
inline Bytes TwoRecordTable()
{
    Bytes bytes = HandBuiltHeader(0x03, 2, 9, {Descriptor("A", 'C', 5), Descriptor("B", 'N', 3)});
    Append(bytes, " hallo123");
    Append(bytes, "*welt 456");
    bytes.push_back(0x1A);
    return bytes;
}

// Header bytes 1-3 of a table stamped today.
inline Bytes TodayStamp()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {static_cast<unsigned char>((local->tm_year) % 256), static_cast<unsigned char>(local->tm_mon + 1),
            static_cast<unsigned char>(local->tm_mday)};
}

} // namespace dbftest
