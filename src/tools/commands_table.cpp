// info, create and dump: describing, creating and listing a table.

#include <cstdio>

#include "tools/cli_error.h"
#include "tools/command_args.h"
#include "tools/commands.h"
#include "tools/csv_writer.h"
#include "tools/engine_session.h"
#include "tools/field_definition_check.h"
#include "tools/field_lines.h"
#include "tools/record_text.h"
#include "tools/table_walk.h"
#include "xbase/base/codepage.h"
#include "xbase/table/table.h"

namespace pelumo_db {

namespace {

// The value is masked to its low byte, so the text is always "0x" and two hex digits, for example
// "0x03"; the eight-byte buffer holds this and the NUL.
std::string Hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

// Version form 2 keeps the date in bytes 3 (month), 4 (day), 5 (year); form 3 in 1, 2, 3.
std::string LastUpdateIso(const xbase::TableDescriptor& table)
{
    // The year byte counts from 1900 and no byte is checked, so the text shows whatever the header
    // holds; even 255 in every byte fits the 16-byte buffer.
    const auto& h = table.header;
    const bool oldForm = table.versionForm == 2;
    const int year = 1900 + (oldForm ? h[5] : h[1]);
    const int month = oldForm ? h[3] : h[2];
    const int day = oldForm ? h[4] : h[3];
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::vector<std::string> CsvHeader(const xbase::TableDescriptor& table)
{
    // The two leading columns match what CsvRecordWriter::write puts first on each record line, so
    // header and rows line up; field names are converted from the table's code page.
    std::vector<std::string> header = {"recno", "deleted"};
    for (const auto& field : table.fields)
        header.push_back(xbase::ToUtf8(field.name, table.codePage));
    return header;
}

// One CSV line per record, built in buffers kept across the records: a dump of many
// records spends its time here otherwise.
class CsvRecordWriter {
public:
    // Keeps only a reference, so the stream must outlive the writer.
    explicit CsvRecordWriter(std::ostream& out) : out_(out) {}

    void write(const xbase::TableDescriptor& table)
    {
        // line_ is rebuilt each call but keeps its capacity. StoredFieldView may return a view
        // into scratch_, so each field is appended before the next call overwrites it.
        line_.assign(std::to_string(table.recNo));
        line_ += RecordMarkedDeleted(table.record) ? ",1" : ",0";
        for (const auto& field : table.fields) {
            line_ += ',';
            AppendCsvField(line_, StoredFieldView(table.record, field, table.codePage, scratch_));
        }
        line_ += "\r\n";
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    }

private:
    std::ostream& out_;
    std::string line_;
    std::string scratch_;
};

} // namespace

int InfoCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("info", args, {});
    a.expectPositional(1, 1);
    ExclusiveTable open(a.at(0));
    const auto& table = xbase::CurrentArea().table;
    out << "version byte: " << Hex2(table.header[0]) << '\n'
        << "last update: " << LastUpdateIso(table) << '\n'
        << "records: " << table.recordCount << '\n'
        << "header length: " << table.headerLength << '\n'
        << "record length: " << table.recordLength << '\n'
        << "field count: " << table.fields.size() << '\n';
    // Each field line holds name, type, length, decimals and offset separated by blanks; length
    // and decimals are cast to int so their bytes print as numbers.
    for (const auto& f : table.fields)
        out << xbase::ToUtf8(f.name, table.codePage) << ' ' << f.type << ' ' << int(f.length) << ' ' << int(f.decimals) << ' '
            << f.offset << '\n';
    // Closing explicitly turns an error while closing into an engine error; the destructor alone
    // would close silently.
    open.close();
    return 0;
}

int CreateCommand(const Args& args, std::ostream&)
{
    CommandArgs a("create", args, {{"--readings"}, {}, {}});
    const bool readings = a.flag("--readings");
    // With --readings the fields come from the reading schema and only the file name is accepted;
    // otherwise at least one field line must follow the file name.
    a.expectPositional(readings ? 1 : 2, readings ? 1 : kAnyCount);
    std::vector<xbase::FieldDef> fields;
    if (readings) {
        fields = ReadingTableFields();
    } else {
        for (std::size_t i = 1; i < a.positional().size(); ++i)
            fields.push_back(ParseFieldLine(a.at(i)));
        // Only fields written on the command line are checked; the reading schema's fields skip
        // this check.
        RefuseUnusableFields(fields);
    }
    xbase::ClearLastError();
    xbase::TableDescriptor table;
    // The descriptor is local and no table is left open, so there is nothing to close here.
    RequireEngine(xbase::CreateDbf(table, a.at(0), fields));
    return 0;
}

int DumpCommand(const Args& args, std::ostream& out)
{
    CommandArgs a("dump", args, {{"--hide-deleted"}, {"--index", "--filter"}, {}});
    a.expectPositional(1, 1);
    ExclusiveTable open(a.at(0));
    const auto& table = xbase::CurrentArea().table;
    // The header row comes before the walk, so an empty table, or one whose records are all
    // hidden, still yields the header line.
    WriteCsvRow(out, CsvHeader(table));
    WalkOptions walk;
    walk.indexFile = a.value("--index");
    walk.filter = a.value("--filter");
    walk.hideDeleted = a.flag("--hide-deleted");
    CsvRecordWriter records(out);
    // The callback reads table, a reference into the current area, so it sees each record the walk
    // moves to.
    WalkVisibleRecords(open, walk, [&] { records.write(table); });
    open.close();
    return 0;
}

} // namespace pelumo_db
