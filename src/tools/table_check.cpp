/*
 * Checks a table file's bytes directly, without the engine, and collects German problem texts.
 * TableFileCheck first reads the 32-byte header and picks between two forms. The old form (version
 * form 2) has a fixed 521-byte header with 16-byte descriptors. Form 3 has a stored header length
 * and 32-byte descriptors. The field lengths plus the deletion byte must equal the record length.
 * A bad version byte or a layout that does not add up ends the run. Only a fitting layout leads on
 * to the record area: record count against file size, deletion flags and the end marker.
 */
#include "tools/table_check.h"

#include <cstdint>
#include <fstream>

#include "xbase/base/codepage.h"
#include "xbase/base/os_file.h"
#include "xbase/dbf/layout.h"

namespace pelumo_db {

namespace {

// Caps the deletion-flag lines, so a file full of garbage yields at most 20 of them.
constexpr std::size_t kMaxFlagProblems = 20;
constexpr unsigned kOldHeaderLength = 521;

std::string Hex(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    // Two digits from the low byte, for example 26 gives "0x1A".
    return std::string("0x") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
}

// Little-endian reads: the bytes 0x41 0x01 give 0x0141, that is 321.
unsigned Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class TableFileCheck {
public:
    // The size is taken once by seeking to the end; a file that cannot be opened leaves size_ at
    // 0, and run reports it as unreadable.
    explicit TableFileCheck(const std::string& fileName) : in_(fileName, std::ios::binary)
    {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<std::uint64_t>(in_.tellg());
            in_.seekg(0);
        }
    }

    std::vector<std::string> run(const std::string& fileName)
    {
        if (!in_)
            return {"Die Datei " + fileName + " kann nicht gelesen werden."};
        // Both forms are recognised from these 32 bytes; the old form rereads its full header
        // later.
        if (!readBytes(0, header_, 32))
            return {"Der Dateikopf ist kürzer als 32 Bytes."};
        if (!checkVersion())
            return problems_;
        // The old form has no stored header length, so checkOldHeader sets its own. For form 3, &&
        // skips the descriptors when the header length is already wrong.
        const bool layoutFits = oldForm_ ? checkOldHeader() : checkHeaderLength() && checkDescriptors();
        if (!layoutFits)
            return problems_;
        checkRecordArea();
        return problems_;
    }

private:
    bool readBytes(std::uint64_t offset, std::uint8_t* target, std::size_t size)
    {
        // clear resets the eof and fail bits a short read left behind; without it every later seek
        // and read would fail.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(size));
        // Success means every requested byte arrived; a read cut short by the end of the file
        // returns false.
        return static_cast<std::size_t>(in_.gcount()) == size;
    }

    bool checkVersion()
    {
        // Only the low three bits give the form, so 0x83 passes as form 3 and 0x02 selects the old
        // form.
        const unsigned form = header_[0] & 7u;
        oldForm_ = form == 2;
        if (form == 2 || form == 3)
            return true;
        problems_.push_back("Das Versions-Byte " + Hex(header_[0]) + " ist ungültig.");
        return false;
    }

    bool checkHeaderLength()
    {
        headerLength_ = Le16(header_ + 8);
        recordLength_ = Le16(header_ + 10);
        recordCount_ = Le32(header_ + 4);
        // 65 is the 32-byte header, one 32-byte descriptor and the 0x0D terminator.
        if (headerLength_ < 65) {
            problems_.push_back("Die Kopflänge " + std::to_string(headerLength_) +
                                " ist zu klein für ein Datenfeld.");
            return false;
        }
        if (headerLength_ > size_) {
            problems_.push_back("Die Kopflänge " + std::to_string(headerLength_) +
                                " ist größer als die Datei (" + std::to_string(size_) + " Bytes).");
            return false;
        }
        return true;
    }

    // The old two-byte-count form: a fixed 521-byte header with 16-byte descriptors.
    bool checkOldHeader()
    {
        headerLength_ = kOldHeaderLength;
        // In the old form the record count is two bytes at offset 1 and the record length sits at
        // offset 6.
        recordCount_ = Le16(header_ + 1);
        recordLength_ = Le16(header_ + 6);
        std::vector<std::uint8_t> header(kOldHeaderLength);
        if (!readBytes(0, header.data(), header.size())) {
            problems_.push_back("Der Kopf der alten Form ist kürzer als 521 Bytes.");
            return false;
        }
        // Starts at 1 for the deletion byte in front of every record.
        unsigned lengthSum = 1;
        std::size_t at = 8;
        // At most 32 descriptors are read, starting at offset 8; the last possible one ends at 8 +
        // 32 * 16 = 520, so reading header[at] stays inside the 521 bytes.
        for (int i = 0; i < 32 && header[at] != 0x0D; ++i, at += 16)
            checkField(header.data() + at, lengthSum, 12);
        if (header[at] != 0x0D)
            problems_.push_back("Die Kopfende-Markierung 0x0D fehlt hinter 32 Feldbeschreibungen.");
        return checkRecordLength(lengthSum);
    }

    bool checkRecordLength(unsigned lengthSum)
    {
        if (lengthSum == recordLength_)
            return true;
        problems_.push_back("Die Satzlänge " + std::to_string(recordLength_) +
                            " passt nicht zur Summe der Feldlängen (" + std::to_string(lengthSum) + ").");
        return false;
    }

    void checkField(const std::uint8_t* d, unsigned& lengthSum, std::size_t lengthAt = 16)
    {
        std::string name;
        // A name takes up to 11 bytes and ends at the first NUL.
        for (int i = 0; i < 11 && d[i] != 0; ++i)
            name += static_cast<char>(d[i]);
        name = xbase::Cp850ToUtf8(name);
        const char type = static_cast<char>(d[11]);
        const unsigned length = d[lengthAt];
        lengthSum += length;
        const std::string field = "Feld " + name + ": ";
        // Only C, D, F, L, M and N are accepted; after a bad type the length is not judged.
        if (std::string("CDFLMN").find(type) == std::string::npos || type == 0) {
            problems_.push_back(field + "Der Feldtyp " + Hex(d[11]) + " ist ungültig.");
            return;
        }
        // D, L and M have fixed widths of 8, 1 and 10; C, F and N only need a length other than 0.
        const unsigned fixed = type == 'D' ? 8 : type == 'L' ? 1 : type == 'M' ? 10 : 0;
        if (length == 0 || (fixed != 0 && length != fixed))
            problems_.push_back(field + "Die Länge " + std::to_string(length) +
                                " passt nicht zum Typ " + type + ".");
    }

    // Some writers pad the header behind the terminator; the descriptors end at the 0x0D.
    bool checkDescriptors()
    {
        // The header after its first 32 bytes is split into 32-byte slots; a header length of 97,
        // for example, gives (97 - 32) / 32 = 2 slots in a 65-byte area.
        const unsigned slots = (headerLength_ - 32) / 32;
        std::vector<std::uint8_t> descriptors(headerLength_ - 32);
        if (!readBytes(32, descriptors.data(), descriptors.size())) {
            problems_.push_back("Die Feldbeschreibungen sind abgeschnitten.");
            return false;
        }
        unsigned lengthSum = 1;
        unsigned fieldCount = 0;
        // Counting stops at the first slot that starts with 0x0D or when the slots run out.
        while (fieldCount < slots && descriptors[32 * std::size_t(fieldCount)] != 0x0D)
            checkField(descriptors.data() + 32 * fieldCount++, lengthSum);
        // The field count of a table is one byte; every command refuses more fields.
        if (fieldCount > xbase::dbf_layout::kMaxFields)
            problems_.push_back("Die Tabelle beschreibt " + std::to_string(fieldCount) + " Felder, mehr als " +
                                std::to_string(xbase::dbf_layout::kMaxFields) + ".");
        // When the loop used up every slot, the terminator position lies at or past the end of the
        // area read and counts as missing.
        const std::size_t terminator = 32 * std::size_t(fieldCount);
        if (terminator >= descriptors.size() || descriptors[terminator] != 0x0D)
            problems_.push_back("Die Kopfende-Markierung 0x0D fehlt an Position " +
                                std::to_string(32 + 32 * fieldCount) + ".");
        return checkRecordLength(lengthSum);
    }

    void checkRecordArea()
    {
        // Computed in 64 bits so that count times length cannot wrap; with header 97 and 3 records
        // of 11 bytes, the data ends at 130.
        const std::uint64_t dataEnd = headerLength_ + std::uint64_t(recordCount_) * recordLength_;
        if (size_ < dataEnd) {
            // Only whole records count: a 125-byte file with that layout holds (125 - 97) / 11 =
            // 2.
            const std::uint64_t whole = (size_ - headerLength_) / recordLength_;
            problems_.push_back("Die Satzanzahl im Kopf ist " + std::to_string(recordCount_) +
                                ", die Datei enthält aber nur " + std::to_string(whole) +
                                " vollständige Datensätze.");
            // Only the records actually present are scanned, and no end marker is looked for.
            checkDeletionFlags(static_cast<std::uint32_t>(whole));
            return;
        }
        checkDeletionFlags(recordCount_);
        checkEndMarker(dataEnd);
    }

    void checkEndMarker(std::uint64_t dataEnd)
    {
        std::uint8_t marker = 0;
        // Many programs end the file right after the last record; every command reads it.
        if (!readBytes(dataEnd, &marker, 1))
            return;
        if (marker != 0x1A)
            problems_.push_back("Hinter dem letzten Datensatz steht " + Hex(marker) +
                                " statt der Dateiende-Markierung 0x1A.");
        // The bytes after the marker; fewer than one record length is not reported, so a 131-byte
        // file with data ending at 130 has 0 extra bytes.
        const std::uint64_t extra = size_ - dataEnd - 1;
        if (extra >= recordLength_)
            problems_.push_back("Hinter der Dateiende-Markierung stehen noch " +
                                std::to_string(extra) + " Bytes; die Satzanzahl im Kopf (" +
                                std::to_string(recordCount_) + ") ist zu klein.");
    }

    void checkDeletionFlags(std::uint32_t records)
    {
        std::vector<std::uint8_t> record(recordLength_);
        std::size_t reported = 0;
        // The scan stops after kMaxFlagProblems bad flags or at the first record it cannot read
        // whole.
        for (std::uint32_t n = 1; n <= records && reported < kMaxFlagProblems; ++n) {
            if (!readBytes(headerLength_ + std::uint64_t(n - 1) * recordLength_, record.data(),
                           record.size()))
                return;
            // Only a blank or '*' is a valid deletion flag.
            if (record[0] != ' ' && record[0] != '*') {
                problems_.push_back("Datensatz " + std::to_string(n) + ": Die Löschmarkierung " + Hex(record[0]) +
                                    " ist ungültig.");
                ++reported;
            }
        }
    }

    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::uint8_t header_[32] = {};
    unsigned headerLength_ = 0;
    unsigned recordLength_ = 0;
    std::uint32_t recordCount_ = 0;
    bool oldForm_ = false;
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> CheckTableFile(const std::string& fileName)
{
    // The default extension is added for reading, while the problem texts use the name as it was
    // given.
    const std::string name = xbase::AddDefaultExtension(fileName, "DBF");
    return TableFileCheck(name).run(fileName);
}

} // namespace pelumo_db
