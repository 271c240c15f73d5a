/*
 * Holds the byte layout of an NDX file. Little-endian writers, the anchor block's fields at fixed
 * offsets, the trailer that carries the record count with its bitwise complement, and a check of a
 * read anchor against its own key shape and the file size. Node entries consist of a child block,
 * a record number and the key, padded to a multiple of 4. setEntry, openSlot and closeSlot edit
 * them in place.
 */
#include "xbase/ndx/file.h"

#include <cstring>
#include <filesystem>

#include "xbase/base/text.h"

namespace xbase {

void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    // Least significant byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

void PutLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

namespace {

constexpr int kExpressionOffset = 24;
constexpr int kComplementOffset = 488;
constexpr int kCountOffset = 492;
constexpr int kTableNameOffset = 496;
constexpr int kTableNameMax = 12;

int EntrySizeFor(int keyLength)
{
    // Adds 8 bytes for the child block and record number, then rounds up to a multiple of 4. A
    // 10-byte key gives (10+8+3)/4*4 = 20, so 504/20 = 25 keys per node. A numeric 8-byte key
    // gives 16, so 31 keys per node.
    return (keyLength + 8 + 3) / 4 * 4;
}

std::string ZeroEndedText(const NdxBlock& block, int offset, int maxLength)
{
    std::string text;
    // Stops at the first zero byte, at maxLength, or at the end of the block, whichever comes
    // first.
    for (int i = offset; i < offset + maxLength && i < kNdxBlockSize && block[static_cast<std::size_t>(i)] != 0; ++i)
        text += static_cast<char>(block[static_cast<std::size_t>(i)]);
    return text;
}

} // namespace

void NdxAnchor::setKeyShape(char letter, int length)
{
    typeLetter = letter;
    keyLength = static_cast<std::uint16_t>(length);
    entrySize = static_cast<std::uint16_t>(EntrySizeFor(length));
    keysPerNode = static_cast<std::uint16_t>(504 / entrySize);
    keyType = letter == 'C' ? 0 : 1;
}

NdxBlock NdxAnchor::toBlock() const
{
    // Zero-filled, so unused bytes and the ends of the text fields read as zero.
    NdxBlock b{};
    PutLe32(&b[0], root);
    PutLe32(&b[4], nextFree);
    b[9] = static_cast<std::uint8_t>(typeLetter);
    PutLe16(&b[12], keyLength);
    PutLe16(&b[14], keysPerNode);
    PutLe16(&b[16], keyType);
    PutLe16(&b[18], entrySize);
    b[23] = unique ? 1 : 0;
    const std::size_t n = expression.size() < kMaxExpressionLength ? expression.size() : kMaxExpressionLength;
    std::memcpy(&b[kExpressionOffset], expression.data(), n);
    // The complement of the count is stored beside the count. For 5 records, 0xFFFFFFFA is stored
    // at 488 and 5 at 492, and fromBlock trusts the count only when both agree.
    PutLe32(&b[kComplementOffset], ~static_cast<std::uint32_t>(recordCount));
    PutLe32(&b[kCountOffset], static_cast<std::uint32_t>(recordCount));
    const std::size_t t = tableName.size() < kTableNameMax ? tableName.size() : kTableNameMax;
    std::memcpy(&b[kTableNameOffset], tableName.data(), t);
    return b;
}

// Takes every field as stored without checking; problem() judges whether the values fit together.
NdxAnchor NdxAnchor::fromBlock(const NdxBlock& b)
{
    NdxAnchor a;
    a.root = GetLe32(&b[0]);
    a.nextFree = GetLe32(&b[4]);
    a.typeLetter = static_cast<char>(b[9]);
    a.keyLength = GetLe16(&b[12]);
    a.keysPerNode = GetLe16(&b[14]);
    a.keyType = GetLe16(&b[16]);
    a.entrySize = GetLe16(&b[18]);
    a.unique = b[23] != 0;
    a.expression = ZeroEndedText(b, kExpressionOffset, kMaxExpressionLength + 1);
    const std::uint32_t complement = GetLe32(&b[kComplementOffset]);
    const std::uint32_t count = GetLe32(&b[kCountOffset]);
    a.trailerValid = complement == ~count;
    // For an invalid trailer, recordCount and tableName keep their defaults.
    if (a.trailerValid) {
        a.recordCount = static_cast<std::int32_t>(count);
        a.tableName = ZeroEndedText(b, kTableNameOffset, 16);
    }
    return a;
}

bool NdxAnchor::namesTable(const std::string& tableFileName) const
{
    // Only the file name without directories is compared, cut to 12 characters and upper-cased, so
    // "data/kunden.dbf" matches a stored "KUNDEN.DBF".
    const std::string baseName = std::filesystem::path(tableFileName).filename().string();
    const auto kept = [](const std::string& name) { return UpperAscii(name.substr(0, kTableNameMax)); };
    return kept(tableName) == kept(baseName);
}

// Returns an empty string when the anchor is sound, and otherwise the first failing test in this
// order.
std::string NdxAnchor::problem(std::uint64_t fileSize) const
{
    if (!IsKeyTypeLetter(typeLetter))
        return "unbekannter Schlüsseltyp";
    if (keyLength < 1 || keyLength > kMaxKeyLength || (typeLetter != 'C' && keyLength != 8))
        return "Schlüssellänge außerhalb des zulässigen Bereichs";
    if (entrySize != EntrySizeFor(keyLength) || keysPerNode != 504 / entrySize)
        return "Eintragsgröße oder Schlüssel je Knoten passen nicht zur Schlüssellänge";
    if (keyType != (typeLetter == 'C' ? 0 : 1))
        return "Schlüsselart passt nicht zum Typbuchstaben";
    // At least one block besides the anchor must exist, and every block below nextFree must lie
    // within the file. The 64-bit product cannot overflow.
    if (nextFree < 2 || static_cast<std::uint64_t>(nextFree) * kNdxBlockSize > fileSize)
        return "nächster freier Block außerhalb der Datei";
    if (root < 1 || root >= nextFree)
        return "Wurzelblock außerhalb der Datei";
    return {};
}

void NdxNode::setEntry(int i, std::uint32_t childBlock, std::uint32_t recNo, const std::uint8_t* key,
                       int keyLength)
{
    std::uint8_t* e = entry(i);
    // Clears the whole entry first, so the padding after a key shorter than the entry is zero.
    std::memset(e, 0, static_cast<std::size_t>(entrySize_));
    PutLe32(e, childBlock);
    PutLe32(e + 4, recNo);
    std::memcpy(e + 8, key, static_cast<std::size_t>(keyLength));
}

void NdxNode::openSlot(int at)
{
    // Moves entries at..count-1 up by one, using memmove since the ranges overlap. The caller must
    // leave room and raise the count afterward, because count() is read here before it changes.
    std::memmove(entry(at + 1), entry(at), static_cast<std::size_t>(count() - at) * entrySize_);
}

void NdxNode::closeSlot(int at)
{
    // Moves entries at+1..count-1 down over entry at; the caller lowers the count afterward.
    std::memmove(entry(at), entry(at + 1), static_cast<std::size_t>(count() - at - 1) * entrySize_);
}

} // namespace xbase
