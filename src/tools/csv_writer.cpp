/*
 * Builds CSV text as csv_writer.h describes it. AppendCsvField quotes a field only when it holds a
 * comma, a quote or a line break. CsvField and WriteCsvRow build on it for a single field and for
 * a whole row.
 */
#include "tools/csv_writer.h"

namespace pelumo_db {

namespace {

bool NeedsQuotes(std::string_view text)
{
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void AppendCsvField(std::string& line, std::string_view text)
{
    if (!NeedsQuotes(text)) {
        line += text;
        return;
    }
    line += '"';
    // Each inner quote is doubled, so a"b is written as "a""b".
    for (const char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string CsvField(std::string_view text)
{
    std::string field;
    AppendCsvField(field, text);
    return field;
}

// One write per row: a dump of many records spends its time here otherwise.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        AppendCsvField(line, fields[i]);
    }
    line += "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

} // namespace pelumo_db
