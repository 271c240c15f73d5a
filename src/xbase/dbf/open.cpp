// Opening a table file: the header and field descriptors are checked against each other
// and against the file before anything is trusted, so that a damaged or foreign file is
// refused cleanly instead of leading reads and writes astray.

#include <algorithm>
#include <cstdio>

#include "xbase/base/codepage.h"
#include "xbase/dbf/dbf.h"
#include "xbase/dbf/layout.h"

namespace xbase {

using namespace dbf_layout;

namespace {

struct OpenFailure {
    ErrorCode code = 0;
    std::string context;
};

// Files from other systems often carry the extension in lower case.
std::string TableFileName(const std::string& given)
{
    const std::string name = AddDefaultExtension(given, "DBF");
    if (name == given || FileExists(name))
        return name;
    const std::string lowerCase = given + ".dbf";
    return FileExists(lowerCase) ? lowerCase : name;
}

std::string TwoDigits(int value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string DateText(std::uint8_t month, std::uint8_t day, std::uint8_t year)
{
    return TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year);
}

bool IsConfiguredVersion(std::uint8_t version)
{
    const DbfSettings& settings = dbfSettings();
    return (settings.plainVersion != 0 && version == settings.plainVersion) ||
           (settings.memoVersion != 0 && version == settings.memoVersion);
}

bool HasMemoFlag(std::uint8_t version)
{
    const DbfSettings& settings = dbfSettings();
    return (version & kMemoBit) != 0 || (settings.memoVersion != 0 && version == settings.memoVersion);
}

FieldInfo DescriptorField(const std::uint8_t* descriptor, std::size_t lengthAt, std::size_t decimalsAt)
{
    FieldInfo field;
    const auto* name = reinterpret_cast<const char*>(descriptor);
    field.name.assign(name, std::find(name, name + kMaxNameLength + 1, '\0'));
    field.type = static_cast<char>(descriptor[kTypeAt]);
    field.length = descriptor[lengthAt];
    field.decimals = descriptor[decimalsAt];
    return field;
}

class DbfOpener {
public:
    explicit DbfOpener(TableDescriptor& table) : table_(table) {}

    OpenFailure open()
    {
        if (const ErrorCode code = table_.file.open(table_.fileName, table_.shareMode); code != 0)
            return {code, "Fehler beim Öffnen von " + table_.fileName + " [USE/OpenDbf]"};
        if (!readPrologue() || !acceptVersion() || !loadLayout() || !checkFields() || !checkRecordLength() ||
            !checkRecordCount())
            return failure_;
        table_.fieldCount = static_cast<std::uint8_t>(table_.fields.size());
        table_.record.assign(table_.recordLength, ' ');
        return {};
    }

private:
    bool fail(ErrorCode code, std::string context)
    {
        failure_ = {code, std::move(context)};
        return false;
    }

    bool failNotATable(const std::string& reason)
    {
        return fail(errc::kNotATable, NotATable(table_.fileName) + " (" + reason + ") [Use/OpenDbf]");
    }

    bool failTooManyFields() { return failNotATable("Zu viele Datenfelder"); }

    bool failRead(ErrorCode code) { return fail(code, "Fehler beim Lesen von " + table_.fileName + " [Use/OpenDbf]"); }

    // Reads size bytes at offset; a short read counts as a read error.
    bool readExactly(std::uint64_t offset, std::uint8_t* buffer, std::size_t size)
    {
        std::size_t done = 0;
        ErrorCode code = table_.file.readAt(offset, buffer, size, &done);
        if (code == 0 && done < size)
            code = errc::kDiskReadError;
        return code == 0 || failRead(code);
    }

    bool readPrologue()
    {
        std::size_t done = 0;
        if (const ErrorCode code = table_.file.readAt(0, table_.header.data(), kHeaderSize, &done); code != 0)
            return failRead(code);
        if (done < kHeaderSize) {
            return fail(errc::kNotATable,
                        NotATable(table_.fileName) + " (Prolog ist kleiner als 32 Bytes) [USE/OpenDBF]");
        }
        return true;
    }

    bool acceptVersion()
    {
        const std::uint8_t version = table_.header[kVersionAt];
        const int form = version & 0x07;
        // The missing blank and the stray "+" are deliberate: the report reads exactly as
        // the table libraries this engine stands in for word it. Keep it as it stands.
        if (!IsConfiguredVersion(version) && form != 2 && form != 3)
            return fail(errc::kNotATable, NotATable(table_.fileName) + "(Versions-Byte ungültig)+ [USE/OpenDBF]");
        table_.versionForm = (form == 2 && !IsConfiguredVersion(version)) ? 2 : 3;
        table_.memo = HasMemoFlag(version);
        return true;
    }

    bool loadLayout() { return table_.versionForm == 2 ? loadOldLayout() : loadLayoutForm3(); }

    bool loadLayoutForm3()
    {
        const auto& header = table_.header;
        table_.headerLength = GetU16(&header[kHeaderLengthAt]);
        table_.recordLength = GetU16(&header[kRecordLengthAt]);
        table_.recordCount = static_cast<std::int32_t>(GetU32(&header[kRecordCountAt]));
        table_.lastUpdate = DateText(header[kYearAt + 1], header[kYearAt + 2], header[kYearAt]);
        const std::size_t slots = table_.headerLength < kHeaderSize ? 0 : (table_.headerLength - kHeaderSize) / kDescriptorSize;
        if (slots == 0 || slots > kMaxFields)
            return failTooManyFields();
        std::vector<std::uint8_t> descriptors(table_.headerLength - kHeaderSize);
        if (!readExactly(kHeaderSize, descriptors.data(), descriptors.size()))
            return false;
        // Some writers pad the header; the terminator ends the descriptors wherever it stands.
        for (std::size_t i = 0; i < slots && descriptors[i * kDescriptorSize] != kHeaderTerminator; ++i)
            table_.fields.push_back(DescriptorField(&descriptors[i * kDescriptorSize], kLengthAt, kDecimalsAt));
        return !table_.fields.empty() || failTooManyFields();
    }

    bool loadOldLayout()
    {
        std::vector<std::uint8_t> header(kOldHeaderLength);
        std::size_t done = 0;
        if (const ErrorCode code = table_.file.readAt(0, header.data(), header.size(), &done); code != 0)
            return failRead(code);
        if (done < header.size()) {
            return fail(errc::kNotATable, NotATable(table_.fileName) +
                                        "(Datenbank-Header ist kleiner als 521 Bytes) [Use/OpenDBF]");
        }
        table_.headerLength = kOldHeaderLength;
        table_.recordLength = GetU16(&header[kOldRecordLengthAt]);
        table_.recordCount = GetU16(&header[kOldCountAt]);
        table_.lastUpdate = DateText(header[kOldMonthAt], header[kOldMonthAt + 1], header[kOldMonthAt + 2]);
        // The slot behind the 32nd descriptor holds just the terminator of a full table.
        for (std::size_t i = 0; i <= kOldMaxFields; ++i) {
            const std::uint8_t* descriptor = &header[kOldDescriptorsAt + i * kOldDescriptorSize];
            if (descriptor[0] == kHeaderTerminator)
                return !table_.fields.empty() || failTooManyFields();
            if (i == kOldMaxFields)
                break;
            table_.fields.push_back(DescriptorField(descriptor, kOldLengthAt, kOldDecimalsAt));
        }
        return failTooManyFields();
    }

    bool checkFields()
    {
        std::uint32_t offset = 1;
        for (FieldInfo& field : table_.fields) {
            if (!IsFieldType(field.type)) {
                return fail(errc::kInvalidField, "Field: " + Cp850ToUtf8(field.name) + " [" +
                                           Cp850ToUtf8(std::string(1, field.type)) + "] in " + table_.fileName +
                                           " ist kein gültiger Feldtyp");
            }
            if (field.length == 0)
                return failNotATable("Feld " + Cp850ToUtf8(field.name) + " hat die Länge 0");
            field.offset = static_cast<std::uint16_t>(offset);
            offset += field.length;
        }
        fieldsNeed_ = offset;
        return true;
    }

    bool checkRecordLength()
    {
        return table_.recordLength >= fieldsNeed_ || failNotATable("Datensatzlänge kleiner als die Felder");
    }

    // A last record cut short by the end of the file is still opened (reading it reports
    // 213); a count whose last record cannot even begin inside the file is not.
    bool checkRecordCount()
    {
        std::uint64_t fileSize = 0;
        if (const ErrorCode code = table_.file.size(&fileSize); code != 0)
            return failRead(code);
        const bool fits = table_.recordCount == 0 ||
                          (table_.recordCount > 0 && table_.recordOffset(table_.recordCount) < fileSize);
        return fits || failNotATable("Datensatzanzahl größer als die Datei");
    }

    TableDescriptor& table_;
    OpenFailure failure_;
    std::uint32_t fieldsNeed_ = 0;
};

// A closed descriptor holding no buffers, only the name and sharing mode to open with.
void ResetDescriptor(TableDescriptor& table, const std::string& fileName, ShareMode shareMode)
{
    table = TableDescriptor{};
    table.fileName = fileName;
    table.shareMode = shareMode;
}

void PositionOnFirstRecord(TableDescriptor& table)
{
    const bool empty = table.recordCount == 0;
    table.recNo = empty ? 0 : 1;
    table.bof = empty;
    table.eof = empty;
}

} // namespace

bool OpenDbf(TableDescriptor& table)
{
    const std::string fileName = TableFileName(table.fileName);
    const ShareMode shareMode = table.shareMode;
    ResetDescriptor(table, fileName, shareMode);
    const OpenFailure failure = DbfOpener(table).open();
    if (failure.code != 0) {
        ResetDescriptor(table, fileName, shareMode);
        ReportError(failure.code, failure.context);
        return false;
    }
    table.state = FileState::Open;
    PositionOnFirstRecord(table);
    return true;
}

} // namespace xbase
