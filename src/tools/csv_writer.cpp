#include "tools/csv_writer.h"

namespace pelumo_db {

namespace {

bool NeedsQuotes(std::string_view text)
{
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

} // namespace

std::string CsvField(std::string_view text)
{
    if (!NeedsQuotes(text))
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out << ',';
        out << CsvField(fields[i]);
    }
    out << "\r\n";
}

} // namespace pelumo_db
