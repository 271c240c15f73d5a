// The header and field descriptors are checked against each other and against the file
// before anything is trusted, so that a damaged or foreign file is refused cleanly instead
// of leading reads and writes astray, and described precisely when it is only checked.

#include <algorithm>
#include <cstdio>

#include "xbase/base/codepage.h"
#include "xbase/dbf/check.h"
#include "xbase/dbf/code_page_mark.h"
#include "xbase/dbf/layout.h"

namespace xbase {

using namespace dbf_layout;

namespace {

std::string TwoDigits(int value)
{
    char text[3];
    // The inputs are bytes, so value % 100 is 0..99 and always prints as two digits in the
    // three-byte buffer; a year byte of 124 becomes "24".
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string DateText(std::uint8_t month, std::uint8_t day, std::uint8_t year)
{
    return TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(year);
}

// A setting of 0 means unset and never matches, so settings left at zero accept no extra version
// byte.
bool IsConfiguredVersion(std::uint8_t version)
{
    const DbfSettings& settings = dbfSettings();
    return (settings.plainVersion != 0 && version == settings.plainVersion) ||
           (settings.memoVersion != 0 && version == settings.memoVersion);
}

// A table has memos when its version byte has the top bit 0x80 set or equals the configured memo
// version.
bool HasMemoFlag(std::uint8_t version)
{
    const DbfSettings& settings = dbfSettings();
    return (version & kMemoBit) != 0 || (settings.memoVersion != 0 && version == settings.memoVersion);
}

// The length a field of this type always has; 0 when the type leaves it free.
unsigned FixedLength(char type)
{
    switch (type) {
    case 'D':
        return 8;
    case 'L':
        return 1;
    case 'M':
        return 10;
    default:
        return 0;
    }
}

// The name runs up to the first NUL within the first 11 bytes; a name without a NUL keeps all 11.
// The length and decimals positions differ between the normal and the old form, but the type byte
// does not.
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

class HeaderCheck {
public:
    explicit HeaderCheck(TableDescriptor& table) : table_(table) {}

    // Each stage runs only when the previous one succeeded. The record count is checked only when
    // no field problem is fatal, which guarantees a record length of at least 1 plus the sum of
    // positive field lengths, and so a non-zero divisor in checkRecordCount.
    std::vector<DbfProblem> run()
    {
        if (readPrologue() && acceptVersion() && loadLayout()) {
            checkFields();
            if (!hasFatal())
                checkRecordCount();
        }
        return problems_;
    }

private:
    bool hasFatal() const
    {
        return std::any_of(problems_.begin(), problems_.end(), [](const DbfProblem& p) { return p.fatal; });
    }

    void note(std::string text) { problems_.push_back({std::move(text), false, 0, {}}); }

    // Returns false so that a stage can report and stop in one statement; openContext is the text
    // that OpenDbf passes to ReportError.
    bool fatal(std::string text, ErrorCode code, std::string openContext)
    {
        problems_.push_back({std::move(text), true, code, std::move(openContext)});
        return false;
    }

    bool notATable(std::string text, const std::string& reason)
    {
        return fatal(std::move(text), errc::kNotATable,
                     NotATable(table_.fileName) + " (" + reason + ") [Use/OpenDbf]");
    }

    bool tooManyFields(std::string text) { return notATable(std::move(text), "Zu viele Datenfelder"); }

    bool readFailure(ErrorCode code)
    {
        return fatal("Die Datei " + table_.fileName + " kann nicht gelesen werden.", code,
                     "Fehler beim Lesen von " + table_.fileName + " [Use/OpenDbf]");
    }

    // Reads up to size bytes at offset; done tells how many there were.
    bool readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size, std::size_t& done)
    {
        done = 0;
        const ErrorCode code = table_.file.readAt(offset, buffer, size, &done);
        // A short read is no failure here; only an error code records a fatal problem and returns
        // false.
        return code == 0 || readFailure(code);
    }

    bool readPrologue()
    {
        std::size_t done = 0;
        if (!readAt(0, table_.header.data(), kHeaderSize, done))
            return false;
        if (done < kHeaderSize) {
            return fatal("Der Dateikopf ist kürzer als 32 Bytes.", errc::kNotATable,
                         NotATable(table_.fileName) + " (Prolog ist kleiner als 32 Bytes) [USE/OpenDBF]");
        }
        // The file size is taken once here; the descriptor read message and the record count check
        // both use it.
        return table_.file.size(&fileSize_) == 0 || readFailure(errc::kDiskReadError);
    }

    bool acceptVersion()
    {
        const std::uint8_t version = table_.header[kVersionAt];
        // The low three bits give the form: 0x03 and 0x83 are form 3, and 0x02 is form 2. A
        // configured version byte is accepted whatever its form.
        const int form = version & 0x07;
        // The missing blank and the stray "+" are deliberate: the report reads exactly as
        // the table libraries this engine stands in for word it. Keep it as it stands.
        if (!IsConfiguredVersion(version) && form != 2 && form != 3) {
            return fatal("Das Versions-Byte " + HexByte(version) + " ist ungültig.", errc::kNotATable,
                         NotATable(table_.fileName) + "(Versions-Byte ungültig)+ [USE/OpenDBF]");
        }
        // A configured version byte is always read in the normal form, even when its low bits are
        // 2.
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
        // A count of 2^31 or more turns negative here, and checkRecordCount then refuses it.
        table_.recordCount = static_cast<std::int32_t>(GetU32(&header[kRecordCountAt]));
        // Header bytes 1..3 hold year, month and day; the text is built as month/day/year.
        table_.lastUpdate = DateText(header[kYearAt + 1], header[kYearAt + 2], header[kYearAt]);
        table_.codePage = CodePageOfMark(header[kCodePageMarkAt]);
        const std::string headerLength = "Die Kopflänge " + std::to_string(table_.headerLength);
        // The header must hold the 32-byte prologue and at least one descriptor, so a length below
        // 64 is refused.
        if (table_.headerLength < kHeaderSize + kDescriptorSize)
            return tooManyFields(headerLength + " ist zu klein für ein Datenfeld.");
        // Counts whole descriptor slots after the prologue: a header length of 97 gives (97 - 32)
        // / 32 = 2 slots with one byte left over.
        const std::size_t slots = (table_.headerLength - kHeaderSize) / kDescriptorSize;
        if (slots > kMaxFields) {
            return tooManyFields(headerLength + " reicht für " + std::to_string(slots) + " Felder, mehr als " +
                                 std::to_string(kMaxFields) + ".");
        }
        std::vector<std::uint8_t> descriptors(table_.headerLength - kHeaderSize);
        std::size_t done = 0;
        if (!readAt(kHeaderSize, descriptors.data(), descriptors.size(), done))
            return false;
        if (done < descriptors.size()) {
            // A header length past the end of the file is fatal with a read error code, not
            // reported as a foreign file.
            return fatal(headerLength + " ist größer als die Datei (" + std::to_string(fileSize_) + " Bytes).",
                         errc::kDiskReadError, "Fehler beim Lesen von " + table_.fileName + " [Use/OpenDbf]");
        }
        // Some writers pad the header; the terminator ends the descriptors wherever it stands.
        std::size_t count = 0;
        for (; count < slots && descriptors[count * kDescriptorSize] != kHeaderTerminator; ++count)
            table_.fields.push_back(DescriptorField(&descriptors[count * kDescriptorSize], kLengthAt, kDecimalsAt));
        if (table_.fields.empty())
            return tooManyFields("Die Tabelle beschreibt kein Datenfeld.");
        // A header that ends right behind the last descriptor has no room for the terminator;
        // such files are read like any other.
        const std::size_t terminatorAt = count * kDescriptorSize;
        // This can fail only when every slot held a field and bytes remain. With header length 97
        // and two fields, the byte at file offset 96 must be 0x0D, otherwise a note is added.
        if (terminatorAt < descriptors.size() && descriptors[terminatorAt] != kHeaderTerminator)
            note("Die Kopfende-Markierung 0x0D fehlt an Position " + std::to_string(kHeaderSize + terminatorAt) + ".");
        return true;
    }

    bool loadOldLayout()
    {
        // The fixed 521-byte header of the old form is read again from offset 0, prologue
        // included.
        std::vector<std::uint8_t> header(kOldHeaderLength);
        std::size_t done = 0;
        if (!readAt(0, header.data(), header.size(), done))
            return false;
        if (done < header.size()) {
            return fatal("Der Kopf der alten Form ist kürzer als 521 Bytes.", errc::kNotATable,
                         NotATable(table_.fileName) + "(Datenbank-Header ist kleiner als 521 Bytes) [Use/OpenDBF]");
        }
        table_.headerLength = kOldHeaderLength;
        table_.recordLength = GetU16(&header[kOldRecordLengthAt]);
        // The old form's count is two bytes, so it is never negative.
        table_.recordCount = GetU16(&header[kOldCountAt]);
        table_.lastUpdate = DateText(header[kOldMonthAt], header[kOldMonthAt + 1], header[kOldMonthAt + 2]);
        // The slot behind the 32nd descriptor holds just the terminator of a full table.
        for (std::size_t i = 0; i <= kOldMaxFields; ++i) {
            // Slots of 16 bytes start at byte 8. The 33rd slot begins at byte 520, the header's
            // last byte, and only its first byte is read.
            const std::uint8_t* descriptor = &header[kOldDescriptorsAt + i * kOldDescriptorSize];
            if (descriptor[0] == kHeaderTerminator)
                return !table_.fields.empty() || tooManyFields("Die Tabelle beschreibt kein Datenfeld.");
            if (i == kOldMaxFields)
                break;
            table_.fields.push_back(DescriptorField(descriptor, kOldLengthAt, kOldDecimalsAt));
        }
        // Reached only when the 33rd slot's first byte is not the terminator.
        return tooManyFields("Die Kopfende-Markierung 0x0D fehlt hinter 32 Feldbeschreibungen.");
    }

    void checkFields()
    {
        // Offsets start at 1 because byte 0 of each record is the deletion flag: fields of lengths
        // 10 and 8 get offsets 1 and 11, and offset ends at 19.
        std::uint32_t offset = 1;
        for (FieldInfo& field : table_.fields) {
            // Every field is checked before returning, so all bad fields are reported, not only
            // the first.
            checkField(field);
            field.offset = static_cast<std::uint16_t>(offset);
            offset += field.length;
        }
        if (hasFatal())
            return;
        const std::string lengths = "Die Satzlänge " + std::to_string(table_.recordLength) +
                                    " passt nicht zur Summe der Feldlängen (" + std::to_string(offset) + ").";
        // Offset is now 1 plus the field lengths. With 19, a record length of 18 is fatal and 20
        // is only a note.
        if (table_.recordLength < offset)
            notATable(lengths, "Datensatzlänge kleiner als die Felder");
        else if (table_.recordLength > offset)
            note(lengths);
    }

    void checkField(const FieldInfo& field)
    {
        // The name is converted from the table's code page, so reports show it in UTF-8.
        const std::string name = ToUtf8(field.name, table_.codePage);
        const std::string prefix = "Feld " + name + ": ";
        if (!IsFieldType(field.type)) {
            fatal(prefix + "Der Feldtyp " + HexByte(static_cast<std::uint8_t>(field.type)) + " ist ungültig.",
                  errc::kInvalidField,
                  "Field: " + name + " [" + ToUtf8(std::string(1, field.type), table_.codePage) + "] in " + table_.fileName +
                      " ist kein gültiger Feldtyp");
            // A field of unknown type gets no length check.
            return;
        }
        const std::string wrongLength =
            prefix + "Die Länge " + std::to_string(field.length) + " passt nicht zum Typ " + field.type + ".";
        if (field.length == 0) {
            notATable(wrongLength, "Feld " + name + " hat die Länge 0");
            return;
        }
        const unsigned fixed = FixedLength(field.type);
        // A D, L or M field of another length is only noted; C, F and N fields take any non-zero
        // length.
        if (fixed != 0 && field.length != fixed)
            note(wrongLength);
    }

    // A last record cut short by the end of the file is still opened (reading it reports
    // 213); a count whose last record cannot even begin inside the file is not.
    void checkRecordCount()
    {
        const std::int32_t count = table_.recordCount;
        // A count is accepted when its last record starts inside the file. With header length 98,
        // record length 19 and count 3, the last record starts at 136, so the file needs at least
        // 137 bytes. A negative count always fails.
        if (count == 0 || (count > 0 && table_.recordOffset(count) < fileSize_))
            return;
        // Keeps the subtraction from going below zero when the file ends inside the header.
        const std::uint64_t records = fileSize_ > table_.headerLength ? fileSize_ - table_.headerLength : 0;
        notATable("Die Satzanzahl im Kopf ist " + std::to_string(static_cast<std::uint32_t>(count)) +
                      ", die Datei enthält aber nur " + std::to_string(records / table_.recordLength) +
                      " vollständige Datensätze.",
                  "Datensatzanzahl größer als die Datei");
    }

    TableDescriptor& table_;
    std::uint64_t fileSize_ = 0;
    std::vector<DbfProblem> problems_;
};

} // namespace

// Besides returning the problems, fills the descriptor's lengths, count, date, code page and
// fields as far as the checks got; OpenDbf and CheckDbfFile rely on that.
std::vector<DbfProblem> CheckDbfHeader(TableDescriptor& table)
{
    return HeaderCheck(table).run();
}

} // namespace xbase
