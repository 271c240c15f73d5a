// Creating a new, empty table file from field definitions.

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "xbase/base/text.h"
#include "xbase/dbf/dbf.h"
#include "xbase/dbf/layout.h"

namespace xbase {

using namespace dbf_layout;

namespace {

// Version bytes used when the settings give no plain version: 0x03 for a table without memo
// fields, 0x83 for one with them.
constexpr std::uint8_t kPlainVersion = 0x03;
constexpr std::uint8_t kMemoVersion = 0x83;
// CreateMemoFile writes exactly one block of this size.
constexpr std::size_t kMemoBlockSize = 512;

// The header bytes, descriptors and terminator, together with the fields and record length that
// the descriptor later adopts.
struct HeaderImage {
    std::vector<std::uint8_t> bytes;
    std::vector<FieldInfo> fields;
    // Starts at 1 because byte 0 of each record is the deletion flag, so the first field sits at
    // offset 1.
    std::uint16_t recordLength = 1;
    bool memo = false;
};

// Blanks on the right are trimmed before the cut to the maximum length and blanks on the left
// after it, so leading blanks count against the length.
std::string NormalizedFieldName(std::string name)
{
    name = UpperAscii(TrimRightBlanks(name));
    name.resize(std::min(name.size(), kMaxNameLength));
    return std::string(TrimLeftBlanks(name));
}

// The length a field takes in the record; 0 marks a definition that cannot be stored.
std::uint8_t StoredLength(char type, std::uint8_t length)
{
    // C, F and N keep the requested length, so a length of 0 is refused just like an unknown type.
    switch (type) {
    case 'D': return 8;
    case 'L': return 1;
    case 'M': return 10;
    case 'C':
    case 'F':
    case 'N': return length;
    default: return 0;
    }
}

// Checks one definition and turns it into the field as it will be stored; 0 or an error code.
ErrorCode StoredField(const FieldDef& definition, FieldInfo* field)
{
    field->name = NormalizedFieldName(definition.name);
    if (field->name.empty())
        return errc::kInvalidParameter;
    // The type is uppercased first, so 'c' and 'C' both store a character field.
    field->type = UpperAscii(definition.type);
    field->length = StoredLength(field->type, definition.length);
    if (field->length == 0)
        return errc::kInvalidField;
    const bool numeric = field->type == 'N' || field->type == 'F';
    // Only N and F keep their decimals; every other type stores 0.
    field->decimals = numeric ? definition.decimals : 0;
    return 0;
}

// The name is copied without a terminator. The rest of the name area stays zero because the image
// was zero-filled.
void PutDescriptor(const FieldInfo& field, std::uint8_t* descriptor)
{
    std::memcpy(descriptor, field.name.data(), field.name.size());
    descriptor[kTypeAt] = static_cast<std::uint8_t>(field.type);
    descriptor[kLengthAt] = field.length;
    descriptor[kDecimalsAt] = field.decimals;
}

// A plainVersion of 0 means the built-in bytes are used. Otherwise plain tables take plainVersion,
// and memo tables take memoVersion, or 0x83 when memoVersion is 0.
std::uint8_t VersionByte(bool memo)
{
    const DbfSettings& settings = dbfSettings();
    if (settings.plainVersion == 0)
        return memo ? kMemoVersion : kPlainVersion;
    if (!memo)
        return settings.plainVersion;
    return settings.memoVersion != 0 ? settings.memoVersion : kMemoVersion;
}

// Builds header, descriptors and terminator; 0 or the code of the first faulty definition.
ErrorCode BuildHeaderImage(const std::vector<FieldDef>& definitions, HeaderImage* image)
{
    // A table needs at least one field, and the field count is a single byte.
    if (definitions.empty() || definitions.size() > kMaxFields)
        return errc::kInvalidField;
    // The fixed header, one descriptor per field, and one terminator byte.
    const std::size_t headerLength = kHeaderSize + kDescriptorSize * definitions.size() + 1;
    image->bytes.assign(headerLength, 0);
    for (const FieldDef& definition : definitions) {
        FieldInfo field;
        if (const ErrorCode code = StoredField(definition, &field); code != 0)
            return code;
        field.offset = image->recordLength;
        // Offsets follow the running length. For example, C 10 then D gives offsets 1 and 11 and a
        // record length of 1+10+8 = 19.
        image->recordLength = static_cast<std::uint16_t>(image->recordLength + field.length);
        image->memo = image->memo || field.type == 'M';
        // The slot index is the number of fields already placed, so the descriptors follow the
        // order of the definitions.
        PutDescriptor(field, &image->bytes[kHeaderSize + kDescriptorSize * image->fields.size()]);
        image->fields.push_back(field);
    }
    image->bytes[headerLength - 1] = kHeaderTerminator;
    // The version is set after the loop because only then is it known whether any field is a memo.
    image->bytes[kVersionAt] = VersionByte(image->memo);
    PutU16(&image->bytes[kHeaderLengthAt], static_cast<std::uint16_t>(headerLength));
    PutU16(&image->bytes[kRecordLengthAt], image->recordLength);
    return 0;
}

// A short write counts as a disk write error. On failure the file is closed; on success it is left
// open for the caller.
ErrorCode WriteNewFile(OsFile& file, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    if (const ErrorCode code = file.create(name); code != 0)
        return code;
    std::size_t done = 0;
    ErrorCode code = file.writeAt(0, bytes.data(), bytes.size(), &done);
    if (code == 0 && done < bytes.size())
        code = errc::kDiskWriteError;
    if (code != 0)
        file.close();
    return code;
}

// Only the first kHeaderSize bytes go into the header. The Appended state makes CloseDbf write the
// end-of-file marker and stamp the date and a count of 0.
void AdoptImage(TableDescriptor& table, const std::string& name, HeaderImage& image)
{
    table.fileName = name;
    std::copy_n(image.bytes.begin(), kHeaderSize, table.header.begin());
    table.memo = image.memo;
    table.headerLength = static_cast<std::uint16_t>(image.bytes.size());
    table.recordLength = image.recordLength;
    table.fieldCount = static_cast<std::uint8_t>(image.fields.size());
    table.fields = std::move(image.fields);
    table.recordCount = 0;
    table.state = FileState::Appended;
}

// The memo file takes the table's name with the extension DBT, in the table's letter case.
std::string MemoFileName(const std::string& tableName)
{
    const std::string extension = std::filesystem::path(tableName).extension().string();
    // Any lowercase letter in the extension chooses lowercase: "Kunden.dbf" gives "Kunden.dbt",
    // "Kunden.DBF" gives "Kunden.DBT".
    const bool lower = std::any_of(extension.begin(), extension.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return std::filesystem::path(tableName).replace_extension(lower ? "dbt" : "DBT").string();
}

// An empty memo file: one block whose first four bytes name the next free block.
bool CreateMemoFile(const std::string& tableName)
{
    const std::string name = MemoFileName(tableName);
    std::vector<std::uint8_t> block(kMemoBlockSize, 0);
    // Next free block 1, the block right after this one.
    PutU32(block.data(), 1);
    OsFile file;
    ErrorCode code = WriteNewFile(file, name, block);
    // A failing close fails the memo creation too.
    if (code == 0)
        code = file.close();
    if (code != 0) {
        ReportError(code, "Erstellung unmöglich für Memo-Datei " + name + " [CreateDbf]");
        return false;
    }
    return true;
}

} // namespace

bool CreateDbf(TableDescriptor& table, const std::string& fileName, const std::vector<FieldDef>& fields)
{
    table = TableDescriptor{};
    HeaderImage image;
    if (const ErrorCode code = BuildHeaderImage(fields, &image); code != 0) {
        // kInvalidParameter comes only from a field name that is empty after normalizing.
        ReportError(code, code == errc::kInvalidParameter ? "Empty field name [CreateDbf(" + fileName + ")]"
                                                : std::string("Felddefinition ungültig [CreateDBF]"));
        return false;
    }
    const std::string name = AddDefaultExtension(fileName, "DBF");
    if (const ErrorCode code = WriteNewFile(table.file, name, image.bytes); code != 0) {
        ReportError(code, "Fehler beim Schreiben von " + name + ". [CreateDbf]");
        return false;
    }
    AdoptImage(table, name, image);
    // Closing completes the new file, so the table is no longer open when CreateDbf returns.
    if (!CloseDbf(table))
        return false;
    // The memo file is created only after the table file is closed, and its name is taken from the
    // name with the extension.
    return !image.memo || CreateMemoFile(name);
}

} // namespace xbase
