#pragma once
// Builds the bytes of a small dBASE III table by hand, so that tests of the layers above
// the file format do not depend on the code that writes tables.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ImageField {
    std::string name;
    char type = 'C';
    int length = 1;
    int decimals = 0;
};

// A record from its deletion flag and the field texts, each padded on the right with
// blanks to its field's length (numbers are passed already right-aligned).
inline std::string ImageRecord(const std::vector<ImageField>& fields, bool deleted, const std::vector<std::string>& texts)
{
    std::string record(1, deleted ? '*' : ' ');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string text = i < texts.size() ? texts[i] : std::string();
        text.resize(static_cast<std::size_t>(fields[i].length), ' ');
        record += text;
    }
    return record;
}

inline std::vector<unsigned char> DbfImage(const std::vector<ImageField>& fields, const std::vector<std::string>& records)
{
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    std::size_t recordLength = 1;
    for (const ImageField& field : fields)
        recordLength += static_cast<std::size_t>(field.length);
    std::vector<unsigned char> bytes(headerLength, 0);
    bytes[0] = 0x03;
    bytes[1] = 126;
    bytes[2] = 1;
    bytes[3] = 1;
    const auto count = static_cast<std::uint32_t>(records.size());
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
    bytes[8] = static_cast<unsigned char>(headerLength & 0xFF);
    bytes[9] = static_cast<unsigned char>(headerLength >> 8);
    bytes[10] = static_cast<unsigned char>(recordLength & 0xFF);
    bytes[11] = static_cast<unsigned char>(recordLength >> 8);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        unsigned char* descriptor = bytes.data() + 32 + 32 * f;
        for (std::size_t c = 0; c < fields[f].name.size() && c < 10; ++c)
            descriptor[c] = static_cast<unsigned char>(fields[f].name[c]);
        descriptor[11] = static_cast<unsigned char>(fields[f].type);
        descriptor[16] = static_cast<unsigned char>(fields[f].length);
        descriptor[17] = static_cast<unsigned char>(fields[f].decimals);
    }
    bytes[headerLength - 1] = 0x0D;
    for (const std::string& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.push_back(0x1A);
    return bytes;
}

// The old table form (version byte 2) as dBASE II wrote it: a two-byte record count, the
// date of 4 July 1988 as month, day, year, 16-byte field descriptors in a 521-byte header
// whose list ends with 0x0D when fewer than 32 fields fill it.
inline std::vector<unsigned char> OldFormImage(const std::vector<ImageField>& fields, const std::vector<std::string>& records)
{
    constexpr std::size_t kHeaderLength = 521;
    constexpr std::size_t kDescriptorsAt = 8;
    constexpr std::size_t kDescriptorLength = 16;
    std::size_t recordLength = 1;
    for (const ImageField& field : fields)
        recordLength += static_cast<std::size_t>(field.length);
    std::vector<unsigned char> bytes(kHeaderLength, 0);
    bytes[0] = 0x02;
    bytes[1] = static_cast<unsigned char>(records.size() & 0xFF);
    bytes[2] = static_cast<unsigned char>(records.size() >> 8);
    bytes[3] = 7;
    bytes[4] = 4;
    bytes[5] = 88;
    bytes[6] = static_cast<unsigned char>(recordLength & 0xFF);
    bytes[7] = static_cast<unsigned char>(recordLength >> 8);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        unsigned char* descriptor = bytes.data() + kDescriptorsAt + kDescriptorLength * f;
        for (std::size_t c = 0; c < fields[f].name.size() && c < 10; ++c)
            descriptor[c] = static_cast<unsigned char>(fields[f].name[c]);
        descriptor[11] = static_cast<unsigned char>(fields[f].type);
        descriptor[12] = static_cast<unsigned char>(fields[f].length);
        descriptor[15] = static_cast<unsigned char>(fields[f].decimals);
    }
    const std::size_t end = kDescriptorsAt + kDescriptorLength * fields.size();
    if (end < kHeaderLength)
        bytes[end] = 0x0D;
    for (const std::string& record : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.push_back(0x1A);
    return bytes;
}

} // namespace testsupport
